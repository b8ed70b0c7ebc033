/*
 * Turns journal entries into the flat rows of a table view and back. Each entry becomes a heading
 * row. When the entry is expanded, its debit lines, its credit lines and a closing reference row
 * follow the heading. velJrnRowTable keeps these rows in m_rows and answers the view's text
 * requests column by column. velDecideEdit maps a typed cell back to the change the entry must
 * take. velDiffRows compares two row lists and gives the inserts and deletes that turn the view
 * from one into the other, while the last functions describe the fixed columns, header clicks and
 * the right panel's toggle.
 */
#include "veljournal/velJrnRows.h"

#include "velAmount.h"
#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/log.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// These two marks go before an entry's description to tell a collapsed entry from an expanded one;
// velStripRowMark removes them from typed text.
const wxString velCollapsedMark = wxString::FromUTF8("\xE2\x96\xB8 "); // U+25B8
const wxString velExpandedMark = wxString::FromUTF8("\xE2\x96\xBE ");  // U+25BE
// Goes before an amount that is shown as stored because it does not read as cents.
const wxString velUnreadableMark = wxString::FromUTF8("\xE2\x9A\xA0 ");  // U+26A0

// Gives each row a number that lasts as long as the row's records, so velDiffRows can find a row
// on either side by hash. The entry row and the reference row share the entry pointer and differ
// only in bit 0, and a line row uses its line's pointer with bit 1.
std::uintptr_t velJrnRow::key() const
{
    // Records are aligned: the low bits are free to tell the three kinds apart.
    switch (kind)
    {
    case velJrnRowKind::line:
        return reinterpret_cast<std::uintptr_t>(line) | 2;
    case velJrnRowKind::reference:
        return reinterpret_cast<std::uintptr_t>(entry) | 1;
    default:
        return reinterpret_cast<std::uintptr_t>(entry);
    }
}

// Removes only the first mark that matches, and text without a mark comes back unchanged. The
// unreadable mark is never stripped here.
wxString velStripRowMark(const wxString& text)
{
    for (const wxString* mark : {&velCollapsedMark, &velExpandedMark})
        if (text.StartsWith(*mark))
            return text.Mid(mark->length());
    return text;
}

// The count is the label column width divided by 31, floored at zero: a width of 310 gives ten
// dashes, and a negative width gives none.
wxString velDateDashes()
{
    // The em dash, U+2014.
    return wxString(wxUniChar(0x2014), size_t(std::max(0, velLabelColumnWidth / 31)));
}

// A collapsed entry shows its label. An expanded one shows its value date in the locale's short
// format between two runs of dashes, or only the dashes when the date is invalid.
wxString velEntryRowLabel(const velArticle& entry)
{
    if (!entry.expanded)
        return entry.getLabel();
    const wxString dashes = velDateDashes();
    const wxString date = entry.valueDate.IsValid() ? entry.valueDate.Format("%x") : wxString();
    return dashes + date + dashes;
}

// Both sides are summed in cents over the entry's lines, and the sums and the has-amount flags are
// stored on the entry. Each side's text then comes from the entry, unless one of that side's
// amounts does not read.
void velEntryTotals(velArticle& entry, wxString* debit, wxString* credit)
{
    std::int64_t debitSum = 0, creditSum = 0;
    bool hasDebit = false, hasCredit = false;
    wxString unreadable[2]; // the first amount of each side that does not read
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        // A type other than 0 (debit) or 1 (credit) belongs to no side and would index past
        // unreadable.
        if (line.type != 0 && line.type != 1)
            continue;
        // Every line of a side adds its cents, read or not. A side has an amount when any of its
        // lines has non-empty value text.
        if (!line.isAmountRead() && unreadable[line.type].empty())
            unreadable[line.type] = line.getValue();
        (line.type == 0 ? debitSum : creditSum) += line.getCents();
        (line.type == 0 ? hasDebit : hasCredit) |= !line.getValue().empty();
    }
    // The entry takes the sums first, and the side texts below are then taken from it.
    entry.setDisplayedTotals(hasDebit, debitSum, hasCredit, creditSum);
    // A side with an amount that does not read has no total: it shows that amount, marked.
    *debit = unreadable[0].empty() ? entry.getDebitText() : velUnreadableMark + unreadable[0];
    *credit = unreadable[1].empty() ? entry.getCreditText() : velUnreadableMark + unreadable[1];
}

// A read amount is formatted from its cents for the current locale; one that does not read is
// shown exactly as stored.
wxString velLineAmountText(const velMouvement& line)
{
    return line.isAmountRead() ? velCentsToCurrentLocale(line.getCents()) : line.getValue();
}

// For a line row, this is whether its own amount fails to read. For an entry row, it is whether
// any line of either side fails, expanded or not. Reference rows and rows without a record give
// false.
bool velShowsUnreadableAmount(const velJrnRow& row)
{
    if (row.kind == velJrnRowKind::line)
        return row.line && !row.line->isAmountRead();
    if (row.kind != velJrnRowKind::entry || !row.entry)
        return false;
    for (size_t i = 0; i < row.entry->mouvements.GetCount(); ++i)
        if (!row.entry->mouvements[i].isAmountRead())
            return true;
    return false;
}

// Appends one entry's rows at the end of out. Each side is sorted by account number as text with a
// stable sort, so "10" comes before "9" and equal numbers keep their stored order. Line rows point
// into the entry's mouvements, so they stay valid only while that container does not move its
// lines.
void velJrnRowTable::entryRows(velArticle* entry, std::vector<velJrnRow>& out)
{
    out.push_back({velJrnRowKind::entry, entry, nullptr});
    if (!entry->expanded)
        return;
    // Straight into the rows: a journal has many expanded entries.
    const size_t first = out.size();
    for (size_t i = 0; i < entry->mouvements.GetCount(); ++i)
        if (entry->mouvements[i].type == 0)
            out.push_back({velJrnRowKind::line, entry, &entry->mouvements[i]});
    const size_t credits = out.size();
    for (size_t i = 0; i < entry->mouvements.GetCount(); ++i)
        if (entry->mouvements[i].type == 1)
            out.push_back({velJrnRowKind::line, entry, &entry->mouvements[i]});
    const auto byNumber = [](const velJrnRow& a, const velJrnRow& b) {
        return a.line->getNumber().compare(b.line->getNumber()) < 0;
    };
    // Each side is sorted on its own so that debits stay above credits.
    std::stable_sort(out.begin() + long(first), out.begin() + long(credits), byNumber);
    std::stable_sort(out.begin() + long(credits), out.end(), byNumber);
    // Lines of a type other than 0 or 1 got no row, so the counts differ; the error is logged and
    // those lines stay out of the view.
    if (out.size() - first != entry->mouvements.GetCount())
        wxLogError(wxS("Erreur 3825: Type de mouvement inconnu"));
    out.push_back({velJrnRowKind::reference, entry, nullptr});
}

// Returns the index of the new entry row; the entry's other rows follow it.
size_t velJrnRowTable::appendEntry(velArticle* entry)
{
    const size_t position = m_rows.size();
    entryRows(entry, m_rows);
    return position;
}

// A linear search for the entry's heading row, giving -1 when the entry has no row.
long velJrnRowTable::findEntry(const velArticle* entry) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == velJrnRowKind::entry && m_rows[i].entry == entry)
            return long(i);
    return -1;
}

// A null line matches nothing, so entry and reference rows, whose line is null, are never
// returned.
long velJrnRowTable::findLine(const velMouvement* line) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].line == line && line)
            return long(i);
    return -1;
}

// Counts rows from the entry row up to the next entry row or the end. A collapsed entry gives 1,
// and an expanded one with three lines gives 5 (entry, three lines, reference).
size_t velJrnRowTable::entrySpan(size_t entryRow) const
{
    size_t end = entryRow + 1;
    while (end < m_rows.size() && m_rows[end].kind != velJrnRowKind::entry)
        ++end;
    return end - entryRow;
}

// Rows past the end give empty text. Entry rows show totals only while collapsed, because an
// expanded entry shows each amount on its line's own row.
wxString velJrnRowTable::getText(size_t row, unsigned column, const velAccountNameLookup& names) const
{
    if (row >= m_rows.size())
        return wxString();
    const velJrnRow& r = m_rows[row];
    switch (r.kind)
    {
    case velJrnRowKind::entry:
    {
        if (column == velColDescription)
            return (r.entry->expanded ? velExpandedMark : velCollapsedMark) +
                   velEntryRowLabel(*r.entry);
        if ((column != velColDebit && column != velColCredit) || r.entry->expanded)
            return wxString();
        wxString debit, credit;
        velEntryTotals(*r.entry, &debit, &credit);
        return column == velColDebit ? debit : credit;
    }
    case velJrnRowKind::reference:
        return column == velColDescription ? r.entry->getLabel() : wxString();
    case velJrnRowKind::line:
    {
        const velMouvement& line = *r.line;
        // Any type but 0 is shown on the credit side here.
        const bool debit = line.type == 0;
        switch (column)
        {
        case velColDebitAccount:
            return debit ? line.getNumber() : wxString();
        case velColCreditAccount:
            return debit ? wxString() : line.getNumber();
        case velColAccount:
            return line.getNumber();
        case velColDescription:
            if (!line.getLabel().empty())
                return line.getLabel();
            // Without a label of its own, the line shows the account's name from names, or nothing
            // when names tests false.
            return names ? names(line.getNumber()) : wxString();
        case velColDebit:
            return debit ? velLineAmountText(line) : wxString();
        case velColCredit:
            return debit ? wxString() : velLineAmountText(line);
        default:
            return wxString();
        }
    }
    }
    return wxString();
}

velJrnEdit velDecideEdit(const velJrnRow& row, unsigned column, const wxString& typed,
                         const wxString& editText)
{
    velJrnEdit edit;
    if (!row.entry || row.entry->isAutogenerated() || typed == editText)
        return edit;
    const bool entryRow = row.kind == velJrnRowKind::entry;
    // Entry rows show a mark before their label, so the mark is removed from what was typed.
    edit.text = entryRow ? velStripRowMark(typed) : typed;
    // On a collapsed entry row or on a reference row, the description column edits the entry
    // itself, as kind reference.
    if (column == velColDescription &&
        ((entryRow && !row.entry->expanded) || row.kind == velJrnRowKind::reference))
    {
        edit.kind = velJrnEdit::reference;
        return edit;
    }
    // On entry or reference rows, an account column sets an account for the whole entry.
    if (row.kind != velJrnRowKind::line && column == velColDebitAccount)
    {
        edit.kind = velJrnEdit::debitAccount;
        return edit;
    }
    if (row.kind != velJrnRowKind::line && column == velColCreditAccount)
    {
        edit.kind = velJrnEdit::creditAccount;
        return edit;
    }
    // Amounts are parsed in the current locale for any row kind, so a bad amount is reported even
    // on an entry row. The parsed cents are not kept.
    std::int64_t amount = 0;
    if ((column == velColDebit || column == velColCredit) &&
        !velGetCurrentLocalCents(edit.text, &amount))
    {
        edit.kind = velJrnEdit::invalidAmount;
        return edit;
    }
    // Only rows of a debit or credit line go further; the rest return with the text and the
    // default kind.
    if (row.kind != velJrnRowKind::line || !row.line ||
        (row.line->type != 0 && row.line->type != 1))
        return edit;
    const bool debit = row.line->type == 0;
    auto& set = edit.attributes;
    switch (column)
    {
    // Typing an account in the debit account column of a credit line also moves the line to the
    // debit side; the credit account column does the reverse.
    case velColDebitAccount:
        if (!debit)
            set.emplace_back("type", "debit");
        set.emplace_back("number", edit.text);
        break;
    case velColCreditAccount:
        if (debit)
            set.emplace_back("type", "credit");
        set.emplace_back("number", edit.text);
        break;
    case velColAccount:
        set.emplace_back("number", edit.text);
        break;
    case velColDescription:
        set.emplace_back("label", edit.text);
        break;
    case velColDebit:
    case velColCredit:
        // An amount typed on the side the line is not on adds no attribute, so the edit stays
        // without kind. The value is stored converted to the C locale's format.
        if (debit == (column == velColDebit))
            set.emplace_back("value", velCurrentToCLocale(edit.text));
        break;
    default:
        break;
    }
    if (!set.empty())
        edit.kind = velJrnEdit::line;
    return edit;
}

namespace
{
// Adds a step, joined to the previous one when it continues it.
void velAddChange(std::vector<velJrnRowChange>& changes, bool insert, size_t position)
{
    // Inserts join when the new one lands right after the last run: an insert at 4 then one at 5
    // become one insert of 2 at 4. Deletes join when at the same position, since each delete pulls
    // the next row up: deletes at 4 and 4 become one delete of 2 at 4.
    if (!changes.empty())
    {
        velJrnRowChange& last = changes.back();
        if (last.insert == insert &&
            position == (insert ? last.position + last.count : last.position))
        {
            ++last.count;
            return;
        }
    }
    changes.push_back({insert, position, 1});
}
} // namespace

// Gives the changes in order, each positioned in the view as it stands after the changes before
// it. Rows equal at both ends are left alone, and the tail is limited to common - first so it
// never overlaps the head. For example, old [A,B] and new [A,B,B] keep first 2 and tail 0, and
// insert one row at 2.
std::vector<velJrnRowChange> velDiffRows(const std::vector<velJrnRow>& oldRows,
                                         const std::vector<velJrnRow>& newRows)
{
    std::vector<velJrnRowChange> changes;
    size_t first = 0;
    const size_t common = std::min(oldRows.size(), newRows.size());
    while (first < common && oldRows[first] == newRows[first])
        ++first;
    size_t tail = 0;
    while (tail < common - first &&
           oldRows[oldRows.size() - 1 - tail] == newRows[newRows.size() - 1 - tail])
        ++tail;
    const size_t oldEnd = oldRows.size() - tail;
    const size_t newEnd = newRows.size() - tail;
    // Only rows were added, in one run at first.
    if (first == oldEnd)
    {
        if (first < newEnd)
            changes.push_back({true, first, newEnd - first});
        return changes;
    }
    // Only rows were removed, in one run at first.
    if (first == newEnd)
    {
        changes.push_back({false, first, oldEnd - first});
        return changes;
    }

    // The middles differ. The view holds new[first, j) followed by old[i, oldEnd): each step
    // deletes old[i] or inserts new[j] at position j. A row found on both sides but out of
    // place is moved by the shorter way: deleted where it was, or inserted early and deleted
    // when its old place is reached.
    std::unordered_map<std::uintptr_t, size_t> oldAt, newAt;
    oldAt.reserve(oldEnd - first);
    newAt.reserve(newEnd - first);
    // For a key seen twice, emplace keeps the first index.
    for (size_t k = first; k < oldEnd; ++k)
        oldAt.emplace(oldRows[k].key(), k);
    for (size_t k = first; k < newEnd; ++k)
        newAt.emplace(newRows[k].key(), k);
    std::unordered_set<std::uintptr_t> insertedEarly;
    size_t i = first, j = first;
    while (i < oldEnd || j < newEnd)
    {
        // A row inserted early has reached its old copy, which is deleted at j, where the view now
        // holds it.
        if (i < oldEnd && insertedEarly.count(oldRows[i].key()))
        {
            velAddChange(changes, false, j);
            ++i;
            continue;
        }
        if (i == oldEnd)
        {
            velAddChange(changes, true, j++);
            continue;
        }
        if (j == newEnd)
        {
            velAddChange(changes, false, j);
            ++i;
            continue;
        }
        if (oldRows[i] == newRows[j])
        {
            ++i;
            ++j;
            continue;
        }
        const auto later = newAt.find(oldRows[i].key());
        const auto ahead = oldAt.find(newRows[j].key());
        const bool oldStays = later != newAt.end() && later->second > j;
        // newWaits tells whether the new row is still ahead in the old list. When it is not, the
        // row can only be inserted.
        const bool newWaits = ahead != oldAt.end() && ahead->second > i;
        // When both rows sit further on in the other list, the new row is inserted now if its
        // distance is no greater, and its old copy is deleted later. For old [A,B,C] and new
        // [A,C,B], C is inserted at 1, B then matches, and the old C is deleted at 3.
        if (oldStays && newWaits && later->second - j <= ahead->second - i)
        {
            insertedEarly.insert(newRows[j].key());
            velAddChange(changes, true, j++);
        }
        else if (!newWaits)
            velAddChange(changes, true, j++);
        else
        {
            velAddChange(changes, false, j);
            ++i;
        }
    }
    return changes;
}

// Six columns: two account columns, one combined account column, the description and two amount
// columns. The last flag is set on the two account columns when combined is true, and on the
// single one when it is false.
std::vector<velColumnSpec> velFixedColumns(bool combined)
{
    return {
        {"Debit", 90, false, combined},
        {"Credit", 90, false, combined},
        {"Accounts D/C", 90, false, !combined},
        {"", 420, false, false},
        {"Debit", 100, true, false},
        {"Credit", 100, true, false},
    };
}

// Gives 1 for either separate account column, 0 for the combined one, and -1 for any other column.
int velHeaderClickLayout(int column)
{
    if (column == velColDebitAccount || column == velColCreditAccount)
        return 1;
    if (column == velColAccount)
        return 0;
    return -1;
}

// When the wanted content is not what the panel shows, the step selects it and shows the panel;
// otherwise the panel is toggled.
velPanelStep velRightPanelStep(bool panelShown, bool showsWanted)
{
    if (!showsWanted)
        return velPanelStep::selectAndShow;
    return panelShown ? velPanelStep::hide : velPanelStep::show;
}
