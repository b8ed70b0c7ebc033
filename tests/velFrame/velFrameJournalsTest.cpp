// The journal commands clicked on the ribbon of a copy of the demonstration document, their
// dialogs typed in and answered with the keys and the pointer, the result read in the saved file.
#include "velFrame/velFrame.h"

#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velShownMessageBoxes.h"
#include "velTestXml.h"
#include "velAUI/velAuiNotebook.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrn.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/textctrl.h>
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

    /// Whether no dialog is open.
    bool none() const { return open.empty(); }

    /// The texts of the message boxes shown, in order, and their buttons and icons.
    std::vector<wxString> messages;
    std::vector<long> styles;
    /// The file that a file dialog is given, as the user picks it.
    wxString file;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            messages.push_back(box->GetMessage());
            styles.push_back(box->GetMessageDialogStyle());
        }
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

    /// Runs the loop, taking each step in turn once the one before has answered true, until
    /// the last has and no dialog is open any more. The steps run in the loops of the dialogs
    /// that the commands open, as the user's keys and clicks do.
    bool runSteps(const std::vector<std::function<bool()>>& steps)
    {
        size_t next = 0;
        const bool done = velRunUntil([&] {
            while (next < steps.size() && steps[next]())
                ++next;
            return next == steps.size() && dialogs.none();
        }, 30000);
        EXPECT_TRUE(done) << "stopped before step " << next;
        return done;
    }

    /// A step that waits for a dialog of that type, on the screen and active, and notes it.
    template <typename Dialog> std::function<bool()> dialogShown(Dialog*& noted)
    {
        return [&] {
            noted = dynamic_cast<Dialog*>(dialogs.shown());
            if (!noted)
                return false;
            if (noted->IsActive())
                return true;
            // Without a window manager a dialog may come without the keyboard: the user clicks
            // its banner.
            const wxRect rect = noted->GetScreenRect();
            const wxPoint banner = rect.GetPosition() + wxPoint(rect.width / 2, 8);
            if (wxGetMousePosition() != banner)
                simulator.MouseMove(banner);
            else
                simulator.MouseClick();
            return false;
        };
    }

    /// A step that waits for the keyboard in the dialog's text field, clicking it when needed.
    std::function<bool()> fieldFocused(wxDialog*& dialog)
    {
        return [this, &dialog] {
            wxTextCtrl* field = velTextPart(dialog);
            if (!field || field->HasFocus())
                return field != nullptr;
            const wxRect rect = field->GetScreenRect();
            const wxPoint middle = rect.GetPosition() + rect.GetSize() / 2;
            if (wxGetMousePosition() != middle)
                simulator.MouseMove(middle);
            else
                simulator.MouseClick();
            return false;
        };
    }

    /// A step that presses the key.
    std::function<bool()> press(int key)
    {
        return [this, key] {
            simulator.Char(key);
            return true;
        };
    }

    /// Clicks the ribbon's command, then reads the dialog it opens once active, then presses
    /// Escape on it.
    void inspect(const char* command, const std::function<void(wxDialog*)>& read)
    {
        SCOPED_TRACE(command);
        ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, command));
        wxDialog* shown = nullptr;
        runSteps({dialogShown(shown),
                  [&] {
                      read(shown);
                      return true;
                  },
                  press(WXK_ESCAPE)});
    }

    /// Steps that click the text field, type the text over what it holds, then press Enter.
    std::vector<std::function<bool()>> typeInto(wxTextCtrl*& field, const wxString& text)
    {
        return {[this, &field] {
                    const wxRect rect = field->GetScreenRect();
                    simulator.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
                    simulator.MouseClick();
                    return true;
                },
                [this, &field] {
                    if (!field->HasFocus())
                        return false;
                    simulator.Char('a', wxMOD_CONTROL);
                    return true;
                },
                [this, text] {
                    simulator.Text(text.utf8_str());
                    return true;
                },
                [&field, text] { return field->GetValue() == text; }, press(WXK_RETURN)};
    }

    /// A click on the notebook's tab of the journal's page; the page is in front then.
    void clickTab(velJrn* page)
    {
        wxAuiTabCtrl* tabs = nullptr;
        int index = -1;
        wxPoint point = wxDefaultPosition;
        // Read once the tabs are laid out.
        velRunUntil([&] {
            if (!frame->getNotebook()->FindTab(page, &tabs, &index))
                return false;
            const wxRect rect = tabs->GetPage(size_t(index)).rect;
            if (rect.IsEmpty() || !tabs->IsShownOnScreen())
                return false;
            point = tabs->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2);
            return true;
        }, 5000);
        ASSERT_NE(point, wxDefaultPosition) << page->getName();
        simulator.MouseMove(point);
        ASSERT_TRUE(velRunUntil([&] { return wxGetMousePosition() == point; }, 5000));
        simulator.MouseClick();
        ASSERT_TRUE(velRunUntil(
            [&] { return frame->getCurrentPage() == page && !wxWindow::GetCapture(); }, 3000))
            << page->getName();
    }

    /// The page of the journal of that name, shown in its tab.
    velJrn* showJournal(const wxString& name)
    {
        for (velJrnCore* core : module->getJournal()->getPages())
            if (core->getName() == name && module->showJournal(core))
            {
                velJrn* page = module->getJournalPage(core);
                velRunUntil([&] { return page && page->IsShownOnScreen(); }, 5000);
                return page;
            }
        return nullptr;
    }

    /// The names of the journals of that special type in the saved file.
    wxArrayString savedJournals(const wxString& type)
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(dir.path() + "/Sahel.kadu", text));
        const std::unique_ptr<wxXmlDocument> saved = velParseXml(text);
        wxArrayString names;
        std::vector<const wxXmlNode*> pending{saved->GetRoot()};
        while (!pending.empty())
        {
            const wxXmlNode* node = pending.back();
            pending.pop_back();
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                pending.push_back(child);
            if (node->GetName() == "journal_auxiliaire" &&
                node->GetAttribute("special_type") == type &&
                node->GetAttribute("budget") == "false")
                names.Add(node->GetAttribute("nom"));
        }
        names.Sort();
        return names;
    }

    /// Saves the document with Ctrl+S.
    void save()
    {
        frame->getDocument()->Modify(true);
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        simulator.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(velRunUntil([&] { return !frame->getDocument()->IsModified(); }, 5000));
    }

    static wxArrayString listed(wxComboBox* list)
    {
        wxArrayString items;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.Add(list->GetString(i));
        return items;
    }

    velValueScope<wxString> lastJournal{velLastJournalName, wxString()};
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
              (std::vector<wxString>{wxString::Format(
                  velTranslate("The name \"%s\" is taken by the journal \"%s\". Please try "
                               "again with another name."),
                  bank, bank)}));
    EXPECT_EQ(book->getPages().size(), journals);

    const wxString question = wxString::Format(
        velTranslate("The %d entries of the journal \"%s\" will be lost. This operation is "
                     "irreversible. Do you want to continue?"),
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
        // Yes and No, No the default.
        EXPECT_EQ(dialogs.styles.back() & (wxYES_NO | wxCANCEL | wxNO_DEFAULT),
                  wxYES_NO | wxNO_DEFAULT);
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

// "Renommer un journal" offers every journal but the SIG journal; a name taken is refused with
// the dialog kept open as typed, and names the journal that has it; the SIG journal's names in
// both languages are refused to "Ajouter un journal". The saved file keeps the SIG journal's name.
TEST_P(velJournalCommands, TheSigJournalKeepsItsNamesAndARefusedNameKeepsTheDialog)
{
    velJournal* book = module->getJournal();
    ASSERT_NE(book->getSigJrn(), nullptr);
    const wxString sig = book->getSigJrn()->getName();
    const wxString bank = wxS("Journal de banque");
    const wxString cash = wxS("Journal de caisse");
    size_t cashEntries = 0;
    for (velJrnCore* page : book->getPages())
        if (page->getName() == cash)
            cashEntries = page->savedEntries().size();
    ASSERT_GT(cashEntries, 0u);

    velShownMessageBoxes boxes; // messages shown in boxes
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "RENAME_JOURNAL"));
    wxDialog* rename = nullptr;
    wxComboBox* list = nullptr;
    wxTextCtrl* name = nullptr;
    wxArrayString offered;
    std::vector<std::function<bool()>> steps{
        dialogShown(rename), [&] {
            list = dynamic_cast<wxComboBox*>(rename->FindWindow("comboBox"));
            name = dynamic_cast<wxTextCtrl*>(rename->FindWindow("text"));
            if (!list || !name)
                return false;
            offered = listed(list);
            EXPECT_TRUE(list->SetStringSelection(cash));
            return true;
        }};
    // A name taken, typed with Enter: the refusal, answered with Enter, then the dialog again
    // with the name typed; another name, and the dialog closes.
    for (const auto& step : typeInto(name, wxS("journal de BANQUE")))
        steps.push_back(step);
    const size_t before = dialogs.messages.size();
    steps.push_back([&] { return dynamic_cast<wxMessageDialog*>(dialogs.shown()) != nullptr; });
    steps.push_back(press(WXK_RETURN));
    steps.push_back([&] {
        if (dialogs.shown() != rename || !rename->IsActive())
            return false;
        EXPECT_EQ(name->GetValue(), wxS("journal de BANQUE"));
        EXPECT_EQ(list->GetStringSelection(), cash);
        return true;
    });
    for (const auto& step : typeInto(name, wxS("Caisse centrale")))
        steps.push_back(step);
    ASSERT_TRUE(runSteps(steps));
    EXPECT_EQ(offered.Index(sig), wxNOT_FOUND) << sig;
    EXPECT_NE(offered.Index(bank), wxNOT_FOUND);
    EXPECT_EQ(offered.size() + 1, book->getJournalsList(true).size());
    ASSERT_EQ(dialogs.messages.size(), before + 1);
    EXPECT_EQ(dialogs.messages.back(),
              wxString::Format(velTranslate("The name \"%s\" is taken by the journal \"%s\". "
                                            "Please try again with another name."),
                               wxS("journal de BANQUE"), bank));
    EXPECT_TRUE(book->exist(wxS("Caisse centrale")));
    EXPECT_FALSE(book->exist(cash));

    // The SIG journal's name in either language, typed as a new journal's.
    for (const wxString& typed :
         {wxString(wxS("Journal des Soldes Significatifs de Gestion")),
          wxString(wxS("significant management balances journal"))})
    {
        SCOPED_TRACE(typed);
        ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "NEW_JOURNAL"));
        wxDialog* asked = nullptr;
        const size_t shown = dialogs.messages.size();
        ASSERT_TRUE(runSteps({dialogShown(asked), fieldFocused(asked),
                              [&] {
                                  simulator.Text(typed.utf8_str());
                                  return true;
                              },
                              [&] { return velTextPart(asked)->GetValue() == typed; },
                              press(WXK_RETURN),
                              [&] { return dynamic_cast<wxMessageDialog*>(dialogs.shown()); },
                              press(WXK_RETURN)}));
        ASSERT_EQ(dialogs.messages.size(), shown + 1);
        EXPECT_EQ(dialogs.messages.back(),
                  wxString::Format(velTranslate("The name \"%s\" is taken by the journal "
                                                "\"%s\". Please try again with another name."),
                                   typed, sig));
    }

    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(savedJournals("sig"),
              wxArrayString(1, wxS("Journal des Soldes Significatifs de Gestion")));
    EXPECT_EQ(savedEntries(wxS("Caisse centrale")), cashEntries);
    EXPECT_EQ(savedEntries(cash), 0u);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The journal whose page is in front, brought there by a click on its tab, is the one that
// "Nouvelle écriture" and "Supprimer un journal" propose; "Renommer un journal" proposes the
// journal last chosen. With the SIG journal in front, which no entry is typed into and which
// cannot be deleted, both propose the journal last chosen.
TEST_P(velJournalCommands, TheJournalInFrontIsProposed)
{
    const wxString bank = wxS("Journal de banque");
    const wxString cash = wxS("Journal de caisse");
    velJournal* book = module->getJournal();
    frame->clicCloseAllBtn();
    velJrn* bankPage = showJournal(bank);
    ASSERT_NE(bankPage, nullptr);
    velJrn* sigPage = showJournal(book->getSigJrn()->getName());
    ASSERT_NE(sigPage, nullptr);
    velLastJournalName = cash;

    struct Case
    {
        velJrn* front;
        wxString entry;    // the journal "Nouvelle écriture" proposes
        wxString deletion; // the journal "Supprimer un journal" proposes
    } cases[] = {{bankPage, bank, bank}, {sigPage, cash, cash}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.front->getName());
        ASSERT_NO_FATAL_FAILURE(clickTab(c.front));
        ASSERT_NO_FATAL_FAILURE(inspect("SAISIR_PIECE", [&](wxDialog* dialog) {
            auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(velChosenJournal(entry->getJournalChoice()), c.entry);
        }));
        for (const char* command : {"DELETE_JOURNAL", "RENAME_JOURNAL"})
            ASSERT_NO_FATAL_FAILURE(inspect(command, [&](wxDialog* dialog) {
                auto* list = dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"));
                ASSERT_NE(list, nullptr);
                EXPECT_EQ(list->GetStringSelection(),
                          wxString(command) == "DELETE_JOURNAL" ? c.deletion : cash);
            }));
    }
    EXPECT_EQ(book->getPages().size(), book->getJournalsList(true).size());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A journal of a 200-character name does not widen "Nouvelle écriture" and the journal dialogs:
// their lists show it cut with an ellipsis, and the journal chosen is the whole one; its page in
// front, both propose it.
TEST_P(velJournalCommands, ALongJournalNameKeepsTheDialogsWidths)
{
    wxString longName = wxS("Journal des ventes de la succursale");
    while (longName.length() < 200)
        longName += wxS(" de Dakar");
    longName.Truncate(200);

    velShownMessageBoxes boxes; // messages shown in boxes
    std::map<wxString, int> widths;
    const char* const commands[] = {"SAISIR_PIECE", "DELETE_JOURNAL", "RENAME_JOURNAL"};
    for (const char* command : commands)
        ASSERT_NO_FATAL_FAILURE(
            inspect(command, [&](wxDialog* dialog) { widths[command] = dialog->GetSize().x; }));

    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "NEW_JOURNAL"));
    wxDialog* asked = nullptr;
    ASSERT_TRUE(runSteps({dialogShown(asked), fieldFocused(asked),
                          [&] {
                              simulator.Text(longName.utf8_str());
                              return true;
                          },
                          [&] { return velTextPart(asked)->GetValue() == longName; },
                          press(WXK_RETURN)}));
    frame->clicCloseAllBtn();
    velJrn* page = showJournal(longName);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickTab(page));

    wxString label;
    for (const char* command : commands)
        ASSERT_NO_FATAL_FAILURE(inspect(command, [&](wxDialog* dialog) {
            // Never past the screen, and hardly wider than with short names.
            EXPECT_LT(dialog->GetSize().x, wxGetDisplaySize().x);
            EXPECT_LE(dialog->GetSize().x, widths[command] + 200);
            auto* list = dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"));
            if (list && wxString(command) == "DELETE_JOURNAL")
            {
                EXPECT_EQ(list->GetStringSelection(), label);
            }
            if (auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog))
            {
                EXPECT_EQ(velChosenJournal(entry->getJournalChoice()), longName);
                label = entry->getJournalChoice()->GetStringSelection();
            }
        }));
    EXPECT_LT(label.length(), longName.length());
    EXPECT_TRUE(label.Contains("...")) << label;

    EXPECT_TRUE(module->getJournal()->exist(longName));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, velJournalCommands, testing::Values("fr_FR", "en_US"));
} // namespace
