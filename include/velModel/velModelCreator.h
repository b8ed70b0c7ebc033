// The entry-template creator: a list of named variables, each with a description, a default
// value, a type and whether it must be filled. Built only; nothing stores templates yet.
#pragma once

#include <wx/dialog.h>

class velDocument;
class wxBoxSizer;
class wxDataViewListCtrl;
class wxStaticText;

class velModelCreator : public wxDialog
{
public:
    velModelCreator(wxWindow* parent, velDocument* document);
    ~velModelCreator() override;

    wxDataViewListCtrl* getVariables() const { return m_variables; }

private:
    wxBoxSizer* m_sizer;
    wxStaticText* m_label;
    wxDataViewListCtrl* m_variables;
};
