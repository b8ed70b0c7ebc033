// Generated trial entries of a journal page: one entry on every eligible leaf account, and one
// entry per account each followed by the balance-sheet integrity test.
#include "veljournal/velJrnCore.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velPeriodDates.h"
#include "velTranslate.h"

#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace
{
// True when the text begins with one of the prefixes, tried in the order given; an empty list
// gives false.
bool velStartsWithAny(const wxString& text, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes)
        if (text.StartsWith(prefix))
            return true;
    return false;
}

// The two generated amounts of an account, by the nature its number gives: the larger first
// for a debit account, the smaller first for a credit account, as drawn otherwise.
void velGeneratedAmounts(const wxString& number, int counter, double* first, double* second)
{
    // Both amounts are whole thousands: with counter 3, a is 0, 1000 or 2000 and b lies from 0 to
    // 19000; counter is at least 3 here, so the modulo never divides by zero.
    const double a = double(std::rand() % counter) * 1000;
    const double b = double(std::rand() % (counter + 17)) * 1000;
    if (velStartsWithAny(number, {"6", "2", "3", "5", "81", "83", "85", "87", "89"}))
    {
        *first = std::max(a, b);
        *second = std::min(a, b);
    }
    else if (velStartsWithAny(number, {"7", "1", "82", "84", "86", "88"}))
    {
        *first = std::min(a, b);
        *second = std::max(a, b);
    }
    else
    {
        *first = a;
        *second = b;
    }
}

velMouvement velGeneratedLine(int type, const wxString& number, double amount)
{
    // The amount is rounded to cents and written as C-locale text; the line has no label,
    // reference or date.
    return velMouvement(-1, type, number, velCentsToCLocale(velRoundToCents(amount)), wxString(),
                        wxString(), wxString(), wxArrayString(), wxDateTime());
}

// An entry of the working date, after the opening balance when on its day.
velArticle velGeneratedEntry(const wxDateTime& opening)
{
    velArticle entry(-1, wxString(), wxString(), wxString());
    entry.valueDate = velNewEntryDate(velUserLimitDate(), opening, velEarlyEntryDay::Kept);
    entry.setReference(velTranslate("Auto-generated"));
    return entry;
}
} // namespace

// The clock seeds the draw; the seeded overload gives the same amounts again for the same seed and
// chart.
void velJrnCore::peupler()
{
    peupler(unsigned(std::time(nullptr)));
}

void velJrnCore::peupler(unsigned seed)
{
    if (!services.frame)
    {
        wxLogError("E2662 Fenetre invalide");
        return;
    }
    std::srand(seed);
    velArticle entry = velGeneratedEntry(openingBalance());
    const wxArrayString accounts = services.frame->getLeafAccounts();
    double total = 0;
    // Counter rises for every account, skipped ones included, so an account's amount range depends
    // on its position in the chart.
    int counter = 2;
    for (const wxString& number : accounts)
    {
        ++counter;
        // 7012 and 6012 are skipped because one of them takes the balancing line at the end.
        if (velStartsWithAny(number, {"9", "18", "585", "588"}) || number == "7012" ||
            number == "6012")
            continue;
        double first = 0, second = 0;
        velGeneratedAmounts(number, counter, &first, &second);
        entry.addMouvement(velGeneratedLine(0, number, first));
        entry.addMouvement(velGeneratedLine(1, number, second));
        // The total is debits minus credits: first 5000 and second 2000 add 3000, which ends as a
        // 3000 credit on 7012; a total of 0 adds no balancing line.
        total += first - second;
    }
    if (total > 0)
        entry.addMouvement(velGeneratedLine(1, "7012", total));
    else if (total < 0)
        entry.addMouvement(velGeneratedLine(0, "6012", -total));
    addArticle(entry, true);
}

void velJrnCore::eprouver()
{
    eprouver(unsigned(std::time(nullptr)));
}

void velJrnCore::eprouver(unsigned seed)
{
    if (!services.frame)
    {
        wxLogError("E2662 Fenetre invalide");
        return;
    }
    std::srand(seed);
    const wxArrayString accounts = services.frame->getLeafAccounts();
    const wxDateTime opening = openingBalance();
    int counter = 2;
    for (const wxString& number : accounts)
    {
        // Each account gets its own entry, so the integrity test sees one account's lines at a
        // time.
        velArticle entry = velGeneratedEntry(opening);
        ++counter;
        // Accounts whose first two characters read below 25 are skipped as well: "211" reads 21
        // and is skipped, "401" reads 40 and is kept.
        if (velStartsWithAny(number, {"9", "18", "22", "25"}) ||
            velDoubleFromCLocale(number.Left(2)) < 25)
            continue;
        double first = 0, second = 0;
        velGeneratedAmounts(number, counter, &first, &second);
        // Each amount is mirrored on 120 on the other side, so every entry balances without a
        // closing line.
        entry.addMouvement(velGeneratedLine(0, number, first));
        entry.addMouvement(velGeneratedLine(1, "120", first));
        entry.addMouvement(velGeneratedLine(1, number, second));
        entry.addMouvement(velGeneratedLine(0, "120", second));
        addArticle(entry, true);
        velJrnModule* module = getModule();
        if (!module)
            return;
        // The run stops at the first account after which the test fails and names it; the entries
        // already added stay.
        if (!module->integriteBilan())
        {
            wxLogMessage("%s", velTranslate("The balance sheet integrity test fail after use account") +
                                   " " + number);
            return;
        }
    }
}
