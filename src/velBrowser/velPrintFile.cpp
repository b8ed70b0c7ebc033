#include "velBrowser/velPrintFile.h"

#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>

namespace
{
// The name the print dialog gives the file; the user chooses another there.
const char* const velPrintFileName = "output.pdf";
} // namespace

wxString velPrintFileUri(const wxString& document)
{
    if (document.empty())
        return wxString();
    wxFileName file(document);
    file.MakeAbsolute();
    file.SetFullName(velPrintFileName);
    gchar* uri = g_filename_to_uri(file.GetFullPath().utf8_str(), nullptr, nullptr);
    if (!uri)
        return wxString();
    const wxString text = wxString::FromUTF8(uri);
    g_free(uri);
    return text;
}

wxString velOpenDocumentFile()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxDocument* document = manager ? manager->GetCurrentDocument() : nullptr;
    return document ? document->GetFilename() : wxString();
}

void velProposePrintFile(GtkPrintSettings* settings)
{
    const wxString uri = velPrintFileUri(velOpenDocumentFile());
    if (settings && !uri.empty())
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.utf8_str());
}

void velProposePrintFile(wxPrintData& data)
{
    if (auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData()))
        velProposePrintFile(native->GetPrintConfig());
}
