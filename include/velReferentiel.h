// The framework catalogue of "config.xml": frameworks (velReferentiel) offering legal charts of
// accounts (velPlanLegal) offering presentation models (velReportingModel); and the framework
// chosen for the document (velSystem) with the folder of its model's files.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <vector>

class velReportingModel
{
public:
    velReportingModel() = default;
    /// Reads a "model" element; each missing or unknown attribute is logged and left empty.
    explicit velReportingModel(const wxXmlNode* node);

    const wxString& getCode() const { return m_code; }
    const wxString& getName() const { return m_name; }
    bool isAvailable() const { return m_available; }
    /// The folder under "instances", with the platform's separators and a trailing one.
    const wxString& getSource() const { return m_source; }
    /// The model's folder for the interface language (else "en_US"), relative to "instances".
    wxString getModelFolder() const;

private:
    wxString m_code;
    wxString m_name;
    bool m_available = false;
    wxString m_source;
};

class velPlanLegal
{
public:
    velPlanLegal() = default;
    /// Reads a "plan" element and its "model" children.
    explicit velPlanLegal(const wxXmlNode* node);

    const wxString& getCode() const { return m_code; }
    const wxString& getName() const { return m_name; }
    bool isAvailable() const { return m_available; }
    const std::vector<velReportingModel>& getModels() const { return m_models; }

private:
    wxString m_code;
    wxString m_name;
    bool m_available = false;
    std::vector<velReportingModel> m_models;
};

class velReferentiel
{
public:
    velReferentiel() = default;
    /// Reads a "referentiel" element and its "plan" children.
    explicit velReferentiel(const wxXmlNode* node);

    const wxString& getCode() const { return m_code; }
    const wxString& getName() const { return m_name; }
    bool isAvailable() const { return m_available; }
    const std::vector<velPlanLegal>& getPlans() const { return m_plans; }

private:
    wxString m_code;
    wxString m_name;
    bool m_available = false;
    std::vector<velPlanLegal> m_plans;
};

/// The chosen framework: chart and model codes, with names and model folder from the catalogue.
class velSystem
{
public:
    /// Looks both codes up among the available entries; the last match wins. Logs nothing.
    velSystem(const wxString& planCode, const wxString& modelCode);

    const wxString& getPlanCode() const { return m_planCode; }
    const wxString& getPlanName() const { return m_planName; }
    const wxString& getModelName() const { return m_modelName; }
    const wxString& getModelCode() const { return m_modelCode; }
    /// The model folder relative to "instances", ending with a separator; empty when not found.
    const wxString& getModelSource() const { return m_modelSource; }

private:
    wxString m_planCode;
    wxString m_planName;
    wxString m_modelName;
    wxString m_modelCode;
    wxString m_modelSource;
};

// Program-wide: the catalogue in file order, the available charts of the available frameworks,
// and the framework of the document being created or opened.
extern std::vector<velReferentiel> velReferentiels;
extern std::vector<velPlanLegal> velPlans;
extern velSystem velCurrentSystem;

/// Reloads "config.xml" of the program folder into velConfigDocument and answers its first
/// "main"/"referentiels" element; nullptr (logged) when there is none.
wxXmlNode* getReferentielsNode();
/// Replaces velReferentiels by the catalogue of "config.xml"; leaves it empty (logged) on failure.
void initReferentiels();
/// Rebuilds velPlans from velReferentiels.
void initPlans();
/// The names of every model of every chart whose code is the given one, in catalogue order,
/// available or not.
std::vector<wxString> velModelNamesOfPlan(const std::vector<velReferentiel>& catalogue,
                                          const wxString& planCode);
/// The same, of the available models of the available charts of the available referentials.
std::vector<wxString> velAvailableModelNamesOfPlan(const std::vector<velReferentiel>& catalogue,
                                                   const wxString& planCode);
/// A deep copy, owned by the caller, of the first "main"/"periodes" of the loaded configuration;
/// nullptr (logged) when there is none.
wxXmlNode* getPeriodesTemplate();
