/*
 * Loads and normalises the document tree, whose root must be "velmora" with "exercice" as its
 * first child. It takes the accounting system from a "system" key or from the "plan" and "model"
 * attributes, and copies the enterprise texts, closing date and info values into program-wide
 * globals. The chart, journal books and balances go to the caller's hooks. Where the exercise has
 * no "instances", forecast and realisation instances are built from the config template for the
 * current model and year. velRebuildLivreJournal later merges page and carried journals into one
 * new book, and velUpdateBalances ensures a realised and a forecast balance exist.
 */
#include "velDocumentLoad.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velFileFormat.h"
#include "velGlobals.h"
#include "velXml.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// Finds the exercise only when it is the root's very first child node, so a node of any other kind
// placed before it makes the tree count as no document.
wxXmlNode* velExercice(const wxXmlDocument& tree)
{
    const wxXmlNode* root = tree.GetRoot();
    if (!root || root->GetName() != "velmora")
        return nullptr;
    wxXmlNode* first = root->GetChildren();
    return velIsElement(first, "exercice") ? first : nullptr;
}

// The attribute's value into the program-wide text; a missing one is added empty.
void velReadEnterpriseValue(wxXmlNode* exercice, const wxString& name, wxString* global)
{
    wxString value;
    if (exercice->GetAttribute(name, &value))
        *global = value;
    else
        exercice->AddAttribute(name, wxString());
}

// Passes the attribute's text to velGetCurrentLocalDouble for the global; a missing attribute is
// added with the given default text, and the global is then left unchanged.
void velReadInfoValue(wxXmlNode* infos, const wxString& name, const wxString& added, double* global)
{
    wxString value;
    if (infos->GetAttribute(name, &value))
        velGetCurrentLocalDouble(value, global);
    else
        infos->AddAttribute(name, added);
}

// Deleting first replaces the value: AddAttribute alone would give the element a second attribute
// of the same name.
void velSetAttribute(wxXmlNode* element, const wxString& name, const wxString& value)
{
    element->DeleteAttribute(name);
    element->AddAttribute(name, value);
}

void velCreateInstances(velFileFormat& format, wxXmlNode* exercice)
{
    auto* instances = new wxXmlNode(wxXML_ELEMENT_NODE, "instances");
    auto* prevision = new wxXmlNode(instances, wxXML_ELEMENT_NODE, "prevision");
    auto* realisation = new wxXmlNode(wxXML_ELEMENT_NODE, "realisation");
    // Puts the realisation after the prevision, so the instances element holds them in that order.
    instances->InsertChildAfter(realisation, prevision);
    // Example: in 2024 the instance is built for exercise "2024" with previous year "2023".
    const int year = wxDateTime::Now().GetYear();
    wxXmlNode* instance = velCreateInstance(format, velCurrentSystem.getModelCode(),
                                            wxString::Format("%d", year),
                                            wxString::Format("%d", year - 1));
    if (instance)
    {
        // The realisation gets a deep copy and the prevision the original, so the two subtrees
        // share no nodes.
        realisation->AddChild(new wxXmlNode(*instance));
        prevision->AddChild(instance);
    }
    else
    {
        wxLogError(wxS("E382 Impossible d'initialser la liasse fiscale"));
    }
    // The instances element is added even when no instance was built, and both its children then
    // stay empty.
    exercice->AddChild(instances);
}
} // namespace

// Finds the key by exact, case-sensitive comparison in the table. An unknown key logs an error and
// falls back to the SYSCOHADA_CG plan with the SYSCOHADA_SN model.
velSystem getSystem(const wxString& key)
{
    static const struct
    {
        const char* key;
        const char* plan;
        const char* model;
    } systems[] = {
        {"syscohada_smt", "SYSCOHADA_CT", "SYSCOHADA_SMT"},
        {"syscohada_sa", "SYSCOHADA_CG", "SYSCOHADA_SA"},
        {"syscohada_sn", "SYSCOHADA_CG", "SYSCOHADA_SN"},
        {"pcg99_sd", "PCG99_CG", "PCG99_SD"},
        {"kadu", "KADU_FA", "KADU_NS"},
        {"syscohada_sa_agro", "SYSCOHADA_CA", "SYSCOHADA_SAA"},
        {"syscohada_sn_agro", "SYSCOHADA_CA", "SYSCOHADA_SNA"},
        {"rcsfd_vd", "RCSFD", "RCSFD_VD"},
        {"rcsfd_va", "RCSFD", "RCSFD_VA"},
        {"pcm_mcs", "PCM", "PCM_MCS"},
    };
    for (const auto& s : systems)
        if (key == s.key)
            return velSystem(s.plan, s.model);
    wxLogError(wxS("E456: Système inconnu: %s"), key);
    return velSystem("SYSCOHADA_CG", "SYSCOHADA_SN");
}

bool velIsDocumentTree(const wxXmlDocument& tree)
{
    return velExercice(tree) != nullptr;
}

// Loads the config only when it has no root yet. Among the config root's children named after the
// model, the first "instance" child found is returned as a deep copy that the caller owns.
wxXmlNode* velGetInstanceTemplate(velFileFormat& format, const wxString& modelCode)
{
    if (!format.getConfig().GetRoot())
        format.loadConfig();
    const wxXmlNode* root = format.getConfig().GetRoot();
    if (!root)
    {
        wxLogError("Erreur 1286c Document XML invalide");
        return nullptr;
    }
    for (const wxXmlNode* model = root->GetChildren(); model; model = model->GetNext())
    {
        if (!velIsElement(model, modelCode))
            continue;
        for (const wxXmlNode* child = model->GetChildren(); child; child = child->GetNext())
            if (velIsElement(child, "instance"))
                return new wxXmlNode(*child);
    }
    wxLogError("E372 Impossible de trouver le noeud des instances");
    return nullptr;
}

// Example: year "2024" and previousYear "2023" give opening 2024-01-01, closing and arrete
// 2024-12-31, and previous closing 2023-12-31. The instance's own "exercice" attribute is set even
// when it holds no exercise element.
wxXmlNode* velCreateInstance(velFileFormat& format, const wxString& modelCode,
                             const wxString& year, const wxString& previousYear)
{
    wxXmlNode* instance = velGetInstanceTemplate(format, modelCode);
    if (!instance)
        return nullptr;
    wxXmlNode* exercice = instance->GetChildren();
    while (exercice && !velIsElement(exercice, "exercice"))
        exercice = exercice->GetNext();
    if (exercice)
    {
        velSetAttribute(exercice, "ouverture", year + "-01-01");
        velSetAttribute(exercice, "cloture", year + "-12-31");
        velSetAttribute(exercice, "cloture-precedant", previousYear + "-12-31");
        velSetAttribute(exercice, "arrete", year + "-12-31");
    }
    else
    {
        wxLogError(wxS("E267 Incohérence interne"));
    }
    velSetAttribute(instance, "exercice", year);
    return instance;
}

// Returns false only when the tree has no root. A foreign root only warns, and a tree without an
// exercise leaves the globals and parts untouched; both still return true.
bool velLoadDocumentData(velFileFormat& format, const velLoadHooks& hooks,
                         velDocumentParts* parts)
{
    wxXmlDocument& tree = format.getDocument();
    const wxXmlNode* root = tree.GetRoot();
    if (!root)
    {
        wxLogError("%s", _(wxS("Erreur n°403b: Document invalide")));
        return false;
    }
    if (root->GetName() != "velmora")
    {
        wxLogWarning(wxS("Le format de votre document n'est pas pris en charge par cette version "
                         "de VELMORA."));
        return true;
    }
    wxXmlNode* exercice = velExercice(tree);
    if (!exercice)
        return true;

    // Empty codes mark that no "system" key was found.
    velSystem system{wxString(), wxString()};
    wxString key;
    if (exercice->GetAttribute("system", &key))
    {
        // The key is consumed: it is removed from the document, which from then on relies on
        // "plan" and "model".
        exercice->DeleteAttribute("system");
        system = getSystem(key);
    }
    wxString plan = system.getPlanCode();
    wxString model = system.getModelCode();
    // GetAttribute leaves plan unchanged when the attribute is missing, so the key's code, or an
    // empty text without a key, is written back as the attribute.
    if (!exercice->GetAttribute("plan", &plan))
        exercice->AddAttribute("plan", plan);
    if (!exercice->GetAttribute("model", &model))
        exercice->AddAttribute("model", model);

    velReadEnterpriseValue(exercice, "designation_entreprise", &velTheEnterpriseName);
    velReadEnterpriseValue(exercice, "addresse", &velTheEnterpriseAddress);
    velReadEnterpriseValue(exercice, "numero_identification", &velTheEnterpriseID);

    wxString closing;
    velClosingDate = exercice->GetAttribute("date_cloture", &closing) ? velStringToDate(closing)
                                                                      : wxDateTime::UNow();

    // Codes from a key win over the attributes. Example: system "pcg99_sd" with plan "X" sets
    // PCG99_CG and PCG99_SD, though the "plan" attribute still reads "X".
    const bool fromKey = !system.getPlanCode().empty() && !system.getModelCode().empty();
    velCurrentSystem = fromKey ? system : velSystem(plan, model);
    velModuleName = "compta-gene";
    // The config is loaded after velCurrentSystem is set. velCreateInstances below also reads that
    // global's model code.
    format.loadConfig();

    for (wxXmlNode* child = exercice->GetChildren(); child; child = child->GetNext())
    {
        if (velIsElement(child, "plan_comptable"))
        {
            // Only the first chart element goes to the hook, and parts->chart holds whatever node
            // the hook returns.
            parts->chart = hooks.regularisePlan ? hooks.regularisePlan(child) : child;
            break;
        }
    }

    // Every "livre_journal" goes to its hook, while parts->balances ends as the last "balances"
    // element.
    bool hasInstances = false;
    for (wxXmlNode* child = exercice->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetName();
        if (name == "instances")
            hasInstances = true;
        else if (name == "livre_journal" && hooks.regulariseJournal)
            hooks.regulariseJournal(child);
        else if (name == "balances")
        {
            parts->balances = child;
            if (hooks.updateBalances)
                hooks.updateBalances(child);
        }
        else if (name == "infos")
        {
            // Defaults written when missing: num_bic "0", den_bic "100".
            velReadInfoValue(child, "num_bic", "0", &velNumBic);
            velReadInfoValue(child, "den_bic", "100", &velDenBic);
        }
    }
    if (!hasInstances)
        velCreateInstances(format, exercice);
    return true;
}

// The new book takes the page journals in order, then each carried journal. A carried journal is
// an auxiliary, undeleted journal whose kind, forecast or realised, no page represents. Every old
// book is then deleted with what stayed in it, and the new book goes last in the exercise. The
// function owns the page journals in every case, so they are deleted when there is no exercise.
void velRebuildLivreJournal(wxXmlDocument& tree, const wxVector<wxXmlNode*>& pageJournals,
                            bool forecastRepresented, bool realisedRepresented)
{
    wxXmlNode* exercice = velExercice(tree);
    if (!exercice)
    {
        for (wxXmlNode* journal : pageJournals)
            delete journal;
        return;
    }
    auto* book = new wxXmlNode(wxXML_ELEMENT_NODE, "livre_journal");
    wxXmlNode* last = nullptr;
    // Keeping the tail in last lets each journal go straight after the one before, in the order
    // given.
    const auto append = [&](wxXmlNode* journal) {
        if (last)
            book->InsertChildAfter(journal, last);
        else
            book->AddChild(journal);
        last = journal;
    };
    for (wxXmlNode* journal : pageJournals)
        append(journal);

    wxXmlNode* child = exercice->GetChildren();
    while (child)
    {
        // The next sibling is taken first because the child may be deleted below.
        wxXmlNode* next = child->GetNext();
        if (velIsElement(child, "livre_journal"))
        {
            // Carried journals are moved, not copied: a copy of a large journal costs time
            // in the square of its entries. Each is unlinked from the sibling before it:
            // RemoveChild would walk the journals from the first, once per carried journal.
            wxXmlNode* before = nullptr;
            wxXmlNode* j = child->GetChildren();
            while (j)
            {
                wxXmlNode* nextJournal = j->GetNext();
                // Only "true" makes a journal a forecast; any other value counts as realised.
                const bool forecast = j->GetAttribute("budget") == "true";
                if (velIsElement(j, "journal_auxiliaire") && j->GetAttribute("deleted") != "true" &&
                    !(forecast ? forecastRepresented : realisedRepresented))
                {
                    if (before)
                        before->SetNext(nextJournal);
                    else
                        child->SetChildren(nextJournal);
                    // Its parent and next are cleared so the journal no longer points into the old
                    // book, which is deleted below.
                    j->SetParent(nullptr);
                    j->SetNext(nullptr);
                    append(j);
                }
                else
                    before = j;
                j = nextJournal;
            }
            exercice->RemoveChild(child);
            delete child;
        }
        child = next;
    }
    exercice->AddChild(book);
}

// A balance without a "realisation" attribute is marked realised. A balance dated January 1 of the
// current year is then added for each kind that has none, realised first. Example: with only
// "false" balances, one "true" balance is added. Any other value logs an error and counts as
// neither kind.
void velUpdateBalances(wxXmlNode* balances)
{
    if (!balances)
    {
        wxLogError(wxS("Erreur interne n°3673b"));
        return;
    }
    if (balances->GetName() != "balances")
    {
        wxLogError(wxS("E635 Incohérence interne"));
        return;
    }
    bool realised = false;
    bool forecast = false;
    for (wxXmlNode* balance = balances->GetChildren(); balance; balance = balance->GetNext())
    {
        if (!velIsElement(balance, "balance"))
            continue;
        if (!balance->HasAttribute("realisation"))
            balance->AddAttribute("realisation", "true");
        const wxString kind = balance->GetAttribute("realisation");
        if (kind == "true")
            realised = true;
        else if (kind == "false")
            forecast = true;
        else
            wxLogError(wxS("Incohérence interne 8282"));
    }
    const wxString date =
        velDateTimeToString(wxDateTime(1, wxDateTime::Jan, wxDateTime::Now().GetYear()));
    velChildAppender children(balances);
    for (const auto& [present, kind] : {std::make_pair(realised, "true"),
                                        std::make_pair(forecast, "false")})
    {
        if (present)
            continue;
        auto* balance = new wxXmlNode(wxXML_ELEMENT_NODE, "balance");
        balance->AddAttribute("date", date);
        balance->AddAttribute("realisation", kind);
        children.append(balance);
    }
}
