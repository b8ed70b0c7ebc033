// The part of the balance sheet's net result (CJ, account 13 with the year's income) that is
// not the income statement's result (XI): earlier results not yet allocated, or allocated short.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

/// An earlier exercise whose result is still, wholly or in part, on account 13.
struct velHeldResult
{
    int year = 0;
    bool whole = true;
};

struct velResultGap
{
    std::int64_t cents = 0;            // CJ less XI, as the pages show them (a profit positive)
    std::vector<velHeldResult> years;  // the latest first
    int before = 0;                    // when set, the gap also holds results of years before it
};

/// The gap between CJ and XI of the exercise `year`, both in cents as shown, and the earlier
/// exercises it comes from: the latest results first, as allocations take the oldest first.
/// `earlier` holds the results of year-1 and year-2. No gap gives cents 0 and no year.
velResultGap velFindResultGap(std::int64_t cj, std::int64_t xi, int year,
                              const std::vector<std::int64_t>& earlier);

/// The line the statements show under CJ and XI, in the interface's language; empty without a
/// gap.
wxString velResultGapNote(const velResultGap& gap);
