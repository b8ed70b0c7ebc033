// What SIG runs closed, read from their entries, and what the closings read: the cut-offs of a
// run from the closings earlier runs wrote, and the sums by which a change is told to reach a
// closing.
#include "velSIGClosings.h"

#include "velConvert.h"
#include "velLedgerFixtures.h"
#include "velTestXml.h"
#include "veljournal/velJrnData.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Entries made from a day, a mark, a reference and lines "D 7011 100, C 132 100"; they keep
// their addresses.
class velEntries
{
public:
    // Parts are split on commas, trimmed and split on spaces. Only parts of exactly three words
    // become lines, "D" as debit and anything else as credit, so an empty text gives an entry
    // without lines. The '\0' escape turns off wxSplit's escaping.
    velArticle& add(const char* day, bool byRun, const char* reference, const char* lines)
    {
        // A deque keeps earlier elements in place on emplace_back, so the reference returned here
        // and the pointers from pointers() stay valid as more entries are added.
        m_entries.emplace_back(-1, wxString(), wxString(), wxString());
        velArticle& entry = m_entries.back();
        entry.setReference(wxString::FromUTF8(reference));
        entry.valueDate = velAt(day);
        entry.writtenBySIG = byRun;
        for (wxString part : wxSplit(lines, ',', '\0'))
        {
            const wxArrayString words = wxSplit(part.Trim(false).Trim(), ' ', '\0');
            if (words.size() == 3)
                entry.mouvements.Add(velMouvement(-1, words[0] == "D" ? 0 : 1, words[1],
                                                  words[2], "", "", "", wxArrayString(),
                                                  wxDateTime()));
        }
        return entry;
    }
    // Pointers in the order the entries were added, for the functions that take a list of entries.
    std::vector<const velArticle*> pointers() const
    {
        std::vector<const velArticle*> all;
        for (const velArticle& entry : m_entries)
            all.push_back(&entry);
        return all;
    }

private:
    std::deque<velArticle> m_entries;
};

// "2025:2025-12-31 23:59:59:999 2026:..." for a comparison that prints both sides.
std::string velShow(const velSIGClosings& closings)
{
    std::string text;
    // Pairs appear in the order the closings iterate; no closing gives an empty text, which the
    // cases use for "none".
    for (const auto& [year, day] : closings)
        text += (text.empty() ? "" : " ") + std::to_string(year) + ":" +
                std::string(velDateTimeToString(day).utf8_str());
    return text;
}

TEST(velSIGYearEndsTest, PassesFromTheOpeningYearToTheWorkingDate)
{
    struct Case
    {
        const char* name;
        const char* opening;
        const char* working;
        bool ignoreLast;
        std::vector<const char*> ends;
    };
    // Every end is a day's 23:59:59:999. The opening year's end comes first even when the opening
    // is its 31 December, and the working year's pass ends at the working day. ignoreLast drops
    // that last pass, so a working date inside the opening year leaves nothing. A working date
    // already at a year end gives one pass, not two.
    const std::vector<Case> cases = {
        {"two years later, up to the working day", "2022-12-31 23:00:00:000",
         "2024-06-15 10:00:00:000", false,
         {"2022-12-31 23:59:59:999", "2023-12-31 23:59:59:999", "2024-06-15 23:59:59:999"}},
        {"two years later, complete years", "2022-12-31 23:00:00:000",
         "2024-06-15 10:00:00:000", true,
         {"2022-12-31 23:59:59:999", "2023-12-31 23:59:59:999"}},
        {"the opening year, up to the working day", "2024-01-01 23:00:00:000",
         "2024-06-15 10:00:00:000", false, {"2024-06-15 23:59:59:999"}},
        {"the opening year, complete years", "2024-01-01 23:00:00:000",
         "2024-06-15 10:00:00:000", true, {}},
        {"a working date at a year end is one pass", "2024-01-01 23:00:00:000",
         "2024-12-31 23:59:59:999", false, {"2024-12-31 23:59:59:999"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<wxString> got;
        for (const wxDateTime& end :
             velSIGYearEnds(velAt(c.opening), velAt(c.working), c.ignoreLast))
            got.push_back(velDateTimeToString(end));
        std::vector<wxString> expected(c.ends.begin(), c.ends.end());
        EXPECT_EQ(got, expected);
    }
}
// A run given the closings earlier runs wrote: the years before the working day's closed to
// their 31 December, the working day's by the command, and a later one only when a run had
// closed it, to that closing's day.
TEST(velSIGYearEndsTest, RebuildsWhatEarlierRunsClosed)
{
    struct Case
    {
        const char* name;
        const char* working;
        std::vector<const char*> held;
        bool ignoreLast;
        std::vector<const char*> ends; // after 2024's and 2025's year ends
    };
    const char* const opening = "2024-12-31 23:00:00:000";
    const char* const end2025 = "2025-12-31 23:59:59:999";
    const char* const end2026 = "2026-12-31 23:59:59:999";
    const char* const end2027 = "2027-12-31 23:59:59:999";
    const char* const mid2026 = "2026-06-30 23:59:59:999";
    // Traced: with 2025 worked and 2026, 2027 held, both later ends follow whatever the held
    // order. A working day after a held closing of its year replaces it (2026-06-15 over end2025;
    // 2026-09-15 over mid2026). One before it keeps the held day (2026-12-17 keeps end2026;
    // 2025-12-31 keeps mid2026). A working day in 2027 closes 2026 to its 31 December, not to the
    // mid-year cut. With ignoreLast, a held closing at or past the working day stays only if it is
    // a full year end.
    const std::vector<Case> cases = {
        {"an earlier year rerun with the later years closed", "2025-12-31 00:00:00:000",
         {end2025, end2026, end2027}, false, {end2026, end2027}},
        {"complete years with the later years closed", "2025-12-31 00:00:00:000",
         {end2027, end2026, end2025}, true, {end2026, end2027}},
        {"only the later year a run closed", "2025-12-31 00:00:00:000", {end2027}, false,
         {end2027}},
        {"complete years with the period in a closed year", "2026-12-17 00:00:00:000",
         {end2026}, true, {end2026}},
        {"a working day before the held closing of its year", "2026-12-17 00:00:00:000",
         {end2026}, false, {end2026}},
        {"a working day later than the held closing", "2026-06-15 00:00:00:000", {end2025},
         false, {"2026-06-15 23:59:59:999"}},
        {"complete years, a working day later than the held closing", "2026-06-15 00:00:00:000",
         {end2025}, true, {}},
        {"no held closing", "2026-06-15 00:00:00:000", {}, false, {"2026-06-15 23:59:59:999"}},
        {"a held closing cut mid-year, after the working year", "2025-12-31 00:00:00:000",
         {mid2026}, false, {mid2026}},
        {"a held closing cut mid-year, earlier in its year", "2026-03-01 00:00:00:000",
         {mid2026}, false, {"2026-03-01 23:59:59:999"}},
        {"a held closing cut mid-year, later in its year", "2026-09-15 00:00:00:000",
         {mid2026}, false, {"2026-09-15 23:59:59:999"}},
        {"complete years remove a closing cut mid-year", "2026-06-30 00:00:00:000", {mid2026},
         true, {}},
        {"complete years, the later of two closings of a year counts", "2026-03-01 00:00:00:000",
         {end2026, mid2026}, true, {end2026}},
        {"a held closing cut mid-year, a working day in the next year", "2027-03-01 00:00:00:000",
         {mid2026}, false, {end2026, "2027-03-01 23:59:59:999"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        velEntries runs;
        // Each held closing is a marked run entry dated on its day, so the empty label list below
        // suffices.
        for (const char* closing : c.held)
            runs.add(closing, true, "Marge commerciale", "D 7011 100, C 132 100");
        const velSIGClosings held = velSIGClosingsOf(runs.pointers(), wxArrayString());
        std::vector<wxString> got;
        for (const wxDateTime& end :
             velSIGYearEnds(velAt(opening), velAt(c.working), c.ignoreLast, held))
            got.push_back(velDateTimeToString(end));
        std::vector<wxString> expected = {"2024-12-31 23:59:59:999", end2025};
        expected.insert(expected.end(), c.ends.begin(), c.ends.end());
        EXPECT_EQ(got, expected);
    }
}


// The one rule for what runs closed: their marked entries, and in older files a day's last
// moment under a SIG line's label; entries given as earlier closings count too; each year's
// latest closing, at its day's end; deleted entries and entries without lines tell nothing.
TEST(velSIGClosingsTest, ReadsTheExercisesAndDaysFromTheRunsEntries)
{
    struct Case
    {
        const char* name;
        const char* day;
        bool byRun;
        const char* reference;
        const char* lines;
        bool earlier;      // given as an earlier closing
        bool deleted;
        const char* closes; // "year:day", or "" for none
    };
    // The day kept is the entry's day at 23:59:59:999, so a marked entry at 10:00 closes
    // 2026-06-30 at its end. An entry given as earlier counts without mark or label. Deletion or
    // no lines drop even a marked entry.
    const Case cases[] = {
        {"marked", "2025-12-31 23:59:59:999", true, "Marge commerciale", "D 7011 1, C 132 1",
         false, false, "2025:2025-12-31 23:59:59:999"},
        {"marked, at any moment of its day", "2026-06-30 10:00:00:000", true, "Anything",
         "D 7011 1, C 132 1", false, false, "2026:2026-06-30 23:59:59:999"},
        {"an older run's, under a label", "2024-12-31 23:59:59:999", false, "Trading margin",
         "D 7011 1, C 132 1", false, false, "2024:2024-12-31 23:59:59:999"},
        {"a day's last moment under another label", "2023-12-31 23:59:59:999", false,
         "Correction", "D 7011 1, C 132 1", false, false, ""},
        {"typed under a label, earlier in the day", "2023-12-31 00:00:00:000", false,
         "Marge commerciale", "D 7011 1, C 132 1", false, false, ""},
        {"an earlier closing, as the user answered", "2022-12-31 00:00:00:000", false,
         "Clôture 2022", "D 7011 1, C 131 1", true, false, "2022:2022-12-31 23:59:59:999"},
        {"marked but deleted", "2021-12-31 23:59:59:999", true, "Marge commerciale",
         "D 7011 1, C 132 1", false, true, ""},
        {"marked without lines", "2020-12-31 23:59:59:999", true, "Marge commerciale", "", false,
         false, ""},
    };
    wxArrayString labels;
    labels.Add(wxString::FromUTF8("Marge commerciale"));
    labels.Add("Trading margin");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        velEntries entries;
        velArticle& entry = entries.add(c.day, c.byRun, c.reference, c.lines);
        // Set after add, so the entry is built exactly like the others and differs only by its
        // deleted flag.
        entry.deleted = c.deleted;
        // An earlier closing goes in the third argument, with no run entries, so only that path
        // can make it count.
        const velSIGClosings closings =
            c.earlier ? velSIGClosingsOf({}, labels, {&entry})
                      : velSIGClosingsOf(entries.pointers(), labels);
        EXPECT_EQ(velShow(closings), c.closes);
    }

    // Several closings of a year: the latest counts, whatever the order.
    velEntries year;
    year.add("2026-12-31 23:59:59:999", true, "Marge commerciale", "D 7011 1, C 132 1");
    year.add("2026-06-30 23:59:59:999", true, "Marge commerciale", "D 7011 1, C 132 1");
    year.add("2027-03-31 23:59:59:999", false, "Trading margin", "D 7011 1, C 132 1");
    EXPECT_EQ(velShow(velSIGClosingsOf(year.pointers(), labels)),
              "2026:2026-12-31 23:59:59:999 2027:2027-03-31 23:59:59:999");
}

// A closing holds the days of its exercise up to its own day.
TEST(velSIGClosingsTest, HoldsTheDaysOfItsExerciseUpToItsDay)
{
    const velSIGClosings closings = {{2025, velAt("2025-12-31 23:59:59:999")},
                                     {2026, velAt("2026-06-30 23:59:59:999")}};
    // 2026-07-01 lies past the 30 June cut, and 2024 and 2027 have no closing, so those days are
    // held by none.
    const std::pair<const char*, bool> cases[] = {
        {"2025-01-01 00:00:00:000", true},  {"2025-12-31 23:59:59:999", true},
        {"2026-06-30 12:00:00:000", true},  {"2026-07-01 00:00:00:000", false},
        {"2024-12-31 00:00:00:000", false}, {"2027-01-15 00:00:00:000", false},
    };
    for (const auto& [day, held] : cases)
        EXPECT_EQ(velClosingHolding(closings, velAt(day)) != nullptr, held) << day;
    // An invalid date finds no closing.
    EXPECT_EQ(velClosingHolding(closings, wxDateTime()), nullptr);
}

// What a closing reads: the accounts the table's lines close, summed over the entries of the
// exercise up to the closing's day. An allocation (1291 / 139) reaches none; a sale does; an
// entry after the closing's day or in another year does not; lines that cancel leave nothing.
TEST(velSIGClosingsTest, ReadsTheAccountsItsLinesCloseWithinTheClosing)
{
    const std::unique_ptr<wxXmlDocument> sig = velParseXml(wxString::FromUTF8(
        "<sig><article num='132' ref='Marge commerciale'><solde num='701'/><solde num='601'/>"
        "</article><article num='133' ref='Valeur ajoutée'><solde num='132'/><solde num='70'/>"
        "<solde num='62'/></article><article num='13' ref='Résultat net'><solde num='133'/>"
        "<solde num='87'/></article></sig>"));
    ASSERT_TRUE(sig && sig->GetRoot());
    const velSIGRules rules = velReadSIGRules(sig->GetRoot(), wxString(), wxString());
    ASSERT_EQ(rules.lines.size(), 3u);
    EXPECT_EQ(rules.labels.size(), 3u);

    struct Account
    {
        const char* number;
        bool read;
        bool carried;
    };
    const Account accounts[] = {
        {"7011", true, false}, {"6011", true, false}, {"6222", true, false},
        {"132", true, true},   {"1321", true, true},  {"133", true, true},
        {"131", false, false}, {"139", false, false}, {"1291", false, false},
        {"5211", false, false}, {"871", true, false}, {"134", false, false},
    };
    for (const Account& a : accounts)
    {
        EXPECT_EQ(rules.reads(a.number), a.read) << a.number;
        EXPECT_EQ(rules.carries(a.number), a.carried) << a.number;
    }

    velEntries entries;
    // Sale and credit note on 7011 cancel. 5211, 1291, 139 and 137 are read by no line. The July
    // entry lies after the closing's day, the 2024 one in another exercise, and the last one is
    // deleted.
    entries.add("2025-03-10 00:00:00:000", false, "Vente", "D 5211 1000.50, C 7011 1000.50");
    entries.add("2025-04-10 00:00:00:000", false, "Loyer", "D 6222 300, C 5211 300");
    entries.add("2025-05-10 00:00:00:000", false, "Avoir", "D 7011 1000.50, C 5211 1000.50");
    entries.add("2025-06-10 00:00:00:000", false, "Affectation", "D 1291 500, C 139 500");
    entries.add("2025-06-11 00:00:00:000", false, "Saisie", "D 137 80, C 132 80");
    entries.add("2025-07-01 00:00:00:000", false, "Après la clôture", "D 5211 70, C 7011 70");
    entries.add("2024-12-31 00:00:00:000", false, "Année d'avant", "D 5211 90, C 7011 90");
    entries.add("2025-05-11 00:00:00:000", false, "Supprimée", "D 5211 40, C 7011 40").deleted =
        true;
    const velSIGReadSums sums =
        velSIGReadSumsOf(entries.pointers(), rules, 2025, velAt("2025-06-30 23:59:59:999"));
    // Sums are in hundredths, debit positive: the 300 of rent on 6222 gives 30000 and the 80
    // credited to 132 gives -8000. Accounts that net to zero, like 7011, are left out.
    const velSIGReadSums expected = {{"6222", 30000}, {"132", -8000}};
    EXPECT_EQ(sums, expected);
}

} // namespace
