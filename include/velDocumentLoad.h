// Reading an opened document's tree: the checks, the completion of older documents, the
// program-wide values it fills, the exercise instances; and the journal part rebuilt for a save.
#pragma once

#include "velReferentiel.h"

#include <wx/string.h>
#include <wx/vector.h>
#include <wx/xml/xml.h>

#include <functional>

class velFileFormat;

/// The framework of a legacy accounting-system key; an unknown key logs E456 and gives the
/// SYSCOHADA_CG chart with the SYSCOHADA_SN model.
velSystem getSystem(const wxString& key);

/// True when the tree's root is "velmora" and its first child is the element "exercice".
bool velIsDocumentTree(const wxXmlDocument& tree);

/// A copy, owned by the caller, of the model's first "instance" template; null (logged) when
/// the model configuration has none.
wxXmlNode* velGetInstanceTemplate(velFileFormat& format, const wxString& modelCode);
/// A new "instance" of the model for the year; null when the model has no template.
wxXmlNode* velCreateInstance(velFileFormat& format, const wxString& modelCode,
                             const wxString& year, const wxString& previousYear);

/// What the loader hands to its window.
struct velLoadHooks
{
    std::function<wxXmlNode*(wxXmlNode* chart)> regularisePlan; ///< answers the chart kept
    std::function<void(wxXmlNode* book)> regulariseJournal;
    std::function<void(wxXmlNode* balances)> updateBalances;
};

/// Where the loader found the document's chart and opening balances (null when absent).
struct velDocumentParts
{
    wxXmlNode* chart = nullptr;
    wxXmlNode* balances = nullptr;
};

/// Reads the tree into the program-wide values (framework, enterprise, closing date, module
/// name), loads the model configuration, upgrades chart and journals through the hooks and
/// creates missing instances. False (logged) only when the tree has no root.
bool velLoadDocumentData(velFileFormat& format, const velLoadHooks& hooks,
                         velDocumentParts* parts);

/// Completes the opening balances of a loaded document: a "balance" without "realisation"
/// becomes realised, and a missing realised or forecast "balance" is appended, dated 1 January
/// of the current year at 00:00, without lines. Null or another element is logged.
void velUpdateBalances(wxXmlNode* balances);

/// Replaces every "livre_journal" of "exercice" by one holding the given journals (owned from
/// now on by the tree) and, unchanged and in document order, every journal that no page
/// represents (forecast or realised, as the flags say), except those marked deleted.
/// Does nothing but free the journals when the tree is no document tree.
void velRebuildLivreJournal(wxXmlDocument& tree, const wxVector<wxXmlNode*>& pageJournals,
                            bool forecastRepresented, bool realisedRepresented);
