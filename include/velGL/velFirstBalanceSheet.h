// The opening-balance sheet without its window: one row per leaf account of the chart with its
// opening debit and credit amounts (user's-locale text, empty for none), the edit rules, the
// totals, and the "balance" element of the document's "exercice"/"balances" that it writes.
#pragma once

#include <wx/datetime.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <map>
#include <vector>

struct velFirstBalanceRow
{
    wxString number;
    wxString title;
    wxString debit;
    wxString credit;
    // The cell shows the account's stored amounts as written, since they cannot be counted
    // (one does not read, or their sum passes what can be counted) until the user types it.
    bool debitUncounted = false;
    bool creditUncounted = false;
};

class velFirstBalanceSheet
{
public:
    enum Column
    {
        numberColumn,
        titleColumn,
        debitColumn,
        creditColumn
    };
    enum Edit
    {
        accepted,
        invalid,
        negative
    };

    /// Rows for the leaf accounts of the charts under the root's "exercice", in document order,
    /// each account with sub-accounts that the maps give an amount just before theirs, and
    /// for the numbers of the maps that are not among them, each after the rows of the
    /// longest account of the chart that begins it (last when none does), its title marking
    /// it as outside the chart. An account listed twice in the charts shows its amounts on its
    /// first row. A root that is not "velmora" logs the integrity warning and gives no chart
    /// rows.
    void load(const wxXmlNode* root, const wxStringToStringHashMap& debits,
              const wxStringToStringHashMap& credits);
    /// The same rows with every opening amount that the ledger of that kind counts in the
    /// root's "balances", summed per account and side in cents (a sum may pass the amount
    /// limit). False, with a message-level notice, when those amounts lie in balances of
    /// different days, which one sheet of one date cannot hold: the sheet then refuses to save.
    /// An account whose amounts of a side cannot be counted shows them as stored, and the sheet
    /// cannot be saved until they are typed again (getUncounted).
    bool load(const wxXmlNode* root, bool forecast);
    /// Whether the sheet holds every counted amount, and so may be saved.
    bool isWhole() const { return m_refusal.empty(); }
    /// Logs at message level why the sheet cannot be saved; nothing when it is whole.
    void logRefusal() const;
    /// Why the sheet cannot be saved as it stands, naming the accounts: cells that show stored
    /// amounts which cannot be counted, or a column whose sum passes what can be counted;
    /// empty when there is no such reason.
    wxString getUncounted() const;

    const std::vector<velFirstBalanceRow>& getRows() const { return m_rows; }
    /// Editing starts in the debit or credit cell: an empty cell empties the other side.
    void startEdit(size_t row, int column);
    /// The amount typed into the debit or credit cell: stored when it is an amount in the
    /// user's locale (velGetCurrentLocalCents) and is not negative (the empty text clears the cell); else the cell is emptied
    /// and the message-level refusal logged.
    Edit setAmount(size_t row, int column, const wxString& text);

    /// Sums of the cells that are amounts or sums of stored amounts (others count 0).
    double getDebitTotal() const;
    double getCreditTotal() const;
    /// Every cell is empty, an amount or a sum of stored amounts, and the two sums can be
    /// counted and are equal, in cents.
    bool isBalanced() const;
    /// Whether an amount differs from the sheet shown on opening: typed, changed or cleared; an
    /// amount typed again as the same number of cents is no change.
    bool changedFrom(const velFirstBalanceSheet& opened) const;

    /// A new "balance" element (owned by the caller): "date" then "realisation", and per row a
    /// "debit" then a "credit" child for its non-empty cells, amounts in C-locale text; a cell
    /// past the amount limit gives as many children of its side as keep each within it.
    wxXmlNode* toXml(const wxDateTime& date, bool forecast) const;
    /// Puts toXml in place of every balance of that kind that the ledger counts, at the first
    /// one's place, under "exercice"/"balances" (made when missing). False, with the reason
    /// logged and the tree untouched, when the sheet is not whole, holds uncounted amounts or
    /// is not balanced, or the root is not "velmora" with "exercice" first.
    bool save(wxXmlNode* root, const wxDateTime& date, bool forecast) const;

private:
    // Appends the rows of the node's accounts; ends takes, for each account, the row after its
    // own and its sub-accounts'.
    void fillAccounts(const wxXmlNode* node, const wxStringToStringHashMap& debits,
                      const wxStringToStringHashMap& credits, std::map<wxString, size_t>* ends);
    // The sum in cents of a column's countable cells; false, with the account at which it
    // passes what can be counted, when it does.
    bool total(bool debit, std::int64_t* cents, wxString* overflowAt = nullptr) const;
    double approximateTotal(bool debit) const;

    std::vector<velFirstBalanceRow> m_rows;
    wxString m_refusal; // why the sheet cannot be saved; empty when it is whole
};

/// The root's "exercice" when the root is "velmora" and "exercice" its first child; else null.
wxXmlNode* velExerciceOf(const wxXmlNode* root);

/// The opening lines ("debit" and "credit") that the ledgers of both accountings count on the
/// account or its sub-accounts (numbers that start with it), and the sums of their amounts in
/// cents, each side apart; an amount that does not read counts a line but no cents.
struct velOpeningUse
{
    size_t lines = 0;
    std::int64_t debitCents = 0;
    std::int64_t creditCents = 0;
};
velOpeningUse velOpeningUseOf(const wxXmlNode* root, const wxString& number);
/// The number of those lines.
size_t velCountOpeningLinesOn(const wxXmlNode* root, const wxString& number);
