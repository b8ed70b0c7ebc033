#include "velAttributView.h"

#include "velAmount.h"
#include "velCommands.h"
#include "velConvert.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velTypedDate.h"
#include "velTranslate.h"
#include "velXml.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnRows.h"

#include <wx/datectrl.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/recguard.h>

wxBEGIN_EVENT_TABLE(velAttributView, wxPropertyGridManager)
    EVT_PG_CHANGED(wxID_ANY, velAttributView::onModifyAttribute)
    EVT_PG_CHANGING(wxID_ANY, velAttributView::onChangingAttribute)
wxEND_EVENT_TABLE()

namespace
{
wxPGProperty* velDateProperty(const wxString& label)
{
    auto* property = new wxDateProperty(label, wxPG_LABEL, wxDateTime());
    // A record without a date shows none.
    property->SetAttribute(wxPG_DATE_PICKER_STYLE,
                           long(wxDP_DEFAULT | wxDP_SHOWCENTURY | wxDP_ALLOWNONE));
    return property;
}

void velShowDate(wxPGProperty* property, const wxDateTime& date)
{
    if (date.IsValid())
        property->SetValue(wxVariant(date));
    else
        property->SetValueToUnspecified();
}
} // namespace

namespace
{
// The toolkit lays the description box out 6 pixels narrower than the panel: GTK refuses a
// negative width.
const int velNarrowestLayout = 8;
} // namespace

velAttributView::velAttributView(wxWindow* parent, velJrn* page_, wxWindowID id)
    : wxPropertyGridManager(parent, id, wxDefaultPosition, wxSize(200, 150),
                            wxPG_SPLITTER_AUTO_CENTER | wxPG_TOOLTIPS | wxPG_DESCRIPTION,
                            "wxPropertyGridManager"),
      page(page_)
{
    SetMinSize(wxDefaultSize); // the size above is no minimum
    // The toolkit makes the description box at the first size event, and lays it out there
    // at its "no size yet" width first: made here, at the size above.
    if (m_width < 0)
    {
        GetClientSize(&m_width, &m_height);
        RecreateControls();
    }
    // Before its book has a size the panel is given none: it is laid out once it has one.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (GetClientSize().GetWidth() >= velNarrowestLayout)
            event.Skip();
    });
    SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
    attributes = AddPage("Attributs", wxNullBitmap);
    // Labels are shown as written, French in every language.
    articleCategory = attributes->Append(new wxPropertyCategory("Article"));
    date = attributes->Append(velDateProperty("Date"));
    articleLabel = attributes->Append(new wxLongStringProperty(wxS("Libellé Article")));
    articleReference = attributes->Append(new wxLongStringProperty(wxS("Référence Article")));
    articleLettrage = attributes->Append(new wxLongStringProperty("Code lettrage Article"));
    mouvementCategory = attributes->Append(new wxPropertyCategory(wxS("Opération")));
    account = attributes->Append(new wxLongStringProperty("Compte"));
    amount = attributes->Append(new wxStringProperty("Montant"));
    wxPGChoices sides;
    sides.Add(wxS("Débit"), 0);
    sides.Add(wxS("Crédit"), 1);
    side = attributes->Append(new wxEnumProperty("Sens", wxPG_LABEL, sides, 0));
    echeance = attributes->Append(velDateProperty(wxS("Echéance")));
    mouvementLabel = attributes->Append(new wxLongStringProperty(wxS("Libellé Mouvement")));
    mouvementReference =
        attributes->Append(new wxLongStringProperty(wxS("Référence Mouvement")));
    mouvementLettrage = attributes->Append(new wxLongStringProperty("Code lettrage Mouvement"));
    // A date editor's keys are watched once its text has the focus.
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        event.Skip();
        watchDateText();
        showRefusedText();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_ESCAPE)
            refusedProperty = nullptr; // the editor shows the stored value again
        // Tab leaves a text editor as Enter does: a text refused keeps the key.
        else if (key == WXK_TAB && !commitTextEditor())
            return;
        event.Skip();
    });
}

velAttributView::~velAttributView() = default;

wxPGProperty* velAttributView::getProperty(const wxString& label) const
{
    return attributes->GetPropertyByLabel(label);
}

void velAttributView::showArticle(const velArticle& entry)
{
    velShowDate(date, entry.valueDate);
    articleLabel->SetValue(entry.getTranslatedLabel());
    articleReference->SetValue(entry.getLabel());
    articleLettrage->SetValue(entry.getLettrage());
    articleCategory->Hide(false);
}

void velAttributView::articleChanged(velArticle* entry)
{
    if (!entry)
        return;
    commitHeldDate();
    if (entry != currentArticle || currentMouvement)
        forgetTyping();
    showArticle(*entry);
    mouvementCategory->Hide(true);
    Refresh();
    currentArticle = entry;
    // The line properties are hidden, so no line is written; nor is a line of another entry
    // kept designated.
    currentMouvement = nullptr;
}

void velAttributView::mvtChanged(velMouvement* line, velArticle* entry)
{
    if (!entry)
    {
        wxLogMessage(wxS("Erreur n°864: Article invalide"));
        return;
    }
    if (!line)
    {
        wxLogMessage(wxS("Erreur n°865: Mouvement invalide"));
        return;
    }
    commitHeldDate();
    if (entry != currentArticle || line != currentMouvement)
        forgetTyping();
    showArticle(*entry);
    account->SetValue(line->getNumber());
    amount->SetValue(velLineAmountText(*line));
    side->SetChoiceSelection(line->type == 0 ? 0 : 1);
    velShowDate(echeance, line->echeance);
    mouvementLabel->SetValue(line->getLabel());
    mouvementReference->SetValue(line->getReference());
    mouvementLettrage->SetValue(line->getLettrage());
    mouvementCategory->Hide(false);
    Refresh();
    currentArticle = entry;
    currentMouvement = line;
}

void velAttributView::entryChanged(const velArticle* entry)
{
    // What the panel writes it shows itself; showing the record again would close the editor
    // being committed.
    if (!entry || entry != currentArticle || writing)
        return;
    if (currentMouvement)
        mvtChanged(currentMouvement, currentArticle);
    else
        articleChanged(currentArticle);
}

void velAttributView::showNothing()
{
    articleCategory->Hide(true);
    mouvementCategory->Hide(true);
    Refresh();
}

void velAttributView::forgetArticles(const std::unordered_set<const velArticle*>& entries)
{
    if (!currentArticle || !entries.count(currentArticle))
        return;
    heldDate = nullptr;
    forgetTyping();
    // The line shown belongs to the entry shown, or to an entry shown before it: a line of
    // an entry that goes goes with it.
    currentArticle = nullptr;
    currentMouvement = nullptr;
    showNothing();
}

void velAttributView::forgetMouvement(const velMouvement* line)
{
    if (!line || currentMouvement != line)
        return;
    if (heldDate == echeance)
        heldDate = nullptr;
    currentMouvement = nullptr;
    mouvementCategory->Hide(true);
    Refresh();
}

void velAttributView::onModifyAttribute(wxPropertyGridEvent& event)
{
    if (!page)
    {
        wxLogError(wxS("Erreur interne n° 76653, journal invalide"));
        return;
    }
    if (!currentArticle)
    {
        wxLogError(wxS("Erreur interne n° 76654, article invalide"));
        return;
    }
    wxPGProperty* property = event.GetProperty();
    if (!property)
        return;
    const wxRecursionGuard guard(writing);
    refusedProperty = nullptr;
    const wxVariant value = property->GetValue();
    // A text that no document can hold is refused; the record is shown again.
    if (value.GetType() == "string" && !velCheckStorableText(value.GetString()))
    {
        if (currentMouvement)
            mvtChanged(currentMouvement, currentArticle);
        else
            showArticle(*currentArticle);
        return;
    }
    if (property == date || property == echeance)
    {
        // A change made with the text left (the day its text names, a day picked) is the one
        // written: none is held any more.
        if (!holdTypedDate(property))
        {
            heldDate = nullptr;
            writeDate(property, value);
        }
    }
    else if (property == articleLabel)
        page->setArticleAttribute(velJrnName::label, value.GetString(), currentArticle);
    else if (property == articleReference)
        page->setArticleAttribute(velJrnName::reference, value.GetString(), currentArticle);
    else if (property == articleLettrage)
        page->setArticleAttribute(velJrnName::lettrage, value.GetString(), currentArticle);
    else if (property->GetParent() == mouvementCategory)
        writeMouvement(property, value);
    // What was stored shows once the grid is done with the change (an amount grouped, say):
    // the grid may set the editor up again meanwhile, with the value the property had before.
    CallAfter([this, property] { showStored(property); });
}

void velAttributView::showStored(const wxPGProperty* written)
{
    // A text being typed since, a date held, or the editor of another field opened since stays
    // as it is: showing the record again would close that editor.
    wxPropertyGrid* grid = GetGrid();
    if (!currentArticle || heldDate || writing || grid->IsEditorsValueModified())
        return;
    if (grid->GetEditorControl() && grid->GetSelection() != written)
        return;
    if (currentMouvement)
        mvtChanged(currentMouvement, currentArticle);
    else
        showArticle(*currentArticle);
}

void velAttributView::writeDate(wxPGProperty* property, const wxVariant& value)
{
    if (!page || !currentArticle)
        return;
    const wxRecursionGuard guard(writing);
    if (property == echeance)
    {
        writeDueDate(value);
        return;
    }
    // An emptied date writes nothing: the stored date shows again. A date before the first
    // balance's day gives way to that date, as in the page's value-date dialog, and the panel
    // shows what was stored. The period stays: an entry it does not show is said, and leaves
    // the page as the rows are rebuilt; one it shows takes its place in date order.
    if (!value.IsNull() && value.GetDateTime().IsValid())
    {
        const wxDateTime stored = page->setValueDate(currentArticle, value.GetDateTime());
        if (stored.IsValid() && page->getCore())
            page->getCore()->warnOutsidePeriod(stored);
        if (stored.IsValid())
            page->scheduleRefresh();
    }
    velShowDate(date, currentArticle->valueDate);
}

void velAttributView::writeDueDate(const wxVariant& value)
{
    if (!currentMouvement)
        return;
    // An emptied due date leaves the line with none.
    const wxDateTime due = value.IsNull() ? wxDateTime() : value.GetDateTime();
    const wxDateTime& stored = currentMouvement->echeance;
    if (due.IsValid() != stored.IsValid() || (due.IsValid() && due != stored))
    {
        page->setMvtAttribute(velJrnName::echeance, velDateTimeToString(due), currentMouvement);
        // The due date now stored, as read: one before its entry's date is kept, since the
        // user may mean it, and said once, as it is stored.
        const wxDateTime& entryDate = currentArticle->valueDate;
        if (stored.IsValid() && entryDate.IsValid() &&
            stored.GetDateOnly() < entryDate.GetDateOnly())
            wxLogWarning("%s", velDueBeforeEntryMessage(stored, entryDate));
    }
    velShowDate(echeance, currentMouvement->echeance);
}

const wxDateTime& velAttributView::storedDate(const wxPGProperty* property) const
{
    static const wxDateTime none;
    if (property == echeance)
        return currentMouvement ? currentMouvement->echeance : none;
    return currentArticle ? currentArticle->valueDate : none;
}

// wxGTK's picker reports each date that its typed text makes (typing 2025 gives the years 2,
// 20 and 202 first), and the grid takes each one: the last one is written once the user
// presses Enter or leaves the text.
bool velAttributView::holdTypedDate(wxPGProperty* property)
{
    wxTextCtrl* text = watchDateText();
    if (!text || !text->HasFocus() || GetGrid()->GetSelection() != property)
        return false;
    heldDate = property;
    return true;
}

void velAttributView::holdEmptiedDate(wxPGProperty* property, const wxTextCtrl* text)
{
    // The picker may report no change as its text is emptied: an empty text stands for no
    // date all the same.
    if ((property != date && property != echeance) || !text || !text->GetValue().empty())
        return;
    property->SetValueToUnspecified();
    heldDate = property;
}

wxTextCtrl* velAttributView::watchDateText()
{
    wxPGProperty* selected = GetGrid()->GetSelection();
    auto* picker = selected == date || selected == echeance
                       ? dynamic_cast<wxDatePickerCtrl*>(GetGrid()->GetEditorControl())
                       : nullptr;
    wxTextCtrl* text = picker ? velTextPart(picker) : nullptr;
    if (!text || (typedDate && typedDate->getText() == text))
        return text;
    watchDateKeys(picker, text, selected);
    // Bound last, so run first: a text that is no date is refused before the keys above act.
    typedDate = velTypedDate::attach(picker, selected->GetLabel());
    if (selected == echeance)
        typedDate->clearsWhenEmptied();
    // A two-digit year, of the entry's date or of a due date, is the one nearest the entry's.
    typedDate->readsYearsNear([this]() -> std::optional<int> {
        if (!currentArticle || !currentArticle->valueDate.IsValid())
            return std::nullopt;
        return currentArticle->valueDate.GetYear();
    });
    typedDate->setOnLost(
        [this, selected](const wxString& typed) { return reopen(selected, typed); });
    return text;
}

void velAttributView::watchDateKeys(wxDatePickerCtrl* picker, wxTextCtrl* text,
                                    wxPGProperty* property)
{
    // The record the editor was opened for: once another is shown, what happens to the text
    // is no typing for it.
    const void* record =
        property == echeance ? static_cast<const void*>(currentMouvement) : currentArticle;
    const auto forRecord = [this, property, record] {
        return record &&
               record == (property == echeance ? static_cast<const void*>(currentMouvement)
                                               : currentArticle);
    };
    // The picker keeps its last date when its text is emptied, and the grid reads that date
    // as the field is left: an empty text holds none, held for the record at once, since the
    // row clicked may be shown before the text loses the focus.
    text->Bind(wxEVT_TEXT, [this, picker, property, text, forRecord](wxCommandEvent& event) {
        event.Skip();
        // Emptying the property empties the text again.
        static wxRecursionGuardFlag emptying = 0;
        const wxRecursionGuard guard(emptying);
        if (guard.IsInside() || !text->IsEmpty() || !forRecord())
            return;
        if (picker->GetValue().IsValid())
            picker->SetValue(wxDateTime());
        holdEmptiedDate(property, text);
    });
    text->Bind(wxEVT_CHAR_HOOK, [this, property, text, forRecord](wxKeyEvent& event) {
        event.Skip();
        if (!forRecord())
            return;
        const int key = event.GetKeyCode();
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        {
            holdEmptiedDate(property, text);
            CallAfter(&velAttributView::commitHeldDate);
        }
        // The grid keeps the focus in the text on Tab: the date is stored as Enter stores it.
        else if (key == WXK_TAB)
            CallAfter([this] { commitTyping(); });
        else if (key == WXK_ESCAPE)
            dropTypedDate(property);
    });
    text->Bind(wxEVT_KILL_FOCUS, [this, property, text, forRecord](wxFocusEvent& event) {
        event.Skip();
        if (!forRecord())
            return;
        holdEmptiedDate(property, text);
        CallAfter(&velAttributView::commitHeldDate);
    });
}

bool velAttributView::reopen(wxPGProperty* property, const wxString& typed)
{
    // The editor went as the user clicked another property: the property of the text
    // refused is edited again, with the text.
    if (!currentArticle || !property->IsVisible())
        return false;
    GetGrid()->SelectProperty(property, true);
    wxTextCtrl* text = watchDateText();
    if (!text)
        return false;
    text->ChangeValue(typed);
    text->SetFocus();
    return true;
}

void velAttributView::forgetTyping()
{
    // A text refused was typed for the record shown before.
    if (typedDate)
        typedDate->forget();
    typedDate.reset();
    refusedProperty = nullptr;
}

bool velAttributView::commitTextEditor()
{
    wxPropertyGrid* grid = GetGrid();
    wxPGProperty* selected = grid->GetSelection();
    auto* text = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    if (!selected || !text || !text->HasFocus())
        return true;
    return grid->CommitChangesFromEditor();
}

void velAttributView::showRefusedText()
{
    // The grid puts the property's value back in a text editor that takes the focus again
    // (after a message box, say): the text refused comes back.
    wxPropertyGrid* grid = GetGrid();
    if (!refusedProperty || grid->GetSelection() != refusedProperty)
        return;
    auto* text = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    if (!text || text->GetValue() == refusedText)
        return;
    text->ChangeValue(refusedText);
    text->SetInsertionPointEnd();
    grid->EditorsValueWasModified();
}

void velAttributView::dropTypedDate(wxPGProperty* property)
{
    heldDate = nullptr;
    if (!currentArticle || (property == echeance && !currentMouvement))
        return;
    const wxDateTime stored = storedDate(property);
    velShowDate(property, stored);
    // The picker shows it too, before it reads its text again as it leaves it; the change it
    // may report is no typing.
    if (GetGrid()->GetSelection() == property)
        if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(GetGrid()->GetEditorControl()))
            picker->SetValue(stored);
    heldDate = nullptr;
}

bool velAttributView::commitTyping()
{
    wxPropertyGrid* grid = GetGrid();
    wxPGProperty* selected = grid->GetSelection();
    wxWindow* editor = grid->GetEditorControl();
    if (selected && editor && currentArticle)
    {
        wxString typed;
        if (selected == date || selected == echeance)
        {
            watchDateText();
            if (typedDate && !typedDate->commit())
                return false;
            if (typedDate)
                holdEmptiedDate(selected, typedDate->getText());
        }
        else if (grid->IsEditorsValueModified())
        {
            auto* text = dynamic_cast<wxTextCtrl*>(editor);
            typed = text ? text->GetValue() : wxString();
            if (refusesTyped(selected, typed))
            {
                refusedProperty = selected;
                refusedText = typed;
                velTellRefusedTyping(selected->GetLabel(), typed);
                return false;
            }
            if (typed.empty() && selected == account && currentMouvement)
            {
                // An emptied account is no account: the line's shows again.
                grid->EditorsValueWasNotModified();
                account->SetValue(currentMouvement->getNumber());
            }
            else
                grid->CommitChangesFromEditor();
        }
    }
    commitHeldDate();
    return true;
}

bool velAttributView::keepsRefusedTyping()
{
    wxPropertyGrid* grid = GetGrid();
    wxPGProperty* selected = grid->GetSelection();
    if (!selected || !currentArticle || !grid->GetEditorControl())
        return false;
    if (selected == date || selected == echeance)
    {
        watchDateText();
        return typedDate && typedDate->tellWaiting();
    }
    auto* text = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    if (!text)
        return false;
    const wxString typed = text->GetValue();
    if (selected != refusedProperty || typed != refusedText)
    {
        if (!grid->IsEditorsValueModified() || !refusesTyped(selected, typed))
            return false;
        tellRefused(selected, typed);
    }
    CallAfter(selected == account ? &velAttributView::showLineAccount
                                  : &velAttributView::refocusEditor);
    return true;
}

bool velAttributView::refusesTyped(wxPGProperty* property, const wxString& typed) const
{
    if (!velNonXmlTextMessage(typed).empty())
        return true;
    if (typed.empty() || !currentMouvement || property->GetParent() != mouvementCategory)
        return false;
    if (property == amount)
    {
        std::int64_t cents = 0;
        return !velGetCurrentLocalCents(typed, &cents);
    }
    const int type = currentMouvement->type;
    if (property == account && (type == 0 || type == 1) && page && page->getCore())
        return !page->getCore()->acceptsAccount(type, typed);
    return false;
}

void velAttributView::commitHeldDate()
{
    wxPGProperty* held = heldDate;
    if (!held)
        return;
    heldDate = nullptr;
    // A date held on the way to a text that is no date is none the user typed.
    if (typedDate && !typedDate->reads())
        return;
    writeDate(held, held->GetValue());
}

void velAttributView::onChangingAttribute(wxPropertyGridEvent& event)
{
    wxPGProperty* property = event.GetProperty();
    const wxVariant value = event.GetValue();
    if (!property || value.GetType() != "string" || !refusesTyped(property, value.GetString()))
        return;
    // The text stays in its editor, which keeps the focus, told once.
    event.Veto();
    event.SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY);
    const wxString typed = value.GetString();
    if (property == account)
    {
        // Told in a box: once read, the field shows the line's account again, and a click
        // elsewhere goes where the user put it.
        tellRefused(property, typed);
        CallAfter(&velAttributView::showLineAccount);
        return;
    }
    CallAfter(&velAttributView::refocusEditor);
    if (property != refusedProperty || typed != refusedText)
        tellRefused(property, typed);
}

void velAttributView::showLineAccount()
{
    refusedProperty = nullptr;
    refusedText.clear();
    if (!currentMouvement)
        return;
    const wxString number = currentMouvement->getNumber();
    account->SetValue(number);
    wxPropertyGrid* grid = GetGrid();
    if (grid->GetSelection() != account)
        return;
    if (auto* text = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()))
        text->ChangeValue(number);
    grid->EditorsValueWasNotModified();
}

void velAttributView::refocusEditor()
{
    // A click elsewhere in the window took the focus: it comes back. Another window (a
    // message box, another program) gives it back itself as it goes.
    wxWindow* editor = GetGrid()->GetEditorControl();
    wxWindow* focus = FindFocus();
    if (refusedProperty && editor && focus && focus != editor &&
        wxGetTopLevelParent(focus) == wxGetTopLevelParent(this))
        editor->SetFocus();
}

void velAttributView::tellRefused(wxPGProperty* property, const wxString& typed)
{
    refusedProperty = property;
    refusedText = typed;
    if (!velCheckStorableText(typed))
        return;
    if (property == amount)
        velIsCurrentLocalDouble(typed);
    else if (property == account && page)
        page->setMvtAttribute(velJrnName::number, typed, currentMouvement); // refused: says why
}

void velAttributView::writeMouvement(wxPGProperty* property, const wxVariant& value)
{
    // No line shown (none yet, or it is gone): nothing to write.
    if (!currentMouvement)
        return;
    if (property == account)
        page->setMvtAttribute(velJrnName::number, value.GetString(), currentMouvement);
    else if (property == amount)
    {
        const wxString text = value.GetString();
        std::int64_t read = 0;
        // A text that is no amount is refused (the message names it); the line keeps its
        // amount and the property shows it again.
        if (text.empty() || !velGetCurrentLocalCents(text, &read))
        {
            if (!text.empty())
                velIsCurrentLocalDouble(text);
            amount->SetValue(velLineAmountText(*currentMouvement));
            return;
        }
        page->setMvtAttribute(velJrnName::value, velCurrentToCLocale(text), currentMouvement);
    }
    else if (property == side)
    {
        const long choice = value.GetLong();
        wxString type = velJrnName::debit;
        if (choice == 1)
            type = velJrnName::credit;
        else if (choice != 0)
            wxLogError("Type non reconnu %s", value.MakeString());
        page->setMvtAttribute(velJrnName::type, type, currentMouvement);
    }
    else if (property == mouvementLabel)
        page->setMvtAttribute(velJrnName::label, value.GetString(), currentMouvement);
    else if (property == mouvementReference)
        page->setMvtAttribute(velJrnName::reference, value.GetString(), currentMouvement);
    else if (property == mouvementLettrage)
        page->setMvtAttribute(velJrnName::lettrage, value.GetString(), currentMouvement);
}
