/*
 * Keeps the ledger's money model. Operations hold their amount as integer cents with a type, where
 * 0 adds and any other type subtracts, along with attribute lists shared through a locked hash
 * pool and posted-entry data shared by reference count. Criteria split attribute strings into
 * required and excluded names plus a date window. velAccount sums the matching operations and its
 * opening against the bounds from velPeriodDates, and turns cents into text or double only at the
 * very end. velAccountLists keeps several account arrays, each with an index by number: the all
 * list holds the posting accounts that own the operations, and every other list holds showers that
 * point at a posting account.
 */
#include "velOperation.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velSelector.h"
#include "velSharedText.h"
#include "velTranslate.h"

#include <wx/arrimpl.cpp>
#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

// This needs wx/arrimpl.cpp to be included before it, since that header supplies the array's
// out-of-line code.
WX_DEFINE_OBJARRAY(velAccountObjContainer);

namespace
{
double velValueOf(std::int64_t cents)
{
    // For example, 12345 cents give 123.45.
    return double(cents) / 100;
}

wxString velAbsoluteText(std::int64_t balance)
{
    // The sign is dropped here; velCentsSide reports it separately.
    return velCentsToCLocale(balance < 0 ? -balance : balance);
}

int velCentsSide(std::int64_t balance)
{
    // Side 0 for a positive (debit) balance, 1 for a negative one, 2 for zero.
    return balance > 0 ? 0 : balance < 0 ? 1 : 2;
}

wxString velBoundText(const wxDateTime& bound)
{
    // Formats the locale's date and time; an invalid bound gives an empty string.
    return bound.IsValid() ? bound.Format("%x %X") : wxString();
}

// The matching cents: the amount's when the operation matches, else 0.
std::int64_t velMatchingCents(const velOperation& operation, const velOperationCriteria& criteria)
{
    return operation.match(criteria) ? operation.cents : 0;
}

// The matching cents with the operation's sign: a debit adds, any other type subtracts.
std::int64_t velSignedMatchingCents(const velOperation& operation,
                                    const velOperationCriteria& criteria)
{
    const std::int64_t cents = velMatchingCents(operation, criteria);
    return operation.type == 0 ? cents : -cents;
}

// The order of a character's first UTF-16 code unit: characters from U+E000 to U+FFFF come
// after those beyond U+FFFF, which start with a surrogate (U+D800 to U+DBFF).
wxUint32 velUtf16Order(const wxUniChar& c)
{
    const wxUint32 value = c.GetValue();
    // For example, U+E000 maps to 0x11E000, which sorts after U+10000 at 0x10000.
    return value >= 0xE000 && value <= 0xFFFF ? value + 0x110000 : value;
}
} // namespace

int velDateTimeCompare(const wxDateTime& a, const wxDateTime& b)
{
    // Invalid dates sort first: invalid against valid gives 0 - 1 = -1, and two invalid dates are
    // equal.
    if (!a.IsValid() || !b.IsValid())
        return (a.IsValid() ? 1 : 0) - (b.IsValid() ? 1 : 0);
    if (a.IsEarlierThan(b))
        return -1;
    return a.IsLaterThan(b) ? 1 : 0;
}

bool velIsBefore(const wxDateTime& date, const wxDateTime& bound)
{
    // With either date invalid the answer is false, so an invalid date is never before a bound,
    // and no bound is ever before it.
    return date.IsValid() && bound.IsValid() && date.IsEarlierThan(bound);
}

int velSideOf(double balance)
{
    // The zero test comes first, so an amount that velIsZeroAmount treats as zero reports side 2
    // even if it is slightly above or below zero.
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
    // analyzeAttributes pulls the date bounds and the mode out of the strings; any mode other than
    // flux or stock leaves m_window as it was initialized.
    analyzeAttributes(criteria, &m_hasMinDate, &m_hasMaxDate, &mode, &m_minDate, &m_maxDate);
    if (mode == "flux")
        m_window = Window::flux;
    else if (mode == "stock")
        m_window = Window::stock;
    // Date and flux items were already read above; "!tva" excludes tva, and every other item is
    // required.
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
    // Only a flux window drops dates before the minimum; a stock window keeps everything up to the
    // maximum, like a balance to date.
    if (m_window == Window::flux && m_hasMinDate && velIsBefore(date, m_minDate))
        return false;
    // The bound is strict, so a date equal to the maximum passes, and so does an invalid date.
    return !(m_hasMaxDate && velIsBefore(m_maxDate, date));
}

bool velOperationCriteria::acceptsAttributes(const wxArrayString& attributes) const
{
    // Any excluded name rejects the list outright; empty name lists accept every attribute list.
    for (const wxString& name : m_excluded)
        if (attributes.Index(name) != wxNOT_FOUND)
            return false;
    for (const wxString& name : m_required)
        if (attributes.Index(name) == wxNOT_FOUND)
            return false;
    return true;
}

// --- Operation ---

// The distinct attribute lists held, by hash. A list leaves the pool with its last holder;
// the count falls to zero and a list is found only under the pool's lock, so that a list is
// never found on its way out.
struct velAttributeSet::Node
{
    wxArrayString list;
    // The hash is cached so the destructor can find the node's bucket without hashing the list
    // again.
    size_t hash;
    // This starts at 1 for the holder that creates the node.
    std::atomic<size_t> holders{1};
};

namespace
{
struct velAttributePool
{
    std::mutex lock;
    // A multimap, because two different lists can share a hash; equality is checked on the list
    // itself.
    std::unordered_multimap<size_t, velAttributeSet::Node*> nodes;
};

velAttributePool& velAttributes()
{
    static velAttributePool* pool = new velAttributePool; // outlives every static holder
    return *pool;
}

size_t velHashOf(const wxArrayString& list)
{
    // Seeded with the item count, then each item is mixed in order.
    size_t hash = list.GetCount();
    const wxStringHash hashOne;
    for (const wxString& item : list)
        hash = hash * 1000003u ^ hashOne(item);
    return hash;
}
} // namespace

velAttributeSet::velAttributeSet(const wxArrayString& attributes)
{
    // An empty list keeps m_node null, and list() then returns a shared empty array.
    if (attributes.IsEmpty())
        return;
    const size_t hash = velHashOf(attributes);
    velAttributePool& pool = velAttributes();
    // Lookup and insert happen under one lock, so two holders building the same list end up with a
    // single node.
    const std::lock_guard<std::mutex> locked(pool.lock);
    const auto range = pool.nodes.equal_range(hash);
    for (auto i = range.first; i != range.second; ++i)
        if (i->second->list == attributes)
        {
            m_node = i->second;
            // The increment runs under the lock that the destructor's final decrement also takes,
            // so the node cannot be freed between finding it and counting this holder.
            m_node->holders.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    m_node = new Node{attributes, hash};
    pool.nodes.emplace(hash, m_node);
}

velAttributeSet::velAttributeSet(const velAttributeSet& other) noexcept : m_node(other.m_node)
{
    // other still holds its own count, so the node cannot reach zero while this one is added.
    if (m_node)
        m_node->holders.fetch_add(1, std::memory_order_relaxed);
}

velAttributeSet::~velAttributeSet()
{
    if (!m_node)
        return;
    velAttributePool& pool = velAttributes();
    const std::lock_guard<std::mutex> locked(pool.lock);
    // fetch_sub returns the previous count, so 1 means this was the last holder.
    if (m_node->holders.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    const auto range = pool.nodes.equal_range(m_node->hash);
    // The node is matched by its address, not by list equality, within its hash bucket.
    for (auto i = range.first; i != range.second; ++i)
        if (i->second == m_node)
        {
            pool.nodes.erase(i);
            break;
        }
    // The node is erased from the pool before it is deleted, so no lookup can return it
    // afterwards.
    delete m_node;
}

const wxArrayString& velAttributeSet::list() const
{
    static const wxArrayString none;
    return m_node ? m_node->list : none;
}

struct velPostedEntry::Node
{
    velSharedText label; // most often the entry's own reference, held once
    wxDateTime recordDate;
    const void* source;
    // Unlike the attribute pool, nothing else looks these nodes up, so releasing one needs no
    // lock.
    std::atomic<size_t> holders{1};
};

velPostedEntry::velPostedEntry(const wxString& label, const wxDateTime& recordDate,
                               const void* source)
    : m_node(new Node{velSharedText(label), recordDate, source})
{
}

velPostedEntry::velPostedEntry(velSharedText label, const wxDateTime& recordDate,
                               const void* source)
    : m_node(new Node{std::move(label), recordDate, source})
{
}

velPostedEntry::velPostedEntry(const velPostedEntry& other) noexcept : m_node(other.m_node)
{
    if (m_node)
        m_node->holders.fetch_add(1, std::memory_order_relaxed);
}

velPostedEntry::~velPostedEntry()
{
    // The holder that takes the count from 1 to 0 deletes the node.
    if (m_node && m_node->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_node;
}

wxString velPostedEntry::label() const
{
    return m_node ? m_node->label.str() : wxString();
}

const wxDateTime& velPostedEntry::recordDate() const
{
    static const wxDateTime none;
    return m_node ? m_node->recordDate : none;
}

const void* velPostedEntry::source() const
{
    return m_node ? m_node->source : nullptr;
}

velOperation::velOperation(int type_, const wxDateTime& date_, const wxString& label,
                           const wxString& amount, const wxDateTime& secondDate,
                           const wxArrayString& attributes)
    : date(date_), cents(velStoredToCents(amount)), type(type_),
      m_entry(label, secondDate, nullptr), m_attributes(attributes)
{
}

wxString velOperation::getLabel() const
{
    // The label is translated each time it is read, not when it is stored.
    return velTranslate(label());
}

bool velOperation::match(const wxArrayString& criteria) const
{
    // This parses the criteria strings on every call; in loops, build a velOperationCriteria once
    // and use the other overload.
    return match(velOperationCriteria(criteria));
}

bool velOperation::match(const velOperationCriteria& criteria) const
{
    return criteria.acceptsAttributes(attributes()) && criteria.acceptsDate(date);
}

wxString velOperation::getValue(const wxArrayString& criteria) const
{
    // A non-matching operation gives an empty string, not zero.
    return match(criteria) ? velCentsToCLocale(cents) : wxString();
}

double velOperation::getMatchingAmount(const velOperationCriteria& criteria) const
{
    return velValueOf(velMatchingCents(*this, criteria));
}

// A comparator over pointer arrays, with invalid dates first.
int velOperationDateCompare(velOperation** a, velOperation** b)
{
    return velDateTimeCompare((*a)->date, (*b)->date);
}

// --- Account ---

velAccount::velAccount(const wxString& number_, const wxString& name_,
                       const wxString& openingAmount_, int openingSide_,
                       const wxString& openingDate_)
    : number(number_), name(name_), openingAmount(openingAmount_), openingSide(openingSide_),
      openingDate(openingDate_), m_openingCents(velStoredToCents(openingAmount_))
{
}

bool velAccount::hasOperations() const
{
    // The account has operations only if at least one held operation passes counts.
    const std::vector<velOperation>& among = held();
    return std::any_of(among.begin(), among.end(),
                       [this](const velOperation& operation) { return counts(operation); });
}

std::vector<const velOperation*> velAccount::getSortedOperations() const
{
    // The vector in m_sortedView is reused as scratch and is cleared on each call; the caller gets
    // its own copy.
    std::vector<const velOperation*>& view = m_sortedView.m_items;
    view.clear();
    forEachOperation([&view](const velOperation& operation) { view.push_back(&operation); });
    const auto earlier = [](const velOperation* a, const velOperation* b) {
        return velDateTimeCompare(a->date, b->date) < 0;
    };
    // A posting run files the operations in date order already.
    if (!std::is_sorted(view.begin(), view.end(), earlier))
        std::stable_sort(view.begin(), view.end(), earlier);
    return view;
}

std::int64_t velAccount::signedOpening() const
{
    // Side 0 keeps the cents positive; any other side negates them.
    return openingSide == 0 ? m_openingCents : -m_openingCents;
}

std::int64_t velAccount::countedOpening(const velOperationCriteria& criteria) const
{
    // An opening stored without a date is the account's opening all the same: no window
    // bound excludes it.
    if (openingDate.empty())
    {
        // A stored amount without a date is logged as an internal error but still counted.
        if (!openingAmount.empty())
            wxLogError(wxS("E323 Incohérence interne. Le solde initial doit avoir une date"));
        return signedOpening();
    }
    // A date that does not read is invalid, and no window bound excludes it.
    return criteria.acceptsDate(velStringToDate(openingDate)) ? signedOpening() : 0;
}

std::int64_t velAccount::sumBefore(const wxDateTime& bound,
                                   const velOperationCriteria& criteria) const
{
    std::int64_t sum = 0;
    forEachOperation([&](const velOperation& operation) {
        // Only operations strictly before the bound; one with an invalid date or bound falls into
        // sumFrom instead.
        if (velIsBefore(operation.date, bound))
            sum += velSignedMatchingCents(operation, criteria);
    });
    return sum;
}

std::int64_t velAccount::sumFrom(const wxDateTime& bound,
                                 const velOperationCriteria& criteria) const
{
    std::int64_t sum = 0;
    forEachOperation([&](const velOperation& operation) {
        // The exact complement of sumBefore, so together they count each operation once.
        if (!velIsBefore(operation.date, bound))
            sum += velSignedMatchingCents(operation, criteria);
    });
    return sum;
}

std::int64_t velAccount::openingBalance(const wxDateTime& bound,
                                        const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    // Kind A adds the opening whatever its date.
    return signedOpening() + sumBefore(bound, read);
}

std::int64_t velAccount::datedOpeningBalance(const wxDateTime& bound,
                                             const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    return countedOpening(read) + sumBefore(bound, read);
}

std::int64_t velAccount::finalBalance(const wxDateTime& bound, bool dated,
                                      const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    const std::int64_t opening = dated ? countedOpening(read) : signedOpening();
    // Since sumBefore and sumFrom split the operations between them, the result is the opening
    // plus every matching operation, wherever the bound falls.
    return opening + sumBefore(bound, read) + sumFrom(bound, read);
}

std::int64_t velAccount::movements(const wxDateTime& bound, const wxArrayString& criteria) const
{
    // Net signed cents on or after the bound: debits minus everything else.
    return sumFrom(bound, velOperationCriteria(criteria));
}

void velAccount::sideTotals(const wxDateTime& bound, const wxArrayString& criteria,
                            std::int64_t* debit, std::int64_t* credit) const
{
    const velOperationCriteria read(criteria);
    *debit = 0;
    *credit = 0;
    forEachOperation([&](const velOperation& operation) {
        // Types other than 0 and 1 are left out here, and credits are added as positive cents.
        if (velIsBefore(operation.date, bound) || (operation.type != 0 && operation.type != 1))
            return;
        (operation.type == 0 ? *debit : *credit) += velMatchingCents(operation, read);
    });
}

// The balance at the bound goes to its own side, then every operation from the bound to its
// type's side; the larger side is the result.
wxString velAccount::largerSide(const wxDateTime& bound, bool dated,
                                const wxArrayString& criteria) const
{
    const velOperationCriteria read(criteria);
    const std::int64_t opening = dated ? countedOpening(read) : signedOpening();
    const std::int64_t balance = opening + sumBefore(bound, read);
    // For example, a balance of -300 at the bound followed by 500 of debits and 100 of credits
    // gives debit 500 and credit 400, so the result is 500.
    std::int64_t debit = balance > 0 ? balance : 0;
    std::int64_t credit = balance < 0 ? -balance : 0;
    forEachOperation([&](const velOperation& operation) {
        if (!velIsBefore(operation.date, bound))
            (operation.type == 0 ? debit : credit) += velMatchingCents(operation, read);
    });
    return velCentsToCLocale(debit > credit ? debit : credit);
}

// Kind A: the balance at a bound, every opening counted.

wxString velAccount::getSoldeDebutPeriode(const wxArrayString& criteria) const
{
    // Kind A getters give the absolute text, or the side through velCentsSide, of the balance just
    // before each bound.
    return velAbsoluteText(openingBalance(velUserStartDate(), criteria));
}

wxString velAccount::getSoldeANouveau(const wxArrayString& criteria) const
{
    return velAbsoluteText(openingBalance(velExerciseStart(), criteria));
}

wxString velAccount::getOldSoldeANouveau(const wxArrayString& criteria) const
{
    return velAbsoluteText(openingBalance(velPreviousExerciseStart(), criteria));
}

wxString velAccount::getOld2SoldeANouveau(const wxArrayString& criteria) const
{
    return velAbsoluteText(openingBalance(velPreviousExercise2Start(), criteria));
}

int velAccount::getTypeSoldeDebutPeriode(const wxArrayString& criteria) const
{
    return velCentsSide(openingBalance(velUserStartDate(), criteria));
}

int velAccount::getTypeSoldeANouveau(const wxArrayString& criteria) const
{
    return velCentsSide(openingBalance(velExerciseStart(), criteria));
}

int velAccount::getOldTypeSoldeANouveau(const wxArrayString& criteria) const
{
    return velCentsSide(openingBalance(velPreviousExerciseStart(), criteria));
}

int velAccount::getOld2TypeSoldeANouveau(const wxArrayString& criteria) const
{
    return velCentsSide(openingBalance(velPreviousExercise2Start(), criteria));
}

double velAccount::getOldSoldeANouveauAsDouble(const wxArrayString& criteria) const
{
    return velValueOf(openingBalance(velPreviousExerciseStart(), criteria));
}

double velAccount::getOld2SoldeANouveauAsDouble(const wxArrayString& criteria) const
{
    return velValueOf(openingBalance(velPreviousExercise2Start(), criteria));
}

// Kind B: the balance at a bound, the opening counted by its date.

double velAccount::getSoldeDebutPeriodeAsDouble(const wxArrayString& criteria) const
{
    // Kind B leaves out an opening whose date the criteria's window rejects.
    return velValueOf(datedOpeningBalance(velUserStartDate(), criteria));
}

double velAccount::getSoldeANouveauAsDouble(const wxArrayString& criteria) const
{
    return velValueOf(datedOpeningBalance(velExerciseStart(), criteria));
}

// Kind C: final balances; exercise N counts the opening by its date, N-1 and N-2 always.

int velAccount::getTypeSoldeFinal(const wxArrayString& criteria) const
{
    return velCentsSide(finalBalance(velExerciseStart(), true, criteria));
}

int velAccount::getOldTypeSoldeFinal(const wxArrayString& criteria) const
{
    return velCentsSide(finalBalance(velPreviousExerciseStart(), false, criteria));
}

int velAccount::getOld2TypeSoldeFinal(const wxArrayString& criteria) const
{
    return velCentsSide(finalBalance(velPreviousExercise2Start(), false, criteria));
}

wxString velAccount::getSoldeFinal(const wxArrayString& criteria) const
{
    return velAbsoluteText(finalBalance(velExerciseStart(), true, criteria));
}

wxString velAccount::getOldSoldeFinal(const wxArrayString& criteria) const
{
    return velAbsoluteText(finalBalance(velPreviousExerciseStart(), false, criteria));
}

wxString velAccount::getOld2SoldeFinal(const wxArrayString& criteria) const
{
    return velAbsoluteText(finalBalance(velPreviousExercise2Start(), false, criteria));
}

double velAccount::getSoldeFinalAsDouble(const wxArrayString& criteria) const
{
    return velValueOf(finalBalance(velExerciseStart(), true, criteria));
}

double velAccount::getOldSoldeFinalAsDouble(const wxArrayString& criteria) const
{
    return velValueOf(finalBalance(velPreviousExerciseStart(), false, criteria));
}

double velAccount::getOld2SoldeFinalAsDouble(const wxArrayString& criteria) const
{
    return velValueOf(finalBalance(velPreviousExercise2Start(), false, criteria));
}

int velAccount::getSoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const
{
    // The text goes to balance without its sign; the side is returned.
    const std::int64_t value = finalBalance(velExerciseStart(), true, criteria);
    balance = velAbsoluteText(value);
    return velCentsSide(value);
}

int velAccount::getOldSoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const
{
    const std::int64_t value = finalBalance(velPreviousExerciseStart(), false, criteria);
    balance = velAbsoluteText(value);
    return velCentsSide(value);
}

int velAccount::getOld2SoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const
{
    const std::int64_t value = finalBalance(velPreviousExercise2Start(), false, criteria);
    balance = velAbsoluteText(value);
    return velCentsSide(value);
}

// Kind D: net movements of exercise N.

double velAccount::getSoldeMouvementsAsDouble(const wxArrayString& criteria) const
{
    return velValueOf(movements(velExerciseStart(), criteria));
}

// Kind E: side totals from a bound.

double velAccount::getTotalDebitAsDouble(const wxArrayString& criteria) const
{
    // sideTotals fills both totals; only debit is used here.
    std::int64_t debit, credit;
    sideTotals(velExerciseStart(), criteria, &debit, &credit);
    return velValueOf(debit);
}

double velAccount::getOldTotalDebitAsDouble(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExerciseStart(), criteria, &debit, &credit);
    return velValueOf(debit);
}

double velAccount::getOld2TotalDebitAsDouble(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExercise2Start(), criteria, &debit, &credit);
    return velValueOf(debit);
}

double velAccount::getTotalCreditAsDouble(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velExerciseStart(), criteria, &debit, &credit);
    // The double form is negated: 500 cents of credit give -5.0, while getTotalCredit gives the
    // text of +500 cents.
    return velValueOf(-credit);
}

double velAccount::getOldTotalCreditAsDouble(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExerciseStart(), criteria, &debit, &credit);
    return velValueOf(-credit);
}

double velAccount::getOld2TotalCreditAsDouble(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExercise2Start(), criteria, &debit, &credit);
    return velValueOf(-credit);
}

wxString velAccount::getTotalDebit(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velExerciseStart(), criteria, &debit, &credit);
    return velCentsToCLocale(debit);
}

wxString velAccount::getOldTotalDebit(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExerciseStart(), criteria, &debit, &credit);
    return velCentsToCLocale(debit);
}

wxString velAccount::getOld2TotalDebit(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExercise2Start(), criteria, &debit, &credit);
    return velCentsToCLocale(debit);
}

wxString velAccount::getTotalCredit(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velExerciseStart(), criteria, &debit, &credit);
    return velCentsToCLocale(credit);
}

wxString velAccount::getOldTotalCredit(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExerciseStart(), criteria, &debit, &credit);
    return velCentsToCLocale(credit);
}

wxString velAccount::getOld2TotalCredit(const wxArrayString& criteria) const
{
    std::int64_t debit, credit;
    sideTotals(velPreviousExercise2Start(), criteria, &debit, &credit);
    return velCentsToCLocale(credit);
}

// Kind F: the larger side from a bound; the period start and N count the opening by its date.

wxString velAccount::getTotalDebutPeriode(const wxArrayString& criteria) const
{
    return largerSide(velUserStartDate(), true, criteria);
}

wxString velAccount::getTotal(const wxArrayString& criteria) const
{
    // The bounds come from velPeriodDates on each call, so moving the period changes every
    // getter's result.
    return largerSide(velExerciseStart(), true, criteria);
}

wxString velAccount::getOldTotal(const wxArrayString& criteria) const
{
    return largerSide(velPreviousExerciseStart(), false, criteria);
}

wxString velAccount::getOld2Total(const wxArrayString& criteria) const
{
    return largerSide(velPreviousExercise2Start(), false, criteria);
}

// Kind G: the bound dates as text.

wxString velAccount::getDateANouveau() const
{
    // Kind G depends only on the period, not on the account.
    return velBoundText(velExerciseStart());
}

wxString velAccount::getOldDateANouveau() const
{
    return velBoundText(velPreviousExerciseStart());
}

wxString velAccount::getOld2DateANouveau() const
{
    return velBoundText(velPreviousExercise2Start());
}

int velAccountNumberCompare(velAccount** a, velAccount** b)
{
    const wxString& x = (*a)->number;
    const wxString& y = (*b)->number;
    wxString::const_iterator i = x.begin();
    wxString::const_iterator j = y.begin();
    // Compared in UTF-16 code unit order, character by character.
    for (; i != x.end() && j != y.end(); ++i, ++j)
    {
        const wxUint32 u = velUtf16Order(*i);
        const wxUint32 v = velUtf16Order(*j);
        if (u != v)
            return u < v ? -1 : 1;
    }
    // A prefix sorts first: "401" comes before "4010".
    if (i == x.end())
        return j == y.end() ? 0 : -1;
    return 1;
}

// --- Ledger lists ---

const velAccountObjContainer& velAccountLists::getList(size_t list) const
{
    // list is used directly as the index, so it must be below s_listCount.
    return m_lists[list];
}

velAccount* velAccountLists::findAccount(size_t list, const wxString& number)
{
    const Index::const_iterator found = m_index[list].find(number);
    return found == m_index[list].end() ? nullptr : found->second;
}

velAccount& velAccountLists::addAccount(size_t list, const velAccount& account)
{
    // For a duplicate number the existing account is returned unchanged, and the argument is
    // dropped.
    if (velAccount* existing = findAccount(list, account.number))
        return *existing;
    return appendAccount(list, account);
}

velAccount& velAccountLists::appendAccount(size_t list, const velAccount& account)
{
    m_lists[list].Add(account);
    // The index stores the address of the array's own copy, which keeps its place when more
    // accounts are added or the array is sorted.
    velAccount& added = m_lists[list].Last();
    m_index[list][added.number] = &added;
    if (list != all)
        return added;
    // Only the all list holds operations, so only it takes the room that expectOperations asked
    // for before the account existed.
    const auto expected = m_expected.find(added.number);
    if (expected != m_expected.end())
    {
        added.operations.reserve(added.operations.size() + expected->second);
        m_expected.erase(expected);
    }
    return added;
}

velAccount& velAccountLists::postingAccount(const wxString& number, ListSet lists,
                                            const std::function<velAccount()>& model)
{
    std::unique_ptr<velAccount> made;
    // model is called at most once, and only if some list lacks the account; all the copies share
    // its result.
    const auto madeAccount = [&]() -> const velAccount& {
        if (!made)
            made = std::make_unique<velAccount>(model());
        return *made;
    };
    velAccount* posting = findAccount(all, number);
    if (!posting)
    {
        posting = &appendAccount(all, madeAccount());
        // The posting account is the target, so it points at nothing and has no bit.
        posting->m_shown = nullptr;
        posting->m_listBit = 0;
    }
    for (size_t list = all + 1; list < s_listCount; ++list)
    {
        if (!(lists & bit(list)))
            continue;
        velAccount* shower = findAccount(list, number);
        if (!shower)
        {
            shower = &appendAccount(list, madeAccount());
            // Showers keep no operations of their own; they read the posting account's through
            // m_shown.
            shower->operations.clear();
            shower->operations.shrink_to_fit();
        }
        // Existing showers are repointed too, in case the posting account was just made again.
        shower->m_shown = posting;
        shower->m_listBit = bit(list);
    }
    return *posting;
}

velAccount& velAccountLists::addOperation(const velOperation& operation,
                                          const velAccount& account, ListSet lists)
{
    velAccount& posting =
        postingAccount(account.number, lists, [&account] { return account; });
    posting.operations.push_back(operation);
    // Each operation remembers which lists it was posted for, which removeOperations reads back.
    posting.operations.back().lists = lists;
    return posting;
}

void velAccountLists::expectOperations(const wxString& number, size_t count)
{
    // Room is reserved now if the account exists, or else saved until appendAccount makes it.
    if (velAccount* account = findAccount(all, number))
        account->operations.reserve(account->operations.size() + count);
    else
        m_expected[number] += count;
}

bool velAccountLists::removeOperations(velAccount& account, const void* source)
{
    ListSet shown = 0;
    std::vector<velOperation>& operations = account.operations;
    // This removes every operation from source and gathers the union of the lists they were shown
    // in.
    operations.erase(std::remove_if(operations.begin(), operations.end(),
                                    [source, &shown](const velOperation& operation) {
                                        if (operation.source() != source)
                                            return false;
                                        shown |= operation.lists;
                                        return true;
                                    }),
                     operations.end());
    const auto madeForLines = [](const velAccount& made) {
        // The account was made only for its lines: no opening side, no amount, and no counted
        // operation left.
        return made.openingSide == 2 && made.openingAmount.empty() && !made.hasOperations();
    };
    // The accounts that show its operations go first: they read them.
    const bool goes = madeForLines(account);
    bool removed = goes;
    for (size_t list = all + 1; list < s_listCount; ++list)
    {
        // If the posting account goes, every list is checked; otherwise only the lists that showed
        // the removed operations.
        velAccount* shower = goes || (shown & bit(list)) ? findAccount(list, account.number)
                                                         : nullptr;
        // Only a shower that points at this very account, and is itself empty, is removed.
        if (shower && shower->m_shown == &account && madeForLines(*shower))
        {
            removeAccount(list, shower);
            removed = true;
        }
    }
    if (goes)
        removeAccount(all, &account);
    // True when any account, posting or shower, was removed.
    return removed;
}

void velAccountLists::removeAccount(size_t list, velAccount* account)
{
    const Index::iterator indexed = m_index[list].find(account->number);
    // The index entry is dropped only if it points at this very account.
    if (indexed != m_index[list].end() && indexed->second == account)
        m_index[list].erase(indexed);
    velAccountObjContainer& accounts = m_lists[list];
    // The account is found by its address, searching from the end.
    for (size_t i = accounts.GetCount(); i-- > 0;)
        if (&accounts[i] == account)
        {
            accounts.RemoveAt(i);
            break;
        }
}

void velAccountLists::renameAccounts(
    const std::function<wxString(const wxString& number)>& nameOf)
{
    for (velAccountObjContainer& list : m_lists)
        for (size_t i = 0; i < list.GetCount(); ++i)
            list[i].name = nameOf(list[i].number);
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
    // Reservations still waiting for their accounts are dropped too.
    m_expected.clear();
}
