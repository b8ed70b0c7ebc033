/*
 * Works out, year by year, how far the runs have closed the books and what balances they read.
 * velReadSIGRules collects the table's lines and all labels, from the table and from the model's
 * languages. velSIGClosingsOf uses those labels to find run entries and keeps the latest day end
 * of each year. velSIGYearEnds lists the dates at which balances are taken, and velClosingHolding
 * says whether a day lies within its year's closing. velSIGReadSumsOf totals, account by account,
 * the movements the rules read up to a closing date.
 */
#include "velSIGClosings.h"

#include "veljournal/velJrnData.h"

#include <wx/log.h>

#include <iterator>

namespace
{
wxDateTime velDayEnd(const wxDateTime& day)
{
    wxDateTime end = day;
    end.SetHour(23).SetMinute(59).SetSecond(59).SetMillisecond(999);
    return end;
}

// An entry counts only when it exists, is not deleted, has movements and has a valid value date;
// every pass below filters with this.
bool velCounts(const velArticle* entry)
{
    return entry && !entry->deleted && entry->hasMouvements() && entry->valueDate.IsValid();
}
} // namespace

// Empty prefixes are skipped because StartsWith("") would match every account.
bool velSIGRules::reads(const wxString& account) const
{
    for (const velSIGLine& line : lines)
        for (const wxString& prefix : line.prefixes)
            if (!prefix.empty() && account.StartsWith(prefix))
                return true;
    return false;
}

// The first line whose num (other than "13") starts the account decides. reads then checks every
// line's prefixes, so the order of lines does not change the result.
bool velSIGRules::carries(const wxString& account) const
{
    for (const velSIGLine& line : lines)
        if (!line.num.empty() && line.num != "13" && account.StartsWith(line.num))
            return reads(account);
    return false;
}

velSIGRules velReadSIGRules(const wxXmlNode* sig, const wxString& modelFolder,
                            const wxString& modelCode)
{
    // These are passed to velReadSIGLine for a missing num, ref and prefix, in that order.
    static const char* const codes[3] = {"24jm", "24jn", "24jo"};
    velSIGRules rules;
    {
        wxLogNull quiet; // the run itself reports a damaged table
        for (const wxXmlNode* article = sig ? sig->GetChildren() : nullptr; article;
             article = article->GetNext())
            if (article->GetType() == wxXML_ELEMENT_NODE && article->GetName() == "article")
                rules.lines.push_back(velReadSIGLine(article, codes));
    }
    // The table's own labels come first, then each model label not already present.
    rules.labels = velSIGLabels(sig);
    for (const wxString& label : velSIGModelLabels(modelFolder, modelCode))
        if (rules.labels.Index(label) == wxNOT_FOUND)
            rules.labels.Add(label);
    return rules;
}

velSIGClosings velSIGClosingsOf(const std::vector<const velArticle*>& entries,
                                const wxArrayString& runLabels,
                                const std::vector<const velArticle*>& earlierClosings)
{
    velSIGClosings closings;
    // Keeps, for the year of each value date, the latest day end seen. Entries on 30 June and 31
    // December of one year leave that year at 31 December 23:59:59.999.
    const auto add = [&closings](const velArticle& entry) {
        const wxDateTime end = velDayEnd(entry.valueDate);
        wxDateTime& latest = closings[end.GetYear()];
        if (!latest.IsValid() || end.IsLaterThan(latest))
            latest = end;
    };
    // New entries must also be recognised as a run's; earlier closings only need to pass
    // velCounts.
    for (const velArticle* entry : entries)
        if (velCounts(entry) && velIsSIGRunEntry(*entry, runLabels))
            add(*entry);
    for (const velArticle* entry : earlierClosings)
        if (velCounts(entry))
            add(*entry);
    return closings;
}

// Invalid dates give an empty list. Each year from the first balance up to, but not including, the
// working year ends on 31 December. The working year ends at the working day's end, unless it is
// held closed at 31 December after that day. With ignoreLast, it appears only when closed at year
// end or when the working date has reached it. Held years after the working year follow, with
// their closing dates.
std::vector<wxDateTime> velSIGYearEnds(const wxDateTime& firstBalanceDate,
                                       const wxDateTime& workingDate, bool ignoreLast,
                                       const velSIGClosings& held)
{
    std::vector<wxDateTime> ends;
    if (!firstBalanceDate.IsValid() || !workingDate.IsValid())
        return ends;
    const int firstYear = firstBalanceDate.GetYear();
    const int workingYear = workingDate.GetYear();
    const auto yearEnd = [](int year) {
        return wxDateTime(31, wxDateTime::Dec, year, 23, 59, 59, 999);
    };
    for (int year = firstYear; year < workingYear; ++year)
        ends.push_back(yearEnd(year));
    if (workingYear >= firstYear)
    {
        const wxDateTime end = yearEnd(workingYear);
        const auto found = held.find(workingYear);
        const bool closedAtEnd = found != held.end() && found->second == end;
        const wxDateTime workingDayEnd = velDayEnd(workingDate);
        if (!ignoreLast)
            ends.push_back(closedAtEnd && workingDayEnd.IsEarlierThan(end) ? end : workingDayEnd);
        else if (closedAtEnd || !end.IsLaterThan(workingDate))
            ends.push_back(end);
    }
    for (const auto& [year, closing] : held)
        if (year > workingYear && year >= firstYear)
            ends.push_back(closing);
    return ends;
}

// Returns a pointer to the day's year closing only when the day is not later than it. Invalid
// days, years without a closing, and later days give null.
const wxDateTime* velClosingHolding(const velSIGClosings& closings, const wxDateTime& day)
{
    if (!day.IsValid())
        return nullptr;
    const auto found = closings.find(day.GetYear());
    if (found == closings.end() || day.IsLaterThan(found->second))
        return nullptr;
    return &found->second;
}

velSIGReadSums velSIGReadSumsOf(const std::vector<const velArticle*>& entries,
                                const velSIGRules& rules, int year,
                                const wxDateTime& closedTo)
{
    velSIGReadSums sums;
    // Remembers rules.reads per account, so each number is tested against the prefixes once.
    std::map<wxString, bool> read; // accounts are few, lines many
    for (const velArticle* entry : entries)
    {
        // Entries from another year, or dated after closedTo, add nothing.
        if (!velCounts(entry) || entry->valueDate.GetYear() != year ||
            entry->valueDate.IsLaterThan(closedTo))
            continue;
        for (size_t i = 0; i < entry->mouvements.GetCount(); ++i)
        {
            const velMouvement& line = entry->mouvements[i];
            const wxString number = line.getNumber();
            const auto known = read.find(number);
            if (!(known != read.end() ? known->second : (read[number] = rules.reads(number))))
                continue;
            // Type 0 adds and any other type subtracts: a type-0 line of 1500 cents and a type-1
            // line of 500 leave 1000.
            sums[number] += line.type == 0 ? line.getCents() : -line.getCents();
        }
    }
    // Accounts whose lines cancel to zero are dropped, so the result holds only accounts with a
    // residue.
    for (auto it = sums.begin(); it != sums.end();)
        it = it->second == 0 ? sums.erase(it) : std::next(it);
    return sums;
}
