// Why the balance sheet's net result differs from the income statement's: the earlier results
// still in CJ, read year by year from the books, and the line the statements show.
#include "velResultGap.h"

#include "velAmount.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace
{
// Books written in a few words. Amounts are in cents, a profit positive; each call is one
// entry (or the opening), the entries in the order given.
class velBooks
{
public:
    // The year's income (one entry in June) and the run's two closings of it on 31 December:
    // through 137 to 131 for a profit, to 139 for a loss.
    velBooks& result(int year, std::int64_t cents)
    {
        const wxDateTime closing(31, wxDateTime::Dec, year, 23, 59, 59, 999);
        add(year, wxDateTime(15, wxDateTime::Jun, year), {{cents > 0 ? "7011" : "6011", -cents},
                                                          {"4111", cents}});
        add(year, closing, {{cents > 0 ? "7011" : "6011", cents}, {"137", -cents}}, true);
        add(year, closing, {{"137", cents}, {cents > 0 ? "131" : "139", -cents}}, true);
        return *this;
    }
    // Income of the year booked after its run and not closed since (a late invoice).
    velBooks& late(int year, std::int64_t cents)
    {
        return add(year, wxDateTime(28, wxDateTime::Dec, year),
                   {{cents > 0 ? "7011" : "6011", -cents}, {"4011", cents}});
    }
    // An entry typed by hand, debits positive.
    velBooks& entry(const wxDateTime& day, std::initializer_list<std::pair<const char*, long>> lines)
    {
        return add(day.GetYear(), day, lines);
    }
    // A line of the opening balance of that exercise, a debit positive: on 13, the result of
    // the exercise before it.
    velBooks& opening(int exercise, const char* account, std::int64_t cents)
    {
        const bool thirteen = wxString(account).StartsWith("13");
        m_lines.push_back({thirteen ? exercise - 1 : exercise,
                           wxDateTime(31, wxDateTime::Dec, exercise - 1, 23), account, cents,
                           nullptr, false});
        return *this;
    }

    const std::vector<velBookLine>& lines() const { return m_lines; }

    // CJ of the exercise as the balance sheet shows it: 13 and the income accounts, every
    // line up to its end; XI its own income, the runs' closings aside.
    std::int64_t cj(int year) const
    {
        std::int64_t sum = 0;
        for (const velBookLine& line : m_lines)
            if (line.year <= year)
                sum -= line.cents;
        return sum;
    }
    std::int64_t xi(int year) const
    {
        std::int64_t sum = 0;
        for (const velBookLine& line : m_lines)
            if (line.year == year && !line.byRun && !line.account.StartsWith("13"))
                sum -= line.cents;
        return sum;
    }

private:
    velBooks& add(int year, const wxDateTime& day,
                  std::initializer_list<std::pair<const char*, long>> lines, bool byRun = false)
    {
        m_entries.push_back(std::make_shared<int>(0));
        // The lines the ledger reads for the gap: on 13 and on the income accounts.
        for (const auto& [account, cents] : lines)
            if (wxString(account).StartsWith("13") || wxString("678").Contains(account[0]))
                m_lines.push_back({year, day, account, cents, m_entries.back().get(), byRun});
        return *this;
    }

    std::vector<velBookLine> m_lines;
    std::vector<std::shared_ptr<int>> m_entries; // one address per entry, shared by copies
};

wxDateTime velOn(int day, wxDateTime::Month month, int year)
{
    return wxDateTime(day, month, year, 10);
}

// "2026:289999950 2025~:-50000000 <:25000": each year left (~ in part), then what no year holds.
wxString velYears(const velResultGap& gap)
{
    wxString text;
    for (const velHeldResult& held : gap.years)
        text << (text.empty() ? "" : " ") << held.year << (held.whole ? "" : "~") << ":"
             << held.cents;
    if (gap.earlier)
        text << (text.empty() ? "" : " ") << "<:" << gap.earlier;
    return text;
}

struct velGapCase
{
    const char* what;
    int year;
    velBooks books;
    const char* years;
};

TEST(velResultGap, NamesTheYearsWhoseResultsTheBooksLeaveInCJ)
{
    const wxDateTime::Month jun = wxDateTime::Jun;
    const velGapCase cases[] = {
        {"CJ is XI: the only result is the year's", 2025, velBooks().result(2025, 150), ""},
        // 2024's loss never allocated; 2025's profit allocated in 2026 (131 D / 121 C).
        {"a loss left and a profit allocated", 2026,
         velBooks()
             .result(2024, -495700000)
             .result(2025, 210000000)
             .entry(velOn(30, jun, 2026), {{"131", 210000000}, {"121", -210000000}})
             .result(2026, 80000000),
         "2024:-495700000"},
        {"a profit allocated before a later loss", 2026,
         velBooks()
             .result(2024, 60000)
             .entry(velOn(30, jun, 2025), {{"131", 60000}, {"1111", -60000}})
             .result(2025, -80000),
         "2025:-80000"},
        // 2025's loss, allocated in full in 2027 before a late invoice raised it by 500 000
        // and the run closed it again; 2026's profit left.
        {"a loss allocated short, a profit left", 2027,
         velBooks()
             .result(2025, -361956765)
             .result(2026, 289999950)
             .entry(velOn(30, jun, 2027), {{"1291", 311956765}, {"139", -311956765}}),
         "2026:289999950 2025~:-50000000"},
        {"then the profit allocated too", 2027,
         velBooks()
             .result(2025, -361956765)
             .result(2026, 289999950)
             .entry(velOn(30, jun, 2027), {{"1291", 311956765}, {"139", -311956765}})
             .entry(velOn(1, wxDateTime::Jul, 2027), {{"131", 289999950}, {"121", -289999950}}),
         "2025~:-50000000"},
        // An allocation takes the oldest profit still there.
        {"a profit left and a later one allocated", 2026,
         velBooks()
             .result(2024, 30000)
             .result(2025, 50000)
             .entry(velOn(30, jun, 2026), {{"131", 50000}, {"4651", -50000}}),
         "2025~:30000"},
        {"three years left", 2026,
         velBooks().result(2023, 10000).result(2024, -30000).result(2025, 5000),
         "2025:5000 2024:-30000 2023:10000"},
        {"the latest year allocated in part", 2026,
         velBooks()
             .result(2025, 100000)
             .entry(velOn(30, jun, 2026), {{"131", 60000}, {"121", -60000}}),
         "2025~:40000"},
        {"a loss then a profit, both left", 2026,
         velBooks().result(2024, -155000000).result(2025, 190000000),
         "2025:190000000 2024:-155000000"},
        // The opening of 2025 carries 2024's profit on 131, allocated in part in 2025.
        {"an opening's profit allocated in part", 2025,
         velBooks()
             .opening(2025, "131", -100000)
             .entry(velOn(30, jun, 2025), {{"131", 40000}, {"1131", -40000}})
             .result(2025, 20000),
         "2024~:60000"},
        {"an opening's loss on 1309, with a year after it", 2026,
         velBooks().opening(2025, "1309", 25000).result(2025, 70000),
         "2025:70000 2024:-25000"},
        // A result waiting on 1301 is still its year's; its allocation takes the oldest profit.
        {"a result moved to 1301", 2025,
         velBooks()
             .result(2024, 70000)
             .entry(velOn(31, wxDateTime::Mar, 2025), {{"131", 70000}, {"1301", -70000}}),
         "2024:70000"},
        {"a result moved to 1301 then allocated", 2026,
         velBooks()
             .result(2024, 70000)
             .entry(velOn(31, wxDateTime::Mar, 2025), {{"131", 70000}, {"1301", -70000}})
             .result(2025, 20000)
             .entry(velOn(30, jun, 2026), {{"1301", 70000}, {"1111", -70000}}),
         "2025:20000"},
        // A year's income that no run closed is still its result.
        {"a year no run closed", 2026,
         velBooks().entry(velOn(30, jun, 2025), {{"7011", -45000}, {"5711", 45000}}),
         "2025:45000"},
        {"a late invoice after the run, then the run's loss allocated", 2026,
         velBooks()
             .result(2025, -100000)
             .late(2025, -50000)
             .entry(velOn(30, jun, 2026), {{"1291", 100000}, {"139", -100000}}),
         "2025~:-50000"},
        // Amounts on 13 that neither a run nor an allocation wrote: no year named.
        {"a result typed by hand", 2026,
         velBooks().entry(velOn(30, jun, 2025), {{"130", -25000}, {"4711", 25000}}), "<:25000"},
        {"a year and what the books do not say", 2026,
         velBooks()
             .result(2024, -10000)
             .entry(velOn(30, jun, 2025), {{"1302", -25000}, {"4711", 25000}}),
         "2024:-10000 <:25000"},
        {"an allocation beyond the results", 2026,
         velBooks()
             .result(2025, 10000)
             .entry(velOn(30, jun, 2026), {{"131", 15000}, {"121", -15000}}),
         "<:-5000"},
    };
    for (const velGapCase& c : cases)
    {
        const velResultGap gap =
            velFindResultGap(c.books.cj(c.year), c.books.xi(c.year), c.year, c.books.lines());
        EXPECT_EQ(gap.cents, c.books.cj(c.year) - c.books.xi(c.year)) << c.what;
        EXPECT_EQ(velYears(gap), c.years) << c.what;
    }
}

TEST(velResultGapNote, SaysTheDifferenceTheYearsAndWhatTheirAllocationBecomes)
{
    EXPECT_TRUE(velResultGapNote(velResultGap()).empty());
    const wxString loss = velCentsToCurrentLocale(-495700000);
    EXPECT_EQ(velResultGapNote({-495700000, {{2024, -495700000, true}}, 0}),
              "CJ differs from XI by " + loss +
                  ": account 13 still holds the result of the financial year 2024, not "
                  "allocated. Booking its allocation (to debit retained earnings 129, or against "
                  "reserves 11 or credit retained earnings 121, as the company decides) makes CJ "
                  "the year's result.");
    const wxString profit = velCentsToCurrentLocale(40000);
    EXPECT_EQ(velResultGapNote({40000, {{2025, 40000, false}}, 0}),
              "CJ differs from XI by " + profit +
                  ": account 13 still holds the result of the financial year 2025 (in part), "
                  "not allocated. Booking its allocation (to reserves 11, to retained earnings "
                  "12 or to dividends 465, as the company decides) makes CJ the year's result.");
    // More than one year: each with its amount.
    EXPECT_EQ(velResultGapNote(
                  {239999950, {{2026, 289999950, true}, {2025, -50000000, false}}, 0}),
              "CJ differs from XI by " + velCentsToCurrentLocale(239999950) +
                  ": account 13 still holds the results of the financial years 2026 (" +
                  velCentsToCurrentLocale(289999950) + ") and 2025 (in part, " +
                  velCentsToCurrentLocale(-50000000) +
                  "), not allocated. Booking their allocation (a profit to reserves 11, to "
                  "retained earnings 12 or to dividends 465; a loss to debit retained earnings "
                  "129, or against reserves 11 or credit retained earnings 121; as the company "
                  "decides) makes CJ the year's result.");
    const wxString three = velResultGapNote(
        {45000, {{2025, 5000, true}, {2024, -30000, true}, {2023, 70000, true}}, 0});
    EXPECT_TRUE(three.Contains("the financial years 2025 (" + velCentsToCurrentLocale(5000) +
                               "), 2024 (" + velCentsToCurrentLocale(-30000) + ") and 2023 (" +
                               velCentsToCurrentLocale(70000) + "), not allocated."))
        << three;
    // What the books tie to no year.
    EXPECT_EQ(velResultGapNote({25000, {}, 25000}),
              "CJ differs from XI by " + velCentsToCurrentLocale(25000) +
                  ": account 13 still holds results of earlier financial years, not allocated. "
                  "Booking their allocation (to reserves 11, to retained earnings 12 or to "
                  "dividends 465, as the company decides) makes CJ the year's result.");
    const wxString both = velResultGapNote({15000, {{2024, -10000, true}}, 25000});
    EXPECT_TRUE(both.StartsWith("CJ differs from XI by " + velCentsToCurrentLocale(15000) +
                                ": account 13 still holds the results of the financial years "
                                "2024 (" +
                                velCentsToCurrentLocale(-10000) + "), and " +
                                velCentsToCurrentLocale(25000) +
                                " of earlier financial years, not allocated. Booking their "
                                "allocation (a profit"))
        << both;
}
} // namespace
