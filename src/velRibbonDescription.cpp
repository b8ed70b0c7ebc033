/*
 * Reads a ribbon description from XML into velRibbonDescription, as pages holding panels holding
 * buttons, drop buttons and their sub-buttons. The caller's counter gives each panel and button a
 * fresh id in read order. Each id that has a command maps to that command in commandNames, and
 * each button's also to its translated label in commandLabels. A missing attribute is logged as an
 * error with a code, and reading goes on with an empty value. Panels and buttons marked debug are
 * skipped unless debugMode is set.
 */
#include "velRibbonDescription.h"

#include "velTranslate.h"

#include <wx/log.h>

namespace
{
// Records name the window's loader, which reads the description.
void velRibbonError(const wxString& text)
{
    // The text is passed as an argument to "%s", so a percent sign inside it is not read as a
    // format directive.
    wxLogger(wxLOG_Error, __FILE__, __LINE__, "velFrame::loadUI", wxLOG_COMPONENT)
        .Log("%s", text);
}

bool velIsDebug(const wxXmlNode* node)
{
    // Only the exact value "true" marks a debug node. A missing attribute does not.
    return node->GetAttribute("debug") == "true";
}

// The attribute's value, or empty with the message when it is missing.
wxString velReadOrSay(const wxXmlNode* node, const char* name, const wxString& message)
{
    wxString value;
    // When the attribute is missing, the message is logged and value stays default-constructed.
    if (!node->GetAttribute(name, &value))
        velRibbonError(message);
    return value;
}

// The names of the panel and page that hold a button, for its messages.
struct velRibbonPlace
{
    const wxString& panel;
    const wxString& page;
};

// A button, a drop button or a sub-button, in the order of its reads and messages.
velRibbonButton velReadButton(const wxXmlNode* node, bool sub, const wxString& append,
                              const velRibbonPlace& place, int& counter,
                              velRibbonDescription& out)
{
    velRibbonButton button;
    // Only a top-level "dropButton" is a drop. Its sub-buttons are never drops, so nesting goes
    // one level deep.
    button.drop = !sub && node->GetName() == "dropButton";
    if (button.drop)
    {
        // Every element child becomes a sub-button, whatever its name, and the debug mark is not
        // checked here. Sub-buttons take their ids before their parent: with the counter at 5, two
        // sub-buttons get 6 and 7 and the drop button gets 8.
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE)
                button.subButtons.push_back(velReadButton(child, true, append, place, counter, out));
    }
    button.id = ++counter;
    button.label = velReadOrSay(node, "label",
                                sub ? wxS("E363e Attribut label manquant sur un sous bouton")
                                    : wxS("E362e Attribut label manquant sur un bouton"));
    if (sub)
        button.help = node->GetAttribute("help");
    button.image = velRibbonImageName(
        velReadOrSay(node, "img", "E362f Attribut img manquant sur le bouton " + button.label));
    // "sid" is used as it stands, and only a "url" gets the panel's append joined to it. With
    // neither, the error names the button, panel and page, and the command stays empty.
    if (!node->GetAttribute("sid", &button.command))
    {
        if (node->GetAttribute("url", &button.command))
            button.command = velJoinAppend(button.command, append);
        else
            velRibbonError(wxString(sub ? wxS("E362h Attributs sid et url manquant sur le sous bouton label=")
                                        : wxS("E362h Attributs sid et url manquant sur le bouton label="))
                           + button.label + " du panel " + place.panel + " de la page "
                           + place.page);
    }
    // A button without a label has already been reported above. This second message names it by
    // its command.
    if (!node->HasAttribute("label"))
        velRibbonError((sub ? wxS("E362f Attribut label manquant sur sous bouton id=")
                            : wxS("E362f Attribut label manquant sur bouton id="))
                       + button.command);
    // Only buttons with a command are registered, under their id.
    if (!button.command.empty())
    {
        out.commandNames[button.id] = button.command;
        out.commandLabels[button.id] = velTranslate(button.label);
    }
    return button;
}

velRibbonPanel velReadPanel(const wxXmlNode* node, const wxString& pageLabel, int& counter,
                            bool debugMode, velRibbonDescription& out)
{
    velRibbonPanel panel;
    panel.label = velReadOrSay(node, "label", "E362c Attribut label manquant sur un panel");
    // The panel image falls back to "a" when the attribute is missing.
    panel.image = velRibbonImageName(node->GetAttribute("img", "a"));
    const wxString append = node->GetAttribute("append");
    panel.id = ++counter;
    // Panels read "s_id" rather than buttons' "sid", and the append is joined to whichever command
    // was found.
    if (!node->GetAttribute("s_id", &panel.command))
        panel.command = node->GetAttribute("url");
    panel.command = velJoinAppend(panel.command, append);
    if (!panel.command.empty())
        out.commandNames[panel.id] = panel.command;
    panel.useToolBar = node->GetAttribute("useToolBar") == "true";
    const velRibbonPlace place{panel.label, pageLabel};
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        // Children other than button and dropButton elements are skipped without a message.
        if (child->GetType() != wxXML_ELEMENT_NODE
            || (child->GetName() != "button" && child->GetName() != "dropButton"))
            continue;
        if (velIsDebug(child) && !debugMode)
            continue;
        panel.buttons.push_back(velReadButton(child, false, append, place, counter, out));
    }
    return panel;
}
} // namespace

wxString velJoinAppend(const wxString& command, const wxString& append)
{
    // An empty command stays empty. "run?x=1" with "y=2" becomes "run?x=1&y=2", and "run" becomes
    // "run?y=2".
    if (command.empty() || append.empty())
        return command;
    return command + (command.Contains("?") ? "&" : "?") + append;
}

std::optional<velRibbonDescription> velReadRibbonDescription(const wxXmlNode* ui, int& counter,
                                                             bool debugMode)
{
    // A null node logs E361 and gives no description, and the counter is left unchanged.
    if (!ui)
    {
        velRibbonError(wxS("E361 Noeud UI non initialisé"));
        return std::nullopt;
    }
    velRibbonDescription out;
    for (const wxXmlNode* node = ui->GetChildren(); node; node = node->GetNext())
    {
        // Only "page" elements are read. A page is added even when none of its panels survive.
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "page")
            continue;
        velRibbonPage page;
        page.label = velReadOrSay(node, "label", "E362a Attribut label manquant sur une page");
        page.image = velRibbonImageName(
            velReadOrSay(node, "img", "E362b Attribut img manquant sur la page: " + page.label));
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "panel")
                continue;
            if (velIsDebug(child) && !debugMode)
                continue;
            page.panels.push_back(velReadPanel(child, page.label, counter, debugMode, out));
        }
        out.pages.push_back(std::move(page));
    }
    return out;
}
