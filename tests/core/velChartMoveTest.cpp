// The lines of a deleted account moved onto its parent: opening lines and journal lines, of the
// realised and the forecast books, read into the store, held unread or still in the tree.
#include "velChartMove.h"

#include "velTestLog.h"
#include "velTestXml.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJournalStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An entry of one day: a debit and a credit line of the same amount, the first on the debit
// number. Its label names it.
std::string velEntryXml(const char* label, const char* debit, const char* credit,
                        const char* deleted = "false")
{
    std::string text = std::string("<article label=\"") + label + "\" reference=\"R " + label +
                       "\" lettrage=\"L\" deleted=\"" + deleted +
                       "\" recordDate=\"2024-02-03 00:00:00:000\" "
                       "valueDate=\"2024-02-01 00:00:00:000\" validated=\"true\" "
                       "expanded=\"false\">";
    for (const auto& [side, number] : {std::make_pair("debit", debit),
                                       std::make_pair("credit", credit)})
        text += std::string("<mouvement label=\"l\" reference=\"\" lettrage=\"\" "
                            "echeance=\"2024-03-01 00:00:00:000\" type=\"") +
                side + "\" number=\"" + number + "\" deleted=\"false\" value=\"1250.5\"/>";
    return text + "</article>";
}

std::string velJournalXml(const char* name, bool forecast, const std::string& entries)
{
    return std::string("<journal_auxiliaire budget=\"") + (forecast ? "true" : "false") +
           "\" deleted=\"false\" nom=\"" + name + "\" special_type=\"\">" + entries +
           "</journal_auxiliaire>";
}

const char* const velBalancesXml =
    "<balance date=\"2024-01-01 00:00:00:000\" realisation=\"true\">"
    "<debit num=\"52111\" solde=\"7000000\"/><credit num=\"5211\" solde=\"100\"/>"
    "<debit num=\"521110\" solde=\"5\"/><credit num=\"411\" solde=\"7000005\"/>"
    "<credit num=\"521111\" solde=\"100\"/></balance>"
    "<balance date=\"2024-01-01 00:00:00:000\" realisation=\"false\">"
    "<debit num=\"521111\" solde=\"3\"/><credit num=\"411\" solde=\"3\"/></balance>";

// 5211 has one sub-account, 52111, which has one, 521111. 521110 and 521119 are no accounts
// of the chart: they merely begin like 52111.
std::string velDocumentXml(const std::string& balances = velBalancesXml)
{
    return "<velmora><exercice><plan_comptable>"
           "<compt num=\"5\" nom=\"Tresorerie\"><compt num=\"52\" nom=\"Banques\">"
           "<compt num=\"521\" nom=\"Banques locales\">"
           "<compt num=\"5211\" nom=\"Banques en monnaie nationale\">"
           "<compt num=\"52111\" nom=\"Banque A\"><compt num=\"521111\" nom=\"Banque A1\"/>"
           "</compt></compt></compt></compt></compt>"
           "<compt num=\"4\" nom=\"Tiers\"><compt num=\"411\" nom=\"Clients\"/></compt>"
           "</plan_comptable><livre_journal>" +
           velJournalXml("Banque", false,
                         velEntryXml("B1", "52111", "411") + velEntryXml("B2", "411", "521111") +
                             velEntryXml("B3", "521110", "5211") +
                             velEntryXml("B4", "52111", "411", "true")) +
           velJournalXml("Caisse", false, velEntryXml("C1", "521119", "52111")) +
           velJournalXml("Budget", true, velEntryXml("P1", "52111", "411")) +
           "</livre_journal><balances>" + balances + "</balances></exercice></velmora>";
}

// Each line's "side number" in the order stored (an opening line's with its amount): the
// balances' lines, then the journals' entries, each entry's label and lines.
std::vector<std::string> velLinesOf(const wxString& saved)
{
    std::vector<std::string> lines;
    std::unique_ptr<wxXmlDocument> doc = velParseXml(saved);
    std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        {
            const wxString name = child->GetName();
            if (name == "debit" || name == "credit")
                lines.push_back((name + " " + child->GetAttribute("num") + " " +
                                 child->GetAttribute("solde"))
                                    .ToStdString());
            else if (name == "article")
                lines.push_back(child->GetAttribute("label").ToStdString());
            else if (name == "mouvement")
                lines.push_back(
                    (child->GetAttribute("type") + " " + child->GetAttribute("number"))
                        .ToStdString());
            walk(child);
        }
    };
    walk(doc->GetRoot());
    return lines;
}

// The document as it would be written with the lines of 52111 and 521111 on 5211, the chart
// unchanged.
std::string velMovedByHand(std::string text)
{
    for (const char* number : {"52111", "521111"})
        for (const auto& [from, to] :
             {std::make_pair(std::string("number=\"") + number + "\"",
                             std::string("number=\"5211\"")),
              std::make_pair(std::string("num=\"") + number + "\" solde",
                             std::string("num=\"5211\" solde"))})
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from))
                text.replace(at, from.size(), to);
    return text;
}

enum velWhere
{
    velInTree,   // the journals' entries still in the tree (a document read as a whole)
    velUnread,   // taken by the store, not read
    velSomeRead, // "Banque" read as a page reads it, the others unread
};

// The document of the text with its journals' entries where the case puts them.
std::unique_ptr<wxXmlDocument> velPlaced(const std::string& text, velWhere where,
                                         velJournalStore& store)
{
    std::unique_ptr<wxXmlDocument> doc = velParseXml(wxString::FromUTF8(text));
    if (where != velInTree)
        store.takeTreeEntries(*doc);
    if (where == velSomeRead)
        store.entriesOf(*velJournalElements(*doc)[0]);
    return doc;
}

// The lines of 52111 and of its sub-account 521111 move to 5211, wherever the entries are:
// read into the store, held there unread, or still in the tree; realised and forecast. The
// lines on 521110 and 521119, which merely begin like 52111, stay; nothing else of the entries
// changes, and an entry marked deleted moves without being counted. The opening lines on 5211
// of a balance make one line of their net amount.
TEST(velChartMove, TheLinesOfTheDeletedAccountsGoToTheParent)
{
    for (velWhere where : {velInTree, velUnread, velSomeRead})
    {
        velTestLog log;
        velJournalStore store;
        std::unique_ptr<wxXmlDocument> doc = velPlaced(velDocumentXml(), where, store);
        const std::set<wxString> numbers = {"52111", "521111"};

        const velAccountLines counted = velCountAccountLines(*doc, store, numbers);
        EXPECT_EQ(counted.journal, 4u) << where;
        EXPECT_EQ(counted.opening, 3u) << where;
        const velAccountLines moved = velMoveAccountLines(*doc, store, numbers, "5211");
        EXPECT_EQ(moved.journal, counted.journal) << where;
        EXPECT_EQ(moved.opening, counted.opening) << where;
        EXPECT_TRUE(velCountAccountLines(*doc, store, numbers).empty()) << where;
        EXPECT_EQ(velCountAccountLines(*doc, store, {"5211"}).journal, 5u) << where;
        EXPECT_EQ(velCountAccountLines(*doc, store, {"5211"}).opening, 2u) << where;

        // What a save writes: the same as the document stored with those numbers from the
        // start.
        velRebuildJournalPart(*doc, store, nullptr, nullptr);
        velJournalStore other;
        const std::string joined =
            "<balance date=\"2024-01-01 00:00:00:000\" realisation=\"true\">"
            "<debit num=\"5211\" solde=\"6999800\"/><debit num=\"521110\" solde=\"5\"/>"
            "<credit num=\"411\" solde=\"7000005\"/></balance>"
            "<balance date=\"2024-01-01 00:00:00:000\" realisation=\"false\">"
            "<debit num=\"5211\" solde=\"3\"/><credit num=\"411\" solde=\"3\"/></balance>";
        std::unique_ptr<wxXmlDocument> byHand =
            velPlaced(velMovedByHand(velDocumentXml(joined)), where, other);
        velRebuildJournalPart(*byHand, other, nullptr, nullptr);
        const wxString saved = velXmlText(*doc);
        EXPECT_EQ(saved, velXmlText(*byHand)) << where;
        // The balances come after the journal part that a save lays out anew.
        std::vector<std::string> expected = {
            "debit 5211 6999800", "debit 521110 5", "credit 411 7000005",
            "debit 5211 3", "credit 411 3",
            "B1", "debit 5211", "credit 411",
            "B2", "debit 411", "credit 5211",
            "B3", "debit 521110", "credit 5211",
            "B4", "debit 5211", "credit 411",
            "C1", "debit 521119", "credit 5211",
            "P1", "debit 5211", "credit 411"};
        if (where == velSomeRead) // a page saves no entry marked deleted
            expected.erase(expected.begin() + 14, expected.begin() + 17);
        EXPECT_EQ(velLinesOf(saved), expected) << where;
        EXPECT_EQ(log.records(), std::vector<velLogRecord>{}) << where;
    }
}

// The opening lines of a balance that end on the parent make one line of their net amount,
// on its side, at the first one's place; none when they cancel out. Lines on the parent of a
// balance where none moved, and lines whose amounts do not read, stay as they are.
TEST(velChartMove, TheOpeningLinesOnTheParentMakeOneLine)
{
    struct Case
    {
        const char* lines;    // of the realised balance, 52111 moving to 5211
        const char* expected; // that balance's lines after the move
    };
    const Case cases[] = {
        {"<debit num=\"5211\" solde=\"5000000\"/><debit num=\"52111\" solde=\"2000000\"/>",
         "debit 5211 7000000"},
        {"<credit num=\"411\" solde=\"1\"/><debit num=\"52111\" solde=\"300.5\"/>"
         "<credit num=\"5211\" solde=\"100.25\"/>",
         "credit 411 1|debit 5211 200.25"},
        {"<debit num=\"52111\" solde=\"100\"/><credit num=\"5211\" solde=\"300\"/>",
         "credit 5211 200"},
        {"<debit num=\"52111\" solde=\"100\"/><credit num=\"5211\" solde=\"100\"/>"
         "<credit num=\"411\" solde=\"1\"/>",
         "credit 411 1"},
        {"<debit num=\"52111\" solde=\"1O0\"/><debit num=\"5211\" solde=\"100\"/>",
         "debit 5211 1O0|debit 5211 100"},
    };
    for (const Case& c : cases)
    {
        // The forecast balance holds two lines on 5211, and none moves there.
        std::unique_ptr<wxXmlDocument> doc = velParseXml(wxString::FromUTF8(velDocumentXml(
            std::string("<balance date=\"2024-01-01 00:00:00:000\" realisation=\"true\">") +
            c.lines +
            "</balance><balance date=\"2024-01-01 00:00:00:000\" realisation=\"false\">"
            "<debit num=\"5211\" solde=\"3\"/><debit num=\"5211\" solde=\"4\"/>"
            "</balance>")));
        velJournalStore store;
        velMoveAccountLines(*doc, store, {"52111"}, "5211");
        std::string lines;
        // The opening lines, the only ones written with an amount.
        for (const std::string& line : velLinesOf(velXmlText(*doc)))
            if (std::count(line.begin(), line.end(), ' ') == 2)
                lines += (lines.empty() ? "" : "|") + line;
        EXPECT_EQ(lines, std::string(c.expected) + "|debit 5211 3|debit 5211 4") << c.lines;
    }
}

// No number, or numbers no line is on: nothing counted, nothing changed.
TEST(velChartMove, NumbersWithoutLinesMoveNothing)
{
    std::unique_ptr<wxXmlDocument> doc = velParseXml(velDocumentXml());
    const wxString before = velXmlText(*doc);
    velJournalStore store;
    for (const std::set<wxString>& numbers :
         {std::set<wxString>{}, std::set<wxString>{"5", "52"}, std::set<wxString>{"5211 "}})
    {
        EXPECT_TRUE(velMoveAccountLines(*doc, store, numbers, "5").empty());
        EXPECT_EQ(velXmlText(*doc), before);
    }
}

TEST(velChartMove, TheNumbersBelowAnAccountAreItsOwnAndItsSubAccounts)
{
    std::unique_ptr<wxXmlDocument> doc = velParseXml(velDocumentXml());
    const wxXmlNode* chart = doc->GetRoot()->GetChildren()->GetChildren();
    const wxXmlNode* bank = chart->GetChildren()->GetChildren()->GetChildren()->GetChildren();
    ASSERT_EQ(bank->GetAttribute("num"), "5211");
    EXPECT_EQ(velNumbersBelow(bank), (std::set<wxString>{"5211", "52111", "521111"}));
    EXPECT_EQ(velNumbersBelow(bank->GetChildren()->GetChildren()),
              (std::set<wxString>{"521111"}));
    EXPECT_TRUE(velNumbersBelow(chart).empty());
    EXPECT_TRUE(velNumbersBelow(nullptr).empty());
}
} // namespace
