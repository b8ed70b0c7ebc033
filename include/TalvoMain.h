// The web ERP shell: the window of the web ERP way in, with the ribbon the server describes
// and a notebook of web tabs showing the server's pages.
#pragma once

#include "TalvoMainModel.h"

#include <wx/frame.h>
#include <wx/icon.h>

#include <memory>
#include <unordered_map>

class wxAuiManager;
class wxAuiNotebook;
class wxAuiPaneInfo;
class wxBoxSizer;
class wxMenu;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonButtonBarEvent;
class wxRibbonBarEvent;
class wxRibbonPanelEvent;
class wxWebViewEvent;
class wxWebView;

class TalvoFrame : public wxFrame
{
public:
    TalvoFrame(wxWindow* parent, const wxString& title);
    ~TalvoFrame() override;

    /// Builds the ribbon from the configuration document and lays the window out; false, and
    /// nothing else done, without a ribbon description.
    bool initialize();
    bool setupUI();

    /// The built-in commands and their keys.
    void initAccelerators();
    /// Runs the command of the id; answers whether one ran.
    bool runCommand(int id);
    void clicBtn(int id);

    /// Adds and selects a web tab on the server's address of the path, titled "TALVO ERP"
    /// when the title is empty.
    void addWebTab(const wxString& path, const wxString& title);
    void openPage(const wxString& path);
    void openDialog(const wxString& id);
    void openHelp();
    void closeCurrentTab();
    void closeAllTabs();
    void cut();
    void copy();
    void paste();
    void print();

    wxAuiNotebook* getNotebook() const { return notebook; }
    wxRibbonBar* getRibbon() const { return ribbon; }
    /// The selected tab's browser view; null without one.
    wxWebView* getCurrentView() const;
    const velCommandNameHashMap& getCommandNames() const { return commandNames; }
    /// The drop button's menu; null for another id.
    wxMenu* getDropMenu(int id) const;

    // Ids of the built-in commands.
    static constexpr int idCut = 2100;
    static constexpr int idCopy = 2101;
    static constexpr int idPaste = 2102;
    static constexpr int idPrint = 2103;
    static constexpr int idAddTab = 2104;
    static constexpr int idCloseCurrentTab = 2105;
    static constexpr int idCloseAllTabs = 2106;
    static constexpr int idQuit = 1000;
    static constexpr int idAbout = 1001;

private:
    void loadUI(const TalvoRibbonModel& model);
    void loadButton(const TalvoRibbonButton& button, wxRibbonButtonBar* bar, wxMenu* menu);
    void loadDropButton(const TalvoRibbonButton& button, wxRibbonButtonBar* bar);

    void OnClose(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void onCommand(wxCommandEvent& event);
    void onRibbonButtonClicked(wxRibbonButtonBarEvent& event);
    void onPanelExtButton(wxRibbonPanelEvent& event);
    void onRibbonDropDownClicked(wxRibbonButtonBarEvent& event);
    void onPageLoaded(wxWebViewEvent& event);
    void onPageError(wxWebViewEvent& event);
    void onRibbonHelp(wxRibbonBarEvent& event);

    std::unique_ptr<wxAuiManager> auiManager;
    std::unique_ptr<wxAuiPaneInfo> centrePaneInfo;
    wxWindow* contentPanel = nullptr;
    wxAuiNotebook* notebook = nullptr;
    wxBoxSizer* contentSizer = nullptr;
    velCommandNameHashMap commandNames;
    wxRibbonBar* ribbon = nullptr;
    std::unordered_map<int, std::unique_ptr<wxMenu>> dropMenus;

    wxDECLARE_EVENT_TABLE();
};

/// The named image of the "img" folder under the program folder; "a.png" when it is missing
/// or unreadable.
wxIcon getIcon(wxString name);
wxBitmap getBitmap(wxString name);
