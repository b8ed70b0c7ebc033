#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velXml.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/mstream.h>

#include <cstring>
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

wxXmlDocument velTreeHolding(const wxString& text, bool inAttribute, bool typed);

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

// Documents declared in another encoding, or with a document type, as the toolkit writes them.
TEST(velXmlSave, WritesTheDeclaredEncodingAndTypeAsTheToolkit)
{
    const struct
    {
        const char* xml;
        const char* text; // what the document holds beyond ASCII, in UTF-8
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<velmora nom=\"caf\xE9\">"
         "<!-- d\xE9j\xE0 --><?pi \xE9?><e a=\"\xC9t\xE9\">\xE9t\xE9 &amp; &lt;</e>"
         "<![CDATA[\xE9]]></velmora>",
         "\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><velmora a=\"\x80 \x9C\"/>",
         "\xE2\x82\xAC"},
        {"<?xml version=\"1.0\" encoding=\"latin1\"?><velmora a=\"\xFF\"/>", "\xC3\xBF"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE velmora SYSTEM \"v.dtd\">"
         "<velmora a=\"\xC3\xA9\"/>",
         "\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE velmora PUBLIC \"-//V//D\" "
         "\"v.dtd\"><velmora a=\"\xE9\"/>",
         "\xC3\xA9"},
        {"<?xml version=\"1.0\"?><!DOCTYPE velmora [<!ENTITY e \"x\">]><velmora/>", ""},
    };
    for (const auto& c : cases)
    {
        wxMemoryInputStream in(c.xml, std::strlen(c.xml));
        wxXmlDocument tree;
        ASSERT_TRUE(tree.Load(in)) << c.xml;
        // Text added after reading, as a page's entries are.
        tree.GetRoot()->AddAttribute("ajout", wxString::FromUTF8(c.text));
        for (int indentStep : {2, wxXML_NO_INDENTATION})
        {
            bool ok = false;
            EXPECT_EQ(velSaved(tree, indentStep, true, &ok), velSaved(tree, indentStep, false))
                << c.xml;
            EXPECT_TRUE(ok) << c.xml;
        }
    }
}

// A character that the declared encoding cannot hold: the toolkit drops the value with its
// closing quote, which no reader takes; it is written as a reference, and read back as it was.
// A name cannot hold a reference: such a tree is refused.
TEST(velXmlSave, KeepsACharacterTheDeclaredEncodingCannotHold)
{
    const wxString text = wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 <&>");
    for (bool inAttribute : {true, false})
    {
        wxXmlDocument tree = velTreeHolding(text, inAttribute, false);
        tree.SetFileEncoding("ISO-8859-1");
        bool ok = false;
        const std::string saved = velSaved(tree, 2, true, &ok);
        ASSERT_TRUE(ok) << inAttribute;
        EXPECT_NE(saved.find("caf\xE9 &#x20AC; &#x1F600; &lt;&amp;&gt;"), std::string::npos)
            << saved;
        wxMemoryInputStream in(saved.data(), saved.size());
        wxXmlDocument read;
        ASSERT_TRUE(read.Load(in)) << saved;
        EXPECT_EQ(inAttribute ? read.GetRoot()->GetAttribute("libelle")
                              : read.GetRoot()->GetNodeContent(),
                  text);
    }
    wxXmlDocument named = velTreeHolding("Loyer", true, false);
    named.SetFileEncoding("ISO-8859-1");
    named.GetRoot()->SetName(wxString::FromUTF8("\xC5\x93uvre"));
    bool ok = true;
    velSaved(named, 2, true, &ok);
    EXPECT_FALSE(ok);
}

// A tree is written in its declared encoding only where the document's readers read back what
// is written; otherwise in UTF-8, declared so. Either way the texts read back as they were.
TEST(velXmlSave, WritesTheDeclaredEncodingOnlyWhereItReadsBack)
{
    const wxString text = wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC");
    const char* const utf8 = "Caf\xC3\xA9 \xE2\x82\xAC";
    const struct
    {
        const char* declared;
        const char* written;
        const char* bytes; // the text as written
    } cases[] = {
        {"ISO-8859-1", "ISO-8859-1", "Caf\xE9 &#x20AC;"},
        {"ISO-8859-15", "ISO-8859-15", "Caf\xE9 \xA4"},
        {"windows-1252", "windows-1252", "Caf\xE9 \x80"},
        {"US-ASCII", "US-ASCII", "Caf&#xE9; &#x20AC;"}, // the reader refuses any other byte
        {"UTF-16", "UTF-8", utf8}, // the files' line ends and base64 work on bytes
        {"UTF-16LE", "UTF-8", utf8},
        {"UTF-16BE", "UTF-8", utf8},
        {"Big5", "Big5", "Caf&#xE9; &#x20AC;"}, // the reader maps one byte at a time
        {"Shift_JIS", "UTF-8", utf8}, // the reader reads "\\" and "~" as a yen sign and an overline
        {"x-no-such-encoding", "UTF-8", utf8},
    };
    for (const auto& c : cases)
    {
        wxXmlDocument tree = velTreeHolding(text, true, false);
        tree.SetFileEncoding(c.declared);
        bool ok = false;
        const std::string saved = velSaved(tree, 2, true, &ok);
        ASSERT_TRUE(ok) << c.declared;
        EXPECT_EQ(saved.substr(0, saved.find('\n')),
                  std::string("<?xml version=\"1.0\" encoding=\"") + c.written + "\"?>")
            << c.declared;
        EXPECT_NE(saved.find(std::string("libelle=\"") + c.bytes + "\""), std::string::npos)
            << c.declared << ": " << saved;
        velFileFormat read;
        ASSERT_TRUE(read.loadXmlBytes(saved.data(), saved.size())) << c.declared;
        EXPECT_EQ(read.getDocument().GetRoot()->GetAttribute("libelle"), text) << c.declared;
    }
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

// A tree whose root holds the text in an attribute or as its content, with a document type or
// without.
wxXmlDocument velTreeHolding(const wxString& text, bool inAttribute, bool typed)
{
    wxXmlDocument tree;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    tree.SetRoot(root);
    if (typed)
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
            for (bool typed : {false, true})
            {
                const wxXmlDocument tree = velTreeHolding(text, inAttribute, typed);
                bool ok = true;
                velSaved(tree, 2, true, &ok);
                EXPECT_FALSE(ok) << code << " " << inAttribute << " " << typed;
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

// A tree the reader would refuse is not written, with a document type or without, however deep
// it is.
TEST(velXmlSave, RefusesATreeDeeperThanTheReaderTakes)
{
    for (bool typed : {false, true})
        for (const size_t depth : {velMaxDocumentDepth, velMaxDocumentDepth + 1, size_t(100000)})
        {
            wxXmlDocument tree = velTreeHolding("Loyer", true, typed);
            wxXmlNode* node = tree.GetRoot();
            for (size_t level = 1; level < depth; ++level)
                node = new wxXmlNode(node, wxXML_ELEMENT_NODE, "compt");
            bool ok = false;
            const std::string saved = velSaved(tree, 2, true, &ok);
            const bool readable = depth <= velMaxDocumentDepth;
            EXPECT_EQ(ok, readable) << depth << " " << typed;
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
// Writes below each "journal" element a chain of "article" elements of the depth given, each
// with the label as attribute, in place of the tree's own children.
class velChainSource : public velXmlChildSource
{
public:
    velChainSource(const wxString& label, size_t depth) : m_label(label), m_depth(depth) {}
    bool provides(const wxXmlNode& element) const override { return element.GetName() == "journal"; }
    void write(const wxXmlNode&, velXmlElementWriter& out) const override
    {
        for (size_t level = 0; level < m_depth; ++level)
        {
            out.start("article");
            out.add("libelle", m_label).add("n", "1");
        }
        for (size_t level = 0; level < m_depth; ++level)
            out.end();
    }
    // The same children in a tree, as the toolkit would write them.
    void put(wxXmlNode* journal) const
    {
        while (wxXmlNode* child = journal->GetChildren())
        {
            journal->RemoveChild(child);
            delete child;
        }
        for (size_t level = 0; level < m_depth; ++level)
        {
            journal = new wxXmlNode(journal, wxXML_ELEMENT_NODE, "article");
            journal->AddAttribute("libelle", m_label);
            journal->AddAttribute("n", "1");
        }
    }

private:
    wxString m_label;
    size_t m_depth;
};

// A tree with two journals, one holding a stale child, and a part after them.
wxXmlDocument velTreeWithJournals()
{
    wxXmlDocument tree;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    tree.SetRoot(root);
    velChildAppender children(root);
    wxXmlNode* book = children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "livre"));
    velChildAppender journals(book);
    journals.append(new wxXmlNode(wxXML_ELEMENT_NODE, "journal"))->AddAttribute("nom", "AC");
    wxXmlNode* sales = journals.append(new wxXmlNode(wxXML_ELEMENT_NODE, "journal"));
    sales->AddAttribute("nom", "VE");
    sales->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "ancien"));
    children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "plan"))
        ->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), "texte"));
    return tree;
}

// What a source writes is written as the tree holding it would be, and refused, with its
// fault found, as that tree would be.
TEST(velXmlSave, WritesTheSourcesChildrenAsTheTreeHoldingThem)
{
    wxString escape = "Loyer ";
    escape += wxUniChar(0x1B);
    const struct
    {
        wxString label;
        size_t depth;
        velXmlTreeFault::Kind fault;
        wxUint32 code;
    } cases[] = {
        {wxString::FromUTF8("Loyer <&> \"mars\"\n\xC3\xA9t\xC3\xA9"), 3, velXmlTreeFault::none,
         0},
        {"Loyer", 0, velXmlTreeFault::none, 0},
        {escape, 2, velXmlTreeFault::character, 0x1B},
        {"Loyer", velMaxDocumentDepth - 3, velXmlTreeFault::none, 0},
        {"Loyer", velMaxDocumentDepth - 2, velXmlTreeFault::depth, 0},
    };
    for (const auto& c : cases)
    {
        const velChainSource source(c.label, c.depth);
        const wxXmlDocument tree = velTreeWithJournals();
        wxXmlDocument holding = velTreeWithJournals();
        for (wxXmlNode* journal = holding.GetRoot()->GetChildren()->GetChildren(); journal;
             journal = journal->GetNext())
            source.put(journal);
        wxMemoryOutputStream out;
        const bool ok = velSaveXmlTree(tree, out, 2, &source);
        EXPECT_EQ(ok, c.fault == velXmlTreeFault::none) << c.depth;
        const velXmlTreeFault fault = velFindXmlTreeFault(tree, &source);
        EXPECT_EQ(fault.kind, c.fault) << c.depth;
        EXPECT_EQ(fault.code, c.code) << c.depth;
        EXPECT_EQ(velFindXmlTreeFault(holding).kind, c.fault) << c.depth;
        EXPECT_EQ(velFindXmlTreeFault(tree).kind, velXmlTreeFault::none) << c.depth;
        if (ok)
        {
            const std::string saved(
                static_cast<const char*>(out.GetOutputStreamBuffer()->GetBufferStart()),
                size_t(out.GetLength()));
            EXPECT_EQ(saved, velSaved(holding, 2, false)) << c.depth;
        }
        // The same children built as nodes, after the element's own.
        wxXmlDocument built = velTreeWithJournals();
        wxXmlNode* sales = built.GetRoot()->GetChildren()->GetChildren()->GetNext();
        for (wxXmlNode* journal = built.GetRoot()->GetChildren()->GetChildren(); journal;
             journal = journal->GetNext())
        {
            velXmlNodeWriter nodes(journal);
            source.write(*journal, nodes);
        }
        wxXmlNode* stale = sales->GetChildren();
        sales->RemoveChild(stale);
        delete stale;
        EXPECT_EQ(velSaved(built, 2, false), velSaved(holding, 2, false)) << c.depth;
    }
    // With a document type and another encoding, the source is written too.
    wxXmlDocument typed = velTreeWithJournals();
    typed.SetDoctype(wxXmlDoctype("velmora"));
    typed.SetFileEncoding("ISO-8859-1");
    wxXmlDocument holding = velTreeWithJournals();
    holding.SetDoctype(wxXmlDoctype("velmora"));
    holding.SetFileEncoding("ISO-8859-1");
    const velChainSource source(wxString::FromUTF8("Loyer \xC3\xA9t\xC3\xA9"), 1);
    for (wxXmlNode* journal = holding.GetRoot()->GetChildren()->GetChildren(); journal;
         journal = journal->GetNext())
        source.put(journal);
    wxMemoryOutputStream out;
    ASSERT_TRUE(velSaveXmlTree(typed, out, 2, &source));
    const std::string saved(static_cast<const char*>(out.GetOutputStreamBuffer()->GetBufferStart()),
                            size_t(out.GetLength()));
    EXPECT_EQ(saved, velSaved(holding, 2, false));
}
} // namespace
