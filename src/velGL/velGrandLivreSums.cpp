// Sums over the ledger's accounts by number prefix, and the turnover and VAT figures made of
// them.
#include "velGL/velGrandLivre.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
double velAsDouble(std::int64_t cents)
{
    // Cents back to units: 12345 gives 123.45. Sums stay in whole cents until this last step, so
    // adding many accounts builds up no floating error.
    return double(cents) / 100;
}

// The accounts' figures are cents already: rounding takes them back exactly.
template <typename Accounts>
std::int64_t velSumOfPrefix(const Accounts& accounts, const wxString& prefix,
                            double (velAccount::*figure)(const wxArrayString&) const,
                            const wxArrayString& criteria)
{
    std::int64_t sum = 0;
    // Matching is by text prefix: "70" takes 70, 701 and 7012, but not 607.
    for (const velAccount* account : accounts)
        if (account->number.StartsWith(prefix))
            sum += velRoundToCents((account->*figure)(criteria));
    return sum;
}

// The list's accounts as pointers, as the views hold them.
std::vector<const velAccount*> velAccountsOf(const velAccountObjContainer& list)
{
    std::vector<const velAccount*> accounts;
    // The pointers point into the list, so they hold only while the list lives unchanged.
    accounts.reserve(list.GetCount());
    for (size_t i = 0; i < list.GetCount(); ++i)
        accounts.push_back(&list[i]);
    return accounts;
}

double velFigureOf(const velAccount* account,
                   double (velAccount::*figure)(const wxArrayString&) const,
                   const wxArrayString& criteria)
{
    // A missing account logs an error and counts as 0, so callers get a figure either way.
    if (!account)
    {
        wxLogError("%s", wxGetTranslation(wxS("Compte non trouvé")));
        return 0;
    }
    return (account->*figure)(criteria);
}
} // namespace

void velGrandLivre::setChart(const wxXmlNode* chart)
{
    m_chart = chart;
    // The cached names came from the old chart and are cleared with it.
    m_names.clear();
}

void velGrandLivre::renameAccounts(const wxXmlNode* chart)
{
    setChart(chart);
    // setChart runs first, so the names handed to the lists are asked for after the chart is
    // replaced and its cached names are dropped.
    m_lists.renameAccounts([this](const wxString& number) { return accountName(number); });
}

wxArrayString velGrandLivre::getPeriodFluxCriteria()
{
    wxArrayString criteria;
    // Flows within the user's period run from its start date to the very end of its limit day, so
    // entries made late on the last day still count.
    criteria.Add("min-date:" + velDateTimeToString(velUserStartDate()));
    criteria.Add("max-date:" + velDateTimeToString(velEndOfDay(velUserLimitDate())));
    criteria.Add("flux:true");
    return criteria;
}

wxArrayString velGrandLivre::getStartStockCriteria()
{
    // The bound is inclusive: the period's first instant belongs to the period, as for the
    // accounts' balances at its start.
    wxDateTime bound = velUserStartDate();
    if (bound.IsValid())
        bound -= wxTimeSpan::Milliseconds(1);
    wxArrayString criteria;
    criteria.Add("max-date:" + velDateTimeToString(bound));
    criteria.Add("flux:false");
    return criteria;
}

wxArrayString velGrandLivre::getEndStockCriteria()
{
    wxArrayString criteria;
    // Stock at the end of the limit day, with no lower bound: everything up to then.
    criteria.Add("max-date:" + velDateTimeToString(velEndOfDay(velUserLimitDate())));
    criteria.Add("flux:false");
    return criteria;
}

std::int64_t velGrandLivre::sumCents(const wxString& prefix, bool allList, Figure figure,
                                     const wxArrayString& criteria) const
{
    // allList sums every account of the all list; otherwise only the accounts that sortedAll
    // returns are summed.
    if (allList)
        return velSumOfPrefix(velAccountsOf(m_lists.getList(velAccountLists::all)), prefix,
                              figure, criteria);
    return velSumOfPrefix(sortedAll(), prefix, figure, criteria);
}

std::int64_t velGrandLivre::sumCents(const wxArrayString& prefixes, Figure figure,
                                     const wxArrayString& criteria) const
{
    std::int64_t sum = 0;
    for (const wxString& prefix : prefixes)
        sum += sumCents(prefix, true, figure, criteria);
    return sum;
}

double velGrandLivre::sumSoldeFinal(const wxString& prefix, const wxArrayString& criteria) const
{
    return velAsDouble(sumCents(prefix, true, &velAccount::getSoldeFinalAsDouble, criteria));
}

double velGrandLivre::sumSoldeFinal(const wxArrayString& prefixes,
                                    const wxArrayString& criteria) const
{
    return velAsDouble(sumCents(prefixes, &velAccount::getSoldeFinalAsDouble, criteria));
}

double velGrandLivre::sumSoldeMouvements(const wxString& prefix,
                                         const wxArrayString& criteria) const
{
    return velAsDouble(
        sumCents(prefix, true, &velAccount::getSoldeMouvementsAsDouble, criteria));
}

double velGrandLivre::sumSoldeMouvements(const wxArrayString& prefixes,
                                         const wxArrayString& criteria) const
{
    return velAsDouble(sumCents(prefixes, &velAccount::getSoldeMouvementsAsDouble, criteria));
}

// Credit and debit totals go over sortedAll rather than the all list.
double velGrandLivre::sumCredit(const wxString& prefix, const wxArrayString& criteria) const
{
    return velAsDouble(sumCents(prefix, false, &velAccount::getTotalCreditAsDouble, criteria));
}

double velGrandLivre::sumDebit(const wxString& prefix, const wxArrayString& criteria) const
{
    return velAsDouble(sumCents(prefix, false, &velAccount::getTotalDebitAsDouble, criteria));
}

double velGrandLivre::getCredit(const velAccount* account, const wxArrayString& criteria)
{
    return velFigureOf(account, &velAccount::getTotalCreditAsDouble, criteria);
}

double velGrandLivre::getDebit(const velAccount* account, const wxArrayString& criteria)
{
    return velFigureOf(account, &velAccount::getTotalDebitAsDouble, criteria);
}

double velGrandLivre::getChiffreAffairesTTC() const
{
    const wxArrayString period = getPeriodFluxCriteria();
    // Both terms are negated. With a 70 movement of -100000 cents and a 443 credit total of -20000
    // cents, the result is 100000 + 20000 = 120000, that is 1200.00.
    return velAsDouble(
        -sumCents("70", true, &velAccount::getSoldeMouvementsAsDouble, period) -
        sumCents("443", false, &velAccount::getTotalCreditAsDouble, period));
}

double velGrandLivre::getChiffreAffairesHT() const
{
    return velAsDouble(
        -sumCents("70", true, &velAccount::getSoldeMouvementsAsDouble, getPeriodFluxCriteria()));
}

double velGrandLivre::getChiffreAffairesHorsRegion() const
{
    // Sales of goods, products, works and services outside the region: to third parties
    // (ending in 2) and to entities of the group (ending in 4).
    static const char* const outside[] = {"7012", "7014", "7022", "7024", "7032", "7034",
                                          "7042", "7044", "7052", "7054", "7062", "7064"};
    const wxArrayString period = getPeriodFluxCriteria();
    std::int64_t sum = 0;
    for (const char* prefix : outside)
        sum += sumCents(prefix, false, &velAccount::getTotalCreditAsDouble, period);
    return velAsDouble(-sum);
}

double velGrandLivre::getTvaFacturee() const
{
    return velAsDouble(
        -sumCents("443", false, &velAccount::getTotalCreditAsDouble, getPeriodFluxCriteria()));
}

double velGrandLivre::getTvaDueDebutPeriode() const
{
    // The balance of 4441 as it stood just before the period began.
    return sumSoldeFinal("4441", getStartStockCriteria());
}

double velGrandLivre::getTvaRecuperable() const
{
    // Debits of 445 within the period, over sortedAll.
    return sumDebit("445", getPeriodFluxCriteria());
}

double velGrandLivre::getCreditTvaDebutPeriode() const
{
    // The same opening stock as getTvaDueDebutPeriode, for 4449.
    return sumSoldeFinal("4449", getStartStockCriteria());
}
