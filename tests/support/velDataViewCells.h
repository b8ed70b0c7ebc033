// The cells of a data-view list edited as a user does: the cell double-clicked, its editor
// (a GTK entry) found and read.
#pragma once

#include "velGlobals.h"
#include "velGuiWait.h"

#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/uiaction.h>

/// For as long as it lives, the column widths that the program's start derives from the
/// screen's width (a test process starts without them: columns of a pixel or two).
class velScreenWidthScope
{
public:
    explicit velScreenWidthScope(int width = 1366) { velSetScreenWidth(width); }
    ~velScreenWidthScope() { velSetScreenWidth(m_before); }
    velScreenWidthScope(const velScreenWidthScope&) = delete;
    velScreenWidthScope& operator=(const velScreenWidthScope&) = delete;

private:
    const int m_before = velScreenWidth;
};

/// The editor open on a cell of the list; null when none is.
inline GtkWidget* velCellEditor(wxDataViewCtrl* list)
{
    GtkWidget* editor = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(list->GtkGetTreeView()));
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_ENTRY(child->data))
            editor = GTK_WIDGET(child->data);
    g_list_free(children);
    return editor;
}

/// The text of the editor open on a cell; empty when none is open.
inline wxString velCellEditorText(wxDataViewCtrl* list)
{
    GtkWidget* editor = velCellEditor(list);
    return editor ? wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(editor))) : wxString();
}

/// The rectangle of the list's cell once scrolled into the list's view, as the list's
/// scroll bars would bring it; empty when it does not come into view.
inline wxRect velShowCell(wxDataViewListCtrl* list, unsigned row, unsigned column)
{
    const wxDataViewItem item = list->RowToItem(int(row));
    wxDataViewColumn* shown = list->GetColumn(column);
    list->EnsureVisible(item, shown);
    const auto inView = [&] {
        const wxRect cell = list->GetItemRect(item, shown);
        return !cell.IsEmpty() && list->GetClientRect().Contains(cell);
    };
    if (!velRunUntil(inView, 3000))
        return wxRect();
    return list->GetItemRect(item, shown);
}

/// Opens the editor of the list's cell with a double click, as a user does; whether it opened.
inline bool velOpenCellEditor(wxDataViewListCtrl* list, unsigned row, unsigned column)
{
    const wxRect cell = velShowCell(list, row, column);
    if (cell.IsEmpty())
        return false;
    // The scroll drawn, apart from a click before, which would make this one a double click's
    // end.
    velRunFor(600);
    wxUIActionSimulator simulator;
    simulator.MouseMove(list->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2));
    velRunFor(100);
    simulator.MouseDblClick();
    if (velRunUntil([&] { return velCellEditor(list) != nullptr; }, 1000))
        return true;
    // A double click on another row than the current one may only make it current.
    velRunFor(500);
    simulator.MouseClick();
    return velRunUntil([&] { return velCellEditor(list) != nullptr; }, 3000);
}

/// How the user leaves a cell whose editor is open.
enum class velCellLeaving
{
    enter,
    tab,
    click // on the number of a row beside it
};

/// Types the text over the cell's own in its editor, then leaves the cell; whether the editor
/// took the text and closed.
inline bool velTypeInCell(wxDataViewListCtrl* list, unsigned row, unsigned column,
                          const wxString& text, velCellLeaving leaving = velCellLeaving::enter)
{
    if (!velOpenCellEditor(list, row, column))
        return false;
    wxUIActionSimulator simulator;
    simulator.Char('A', wxMOD_CONTROL);
    if (text.empty())
        simulator.Char(WXK_BACK);
    else
        simulator.Text(text.utf8_str());
    if (!velRunUntil([&] { return velCellEditorText(list) == text; }, 3000))
        return false;
    if (leaving == velCellLeaving::enter)
        simulator.Char(WXK_RETURN);
    else if (leaving == velCellLeaving::tab)
        simulator.Char(WXK_TAB);
    else
    {
        // The row's own number stays in view while the editor is open.
        const wxDataViewItem item = list->RowToItem(int(row));
        const wxRect number = list->GetItemRect(item, list->GetColumn(0));
        const int beside = number.y > number.height ? -number.height : number.height;
        simulator.MouseMove(
            list->ClientToScreen(wxPoint(number.x + number.width / 2,
                                         number.y + number.height / 2 + beside)));
        velRunFor(100);
        simulator.MouseClick();
    }
    return velRunUntil([&] { return velCellEditor(list) == nullptr; }, 3000);
}
