/*
 * Builds the program's main window: a ribbon read from the configuration document sits above a
 * notebook of web views, both inside one content panel that the AUI manager holds as its centre
 * pane. The constructor makes the panel, the notebook and the manager and installs the built-in
 * shortcuts; initialize must then run to read the ribbon, lay it out and maximize the frame. Each
 * button, menu item, panel extension button and shortcut id is mapped in commandNames to a command
 * text. runCommand turns that text into an action: a path opens a page in the current tab, a '#'
 * id toggles a dialog by script, and fixed names manage tabs, the clipboard, help and printing.
 * Drop-down buttons keep their menus in dropMenus.
 */
#include "TalvoMain.h"

#include "velAUI/velAuiTabArt.h"
#include "velGlobals.h"
#include "velRibbon/wxRibbonMetroArtProvider.h"
#include "velTranslate.h"
#include "webview_chromium3.h"

#include <wx/accel.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <vector>

namespace
{
// Titles of a tab opened without a title (addWebTab) and of the help manual's tab (openHelp).
const char* const velStartTabTitle = "TALVO ERP";
const char* const velManualTabTitle = "Prise en main";

// A shortcut bound to a fixed command: the command's name, the id its event carries, and the
// modifier flags and key passed to wxAcceleratorEntry.
struct velBuiltInCommand
{
    const char* name;
    int id;
    int flags;
    int key;
};

// initAccelerators records each name under its id; loadUI later writes the ribbon's commands into
// the same map, so an equal id there replaces the name set here.
const velBuiltInCommand velBuiltInCommands[] = {
    {"PRINT", TalvoFrame::idPrint, wxACCEL_CTRL, 'P'},
    {"COPY", TalvoFrame::idCopy, wxACCEL_CTRL, 'C'},
    {"CUT", TalvoFrame::idCut, wxACCEL_CTRL, 'X'},
    {"PASTE", TalvoFrame::idPaste, wxACCEL_CTRL, 'V'},
    {"HELP", wxID_HELP, wxACCEL_NORMAL, WXK_F1},
    {"CLOSE_CURRENT_TAB", TalvoFrame::idCloseCurrentTab, wxACCEL_CTRL, 'W'},
    {"CLOSE_ALL_TABS", TalvoFrame::idCloseAllTabs, wxACCEL_CTRL | wxACCEL_SHIFT, 'W'},
    {"ADD_TAB", TalvoFrame::idAddTab, wxACCEL_CTRL, 'N'},
};

// Loads a PNG icon or bitmap by name; when it does not load, the picture named "a" is loaded
// instead, and the result can still be not ok if that fails too.
template <typename T>
T velLoadImage(const wxString& name)
{
    wxLogNull quiet; // a missing picture is no news
    T image;
    image.LoadFile(TalvoImageFile(name), wxBITMAP_TYPE_PNG);
    // TalvoImageFile already falls back when the file is absent; this covers a file that exists
    // but does not load as a PNG.
    if (!image.IsOk())
        image.LoadFile(TalvoImageFile("a"), wxBITMAP_TYPE_PNG);
    return image;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TalvoFrame, wxFrame)
    EVT_CLOSE(TalvoFrame::OnClose)
    EVT_MENU(TalvoFrame::idQuit, TalvoFrame::OnQuit)
    EVT_MENU(TalvoFrame::idAbout, TalvoFrame::OnAbout)
    EVT_MENU(wxID_ANY, TalvoFrame::onCommand)
    EVT_BUTTON(wxID_ANY, TalvoFrame::onCommand)
    EVT_RIBBONBUTTONBAR_CLICKED(wxID_ANY, TalvoFrame::onRibbonButtonClicked)
    EVT_RIBBONPANEL_EXTBUTTON_ACTIVATED(wxID_ANY, TalvoFrame::onPanelExtButton)
    EVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED(wxID_ANY, TalvoFrame::onRibbonDropDownClicked)
    EVT_WEBVIEW_LOADED(wxID_ANY, TalvoFrame::onPageLoaded)
    EVT_WEBVIEW_ERROR(wxID_ANY, TalvoFrame::onPageError)
    EVT_RIBBONBAR_HELP_CLICK(wxID_ANY, TalvoFrame::onRibbonHelp)
wxEND_EVENT_TABLE()
// clang-format on

wxIcon getIcon(wxString name)
{
    return velLoadImage<wxIcon>(name);
}

wxBitmap getBitmap(wxString name)
{
    return velLoadImage<wxBitmap>(name);
}

// The ribbon is not made here: contentPanel's sizer stays empty until initialize adds the ribbon
// and the notebook, so initialize must run before the frame is used.
TalvoFrame::TalvoFrame(wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600))
{
    // No maximum size, at least 640 by 480, and 800 by 600 to start with.
    SetMaxSize(wxDefaultSize);
    SetMinSize(wxSize(640, 480));
    SetSize(wxSize(800, 600));

    centrePaneInfo = std::make_unique<wxAuiPaneInfo>();
    centrePaneInfo->CaptionVisible(false).CentrePane().MaximizeButton(true).CloseButton(false);
    centrePaneInfo->Maximize();

    contentPanel = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                "panel");
    // Tabs sit at the bottom and can be split, reordered, dragged to another notebook and closed
    // from any tab.
    notebook = new wxAuiNotebook(contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_NB_BOTTOM | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE
                                     | wxAUI_NB_TAB_EXTERNAL_MOVE | wxAUI_NB_SCROLL_BUTTONS
                                     | wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_BUTTON
                                     | wxAUI_NB_CLOSE_ON_ALL_TABS | wxBORDER_NONE);
    // The notebook takes ownership of the art provider.
    notebook->SetArtProvider(new velAuiTabArt);
    contentSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel->SetSizer(contentSizer);

    // Made after contentPanel so that AddPane can manage it; the frame owns the manager, and the
    // destructor must uninitialize it.
    auiManager = std::make_unique<wxAuiManager>(this, wxAUI_MGR_DEFAULT);
    auiManager->AddPane(contentPanel, *centrePaneInfo);

    initAccelerators();
}

TalvoFrame::~TalvoFrame()
{
    // Detaches the manager from the frame while its windows still exist; the unique_ptr deletes
    // the manager afterwards.
    auiManager->UnInit();
}

// Builds one accelerator per built-in command and stores its name under its id, so the shortcut's
// menu event reaches runCommand through onCommand. Example: Ctrl+W sends idCloseCurrentTab, whose
// name CLOSE_CURRENT_TAB closes the selected tab.
void TalvoFrame::initAccelerators()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const velBuiltInCommand& command : velBuiltInCommands)
    {
        commandNames[command.id] = command.name;
        entries.emplace_back(command.flags, command.key, command.id);
    }
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

// Second step of construction. When the ribbon cannot be read it returns false, with nothing added
// to the sizer. Otherwise the ribbon goes above the notebook, which takes all the remaining height
// (proportion 1), the dock colours are set, and the frame is centred and maximized.
bool TalvoFrame::initialize()
{
    if (!setupUI())
        return false;
    contentSizer->Add(ribbon, 0, wxEXPAND);
    contentSizer->Add(notebook, 1, wxEXPAND);
    // Realise lays out the pages, panels and buttons that loadUI added, so it must come after all
    // of them.
    ribbon->Realise();
    ribbon->Show();

    wxAuiDockArt* art = auiManager->GetArtProvider();
    art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, wxColour(200, 220, 255));
    art->SetColour(wxAUI_DOCKART_SASH_COLOUR, wxColour(221, 236, 239));
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, wxColour(150, 200, 250));
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, wxColour(200, 220, 255));
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, wxColour(150, 200, 250));
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, wxColour(200, 220, 255));
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, wxColour(20, 50, 130));
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, wxColour(20, 50, 130));
    art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, wxColour(50, 150, 250));
    art->SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, wxColour(150, 200, 250));
    // Applies the colours and the pane layout.
    auiManager->Update();

    Centre(wxBOTH);
    Maximize();
    return true;
}

// Reads the ribbon description into a model, then builds the widgets from it; nothing is built
// when reading fails.
bool TalvoFrame::setupUI()
{
    TalvoRibbonModel model;
    // The reader advances this copy before each panel and button, so the first id is
    // velNextControlId + 1 and the rest follow in document order; velNextControlId itself stays
    // unchanged.
    int nextId = velNextControlId; // as the document windows, from the first ribbon id
    if (!TalvoReadRibbon(velConfigDocument, nextId, velDebugMode, model))
        return false;
    loadUI(model);
    return true;
}

// Makes the ribbon, then one ribbon page for each model page and, on it, one panel with a button
// bar for each model panel. Panels take the model's ids, so an extension button's event reaches
// runCommand with that panel's command.
void TalvoFrame::loadUI(const TalvoRibbonModel& model)
{
    ribbon = new wxRibbonBar(contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PAGE_ICONS
                                 | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS
                                 | wxRIBBON_BAR_SHOW_PANEL_MINIMISE_BUTTONS
                                 | wxRIBBON_BAR_SHOW_TOGGLE_BUTTON
                                 | wxRIBBON_BAR_SHOW_HELP_BUTTON | wxBORDER_NONE);
    // Stays hidden until initialize has put it in the sizer and realised it.
    ribbon->Hide();
    // An id already in the map, such as a built-in shortcut's, takes the model's command.
    for (const auto& [id, command] : model.commandNames)
        commandNames[id] = command;
    for (const TalvoRibbonPage& pageModel : model.pages)
    {
        ribbon->SetArtProvider(new wxRibbonMetroArtProvider(true));
        auto* page = new wxRibbonPage(ribbon, wxID_ANY, velTranslate(pageModel.label),
                                      getBitmap(pageModel.image), 0);
        for (const TalvoRibbonPanel& panelModel : pageModel.panels)
        {
            // Every panel can be minimised; only a panel that has a command gets an extension
            // button, since clicking it runs that command.
            long style = wxRIBBON_PANEL_MINIMISE_BUTTON;
            if (!panelModel.command.empty())
                style |= wxRIBBON_PANEL_EXT_BUTTON;
            auto* panel = new wxRibbonPanel(page, panelModel.id, velTranslate(panelModel.label),
                                            getBitmap(panelModel.image), wxDefaultPosition,
                                            wxDefaultSize, style);
            auto* bar = new wxRibbonButtonBar(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              0);
            for (const TalvoRibbonButton& button : panelModel.buttons)
            {
                if (button.drop)
                    loadDropButton(button, bar);
                else
                    loadButton(button, bar, nullptr);
            }
        }
    }
}

// Adds the button to a ribbon bar, to a drop-down menu, or to both. Both use the button's id, so a
// click from either reaches runCommand with its command. Plain buttons come with a bar and a drop
// button's items with a menu.
void TalvoFrame::loadButton(const TalvoRibbonButton& button, wxRibbonButtonBar* bar,
                            wxMenu* menu)
{
    const wxString label = velTranslate(button.label);
    if (bar)
        bar->AddButton(button.id, label, getBitmap(button.image), wxString(),
                       wxRIBBON_BUTTON_NORMAL);
    if (menu)
        menu->Append(button.id, label, wxString(), wxITEM_NORMAL);
}

// Adds a drop-down button and builds its menu from the button's items. The frame owns the menu
// through dropMenus, under the button's id; a menu already stored under that id is replaced.
// onRibbonDropDownClicked shows it.
void TalvoFrame::loadDropButton(const TalvoRibbonButton& button, wxRibbonButtonBar* bar)
{
    if (bar)
        bar->AddButton(button.id, velTranslate(button.label), getBitmap(button.image),
                       wxString(), wxRIBBON_BUTTON_DROPDOWN);
    auto menu = std::make_unique<wxMenu>();
    for (const TalvoRibbonButton& item : button.items)
        loadButton(item, nullptr, menu.get());
    dropMenus[button.id] = std::move(menu);
}

// Null when the id has no drop menu.
wxMenu* TalvoFrame::getDropMenu(int id) const
{
    const auto found = dropMenus.find(id);
    return found == dropMenus.end() ? nullptr : found->second.get();
}

// Runs the command stored for the id and tells whether one ran, so the event handlers let other
// ids go on. A name starting with '/' is a page path and one starting with '#' is a dialog id. The
// fixed names come from the built-in shortcuts or the configuration. An unknown or empty name
// returns false.
bool TalvoFrame::runCommand(int id)
{
    // Looking up must not add the id.
    const auto found = commandNames.find(id);
    if (found == commandNames.end() || found->second.empty())
        return false;
    const wxString& name = found->second;
    if (name.StartsWith("/"))
        openPage(name);
    else if (name.StartsWith("#"))
        openDialog(name);
    else if (name == "ADD_TAB")
        addWebTab(wxString(), wxString());
    else if (name == "CLOSE_CURRENT_TAB")
        closeCurrentTab();
    else if (name == "CLOSE_ALL_TABS")
        closeAllTabs();
    else if (name == "CUT")
        cut();
    else if (name == "COPY")
        copy();
    else if (name == "PASTE")
        paste();
    else if (name == "HELP")
        openHelp();
    else if (name == "PRINT")
        print();
    else
        return false;
    return true;
}

// Runs the id's command; whether one ran is dropped.
void TalvoFrame::clicBtn(int id)
{
    runCommand(id);
}

// The selected tab as a web view; null when no tab is selected or the tab is not a web view.
wxWebView* TalvoFrame::getCurrentView() const
{
    return dynamic_cast<wxWebView*>(notebook->GetCurrentPage());
}

// Opens a new tab on the server's address for path and selects it; an empty title gives the start
// title. When the view cannot be made, New returns null and no tab is added.
void TalvoFrame::addWebTab(const wxString& path, const wxString& title)
{
    wxWebView* view = wxWebView::New(notebook, wxID_ANY, TalvoServerUrl(velServerBaseUrl, path),
                                     wxDefaultPosition, notebook->GetClientSize(),
                                     wxWebViewBackendChromium, wxBORDER_NONE, "wxWebView");
    if (!view)
        return;
    notebook->AddPage(view, title.empty() ? wxString(velStartTabTitle) : title, true);
}

// A current tab whose address contains "pdf" is navigated to the server address. Any other is
// asked by script to show the page itself. With no current web view, nothing happens.
void TalvoFrame::openPage(const wxString& path)
{
    wxWebView* view = getCurrentView();
    if (!view)
        return;
    if (view->GetCurrentURL().Contains("pdf"))
        view->LoadURL(TalvoServerUrl(velServerBaseUrl, path));
    else
        view->RunScript(TalvoPageScript(path));
}

// Toggles the dialog by script in the current tab. For an id that TalvoDialogScript refuses, the
// script is empty and nothing runs.
void TalvoFrame::openDialog(const wxString& id)
{
    const wxString script = TalvoDialogScript(id);
    wxWebView* view = getCurrentView();
    if (view && !script.empty())
        view->RunScript(script);
}

// Help always opens a new tab on the manual, whichever tab is selected.
void TalvoFrame::openHelp()
{
    addWebTab(velHelpManualPath, velManualTabTitle);
}

void TalvoFrame::closeCurrentTab()
{
    // GetSelection returns -1 when the notebook has no tab.
    const int selected = notebook->GetSelection();
    if (selected < 0)
        return;
    wxWindow* page = notebook->GetPage(size_t(selected));
    if (!page)
        return;
    const int index = notebook->GetPageIndex(page);
    if (index >= 0)
        notebook->DeletePage(size_t(index));
}

void TalvoFrame::closeAllTabs()
{
    // Deleting the pages destroys each tab's view.
    notebook->DeleteAllPages();
}

// The clipboard commands act only on the selected web view, and only when it answers that it can.
void TalvoFrame::cut()
{
    wxWebView* view = getCurrentView();
    if (view && view->CanCut())
        view->Cut();
}

void TalvoFrame::copy()
{
    wxWebView* view = getCurrentView();
    if (view && view->CanCopy())
        view->Copy();
}

void TalvoFrame::paste()
{
    wxWebView* view = getCurrentView();
    if (view && view->CanPaste())
        view->Paste();
}

void TalvoFrame::print()
{
    // No current web view means nothing is printed.
    if (wxWebView* view = getCurrentView())
        view->Print();
}

void TalvoFrame::OnClose(wxCloseEvent&)
{
    // Destroys the frame at once, without vetoing the close.
    Destroy();
}

void TalvoFrame::OnQuit(wxCommandEvent&)
{
    Destroy();
}

// Shows the wx version, the platform name and the build kind in a box with a translated title.
void TalvoFrame::OnAbout(wxCommandEvent&)
{
#ifdef __WXMSW__
    const wxString platform = "-Windows";
#else
    const wxString platform = "-Linux";
#endif
    wxMessageBox(wxString(wxVERSION_STRING) + platform + "-Unicode build",
                 wxGetTranslation("Welcome to..."), wxOK | wxCENTRE, nullptr);
}

// An event whose id ran a command is handled: on GTK an accelerator's menu event that comes
// back unhandled is sent again as a button event, and the command would run twice.
void TalvoFrame::onCommand(wxCommandEvent& event)
{
    if (!runCommand(event.GetId()))
        event.Skip();
}

// A ribbon button's event carries the id that loadButton gave it from the model.
void TalvoFrame::onRibbonButtonClicked(wxRibbonButtonBarEvent& event)
{
    if (!runCommand(event.GetId()))
        event.Skip();
}

// An extension button's event carries the panel's id, so the panel's command runs.
void TalvoFrame::onPanelExtButton(wxRibbonPanelEvent& event)
{
    if (!runCommand(event.GetId()))
        event.Skip();
}

// Pops the drop button's menu up under it; the chosen item's menu event then reaches onCommand
// with the item's id.
void TalvoFrame::onRibbonDropDownClicked(wxRibbonButtonBarEvent& event)
{
    if (wxMenu* menu = getDropMenu(event.GetId()))
        event.PopupMenu(menu);
    event.Skip();
}

void TalvoFrame::onPageLoaded(wxWebViewEvent& event)
{
    // In the selected tab, whichever tab loaded; once the load's own work is done.
    CallAfter([this]() {
        // The script calls hideBanner when the ribbon's panels are shown and showBanner otherwise.
        if (wxWebView* view = getCurrentView())
            view->RunScript(TalvoBannerScript(ribbon && ribbon->ArePanelsShown()));
    });
    event.Skip();
}

void TalvoFrame::onPageError(wxWebViewEvent& event)
{
    event.Skip();
}

// The ribbon's help button opens the manual in a new tab, like F1.
void TalvoFrame::onRibbonHelp(wxRibbonBarEvent& event)
{
    openHelp();
    event.Skip();
}
