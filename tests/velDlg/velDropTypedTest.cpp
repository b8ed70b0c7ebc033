// The new-entry and opening-balances dialogs closed as the user closes them, with Escape on
// the lines or a click on Annuler: what was typed goes only when the user says so.
#include "velJournalDialogs.h"

#include "velAmount.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDocument.h"
#include "velShownMessageBoxes.h"
#include "velTestXml.h"

#include <memory>

namespace
{
enum class velTyped
{
    entry,
    opening
};

const char* velName(velTyped kind)
{
    return kind == velTyped::entry ? "new entry" : "opening balances";
}

// Whether a type-ahead box is open over the dialog: a tree view's search box is a pop-up
// window of its own, kept over the dialog.
bool velTypeAheadShown(wxDialog* dialog)
{
    bool shown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window; window = window->next)
    {
        GtkWindow* popup = GTK_WINDOW(window->data);
        shown = shown || (gtk_window_get_window_type(popup) == GTK_WINDOW_POPUP &&
                          gtk_widget_get_visible(GTK_WIDGET(popup)) &&
                          gtk_window_get_transient_for(popup) == GTK_WINDOW(dialog->GetHandle()));
    }
    g_list_free(windows);
    return shown;
}

class velDropTyped : public velJournalDialogs
{
protected:
    velFrame* frame = nullptr;
    velAccounting* module = nullptr;

    void SetUp() override
    {
        velJournalDialogs::SetUp();
        frame = openDemo();
        ASSERT_NE(frame, nullptr);
        module = frame->getCompta(false);
        ASSERT_NE(module, nullptr);
    }

    // The question the dialog asks before it drops what was typed.
    static wxString question(velTyped kind)
    {
        return kind == velTyped::entry
                   ? wxS("L'écriture saisie dans cette fenêtre n'a pas été ajoutée à son "
                         "journal. Fermer la fenêtre et la perdre ?")
                   : wxS("Les soldes d'ouverture saisis dans cette fenêtre n'ont pas été "
                         "enregistrés. Fermer la fenêtre et les perdre ?");
    }

    // The dialog as its command makes it, shown without modal loop, its lines focused.
    std::unique_ptr<wxDialog> show(velTyped kind)
    {
        std::unique_ptr<wxDialog> dialog;
        if (kind == velTyped::entry)
            dialog = std::make_unique<velSaisiePieceDlg>(frame, document(), false);
        else
            dialog = std::make_unique<velFirstBalanceDlg>(frame, document(), false,
                                                          module);
        dialog->Show();
        velRunUntil([&] { return dialog->IsShownOnScreen(); });
        wxWindow* lines = linesOf(dialog.get());
        lines->SetFocus();
        velRunUntil([&] { return lines->HasFocus(); }, 3000);
        return dialog;
    }

    // The window of the lines that takes the keys: the grid's cells, or the list.
    static wxWindow* linesOf(wxDialog* dialog)
    {
        if (auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog))
            return entry->getGrid()->GetGridWindow();
        return static_cast<velFirstBalanceDlg*>(dialog)->getList();
    }

    // The list's row of the account.
    static unsigned rowOf(velFirstBalanceDlg* dialog, const wxString& number)
    {
        const std::vector<velFirstBalanceRow>& rows = dialog->getSheet().getRows();
        for (unsigned row = 0; row < rows.size(); ++row)
            if (rows[row].number == number)
                return row;
        ADD_FAILURE() << "no row " << number;
        return 0;
    }

    // A line typed as the user types it, Enter included: an account on the grid's first row,
    // a credit of 1 000 on 1013.
    static void typeLine(wxDialog* dialog)
    {
        if (auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog))
        {
            velTypeCell(entry->getGrid(), 0, velSaisiePieceDlg::accountColumn, "5211");
            EXPECT_EQ(entry->getGrid()->GetCellValue(0, velSaisiePieceDlg::accountColumn),
                      "5211");
            return;
        }
        auto* opening = static_cast<velFirstBalanceDlg*>(dialog);
        const unsigned row = rowOf(opening, "1013");
        ASSERT_TRUE(
            openCellEditor(opening->getList(), row, velFirstBalanceSheet::creditColumn));
        wxUIActionSimulator simulator;
        simulator.Text("1000");
        velRunUntil([&] { return editorText(opening->getList()) == "1000"; }, 3000);
        simulator.Char(WXK_RETURN);
        EXPECT_TRUE(velRunUntil([&] { return cellEditor(opening->getList()) == nullptr; }, 3000));
        EXPECT_EQ(opening->getSheet().getRows()[row].credit, velCentsToCurrentLocale(100000));
    }

    // A cell's editor opened and the text typed in it, the editor left open: the debit of the
    // grid's second row, the credit of 1018.
    static void startTyping(wxDialog* dialog, const char* text)
    {
        wxUIActionSimulator simulator;
        if (auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog))
        {
            wxGrid* grid = entry->getGrid();
            grid->SetFocus();
            grid->SetGridCursor(1, velSaisiePieceDlg::debitColumn);
            velRunFor(50);
            simulator.Text(text);
            EXPECT_TRUE(velRunUntil([&] { return grid->IsCellEditControlShown(); }, 3000));
            return;
        }
        auto* opening = static_cast<velFirstBalanceDlg*>(dialog);
        ASSERT_TRUE(openCellEditor(opening->getList(), rowOf(opening, "1018"),
                                   velFirstBalanceSheet::creditColumn));
        simulator.Text(text);
        EXPECT_TRUE(
            velRunUntil([&] { return editorText(opening->getList()) == text; }, 3000));
    }

    static bool editing(wxDialog* dialog)
    {
        if (auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog))
            return entry->getGrid()->IsCellEditControlShown();
        return cellEditor(static_cast<velFirstBalanceDlg*>(dialog)->getList()) != nullptr;
    }

    // The text of the cell that startTyping types in.
    static wxString typedCell(wxDialog* dialog)
    {
        if (auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog))
            return entry->getGrid()->GetCellValue(1, velSaisiePieceDlg::debitColumn);
        auto* opening = static_cast<velFirstBalanceDlg*>(dialog);
        return opening->getSheet().getRows()[rowOf(opening, "1018")].credit;
    }

};

// Escape on the lines of a dialog where nothing was typed closes it unasked, the journal and
// day it offered being no change; once a line is typed it asks, and Enter (the default) and
// Escape on the question both keep the dialog as typed.
TEST_F(velDropTyped, EscapeAsksOnceALineIsTyped)
{
    for (velTyped kind : {velTyped::entry, velTyped::opening})
        for (bool typed : {false, true})
        {
            velShownMessageBoxes boxes;
            std::unique_ptr<wxDialog> dialog = show(kind);
            if (typed)
                typeLine(dialog.get());
            if (!typed)
            {
                wxUIActionSimulator().Char(WXK_ESCAPE);
                EXPECT_FALSE(boxes.closeNext(1000)) << velName(kind);
                velRunUntil([&] { return !dialog->IsShown(); }, 1000);
                EXPECT_FALSE(dialog->IsShown()) << velName(kind);
                EXPECT_TRUE(boxes.messages().empty()) << velName(kind);
                continue;
            }
            for (int answer : {WXK_RETURN, WXK_ESCAPE})
            {
                wxUIActionSimulator().Char(WXK_ESCAPE);
                EXPECT_TRUE(boxes.closeNext(5000, answer)) << velName(kind) << ' ' << answer;
                velRunFor(300);
                EXPECT_TRUE(dialog->IsShown()) << velName(kind) << ' ' << answer;
            }
            EXPECT_EQ(boxes.messages(), std::vector<wxString>(2, question(kind)))
                << velName(kind);
            if (auto* entry = dynamic_cast<velSaisiePieceDlg*>(dialog.get()))
                EXPECT_EQ(entry->getGrid()->GetCellValue(0, 0), "5211");
            else
                EXPECT_EQ(static_cast<velFirstBalanceDlg*>(dialog.get())
                              ->getSheet()
                              .getRows()[rowOf(static_cast<velFirstBalanceDlg*>(dialog.get()),
                                               "1013")]
                              .credit,
                          velCentsToCurrentLocale(100000));
            dialog->Hide();
        }
}

// Escape in a cell being typed in ends that edit only, without a word, the text typed not
// kept; the next Escape, on the lines, asks about the line typed before.
TEST_F(velDropTyped, EscapeInACellBeingTypedEndsTheEditOnly)
{
    for (velTyped kind : {velTyped::entry, velTyped::opening})
    {
        velShownMessageBoxes boxes;
        std::unique_ptr<wxDialog> dialog = show(kind);
        typeLine(dialog.get());
        startTyping(dialog.get(), "75");
        ASSERT_TRUE(editing(dialog.get())) << velName(kind);
        wxUIActionSimulator().Char(WXK_ESCAPE);
        // A question would be answered by its default, which keeps the dialog.
        EXPECT_FALSE(boxes.closeNext(1000)) << velName(kind);
        EXPECT_TRUE(dialog->IsShown()) << velName(kind);
        EXPECT_FALSE(editing(dialog.get())) << velName(kind);
        EXPECT_EQ(typedCell(dialog.get()), "") << velName(kind);
        EXPECT_TRUE(boxes.messages().empty()) << velName(kind);

        wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_TRUE(boxes.closeNext(5000, WXK_RETURN)) << velName(kind);
        velRunFor(300);
        EXPECT_TRUE(dialog->IsShown()) << velName(kind);
        EXPECT_EQ(boxes.messages(), std::vector<wxString>{question(kind)}) << velName(kind);
        dialog->Hide();
    }
}

// A number typed on the list's numbers opens its type-ahead box, which jumps to the account:
// Escape then closes the box only, without a word; the next Escape asks about the amount typed.
TEST_F(velDropTyped, EscapeInTheTypeAheadBoxClosesTheBoxOnly)
{
    velScreenWidthScope widths; // a number column wide enough to click
    velShownMessageBoxes boxes;
    std::unique_ptr<wxDialog> dialog = show(velTyped::opening);
    auto* opening = static_cast<velFirstBalanceDlg*>(dialog.get());
    typeLine(dialog.get());
    wxDataViewListCtrl* list = opening->getList();
    wxUIActionSimulator simulator;
    // A click on an account's number first: digits on an amount open its editor instead.
    const wxRect number =
        velShowCell(list, rowOf(opening, "1013"), velFirstBalanceSheet::numberColumn);
    ASSERT_FALSE(number.IsEmpty());
    velRunFor(600);
    simulator.MouseMove(list->ClientToScreen(number.GetPosition() + number.GetSize() / 2));
    velRunFor(100);
    simulator.MouseClick();
    velRunFor(300);
    simulator.Text("2441");
    const int row = int(rowOf(opening, "2441"));
    EXPECT_TRUE(velRunUntil([&] { return list->GetSelectedRow() == row; }, 3000));
    ASSERT_TRUE(velTypeAheadShown(dialog.get()));
    simulator.Char(WXK_ESCAPE);
    EXPECT_FALSE(boxes.closeNext(1000));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(velTypeAheadShown(dialog.get()));
    EXPECT_TRUE(boxes.messages().empty());

    simulator.Char(WXK_ESCAPE);
    EXPECT_TRUE(boxes.closeNext(5000, WXK_RETURN));
    velRunFor(300);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(boxes.messages(), std::vector<wxString>{question(velTyped::opening)});
    dialog->Hide();
}

// Annuler clicked with a line typed, in the dialog its command opens: the question's No keeps
// the dialog; Yes closes it as Cancel, and nothing reaches the document.
TEST_F(velDropTyped, AnnulerAsksAndDropsOnlyOnYes)
{
    for (velTyped kind : {velTyped::entry, velTyped::opening})
    {
        const wxString balances = velXmlText(*document()->getBalancesNode());
        const size_t entries = module->getJournal()->getPostedArticles().GetCount();
        std::vector<int> answers = {wxID_NO, wxID_YES};
        int asked = 0;
        const velAnswerModal<wxMessageDialog> reply([&](wxMessageDialog* box) {
            EXPECT_EQ(box->GetMessage(), question(kind)) << velName(kind);
            EXPECT_TRUE(box->GetMessageDialogStyle() & wxNO_DEFAULT) << velName(kind);
            return answers.at(size_t(asked++));
        });
        int result = wxID_NONE;
        const velAnswerModal<wxDialog> run([&](wxDialog* dialog) {
            dialog->Show();
            velRunUntil([&] { return dialog->IsShownOnScreen(); });
            typeLine(dialog);
            const wxRect button = dialog->FindWindow(wxID_CANCEL)->GetScreenRect();
            wxUIActionSimulator simulator;
            for (size_t click = 0; click < answers.size(); ++click)
            {
                simulator.MouseMove(button.x + button.width / 2, button.y + button.height / 2);
                velRunFor(100);
                simulator.MouseClick();
                velRunUntil([&] { return asked > int(click); }, 3000);
                velRunFor(200);
                EXPECT_EQ(dialog->IsShown(), click == 0) << velName(kind) << ' ' << click;
            }
            // Shown without its modal loop, the dialog hides as it ends.
            result = dialog->IsShown() ? int(wxID_NONE) : int(wxID_CANCEL);
            dialog->Hide();
            return result;
        });
        velDialogHook hook;
        hook.AddExpectation(run);
        hook.AddExpectation(reply);
        hook.AddExpectation(reply);
        if (kind == velTyped::entry)
            module->saisirPiece();
        else
            module->editFirstBalance();
        EXPECT_EQ(asked, 2) << velName(kind);
        EXPECT_EQ(result, wxID_CANCEL) << velName(kind);
        EXPECT_FALSE(document()->IsModified()) << velName(kind);
        EXPECT_EQ(velXmlText(*document()->getBalancesNode()), balances) << velName(kind);
        EXPECT_EQ(module->getJournal()->getPostedArticles().GetCount(), entries)
            << velName(kind);
        EXPECT_TRUE(velLastJournalName.empty()) << velName(kind);
    }
}
} // namespace
