/*
 * Reads the ribbon's description from the configuration XML into a TalvoRibbonModel and builds the
 * scripts and addresses the main window sends to its web views. TalvoReadRibbon finds the first ui
 * element under a main element and hands it to TalvoReadUI, which walks the pages, panels, buttons
 * and drop buttons. Each panel and button takes the next id from a shared counter, and each
 * non-empty command is stored under its id in commandNames. Elements marked debug="true" are left
 * out unless debug mode is on. A missing attribute is logged under the window method's name, and
 * reading goes on with an empty value.
 */
#include "TalvoMainModel.h"

#include "velGlobals.h"
#include "velRibbonImageName.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>

namespace
{
// Records carry the shell's function that reads the part of the description.
wxLogger velShellLog(wxLogLevel level, const char* function)
{
    return wxLogger(level, __FILE__, __LINE__, function, wxLOG_COMPONENT);
}

// Skipped only outside debug mode, and only when the debug attribute is exactly "true".
bool velSkipped(const wxXmlNode* node, bool debugMode)
{
    return !debugMode && node->GetAttribute("debug") == "true";
}

bool velIsElement(const wxXmlNode* node, const char* name)
{
    // Every reader passes over text and comment nodes through this check.
    return node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

void velStore(int id, const wxString& command, TalvoRibbonModel& out)
{
    // An empty command is not stored, so runCommand finds no name for that id and the event goes
    // on.
    if (!command.empty())
        out.commandNames[id] = command;
}

// The names of the panel and page that hold a button, for its messages.
struct velPlace
{
    // References to the caller's strings: a velPlace must not outlive the panel and page labels it
    // names.
    const wxString& panel;
    const wxString& page;
};

// A button's label and image, with the messages of a missing one.
void velReadLabelAndImage(const wxXmlNode* node, const char* function, TalvoRibbonButton& button)
{
    if (!node->GetAttribute("label", &button.label))
        velShellLog(wxLOG_Error, function).Log("E362e Attribut label manquant sur un bouton");
    wxString image;
    if (!node->GetAttribute("img", &image))
        velShellLog(wxLOG_Error, function)
            .Log("E362f Attribut img manquant sur le bouton %s", button.label);
    // Even without img, the name goes through velRibbonImageName, as an empty string.
    button.image = velRibbonImageName(image);
}

// Reads a plain button; a skipped node returns false and takes no id. The command is the sid
// attribute, or url when sid is absent. Example: with counter at 10, the button gets id 11 and the
// next element starts from 11.
bool velReadButton(const wxXmlNode* node, const velPlace& place, int& counter, bool debugMode,
                   TalvoRibbonModel& out, TalvoRibbonButton& button)
{
    const char* const function = "TalvoFrame::loadButton";
    if (velSkipped(node, debugMode))
        return false;
    button.id = ++counter;
    velReadLabelAndImage(node, function, button);
    // url is read only when sid is absent.
    if (!node->GetAttribute("sid", &button.command) && !node->GetAttribute("url", &button.command))
        velShellLog(wxLOG_Error, function)
            .Log("E362h Attributs sid et url manquant sur le bouton label=%s du panel %s de la "
                 "page %s",
                 button.label, place.panel, place.page);
    if (!node->HasAttribute("label"))
        velShellLog(wxLOG_Error, function)
            .Log("E362f Attribut label manquant sur bouton id=%s", button.command);
    velStore(button.id, button.command, out);
    return true;
}

// Reads a drop button and its items. The drop button takes its id before its items, so their ids
// follow its own. Only child elements named button become items, and a skipped item takes no id.
bool velReadDropButton(const wxXmlNode* node, const velPlace& place, int& counter,
                       bool debugMode, TalvoRibbonModel& out, TalvoRibbonButton& button)
{
    const char* const function = "TalvoFrame::loadDropButton";
    if (velSkipped(node, debugMode))
        return false;
    button.drop = true;
    button.id = ++counter;
    velReadLabelAndImage(node, function, button);
    button.command = node->GetAttribute("sid"); // a drop button's "url" is not its command
    if (!node->HasAttribute("label"))
        velShellLog(wxLOG_Error, function)
            .Log("E362f Attribut label manquant sur bouton id=%s", button.command);
    velStore(button.id, button.command, out);
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        TalvoRibbonButton item;
        if (velIsElement(child, "button")
            && velReadButton(child, place, counter, debugMode, out, item))
            button.items.push_back(std::move(item));
    }
    return true;
}

// Reads a panel. Its caller has already checked the debug attribute. Its image defaults to "a",
// and its command is s_id or else url. The panel takes its id before its buttons. Children other
// than button and dropButton are ignored.
TalvoRibbonPanel velReadPanel(const wxXmlNode* node, const wxString& pageLabel, int& counter,
                              bool debugMode, TalvoRibbonModel& out)
{
    TalvoRibbonPanel panel;
    if (!node->GetAttribute("label", &panel.label))
        velShellLog(wxLOG_Error, "TalvoFrame::loadUI")
            .Log("E362c Attribut label manquant sur un panel");
    panel.image = velRibbonImageName(node->GetAttribute("img", "a"));
    panel.id = ++counter;
    if (!node->GetAttribute("s_id", &panel.command))
        panel.command = node->GetAttribute("url");
    velStore(panel.id, panel.command, out);
    const velPlace place{panel.label, pageLabel};
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        TalvoRibbonButton button;
        if (velIsElement(child, "button")
            && velReadButton(child, place, counter, debugMode, out, button))
            panel.buttons.push_back(std::move(button));
        else if (velIsElement(child, "dropButton")
                 && velReadDropButton(child, place, counter, debugMode, out, button))
            panel.buttons.push_back(std::move(button));
    }
    return panel;
}

bool velIsAsciiAlnum(wxUniChar c)
{
    // ASCII letters and digits only; accented letters fail.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

// Returns false with a logged message when the document has no root or no main element holds a ui
// element. Only the first ui found is read, even when a later main element holds another.
bool TalvoReadRibbon(const wxXmlDocument& config, int& counter, bool debugMode,
                     TalvoRibbonModel& out)
{
    const char* const function = "TalvoFrame::setupUI";
    const wxXmlNode* root = config.GetRoot();
    if (!root)
    {
        velShellLog(wxLOG_Message, function).Log("Fichier de configuration invalide.");
        return false;
    }
    for (const wxXmlNode* main = root->GetChildren(); main; main = main->GetNext())
    {
        if (!velIsElement(main, "main"))
            continue;
        for (const wxXmlNode* ui = main->GetChildren(); ui; ui = ui->GetNext())
        {
            if (velIsElement(ui, "ui"))
            {
                TalvoReadUI(ui, counter, debugMode, out);
                return true;
            }
        }
    }
    // The server's text is for the developer's trace only, never for a message box.
    wxStringOutputStream text;
    config.Save(text, 2);
    wxLogTrace("TalvoMain", "%s", text.GetString());
    velShellLog(wxLOG_Error, function).Log("E424 Noeud delta introuvable");
    return false;
}

// Reads only the page elements that are not skipped and carry a ui attribute; such a page is kept
// even without a label or img. Pages take no id; only panels and buttons advance counter, in
// document order.
void TalvoReadUI(const wxXmlNode* ui, int& counter, bool debugMode, TalvoRibbonModel& out)
{
    const char* const function = "TalvoFrame::loadUI";
    for (const wxXmlNode* node = ui->GetChildren(); node; node = node->GetNext())
    {
        if (!velIsElement(node, "page") || velSkipped(node, debugMode) || !node->HasAttribute("ui"))
            continue;
        TalvoRibbonPage page;
        if (!node->GetAttribute("label", &page.label))
            velShellLog(wxLOG_Error, function).Log("E362a Attribut label manquant sur une page");
        wxString image;
        if (!node->GetAttribute("img", &image))
            velShellLog(wxLOG_Error, function)
                .Log("E362b Attribut img manquant sur la page: %s", page.label);
        page.image = velRibbonImageName(image);
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            if (velIsElement(child, "panel") && !velSkipped(child, debugMode))
                page.panels.push_back(velReadPanel(child, page.label, counter, debugMode, out));
        out.pages.push_back(std::move(page));
    }
}

wxString TalvoJsString(const wxString& text, wxUniChar quote)
{
    wxString out(quote);
    for (const wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        switch (code)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\'':
            out += "\\'";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '<':
        case '>':
        case '&':
        case 0x2028:
        case 0x2029:
            out += wxString::Format("\\u%04x", code);
            break;
        default:
            if (code < 0x20 || code == 0x7f)
                out += wxString::Format("\\u%04x", code);
            else
                out += c;
        }
    }
    return out + quote;
}

// Example: path "/a" gives getPage("/a");
wxString TalvoPageScript(const wxString& path)
{
    return "getPage(" + TalvoJsString(path, '"') + ");";
}

// A dialog id is '#' followed only by ASCII letters, digits, '_' and '-'; "#" alone passes, since
// the loop has nothing to check.
bool TalvoIsDialogId(const wxString& name)
{
    if (!name.StartsWith("#"))
        return false;
    for (auto it = name.begin() + 1; it != name.end(); ++it)
        if (!velIsAsciiAlnum(*it) && *it != '_' && *it != '-')
            return false;
    return true;
}

// Empty for any id that TalvoIsDialogId refuses. Otherwise the id, a selector such as "#x", is
// single-quoted for each call: the dialog is fetched when it does not exist yet, every other
// .modal is hidden and this one is toggled.
wxString TalvoDialogScript(const wxString& id)
{
    if (!TalvoIsDialogId(id))
        return wxString();
    const wxString literal = TalvoJsString(id, '\'');
    return "getDialogIfNotExists(" + literal + ",false); " + "$('.modal').not(" + literal
           + ").modal('hide'); " + "$(" + literal + ").modal('toggle');";
}

wxString TalvoBannerScript(bool panelsShown)
{
    return panelsShown ? "hideBanner();" : "showBanner();";
}

// Plain concatenation: no separator is added or removed between base and path.
wxString TalvoServerUrl(const wxString& base, const wxString& path)
{
    return base + path;
}

// The path of name.png in the img folder under velAppDir. When that file does not exist, a.png's
// path is returned instead, whether or not that one exists.
wxString TalvoImageFile(const wxString& name)
{
    const wxString sep = wxFileName::GetPathSeparator();
    const wxString folder = velAppDir + sep + "img" + sep;
    const wxString path = folder + name + ".png";
    return wxFileName::FileExists(path) ? path : folder + "a.png";
}
