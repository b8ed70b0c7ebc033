/*
 * Builds a top-edge banner window that shows a translated title and message over a white to
 * light-blue gradient; the caller places it in a sizer.
 */
#include "velDlg/velDialogBanner.h"

#include "velTranslate.h"

#include <wx/bannerwindow.h>

wxWindow* velCreateDialogBanner(wxWindow* parent, const wxString& title,
                                const wxString& message)
{
    auto* banner = new wxBannerWindow(parent, wxTOP);
    banner->SetText(velTranslate(title), velTranslate(message));
    banner->SetGradient(*wxWHITE, wxColour("LIGHT BLUE"));
    return banner;
}
