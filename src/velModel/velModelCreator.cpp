/*
 * Builds a dialog for making quick-entry templates: a caption above a list control with four
 * editable text columns for each variable (name, description, default value, type) and a toggle
 * column for whether it is required, seeded with one example row.
 */
#include "velModel/velModelCreator.h"

#include <wx/dataview.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

velModelCreator::velModelCreator(wxWindow* parent, velDocument*)
    : wxDialog(parent, wxID_ANY, wxS("Création de modèle d'écriture comptable"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    m_label = new wxStaticText(this, wxID_ANY,
                               wxS("Cette fenêtre vous permet de créer de modèles de saisie "
                                   "rapide"),
                               wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_variables = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxDV_HORIZ_RULES);
    // Each column starts 100 pixels wide and the user can resize it.
    for (const wchar_t* title : {wxS("Nom"), wxS("Description"), wxS("Valeur par défaut"),
                                  wxS("Type de variable")})
        m_variables->AppendTextColumn(title, wxDATAVIEW_CELL_EDITABLE, 100, wxALIGN_LEFT,
                                      wxDATAVIEW_COL_RESIZABLE);
    // An activatable toggle cell flips when it is clicked, with no text editor.
    m_variables->AppendToggleColumn(wxS("Obligatoire"), wxDATAVIEW_CELL_ACTIVATABLE, 100,
                                    wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
    // A text column takes text: the default value 0 is given as such.
    wxVector<wxVariant> example;
    // The row needs one variant per column, in column order: four strings, then a bool for the
    // toggle.
    example.push_back(wxVariant("Variable1"));
    example.push_back(wxVariant("Montant de la facture"));
    example.push_back(wxVariant("0"));
    example.push_back(wxVariant("Montant/Texte/Date/Taux"));
    example.push_back(wxVariant(true));
    m_variables->AppendItem(example);

    // The caption keeps its natural height; proportion 1 lets the list take all the rest.
    m_sizer->Add(m_label, 0, wxEXPAND);
    m_sizer->Add(m_variables, 1, wxEXPAND);
    wxLogMessage(wxS("Todo n°32342 Fixer la ligne désactivée ci-dessus plus tard"));
    // SetSizer hands the sizer to the dialog, which deletes it along with the dialog.
    SetSizer(m_sizer);
}

velModelCreator::~velModelCreator() = default;
