/*
 * Reads and edits a configuration document of account models. Each model is a root child named by
 * its code, holding lists of protected numbers and sets of counterpart rules. velCheckPlan warns
 * about protected numbers that no leaf of a chart covers, and velCanSuppress refuses to remove a
 * number that a protected one begins with. velContrePartie gathers, for each account, the
 * counterparts of every rule whose number prefixes it. velAddContrePartie adds one counterpart to
 * a set, and the two generators repeat passes over the model's working set until one changes
 * nothing, then write the document out.
 */
#include "velChartRules.h"

#include "velChart.h"

#include <wx/intl.h>
#include <wx/log.h>

int velControlMode = 0;
// controlMode is another name for the same int, so a write through either is seen through both.
int& controlMode = velControlMode;

namespace
{
const char* const velProtectedName = "suppression_interdite";
const char* const velRuleName = "fonctionnement";
const char* const velWorkRuleSet = "fonctionnements";

// First element child with that name, or null when there is none.
wxXmlNode* velChildElement(const wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* child = velFirstElementChild(parent); child; child = velNextElement(child))
        if (child->GetName() == name)
            return child;
    return nullptr;
}

wxXmlNode* velModelElement(const wxXmlDocument& config, const wxString& modelCode)
{
    return velChildElement(config.GetRoot(), modelCode);
}

// The "fonctionnements" set of the model; null when any step is missing.
wxXmlNode* velWorkSet(const wxXmlDocument& config, const wxString& modelCode)
{
    return velChildElement(velModelElement(config, modelCode), velWorkRuleSet);
}

bool velIsSide(const wxXmlNode* node)
{
    return node->GetName() == "debit" || node->GetName() == "credit";
}

// One symmetric rule added, or false after a whole pass without addition.
bool velAddOneMirrorRule(wxXmlNode* set)
{
    // A side on a rule says that the rule's account meets the side's number, and the mirror puts
    // the account on the opposite side of that number's rule. Rule 401 with debit 512 adds credit
    // 401 to rule 512.
    for (wxXmlNode* rule = velFirstElementChild(set); rule; rule = velNextElement(rule))
    {
        if (rule->GetName() != velRuleName)
            continue;
        const wxString account = rule->GetAttribute(velChartName::number);
        for (wxXmlNode* side = velFirstElementChild(rule); side; side = velNextElement(side))
        {
            if (!velIsSide(side))
            {
                wxLogError("type inconnu");
                continue;
            }
            const wxString mirror = side->GetName() == "debit" ? "credit" : "debit";
            // Stops at the first addition because the set has just changed under the loop; a pair
            // that is already there gives false, so the caller's loop ends once every mirror
            // exists.
            if (velAddContrePartie(side->GetAttribute(velChartName::number), mirror, account,
                                   set))
                return true;
        }
    }
    return false;
}

// One redundant rule removed, or false after a whole pass without removal.
bool velRemoveOneRedundantRule(wxXmlNode* set)
{
    for (wxXmlNode* rule = velFirstElementChild(set); rule; rule = velNextElement(rule))
    {
        if (rule->GetName() != velRuleName)
            continue;
        for (wxXmlNode* side = velFirstElementChild(rule); side; side = velNextElement(side))
        {
            if (!velIsSide(side))
            {
                wxLogError("type inconnu");
                continue;
            }
            const wxString number = side->GetAttribute(velChartName::number);
            // Within one rule, a side whose number begins another side's number on the same side
            // is dropped: debit 51 next to debit 512 loses 51. Two equal entries each begin the
            // other, so the first is removed and the second is kept.
            for (wxXmlNode* other = velFirstElementChild(rule); other;
                 other = velNextElement(other))
                if (other != side && other->GetName() == side->GetName() &&
                    other->GetAttribute(velChartName::number).StartsWith(number))
                {
                    // Returns at once, because side has been freed and the loops cannot go on from
                    // it.
                    rule->RemoveChild(side);
                    delete side;
                    return true;
                }
        }
    }
    return false;
}

void velSaveWork(wxXmlDocument& config)
{
    if (config.GetRoot())
        config.Save("babywork.xml", 2); // a copy to look at; nothing reads it back
}
} // namespace

void velCheckPlan(const wxXmlDocument& config, const wxString& modelCode, const wxXmlNode* chart)
{
    if (!config.GetRoot())
    {
        wxLogError("Erreur 1286b Document XML invalide");
        return;
    }
    const wxXmlNode* model = velModelElement(config, modelCode);
    if (!model)
    {
        wxLogError("Erreur 1386 Erreur interne");
        return;
    }
    // Only the model's first protected list is read here.
    const wxXmlNode* required = velChildElement(model, velProtectedName);
    if (!required)
    {
        wxLogError("Erreur 1385 Erreur interne");
        return;
    }
    wxArrayString leaves, names;
    velGetLeafAccounts(chart, leaves, names);
    for (const wxXmlNode* entry = velFirstElementChild(required); entry;
         entry = velNextElement(entry))
    {
        if (entry->GetName() != velChartName::account)
        {
            wxLogError("Balise inatendu");
            continue;
        }
        wxString number;
        if (!entry->GetAttribute(velChartName::number, &number))
        {
            wxLogError("Erreur 1384, Attribut manquant: num");
            continue;
        }
        bool present = false;
        // A required number is met by any leaf that begins with it: required 401 is met by leaf
        // 4011.
        for (const wxString& leaf : leaves)
            if (leaf.StartsWith(number))
            {
                present = true;
                break;
            }
        if (!present)
            wxLogWarning("%s", _("Le compte ") + number +
                                   _(wxS(" est manquant, il est indispensable à l'établissement "
                                         "des états financiers de synthèse.")));
    }
}

bool velCanSuppress(const wxXmlDocument& config, const wxString& modelCode,
                    const wxString& number)
{
    if (!config.GetRoot())
    {
        wxLogError("Erreur 1286a Document XML invalide");
        return false;
    }
    const wxXmlNode* model = velModelElement(config, modelCode);
    if (!model)
    {
        wxLogError("Erreur 1286 Erreur interne");
        return false;
    }
    bool found = false;
    // Every protected list of the model is checked, not only the first one.
    for (const wxXmlNode* list = velFirstElementChild(model); list; list = velNextElement(list))
    {
        if (list->GetName() != velProtectedName)
            continue;
        found = true;
        for (const wxXmlNode* entry = velFirstElementChild(list); entry;
             entry = velNextElement(entry))
        {
            wxString protectedNumber;
            if (entry->GetName() != velChartName::account)
                wxLogError("Balise inatendu");
            else if (!entry->GetAttribute(velChartName::number, &protectedNumber))
                wxLogError("Erreur 1284, Attribut manquant: num");
            else if (protectedNumber.StartsWith(number))
            {
                wxLogWarning("%s", _(wxS("Ce compte ne peut être supprimé, il est indispensable à "
                                         "l'établissement des états financiers de synthèse.")));
                return false;
            }
        }
    }
    if (!found)
        wxLogError("Erreur 1285 Erreur interne");
    // True only when the model has at least one protected list and no entry matched; a model with
    // no list gives an error and false.
    return found;
}

wxString velControlRuleSet(int mode)
{
    // Any mode other than 1 or 2 logs an error and gives an empty name.
    if (mode == 1)
        return "fonctionnement_standard";
    if (mode == 2)
        return "fonctionnement_strict";
    wxLogError("%s", _("Erreur d'analyse"));
    return wxString();
}

bool velContrePartie(const wxXmlDocument& config, const wxString& modelCode,
                     const wxString& ruleSet, const wxArrayString& accounts,
                     std::vector<wxArrayString>& debitLists,
                     std::vector<wxArrayString>& creditLists)
{
    const wxXmlNode* set = nullptr;
    // The first model with that code that holds the rule set is used; a model of the same name
    // without it is passed over.
    for (const wxXmlNode* model = velFirstElementChild(config.GetRoot()); model && !set;
         model = velNextElement(model))
        if (model->GetName() == modelCode)
            set = velChildElement(model, ruleSet);
    // Each account's counterparts go to the same index in both lists, so both need a slot for
    // every account.
    if (!set || debitLists.size() < accounts.size() || creditLists.size() < accounts.size())
        return false;
    for (const wxXmlNode* rule = velFirstElementChild(set); rule; rule = velNextElement(rule))
    {
        wxString prefix;
        if (rule->GetName() != velRuleName || !rule->GetAttribute(velChartName::number, &prefix))
            continue;
        for (size_t i = 0; i < accounts.size(); ++i)
        {
            // A rule applies to every account it prefixes: rule 401 with debit 512 adds 512 to
            // account 4011's debit list. Lists are only appended to, so an account under several
            // rules gathers all of their counterparts.
            if (!accounts[i].StartsWith(prefix))
                continue;
            for (const wxXmlNode* side = velFirstElementChild(rule); side;
                 side = velNextElement(side))
            {
                wxString counterpart;
                if (!velIsSide(side) || !side->GetAttribute(velChartName::number, &counterpart))
                    continue;
                (side->GetName() == "debit" ? debitLists : creditLists)[i].Add(counterpart);
            }
        }
    }
    // True even when no rule matched any account.
    return true;
}

bool velAddContrePartie(const wxString& account, const wxString& side,
                        const wxString& counterpart, wxXmlNode* ruleSet)
{
    if (!ruleSet)
        return false;
    wxXmlNode* rule = nullptr;
    // The rule must name the account exactly; prefixes do not count here.
    for (wxXmlNode* child = velFirstElementChild(ruleSet); child && !rule;
         child = velNextElement(child))
        if (child->GetName() == velRuleName &&
            child->GetAttribute(velChartName::number) == account)
            rule = child;
    // Made before the duplicate check and freed if the pair is already there, so a repeat leaves
    // the set as it was and gives false.
    auto* entry = new wxXmlNode(wxXML_ELEMENT_NODE, side);
    entry->AddAttribute(velChartName::number, counterpart);
    if (rule)
    {
        for (const wxXmlNode* child = velFirstElementChild(rule); child;
             child = velNextElement(child))
            if (child->GetName() == side &&
                child->GetAttribute(velChartName::number) == counterpart)
            {
                delete entry;
                return false;
            }
        rule->AddChild(entry);
        return true;
    }
    rule = new wxXmlNode(wxXML_ELEMENT_NODE, velRuleName);
    rule->AddAttribute(velChartName::number, account);
    rule->AddChild(entry);
    ruleSet->AddChild(rule);
    return true;
}

void velGenereContrePartie(wxXmlDocument& config, const wxString& modelCode)
{
    if (wxXmlNode* set = velWorkSet(config, modelCode))
        while (velAddOneMirrorRule(set))
        {
        }
    // Saved even when the model or its set is missing, as long as the document has a root.
    velSaveWork(config);
}

void velReduceNodes(wxXmlDocument& config, const wxString& modelCode)
{
    if (wxXmlNode* set = velWorkSet(config, modelCode))
        while (velRemoveOneRedundantRule(set))
        {
        }
    velSaveWork(config);
}
