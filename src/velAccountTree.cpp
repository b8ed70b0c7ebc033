/*
 * Fills a tree control from the chart-of-accounts XML: one top item for the chart, then one item
 * per account element, built recursively. Each item carries its XML element as item data. Accounts
 * that have element children get node images, and the others get sheet images; velBuildChartItems
 * expands the top item once it is filled.
 */
#include "velAccountTree.h"

#include "velChart.h"
#include "velGlobals.h"
#include "velImages.h"
#include "velReferentiel.h"
#include "velTranslate.h"

#include <wx/intl.h>
#include <wx/log.h>

// The order of the six names fixes each image's index in the list, which the items' image numbers
// refer to.
wxImageList* velCreateAccountImages()
{
    auto* images = new wxImageList(16, 16, true);
    for (const char* name : {"node_normal", "node_selected", "node_expanded",
                             "node_selected_expanded", "sheet_normal", "sheet_selected"})
        images->Add(velSmallImage(name));
    return images;
}

velTreeItem velAppendChartTop(velTreeCtrlBase& tree, wxXmlNode* chart)
{
    return tree.appendItem(tree.getRootItem(),
                           velTranslate("Chart of accounts of") + " " +
                               velCurrentSystem.getPlanName(),
                           -1, -1, new velAccountData(chart));
}

// Logs an error and returns on a null tree or element. The label is the number, a dash and the
// name, and each element child becomes a child item under the new item.
void velBuildAccountTree(velTreeCtrlBase* tree, wxXmlNode* element, const velTreeItem& parent)
{
    if (!tree)
    {
        wxLogError("%s", _(wxS("Erreur n° 49a: Arbre valide.")));
        return;
    }
    if (!element)
    {
        wxLogError("%s", _(wxS("Erreur n° 49b: Noeud XML non valide.")));
        return;
    }
    wxXmlNode* child = velFirstElementChild(element);
    const wxString text = element->GetAttribute(velChartName::number) + " - " +
                          element->GetAttribute(velChartName::name);
    const velTreeItem item =
        child ? tree->appendItem(parent, text, velNodeNormal, velNodeExpanded,
                                 new velAccountData(element))
              : tree->appendItem(parent, text, velSheetNormal, velSheetNormal,
                                 new velAccountData(element));
    for (; child; child = velNextElement(child))
        velBuildAccountTree(tree, child, item);
}

void velBuildChartItems(velTreeCtrlBase& tree, wxXmlNode* chart, const velTreeItem& top)
{
    // Only direct children named velChartName::account are built; any other child is skipped.
    for (wxXmlNode* child = velFirstElementChild(chart); child; child = velNextElement(child))
        if (child->GetName() == velChartName::account)
            velBuildAccountTree(&tree, child, top);
    tree.expand(top);
}
