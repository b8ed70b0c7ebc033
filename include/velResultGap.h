// The part of the balance sheet's net result (CJ, account 13 with the year's income) that is
// not the income statement's result (XI): earlier results not yet allocated, or allocated short,
// read year by year from the books.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

/// One line of the books on account 13 or on an income account (classes 6 to 8).
struct velBookLine
{
    int year = 0;                // the exercise of its value date; an opening's line on 13 is
                                 // the result of the exercise before the opening
    wxDateTime date;             // allocations are taken in this order (equal ones as given)
    wxString account;
    std::int64_t cents = 0;      // debit positive, credit negative
    const void* entry = nullptr; // the lines of one entry share it; null for the opening's
    bool byRun = false;          // a SIG run's closing
};

/// An earlier exercise whose result is still, wholly or in part, in CJ.
struct velHeldResult
{
    int year = 0;
    std::int64_t cents = 0; // what is left of it, a profit positive
    bool whole = true;      // nothing of it was allocated
};

struct velResultGap
{
    std::int64_t cents = 0;           // CJ less XI, as the pages show them (a profit positive)
    std::vector<velHeldResult> years; // the latest first
    std::int64_t earlier = 0;         // what the books tie to no year, a profit positive
};

/// The gap between CJ and XI of the exercise `year`, both in cents as shown, and the earlier
/// exercises it comes from, read from the lines of the books up to the end of `year`:
/// profits stay on 131 (or 1301) and losses on 139 (or 1309) until an entry that no run wrote
/// debits the former or credits the latter, which allocates the oldest result of its side still
/// there. A year's result is what its run closings wrote there, with what of the year's income
/// accounts no run closed; the opening's amounts on 13 are the results of the exercise before
/// it. What the books do not tie to a year is `earlier`. No gap gives cents 0 and no year.
velResultGap velFindResultGap(std::int64_t cj, std::int64_t xi, int year,
                              const std::vector<velBookLine>& lines);

/// The line the statements show under CJ and XI, in the interface's language; empty without a
/// gap.
wxString velResultGapNote(const velResultGap& gap);
