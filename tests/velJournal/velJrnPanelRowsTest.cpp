// What the property panel writes shows in the page's rows at once, and what the page writes
// shows in the panel: the demonstration document in French, period 2025, with real clicks and
// keys of the UI simulator. The rows are read as the view is told of them (a notifier on the
// model), not only as the model would answer. Also the search field's filter kept by the
// refreshes that follow and dropped by its clear button, a paste that the selection and the
// panel follow, the panel after an account it refuses, due dates and entry dates typed or
// emptied in the panel and left every way as the saved file then holds them, and the panel
// once the period no longer shows its line.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velSearchField.h"
#include "velShownMessageBoxes.h"
#include "velTreeNode.h"

#include "velTestXml.h"

#include "velAUI/velAuiNotebook.h"
#include "velAttributView.h"
#include "velConvert.h"
#include "velDateText.h"
#include "velDocumentFile.h"
#include "velDlg/velDialogParts.h"
#include "velFrame/velCageControl.h"
#include "velSplitterWindow.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
// The calendar header first: the generic picker names its calendar by what it declares.
#include <wx/calctrl.h>
#include <wx/aui/auibook.h>
#include <wx/datectrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/evtloop.h>
#include <wx/srchctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using Texts = std::vector<wxString>;

// The rows whose texts the model told its views changed, as the view hears it: each row's
// record at the time of the notice; a reset tells every row.
class velRowNotices : public wxDataViewModelNotifier
{
public:
    explicit velRowNotices(const velArticleModel& model) : m_model(model) {}

    bool told(const std::function<bool(const velJrnRow&)>& wanted) const
    {
        if (m_reset)
            return true;
        for (const velJrnRow& row : m_rows)
            if (wanted(row))
                return true;
        return false;
    }
    void clear()
    {
        m_rows.clear();
        m_reset = false;
    }

    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemChanged(const wxDataViewItem& item) override
    {
        note(item);
        return true;
    }
    bool ValueChanged(const wxDataViewItem& item, unsigned int) override
    {
        note(item);
        return true;
    }
    bool Cleared() override
    {
        m_reset = true;
        return true;
    }
    void Resort() override {}
    bool AfterReset() override
    {
        m_reset = true;
        return true;
    }

private:
    void note(const wxDataViewItem& item)
    {
        if (const velJrnRow* row = m_model.getRowOf(item))
            m_rows.push_back(*row);
    }

    const velArticleModel& m_model;
    std::vector<velJrnRow> m_rows;
    bool m_reset = false;
};

// Runs the event loop until done() holds or the time is over, as velRunUntil does; a dialog's
// modal loop, and the waits of the test that drives it, may run inside it meanwhile.
bool velRunAcrossDialogs(const std::function<bool()>& done, long timeoutMs)
{
    wxGUIEventLoop loop;
    wxStopWatch watch;
    wxTimer timer;
    bool held = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!held)
            held = done();
        if (!held && watch.Time() <= timeoutMs)
            return;
        timer.Stop();
        // Inside another loop this one ends once that one has.
        if (loop.IsRunning())
            loop.Exit();
        else
            loop.ScheduleExit();
    });
    timer.Start(10);
    loop.Run();
    return held || done();
}

class velPanelRows : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }
    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }
    // The journal shown.
    virtual wxString journal() const { return wxS("Journal de caisse"); }

    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    wxUIActionSimulator simulator;
    velJrn* jrn = nullptr;
    velAttributView* panel = nullptr;
    velRowNotices* notices = nullptr; // owned by the model

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->getSplitter()->SetSashPosition(220);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025, 23));
        frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 12));
        frame->doDateChanged();
        frame->doStartDateChanged();
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == journal())
                jrn = each;
        ASSERT_NE(jrn, nullptr);
        frame->showPage(jrn, jrn->getName(), wxString(), wxNullBitmap);
        ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == jrn; }, 3000));
        panel = jrn->getAttributView();
        jrn->showProperties();
        // The columns of the first layout follow the screen's width: the fixed ones instead.
        jrn->appendFixedColumns(false);
        velRunFor(300);
        notices = new velRowNotices(*jrn->getModel());
        jrn->getModel()->AddNotifier(notices);
    }

    void TearDown() override
    {
        if (jrn && notices)
            jrn->getModel()->RemoveNotifier(notices);
        velDemonstrationWindow::TearDown();
    }

    velArticle* entryLabelled(const wxString& label) const
    {
        velArticleObjContainer& articles = jrn->getCore()->getArticles();
        for (size_t i = 0; i < articles.GetCount(); ++i)
            if (articles[i].getStoredLabel() == label && !articles[i].deleted)
                return &articles[i];
        return nullptr;
    }

    // The row of the page that shows the record; -1 when none does.
    int rowOf(const std::function<bool(const velJrnRow&)>& wanted) const
    {
        const velJrnRowTable& rows = jrn->getModel()->getTable();
        for (size_t row = 0; row < rows.size(); ++row)
            if (wanted(rows[row]))
                return int(row);
        return -1;
    }
    int entryRow(const velArticle* entry) const
    {
        return rowOf([&](const velJrnRow& row) {
            return row.kind == velJrnRowKind::entry && row.entry == entry;
        });
    }

    void clickAt(const wxPoint& screen)
    {
        simulator.MouseMove(screen);
        velRunFor(100);
        simulator.MouseClick();
        velRunFor(400);
    }

    // A click on the cell of the row, in the column; waits a while unless told not to.
    void clickRow(int row, unsigned column, bool wait = true)
    {
        ASSERT_GE(row, 0);
        wxDataViewCtrl* view = jrn->getDataView();
        const wxDataViewItem item = jrn->getModel()->GetItem(unsigned(row));
        view->EnsureVisible(item);
        wxRect cell;
        velRunUntil([&] {
            cell = view->GetItemRect(item, view->GetColumn(column));
            return !cell.IsEmpty();
        }, 3000);
        ASSERT_FALSE(cell.IsEmpty()) << row;
        const wxPoint middle = cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2);
        if (wait)
            clickAt(view->ClientToScreen(middle));
        else
        {
            simulator.MouseMove(view->ClientToScreen(middle));
            velRunFor(100);
            simulator.MouseClick();
        }
    }

    // The entry's row clicked, then the right arrow: its lines show.
    void expand(velArticle* entry)
    {
        ASSERT_NO_FATAL_FAILURE(clickRow(entryRow(entry), velColDebitAccount));
        ASSERT_EQ(panel->getArticle(), entry);
        simulator.Char(WXK_RIGHT);
        ASSERT_TRUE(velRunUntil([&] { return entry->expanded; }, 3000));
        // The rows of its lines are in the view.
        ASSERT_TRUE(velRunUntil([&] {
            return !entry->hasMouvements() || rowOf([&](const velJrnRow& row) {
                       return row.line == &entry->mouvements[0];
                   }) >= 0;
        }, 3000));
    }

    // The text of the panel's editor now open; null when none.
    wxTextCtrl* editorText() const
    {
        wxWindow* editor = panel->GetGrid()->GetEditorControl();
        auto* text = dynamic_cast<wxTextCtrl*>(editor);
        return text || !editor ? text : velTextPart(editor);
    }

    // A click on the value of the panel's property: its editor opens with the focus in its
    // text, which is then selected.
    void openEditor(const wxString& label, wxTextCtrl** opened)
    {
        wxPropertyGrid* grid = panel->GetGrid();
        wxPGProperty* property = panel->getProperty(label);
        ASSERT_NE(property, nullptr) << label;
        ASSERT_TRUE(property->IsVisible()) << label;
        const wxRect row = grid->GetPropertyRect(property, property);
        clickAt(grid->ClientToScreen(
            wxPoint(grid->GetSplitterPosition() + 30, row.y + row.height / 2)));
        wxTextCtrl* text = nullptr;
        ASSERT_TRUE(velRunUntil([&] {
            text = editorText();
            return text && text->HasFocus();
        }, 3000)) << label;
        simulator.Char('a', wxMOD_CONTROL);
        *opened = text;
    }

    // The property's editor opened, its text selected, the keys typed over it, then Enter.
    void typeInProperty(const wxString& label, const wxString& typed)
    {
        wxTextCtrl* text = nullptr;
        ASSERT_NO_FATAL_FAILURE(openEditor(label, &text));
        simulator.Text(typed.utf8_str());
        velRunUntil([&] { return text->GetValue() == typed; }, 3000);
        ASSERT_EQ(text->GetValue(), typed) << label;
        simulator.Char(WXK_RETURN);
    }

    Texts problems() const
    {
        Texts texts = log.texts(wxLOG_Error);
        for (const wxString& text : log.texts(wxLOG_Warning))
            texts.push_back(text);
        return texts;
    }
};

// A value written in the panel with Enter: the view is told that the row that shows it changed,
// and the row's text is the value stored.
struct velPanelWrite
{
    const char* name;
    const char* property;
    const char* typed;
    velJrnRowKind kind; // of the row that shows it: the 5711 line's, or the entry's reference
    unsigned column;
    const char* shown; // "": the line's amount as the user's locale writes it
};

void PrintTo(const velPanelWrite& write, std::ostream* os)
{
    *os << write.name;
}

class velPanelWrites : public velPanelRows, public testing::WithParamInterface<velPanelWrite>
{
};

TEST_P(velPanelWrites, ShowInTheirRowAtOnce)
{
    const velPanelWrite& c = GetParam();
    velArticle* entry = entryLabelled("CA-01");
    ASSERT_NE(entry, nullptr);
    velMouvement* cash = &entry->mouvements[1];
    ASSERT_EQ(cash->getNumber(), "5711");
    ASSERT_NO_FATAL_FAILURE(expand(entry));
    const auto shows = [&](const velJrnRow& row) {
        return row.kind == c.kind && row.entry == entry &&
               (c.kind != velJrnRowKind::line || row.line == cash);
    };
    ASSERT_NO_FATAL_FAILURE(
        clickRow(rowOf([&](const velJrnRow& row) { return row.line == cash; }), velColDebitAccount));
    ASSERT_EQ(panel->getMouvement(), cash);
    velRunFor(300);
    notices->clear();
    ASSERT_NO_FATAL_FAILURE(typeInProperty(wxString::FromUTF8(c.property), c.typed));
    const auto shownText = [&] {
        const int row = rowOf(shows);
        return row < 0 ? wxString()
                       : jrn->getModel()->getTable().getText(size_t(row), c.column,
                                                             jrn->getAccountNames());
    };
    EXPECT_TRUE(velRunUntil([&] { return notices->told(shows); }, 3000))
        << "the view was not told of the row";
    const wxString expected = *c.shown ? wxString::FromUTF8(c.shown) : velLineAmountText(*cash);
    EXPECT_EQ(shownText(), expected);
    if (!*c.shown)
    {
        EXPECT_EQ(cash->getValue(), c.typed);
    }
    // The panel shows what the record holds, an amount grouped as the page shows it.
    EXPECT_TRUE(velRunUntil([&] {
        return panel->getProperty(wxString::FromUTF8(c.property))->GetValueAsString() == expected;
    }, 3000)) << panel->getProperty(wxString::FromUTF8(c.property))->GetValueAsString();
    EXPECT_EQ(panel->getMouvement(), cash);
    EXPECT_EQ(problems(), Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Properties, velPanelWrites,
    testing::Values(velPanelWrite{"Amount", "Montant", "96000", velJrnRowKind::line,
                                  velColCredit, ""},
                    velPanelWrite{"LineLabel", "Libellé Mouvement", "Compteur 12",
                                  velJrnRowKind::line, velColDescription, "Compteur 12"},
                    velPanelWrite{"EntryReference", "Référence Article", "Electricite janvier",
                                  velJrnRowKind::reference, velColDescription,
                                  "Electricite janvier"}),
    [](const testing::TestParamInfo<velPanelWrite>& write) { return write.param.name; });

// The value-date dialog opened by a click on an entry's date line, a new date typed and OK
// clicked: the panel's "Date" shows the date written.
TEST_F(velPanelRows, ThePanelShowsTheDateOfTheValueDateDialog)
{
    velArticle* entry = entryLabelled("CA-01");
    ASSERT_NE(entry, nullptr);
    ASSERT_NO_FATAL_FAILURE(expand(entry));
    ASSERT_EQ(panel->getArticle(), entry);
    const wxDateTime day(25, wxDateTime::Jul, 2025);
    int asked = 0;
    const velAnswerModal<velJrn::velDateModifyDialog> answer(
        [&](velJrn::velDateModifyDialog* dialog) {
            ++asked;
            dialog->Show();
            velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
            wxTextCtrl* text = velTextPart(dialog->getPicker());
            // A window of its own, which takes the keyboard as it shows.
            dialog->Raise();
            text->SetFocus();
            velRunUntil([&] { return text->HasFocus(); }, 3000);
            simulator.Char('a', wxMOD_CONTROL);
            simulator.Text(velDateAsShown(day).utf8_str());
            velRunUntil([&] { return text->GetValue() == velDateAsShown(day); }, 3000);
            const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
            clickAt(ok.GetPosition() + ok.GetSize() / 2);
            velRunUntil([&] { return !dialog->IsShown(); }, 3000);
            // Shown without its modal loop, the dialog OK accepts is hidden.
            const bool accepted = !dialog->IsShown();
            dialog->Hide();
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        });
    velDialogHook hook;
    hook.AddExpectation(answer);
    // A click on the entry's date, the description of its own row, selected already; the
    // dialog's loop runs inside the wait.
    ASSERT_NO_FATAL_FAILURE(clickRow(entryRow(entry), velColDescription, false));
    ASSERT_TRUE(velRunAcrossDialogs(
        [&] { return asked > 0 && entry->valueDate.IsSameDate(day); }, 10000));
    velRunFor(300);
    EXPECT_EQ(panel->getArticle(), entry);
    const wxVariant shown = panel->getProperty("Date")->GetValue();
    ASSERT_FALSE(shown.IsNull());
    EXPECT_TRUE(shown.GetDateTime().IsSameDate(day)) << shown.GetDateTime().FormatISODate();
}

// Ctrl+C on an entry, another entry clicked, Ctrl+V: the pasted entry (dated at the period's
// end) is the one selected and shown in the panel.
TEST_F(velPanelRows, APasteIsSelectedAndShownInThePanel)
{
    velArticle* copied = entryLabelled("CA-01");
    velArticle* other = entryLabelled("CA-05");
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickRow(entryRow(copied), velColDebitAccount));
    simulator.Char('C', wxMOD_CONTROL);
    velRunFor(200);
    ASSERT_NO_FATAL_FAILURE(clickRow(entryRow(other), velColDebitAccount));
    ASSERT_EQ(panel->getArticle(), other);
    simulator.Char('V', wxMOD_CONTROL);
    velArticle* pasted = nullptr;
    ASSERT_TRUE(velRunUntil([&] {
        velArticleObjContainer& articles = jrn->getCore()->getArticles();
        for (size_t i = 0; i < articles.GetCount(); ++i)
            if (&articles[i] != copied && articles[i].getStoredLabel() == "CA-01")
                pasted = &articles[i];
        return pasted != nullptr;
    }, 3000));
    velRunFor(300);
    const int row = entryRow(pasted);
    ASSERT_GE(row, 0);
    EXPECT_EQ(jrn->getDataView()->GetSelection(), jrn->getModel()->GetItem(unsigned(row)));
    EXPECT_EQ(velCurrentArticle, pasted);
    EXPECT_EQ(panel->getArticle(), pasted);
    EXPECT_EQ(problems(), Texts{});
}

// CA-02's 6052 line clicked; in the panel's "Compte" 605 typed with Enter, refused with a box
// that says why, closed with Enter: the editor kept open shows the line's account; then 6011
// with Enter: the line holds 6011 and the panel shows it, in its editor too; what is typed there
// next edits that line only.
TEST_F(velPanelRows, AfterARefusedAccountThePanelShowsTheAccountWritten)
{
    velShownMessageBoxes boxes;
    velArticle* entry = entryLabelled("CA-02");
    ASSERT_NE(entry, nullptr);
    velMouvement* charge = &entry->mouvements[0];
    velMouvement* cash = &entry->mouvements[1];
    ASSERT_EQ(charge->getNumber(), "6052");
    ASSERT_NO_FATAL_FAILURE(expand(entry));
    ASSERT_NO_FATAL_FAILURE(clickRow(rowOf([&](const velJrnRow& row) {
        return row.line == charge;
    }), velColDebitAccount));
    ASSERT_EQ(panel->getMouvement(), charge);
    velRunFor(300);
    ASSERT_NO_FATAL_FAILURE(typeInProperty("Compte", "605"));
    ASSERT_TRUE(boxes.closeNext());
    EXPECT_EQ(charge->getNumber(), "6052");
    // 605 is a total account of the chart, which the box says.
    EXPECT_EQ(boxes.messages(),
              Texts{wxS("Le compte 605 est un compte de regroupement : il a des sous-comptes et "
                        "ne peut pas porter de lignes. Choisissez l'un de ses sous-comptes.")});

    wxPropertyGrid* grid = panel->GetGrid();
    wxPGProperty* account = panel->getProperty("Compte");
    ASSERT_TRUE(velRunUntil([&] {
        wxTextCtrl* text = editorText();
        return grid->GetSelection() == account && text && text->HasFocus() &&
               text->GetValue() == "6052";
    }, 3000)) << "the editor does not show the line's account";
    simulator.Char('a', wxMOD_CONTROL);
    simulator.Text("6011");
    ASSERT_TRUE(velRunUntil([&] { return editorText() && editorText()->GetValue() == "6011"; },
                            3000));
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(velRunUntil([&] { return charge->getNumber() == "6011"; }, 3000));
    // The rows rebuilt after the write.
    velRunFor(600);
    EXPECT_EQ(account->GetValueAsString(), "6011");
    if (wxTextCtrl* text = editorText())
    {
        EXPECT_EQ(text->GetValue(), "6011") << "the editor shows another account";
    }
    const int row = rowOf([&](const velJrnRow& each) { return each.line == charge; });
    ASSERT_GE(row, 0);
    EXPECT_EQ(jrn->getModel()->getTable().getText(size_t(row), velColDebitAccount,
                                                  jrn->getAccountNames()).BeforeFirst(' '),
              "6011");

    ASSERT_NO_FATAL_FAILURE(typeInProperty(wxS("Libellé Mouvement"), "Compteur 3"));
    ASSERT_TRUE(velRunUntil([&] { return charge->getLabel() == "Compteur 3"; }, 3000));
    velRunFor(300);
    EXPECT_EQ(charge->getNumber(), "6011");
    EXPECT_EQ(cash->getNumber(), "5711");
    EXPECT_EQ(cash->getLabel(), "");
    EXPECT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(problems(), Texts{});
}

// Accounts the panel's "Compte" refuses, typed with Enter on CA-02's 6052 line: the box says
// why; the line keeps its account.
TEST_F(velPanelRows, ThePanelSaysWhyItRefusesAnAccount)
{
    velShownMessageBoxes boxes;
    velArticle* entry = entryLabelled("CA-02");
    ASSERT_NE(entry, nullptr);
    velMouvement* charge = &entry->mouvements[0];
    ASSERT_NO_FATAL_FAILURE(expand(entry));
    ASSERT_NO_FATAL_FAILURE(clickRow(rowOf([&](const velJrnRow& row) {
        return row.line == charge;
    }), velColDebitAccount));
    ASSERT_EQ(panel->getMouvement(), charge);
    velRunFor(300);
    ASSERT_NO_FATAL_FAILURE(typeInProperty("Compte", "6050"));
    ASSERT_TRUE(boxes.closeNext());
    EXPECT_EQ(boxes.messages(),
              Texts{wxS("Le compte 6050 n'est pas dans le plan comptable. Veuillez vérifier "
                        "votre saisie")});
    EXPECT_EQ(charge->getNumber(), "6052");
}

// The bank journal filtered by the search field ("Loyer", Enter); an entry's date written in
// the panel with Enter: the page is rebuilt with the filter its field still shows.
class velFilteredPage : public velPanelRows
{
protected:
    wxString journal() const override { return wxS("Journal de banque"); }

    // The references of the entries the page shows, the empty input entry aside.
    Texts shownReferences() const
    {
        Texts references;
        const velJrnRowTable& rows = jrn->getModel()->getTable();
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].kind == velJrnRowKind::entry && rows[row].entry->hasMouvements())
                references.push_back(rows[row].entry->getStoredReference());
        return references;
    }
};

TEST_F(velFilteredPage, ADateWrittenInThePanelKeepsTheSearchFilter)
{
    wxSearchCtrl* search = frame->getCageControl()->searchCtrl;
    clickAt(search->GetScreenRect().GetPosition() + search->GetSize() / 2);
    simulator.Text("Loyer");
    velRunUntil([&] { return search->GetValue() == "Loyer"; }, 3000);
    simulator.Char(WXK_RETURN);
    const Texts rents(12, wxS("Loyer du magasin"));
    ASSERT_TRUE(velRunUntil([&] { return shownReferences() == rents; }, 3000))
        << shownReferences().size();

    velArticle* march = nullptr;
    for (size_t i = 0; i < jrn->getCore()->getArticles().GetCount(); ++i)
    {
        velArticle& each = jrn->getCore()->getArticles()[i];
        if (each.getStoredReference() == wxS("Loyer du magasin") &&
            each.valueDate.GetMonth() == wxDateTime::Mar)
            march = &each;
    }
    ASSERT_NE(march, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickRow(entryRow(march), velColDebitAccount));
    ASSERT_EQ(panel->getArticle(), march);
    const wxDateTime day(15, wxDateTime::Mar, 2025);
    ASSERT_NO_FATAL_FAILURE(typeInProperty("Date", velDateAsShown(day)));
    ASSERT_TRUE(velRunUntil([&] { return march->valueDate.IsSameDate(day); }, 3000));
    velRunFor(400);
    EXPECT_EQ(search->GetValue(), "Loyer");
    EXPECT_EQ(shownReferences(), rents);
    EXPECT_GE(entryRow(march), 0);
    EXPECT_EQ(problems(), Texts{});
}

// "Encaissement" typed in the search field with Enter; the field's clear button clicked, then
// "Actualiser": the field is empty and the page shows every entry, after the click already.
TEST_F(velFilteredPage, TheSearchFieldsClearButtonShowsEveryEntry)
{
    const Texts every = shownReferences();
    wxSearchCtrl* search = frame->getCageControl()->searchCtrl;
    clickAt(search->GetScreenRect().GetPosition() + search->GetSize() / 2);
    simulator.Text("Encaissement");
    velRunUntil([&] { return search->GetValue() == "Encaissement"; }, 3000);
    simulator.Char(WXK_RETURN);
    const auto receiptsOnly = [&] {
        const Texts shown = shownReferences();
        for (const wxString& reference : shown)
            if (!reference.Lower().Contains("encaissement"))
                return false;
        return !shown.empty() && shown.size() < every.size();
    };
    ASSERT_TRUE(velRunUntil(receiptsOnly, 3000)) << shownReferences().size();

    wxPoint clear;
    ASSERT_TRUE(velRunUntil([&] {
        clear = velClearButtonPoint(*search);
        return clear != wxDefaultPosition;
    }, 3000)) << "no clear button";
    ASSERT_TRUE(search->GetScreenRect().Contains(clear));
    clickAt(clear);
    ASSERT_TRUE(velRunUntil([&] { return search->GetValue().empty(); }, 3000));
    EXPECT_TRUE(velRunUntil([&] { return shownReferences() == every; }, 3000))
        << shownReferences().size() << " of " << every.size();

    // The tool panel's "Actualiser".
    auto* refresh =
        dynamic_cast<wxButton*>(frame->getCageControl()->FindWindow(velIdRefreshButton));
    ASSERT_NE(refresh, nullptr);
    ASSERT_EQ(refresh->GetLabel(), "Actualiser");
    int clicks = 0;
    const auto counted = [&](wxCommandEvent& event) {
        ++clicks;
        event.Skip();
    };
    frame->Bind(wxEVT_BUTTON, counted, velIdRefreshButton);
    clickAt(refresh->GetScreenRect().GetPosition() + refresh->GetSize() / 2);
    EXPECT_TRUE(velRunUntil([&] { return clicks > 0; }, 3000)) << "the click did not reach it";
    frame->Unbind(wxEVT_BUTTON, counted, velIdRefreshButton);
    velRunFor(300);
    EXPECT_EQ(shownReferences(), every);
    EXPECT_EQ(search->GetValue(), "");
    EXPECT_EQ(problems(), Texts{});
}
// BQ-S01's 422 line clicked; in the panel's "Compte" 421 typed with Enter, refused with a box
// that says why, closed: the field shows the line's account, and a click on another row
// selects that row, which the panel then shows.
TEST_F(velFilteredPage, AfterATotalAccountIsRefusedAClickOnARowSelectsIt)
{
    velShownMessageBoxes boxes;
    velArticle* wages = entryLabelled("BQ-S01");
    velArticle* rent = entryLabelled("BQ-L01");
    ASSERT_NE(wages, nullptr);
    ASSERT_NE(rent, nullptr);
    velMouvement* staff = &wages->mouvements[0];
    ASSERT_EQ(staff->getNumber(), "422");
    ASSERT_NO_FATAL_FAILURE(expand(wages));
    ASSERT_NO_FATAL_FAILURE(clickRow(rowOf([&](const velJrnRow& row) {
        return row.line == staff;
    }), velColDebitAccount));
    ASSERT_EQ(panel->getMouvement(), staff);
    ASSERT_NO_FATAL_FAILURE(typeInProperty("Compte", "421"));
    ASSERT_TRUE(boxes.closeNext());
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.messages()[0].Contains(wxS("est un compte de regroupement")))
        << boxes.messages()[0];
    EXPECT_TRUE(velRunUntil([&] {
        wxTextCtrl* text = editorText();
        return panel->getProperty("Compte")->GetValueAsString() == "422" &&
               (!text || text->GetValue() == "422");
    }, 3000)) << (editorText() ? editorText()->GetValue() : wxString("no editor"));

    ASSERT_NO_FATAL_FAILURE(clickRow(entryRow(rent), velColDebitAccount));
    EXPECT_TRUE(velRunUntil([&] { return panel->getArticle() == rent; }, 3000))
        << "the click was taken back";
    velRunFor(300);
    const velJrnRow* selected = jrn->getModel()->getRowOf(jrn->getDataView()->GetSelection());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->entry, rent);
    EXPECT_EQ(selected->line, nullptr);
    EXPECT_EQ(panel->getMouvement(), nullptr);
    EXPECT_EQ(staff->getNumber(), "422");
    EXPECT_EQ(boxes.messages().size(), 1u);
}

// Keys typed in a date editor: characters, one at a time, or a key code.
struct velKey
{
    std::string text; // empty: the code
    int code;
    int modifiers;
};

velKey velChars(const wxString& text)
{
    return velKey{text.ToStdString(), 0, wxMOD_NONE};
}

velKey velPress(int code, int modifiers = wxMOD_NONE)
{
    return velKey{std::string(), code, modifiers};
}

// A due date typed in the panel's "Echéance" over a line's due date, one key at a time, and
// what the saved file then holds for the line.
struct velDueDateTyping
{
    const char* name;
    const char* before; // the due date saved before, as the file writes it; "": none
    std::vector<velKey> keys;
    bool slowly; // a pause after each key, as a slow typist leaves
    const char* saved; // the line's "echeance" in the file saved after
};

// The sales journal, its lines' due dates typed in the panel and saved with Ctrl+S.
class velDueDates : public velPanelRows
{
protected:
    wxString journal() const override { return wxS("Journal des ventes"); }

    // The "echeance" of the entry's first line in the file; "?" when the file lacks it.
    wxString savedDueDate(const wxString& entryLabel) const
    {
        return savedAttribute(entryLabel, true, "echeance");
    }

    // The attribute of the entry, or of its first line, in the file; "?" when the file lacks
    // it.
    wxString savedAttribute(const wxString& entryLabel, bool ofLine, const wxString& name) const
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(dir.path() + "/Sahel.kadu", text));
        const std::unique_ptr<wxXmlDocument> doc = velParseXml(text);
        std::vector<const wxXmlNode*> nodes{doc->GetRoot()};
        while (!nodes.empty())
        {
            const wxXmlNode* node = nodes.back();
            nodes.pop_back();
            if (node->GetName() == "article" && node->GetAttribute("label") == entryLabel)
            {
                if (!ofLine)
                    return node->GetAttribute(name, "?");
                for (const wxXmlNode* line = node->GetChildren(); line; line = line->GetNext())
                    if (line->GetName() == "mouvement")
                        return line->GetAttribute(name, "?");
            }
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                nodes.push_back(child);
        }
        return "?";
    }

    // Ctrl+S, with the focus where the typing left it; the document is saved.
    void save()
    {
        simulator.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(velRunUntil([&] { return !frame->getDocument()->IsModified(); }, 5000))
            << "not saved";
    }
};

TEST_F(velDueDates, TypedInThePanelReachTheFileOnceFinished)
{
    // 20/08/2025 as the pickers show it, the year last.
    const wxString day = velDateAsShown(wxDateTime(20, wxDateTime::Aug, 2025));
    ASSERT_TRUE(day.EndsWith("/2025")) << day;
    const wxString twoDigits = day.Left(day.length() - 4) + "25";
    const wxString partYear = day.Left(day.length() - 3);
    const wxString in2030 = velDateAsShown(wxDateTime(30, wxDateTime::Jun, 2030));
    const wxString twoDigitYear = in2030.Left(in2030.length() - 4) + "30";
    const std::vector<velDueDateTyping> cases = {
        {"20/08/2025 and Enter", "", {velChars(day), velPress(WXK_RETURN)}, false,
         "2025-08-20 00:00:00:000"},
        {"20/08/25 and Enter", "", {velChars(twoDigits), velPress(WXK_RETURN)}, false,
         "2025-08-20 00:00:00:000"},
        {"the year retyped", "2026-11-17 00:00:00:000",
         {velPress(WXK_END), velPress(WXK_LEFT, wxMOD_SHIFT), velPress(WXK_LEFT, wxMOD_SHIFT),
          velPress(WXK_LEFT, wxMOD_SHIFT), velPress(WXK_LEFT, wxMOD_SHIFT), velChars("2025"),
          velPress(WXK_RETURN)},
         false, "2025-11-17 00:00:00:000"},
        {"typed slowly once emptied", "2026-11-17 00:00:00:000",
         {velPress(WXK_BACK), velChars(day), velPress(WXK_RETURN)}, true,
         "2025-08-20 00:00:00:000"},
        {"Escape midway", "2026-11-17 00:00:00:000", {velChars(partYear), velPress(WXK_ESCAPE)},
         false, "2026-11-17 00:00:00:000"},
        {"emptied then Tab", "2026-11-17 00:00:00:000", {velPress(WXK_BACK), velPress(WXK_TAB)},
         false, ""},
        {"emptied then Escape", "2026-11-17 00:00:00:000",
         {velPress(WXK_BACK), velPress(WXK_ESCAPE)}, false, "2026-11-17 00:00:00:000"},
        // Two digits of a year: the year nearest the entry's own (FV-2025-008, of 2025).
        {"30/06/30 and Enter", "", {velChars(twoDigitYear), velPress(WXK_RETURN)}, false,
         "2030-06-30 00:00:00:000"},
    };
    // Each case on a line of its own, FV-2025-001 onwards, with its due date saved first.
    std::vector<velMouvement*> lines;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        velArticle* entry = entryLabelled(wxString::Format("FV-2025-%03d", int(i + 1)));
        ASSERT_NE(entry, nullptr) << i;
        lines.push_back(&entry->mouvements[0]);
        if (*cases[i].before)
            lines.back()->setAttribute("echeance", cases[i].before);
    }
    frame->getDocument()->Modify(true);
    ASSERT_NO_FATAL_FAILURE(save());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const velDueDateTyping& c = cases[i];
        const wxString entryLabel = wxString::Format("FV-2025-%03d", int(i + 1));
        ASSERT_EQ(savedDueDate(entryLabel), c.before) << c.name;
        velArticle* entry = entryLabelled(entryLabel);
        velMouvement* line = lines[i];
        const wxDateTime before = line->echeance;
        ASSERT_NO_FATAL_FAILURE(expand(entry)) << c.name;
        ASSERT_NO_FATAL_FAILURE(clickRow(rowOf([&](const velJrnRow& row) {
            return row.line == line;
        }), velColDebitAccount)) << c.name;
        ASSERT_EQ(panel->getMouvement(), line) << c.name;
        log.clear();
        wxTextCtrl* text = nullptr;
        ASSERT_NO_FATAL_FAILURE(openEditor(wxS("Echéance"), &text)) << c.name;
        velRunFor(200);
        // Nothing typed reaches the line until Enter or the field is left.
        bool reached = false;
        for (const velKey& key : c.keys)
        {
            const bool ends = key.text.empty() && (key.code == WXK_RETURN ||
                                                   key.code == WXK_TAB || key.code == WXK_ESCAPE);
            for (const char ch : key.text)
            {
                // The editor the key goes to; the panel may have made another.
                const auto typed = [&] {
                    wxTextCtrl* now = editorText();
                    return now ? now->GetValue() : wxString();
                };
                const wxString shown = typed();
                simulator.Text(std::string(1, ch).c_str());
                velRunUntil([&] { return typed() != shown; }, 2000);
                velRunFor(c.slowly ? 400 : 60);
                reached = reached || !(line->echeance == before);
            }
            if (key.text.empty())
            {
                simulator.Char(key.code, key.modifiers);
                velRunFor(ends ? 600 : 150);
            }
        }
        EXPECT_FALSE(reached) << c.name << ": a date being typed reached the line";
        ASSERT_NO_FATAL_FAILURE(save()) << c.name;
        EXPECT_EQ(savedDueDate(entryLabel), c.saved) << c.name;
        const wxVariant shown = panel->getProperty(wxS("Echéance"))->GetValue();
        EXPECT_EQ(shown.IsNull() ? wxString() : velDateAsShown(shown.GetDateTime()),
                  velDateAsShown(line->echeance)) << c.name;
        EXPECT_EQ(problems(), Texts{}) << c.name;
        // The entry folded again, its row clicked then the left arrow: the next entry's rows
        // stay in sight.
        ASSERT_NO_FATAL_FAILURE(clickRow(entryRow(entry), velColDebitAccount)) << c.name;
        simulator.Char(WXK_LEFT);
        ASSERT_TRUE(velRunUntil([&] { return !entry->expanded; }, 3000)) << c.name;
        velRunFor(200);
    }
}

// 05/08/25 typed in "Echéance" with Enter: the field's calendar, opened with its button, shows
// August 2025; a day clicked there is the line's due date, in the saved file too.
TEST_F(velDueDates, TheCalendarOpensOnTheDateTypedAndStoresTheDayPicked)
{
    velArticle* entry = entryLabelled("FV-2025-002");
    ASSERT_NE(entry, nullptr);
    velMouvement* line = &entry->mouvements[0];
    ASSERT_NO_FATAL_FAILURE(expand(entry));
    ASSERT_NO_FATAL_FAILURE(clickRow(rowOf([&](const velJrnRow& row) {
        return row.line == line;
    }), velColDebitAccount));
    ASSERT_EQ(panel->getMouvement(), line);
    wxTextCtrl* text = nullptr;
    ASSERT_NO_FATAL_FAILURE(openEditor(wxS("Echéance"), &text));
    velRunFor(200);
    const wxDateTime typed(5, wxDateTime::Aug, 2025);
    const wxString shown = velDateAsShown(typed);
    simulator.Text((shown.Left(shown.length() - 4) + "25").utf8_str());
    velRunFor(300);
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(velRunUntil(
        [&] { return line->echeance.IsValid() && line->echeance.IsSameDate(typed); }, 3000))
        << velDateTimeToString(line->echeance);
    velRunFor(300);
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(panel->GetGrid()->GetEditorControl());
    ASSERT_NE(picker, nullptr);
    const wxRect rect = picker->GetScreenRect();
    simulator.MouseMove(rect.GetRight() - 6, rect.y + rect.height / 2);
    velRunFor(100);
    simulator.MouseClick();
    // The panel may make another editor once the day is written: the calendar goes with it.
    wxWeakRef<wxCalendarCtrl> calendar = picker->GetCalendar();
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(velRunUntil(
        [&] { return calendar->IsShownOnScreen() && calendar->GetDate().IsValid(); }, 3000))
        << "no date in the calendar";
    velRunFor(300);
    EXPECT_EQ(calendar->GetDate().Format("%Y-%m"), "2025-08");
    // A day in the lower half of the month's grid.
    const wxRect days = calendar->GetScreenRect();
    simulator.MouseMove(days.x + days.width / 2, days.y + days.height * 3 / 4);
    velRunFor(100);
    simulator.MouseClick();
    ASSERT_TRUE(velRunUntil([&] { return !calendar || !calendar->IsShownOnScreen(); }, 3000));
    velRunFor(300);
    // The day picked, later in August than the one typed, is the line's.
    const wxDateTime picked = line->echeance;
    ASSERT_TRUE(picked.IsValid());
    EXPECT_EQ(picked.Format("%Y-%m"), "2025-08");
    EXPECT_GT(picked.GetDay(), 14) << velDateTimeToString(picked);
    const wxVariant shownDay = panel->getProperty(wxS("Echéance"))->GetValue();
    ASSERT_FALSE(shownDay.IsNull());
    EXPECT_TRUE(shownDay.GetDateTime().IsSameDate(picked));
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(savedDueDate("FV-2025-002"), picked.Format("%Y-%m-%d 00:00:00:000"));
    EXPECT_TRUE(line->echeance.IsSameDate(picked));
    EXPECT_EQ(problems(), Texts{});
}
// How a date typed in the panel is left.
enum class velLeave
{
    enter,
    tab,
    shiftTab,
    otherField, // a click on the value of another field of the panel
    otherRow,   // a click on another row of the page
    otherTab,   // a click on the tab of another page, then back on the journal's
    tree,       // a click on the journal's node in the navigation tree
    command,    // Ctrl+S, the focus in the field
};

// A date emptied or typed in the panel over the one stored, the field left one way, another
// row clicked and back, then Ctrl+S: what the file holds.
struct velDateLeaving
{
    const char* name;
    const char* property; // "Echéance" of FV-2025-002's 4111 line, or the entry's "Date"
    velLeave way;
    wxDateTime typed; // invalid: the field emptied
    const char* saved; // day of the line's "echeance" or the entry's "valueDate"; "": none
    bool toldEarly; // the due date, before the entry's date, is said once
};

class velDatesLeft : public velDueDates
{
protected:
    velJrn* other = nullptr; // another journal, whose tab is clicked

    void SetUp() override
    {
        velDueDates::SetUp();
        if (HasFatalFailure())
            return;
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == wxS("Journal de caisse"))
                other = each;
        ASSERT_NE(other, nullptr);
        frame->showPage(other, other->getName(), wxString(), wxNullBitmap);
        ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == other; }, 3000));
        frame->showPage(jrn, jrn->getName(), wxString(), wxNullBitmap);
        ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == jrn; }, 3000));
    }

    // A click on the notebook's tab of the page; the page is shown then.
    void clickTab(velJrn* page)
    {
        wxAuiTabCtrl* tabs = nullptr;
        int index = -1;
        ASSERT_TRUE(frame->getNotebook()->FindTab(page, &tabs, &index));
        wxPoint point = wxDefaultPosition;
        for (int x = 0; x < tabs->GetClientSize().x && point == wxDefaultPosition; x += 4)
            for (int y = 2; y < tabs->GetClientSize().y && point == wxDefaultPosition; y += 4)
            {
                wxWindow* hit = nullptr;
                if (tabs->TabHitTest(x, y, &hit) && hit == page)
                    point = tabs->ClientToScreen(wxPoint(x + 6, y + 4));
            }
        ASSERT_NE(point, wxDefaultPosition) << page->getName();
        clickAt(point);
        ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == page; }, 3000))
            << page->getName();
    }

    // A click on the node of the navigation tree that has the text.
    void clickNavigation(const wxString& text)
    {
        auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
        ASSERT_NE(tree, nullptr);
        const wxTreeItemId node = velTreeNode(*tree, text);
        ASSERT_TRUE(node.IsOk()) << text;
        tree->EnsureVisible(node);
        wxRect rect;
        ASSERT_TRUE(velRunUntil([&] { return tree->GetBoundingRect(node, rect, true); }, 3000));
        clickAt(tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        ASSERT_TRUE(velRunUntil([&] { return tree->HasFocus(); }, 3000));
    }

    // A click on the row of the line; the panel shows it.
    void clickLine(const velMouvement* line)
    {
        ASSERT_NO_FATAL_FAILURE(clickRow(rowOf([&](const velJrnRow& row) {
            return row.line == line;
        }), velColDebitAccount));
        ASSERT_TRUE(velRunUntil([&] { return panel->getMouvement() == line; }, 3000));
    }

    void leave(velLeave way, const wxString& otherField, const velMouvement* otherLine)
    {
        switch (way)
        {
        case velLeave::enter:
            simulator.Char(WXK_RETURN);
            break;
        case velLeave::tab:
            simulator.Char(WXK_TAB);
            break;
        case velLeave::shiftTab:
            simulator.Char(WXK_TAB, wxMOD_SHIFT);
            break;
        case velLeave::otherField:
        {
            wxTextCtrl* text = nullptr;
            ASSERT_NO_FATAL_FAILURE(openEditor(otherField, &text));
            break;
        }
        case velLeave::otherRow:
            ASSERT_NO_FATAL_FAILURE(clickLine(otherLine));
            break;
        case velLeave::otherTab:
            ASSERT_NO_FATAL_FAILURE(clickTab(other));
            ASSERT_NO_FATAL_FAILURE(clickTab(jrn));
            break;
        case velLeave::tree:
            ASSERT_NO_FATAL_FAILURE(clickNavigation(jrn->getName()));
            break;
        case velLeave::command:
            ASSERT_NO_FATAL_FAILURE(save());
            break;
        }
    }
};

TEST_F(velDatesLeft, AreStoredHoweverTheFieldIsLeft)
{
    const wxDateTime early(10, wxDateTime::Feb, 2025); // before the entry's 15/02/2025
    const wxDateTime none;
    const char* const due = "Echéance";
    const std::vector<velDateLeaving> cases = {
        {"emptied, Enter", due, velLeave::enter, none, "", false},
        {"emptied, Tab", due, velLeave::tab, none, "", false},
        {"emptied, Shift+Tab", due, velLeave::shiftTab, none, "", false},
        {"emptied, another field", due, velLeave::otherField, none, "", false},
        {"emptied, another row", due, velLeave::otherRow, none, "", false},
        {"emptied, another tab", due, velLeave::otherTab, none, "", false},
        {"emptied, the tree", due, velLeave::tree, none, "", false},
        {"emptied, Ctrl+S", due, velLeave::command, none, "", false},
        {"typed, Enter", due, velLeave::enter, early, "2025-02-10", true},
        {"typed, Tab", due, velLeave::tab, early, "2025-02-10", true},
        {"typed, Shift+Tab", due, velLeave::shiftTab, early, "2025-02-10", true},
        {"typed, another field", due, velLeave::otherField, early, "2025-02-10", true},
        {"typed, another row", due, velLeave::otherRow, early, "2025-02-10", true},
        {"typed, another tab", due, velLeave::otherTab, early, "2025-02-10", true},
        {"typed, the tree", due, velLeave::tree, early, "2025-02-10", true},
        {"typed, Ctrl+S", due, velLeave::command, early, "2025-02-10", true},
        // The entry's date: an emptied one is refused, a typed one stored.
        {"Date emptied, another row", "Date", velLeave::otherRow, none, "2025-02-15", false},
        {"Date typed, Tab", "Date", velLeave::tab, wxDateTime(20, wxDateTime::Feb, 2025),
         "2025-02-20", false},
        {"Date typed, another row", "Date", velLeave::otherRow,
         wxDateTime(22, wxDateTime::Feb, 2025), "2025-02-22", false},
        {"Date typed, the tree", "Date", velLeave::tree, wxDateTime(24, wxDateTime::Feb, 2025),
         "2025-02-24", false},
    };
    velArticle* entry = entryLabelled("FV-2025-002");
    ASSERT_NE(entry, nullptr);
    velMouvement* line = &entry->mouvements[0];
    velMouvement* sale = &entry->mouvements[1];
    ASSERT_EQ(line->getNumber(), "4111");
    ASSERT_NO_FATAL_FAILURE(expand(entry));
    for (const velDateLeaving& c : cases)
    {
        const wxString property = wxString::FromUTF8(c.property);
        const bool ofLine = property != "Date";
        // The due date the user typed before, in the file.
        line->setAttribute("echeance", "2025-08-20 00:00:00:000");
        frame->getDocument()->Modify(true);
        ASSERT_NO_FATAL_FAILURE(save()) << c.name;
        ASSERT_NO_FATAL_FAILURE(clickLine(sale)) << c.name;
        ASSERT_NO_FATAL_FAILURE(clickLine(line)) << c.name;
        log.clear();
        wxTextCtrl* text = nullptr;
        ASSERT_NO_FATAL_FAILURE(openEditor(property, &text)) << c.name;
        const wxString typed = velDateAsShown(c.typed);
        if (typed.empty())
            simulator.Char(WXK_BACK);
        else
            simulator.Text(typed.utf8_str());
        ASSERT_TRUE(velRunUntil([&] {
            wxTextCtrl* now = editorText();
            return now && now->GetValue() == typed;
        }, 3000)) << c.name;
        ASSERT_NO_FATAL_FAILURE(
            leave(c.way, ofLine ? wxS("Libellé Mouvement") : wxS("Libellé Article"), sale))
            << c.name;
        if (c.way != velLeave::otherRow)
        {
            ASSERT_NO_FATAL_FAILURE(clickLine(sale)) << c.name;
        }
        ASSERT_NO_FATAL_FAILURE(clickLine(line)) << c.name;
        frame->getDocument()->Modify(true);
        ASSERT_NO_FATAL_FAILURE(save()) << c.name;
        const wxString saved = savedAttribute("FV-2025-002", ofLine,
                                              ofLine ? "echeance" : "valueDate");
        EXPECT_EQ(saved.BeforeFirst(' '), c.saved) << c.name;
        const wxDateTime& stored = ofLine ? line->echeance : entry->valueDate;
        const wxVariant shown = panel->getProperty(property)->GetValue();
        EXPECT_EQ(shown.IsNull() ? wxString() : velDateAsShown(shown.GetDateTime()),
                  velDateAsShown(stored)) << c.name;
        const Texts told = c.toldEarly ? Texts{velDueBeforeEntryMessage(c.typed, entry->valueDate)}
                                       : Texts{};
        EXPECT_EQ(problems(), told) << c.name;
    }
}

// FV-2025-002's 4111 line shown in the panel; "Du" typed past its entry's date with Enter: the
// page no longer shows the entry, nor does the panel: it shows the record of the row selected,
// or nothing.
TEST_F(velDueDates, ThePanelLeavesALineThePeriodNoLongerShows)
{
    velArticle* entry = entryLabelled("FV-2025-002");
    ASSERT_NE(entry, nullptr);
    velMouvement* line = &entry->mouvements[0];
    ASSERT_NO_FATAL_FAILURE(expand(entry));
    ASSERT_NO_FATAL_FAILURE(clickRow(rowOf([&](const velJrnRow& row) {
        return row.line == line;
    }), velColDebitAccount));
    ASSERT_EQ(panel->getMouvement(), line);
    wxDatePickerCtrl* picker = frame->getCageControl()->startDatePicker;
    wxTextCtrl* text = velTextPart(picker);
    ASSERT_NE(text, nullptr);
    clickAt(text->GetScreenRect().GetPosition() + text->GetSize() / 2);
    ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
    simulator.Char('a', wxMOD_CONTROL);
    const wxDateTime start(1, wxDateTime::Mar, 2025);
    simulator.Text(velDateAsShown(start).utf8_str());
    ASSERT_TRUE(velRunUntil([&] { return text->GetValue() == velDateAsShown(start); }, 3000));
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(velRunUntil([&] { return velUserStartDate().IsSameDate(start); }, 3000));
    ASSERT_TRUE(velRunUntil([&] { return entryRow(entry) < 0; }, 3000));
    const velJrnRow* selected = jrn->getModel()->getRowOf(jrn->getDataView()->GetSelection());
    EXPECT_NE(panel->getArticle(), entry);
    EXPECT_NE(panel->getMouvement(), line);
    if (selected)
    {
        EXPECT_EQ(panel->getArticle(), selected->entry);
        EXPECT_EQ(panel->getMouvement(), selected->line);
    }
    else
    {
        EXPECT_EQ(panel->getArticle(), nullptr);
        EXPECT_FALSE(panel->getProperty("Compte")->IsVisible());
        EXPECT_FALSE(panel->getProperty("Date")->IsVisible());
    }
}
} // namespace
