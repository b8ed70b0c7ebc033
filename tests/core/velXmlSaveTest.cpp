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

// Every kind of node the toolkit writes, and every ASCII character and some beyond it in
// names' values and texts.
wxXmlDocument velEveryKindOfNode()
{
    wxString all;
    for (int c = 1; c < 128; ++c)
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

// The toolkit writes a truncated document, or one that cannot be read, for these.
TEST(velXmlSave, RefusesTextThatNoDocumentCanHold)
{
    wxString surrogate = "ab";
    surrogate += wxUniChar(0xD800);
    const wxString texts[] = {wxString("a\0b", 3), surrogate};
    for (const wxString& text : texts)
    {
        for (bool inAttribute : {true, false})
        {
            wxXmlDocument tree;
            auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
            tree.SetRoot(root);
            if (inAttribute)
                root->AddAttribute("libelle", text);
            else
                root->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
            bool ok = true;
            velSaved(tree, 2, true, &ok);
            EXPECT_FALSE(ok) << inAttribute;
        }
    }
    wxXmlDocument empty;
    bool ok = true;
    velSaved(empty, 2, true, &ok);
    EXPECT_FALSE(ok);
}
} // namespace
