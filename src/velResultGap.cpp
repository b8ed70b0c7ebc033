#include "velResultGap.h"

#include "velAmount.h"
#include "velOperation.h"
#include "velTranslate.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace
{
// Where a result waits for its allocation: a profit on 131 or 1301, a loss on 139 or 1309.
bool velProfitSide(const wxString& account)
{
    return account.StartsWith("131") || account.StartsWith("1301");
}
bool velLossSide(const wxString& account)
{
    return account.StartsWith("139") || account.StartsWith("1309");
}
bool velIncomeAccount(const wxString& account)
{
    return account.StartsWith("6") || account.StartsWith("7") || account.StartsWith("8");
}

// An earlier year's result in cents, each part positive: the profit and the loss left on 13,
// and (a profit positive) what of its income accounts no run closed.
struct velYearResult
{
    std::int64_t profit = 0;
    std::int64_t loss = 0;
    std::int64_t unclosed = 0;
    bool allocated = false;
};
using velYearResults = std::map<int, velYearResult>;

// Takes the amount from the oldest results of that side still there.
void velAllocate(velYearResults& results, std::int64_t velYearResult::*side,
                 std::int64_t amount)
{
    for (auto& [year, result] : results)
    {
        const std::int64_t taken = std::min(amount, result.*side);
        if (taken <= 0)
            continue;
        result.*side -= taken;
        result.allocated = true;
        amount -= taken;
        if (amount == 0)
            return;
    }
}

// What one entry that no run wrote does to the results waiting on 13: the net debit of the
// profits' accounts, the net credit of the losses'. Moves within a side net to nothing.
struct velEntryOnResults
{
    const void* entry;
    std::int64_t profitDebit = 0;
    std::int64_t lossCredit = 0;
};
} // namespace

velResultGap velFindResultGap(std::int64_t cj, std::int64_t xi, int year,
                              const std::vector<velBookLine>& lines)
{
    velResultGap gap;
    gap.cents = cj - xi;
    if (gap.cents == 0)
        return gap;
    std::vector<const velBookLine*> ordered;
    for (const velBookLine& line : lines)
        ordered.push_back(&line);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const velBookLine* a, const velBookLine* b) {
                         return velDateTimeCompare(a->date, b->date) < 0;
                     });
    velYearResults results;
    std::vector<velEntryOnResults> entries;
    std::unordered_map<const void*, size_t> entryAt;
    for (const velBookLine* line : ordered)
    {
        const wxString& account = line->account;
        const bool thirteen = account.StartsWith("13");
        if (!thirteen && !velIncomeAccount(account))
            continue;
        // The year's own result is XI; what allocates an earlier one within it still counts.
        if (line->year >= year && (!thirteen || line->byRun))
            continue;
        velYearResult& result = results[line->year];
        if (!line->entry)
        {
            if (!thirteen)
                result.unclosed -= line->cents; // books taken over during that exercise
            else if (line->cents < 0)
                result.profit -= line->cents;
            else
                result.loss += line->cents;
            continue;
        }
        if (line->byRun)
        {
            if (velProfitSide(account) && line->cents < 0)
                result.profit -= line->cents;
            else if (velLossSide(account) && line->cents > 0)
                result.loss += line->cents;
            else
                result.unclosed -= line->cents; // what it closes, through 132 to 138
            continue;
        }
        if (!thirteen)
        {
            result.unclosed -= line->cents;
            continue;
        }
        // The other accounts of 13 typed by hand: the books do not say whose result it is.
        if (!velProfitSide(account) && !velLossSide(account))
            continue;
        const auto found = entryAt.emplace(line->entry, entries.size());
        if (found.second)
            entries.push_back({line->entry});
        velEntryOnResults& on = entries[found.first->second];
        (velProfitSide(account) ? on.profitDebit : on.lossCredit) +=
            velProfitSide(account) ? line->cents : -line->cents;
    }
    for (const velEntryOnResults& on : entries)
    {
        if (on.profitDebit > 0)
            velAllocate(results, &velYearResult::profit, on.profitDebit);
        if (on.lossCredit > 0)
            velAllocate(results, &velYearResult::loss, on.lossCredit);
    }
    std::int64_t named = 0;
    for (auto held = results.rbegin(); held != results.rend(); ++held)
    {
        const velYearResult& result = held->second;
        const std::int64_t left = result.profit - result.loss + result.unclosed;
        if (left == 0)
            continue;
        gap.years.push_back({held->first, left, !result.allocated});
        named += left;
    }
    gap.earlier = gap.cents - named;
    return gap;
}

namespace
{
// "2025", "2025 (in part)"; with amounts "2026 (2,899,999.50)", "2025 (in part, -500,000)".
wxString velYearText(const velHeldResult& held, bool withAmount)
{
    if (!withAmount)
        return held.whole ? wxString::Format("%d", held.year)
                          // TRANSLATORS: %d is a year whose result is left only in part.
                          : wxString::Format(velTranslate("%d (in part)"), held.year);
    const wxString amount = velCentsToCurrentLocale(held.cents);
    return held.whole ? wxString::Format("%d (%s)", held.year, amount)
                      // TRANSLATORS: a year whose result is left only in part, then the part.
                      : wxString::Format(velTranslate("%d (in part, %s)"), held.year, amount);
}

// The years, the latest first: "2026, 2025 and 2024".
wxString velYearsText(const velResultGap& gap)
{
    const bool amounts = gap.years.size() > 1 || gap.earlier != 0;
    wxArrayString years;
    for (const velHeldResult& held : gap.years)
        years.Add(velYearText(held, amounts));
    wxString text;
    for (size_t i = 0; i + 1 < years.size(); ++i)
        text << (i ? ", " : "") << years[i];
    // TRANSLATORS: the years before the last one, then the last one.
    return text.empty() ? years.Last()
                        : wxString::Format(velTranslate("%s and %s"), text, years.Last());
}

// What booking the allocation of the results left does: a profit goes to 11, 12 or 465, a
// loss to 129 or against 11 or 121.
wxString velAllocationAdvice(const velResultGap& gap)
{
    bool profit = gap.earlier > 0, loss = gap.earlier < 0;
    for (const velHeldResult& held : gap.years)
        (held.cents > 0 ? profit : loss) = true;
    const bool one = gap.years.size() == 1 && gap.earlier == 0;
    if (profit && loss)
        return velTranslate("Booking their allocation (a profit to reserves 11, to retained "
                            "earnings 12 or to dividends 465; a loss to debit retained earnings "
                            "129, or against reserves 11 or credit retained earnings 121; as "
                            "the company decides) makes CJ the year's result.");
    if (loss)
        return one ? velTranslate("Booking its allocation (to debit retained earnings 129, or "
                                  "against reserves 11 or credit retained earnings 121, as the "
                                  "company decides) makes CJ the year's result.")
                   : velTranslate("Booking their allocation (to debit retained earnings 129, or "
                                  "against reserves 11 or credit retained earnings 121, as the "
                                  "company decides) makes CJ the year's result.");
    return one ? velTranslate("Booking its allocation (to reserves 11, to retained earnings 12 "
                              "or to dividends 465, as the company decides) makes CJ the year's "
                              "result.")
               : velTranslate("Booking their allocation (to reserves 11, to retained earnings "
                              "12 or to dividends 465, as the company decides) makes CJ the "
                              "year's result.");
}
} // namespace

wxString velResultGapNote(const velResultGap& gap)
{
    if (gap.cents == 0)
        return wxString();
    const wxString difference = velCentsToCurrentLocale(gap.cents);
    wxString held;
    if (gap.years.empty())
        // TRANSLATORS: %s is the amount by which CJ differs from XI.
        held = wxString::Format(velTranslate("CJ differs from XI by %s: account 13 still holds "
                                             "results of earlier financial years, not "
                                             "allocated."),
                                difference);
    else if (gap.earlier != 0)
        // TRANSLATORS: %1$s is the amount by which CJ differs from XI, %2$s the years, each
        // with its amount, %3$s the amount of years the books do not name.
        held = wxString::Format(velTranslate("CJ differs from XI by %1$s: account 13 still "
                                             "holds the results of the financial years %2$s, "
                                             "and %3$s of earlier financial years, not "
                                             "allocated."),
                                difference, velYearsText(gap),
                                velCentsToCurrentLocale(gap.earlier));
    else if (gap.years.size() == 1)
        // TRANSLATORS: %1$s is the amount by which CJ differs from XI, %2$s the year.
        held = wxString::Format(velTranslate("CJ differs from XI by %1$s: account 13 still "
                                             "holds the result of the financial year %2$s, not "
                                             "allocated."),
                                difference, velYearsText(gap));
    else
        // TRANSLATORS: %1$s is the amount by which CJ differs from XI, %2$s the years.
        held = wxString::Format(velTranslate("CJ differs from XI by %1$s: account 13 still "
                                             "holds the results of the financial years %2$s, "
                                             "not allocated."),
                                difference, velYearsText(gap));
    return held + " " + velAllocationAdvice(gap);
}
