// GTK's print dialog, which the web pages' print and the toolkit's print both run in a loop of
// GTK's own: the modal-dialog hooks never see it. It is found among GTK's windows instead.
#pragma once

#include "velGuiWait.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/gdicmn.h>
#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

/// GTK's print dialog on the screen; null when none is.
inline GtkPrintUnixDialog* velShownPrintDialog()
{
    GtkPrintUnixDialog* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each && !found; each = each->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(each->data) && gtk_widget_get_mapped(GTK_WIDGET(each->data)))
            found = GTK_PRINT_UNIX_DIALOG(each->data);
    g_list_free(windows);
    return found;
}

/// Whether GTK's print dialog exists, shown or not.
inline bool velPrintDialogExists()
{
    bool found = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each && !found; each = each->next)
        found = GTK_IS_PRINT_UNIX_DIALOG(each->data);
    g_list_free(windows);
    return found;
}

/// Whether the printer is GTK's printer to a file.
inline bool velIsFilePrinter(GtkPrinter* printer)
{
    GtkPrintBackend* backend = printer ? gtk_printer_get_backend(printer) : nullptr;
    return backend && g_strcmp0(G_OBJECT_TYPE_NAME(backend), "GtkPrintBackendFile") == 0;
}

/// The screen rectangle of the file printer's row in the dialog's list of printers; empty
/// while the list does not show it.
inline wxRect velFilePrinterRow(GtkPrintUnixDialog* dialog)
{
    GtkTreeView* list = nullptr;
    std::function<void(GtkWidget*)> find = [&](GtkWidget* widget) {
        if (!list && GTK_IS_TREE_VIEW(widget) && gtk_widget_get_mapped(widget))
            list = GTK_TREE_VIEW(widget);
        else if (!list && GTK_IS_CONTAINER(widget))
        {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* each = children; each; each = each->next)
                find(GTK_WIDGET(each->data));
            g_list_free(children);
        }
    };
    find(GTK_WIDGET(dialog));
    GtkTreeModel* model = list ? gtk_tree_view_get_model(list) : nullptr;
    if (!model)
        return wxRect();
    int column = -1;
    for (int each = 0; each < gtk_tree_model_get_n_columns(model); ++each)
        if (g_type_is_a(gtk_tree_model_get_column_type(model, each), G_TYPE_OBJECT))
            column = each;
    GtkTreeIter row;
    bool valid = column >= 0 && gtk_tree_model_get_iter_first(model, &row);
    for (; valid; valid = gtk_tree_model_iter_next(model, &row))
    {
        GObject* object = nullptr;
        gtk_tree_model_get(model, &row, column, &object, -1);
        const bool file = GTK_IS_PRINTER(object) && velIsFilePrinter(GTK_PRINTER(object));
        if (object)
            g_object_unref(object);
        if (!file)
            continue;
        GtkTreePath* path = gtk_tree_model_get_path(model, &row);
        GdkRectangle cell;
        gtk_tree_view_get_background_area(list, path, nullptr, &cell); // the row's height
        cell.width = gtk_widget_get_allocated_width(GTK_WIDGET(list));
        gtk_tree_path_free(path);
        GdkWindow* rows = gtk_tree_view_get_bin_window(list);
        if (!rows || cell.width <= 0 || cell.height <= 0)
            return wxRect();
        int x = 0, y = 0;
        gdk_window_get_origin(rows, &x, &y);
        return wxRect(x + cell.x, y + cell.y, cell.width, cell.height);
    }
    return wxRect();
}

/// A user's choice of the file printer in the print dialog: its row clicked with the display's
/// pointer once it has kept its place, then the file the dialog proposes read.
class velFilePrinterChoice
{
public:
    explicit velFilePrinterChoice(wxUIActionSimulator& simulator) : m_simulator(simulator) {}

    /// One step of the choice, from a timer running in the dialog's loop; answers true once the
    /// dialog has taken the file printer.
    bool step(GtkPrintUnixDialog* dialog)
    {
        if (velIsFilePrinter(gtk_print_unix_dialog_get_selected_printer(dialog)))
        {
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
            const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
            gchar* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
            m_file = path ? wxString::FromUTF8(path) : wxString(uri ? uri : "");
            g_free(path);
            g_object_unref(settings);
            return true;
        }
        const wxRect row = velFilePrinterRow(dialog);
        if (row != m_row)
        {
            m_row = row;
            m_kept.Start();
            m_aimed = false;
        }
        if (row.IsEmpty() || m_kept.Time() < 300)
            return false;
        const wxPoint point(row.x + row.width / 4, row.y + row.height / 2);
        if (!m_aimed)
        {
            m_simulator.MouseMove(point);
            m_aimed = true;
        }
        else if (wxGetMousePosition() == point && !m_clicked)
        {
            m_simulator.MouseClick();
            m_clicked = true;
        }
        return false;
    }

    /// The file the dialog proposed once it took the file printer: a path, or the address it
    /// gave when that is no file's.
    const wxString& file() const { return m_file; }

private:
    wxUIActionSimulator& m_simulator;
    wxRect m_row;
    wxStopWatch m_kept;
    bool m_aimed = false;
    bool m_clicked = false;
    wxString m_file;
};

/// Runs open() (the click that opens GTK's print dialog), then the event loop, whose timer also
/// runs in the dialog's loop, until the dialog shows and read() answers true for it; cancels it
/// then, or once timeoutMs have passed, and waits until it is gone. Answers "" or what did not
/// happen.
inline wxString velReadPrintDialog(const std::function<void()>& open,
                                   const std::function<bool(GtkPrintUnixDialog*)>& read,
                                   long timeoutMs = 30000)
{
    bool shown = false;
    bool answered = false;
    bool cancelled = false;
    wxStopWatch watch;
    open();
    const bool gone = velRunUntil(
        [&] {
            if (!cancelled)
                if (GtkPrintUnixDialog* dialog = velShownPrintDialog())
                {
                    shown = true;
                    answered = read(dialog);
                    // Cancelled in any case: its loop holds the test's.
                    if (answered || watch.Time() > timeoutMs)
                    {
                        cancelled = true;
                        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                    }
                }
            return cancelled && !velPrintDialogExists();
        },
        timeoutMs + 10000);
    if (!shown)
        return "no print dialog showed";
    if (!answered)
        return "the print dialog never showed what was awaited";
    if (!gone)
        return "the print dialog did not close";
    return wxString();
}

/// The screen rectangle of a widget shown and sensitive; empty otherwise.
inline wxRect velWidgetRect(GtkWidget* widget)
{
    GdkWindow* drawn = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!drawn || !gtk_widget_get_mapped(widget) || !gtk_widget_is_sensitive(widget))
        return wxRect();
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    int x = 0, y = 0;
    gdk_window_get_origin(drawn, &x, &y);
    return wxRect(x + area.x, y + area.y, area.width, area.height);
}

/// The screen rectangle of the dialog's "Print" button; empty while it is not shown.
inline wxRect velPrintButtonRect(GtkPrintUnixDialog* dialog)
{
    return velWidgetRect(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK));
}

/// The dialog's part of that name in GTK's description of it ("page_range_entry"); null when
/// it has none.
inline GtkWidget* velPrintDialogPart(GtkPrintUnixDialog* dialog, const char* name)
{
    std::function<GtkWidget*(GtkWidget*)> find = [&](GtkWidget* widget) -> GtkWidget* {
        if (GTK_IS_BUILDABLE(widget)
            && g_strcmp0(gtk_buildable_get_name(GTK_BUILDABLE(widget)), name) == 0)
            return widget;
        GtkWidget* found = nullptr;
        if (GTK_IS_CONTAINER(widget))
        {
            GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
            for (GList* each = children; each && !found; each = each->next)
                found = find(GTK_WIDGET(each->data));
            g_list_free(children);
        }
        return found;
    };
    return find(GTK_WIDGET(dialog));
}

/// A click with the display's pointer on a widget once it has kept its place: step() moves the
/// pointer, then clicks once it is there; answers true once clicked.
class velSettledClick
{
public:
    explicit velSettledClick(wxUIActionSimulator& simulator) : m_simulator(simulator) {}

    bool step(const wxRect& where)
    {
        if (m_clicked)
            return true;
        if (where != m_where)
        {
            m_where = where;
            m_kept.Start();
            return false;
        }
        if (where.IsEmpty() || m_kept.Time() < 300)
            return false;
        const wxPoint point(where.x + where.width / 2, where.y + where.height / 2);
        if (wxGetMousePosition() != point)
            m_simulator.MouseMove(point);
        else
        {
            m_simulator.MouseClick();
            m_clicked = true;
        }
        return m_clicked;
    }

private:
    wxUIActionSimulator& m_simulator;
    wxRect m_where;
    wxStopWatch m_kept;
    bool m_clicked = false;
};

/// A user's print to a file with the dialog's other choices left as they come: the file
/// printer chosen (velFilePrinterChoice), then, when pages are given, the "Pages" choice and
/// its field clicked and the pages typed there ("2-3", "2,4"), then the "Print" button clicked,
/// each once it has kept its place.
class velPrintToFile
{
public:
    explicit velPrintToFile(wxUIActionSimulator& simulator, const wxString& pages = wxString())
        : m_simulator(simulator), m_choice(simulator), m_pagesChoice(simulator),
          m_fieldClick(simulator), m_button(simulator), m_pages(pages)
    {
    }

    /// One step, from a timer running in the dialog's loop.
    void step(GtkPrintUnixDialog* dialog)
    {
        if (m_clicked || !m_choice.step(dialog) || !typePages(dialog))
            return;
        m_clicked = m_button.step(velPrintButtonRect(dialog));
    }

    /// The file the dialog proposed, and printed into once clicked.
    const wxString& file() const { return m_choice.file(); }
    bool clicked() const { return m_clicked; }

private:
    // Answers true once the field reads the pages.
    bool typePages(GtkPrintUnixDialog* dialog)
    {
        if (m_pages.empty())
            return true;
        GtkWidget* field = velPrintDialogPart(dialog, "page_range_entry");
        GtkWidget* choice = velPrintDialogPart(dialog, "page_range_radio");
        if (!field || !choice)
            return false;
        if (wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(field))) == m_pages)
            return true;
        if (!gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(choice)))
        {
            m_pagesChoice.step(velWidgetRect(choice));
            return false;
        }
        // The field clicked; what it held (an earlier print's pages) is selected and typed
        // over.
        if (!gtk_widget_is_focus(field))
        {
            m_fieldClick.step(velWidgetRect(field));
            return false;
        }
        if (!m_typed)
        {
            m_simulator.Char('a', wxMOD_CONTROL);
            m_simulator.Text(m_pages.utf8_str());
            m_typed = true;
        }
        return false;
    }

    wxUIActionSimulator& m_simulator;
    velFilePrinterChoice m_choice;
    velSettledClick m_pagesChoice;
    velSettledClick m_fieldClick;
    velSettledClick m_button;
    wxString m_pages;
    bool m_typed = false;
    bool m_clicked = false;
};

/// Runs open() (the click that opens GTK's print dialog), then the event loop, the print steps
/// running in the dialog's loop, until the dialog is gone after "Print" was clicked; cancels it
/// once timeoutMs have passed. Answers "" or what did not happen.
inline wxString velPrintThroughDialog(const std::function<void()>& open,
                                      const std::function<bool(GtkPrintUnixDialog*)>& step,
                                      long timeoutMs = 30000);

inline wxString velPrintThroughDialog(const std::function<void()>& open, velPrintToFile& print,
                                      long timeoutMs = 30000)
{
    return velPrintThroughDialog(
        open,
        [&](GtkPrintUnixDialog* dialog) {
            print.step(dialog);
            return print.clicked();
        },
        timeoutMs);
}

/// The same with the steps of step(), which answers true once it clicked what closes the
/// dialog ("Print", "Preview").
inline wxString velPrintThroughDialog(const std::function<void()>& open,
                                      const std::function<bool(GtkPrintUnixDialog*)>& step,
                                      long timeoutMs)
{
    bool clicked = false;
    bool shown = false;
    bool cancelled = false;
    wxStopWatch watch;
    open();
    const bool gone = velRunUntil(
        [&] {
            if (GtkPrintUnixDialog* dialog = velShownPrintDialog())
            {
                shown = true;
                if (!cancelled && watch.Time() > timeoutMs)
                {
                    cancelled = true;
                    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                }
                else if (!cancelled && !clicked)
                    clicked = step(dialog);
            }
            return shown && !velPrintDialogExists();
        },
        timeoutMs + 10000);
    if (!shown)
        return "no print dialog showed";
    if (cancelled || !clicked)
        return "the print dialog's \"Print\" was never clicked";
    if (!gone)
        return "the print dialog did not close";
    return wxString();
}
