// The rows of a journal page's entry view as one flat table: per entry its entry row and, when
// the entry is expanded, its debit lines, its credit lines (each group by account number as
// text) and its reference row. Cell texts are made when asked for; what the rows show
// follows the records as they are then. And what turns one table into another, so that a
// view is told of the rows that changed only.
#pragma once

#include "veljournal/velJrnData.h"
#include "veljournal/velJrnReport.h"

#include <wx/string.h>

#include <cstdint>
#include <utility>
#include <vector>

enum class velJrnRowKind : unsigned char
{
    entry,
    line,
    reference
};

/// One row: the entry it belongs to and, for a line row, the line.
struct velJrnRow
{
    velJrnRowKind kind;
    velArticle* entry;
    velMouvement* line; ///< null but for a line row

    /// The same row: same kind and record (the texts may differ).
    bool operator==(const velJrnRow& other) const
    {
        return kind == other.kind && entry == other.entry && line == other.line;
    }
    /// A number that tells rows apart.
    std::uintptr_t key() const;
};

/// Columns of the entry view's model.
enum velJrnColumn : unsigned
{
    velColDebitAccount,
    velColCreditAccount,
    velColAccount,
    velColDescription,
    velColDebit,
    velColCredit,
    velColumnCount
};

/// The marks in front of an entry row's description: click, Right or Left switch them.
extern const wxString velCollapsedMark;
extern const wxString velExpandedMark;
/// The mark in front of an entry's total whose side holds an amount that does not read.
extern const wxString velUnreadableMark;
/// The text without the entry row's mark in front.
wxString velStripRowMark(const wxString& text);

/// The run of em dashes on each side of an expanded entry's date: as many as the description
/// column's start-up width divided by 31.
wxString velDateDashes();

/// The description of an entry row without its mark: the value date between dashes for an
/// expanded entry, else the reference through the translation table.
wxString velEntryRowLabel(const velArticle& entry);

/// The entry's debit total and credit total in the user's locale, each "" when no line of
/// that side has an amount; the credit total is positive. Also stored on the entry. A side
/// with an amount that does not read shows that amount after velUnreadableMark. Logs nothing.
void velEntryTotals(velArticle& entry, wxString* debit, wxString* credit);

/// The line's amount in the user's locale; the text as stored when it does not read, so that
/// the user sees what to mend. Logs nothing: views draw it at any time.
wxString velLineAmountText(const velMouvement& line);

/// Whether the row shows an amount that does not read: a line row with such an amount, or
/// the entry row of an entry that has one.
bool velShowsUnreadableAmount(const velJrnRow& row);

class velJrnRowTable
{
public:
    void clear() { m_rows.clear(); }
    /// Appends the entry's rows; answers the entry row's position.
    size_t appendEntry(velArticle* entry);
    /// Appends the rows that show the entry as it is now: the entry row and, when expanded,
    /// its debit lines, then its credit lines, each in account number order (as text: "10"
    /// before "9", equal numbers in stored order), and the reference row. A line of another
    /// side gets no row (logged).
    static void entryRows(velArticle* entry, std::vector<velJrnRow>& out);

    size_t size() const { return m_rows.size(); }
    const velJrnRow& operator[](size_t row) const { return m_rows[row]; }
    std::vector<velJrnRow>& rows() { return m_rows; }
    const std::vector<velJrnRow>& rows() const { return m_rows; }

    /// The position of the entry's row; -1 when no row shows the entry.
    long findEntry(const velArticle* entry) const;
    /// The position of the line's row; -1 when none.
    long findLine(const velMouvement* line) const;
    /// How many rows show the entry from its entry row on.
    size_t entrySpan(size_t entryRow) const;

    /// The text of a cell; "" for a column the row leaves empty or beyond the last.
    wxString getText(size_t row, unsigned column, const velAccountNameLookup& names) const;

private:
    std::vector<velJrnRow> m_rows;
};

/// What an edited cell changes, by the row, the column and the text typed.
struct velJrnEdit
{
    enum Kind
    {
        refused,       ///< nothing changes
        invalidAmount, ///< an amount column with a text that is not an amount
        reference,     ///< the entry's reference becomes the text
        debitAccount,  ///< the account of the text is debited on the entry
        creditAccount, ///< the account of the text is credited on the entry
        line           ///< the line's attributes, in order
    };
    Kind kind = refused;
    wxString text; ///< the text without the row's mark
    std::vector<std::pair<wxString, wxString>> attributes;
};

/// The change of an edited cell. Nothing changes in an entry made by the program, for the
/// text the editor started with (the empty text), nor in a column that does not take the
/// text. A line's amount is stored in the C locale.
velJrnEdit velDecideEdit(const velJrnRow& row, unsigned column, const wxString& text,
                         const wxString& editText);

/// One step from an old table to a new one: rows deleted, or rows of the new table inserted,
/// at a position of the table as it stands when the step applies.
struct velJrnRowChange
{
    bool insert;
    size_t position;
    size_t count;
    bool operator==(const velJrnRowChange& other) const
    {
        return insert == other.insert && position == other.position && count == other.count;
    }
};

/// The deletions and insertions that turn the old rows into the new, in order; rows that stay
/// keep their place. Small changes (an entry added, removed, moved, expanded) give few steps.
std::vector<velJrnRowChange> velDiffRows(const std::vector<velJrnRow>& oldRows,
                                         const std::vector<velJrnRow>& newRows);

/// One column of the entry view after a header click.
struct velColumnSpec
{
    const char* title; ///< a translation key; "" for the expander column
    int width;
    bool rightAligned;
    bool hidden;
};

/// The six columns in model order: the two account columns (split) or the single "Accounts
/// D/C" column (combined).
std::vector<velColumnSpec> velFixedColumns(bool combined);

/// The layout a click on a column's header asks for: 1 combined, 0 split, -1 none.
int velHeaderClickLayout(int column);

/// What a right-panel command does with the panel and its inner book.
enum class velPanelStep
{
    hide,         ///< the panel shows the wanted page: hide it
    show,         ///< the panel is hidden on the wanted page: show it
    selectAndShow ///< select the wanted page; show the panel when hidden
};

/// The step of a right-panel command; showsWanted is true when the inner book already shows
/// the page wanted (always for the command without a wanted page).
velPanelStep velRightPanelStep(bool panelShown, bool showsWanted);
