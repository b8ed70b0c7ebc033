/*
 * Loads config.xml into the global velConfigDocument and builds the velReferentiels tree from it,
 * with each referentiel, plan and model built from its own XML element. initReferentiels must run
 * before initPlans, velSystem and the model-name queries, because they all read velReferentiels.
 * getPeriodesTemplate reads the same stored document, so it depends on getReferentielsNode having
 * loaded it. Missing attributes are logged but do not stop a record from being built.
 */
#include "velReferentiel.h"

#include "velGlobals.h"
#include "velXml.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// Names of "config.xml"; the availability attribute is spelled thus in every installed file.
const char* const velTagMain = "main";
const char* const velTagReferentiels = "referentiels";
const char* const velTagReferentiel = "referentiel";
const char* const velTagPlan = "plan";
const char* const velTagModel = "model";
const char* const velTagPeriodes = "periodes";
const char* const velAttrCode = "code";
const char* const velAttrName = "name";
const char* const velAttrAvailable = "avalaible";
const char* const velAttrSource = "src";

// The first element of that name under the first "main" child of the root that has one.
wxXmlNode* velFindUnderMain(const wxXmlDocument& config, const char* name)
{
    const wxXmlNode* root = config.GetRoot();
    if (!root)
        return nullptr;
    for (const wxXmlNode* main = root->GetChildren(); main; main = main->GetNext())
    {
        if (!velIsElement(main, velTagMain))
            continue;
        // Only direct children of a main element are searched, so a deeper element with the same
        // name is never returned.
        for (wxXmlNode* child = main->GetChildren(); child; child = child->GetNext())
            if (velIsElement(child, name))
                return child;
    }
    return nullptr;
}

// Reads "code" and "name", logging each missing one; false (logged) without an element.
bool velReadNames(const wxXmlNode* node, wxString& code, wxString& name,
                  const wxString& nameMissing)
{
    if (!node)
    {
        wxLogError(wxS("Erreur n°3666a: Noeud invalide"));
        return false;
    }
    if (!node->GetAttribute(velAttrCode, &code))
        wxLogError("%s", _(wxS("Données corrompues")));
    if (!node->GetAttribute(velAttrName, &name))
        wxLogError("%s", wxGetTranslation(nameMissing));
    // A missing code or name is only logged and true is still returned, so callers go on building
    // the record with that field unchanged.
    return true;
}

void velReadAvailability(const wxXmlNode* node, const wxString& name, bool& available)
{
    wxString value;
    // When the attribute is missing, value stays empty, so both error messages are logged. Any
    // value other than exactly true or false, such as True, leaves available with its earlier
    // value.
    if (!node->GetAttribute(velAttrAvailable, &value))
        wxLogError("%s", _(wxS("Données corrompues")));
    if (value == "true")
        available = true;
    else if (value == "false")
        available = false;
    else
        wxLogError("%s", wxS("Disponibilité inconnu pour ") + name);
}

// Builds one Record from each direct child element with that tag and appends it, in document
// order, after any records already in the vector.
template <typename Record>
void velReadChildren(const wxXmlNode* node, const char* name, std::vector<Record>& records)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (velIsElement(child, name))
            records.emplace_back(child);
}
} // namespace

velReportingModel::velReportingModel(const wxXmlNode* node)
{
    // Only a null node stops construction here; a missing code or name still lets src and
    // availability be read.
    if (!velReadNames(node, m_code, m_name, wxS("Données corrompues, attibut nom manquant")))
        return;
    if (!node->GetAttribute(velAttrSource, &m_source))
        wxLogError("%s",
                   _(wxS("Données corrompues, attribut src manquant pour: ")) + m_code);
    // Turns the catalogue's forward slashes into the platform separator, so on Windows a src of
    // modeles/pcg/ ends up with backslashes.
    m_source.Replace("/", wxString(wxFileName::GetPathSeparator()));
    velReadAvailability(node, m_name, m_available);
}

wxString velReportingModel::getModelFolder() const
{
    // Relative to the working folder, which is "instances" under the program folder.
    const wxString sep(wxFileName::GetPathSeparator());
    wxString language = velCurrentLanguage;
    // Falls back to velDefaultLanguage when no language is set or when that language has no
    // folder. With src modeles/pcg/ and language fr, the check looks at
    // ../instances/modeles/pcg/default/fr and the result is modeles/pcg/default/fr/. Because of
    // this concatenation, src must end with a separator.
    if (language.empty()
        || !wxDirExists(".." + sep + "instances" + sep + m_source + "default" + sep + language))
        language = velDefaultLanguage;
    return m_source + "default" + sep + language + sep;
}

velPlanLegal::velPlanLegal(const wxXmlNode* node)
{
    if (!velReadNames(node, m_code, m_name, wxS("Données corrompues")))
        return;
    velReadAvailability(node, m_name, m_available);
    velReadChildren(node, velTagModel, m_models);
}

velReferentiel::velReferentiel(const wxXmlNode* node)
{
    if (!velReadNames(node, m_code, m_name, wxS("Données corrompues")))
        return;
    velReadAvailability(node, m_name, m_available);
    velReadChildren(node, velTagPlan, m_plans);
}

velSystem::velSystem(const wxString& planCode, const wxString& modelCode)
    : m_planCode(planCode), m_modelCode(modelCode)
{
    // If either code is empty, the names and the source keep their default values.
    if (planCode.empty() || modelCode.empty())
        return;
    // No early exit: with several matches the last one in catalogue order gives the values.
    for (const velReferentiel& referentiel : velReferentiels)
    {
        if (!referentiel.isAvailable())
            continue;
        for (const velPlanLegal& plan : referentiel.getPlans())
        {
            if (!plan.isAvailable() || plan.getCode() != planCode)
                continue;
            // The plan name is set for every available plan with this code, even when none of its
            // models matches. As a result, the plan name and the model details can come from
            // different plans.
            m_planName = plan.getName();
            for (const velReportingModel& model : plan.getModels())
            {
                if (!model.isAvailable() || model.getCode() != modelCode)
                    continue;
                m_modelName = model.getName();
                m_modelSource = model.getModelFolder();
            }
        }
    }
}

wxXmlNode* getReferentielsNode()
{
    const wxString path = velAppDir + wxFileName::GetPathSeparator() + "config.xml";
    wxXmlDocument loaded;
    // If the load fails, velConfigDocument keeps its earlier contents, so a later call can still
    // return the catalogue read before.
    if (loaded.Load(path, "UTF-8", wxXMLDOC_NONE))
        velConfigDocument = loaded;
    else
        wxLogMessage("%s", wxS("Erreur n°767b Fichier de configuration: ") + path);

    // There is no root here only when neither this load nor any earlier one succeeded.
    if (!velConfigDocument.GetRoot())
    {
        wxLogMessage("%s", wxS("Erreur n°767c Fichier de configuration: ") + path);
        return nullptr;
    }
    wxXmlNode* node = velFindUnderMain(velConfigDocument, velTagReferentiels);
    if (!node)
        wxLogError(wxS("Impossible de trouver le noeud des référentiels"));
    return node;
}

void initReferentiels()
{
    // Emptied first: start-up may load the catalogue a second time after the wizard.
    velReferentiels.clear();
    const wxXmlNode* node = getReferentielsNode();
    if (!node)
    {
        wxLogError(wxS("Le noeud des référentiels est introuvable"));
        return;
    }
    velReadChildren(node, velTagReferentiel, velReferentiels);
}

void initPlans()
{
    // The list is cleared so that repeated calls do not duplicate entries. A plan is kept only
    // when both it and its referentiel are available.
    velPlans.clear();
    for (const velReferentiel& referentiel : velReferentiels)
    {
        if (!referentiel.isAvailable())
            continue;
        for (const velPlanLegal& plan : referentiel.getPlans())
            if (plan.isAvailable())
                velPlans.push_back(plan);
    }
}

// Availability is ignored here. A plan code that appears in several referentiels contributes its
// models once per occurrence, so names may repeat.
std::vector<wxString> velModelNamesOfPlan(const std::vector<velReferentiel>& catalogue,
                                          const wxString& planCode)
{
    std::vector<wxString> names;
    for (const velReferentiel& referentiel : catalogue)
        for (const velPlanLegal& plan : referentiel.getPlans())
            if (plan.getCode() == planCode)
                for (const velReportingModel& model : plan.getModels())
                    names.push_back(model.getName());
    return names;
}

// A model's name is kept only when its referentiel, its plan and the model itself are all
// available.
std::vector<wxString> velAvailableModelNamesOfPlan(const std::vector<velReferentiel>& catalogue,
                                                   const wxString& planCode)
{
    std::vector<wxString> names;
    for (const velReferentiel& referentiel : catalogue)
        if (referentiel.isAvailable())
            for (const velPlanLegal& plan : referentiel.getPlans())
                if (plan.isAvailable() && plan.getCode() == planCode)
                    for (const velReportingModel& model : plan.getModels())
                        if (model.isAvailable())
                            names.push_back(model.getName());
    return names;
}

wxXmlNode* getPeriodesTemplate()
{
    const wxXmlNode* node = velFindUnderMain(velConfigDocument, velTagPeriodes);
    if (!node)
    {
        wxLogError(wxS("Impossible de trouver le noeud des périodes"));
        return nullptr;
    }
    // The node is allocated with new, so the caller owns it and must delete it.
    return new wxXmlNode(*node);
}
