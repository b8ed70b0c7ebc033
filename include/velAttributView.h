// The "Properties" panel of a journal page: the attributes of the selected entry, or of the
// selected line and its entry, in a property grid; each change the user makes is written back
// into the record through the journal page.
#pragma once

#include <wx/propgrid/manager.h>
#include <wx/recguard.h>

#include <memory>
#include <unordered_set>

class velArticle;
class velJrn;
class velMouvement;
class velTypedDate;
class wxDatePickerCtrl;
class wxTextCtrl;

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
    /// Refuses a text its property cannot store: it stays in the editor, the user told once.
    void onChangingAttribute(wxPropertyGridEvent& event);

    /// The entry, or one of its lines, changed elsewhere: when the panel shows it, its stored
    /// values show again.
    void entryChanged(const velArticle* entry);
    /// These entries are going: the panel no longer shows them.
    void forgetArticles(const std::unordered_set<const velArticle*>& entries);
    /// This line is going: the panel no longer shows it.
    void forgetMouvement(const velMouvement* line);
    /// Writes what is being typed in the open editor, and a held date, as Enter would. False,
    /// the user told, when the field refuses the text (no date, no amount, an account the
    /// line's side refuses): it stays in the editor.
    bool commitTyping();
    /// True when the open editor holds a text that its field refuses: it stays there for the
    /// record shown, the user told once, the focus back in it.
    bool keepsRefusedTyping();

    velArticle* getArticle() const { return currentArticle; }
    velMouvement* getMouvement() const { return currentMouvement; }
    /// The property of that label; null when none.
    wxPGProperty* getProperty(const wxString& label) const;

private:
    // Shows the entry's values in the "Article" properties.
    void showArticle(const velArticle& entry);
    // Shows the record's stored values again after a write to the property, unless the editor
    // holds a text being typed or another property's editor is open.
    void showStored(const wxPGProperty* written);
    // Shows nothing: the records shown are gone.
    void showNothing();
    // Writes one "Opération" property; false when the value is refused.
    void writeMouvement(wxPGProperty* property, const wxVariant& value);
    // Writes a date property's value: "Date" as the entry's value date, "Echéance" as the
    // line's due date.
    void writeDate(wxPGProperty* property, const wxVariant& value);
    // Writes the line's due date; an empty value leaves it none.
    void writeDueDate(const wxVariant& value);
    // The date the record shown holds for the date property.
    const wxDateTime& storedDate(const wxPGProperty* property) const;
    // True when the date property's editor text has the focus: the change waits for Enter or
    // for the text to lose the focus, then the date is written.
    bool holdTypedDate(wxPGProperty* property);
    // The date editor's text emptied: no date is held for its property.
    void holdEmptiedDate(wxPGProperty* property, const wxTextCtrl* text);
    // Writes the date held, to the entry shown; before another record is shown.
    void commitHeldDate();
    // Watches the open "Date" or "Echéance" editor's text, once; null without one.
    wxTextCtrl* watchDateText();
    // Enter, Escape and the loss of focus of a date editor's text.
    void watchDateKeys(wxDatePickerCtrl* picker, wxTextCtrl* text, wxPGProperty* property);
    // Edits the property again with the text refused, after its editor went; false when it
    // is no longer shown.
    bool reopen(wxPGProperty* property, const wxString& typed);
    // Tells once why the property refuses the text, which stays in its editor.
    void tellRefused(wxPGProperty* property, const wxString& typed);
    // The focus back in the open editor, once another control of the window took it.
    void refocusEditor();
    // The line's account shown again in "Compte" and its editor, after one it refused.
    void showLineAccount();
    // Another record is shown: a text refused for the one before is dropped.
    void forgetTyping();
    // Stores the text of the focused text editor, as Enter does; false when it is refused.
    bool commitTextEditor();
    // Puts the text refused back in its editor, which the grid reset as it took the focus.
    void showRefusedText();
    // Escape in a date editor: the record's date shows again, nothing held.
    void dropTypedDate(wxPGProperty* property);
    // Whether the property's own check refuses the text typed.
    bool refusesTyped(wxPGProperty* property, const wxString& typed) const;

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
    std::shared_ptr<velTypedDate> typedDate; // the open date editor's text
    wxPGProperty* refusedProperty = nullptr; // the text editor whose text was last refused
    wxString refusedText; // that text, told once
    wxPGProperty* heldDate = nullptr; // the date property whose typed date waits to be written
    wxRecursionGuardFlag writing = 0; // a value of the panel is being written

    wxDECLARE_EVENT_TABLE();
};
