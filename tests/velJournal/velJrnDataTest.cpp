/*
 * Exercises the journal data types through GoogleTest: velMouvement lines, velArticle entries
 * built from them, and the velCompareArticles ordering. Each test builds objects through their
 * constructors or setAttribute, then checks stored texts, amounts and dates, and the errors or
 * warnings caught by a velTestLog created before the code under test. Program-wide values such as
 * velClosingDate, the period's userLimitDate and velTranslations are overridden only through scope
 * objects, so each test sees its own values. velAssertScope counts the assertions raised while it
 * lives, so a test can require that none fired.
 */
#include "veljournal/velJrnData.h"

#include "velAssertScope.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Builds a line on account 401 with the given type and amount text. The -1, the empty texts and
// list, and the default, invalid wxDateTime are the same for every use, so only the type and the
// value vary between cases.
velMouvement velLine(int type, const char* value)
{
    return velMouvement(-1, type, "401", value, "", "", "", wxArrayString(), wxDateTime());
}

TEST(velMouvement, SignedAmount)
{
    struct Case
    {
        int type;
        const char* value;
        double expected;
        size_t errors;
    };
    // Type 0 keeps the parsed sign and type 1 flips it, as the 12.5 and -100 rows show. An empty
    // text reads as zero without an error. Unreadable text, or a type other than 0 or 1, yields
    // zero and logs one error.
    const Case cases[] = {
        {0, "12.5", 12.5, 0},
        {1, "12.5", -12.5, 0},
        {0, "", 0, 0},
        {1, "-100", 100, 0},
        {0, "12,5", 12.5, 0}, // French notation is read as a second chance
        {0, "abc", 0, 1},
        {2, "12.5", 0, 1},
    };
    for (const auto& c : cases)
    {
        // Created inside the loop so the error count checked below belongs to this case alone.
        velTestLog log;
        EXPECT_EQ(velLine(c.type, c.value).getValueAsDouble(), c.expected) << c.value;
        EXPECT_EQ(log.texts(wxLOG_Error).size(), c.errors) << c.value;
    }
    // Checks the exact text logged when the type is unknown, here -1, beyond the error count used
    // above.
    velTestLog log;
    velLine(-1, "1").getValueAsDouble();
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxS("Erreur de conversion n°4677a: Impossible de convertir "
                                        "un montant, son type est inconnu")});
}

TEST(velArticle, NewEntryValueDate)
{
    struct Case
    {
        const char* working;
        const char* closing;
        const char* expected;
    };
    // The working date, the period's end, whatever the closing date: a document without one
    // holds the moment it was read, which never moves a new entry out of the period.
    const Case cases[] = {
        {"2016-06-30 09:00:00:000", "2018-12-31 17:30:00:000", "2016-06-30 09:00:00:000"},
        {"2018-01-15 09:00:00:000", "2018-12-31 17:30:00:000", "2018-01-15 09:00:00:000"},
        {"2010-01-01 00:00:00:000", "2018-08-31 00:00:00:000", "2010-01-01 00:00:00:000"},
        {"2017-06-30 00:00:00:000", "2018-12-30 00:00:00:000", "2017-06-30 00:00:00:000"},
        {"2019-03-01 00:00:00:000", "2018-12-31 00:00:00:000", "2019-03-01 00:00:00:000"},
    };
    for (const auto& c : cases)
    {
        // Both scopes hold the overridden working and closing dates for this iteration only.
        velPeriodValueScope<wxDateTime> working(&velPeriodValues::userLimitDate,
                                                velStringToDate(c.working));
        velValueScope<wxDateTime> closing(velClosingDate, velStringToDate(c.closing));
        // Taken before construction, so the recordDate check shows the entry was stamped at or
        // after this moment.
        const wxDateTime before = wxDateTime::UNow();
        const velArticle entry(-1, "Achats", "", "");
        EXPECT_EQ(velDateTimeToString(entry.valueDate), c.expected) << c.working;
        EXPECT_FALSE(entry.recordDate.IsEarlierThan(before));
        EXPECT_EQ(entry.getJournal(), "Achats");
        EXPECT_EQ(entry.getStoredLabel(), "");
        EXPECT_EQ(entry.getStoredReference(), "");
        // Making an entry leaves the program-wide dates alone.
        const velArticle second(-1, "Achats", "", "");
        // The second entry gets the same value date, so building the first did not shift the
        // working date.
        EXPECT_EQ(velDateTimeToString(second.valueDate), c.expected) << c.working;
        EXPECT_EQ(velClosingDate, velStringToDate(c.closing));
    }
}

TEST(velArticle, UnsetDatesAreNotCompared)
{
    velAssertScope asserts;
    const wxDateTime day = velStringToDate("2016-06-30 00:00:00:000");
    {
        // An unset closing date is paired with a valid working date. The entry must still take the
        // working date, and the count checked after the scopes close requires that no assertion
        // fired.
        velValueScope<wxDateTime> closing(velClosingDate, wxDateTime());
        velPeriodValueScope<wxDateTime> working(&velPeriodValues::userLimitDate, day);
        EXPECT_EQ(velArticle(-1, "", "", "").valueDate, day);
    }
    EXPECT_EQ(asserts.count(), 0);
}

TEST(velArticle, LabelIsTheTranslatedReference)
{
    // Swaps in an empty translation table for this test, so only the one entry added below can
    // match.
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    velTranslations["Opening entry"] = wxS("Écriture d'ouverture");
    velArticle entry(-1, "", "", "");
    entry.setLabel("P-12");
    entry.setReference("Opening entry");
    // getLabel returns the translation of the stored reference when the table holds one, and
    // ignores the stored label P-12. A reference with no translation, such as Facture 7, comes
    // back unchanged.
    EXPECT_EQ(entry.getLabel(), wxS("Écriture d'ouverture"));
    entry.setReference("Facture 7");
    EXPECT_EQ(entry.getLabel(), "Facture 7");
}

TEST(velCompareArticles, ValueDateThenRecordDate)
{
    struct Case
    {
        const char* valueA;
        const char* recordA;
        const char* valueB;
        const char* recordB;
        int expected;
    };
    // Value dates decide first: 03-05 sorts before 03-06 even with a later record date. Record
    // dates break ties down to the millisecond, and equal pairs give 0. An unset value date sorts
    // before a set one, and when both are unset, an unset record date sorts first.
    const Case cases[] = {
        {"2016-03-05 00:00:00:000", "2016-04-01 00:00:00:000", "2016-03-06 00:00:00:000",
         "2016-01-01 00:00:00:000", -1},
        {"2016-03-06 00:00:00:000", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-04-01 00:00:00:000", 1},
        {"2016-03-05 00:00:00:000", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-01-01 00:00:00:001", -1},
        {"2016-03-05 00:00:00:000", "2016-01-02 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-01-01 00:00:00:000", 1},
        {"2016-03-05 00:00:00:000", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-01-01 00:00:00:000", 0},
        {"", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000", "2016-01-01 00:00:00:000",
         -1},
        {"", "", "", "2016-01-01 00:00:00:000", -1},
    };
    velTestLog log;
    velAssertScope asserts;
    // An empty text stands for an unset date, built as a default wxDateTime.
    const auto date = [](const char* text) {
        return *text ? velStringToDate(text) : wxDateTime();
    };
    for (const auto& c : cases)
    {
        velArticle a(-1, "", "", "");
        velArticle b(-1, "", "", "");
        a.valueDate = date(c.valueA);
        a.recordDate = date(c.recordA);
        b.valueDate = date(c.valueB);
        b.recordDate = date(c.recordB);
        // velCompareArticles takes pointers to element pointers, the shape an array Sort callback
        // receives, so each entry is passed by the address of a local pointer.
        velArticle* pa = &a;
        velArticle* pb = &b;
        EXPECT_EQ(velCompareArticles(&pa, &pb), c.expected) << c.valueA << " " << c.recordA;
        // Swapping the arguments must flip the sign for every row, 0 included.
        EXPECT_EQ(velCompareArticles(&pb, &pa), -c.expected) << c.valueA << " " << c.recordA;
    }
    // No assertion may fire, even for the rows with unset dates.
    EXPECT_EQ(asserts.count(), 0);
}

TEST(velClipboardArticle, StartsAsAnEmptyEntry)
{
    // The global clipboard entry starts with no journal or reference but a valid value date, and
    // neither the current-entry nor the current-line pointer is set.
    EXPECT_EQ(velClipboardArticle.getJournal(), "");
    EXPECT_EQ(velClipboardArticle.getStoredReference(), "");
    EXPECT_TRUE(velClipboardArticle.valueDate.IsValid());
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_EQ(velCurrentMouvement, nullptr);
}

// Like velLine, but the caller chooses the account number and may give a label.
velMouvement velLineOn(const char* number, int type, const char* value, const char* label = "")
{
    return velMouvement(-1, type, number, value, label, "", "", wxArrayString(), wxDateTime());
}

TEST(velArticle, NewEntryDefaults)
{
    // The four-text constructor takes a voucher text or -1 first, then the journal, an extra text
    // and a date text, as the getters below read them back.
    const velArticle withVoucher("V-7", "Achats", "extra", "~date");
    const velArticle plain(-1, "Ventes", "", "");
    // Both constructor forms start with the same state: of these flags only expanded is on, and
    // there are no lines and no stored texts.
    for (const velArticle* entry : {&withVoucher, &plain})
    {
        EXPECT_FALSE(entry->validated);
        EXPECT_FALSE(entry->deleted);
        EXPECT_TRUE(entry->expanded);
        EXPECT_FALSE(entry->autoCosting);
        EXPECT_FALSE(entry->hasCounterpart);
        EXPECT_FALSE(entry->sigMark);
        EXPECT_FALSE(entry->isAutogenerated());
        EXPECT_FALSE(entry->hasMouvements());
        EXPECT_EQ(entry->costDriverUserType, 0);
        EXPECT_EQ(entry->getStoredLabel(), "");
        EXPECT_EQ(entry->getStoredReference(), "");
        EXPECT_EQ(entry->getLettrage(), "");
        EXPECT_EQ(entry->getCounterpart(), "");
        EXPECT_EQ(entry->getCostDriver(), "");
    }
    EXPECT_EQ(withVoucher.getVoucher(), "V-7");
    EXPECT_EQ(withVoucher.getJournal(), "Achats");
    EXPECT_EQ(withVoucher.getExtraText(), "extra");
    EXPECT_EQ(withVoucher.getDateText(), "~date");
    EXPECT_EQ(plain.getVoucher(), "");
    EXPECT_EQ(plain.getJournal(), "Ventes");
}

TEST(velArticle, StoredValuesConstructorLeavesTheRestEmpty)
{
    velMouvementObjContainer lines;
    lines.Add(velLineOn("601", 0, "100"));
    const wxDateTime value = velStringToDate("2016-06-12 00:00:00:000");
    const wxDateTime record = velStringToDate("2016-06-13 14:03:27:512");
    // With the flags true, false, true, false, the entry ends validated and autoCosting but not
    // expanded. The voucher, journal, lettrage and the remaining marks stay empty or off.
    const velArticle entry(value, record, "P-1", "Loyer", "Atelier", 1, lines, true, false, true,
                           false);
    EXPECT_EQ(entry.valueDate, value);
    EXPECT_EQ(entry.recordDate, record);
    EXPECT_EQ(entry.getStoredLabel(), "P-1");
    EXPECT_EQ(entry.getStoredReference(), "Loyer");
    EXPECT_EQ(entry.getCostDriver(), "Atelier");
    EXPECT_EQ(entry.costDriverUserType, 1);
    EXPECT_TRUE(entry.validated);
    EXPECT_TRUE(entry.autoCosting);
    EXPECT_FALSE(entry.expanded);
    // ASSERT stops the test here, before mouvements[0] is indexed, if the line was not kept.
    ASSERT_EQ(entry.mouvements.GetCount(), 1u);
    EXPECT_EQ(entry.mouvements[0].getNumber(), "601");
    EXPECT_EQ(entry.getVoucher(), "");
    EXPECT_EQ(entry.getJournal(), "");
    EXPECT_EQ(entry.getLettrage(), "");
    EXPECT_FALSE(entry.isAutogenerated());
    EXPECT_FALSE(entry.sigMark);
    EXPECT_FALSE(entry.hasCounterpart);
}

TEST(velArticle, SetAttribute)
{
    struct Case
    {
        const char* name;
        const char* value;
        std::function<wxString(const velArticle&)> field;
        const char* expected; // the field's text afterwards
        const wchar_t* error; // the one error logged, or nullptr
    };
    const auto costSide = [](const velArticle& e) {
        return wxString::Format("%d", e.costDriverUserType);
    };
    const auto autoCosting = [](const velArticle& e) { return velBoolToString(e.autoCosting); };
    // Label, reference, lettrage and costDriver are stored exactly as given, spaces included.
    // autoCosting accepts TRUE but rejects yes, which logs an error and turns the starting true to
    // false. costDriverUserType reads credit as 1 and rejects Debit, leaving 0. The unknown name
    // date logs an error and leaves valueDate alone, while valueDate parses an ISO timestamp.
    const Case cases[] = {
        {"label", " L ", [](const velArticle& e) { return e.getStoredLabel(); }, " L ", nullptr},
        {"reference", "R", [](const velArticle& e) { return e.getStoredReference(); }, "R",
         nullptr},
        {"lettrage", "AA", [](const velArticle& e) { return e.getLettrage(); }, "AA", nullptr},
        {"costDriver", "Atelier", [](const velArticle& e) { return e.getCostDriver(); }, "Atelier",
         nullptr},
        {"autoCosting", "TRUE", autoCosting, "true", nullptr},
        {"autoCosting", "yes", autoCosting, "false",
         L"E282 Impossible de convertir en booléen: yes"},
        {"costDriverUserType", "credit", costSide, "1", nullptr},
        {"costDriverUserType", "Debit", costSide, "0",
         L"E383 Attribut costDriverUserType invalide: Debit"},
        {"date", "2016-06-12", [](const velArticle& e) { return velDateTimeToString(e.valueDate); },
         "2016-01-02 03:04:05:006", L"E3527 Attribut inconnu: date"},
        {"valueDate", "2016-06-12T10:30:00",
         [](const velArticle& e) { return velDateTimeToString(e.valueDate); },
         "2016-06-12 10:30:00:000", nullptr},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        velArticle entry(-1, "", "", "");
        // These fixed starting values let a row see whether setAttribute changed them: the date
        // row expects this exact stamp back, and the yes row expects true to become false.
        entry.valueDate = velStringToDate("2016-01-02 03:04:05:006");
        entry.autoCosting = true;
        entry.setAttribute(c.name, c.value);
        EXPECT_EQ(c.field(entry), c.expected) << c.name << "=" << c.value;
        // A row with no error text requires that no error at all was logged.
        const std::vector<wxString> expected =
            c.error ? std::vector<wxString>{c.error} : std::vector<wxString>{};
        EXPECT_EQ(log.texts(wxLOG_Error), expected) << c.name << "=" << c.value;
    }
}

TEST(velMouvement, SetAttribute)
{
    struct Case
    {
        const char* name;
        const char* value;
        std::function<wxString(const velMouvement&)> field;
        const char* expected;
        const wchar_t* error;
    };
    const auto echeance = [](const velMouvement& m) { return velDateTimeToString(m.echeance); };
    const auto type = [](const velMouvement& m) { return wxString::Format("%d", m.type); };
    // Number, value, label, reference and lettrage are stored as text, and value keeps its comma.
    // echeance accepts only the full stamp with milliseconds and keeps its start on a date-only
    // text. type is case-sensitive. montant is not an attribute, so the value stays 100.
    const Case cases[] = {
        {"number", "4011", [](const velMouvement& m) { return m.getNumber(); }, "4011", nullptr},
        {"value", "1,5", [](const velMouvement& m) { return m.getValue(); }, "1,5", nullptr},
        {"label", "L", [](const velMouvement& m) { return m.getLabel(); }, "L", nullptr},
        {"reference", "R", [](const velMouvement& m) { return m.getStoredReference(); }, "R",
         nullptr},
        {"lettrage", "AB", [](const velMouvement& m) { return m.getLettrage(); }, "AB", nullptr},
        {"echeance", "2016-07-31 00:00:00:000", echeance, "2016-07-31 00:00:00:000", nullptr},
        {"echeance", "2016-07-31", echeance, "2016-01-31 12:00:00:000",
         L"E456 Impossible de convertir une date: 2016-07-31"},
        {"type", "credit", type, "1", nullptr},
        {"type", "Credit", type, "0", L"Type de mouvement inconnu Credit"},
        {"montant", "12", [](const velMouvement& m) { return m.getValue(); }, "100",
         L"E426 Attribut non prévu: montant"},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        velMouvement line = velLineOn("401", 0, "100");
        // A known starting due date shows whether a rejected echeance text changed it.
        line.echeance = velStringToDate("2016-01-31 12:00:00:000");
        line.setAttribute(c.name, c.value);
        EXPECT_EQ(c.field(line), c.expected) << c.name << "=" << c.value;
        const std::vector<wxString> expected =
            c.error ? std::vector<wxString>{c.error} : std::vector<wxString>{};
        EXPECT_EQ(log.texts(wxLOG_Error), expected) << c.name << "=" << c.value;
    }
}

TEST(velMouvement, KeepsTheAmountTextAsGivenBesideItsCents)
{
    struct Case
    {
        const char* value;
        bool read;
        std::int64_t cents;
    };
    // A value that parses is kept as whole cents, with commas and exponents accepted: 1e3 is 1000,
    // so 100000 cents, and 12,5 gives 1250. abc, 0.004, which has digits finer than a cent, and
    // 12345678901234.5 are not read and give 0 cents.
    const Case cases[] = {
        {"1328000", true, 132800000}, {"-12.35", true, -1235},
        {"12,5", true, 1250},         {"", true, 0},
        {"1e3", true, 100000},        {"abc", false, 0},
        {"0.004", false, 0},          {"12345678901234.5", false, 0},
    };
    for (const auto& c : cases)
    {
        // The same text reaches a line three ways: through the constructor, through setAttribute
        // on a line built with 1, and through a copy of that second line. All three must agree.
        velMouvement made = velLineOn("601", 0, "1");
        made.setAttribute("value", c.value);
        for (const velMouvement& line : {velLineOn("601", 0, c.value), made, velMouvement(made)})
        {
            // The lines already exist when this log opens, so across the four queries below
            // exactly one error must be logged for an unread amount and none for a read one.
            velTestLog log;
            EXPECT_EQ(line.getValue(), c.value);
            EXPECT_EQ(line.isAmountRead(), c.read) << c.value;
            EXPECT_EQ(line.getCents(), c.cents) << c.value;
            EXPECT_EQ(line.getLoggedCents(), c.cents) << c.value;
            EXPECT_EQ(log.texts(wxLOG_Error).size(), c.read ? 0u : 1u) << c.value;
        }
    }
}

TEST(velMouvement, ReverseNegatesTheAmountAndKeepsTheSide)
{
    struct Case
    {
        const char* value;
        const char* expected;
    };
    // reverse writes the negated amount back in dot notation and keeps the type, here 1: 12,5
    // becomes -12.5 and 0 becomes -0.
    const Case cases[] = {
        {"100", "-100"}, {"-12.5", "12.5"}, {"0", "-0"}, {"0.1", "-0.1"},
        {"1234567.89", "-1234567.89"}, {"12,5", "-12.5"},
    };
    for (const auto& c : cases)
    {
        velMouvement line = velLineOn("601", 1, c.value);
        line.reverse();
        EXPECT_EQ(line.getValue(), c.expected) << c.value;
        EXPECT_EQ(line.type, 1) << c.value;
    }
    velTestLog log;
    // An unreadable amount reverses to -0 and logs a single conversion error.
    velMouvement bad = velLineOn("601", 0, "abc");
    bad.reverse();
    EXPECT_EQ(bad.getValue(), "-0");
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"E27k Cannot convert this amount: abc"});
}

TEST(velArticle, ACopyHasRarelySetTextsOfItsOwn)
{
    velArticle entry(-1, "Achats", "extra", "~date");
    entry.setCostDriver("Atelier");
    // The copied and the assigned entry each keep their own journal, cost driver, extra, date and
    // voucher texts. Changing the copy, or later changing the source's voucher, leaves the others
    // as they were.
    velArticle copy(entry);
    copy.setJournal("Ventes");
    copy.setCostDriver("");
    velArticle assigned(-1, "", "", "");
    assigned = entry;
    entry.setVoucher("V-1");
    EXPECT_EQ(entry.getJournal(), "Achats");
    EXPECT_EQ(entry.getCostDriver(), "Atelier");
    EXPECT_EQ(copy.getJournal(), "Ventes");
    EXPECT_EQ(copy.getCostDriver(), "");
    EXPECT_EQ(copy.getExtraText(), "extra");
    EXPECT_EQ(assigned.getDateText(), "~date");
    EXPECT_EQ(assigned.getCostDriver(), "Atelier");
    EXPECT_EQ(assigned.getVoucher(), "");
}

TEST(velArticle, ReverseMakesTheCancellingEntry)
{
    velPeriodValueScope<wxDateTime> working(&velPeriodValues::userLimitDate,
                                            velStringToDate("2016-09-30 18:00:00:000"));
    velArticle entry(-1, "Achats", "", "");
    entry.setReference("R");
    entry.setLabel("P-9");
    entry.setLettrage("AA");
    entry.validated = true;
    entry.deleted = true;
    entry.addMouvement(velLineOn("601", 0, "100"));
    entry.addMouvement(velLineOn("401", 1, "100"));
    entry.recordDate = velStringToDate("2016-01-01 00:00:00:000");
    const wxDateTime before = wxDateTime::UNow();

    // Reversing with an invalid date negates each line's amount but keeps its type, and prefixes
    // the reference with "Annulation : ". It clears validated and deleted, takes the working date
    // as value date and stamps a new record date. Label, lettrage and journal stay.
    entry.reverse(wxDateTime());
    EXPECT_EQ(entry.getStoredReference(), "Annulation : R");
    EXPECT_FALSE(entry.validated);
    EXPECT_FALSE(entry.deleted);
    EXPECT_EQ(velDateTimeToString(entry.valueDate), "2016-09-30 18:00:00:000");
    EXPECT_FALSE(entry.recordDate.IsEarlierThan(before));
    EXPECT_EQ(entry.mouvements[0].getValue(), "-100");
    EXPECT_EQ(entry.mouvements[0].type, 0);
    EXPECT_EQ(entry.mouvements[1].getValue(), "-100");
    EXPECT_EQ(entry.mouvements[1].type, 1);
    EXPECT_EQ(entry.getStoredLabel(), "P-9");
    EXPECT_EQ(entry.getLettrage(), "AA");
    EXPECT_EQ(entry.getJournal(), "Achats");

    // A second reverse adds a second prefix rather than removing the first, while the amounts
    // return to their first sign.
    entry.reverse(wxDateTime());
    EXPECT_EQ(entry.getStoredReference(), "Annulation : Annulation : R");
    EXPECT_EQ(entry.mouvements[0].getValue(), "100");
}

TEST(velArticle, RemoveMouvementFindsTheLineByIdentity)
{
    velArticle entry(-1, "", "", "");
    entry.addMouvement(velLineOn("601", 0, "100"));
    entry.addMouvement(velLineOn("401", 1, "100"));
    // The copy has the same content as the first line but a different address. removeMouvement
    // matches by address, so it refuses the copy, logs an error and keeps both lines.
    velMouvement copy = entry.mouvements[0];
    {
        velTestLog log;
        EXPECT_FALSE(entry.removeMouvement(&copy));
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{"E3823 Impossible de supprime un mouvement."});
    }
    EXPECT_EQ(entry.mouvements.GetCount(), 2u);
    EXPECT_TRUE(entry.removeMouvement(&entry.mouvements[1]));
    ASSERT_EQ(entry.mouvements.GetCount(), 1u);
    EXPECT_EQ(entry.mouvements[0].getNumber(), "601");
}

TEST(velArticle, ContainersKeepAddressesAndCopyDeeply)
{
    velArticleObjContainer entries;
    entries.Add(velArticle(-1, "", "", ""));
    entries[0].addMouvement(velLineOn("601", 0, "100"));
    // Pointers to the entry and to its first line are taken before a thousand additions to each
    // container. The checks after the loop require that neither container moved its elements.
    velArticle* entry = &entries[0];
    velMouvement* line = &entries[0].mouvements[0];
    for (int i = 0; i < 1000; ++i)
    {
        entries.Add(velArticle(-1, "", "", ""));
        entry->addMouvement(velLineOn("401", 1, "1"));
    }
    EXPECT_EQ(&entries[0], entry);
    EXPECT_EQ(&entries[0].mouvements[0], line);

    // Copying an entry duplicates its lines, so editing the copy's first line leaves the original
    // at 100. Assigning another entry then replaces the lines entirely.
    velArticle copy = *entry;
    copy.mouvements[0].setValue("5");
    EXPECT_NE(&copy.mouvements[0], line);
    EXPECT_EQ(line->getValue(), "100");
    EXPECT_EQ(copy.mouvements.GetCount(), entry->mouvements.GetCount());
    copy = entries[1];
    EXPECT_FALSE(copy.hasMouvements());
}

TEST(velArticle, FindTextLooksAtNumberAmountAndLabel)
{
    velArticle entry(-1, "", "", "");
    entry.setReference("Loyer");
    entry.addMouvement(velLineOn("6132", 0, "1500.25", "Bail atelier"));
    struct Case
    {
        const char* text;
        bool found;
    };
    // findText searches the line's account number, amount text and label by substring,
    // case-sensitively: 613, 0.2 and atelier match, but Atelier does not. The entry's reference,
    // Loyer, is not searched, and the empty text always matches.
    const Case cases[] = {{"613", true}, {"0.2", true}, {"atelier", true},
                          {"Atelier", false}, {"Loyer", false}, {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(entry.findText(c.text), c.found) << c.text;
}

TEST(velArticle, SetDateFromString)
{
    struct Case
    {
        const char* text;
        const char* expected; // nullptr: today, with the warning
    };
    // The accepted forms are an ISO timestamp, an ISO date alone, and the program's own text with
    // milliseconds. Anything else returns false, sets today's date and logs one warning.
    const Case cases[] = {
        {"2016-06-12T14:03:27", "2016-06-12 14:03:27:000"},
        {"2016-06-12", "2016-06-12 00:00:00:000"},
        {"2016-06-12 14:03:27:512", "2016-06-12 14:03:27:512"},
        {"n'importe quoi", nullptr},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        velArticle entry(-1, "", "", "");
        EXPECT_EQ(entry.setDateFromString(c.text), c.expected != nullptr) << c.text;
        if (c.expected)
        {
            EXPECT_EQ(velDateTimeToString(entry.valueDate), c.expected);
            // records() holds every level, so a parsed date must log nothing at all, not even a
            // warning.
            EXPECT_TRUE(log.records().empty()) << c.text;
            continue;
        }
        EXPECT_EQ(entry.valueDate, wxDateTime::Today());
        EXPECT_EQ(log.texts(wxLOG_Warning),
                  std::vector<wxString>{wxS(
                      "Impossible d'interprêter cette date: n'importe quoi. La date du jour a "
                      "été utilisée en lieu et place. Veuillez configurer votre système "
                      "d'information pour l'utilisation dun format de date standard ou "
                      "demandez-nous conseil.")});
    }
}

TEST(velArticle, InstantiateFillsTheVariables)
{
    velArticle model(-1, "Achats", "", "~jour");
    model.setReference("~libelle");
    model.setLabel("Fixe");
    model.addMouvement(velLineOn("~charge", 0, "~montant"));
    model.addMouvement(velLineOn("401", 1, "~montant"));
    model.addMouvement(velLineOn("~absent", 0, "3"));
    wxStringToStringHashMap variables;
    variables["~jour"] = "2016-05-31";
    variables["~libelle"] = "Loyer de mai";
    variables["~charge"] = "6132";
    variables["~montant"] = "1500";

    // instantiate returns a new entry in which texts equal to a key of the map are replaced: the
    // reference, the date text ~jour (parsed to midnight), and line numbers and amounts. A line
    // text naming no key, ~absent, becomes empty, while plain texts such as Fixe and 401 stay.
    const velArticle entry = model.instantiate(variables);
    EXPECT_EQ(entry.getStoredReference(), "Loyer de mai");
    EXPECT_EQ(entry.getStoredLabel(), "Fixe");
    EXPECT_EQ(velDateTimeToString(entry.valueDate), "2016-05-31 00:00:00:000");
    ASSERT_EQ(entry.mouvements.GetCount(), 3u);
    EXPECT_EQ(entry.mouvements[0].getNumber(), "6132");
    EXPECT_EQ(entry.mouvements[0].getValue(), "1500");
    EXPECT_EQ(entry.mouvements[1].getNumber(), "401");
    EXPECT_EQ(entry.mouvements[1].getValue(), "1500");
    EXPECT_EQ(entry.mouvements[2].getNumber(), "");
    EXPECT_EQ(entry.mouvements[2].getValue(), "3");
    // The model itself keeps its variable texts and its three lines.
    EXPECT_EQ(model.getStoredReference(), "~libelle");
    EXPECT_EQ(model.mouvements.GetCount(), 3u);
    EXPECT_EQ(variables.size(), 4u); // the map is a copy
}

TEST(velArticle, MergeNeedsTheSameDayTextsAndJournal)
{
    const auto entryOn = [](const char* date, const char* reference, const char* journal) {
        velArticle entry(-1, journal, "", "");
        entry.valueDate = velStringToDate(date);
        entry.setReference(reference);
        entry.setLabel("P-1");
        entry.addMouvement(velLineOn("601", 0, "100"));
        return entry;
    };
    velArticle target = entryOn("2016-06-12 08:00:00:000", "Loyer", "Achats");
    // merge refuses an entry on another day, with a reference that differs even by a trailing
    // space, or in another journal, and adds no line.
    EXPECT_FALSE(target.merge(entryOn("2016-06-13 08:00:00:000", "Loyer", "Achats")));
    EXPECT_FALSE(target.merge(entryOn("2016-06-12 08:00:00:000", "Loyer ", "Achats")));
    EXPECT_FALSE(target.merge(entryOn("2016-06-12 08:00:00:000", "Loyer", "Ventes")));
    EXPECT_EQ(target.mouvements.GetCount(), 1u);
    velArticle other = entryOn("2016-06-12 23:59:00:000", "Loyer", "Achats");
    other.addMouvement(velLineOn("401", 1, "100"));
    // Same day at another hour, with the same texts and journal: the other entry's two lines are
    // appended after the target's one, giving three.
    EXPECT_TRUE(target.merge(other));
    ASSERT_EQ(target.mouvements.GetCount(), 3u);
    EXPECT_EQ(target.mouvements[2].getNumber(), "401");
}

TEST(velCompareArticles, SortsAnArrayOfEntries)
{
    velArticleObjContainer entries;
    const char* dates[][2] = {
        {"2016-03-06 00:00:00:000", "2016-01-01 00:00:00:000"},
        {"2016-03-05 00:00:00:000", "2016-01-02 00:00:00:000"},
        {"2016-03-05 00:00:00:000", "2016-01-01 00:00:00:000"},
    };
    velArticlePtrArray sorted;
    for (const auto& d : dates)
    {
        velArticle* entry = new velArticle(-1, "", "", "");
        entry->valueDate = velStringToDate(d[0]);
        entry->recordDate = velStringToDate(d[1]);
        // Add with a pointer hands the heap entry to the object container at that address, and the
        // pointer array holds the same address, so the sorted slots can be compared by identity
        // with entries.
        entries.Add(entry);
        sorted.Add(entry);
    }
    // Sorting reorders only the pointer array, by value date then record date: the 03-05 entries
    // come first, broken by record date, leaving the container's order untouched.
    sorted.Sort(velCompareArticles);
    EXPECT_EQ(sorted[0], &entries[2]);
    EXPECT_EQ(sorted[1], &entries[1]);
    EXPECT_EQ(sorted[2], &entries[0]);
}
} // namespace
