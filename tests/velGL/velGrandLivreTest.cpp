// Posting into the general ledger: the opening balances of the ledger's kind, the dates that
// let an entry in, the six lists each posting reaches, the views' order, the entry's totals
// and the transfer and revaluation tags.
#include "velLedgerTestData.h"

#include "velChart.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The numbers of a view, in order; the count of the operations an account counts after a
// colon.
std::vector<wxString> velNumbers(const velAccountView& view)
{
    // Counts come from getSortedOperations, so an account record that only carries an opening
    // balance shows its bare number, which is how two records of one account are told apart in the
    // expected lists below.
    std::vector<wxString> numbers;
    for (const velAccount* account : view)
    {
        const size_t count = account->getSortedOperations().size();
        numbers.push_back(count == 0 ? account->number
                                     : wxString::Format("%s:%zu", account->number, count));
    }
    return numbers;
}

// The lists that hold a posting on the account.
std::set<size_t> velListsOf(const velGrandLivre& ledger, const wxString& number)
{
    // Presence alone does not count: hasOperations leaves out records that hold only an opening
    // line, so the set names just the lists a posting reached.
    std::set<size_t> lists;
    // Lists are addressed by index from 0 up to s_listCount, the same indices the L:: names stand
    // for in the cases.
    for (size_t list = 0; list < velAccountLists::s_listCount; ++list)
        for (const velAccount* account : ledger.getView(list))
            if (account->number == number && account->hasOperations())
                lists.insert(list);
    return lists;
}

using L = velAccountLists;

// The opening is read as 2025-01-01 23:00, and an entry is posted when its value date lies from
// that instant through 23:59:59.999 of the working date's day, whatever the working time of 10:00.
TEST(velGrandLivrePosting, EntriesCountFromTheOpeningDayAt23UpToTheWorkingDaysEnd)
{
    velPeriodScope period("2025-03-01 00:00:00:000", "2025-03-10 10:00:00:000");
    struct Case
    {
        const char* valueDate;
        bool posted;
    } cases[] = {
        {"2025-01-01 22:59:59:999", false}, // the opening day before 23:00
        {"2025-01-01 23:00:00:000", true},
        {"2025-01-02 00:00:00:000", true},
        {"2025-03-10 15:00:00:000", true}, // later on the working day than its time
        {"2025-03-10 23:59:59:999", true},
        {"2025-03-11 00:00:00:000", false},
    };
    // Each case builds a fresh ledger, so an entry posted in one case cannot show up in the next.
    for (const Case& c : cases)
    {
        velPostedLedger posted(velOpening2025(),
                               {velEntry(c.valueDate, {velLine(0, "601", "10"),
                                                       velLine(1, "401", "10")})});
        // firstBalanceDate is the opening's date moved to 23:00, the lower bound that the first
        // two cases straddle by one millisecond.
        EXPECT_EQ(posted.firstBalanceDate(), velAt("2025-01-01 23:00:00:000"));
        EXPECT_EQ(velListsOf(posted.ledger, "601").count(L::all), c.posted ? 1u : 0u)
            << c.valueDate;
        // An entry left out keeps the totals it had.
        EXPECT_EQ(posted.articles[0].getDebitText(), c.posted ? "10" : "") << c.valueDate;
    }
}

// Against the period from 2025-01-01 to 2025-06-30, a 2025 value date reaches current, a 2024 one
// before and old, and a 2023 one before, oldBefore and old2; each one reaches all.
TEST(velGrandLivrePosting, EachPostingReachesTheListsOfItsDate)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // The 2023 opening has no lines, so the 2023 and 2024 entries fall after its moment and are
    // posted, and 601 holds only the entry's own posting.
    const std::string opening2023 =
        "<balances><balance date='2023-01-01 00:00:00:000' realisation='true'/></balances>";
    struct Case
    {
        const char* valueDate;
        bool sig;
        std::set<size_t> lists;
    } cases[] = {
        {"2025-02-01 00:00:00:000", false, {L::all, L::current}},
        {"2024-06-01 00:00:00:000", false, {L::all, L::before, L::old}},
        {"2023-06-01 00:00:00:000", false, {L::all, L::before, L::oldBefore, L::old2}},
        // The SIG journal's entries stay out of the exercise lists.
        {"2025-02-01 00:00:00:000", true, {L::all}},
        {"2024-06-01 00:00:00:000", true, {L::all, L::before}},
        {"2023-06-01 00:00:00:000", true, {L::all, L::before, L::oldBefore}},
    };
    for (const Case& c : cases)
    {
        velArticle entry =
            velEntry(c.valueDate, {velLine(0, "601", "10"), velLine(1, "401", "10")});
        // With sigMark set, current, old and old2 drop out of the expected sets while all, before
        // and oldBefore stay.
        entry.sigMark = c.sig;
        velPostedLedger posted(opening2023, {entry});
        EXPECT_EQ(velListsOf(posted.ledger, "601"), c.lists) << c.valueDate << " " << c.sig;
    }
}

TEST(velGrandLivrePosting, EachOperationIsHeldOnceInAnAccountGrownOnceInARun)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // 521 has an opening record on each side: its postings go to the later one.
    const std::string opening =
        "<balances><balance date='2023-01-01 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='5'/><credit num='521' solde='2'/></balance></balances>";
    // Six entries of three lines each; the 2025-07-01 one lies past the working date's day and is
    // not posted, so five postings reach each account.
    std::vector<velArticle> entries;
    for (const char* date : {"2025-02-01 00:00:00:000", "2024-06-01 00:00:00:000",
                             "2023-06-01 00:00:00:000", "2025-02-03 00:00:00:000",
                             "2025-02-05 00:00:00:000",
                             "2025-07-01 00:00:00:000"}) // the last one after the working day
        entries.push_back(velEntry(date, {velLine(0, "601", "10"), velLine(0, "521", "5"),
                                          velLine(1, "401", "15")}));
    // The SIG entry of 2025-02-03 still counts in the all list, which is why every account shows
    // five.
    entries[3].sigMark = true;
    velPostedLedger posted(opening, entries);
    // The bare 521 is the opening record left without postings; the other 521 record holds all
    // five.
    EXPECT_EQ(velNumbers(posted.ledger.sortedAll()),
              (std::vector<wxString>{"401:5", "521", "521:5", "601:5"}));
    // Only the 2024-06-01 and 2023-06-01 entries reach before, two per account, and both opening
    // records of 521 are listed there.
    EXPECT_EQ(velNumbers(posted.ledger.getView(L::before)),
              (std::vector<wxString>{"401:2", "521", "521:2", "601:2"}));
    // Capacity equal to size shows each account's storage holds no spare room: it was sized to the
    // run's postings.
    for (const velAccount* account : posted.ledger.sortedAll())
        EXPECT_EQ(account->operations.capacity(), account->operations.size())
            << account->number;
    // The exercise lists' accounts hold none: they count those of the list of every one.
    const auto heldInAll = [&](const velOperation* operation) {
        // The pointer range test checks that the operation lies inside one all-list account's
        // contiguous storage.
        for (const velAccount* account : posted.ledger.sortedAll())
            if (operation >= account->operations.data() &&
                operation < account->operations.data() + account->operations.size())
                return true;
        return false;
    };
    // Starting after L::all, every other list is checked: its accounts own no storage, and each
    // operation they show points into an account of the all list.
    for (size_t list = L::all + 1; list < L::s_listCount; ++list)
        for (const velAccount* account : posted.ledger.getView(list))
        {
            EXPECT_EQ(account->operations.capacity(), 0u) << list << " " << account->number;
            for (const velOperation* operation : account->getSortedOperations())
                EXPECT_TRUE(heldInAll(operation)) << list << " " << account->number;
        }
}

// The opening balance of exercise N is its position at the start: filed before N, as the N-1
// figures, and not among N's movements.
TEST(velGrandLivrePosting, OpeningLinesAreFiledByTheOpeningDateAndBothSidesKept)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    velTestLog log;
    // The 2025-01-01 opening lists 411 twice, debit 300 and then credit 100, and 401 on credit
    // 200.
    velPostedLedger posted(
        "<balances><balance date='2025-01-01 00:00:00:000' realisation='true'>"
        "<debit num='411' solde='300'/><credit num='401' solde='200'/>"
        "<credit num='411' solde='100'/></balance></balances>",
        {velEntry("2025-02-01 00:00:00:000", {velLine(0, "411", "50"), velLine(1, "701", "50")})});
    // Two records of 411: the later (credit) one takes the posting; both are listed.
    EXPECT_EQ(velNumbers(posted.ledger.sortedAll()),
              (std::vector<wxString>{"401", "411", "411:1", "701:1"}));
    // Only the 2025-02-01 posting is in current; the opening records stay out, as they carry no
    // movement of the exercise.
    EXPECT_EQ(velNumbers(posted.ledger.getView(L::current)),
              (std::vector<wxString>{"411:1", "701:1"}));
    // The three opening records, both of 411 among them, are in before and old, with no postings
    // there.
    for (size_t list : {L::before, L::old})
        EXPECT_EQ(velNumbers(posted.ledger.getView(list)),
                  (std::vector<wxString>{"401", "411", "411"}))
            << list;
    // The 2025 opening is filed like the 2024 entries of the earlier test, so oldBefore, which
    // only a 2023 date reached there, stays empty.
    EXPECT_TRUE(posted.ledger.getView(L::oldBefore).empty());
    // Index 1 of sortedAll is the bare 411, the debit record, as the order 401, 411, 411:1, 701:1
    // above shows.
    const velAccount& debit411 = *posted.ledger.sortedAll()[1];
    EXPECT_EQ(debit411.openingAmount, "300");
    EXPECT_EQ(debit411.openingSide, 0);
    EXPECT_EQ(debit411.openingDate, "2025-01-01 00:00:00:000");
    EXPECT_EQ(debit411.name, "Clients");
    // The opening maps keep each side of 411 apart, 300 on debit and 100 on credit, with no
    // netting to 200; an account without an opening line has no key.
    EXPECT_EQ(posted.ledger.getDebitSoldeANouveauMap()["411"], "300");
    EXPECT_EQ(posted.ledger.getCreditSoldeANouveauMap()["411"], "100");
    EXPECT_EQ(posted.ledger.getCreditSoldeANouveauMap().count("521"), 0u);
    EXPECT_TRUE(log.records().empty());
}

// A ledger built with budget false reads realised openings, and one built with true reads the
// others; 'true', 'oui' and an empty attribute all read as realised, 'false' does not.
TEST(velGrandLivrePosting, TheLedgersKindChoosesItsOpeningBalances)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    struct Case
    {
        const char* realisation;
        bool realised;
    } cases[] = {{"true", true}, {"oui", true}, {"", true}, {"false", false}};
    for (const Case& c : cases)
    {
        const std::string balances = std::string("<balances><balance date='2025-01-01 "
                                                 "00:00:00:000' realisation='")
                                     + c.realisation + "'><debit num='521' solde='5'/>"
                                     + "</balance></balances>";
        for (bool budget : {false, true})
        {
            velTestLog log;
            // With no entries, the only account that can appear is 521 from the opening line.
            velPostedLedger posted(balances, {}, budget);
            // budget != realised gives 1 exactly when the opening's kind matches the ledger's:
            // realised with false, not realised with true.
            EXPECT_EQ(posted.ledger.sortedAll().size(), budget != c.realised ? 1u : 0u)
                << c.realisation << " " << budget;
        }
    }
}

TEST(velGrandLivrePosting, ASecondOpeningBalanceAddsItsLinesAndMovesTheDate)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // Two realised openings, 521 dated 2024 and 411 dated 2025: both accounts are kept, while the
    // moment and the opening maps come from the later one.
    velPostedLedger posted(
        "<balances><balance date='2024-01-01 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='5'/></balance>"
        "<balance date='2025-01-01 00:00:00:000' realisation='true'>"
        "<debit num='411' solde='7'/></balance></balances>");
    EXPECT_EQ(velNumbers(posted.ledger.sortedAll()), (std::vector<wxString>{"411", "521"}));
    // Each record is filed by the date of its own balance: before the exercise it opens.
    EXPECT_EQ(velNumbers(posted.ledger.getView(L::before)),
              (std::vector<wxString>{"411", "521"}));
    // An opening's lines are filed as the year before its date, so the 2024 one lands in oldBefore
    // like the 2023 entries of the earlier test, while the 2025 one reaches only before.
    EXPECT_EQ(velNumbers(posted.ledger.getView(L::oldBefore)), (std::vector<wxString>{"521"}));
    EXPECT_TRUE(posted.ledger.getView(L::current).empty());
    // The later balance moves the moment to 2025-01-01 23:00, and the debit map holds only its 411
    // line, not the 2024 521.
    EXPECT_EQ(posted.firstBalanceDate(), velAt("2025-01-01 23:00:00:000"));
    EXPECT_EQ(posted.ledger.getDebitSoldeANouveauMap().size(), 1u);
    EXPECT_EQ(posted.ledger.getDebitSoldeANouveauMap()["411"], "7");
}

// Views sort numbers as strings, character by character, so 101 comes before 2, and 20 comes after
// 2.
TEST(velGrandLivrePosting, ViewsAreInOrdinalNumberOrder)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // The 101 posting joins the opening's 101 record, hence 101:1 and no bare 101, while 521 keeps
    // its bare opening record.
    velPostedLedger posted(velOpening2025(),
                           {velEntry("2025-02-01 00:00:00:000",
                                     {velLine(0, "20", "1"), velLine(0, "2", "1"),
                                      velLine(0, "10", "1"), velLine(1, "101", "3")})});
    EXPECT_EQ(velNumbers(posted.ledger.sortedAll()),
              (std::vector<wxString>{"10:1", "101:1", "2:1", "20:1", "521"}));
}

// Empty amounts add nothing to a side total, a side with no amount at all shows empty text, and
// 10.5 shows as 10.50.
TEST(velGrandLivrePosting, TheEntrysTotalsCountOnlyTheAmountsGiven)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    struct Case
    {
        std::vector<velMouvement> lines;
        const char* debit;
        const char* credit;
    } cases[] = {
        {{velLine(0, "601", "10.5"), velLine(0, "601", ""), velLine(1, "401", "10.5")},
         "10.50", "10.50"},
        {{velLine(0, "601", ""), velLine(1, "401", "3")}, "", "3"},
        {{}, "", ""},
    };
    for (const Case& c : cases)
    {
        velArticle entry = velEntry("2025-02-01 00:00:00:000", {});
        for (const velMouvement& line : c.lines)
            entry.addMouvement(line);
        entry.setDisplayedTotals(true, 1, true, 1);
        velPostedLedger posted(velOpening2025(), {entry});
        EXPECT_EQ(posted.articles[0].getDebitText(), c.debit);
        EXPECT_EQ(posted.articles[0].getCreditText(), c.credit);
    }
}

TEST(velGrandLivrePosting, AnEntryWithAnAmountThatIsNoneIsLeftOutUntouched)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // Not-a-number, infinity, a value near the double maximum and an amount under a cent each keep
    // the whole entry out, both of its lines.
    for (const char* amount : {"nan", "inf", "1e308", "0.004"})
    {
        velTestLog log;
        const velArticle bad = velEntry("2025-02-01 00:00:00:000",
                                        {velLine(0, "2154", amount), velLine(1, "2183", "10")});
        // The good entry checks that 0.1 plus 0.2 totals exactly 0.30, and that the bad entry
        // before it does not stop the run.
        const velArticle good = velEntry("2025-02-01 00:00:00:000",
                                         {velLine(0, "601", "0.1"), velLine(0, "601", "0.2"),
                                          velLine(1, "401", "0.3")});
        velPostedLedger posted(velOpening2025(), {bad, good});
        // Neither account of the bad entry shows postings in any list, although the 2154 and 2183
        // pair would otherwise be tagged virement.
        EXPECT_TRUE(velListsOf(posted.ledger, "2154").empty()) << amount;
        EXPECT_TRUE(velListsOf(posted.ledger, "2183").empty()) << amount;
        // Not tagged either: its lines are as they were.
        EXPECT_TRUE(posted.articles[0].mouvements[0].getAttributes().IsEmpty()) << amount;
        // The line's text is still the amount given, not a reformatted number.
        EXPECT_EQ(posted.articles[0].mouvements[0].getValue(), amount);
        EXPECT_EQ(posted.articles[1].getDebitText(), "0.30") << amount;
        // Leaving these entries out logs no error.
        EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << amount;
    }
}

// Only two-line entries whose two numbers both qualify get a tag: two asset numbers such as 2154
// and 2183 give virement, and 106 or 1061 paired with an asset gives reevaluation; three lines, or
// 521 on one side, give none.
TEST(velGrandLivrePosting, TwoLineEntriesBetweenAssetsAndCapitalAreTaggedOnBothLines)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    struct Case
    {
        std::vector<velMouvement> lines;
        const char* tag;
    } cases[] = {
        {{velLine(0, "2154", "9"), velLine(1, "2183", "9")}, "virement"},
        {{velLine(0, "2311", "9"), velLine(1, "1061", "9")}, "reevaluation"},
        {{velLine(0, "106", "9"), velLine(1, "241", "9")}, "reevaluation"},
        {{velLine(0, "20", "9"), velLine(1, "2", "9")}, "virement"},
        // Capital other than the revaluation surplus: a contribution or a withdrawal.
        {{velLine(0, "2444", "9"), velLine(1, "1013", "9")}, ""},
        {{velLine(0, "105", "9"), velLine(1, "241", "9")}, ""},
        {{velLine(0, "100", "9"), velLine(1, "2183", "9")}, ""},
        {{velLine(0, "100", "9"), velLine(1, "101", "9")}, ""},
        // Depreciation and impairment are no fixed assets: a write-off, an impairment.
        {{velLine(0, "2845", "9"), velLine(1, "2451", "9")}, ""},
        {{velLine(0, "2451", "9"), velLine(1, "2915", "9")}, ""},
        {{velLine(0, "2815", "9"), velLine(1, "1061", "9")}, ""},
        {{velLine(0, "2154", "9"), velLine(1, "2183", "4"), velLine(1, "2183", "5")}, ""},
        {{velLine(0, "2154", "9"), velLine(1, "521", "9")}, ""},
    };
    for (const Case& c : cases)
    {
        velArticle entry = velEntry("2025-02-01 00:00:00:000", {});
        for (const velMouvement& line : c.lines)
            entry.addMouvement(line);
        velPostedLedger posted(velOpening2025(), {entry});
        // Three runs: the first posting already carries the tag, and each line has it once.
        posted.run();
        posted.run();
        // An empty tag in a case means no attributes at all, so expected stays an empty array.
        wxArrayString expected;
        if (c.tag[0])
            expected.Add(c.tag);
        // Each line's attributes must equal expected exactly, so a tag added on every run would
        // fail here.
        for (size_t i = 0; i < posted.articles[0].mouvements.GetCount(); ++i)
            EXPECT_EQ(posted.articles[0].mouvements[i].getAttributes(), expected) << c.tag << i;
        // The posted operations carry the same attributes as the lines, so the tag also reaches
        // what the accounts hold.
        for (const velAccount* account : posted.ledger.sortedAll())
            for (const velOperation& operation : account->operations)
                EXPECT_EQ(operation.attributes(), expected) << c.tag << " " << account->number;
    }
}

TEST(velGrandLivrePosting, AnEntryNoLongerQualifyingLosesItsTag)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    velPostedLedger posted(velOpening2025(), {velEntry("2025-02-01 00:00:00:000",
                                                       {velLine(0, "2154", "9"),
                                                        velLine(1, "2183", "9")})});
    // Changing the credit to 521 breaks the asset pair, and after the rerun both lines drop the
    // virement the first run gave them.
    posted.articles[0].mouvements[1].setNumber("521");
    posted.run();
    EXPECT_TRUE(posted.articles[0].mouvements[0].getAttributes().empty());
    EXPECT_TRUE(posted.articles[0].mouvements[1].getAttributes().empty());
}

// Lines of equal attributes share one list: an edit of one entry and its reposting change
// that entry's operations only, and an entry posted twice is taken back whole.
TEST(velGrandLivrePosting, RepostingAnEditedEntryLeavesTheOthersOperationsAsTheyWere)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    std::vector<velArticle> entries;
    for (const char* amount : {"10", "20", "40"})
    {
        velMouvement debit = velLine(0, "601", amount);
        debit.setAttributes(wxArrayString(1, "projet:A"));
        entries.push_back(velEntry("2025-02-01 00:00:00:000", {debit, velLine(1, "401", amount)}));
    }
    // Three entries debit 601 with projet:A, for 10, 20 and 40, so the balance over projet:A is 70
    // in both all and current.
    velPostedLedger posted(velOpening2025(), entries);
    // The account's final balance over the criterion (null for none); -1 without the account.
    const auto balance = [&](size_t list, const char* number, const char* criterion) {
        // refresh runs only when accountsChanged reports a change, so the views read here are
        // rebuilt after repost, proceed and unpost.
        if (posted.ledger.accountsChanged())
            posted.ledger.refresh();
        // A single criterion goes in as a one-element array; nullptr gives an empty array, which
        // counts every operation, as the 401 check below shows.
        for (const velAccount* account : posted.ledger.getView(list))
            if (account->number == number)
                return account->getSoldeFinalAsDouble(criterion ? wxArrayString(1, &criterion)
                                                                : wxArrayString());
        return -1.0;
    };
    for (size_t list : {L::all, L::current})
        EXPECT_EQ(balance(list, "601", "projet:A"), 70.0) << list;

    // Entry 1 moves from 20 under projet:A to 25 under projet:B, and repost changes only that
    // entry's operations.
    velArticle& edited = posted.articles[1];
    edited.mouvements[0].setAttributes(wxArrayString(1, "projet:B"));
    edited.mouvements[0].setValue("25");
    edited.mouvements[1].setValue("25");
    posted.ledger.repost(edited);
    // Posted a second time, to another account, without being taken back: one taking back
    // takes both postings.
    posted.articles[0].mouvements[0].setNumber("602");
    // proceed posts entry 0 again, now to 602, while its first posting to 601 stays: 601 over
    // projet:A is 10 + 40 = 50, and 602 over projet:A is 10.
    posted.ledger.proceed(posted.articles[0]);
    for (size_t list : {L::all, L::current})
    {
        EXPECT_EQ(balance(list, "601", "projet:A"), 50.0) << list;
        EXPECT_EQ(balance(list, "601", "projet:B"), 25.0) << list;
        EXPECT_EQ(balance(list, "602", "projet:A"), 10.0) << list;
    }
    // One unpost takes back both postings of entry 0 and returns true; a second call finds nothing
    // to take back and returns false.
    EXPECT_TRUE(posted.ledger.unpost(&posted.articles[0]));
    EXPECT_FALSE(posted.ledger.unpost(&posted.articles[0]));
    for (size_t list : {L::all, L::current})
    {
        EXPECT_EQ(balance(list, "601", "projet:A"), 40.0) << list;
        EXPECT_EQ(balance(list, "601", "projet:B"), 25.0) << list;
        // The criterion with a leading ! selects what lacks projet:A, here the 25 of entry 1.
        EXPECT_EQ(balance(list, "601", "!projet:A"), 25.0) << list;
        EXPECT_EQ(balance(list, "602", nullptr), -1.0) << list;
        // 401 keeps the credits of entries 1 and 2: -(25 + 40) = -65.
        EXPECT_EQ(balance(list, "401", nullptr), -65.0) << list;
    }
    // Entry 2's line had the same attributes as entry 1's before the edit, and it still holds
    // projet:A alone.
    ASSERT_EQ(posted.articles[2].mouvements[0].getAttributes().GetCount(), 1u);
    EXPECT_EQ(posted.articles[2].mouvements[0].getAttributes()[0], "projet:A");
}

TEST(velGrandLivrePosting, AccountsAreNamedFromTheChart)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // In sorted order the accounts are 101, 521, 6011 and 999, so indices 2 and 3 below are the
    // two numbers named by fallback.
    velPostedLedger posted(velOpening2025(),
                           {velEntry("2025-02-01 00:00:00:000",
                                     {velLine(0, "6011", "1"), velLine(1, "999", "1")})});
    EXPECT_EQ(velNumbers(posted.ledger.sortedAll()),
              (std::vector<wxString>{"101", "521", "6011:1", "999:1"}));
    // A number the chart lacks takes the deepest name on its way.
    EXPECT_EQ(posted.ledger.sortedAll()[2]->name, "Achats");
    // One whose class the chart lacks, the first-level account it follows in number order.
    EXPECT_EQ(posted.ledger.sortedAll()[3]->name, "Produits");
    EXPECT_EQ(posted.ledger.sortedAll()[0]->name, "Capital social");
}

TEST(velGrandLivrePosting, RenamingGivesEveryListsAccountsTheChartsNamesInPlace)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    // A realised opening and a non-realised one of the same date; with entries in 2023, 2024 and
    // 2025, 521 appears in every list.
    const std::string opening2023 =
        "<balances><balance date='2023-01-01 00:00:00:000' realisation='true'>"
        "<debit num='521' solde='1000'/><credit num='101' solde='1000'/></balance>"
        "<balance date='2023-01-01 00:00:00:000' realisation='false'/></balances>";
    velPostedLedger posted(
        opening2023, {velEntry("2023-06-01 00:00:00:000",
                               {velLine(0, "601", "3"), velLine(1, "521", "3")}),
                      velEntry("2024-06-01 00:00:00:000",
                               {velLine(0, "601", "5"), velLine(1, "521", "5")}),
                      velEntry("2025-02-01 00:00:00:000",
                               {velLine(0, "601", "7"), velLine(1, "521", "7")})});
    // The views are captured before the rename to show that renameAccounts posts nothing again.
    std::vector<std::vector<wxString>> views;
    for (size_t list = 0; list < L::s_listCount; ++list)
        views.push_back(velNumbers(posted.ledger.getView(list)));
    wxXmlNode* bank = velFindAccountNode(posted.chart->GetRoot(), "521", 0);
    ASSERT_NE(bank, nullptr);
    // The chart node's nom attribute is replaced: removed, then added with the new value.
    bank->DeleteAttribute("nom");
    bank->AddAttribute("nom", "Banque du Sahel");

    // renameAccounts reads the changed chart and writes the names into the account records already
    // held.
    posted.ledger.renameAccounts(posted.chart->GetRoot());
    std::set<size_t> renamedIn;
    for (size_t list = 0; list < L::s_listCount; ++list)
    {
        // Nothing was posted again: the same accounts with the same operations.
        EXPECT_EQ(velNumbers(posted.ledger.getView(list)), views[list]) << list;
        // getList gives the account objects themselves, so the names checked are those of the
        // stored records, not of a view.
        const velAccountObjContainer& accounts = posted.ledger.getLists().getList(list);
        for (size_t i = 0; i < accounts.GetCount(); ++i)
        {
            if (accounts[i].number != "521")
            {
                EXPECT_NE(accounts[i].name, "") << accounts[i].number;
                continue;
            }
            EXPECT_EQ(accounts[i].name, wxString("Banque du Sahel")) << list;
            renamedIn.insert(list);
        }
    }
    // Every list index must have held a 521 record that took the new name.
    EXPECT_EQ(renamedIn.size(), L::s_listCount);
}

TEST(velGrandLivrePosting, ReportsWhatItCannotRead)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    struct Case
    {
        std::string balances;
        std::vector<velLogRecord> log;
        size_t accounts;
    } cases[] = {
        {"<other/>", {}, 0}, // replaced below by no element at all
        {"<balances/>",
         {{wxLOG_Error, "Erreur n 404a: Noeud XML invalide"},
          {wxLOG_Error, wxString::FromUTF8("E3423 BalanceDate non trouvée")}},
         0},
        {"<balances><balance date='2025-01-01 00:00:00:000'><debit num='1' solde='1'/>"
         "</balance><balance date='2025-01-01' realisation='true'/></balances>",
         {{wxLOG_Error, wxString::FromUTF8("E363b Atttribut realisation non trouvé")},
          {wxLOG_Error, wxString::FromUTF8("E3423 BalanceDate non trouvée")}},
         0},
        {"<balances><balance realisation='true'><debit num='521' solde='1'/></balance>"
         "</balances>",
         {{wxLOG_Error, wxString::FromUTF8("E363a Atttribut date non trouvé")},
          {wxLOG_Error, wxString::FromUTF8(" E257c L'attribut date est introuvable")}},
         1},
    };
    // Case is taken by non-const reference because the first case rewrites its expected log.
    for (Case& c : cases)
    {
        velTestLog log;
        velPostedLedger posted(c.balances);
        if (c.balances == "<other/>")
        {
            // Messages from constructing with the other root are dropped, and only the reset with
            // a null balances node is checked, which logs E373b alone.
            log.clear();
            posted.ledger.reset(posted.chart->GetRoot(), nullptr);
            c.log = {{wxLOG_Error, "E373b, noeud XML invalide"}};
        }
        // The records must match in order; the last case still reads its 521 line despite both
        // date errors, so one account results.
        EXPECT_EQ(log.records(), c.log) << c.balances;
        EXPECT_EQ(posted.ledger.sortedAll().size(), c.accounts) << c.balances;
    }
}

// The ledger alone holds its opening, without a module to tell: it files the lines by it and
// answers its moment. A later reading whose date does not read keeps that moment, and one
// without an opening of its kind leaves the opening as it was.
TEST(velGrandLivrePosting, TheLedgerHoldsItsOpeningsMoment)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    velTestLog log;
    // The ledger is built directly with false and given only balances through reset, with a null
    // chart.
    velGrandLivre ledger(false);
    EXPECT_FALSE(ledger.opening().moment().IsValid()) << "none before a reading";
    const auto balances = velParseXml(wxString::FromUTF8(velOpening2025()));
    ledger.reset(nullptr, balances->GetRoot());
    // refresh builds the views before they are read.
    ledger.refresh();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_EQ(velNumbers(ledger.getView(L::before)), (std::vector<wxString>{"101", "521"}));
    EXPECT_TRUE(ledger.getView(L::current).empty());
    // The moment is the opening's date at 23:00, as in the posting tests.
    const wxDateTime moment = velAt("2025-01-01 23:00:00:000");
    EXPECT_EQ(ledger.opening().moment(), moment);

    const auto undated = velParseXml(
        "<balances><balance date='' realisation='true'><debit num='521' solde='1'/>"
        "<debit num='6011' solde='1'/></balance></balances>");
    // An empty date does not read, so the moment stays, yet takesOver reports true for an opening
    // of this ledger's kind.
    ledger.reset(nullptr, undated->GetRoot());
    EXPECT_EQ(ledger.opening().moment(), moment);
    EXPECT_TRUE(ledger.opening().takesOver()) << "its kind is the new opening's";
    const auto none = velParseXml("<balances><balance date='2026-01-01 00:00:00:000' "
                                  "realisation='false'/></balances>");
    // A non-realised balance is not of this ledger's kind and a null root gives no balances, so
    // the moment is kept both times.
    ledger.reset(nullptr, none->GetRoot());
    EXPECT_EQ(ledger.opening().moment(), moment);
    ledger.reset(nullptr, nullptr);
    EXPECT_EQ(ledger.opening().moment(), moment);
}

TEST(velGrandLivrePosting, ALineOfUnknownTypeIsPostedAndReported)
{
    velPeriodScope period("2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000");
    velTestLog log;
    // Type 2 is neither 0 nor 1, the two types used everywhere else here; the line is still posted
    // to 601 and an error is logged.
    velPostedLedger posted(velOpening2025(), {velEntry("2025-02-01 00:00:00:000",
                                                       {velLine(2, "601", "4")})});
    EXPECT_EQ(velNumbers(posted.ledger.sortedAll()),
              (std::vector<wxString>{"101", "521", "601:1"}));
    EXPECT_EQ(log.texts(wxLOG_Error).front(), "Erreur 3825: Type de mouvement inconnu");
}

} // namespace
