#include "velDocumentFile.h"
#include "velXml.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/mstream.h>

#include <string>

namespace
{
std::string velSaved(const wxXmlDocument& tree, int indentStep, bool ours, bool* ok = nullptr)
{
    wxMemoryOutputStream out;
    const bool saved = ours ? velSaveXmlTree(tree, out, indentStep) : tree.Save(out, indentStep);
    if (ok)
        *ok = saved;
    return std::string(static_cast<const char*>(out.GetOutputStreamBuffer()->GetBufferStart()),
                       size_t(out.GetLength()));
}

// Every kind of node the toolkit writes, and every ASCII character that XML holds and some
// beyond it in names' values and texts.
wxXmlDocument velEveryKindOfNode()
{
    wxString all = "\t\n\r";
    for (int c = ' '; c < 128; ++c)
        all += wxUniChar(c);
    all += wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    wxXmlDocument tree;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    tree.SetRoot(root);
    root->AddAttribute("tout", all);
    root->AddAttribute(wxString::FromUTF8("d\xC3\xA9j\xC3\xA0"), "");
    velChildAppender children(root);
    children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "texte"))
        ->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), all));
    wxXmlNode* mixed = children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "mixte"));
    velChildAppender inside(mixed);
    inside.append(new wxXmlNode(wxXML_TEXT_NODE, wxString(), "avant"));
    inside.append(new wxXmlNode(wxXML_ELEMENT_NODE, "vide"));
    inside.append(new wxXmlNode(wxXML_TEXT_NODE, wxString(), "apres"));
    inside.append(new wxXmlNode(wxXML_COMMENT_NODE, wxString(), " note <&> "));
    inside.append(new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxString(), "brut <&>"));
    inside.append(new wxXmlNode(wxXML_PI_NODE, "traitement", "a=\"1\""));
    auto* raw = new wxXmlNode(wxXML_TEXT_NODE, wxString(), "tel quel <&");
    raw->SetNoConversion(true);
    children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "brut"))->AddChild(raw);
    wxXmlNode* deep = children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "a"));
    for (int level = 0; level < 5; ++level)
        deep = new wxXmlNode(deep, wxXML_ELEMENT_NODE, "b");
    tree.GetDocumentNode()->InsertChild(new wxXmlNode(wxXML_COMMENT_NODE, wxString(), "avant"),
                                        root);
    tree.GetDocumentNode()->AddChild(new wxXmlNode(wxXML_COMMENT_NODE, wxString(), "apres"));
    return tree;
}

TEST(velXmlSave, WritesTheToolkitsBytes)
{
    const wxXmlDocument tree = velEveryKindOfNode();
    for (int indentStep : {2, 0, 4, wxXML_NO_INDENTATION})
    {
        bool ok = false;
        EXPECT_EQ(velSaved(tree, indentStep, true, &ok), velSaved(tree, indentStep, false))
            << indentStep;
        EXPECT_TRUE(ok);
    }
    wxXmlDocument other;
    other.SetVersion("1.1");
    other.SetFileEncoding("utf-8");
    other.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "velmora"));
    EXPECT_EQ(velSaved(other, 2, true), velSaved(other, 2, false));
}

// The installation's XML files and the demonstration documents, read and written again.
TEST(velXmlSave, WritesTheInstalledFilesAsTheToolkit)
{
    wxArrayString files;
    wxDir::GetAllFiles(VEL_SOURCE_DIR "/data", &files, "*.xml");
    ASSERT_FALSE(files.empty());
    for (const wxString& path : files)
    {
        wxXmlDocument tree;
        ASSERT_TRUE(tree.Load(path)) << path;
        EXPECT_EQ(velSaved(tree, 2, true), velSaved(tree, 2, false)) << path;
    }
    for (const char* name : {"Sahel-Negoce-2025.kadu", "Sahel-Negoce-2025.vel"})
    {
        velDocumentBytes xml;
        ASSERT_TRUE(velReadDocumentXml(wxString(VEL_SOURCE_DIR "/data/examples/") + name, xml));
        wxMemoryInputStream in(xml.data(), xml.size());
        wxXmlDocument tree;
        ASSERT_TRUE(tree.Load(in));
        EXPECT_EQ(velSaved(tree, 2, true), velSaved(tree, 2, false)) << name;
    }
}

// A tree whose root holds the text in an attribute or as its content, written by our writer or,
// with a document type, by the toolkit's.
wxXmlDocument velTreeHolding(const wxString& text, bool inAttribute, bool toolkit)
{
    wxXmlDocument tree;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    tree.SetRoot(root);
    if (toolkit)
        tree.SetDoctype(wxXmlDoctype("velmora"));
    if (inAttribute)
        root->AddAttribute("libelle", text);
    else
        root->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    return tree;
}

// The toolkit writes a truncated document, or one that cannot be read, for these.
TEST(velXmlSave, RefusesTextThatNoDocumentCanHold)
{
    const wxUint32 codes[] = {0, 1, 8, 0x0B, 0x0C, 0x1B, 0x1F, 0xD800, 0xDFFF, 0xFFFE, 0xFFFF};
    for (const wxUint32 code : codes)
    {
        wxString text = "ab";
        text += wxUniChar(code);
        text += "c";
        for (bool inAttribute : {true, false})
            for (bool toolkit : {false, true})
            {
                const wxXmlDocument tree = velTreeHolding(text, inAttribute, toolkit);
                bool ok = true;
                velSaved(tree, 2, true, &ok);
                EXPECT_FALSE(ok) << code << " " << inAttribute << " " << toolkit;
                const velXmlTreeFault fault = velFindXmlTreeFault(tree);
                EXPECT_EQ(fault.kind, velXmlTreeFault::character) << code;
                EXPECT_EQ(fault.code, code);
            }
    }
    // Tab, line feed and carriage return are text; the others of the Basic Multilingual Plane
    // and beyond it too.
    for (const wxUint32 code : {0x09u, 0x0Au, 0x0Du, 0x20u, 0xD7FFu, 0xE000u, 0xFFFDu, 0x10000u})
    {
        const wxXmlDocument tree = velTreeHolding(wxString(wxUniChar(code)), true, false);
        bool ok = false;
        velSaved(tree, 2, true, &ok);
        EXPECT_TRUE(ok) << code;
        EXPECT_EQ(velFindXmlTreeFault(tree).kind, velXmlTreeFault::none) << code;
    }
    wxXmlDocument empty;
    bool ok = true;
    velSaved(empty, 2, true, &ok);
    EXPECT_FALSE(ok);
}

// A tree the reader would refuse is not written, by either writer, however deep it is.
TEST(velXmlSave, RefusesATreeDeeperThanTheReaderTakes)
{
    for (bool toolkit : {false, true})
        for (const size_t depth : {velMaxDocumentDepth, velMaxDocumentDepth + 1, size_t(100000)})
        {
            wxXmlDocument tree = velTreeHolding("Loyer", true, toolkit);
            wxXmlNode* node = tree.GetRoot();
            for (size_t level = 1; level < depth; ++level)
                node = new wxXmlNode(node, wxXML_ELEMENT_NODE, "compt");
            bool ok = false;
            const std::string saved = velSaved(tree, 2, true, &ok);
            const bool readable = depth <= velMaxDocumentDepth;
            EXPECT_EQ(ok, readable) << depth << " " << toolkit;
            EXPECT_EQ(velFindXmlTreeFault(tree).kind,
                      readable ? velXmlTreeFault::none : velXmlTreeFault::depth)
                << depth;
            if (readable)
            {
                EXPECT_FALSE(velXmlNestsDeeperThan(saved.data(), saved.size(), depth)) << depth;
                EXPECT_TRUE(velXmlNestsDeeperThan(saved.data(), saved.size(), depth - 1)) << depth;
            }
            // The toolkit frees the nodes one level after the other.
            while (wxXmlNode* child = tree.GetRoot()->GetChildren())
            {
                tree.GetRoot()->RemoveChild(child);
                while (wxXmlNode* below = child->GetChildren())
                {
                    child->RemoveChild(below);
                    delete child;
                    child = below;
                }
                delete child;
            }
        }
}
} // namespace
