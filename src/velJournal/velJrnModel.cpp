/*
 * Serves the journal page's rows to a wxDataViewCtrl as a virtual list. Rows come from a
 * velJrnRowTable, with one row per entry followed by its line rows. Every change to the rows is
 * made on the table's vector first and then told to the view, row by row, or with one Reset when
 * more than velNoticeLimit rows change. Cell edits are checked by velDecideEdit and applied by the
 * current journal page. Unreadable amounts and unbalanced entries are drawn in red.
 */
#include "veljournal/velJrnModel.h"

#include "velTranslate.h"
#include "velXml.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"

#include <wx/log.h>

#include <iterator>

namespace
{
// Past this many rows told one by one, the views are told to start again: cheaper than
// one notice per row.
const size_t velNoticeLimit = 2000;
} // namespace

// The model starts with no rows. Rows are added through insertRows, replaceRows or appendItem.
velArticleModel::velArticleModel(velJrn* page) : wxDataViewVirtualListModel(0), m_page(page) {}

void velArticleModel::GetValueByRow(wxVariant& variant, unsigned int row, unsigned int column) const
{
    // A column past velColumnCount leaves the variant as the caller gave it.
    if (column >= velColumnCount)
        return;
    variant = m_page ? m_table.getText(row, column, m_page->getAccountNames()) : wxString();
}

// Only rows whose amount does not read get red bold text; every other row keeps the default look.
bool velArticleModel::GetAttrByRow(unsigned int row, unsigned int,
                                   wxDataViewItemAttr& attribute) const
{
    // The entry and the line whose amount does not read stand out until it is mended.
    if (row >= m_table.size() || !velShowsUnreadableAmount(m_table[row]))
        return false;
    attribute.SetColour(*wxRED);
    attribute.SetBold(true);
    return true;
}

// The item's whole row turns red (not bold) while its entry is unbalanced. An invalid item or an
// out-of-range row gets no attribute.
bool velArticleModel::GetItemAttr(const wxDataViewItem& item, unsigned int,
                                  wxDataViewItemAttr& attribute) const
{
    const velJrnRow* row = getRowOf(item);
    if (!row || velIsBalanced(*row->entry))
        return false;
    attribute.SetColour(*wxRED);
    return true;
}

const velJrnRow* velArticleModel::getRowOf(const wxDataViewItem& item) const
{
    if (!item.IsOk())
        return nullptr;
    const unsigned row = GetRow(item);
    return row < m_table.size() ? &m_table[row] : nullptr;
}

bool velArticleModel::SetValueByRow(const wxVariant& variant, unsigned int row,
                                    unsigned int column)
{
    if (!m_page || row >= m_table.size())
        return false;
    // Kept by value: a reference into the rows could be left dangling if the rows change while the
    // edit is applied.
    const velJrnRow edited = m_table[row];
    const velJrnEdit edit = velDecideEdit(edited, column, variant.GetString(),
                                          m_page->getEditText());
    // A refused edit or a text that cannot be stored fails silently. Only an invalid amount gets a
    // message, and only if a current page exists.
    if (edit.kind == velJrnEdit::refused || !velCheckStorableText(edit.text))
        return false;
    // The edit goes to the current journal, not to m_page, which is only used to decide it.
    velJrn* page = getCurrentJrn();
    if (!page)
    {
        wxLogError(wxS("Erreur n°9382 impossible d'accéder au journal en cours"));
        return false;
    }
    if (edit.kind == velJrnEdit::invalidAmount)
    {
        wxLogMessage("%s", velTranslate("Please enter a valid number"));
        return false;
    }
    return page->applyEdit(edited, edit);
}

void velArticleModel::eraseRows(size_t position, size_t count)
{
    if (count == 0)
        return;
    std::vector<velJrnRow>& rows = m_table.rows();
    // The view reads its selection while it hears of the deleted rows: a selected row past the
    // new end is let go first.
    if (wxDataViewCtrl* view = m_page ? m_page->getDataView() : nullptr)
    {
        const wxDataViewItem selected = view->GetSelection();
        // rows.size() - count is the new size. For example, 10 rows with 3 erased leaves 7, so a
        // selected row 8 is unselected.
        if (selected.IsOk() && GetRow(selected) >= rows.size() - count)
            view->UnselectAll();
    }
    rows.erase(rows.begin() + long(position), rows.begin() + long(position + count));
    if (count > velNoticeLimit)
    {
        // Reset tells the view the new row count instead of sending one notice per deleted row.
        Reset(unsigned(rows.size()));
        return;
    }
    wxArrayInt gone;
    gone.reserve(count);
    // The positions are indexes from before the erase: position to position + count - 1.
    for (size_t k = 0; k < count; ++k)
        gone.push_back(int(position + k));
    RowsDeleted(gone);
}

void velArticleModel::insertRows(size_t position, const velJrnRow* added, size_t count)
{
    if (count == 0)
        return;
    std::vector<velJrnRow>& rows = m_table.rows();
    rows.insert(rows.begin() + long(position), added, added + count);
    if (count > velNoticeLimit)
    {
        Reset(unsigned(rows.size()));
        return;
    }
    // Told in ascending order, so each row's index already counts the rows told before it.
    for (size_t k = 0; k < count; ++k)
        RowInserted(unsigned(position + k));
}

// Appends the entry's rows at the end and returns the item of its first row. The two flags are
// only cleared, never set, so the caller starts them at true.
wxDataViewItem velArticleModel::appendItem(velArticle* entry, bool* allBalanced,
                                           bool* allDescribed, velJrn*)
{
    std::vector<velJrnRow> rows;
    velJrnRowTable::entryRows(entry, rows);
    const size_t position = m_table.size();
    insertRows(position, rows.data(), rows.size());
    if (allDescribed && entry->getStoredReference().empty())
        *allDescribed = false;
    if (allBalanced && !velIsBalanced(*entry))
        *allBalanced = false;
    return GetItem(unsigned(position));
}

void velArticleModel::clear()
{
    // One notice for every row: no view walks the rows while they go.
    m_table.clear();
    Reset(0);
}

void velArticleModel::replaceRows(std::vector<velJrnRow> rows)
{
    // Each insert copies from the new rows at its own position. The changes are applied in their
    // order, each position counted in the table as the earlier changes left it.
    const std::vector<velJrnRowChange> changes = velDiffRows(m_table.rows(), rows);
    size_t told = 0;
    for (const velJrnRowChange& change : changes)
        told += change.count;
    // The total of rows inserted and erased decides: above velNoticeLimit, the new rows are
    // swapped in whole and one Reset is sent.
    if (told > velNoticeLimit)
    {
        m_table.rows().swap(rows);
        Reset(unsigned(m_table.size()));
        return;
    }
    for (const velJrnRowChange& change : changes)
    {
        if (change.insert)
            insertRows(change.position, rows.data() + change.position, change.count);
        else
            eraseRows(change.position, change.count);
    }
}

void velArticleModel::removeEntries(const std::unordered_set<const velArticle*>& entries)
{
    std::vector<velJrnRow>& rows = m_table.rows();
    wxArrayInt gone;
    size_t kept = 0;
    // Compacts the kept rows in place. gone collects the old indexes in ascending order, as
    // RowsDeleted expects.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (entries.count(rows[i].entry))
            gone.push_back(int(i));
        else
            rows[kept++] = rows[i];
    }
    if (gone.empty())
        return;
    rows.resize(kept);
    if (gone.size() > velNoticeLimit)
        Reset(unsigned(rows.size()));
    else
        RowsDeleted(gone);
}

bool velArticleModel::removeLine(const velMouvement* line)
{
    const long row = m_table.findLine(line);
    if (row < 0)
        return false;
    // The entry is taken before the erase, because the row it was read from then holds another
    // row.
    const velArticle* entry = m_table[size_t(row)].entry;
    eraseRows(size_t(row), 1);
    const long entryRow = m_table.findEntry(entry);
    // The entry's row is redrawn, since losing a line can change its balance and its colour.
    if (entryRow >= 0)
        RowChanged(unsigned(entryRow));
    return true;
}

bool velArticleModel::setExpanded(unsigned int row, bool expanded)
{
    if (row >= m_table.size() || m_table[row].kind != velJrnRowKind::entry)
        return false;
    velArticle* entry = m_table[row].entry;
    // Counts the rows now shown under the entry; the -1 leaves out the entry row itself.
    const size_t shown = m_table.entrySpan(row) - 1;
    // Set before entryRows builds the entry's rows again.
    entry->expanded = expanded;
    std::vector<velJrnRow> rows;
    velJrnRowTable::entryRows(entry, rows);
    eraseRows(row + 1, shown);
    // The entry's own row is skipped (+1); if entryRows gives only that row, nothing is inserted.
    insertRows(row + 1, rows.data() + 1, rows.size() - 1);
    RowChanged(row);
    return true;
}

void velArticleModel::rowsInSightChanged(wxDataViewCtrl* view)
{
    if (m_table.size() == 0)
        return;
    const wxDataViewItem top = view ? view->GetTopItem() : wxDataViewItem();
    const size_t first = top.IsOk() ? GetRow(top) : 0;
    const int perPage = view ? view->GetCountPerPage() : wxNOT_FOUND;
    // One row more than a full page, for a row shown in part. Without a view, or with no count per
    // page, 64 rows from the top are redrawn.
    const size_t count = perPage > 0 ? size_t(perPage) + 1 : 64;
    for (size_t row = first; row < m_table.size() && row < first + count; ++row)
        RowChanged(unsigned(row));
}
