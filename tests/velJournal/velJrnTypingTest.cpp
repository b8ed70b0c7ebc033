// What the user is still typing on a journal page when a command saves or closes: typed with
// the UI simulator into the property panel and into a cell of the entry view, the focus kept,
// then Ctrl+S pressed, the Save command run or the window closed. The text reaches the file,
// or the save question comes; a text the field refuses stops the command until it is dropped.
#include "velJrnPageFixture.h"
#include "velFrameCommand.h"

#include "velAnswerModal.h"
#include "velAttributView.h"
#include "velFrame/velCageControl.h"
#include "velConvert.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
using Texts = std::vector<wxString>;

class velTypingGui : public velJrnPageGui
{
protected:
    velJrn* jrn = nullptr;
    velAttributView* panel = nullptr;
    wxString path;
    wxUIActionSimulator simulator;

    void SetUp() override
    {
        velJrnPageGui::SetUp();
        if (HasFatalFailure())
            return;
        path = dir.path() + "/Achats.kadu";
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        jrn = show("Achats");
        ASSERT_NE(jrn, nullptr);
        panel = jrn->getAttributView();
        jrn->showProperties();
        velRunUntil([&] { return panel->IsShownOnScreen(); }, 3000);
    }

    velArticle& first() { return jrn->getCore()->getArticles()[0]; }
    bool modified() const { return frame->getDocument()->IsModified(); }

    // Selects a row as the user does: the view's selection and its event.
    void select(unsigned row)
    {
        wxDataViewCtrl* view = jrn->getDataView();
        const wxDataViewItem item = jrn->getModel()->GetItem(row);
        view->Select(item);
        wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, view, item);
        view->GetEventHandler()->ProcessEvent(event);
        velRunFor(100);
    }

    // Opens the property's editor with its text focused and selected, as a click does.
    wxTextCtrl* editProperty(const wxString& label)
    {
        wxPropertyGrid* grid = panel->GetGrid();
        grid->SelectProperty(panel->getProperty(label), true);
        velRunUntil([&] { return grid->GetEditorControl() != nullptr; }, 3000);
        wxWindow* editor = grid->GetEditorControl();
        auto* text = dynamic_cast<wxTextCtrl*>(editor);
        if (!text && editor)
            text = velTextPart(editor);
        if (!text)
            return nullptr;
        text->SetFocus();
        velRunUntil([&] { return text->HasFocus(); }, 3000);
        text->SelectAll();
        velRunFor(100);
        return text;
    }

    // Types the text into the focused field, then the key, as the user does.
    void type(const wxString& text)
    {
        simulator.Text(text.utf8_str());
        // In the focused field; a cell's editor, no field of wx, has the time it had.
        wxStopWatch watch;
        velRunUntil([&] {
            auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
            return field ? field->GetValue().Contains(text) : watch.Time() >= 300;
        }, 3000);
    }
    void press(int key, int modifiers = wxMOD_NONE)
    {
        simulator.Char(key, modifiers);
        velRunFor(400);
    }

    // A date as the date pickers show it.
    static wxString shown(const wxDateTime& date) { return date.Format(velPickerDateFormat()); }

    // The document as the file holds it.
    wxString saved() const
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(path, text));
        return text;
    }

    // The warnings and errors logged.
    Texts problems() const
    {
        Texts texts = log.texts(wxLOG_Error);
        for (const wxString& text : log.texts(wxLOG_Warning))
            texts.push_back(text);
        return texts;
    }

    // The text of the property's editor now open; null when none.
    wxTextCtrl* editorText() const
    {
        wxWindow* editor = panel->GetGrid()->GetEditorControl();
        auto* text = dynamic_cast<wxTextCtrl*>(editor);
        return text || !editor ? text : velTextPart(editor);
    }

    // A window of its own takes the keyboard focus, as a message box does, and gives it back
    // as it goes.
    void boxTakesTheFocus()
    {
        auto* box = new wxDialog(frame, wxID_ANY, "Box");
        auto* button = new wxButton(box, wxID_OK, "OK");
        box->Show();
        box->Raise();
        button->SetFocus();
        EXPECT_TRUE(velRunUntil([&] { return button->HasFocus(); }, 3000));
        velRunFor(200);
        box->Destroy();
        frame->Raise();
        EXPECT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 3000));
        velRunFor(400);
    }

    // A click in the middle of the window, as the user gives it.
    void clickOn(wxWindow* window)
    {
        const wxRect rect = window->GetScreenRect();
        simulator.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        velRunFor(100);
        simulator.MouseClick();
        velRunFor(400);
    }

    // A click on the property's row, as the user gives it.
    void clickProperty(const wxString& label)
    {
        wxPropertyGrid* grid = panel->GetGrid();
        const wxRect row = grid->GetPropertyRect(panel->getProperty(label),
                                                 panel->getProperty(label));
        const wxPoint at = grid->ClientToScreen(wxPoint(row.x + 20, row.y + row.height / 2));
        simulator.MouseMove(at);
        velRunFor(100);
        simulator.MouseClick();
        velRunFor(400);
    }

    static wxString noDate(const wxString& field, const wxString& text)
    {
        return "\"" + text + "\" typed in the field \"" + field +
               "\" is not a date of the calendar: it is kept there for you to correct it. Dates are "
               "typed as month/day/year.";
    }

    static wxString refused(const wxString& field, const wxString& text)
    {
        return "\"" + text + "\" typed in the field \"" + field +
               "\" cannot be stored, so the command was stopped. Correct it, or drop it: "
               "Escape in the field, or emptying it, brings back the stored value.";
    }
};

// The entry's label typed in the panel, Ctrl+S pressed with the focus in the field: the file
// holds it, though the document was not modified before.
TEST_F(velTypingGui, CtrlSStoresTheLabelStillTyped)
{
    select(0);
    ASSERT_FALSE(modified());
    wxTextCtrl* text = editProperty(wxString::FromUTF8("Libellé Article"));
    ASSERT_NE(text, nullptr);
    type("Facture eau mars");
    ASSERT_TRUE(text->HasFocus());
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(first().getStoredLabel(), "Facture eau mars");
    EXPECT_TRUE(saved().Contains("label=\"Facture eau mars\"")) << saved();
    EXPECT_FALSE(modified());
    EXPECT_EQ(problems(), Texts{});
}

// The Save command run as the ribbon runs it, the focus staying in the line's label.
TEST_F(velTypingGui, TheSaveCommandStoresTheLineLabelStillTyped)
{
    select(2); // the credit line on 4011
    wxTextCtrl* text = editProperty(wxString::FromUTF8("Libellé Mouvement"));
    ASSERT_NE(text, nullptr);
    type("Sodeci janvier");
    frame->clicBtn(velCommandId(*frame, "SAVE"));
    EXPECT_TRUE(text->HasFocus());
    EXPECT_EQ(first().mouvements[1].getLabel(), "Sodeci janvier");
    EXPECT_TRUE(saved().Contains("label=\"Sodeci janvier\"")) << saved();
    EXPECT_FALSE(modified());
}

// A cell of the entry view with its editor open and a text typed: Ctrl+S stores it as Enter
// would, and saves it.
TEST_F(velTypingGui, CtrlSStoresTheCellBeingEdited)
{
    wxDataViewCtrl* view = jrn->getDataView();
    velArticleModel* model = jrn->getModel();
    const wxDataViewItem item = model->GetItem(1); // the debit line on 6011
    select(1);
    view->SetFocus();
    velRunFor(200);
    view->EditItem(item, view->GetColumn(velColDescription));
    velRunFor(300);
    simulator.Char('a', wxMOD_CONTROL);
    type("Eau de mars");
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(first().mouvements[0].getLabel(), "Eau de mars");
    EXPECT_TRUE(saved().Contains("label=\"Eau de mars\"")) << saved();
    EXPECT_FALSE(modified());
    velRunUntil([&] { return column(*jrn, velColDescription)[1] == "Eau de mars"; }, 3000);
    EXPECT_EQ(column(*jrn, velColDescription)[1], "Eau de mars");
    EXPECT_EQ(problems(), Texts{});
}

// An amount that does not read, left in its cell: Ctrl+S is stopped and says so; Escape in the
// cell drops it, and Ctrl+S then saves.
TEST_F(velTypingGui, AnAmountThatDoesNotReadStopsTheSaveUntilDropped)
{
    select(0);
    panel->ChangePropertyValue(wxString::FromUTF8("Référence Article"), "Sodeci");
    ASSERT_TRUE(modified());
    const std::string before = velFileBytes(path);
    wxDataViewCtrl* view = jrn->getDataView();
    const wxDataViewItem item = jrn->getModel()->GetItem(1); // the debit line on 6011
    select(1);
    view->SetFocus();
    velRunFor(200);
    view->EditItem(item, view->GetColumn(velColDebit));
    velRunFor(300);
    simulator.Char('a', wxMOD_CONTROL);
    type("12x5");
    log.clear();
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(problems(), Texts{refused("Debit", "12x5")});
    EXPECT_EQ(velFileBytes(path), before);
    EXPECT_TRUE(modified());
    EXPECT_EQ(first().mouvements[0].getValue(), "100");

    log.clear();
    press(WXK_ESCAPE);
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(problems(), Texts{});
    EXPECT_FALSE(modified());
    EXPECT_EQ(first().mouvements[0].getValue(), "100");
    EXPECT_TRUE(saved().Contains("Sodeci")) << saved();
}

// An account that the line's side refuses, typed in the panel: the save is stopped with the
// field and the text named; Escape brings the line's account back and the save goes on.
TEST_F(velTypingGui, AnAccountTheSideRefusesStopsTheSaveUntilDropped)
{
    select(2); // the credit line on 4011
    panel->ChangePropertyValue(wxString::FromUTF8("Libellé Mouvement"), "Sodeci");
    ASSERT_TRUE(modified());
    const std::string before = velFileBytes(path);
    wxTextCtrl* text = editProperty("Compte");
    ASSERT_NE(text, nullptr);
    type("401"); // a group of accounts: no line holds it
    log.clear();
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(problems(), Texts{refused("Compte", "401")});
    EXPECT_EQ(velFileBytes(path), before);
    EXPECT_EQ(first().mouvements[1].getNumber(), "4011");
    EXPECT_EQ(text->GetValue(), "401");

    log.clear();
    press(WXK_ESCAPE);
    EXPECT_EQ(panel->getProperty("Compte")->GetValueAsString(), "4011");
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(problems(), Texts{});
    EXPECT_FALSE(modified());
    EXPECT_EQ(first().mouvements[1].getNumber(), "4011");
    EXPECT_TRUE(saved().Contains("Sodeci")) << saved();
}

// The panel's date typed, the focus kept: Ctrl+S stores and saves it. A date after the period
// keeps the period and says that the entry leaves the page.
TEST_F(velTypingGui, CtrlSStoresTheDateStillTypedAndTellsItLeavesThePeriod)
{
    select(0);
    const wxDateTime end = velUserLimitDate();
    wxTextCtrl* text = editProperty("Date");
    ASSERT_NE(text, nullptr);
    const wxDateTime typed(10, wxDateTime::Jan, 2026);
    type(shown(typed));
    EXPECT_TRUE(text->HasFocus());
    press('S', wxMOD_CONTROL);
    EXPECT_TRUE(first().valueDate.IsSameDate(typed)) << velDateTimeToString(first().valueDate);
    EXPECT_TRUE(saved().Contains("valueDate=\"2026-01-10")) << saved();
    EXPECT_FALSE(modified());
    EXPECT_EQ(velUserLimitDate(), end);
    // The period begins with the opening balance, on the evening of 1 January; the dates are
    // written as the pickers show them.
    EXPECT_EQ(problems(),
              Texts{"The date you entered (01/10/2026) is outside the period shown (01/01/2025 "
                    "to 12/31/2025): the entry is kept, but this page and the period's figures "
                    "no longer show it."});
}

// Enter in the panel's date writes it with the same warning; a date of the period says nothing.
TEST_F(velTypingGui, EnterInThePanelsDateTellsWhenTheEntryLeavesThePeriod)
{
    select(0);
    velArticle* entry = &first();
    const wxDateTime end = velUserLimitDate();
    ASSERT_NE(editProperty("Date"), nullptr);
    type(shown(wxDateTime(10, wxDateTime::Jan, 2026)));
    press(WXK_RETURN);
    EXPECT_TRUE(entry->valueDate.IsSameDate(wxDateTime(10, wxDateTime::Jan, 2026)));
    EXPECT_EQ(velUserLimitDate(), end);
    ASSERT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Warning)[0].StartsWith(
        "The date you entered (01/10/2026) is outside the period shown ("))
        << log.texts(wxLOG_Warning)[0];

    // The entry has left the page: the first row is the other entry's.
    log.clear();
    select(0);
    velArticle* other = panel->getArticle();
    ASSERT_NE(other, entry);
    ASSERT_NE(editProperty("Date"), nullptr);
    type(shown(wxDateTime(20, wxDateTime::Feb, 2025)));
    press(WXK_RETURN);
    EXPECT_TRUE(other->valueDate.IsSameDate(wxDateTime(20, wxDateTime::Feb, 2025)));
    EXPECT_EQ(problems(), Texts{});
}

// The panel's date written, the page is rebuilt at once: Enter with a day of the period puts
// the entry in its place by date, showing that day; a day after the period, then the PDF
// command at once, takes it off the page and off the journal printed.
TEST_F(velTypingGui, ThePageAndItsPrintFollowTheDateWrittenInThePanel)
{
    // The description of each entry row with lines, in order.
    const auto rows = [&] {
        Texts texts;
        velArticleModel* model = jrn->getModel();
        for (unsigned row = 0; row < model->GetCount(); ++row)
        {
            const velJrnRow* each = model->getRowOf(model->GetItem(row));
            if (each && each->kind == velJrnRowKind::entry && each->entry->hasMouvements())
            {
                wxVariant value;
                model->GetValueByRow(value, row, velColDescription);
                texts.push_back(velStripRowMark(value.GetString()));
            }
        }
        return texts;
    };
    // The dates of the journal's print, in order.
    const auto printedDates = [&] {
        Texts dates;
        const wxArrayString lines = wxSplit(jrn->exporter(), '\n', '\0');
        for (const wxString& line : lines)
            if (line.StartsWith(";;") && line.Contains("/") && !line.Contains(" "))
                dates.push_back(line.Mid(2));
        return dates;
    };
    // The page and the print write dates in the locale's short form.
    const wxString dashes = velDateDashes();
    const wxString february = wxDateTime(3, wxDateTime::Feb, 2025).Format("%x");
    const wxString march = wxDateTime(20, wxDateTime::Mar, 2025).Format("%x");
    select(0);
    velArticle* entry = &first();
    ASSERT_EQ(rows(), (Texts{dashes + wxDateTime(10, wxDateTime::Jan, 2025).Format("%x") + dashes,
                             wxS("Loyer de février")}));

    ASSERT_NE(editProperty("Date"), nullptr);
    type(shown(wxDateTime(20, wxDateTime::Mar, 2025)));
    press(WXK_RETURN);
    EXPECT_TRUE(entry->valueDate.IsSameDate(wxDateTime(20, wxDateTime::Mar, 2025)));
    EXPECT_EQ(rows(), (Texts{wxS("Loyer de février"), dashes + march + dashes}));
    EXPECT_EQ(printedDates(), (Texts{february, march}));
    EXPECT_EQ(problems(), Texts{});

    ASSERT_EQ(panel->getArticle(), entry);
    ASSERT_NE(editProperty("Date"), nullptr);
    type(shown(wxDateTime(10, wxDateTime::Jan, 2026)));
    // "Create PDF...", the date still being typed; its file dialog cancelled.
    wxTEST_DIALOG(frame->clicBtn(2136),
                  velAnswerModal<wxFileDialog>([](wxFileDialog*) { return int(wxID_CANCEL); }));
    EXPECT_TRUE(entry->valueDate.IsSameDate(wxDateTime(10, wxDateTime::Jan, 2026)));
    EXPECT_EQ(printedDates(), Texts{february});
    EXPECT_EQ(rows(), Texts{wxS("Loyer de février")});
    ASSERT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Warning)[0].StartsWith(
        "The date you entered (01/10/2026) is outside the period shown ("))
        << log.texts(wxLOG_Warning)[0];
    velRunFor(300);
    EXPECT_EQ(rows(), Texts{wxS("Loyer de février")});
}

// A date that no calendar has, typed in the panel: the save is stopped and says so; Escape
// shows the entry's date again and the save goes on.
TEST_F(velTypingGui, AnImpossibleDateStopsTheSaveUntilDropped)
{
    select(0);
    const wxDateTime date = first().valueDate;
    panel->ChangePropertyValue(wxString::FromUTF8("Libellé Article"), "Sodeci");
    const std::string before = velFileBytes(path);
    wxTextCtrl* text = editProperty("Date");
    ASSERT_NE(text, nullptr);
    type("31/31/2025"); // no month 31, whichever comes first
    log.clear();
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(problems(), Texts{refused("Date", "31/31/2025")});
    EXPECT_EQ(velFileBytes(path), before);
    EXPECT_EQ(first().valueDate, date);

    log.clear();
    press(WXK_ESCAPE);
    EXPECT_EQ(text->GetValue(), shown(date));
    press('S', wxMOD_CONTROL);
    EXPECT_EQ(problems(), Texts{});
    EXPECT_FALSE(modified());
    EXPECT_EQ(first().valueDate, date);
}

// The window closed with a label still typed: the save question comes, and Yes saves it.
TEST_F(velTypingGui, ClosingWithTypingPendingAsksToSaveIt)
{
    select(0);
    ASSERT_FALSE(modified());
    ASSERT_NE(editProperty(wxString::FromUTF8("Libellé Article")), nullptr);
    type("Avoir Sodeci");
    int asked = 0;
    bool closed = false;
    {
        const velAnswerModal<wxMessageDialog> answer([&](wxMessageDialog*) {
            ++asked;
            return wxID_YES;
        });
        velDialogHook hook;
        hook.AddExpectation(answer);
        closed = frame->Close(false);
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(saved().Contains("label=\"Avoir Sodeci\"")) << saved();
    velRunFor(300);
    EXPECT_EQ(problems(), Texts{});
}

// A refused date stops the close; once dropped, the close asks its usual question.
TEST_F(velTypingGui, ARefusedDateStopsTheCloseUntilDropped)
{
    select(0);
    panel->ChangePropertyValue(wxString::FromUTF8("Libellé Article"), "Avoir eau");
    ASSERT_NE(editProperty("Date"), nullptr);
    type("31/31/2025");
    log.clear();
    {
        velDialogHook hook; // no question comes
        EXPECT_FALSE(frame->Close(false));
    }
    EXPECT_EQ(problems(), Texts{refused("Date", "31/31/2025")});
    EXPECT_FALSE(frame->IsBeingDeleted());

    press(WXK_ESCAPE);
    int asked = 0;
    bool closed = false;
    {
        const velAnswerModal<wxMessageDialog> answer([&](wxMessageDialog*) {
            ++asked;
            return wxID_NO;
        });
        velDialogHook hook;
        hook.AddExpectation(answer);
        closed = frame->Close(false);
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(saved().Contains("Avoir eau"));
}

// A date after the period typed in the panel, the window closed with it pending: the warning
// comes, the page being closed is not drawn again, and the question saves the date.
TEST_F(velTypingGui, ClosingWithADateAfterThePeriodTellsAndSavesIt)
{
    select(0);
    ASSERT_NE(editProperty("Date"), nullptr);
    type(shown(wxDateTime(10, wxDateTime::Jan, 2026)));
    bool closed = false;
    {
        const wxExpectModal<wxMessageDialog> yes(wxID_YES);
        velDialogHook hook;
        hook.AddExpectation(yes);
        closed = frame->Close(false);
    }
    EXPECT_TRUE(closed);
    velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000);
    EXPECT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    EXPECT_TRUE(saved().Contains("valueDate=\"2026-01-10")) << saved();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
// An impossible date typed in the panel and Ctrl+S: one message names the field and the text;
// the text stays, even once a message box took the focus and gave it back, with the focus in
// it; a close is refused again with the text named.
TEST_F(velTypingGui, AnImpossibleDateRefusedByCtrlSStaysWhereItWasTyped)
{
    select(0);
    const wxDateTime date = first().valueDate;
    wxTextCtrl* text = editProperty("Date");
    ASSERT_NE(text, nullptr);
    type("31/02/2025");
    log.clear();
    press('S', wxMOD_CONTROL);
    boxTakesTheFocus();
    EXPECT_EQ(problems(), Texts{refused("Date", "31/02/2025")});
    ASSERT_NE(editorText(), nullptr);
    EXPECT_EQ(editorText()->GetValue(), "31/02/2025");
    EXPECT_TRUE(editorText()->HasFocus());
    EXPECT_EQ(first().valueDate, date);

    log.clear();
    {
        velDialogHook hook; // no question: the close is refused
        ASSERT_FALSE(frame->Close(false)) << "the window quit without a question";
    }
    EXPECT_EQ(problems(), Texts{refused("Date", "31/02/2025")});
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(editorText()->GetValue(), "31/02/2025");
}

// An amount that is no amount in the panel and Ctrl+S: exactly one message, though a message
// box then takes the focus; the text stays with the focus, the line keeps its amount.
TEST_F(velTypingGui, AnAmountRefusedByCtrlSIsToldOnceAndStays)
{
    select(1); // the debit line on 6011
    wxTextCtrl* text = editProperty("Montant");
    ASSERT_NE(text, nullptr);
    type("12a");
    log.clear();
    press('S', wxMOD_CONTROL);
    boxTakesTheFocus();
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{
                                 {wxLOG_Warning, refused("Montant", "12a")}}));
    ASSERT_NE(editorText(), nullptr);
    EXPECT_EQ(editorText()->GetValue(), "12a");
    EXPECT_TRUE(editorText()->HasFocus());
    EXPECT_EQ(first().mouvements[0].getValue(), "100");

    log.clear();
    {
        velDialogHook hook; // no question: the close is refused
        ASSERT_FALSE(frame->Close(false)) << "the window quit without a question";
    }
    EXPECT_EQ(problems(), Texts{refused("Montant", "12a")});
}

// An impossible date in the panel's "Date", refused in each way but a command: one message
// names the field and the text, which stays with the focus; the entry keeps its date.
TEST_F(velTypingGui, AnImpossibleDateInThePanelIsRefusedWhereItWasTyped)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [&] { press(WXK_TAB); }},
        {"Enter", [&] { press(WXK_RETURN); }},
        {"a message box", [&] { boxTakesTheFocus(); }},
        {"a click on another property", [&] { clickProperty("Code lettrage Article"); }},
        {"a click in the search field", [&] { clickOn(frame->getCageControl()->searchCtrl); }},
    };
    for (const auto& way : ways)
    {
        select(0);
        const wxDateTime date = first().valueDate;
        ASSERT_NE(editProperty("Date"), nullptr) << way.first;
        type("31/02/2025");
        log.clear();
        way.second();
        // The refusal may come only once the focus is back; then any second message.
        velRunUntil([&] { return !problems().empty(); }, 5000);
        velRunFor(200);
        EXPECT_EQ(problems(), Texts{noDate("Date", "31/02/2025")}) << way.first;
        wxTextCtrl* text = editorText();
        ASSERT_NE(text, nullptr) << way.first;
        EXPECT_EQ(text->GetValue(), "31/02/2025") << way.first;
        EXPECT_TRUE(text->HasFocus()) << way.first;
        EXPECT_EQ(first().valueDate, date) << way.first;
        press(WXK_ESCAPE);
    }
}

// "12a" in the panel's "Montant", refused in each way but a command: one message, the text
// stays with the focus, the line keeps its amount.
TEST_F(velTypingGui, AnAmountInThePanelIsRefusedWhereItWasTyped)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [&] { press(WXK_TAB); }},
        {"Enter", [&] { press(WXK_RETURN); }},
        {"a message box", [&] { boxTakesTheFocus(); }},
        {"a click in the search field", [&] { clickOn(frame->getCageControl()->searchCtrl); }},
    };
    for (const auto& way : ways)
    {
        select(1); // the debit line on 6011
        ASSERT_NE(editProperty("Montant"), nullptr) << way.first;
        type("12a");
        log.clear();
        way.second();
        velRunUntil([&] { return !log.records().empty(); }, 5000);
        velRunFor(200);
        EXPECT_EQ(log.records(),
                  (std::vector<velLogRecord>{{wxLOG_Message, "12a is not a valid amount."}}))
            << way.first;
        wxTextCtrl* text = editorText();
        ASSERT_NE(text, nullptr) << way.first;
        EXPECT_EQ(text->GetValue(), "12a") << way.first;
        EXPECT_TRUE(text->HasFocus()) << way.first;
        EXPECT_EQ(first().mouvements[0].getValue(), "100") << way.first;
        press(WXK_ESCAPE);
    }
}

// The value-date dialog of an expanded entry: an impossible date is refused on Tab and on OK,
// each time with one message naming the field and the text, which stays; nothing changes.
TEST_F(velTypingGui, TheValueDateDialogRefusesAnImpossibleDate)
{
    select(0);
    const wxDateTime date = first().valueDate;
    log.clear();
    bool accepted = true;
    wxTEST_DIALOG(jrn->changeValueDate(&first()),
                  velAnswerModal<velJrn::velDateModifyDialog>([&](velJrn::velDateModifyDialog* d) {
                      d->Show();
                      velRunUntil([&] { return d->IsShownOnScreen(); }, 3000);
                      wxTextCtrl* text = velTextPart(d->getPicker());
                      text->SetFocus();
                      velRunUntil([&] { return text->HasFocus(); }, 3000);
                      text->SelectAll();
                      type("31/02/2025");
                      press(WXK_TAB);
                      EXPECT_EQ(problems(), Texts{noDate("Value date", "31/02/2025")});
                      EXPECT_EQ(text->GetValue(), "31/02/2025");
                      EXPECT_TRUE(text->HasFocus());
                      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                      ok.SetEventObject(d->FindWindow(wxID_OK));
                      d->GetEventHandler()->ProcessEvent(ok);
                      velRunFor(200);
                      accepted = !d->IsShown();
                      EXPECT_FALSE(accepted);
                      EXPECT_EQ(text->GetValue(), "31/02/2025");
                      d->Hide();
                      return accepted ? wxID_OK : wxID_CANCEL;
                  }));
    EXPECT_EQ(problems(), (Texts{noDate("Value date", "31/02/2025"),
                                 noDate("Value date", "31/02/2025")}));
    EXPECT_EQ(first().valueDate, date);
}
} // namespace
