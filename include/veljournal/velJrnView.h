// The "View" page of a journal page: the journal report shown in a web view of the back-end
// "wxWebViewIE", printed or made a PDF as shown.
#pragma once

#include "velReport/velReportBase.h"

class velJrnView : public velReportBase
{
public:
    /// The view as a child of the journal page, for the forecast or the realised module.
    velJrnView(wxWindow* parent, bool forecast);
    virtual ~velJrnView();

    /// Shows the report text, its style sheets taken from the working folder.
    void update(const wxString& text) override;
};
