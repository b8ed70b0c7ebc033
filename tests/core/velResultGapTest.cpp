// Why the balance sheet's net result differs from the income statement's: the earlier results
// still on account 13, named by year, and the line the statements show.
#include "velResultGap.h"

#include "velTranslate.h"

#include <gtest/gtest.h>

namespace
{
struct velGapCase
{
    const char* what;
    std::int64_t cj, xi;
    std::vector<std::int64_t> earlier; // results of year-1, year-2, in cents
    const char* years;                 // "2024", "2025~" for in part, "<2024" for before
};

wxString velYears(const velResultGap& gap)
{
    wxString text;
    for (const velHeldResult& held : gap.years)
        text << (text.empty() ? "" : " ") << held.year << (held.whole ? "" : "~");
    if (gap.before)
        text << (text.empty() ? "" : " ") << "<" << gap.before;
    return text;
}

class velResultGapCases : public testing::TestWithParam<velGapCase>
{
};

TEST_P(velResultGapCases, NamesTheEarlierResultsStillOnThirteen)
{
    const velGapCase& c = GetParam();
    const velResultGap gap = velFindResultGap(c.cj, c.xi, 2025, c.earlier);
    EXPECT_EQ(gap.cents, c.cj - c.xi) << c.what;
    EXPECT_EQ(velYears(gap), c.years) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    velTable, velResultGapCases,
    testing::Values(
        velGapCase{"CJ is XI", 150, 150, {-80, 40}, ""},
        // 2024's loss not allocated, 2025's profit of the same amount: CJ blank.
        velGapCase{"last year's loss, wholly", 0, 235, {-235, 0}, "2024"},
        // An allocation booked short: part of 2024's loss is left.
        velGapCase{"last year's loss, in part", 451, 501, {-452, 0}, "2024~"},
        velGapCase{"two years wholly", 100, 0, {60, 40}, "2024 2023"},
        velGapCase{"a profit and a loss left", -60, 0, {40, -100}, "2024 2023"},
        velGapCase{"the second year in part", 90, 0, {60, 40}, "2024 2023~"},
        // A profit then a loss, both left: their sum, not the last year in part.
        velGapCase{"a profit over a loss, both left", 35, 0, {190, -155}, "2024 2023"},
        velGapCase{"a year without a result skipped", -30, 0, {0, -30}, "2023"},
        velGapCase{"more than the years read", 130, 0, {60, 40}, "2024 2023 <2023"},
        // An opening balance on 13 of books begun this year: no earlier year to name.
        velGapCase{"books taken over with a result", 500, 200, {0, 0}, "<2025"},
        velGapCase{"a gap against the last result's side", 50, 0, {-20, 10}, "2024 2023 <2023"}),
    [](const testing::TestParamInfo<velGapCase>& info) { return std::to_string(info.index); });

TEST(velResultGapNote, SaysTheDifferenceTheYearsAndTheAllocation)
{
    EXPECT_TRUE(velResultGapNote(velFindResultGap(100, 100, 2025, {})).empty());
    const wxString one = velResultGapNote(velFindResultGap(0, 235000000, 2026, {-235000000, 0}));
    EXPECT_TRUE(one.StartsWith("CJ differs from XI by -2")) << one;
    EXPECT_TRUE(one.Contains("the result of the financial year 2025, not allocated")) << one;
    EXPECT_TRUE(one.Contains("to reserves 11, to retained earnings 12 or to dividends 465"))
        << one;
    const wxString two = velResultGapNote(velFindResultGap(90, 0, 2026, {60, 40}));
    EXPECT_TRUE(two.Contains("the results of the financial years 2025 and 2024 (in part)"))
        << two;
}
} // namespace
