#include "velBrowser/velPagedPrintout.h"

#include "velTranslate.h"

#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <climits>
#include <memory>

void velPagedPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    wxHtmlPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
    if (*selPageTo < *selPageFrom)
    {
        *selPageFrom = *minPage;
        *selPageTo = *maxPage;
    }
}

void velPagedPrintout::OnPreparePrinting()
{
    if (!m_laidOutAsPrinted)
        wxHtmlPrintout::OnPreparePrinting();
}

namespace
{
wxString velRangesText(const std::vector<velPageRange>& ranges)
{
    wxString text;
    for (const velPageRange& range : ranges)
    {
        if (!text.empty())
            text += ", ";
        text << range.first;
        if (range.last != range.first)
            text << "-" << range.last;
    }
    return text;
}

// The print of one printout through GTK's print dialog, which the toolkit runs. The toolkit
// tells GTK to print as many pages as the ranges hold, so GTK, which numbers the pages from
// the printout's first, drops those past that count ("2-3" printed page 2 alone, "5-7"
// nothing); and it leaves the dialog's preview to GTK, which opens nothing without a viewer.
// The print operation is reached from the modal-dialog hook, before the dialog runs.
class velPrintRun : public wxModalDialogHook
{
public:
    explicit velPrintRun(wxPrintout& printout) : m_printout(printout) { Register(); }
    ~velPrintRun() override { release(); }

    bool previewAsked() const { return m_previewAsked; }
    /// The ranges typed in the dialog, and the page count; no range when all pages printed.
    const std::vector<velPageRange>& asked() const { return m_asked; }
    int pages() const { return m_pages; }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* print = dynamic_cast<wxPrintDialogBase*>(dialog);
        auto* native = print ? dynamic_cast<wxGtkPrintNativeData*>(
                                   print->GetPrintDialogData().GetPrintData().GetNativeData())
                             : nullptr;
        GtkPrintOperation* operation = native ? native->GetPrintJob() : nullptr;
        if (operation && !m_operation)
        {
            m_dialog = dialog;
            m_operation = GTK_PRINT_OPERATION(g_object_ref(operation));
            g_signal_connect(operation, "status-changed", G_CALLBACK(onStatus), this);
            g_signal_connect(operation, "paginate", G_CALLBACK(onPaginate), this);
            g_signal_connect(operation, "preview", G_CALLBACK(onPreview), this);
        }
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_dialog)
            release();
    }

private:
    void release()
    {
        if (!m_operation)
            return;
        g_signal_handlers_disconnect_by_data(m_operation, this);
        g_object_unref(m_operation);
        m_operation = nullptr;
        m_dialog = nullptr;
    }

    // The settings hold the user's choices from the dialog's answer on; the toolkit keeps
    // only the first range of them once printing begins.
    static void onStatus(GtkPrintOperation* operation, gpointer data)
    {
        auto* self = static_cast<velPrintRun*>(data);
        GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
        if (self->m_read || !settings
            || gtk_print_operation_get_status(operation) != GTK_PRINT_STATUS_PREPARING)
            return;
        self->m_read = true;
        if (gtk_print_settings_get_print_pages(settings) != GTK_PRINT_PAGES_RANGES)
            return;
        gint count = 0;
        GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
        for (gint i = 0; i < count; ++i)
        {
            // GTK counts pages from 0; an open end runs to the last page.
            const int first = std::max(ranges[i].start, 0) + 1;
            const int last = ranges[i].end < 0 ? INT_MAX : std::max(ranges[i].end + 1, first);
            self->m_asked.push_back({first, last});
        }
        g_free(ranges);
    }

    // Laid out by now: GTK is told the printout's own page count, and prints the pages of the
    // ranges among them.
    static gboolean onPaginate(GtkPrintOperation* operation, GtkPrintContext*, gpointer data)
    {
        auto* self = static_cast<velPrintRun*>(data);
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        self->m_printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        self->m_pages = maxPage - std::max(minPage, 1) + 1;
        if (!self->m_asked.empty() && minPage == 1 && maxPage > 0)
            gtk_print_operation_set_n_pages(operation, maxPage);
        return TRUE;
    }

    // The dialog's preview: GTK is given a surface it never shows and the run is cancelled;
    // the program's own preview opens once the dialog is gone.
    static gboolean onPreview(GtkPrintOperation* operation, GtkPrintOperationPreview*,
                              GtkPrintContext* context, GtkWindow*, gpointer data)
    {
        auto* self = static_cast<velPrintRun*>(data);
        self->m_previewAsked = true;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cairo = cairo_create(surface);
        gtk_print_context_set_cairo_context(context, cairo, 72, 72);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        gtk_print_operation_cancel(operation);
        return TRUE;
    }

    wxPrintout& m_printout;
    wxDialog* m_dialog = nullptr;
    GtkPrintOperation* m_operation = nullptr;
    bool m_read = false;
    bool m_previewAsked = false;
    std::vector<velPageRange> m_asked;
    int m_pages = 0;
};

} // namespace

wxString velPageRangeNotice(const std::vector<velPageRange>& asked, int pages)
{
    std::vector<velPageRange> printed;
    std::vector<velPageRange> missing;
    for (velPageRange range : asked)
    {
        // An open range ("5-") runs to the last page there is.
        if (range.last == INT_MAX)
            range.last = std::max(range.first, pages);
        if (range.first <= pages)
            printed.push_back({range.first, std::min(range.last, pages)});
        if (range.last > pages)
            missing.push_back({std::max(range.first, pages + 1), range.last});
    }
    if (missing.empty())
        return wxString();
    if (printed.empty())
        // TRANSLATORS: %d is the printout's page count, %s the pages asked, as "15-20, 30".
        return wxString::Format(
            velTranslate("Nothing was printed: the printout has %d pages, and pages %s do not "
                         "exist."),
            pages, velRangesText(missing));
    // TRANSLATORS: %d is the page count, then the pages missing and the pages printed.
    return wxString::Format(
        velTranslate("The printout has %d pages: pages %s do not exist. Pages %s were printed."),
        pages, velRangesText(missing), velRangesText(printed));
}

bool velPrintWithDialog(wxWindow* parent, const velPrintoutMaker& make, wxPrintData& data)
{
    std::unique_ptr<wxPrintout> printout(make());
    if (!printout)
        return false;
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    bool printed = false;
    bool preview = false;
    std::vector<velPageRange> asked;
    int pages = 0;
    {
        velPrintRun run(*printout);
        printed = printer.Print(parent, printout.get(), true);
        preview = run.previewAsked();
        asked = run.asked();
        pages = run.pages();
    }
    if (preview)
    {
        velShowPrintPreview(parent, make(), make(), data);
        return false;
    }
    if (printed)
        data = printer.GetPrintDialogData().GetPrintData();
    const wxString notice = pages > 0 ? velPageRangeNotice(asked, pages) : wxString();
    if (!notice.empty() && printed)
        wxLogWarning("%s", notice);
    else if (!notice.empty())
        wxLogError("%s", notice);
    return printed;
}

namespace
{
// Print settings of their own on the paper and quality of the data: the caller's keep their
// printer.
wxPrintData velOwnPrintData(const wxPrintData& data)
{
    wxPrintData own;
    own.SetPaperId(data.GetPaperId());
    own.SetOrientation(data.GetOrientation());
    own.SetQuality(data.GetQuality());
    own.ConvertToNative();
    return own;
}

// Runs GTK's export into the PDF file at that path, the toolkit's printer laying out and
// drawing the printout's pages, with no dialog (the toolkit's own print always runs one,
// shown or not, through the modal hooks). layOutOnly stops the run once the pages are laid
// out. Answers GTK's result.
GtkPrintOperationResult velExport(wxWindow* parent, wxPrintout& printout, const wxString& path,
                                  wxPrintData& own, bool layOutOnly)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(own.GetNativeData());
    if (!native)
        return GTK_PRINT_OPERATION_RESULT_ERROR;
    GtkPrintSettings* settings = native->GetPrintConfig();
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
    GtkPageSetup* paper = gtk_page_setup_new();
    if (GtkPaperSize* size = gtk_print_settings_get_paper_size(settings))
    {
        gtk_page_setup_set_paper_size_and_default_margins(paper, size);
        gtk_paper_size_free(size);
    }
    gtk_page_setup_set_orientation(paper, gtk_print_settings_get_orientation(settings));

    wxPrintDialogData dialogData(own);
    wxGtkPrinter printer(&dialogData);
    struct Job
    {
        wxGtkPrinter& printer;
        wxPrintout& printout;
        bool layOutOnly;
    } job{printer, printout, layOutOnly};
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_print_settings(operation, settings);
    gtk_print_operation_set_default_page_setup(operation, paper);
    g_object_unref(paper);
    gtk_print_operation_set_export_filename(operation,
                                            wxFileName(path).GetAbsolutePath().fn_str());
    g_signal_connect(operation, "begin-print",
                     G_CALLBACK(+[](GtkPrintOperation* op, GtkPrintContext* context, Job* run) {
                         run->printer.BeginPrint(&run->printout, op, context);
                         if (run->layOutOnly)
                             gtk_print_operation_cancel(op);
                     }),
                     &job);
    g_signal_connect(
        operation, "draw-page",
        G_CALLBACK(+[](GtkPrintOperation* op, GtkPrintContext* context, gint page, Job* run) {
            run->printer.DrawPage(&run->printout, op, context, page);
        }),
        &job);
    g_signal_connect(operation, "end-print",
                     G_CALLBACK(+[](GtkPrintOperation*, GtkPrintContext*, Job* run) {
                         run->printout.OnEndPrinting();
                     }),
                     &job);
    GtkWidget* top = parent ? gtk_widget_get_toplevel(parent->GetHandle()) : nullptr;
    GError* error = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(
        operation, GTK_PRINT_OPERATION_ACTION_EXPORT,
        top && gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr, &error);
    if (error)
    {
        wxLogTrace("vel.print", "export to %s failed: %s", path, error->message);
        g_error_free(error);
    }
    g_object_unref(operation);
    // The printer made the page's device and leaves it to the printout.
    wxDC* device = printout.GetDC();
    printout.SetDC(nullptr);
    delete device;
    return result;
}
} // namespace

bool velPrintToPdfFile(wxWindow* parent, wxPrintout& printout, const wxString& path,
                       const wxPrintData& data)
{
    wxPrintData own = velOwnPrintData(data);
    return velExport(parent, printout, path, own, false) == GTK_PRINT_OPERATION_RESULT_APPLY
           && wxFileExists(path);
}

void velLayOutAsPrinted(velPagedPrintout& printout, const wxPrintData& data)
{
    // GTK opens its file before the pages are laid out; it is removed afterwards.
    const wxString scratch = wxFileName::CreateTempFileName("vel-layout");
    if (scratch.empty())
        return;
    wxPrintData own = velOwnPrintData(data);
    velExport(nullptr, printout, scratch, own, true);
    wxRemoveFile(scratch);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.m_laidOutAsPrinted = maxPage > 0;
}

void velShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                         const wxPrintData& data)
{
    if (auto* paged = dynamic_cast<velPagedPrintout*>(shown))
        velLayOutAsPrinted(*paged, data);
    wxPrintDialogData dialogData(data);
    auto* preview = new wxPrintPreview(shown, printed, &dialogData);
    if (!preview->IsOk())
    {
        delete preview;
        return;
    }
    auto* frame = new wxPreviewFrame(preview, parent, velTranslate(wxS("Aperçu avant impression")),
                                     wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
}
