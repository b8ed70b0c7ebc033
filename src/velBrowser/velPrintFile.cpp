/*
 * Proposes a PDF file as the output of the GTK print dialog. The path comes from the document
 * manager's current document, and velPrintFileUri turns it into a file URI before it goes into the
 * print settings.
 */
#include "velBrowser/velPrintFile.h"

#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>

wxString velOpenDocumentFile()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxDocument* document = manager ? manager->GetCurrentDocument() : nullptr;
    return document ? document->GetFilename() : wxString();
}

void velProposePrintFile(GtkPrintSettings* settings)
{
    const wxString uri = velPrintFileUri(velOpenDocumentFile());
    // With no document, or a document with no file name, the settings stay as they were.
    if (settings && !uri.empty())
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.utf8_str());
}

void velProposePrintFile(wxPrintData& data)
{
    if (auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData()))
        velProposePrintFile(native->GetPrintConfig());
}
