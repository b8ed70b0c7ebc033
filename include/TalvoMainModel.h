// The web ERP shell's plain side: its ribbon read from the server's description into records,
// the scripts it runs in the server's pages and the addresses it opens.
#pragma once

#include "velCommandNameHashMap.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <vector>

/// A button, a drop button or an item of a drop button's menu. The label is a translation key;
/// the image a safe image name (velRibbonImageName), empty when the description gives none.
struct TalvoRibbonButton
{
    int id = 0;
    wxString label;
    wxString image;
    wxString command; // "" without one
    bool drop = false;
    std::vector<TalvoRibbonButton> items; // of a drop button, in their order
};

struct TalvoRibbonPanel
{
    int id = 0;
    wxString label;
    wxString image;   // "a" when the description gives none
    wxString command; // of the extension button; "" gives the panel none
    std::vector<TalvoRibbonButton> buttons;
};

struct TalvoRibbonPage
{
    wxString label;
    wxString image;
    std::vector<TalvoRibbonPanel> panels;
};

struct TalvoRibbonModel
{
    std::vector<TalvoRibbonPage> pages;
    velCommandNameHashMap commandNames; // id to command, for the controls that have one
};

/// Finds the first "ui" element under a "main" child of the document's root and reads it.
/// False without it: "Fichier de configuration invalide." (message level) without a root;
/// else the document as a trace and "E424 Noeud delta introuvable" (error level).
bool TalvoReadRibbon(const wxXmlDocument& config, int& counter, bool debugMode,
                     TalvoRibbonModel& out);
/// Reads the "ui" element: pages that carry a "ui" attribute, their panels, buttons and drop
/// buttons. Each panel, button, drop button and item takes the next id of the counter
/// (incremented, then read) in document order, a drop button before its items; elements
/// marked debug="true" are skipped unless debugMode is set, and take no id.
void TalvoReadUI(const wxXmlNode* ui, int& counter, bool debugMode, TalvoRibbonModel& out);

/// The text as a JavaScript string literal between the quotes: backslash, both quotes, "<",
/// ">", "&", control characters, U+2028 and U+2029 escaped, so that it ends nothing it stands in.
wxString TalvoJsString(const wxString& text, wxUniChar quote);
/// The page command's script: getPage("path");
wxString TalvoPageScript(const wxString& path);
/// Whether the name is a dialog identifier: "#" followed by letters, digits, "_" or "-" only.
bool TalvoIsDialogId(const wxString& name);
/// The dialog command's script; "" for a name that is no dialog identifier.
wxString TalvoDialogScript(const wxString& id);
/// What runs after a page loaded: "hideBanner();" while the ribbon's panels show, else
/// "showBanner();".
wxString TalvoBannerScript(bool panelsShown);
/// The server's address of a path: the base followed by the path, no separator added.
wxString TalvoServerUrl(const wxString& base, const wxString& path);
/// The file of a ribbon image: "img/<name>.png" under the program folder when it exists, else
/// "img/a.png".
wxString TalvoImageFile(const wxString& name);
