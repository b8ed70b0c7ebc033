// The main window in one language: its texts go through the catalogue, and the toolkit's own
// texts (stock buttons, prompts, the search field's hint) come from the toolkit's catalogue that
// the program folder's "locales" holds.
#include "velAUI/velAuiNotebook.h"
#include "velDemonstrationWindow.h"
#include "velDocument.h"
#include "velGuiWait.h"
#include "velProjectApp.h"
#include "velTreeBookBase.h"

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/dataview.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/translation.h>
#include <wx/treectrl.h>

#include <map>
#include <set>

namespace
{
// The texts of one language file, by key.
std::map<wxString, wxString> velLanguageTable(const wxString& language)
{
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velValueScope<wxString> current{velCurrentLanguage, language};
    velCwdScope cwd;
    updateTranslations();
    std::map<wxString, wxString> texts;
    for (const auto& entry : velTranslations)
        texts[entry.first] = entry.second;
    return texts;
}

// A text a window shows, and where.
struct velShownText
{
    wxString text;
    wxString where;
};

void velAddText(std::vector<velShownText>& texts, const wxString& text, const wxString& where)
{
    const wxString plain = wxStripMenuCodes(text).Trim().Trim(false);
    if (!plain.empty())
        texts.push_back({plain, where});
}

void velAddTreeItems(std::vector<velShownText>& texts, wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    velAddText(texts, tree->GetItemText(item), "tree item");
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie))
        velAddTreeItems(texts, tree, child);
}

// The program's own texts of the window and its children: labels, page names, column titles,
// hints and tree items.
void velCollectTexts(wxWindow* window, std::vector<velShownText>& texts)
{
    const wxString kind = window->GetClassInfo()->GetClassName();
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        velAddText(texts, label->GetLabel(), kind);
    else if (auto* button = dynamic_cast<wxAnyButton*>(window))
        velAddText(texts, button->GetLabel(), kind);
    else if (auto* search = dynamic_cast<wxSearchCtrl*>(window))
        velAddText(texts, search->GetDescriptiveText(), "search hint");
    else if (auto* view = dynamic_cast<wxDataViewCtrl*>(window))
        for (unsigned i = 0; i < view->GetColumnCount(); ++i)
            velAddText(texts, view->GetColumn(i)->GetTitle(), "column title");
    else if (auto* tree = dynamic_cast<wxTreeCtrl*>(window))
        velAddTreeItems(texts, tree, tree->GetRootItem());
    else if (auto* page = dynamic_cast<wxRibbonPage*>(window))
        velAddText(texts, page->GetLabel(), "ribbon page");
    else if (auto* panel = dynamic_cast<wxRibbonPanel*>(window))
        velAddText(texts, panel->GetLabel(), "ribbon panel");
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window))
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            velAddText(texts, book->GetPageText(i), kind + " page");
    for (wxWindow* child : window->GetChildren())
        velCollectTexts(child, texts);
}

// Every attribute value and text of the document: what the document names is no interface text.
void velCollectData(const wxXmlNode* node, std::set<wxString>& data)
{
    for (; node; node = node->GetNext())
    {
        data.insert(wxString(node->GetContent()).Trim().Trim(false));
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            data.insert(a->GetValue());
        velCollectData(node->GetChildren(), data);
    }
}

class velOneLanguage : public velDemonstrationWindow, public testing::WithParamInterface<const char*>
{
protected:
    wxLocale locale; // the toolkit's language, as the program sets it; restored after
    velValueScope<wxString> language{velCurrentLanguage, GetParam()};

    wxString interfaceLanguage() const override { return GetParam(); }

    void SetUp() override
    {
        // The search field takes its hint when it is made: the toolkit's language comes first.
        velInitToolkitValues(); // the column widths, as the program has them
        velCurrentLanguage = GetParam();
        velAppDir = VEL_PROGRAM_DIR;
        velSetUpToolkitLanguage(locale);
        velDemonstrationWindow::SetUp();
    }
};

// Under one language, a text is flagged when it is a catalogue key that this language writes
// otherwise (the text skipped the catalogue), or when it is the other language's text of a key
// (the other language shows through). Texts that are also this language's text of some key,
// and texts the document itself holds (journal and account names), are never flagged.
TEST_P(velOneLanguage, EveryWindowTextComesFromItsLanguage)
{
    const wxString other = wxString(GetParam()) == "fr_FR" ? "en_US" : "fr_FR";
    const std::map<wxString, wxString> own = velLanguageTable(GetParam());
    const std::map<wxString, wxString> foreign = velLanguageTable(other);
    ASSERT_GT(own.size(), 100u);
    std::set<wxString> ownTexts;
    for (const auto& entry : own)
        ownTexts.insert(entry.second);
    std::map<wxString, wxString> foreignKeyOf; // the other language's text -> its key
    for (const auto& entry : foreign)
        foreignKeyOf[entry.second] = entry.first;
    std::set<wxString> data;
    velCollectData(manager->GetCurrentDocument()
                       ? dynamic_cast<velDocument*>(manager->GetCurrentDocument())
                             ->getFileFormat()
                             .getDocument()
                             .GetRoot()
                       : nullptr,
                   data);

    // Each journal page and each report's page is shown once, with its panels.
    frame->Show();
    frame->SetSize(1200, 700);
    velTreeBookBase* tree = frame->getTreeBook();
    ASSERT_NE(tree, nullptr);
    for (size_t i = 0; i < frame->getNotebook()->GetPageCount(); ++i)
    {
        frame->getNotebook()->SetSelection(i);
        velRunFor(50);
    }

    std::vector<velShownText> texts;
    velCollectTexts(frame, texts);
    ASSERT_GT(texts.size(), 50u);
    std::set<wxString> faults;
    for (const velShownText& shown : texts)
    {
        if (ownTexts.count(shown.text) || data.count(shown.text))
            continue;
        const auto key = own.find(shown.text);
        if (key != own.end())
            faults.insert(shown.where + ": the key \"" + shown.text + "\" untranslated");
        else if (foreignKeyOf.count(shown.text))
            faults.insert(shown.where + ": \"" + shown.text + "\", the " + other +
                             " text of \"" + foreignKeyOf[shown.text] + "\"");
    }
    wxString lines;
    for (const wxString& fault : faults)
        lines << "\n" << fault;
    EXPECT_TRUE(faults.empty()) << lines;
}

INSTANTIATE_TEST_SUITE_P(velBothLanguages, velOneLanguage, testing::Values("fr_FR", "en_US"));

// The toolkit's catalogue lies in the program folder and is the one taken: its texts of the
// stock buttons, the save prompt and the search hint are French under a French interface.
TEST(velToolkitLanguage, TheProgramFolderHoldsTheToolkitsFrenchCatalogue)
{
    const wxString catalogue = VEL_PROGRAM_DIR "/locales/fr/LC_MESSAGES/wxstd-3.2.mo";
    ASSERT_TRUE(wxFileExists(catalogue)) << catalogue;

    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velValueScope<wxString> language{velCurrentLanguage, "fr_FR"};
    {
        wxLocale locale;
        velSetUpToolkitLanguage(locale);
        EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Annuler");
        EXPECT_EQ(wxGetStockLabel(wxID_SAVE, wxSTOCK_NOFLAGS), "Enregistrer");
        EXPECT_NE(wxGetTranslation("Search"), "Search");
        EXPECT_NE(wxGetTranslation("Do you want to save changes to %s?"),
                  "Do you want to save changes to %s?");
    }
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Cancel");
}

// A gettext catalogue of the texts, with its header.
std::string velCatalogue(const std::vector<std::pair<std::string, std::string>>& texts)
{
    const auto put32 = [](std::string& bytes, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    std::vector<std::pair<std::string, std::string>> all = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"}};
    all.insert(all.end(), texts.begin(), texts.end());
    const std::uint32_t count = std::uint32_t(all.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t at = translations + 8 * count;
    std::string head;
    for (const std::uint32_t value : {0x950412deu, 0u, count, originals, translations, 0u, at})
        put32(head, value);
    std::string tables[2];
    std::string strings;
    for (int side = 0; side < 2; ++side)
        for (const auto& text : all)
        {
            const std::string& s = side == 0 ? text.first : text.second;
            put32(tables[side], std::uint32_t(s.size()));
            put32(tables[side], at);
            strings += s + '\0';
            at += std::uint32_t(s.size() + 1);
        }
    return head + tables[0] + tables[1] + strings;
}

// The toolkit looks in the program folder's "locales" for the catalogue of the language.
TEST(velToolkitLanguage, TheProgramFolderIsAmongTheLookupFolders)
{
    velScratchDir program;
    program.write("locales/fr/LC_MESSAGES/fr.mo", velCatalogue({{"Shown by a test", "Vu"}}));
    velValueScope<wxString> appDir{velAppDir, program.path()};
    velValueScope<wxString> language{velCurrentLanguage, "fr_FR"};
    wxLocale locale;
    velSetUpToolkitLanguage(locale);
    EXPECT_EQ(wxGetTranslation("Shown by a test"), "Vu");
}
} // namespace
