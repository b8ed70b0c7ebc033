/*
 * Checks that loading a ledger document with velLoadDocumentXml, which takes journal entries into
 * a velJournalStore while parsing, gives the same result as loading the whole tree with
 * loadXmlBytes and reading the entries afterwards. The result compared is the success flag, the
 * tree's text, each journal's entries and the logged messages. Small string builders (velDocument,
 * velJournal, velEntry, velLine) assemble the test documents. velRead runs one loading path and
 * gathers its results into a velReading, and a parameterised suite compares both paths over named
 * cases, including malformed documents. Further tests check which journals are emptied into the
 * store, rebuilding the journal part from the store, 8-bit declarations, and a UTF-8 byte-order
 * mark placed before another declared encoding.
 */
#include "veljournal/velJrnParse.h"

#include "velTestLog.h"
#include "velTestXml.h"
#include "velXmlEncoding.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnXml.h"

#include <gtest/gtest.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What a document gives once the store holds every journal's entries.
struct velReading
{
    // The loader's own result. When a document is refused, the tree, entries and messages are
    // still collected, so a refused document is compared in full too.
    bool read = false;
    wxString tree;                      // the tree after the entries were taken
    std::vector<wxString> entries;      // each journal's entries, as written
    std::vector<velLogRecord> messages; // sorted: the two readings log at different moments
};

// Turns each entry back into an XML element and concatenates their texts, so two containers
// compare as plain strings. An empty container gives an empty string.
wxString velEntriesText(const velArticleObjContainer& articles)
{
    wxString text;
    for (size_t i = 0; i < articles.GetCount(); ++i)
    {
        // The unique_ptr takes the element toXml returns and frees it once its text has been
        // appended.
        std::unique_ptr<wxXmlNode> element(articles[i].toXml());
        text += velXmlText(*element);
    }
    return text;
}

// Reads the bytes with the entries read while parsing (direct) or from the whole tree.
velReading velRead(const std::string& bytes, bool direct)
{
    // The log lives until the records are taken, after entriesOf has run. Messages raised while
    // the tree path's entries are obtained therefore count as well as those raised by the loader.
    velTestLog log;
    velFileFormat format;
    velJournalStore store;
    velReading reading;
    // Only the direct path is handed the store to fill while parsing. The tree path leaves it as
    // constructed, so for that path the entries are whatever entriesOf returns from the loaded
    // document.
    reading.read = direct ? velLoadDocumentXml(format, store, bytes.data(), bytes.size())
                          : format.loadXmlBytes(bytes.data(), bytes.size());
    for (wxXmlNode* journal : velJournalElements(format.getDocument()))
        reading.entries.push_back(velEntriesText(store.entriesOf(*journal)));
    // The tree is written out after entriesOf has run, so anything entriesOf changes in the tree
    // is part of the comparison.
    reading.tree = velXmlText(format.getDocument());
    reading.messages = log.records();
    std::sort(reading.messages.begin(), reading.messages.end(),
              [](const velLogRecord& a, const velLogRecord& b) { return a.text < b.text; });
    return reading;
}

// Wraps the journals in the document skeleton: a declaration naming UTF-8 (which later tests
// overwrite), an optional head before the root (used for a DOCTYPE), and one exercice holding an
// empty chart, the journal part and empty balances.
std::string velDocument(const std::string& journals, const std::string& head = std::string())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + head +
           "<velmora><exercice plan=\"CG\"><plan_comptable/>"
           "<livre_journal>" + journals + "</livre_journal><balances/></exercice></velmora>\n";
}

// Builds one mouvement with empty reference, lettrage and echeance. With no inside it is
// self-closing, otherwise inside becomes its content.
std::string velLine(const std::string& type, const std::string& number, const std::string& value,
                    const std::string& inside = std::string())
{
    const std::string open = "<mouvement label=\"l\" reference=\"\" lettrage=\"\" echeance=\"\" "
                             "type=\"" + type + "\" number=\"" + number +
                             "\" deleted=\"false\" value=\"" + value + "\"";
    return inside.empty() ? open + "/>" : open + ">" + inside + "</mouvement>";
}

// Builds one article whose debit on 601 and credit on 401 carry the same amount, followed by
// inside. Label and amount are pasted in unescaped, so cases can pass entity text or an amount
// like "12;5" straight into the XML.
std::string velEntry(const std::string& label, const std::string& amount,
                     const std::string& inside = std::string())
{
    return "<article label=\"" + label + "\" reference=\"R\" lettrage=\"\" deleted=\"false\" "
           "recordDate=\"2025-03-01 10:00:00:000\" valueDate=\"2025-03-01 00:00:00:000\" "
           "validated=\"true\" expanded=\"false\" autoCosting=\"false\" costDriver=\"\" "
           "costDriverUserType=\"debit\">" +
           velLine("debit", "601", amount) + velLine("credit", "401", amount) + inside +
           "</article>";
}

// Nests empty x elements the given number of levels deep, e.g. 2 gives "<x><x></x></x>". The
// "nested too deep" case uses 300.
std::string velNested(size_t levels)
{
    std::string open, close;
    for (size_t i = 0; i < levels; ++i)
    {
        open += "<x>";
        close += "</x>";
    }
    return open + close;
}

// Flips only the article's own flag: the searched text includes recordDate, which in velEntry
// follows deleted only on the article, so its lines keep deleted="false". The entry must contain
// that text: otherwise find gives npos and replace throws std::out_of_range.
std::string velDeleted(std::string entry)
{
    const std::string live = "deleted=\"false\" recordDate";
    return entry.replace(entry.find(live), live.size(), "deleted=\"true\" recordDate");
}

std::string velJournal(const std::string& attributes, const std::string& content)
{
    return "<journal_auxiliaire " + attributes + ">" + content + "</journal_auxiliaire>";
}

// Attributes of a journal that is neither budget nor deleted and has an empty special_type. The
// store test expects such a journal to be taken into the store, while a budget="true" one stays in
// the tree.
const std::string velRealised = "budget=\"false\" id=\"\" deleted=\"false\" nom=\"A\" "
                                "special_type=\"\"";

struct velCase
{
    const char* name;
    std::string bytes;
};

// Google Test uses this to print a parameter, so a failing case shows its name rather than a dump
// of its bytes.
void PrintTo(const velCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case is one document shape for the two paths to agree on. "not well-formed" keeps the first
// 400 bytes, cutting the document mid-way. "an error after the journals" adds a second top-level
// element after a complete document, so the direct path fails only after it may already have taken
// entries. "another root" and "journals outside the journal part" place journal elements where
// velJournalElements may or may not find them.
std::vector<velCase> velCases()
{
    return {
        {"plain", velDocument(velJournal(velRealised, "\n  " + velEntry("a", "10.00") + "\n  " +
                                                          velEntry("b", "2.50") + "\n") +
                              velJournal(velRealised, velEntry("c", "7")))},
        {"every kind of journal",
         velDocument(velJournal("budget=\"true\" deleted=\"false\" nom=\"F\"", velEntry("f", "1")) +
                     velJournal("budget=\"false\" deleted=\"true\" nom=\"D\"", velEntry("d", "1")) +
                     "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"E\"/>" +
                     velJournal("deleted=\"false\" nom=\"No budget\"", velEntry("n", "3")) +
                     velJournal(velRealised, "  \n  ") + velJournal(velRealised, velEntry("r", "4")))},
        {"faults logged once",
         velDocument(velJournal(velRealised, velEntry("bad", "12;5") +
                                                 "<article label=\"x\" deleted=\"false\"/>" +
                                                 velDeleted(velEntry("gone", "1"))))},
        {"faults of lines and flags",
         velDocument(velJournal(
             velRealised,
             "<article label=\"L\" reference=\"\u20ac\" deleted=\"FALSE\" validated=\"maybe\" "
             "recordDate=\"2025-03-01\" valueDate=\"not a date\" costDriver=\"Atelier\">"
             "<mouvement deleted=\"no\" number=\"601\" value=\"1\"><attributs>"
             "<attribut value=\"a\"/><attribut/></attributs></mouvement>"
             "<mouvement deleted=\"false\" type=\"other\" value=\"1\"/>"
             "<mouvement deleted=\"true\" type=\"credit\" number=\"401\" value=\"1\"/>"
             "</article>"))},
        {"older entries with versions",
         velDocument(velJournal(velRealised, velEntry("kept", "1")) +
                     velJournal(velRealised,
                                "<article><version number=\"1\" label=\"v\" deleted=\"false\" "
                                "recordDate=\"2025-03-01 10:00:00:000\" "
                                "valueDate=\"2025-03-01 00:00:00:000\" validated=\"false\">" +
                                    velLine("debit", "601", "5") + velLine("credit", "401", "5") +
                                    "</version></article>" + velEntry("after", "2")))},
        {"comments, text and unknown elements",
         velDocument(velJournal(velRealised,
                                "<!-- c --><?pi x?>text<![CDATA[ <article/> ]]><other a=\"1\"/>" +
                                    velEntry("a", "1",
                                             "<note>t</note>" +
                                                 velLine("debit", "602", "1",
                                                         "<attributs><attribut value=\"x\">"
                                                         "<deep><deeper/></deep></attribut>"
                                                         "</attributs>")) +
                                    "tail"))},
        {"entities and characters",
         velDocument(velJournal(velRealised, velEntry("&amp;&lt;&#233;&#x1F600;&quot;", "1")))},
        {"a document type",
         velDocument(velJournal(velRealised, velEntry("a", "1")),
                     "<!DOCTYPE velmora [<!ENTITY e \"x\">]>\n")},
        {"journals outside the journal part",
         "<velmora><exercice><instances>" + velJournal(velRealised, velEntry("i", "1")) +
             "</instances><livre_journal>" + velJournal(velRealised, velEntry("a", "1")) +
             "</livre_journal></exercice><exercice><livre_journal>" +
             velJournal(velRealised, velEntry("b", "2")) + "</livre_journal></exercice></velmora>"},
        {"another root", "<other><exercice><livre_journal>" +
                             velJournal(velRealised, velEntry("a", "1")) +
                             "</livre_journal></exercice></other>"},
        {"nested too deep inside an entry",
         velDocument(velJournal(velRealised, velEntry("a", "1", velNested(300))))},
        {"not well-formed", velDocument(velJournal(velRealised, velEntry("a", "1"))).substr(0, 400)},
        {"an error after the journals",
         velDocument(velJournal(velRealised, velEntry("a", "1"))) + "<trailing/>"},
    };
}

class velJrnParseCases : public ::testing::TestWithParam<velCase>
{
};

// Each reading builds its own log, format and store, so the two loads share no state and their
// order does not matter.
TEST_P(velJrnParseCases, GivesWhatTheWholeTreeGives)
{
    const velReading tree = velRead(GetParam().bytes, false);
    const velReading direct = velRead(GetParam().bytes, true);
    EXPECT_EQ(direct.read, tree.read);
    EXPECT_EQ(direct.tree, tree.tree);
    EXPECT_EQ(direct.entries, tree.entries);
    EXPECT_EQ(direct.messages, tree.messages);
}

// Test names may hold only letters, digits and underscores, so everything else is dropped: "faults
// logged once" becomes "faultsloggedonce". The names stay distinct only while the case names
// differ in their letters and digits.
std::string velCaseName(const ::testing::TestParamInfo<velCase>& param)
{
    std::string name;
    for (const char c : std::string(param.param.name))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Documents, velJrnParseCases, ::testing::ValuesIn(velCases()),
                         velCaseName);

// One realised journal with two entries and one budget journal, loaded by the direct path only.
TEST(velJrnParse, RealisedJournalsAreReadIntoTheStore)
{
    const std::string bytes =
        velDocument(velJournal(velRealised, velEntry("a", "1") + velEntry("b", "2")) +
                    velJournal("budget=\"true\" deleted=\"false\" nom=\"F\"", velEntry("f", "1")));
    velFileFormat format;
    velJournalStore store;
    ASSERT_TRUE(velLoadDocumentXml(format, store, bytes.data(), bytes.size()));
    const std::vector<wxXmlNode*> journals = velJournalElements(format.getDocument());
    ASSERT_EQ(journals.size(), 2u);
    // The realised journal stays in the tree with its attributes, but its entries have been moved
    // out, leaving no children.
    EXPECT_EQ(journals[0]->GetChildren(), nullptr);
    EXPECT_EQ(journals[0]->GetAttribute("nom"), "A");
    EXPECT_NE(journals[1]->GetChildren(), nullptr) << "a forecast journal stays in the tree";
    EXPECT_EQ(store.find(*journals[1]), nullptr);

    const velArticleObjContainer* read = store.find(*journals[0]);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 2u);
    EXPECT_EQ((*read)[1].getStoredLabel(), "b");
    // entriesOf on a journal already in the store returns that same container rather than reading
    // the entries again, and the count check after it shows the call added nothing.
    EXPECT_EQ(&store.entriesOf(*journals[0]), read) << "the entries are read once";
    EXPECT_EQ(read->GetCount(), 2u);
}

TEST(velJrnParse, StoredEntriesAreSavedAsTheWholeTreeHoldsThem)
{
    // Written as the program writes a journal, so that the tree reads back the same text.
    const std::string bytes = velDocument(velJournal(velRealised, velEntry("a", "1.50") +
                                                                     velEntry("b", "2")));
    velFileFormat whole;
    velJournalStore none;
    ASSERT_TRUE(whole.loadXmlBytes(bytes.data(), bytes.size()));
    // The reference tree is also passed through velRebuildJournalPart, with an empty store. Both
    // documents are then rebuilt the same way and differ only in where their entries were held.
    velRebuildJournalPart(whole.getDocument(), none, nullptr, nullptr);
    velFileFormat format;
    velJournalStore store;
    ASSERT_TRUE(velLoadDocumentXml(format, store, bytes.data(), bytes.size()));
    velRebuildJournalPart(format.getDocument(), store, nullptr, nullptr);
    EXPECT_EQ(velXmlText(format.getDocument()), velXmlText(whole.getDocument()));
}

TEST(velJrnParse, EightBitDocumentsReadTheirAccents)
{
    std::string bytes = velDocument(velJournal(velRealised, velEntry("Caf\xE9", "1")));
    // Only the declaration changes. The label's one non-ASCII byte must come out as the character
    // given below in UTF-8, showing that entries read while parsing are decoded as declared.
    bytes.replace(bytes.find("UTF-8"), 5, "ISO-8859-1");
    velFileFormat format;
    velJournalStore store;
    ASSERT_TRUE(velLoadDocumentXml(format, store, bytes.data(), bytes.size()));
    const velArticleObjContainer& articles =
        store.entriesOf(*velJournalElements(format.getDocument()).at(0));
    ASSERT_EQ(articles.GetCount(), 1u);
    EXPECT_EQ(articles[0].getStoredLabel(), wxString::FromUTF8("Caf\xC3\xA9"));
}

// The text in the encoding, through the system's converter; empty when it cannot hold it.
std::string velEncoded(const std::string& utf8, const char* encoding)
{
    const wxWCharBuffer wide = wxString::FromUTF8(utf8.c_str()).wc_str();
    const wxCharBuffer bytes = wxCSConv(encoding).cWC2MB(wide.data());
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// The text of the bytes in the encoding, through the system's converter; empty when they are
// no text in it.
wxString velDecoded(const std::string& bytes, const char* encoding)
{
    // Same path in reverse. A null buffer from cMB2WC becomes an empty wxString, which the check
    // on the expected text rejects.
    const wxWCharBuffer wide = wxCSConv(encoding).cMB2WC(bytes.c_str());
    return wide.data() ? wxString(wide.data(), wide.length()) : wxString();
}

// The byte-order mark of UTF-8 before a declaration of another encoding wins only over bytes
// that are UTF-8 throughout; other bytes are read as declared, even where some of them form
// UTF-8 sequences (an accented capital before a no-break space, "«", "»" or "°" in 8-bit
// French; pairs of EUC-KR, GB18030 or Shift_JIS), as long as the bytes of no sequence are at
// least as many. UTF-8 damaged by fewer such bytes is refused, saying that they read both ways
// when the declared encoding reads them too, and so are bytes that neither encoding reads;
// every refusal names both encodings.
TEST(velJrnParse, AUtf8ByteOrderMarkWinsOnlyOverUtf8Bytes)
{
    // Eleven declarations, each loaded in three byte variants: 33 loads in all.
    const struct
    {
        const char* encoding;
        const char* text;   // the enterprise's name and the entry's label, in UTF-8
        const char* damage; // bytes that break the text's UTF-8, put after its first blank
        velDeclaredEncoding::Reading damaged; // asIs: the damaged text is read as declared
    } declarations[] = {
        // As many sequences as damaged bytes: read by the parsers, or by none.
        {"ISO-8859-1", "Soc é", "\xE9", velDeclaredEncoding::asIs},
        {"windows-1252", "Soc é", "\x81", velDeclaredEncoding::notUtf8AfterMark},
        {"EUC-KR", "Soc 가", "\xE9", velDeclaredEncoding::notUtf8AfterMark},
        // More sequences than damaged bytes.
        {"windows-1252", "Soc é – €", "\xE9", velDeclaredEncoding::bothWaysAfterMark},
        {"Shift_JIS", "株式会社 ｶﾅ", "\xE9", velDeclaredEncoding::strayBytesAfterMark},
        // Its bytes form no UTF-8 by chance.
        {"EUC-KR", "가나다 라", "\xE9", velDeclaredEncoding::strayBytesAfterMark},
        // Bytes of the encoding of which some form UTF-8 sequences: "É" and the no-break
        // space, "É»", "É°", and pairs of the encodings of several bytes.
        {"ISO-8859-1", "SOCIÉTÉ\u00A0: caisse «\u00A0SOCIÉTÉ\u00A0»", "\xE9",
         velDeclaredEncoding::bothWaysAfterMark},
        {"windows-1252", "«SOCIÉTÉ» RELEVÉ° 12 €", "\x81",
         velDeclaredEncoding::strayBytesAfterMark},
        {"EUC-KR", "한국 회계", "\xE9", velDeclaredEncoding::strayBytesAfterMark},
        {"GB18030", "中国 公司", "\xFF", velDeclaredEncoding::strayBytesAfterMark},
        {"Shift_JIS", "株式会社 ﾅｶﾉ", "\x81 ", velDeclaredEncoding::strayBytesAfterMark},
    };
    // utf8 keeps the text's UTF-8 under a foreign declaration, declared converts it into that
    // encoding, and damaged inserts the table's bytes into the UTF-8.
    enum class velBytes
    {
        utf8,
        declared,
        damaged
    };
    for (const auto& d : declarations)
        for (const velBytes kind : {velBytes::utf8, velBytes::declared, velBytes::damaged})
        {
            const std::string utf8 = d.text;
            std::string text = utf8;
            if (kind == velBytes::declared)
                text = velEncoded(text, d.encoding);
            else if (kind == velBytes::damaged)
                text.insert(text.find(' ') + 1, d.damage);
            ASSERT_FALSE(text.empty()) << d.encoding;
            std::string bytes = velDocument(velJournal(velRealised, velEntry(text, "1")));
            // The first "UTF-8" in the skeleton is the one in the XML declaration, which is
            // therefore the only one replaced.
            bytes.replace(bytes.find("UTF-8"), 5, d.encoding);
            // The same text is also placed in an attribute of exercice, so it is checked both in
            // the tree and as the stored entry's label.
            bytes.insert(bytes.find(" plan="), " designation_entreprise=\"" + text + "\"");
            const std::string label = std::string(d.encoding) + " " + utf8 + " " +
                                      (kind == velBytes::utf8       ? "UTF-8"
                                       : kind == velBytes::declared ? "as declared"
                                                                    : "damaged UTF-8");

            velTestLog log;
            velFileFormat format;
            format.setFileName("/d/t.kadu");
            velJournalStore store;
            // Every variant is preceded by the mark, so the mark always disagrees with the
            // declaration and the loader has to choose between them.
            const std::string marked = "\xEF\xBB\xBF" + bytes;
            const bool read = velLoadDocumentXml(format, store, marked.data(), marked.size());
            // Only damaged variants marked other than asIs must be refused. Each refusal logs
            // exactly one error, built from the declared encoding and the reason matching the
            // table's value.
            if (kind == velBytes::damaged && d.damaged != velDeclaredEncoding::asIs)
            {
                const wxString encoding = d.encoding;
                const wxString why =
                    d.damaged == velDeclaredEncoding::bothWaysAfterMark
                        ? "\": its bytes read both as UTF-8, all but a few, and as " + encoding +
                              ", which give two different texts, so it cannot be read."
                    : d.damaged == velDeclaredEncoding::strayBytesAfterMark
                        ? wxString("\", but its text is UTF-8 except for a few bytes that are "
                                   "not: it cannot be read.")
                        : wxString("\", but its bytes are no text in UTF-8 nor in that "
                                   "encoding: it cannot be read.");
                EXPECT_FALSE(read) << label;
                EXPECT_EQ(log.texts(wxLOG_Error),
                          std::vector<wxString>{"The document starts with the byte-order mark of "
                                                "UTF-8 and is declared in the encoding \"" +
                                                encoding + why})
                    << label;
                continue;
            }
            // Damaged UTF-8 that the encoding reads is its text, as an editor shows it.
            const wxString expected = kind == velBytes::damaged ? velDecoded(text, d.encoding)
                                                                : wxString::FromUTF8(d.text);
            ASSERT_FALSE(expected.empty()) << label;
            EXPECT_TRUE(read) << label;
            if (!read)
                continue;
            // A successful read must log nothing at all, warnings included.
            EXPECT_TRUE(log.records().empty()) << label;
            const wxXmlNode* root = format.getDocument().GetRoot();
            ASSERT_NE(root, nullptr) << label;
            // Without a head, exercice is the root's first child, so this reads the attribute
            // inserted above.
            EXPECT_EQ(root->GetChildren()->GetAttribute("designation_entreprise"), expected)
                << label;
            const std::vector<wxXmlNode*> journals = velJournalElements(format.getDocument());
            ASSERT_EQ(journals.size(), 1u) << label;
            const velArticleObjContainer& entries = store.entriesOf(*journals[0]);
            ASSERT_EQ(entries.GetCount(), 1u) << label;
            EXPECT_EQ(entries[0].getStoredLabel(), expected) << label;
        }
}
} // namespace
