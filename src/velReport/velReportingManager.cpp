/*
 * Lists the annexes of the current model as entries of the main frame's tree book, all showing one
 * statements page that this manager creates and deletes. initialize finds the model's "annexes"
 * node in the document's configuration, then displayList adds one entry per "annexe" child.
 */
#include "velReport/velReportingManager.h"

#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velReferentiel.h"
#include "velReport/velReport.h"
#include "velTreeBookBase.h"

#include <wx/log.h>

wxString velAnnexCaption(const wxString& code, const wxString& name)
{
    // Lower-cases the name and capitalises only its first character: ("2050", "BILAN ACTIF") gives
    // "2050 - Bilan actif"; an empty name gives "2050 - ".
    wxString text = name.Lower();
    if (!text.empty())
        text[0] = wxString(text[0]).Upper()[0];
    return code + " - " + text;
}

velReportingManager::velReportingManager(wxWindow* parent_, velDocument* document_,
                                         velGrandLivreBook* ledger, bool budget_)
    : document(document_), grandLivre(ledger), parent(parent_), budget(budget_)
{
    // The single page every annex entry shows, owned here and deleted in the destructor.
    page = new velReport(parent, document, budget);
    if (wxWindow* view = page->getWebView())
        view->Hide();
}

velReportingManager::~velReportingManager()
{
    delete page;
}

bool velReportingManager::initialize()
{
    const wxXmlNode* root = document->getFileFormat().getConfig().GetRoot();
    if (!root)
        return false;
    const wxString& model = velCurrentSystem.getModelCode();
    // The first model element holding an "annexes" child is used; with none, the error is logged
    // and false returned, while a configuration without root returns false silently.
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != model)
            continue;
        for (wxXmlNode* table = child->GetChildren(); table; table = table->GetNext())
            if (table->GetType() == wxXML_ELEMENT_NODE && table->GetName() == "annexes")
            {
                annexesNode = table;
                displayList();
                return true;
            }
    }
    wxLogError("%s", "E457 Cannot initialize reportings for: " + model);
    return false;
}

void velReportingManager::displayList()
{
    if (!annexesNode)
        return;
    if (!page)
    {
        wxLogError(wxS("E262b Liasse non initialisée"));
        return;
    }
    for (const wxXmlNode* child = annexesNode->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "annexe")
            AddPage(page, velAnnexCaption(child->GetAttribute("code"), child->GetAttribute("name")));
}

const char* velReportingManager::addEntry(velReport* target, const wxString& caption)
{
    auto* frame = velMainFrame();
    if (!frame || !frame->getTreeBook())
        return "E262b Fenetre invalide";
    if (!target)
        return u8"E262b Liasse non initialisée";
    const velImageIndexHashMap images = frame->getImagesMap();
    const auto found = images.find("x16liasse");
    frame->getTreeBook()->AddPage(budget ? "compta-prev" : "compta-gene", target->getTreeItem(),
                                  target->getWebView(), caption, caption,
                                  found == images.end() ? -1 : found->second);
    return nullptr;
}

// Each adder logs in its own name.

void velReportingManager::AddPage(velReport* target, const wxString& caption)
{
    // The error texts from addEntry are UTF-8, one holding an accented letter, hence FromUTF8.
    if (const char* error = addEntry(target, caption))
        wxLogError("%s", wxString::FromUTF8(error));
}

void velReportingManager::AddTVAPage(velReport* target, const wxString& caption)
{
    if (const char* error = addEntry(target, caption))
        wxLogError("%s", wxString::FromUTF8(error));
}

void velReportingManager::AddAssetsReportPage(velReport* target, const wxString& caption)
{
    if (const char* error = addEntry(target, caption))
        wxLogError("%s", wxString::FromUTF8(error));
}

void velReportingManager::print()
{
    // Prints to the printer, not to PDF; the base class reloads a stale page first and prints once
    // that reload has loaded.
    if (page)
        page->print(false);
}

