/*
 * Builds the XML trees of the two balance reports from a list of accounts. Each walks the accounts
 * once, skips those outside the balance or the filter, and appends one compte element per account
 * kept. A shared velBalanceTotals reads each account's opening balance and sums the opening and
 * final columns in cents. velBalanceToXml sums one movement column over a single window, while
 * velBalanceAgeToXml sums one column per month from velMakeBalPeriods. The root's totals are added
 * once every account has been seen.
 */
#include "velBalance/velBalanceXml.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velXml.h"

#include <algorithm>
#include <cmath>

namespace
{
// The criteria of the operations dated from start to end, both included.
wxArrayString velWindowCriteria(const wxDateTime& start, const wxDateTime& end)
{
    wxArrayString criteria;
    criteria.Add("min-date:" + velDateTimeToString(start));
    criteria.Add("max-date:" + velDateTimeToString(end));
    criteria.Add("flux:true");
    return criteria;
}

// A column total in cents; "counted" once an account has added its share, even a nil one.
struct velColumnTotal
{
    std::int64_t cents = 0;
    bool counted = false;
};

void velAddToTotal(velColumnTotal& total, std::int64_t cents)
{
    total.cents += cents;
    total.counted = true;
}

// The cents of an account's total text (64 bits hold every sum of amounts).
std::int64_t velTotalCents(const wxString& text)
{
    std::int64_t cents = 0;
    velReadTotalCents(text, &cents);
    return cents;
}

// Adds the attribute unless the total is the text "0".
void velAddTotal(wxXmlNode& node, const wxString& name, const wxString& total)
{
    // The text itself is compared, so a nil total written any other way than "0" is still added.
    if (total != "0")
        node.AddAttribute(name, velCToCurrentLocale(total));
}

// Adds the attribute unless the total is nil; a total that no account counted in is present
// and reads "0".
void velAddTotal(wxXmlNode& node, const wxString& name, const velColumnTotal& total)
{
    // Example: with no account counted, the total is added; once accounts have added only 0 cents,
    // it is left out.
    if (!total.counted || total.cents != 0)
        node.AddAttribute(name, velCentsToCurrentLocale(total.cents));
}

// What both balances compute for an account: its balance at the columns' start and the
// opening and final totals.
class velBalanceTotals
{
public:
    velBalanceTotals() : m_start(velBalanceStart()) {}

    /// The signed balance at the columns' start, the opening counted by its date.
    double openingOf(const velAccount& account) const
    {
        // velBalanceStart is the later of the two starts: when the user's start is inside the
        // exercise the balance at the period start is read, and when it is before the exercise the
        // start is the exercise start and getSoldeANouveauAsDouble is read instead.
        return m_start.IsEqualTo(velUserStartDate()) ? account.getSoldeDebutPeriodeAsDouble(m_none)
                                                   : account.getSoldeANouveauAsDouble(m_none);
    }

    /// Whether the account belongs to the balance: an operation from the bound on, or a
    /// balance at the columns' start.
    bool includes(const velAccount& account, const wxDateTime& bound) const
    {
        const auto& operations = account.operations;
        return std::any_of(operations.begin(), operations.end(),
                           [&](const velOperation& operation) {
                               // Operations have no upper bound here: one dated after the working
                               // date also brings the account in.
                               return !velIsBefore(operation.date, bound);
                           })
               || openingOf(account) != 0.0;
    }

    /// Adds the account to the opening and final totals; answers its opening balance.
    double accumulate(const velAccount& account)
    {
        // Both sides are written back at each account, the side without share included.
        const double opening = openingOf(account);
        // Example: an opening of -150.25 gives -15025 cents, so 0 goes to initialDebit and 15025
        // to initialCredit; both totals count the account.
        const std::int64_t openingCents = velRoundToCents(opening);
        velAddToTotal(initialDebit, openingCents > 0 ? openingCents : 0);
        velAddToTotal(initialCredit, openingCents < 0 ? -openingCents : 0);
        const std::int64_t final = velTotalCents(account.getSoldeFinal(m_none));
        // Type 0 is debit; any other type puts the final balance in the credit column.
        const bool debit = account.getTypeSoldeFinal(m_none) == 0;
        velAddToTotal(finalDebit, debit ? final : 0);
        velAddToTotal(finalCredit, debit ? 0 : final);
        return opening;
    }

    /// The opening attributes of an account's element.
    void addOpening(wxXmlNode& compte, const velAccount& account, double opening) const
    {
        compte.AddAttribute("number", account.number);
        compte.AddAttribute("name", account.name);
        compte.AddAttribute("typeSoldeANouveau", velSoldeTypeText(velSideOf(opening)));
        const std::int64_t cents = velRoundToCents(opening);
        // The amount is written without its sign; the sign only picks typeSoldeANouveau.
        compte.AddAttribute("soldeANouveau", velCentsToCurrentLocale(cents < 0 ? -cents : cents));
    }

    const wxArrayString& none() const { return m_none; }
    const wxDateTime& start() const { return m_start; }

    velColumnTotal initialDebit, initialCredit, finalDebit, finalCredit;

private:
    const wxArrayString m_none;
    const wxDateTime m_start;
};
} // namespace

velBalPeriod::velBalPeriod(const wxDateTime& start, const wxDateTime& end)
    : m_start(start), m_end(end)
{
}

void velBalPeriod::addDebit(const wxString& amount)
{
    m_debit += velTotalCents(amount);
}

void velBalPeriod::addCredit(const wxString& amount)
{
    m_credit += velTotalCents(amount);
}

wxString velBalPeriod::getStartAsString() const
{
    return velDateTimeToString(m_start);
}

wxString velBalPeriod::getEndAsString() const
{
    return velDateTimeToString(m_end);
}

wxString velBalPeriod::getName() const
{
    // Only the end's month is named. A period covering its whole month shows just that name;
    // otherwise the days follow, so a period from 15 to 31 March reads as March's name followed by
    // "( 15 - 31 )".
    const wxString month = wxDateTime::GetMonthName(m_end.GetMonth(), wxDateTime::Name_Full);
    const bool wholeMonth =
        m_start.GetDay() == 1
        && m_end.GetDay() == wxDateTime::GetNumberOfDays(m_end.GetMonth(), m_end.GetYear());
    if (wholeMonth)
        return month;
    return wxString::Format("%s ( %d - %d )", month, m_start.GetDay(), m_end.GetDay());
}

wxDateTime velBalanceStart()
{
    return velIsBefore(velUserStartDate(), velExerciseStart()) ? velExerciseStart()
                                                               : velUserStartDate();
}

// Appends to periods without clearing it.
void velMakeBalPeriods(wxVector<velBalPeriod>& periods)
{
    // The last day of the date's month at 00:00, but never after the working date; then that
    // day's last instant.
    const auto monthEnd = [](const wxDateTime& date) {
        wxDateTime end = date;
        end.SetToLastMonthDay(date.GetMonth(), date.GetYear());
        end.ResetTime();
        // The cap makes the last period stop at the working date: with a limit of 10 March, 31
        // March becomes 10 March.
        if (end.IsLaterThan(velUserLimitDate()))
            end = velUserLimitDate();
        return velEndOfDay(end);
    };
    wxDateTime start = velBalanceStart();
    wxDateTime end = monthEnd(start);
    // At least one period is always pushed, and the loop ends once the working date is not later
    // than a period's end. Example: a start of 15 January and a limit of 10 March give 15–31
    // January, all of February, and 1–10 March.
    for (;;)
    {
        periods.push_back(velBalPeriod(start, end));
        if (!velUserLimitDate().IsLaterThan(end))
            break;
        // end is the last instant of a day, so one day later with the time reset is the next day's
        // midnight.
        start = end + wxDateSpan::Day();
        start.ResetTime();
        end = monthEnd(end + wxDateSpan::Day());
    }
}

wxXmlNode* velBalanceToXml(const velAccountView& accounts, const wxString& filter)
{
    auto* balance = new wxXmlNode(wxXML_ELEMENT_NODE, "balance");
    velBalanceTotals totals;
    // One window, from the balance start to the end of the working day, gives every account's
    // movement columns.
    const wxArrayString period = velWindowCriteria(totals.start(), velEndOfDay(velUserLimitDate()));
    const wxString lowerFilter = filter.Lower();
    velColumnTotal movementDebit, movementCredit;
    velChildAppender children(balance);
    for (const velAccount* account : accounts)
    {
        // The bound is the balance start: an account with neither an operation from then on nor an
        // opening balance is left out.
        if (!totals.includes(*account, totals.start())
            || !velAccountMatchesFilter(*account, lowerFilter))
            continue;
        const double opening = totals.accumulate(*account);
        const wxString debit = account->getTotalDebit(period);
        const wxString credit = account->getTotalCredit(period);
        // The column totals are summed from the same texts written on the account, so each root
        // total matches its column.
        velAddToTotal(movementDebit, velTotalCents(debit));
        velAddToTotal(movementCredit, velTotalCents(credit));

        auto* compte = new wxXmlNode(wxXML_ELEMENT_NODE, "compte");
        totals.addOpening(*compte, *account, opening);
        velAddTotal(*compte, "totalDebit", debit);
        velAddTotal(*compte, "totalCredit", credit);
        compte->AddAttribute("typeSoldeFinal",
                             velSoldeTypeText(account->getTypeSoldeFinal(totals.none())));
        // The final balance is read without criteria, unlike the movement totals, which are
        // limited to the window.
        compte->AddAttribute("soldeFinal",
                             velCToCurrentLocale(account->getSoldeFinal(totals.none())));
        children.append(compte);
    }
    velAddTotal(*balance, "totalSoldeInitialDebit", totals.initialDebit);
    velAddTotal(*balance, "totalSoldeInitialCredit", totals.initialCredit);
    velAddTotal(*balance, "totalMouvementDebit", movementDebit);
    velAddTotal(*balance, "totalMouvementCredit", movementCredit);
    velAddTotal(*balance, "totalSoldeFinalDebit", totals.finalDebit);
    velAddTotal(*balance, "totalSoldeFinalCredit", totals.finalCredit);
    return balance;
}

wxXmlNode* velBalanceAgeToXml(const velAccountView& accounts, const wxString& filter)
{
    auto* aged = new wxXmlNode(wxXML_ELEMENT_NODE, "balance_age");
    velBalanceTotals totals;
    wxVector<velBalPeriod> periods;
    velMakeBalPeriods(periods);
    // One criteria list per period, built once and read by index alongside periods for every
    // account.
    std::vector<wxArrayString> criteria;
    for (const velBalPeriod& period : periods)
        criteria.push_back(velWindowCriteria(period.getStart(), period.getEnd()));
    const wxString lowerFilter = filter.Lower();
    velChildAppender children(aged);
    for (const velAccount* account : accounts)
    {
        // Here the bound is the exercise start, so an account whose only operations fall between
        // the exercise start and a later balance start appears here but not in the plain balance.
        if (!totals.includes(*account, velExerciseStart())
            || !velAccountMatchesFilter(*account, lowerFilter))
            continue;
        const double opening = totals.accumulate(*account);
        auto* compte = new wxXmlNode(wxXML_ELEMENT_NODE, "compte");
        totals.addOpening(*compte, *account, opening);
        velChildAppender months(compte);
        for (size_t i = 0; i < periods.size(); ++i)
        {
            // Every period gets an element, even one with no movement, so each compte has one
            // periode child per period.
            auto* month = new wxXmlNode(wxXML_ELEMENT_NODE, "periode");
            month->AddAttribute("name", periods[i].getName());
            const wxString debit = account->getTotalDebit(criteria[i]);
            const wxString credit = account->getTotalCredit(criteria[i]);
            if (debit != "0")
            {
                month->AddAttribute("totalDebit", velCToCurrentLocale(debit));
                // The period keeps the sum over all accounts for the root's per-period elements
                // below.
                periods[i].addDebit(debit);
            }
            if (credit != "0")
            {
                month->AddAttribute("totalCredit", velCToCurrentLocale(credit));
                periods[i].addCredit(credit);
            }
            months.append(month);
        }
        compte->AddAttribute("typeSoldeFinal",
                             velSoldeTypeText(account->getTypeSoldeFinal(totals.none())));
        velAddTotal(*compte, "totalDebit", account->getTotalDebit(totals.none()));
        velAddTotal(*compte, "totalCredit", account->getTotalCredit(totals.none()));
        compte->AddAttribute("soldeFinal",
                             velCToCurrentLocale(account->getSoldeFinal(totals.none())));
        children.append(compte);
    }
    velAddTotal(*aged, "totalSoldeInitialDebit", totals.initialDebit);
    velAddTotal(*aged, "totalSoldeInitialCredit", totals.initialCredit);
    // The root's periode elements follow all compte elements, in period order, and carry the sums
    // each period kept.
    for (const velBalPeriod& period : periods)
    {
        auto* month = new wxXmlNode(wxXML_ELEMENT_NODE, "periode");
        month->AddAttribute("name", period.getName());
        const wxString debit = velCentsToCurrentLocale(period.getDebitCents());
        const wxString credit = velCentsToCurrentLocale(period.getCreditCents());
        if (debit != "0")
            month->AddAttribute("totalMouvementDebit", debit);
        if (credit != "0")
            month->AddAttribute("totalMouvementCredit", credit);
        children.append(month);
    }
    velAddTotal(*aged, "totalSoldeFinalDebit", totals.finalDebit);
    velAddTotal(*aged, "totalSoldeFinalCredit", totals.finalCredit);
    return aged;
}
