#include "velOperation.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velSelector.h"
#include "velTranslate.h"

#include <wx/arrimpl.cpp>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

WX_DEFINE_OBJARRAY(velAccountObjContainer);

namespace
{
// Figures that are zero to the cent come back as an exact (positive) zero.
double velCleanFigure(double value)
{
    return velIsZeroAmount(value) ? 0.0 : value;
}

wxString velAbsoluteText(double balance)
{
    return velDoubleToString(std::fabs(velCleanFigure(balance)));
}

wxString velBoundText(const wxDateTime& bound)
{
    return bound.IsValid() ? bound.Format("%x %X") : wxString();
}

// The matching amount with the operation's sign: a debit adds, any other type subtracts.
double velSignedMatchingAmount(const velOperation& operation,
                               const velOperationCriteria& criteria)
{
    const double amount = operation.getMatchingAmount(criteria);
    return operation.type == 0 ? amount : -amount;
}

// The order of a character's first UTF-16 code unit: characters from U+E000 to U+FFFF come
// after those beyond U+FFFF, which start with a surrogate (U+D800 to U+DBFF).
wxUint32 velUtf16Order(const wxUniChar& c)
{
    const wxUint32 value = c.GetValue();
    return value >= 0xE000 && value <= 0xFFFF ? value + 0x110000 : value;
}
} // namespace

int velDateTimeCompare(const wxDateTime& a, const wxDateTime& b)
{
    if (!a.IsValid() || !b.IsValid())
        return (a.IsValid() ? 1 : 0) - (b.IsValid() ? 1 : 0);
    if (a.IsEarlierThan(b))
        return -1;
    return a.IsLaterThan(b) ? 1 : 0;
}

bool velIsBefore(const wxDateTime& date, const wxDateTime& bound)
{
    return date.IsValid() && bound.IsValid() && date.IsEarlierThan(bound);
}

int velSideOf(double balance)
{
    if (velIsZeroAmount(balance))
        return 2;
    if (balance > 0)
        return 0;
    return balance < 0 ? 1 : 2;
}

// --- Criteria ---

velOperationCriteria::velOperationCriteria(const wxArrayString& criteria)
{
    wxString mode;
    analyzeAttributes(criteria, &m_hasMinDate, &m_hasMaxDate, &mode, &m_minDate, &m_maxDate);
    if (mode == "flux")
        m_window = Window::flux;
    else if (mode == "stock")
        m_window = Window::stock;
    for (const wxString& item : criteria)
    {
        if (item.StartsWith("min-date:") || item.StartsWith("max-date:") ||
            item.StartsWith("flux:"))
            continue;
        if (item.StartsWith("!"))
            m_excluded.Add(item.AfterFirst('!'));
        else
            m_required.Add(item);
    }
}

bool velOperationCriteria::acceptsDate(const wxDateTime& date) const
{
    if (m_window == Window::none)
        return true;
    if (m_window == Window::flux && m_hasMinDate && velIsBefore(date, m_minDate))
        return false;
    return !(m_hasMaxDate && velIsBefore(m_maxDate, date));
}

bool velOperationCriteria::acceptsAttributes(const wxArrayString& attributes) const
{
    for (const wxString& name : m_excluded)
        if (attributes.Index(name) != wxNOT_FOUND)
            return false;
    for (const wxString& name : m_required)
        if (attributes.Index(name) == wxNOT_FOUND)
            return false;
    return true;
}

// --- Operation ---

velOperation::velOperation(int type_, const wxDateTime& date_, const wxString& label_,
                           const wxString& amount_, const wxDateTime& secondDate_,
                           const wxArrayString& attributes_)
    : type(type_), date(date_), secondDate(secondDate_), label(label_), amount(amount_),
      attributes(attributes_)
{
}

velOperation::velOperation(velOperation&& other) noexcept
    : type(other.type), date(other.date), secondDate(other.secondDate)
{
    label.swap(other.label);
    amount.swap(other.amount);
    attributes.swap(other.attributes);
}

velOperation& velOperation::operator=(velOperation&& other) noexcept
{
    type = other.type;
    date = other.date;
    secondDate = other.secondDate;
    label.swap(other.label);
    amount.swap(other.amount);
    attributes.swap(other.attributes);
    return *this;
}

wxString velOperation::getLabel() const
{
    return velTranslate(label);
}

bool velOperation::match(const wxArrayString& criteria) const
{
    return match(velOperationCriteria(criteria));
}

bool velOperation::match(const velOperationCriteria& criteria) const
{
    return criteria.acceptsAttributes(attributes) && criteria.acceptsDate(date);
}

wxString velOperation::getValue(const wxArrayString& criteria) const
{
    return match(criteria) ? amount : wxString();
}

double velOperation::getMatchingAmount(const velOperationCriteria& criteria) const
{
    return match(criteria) ? velDoubleFromCLocale(amount) : 0.0;
}

int velOperationDateCompare(velOperation** a, velOperation** b)
{
    return velDateTimeCompare((*a)->date, (*b)->date);
}

// --- Account ---

velAccount::velAccount(const wxString& number_, const wxString& name_,
                       const wxString& openingAmount_, int openingSide_,
                       const wxString& openingDate_)
    : number(number_), name(name_), openingAmount(openingAmount_), openingSide(openingSide_),
      openingDate(openingDate_)
{
}

std::vector<const velOperation*> velAccount::getSortedOperations() const
{
    std::vector<const velOperation*>& view = m_sortedView.m_items;
    view.clear();
    for (const velOperation& operation : operations)
        view.push_back(&operation);
    std::stable_sort(view.begin(), view.end(), [](const velOperation* a, const velOperation* b) {
        return velDateTimeCompare(a->date, b->date) < 0;
    });
    return view;
}

double velAccount::signedOpening() const
{
    const double amount = velDoubleFromCLocale(openingAmount);
    return openingSide == 0 ? amount : -amount;
}

double velAccount::countedOpening(const velOperationCriteria& criteria) const
{
    // An opening stored without a date is the account's opening all the same: no window
    // bound excludes it.
    if (openingDate.empty())
    {
        if (!openingAmount.empty())
            wxLogError(wxS("E323 Incohérence interne. Le solde initial doit avoir une date"));
        return signedOpening();
    }
    // A date that does not read is invalid, and no window bound excludes it.
    return criteria.acceptsDate(velStringToDate(openingDate)) ? signedOpening() : 0;
}

double velAccount::sumBefore(const wxDateTime& bound, const velOperationCriteria& criteria) const
{
    double sum = 0;
    for (const velOperation& operation : operations)
        if (velIsBefore(operation.date, bound))
            sum += velSignedMatchingAmount(operation, criteria);
    return sum;
}

double velAccount::sumFrom(const wxDateTime& bound, const velOperationCriteria& criteria) const
{
    double sum = 0;
    for (const velOperation& operation : operations)
        if (!velIsBefore(operation.date, bound))
            sum += velSignedMatchingAmount(operation, criteria);
    return sum;
}

double velAccount::openingBalance(const wxDateTime& bound, const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    return velCleanFigure(signedOpening() + sumBefore(bound, read));
}

double velAccount::datedOpeningBalance(const wxDateTime& bound,
                                       const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    return velCleanFigure(countedOpening(read) + sumBefore(bound, read));
}

double velAccount::finalBalance(const wxDateTime& bound, bool dated,
                                const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    const double opening = dated ? countedOpening(read) : signedOpening();
    return velCleanFigure(opening + sumBefore(bound, read) + sumFrom(bound, read));
}

double velAccount::movements(const wxDateTime& bound, const wxArrayString& criteria) const
{
    return velCleanFigure(sumFrom(bound, velOperationCriteria(criteria)));
}

void velAccount::sideTotals(const wxDateTime& bound, const wxArrayString& criteria,
                            double* debit, double* credit) const
{
    const velOperationCriteria read(criteria);
    *debit = 0;
    *credit = 0;
    for (const velOperation& operation : operations)
    {
        if (velIsBefore(operation.date, bound) || (operation.type != 0 && operation.type != 1))
            continue;
        (operation.type == 0 ? *debit : *credit) += operation.getMatchingAmount(read);
    }
    *debit = velCleanFigure(*debit);
    *credit = velCleanFigure(*credit);
}

// The balance at the bound goes to its own side, then every operation from the bound to its
// type's side; the larger side is the result.
wxString velAccount::largerSide(const wxDateTime& bound, bool dated,
                                const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    const double opening = dated ? countedOpening(read) : signedOpening();
    const double balance = velCleanFigure(opening + sumBefore(bound, read));
    double debit = 0;
    double credit = 0;
    const int side = velSideOf(balance);
    if (side == 0)
        debit = balance;
    else if (side == 1)
        credit = -balance;
    for (const velOperation& operation : operations)
        if (!velIsBefore(operation.date, bound))
            (operation.type == 0 ? debit : credit) += operation.getMatchingAmount(read);
    return velDoubleToString(velCleanFigure(debit > credit ? debit : credit));
}

// Kind A: the balance at a bound, every opening counted.

wxString velAccount::getSoldeDebutPeriode(const wxArrayString& criteria) const
{
    return velAbsoluteText(openingBalance(velUserStartDate, criteria));
}

wxString velAccount::getSoldeANouveau(const wxArrayString& criteria) const
{
    return velAbsoluteText(openingBalance(velExerciseStart, criteria));
}

wxString velAccount::getOldSoldeANouveau(const wxArrayString& criteria) const
{
    return velAbsoluteText(openingBalance(velPreviousExerciseStart, criteria));
}

wxString velAccount::getOld2SoldeANouveau(const wxArrayString& criteria) const
{
    return velAbsoluteText(openingBalance(velPreviousExercise2Start, criteria));
}

int velAccount::getTypeSoldeDebutPeriode(const wxArrayString& criteria) const
{
    return velSideOf(openingBalance(velUserStartDate, criteria));
}

int velAccount::getTypeSoldeANouveau(const wxArrayString& criteria) const
{
    return velSideOf(openingBalance(velExerciseStart, criteria));
}

int velAccount::getOldTypeSoldeANouveau(const wxArrayString& criteria) const
{
    return velSideOf(openingBalance(velPreviousExerciseStart, criteria));
}

int velAccount::getOld2TypeSoldeANouveau(const wxArrayString& criteria) const
{
    return velSideOf(openingBalance(velPreviousExercise2Start, criteria));
}

double velAccount::getOldSoldeANouveauAsDouble(const wxArrayString& criteria) const
{
    return openingBalance(velPreviousExerciseStart, criteria);
}

double velAccount::getOld2SoldeANouveauAsDouble(const wxArrayString& criteria) const
{
    return openingBalance(velPreviousExercise2Start, criteria);
}

// Kind B: the balance at a bound, the opening counted by its date.

double velAccount::getSoldeDebutPeriodeAsDouble(const wxArrayString& criteria) const
{
    return datedOpeningBalance(velUserStartDate, criteria);
}

double velAccount::getSoldeANouveauAsDouble(const wxArrayString& criteria) const
{
    return datedOpeningBalance(velExerciseStart, criteria);
}

// Kind C: final balances; exercise N counts the opening by its date, N-1 and N-2 always.

int velAccount::getTypeSoldeFinal(const wxArrayString& criteria) const
{
    return velSideOf(getSoldeFinalAsDouble(criteria));
}

int velAccount::getOldTypeSoldeFinal(const wxArrayString& criteria) const
{
    return velSideOf(getOldSoldeFinalAsDouble(criteria));
}

int velAccount::getOld2TypeSoldeFinal(const wxArrayString& criteria) const
{
    return velSideOf(getOld2SoldeFinalAsDouble(criteria));
}

wxString velAccount::getSoldeFinal(const wxArrayString& criteria) const
{
    return velAbsoluteText(getSoldeFinalAsDouble(criteria));
}

wxString velAccount::getOldSoldeFinal(const wxArrayString& criteria) const
{
    return velAbsoluteText(getOldSoldeFinalAsDouble(criteria));
}

wxString velAccount::getOld2SoldeFinal(const wxArrayString& criteria) const
{
    return velAbsoluteText(getOld2SoldeFinalAsDouble(criteria));
}

double velAccount::getSoldeFinalAsDouble(const wxArrayString& criteria) const
{
    return finalBalance(velExerciseStart, true, criteria);
}

double velAccount::getOldSoldeFinalAsDouble(const wxArrayString& criteria) const
{
    return finalBalance(velPreviousExerciseStart, false, criteria);
}

double velAccount::getOld2SoldeFinalAsDouble(const wxArrayString& criteria) const
{
    return finalBalance(velPreviousExercise2Start, false, criteria);
}

int velAccount::getSoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const
{
    const double value = getSoldeFinalAsDouble(criteria);
    balance = velAbsoluteText(value);
    return velSideOf(value);
}

int velAccount::getOldSoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const
{
    const double value = getOldSoldeFinalAsDouble(criteria);
    balance = velAbsoluteText(value);
    return velSideOf(value);
}

int velAccount::getOld2SoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const
{
    const double value = getOld2SoldeFinalAsDouble(criteria);
    balance = velAbsoluteText(value);
    return velSideOf(value);
}

// Kind D: net movements of exercise N.

double velAccount::getSoldeMouvementsAsDouble(const wxArrayString& criteria) const
{
    return movements(velExerciseStart, criteria);
}

// Kind E: side totals from a bound.

double velAccount::getTotalDebitAsDouble(const wxArrayString& criteria) const
{
    double debit, credit;
    sideTotals(velExerciseStart, criteria, &debit, &credit);
    return debit;
}

double velAccount::getOldTotalDebitAsDouble(const wxArrayString& criteria) const
{
    double debit, credit;
    sideTotals(velPreviousExerciseStart, criteria, &debit, &credit);
    return debit;
}

double velAccount::getOld2TotalDebitAsDouble(const wxArrayString& criteria) const
{
    double debit, credit;
    sideTotals(velPreviousExercise2Start, criteria, &debit, &credit);
    return debit;
}

double velAccount::getTotalCreditAsDouble(const wxArrayString& criteria) const
{
    double debit, credit;
    sideTotals(velExerciseStart, criteria, &debit, &credit);
    return velCleanFigure(-credit);
}

double velAccount::getOldTotalCreditAsDouble(const wxArrayString& criteria) const
{
    double debit, credit;
    sideTotals(velPreviousExerciseStart, criteria, &debit, &credit);
    return velCleanFigure(-credit);
}

double velAccount::getOld2TotalCreditAsDouble(const wxArrayString& criteria) const
{
    double debit, credit;
    sideTotals(velPreviousExercise2Start, criteria, &debit, &credit);
    return velCleanFigure(-credit);
}

wxString velAccount::getTotalDebit(const wxArrayString& criteria) const
{
    return velDoubleToString(getTotalDebitAsDouble(criteria));
}

wxString velAccount::getOldTotalDebit(const wxArrayString& criteria) const
{
    return velDoubleToString(getOldTotalDebitAsDouble(criteria));
}

wxString velAccount::getOld2TotalDebit(const wxArrayString& criteria) const
{
    return velDoubleToString(getOld2TotalDebitAsDouble(criteria));
}

wxString velAccount::getTotalCredit(const wxArrayString& criteria) const
{
    return velDoubleToString(velCleanFigure(-getTotalCreditAsDouble(criteria)));
}

wxString velAccount::getOldTotalCredit(const wxArrayString& criteria) const
{
    return velDoubleToString(velCleanFigure(-getOldTotalCreditAsDouble(criteria)));
}

wxString velAccount::getOld2TotalCredit(const wxArrayString& criteria) const
{
    return velDoubleToString(velCleanFigure(-getOld2TotalCreditAsDouble(criteria)));
}

// Kind F: the larger side from a bound; the period start and N count the opening by its date.

wxString velAccount::getTotalDebutPeriode(const wxArrayString& criteria) const
{
    return largerSide(velUserStartDate, true, criteria);
}

wxString velAccount::getTotal(const wxArrayString& criteria) const
{
    return largerSide(velExerciseStart, true, criteria);
}

wxString velAccount::getOldTotal(const wxArrayString& criteria) const
{
    return largerSide(velPreviousExerciseStart, false, criteria);
}

wxString velAccount::getOld2Total(const wxArrayString& criteria) const
{
    return largerSide(velPreviousExercise2Start, false, criteria);
}

// Kind G: the bound dates as text.

wxString velAccount::getDateANouveau() const
{
    return velBoundText(velExerciseStart);
}

wxString velAccount::getOldDateANouveau() const
{
    return velBoundText(velPreviousExerciseStart);
}

wxString velAccount::getOld2DateANouveau() const
{
    return velBoundText(velPreviousExercise2Start);
}

int velAccountNumberCompare(velAccount** a, velAccount** b)
{
    const wxString& x = (*a)->number;
    const wxString& y = (*b)->number;
    wxString::const_iterator i = x.begin();
    wxString::const_iterator j = y.begin();
    for (; i != x.end() && j != y.end(); ++i, ++j)
    {
        const wxUint32 u = velUtf16Order(*i);
        const wxUint32 v = velUtf16Order(*j);
        if (u != v)
            return u < v ? -1 : 1;
    }
    if (i == x.end())
        return j == y.end() ? 0 : -1;
    return 1;
}

// --- Ledger lists ---

const velAccountObjContainer& velAccountLists::getList(size_t list) const
{
    return m_lists[list];
}

velAccount* velAccountLists::findAccount(size_t list, const wxString& number)
{
    const Index::const_iterator found = m_index[list].find(number);
    return found == m_index[list].end() ? nullptr : found->second;
}

velAccount& velAccountLists::addAccount(size_t list, const velAccount& account)
{
    if (velAccount* existing = findAccount(list, account.number))
        return *existing;
    return appendAccount(list, account);
}

velAccount& velAccountLists::appendAccount(size_t list, const velAccount& account)
{
    m_lists[list].Add(account);
    velAccount& added = m_lists[list].Last();
    m_index[list][added.number] = &added;
    return added;
}

void velAccountLists::addOperation(size_t list, const velOperation& operation,
                                   const velAccount& account)
{
    velAccount* target = findAccount(list, account.number);
    if (!target)
        target = &addAccount(list, account);
    target->operations.push_back(operation);
}

void velAccountLists::addOldOperation(velOperation operation, velAccount account)
{
    addOperation(4, operation, account);
}

void velAccountLists::addOldAccount(velAccount account)
{
    addAccount(4, account);
}

void velAccountLists::sortByNumber()
{
    // The arrays sort their pointers: the accounts stay where the index points.
    for (velAccountObjContainer& list : m_lists)
        list.Sort(velAccountNumberCompare);
}

void velAccountLists::clear()
{
    for (size_t i = 0; i < s_listCount; ++i)
    {
        m_lists[i].Clear();
        m_index[i].clear();
    }
}
