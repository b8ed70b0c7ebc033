// The period fixtures of the main window: the tool panel's pickers typed into, the opening
// balances dialog answered, and a company made by "Nouveau" whose opening balance is typed.
#pragma once

#include "velAUI/velAuiNotebook.h"
#include "velDateText.h"
#include "velDatePage.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velDocumentFile.h"
#include "velFrameCommand.h"
#include "velFrame/velCageControl.h"
#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"
#include "velGuiWait.h"
#include "velPeriodFigures.h"
#include "velAnswerModal.h"
#include "velRibbonPoints.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "veljournal/velJrn.h"
#include "velAmount.h"
#include "velStartup.h"
#include "velTestXml.h"
#include "velTreeBookBase.h"
#include "../velGL/velLedgerTestData.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/datectrl.h>
#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace
{
wxDateTime velDay(int day, wxDateTime::Month month, int year)
{
    return wxDateTime(day, month, year);
}

// The window of a document with a page of its own shown, the period typed into the tool
// panel's pickers.
class velPeriodExercise : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        showDatePage();
        log.clear();
    }

    void showDatePage()
    {
        page = new velDatePage(velGetPageNotebook(*frame));
        frame->showPage(page, "Dates", wxString(), wxNullBitmap);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return startPicker()->IsShownOnScreen(); }));
    }

    wxDatePickerCtrl* endPicker() const { return frame->getCageControl()->endDatePicker; }
    wxDatePickerCtrl* startPicker() const { return frame->getCageControl()->startDatePicker; }
    velReportBase* statementsPage() const
    {
        return module->getReportingManager()->getStatementsPage();
    }

    // Types the day into the picker's text field as the picker shows dates, then Enter.
    void type(wxDatePickerCtrl* picker, const wxDateTime& day)
    {
        wxTextCtrl* text = velTextPart(picker);
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(velRunUntilActive(*frame)) << "the keys would go to another window";
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(velDateAsShown(day).utf8_str());
        simulator.Char(WXK_RETURN);
        const wxDateTime& applied =
            picker == startPicker() ? velUserStartDate() : velUserLimitDate();
        EXPECT_TRUE(velRunUntil([&] { return applied.IsSameDate(day); }, 3000))
            << velDateAsShown(day) << " typed, " << velDateAsShown(applied) << " applied";
        velRunFor(100);
    }

    // The pickers show the period; the exercise is the year of both; the trial balance's and
    // the general ledger's figures in the data their pages show are the journals' over it.
    void expectTheReportsShowThePickersPeriod(const wxDateTime& start, const wxDateTime& end)
    {
        EXPECT_EQ(startPicker()->GetValue(), start) << velDateAsShown(startPicker()->GetValue());
        EXPECT_EQ(endPicker()->GetValue(), wxDateTime(end).ResetTime())
            << velDateAsShown(endPicker()->GetValue());
        EXPECT_EQ(velUserStartDate(), start) << velDateAsShown(velUserStartDate());
        EXPECT_EQ(velUserLimitDate(), end) << velDateAsShown(velUserLimitDate());
        EXPECT_EQ(velCurrentExercise(), wxString::Format("%d", end.GetYear()));
        EXPECT_TRUE(module->isDataOutOfDate());
        module->generate(false, wxString());
        wxXmlDocument data;
        ASSERT_TRUE(data.Load(module->getDataFile()));
        const wxXmlNode* root = data.GetRoot();
        EXPECT_EQ(root->GetAttribute("velUserStartDate"), start.Format("%x"));
        EXPECT_EQ(root->GetAttribute("velUserLimitDate"), end.Format("%x"));
        EXPECT_EQ(root->GetAttribute("year_n"), wxString::Format("%d", start.GetYear()));
        const wxXmlNode *balance = nullptr, *gl = nullptr;
        for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetName() == "balance")
                balance = child;
            else if (child->GetName() == "gl")
                gl = child;
        }
        ASSERT_NE(balance, nullptr);
        ASSERT_NE(gl, nullptr);
        const velFiguresByAccount journals = velJournalFigures(*module, start, end);
        EXPECT_FALSE(journals.empty());
        EXPECT_EQ(velFigureDifferences(velTrialBalanceFigures(*balance), journals), "");
        EXPECT_EQ(velFigureDifferences(velLedgerFigures(*gl), journals), "");
    }

    wxUIActionSimulator simulator;
    velDatePage* page = nullptr;
};

// The period as a window that replaces the fixture's opens it: after a drop, a revert, or an
// opening balance moved, over a copy of the demonstration document that the test owns.
class velPeriodNewWindow : public velPeriodExercise
{
protected:
    wxString documentPath() override { return copy("Sahel.kadu", wxString()); }

    /// A copy of the demonstration document under the name; with an opening day ("2025-02-01")
    /// its balances are dated that day.
    wxString copy(const wxString& name, const wxString& openingDay)
    {
        const wxString path = dir.path() + "/" + name;
        wxString text;
        EXPECT_TRUE(velReadKaduFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", text));
        if (!openingDay.empty())
        {
            EXPECT_EQ(text.Replace("<balance date=\"2025-01-01 ",
                                   "<balance date=\"" + openingDay + " "),
                      2u);
        }
        EXPECT_TRUE(velWriteDocumentText(text, path));
        return path;
    }

    /// The files handed to the window's drop target as the toolkit hands a drop: the point
    /// in the window, the paths; then the fixture follows the window that opens them.
    void drop(const wxString& path)
    {
        auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
        ASSERT_NE(target, nullptr);
        wxArrayString files;
        files.Add(path);
        const wxPoint inside = frame->GetClientRect().GetPosition() + wxPoint(40, 40);
        EXPECT_TRUE(target->OnDropFiles(inside.x, inside.y, files));
        followNewWindow();
    }

    /// The window that took the fixture's place, once shown.
    void followNewWindow()
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        frame = velMainFrame();
        ASSERT_NE(frame, nullptr);
        module = frame->getCompta(false);
        ASSERT_NE(module, nullptr);
        showDatePage();
    }

    /// "Entries > Opening balances" clicked on the ribbon; once its dialog is the active
    /// window, the day typed into its date and its OK button clicked.
    void moveOpeningBalance(const wxDateTime& opening)
    {
        answerOpeningBalances(opening, wxID_OK);
        ASSERT_TRUE(module->firstBalanceDate().IsSameDate(opening));
    }

    /// "Entries > Opening balances" clicked on the ribbon; once its dialog is the active
    /// window, the day typed into its date when one is given, then the button clicked.
    void answerOpeningBalances(const wxDateTime& opening, wxWindowID button)
    {
        const std::function<int(velFirstBalanceDlg*)> answer = [&](velFirstBalanceDlg* sheet) {
            wxDialog* dialog = sheet;
            // Shown in front, as the toolkit shows a modal dialog.
            dialog->Show();
            dialog->Raise();
            EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
            if (opening.IsValid())
            {
                wxTextCtrl* text = velTextPart(sheet->getDatePicker());
                text->SetFocus();
                velRunUntil([&] { return text->HasFocus(); }, 3000);
                text->SelectAll();
                simulator.Text(velDateAsShown(opening).utf8_str());
                EXPECT_TRUE(velRunUntil(
                    [&] { return text->GetValue() == velDateAsShown(opening); }, 3000))
                    << text->GetValue();
            }
            const wxRect rect = dialog->FindWindow(button)->GetScreenRect();
            simulator.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
            simulator.MouseClick();
            const bool closed = velRunUntil([&] { return !dialog->IsShown(); }, 5000);
            EXPECT_TRUE(closed);
            return closed ? int(button) : int(wxID_CANCEL);
        };
        ASSERT_NO_FATAL_FAILURE(velAnswerRibbonCommand(*frame, simulator, "FIRST_BALANCE", answer));
    }

    /// The journal's page shown as its navigation node shows it.
    velJrn* showJournal(const wxString& name)
    {
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == name)
            {
                frame->showPage(each, name, wxString(), wxNullBitmap);
                velRunUntil([&] { return each->IsShownOnScreen(); });
                return each;
            }
        return nullptr;
    }

    /// Clicks the page's tab in the centre notebook with the mouse.
    void clickTab(wxWindow* tab)
    {
        wxAuiTabCtrl* tabs = nullptr;
        int index = -1;
        ASSERT_TRUE(velGetPageNotebook(*frame)->FindTab(tab, &tabs, &index));
        const wxRect rect = tabs->GetPage(size_t(index)).rect;
        ASSERT_FALSE(rect.IsEmpty());
        simulator.MouseMove(tabs->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
        simulator.MouseClick();
        // The tabs hold the mouse until the button is up.
        ASSERT_TRUE(velRunUntil(
            [&] { return frame->getCurrentPage() == tab && !wxWindow::GetCapture(); }, 3000));
    }

    /// What the page's entry rows show, in order: the day of each entry, and for the row of
    /// the entry without lines "input row on " and the day it shows (its entry's day).
    static std::vector<wxString> rowDays(velJrn& journal)
    {
        std::vector<wxString> days;
        velArticleModel* model = journal.getModel();
        for (unsigned row = 0; row < model->GetCount(); ++row)
        {
            const velJrnRow* each = model->getRowOf(model->GetItem(row));
            if (!each || each->kind != velJrnRowKind::entry)
                continue;
            const wxDateTime& day = each->entry->valueDate;
            if (each->entry->hasMouvements())
            {
                days.push_back(day.FormatISODate());
                continue;
            }
            wxVariant value;
            model->GetValueByRow(value, row, velColDescription);
            const wxString shown = velStripRowMark(value.GetString());
            days.push_back(shown == velDateDashes() + day.Format("%x") + velDateDashes()
                               ? "input row on " + day.FormatISODate()
                               : "input row showing " + shown);
        }
        return days;
    }

    /// The rows of the journal's entries from the first day to the last, in date order, then
    /// its input row on a day of them, as rowDays gives them.
    std::vector<wxString> expectedRows(velJrn& journal, const wxDateTime& first,
                                       const wxDateTime& last) const
    {
        std::vector<wxString> days;
        velArticleObjContainer& entries = journal.getCore()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
        {
            const wxDateTime& day = entries[i].valueDate;
            if (entries[i].hasMouvements() && !day.IsEarlierThan(first) &&
                (day.IsEarlierThan(last) || day.IsSameDate(last)))
                days.push_back(day.FormatISODate());
        }
        std::stable_sort(days.begin(), days.end());
        // The input row takes the working date, the day "to:" shows.
        days.push_back("input row on " + endPicker()->GetValue().FormatISODate());
        return days;
    }

    /// The period the pickers, the exercise and the reports show: one within one exercise,
    /// from the opening balance's day on.
    void expectOnePeriod(const wxDateTime& first, const wxDateTime& last)
    {
        EXPECT_TRUE(velWithinOneExercise(startPicker()->GetValue(), endPicker()->GetValue()));
        EXPECT_FALSE(velBeforeOpeningDay(startPicker()->GetValue(), module->firstBalanceDate()));
        expectTheReportsShowThePickersPeriod(first, last);
    }
};

// A document made by "Nouveau" from the model's template, with the dozen entries of a company's
// first year in its first journal; the company's opening balance is typed in the window.
class velNewCompanyStatements : public velPeriodNewWindow
{
public:
    /// A TAFIRE row as the page shows it: the uses and resources of N, then of N-1.
    struct TafireRow
    {
        wxString uses, resources, oldUses, oldResources;
    };
    using TafireRows = std::map<wxString, TafireRow>;

protected:
    // The columns of the sheet take their widths from the screen's, as the program's start
    // sets them.
    void SetUp() override
    {
        velSetScreenWidth(1366);
        velPeriodNewWindow::SetUp();
    }
    void TearDown() override
    {
        velPeriodNewWindow::TearDown();
        velSetScreenWidth(m_screenWidth);
    }
    const int m_screenWidth = velScreenWidth;

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/first.kadu";
        EXPECT_TRUE(velWriteNewDocument(velSystem("SYSCOHADA_CG", "SYSCOHADA_SN"),
                                        VEL_PROGRAM_DIR "/instances", path));
        wxString text;
        EXPECT_TRUE(velReadKaduFile(path, text));
        EXPECT_FALSE(text.Contains("date_cloture"));
        const auto document = velParseXml(text);
        wxXmlNode* journal = velFirstElement(document->GetRoot(), "journal_auxiliaire");
        EXPECT_NE(journal, nullptr);
        if (journal)
            for (const velArticle& entry : firstYear())
                journal->AddChild(entry.toXml());
        if (wxXmlNode* balances = velFirstElement(document->GetRoot(), "balances"))
            addOpening(*balances);
        EXPECT_TRUE(velWriteDocumentText(velXmlText(*document), path));
        return path;
    }

    /// The entries of the company's first year, in the document's first journal.
    virtual std::vector<velArticle> firstYear() const { return velCompanyFirstYear(); }
    /// The opening the document holds before the window opens: none, typed in the window.
    virtual void addOpening(wxXmlNode&) const {}

    static wxXmlNode* velFirstElement(wxXmlNode* node, const wxString& name)
    {
        for (wxXmlNode* child = node ? node->GetChildren() : nullptr; child;
             child = child->GetNext())
        {
            if (child->GetName() == name)
                return child;
            if (wxXmlNode* found = velFirstElement(child, name))
                return found;
        }
        return nullptr;
    }

    /// "Opening balances" clicked in the ribbon, the day typed, each account's amount typed
    /// into its column, then OK clicked.
    void typeOpening(const wxDateTime& opening,
                     const std::vector<std::pair<const char*, const char*>>& debits,
                     const std::vector<std::pair<const char*, const char*>>& credits)
    {
        const std::function<int(velFirstBalanceDlg*)> answer = [&](velFirstBalanceDlg* sheet) {
            wxDialog* dialog = sheet;
            dialog->Show();
            velRunUntil([&] { return dialog->IsShownOnScreen(); });
            wxTextCtrl* text = velTextPart(sheet->getDatePicker());
            text->SetFocus();
            velRunUntil([&] { return text->HasFocus(); }, 3000);
            text->SelectAll();
            simulator.Text(velDateAsShown(opening).utf8_str());
            velRunUntil([&] { return text->GetValue() == velDateAsShown(opening); }, 3000);
            for (const auto& [number, amount] : credits)
                typeAmount(sheet, number, velFirstBalanceSheet::creditColumn, amount);
            for (const auto& [number, amount] : debits)
                typeAmount(sheet, number, velFirstBalanceSheet::debitColumn, amount);
            const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
            simulator.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
            velRunFor(100);
            simulator.MouseClick();
            const bool accepted = velRunUntil([&] { return !dialog->IsShown(); }, 5000);
            EXPECT_TRUE(accepted);
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        };
        ASSERT_NO_FATAL_FAILURE(
            velAnswerRibbonCommand(*frame, simulator, "FIRST_BALANCE", answer));
        ASSERT_TRUE(module->firstBalanceDate().IsSameDate(opening));
    }

    /// The statements' entry of the navigation tree clicked; its page once it shows the
    /// TAFIRE's total row.
    wxWebView* showStatements()
    {
        auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
        EXPECT_NE(tree, nullptr);
        if (!tree)
            return nullptr;
        velReport* statements = module->getReportingManager()->getStatementsPage();
        const wxTreeItemId item = statements->getTreeItem().m_treeItem;
        tree->EnsureVisible(item);
        wxRect rect;
        EXPECT_TRUE(velRunUntil([&] { return tree->GetBoundingRect(item, rect, true); }, 3000));
        simulator.MouseMove(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
        velRunFor(100);
        simulator.MouseClick();
        wxWebView* view = statements->getWebView();
        EXPECT_TRUE(velRunUntil(
            [&] { return evaluate(view, "document.querySelector('#TAFIRE tr#control') !== null") ==
                         "true"; },
            30000));
        return view;
    }

    /// The TAFIRE's rows as the page shows them, by their code ("control" for the total row).
    static TafireRows tafire(wxWebView* view)
    {
        const wxString text = evaluate(
            view, "Array.from(document.querySelectorAll('#TAFIRE tr[id]')).map(r => r.id + '|' + "
                  "[3, 4, 5, 6].map(i => r.cells[i].textContent).join('|')).join(';')");
        TafireRows rows;
        for (const wxString& row : wxSplit(text, ';', '\0'))
        {
            const wxArrayString cells = wxSplit(row, '|', '\0');
            if (cells.size() == 5)
                rows[cells[0]] = {cells[1], cells[2], cells[3], cells[4]};
        }
        return rows;
    }

    /// The texts of the page's elements that the selector finds, one per line.
    static wxString texts(wxWebView* view, const wxString& selector)
    {
        return evaluate(view, "Array.from(document.querySelectorAll('" + selector +
                                  "')).map(e => e.textContent.trim()).join('\\n')");
    }

    // The editor open on a cell of the list; null when none is.
    static GtkWidget* cellEditor(wxDataViewCtrl* list)
    {
        GtkWidget* editor = nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(list->GtkGetTreeView()));
        for (GList* child = children; child; child = child->next)
            if (GTK_IS_ENTRY(child->data))
                editor = GTK_WIDGET(child->data);
        g_list_free(children);
        return editor;
    }

    // The account's cell of that column double-clicked, the amount typed, then Enter.
    void typeAmount(velFirstBalanceDlg* dialog, const wxString& number, int column,
                    const char* amount)
    {
        const std::vector<velFirstBalanceRow>& rows = dialog->getSheet().getRows();
        unsigned row = 0;
        while (row < rows.size() && rows[row].number != number)
            ++row;
        ASSERT_LT(row, rows.size()) << number;
        wxDataViewListCtrl* list = dialog->getList();
        const wxDataViewItem item = list->RowToItem(int(row));
        list->EnsureVisible(item, list->GetColumn(unsigned(column)));
        ASSERT_TRUE(velRunUntil([&] {
            const wxRect cell = list->GetItemRect(item, list->GetColumn(unsigned(column)));
            return !cell.IsEmpty() && list->GetClientRect().Contains(cell);
        }, 3000)) << number;
        velRunFor(300); // the scroll drawn
        const wxRect cell = list->GetItemRect(item, list->GetColumn(unsigned(column)));
        simulator.MouseMove(list->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2));
        velRunFor(100);
        simulator.MouseDblClick();
        ASSERT_TRUE(velRunUntil([&] { return cellEditor(list) != nullptr; }, 3000)) << number;
        simulator.Text(amount);
        simulator.Char(WXK_RETURN);
        // Shown grouped, as a loaded amount is.
        std::int64_t cents = 0;
        ASSERT_TRUE(velReadStoredCents(amount, &cents)) << amount;
        EXPECT_TRUE(velRunUntil([&] {
            return list->GetTextValue(row, unsigned(column)) == velCentsToCurrentLocale(cents);
        }, 3000)) << number << ' ' << list->GetTextValue(row, unsigned(column));
    }

    /// What the script's expression gives, read back through the page title.
    static wxString evaluate(wxWebView* view, const wxString& expression)
    {
        view->RunScript("document.title = 'v=' + (" + expression + ")");
        velRunUntil([&] { return view->GetCurrentTitle().StartsWith("v="); }, 5000);
        const wxString value = view->GetCurrentTitle().Mid(2);
        view->RunScript("document.title = ''");
        velRunUntil([&] { return view->GetCurrentTitle().empty(); }, 5000);
        return value;
    }
};
} // namespace
