// A document whose entry holds an amount that does not read, opened in French in its main
// window under Xvfb: the opening tells it once; drawing, selecting and totalling the journal
// page tell nothing; the page marks the entry and its line, and the user mends the amount in
// its cell (the property panel follows), deletes the entry, or is refused its reversal.
#include "velJrnPageFixture.h"

#include "velAnswerModal.h"
#include "velAttributView.h"
#include "velDlg/velLogDialog.h"
#include "velTestEnv.h"
#include "velTranslate.h"

#include <wx/collpane.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
using Texts = std::vector<wxString>;

// The fixture document with an entry of 12 February 2025 whose debit reads "95O00" (a letter O)
// and an entry dated before the opening balance.
wxString velUnreadableDocument()
{
    wxString entries = velEntryXml("2025-02-12", "Facture Senelec", false,
                                   {{"debit", "6011", "95O00"}, {"credit", "521", "95000"}});
    entries.Replace("label=''", "label='CA-02'", false);
    entries += velEntryXml("2024-12-15", "Avance", false,
                           {{"debit", "6011", "10"}, {"credit", "521", "10"}});
    wxString xml = velFixtureDocument();
    xml.Replace("</journal_auxiliaire>", entries + "</journal_auxiliaire>", false);
    return xml;
}

// What the opening tells, in French.
const wxString velToldUnreadable = wxString::FromUTF8(
    "L'écriture « CA-02 » du 12/02/2025 a le montant « 95O00 », qui n'est pas un montant "
    "valide : le grand livre ne la compte pas.");
const wxString velToldEarly = wxString::FromUTF8(
    "Écritures datées d'avant le jour de la balance d'ouverture, ou de son jour sans être "
    "placées après elle : 1. Elles restent dans leurs journaux, mais le grand livre ne les "
    "compte pas.");

class velUnreadableAmountGui : public velJrnPageGui
{
protected:
    velLocaleScope locale{"fr_FR.UTF-8"};
    velJrn* jrn = nullptr;
    wxDataViewCtrl* view = nullptr;
    velArticleModel* model = nullptr;
    std::vector<velLogRecord> opening;
    wxString path;

    void SetUp() override
    {
        ASSERT_TRUE(locale.ok());
        velInstalledProgram::SetUp();
        updateTranslations();
        velSetScreenWidth(1366);
        path = dir.path() + "/Caisse.kadu";
        ASSERT_TRUE(velWriteDocumentText(velUnreadableDocument(), path));
        if (openInSetUp())
            openAndShow();
    }

    virtual bool openInSetUp() const { return true; }

    void openAndShow()
    {
        openDocument(path);
        opening = log.records();
        log.clear();
        jrn = show("Achats");
        ASSERT_NE(jrn, nullptr);
        view = jrn->getDataView();
        model = jrn->getModel();
    }

    // The entry of the unreadable amount.
    velArticle* unreadable() const
    {
        velArticleObjContainer& entries = jrn->getCore()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
            if (entries[i].getStoredLabel() == "CA-02" && !entries[i].deleted)
                return &entries[i];
        return nullptr;
    }

    unsigned rowOf(const velArticle* entry) const
    {
        return unsigned(model->getTable().findEntry(entry));
    }

    // Paints the page's entry view as the screen shows it.
    void paint()
    {
        view->Refresh();
        view->Update();
        velRunFor(300);
    }

    // Clicks the row as the user does, in its description column.
    void click(unsigned row)
    {
        const wxDataViewItem item = model->GetItem(row);
        view->EnsureVisible(item);
        velRunUntilSettled(
            [&] { return view->GetItemRect(item, view->GetColumn(velColDescription)); });
        const wxRect cell = view->GetItemRect(item, view->GetColumn(velColDescription));
        ASSERT_FALSE(cell.IsEmpty());
        wxUIActionSimulator simulator;
        simulator.MouseMove(view->GetMainWindow()->ClientToScreen(
            cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
        velRunFor(100);
        simulator.MouseClick();
        ASSERT_TRUE(velRunUntil([&] { return view->GetSelection() == item; }, 5000));
        velRunFor(200);
    }

    // Selects a row and tells the page, as the view does.
    void select(unsigned row)
    {
        const wxDataViewItem item = model->GetItem(row);
        view->Select(item);
        wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, view, item);
        view->GetEventHandler()->ProcessEvent(event);
    }

    // The records above the message level.
    std::vector<velLogRecord> problems() const
    {
        std::vector<velLogRecord> found;
        for (const velLogRecord& record : log.records())
            if (record.level <= wxLOG_Warning)
                found.push_back(record);
        return found;
    }
};

TEST_F(velUnreadableAmountGui, IsToldOnceAndMarkedThenMendedInItsCell)
{
    // The amount told once, in French, at opening.
    EXPECT_EQ(opening, (std::vector<velLogRecord>{{wxLOG_Error, velToldUnreadable},
                                                  {wxLOG_Message, velToldEarly}}));

    // Drawn, totalled and clicked: nothing told, the entry marked with its amount.
    velArticle* entry = unreadable();
    ASSERT_NE(entry, nullptr);
    paint();
    const unsigned row = rowOf(entry);
    EXPECT_EQ(column(*jrn, velColDebit)[row], velUnreadableMark + "95O00");
    EXPECT_EQ(column(*jrn, velColCredit)[row], "95 000");
    wxDataViewItemAttr attribute;
    EXPECT_TRUE(model->GetAttrByRow(row, velColDebit, attribute));
    EXPECT_EQ(attribute.GetColour(), *wxRED);
    EXPECT_FALSE(model->GetAttrByRow(rowOf(&jrn->getCore()->getArticles()[0]), 0, attribute));
    click(row);
    EXPECT_EQ(velCurrentArticle, entry);
    paint();
    EXPECT_EQ(problems(), std::vector<velLogRecord>{});

    // Expanded, its line shows the amount as stored, marked; selecting it tells nothing and
    // the property panel shows the same text.
    jrn->onExpanding(row);
    paint();
    const long lineRow = model->getTable().findLine(&entry->mouvements[0]);
    ASSERT_GE(lineRow, 0);
    EXPECT_EQ(column(*jrn, velColDebit)[size_t(lineRow)], "95O00");
    EXPECT_TRUE(model->GetAttrByRow(unsigned(lineRow), velColDebit, attribute));
    jrn->showProperties();
    select(unsigned(lineRow));
    EXPECT_EQ(velCurrentMouvement, &entry->mouvements[0]);
    EXPECT_EQ(jrn->getAttributView()->getProperty("Montant")->GetValueAsString(), "95O00");
    paint();
    screenshot("unreadable-amount.png");
    EXPECT_EQ(problems(), std::vector<velLogRecord>{});

    // Mended in its cell, as the view stores an edited text: stored, read, no longer marked.
    const wxDataViewItem item = model->GetItem(unsigned(lineRow));
    wxDataViewEvent started(wxEVT_DATAVIEW_ITEM_EDITING_STARTED, view,
                            view->GetColumn(velColDebit), item);
    view->GetEventHandler()->ProcessEvent(started);
    EXPECT_TRUE(model->ChangeValue(wxVariant("95000"), item, velColDebit));
    velRunUntil([&] { return entry->mouvements[0].getValue() == "95000"; }, 3000);
    EXPECT_EQ(entry->mouvements[0].getValue(), "95000");
    EXPECT_TRUE(entry->mouvements[0].isAmountRead());
    EXPECT_TRUE(frame->getDocument()->IsModified());
    // The property panel shows the stored amount at once.
    EXPECT_EQ(jrn->getAttributView()->getProperty("Montant")->GetValueAsString(), "95 000");
    paint();
    EXPECT_FALSE(model->GetAttrByRow(rowOf(entry), velColDebit, attribute));
    EXPECT_EQ(problems(), std::vector<velLogRecord>{});
}

TEST_F(velUnreadableAmountGui, IsDeletedOrRefusedItsReversal)
{
    velArticle* entry = unreadable();
    ASSERT_NE(entry, nullptr);
    const size_t count = jrn->getCore()->getArticles().GetCount();
    select(rowOf(entry));
    jrn->onContrePasser();
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{
                  {wxLOG_Error, wxString::FromUTF8("L'écriture « CA-02 » du 12/02/2025 a le "
                                                   "montant « 95O00 », qui n'est pas un montant "
                                                   "valide : elle ne peut pas être "
                                                   "contre-passée.")}}));
    EXPECT_EQ(jrn->getCore()->getArticles().GetCount(), count);

    log.clear();
    select(rowOf(entry));
    jrn->onDelete();
    EXPECT_TRUE(entry->deleted);
    EXPECT_EQ(unreadable(), nullptr);
    EXPECT_EQ(model->getTable().findEntry(entry), -1);
    EXPECT_TRUE(frame->getDocument()->IsModified());
    paint();
    EXPECT_EQ(problems(), std::vector<velLogRecord>{});
}

// The window's log target, as the program installs it, shows the opening's messages.
class velOpeningMessagesGui : public velUnreadableAmountGui
{
protected:
    bool openInSetUp() const override { return false; }
};

TEST_F(velOpeningMessagesGui, TheDetailsShowEveryMessageWhole)
{
    velLogGui target;
    wxLog* testLog = wxLog::SetActiveTarget(&target);
    wxString message;
    std::vector<wxString> details;
    bool collapsed = false;
    wxTEST_DIALOG(
        {
            openAndShow();
            wxLog::FlushActive();
        },
        velAnswerModal<velLogDialog>([&](velLogDialog* dialog) {
            collapsed = dialog->getDetailsPane()->IsCollapsed();
            dialog->getDetailsPane()->Expand();
            dialog->Fit();
            message = dialog->getMessage()->GetLabel();
            message.Replace("\n", " ");
            for (const wxString& line : wxSplit(dialog->getDetails()->GetValue(), '\n', 0))
                details.push_back(line);
            wxLog::SetActiveTarget(testLog); // the shown dialog may log
            dialog->Show();
            screenshot("opening-messages.png");
            dialog->Hide();
            return wxID_OK;
        }));
    wxLog::SetActiveTarget(testLog);
    EXPECT_EQ(problems(), std::vector<velLogRecord>{});
    EXPECT_TRUE(collapsed);
    // Their number and the error above, every message whole in the details, each on its line
    // after its time.
    EXPECT_EQ(message,
              wxString::FromUTF8("2 messages. La première erreur : ") + velToldUnreadable);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_TRUE(details[0].EndsWith("  " + velToldUnreadable)) << details[0];
    EXPECT_TRUE(details[1].EndsWith("  " + velToldEarly)) << details[1];
}
} // namespace
