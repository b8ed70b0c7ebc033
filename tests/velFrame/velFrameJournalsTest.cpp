// The journal commands clicked on the ribbon of a copy of the demonstration document, their
// dialogs typed in and answered with the keys and the pointer, the result read in the saved file.
#include "velFrame/velFrame.h"

#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velShownMessageBoxes.h"
#include "velTestXml.h"
#include "veljournal/velJournal.h"

#include <gtest/gtest.h>
#include <functional>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

namespace
{
// The dialog on the screen, the last shown first.
class velOpenDialogs : public wxModalDialogHook
{
public:
    velOpenDialogs() { Register(); }
    ~velOpenDialogs() override { Unregister(); }

    /// The dialog shown last and still open, once it is mapped on the screen; null otherwise.
    wxDialog* shown() const
    {
        if (open.empty())
            return nullptr;
        auto* widget = static_cast<GtkWidget*>(open.back()->GetHandle());
        return widget && gtk_widget_get_mapped(widget) ? open.back() : nullptr;
    }

    /// The texts of the message boxes shown, in order.
    std::vector<wxString> messages;
    /// The file that a file dialog is given, as the user picks it.
    wxString file;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            messages.push_back(box->GetMessage());
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
        {
            files->SetPath(file);
            // GTK's chooser takes the file once its folder is read.
            EXPECT_TRUE(velRunUntil([&] { return files->GetPath() == file; }, 5000));
            return wxID_OK;
        }
        open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
    }

private:
    std::vector<wxDialog*> open;
};

class velJournalCommands : public velDemonstrationWindow,
                           public testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override { return GetParam(); }

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    }

    /// Clicks the pointer on the middle of the dialog's button of that id.
    void clickButton(wxDialog* dialog, int id)
    {
        wxWindow* button = dialog->FindWindow(id);
        ASSERT_NE(button, nullptr);
        const wxRect rect = button->GetScreenRect();
        const wxPoint point = rect.GetPosition() + rect.GetSize() / 2;
        simulator.MouseMove(point);
        ASSERT_TRUE(velRunUntil([&] { return wxGetMousePosition() == point; }, 5000));
        velRunFor(100);
        simulator.MouseClick();
    }

    /// Runs the loop until done() holds, each message box that comes meanwhile answered by the
    /// key as the user does.
    bool runAnswering(const std::function<bool()>& done, int key = WXK_RETURN)
    {
        size_t answered = dialogs.messages.size();
        return velRunUntil([&] {
            if (dynamic_cast<wxMessageDialog*>(dialogs.shown()) &&
                answered < dialogs.messages.size())
            {
                answered = dialogs.messages.size();
                simulator.Char(key);
            }
            return done();
        });
    }

    /// The number of entries that the saved file holds in the journals of that stored name.
    size_t savedEntries(const wxString& journal)
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(dir.path() + "/Sahel.kadu", text));
        const std::unique_ptr<wxXmlDocument> saved = velParseXml(text);
        size_t count = 0;
        std::vector<const wxXmlNode*> pending{saved->GetRoot()};
        while (!pending.empty())
        {
            const wxXmlNode* node = pending.back();
            pending.pop_back();
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                pending.push_back(child);
            if (node->GetName() == "article" && node->GetParent()->GetAttribute("nom") == journal)
                ++count;
        }
        return count;
    }

    wxUIActionSimulator simulator;
    velOpenDialogs dialogs;
};

// "Journal de banque " typed as a new journal's name is refused as taken; the deletion of the
// bank journal, its question answered by Enter or Escape, keeps it and its entries, and the
// question counts them.
TEST_P(velJournalCommands, ALookAlikeNameIsRefusedAndEnterOrEscapeKeepsTheJournal)
{
    const wxString bank = wxS("Journal de banque");
    velJournal* book = module->getJournal();
    velJrnCore* bankPage = nullptr;
    for (velJrnCore* page : book->getPages())
        if (page->getName() == bank)
            bankPage = page;
    ASSERT_NE(bankPage, nullptr);
    const size_t entries = bankPage->savedEntries().size();
    ASSERT_GT(entries, 1u);
    const size_t journals = book->getPages().size();

    velShownMessageBoxes boxes; // messages shown in boxes
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "NEW_JOURNAL"));
    bool typed = false;
    // The refusal, read and closed with Enter.
    EXPECT_TRUE(runAnswering([&] {
        auto* asked = dynamic_cast<wxTextEntryDialog*>(dialogs.shown());
        if (asked && !typed && asked->IsActive())
        {
            typed = true;
            simulator.Text("Journal de banque ");
            simulator.Char(WXK_RETURN);
        }
        return typed && !dialogs.messages.empty() && !dialogs.shown();
    })) << (typed ? "no message came" : "the journal's name was not asked");
    EXPECT_EQ(dialogs.messages,
              (std::vector<wxString>{velTranslate(
                  "Another journal has the same name. Please try again with another name.")}));
    EXPECT_EQ(book->getPages().size(), journals);

    const wxString question = wxString::Format(
        velTranslate("The %d entries of %s will be lost. This operation is irreversible. Do you "
                     "want to continue?"),
        int(entries), bank);
    for (int key : {WXK_RETURN, WXK_ESCAPE})
    {
        SCOPED_TRACE(key);
        const size_t shown = dialogs.messages.size();
        ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "DELETE_JOURNAL"));
        bool picked = false;
        // The question, answered by the key alone.
        EXPECT_TRUE(runAnswering([&] {
            wxDialog* choice = dialogs.shown();
            auto* list = choice ? dynamic_cast<wxComboBox*>(choice->FindWindow("comboBox"))
                                : nullptr;
            if (list && !picked)
            {
                picked = true;
                EXPECT_TRUE(list->SetStringSelection(bank));
                clickButton(choice, wxID_OK);
            }
            return picked && dialogs.messages.size() > shown && !dialogs.shown();
        }, key)) << "no question came";
        EXPECT_EQ(dialogs.messages.back(), question);
        EXPECT_EQ(book->getPages().size(), journals);
    }

    // An import naming the bank journal in other letters and blanks adds to it.
    dialogs.file = dir.write("releve.txt", "2025-03-11;6011;10;D;Releve-79;Remise;RB-79; journal "
                                           "de BANQUE \n"
                                           "2025-03-11;4011;10;C;Releve-79;Remise;RB-79; journal "
                                           "de BANQUE \n");
    const size_t before = dialogs.messages.size();
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "IMPORT_ECRITURES"));
    EXPECT_TRUE(runAnswering([&] { return dialogs.messages.size() > before && !dialogs.shown(); }))
        << "no summary came";
    EXPECT_TRUE(dialogs.messages.back().Contains(wxString::Format(
        velTranslate("Entries imported: %d, journals: %d, new journals: %d."), 1, 1, 0)))
        << dialogs.messages.back();
    EXPECT_EQ(book->getPages().size(), journals);
    EXPECT_EQ(bankPage->savedEntries().size(), entries + 1);

    // Every journal written from memory.
    frame->getDocument()->Modify(true);
    ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    simulator.Char('S', wxMOD_CONTROL);
    EXPECT_TRUE(velRunUntil([&] { return !frame->getDocument()->IsModified(); }, 5000));
    EXPECT_EQ(savedEntries(bank), entries + 1);
    EXPECT_EQ(savedEntries(wxS("Journal de banque ")), 0u);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, velJournalCommands, testing::Values("fr_FR", "en_US"));
} // namespace
