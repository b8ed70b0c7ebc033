// The statement computation: finding the definition tables, evaluating each statement line
// (gross, depreciation, previous exercises, TAFIRE uses and resources), the annex lines and
// the balance-sheet integrity test.
#include "velReferenceManager.h"

#include "velAmount.h"
#include "velAttrReader.h"
#include "velConvert.h"
#include "velReferentiel.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>
#include <vector>

namespace
{
// The flow prefixes of one kind of a TAFIRE line, grouped by the criteria that their "flux"
// item puts on the movements; one group for the items without criteria.
class velFlows
{
public:
    // One set of criteria with the account prefixes that share it. Criteria compare as whole
    // ordered lists, so the same criteria given in another order make a separate group.
    struct Group
    {
        wxArrayString criteria, nums;
    };

    // Appends the prefix to the group whose criteria are exactly equal, or else opens a new group.
    // Example: add({"!virement"}, "21") then add({"!virement"}, "22") give one group holding 21
    // and 22; add({}, "24") then opens a second group.
    void add(const wxArrayString& criteria, const wxString& num)
    {
        for (Group& group : m_groups)
            if (group.criteria == criteria)
            {
                group.nums.Add(num);
                return;
            }
        m_groups.push_back({criteria, wxArrayString()});
        m_groups.back().nums.Add(num);
    }
    const std::vector<Group>& groups() const { return m_groups; }

private:
    std::vector<Group> m_groups;
};

// The criteria of a "flux" item: its "criteres", a comma-separated list ("!virement" leaves
// out the transfers between fixed assets); none when absent.
wxArrayString velFlowCriteria(const wxXmlNode& item)
{
    wxArrayString criteria;
    // Each piece is trimmed on both sides and empty pieces are dropped, so "a, ,b" gives a and b.
    // The trimmed text is what is kept.
    for (wxString criterion : wxSplit(item.GetAttribute("criteres"), ',', '\0'))
        if (!criterion.Trim(true).Trim(false).empty())
            criteria.Add(criterion);
    return criteria;
}

// The items of one statement line, as its definition lists them.
struct velLineItems
{
    // Prefixes are appended together with their sides, so each Nums list stays index-aligned with
    // its Sides list, as sumBySides requires.
    wxArrayString brutNums, amortNums, minusNums;
    velSoldeTypes brutSides, amortSides, minusSides;
    wxArrayString sumRefs, sumFluxCredit, sumFluxDebit;
    wxArrayString minusRefs, minusFluxCredit, minusFluxDebit;
    wxArrayString varRefs;
    // Codes of earlier statement lines that the TAFIRE branch of evaluateElement reads: net and
    // realNet add, their minus lists subtract, and the Old lists take the previous exercise's
    // amounts.
    wxArrayString net, minusNet, realNet, minusRealNet, realNetOld, minusRealNetOld;
    // Flow prefixes of the TAFIRE: debit movements of "actif", credit movements of "passif".
    velFlows actifEmplois, actifRessources, passifEmplois, passifRessources;
};

// The item's side; logs an unknown one.
velSoldeType velItemSide(const wxXmlNode& item)
{
    // An item without type_solde counts as nil and is not an error; only an unrecognised value is
    // logged.
    wxString side;
    if (!item.GetAttribute("type_solde", &side))
        return SOLDE_NUL;
    if (side == "debiteur")
        return SOLDE_DEBITEUR;
    if (side == "crediteur")
        return SOLDE_CREDITEUR;
    wxLogError("%s", _("Type de solde inconnu"));
    return SOLDE_NUL;
}

// Appends the attribute's value when the item has it.
void velAppendAttribute(const wxXmlNode& item, const char* name, wxArrayString& list)
{
    wxString value;
    if (item.GetAttribute(name, &value))
        list.Add(value);
}

// Reads a "fromResultTable" value into the flag; any other text than true or false is logged.
void velReadResultFlag(const wxXmlNode& node, bool* flag)
{
    // An absent attribute leaves the flag as it was, which lets an element inherit its table's
    // value.
    wxString value;
    if (!node.GetAttribute("fromResultTable", &value))
        return;
    if (value == "true")
        *flag = true;
    else if (value == "false")
        *flag = false;
    else
        wxLogError("%s", "E6778 attribut fromResultTable invalide " + value);
}

// Common start of an annex line: the code, and the "compt" children with their prefix and,
// when asked, their type. False (after its message) for a node that is not an element.
bool velReadAnnexe(const wxXmlNode* node, wxString* code, wxArrayString* nums, wxArrayString* types)
{
    if (!node)
    {
        wxLogError("E262 Noeud element invalide");
        return false;
    }
    if (node->GetName() != "element")
    {
        wxLogError("%s", "E266 Noeud element attendu obtenu: " + node->GetName());
        return false;
    }
    // A missing ref leaves the code empty. Child nodes that are not elements are skipped silently,
    // while element children with any name other than compt are logged and skipped.
    velFastGetString(node, "ref", code, wxString());
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() != "compt")
        {
            wxLogError("E383 Noeud compt attendu");
            continue;
        }
        wxString num;
        velFastGetString(child, "num", &num, wxString());
        nums->Add(num);
        // Types stay index-aligned with nums because each compt child adds to both lists at once.
        if (types)
        {
            wxString type;
            velFastGetString(child, "type", &type, wxString());
            types->Add(type);
        }
    }
    return true;
}
} // namespace

bool velReferenceManager::init(const wxXmlDocument* config, const velGrandLivre* ledger,
                               bool budget_)
{
    // The views are taken before the tables are looked for, so even a failed init leaves the
    // ledger views current.
    budget = budget_;
    grandLivre = ledger;
    takeViews();
    // All four tables are reset, so a second init on another configuration cannot keep tables
    // found by the first.
    referencesNode = immobilisationsNode = amortissementsNode = pmvaluesNode = nullptr;
    wxXmlNode* root = config ? config->GetRoot() : nullptr;
    if (!root)
        return false;
    const wxString model = velCurrentSystem.getModelCode().Lower();
    // Only children named after the current model code, compared in lower case, are searched. When
    // several match, a later table with the same name replaces an earlier one.
    for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName().Lower() != model)
            continue;
        for (wxXmlNode* table = child->GetChildren(); table; table = table->GetNext())
        {
            const wxString& name = table->GetName();
            if (table->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (name == "references")
                referencesNode = table;
            else if (name == "immobilisations")
                immobilisationsNode = table;
            else if (name == "amortissements")
                amortissementsNode = table;
            else if (name == "pmvalues")
                pmvaluesNode = table;
        }
    }
    // All four tables are required; if any one is missing, init fails.
    if (referencesNode && immobilisationsNode && amortissementsNode && pmvaluesNode)
        return true;
    wxLogError("%s", wxS("E392 Impossible d'initialiser le gestionnaire de référence"));
    return false;
}

wxVector<wxXmlNode*> velReferenceManager::generate()
{
    // The views are taken again so that a ledger changed since init is seen. References are
    // cleared before evaluation because later lines look up earlier ones by code.
    takeViews();
    references.clear();
    cache.clear();
    // The cache is used only while the statement is computed. It is cleared at both ends, so no
    // sum outlives the ledger state it came from.
    caching = true;

    if (!referencesNode)
        wxLogError("%s",
                   _(wxS("Erreur n°2782a Impossible d'accéder à la base de donnée des bilans")));
    else
        for (const wxXmlNode* table = referencesNode->GetChildren(); table;
             table = table->GetNext())
            if (table->GetType() == wxXML_ELEMENT_NODE && table->GetName() == "table")
                evaluateTable(*table);

    // Fixed assets, disposals, then depreciation; one line per child of the table.
    const auto annexes = [](const wxXmlNode* table, const wxString& missing, auto make)
    {
        // A missing table logs its message and gives no lines for that annex; the other annexes
        // still run.
        if (!table)
        {
            wxLogError("%s", _(missing));
            return;
        }
        for (const wxXmlNode* child = table->GetChildren(); child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE)
                make(child);
    };
    annexeImmoLines.clear();
    annexePMVCLines.clear();
    annexeAmortLines.clear();
    annexes(immobilisationsNode, wxS("Erreur n°2782b au noeud des immobilisations"),
            [this](const wxXmlNode* n) { annexeImmoLines.push_back(generateAnnexeImmoLine(n)); });
    annexes(pmvaluesNode, wxS("Erreur n°2782b au noeud des immobilisations"),
            [this](const wxXmlNode* n) { annexePMVCLines.push_back(generateAnnexePMVCLine(n)); });
    annexes(amortissementsNode, wxS("Erreur n°2782c au noeud des amortissements"),
            [this](const wxXmlNode* n) { annexeAmortLines.push_back(generateAnnexeAmortLine(n)); });

    // Caching ends before the XML is built, since the writers read references and annex lines
    // rather than sums.
    caching = false;
    cache.clear();
    // The caller owns the four returned nodes, which come in the order references, fixed assets,
    // depreciation, disposals.
    wxVector<wxXmlNode*> results;
    results.push_back(referencesToXml());
    results.push_back(immobilisationsToXml());
    results.push_back(amortissementsToXml());
    results.push_back(cessionsToXml());
    return results;
}

void velReferenceManager::evaluateTable(const wxXmlNode& table)
{
    // A table with a missing or unknown type is still evaluated as a debit table. A tafire table
    // keeps the debit side and the debit path for depreciation.
    velSoldeType side = SOLDE_DEBITEUR;
    bool tafire = false;
    bool debit = true;
    bool fromResultTable = false;
    wxString type;
    if (!table.GetAttribute("type", &type))
        wxLogError("%s", _(wxS("Erreur n°24ja: Données corrompues")));
    else if (type == "credit")
    {
        side = SOLDE_CREDITEUR;
        debit = false;
    }
    else if (type == "tafire")
        tafire = true;
    else if (type != "debit")
        wxLogError("%s", wxS("Erreur n°24ia: Table non reconnu ") + type);
    // The table's flag is passed down by pointer, so an element's own fromResultTable changes it
    // for that element and for every later element of the table.
    velReadResultFlag(table, &fromResultTable);

    for (const wxXmlNode* element = table.GetChildren(); element; element = element->GetNext())
        if (element->GetType() == wxXML_ELEMENT_NODE && element->GetName() == "element")
            evaluateElement(*element, side, tafire, debit, &fromResultTable);
}

void velReferenceManager::evaluateElement(const wxXmlNode& element, velSoldeType side, bool tafire,
                                          bool debit, bool* fromResultTable)
{
    // Figures for N, N-1 and N-2 for gross and depreciation, and for N and N-1 for uses and
    // resources. Each starts at zero and collects the items' contributions.
    double brut = 0, oldBrut = 0, old2Brut = 0, amort = 0, oldAmort = 0, old2Amort = 0;
    double emplois = 0, oldEmplois = 0, ressources = 0, oldRessources = 0;
    velLineItems items;
    velReadResultFlag(element, fromResultTable);
    // When set, the account sums come from the exercise's own views (the flux side of view())
    // rather than from the cumulated ones.
    const bool flux = *fromResultTable;
    const wxArrayString none;

    for (const wxXmlNode* item = element.GetChildren(); item; item = item->GetNext())
    {
        if (item->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = item->GetName();
        const auto referenceList = [&]() -> wxArrayString*
        {
            // Item names are paired with the list that receives their ref by position, so both
            // arrays must keep the same order.
            static const char* const names[] = {"var",
                                                "net",
                                                "minus_net",
                                                "real_net",
                                                "minus_real_net",
                                                "real_net_old",
                                                "minus_real_net_old"};
            wxArrayString* lists[] = {&items.varRefs,        &items.net,          &items.minusNet,
                                      &items.realNet,        &items.minusRealNet, &items.realNetOld,
                                      &items.minusRealNetOld};
            for (size_t i = 0; i < WXSIZEOF(names); ++i)
                if (name == names[i])
                    return lists[i];
            return nullptr;
        };
        if (name == "brut" || name == "amort" || name == "minus")
        {
            const velSoldeType itemSide = velItemSide(*item);
            wxArrayString& nums = name == "brut"    ? items.brutNums
                                  : name == "amort" ? items.amortNums
                                                    : items.minusNums;
            velSoldeTypes& sides = name == "brut"    ? items.brutSides
                                   : name == "amort" ? items.amortSides
                                                     : items.minusSides;
            wxString num;
            // An item without num adds no side either, which keeps each prefix list aligned with
            // its side list.
            if (item->GetAttribute("num", &num))
            {
                nums.Add(num);
                sides.push_back(itemSide);
            }
            // Besides its prefix, a minus item can also subtract a computed line (ref) or
            // movements (flux_credit, flux_debit).
            if (name == "minus")
            {
                velAppendAttribute(*item, "ref", items.minusRefs);
                velAppendAttribute(*item, "flux_credit", items.minusFluxCredit);
                velAppendAttribute(*item, "flux_debit", items.minusFluxDebit);
            }
        }
        else if (name == "sum")
        {
            // The side is read only so that an unknown value gets logged; the line's figures do
            // not depend on it.
            velItemSide(*item);
            velAppendAttribute(*item, "ref", items.sumRefs);
            velAppendAttribute(*item, "flux_credit", items.sumFluxCredit);
            velAppendAttribute(*item, "flux_debit", items.sumFluxDebit);
        }
        else if (wxArrayString* list = referenceList())
        {
            velItemSide(*item);
            velAppendAttribute(*item, "ref", *list);
        }
        else if (name == "flux")
        {
            velItemSide(*item);
            wxString type;
            // A flux without a type is skipped silently, and an unknown type is logged. Each brut
            // child adds its prefix to the uses groups, the resources groups or both, depending on
            // which of the emplois and ressources attributes the flux has, whatever their values.
            if (!item->GetAttribute("type", &type))
                continue;
            if (type != "actif" && type != "passif")
            {
                wxLogError("%s", _(wxS("Erreur n°24m: Tafire, Type de flux inconnu")));
                continue;
            }
            const bool actif = type == "actif";
            const wxArrayString criteria = velFlowCriteria(*item);
            for (const wxXmlNode* b = item->GetChildren(); b; b = b->GetNext())
            {
                wxString num;
                if (b->GetType() != wxXML_ELEMENT_NODE || b->GetName() != "brut" ||
                    !b->GetAttribute("num", &num))
                    continue;
                if (item->HasAttribute("emplois"))
                    (actif ? items.actifEmplois : items.passifEmplois).add(criteria, num);
                if (item->HasAttribute("ressources"))
                    (actif ? items.actifRessources : items.passifRessources).add(criteria, num);
            }
        }
        else if (name == "retreive")
        {
            velItemSide(*item);
            for (const wxXmlNode* c = item->GetChildren(); c; c = c->GetNext())
            {
                if (c->GetType() != wxXML_ELEMENT_NODE)
                    continue;
                const wxString target = c->GetAttribute("target");
                // Dividends are the credits on prefix 465 for N and N-1, subtracted from uses.
                // CAFG adds that line's N gross and its N-1 gross plus depreciation to resources,
                // so the CAFG line must be evaluated before this one.
                if (c->GetName() == "emplois" && target == "dividende")
                {
                    emplois -= getDividendes();
                    oldEmplois -= getOldDividendes();
                }
                else if (c->GetName() == "ressources" && target == "CAFG")
                {
                    ressources += getBrutByReference("CAFG");
                    oldRessources += getOldAmountByReference("CAFG");
                }
            }
        }
    }

    wxString ref, report;
    if (!element.GetAttribute("ref", &ref))
        wxLogError("%s", _(wxS("Erreur n°24jb: Données corrompues")));
    // report names an earlier line whose figures this line starts from.
    const bool carried = element.GetAttribute("report", &report);

    // Carried-over start. A debit line takes the carried line's own gross and depreciation of
    // each exercise; a credit line its nets.
    if (carried)
    {
        brut = getBrutByReference(report);
        if (debit)
        {
            // lookup is called directly because the old-amount getters return gross plus
            // depreciation, while a debit line needs the carried line's own gross.
            oldBrut = lookup(report, u8"Erreur 601: Référence manquante lors de l'édition du bilan.",
                             &velReference::oldBrut);
            old2Brut = lookup(report, u8"Erreur 601: Référence manquante.", &velReference::old2Brut);
            amort = getAmortByReference(report);
            oldAmort = getOldAmortByReference(report);
            old2Amort = getOld2AmortByReference(report);
        }
        else
        {
            oldBrut = getOldAmountByReference(report);
            old2Brut = getOld2AmountByReference(report);
        }
    }

    // Depreciation is gathered only for debit lines; credit lines keep amort at zero.
    if (debit)
    {
        amort += getAmortByReferences(items.sumRefs);
        amort += getSolde(items.amortNums, items.amortSides, none, flux);
        oldAmort += getOldSolde(items.amortNums, items.amortSides, none, flux);
        old2Amort += getOld2SoldeByNums(items.amortNums, none, flux);
    }

    // A var line adds its change over N, that is its N net (gross plus depreciation) minus its N-1
    // amount. Example: a net of 1 200 in N and 1 000 in N-1 adds 200.
    brut += getBrutByReferences(items.varRefs);
    brut += getAmortByReferences(items.varRefs);
    brut -= getOldAmountByReferences(items.varRefs);
    brut += getBrutByReferences(items.sumRefs);
    brut -= getBrutByReferences(items.minusRefs);
    brut += getTotalDebitByNums(items.sumFluxDebit, none, flux);
    brut += getTotalCreditByNums(items.sumFluxCredit, none, flux);
    brut -= getTotalDebitByNums(items.minusFluxDebit, none, flux);
    brut -= getTotalCreditByNums(items.minusFluxCredit, none, flux);
    brut += getSolde(items.brutNums, items.brutSides, none, flux);
    brut -= getSolde(items.minusNums, items.minusSides, none, flux);

    // The N-2 gross takes only prefix balances and sum and minus lines; var lines and flux
    // movements do not count for it.
    old2Brut += getOld2Solde(items.brutNums, items.brutSides, none, flux);
    old2Brut += getOld2AmountByReferences(items.sumRefs);
    old2Brut -= getOld2AmountByReferences(items.minusRefs);
    old2Brut -= getOld2Solde(items.minusNums, items.minusSides, none, flux);

    // The same change one exercise back: the var lines' N-1 amount minus their N-2 amount.
    oldBrut += getOldAmountByReferences(items.varRefs);
    oldBrut -= getOld2AmountByReferences(items.varRefs);
    oldBrut += getOldAmountByReferences(items.sumRefs);
    oldBrut -= getOldAmountByReferences(items.minusRefs);
    oldBrut += getOldTotalDebitByNums(items.sumFluxDebit, none, flux);
    oldBrut += getOldTotalCreditByNums(items.sumFluxCredit, none, flux);
    oldBrut -= getOldTotalDebitByNums(items.minusFluxDebit, none, flux);
    oldBrut -= getOldTotalCreditByNums(items.minusFluxCredit, none, flux);
    oldBrut += getOldSolde(items.brutNums, items.brutSides, none, flux);
    oldBrut -= getOldSolde(items.minusNums, items.minusSides, none, flux);

    // Uses and resources.
    if (!tafire && ref == "control")
    {
        brut = oldBrut = old2Brut = 0;
        emplois += getEmploisByReferences(items.sumRefs);
        oldEmplois += getOldEmploisByReferences(items.sumRefs);
        ressources += getRessourcesByReferences(items.sumRefs);
        oldRessources += getOldRessourcesByReferences(items.sumRefs);
    }
    else if (!tafire)
    {
        // Other lines sort their own change: a positive gross is a use, and a negative one is a
        // resource kept with its negative sign. For example, a gross of -300 adds -300 to
        // ressources, which getRessourcesAsString shows as 300.
        if (brut > 0)
            emplois += brut;
        else if (brut < 0)
            ressources += brut;
        if (oldBrut > 0)
            oldEmplois += oldBrut;
        else if (oldBrut < 0)
            oldRessources += oldBrut;
    }
    else
    {
        // The change of the net of N counts the "var" lines' depreciation too.
        double v = 0;
        // v and w are the changes of the net for N and N-1. As with the gross above, a positive
        // change counts as a use and a negative one as a resource.
        v += getEmploisByReferences(items.net);
        v += getRessourcesByReferences(items.net);
        v -= getEmploisByReferences(items.minusNet);
        v -= getRessourcesByReferences(items.minusNet);
        v += getBrutByReferences(items.varRefs);
        v += getAmortByReferences(items.varRefs);
        v -= getOldAmountByReferences(items.varRefs);

        double w = 0;
        w += getOldEmploisByReferences(items.net);
        w += getOldRessourcesByReferences(items.net);
        w -= getOldEmploisByReferences(items.minusNet);
        w -= getOldRessourcesByReferences(items.minusNet);
        w += getOldAmountByReferences(items.varRefs);
        w -= getOld2AmountByReferences(items.varRefs);

        emplois += getBrutByReferences(items.realNet);
        emplois += getAmortByReferences(items.realNet);
        emplois -= getBrutByReferences(items.minusRealNet);
        emplois -= getAmortByReferences(items.minusRealNet);
        emplois += getOldAmountByReferences(items.realNetOld);
        emplois -= getOldAmountByReferences(items.minusRealNetOld);
        emplois += getEmploisByReferences(items.sumRefs);
        emplois -= getEmploisByReferences(items.minusRefs);

        oldEmplois += getOldAmountByReferences(items.realNet);
        oldEmplois -= getOldAmountByReferences(items.minusRealNet);
        oldEmplois += getOld2AmountByReferences(items.realNetOld);
        oldEmplois -= getOld2AmountByReferences(items.minusRealNetOld);
        oldEmplois += getOldEmploisByReferences(items.sumRefs);
        oldEmplois -= getOldEmploisByReferences(items.minusRefs);

        ressources += getRessourcesByReferences(items.sumRefs);
        ressources -= getRessourcesByReferences(items.minusRefs);
        oldRessources += getOldRessourcesByReferences(items.sumRefs);
        oldRessources -= getOldRessourcesByReferences(items.minusRefs);

        if (v > 0)
            emplois += v;
        else if (v < 0)
            ressources += v;
        if (w > 0)
            oldEmplois += w;
        else if (w < 0)
            oldRessources += w;
        // TAFIRE lines carry no gross, so their balance-sheet columns stay empty.
        brut = oldBrut = old2Brut = 0;
    }

    // Flows.
    for (const velFlows::Group& group : items.actifEmplois.groups())
    {
        emplois += getTotalDebitByNums(group.nums, group.criteria, flux);
        oldEmplois += getOldTotalDebitByNums(group.nums, group.criteria, flux);
    }
    for (const velFlows::Group& group : items.passifEmplois.groups())
    {
        emplois -= getTotalCreditByNums(group.nums, group.criteria, flux);
        oldEmplois -= getOldTotalCreditByNums(group.nums, group.criteria, flux);
    }
    for (const velFlows::Group& group : items.actifRessources.groups())
    {
        ressources -= getTotalDebitByNums(group.nums, group.criteria, flux);
        oldRessources -= getOldTotalDebitByNums(group.nums, group.criteria, flux);
    }
    for (const velFlows::Group& group : items.passifRessources.groups())
    {
        ressources += getTotalCreditByNums(group.nums, group.criteria, flux);
        oldRessources += getOldTotalCreditByNums(group.nums, group.criteria, flux);
    }

    // A TAFIRE column measures an exercise from its start: none for an exercise whose start the
    // books do not hold (before the first one the opening balance opens).
    if (tafire && !holdsStart(0))
        emplois = ressources = 0;
    if (tafire && !holdsStart(1))
        oldEmplois = oldRessources = 0;

    // velReference rounds every figure to the cent as it stores it.
    references.push_back(velReference(ref, side, brut, oldBrut, old2Brut, amort, oldAmort,
                                      old2Amort, emplois, oldEmplois, ressources, oldRessources));
}

velAnnexeImmoLine velReferenceManager::generateAnnexeImmoLine(const wxXmlNode* node)
{
    wxString code;
    wxArrayString nums;
    // A node that fails to read still gives a line, with an empty code and zero figures, so the
    // annex keeps one entry per child.
    if (!velReadAnnexe(node, &code, &nums, nullptr))
        return velAnnexeImmoLine(wxString(), 0, 0, 0, 0, 0, 0);
    const auto criteria = [](std::initializer_list<const char*> items)
    {
        wxArrayString list;
        for (const char* item : items)
            list.Add(item);
        return list;
    };
    // Increases split the debits into acquisitions (neither transfer nor revaluation), transfers
    // and revaluations; decreases split the negated credits into disposals and transfers. With
    // flux false, these sums use the whole-ledger view.
    const double opening = getStartSoldeByNums(nums);
    const double increase1 =
        getTotalDebitByNums(nums, criteria({"!virement", "!reevaluation"}), false);
    const double increase2 = getTotalDebitByNums(nums, criteria({"virement"}), false);
    const double increase3 = getTotalDebitByNums(nums, criteria({"reevaluation"}), false);
    const double decrease1 = -getTotalCreditByNums(nums, criteria({"!virement"}), false);
    const double decrease2 = -getTotalCreditByNums(nums, criteria({"virement"}), false);
    return velAnnexeImmoLine(code, opening, increase1, increase2, increase3, decrease1, decrease2);
}

velAnnexeAmortLine velReferenceManager::generateAnnexeAmortLine(const wxXmlNode* node)
{
    wxString code;
    wxArrayString nums;
    if (!velReadAnnexe(node, &code, &nums, nullptr))
        return velAnnexeAmortLine(wxString(), 0, 0, 0);
    const wxArrayString none;
    // The opening and the charges are negated credit-side figures, and the reversals are the
    // debits. velAnnexeAmortLine works out the closing from these three.
    return velAnnexeAmortLine(code, -getStartSoldeByNums(nums),
                              -getTotalCreditByNums(nums, none, false),
                              getTotalDebitByNums(nums, none, false));
}

velAnnexePMVCLine velReferenceManager::generateAnnexePMVCLine(const wxXmlNode* node)
{
    wxString code;
    wxArrayString nums, types;
    if (!velReadAnnexe(node, &code, &nums, &types))
        return velAnnexePMVCLine(wxString(), 0, 0, 0);
    wxArrayString prices, values;
    // Each compt child is sorted by its type into sale prices or net book values; any other type
    // is logged and left out.
    for (size_t i = 0; i < nums.size(); ++i)
    {
        if (types[i] == "prix")
            prices.Add(nums[i]);
        else if (types[i] == "vnc")
            values.Add(nums[i]);
        else
            wxLogError("%s", "E262 Attribut type non valide: " + types[i]);
    }
    // Postings of exercise N alone: a closing of the year into the result leaves them, and
    // earlier exercises' disposals do not count again.
    const wxArrayString none;
    // The gross is the debit total of the book-value accounts, the depreciation is their negated
    // credit total, and the price is the negated balance of the price accounts. velAnnexePMVCLine
    // works out the book value and the gain.
    return velAnnexePMVCLine(code, getTotalDebitByNums(values, none, true),
                             -getTotalCreditByNums(values, none, true),
                             -getSoldeByNums(prices, none, true));
}

bool velReferenceManager::integriteBilan()
{
    // generate is run only to refill references; its XML is not needed here and is freed.
    for (wxXmlNode* result : generate())
        delete result;
    const double assets = getBrutByReference("CO") + getAmortByReference("CO");
    const double liabilities = getBrutByReference("EE") + getAmortByReference("EE");
    // The check is made in whole cents, with the liabilities negated because they are credit
    // balances. For example, CO 1 500.00 and EE -1 500.00 give 150000 on both sides and pass.
    const std::int64_t assetCents = velRoundToCents(assets);
    const std::int64_t p = velRoundToCents(-liabilities);
    if (assetCents == p)
        return true;
    wxLogMessage("%s", "Actif: " + velCentsToCLocale(assetCents) + " Passif: " + velCentsToCLocale(p));
    return false;
}
