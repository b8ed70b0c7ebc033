// The "Properties" panel of a journal page: the attributes of the selected entry, or of the
// selected line and its entry, in a property grid; each change the user makes is written back
// into the record through the journal page.
#pragma once

#include <wx/propgrid/manager.h>
#include <wx/weakref.h>

#include <unordered_set>

class velArticle;
class velJrn;
class velMouvement;

class velAttributView : public wxPropertyGridManager
{
public:
    /// The panel of the journal page (not owned), its page "Attributs" empty.
    velAttributView(wxWindow* parent, velJrn* page, wxWindowID id);
    ~velAttributView() override;

    /// Shows the entry; the line properties are hidden and no line is current.
    void articleChanged(velArticle* entry);
    /// Shows the line with its entry; logs and changes nothing when either is missing.
    void mvtChanged(velMouvement* line, velArticle* entry);
    /// Writes the changed property into the entry or the line shown.
    void onModifyAttribute(wxPropertyGridEvent& event);

    /// These entries are going: the panel no longer shows them.
    void forgetArticles(const std::unordered_set<const velArticle*>& entries);
    /// This line is going: the panel no longer shows it.
    void forgetMouvement(const velMouvement* line);

    velArticle* getArticle() const { return currentArticle; }
    velMouvement* getMouvement() const { return currentMouvement; }
    /// The property of that label; null when none.
    wxPGProperty* getProperty(const wxString& label) const;

private:
    // Shows the entry's values in the "Article" properties.
    void showArticle(const velArticle& entry);
    // Shows nothing: the records shown are gone.
    void showNothing();
    // Writes one "Opération" property; false when the value is refused.
    void writeMouvement(wxPGProperty* property, const wxVariant& value);
    // Writes the "Date" property's value as the entry's value date.
    void writeDate(const wxVariant& value);
    // True when the "Date" editor's text has the focus: the change waits for Enter or for the
    // text to lose the focus, then the date is written.
    bool holdTypedDate();
    // Writes the date held, to the entry shown; before another record is shown.
    void commitHeldDate();

    velJrn* page;
    velArticle* currentArticle = nullptr;
    velMouvement* currentMouvement = nullptr;
    wxPropertyGridPage* attributes;
    wxPGProperty* articleCategory;
    wxPGProperty* date;
    wxPGProperty* articleLabel;
    wxPGProperty* articleReference;
    wxPGProperty* articleLettrage;
    wxPGProperty* mouvementCategory;
    wxPGProperty* account;
    wxPGProperty* amount;
    wxPGProperty* side;
    wxPGProperty* echeance;
    wxPGProperty* mouvementLabel;
    wxPGProperty* mouvementReference;
    wxPGProperty* mouvementLettrage;
    wxWeakRef<wxWindow> typedDateText; // the "Date" editor's text, once a change was held
    bool dateHeld = false;

    wxDECLARE_EVENT_TABLE();
};
