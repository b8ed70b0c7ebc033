// The entry-template creator, built over the main window of a document.
#include "velChartWindow.h"
#include "velGuiWait.h"
#include "velModel/velModelCreator.h"

#include <wx/dataview.h>

namespace
{
TEST_F(velChartWindow, ModelCreatorIsBuilt)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    log.clear();
    // The log was cleared just before, so this checks that building the dialog alone logs exactly
    // one message-level record and nothing else.
    velModelCreator dialog(frame, document());
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{
                  {wxLOG_Message, wxS("Todo n°32342 Fixer la ligne désactivée ci-dessus plus "
                                      "tard")}}));
    EXPECT_EQ(dialog.GetTitle(), wxS("Création de modèle d'écriture comptable"));
    EXPECT_EQ(dialog.GetName(), "dialog");
    dialog.SetSize(700, 300);
    dialog.Show();
    // Waits up to 5000 ms for the shown dialog to give its fifth column a width, because the
    // column widths checked below are only reliable once layout has run.
    velRunUntil([&] { return dialog.getVariables()->GetColumn(4)->GetWidth() > 0; }, 5000);
    wxDataViewListCtrl* list = dialog.getVariables();
    ASSERT_EQ(list->GetColumnCount(), 5u);
    const wchar_t* const titles[] = {L"Nom", L"Description", L"Valeur par défaut",
                                     L"Type de variable", L"Obligatoire"};
    for (unsigned i = 0; i < 5; ++i)
    {
        wxDataViewColumn* column = list->GetColumn(i);
        EXPECT_EQ(column->GetTitle(), titles[i]);
        if (i < 4) // the last column takes the rest of the width
        {
            EXPECT_EQ(column->GetWidth(), 100);
        }
        EXPECT_TRUE(column->IsResizeable());
    }
    // The list starts with exactly one variable row, read cell by cell below.
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetTextValue(0, 0), "Variable1");
    EXPECT_EQ(list->GetTextValue(0, 1), "Montant de la facture");
    EXPECT_EQ(list->GetTextValue(0, 2), "0");
    EXPECT_EQ(list->GetTextValue(0, 3), "Montant/Texte/Date/Taux");
    // The fifth column holds a toggle, so it is read with GetToggleValue rather than as text.
    EXPECT_TRUE(list->GetToggleValue(0, 4));
    // Building and showing the dialog must leave the document unmodified.
    EXPECT_FALSE(document()->IsModified());
}
} // namespace
