// The ribbon's description ("main"/"ui" of the configuration document) read into plain records
// that a window builds: pages, panels, buttons and drop buttons with their sub-buttons, each
// control with its id and command.
#pragma once

#include "velCommandNameHashMap.h"
#include "velRibbonImageName.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <optional>
#include <vector>

/// A button, a drop button or a sub-button of a drop button. Texts are as described: the label
/// is a translation key, the image a safe image name (see velRibbonImageName).
struct velRibbonButton
{
    int id = 0;
    wxString label;
    wxString help;
    wxString image;
    wxString command;
    bool drop = false;
    std::vector<velRibbonButton> subButtons; // of a drop button, in their order
};

struct velRibbonPanel
{
    int id = 0;
    wxString label;
    wxString image; // "a" when the description gives none
    wxString command; // of the extension button; none without a command
    bool useToolBar = false;
    std::vector<velRibbonButton> buttons;
};

struct velRibbonPage
{
    wxString label;
    wxString image;
    std::vector<velRibbonPanel> panels;
};

struct velRibbonDescription
{
    std::vector<velRibbonPage> pages;
    velCommandNameHashMap commandNames;  // id to command, for the controls that have one
    velCommandNameHashMap commandLabels; // id to translated label, for buttons with a command
};

/// The command with the query text joined: "?" before it, or "&" when the command has one.
/// Either side empty leaves the command as it is.
wxString velJoinAppend(const wxString& command, const wxString& append);

/// Reads the "ui" element. Each panel, sub-button and button takes the next id of the counter
/// (incremented, then read), sub-buttons before their drop button; elements marked
/// debug="true" are skipped unless debugMode is set, and take no id. Missing attributes are
/// logged at the error level in document order and leave empty texts. Without an element:
/// "E361 Noeud UI non initialisé" and no description.
std::optional<velRibbonDescription> velReadRibbonDescription(const wxXmlNode* ui, int& counter,
                                                             bool debugMode);
