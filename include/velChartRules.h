// What the presentation model's "conf.xml" says about accounts, under the element named by the
// model code: the accounts the statements need ("suppression_interdite") and the counterpart
// rule sets ("fonctionnement" elements with "debit" and "credit" children).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <vector>

/// The counterpart control: 0 none (at start), 1 standard rules, 2 strict rules.
extern int velControlMode;
/// The same value under the main window's name.
extern int& controlMode;

/// Warns about every indispensable account that no leaf of the chart starts with.
void velCheckPlan(const wxXmlDocument& config, const wxString& modelCode,
                  const wxXmlNode* chart);

/// False, with the reason logged, when the account or one below it is indispensable or the
/// configuration cannot tell.
bool velCanSuppress(const wxXmlDocument& config, const wxString& modelCode,
                    const wxString& number);

/// The rule set of the control mode: "fonctionnement_standard" (1), "fonctionnement_strict"
/// (2); "" for any other mode, which logs "Erreur d'analyse".
wxString velControlRuleSet(int mode);

/// Appends to each account's lists the counterparts of every rule whose number starts the
/// account's; the lists are never cleared. False, lists unchanged, when the set is missing.
bool velContrePartie(const wxXmlDocument& config, const wxString& modelCode,
                     const wxString& ruleSet, const wxArrayString& accounts,
                     std::vector<wxArrayString>& debitLists,
                     std::vector<wxArrayString>& creditLists);

/// Adds the rule (side "debit" or "credit") to the set; false when it is there already.
bool velAddContrePartie(const wxString& account, const wxString& side,
                        const wxString& counterpart, wxXmlNode* ruleSet);

/// Makes the "fonctionnements" rule set symmetric, then writes the configuration to
/// "babywork.xml" in the working folder.
void velGenereContrePartie(wxXmlDocument& config, const wxString& modelCode);

/// Drops from the "fonctionnements" rule set each rule whose number starts another rule of the
/// same side and element, then writes the configuration to "babywork.xml".
void velReduceNodes(wxXmlDocument& config, const wxString& modelCode);
