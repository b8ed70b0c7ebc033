// A document of thousands of journals in its main window under Xvfb: one tab and one
// navigation node per journal, in the document's order, the tab row as high as for one tab,
// and the document saved with the bytes it was read with.
#include "velAUI/velAuiNotebook.h"
#include "velAUI/velAuiTabArt.h"
#include "velDemonstrationWindow.h"
#include "velDocGen.h"
#include "velDocumentFile.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrn.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/treectrl.h>

#include <string>

namespace
{
const size_t velJournalCount = 2000;

std::string velXmlBytes(const wxString& path)
{
    velDocumentBytes xml;
    EXPECT_TRUE(velReadDocumentXml(path, xml)) << path;
    return std::string(xml.data() ? xml.data() : "", xml.size());
}

class velManyJournalsWindow : public velDemonstrationWindow
{
protected:
    wxString input;

    /// The generated journals, "Journal 00001" and on, one entry each, as the program saves
    /// them: opened and saved once, so that the document under test reads as it is written.
    wxString documentPath() override
    {
        velDocGenOptions options;
        options.entryCount = velJournalCount;
        options.journalCount = velJournalCount;
        options.year = wxDateTime::Today().GetYear();
        const wxString generated = dir.path() + "/generated.kadu";
        EXPECT_TRUE(velWriteDocumentFile(*velGenerateDocument(options), generated));
        velDocument* first = open(generated);
        input = dir.path() + "/Journaux.kadu";
        EXPECT_TRUE(first && first->OnSaveDocument(input));
        manager->CloseDocuments(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        return input;
    }

    wxTreeCtrl* tree() const
    {
        return dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    }

    /// The child of the node with that text; not ok when there is none.
    wxTreeItemId child(const wxTreeItemId& parent, const wxString& text) const
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId each = tree()->GetFirstChild(parent, cookie); each.IsOk();
             each = tree()->GetNextChild(parent, cookie))
            if (tree()->GetItemText(each) == text)
                return each;
        return wxTreeItemId();
    }

    static wxString journalName(size_t number)
    {
        return wxString::Format("Journal %05d", int(number));
    }
};

TEST_F(velManyJournalsWindow, ShowsEveryJournalAndSavesTheDocumentAsItWasRead)
{
    // The generated journals, then the journal of management balances that opening adds.
    const std::vector<velJrn*>& pages = module->getJournalPages();
    ASSERT_EQ(pages.size(), velJournalCount + 1);
    velAuiNotebook* notebook = frame->getNotebook();
    const int first = notebook->GetPageIndex(pages.front());
    ASSERT_NE(first, wxNOT_FOUND);
    EXPECT_EQ(notebook->GetPageCount(), size_t(first) + pages.size());
    for (size_t i = 0; i < velJournalCount; ++i)
    {
        ASSERT_EQ(notebook->GetPage(size_t(first) + i), pages[i]) << i;
        ASSERT_EQ(notebook->GetPageText(size_t(first) + i), journalName(i + 1)) << i;
    }

    // The tab row is as high as the measuring font needs, however many tabs it holds.
    auto* art = dynamic_cast<velAuiTabArt*>(notebook->GetArtProvider());
    ASSERT_NE(art, nullptr);
    wxClientDC dc(notebook);
    dc.SetFont(art->getMeasuringFont());
    EXPECT_EQ(notebook->GetTabCtrlHeight(), dc.GetTextExtent("ABCDEFXj").y + 12);

    // One node per journal under "Journal", in the same order; choosing one shows its page.
    wxTreeItemIdValue cookie;
    const wxTreeItemId moduleNode = tree()->GetFirstChild(tree()->GetRootItem(), cookie);
    const wxTreeItemId journals = child(moduleNode, "Journal");
    ASSERT_TRUE(journals.IsOk());
    ASSERT_EQ(tree()->GetChildrenCount(journals, false), pages.size());
    const wxTreeItemId node = child(journals, journalName(1234));
    ASSERT_TRUE(node.IsOk());
    EXPECT_EQ(tree()->GetPrevSibling(node), child(journals, journalName(1233)));
    const auto* data = dynamic_cast<velTreeBookItemData*>(tree()->GetItemData(node));
    ASSERT_NE(data, nullptr);
    velJrn* shown = pages[1233];
    EXPECT_EQ(data->getPage(), shown);
    tree()->SelectItem(node);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(frame->getCurrentPage(), shown);
    EXPECT_EQ(notebook->GetPageText(size_t(notebook->GetSelection())), journalName(1234));
    EXPECT_TRUE(shown->IsShown());
    EXPECT_TRUE(shown->getDataView()->IsShown());

    const wxString saved = dir.path() + "/Saved.kadu";
    ASSERT_TRUE(frame->getDocument()->OnSaveDocument(saved));
    const std::string read = velXmlBytes(input);
    ASSERT_GT(read.size(), 1000000u);
    EXPECT_TRUE(velXmlBytes(saved) == read) << "the saved document differs from the one read";
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}
} // namespace
