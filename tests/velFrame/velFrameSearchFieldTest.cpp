// The tool panel's search field over the demonstration's journal pages, in French, typed and
// clicked with the UI simulator: a page is filtered only on the text the field shows; emptied
// however the user empties it, every entry shows, and stays shown through Escape, "Actualiser"
// and a round trip through another tab. The find dialog's search is the field's.
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velSearchField.h"
#include "velShownMessageBoxes.h"
#include "velTreeBookBase.h"
#include "velTreeNode.h"

#include "velAUI/velAuiNotebook.h"
#include "velFrame/velCageControl.h"
#include "velSplitterWindow.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/fdrepdlg.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/filefn.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

namespace
{
using Texts = std::vector<wxString>;

// How the user takes the text out of the field, or types another over it.
enum class velEmptying
{
    selectAllBackSpace,
    selectAllDelete,
    selectAllCut,
    backSpaceByKey,
    otherTextTyped, // "Loyer" typed over the text searched for, without Enter
};

struct velSearchCase
{
    const char* name;
    velEmptying way;
    bool onOtherTab; // emptied while another journal page is shown
};

void PrintTo(const velSearchCase& each, std::ostream* os)
{
    *os << each.name;
}

class velSearchField : public velDemonstrationWindow,
                       public testing::WithParamInterface<velSearchCase>
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }
    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    wxUIActionSimulator simulator;
    velJrn* bank = nullptr;
    velJrn* cash = nullptr;
    wxSearchCtrl* search = nullptr;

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
        {
            if (each->getName() == wxS("Journal de banque"))
                bank = each;
            if (each->getName() == wxS("Journal de caisse"))
                cash = each;
        }
        ASSERT_NE(bank, nullptr);
        ASSERT_NE(cash, nullptr);
        for (velJrn* each : {cash, bank})
        {
            frame->showPage(each, each->getName(), wxString(), wxNullBitmap);
            velRunUntilPlaced(*each);
        }
        ASSERT_EQ(frame->getCurrentPage(), bank);
        search = frame->getCageControl()->searchCtrl;
    }

    // The references of the entries the page shows, the empty input entry aside.
    static Texts shown(velJrn* page)
    {
        Texts references;
        const velJrnRowTable& rows = page->getModel()->getTable();
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].kind == velJrnRowKind::entry && rows[row].entry->hasMouvements())
                references.push_back(rows[row].entry->getStoredReference());
        return references;
    }

    // Whether the page shows only entries that hold the text, and fewer than all.
    static bool filteredOn(velJrn* page, const wxString& text, size_t every)
    {
        const Texts now = shown(page);
        for (const wxString& reference : now)
            if (!reference.Lower().Contains(text.Lower()))
                return false;
        return !now.empty() && now.size() < every;
    }

    void clickAt(const wxPoint& screen)
    {
        simulator.MouseMove(screen);
        velRunFor(100);
        simulator.MouseClick();
        velRunFor(300);
    }

    void clickMiddle(wxWindow* window)
    {
        clickAt(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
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

    // The text typed into the search field, then Enter.
    void searchFor(const wxString& text)
    {
        clickMiddle(search);
        simulator.Char('a', wxMOD_CONTROL);
        simulator.Text(text.utf8_str());
        ASSERT_TRUE(velRunUntil([&] { return search->GetValue() == text; }, 3000));
        simulator.Char(WXK_RETURN);
    }

    // The field's text taken out, or another typed over it, with the keys of the way.
    void empty(velEmptying way)
    {
        clickMiddle(search);
        ASSERT_TRUE(velRunUntil([&] { return search->HasFocus(); }, 3000));
        switch (way)
        {
        case velEmptying::selectAllBackSpace:
            simulator.Char('a', wxMOD_CONTROL);
            simulator.Char(WXK_BACK);
            break;
        case velEmptying::selectAllDelete:
            simulator.Char('a', wxMOD_CONTROL);
            simulator.Char(WXK_DELETE);
            break;
        case velEmptying::selectAllCut:
            simulator.Char('a', wxMOD_CONTROL);
            simulator.Char('x', wxMOD_CONTROL);
            break;
        case velEmptying::backSpaceByKey:
            simulator.Char(WXK_END);
            for (size_t i = search->GetValue().length(); i > 0; --i)
                simulator.Char(WXK_BACK);
            break;
        case velEmptying::otherTextTyped:
            simulator.Char('a', wxMOD_CONTROL);
            simulator.Text("Loyer");
            break;
        }
        const wxString left = way == velEmptying::otherTextTyped ? wxS("Loyer") : wxString();
        ASSERT_TRUE(velRunUntil([&] { return search->GetValue() == left; }, 3000))
            << search->GetValue();
    }
};

TEST_P(velSearchField, APageIsFilteredOnlyOnTheTextTheFieldShows)
{
    const velSearchCase& way = GetParam();
    const Texts every = shown(bank);
    ASSERT_GT(every.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(searchFor("Encaissement"));
    ASSERT_TRUE(velRunUntil([&] { return filteredOn(bank, "Encaissement", every.size()); },
                            3000))
        << shown(bank).size();

    if (way.onOtherTab)
    {
        ASSERT_NO_FATAL_FAILURE(clickTab(cash));
    }
    ASSERT_NO_FATAL_FAILURE(empty(way.way));
    if (way.onOtherTab)
    {
        ASSERT_NO_FATAL_FAILURE(clickTab(bank));
    }
    EXPECT_TRUE(velRunUntil([&] { return shown(bank) == every; }, 3000))
        << "once the field is emptied: " << shown(bank).size() << " of " << every.size();

    // Escape in the field.
    clickMiddle(search);
    simulator.Char(WXK_ESCAPE);
    velRunFor(300);
    EXPECT_EQ(shown(bank).size(), every.size()) << "after Escape";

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
    clickMiddle(refresh);
    EXPECT_TRUE(velRunUntil([&] { return clicks > 0; }, 3000)) << "the click did not reach it";
    frame->Unbind(wxEVT_BUTTON, counted, velIdRefreshButton);
    velRunFor(300);
    EXPECT_EQ(shown(bank).size(), every.size()) << "after Actualiser";

    // A round trip through the other journal's tab.
    ASSERT_NO_FATAL_FAILURE(clickTab(cash));
    ASSERT_NO_FATAL_FAILURE(clickTab(bank));
    velRunFor(300);
    EXPECT_EQ(shown(bank), every) << "after the round trip";

    // Enter then filters on what the field shows, as before.
    clickMiddle(search);
    simulator.Char(WXK_END);
    simulator.Char(WXK_RETURN);
    if (way.way == velEmptying::otherTextTyped)
        EXPECT_TRUE(velRunUntil([&] { return filteredOn(bank, "Loyer", every.size()); }, 3000))
            << shown(bank).size();
    else
    {
        velRunFor(300);
        EXPECT_EQ(shown(bank), every);
    }
    EXPECT_EQ(log.texts(wxLOG_Error), Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, velSearchField,
    testing::Values(velSearchCase{"SelectAllBackSpace", velEmptying::selectAllBackSpace, false},
                    velSearchCase{"SelectAllDelete", velEmptying::selectAllDelete, false},
                    velSearchCase{"SelectAllCut", velEmptying::selectAllCut, false},
                    velSearchCase{"BackSpaceByKey", velEmptying::backSpaceByKey, false},
                    velSearchCase{"OnTheOtherTab", velEmptying::selectAllBackSpace, true},
                    velSearchCase{"OtherTextTyped", velEmptying::otherTextTyped, false}),
    [](const testing::TestParamInfo<velSearchCase>& each) { return each.param.name; });

// The find dialog's search for an entry of May on April's sales: the page says it found none,
// the field shows the search and its heading names it, through "Actualiser"; the page closed
// and opened again from the tree shows every entry of April, its search closed with it.
class velFindDialogSearch : public velSearchField
{
};

TEST_F(velFindDialogSearch, TheFindDialogsSearchIsThePagesNarrowing)
{
    frame->setStartDate(wxDateTime(1, wxDateTime::Apr, 2025));
    frame->setDate(wxDateTime(30, wxDateTime::Apr, 2025, 23, 59));
    velJrn* sales = nullptr;
    for (velJrn* each : module->getJournalPages())
        if (each->getName() == wxS("Journal des ventes"))
            sales = each;
    ASSERT_NE(sales, nullptr);
    frame->showPage(sales, sales->getName(), wxString(), wxNullBitmap);
    velRunUntilPlaced(*sales);
    velRunFor(300);
    const Texts april = shown(sales);
    ASSERT_FALSE(april.empty());

    // "Rechercher" of the ribbon, "Kane 3" typed, its "Rechercher" button, then "Annuler".
    velClickRibbonCommand(*frame, simulator, "SEARCH_DOCUMENT");
    wxFindReplaceDialog* dialog = nullptr;
    ASSERT_TRUE(velRunUntil(
        [&] {
            for (wxWindow* each : wxTopLevelWindows)
                if (auto* found = dynamic_cast<wxFindReplaceDialog*>(each))
                    dialog = found->IsShownOnScreen() ? found : nullptr;
            return dialog != nullptr;
        },
        5000));
    dialog->Raise();
    ASSERT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
    wxTextCtrl* text = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (!text)
            text = dynamic_cast<wxTextCtrl*>(child);
    ASSERT_NE(text, nullptr);
    clickMiddle(text);
    simulator.Text("Kane 3");
    ASSERT_TRUE(velRunUntil([&] { return text->GetValue() == "Kane 3"; }, 3000));
    {
        velShownMessageBoxes boxes;
        // Clicked with no wait after: the box comes while its closer is awaited.
        wxWindow* find = dialog->FindWindow(wxID_FIND);
        simulator.MouseMove(find->GetScreenRect().GetPosition() + find->GetSize() / 2);
        velRunFor(100);
        simulator.MouseClick();
        ASSERT_TRUE(boxes.closeNext(5000)) << "nothing said of the search";
        const wxString said =
            wxString::FromUTF8("Aucune écriture de la période ne contient « Kane 3 ».");
        EXPECT_EQ(boxes.messages(), Texts{said});
    }
    // The dialog goes once closed.
    const wxWeakRef<wxFindReplaceDialog> open(dialog);
    clickMiddle(dialog->FindWindow(wxID_CANCEL));
    ASSERT_TRUE(velRunUntil([&] { return !open || !open->IsShown(); }, 3000));

    const wxString named = wxString::FromUTF8("Recherche : Kane 3");
    EXPECT_EQ(shown(sales), Texts{});
    EXPECT_EQ(search->GetValue(), "Kane 3");
    EXPECT_TRUE(sales->getCode().Contains(named));

    auto* refresh =
        dynamic_cast<wxButton*>(frame->getCageControl()->FindWindow(velIdRefreshButton));
    ASSERT_NE(refresh, nullptr);
    clickMiddle(refresh);
    velRunFor(300);
    EXPECT_EQ(shown(sales), Texts{}) << "after Actualiser";
    EXPECT_EQ(search->GetValue(), "Kane 3") << "after Actualiser";
    EXPECT_TRUE(sales->getCode().Contains(named)) << "after Actualiser";

    // The tab closed with the tool panel's "x", the journal's node clicked in the tree.
    auto* close = frame->getCageControl()->FindWindow(velIdCloseButton);
    ASSERT_NE(close, nullptr);
    clickMiddle(close);
    ASSERT_TRUE(velRunUntil(
        [&] { return frame->getNotebook()->GetPageIndex(sales) == wxNOT_FOUND; }, 3000));
    auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(tree, nullptr);
    const wxTreeItemId node = velTreeNode(*tree, sales->getName());
    ASSERT_TRUE(node.IsOk());
    tree->EnsureVisible(node);
    wxRect rect;
    ASSERT_TRUE(velRunUntil([&] { return tree->GetBoundingRect(node, rect, true); }, 3000));
    clickAt(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
    ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == sales; }, 3000));
    EXPECT_EQ(shown(sales), april) << "opened again from the tree";
    EXPECT_EQ(search->GetValue(), "");
    EXPECT_FALSE(sales->getCode().Contains(wxString::FromUTF8("Recherche"))) << "opened again";
    EXPECT_EQ(log.texts(wxLOG_Error), Texts{});
}
} // namespace
