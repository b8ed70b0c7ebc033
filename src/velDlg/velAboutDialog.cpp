/*
 * Builds the about page and the licence page as HTML, in French when the current language starts
 * with "fr" and in English otherwise. The dialog puts each page in an HTML window inside a
 * collapsible pane, expands both panes, stacks them above an OK button, and runs itself modally
 * from the constructor.
 */
#include "velDlg/velAboutDialog.h"

#include "velDocCommands.h"
#include "velGlobals.h"
#include "velVersion.h"

#include <wx/app.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace
{
// heading and text are inserted as they are, without escaping, so they may carry markup.
wxString section(const wxString& heading, const wxString& text)
{
    // One paragraph each: the page shows little at a time.
    return "<p align=\"justify\"><b>" + heading + "</b><br>" + text + "</p>";
}

// The window and its sizer belong to the pane's inner window, which deletes them. The page is
// returned so the dialog can keep a pointer to it.
wxHtmlWindow* makePage(wxCollapsiblePane& pane, const wxString& html)
{
    auto* page = new wxHtmlWindow(pane.GetPane(), wxID_ANY, wxDefaultPosition, wxSize(400, 120),
                                  wxHW_SCROLLBAR_AUTO, "htmlWindow");
    // Sets the face names for normal and fixed-width text.
    page->SetFonts("Comic Sans MS", "MoolBoran");
    page->SetBorders(0);
    page->SetPage(html);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND, 0);
    pane.GetPane()->SetSizer(sizer);
    return page;
}
}

wxString velAboutPageHtml(const wxString& appName, bool french)
{
    // velProjectContact serves both as the link target and as the visible text.
    const wxString contact = wxString("<a href=\"") + velProjectContact + "\">" + velProjectContact
                             + "</a>";
    wxString html = "<html><body><strong>" + appName + "</strong><hr>";
    // Both branches end with the version line taken from VEL_VERSION.
    if (french)
        html << section("Objet", appName + wxS(" tient la comptabilité générale d'une entreprise "
                                               "selon le système comptable OHADA (SYSCOHADA) : "
                                               "journaux, grand livre, balances et états "
                                               "financiers."))
             << section(wxS("Informations légales"),
                        "Le nom " + appName +
                            wxS(" et sa marque appartiennent à leurs titulaires. Tous droits "
                                "réservés ; le programme est fourni selon le contrat de licence "
                                "ci-dessous."))
             << section("Nous joindre", "Site du projet : " + contact)
             << section("Remerciements",
                        wxS("Merci aux contributeurs, partenaires, fournisseurs, développeurs "
                            "et utilisateurs qui font vivre ce programme."))
             << "<hr><p>Version " << VEL_VERSION << "</p>";
    else
        html << section("Purpose", appName + " keeps the general accounts of a business under "
                                             "the OHADA accounting system (SYSCOHADA): journals, "
                                             "general ledger, trial balances and financial "
                                             "statements.")
             << section("Legal information",
                        "The name " + appName + " and its mark belong to their owners. All rights "
                        "reserved; the program is provided under the licence agreement below.")
             << section("Reaching us", "Project site: " + contact)
             << section("Thanks", "Thanks to the contributors, partners, suppliers, developers "
                                  "and users who keep this program alive.")
             << "<hr><p>Version " << VEL_VERSION << "</p>";
    return html + "</body></html>";
}

wxString velLicencePageHtml(const wxString& appName, bool french)
{
    // The title is in French even when the body is in English.
    wxString html = "<html><body><strong>Contrat de Licence Utilisateur Final de l' " + appName
                    + "</strong><hr>";
    if (french)
        html << section("1. Licence",
                        "Vous pouvez installer et utiliser " + appName +
                            wxS(" pour tenir la comptabilité de votre entreprise."))
             << section("2. Restrictions",
                        "Vous ne pouvez ni vendre ni louer le programme, ni en retirer les "
                        "mentions de droits.")
             << section("3. Garantie",
                        wxS("Le programme est fourni « tel quel », sans garantie d'aucune sorte. "
                            "Vérifiez vos états avant de les déposer."))
             << section(wxS("4. Responsabilité"),
                        wxS("En aucun cas les auteurs ne sont responsables des dommages nés de "
                            "l'utilisation du programme ou des données qu'il produit."));
    else
        html << section("1. Licence", "You may install and use " + appName + " to keep the "
                                      "accounts of your business.")
             << section("2. Restrictions", "You may not sell or rent the program, nor remove "
                                           "its rights notices.")
             << section("3. Warranty", "The program is provided \"as is\", without warranty of "
                                       "any kind. Check your statements before filing them.")
             << section("4. Liability", "In no event shall the authors be liable for damages "
                                        "arising from the use of the program or of the data it "
                                        "produces.");
    return html + "</body></html>";
}

// Because the constructor ends in ShowModal, constructing the dialog blocks until the user closes
// it.
velAboutDialog::velAboutDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(wxS("A propos d'VELMORA")), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog")
{
    aboutPane.Create(this, wxID_ANY, "A propos de VELMORA 2010", wxDefaultPosition, wxDefaultSize,
                     wxCP_DEFAULT_STYLE, wxDefaultValidator, "collapsiblePane");
    licencePane.Create(this, wxID_ANY, "Contrat de Licence Utilisateur Final", wxDefaultPosition,
                       wxDefaultSize, wxCP_DEFAULT_STYLE, wxDefaultValidator, "collapsiblePane");
    // Any language code beginning with "fr" selects French.
    const bool french = velCurrentLanguage.StartsWith("fr");
    // Without an application object, the name falls back to velAppName.
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : velAppName;
    aboutPage = makePage(aboutPane, velAboutPageHtml(appName, french));
    licencePage = makePage(licencePane, velLicencePageHtml(appName, french));
    // The panes are expanded before SetInitialSize so that each measures with its page visible.
    aboutPane.Expand();
    licencePane.Expand();
    // GTK's pane has no size before it is shown, and the sizer keeps that size as its minimum.
    aboutPane.SetInitialSize();
    licencePane.SetInitialSize();
    aboutSizer = new wxBoxSizer(wxVERTICAL);
    // wxFIXED_MINSIZE keeps each pane at the minimum size it has now instead of asking it again.
    aboutSizer->Add(&aboutPane, 0, wxALL | wxFIXED_MINSIZE, 5);
    aboutSizer->Add(&licencePane, 0, wxALL | wxFIXED_MINSIZE, 5);
    // OK is the only button, so the dialog just closes.
    aboutSizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxFIXED_MINSIZE, 5);
    // Also sizes the dialog to the sizer's minimum before it is shown.
    SetSizerAndFit(aboutSizer);
    ShowModal();
}
