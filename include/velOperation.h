// Ledger accounts: the dated operations posted to an account, the criteria lists that select
// them, and every balance, side and total that the reports print. Figures are computed at each
// call from the opening balance, the operations and the program-wide bound dates; nothing is
// cached.
//
// Balances are summed in whole cents and given as doubles or C-locale text, debit positive and
// credit negative. Side codes: 0 debit, 1 credit, 2 nil.
#pragma once

#include "velSharedText.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

/// -1, 0 or 1 by instant (to the millisecond); an invalid date comes before every valid one,
/// and two invalid dates are equal. Never compares an invalid date-time.
int velDateTimeCompare(const wxDateTime& a, const wxDateTime& b);
/// True when both dates are valid and the date is strictly earlier than the bound. An
/// operation that is not before a bound counts from it.
bool velIsBefore(const wxDateTime& date, const wxDateTime& bound);
/// Side code of a balance: 0 debit, 1 credit, 2 nil (zero to the cent, or not a number).
int velSideOf(double balance);

/// A criteria list read once: its date window, its mode and its attribute filters.
///   mode   "flux" (flux:true)   both bounds, inclusive
///          "stock" (flux:other) the upper bound only
///          none (no "flux:")    no date test at all
/// An invalid bound (a text that does not read) excludes nothing.
class velOperationCriteria
{
public:
    /// Reads the selectors with analyzeAttributes, which logs bad or repeated ones.
    explicit velOperationCriteria(const wxArrayString& criteria);

    /// Whether the date passes the window.
    bool acceptsDate(const wxDateTime& date) const;
    /// Whether the attribute list holds every required name and none of the "!" ones.
    bool acceptsAttributes(const wxArrayString& attributes) const;

private:
    enum class Window
    {
        none,
        flux,
        stock
    };

    bool m_hasMinDate = false;
    bool m_hasMaxDate = false;
    Window m_window = Window::none;
    wxDateTime m_minDate;
    wxDateTime m_maxDate;
    wxArrayString m_required;
    wxArrayString m_excluded;
};

/// A list of free attributes that never changes once made, held once per distinct list: the
/// operations of all lines with the same attributes share it. The empty list holds nothing.
class velAttributeSet
{
public:
    velAttributeSet() = default;
    /// The shared list equal to this one (same items, same order), made when none is held.
    explicit velAttributeSet(const wxArrayString& attributes);
    velAttributeSet(const velAttributeSet& other) noexcept;
    velAttributeSet(velAttributeSet&& other) noexcept : m_node(other.m_node)
    {
        other.m_node = nullptr;
    }
    velAttributeSet& operator=(velAttributeSet other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }
    ~velAttributeSet();

    const wxArrayString& list() const;
    bool empty() const { return !m_node; }

    struct Node; // a held list, defined beside the pool that holds them

private:
    Node* m_node = nullptr;
};

/// What the operations posted from one entry share: its label (already translated by the
/// entry), its record date and the entry itself, which is only compared. Never changes once
/// made; copies share it.
class velPostedEntry
{
public:
    velPostedEntry() = default;
    velPostedEntry(const wxString& label, const wxDateTime& recordDate, const void* source);
    /// The same with a label already held: no text is looked up.
    velPostedEntry(velSharedText label, const wxDateTime& recordDate, const void* source);
    velPostedEntry(const velPostedEntry& other) noexcept;
    velPostedEntry(velPostedEntry&& other) noexcept : m_node(other.m_node)
    {
        other.m_node = nullptr;
    }
    velPostedEntry& operator=(velPostedEntry other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }
    ~velPostedEntry();

    /// The empty label, an invalid date and no entry when nothing is held. The label is held
    /// once with every equal text.
    wxString label() const;
    const wxDateTime& recordDate() const;
    const void* source() const;

private:
    struct Node;
    Node* m_node = nullptr;
};

/// One dated debit or credit amount posted to an account from a journal line. It holds the
/// figures every sum reads; the texts are shared with the entry's other operations and with
/// the lines of the same attributes.
class velOperation
{
public:
    /// An operation of its own entry. An amount text that is not an amount logs E27k and
    /// counts 0.
    velOperation(int type, const wxDateTime& date, const wxString& label, const wxString& amount,
                 const wxDateTime& secondDate, const wxArrayString& attributes);
    /// An operation of a posted entry, its amount read already.
    velOperation(int type_, const wxDateTime& date_, std::int64_t cents_, velPostedEntry entry,
                 velAttributeSet attributes)
        : date(date_), cents(cents_), type(type_), m_entry(std::move(entry)),
          m_attributes(std::move(attributes))
    {
    }

    /// The label through the translation table; unchanged when the table has no entry.
    wxString getLabel() const;
    /// Whether the operation meets every item of the criteria list.
    bool match(const wxArrayString& criteria) const;
    /// Same, with a list read once.
    bool match(const velOperationCriteria& criteria) const;
    /// The amount's C-locale text (velCentsToCLocale) when the operation matches, else the
    /// empty text.
    wxString getValue(const wxArrayString& criteria) const;
    /// The amount when the operation matches, else 0; unsigned (the side is the type).
    double getMatchingAmount(const velOperationCriteria& criteria) const;

    /// The entry's label, already translated by the entry.
    wxString label() const { return m_entry.label(); }
    /// The entry's record date: equal value dates keep the order of their record dates.
    const wxDateTime& secondDate() const { return m_entry.recordDate(); }
    /// The entry it was posted from; only compared.
    const void* source() const { return m_entry.source(); }
    /// The line's free attributes when it was posted.
    const wxArrayString& attributes() const { return m_attributes.list(); }

    wxDateTime date;        // the entry's value date: every date test reads it
    std::int64_t cents = 0; // the positive figure entered, in cents
    int type;               // 0 debit, 1 credit
    std::uint8_t lists = 0; // the ledger's exercise lists that show it, bit 1 << list each

private:
    velPostedEntry m_entry;
    velAttributeSet m_attributes;
};

/// An account of a general ledger: its opening balance and the operations it counts, either
/// its own or, in an exercise list of velAccountLists, those of another account that are
/// shown in that list.
class velAccount
{
public:
    /// An account without operations. The opening date is "%Y-%m-%d %H:%M:%S:%l" text or empty.
    /// An opening amount that is not an amount logs E27k and counts 0.
    velAccount(const wxString& number, const wxString& name, const wxString& openingAmount,
               int openingSide, const wxString& openingDate);

    /// Calls visit with each operation the account counts, in posting order.
    template <typename Visit> void forEachOperation(Visit visit) const
    {
        for (const velOperation& operation : held())
            if (counts(operation))
                visit(operation);
    }
    /// Whether it counts any operation.
    bool hasOperations() const;
    /// The operations it counts in date order (equal dates in posting order). Valid while the
    /// accounts holding them live and their operations are not changed.
    std::vector<const velOperation*> getSortedOperations() const;

    // Balance at a bound, every opening counted (texts are absolute values).
    wxString getSoldeDebutPeriode(const wxArrayString& criteria) const;
    wxString getSoldeANouveau(const wxArrayString& criteria) const;
    wxString getOldSoldeANouveau(const wxArrayString& criteria) const;
    wxString getOld2SoldeANouveau(const wxArrayString& criteria) const;
    int getTypeSoldeDebutPeriode(const wxArrayString& criteria) const;
    int getTypeSoldeANouveau(const wxArrayString& criteria) const;
    int getOldTypeSoldeANouveau(const wxArrayString& criteria) const;
    int getOld2TypeSoldeANouveau(const wxArrayString& criteria) const;
    double getOldSoldeANouveauAsDouble(const wxArrayString& criteria) const;
    double getOld2SoldeANouveauAsDouble(const wxArrayString& criteria) const;

    // Balance at a bound, the opening counted by its date; an opening amount without a date
    // logs E323 and counts, whatever the dates of the criteria.
    double getSoldeDebutPeriodeAsDouble(const wxArrayString& criteria) const;
    double getSoldeANouveauAsDouble(const wxArrayString& criteria) const;

    // Final balance of an exercise: its opening balance plus the operations from its start.
    int getTypeSoldeFinal(const wxArrayString& criteria) const;
    int getOldTypeSoldeFinal(const wxArrayString& criteria) const;
    int getOld2TypeSoldeFinal(const wxArrayString& criteria) const;
    wxString getSoldeFinal(const wxArrayString& criteria) const;
    wxString getOldSoldeFinal(const wxArrayString& criteria) const;
    wxString getOld2SoldeFinal(const wxArrayString& criteria) const;
    double getSoldeFinalAsDouble(const wxArrayString& criteria) const;
    double getOldSoldeFinalAsDouble(const wxArrayString& criteria) const;
    double getOld2SoldeFinalAsDouble(const wxArrayString& criteria) const;
    /// The side code; balance receives the absolute value's text.
    int getSoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const;
    int getOldSoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const;
    int getOld2SoldeFinalAndType(wxString& balance, const wxArrayString& criteria) const;

    /// Net movements from the start of exercise N, without the opening.
    double getSoldeMouvementsAsDouble(const wxArrayString& criteria) const;

    // Side totals from a bound: doubles give the credit total negated, texts positive.
    double getTotalDebitAsDouble(const wxArrayString& criteria) const;
    double getOldTotalDebitAsDouble(const wxArrayString& criteria) const;
    double getOld2TotalDebitAsDouble(const wxArrayString& criteria) const;
    double getTotalCreditAsDouble(const wxArrayString& criteria) const;
    double getOldTotalCreditAsDouble(const wxArrayString& criteria) const;
    double getOld2TotalCreditAsDouble(const wxArrayString& criteria) const;
    wxString getTotalDebit(const wxArrayString& criteria) const;
    wxString getOldTotalDebit(const wxArrayString& criteria) const;
    wxString getOld2TotalDebit(const wxArrayString& criteria) const;
    wxString getTotalCredit(const wxArrayString& criteria) const;
    wxString getOldTotalCredit(const wxArrayString& criteria) const;
    wxString getOld2TotalCredit(const wxArrayString& criteria) const;

    // The larger of the debit and credit sides from a bound, the balance at the bound included.
    wxString getTotalDebutPeriode(const wxArrayString& criteria) const;
    wxString getTotal(const wxArrayString& criteria) const;
    wxString getOldTotal(const wxArrayString& criteria) const;
    wxString getOld2Total(const wxArrayString& criteria) const;

    // The bound itself, "%x %X" in the current locale; empty when the bound is invalid.
    wxString getDateANouveau() const;
    wxString getOldDateANouveau() const;
    wxString getOld2DateANouveau() const;

    wxString number;
    wxString name;
    wxString openingAmount; // C-locale text; may be empty
    int openingSide;        // 0 debit, 1 credit; 2 for an account made for a journal line
    wxString openingDate;   // "%Y-%m-%d %H:%M:%S:%l" text; may be empty
    // Its own operations, in posting order; none in an account that shows another's.
    std::vector<velOperation> operations;

private:
    friend class velAccountLists;

    // The operations it counts among: its own, or those of the account it shows.
    const std::vector<velOperation>& held() const
    {
        return m_shown ? m_shown->operations : operations;
    }
    // Every one of its own; of the account shown, those shown in its list.
    bool counts(const velOperation& operation) const
    {
        return (operation.lists & m_listBit) == m_listBit;
    }

    // The sorted view is a cache of pointers into the operations it counts: a copy of the
    // account starts with an empty one instead of the original's.
    class SortedView
    {
    public:
        SortedView() = default;
        SortedView(const SortedView&) {}
        SortedView& operator=(const SortedView&)
        {
            m_items.clear();
            return *this;
        }
        std::vector<const velOperation*> m_items;
    };

    // The computations behind the members; "dated" counts the opening by its date.
    // Every figure is in cents.
    std::int64_t signedOpening() const;
    std::int64_t countedOpening(const velOperationCriteria& criteria) const;
    std::int64_t sumBefore(const wxDateTime& bound, const velOperationCriteria& criteria) const;
    std::int64_t sumFrom(const wxDateTime& bound, const velOperationCriteria& criteria) const;
    std::int64_t openingBalance(const wxDateTime& bound, const wxArrayString& criteria) const;
    std::int64_t datedOpeningBalance(const wxDateTime& bound,
                                     const wxArrayString& criteria) const;
    std::int64_t finalBalance(const wxDateTime& bound, bool dated,
                              const wxArrayString& criteria) const;
    std::int64_t movements(const wxDateTime& bound, const wxArrayString& criteria) const;
    void sideTotals(const wxDateTime& bound, const wxArrayString& criteria, std::int64_t* debit,
                    std::int64_t* credit) const;
    wxString largerSide(const wxDateTime& bound, bool dated, const wxArrayString& criteria) const;

    mutable SortedView m_sortedView;
    std::int64_t m_openingCents; // openingAmount, read once
    // In an exercise list: the account of every operation whose operations of the list
    // (bit m_listBit) it counts. A copy shows the same while that account lives.
    const velAccount* m_shown = nullptr;
    std::uint8_t m_listBit = 0;
};

WX_DECLARE_OBJARRAY(velAccount, velAccountObjContainer);

/// Operations, by date (-1, 0 or 1); takes pointers to references, as an array sort passes them.
int velOperationDateCompare(velOperation** a, velOperation** b);
/// Accounts, by number: UTF-16 code units, a prefix first (40 < 401 < 41); -1, 0 or 1.
int velAccountNumberCompare(velAccount** a, velAccount** b);

/// The general ledger's six lists of accounts:
///   0 every operation                    3 from the start of exercise N
///   1 before the start of exercise N     4 exercise N-1
///   2 before the start of exercise N-1   5 exercise N-2
/// The list of every operation holds the operations; each is filed besides in the exercise
/// lists (1 to 5) that the ledger chooses, whose accounts hold none of their own: they show
/// those of their number's posting account filed in their list. A list holds one account per
/// number, except the opening-balance records that appendAccount files: postings of a number
/// go to the last account of that number in the list of every operation, and the last one of
/// each exercise list shows them; records come before the postings of their number. Accounts
/// keep their address while the lists live, sorting included; their numbers must not be
/// changed.
class velAccountLists
{
public:
    static constexpr size_t s_listCount = 6;
    enum : size_t
    {
        all = 0,
        before = 1,
        oldBefore = 2,
        current = 3,
        old = 4,
        old2 = 5
    };
    /// A set of exercise lists, bit 1 << list each.
    using ListSet = std::uint8_t;
    static constexpr ListSet bit(size_t list) { return ListSet(1u << list); }

    velAccountLists() = default;
    velAccountLists(const velAccountLists&) = delete;
    velAccountLists& operator=(const velAccountLists&) = delete;

    /// One list; index below s_listCount.
    const velAccountObjContainer& getList(size_t list) const;
    /// The list's account of that number, or nullptr.
    velAccount* findAccount(size_t list, const wxString& number);
    /// Appends a copy of the account unless the list has one of its number; returns the list's.
    velAccount& addAccount(size_t list, const velAccount& account);
    /// Appends a copy of the account even when the list has one of its number; the copy then
    /// receives (or shows) that number's postings. Returns the copy.
    velAccount& appendAccount(size_t list, const velAccount& account);
    /// The account that takes the postings of the number, in the list of every operation; each
    /// exercise list of the set gets its account of the number that shows them. An account
    /// missing is made from the one that model gives (asked once at most), without its
    /// operations in an exercise list.
    velAccount& postingAccount(const wxString& number, ListSet lists,
                               const std::function<velAccount()>& model);
    /// Posts a copy of the operation, filed in the exercise lists of the set, to the posting
    /// account of the account's number, made from a copy of the given one when missing;
    /// returns the account posted to.
    velAccount& addOperation(const velOperation& operation, const velAccount& account,
                             ListSet lists = 0);
    /// Makes room for that many more operations in the posting account of the number: now
    /// when the account is there, else when it comes. A posting run's accounts grow once.
    void expectOperations(const wxString& number, size_t count);
    /// Takes the operations posted from that source out of a posting account. An account made
    /// for journal lines (side 2, no opening amount) that counts no operation any more leaves
    /// its list, in the list of every operation and in the exercise lists that showed them.
    /// True when an account left.
    bool removeOperations(velAccount& account, const void* source);
    /// Gives each account of every list the name that nameOf returns for its number.
    void renameAccounts(const std::function<wxString(const wxString& number)>& nameOf);
    /// Sorts every list by account number.
    void sortByNumber();
    /// Empties every list.
    void clear();

private:
    using Index = std::unordered_map<wxString, velAccount*, wxStringHash, wxStringEqual>;

    // Destroys the list's account (one that is in the list); the index forgets it.
    void removeAccount(size_t list, velAccount* account);

    velAccountObjContainer m_lists[s_listCount];
    Index m_index[s_listCount];
    // Room to make in posting accounts not yet there, by number.
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> m_expected;
};
