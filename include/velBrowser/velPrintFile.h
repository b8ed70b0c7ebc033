// The file that a print to a file proposes: beside the document, where the user keeps it, not
// in the program's working folder, which holds its temporary files.
#pragma once

#include <wx/string.h>

typedef struct _GtkPrintSettings GtkPrintSettings;
class wxPrintData;

/// The address of the file proposed for the document at that path: "output.pdf" in its folder;
/// "" without a document.
wxString velPrintFileUri(const wxString& document);
/// The path of the document open in the document manager; "" when there is none.
wxString velOpenDocumentFile();
/// Has the print dialog over these settings propose the file of the open document.
void velProposePrintFile(GtkPrintSettings* settings);
/// The same for the toolkit's print dialog over the data.
void velProposePrintFile(wxPrintData& data);
