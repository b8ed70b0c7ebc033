/*
 * Checks the routines that bring older documents up to the current layout. velRegularisePlan turns
 * a chart of accounts holding several "version" children into one plain plan_comptable.
 * getLastVersionNode picks an entry's kept version. velRegulariseJournal converts versioned
 * entries and adds the missing SIG journals to a book, and appendCountedNode appends a counted
 * element. Each test parses an XML fixture, runs one routine on a node of it, then compares the
 * resulting tree or its serialised text and the messages a scoped velTestLog captured. Most
 * fixtures go through exercise(), which supplies the velmora/exercice frame that firstChild()
 * needs.
 */
#include "velDocumentUpgrade.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>

namespace
{
// "exercice" holding the given children, parsed.
std::unique_ptr<wxXmlDocument> exercise(const wxString& children)
{
    // The root is velmora and its only child is exercice, so GetRoot()->GetChildren() in
    // firstChild always reaches exercice for documents built here.
    return velParseXml("<velmora><exercice>" + children + "</exercice></velmora>");
}

// Returns the first child of exercice with the given name, or nullptr when none has it; a later
// duplicate is never returned, which is what lets the chart test tell whether the old chart was
// removed.
wxXmlNode* firstChild(wxXmlDocument& doc, const wxString& name)
{
    // Dereferences the root's first child without a check: only call this on documents made by
    // exercise().
    for (wxXmlNode* n = doc.GetRoot()->GetChildren()->GetChildren(); n; n = n->GetNext())
        if (n->GetName() == name)
            return n;
    return nullptr;
}

// The expectations fix the choice rule. A later date wins, and on equal dates the version met
// first wins. A version without date_modification beats every dated one (cases 3 and 4). The
// trailing milliseconds are compared too (":500" beats ":000"). An unparsable date loses to any
// readable one.
TEST(velRegularisePlan, KeepsTheLatestVersion)
{
    struct Case
    {
        const char* versions;
        // The kept version's accounts become the chart's own children, so the first child of the
        // result is that version's compt.
        const char* kept; // "num" of the account of the kept version
    };
    const Case cases[] = {
        {"<version date_modification='2014-01-01 10:00:00'><compt num='A'/></version>"
         "<version date_modification='2015-06-30 10:00:00'><compt num='B'/></version>",
         "B"},
        {"<version date_modification='2015-06-30 10:00:00'><compt num='A'/></version>"
         "<version date_modification='2015-06-30 10:00:00'><compt num='B'/></version>",
         "A"},
        {"<version date_modification='2015-06-30 10:00:00'><compt num='A'/></version>"
         "<version><compt num='B'/></version>"
         "<version date_modification='2016-06-30 10:00:00'><compt num='C'/></version>",
         "B"},
        {"<version><compt num='A'/></version>"
         "<version date_modification='2016-06-30 10:00:00'><compt num='B'/></version>",
         "A"},
        // The program's own stamp, with milliseconds.
        {"<version date_modification='2015-06-30 10:00:00:500'><compt num='A'/></version>"
         "<version date_modification='2015-06-30 10:00:00:000'><compt num='B'/></version>",
         "A"},
        {"<version date_modification='garbage'><compt num='A'/></version>"
         "<version date_modification='2001-01-01 00:00:00'><compt num='B'/></version>",
         "B"},
    };
    for (const auto& c : cases)
    {
        // A fresh log for each case, so messages of one case are never checked against another.
        velTestLog log;
        // The livre_journal after the chart lets the test see that the new chart is appended at
        // the end of exercice rather than put back in place.
        auto doc = exercise(wxString("<plan_comptable>") + c.versions +
                            "</plan_comptable><livre_journal/>");
        wxXmlNode* chart = velRegularisePlan(firstChild(*doc, "plan_comptable"));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->GetName(), "plan_comptable");
        // The date of the kept version is not copied onto the regularised chart.
        EXPECT_FALSE(chart->HasAttribute("date_modification"));
        // Reading "num" straight from the chart's first child also shows that the "version"
        // wrapper is gone.
        EXPECT_EQ(chart->GetChildren()->GetAttribute("num"), c.kept) << c.versions;
        EXPECT_EQ(chart->GetNext(), nullptr) << "appended last";
        // The new chart is last and firstChild returns the first match, so this only holds if the
        // original chart was removed.
        EXPECT_EQ(firstChild(*doc, "plan_comptable"), chart) << "the old chart is gone";
    }
}

// A chart with its own date_modification and no version children is already current: the same node
// comes back, the text is unchanged byte for byte and nothing is logged.
TEST(velRegularisePlan, CurrentChartIsLeftAlone)
{
    velTestLog log;
    auto doc = exercise("<plan_comptable date_modification='2016-01-01 00:00:00:000'>"
                        "<compt num='1'/></plan_comptable><livre_journal/>");
    const wxString before = velXmlText(*doc);
    wxXmlNode* chart = firstChild(*doc, "plan_comptable");
    EXPECT_EQ(velRegularisePlan(chart), chart);
    EXPECT_EQ(velXmlText(*doc), before);
    EXPECT_TRUE(log.records().empty());
}

// When the only version has an unreadable date, the original chart node is returned and a single
// error is logged; case 6 above shows that one readable date among the versions is enough to pick
// a version.
TEST(velRegularisePlan, UnparsableDatesAreReported)
{
    velTestLog log;
    auto doc = exercise("<plan_comptable><version date_modification='x'><compt num='1'/>"
                        "</version></plan_comptable>");
    wxXmlNode* chart = firstChild(*doc, "plan_comptable");
    EXPECT_EQ(velRegularisePlan(chart), chart);
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxS("Erreur n°502: Données corrompues")});
}

// Versions numbered 1, 3 and 2 keep the one labelled 2, so the choice follows document order and
// not the highest number. A number of 0 gives no version. A missing or unreadable number is logged
// and gives none. A root other than "article" gives none without a message.
TEST(getLastVersionNode, TakesTheLastNonZeroNumber)
{
    struct Case
    {
        const char* entry;
        const char* kept; // "label" of the kept version, nullptr for none
        // The whole expected sequence of records, level and text, in order; empty means nothing
        // may be logged.
        std::vector<velLogRecord> log;
    };
    const Case cases[] = {
        {"<article><version number='1' label='1'/><version number='3' label='3'/>"
         "<version number='2' label='2'/></article>",
         "2", {}},
        {"<article><version number='0' label='0'/></article>", nullptr, {}},
        {"<article><version label='n'/><version number='x' label='x'/></article>", nullptr,
         {{wxLOG_Message, "E354b Attribut number manquant sur une version"},
          {wxLOG_Message, wxS("E353 Impossible de lire le numéro de version x")}}},
        {"<entry><version number='1'/></entry>", nullptr, {}},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        auto doc = velParseXml(c.entry);
        // Here the parsed root is the entry itself, not an exercice.
        const wxXmlNode* kept = getLastVersionNode(doc->GetRoot());
        if (c.kept)
        {
            ASSERT_NE(kept, nullptr) << c.entry;
            EXPECT_EQ(kept->GetAttribute("label"), c.kept);
        }
        else
            EXPECT_EQ(kept, nullptr) << c.entry;
        // Compared as a whole, so an extra or reordered message fails the case.
        EXPECT_EQ(log.records(), c.log) << c.entry;
    }
    // A null entry yields null.
    EXPECT_EQ(getLastVersionNode(nullptr), nullptr);
}

// Entries already in the current layout (B) stay first. Versioned entries (A, then C) are rebuilt
// after them in their original order. The kept version's label moves onto the article, its number
// and "modified" flag are dropped, and defaults are added. Each movement gets default attributes
// and one attributs child; C's existing attributs is not doubled. The journal gains budget,
// deleted and special_type. Two SIG journals, non-budget then budget, are appended at the end of
// the book.
TEST(velRegulariseJournal, ConvertsOlderEntriesAfterTheCurrentOnes)
{
    velTestLog log;
    auto doc = velParseXml(
        "<livre_journal>"
        "<journal_auxiliaire nom='Banque'>"
        "<article><version number='1' label='A' modified='true'>"
        "<mouvement type='debit' number='521' value='10'/></version></article>"
        "<article label='B' reference='' lettrage='' deleted='false' recordDate='' valueDate=''"
        " validated='false' expanded='false'/>"
        "<article><version number='2' label='C'><mouvement type='credit' number='401' value='10'>"
        "<attributs/></mouvement></version></article>"
        "</journal_auxiliaire></livre_journal>");
    velRegulariseJournal(doc->GetRoot());
    // The serialised text, with its two-space indent, also fixes the order of the attributes.
    const wxString expected =
        "<livre_journal>\n"
        "  <journal_auxiliaire nom=\"Banque\" budget=\"false\" deleted=\"false\" special_type=\"\">\n"
        "    <article label=\"B\" reference=\"\" lettrage=\"\" deleted=\"false\" recordDate=\"\""
        " valueDate=\"\" validated=\"false\" expanded=\"false\"/>\n"
        "    <article label=\"A\" autoCosting=\"false\" costDriver=\"\" costDriverUserType=\"debit\""
        " expanded=\"false\" lettrage=\"\">\n"
        "      <mouvement type=\"debit\" number=\"521\" value=\"10\" deleted=\"false\" label=\"\""
        " reference=\"\" lettrage=\"\" echeance=\"\">\n"
        "        <attributs/>\n"
        "      </mouvement>\n"
        "    </article>\n"
        "    <article label=\"C\" autoCosting=\"false\" costDriver=\"\" costDriverUserType=\"debit\""
        " expanded=\"false\" lettrage=\"\">\n"
        "      <mouvement type=\"credit\" number=\"401\" value=\"10\" deleted=\"false\" label=\"\""
        " reference=\"\" lettrage=\"\" echeance=\"\">\n"
        "        <attributs/>\n"
        "      </mouvement>\n"
        "    </article>\n"
        "  </journal_auxiliaire>\n"
        "  <journal_auxiliaire nom=\"Journal des Soldes Significatifs de Gestion\" budget=\"false\""
        " deleted=\"false\" special_type=\"sig\"/>\n"
        "  <journal_auxiliaire nom=\"Journal des Soldes Significatifs de Gestion\" budget=\"true\""
        " deleted=\"false\" special_type=\"sig\"/>\n"
        "</livre_journal>\n";
    EXPECT_EQ(velXmlText(*doc->GetRoot()), expected);
    EXPECT_TRUE(log.records().empty());
}

// A journal named SIG without a budget attribute counts as the non-budget one, so only the budget
// one is added. A comment node among the journals changes nothing. A journal typed "sig" counts
// under any name. An explicit empty special_type keeps a SIG-named journal ordinary, so the budget
// journal is still added.
TEST(velRegulariseJournal, AddsOnlyTheMissingSigJournals)
{
    struct Case
    {
        const char* journals;
        // Comma-separated, for example "false,true" when both SIG journals are appended.
        const char* added; // budget values of the added journals, in order
    };
    const Case cases[] = {
        {"", "false,true"},
        {"<journal_auxiliaire nom='SIG'/>", "true"},
        {"<journal_auxiliaire nom='SIG' budget='true'/>", "false"},
        {"<!-- note --><journal_auxiliaire nom='Journal des Soldes Significatifs de Gestion'"
         " budget='false'/><journal_auxiliaire nom='SIG' budget='true'/>",
         ""},
        // Renamed by the user: the type still says which journal it is.
        {"<journal_auxiliaire nom='Soldes' budget='false' special_type='sig'/>"
         "<journal_auxiliaire nom='Soldes budget' budget='true' special_type='sig'/>",
         ""},
        // An ordinary journal that the user named SIG beside the typed one stays ordinary.
        {"<journal_auxiliaire nom='SIG' special_type=''/>"
         "<journal_auxiliaire nom='Soldes' budget='false' special_type='sig'/>",
         "true"},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        auto doc = velParseXml(wxString("<livre_journal>") + c.journals + "</livre_journal>");
        // Only element children are counted, so the comment node of case 4 does not shift the
        // index that separates old journals from added ones.
        size_t before = 0;
        for (wxXmlNode* n = doc->GetRoot()->GetChildren(); n; n = n->GetNext())
            before += n->GetType() == wxXML_ELEMENT_NODE;
        velRegulariseJournal(doc->GetRoot());
        wxString added;
        size_t i = 0;
        for (wxXmlNode* n = doc->GetRoot()->GetChildren(); n; n = n->GetNext())
        {
            if (n->GetType() != wxXML_ELEMENT_NODE)
                continue;
            // Every journal, old or added, ends up with both attributes.
            EXPECT_TRUE(n->HasAttribute("budget"));
            EXPECT_TRUE(n->HasAttribute("special_type"));
            // Relies on added journals being appended after all existing ones: positions from
            // "before" on are the new ones.
            if (i++ >= before)
                added += (added.empty() ? "" : ",") + n->GetAttribute("budget");
        }
        EXPECT_EQ(added, c.added) << c.journals;
        EXPECT_TRUE(log.records().empty());
    }
    velTestLog log;
    // A null book logs this one error.
    velRegulariseJournal(nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E3232 Noeud journal invalide"});
}

// A document older than the journals' types: the last journal of each kind that bears a SIG name
// becomes the SIG journal, and keeps that type under any name the user gives it later.
TEST(velRegulariseJournal, TheJournalOfASigNameTakesTheType)
{
    // Without types, the non-budget candidates are the first SIG and the long name, and the last
    // one, the long name, takes the type; the budget one is the only budget SIG. Four types for
    // four journals also shows nothing was appended.
    velTestLog log;
    auto doc = velParseXml("<livre_journal><journal_auxiliaire nom='SIG'/>"
                           "<journal_auxiliaire nom='Journal des Soldes Significatifs de Gestion'/>"
                           "<journal_auxiliaire nom='SIG' budget='true'/>"
                           "<journal_auxiliaire nom='Achats'/></livre_journal>");
    velRegulariseJournal(doc->GetRoot());
    std::vector<wxString> types;
    for (wxXmlNode* n = doc->GetRoot()->GetChildren(); n; n = n->GetNext())
        types.push_back(n->GetAttribute("special_type"));
    EXPECT_EQ(types, (std::vector<wxString>{"", "sig", "sig", ""}));
    EXPECT_TRUE(log.records().empty());
}

// Regularised one at a time, two books would get two SIG journals each, four in all. The expected
// two means the first call adds both to book A, and the second call finds them in the sibling book
// and adds none.
TEST(velRegulariseJournal, SigJournalsOfAnotherBookCount)
{
    velTestLog log;
    auto doc = exercise("<livre_journal><journal_auxiliaire nom='A'/></livre_journal>"
                        "<livre_journal><journal_auxiliaire nom='B' budget='true'/></livre_journal>");
    // Walks exercice's children, which here are the two books.
    for (wxXmlNode* n = doc->GetRoot()->GetChildren()->GetChildren(); n; n = n->GetNext())
        velRegulariseJournal(n);
    int sig = 0;
    for (wxXmlNode* book = doc->GetRoot()->GetChildren()->GetChildren(); book;
         book = book->GetNext())
        for (wxXmlNode* j = book->GetChildren(); j; j = j->GetNext())
            sig += j->GetAttribute("special_type") == "sig";
    EXPECT_EQ(sig, 2);
}

// The new element is the last child, is empty and has count set to "0".
TEST(appendCountedNode, AppendsAnEmptyCountedElement)
{
    auto doc = velParseXml("<p><a/></p>");
    appendCountedNode("b", doc->GetRoot());
    EXPECT_EQ(velXmlText(*doc->GetRoot()), "<p>\n  <a/>\n  <b count=\"0\"/>\n</p>\n");
}
} // namespace
