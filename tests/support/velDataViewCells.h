// The cells of a data-view list edited as a user does: the cell double-clicked, its editor
// (a GTK entry) found and read.
#pragma once

#include "velGuiWait.h"

#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/uiaction.h>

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

/// Opens the editor of the list's cell with a double click, as a user does; whether it opened.
inline bool velOpenCellEditor(wxDataViewListCtrl* list, unsigned row, unsigned column)
{
    const wxDataViewItem item = list->RowToItem(int(row));
    list->EnsureVisible(item, list->GetColumn(column));
    // Apart from a click before, which would make this one a double click's end.
    velRunFor(600);
    const wxRect cell = list->GetItemRect(item, list->GetColumn(column));
    if (cell.IsEmpty())
        return false;
    wxUIActionSimulator simulator;
    simulator.MouseMove(
        list->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
    velRunFor(100);
    simulator.MouseDblClick();
    if (velRunUntil([&] { return velCellEditor(list) != nullptr; }, 1000))
        return true;
    // A double click on another row than the current one may only make it current.
    velRunFor(500);
    simulator.MouseClick();
    return velRunUntil([&] { return velCellEditor(list) != nullptr; }, 3000);
}

/// Types the text over the cell's own in its editor, then Enter, which leaves the cell; whether
/// the editor took the text and closed.
inline bool velTypeInCell(wxDataViewListCtrl* list, unsigned row, unsigned column,
                          const wxString& text)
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
    simulator.Char(WXK_RETURN);
    return velRunUntil([&] { return velCellEditor(list) == nullptr; }, 3000);
}
