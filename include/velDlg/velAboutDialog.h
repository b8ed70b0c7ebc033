// The about box: the program's description and its licence agreement in two panes.
#pragma once

#include <wx/collpane.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxHtmlWindow;

class velAboutDialog : public wxDialog
{
public:
    /// Builds the box and shows it modally; returns when the user closed it.
    explicit velAboutDialog(wxWindow* parent);

private:
    wxHtmlWindow* aboutPage;
    wxHtmlWindow* licencePage;
    wxBoxSizer* aboutSizer;
    wxCollapsiblePane aboutPane;
    wxCollapsiblePane licencePane;
};

/// The description page and the licence page for the application name, in French or English.
wxString velAboutPageHtml(const wxString& appName, bool french);
wxString velLicencePageHtml(const wxString& appName, bool french);
