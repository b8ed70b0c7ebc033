#include "velResultGap.h"

#include "velAmount.h"
#include "velTranslate.h"

#include <cstdlib>

velResultGap velFindResultGap(std::int64_t cj, std::int64_t xi, int year,
                              const std::vector<std::int64_t>& earlier)
{
    velResultGap gap;
    gap.cents = cj - xi;
    if (gap.cents == 0)
        return gap;
    // The latest results are the ones still waiting for their allocation: the fewest latest
    // years that make the gap; else the first that go beyond it, the last one in part.
    std::vector<velHeldResult> read;
    std::vector<std::int64_t> sums;
    std::int64_t held = 0;
    for (size_t i = 0; i < earlier.size(); ++i)
        if (earlier[i] != 0)
        {
            read.push_back({year - 1 - int(i), true});
            sums.push_back(held += earlier[i]);
        }
    for (size_t k = 0; k < sums.size(); ++k)
        if (sums[k] == gap.cents)
        {
            gap.years.assign(read.begin(), read.begin() + long(k) + 1);
            return gap;
        }
    for (size_t k = 0; k < sums.size(); ++k)
        if ((sums[k] < 0) == (gap.cents < 0) && std::llabs(sums[k]) > std::llabs(gap.cents))
        {
            gap.years.assign(read.begin(), read.begin() + long(k) + 1);
            gap.years.back().whole = false;
            return gap;
        }
    gap.years = read;
    // What the results read do not explain comes from before them.
    gap.before = gap.years.empty() ? year : gap.years.back().year;
    return gap;
}

namespace
{
// "2024", "2025 (en partie)", and before the first year read "antérieur à 2024".
wxString velYearsText(const velResultGap& gap)
{
    wxArrayString years;
    for (const velHeldResult& held : gap.years)
        years.Add(held.whole ? wxString::Format("%d", held.year)
                             // TRANSLATORS: %d is a year whose result is on 13 only in part.
                             : wxString::Format(velTranslate("%d (in part)"), held.year));
    if (gap.before)
        // TRANSLATORS: %d is the earliest year whose result was read.
        years.Add(wxString::Format(velTranslate("before %d"), gap.before));
    wxString text;
    for (size_t i = 0; i + 1 < years.size(); ++i)
        text << (i ? ", " : "") << years[i];
    // TRANSLATORS: the years before the last one, then the last one.
    return text.empty() ? years.Last()
                        : wxString::Format(velTranslate("%s and %s"), text, years.Last());
}
} // namespace

wxString velResultGapNote(const velResultGap& gap)
{
    if (gap.cents == 0)
        return wxString();
    const size_t count = gap.years.size() + (gap.before ? 1 : 0);
    // TRANSLATORS: %1$s is the amount by which CJ differs from XI, %2$s the years.
    const wxString text =
        count == 1 ? velTranslate("CJ differs from XI by %1$s: account 13 still holds the result "
                                  "of the financial year %2$s, not allocated. Booking its "
                                  "allocation (to reserves 11, to retained earnings 12 or to "
                                  "dividends 465, as the company decides) makes CJ the year's "
                                  "result.")
                   : velTranslate("CJ differs from XI by %1$s: account 13 still holds the "
                                  "results of the financial years %2$s, not allocated. Booking "
                                  "their allocation (to reserves 11, to retained earnings 12 or "
                                  "to dividends 465, as the company decides) makes CJ the year's "
                                  "result.");
    return wxString::Format(text, velCentsToCurrentLocale(gap.cents), velYearsText(gap));
}
