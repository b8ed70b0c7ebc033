/*
 * Tests file reading, marker translation and XML loading. A fixture builds a catalogue with one
 * model and writes files into that model's fr_FR folder, where readFile and loadConfig then look
 * for them. velTestLog catches the log, so each failure can be checked for exactly the text it
 * gives. The XML tests check two things. Loading from text, bytes or pieces either builds a tree
 * or leaves the tree held before. A document nested more than 256 levels deep is refused with no
 * tree, whatever its encoding, comments, CDATA or attribute values.
 */
#include "velFileFormat.h"
#include "velProgramFolder.h"
#include "velTestLog.h"
#include "velTestXml.h"
#include "velXml.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace
{
// Used to build the relative path that the configuration message names, so the expected text
// matches on any platform.
const wxString sep(wxFileName::GetPathSeparator());

// A catalogue with one model "SN" in the folder "sn/", chosen as the document's framework.
class velModelFolder : public velProgramFolder
{
protected:
    void SetUp() override
    {
        velProgramFolder::SetUp();
        writeCatalogue("<referentiels><referentiel code=\"R\" name=\"R\" avalaible=\"true\">"
                       "<plan code=\"CG\" name=\"CG\" avalaible=\"true\">"
                       "<model code=\"SN\" name=\"SN\" src=\"sn/\" avalaible=\"true\"/>"
                       "</plan></referentiel></referentiels>");
        // Writes a file so that the folder sn/default/fr_FR exists even when a test puts nothing
        // else in it.
        writeInstance("sn/default/fr_FR/.keep", "");
        initReferentiels();
        // Set after the referentials are loaded, so that bare file names resolve in the model
        // folder "sn/".
        velCurrentSystem = velSystem("CG", "SN");
    }

    wxString modelFile(const wxString& name, const std::string& bytes)
    {
        // Returns the written file's path, which some tests pass to readFile in place of a bare
        // name.
        return writeInstance("sn/default/fr_FR/" + name, bytes);
    }
};

TEST_F(velModelFolder, ReadFileGivesLinesWithTheirMarkersTranslated)
{
    velTranslations["Total"] = "Somme";
    // The bytes C2 A7 are the sign § in UTF-8. The CRLF ending and the missing final newline both
    // come back as a single "\n" per line.
    modelFile("style.xsl", "a \xC2\xA7Total\xC2\xA7 b\r\n\xC2\xA7Total\xC2\xA7");
    wxString out;
    // A bare name, found in the model folder; true turns marker translation on.
    EXPECT_TRUE(readFile("style.xsl", out, true));
    EXPECT_EQ(out, "a Somme b\nSomme\n");

    const wxString path = modelFile("plain.txt", "one\ntwo\n\nfour\r\n");
    // A full path without translation: the blank line is kept and "\r\n" becomes "\n".
    EXPECT_TRUE(readFile(path, out, false));
    EXPECT_EQ(out, "one\ntwo\n\nfour\n");
}

TEST(velTranslateMarkers, EachMarkerIsTranslatedOnce)
{
    // Gives velTranslations an empty map for this test, so only the three entries below can match.
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velTranslations["A"] = "x";
    velTranslations["Loop"] = wxS("§Loop§ again");
    velTranslations["Sign"] = wxS("a § b");
    struct Case
    {
        const wchar_t* text;
        const wchar_t* result;
    };
    // "§A§ and §A§" gives "x and x". An unknown key gives the key itself. "Loop" shows that
    // replaced text is not scanned again. "Sign" shows that a § inside inserted text does not pair
    // with the next sign, so the §A§ after it is still translated.
    const Case cases[] = {
        {L"\u00A7A\u00A7 and \u00A7A\u00A7", L"x and x"},
        {L"\u00A7Unknown\u00A7", L"Unknown"},
        // An empty marker ends the translation; so does an unpaired sign.
        {L"\u00A7A\u00A7 \u00A7\u00A7 \u00A7A\u00A7", L"x \u00A7\u00A7 \u00A7A\u00A7"},
        {L"\u00A7A\u00A7 tail \u00A7A", L"x tail \u00A7A"},
        {L"\u00A7Loop\u00A7.", L"\u00A7Loop\u00A7 again."}, // brings its marker back
        {L"\u00A7Sign\u00A7\u00A7A\u00A7", L"a \u00A7 bx"},
        {L"no marker", L"no marker"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velTranslateMarkers(c.text), wxString(c.result)) << wxString(c.text);
}

TEST_F(velModelFolder, ReadFileOpensLocalPathsOnly)
{
    // Characters a virtual file system would take for an anchor or a protocol.
    const wxString odd = modelFile("a#b:c.txt", "odd");
    wxString out;
    // "#" and ":" in a local path are taken literally, and the file is read as written.
    EXPECT_TRUE(readFile(odd, out, false));
    EXPECT_EQ(out, "odd\n");

    struct Case
    {
        wxString path;
        const char* code;
    };
    // A URL of either scheme and a missing file give 850a; only the folder gives 850b.
    const Case cases[] = {
        {"http://127.0.0.1:9/x.xq", "850a"},
        {"file://" + odd, "850a"},
        {dir.path() + "/none.txt", "850a"},
        {dir.path(), "850b"}, // a folder opens but cannot be read
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        // Preset so the check below shows that a failed read leaves the output untouched.
        out = "kept";
        EXPECT_FALSE(readFile(c.path, out, false)) << c.path;
        EXPECT_EQ(out, "kept");
        // Exactly one error, naming the path as it was given.
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{wxString("Error ") + c.code +
                                        ": Unable to open file " + c.path});
    }
}

TEST_F(velModelFolder, ConfigurationComesFromTheModelFolder)
{
    modelFile("conf.xml", "<?xml version=\"1.0\"?><conf><SN/></conf>");
    velFileFormat format;
    format.loadConfig();
    ASSERT_TRUE(format.getConfig().GetRoot());
    EXPECT_EQ(format.getConfig().GetRoot()->GetName(), "conf");

    // A broken file keeps the tree loaded before.
    modelFile("conf.xml", "<conf>");
    velTestLog log;
    format.loadConfig();
    // The message names the path relative to the program folder, joined with the platform
    // separator.
    const wxString path = "sn" + sep + "default" + sep + "fr_FR" + sep + "conf.xml";
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{wxS("Erreur n°767d Fichier de configuration: ") + path});
    ASSERT_TRUE(format.getConfig().GetRoot());
    EXPECT_EQ(format.getConfig().GetRoot()->GetName(), "conf");
}

TEST(velFileFormat, DocumentTextIsParsedOrTheTreeKept)
{
    velFileFormat format;
    {
        velTestLog log;
        // Empty text leaves no root; the scoped log swallows whatever is reported.
        format.loadXmlText("");
        EXPECT_FALSE(format.getDocument().GetRoot());
    }
    format.loadXmlText(wxString::FromUTF8("<velmora>\n  <!-- note -->\n  <exercice "
                                          "designation_entreprise=\"Caf\xC3\xA9\"/>\n</velmora>"));
    const wxXmlNode* root = format.getDocument().GetRoot();
    ASSERT_TRUE(root);
    const wxXmlNode* first = root->GetChildren();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetType(), wxXML_COMMENT_NODE); // comments stay, blanks between go
    ASSERT_TRUE(first->GetNext());
    // The UTF-8 bytes C3 A9 are decoded to é in the attribute value.
    EXPECT_EQ(first->GetNext()->GetAttribute("designation_entreprise"), wxS("Café"));

    velTestLog log;
    // The broken text fails, and the tree from the text above stays in place.
    format.loadXmlText("<broken>");
    ASSERT_TRUE(format.getDocument().GetRoot());
    EXPECT_EQ(format.getDocument().GetRoot()->GetName(), "velmora");
}
// Elements "e" nested depth levels deep, closed or left open; attributes as given.
std::string velNested(size_t depth, bool closed, const std::string& attributes = "")
{
    // For example, depth 2 gives "<e><e></e></e>" when closed and "<e><e>" when open.
    std::string xml;
    for (size_t i = 0; i < depth; ++i)
        xml += "<e" + attributes + ">";
    for (size_t i = 0; closed && i < depth; ++i)
        xml += "</e>";
    return xml;
}

TEST(velFileFormat, DocumentsNestedTooDeepAreRefusedUnbuilt)
{
    const std::vector<wxString> tooDeep{
        "The document nests its elements more than 256 levels deep: it cannot be read."};
    std::string siblings;
    // Each sibling closes itself and holds a ">" in its value; 1000 of them must add no depth.
    for (int i = 0; i < 1000; ++i)
        siblings += "<e a='>'/>";
    struct Case
    {
        const char* what;
        std::string xml;
        bool loaded;
    };
    // velmora counts as a level, so it plus 255 elements makes 256 and loads, while 256 elements
    // make 257 and are refused. The other cases measure depth past declared 8-bit encodings, ">"
    // and "/>" in values, and a DOCTYPE holding an entity and a comment with a lone quote. Markup
    // inside comments and CDATA must not count.
    const Case cases[] = {
        {"at the limit", "<velmora>" + velNested(255, true) + "</velmora>", true},
        {"one level more", "<velmora>" + velNested(256, true) + "</velmora>", false},
        {"100,000 levels", "<velmora>" + velNested(100000, true) + "</velmora>", false},
        {"100,000 levels never closed", "<velmora>" + velNested(100000, false), false},
        {"an 8-bit encoding", "<?xml version='1.0' encoding='windows-1252'?><velmora>" +
                                  velNested(100000, true) + "</velmora>",
         false},
        {"values holding > and />", "<velmora>" + velNested(300, true, " a='/>' b=\">\"") +
                                        "</velmora>",
         false},
        {"a document type", "<!DOCTYPE velmora [<!ENTITY x '<e>'> <!-- ' -->]><velmora>" +
                                velNested(100000, true) + "</velmora>",
         false},
        {"a shallow one in an 8-bit encoding",
         "<?xml version='1.0' encoding='ISO-8859-15'?><!DOCTYPE velmora><velmora>" +
             velNested(255, true) + "</velmora>",
         true},
        {"empty elements side by side", "<velmora>" + siblings + "</velmora>", true},
        {"markup inside comments and CDATA",
         "<velmora><!--" + velNested(1000, true) + "--><![CDATA[" + velNested(1000, false) +
             "]]></velmora>",
         true},
    };
    for (const auto& c : cases)
    {
        velFileFormat format;
        velTestLog log;
        EXPECT_EQ(format.loadXmlText(wxString::FromUTF8(c.xml.c_str())), c.loaded) << c.what;
        EXPECT_EQ(format.getDocument().GetRoot() != nullptr, c.loaded) << c.what;
        // Every refused document logs exactly the one depth error and nothing else.
        if (!c.loaded)
        {
            EXPECT_EQ(log.texts(wxLOG_Error), tooDeep) << c.what;
        }
    }
}
TEST(velFileFormat, TheNestingOfAnyDeclaredEncodingIsMeasured)
{
    // The declaration is read byte by byte: a name outside ASCII is an unknown encoding, no
    // assertion of the toolkit's.
    struct Case
    {
        std::string encoding;
        bool deep;
    };
    // 300 levels in utf-8 are found deep whatever the name's case. Encoding names holding bytes
    // above 0x7F give false.
    const Case cases[] = {{"utf-8", true}, {"UTF-8", true}, {"\xC3\xA9tf8", false},
                          {"UTF-\x80", false}};
    for (const Case& c : cases)
    {
        const std::string xml = "<?xml version='1.0' encoding='" + c.encoding + "'?>" +
                                velNested(300, true);
        EXPECT_EQ(velXmlNestsDeeperThan(xml.data(), xml.size(), 256), c.deep) << c.encoding;
    }
    // An unknown encoding of two-byte units cannot be mapped byte by byte: refused even shallow.
    for (const char* encoding : {"UTF16", "ucs2"})
    {
        // Only 3 levels deep, yet still reported as deeper than the limit.
        const std::string xml = std::string("<?xml version='1.0' encoding='") + encoding + "'?>" +
                                velNested(3, true);
        EXPECT_TRUE(velXmlNestsDeeperThan(xml.data(), xml.size(), 256)) << encoding;
    }
}

// The text cut at the positions, in order: the pieces it makes, empty ones included.
std::vector<velBytePiece> velCut(const std::string& text, const std::vector<size_t>& cuts)
{
    // Cuts must not decrease and must not pass the text's end. "abcdef" cut at {2, 2} gives "ab",
    // "" and "cdef": always one piece more than there are cuts.
    std::vector<velBytePiece> pieces;
    size_t at = 0;
    for (const size_t cut : cuts)
    {
        pieces.push_back({text.data() + at, cut - at});
        at = cut;
    }
    pieces.push_back({text.data() + at, text.size() - at});
    return pieces;
}

TEST(velFileFormat, PiecesAreReadAsTheTextTheyMake)
{
    const std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n<velmora>\n  <!-- note -->\n"
                             "  <exercice designation_entreprise=\"Caf\xC3\xA9\"><![CDATA[a<b]]>"
                             "</exercice>\n</velmora>\n";
    velFileFormat whole;
    // The tree built from the whole text, which every cut version must reproduce.
    ASSERT_TRUE(whole.loadXmlBytes(text.data(), text.size()));
    // Starts at 0, so the first piece is empty.
    std::vector<size_t> everySeventh;
    for (size_t at = 0; at < text.size(); at += 7)
        everySeventh.push_back(at);
    // Cut inside the declaration, a name, a two-byte character, a comment and CDATA.
    const std::vector<std::vector<size_t>> cutsList{
        {}, {0, 0}, {text.find("velmora") + 3}, {text.find("\xA9")},
        {text.find("note"), text.find("a<b") + 1}, {text.size()}, everySeventh};
    for (const std::vector<size_t>& cuts : cutsList)
    {
        velFileFormat format;
        ASSERT_TRUE(format.loadXmlBytes(velCut(text, cuts))) << cuts.size() << " cuts";
        // The trees are compared through their serialised text.
        EXPECT_EQ(velXmlText(format.getDocument()), velXmlText(whole.getDocument()))
            << cuts.size() << " cuts";
    }

    // What the whole text would be refused for, the pieces are; the tree is kept.
    const std::string deep = "<velmora>" + velNested(256, true) + "</velmora>";
    // Declares an encoding of two-byte units, which is refused even for a shallow document.
    const std::string wide = "<?xml version='1.0' encoding='UTF16'?><velmora/>";
    // Drops the last four bytes, so the closing tag of velmora is left unfinished.
    const std::string broken = text.substr(0, text.size() - 4);
    struct Case
    {
        const char* what;
        std::vector<velBytePiece> pieces;
        size_t errors;
    };
    const Case cases[] = {
        {"nested too deep", velCut(deep, {deep.size() / 2}), 1},
        {"an encoding of wider units", velCut(wide, {10}), 1},
        {"not well-formed", velCut(broken, {broken.size() / 2}), 1},
        {"no piece at all", {}, 1},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a copy of the whole tree, so a failure must leave that tree in
        // place.
        velFileFormat format = whole;
        velTestLog log;
        EXPECT_FALSE(format.loadXmlBytes(c.pieces)) << c.what;
        EXPECT_EQ(velXmlText(format.getDocument()), velXmlText(whole.getDocument())) << c.what;
        // Each failure, an empty list of pieces included, logs exactly one error.
        EXPECT_EQ(log.texts(wxLOG_Error).size(), c.errors) << c.what;
    }
}
} // namespace
