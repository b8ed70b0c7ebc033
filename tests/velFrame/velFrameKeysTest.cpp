// The main window's keys, typed on the display into the demonstration document's window.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiNotebook.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velLogDialog.h"
#include "velDocumentFile.h"
#include "velFrame/velCageControl.h"
#include "velGuiWait.h"
#include "velPeriodForTests.h"
#include "velRibbonPoints.h"
#include "velTestXml.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/srchctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class velWindowKeys : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    }

    size_t entries(velJrn* page) const { return page->getCore()->getArticles().GetCount(); }

    void type(int key, int modifiers = wxMOD_NONE)
    {
        simulator.Char(key, modifiers);
        velRunFor(150);
    }

    wxUIActionSimulator simulator;
};

TEST_F(velWindowKeys, EditingKeysInTheSearchFieldEditItsText)
{
    auto* page = dynamic_cast<velJrn*>(frame->getCurrentPage());
    ASSERT_NE(page, nullptr);
    velCurrentArticle = &page->getCore()->getArticles()[0]; // an entry is selected
    velCurrentMouvement = nullptr;
    const size_t before = entries(page);
    wxSearchCtrl* field = frame->getCageControl()->searchCtrl;
    field->SetFocus();
    ASSERT_TRUE(velRunUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == frame; },
                            3000));
    simulator.Text("abc");
    velRunUntil([&] { return field->GetValue() == "abc"; }, 3000);
    type(WXK_HOME);
    type(WXK_DELETE);
    EXPECT_EQ(field->GetValue(), "bc");
    type(WXK_DELETE, wxMOD_SHIFT);
    EXPECT_EQ(entries(page), before);
    EXPECT_FALSE(manager->GetCurrentDocument()->IsModified());
}

TEST_F(velWindowKeys, CtrlWClosesOneTabCtrlShiftWEvery)
{
    velAuiNotebook* notebook = frame->getNotebook();
    module->openBal("Trial balance", false);
    const size_t tabs = notebook->GetPageCount();
    ASSERT_GE(tabs, 2u);
    frame->getNotebook()->GetPage(size_t(notebook->GetSelection()))->SetFocus();
    velRunFor(150);
    type('W', wxMOD_CONTROL);
    EXPECT_EQ(notebook->GetPageCount(), tabs - 1);
    type('W', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
}

TEST_F(velWindowKeys, ShiftDeleteAddsOneReversingEntry)
{
    auto* page = dynamic_cast<velJrn*>(frame->getCurrentPage());
    ASSERT_NE(page, nullptr);
    // The demonstration's year, so that its entries show; the first one selected.
    velPeriodValues period = velCurrentPeriodValues();
    period.userStartDate = wxDateTime(1, wxDateTime::Jan, 2025);
    period.exerciseStart = period.userStartDate;
    period.userLimitDate = wxDateTime(31, wxDateTime::Dec, 2025, 23);
    velSetPeriodForTests(period);
    frame->clicBtn(2180);
    page->getDataView()->SetFocus();
    velRunFor(150);
    page->selectItem(page->getModel()->GetItem(0));
    page->updateCurrent();
    ASSERT_NE(velCurrentArticle, nullptr);
    const size_t before = entries(page);
    type(WXK_DELETE, wxMOD_SHIFT);
    EXPECT_EQ(entries(page), before + 1);
    EXPECT_TRUE(manager->GetCurrentDocument()->IsModified());
}

// A copy of the demonstration document, in the demonstration's year, so that what the keys
// change can be saved and read back.
class velWindowKeysOnACopy : public velWindowKeys
{
protected:
    velValueScope<velArticle*> entry{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> line{velCurrentMouvement, nullptr};

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    void SetUp() override
    {
        velWindowKeys::SetUp();
        frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025));
        frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 12));
    }

    velJrn* journal(const wxString& name) const
    {
        for (velJrn* page : module->getJournalPages())
            if (page->getName() == name)
                return page;
        return nullptr;
    }

    /// Shows the journal's page and gives its entry view the focus.
    void show(velJrn* page)
    {
        ASSERT_TRUE(module->showJournal(page->getCore()));
        page->getDataView()->SetFocus();
        ASSERT_TRUE(velRunUntil(
            [&] { return wxWindow::FindFocus() == page->getDataView()->GetMainWindow(); }, 3000));
    }

    /// Moves the entry view's selection with the arrow keys down to the entry.
    void selectEntry(velJrn* page, const velArticle* wanted)
    {
        type(WXK_HOME);
        for (unsigned row = 0; row < page->getModel()->GetCount() && velCurrentArticle != wanted;
             ++row)
            type(WXK_DOWN);
        ASSERT_EQ(velCurrentArticle, wanted);
    }

    /// The first entry of the journal page on that day; null when none.
    static velArticle* entryOn(velJrn* page, const wxDateTime& day)
    {
        velArticleObjContainer& entries = page->getCore()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
            if (!entries[i].deleted && entries[i].valueDate.IsSameDate(day))
                return &entries[i];
        return nullptr;
    }

    /// The value dates of the saved file's entries of that label, journal by journal.
    std::vector<wxString> savedDates(const wxString& label)
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(dir.path() + "/Sahel.kadu", text));
        std::vector<wxString> found;
        const std::unique_ptr<wxXmlDocument> saved = velParseXml(text);
        std::vector<const wxXmlNode*> pending{saved->GetRoot()};
        while (!pending.empty())
        {
            const wxXmlNode* node = pending.back();
            pending.pop_back();
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                pending.push_back(child);
            if (node->GetName() == "article" && node->GetAttribute("label") == label &&
                node->GetAttribute("deleted") != "true")
                found.push_back(node->GetParent()->GetAttribute("nom") + " " +
                                node->GetAttribute("valueDate").Left(10));
        }
        return found;
    }
};

TEST_F(velWindowKeysOnACopy, CutThenPasteMovesAnEntryWithItsDay)
{
    velJrn* sales = journal("Journal des ventes");
    velJrn* bank = journal("Journal de banque");
    ASSERT_NE(sales, nullptr);
    ASSERT_NE(bank, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(sales));
    const wxDateTime day(15, wxDateTime::Apr, 2025);
    velArticle* sale = entryOn(sales, day);
    ASSERT_NE(sale, nullptr);
    ASSERT_EQ(sale->getStoredLabel(), "FV-2025-004");
    ASSERT_NO_FATAL_FAILURE(selectEntry(sales, sale));
    type('X', wxMOD_CONTROL);
    EXPECT_TRUE(sale->deleted);

    ASSERT_NO_FATAL_FAILURE(show(bank));
    const size_t bankEntries = entries(bank);
    type('V', wxMOD_CONTROL);
    ASSERT_EQ(entries(bank), bankEntries + 1);
    velArticle* moved = nullptr;
    for (size_t i = 0; i < entries(bank); ++i)
        if (bank->getCore()->getArticles()[i].getStoredLabel() == "FV-2025-004")
            moved = &bank->getCore()->getArticles()[i];
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->valueDate.IsSameDate(day)) << moved->valueDate.FormatISOCombined();
    EXPECT_FALSE(moved->validated);

    type('S', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return !manager->GetCurrentDocument()->IsModified(); }, 5000));
    EXPECT_EQ(savedDates("FV-2025-004"),
              std::vector<wxString>{wxS("Journal de banque 2025-04-15")});
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Enter in the tool panel's search field filters the journal page shown; Enter in the emptied
// field shows every entry again.
TEST_F(velWindowKeysOnACopy, EnterInTheSearchFieldFiltersTheJournalPage)
{
    velJrn* bank = journal("Journal de banque");
    ASSERT_NE(bank, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(bank));
    const unsigned shown = bank->getModel()->GetCount();
    ASSERT_GT(shown, 20u);
    wxSearchCtrl* field = frame->getCageControl()->searchCtrl;
    field->SetFocus();
    ASSERT_TRUE(velRunUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == frame; },
                            3000));
    simulator.Text("Loyer");
    velRunUntil([&] { return field->GetValue() == "Loyer"; }, 3000);
    ASSERT_EQ(field->GetValue(), "Loyer");
    type(WXK_RETURN);
    const unsigned filtered = bank->getModel()->GetCount();
    EXPECT_LT(filtered, shown);
    EXPECT_GT(filtered, 1u);
    std::vector<wxString> others;
    for (unsigned row = 0; row < filtered; ++row)
    {
        const velJrnRow* each = bank->getModel()->getRowOf(bank->getModel()->GetItem(row));
        ASSERT_NE(each, nullptr);
        if (each->entry->hasMouvements() && !each->entry->getLabel().Contains("Loyer"))
            others.push_back(each->entry->getLabel());
    }
    EXPECT_TRUE(others.empty()) << others.front();

    type(WXK_END);
    for (int i = 0; i < 5; ++i)
        type(WXK_BACK);
    ASSERT_EQ(field->GetValue(), "");
    type(WXK_RETURN);
    EXPECT_EQ(bank->getModel()->GetCount(), shown);
    EXPECT_FALSE(manager->GetCurrentDocument()->IsModified());
}

// Another program moves the folder, as a user's file manager does.
void velMoveFolder(const wxString& from, const wxString& to)
{
    std::string source = from.utf8_string();
    std::string target = to.utf8_string();
    char program[] = "mv";
    char* const argv[] = {program, &source[0], &target[0], nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "mv", nullptr, nullptr, argv, environ), 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The demonstration document opened by a name whose ".." follows a folder link, as the command
// line "vivovovorove lnk/../doc.kadu" started in the folder f gives it: f/lnk leads to a/sub, so
// the name is the document a/doc.kadu. Beside the link lies another document, f/doc.kadu.
class velWindowKeysThroughAFolderLink : public velWindowKeysOnACopy
{
protected:
    wxString folder;
    wxString besideLink;

    wxString documentPath() override
    {
        folder = dir.path() + "/f";
        EXPECT_TRUE(wxFileName::Mkdir(folder + "/a/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu",
                               folder + "/a/doc.kadu"));
        besideLink = folder + "/doc.kadu";
        EXPECT_TRUE(velWriteDocumentText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<velmora>"
                                         "<exercice designation_entreprise='Autre'/></velmora>\n",
                                         besideLink));
        EXPECT_EQ(symlink("a/sub", (folder + "/lnk").fn_str()), 0);
        return folder + "/lnk/../doc.kadu";
    }
};

// The link's folder is moved away while the document is open: a change and Ctrl+S are refused
// as for a folder that is not there, naming the document, and the document beside the link
// stays as it was, without a temporary file beside it.
TEST_F(velWindowKeysThroughAFolderLink, CtrlSIsRefusedOnceTheLinksFolderIsMoved)
{
    const wxString name = folder + "/lnk/../doc.kadu";
    ASSERT_EQ(manager->GetCurrentDocument()->GetFilename(), name);
    const std::string beside = velFileBytes(besideLink);
    ASSERT_NO_FATAL_FAILURE(velMoveFolder(folder + "/a", folder + "/moved"));

    velJrn* sales = journal("Journal des ventes");
    ASSERT_NE(sales, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(sales));
    velArticle* sale = entryOn(sales, wxDateTime(15, wxDateTime::Apr, 2025));
    ASSERT_NE(sale, nullptr);
    ASSERT_NO_FATAL_FAILURE(selectEntry(sales, sale));
    type('X', wxMOD_CONTROL);
    ASSERT_TRUE(manager->GetCurrentDocument()->IsModified());

    type('S', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return !log.texts(wxLOG_Error).empty(); }, 5000));
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"The file \"" + name +
                                    "\" could not be written.\nThe folder does not exist."});
    EXPECT_TRUE(manager->GetCurrentDocument()->IsModified());
    EXPECT_EQ(velFileBytes(besideLink), beside);
    for (const char* each : {"", "/moved", "/moved/sub"})
    {
        wxArrayString files;
        wxDir::GetAllFiles(folder + each, &files, "*.tmp", wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(files.empty()) << each;
    }
}

// Chooses the file in the import's file dialog; every other dialog shows as it comes.
class velFileChoice : public wxModalDialogHook
{
public:
    explicit velFileChoice(const wxString& path) : m_path(path) { Register(); }
    ~velFileChoice() override { Unregister(); }
    velFileChoice(const velFileChoice&) = delete;
    velFileChoice& operator=(const velFileChoice&) = delete;

    int asked = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return wxID_NONE;
        ++asked;
        files->SetPath(m_path);
        // GTK's chooser takes the file once its folder is read.
        EXPECT_TRUE(velRunUntil([&] { return files->GetPath() == m_path; }, 5000));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_path;
};

// The message box that GTK shows, mapped; null when none is.
GtkWidget* velShownMessageBox()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each; each = each->next)
        if (GTK_IS_MESSAGE_DIALOG(each->data) && gtk_widget_get_mapped(GTK_WIDGET(each->data)))
            found = GTK_WIDGET(each->data);
    g_list_free(windows);
    return found;
}

// The screen point at the middle of the box's OK button; wxDefaultPosition before it is laid
// out.
wxPoint velOkButtonPoint(GtkWidget* box)
{
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    GdkWindow* window = gtk_widget_get_window(box);
    if (!ok || !window || !gtk_widget_get_mapped(ok))
        return wxDefaultPosition;
    GtkAllocation size;
    gtk_widget_get_allocation(ok, &size);
    int x = 0, y = 0, left = 0, top = 0;
    if (size.width <= 1 || !gtk_widget_translate_coordinates(ok, box, 0, 0, &x, &y))
        return wxDefaultPosition;
    gdk_window_get_origin(window, &left, &top);
    return wxPoint(left + x + size.width / 2, top + y + size.height / 2);
}

// Ctrl+S typed right after an import from the ribbon, nothing clicked since the summary's OK:
// the file is written. The import's progress dialog disables the window on its way.
class velSaveAfterImport : public velWindowKeysOnACopy,
                           public testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override { return GetParam(); }
};

TEST_P(velSaveAfterImport, CtrlSRightAfterTheSummarysOkSaves)
{
    velJrn* bank = journal("Journal de banque");
    ASSERT_NE(bank, nullptr);
    ASSERT_NO_FATAL_FAILURE(show(bank));
    manager->GetCurrentDocument()->Modify(false);
    const wxString path = dir.write("releve.txt", "2025-03-11;6011;10;D;Releve-79;Remise;RB-79;"
                                                  "Journal de banque\n"
                                                  "2025-03-11;4011;10;C;Releve-79;Remise;RB-79;"
                                                  "Journal de banque\n");

    // The summary shown as the program shows its messages, its OK clicked with the pointer.
    velLogGui boxes;
    wxLog* capture = wxLog::SetActiveTarget(&boxes);
    wxString summary;
    bool clicked = false;
    bool missed = false;
    int ticks = 0;
    wxTimer clicker;
    clicker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* box = velShownMessageBox();
        // A click that did not close the box closes it otherwise: nothing waits for a user.
        if (box && clicked && ++ticks > 25)
        {
            missed = true;
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        }
        const wxPoint ok = box ? velOkButtonPoint(box) : wxDefaultPosition;
        if (clicked || ok == wxDefaultPosition)
            return;
        gchar* text = nullptr;
        g_object_get(box, "text", &text, nullptr);
        summary = wxString::FromUTF8(text ? text : "");
        g_free(text);
        clicked = true;
        simulator.MouseMove(ok);
        simulator.MouseClick();
    });
    clicker.Start(200);
    {
        velFileChoice files(path);
        wxRibbonBar* ribbon = frame->getRibbon();
        ASSERT_NE(ribbon, nullptr);
        const wxPoint tab = velRibbonTabPoint(*ribbon, velTranslate("Entries"));
        ASSERT_NE(tab, wxDefaultPosition);
        simulator.MouseMove(tab);
        simulator.MouseClick();
        ASSERT_TRUE(velRunUntil(
            [&] {
                const int shown = ribbon->GetActivePage();
                return shown >= 0 && ribbon->GetPage(shown)->GetLabel() == velTranslate("Entries");
            },
            3000));
        const wxPoint button = velRibbonButtonPoint(*frame, "IMPORT_ECRITURES");
        ASSERT_NE(button, wxDefaultPosition);
        simulator.MouseMove(button);
        simulator.MouseClick();
        EXPECT_TRUE(velRunUntil([&] { return clicked && !velShownMessageBox(); }, 20000));
        EXPECT_FALSE(missed);
        EXPECT_EQ(files.asked, 1);
    }
    clicker.Stop();
    wxLog::SetActiveTarget(capture);
    EXPECT_TRUE(summary.StartsWith(wxString::Format(velTranslate("Entries imported: %d, journals: "
                                                                 "%d, new journals: %d."),
                                                    1, 1, 0)))
        << summary;
    ASSERT_TRUE(manager->GetCurrentDocument()->IsModified());

    // Without a window manager, the window that had the keys before the box gets them back.
    ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    simulator.Char('S', wxMOD_CONTROL);
    EXPECT_TRUE(velRunUntil([&] { return !manager->GetCurrentDocument()->IsModified(); }, 5000));
    wxString text;
    EXPECT_TRUE(velReadKaduFile(dir.path() + "/Sahel.kadu", text));
    EXPECT_TRUE(text.Contains("Releve-79"));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, velSaveAfterImport, testing::Values("fr_FR", "en_US"));
} // namespace
