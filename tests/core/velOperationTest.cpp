/*
 * Exercises the ledger's operation, account and account-list types through their public calls.
 * Operations are ordered by date and accounts by number through comparators that take pointers to
 * pointers. Operations filter themselves against criteria lists made of attribute names, "!"
 * negations and min-date/max-date bounds that a flux selector turns on. Accounts hand out
 * date-sorted views into their own operation vectors, and velAccountLists files each posting into
 * the list of all operations and into the exercise lists named by a bit set. Global state such as
 * the translation table is swapped for one test through velValueScope, while velAssertScope and
 * velTestLog capture toolkit assertions and log records so a test can require none.
 */
#include "velOperation.h"

#include "velAmount.h"
#include "velAssertScope.h"
#include "velGlobals.h"
#include "velLedgerFixtures.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

namespace
{
// Comparing a default, invalid wxDateTime makes the toolkit assert when assertions are built in,
// so a nonzero count proves the scope sees assertions and gives meaning to the zero counts
// required further down.
TEST(velAssertScope, CountsARealAssertion)
{
    velAssertScope asserts;
    wxDateTime().IsEarlierThan(wxDateTime::Now());
    EXPECT_GT(asserts.count(), 0) << "the toolkit was built without assertions";
}

// Each case gives the sign expected from comparing a with b. The ordering reaches the millisecond,
// and an invalid date sorts before any valid one while two invalid dates compare equal, all
// without tripping a toolkit assertion.
TEST(velOperationDateCompare, OrdersByInstantAndPutsInvalidDatesFirst)
{
    struct Case
    {
        wxDateTime a, b;
        int expected;
    };
    const Case cases[] = {
        {velAt("2016-03-05 00:00:00:000"), velAt("2016-03-06 00:00:00:000"), -1},
        {velAt("2016-03-06 00:00:00:000"), velAt("2016-03-05 23:59:59:999"), 1},
        {velAt("2016-03-05 10:00:00:001"), velAt("2016-03-05 10:00:00:001"), 0},
        {velAt("2016-03-05 10:00:00:000"), velAt("2016-03-05 10:00:00:001"), -1},
        {wxDateTime(), velAt("2016-03-05 10:00:00:000"), -1},
        {velAt("2016-03-05 10:00:00:000"), wxDateTime(), 1},
        {wxDateTime(), wxDateTime(), 0},
    };
    velAssertScope asserts;
    for (const auto& c : cases)
    {
        // Both dates of the operation take the case's date, so the expected sign holds whichever
        // of them the comparator reads.
        velOperation a(0, c.a, "", "1", c.a, wxArrayString());
        velOperation b(0, c.b, "", "1", c.b, wxArrayString());
        // The comparator receives the address of each element pointer, as a sort callback over an
        // array of pointers does, so these locals stand in for two array slots.
        velOperation* pa = &a;
        velOperation* pb = &b;
        EXPECT_EQ(velOperationDateCompare(&pa, &pb), c.expected)
            << velDateTimeToString(c.a) << " / " << velDateTimeToString(c.b);
    }
    EXPECT_EQ(asserts.count(), 0);
}

TEST(velAccountNumberCompare, PrefixFirstThenCodeUnits)
{
    // U+1D7CE is written with a surrogate pair, whose first unit sorts below U+FF10.
    const std::vector<wxString> ordered = {"4", "40", "401", "41", "5", "99", "A1",
                                           wxString::FromUTF8("\xF0\x9D\x9F\x8E"),
                                           wxString::FromUTF8("\xEF\xBC\x90")};
    // Every ordered pair is compared, and the expected sign comes from the indices alone, so the
    // list must stay strictly ascending. "4" before "40" before "401" before "41" shows a prefix
    // sorting before its extensions, and "99" before "A1" shows digits before letters.
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = 0; j < ordered.size(); ++j)
        {
            velAccount a(ordered[i], "", "", 2, "");
            velAccount b(ordered[j], "", "", 2, "");
            velAccount* pa = &a;
            velAccount* pb = &b;
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(velAccountNumberCompare(&pa, &pb), expected) << i << " " << j;
        }
}

TEST(velAccount, SortedOperationsFollowTheDates)
{
    velAccount account("401", "Fournisseurs", "", 2, "");
    EXPECT_TRUE(account.getSortedOperations().empty());

    // The amounts double as tags: "1", "2" and "3" become 100, 200 and 300 cents, so the cents
    // read back tell which posting landed in each position of the view.
    account.operations.push_back(velOp(0, "2016-03-02 00:00:00:000", "2"));
    account.operations.push_back(velOp(0, "2016-03-01 00:00:00:000", "1"));
    account.operations.push_back(velOp(0, "2016-03-03 00:00:00:000", "3"));
    std::vector<const velOperation*> view = account.getSortedOperations();
    ASSERT_EQ(view.size(), 3u);
    EXPECT_EQ(view[0]->cents, 100);
    EXPECT_EQ(view[1]->cents, 200);
    EXPECT_EQ(view[2]->cents, 300);

    // A copy walks its own operations, and a later posting shows in the next view.
    velAccount copy = account;
    copy.operations.push_back(velOp(0, "2016-02-01 00:00:00:000", "0"));
    // The view holds pointers into the vector, and push_back can move its elements, so the view is
    // taken again after the posting rather than kept.
    view = copy.getSortedOperations();
    ASSERT_EQ(view.size(), 4u);
    EXPECT_EQ(view[0]->cents, 0);
    for (const velOperation* operation : view)
    {
        // Each pointer lies inside the copy's own vector, so the copy's view never reaches into
        // the original account's storage.
        EXPECT_GE(operation, copy.operations.data());
        EXPECT_LT(operation, copy.operations.data() + copy.operations.size());
    }
    EXPECT_EQ(account.getSortedOperations().size(), 3u);
}

// Three postings on the same instant must all stay in the view; an ordering that dropped equal
// keys would return fewer.
TEST(velAccount, EqualDatesAllComeBack)
{
    velAccount account("512", "Banque", "", 2, "");
    for (const char* amount : {"1", "2", "3"})
        account.operations.push_back(velOp(1, "2016-05-01 00:00:00:000", amount));
    EXPECT_EQ(account.getSortedOperations().size(), 3u);
}

// The scope replaces the global translation table with an empty map and puts the old one back at
// its end. getLabel returns the table's entry for a label, and the label itself when the table has
// none.
TEST(velOperation, LabelGoesThroughTheTranslations)
{
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    velTranslations["Opening"] = "Ouverture";
    velOperation known(0, velAt("2016-01-01 00:00:00:000"), "Opening", "1", wxDateTime(),
                       wxArrayString());
    velOperation unknown(0, velAt("2016-01-01 00:00:00:000"), "Facture 12", "1", wxDateTime(),
                         wxArrayString());
    EXPECT_EQ(known.getLabel(), "Ouverture");
    EXPECT_EQ(unknown.getLabel(), "Facture 12");
}

// With "flux:true" both bounds apply and include their own millisecond. With "flux:false" only the
// upper bound excludes, so a date before min-date still matches. With no flux selector neither
// bound applies. getValue gives the amount text "42" for a match and an empty string otherwise.
TEST(velOperation, DateWindows)
{
    const char* min = "min-date:2016-01-01 00:00:00:000";
    const char* max = "max-date:2016-01-31 23:59:59:999";
    struct Case
    {
        wxArrayString criteria;
        const char* date;
        bool matches;
    };
    const Case cases[] = {
        {velList({}), "2010-01-01 00:00:00:000", true},
        {velList({min, max, "flux:true"}), "2016-01-01 00:00:00:000", true},
        {velList({min, max, "flux:true"}), "2016-01-31 23:59:59:999", true},
        {velList({min, max, "flux:true"}), "2016-02-01 00:00:00:000", false},
        {velList({min, max, "flux:true"}), "2015-12-31 23:59:59:999", false},
        {velList({min, max, "flux:false"}), "2015-06-01 00:00:00:000", true},
        {velList({min, max, "flux:false"}), "2016-02-01 00:00:00:000", false},
        {velList({min, max}), "2015-06-01 00:00:00:000", true},
        {velList({min, max}), "2017-06-01 00:00:00:000", true},
    };
    velTestLog log;
    for (const auto& c : cases)
    {
        const velOperation operation = velOp(0, c.date, "42");
        const wxString criteria = wxJoin(c.criteria, '|');
        EXPECT_EQ(operation.match(c.criteria), c.matches) << criteria << " @ " << c.date;
        EXPECT_EQ(operation.getValue(c.criteria), c.matches ? "42" : "") << criteria;
    }
    EXPECT_TRUE(log.records().empty());
}

// Every criterion must hold at once. A bare name requires that attribute, a "!" name forbids it,
// names compare case-sensitively, and a repeated attribute counts as present. For example,
// attributes {virement} against {virement, reevaluation} fail because reevaluation is missing.
TEST(velOperation, AttributeFilters)
{
    struct Case
    {
        std::initializer_list<const char*> attributes;
        wxArrayString criteria;
        bool matches;
    };
    const Case cases[] = {
        {{}, velList({"virement"}), false},
        {{}, velList({"!virement"}), true},
        {{"virement"}, velList({"!virement"}), false},
        {{"virement", "virement"}, velList({"!virement"}), false},
        {{"virement"}, velList({"virement", "reevaluation"}), false},
        {{"reevaluation", "virement"}, velList({"virement", "reevaluation"}), true},
        {{"Virement"}, velList({"virement"}), false},
        {{"reevaluation"}, velList({"reevaluation", "!virement"}), true},
        // A blank before a selector makes it an attribute name.
        {{}, velList({" flux:true"}), false},
        // Only the first "!" is the negation.
        {{"!x"}, velList({"!!x"}), false},
    };
    for (const auto& c : cases)
    {
        const velOperation operation = velOp(1, "2016-01-10 00:00:00:000", "5", c.attributes);
        EXPECT_EQ(operation.match(c.criteria), c.matches) << wxJoin(c.criteria, '|');
    }
}

// The attribute criterion passes, but under "flux:true" the date lies ten days past max-date, so
// both match and getValue reject the operation.
TEST(velOperation, WindowDecidesEvenWhenTheFiltersPass)
{
    const velOperation operation = velOp(0, "2016-02-10 00:00:00:000", "5", {"virement"});
    const wxArrayString criteria =
        velList({"virement", "max-date:2016-01-31 23:59:59:999", "flux:true"});
    EXPECT_FALSE(operation.match(criteria));
    EXPECT_EQ(operation.getValue(criteria), "");
}

TEST(velOperation, UnreadableBoundExcludesNothing)
{
    velTestLog log;
    velAssertScope asserts;
    // Bounds that do not parse, one with month 13 and one lacking its time of day, are logged as
    // errors and then ignored, so dates far before and far after them both match.
    const wxArrayString criteria =
        velList({"min-date:2016-13-45 00:00:00:000", "max-date:2016-02-30", "flux:true"});
    for (const char* date : {"1990-01-01 00:00:00:000", "2016-06-01 00:00:00:000"})
        EXPECT_TRUE(velOp(0, date, "1").match(criteria)) << date;
    // An operation whose own date is unset is not excluded either.
    EXPECT_TRUE(velOperation(0, wxDateTime(), "", "1", wxDateTime(), wxArrayString())
                    .match(velList({"min-date:2016-01-01 00:00:00:000", "flux:true"})));
    // No toolkit assertion fires, even for the operation whose own date is invalid.
    EXPECT_EQ(asserts.count(), 0);
    EXPECT_EQ(log.texts(wxLOG_Error).size(), 4u); // two bad dates, twice each
}

TEST(velOperation, CopiesShareTheirTexts)
{
    const wxDateTime recorded = velAt("2016-01-02 10:00:00:000");
    const velOperation posted(0, wxDateTime(), wxString::FromUTF8("Facture \xC3\xA9t\xC3\xA9"),
                              "12.50", recorded, velList({"virement"}));
    // A copy refers to the same second date and attribute list as its source; the matching
    // addresses show the texts are shared rather than duplicated.
    velOperation copy = posted;
    EXPECT_EQ(&copy.secondDate(), &posted.secondDate());
    EXPECT_EQ(&copy.attributes(), &posted.attributes());
    EXPECT_EQ(copy.getLabel(), wxString::FromUTF8("Facture \xC3\xA9t\xC3\xA9"));
    // "12.50" is stored as 1250 cents, and getValue with no criteria writes it back as "12.5",
    // without the trailing zero.
    EXPECT_EQ(copy.cents, 1250);
    EXPECT_EQ(copy.getValue(wxArrayString()), "12.5");
    EXPECT_EQ(copy.secondDate(), recorded);
    // A moved-from operation keeps texts that read, empty.
    velOperation moved = std::move(copy);
    EXPECT_EQ(copy.label(), wxString());
    EXPECT_TRUE(copy.attributes().IsEmpty());
    EXPECT_FALSE(copy.secondDate().IsValid());
    EXPECT_EQ(moved.attributes(), velList({"virement"}));
}

// Attribute sets holding equal lists, the same strings in the same order, point at one stored
// list. A different order, a different value or an extra empty string each gives a separate list,
// while every set still reads back exactly what it was given.
TEST(velAttributeSet, EqualListsAreHeldOnce)
{
    struct Case
    {
        std::initializer_list<const char*> a, b;
        bool shared;
    };
    const Case cases[] = {
        {{"virement"}, {"virement"}, true},
        {{"projet:A", "flux:true"}, {"projet:A", "flux:true"}, true},
        {{"projet:A", "flux:true"}, {"flux:true", "projet:A"}, false},
        {{"projet:A"}, {"projet:B"}, false},
        {{"a", ""}, {"a"}, false},
    };
    for (const Case& c : cases)
    {
        const velAttributeSet a(velList(c.a));
        const velAttributeSet b(velList(c.b));
        EXPECT_EQ(&a.list() == &b.list(), c.shared) << *c.a.begin();
        EXPECT_EQ(a.list(), velList(c.a));
        EXPECT_EQ(b.list(), velList(c.b));
    }
    // A list comes back whole after its last holder let it go.
    {
        const velAttributeSet once(velList({"reevaluation", "lot:7"}));
    }
    const velAttributeSet again(velList({"reevaluation", "lot:7"}));
    EXPECT_EQ(again.list(), velList({"reevaluation", "lot:7"}));
    EXPECT_TRUE(velAttributeSet(wxArrayString()).empty());
}

using L = velAccountLists;

// addOperation files the posting into the list of all operations and, through the bit set, into
// the old list. A second posting on number 401 joins the existing account instead of making
// another, and the exercise list's view shows both postings.
TEST(velAccountLists, PostingsGoToOneAccountPerNumber)
{
    velAccountLists lists;
    const velAccount supplier("401", "Fournisseurs", "", 2, "");
    lists.addOperation(velOp(1, "2015-03-01 00:00:00:000", "10"), supplier, L::bit(L::old));
    lists.addOperation(velOp(1, "2015-04-01 00:00:00:000", "20"), supplier, L::bit(L::old));
    ASSERT_EQ(lists.getList(L::all).GetCount(), 1u);
    EXPECT_EQ(lists.getList(L::all)[0].operations.size(), 2u);
    ASSERT_EQ(lists.getList(L::old).GetCount(), 1u);
    EXPECT_EQ(lists.getList(L::old)[0].getSortedOperations().size(), 2u);

    // A new number, even one that extends "401", gets its own account, appended after the existing
    // ones rather than sorted in.
    lists.addOperation(velOp(0, "2015-05-01 00:00:00:000", "5"),
                       velAccount("4011", "Fournisseur A", "", 2, ""), L::bit(L::old));
    ASSERT_EQ(lists.getList(L::old).GetCount(), 2u);
    EXPECT_EQ(lists.getList(L::old)[1].number, "4011");

    // An account already there is neither doubled nor replaced.
    lists.addAccount(L::old, velAccount("401", "Autre nom", "100", 0, ""));
    ASSERT_EQ(lists.getList(L::old).GetCount(), 2u);
    EXPECT_EQ(lists.getList(L::old)[0].name, "Fournisseurs");

    // The bit for the old list reaches no other exercise list.
    for (size_t list : {L::before, L::oldBefore, L::current, L::old2})
        EXPECT_EQ(lists.getList(list).GetCount(), 0u) << list;
}

// Each exercise list shows the postings filed in it, on its own accounts, and counts nothing
// else; the list of every operation holds them all.
TEST(velAccountLists, EachExerciseListShowsThePostingsFiledInIt)
{
    // The loop runs over the list of all operations and over each exercise list. For the all list
    // the bit set is zero, so the postings are filed nowhere but there.
    for (size_t list = L::all; list < L::s_listCount; ++list)
    {
        const L::ListSet filed = list == L::all ? 0 : L::bit(list);
        velAccountLists lists;
        // The second addAccount with number 401 is ignored. The list therefore keeps
        // "Fournisseurs", even though the posting below names an account with an empty name.
        lists.addAccount(list, velAccount("401", "Fournisseurs", "", 2, ""));
        lists.addAccount(list, velAccount("401", "Autre nom", "", 2, ""));
        lists.addOperation(velOp(1, "2015-03-01 00:00:00:000", "10"),
                           velAccount("401", "", "", 2, ""), filed);
        const velAccount bank("521", "Banque", "", 2, "");
        lists.addOperation(velOp(0, "2015-03-02 00:00:00:000", "4"), bank, filed);
        // A posting with no bit set reaches only the all list. Its bank account holds both
        // postings and balances 4 + 6 = 10, while the exercise list's bank shows the filed 4
        // alone.
        lists.addOperation(velOp(0, "2015-03-03 00:00:00:000", "6"), bank);
        for (size_t other = L::all + 1; other < L::s_listCount; ++other)
            if (other != list)
            {
                EXPECT_EQ(lists.getList(other).GetCount(), 0u) << list << " reached " << other;
            }

        const velAccountObjContainer& all = lists.getList(L::all);
        ASSERT_EQ(all.GetCount(), 2u) << list;
        EXPECT_EQ(all[1].number, "521");
        EXPECT_EQ(all[1].operations.size(), 2u);
        EXPECT_EQ(all[1].getSoldeFinalAsDouble(wxArrayString()), 10.0);
        const velAccountObjContainer& accounts = lists.getList(list);
        ASSERT_EQ(accounts.GetCount(), 2u) << list;
        EXPECT_EQ(accounts[0].name, "Fournisseurs");
        EXPECT_EQ(accounts[0].getSortedOperations().size(), 1u) << list;
        EXPECT_EQ(accounts[1].name, "Banque");
        EXPECT_EQ(accounts[1].hasOperations(), true);
        EXPECT_EQ(accounts[1].getSoldeFinalAsDouble(wxArrayString()),
                  list == L::all ? 10.0 : 4.0)
            << list;
    }
}

// The account made for a new number starts as a copy of the model passed in, the model's own
// operation included. The posted account therefore holds the model's posting at index 0 and the
// new one at index 1, while the model itself keeps one.
TEST(velAccountLists, NewAccountKeepsTheOperationsOfItsModel)
{
    velAccountLists lists;
    velAccount model("512", "Banque", "1000", 0, "2015-01-01 00:00:00:000");
    model.operations.push_back(velOp(0, "2015-01-02 00:00:00:000", "1"));
    lists.addOperation(velOp(0, "2015-01-03 00:00:00:000", "2"), model, L::bit(L::old));
    ASSERT_EQ(lists.getList(L::all).GetCount(), 1u);
    const velAccount& posted = lists.getList(L::all)[0];
    ASSERT_EQ(posted.operations.size(), 2u);
    EXPECT_EQ(posted.operations[1].cents, 200);
    EXPECT_EQ(posted.openingAmount, "1000");
    EXPECT_EQ(model.operations.size(), 1u);
    // The exercise list's account keeps its opening and shows the posting only.
    ASSERT_EQ(lists.getList(L::old).GetCount(), 1u);
    const velAccount& shown = lists.getList(L::old)[0];
    EXPECT_EQ(shown.openingAmount, "1000");
    ASSERT_EQ(shown.getSortedOperations().size(), 1u);
    // The exercise list's view points at the operation stored in the all list's account, not at a
    // second copy of it.
    EXPECT_EQ(shown.getSortedOperations()[0], &posted.operations[1]);
}

// An entry's operations taken back: the accounts made for journal lines that count nothing
// any more leave their lists, the records stay.
TEST(velAccountLists, TakingBackRemovesTheEmptiedAccountsMadeForLines)
{
    // Both constants hold 0, but their addresses differ, and each operation is tied to its entry
    // by that source address.
    const int first = 0, second = 0; // two entries, told apart by address
    const auto operation = [](const void* source, const char* amount) {
        return velOperation(0, velAt("2016-02-01 00:00:00:000"), velStoredToCents(amount),
                            velPostedEntry("", wxDateTime(), source), velAttributeSet());
    };
    velAccountLists lists;
    const velAccount record("512", "Banque", "100", 0, "2016-01-01 00:00:00:000");
    // The bank account is appended directly to the all and current lists rather than made for a
    // journal line, so taking its postings back leaves it in place.
    lists.appendAccount(L::all, record);
    lists.appendAccount(L::current, record);
    const velAccount purchases("601", "Achats", "", 2, "");
    velAccount& bank = lists.addOperation(operation(&first, "1"), record, L::bit(L::current));
    velAccount& made =
        lists.addOperation(operation(&first, "2"), purchases, L::bit(L::current));
    lists.addOperation(operation(&second, "3"), purchases, L::bit(L::before));
    const auto numbers = [&lists](size_t list) {
        wxString text;
        for (size_t i = 0; i < lists.getList(list).GetCount(); ++i)
            text << lists.getList(list)[i].number << ' ';
        return text;
    };
    EXPECT_EQ(numbers(L::current), "512 601 ");

    // removeOperations returns false here because the emptied 512 account stays. For 601 it
    // returns true because the account made for the first entry leaves the current list, while the
    // all list and the before list keep it for the second entry's posting.
    EXPECT_FALSE(lists.removeOperations(bank, &first));
    EXPECT_TRUE(lists.removeOperations(made, &first));
    EXPECT_EQ(numbers(L::all), "512 601 ");
    EXPECT_EQ(numbers(L::current), "512 ");
    EXPECT_EQ(numbers(L::before), "601 ");
    EXPECT_FALSE(lists.findAccount(L::current, "512")->hasOperations());

    // Once the second entry is taken back too, nothing counts on 601, so it leaves the all list
    // and the before list, and findAccount no longer finds it.
    EXPECT_TRUE(lists.removeOperations(made, &second));
    EXPECT_EQ(numbers(L::all), "512 ");
    EXPECT_EQ(numbers(L::before), "");
    EXPECT_EQ(lists.findAccount(L::all, "601"), nullptr);
}

TEST(velAccountLists, SortByNumberKeepsPostingsOnTheirAccounts)
{
    velAccountLists lists;
    for (const char* number : {"601", "41", "4", "401", "5"})
        lists.addAccount(0, velAccount(number, "", "", 2, ""));
    velAccount* before = lists.findAccount(0, "401");
    // sortByNumber applies the prefix-first order, giving "4 401 41 5 601". findAccount returns
    // the same address before and after the sort, so the accounts are reordered without being
    // moved, and a posting for 401 made after the sort reaches the account found before it.
    lists.sortByNumber();
    const velAccountObjContainer& sorted = lists.getList(0);
    wxString numbers;
    for (size_t i = 0; i < sorted.GetCount(); ++i)
        numbers << sorted[i].number << ' ';
    EXPECT_EQ(numbers, "4 401 41 5 601 ");

    EXPECT_EQ(lists.findAccount(0, "401"), before);
    lists.addOperation(velOp(0, "2016-01-01 00:00:00:000", "7"),
                       velAccount("401", "", "", 2, ""));
    EXPECT_EQ(before->operations.size(), 1u);
    // findAccount matches whole numbers only: no account 4010 exists, and 401 is not returned for
    // it.
    EXPECT_EQ(lists.findAccount(0, "4010"), nullptr);

    // clear empties the lists, and later lookups return nullptr.
    lists.clear();
    EXPECT_EQ(lists.getList(0).GetCount(), 0u);
    EXPECT_EQ(lists.findAccount(0, "401"), nullptr);
}
} // namespace
