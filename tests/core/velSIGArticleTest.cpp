// The entry of one SIG line built from given accounts, the reading of a line of the model's
// table, and the entries a run wrote.
#include "velSIGArticle.h"

#include "velAssertScope.h"
#include "velGlobals.h"
#include "velLedgerFixtures.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "veljournal/velJrnXml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One account to build, from its number and at most one operation of the given side and amount.
struct velBalance
{
    const char* number;
    int type;           // 0 debit, 1 credit, -1 nil
    const char* amount; // C-locale text
};

// Lines as "D 601 100" or "C 131 150", in entry order.
std::vector<std::string> velLines(const velArticle& entry)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        // Any type other than 0 prints as a credit, and the amount is the text getValue gives
        // back, so cases compare lines as plain strings.
        lines.push_back(std::string(line.type == 0 ? "D " : "C ") +
                        std::string(line.getNumber().utf8_str()) + " " + std::string(line.getValue().utf8_str()));
    }
    return lines;
}

class velSIGEntry : public testing::Test
{
protected:
    // The exercise start and the limit date below bracket 2024. The operations that accounts()
    // dates 2024-03-01 therefore fall inside the period the entry is built over.
    velPeriodValueScope<wxDateTime> m_exercise{&velPeriodValues::exerciseStart,
                                               velAt("2024-01-01 00:00:00:000")};
    // This limit date is what the built entry's value date is checked against, even though the
    // constructor is given an invalid wxDateTime.
    velPeriodValueScope<wxDateTime> m_limit{&velPeriodValues::userLimitDate,
                                            velAt("2024-12-31 23:59:59:999")};

    // One account per balance, in the order given (the ledger's views are sorted by number).
    velAccountView accounts(const std::vector<velBalance>& balances)
    {
        velAccountView view;
        for (const velBalance& b : balances)
        {
            // The fixture owns each account through a unique_ptr, so the raw pointers in the
            // returned view keep their addresses when m_owned grows.
            m_owned.push_back(std::make_unique<velAccount>(b.number, "", "", 0, ""));
            // A type of -1 adds no operation, which gives the "nil" balance of the first case.
            if (b.type >= 0)
                m_owned.back()->operations.push_back(
                    velOp(b.type, "2024-03-01 00:00:00:000", b.amount));
            // The view keeps the order of the balances, not number order.
            view.push_back(m_owned.back().get());
        }
        return view;
    }

private:
    std::vector<std::unique_ptr<velAccount>> m_owned;
};

TEST_F(velSIGEntry, ClosesTheMatchedBalancesAndCarriesTheNet)
{
    struct Case
    {
        const char* name;
        const char* num;
        std::vector<const char*> prefixes;
        std::vector<velBalance> balances;
        std::vector<std::string> lines;
    };
    // Traced: 601 debit 400 and 701 credit 250 close as C 601 400 and D 701 250. That leaves a 150
    // debit, which lands on 139 for "13"; the reverse leaves a 150 credit on 131. Any other number
    // (132, 133, 134) keeps the net on itself. Lines follow the prefix order, so {"701","601"}
    // closes 701 first. 601 under both "60" and "601" closes twice: 10+20+10 = 40. The cents case
    // gives 20000000000000.01.
    const std::vector<Case> cases = {
        {"nil balances give no line", "13", {"60", "70"},
         {{"601", -1, ""}, {"701", 0, "0"}}, {}},
        {"net debit on 13 is a loss on 139", "13", {"6", "7"},
         {{"601", 0, "400"}, {"701", 1, "250"}},
         {"C 601 400", "D 701 250", "D 139 150"}},
        {"net credit on 13 is a profit on 131", "13", {"6", "7"},
         {{"601", 0, "250"}, {"701", 1, "400"}},
         {"C 601 250", "D 701 400", "C 131 150"}},
        {"another account keeps its number on a debit", "132", {"701", "601"},
         {{"601", 0, "400"}, {"701", 1, "250"}},
         {"D 701 250", "C 601 400", "D 132 150"}},
        {"another account keeps its number on a credit", "133", {"132"},
         {{"132", 1, "80.5"}}, {"D 132 80.5", "C 133 80.5"}},
        {"a zero sum gives no result line", "13", {"6", "7"},
         {{"601", 0, "100"}, {"701", 1, "100"}}, {"C 601 100", "D 701 100"}},
        {"accounts under one prefix close in number order", "134", {"60"},
         {{"601", 0, "10"}, {"605", 0, "20"}, {"701", 1, "5"}},
         {"C 601 10", "C 605 20", "D 134 30"}},
        {"an account under two prefixes closes twice", "134", {"60", "601"},
         {{"601", 0, "10"}, {"605", 0, "20"}},
         {"C 601 10", "C 605 20", "C 601 10", "D 134 40"}},
        {"decimal balances that cancel give no result line", "13", {"6", "7"},
         {{"601", 0, "0.1"}, {"602", 0, "0.2"}, {"701", 1, "0.3"}},
         {"C 601 0.1", "C 602 0.2", "D 701 0.3"}},
        {"a large result keeps its cents", "13", {"6"},
         {{"601", 0, "10000000000000"}, {"602", 0, "10000000000000"}, {"603", 0, "0.01"}},
         {"C 601 10000000000000", "C 602 10000000000000", "C 603 0.01",
          "D 139 20000000000000.01"}},
    };
    for (const Case& c : cases)
    {
        // Names the failing case in gtest's output, since all cases share one test.
        SCOPED_TRACE(c.name);
        wxArrayString prefixes;
        for (const char* p : c.prefixes)
            prefixes.Add(p);
        // The entry's own date is left invalid here, so it cannot steer which balances are read.
        const velSIGArticle built(c.num, prefixes, "Résultat net", accounts(c.balances),
                                  wxDateTime());
        EXPECT_EQ(velLines(built.sigEntry), c.lines);
    }
}

TEST_F(velSIGEntry, IsDescribedByItsLineValuedAtTheWorkingDateAndMarked)
{
    // Reference, stored label and displayed label must all be the line's text.
    const velSIGArticle built("132", velList({"701"}), wxString::FromUTF8("Marge commerciale"),
                              accounts({{"701", 1, "10"}}), wxDateTime());
    EXPECT_EQ(built.sigEntry.getStoredReference(), wxString::FromUTF8("Marge commerciale"));
    EXPECT_EQ(built.sigEntry.getStoredLabel(), wxString::FromUTF8("Marge commerciale"));
    EXPECT_EQ(built.sigEntry.getLabel(), wxString::FromUTF8("Marge commerciale"));
    EXPECT_TRUE(built.sigEntry.sigMark);
    EXPECT_EQ(built.sigEntry.valueDate, velUserLimitDate());
    // Each line of the entry is expected to carry an empty label; the description sits only on the
    // entry.
    for (size_t i = 0; i < built.sigEntry.mouvements.GetCount(); ++i)
        EXPECT_TRUE(built.sigEntry.mouvements[i].getLabel().empty());
}

TEST(velSIGLineRead, ReadsTheLineAndReportsWhatIsMissing)
{
    // Children created with &article as parent belong to it and are freed with the stack node.
    wxXmlNode article(wxXML_ELEMENT_NODE, "article");
    article.AddAttribute("num", "132");
    auto* first = new wxXmlNode(&article, wxXML_ELEMENT_NODE, "solde");
    first->AddAttribute("num", "701");
    // An element that is not "solde" is expected to be skipped without an error.
    new wxXmlNode(&article, wxXML_ELEMENT_NODE, "other");
    new wxXmlNode(&article, wxXML_ELEMENT_NODE, "solde");
    // Static, so the pointer to the three codes outlives the call. Only the second and third codes
    // are expected in the log.
    static const char* const codes[3] = {"24jm", "24jn", "24jo"};
    velTestLog log;
    // The article has no ref attribute and its second solde no num, so two errors are logged while
    // the readable parts still come back.
    const velSIGLine line = velReadSIGLine(&article, codes);
    EXPECT_EQ(line.num, "132");
    EXPECT_TRUE(line.ref.empty());
    EXPECT_EQ(line.prefixes, velList({"701"}));
    const std::vector<wxString> expected = {wxString::FromUTF8("Erreur n°24jn: Données corrompues"),
                                            wxString::FromUTF8("Erreur n°24jo: Données corrompues")};
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
}

// Only a run's marked entries, and in older files a day's last moment under a SIG line's label,
// are a run's; the mark survives the file.
TEST(velSIGRunEntryTest, KnowsARunsEntriesByTheirMarkOrTheirMomentAndLabel)
{
    struct Case
    {
        const char* name;
        const char* date;
        const char* reference;
        bool marked;
        bool byRun;
    };
    // A marked entry is a run's at any moment. An unmarked one is a run's only at 23:59:59:999
    // under a label from the list, whichever of the two languages; midnight or another reference
    // is not.
    const Case cases[] = {
        {"marked", "2025-08-15 00:00:00:000", "Correction manuelle", true, true},
        {"an older run's, in French", "2025-12-31 23:59:59:999", "Marge commerciale", false, true},
        {"an older run's, in English", "2025-06-30 23:59:59:999", "Trading margin", false, true},
        {"typed on a year end", "2025-12-31 00:00:00:000", "Marge commerciale", false, false},
        {"typed late, another label", "2025-12-31 23:59:59:999", "Correction manuelle", false,
         false},
    };
    wxArrayString labels;
    labels.Add(wxS("Marge commerciale"));
    labels.Add("Trading margin");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        velArticle entry(-1, wxString(), wxString(), wxString());
        entry.setReference(wxString::FromUTF8(c.reference));
        entry.valueDate = velAt(c.date);
        entry.writtenBySIG = c.marked;
        // Two balanced lines of 300 give the entry content, so it is judged and written like a
        // real one.
        entry.mouvements.Add(
            velMouvement(-1, 0, "5211", "300", "", "", "", wxArrayString(), wxDateTime()));
        entry.mouvements.Add(
            velMouvement(-1, 1, "7011", "300", "", "", "", wxArrayString(), wxDateTime()));
        EXPECT_EQ(velIsSIGRunEntry(entry, labels), c.byRun);
        // toXml hands back a node the test owns, released by the unique_ptr.
        const std::unique_ptr<wxXmlNode> xml(entry.toXml());
        // The "absent" default shows the sigRun attribute is written only for marked entries.
        EXPECT_EQ(xml->GetAttribute("sigRun", "absent"), c.marked ? "true" : "absent");
        // Read back, only the written mark restores writtenBySIG. An older run's entry recognised
        // by moment and label stays unmarked after the file.
        const std::unique_ptr<velArticle> read(velReadArticle(*xml, wxDateTime::UNow()));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->writtenBySIG, c.marked);
    }
}

} // namespace
