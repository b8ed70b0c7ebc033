// What SIG runs closed, read from the entries they wrote, and what their lines read: one rule
// for the run that rebuilds the closings and for the notice that a closing no longer follows
// its entries.
#pragma once

#include "velSIGArticle.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <map>
#include <vector>

class velArticle;

/// The model's SIG lines and the labels a run's entry may bear.
struct velSIGRules
{
    std::vector<velSIGLine> lines;
    wxArrayString labels;

    /// Whether a line closes the account by its balance: one of its prefixes begins it.
    bool reads(const wxString& account) const;
    /// Whether the account is one a line writes and a later line reads by its balance (a
    /// line's own account other than the result's "13", as 132 to 138).
    bool carries(const wxString& account) const;
};

/// The lines of the "sig" table (damaged ones read quietly, as the run reports them) and the
/// labels of the table's lines and of the model's in each of its languages (velSIGModelLabels).
velSIGRules velReadSIGRules(const wxXmlNode* sig, const wxString& modelFolder,
                            const wxString& modelCode);

/// The exercises closed by a run, by year: the day each was closed to, at the day's
/// 23:59:59.999 (the latest, when a year holds closings of several days).
using velSIGClosings = std::map<int, wxDateTime>;

/// The closings the entries tell: those a run wrote (velIsSIGRunEntry under the labels) and
/// those given as earlier closings; deleted entries and entries without lines tell nothing.
velSIGClosings velSIGClosingsOf(const std::vector<const velArticle*>& entries,
                                const wxArrayString& runLabels,
                                const std::vector<const velArticle*>& earlierClosings = {});

/// The cut-offs of a SIG run from the opening balance's year, each a day's 23:59:59.999, read
/// from the closings earlier runs wrote:
///   exercise                 write (up to the working day)         ignoreLast (complete ones)
///   before the working day's its 31 December                       its 31 December
///   the working day's        the working day; its 31 December      its 31 December when held
///                            when held there and not passed        there or passed; else none
///   after the working day's  the held closing's day; none unheld   the same
std::vector<wxDateTime> velSIGYearEnds(const wxDateTime& firstBalanceDate,
                                       const wxDateTime& workingDate, bool ignoreLast,
                                       const velSIGClosings& held = {});

/// The closing whose exercise holds the day, when the day is not after it; null otherwise.
const wxDateTime* velClosingHolding(const velSIGClosings& closings, const wxDateTime& day);

/// What a closing reads: for each account a SIG line reads, the sum in cents (debits
/// positive) of the lines of the entries dated in the exercise up to the closing's day.
using velSIGReadSums = std::map<wxString, std::int64_t>;

/// The sums of the entries (deleted ones and those without lines left out) over the closing of
/// the year, the day given; accounts whose lines cancel out are left out.
velSIGReadSums velSIGReadSumsOf(const std::vector<const velArticle*>& entries,
                                const velSIGRules& rules, int year,
                                const wxDateTime& closedTo);
