// A user's session in the main window of the demonstration document, replayed from a seed:
// cell edits, deletions, reversals, copy, cut and paste on the journal pages, the new-entry
// and entry-list dialogs, imports, value dates, the period pickers and dialogs, Refresh, Save
// As, journals added, renamed and deleted, report pages shown and closed, and a second start
// of the program. After each step the trial balance and the general ledger, as their pages
// render them, equal the book as it stands posted from scratch (velSessionReference.h). A
// failure names the seed and lists the steps, so that the session can be replayed.
#include "velSessionReference.h"
#include "velFrameCommand.h"

#include "velAUI/velAuiNotebook.h"
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velListeSaisieDlg.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velBalance/velBalance.h"
#include "velDateText.h"
#include "velFrame/velCageControl.h"
#include "velGL/velGrandLivreBook.h"
#include "velGuiWait.h"
#include "velPickDay.h"
#include "velX11Window.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <functional>
#include <random>
#include <set>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

namespace
{
const int velStepsPerSeed = 110;
// A report redraws itself in well under a second; a stale one never does.
const long velShowTimeoutMs = 8000;

wxDateTime velDay(int day, wxDateTime::Month month, int year)
{
    return wxDateTime(wxDateTime::wxDateTime_t(day), month, year);
}

// What the reports' headings show of a day: the statements data's date format.
wxString velShownDay(const wxDateTime& day)
{
    return day.Format("%x");
}

// A second process of the program. The child does nothing but start the program: its
// environment and folder are prepared here, since a child forked from this process, whose other
// threads may hold locks then, could wait for them forever before it starts anything.
class velSecondProgram
{
public:
    velSecondProgram(const wxString& executable, const wxString& document,
                     const wxExecuteEnv& env)
    {
        std::vector<std::string> texts;
        for (const auto& [name, value] : env.env)
            texts.push_back((name + "=" + value).utf8_string());
        std::vector<char*> environment;
        for (std::string& text : texts)
            environment.push_back(&text[0]);
        environment.push_back(nullptr);
        std::string program = executable.utf8_string();
        std::string file = document.utf8_string();
        char* const argv[] = {&program[0], &file[0], nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, env.cwd.utf8_str());
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environment.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    velSecondProgram(const velSecondProgram&) = delete;
    velSecondProgram& operator=(const velSecondProgram&) = delete;

    long pid() const { return m_pid; }
    // Whether it has ended (and is reaped).
    bool ended()
    {
        int status = 0;
        if (m_pid > 0 && !m_ended)
            m_ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
        return m_ended;
    }

    // Every thread's stack, for a start that hangs; empty when the debugger is missing.
    wxString stacks() const
    {
        wxArrayString output;
        wxArrayString errors;
        wxExecute(wxString::Format("gdb -p %ld -batch -ex \"thread apply all bt\"", long(m_pid)),
                  output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE);
        return wxJoin(output, '\n');
    }

private:
    pid_t m_pid = 0;
    bool m_ended = false;
};

// A dialog that no step answers fails the session and is cancelled: nothing waits for a user.
class velNoOtherDialog : public wxModalDialogHook
{
public:
    velNoOtherDialog() { Register(); }
    ~velNoOtherDialog() override { Unregister(); }
    velNoOtherDialog(const velNoOtherDialog&) = delete;
    velNoOtherDialog& operator=(const velNoOtherDialog&) = delete;

protected:
    int Enter(wxDialog* dialog) override
    {
        const auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        ADD_FAILURE() << "a dialog that no step expects: \"" << dialog->GetTitle() << "\" "
                      << (box ? box->GetMessage() : wxString());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class velSession : public velDemonstrationWindow, public testing::WithParamInterface<unsigned>
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }

    // The program's own prefix, as a second start of the program sweeps it.
    velValueScope<wxString> programPrefix{
        velTempPrefix, velMakeTempPrefix(velMakeInstanceName(velAppName, velLoginName()))};
    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    velValueScope<wxString> lastJournal{velLastJournalName, wxString()};
    velValueScope<wxDateTime> lastEntry{velLastEntryDate, velLastEntryDate};
    velNoOtherDialog noOtherDialog;

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->Show();
        velChoosePeriod(m_start, m_end);
        m_reference = std::make_unique<velSessionReference>(
            frame, dir.path(), VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/fr_FR/",
            *frame->getDocument());
        wxArrayString names;
        frame->getLeafAccounts(frame->getDocument()->getPlanComptableNode(), m_leaves, names);
        ASSERT_FALSE(m_leaves.empty());
        log.clear();
    }

    void TearDown() override
    {
        m_reference.reset();
        velDemonstrationWindow::TearDown();
    }

    // --- Choices ---

    size_t pick(size_t count)
    {
        return std::uniform_int_distribution<size_t>(0, count - 1)(m_random);
    }
    bool chance(int percent) { return pick(100) < size_t(percent); }

    wxDateTime dayBetween(const wxDateTime& from, const wxDateTime& to)
    {
        const int span = int((to - from).GetDays());
        return from + wxDateSpan::Days(int(pick(size_t(std::max(span, 0)) + 1)));
    }

    wxString amount()
    {
        const int cents = int(100 + pick(5000000));
        return wxString::Format("%d.%02d", cents / 100, cents % 100);
    }

    // A leaf account that the side may take.
    wxString account(bool debit)
    {
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            const wxString number = m_leaves[pick(m_leaves.size())];
            if (debit ? frame->isDebitPossible(number) : frame->isCreditPossible(number))
                return number;
        }
        return m_leaves[0];
    }

    // --- The window ---

    int commandId(const char* name) const
    {
        const int found = velCommandId(*frame, name);
        EXPECT_NE(found, 0) << name;
        return found;
    }

    // A command as its ribbon button runs it.
    void run(const char* name)
    {
        frame->clicBtn(commandId(name));
        settle();
    }

    // The toolkit's queued work: redraws and questions come after the call that asked them.
    static void settle() { velRunFor(40); }

    wxWebView* balanceView() const { return module->getBalance()->getWebView(); }
    wxWebView* ledgerView() const { return module->getGrandLivre()->getWebView(); }

    // The journal pages a user edits: not the program's SIG journal.
    std::vector<velJrn*> editablePages() const
    {
        std::vector<velJrn*> pages;
        for (velJrn* page : module->getJournalPages())
            if (!page->isSIG())
                pages.push_back(page);
        return pages;
    }

    // A journal page that shows entries, shown as its navigation node shows it; null when none.
    velJrn* showSomeJournal()
    {
        std::vector<velJrn*> shown;
        for (velJrn* page : editablePages())
            if (!entryRows(page).empty())
                shown.push_back(page);
        if (shown.empty())
            return nullptr;
        velJrn* page = shown[pick(shown.size())];
        frame->showPage(page, page->getName(), wxString(), wxNullBitmap);
        settle();
        return page;
    }

    // The rows of the entries a user can act on: entries with lines, not made by the program.
    static std::vector<unsigned> entryRows(velJrn* page)
    {
        std::vector<unsigned> rows;
        const velJrnRowTable& shown = page->getModel()->getTable();
        for (size_t row = 0; row < shown.size(); ++row)
            if (shown[row].kind == velJrnRowKind::entry && shown[row].entry->hasMouvements() &&
                !shown[row].entry->isAutogenerated())
                rows.push_back(unsigned(row));
        return rows;
    }

    // Selects the row as a click does: the view's selection and its event.
    static void select(velJrn* page, unsigned row)
    {
        wxDataViewCtrl* view = page->getDataView();
        const wxDataViewItem item = page->getModel()->GetItem(row);
        view->Select(item);
        wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, view, item);
        view->GetEventHandler()->ProcessEvent(event);
    }

    static void viewEvent(velJrn* page, wxEventType type, unsigned column)
    {
        wxDataViewCtrl* view = page->getDataView();
        wxDataViewEvent event(type, view, view->GetColumn(column), view->GetSelection());
        view->GetEventHandler()->ProcessEvent(event);
    }

    // The entry's row, expanded with the Right key when it was not; -1 when no row shows it.
    long expand(velJrn* page, velArticle* entry)
    {
        long row = page->getModel()->getTable().findEntry(entry);
        if (row < 0 || entry->expanded)
            return row;
        select(page, unsigned(row));
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_RIGHT;
        key.SetEventObject(page->getDataView());
        page->getDataView()->GetEventHandler()->ProcessEvent(key);
        settle();
        return page->getModel()->getTable().findEntry(entry);
    }

    // Some entry of a shown journal page, its row selected; null when the page shows none.
    velArticle* someEntry(velJrn** shown, bool expanded = false)
    {
        velJrn* page = showSomeJournal();
        if (!page)
            return nullptr;
        // Shown, the page may show other rows than before.
        const std::vector<unsigned> rows = entryRows(page);
        if (rows.empty())
            return nullptr;
        velArticle* entry = page->getModel()->getTable()[rows[pick(rows.size())]].entry;
        long row = expanded ? expand(page, entry) : page->getModel()->getTable().findEntry(entry);
        if (row < 0)
            return nullptr;
        select(page, unsigned(row));
        *shown = page;
        return entry;
    }

    // A line row of some expanded entry, selected; -1 when there is none.
    long someLine(velJrn** shown)
    {
        velJrn* page = nullptr;
        velArticle* entry = someEntry(&page, true);
        if (!entry)
            return -1;
        const velJrnRowTable& shownRows = page->getModel()->getTable();
        std::vector<unsigned> lines;
        for (size_t row = 0; row < shownRows.size(); ++row)
            if (shownRows[row].kind == velJrnRowKind::line && shownRows[row].entry == entry)
                lines.push_back(unsigned(row));
        if (lines.empty())
            return -1;
        const unsigned row = lines[pick(lines.size())];
        select(page, row);
        *shown = page;
        return long(row);
    }

    // Types the text into the cell as the view's editor does: started, done, then stored.
    static void typeCell(velJrn* page, unsigned row, unsigned column, const wxString& text)
    {
        select(page, row);
        viewEvent(page, wxEVT_DATAVIEW_ITEM_EDITING_STARTED, column);
        viewEvent(page, wxEVT_DATAVIEW_ITEM_EDITING_DONE, column);
        wxVariant value(text);
        page->getModel()->SetValueByRow(value, row, column);
        settle();
    }

    // Runs the action with the dialog of the type answered; false when it did not come.
    template <class T> bool answered(const std::function<int(T*)>& answer,
                                     const std::function<void()>& action, bool optional = false)
    {
        bool asked = false;
        velAnswerModal<T> expected([&](T* dialog) {
            asked = true;
            return answer(dialog);
        });
        // The hook keeps the expectation's address: the optional copy lives in this scope.
        const velAnswerModal<T> optionalExpected = expected.Optional();
        velDialogHook hook;
        hook.AddExpectation(optional ? optionalExpected : expected);
        action();
        velRunUntil([&] { return asked; }, 5000);
        settle();
        hook.CheckUnmetExpectations();
        return asked;
    }

    // Presses OK as the user does: the dialog checks itself and hides when it accepts.
    static int pressOk(wxDialog* dialog)
    {
        dialog->Show();
        velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        event.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->GetEventHandler()->ProcessEvent(event);
        const bool accepted = !dialog->IsShown();
        dialog->Hide();
        return accepted ? wxID_OK : wxID_CANCEL;
    }

    // --- Steps ---

    wxString cellAmount()
    {
        velJrn* page = nullptr;
        const long row = someLine(&page);
        if (row < 0)
            return "cell amount: no line";
        const velMouvement* line = page->getModel()->getTable()[size_t(row)].line;
        const wxString text = amount();
        typeCell(page, unsigned(row), line->type == 0 ? velColDebit : velColCredit, text);
        return "cell amount on " + page->getName() + wxString::Format(" row %ld: ", row) + text;
    }

    wxString cellAccount()
    {
        velJrn* page = nullptr;
        const long row = someLine(&page);
        if (row < 0)
            return "cell account: no line";
        const bool debit = page->getModel()->getTable()[size_t(row)].line->type == 0;
        // Either side's account column: the other side's moves the line there.
        const bool toDebit = chance(70) ? debit : !debit;
        const wxString number = account(toDebit);
        typeCell(page, unsigned(row), toDebit ? velColDebitAccount : velColCreditAccount, number);
        return "cell account on " + page->getName() + wxString::Format(" row %ld: ", row) +
               (toDebit ? "debit " : "credit ") + number;
    }

    wxString cellLabel()
    {
        velJrn* page = nullptr;
        const long row = someLine(&page);
        if (row < 0)
            return "cell label: no line";
        const wxString label = wxString::Format(wxS("Libellé %zu"), pick(1000));
        typeCell(page, unsigned(row), velColDescription, label);
        return "cell label on " + page->getName() + wxString::Format(" row %ld: ", row) + label;
    }

    wxString deleteLine()
    {
        velJrn* page = nullptr;
        const long row = someLine(&page);
        if (row < 0)
            return "delete line: no line";
        run("DELETE");
        return "delete line on " + page->getName() + wxString::Format(" row %ld", row);
    }

    wxString entryCommand(const char* command, const char* what)
    {
        velJrn* page = nullptr;
        velArticle* entry = someEntry(&page);
        if (!entry)
            return wxString(what) + ": no entry";
        const wxString reference = entry->getStoredReference();
        run(command);
        return wxString(what) + " on " + page->getName() + ": " + reference;
    }

    wxString copyPaste()
    {
        velJrn* page = nullptr;
        velArticle* entry = someEntry(&page);
        if (!entry)
            return "copy and paste: no entry";
        const bool cut = chance(40);
        const wxString reference = entry->getStoredReference();
        run(cut ? "CUT" : "COPY");
        velJrn* target = page;
        if (chance(50))
        {
            const std::vector<velJrn*> pages = editablePages();
            target = pages[pick(pages.size())];
            frame->showPage(target, target->getName(), wxString(), wxNullBitmap);
            settle();
        }
        run("PASTE");
        return wxString(cut ? "cut " : "copy ") + page->getName() + ": " + reference +
               ", paste on " + target->getName();
    }

    wxString newEntry()
    {
        const wxDateTime day = dayBetween(velDay(1, wxDateTime::Jan, 2025),
                                          velDay(31, wxDateTime::Dec, 2025));
        const size_t debits = 1 + pick(2);
        wxString journal;
        wxString lines;
        int accepted = wxID_CANCEL;
        const bool asked = answered<velSaisiePieceDlg>(
            [&](velSaisiePieceDlg* dialog) {
                wxChoice* journals = dialog->getJournalChoice();
                journals->SetSelection(int(pick(journals->GetCount())));
                journal = journals->GetStringSelection();
                auto* picker = dynamic_cast<wxDatePickerCtrl*>(
                    wxWindow::FindWindowByName("datectrl", dialog));
                picker->SetValue(day);
                std::vector<wxTextCtrl*> texts;
                for (wxWindow* child : journals->GetParent()->GetChildren())
                    if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                        texts.push_back(text);
                texts.at(0)->SetValue(wxString::Format("PS-%zu", pick(10000)));
                texts.at(1)->SetValue(wxString::Format(wxS("Saisie %zu"), pick(10000)));
                wxGrid* grid = dialog->getGrid();
                long long total = 0;
                for (size_t row = 0; row <= debits; ++row)
                {
                    const bool debit = row < debits;
                    const wxString number = account(debit);
                    wxString value = amount();
                    if (debit)
                    {
                        double cents = 0;
                        value.ToCDouble(&cents);
                        total += (long long)(cents * 100 + 0.5);
                    }
                    else
                        value = wxString::Format("%lld.%02lld", total / 100, total % 100);
                    grid->SetCellValue(int(row), 0, number);
                    grid->SetCellValue(int(row), 1, "Ligne");
                    grid->SetCellValue(int(row), debit ? 2 : 3, value);
                    lines << " " << (debit ? "D " : "C ") << number << " " << value;
                }
                accepted = pressOk(dialog);
                return accepted;
            },
            [&] { run("SAISIR_PIECE"); });
        if (!asked)
            return "new entry: no dialog";
        // A day the period does not show is booked all the same, with one warning naming it.
        const bool outside = day.IsEarlierThan(wxDateTime(velUserStartDate()).ResetTime()) ||
                             day.IsLaterThan(wxDateTime(velUserLimitDate()).ResetTime());
        wxString told;
        if (accepted == wxID_OK && outside)
        {
            const std::vector<wxString> warnings = log.texts(wxLOG_Warning);
            EXPECT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(!warnings.empty() && warnings[0].Contains(velDateAsShown(day)));
            if (!HasFailure())
                log.clear();
            told = ", told outside the period";
        }
        return wxString::Format("new entry %s in ", day.FormatISODate()) + journal + ":" + lines +
               (accepted == wxID_OK ? told : " (refused)");
    }

    wxString import()
    {
        const std::vector<velJrn*> pages = editablePages();
        wxString text;
        const size_t entries = 1 + pick(3);
        for (size_t i = 0; i < entries; ++i)
        {
            const wxString day = dayBetween(velDay(1, wxDateTime::Jan, 2025),
                                            velDay(31, wxDateTime::Dec, 2025))
                                     .FormatISODate();
            wxString journal;
            if (const size_t which = pick(4); which < 2 && !pages.empty())
                journal = pages[pick(pages.size())]->getCore()->getName();
            else if (which == 2)
                journal = wxString::Format(wxS("Journal importé %d"), ++m_names);
            const wxString voucher = wxString::Format("IMP-%d-%zu", ++m_vouchers, i);
            const wxString value = amount();
            text << day << ";" << account(true) << ";" << value << ";D;Import;Import " << voucher
                 << ";" << voucher << ";" << journal << "\n";
            text << day << ";" << account(false) << ";" << value << ";C;Import;Import " << voucher
                 << ";" << voucher << ";" << journal << "\n";
        }
        const wxString path = dir.write(wxString::Format("import-%d.csv", m_vouchers),
                                        text.utf8_string());
        const bool asked = answered<wxFileDialog>(
            [&](wxFileDialog* dialog) {
                dialog->SetPath(path);
                // GTK's chooser takes the file once its folder is read.
                EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000))
                    << dialog->GetPath();
                return int(wxID_OK);
            },
            [&] { run("IMPORT_ECRITURES"); });
        wxString described = text;
        described.Replace("\n", " | ");
        return asked ? "import: " + described : "import: no file dialog";
    }

    wxString valueDate()
    {
        // A refresh queued by the last step would move the selection away from the entry.
        velRunFor(100);
        velJrn* page = nullptr;
        velArticle* entry = someEntry(&page, true);
        if (!entry)
            return "value date: no entry";
        // An entry made by the program (a reversal) keeps its date: no dialog comes.
        if (entry->isAutogenerated())
            return "value date: an entry made by the program";
        // A day of the period: a day outside it is said, as a box the user would close.
        const wxDateTime day = dayBetween(m_start, m_end);
        const wxString reference = entry->getStoredReference();
        const bool asked = answered<velJrn::velDateModifyDialog>(
            [&](velJrn::velDateModifyDialog* dialog) {
                dialog->getPicker()->SetValue(day);
                return int(wxID_OK);
            },
            [&] {
                // The double click on the description of the expanded entry's row.
                viewEvent(page, wxEVT_DATAVIEW_ITEM_EDITING_STARTED, velColDescription);
            },
            // Seen once right after a reversal: the click reached no expanded entry's row.
            true);
        if (!asked)
            return "value date: no dialog";
        // The period stays as it was.
        return "value date " + day.FormatISODate() + " on " + page->getName() + ": " + reference;
    }

    // The working date set: the start follows into its year (the book opens on 1 January).
    void endSet(const wxDateTime& day)
    {
        m_end = day;
        if (m_start.GetYear() != day.GetYear() || m_start.IsLaterThan(day))
            m_start = velDay(1, wxDateTime::Jan, day.GetYear());
    }

    wxString picker()
    {
        velCageControl* tools = frame->getCageControl();
        if (chance(50))
        {
            const wxDateTime day = dayBetween(velDay(2, wxDateTime::Jan, 2025), m_end);
            velPickDay(tools->startDatePicker, day);
            // A period lies within one exercise: the end follows into the start's year.
            m_start = day;
            if (m_end.GetYear() != day.GetYear())
                m_end = velDay(31, wxDateTime::Dec, day.GetYear());
            settle();
            return "start picker " + day.FormatISODate();
        }
        // Now and then into the next year: another exercise, another heading.
        const wxDateTime last = chance(10) ? velDay(30, wxDateTime::Jun, 2026)
                                           : velDay(31, wxDateTime::Dec, 2025);
        const wxDateTime day = dayBetween(std::max(m_start, velDay(1, wxDateTime::Mar, 2025)),
                                          last);
        velPickDay(tools->endDatePicker, day);
        endSet(day);
        settle();
        return "end picker " + day.FormatISODate();
    }

    // The two dates of a period dialog: a start of 2025, an end after it.
    std::pair<wxDateTime, wxDateTime> somePeriod()
    {
        const wxDateTime from = dayBetween(velDay(2, wxDateTime::Jan, 2025),
                                           velDay(30, wxDateTime::Jun, 2025));
        return {from, dayBetween(from + wxDateSpan::Days(60), velDay(31, wxDateTime::Dec, 2025))};
    }

    wxString periodDialog()
    {
        const bool balance = chance(50);
        const std::pair<wxDateTime, wxDateTime> period = somePeriod();
        const wxDateTime from = period.first;
        const wxDateTime to = period.second;
        const bool cancel = chance(15);
        const bool asked = answered<velSelectPeriodDlg>(
            [&](velSelectPeriodDlg* dialog) {
                dialog->getBeginPicker()->SetValue(from);
                dialog->getEndPicker()->SetValue(to);
                return int(cancel ? wxID_CANCEL : wxID_OK);
            },
            [&] { run(balance ? "BALANCE_BUTTON" : "GL_BUTTON"); });
        if (!asked)
            return "period dialog: no dialog";
        if (!cancel)
        {
            m_start = from;
            m_end = to;
        }
        return wxString(balance ? "trial balance" : "general ledger") + " over the period " +
               from.FormatISODate() + " - " + to.FormatISODate() + (cancel ? ", cancelled" : "");
    }

    wxString entryList()
    {
        const std::pair<wxDateTime, wxDateTime> period = somePeriod();
        const wxDateTime from = period.first;
        const wxDateTime to = period.second;
        wxString journal;
        const bool asked = answered<velListeSaisieDlg>(
            [&](velListeSaisieDlg* dialog) {
                wxChoice* journals = dialog->getJournalChoice();
                journals->SetSelection(int(pick(journals->GetCount())));
                journal = journals->GetStringSelection();
                dialog->getBeginPicker()->SetValue(from);
                dialog->getEndPicker()->SetValue(to);
                return int(wxID_OK);
            },
            [&] { run("MES_SAISIES"); });
        if (!asked)
            return "entry list: no dialog";
        m_start = from;
        m_end = to;
        return "entry list " + journal + " " + from.FormatISODate() + " - " + to.FormatISODate();
    }

    wxString saveAs()
    {
        const wxString path = dir.path() + wxString::Format("/session-%d.kadu", ++m_saves);
        const bool asked = answered<wxFileDialog>(
            [&](wxFileDialog* dialog) {
                dialog->SetPath(path);
                EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000))
                    << dialog->GetPath();
                return int(wxID_OK);
            },
            [&] { run("SAVEAS"); });
        EXPECT_TRUE(wxFileExists(path)) << path;
        EXPECT_EQ(frame->getDocument()->GetFilename(), path);
        EXPECT_FALSE(frame->getDocument()->IsModified());
        return asked ? "save as " + path : "save as: no file dialog";
    }

    wxString addJournal()
    {
        const wxString name = wxString::Format("Journal essai %d", ++m_names);
        const bool asked = answered<wxTextEntryDialog>(
            [&](wxTextEntryDialog* dialog) {
                dialog->SetValue(name);
                return int(wxID_OK);
            },
            [&] { run("NEW_JOURNAL"); });
        return asked ? "add journal " + name : "add journal: no dialog";
    }

    wxString renameJournal()
    {
        const wxString name = wxString::Format(wxS("Journal renommé %d"), ++m_names);
        wxString renamed;
        const bool asked = answered<wxDialog>(
            [&](wxDialog* dialog) {
                auto* journals =
                    dynamic_cast<wxComboBox*>(wxWindow::FindWindowByName("comboBox", dialog));
                auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("text", dialog));
                if (!journals || !text || journals->GetCount() == 0)
                    return int(wxID_CANCEL);
                journals->SetSelection(int(pick(journals->GetCount())));
                renamed = journals->GetValue();
                text->SetValue(name);
                return int(wxID_OK);
            },
            [&] { run("RENAME_JOURNAL"); });
        return asked ? "rename journal " + renamed + " to " + name : "rename journal: no dialog";
    }

    wxString deleteJournal()
    {
        // Journals the session added go first; the book keeps a few of its own.
        const wxArrayString deletable = module->getJournal()->getJournalsList(false);
        std::vector<wxString> added;
        for (const wxString& name : deletable)
            if (name.StartsWith("Journal essai") || name.Contains(wxS("importé")) ||
                name.Contains(wxS("renommé")) || name == "Journal des imports")
                added.push_back(name);
        wxString doomed;
        if (!added.empty() && chance(70))
            doomed = added[pick(added.size())];
        else if (editablePages().size() > 4 && !deletable.empty())
            doomed = deletable[pick(deletable.size())];
        else
            return "delete journal: none to delete";
        velAnswerModal<wxDialog> choose([&](wxDialog* dialog) {
            auto* journals =
                dynamic_cast<wxComboBox*>(wxWindow::FindWindowByName("comboBox", dialog));
            EXPECT_TRUE(journals && journals->SetStringSelection(doomed)) << doomed;
            return int(wxID_OK);
        });
        velAnswerModal<wxMessageDialog> confirm([](wxMessageDialog*) { return int(wxID_YES); });
        {
            velDialogHook hook;
            hook.AddExpectation(choose);
            hook.AddExpectation(confirm);
            run("DELETE_JOURNAL");
            hook.CheckUnmetExpectations();
        }
        settle();
        return "delete journal " + doomed;
    }

    wxString showReport()
    {
        const bool balance = chance(50);
        run(balance ? "VIEW_BAL" : "VIEW_GL");
        return balance ? "show the trial balance" : "show the general ledger";
    }

    wxString closeTab()
    {
        const int selection = frame->getNotebook()->GetSelection();
        const wxString caption =
            selection == wxNOT_FOUND ? wxString()
                                     : frame->getNotebook()->GetPageText(size_t(selection));
        run("CONTEXT_CLOSE");
        return "close the tab " + caption;
    }

    wxString refresh()
    {
        run("CONTEXT_UPDATE");
        return "refresh";
    }

    // The program started again by the same user from another desktop session, left running a
    // moment, then closed as a window manager closes it.
    wxString secondProgram()
    {
        const wxString instances = VEL_PROGRAM_DIR "/instances";
        const wxString home = dir.path() + wxString::Format("/home-%d", ++m_starts);
        wxMkdir(home);
        const wxString document = dir.path() + wxString::Format("/second-%d.kadu", m_starts);
        wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", document);
        const std::set<wxString> before = programFiles(instances);

        wxExecuteEnv env;
        wxGetEnvMap(&env.env);
        env.env["HOME"] = home;
        env.env.erase("XDG_RUNTIME_DIR");
        // Its own home holds its settings, cache and data, as the test's holds the test's.
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            env.env.erase(folder);
        env.env.erase("QT_QPA_PLATFORM");
        env.env["LC_ALL"] = "C.UTF-8";
        env.env["LANG"] = "C.UTF-8";
        env.env["GSETTINGS_BACKEND"] = "memory";
        env.env["NO_AT_BRIDGE"] = "1";
        env.cwd = dir.path();
        velSecondProgram program(VEL_PROGRAM_DIR "/vivovovorove", document, env);
        const long pid = program.pid();
        if (pid <= 0)
        {
            ADD_FAILURE() << "the program did not start";
            return "second program: not started";
        }
        // Running once its main window is up; closed then as a window manager closes it.
        unsigned long window = 0;
        velRunUntil(
            [&] {
                const auto shown = velWindowsOf(pid, " - Norsalis$", true);
                if (!shown.empty())
                    window = shown.front().id;
                return window != 0 || program.ended();
            },
            60000);
        if (window == 0)
            ADD_FAILURE() << "the program showed no main window"
                          << (program.ended()
                                  ? wxString(" and ended")
                                  : "; its windows: [" + windowsOf(pid) + "]; its threads:\n" +
                                        program.stacks());
        else
            velSendWindowClose(window);
        if (!velRunUntil([&] { return program.ended(); }, 15000))
        {
            if (window != 0)
                ADD_FAILURE() << "the program did not end once its window was closed; its "
                                 "threads:\n"
                              << program.stacks();
            ::kill(pid_t(pid), SIGTERM);
            if (!velRunUntil([&] { return program.ended(); }, 10000))
                ::kill(pid_t(pid), SIGKILL);
            velRunUntil([&] { return program.ended(); }, 10000);
        }
        // The files this window's pages read are still there.
        for (const wxString& file :
             {module->getBalance()->getDataFile(), module->getStyleFile(),
              module->getBalance()->getTempPath(), module->getGrandLivre()->getTempPath()})
            if (!file.empty()) // a page never shown has no data yet
                EXPECT_TRUE(wxFileExists(file)) << file << " is gone after a second start";
        // What it left behind, if anything.
        for (const wxString& file : programFiles(instances))
            if (!before.count(file) && file.Contains(wxString::Format(".%ld.", pid)))
                wxRemoveFile(instances + "/" + file);
        return wxString::Format("second program %ld started, then closed", pid);
    }

    // The files of the program's prefix in the folder.
    static std::set<wxString> programFiles(const wxString& folder)
    {
        std::set<wxString> files;
        wxArrayString found;
        wxDir::GetAllFiles(folder, &found, velTempPrefix + "*", wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& path : found)
            files.insert(wxFileName(path).GetFullName());
        return files;
    }

    // The names of a program's windows, shown or not, for a start that shows none.
    static wxString windowsOf(long pid)
    {
        wxString names;
        for (const velX11Window& window : velWindowsOf(pid, ".", false))
            names << (names.empty() ? "" : ", ") << wxString::FromUTF8(window.name)
                  << (window.viewable ? "" : " (not viewable)");
        return names;
    }

    // One step of the user, by its draw; answers what it did.
    wxString step()
    {
        const size_t draw = pick(100);
        // Now and then the user is on a journal page when using the other commands.
        if (draw >= 45 && chance(25))
            if (velJrn* page = showSomeJournal())
                return "on " + page->getName() + ", " + command(draw);
        return command(draw);
    }

    wxString command(size_t draw)
    {
        if (draw < 8)
            return cellAmount();
        if (draw < 14)
            return cellAccount();
        if (draw < 18)
            return cellLabel();
        if (draw < 22)
            return deleteLine();
        if (draw < 26)
            return entryCommand("DELETE", "delete entry");
        if (draw < 31)
            return entryCommand("CTRE_PASS", "reverse");
        if (draw < 37)
            return copyPaste();
        if (draw < 45)
            return valueDate();
        if (draw < 52)
            return newEntry();
        if (draw < 58)
            return import();
        if (draw < 67)
            return picker();
        if (draw < 72)
            return periodDialog();
        if (draw < 75)
            return entryList();
        if (draw < 79)
            return refresh();
        if (draw < 81)
            return saveAs();
        if (draw < 84)
            return addJournal();
        if (draw < 86)
            return renameJournal();
        if (draw < 88)
            return deleteJournal();
        if (draw < 93)
            return showReport();
        if (draw < 98)
            return closeTab();
        return secondProgram();
    }

    // --- Checks ---

    // The period the user chose is the program's, on the pickers and in the exercise.
    bool checkPeriod(wxString* why) const
    {
        const velCageControl* tools = frame->getCageControl();
        const std::pair<const char*, bool> facts[] = {
            {"period start", velUserStartDate().IsSameDate(m_start)},
            {"working date", velUserLimitDate().IsSameDate(m_end)},
            {"start picker", tools->startDatePicker->GetValue().IsSameDate(m_start)},
            {"end picker", tools->endDatePicker->GetValue().IsSameDate(m_end)},
            {"exercise", velCurrentExercise() == wxString::Format("%d", m_end.GetYear())},
        };
        for (const auto& [name, holds] : facts)
            if (!holds)
            {
                *why = wxString::Format("the %s does not follow the period %s - %s: start %s, "
                                        "working date %s, pickers %s - %s, exercise %s",
                                        name, m_start.FormatISODate(), m_end.FormatISODate(),
                                        velUserStartDate().FormatISOCombined(),
                                        velUserLimitDate().FormatISOCombined(),
                                        tools->startDatePicker->GetValue().FormatISODate(),
                                        tools->endDatePicker->GetValue().FormatISODate(),
                                        velCurrentExercise());
                return false;
            }
        return true;
    }

    // The page renders the text, within the time a redraw takes.
    static bool shows(wxWebView* view, const wxString& expected, const char* name, wxString* why)
    {
        velRenderedText text(view);
        const wxString wanted = velDayOrderFree(expected);
        if (text.waitFor([&](const wxString& shown) { return velDayOrderFree(shown) == wanted; },
                         velShowTimeoutMs))
            return true;
        *why = wxString(name) + " as shown (" + view->GetCurrentURL() +
               ") differs from the book posted from scratch:\n" +
               velTextDiff(expected, text.last());
        return false;
    }

    // Both reports as shown equal the book posted from scratch: a report left current first,
    // as it is, then the other one shown as a user shows it.
    bool checkReports(wxString* why)
    {
        if (!checkPeriod(why))
            return false;
        const velSessionBook book(*module, *frame->getDocument());
        const wxString exercise = wxString::Format("%d", m_end.GetYear());
        const wxString balance = m_reference->render("balance", book, exercise,
                                                     velShownDay(m_start), velShownDay(m_end));
        const wxString ledger = m_reference->render("gl", book, exercise, velShownDay(m_start),
                                                    velShownDay(m_end));
        if (balance.empty() || ledger.empty())
        {
            *why = "the reference did not render";
            return false;
        }
        wxWindow* shown = frame->getCurrentPage();
        const bool balanceFirst = shown == balanceView() || (shown != ledgerView() && chance(50));
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool isBalance = balanceFirst == (turn == 0);
            wxWebView* view = isBalance ? balanceView() : ledgerView();
            if (frame->getCurrentPage() != view)
                run(isBalance ? "VIEW_BAL" : "VIEW_GL");
            if (!shows(view, isBalance ? balance : ledger,
                       isBalance ? "the trial balance" : "the general ledger", why))
                return false;
        }
        return true;
    }

    std::mt19937 m_random;
    wxDateTime m_start = velDay(2, wxDateTime::Jan, 2025);
    wxDateTime m_end = velDay(31, wxDateTime::Dec, 2025);
    wxArrayString m_leaves;
    std::unique_ptr<velSessionReference> m_reference;
    int m_names = 0;
    int m_vouchers = 0;
    int m_saves = 0;
    int m_starts = 0;
};

TEST_P(velSession, TheShownReportsFollowTheBook)
{
    const unsigned seed = GetParam();
    m_random.seed(seed);
    std::vector<wxString> steps;
    const auto replay = [&] {
        wxString text = wxString::Format("seed %u, steps:\n", seed);
        for (size_t i = 0; i < steps.size(); ++i)
            text << wxString::Format("%3zu ", i + 1) << steps[i] << "\n";
        return text;
    };
    wxString why;
    if (!checkReports(&why))
    {
        ADD_FAILURE() << "before the first step: " << why << "\n" << replay();
        return;
    }
    wxStopWatch watch;
    for (int i = 0; i < velStepsPerSeed; ++i)
    {
        steps.push_back(step());
        // Written as it goes: a crash still tells the steps that led to it.
        std::cout << "seed " << seed << " step " << steps.size() << ": " << steps.back()
                  << std::endl;
        const bool same = !HasFailure() && checkReports(&why);
        // A message box would have stopped the user: no error nor warning may be logged.
        std::vector<wxString> errors = log.texts(wxLOG_Error);
        for (const wxString& warning : log.texts(wxLOG_Warning))
            errors.push_back(warning);
        if (!same || !errors.empty() || HasFailure())
        {
            ADD_FAILURE() << "after step " << steps.size() << ": "
                          << (!errors.empty() ? "logged: " + errors.front()
                              : !why.empty()  ? why
                                              : wxString("see the failures above"))
                          << "\n"
                          << replay();
            return;
        }
        log.clear();
    }
    std::cout << "seed " << seed << ": " << velStepsPerSeed << " steps in " << watch.Time() / 1000
              << " s" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Seeds, velSession, testing::Values(11u, 23u, 37u, 41u, 59u));
} // namespace
