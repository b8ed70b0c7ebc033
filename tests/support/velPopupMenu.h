// A popup menu on the screen (a search field's, a choice's list), found among GTK's windows: it
// runs in a loop of the toolkit's own, where a test's timers still run.
#pragma once

#include <gtk/gtk.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <utility>
#include <vector>

/// The text of the first label inside the widget; "" when it holds none.
inline wxString velLabelInside(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget)));
    wxString text;
    if (GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child && text.empty(); child = child->next)
            text = velLabelInside(GTK_WIDGET(child->data));
        g_list_free(children);
    }
    return text;
}

/// The items of the popup menu shown, in order: each one's label as shown ("" for an item
/// that shows no label of its own, as a choice's) and its screen rectangle;
/// none while no menu is shown.
inline std::vector<std::pair<wxString, wxRect>> velShownMenuItems()
{
    std::vector<std::pair<wxString, wxRect>> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each && found.empty(); each = each->next)
    {
        GtkWidget* window = GTK_WIDGET(each->data);
        GtkWidget* menu = GTK_IS_BIN(window) ? gtk_bin_get_child(GTK_BIN(window)) : nullptr;
        if (!menu || !GTK_IS_MENU(menu) || !gtk_widget_get_mapped(menu))
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* item = items; item; item = item->next)
        {
            GtkWidget* widget = GTK_WIDGET(item->data);
            if (!GTK_IS_MENU_ITEM(widget) || !gtk_widget_get_mapped(widget))
                continue;
            const wxString shown = velLabelInside(widget);
            GtkAllocation area;
            gtk_widget_get_allocation(widget, &area);
            GdkWindow* drawn = gtk_widget_get_window(widget);
            int x = 0, y = 0;
            if (drawn)
                gdk_window_get_origin(drawn, &x, &y);
            const wxRect rect = area.width > 0 && area.height > 0 && drawn
                                    ? wxRect(x + area.x, y + area.y, area.width, area.height)
                                    : wxRect();
            found.emplace_back(shown, rect);
        }
        g_list_free(items);
    }
    g_list_free(windows);
    return found;
}
