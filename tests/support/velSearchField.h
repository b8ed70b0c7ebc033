// Where the tool panel's search field shows its buttons, on the screen, for the tests that
// click them with the display's pointer.
#pragma once

#include <gtk/gtk.h>
#include <wx/srchctrl.h>

/// The screen point at the middle of the entry's icon at that end; wxDefaultPosition while
/// none is shown.
inline wxPoint velSearchIconPoint(wxSearchCtrl& search, GtkEntryIconPosition end)
{
    auto* widget = static_cast<GtkWidget*>(search.GetHandle());
    GdkRectangle icon{};
    gtk_entry_get_icon_area(GTK_ENTRY(widget), end, &icon);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (icon.width <= 0 || icon.height <= 0 || !window)
        return wxDefaultPosition;
    // The area is given from the widget's corner, which lies in its parent's window unless the
    // widget has one of its own.
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    if (!gtk_widget_get_has_window(widget))
    {
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        x += allocation.x;
        y += allocation.y;
    }
    return wxPoint(x + icon.x + icon.width / 2, y + icon.y + icon.height / 2);
}

/// The screen point at the middle of the search field's clear button: the entry's icon at its
/// right end, shown while the field holds a text; wxDefaultPosition while none is shown.
inline wxPoint velClearButtonPoint(wxSearchCtrl& search)
{
    return velSearchIconPoint(search, GTK_ENTRY_ICON_SECONDARY);
}

/// The screen point at the middle of the search field's search button, the entry's icon at its
/// left end, which opens the field's menu; wxDefaultPosition while none is shown.
inline wxPoint velSearchButtonPoint(wxSearchCtrl& search)
{
    return velSearchIconPoint(search, GTK_ENTRY_ICON_PRIMARY);
}
