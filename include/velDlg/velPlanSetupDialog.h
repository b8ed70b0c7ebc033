// The chart-of-accounts editor: the chart as a tree list, the free sub-numbers of the selected
// account, and add, rename and delete, each expressed as an "accounts" query for the gateway.
// The edits, and the moves of lines that deletions make, are made on a draft that OK applies to
// the document; Cancel, Escape and the close box leave the document as it was, asking first
// when something was changed.
#pragma once

#include "velChartMove.h"
#include "velGL/velFirstBalanceSheet.h"
#include "velGlobals.h"
#include "velTreeCtrlBase.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/xml/xml.h>

#include <memory>
#include <set>

class velChartDraft;
class velDocument;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxImageList;
class wxStaticBoxSizer;
class wxTextCtrl;

class velPlanSetupDialog : public wxDialog
{
public:
    /// Window ids of the controls that the event table names.
    enum
    {
        treeId = 2200,
        labelId = 2201,
        addId = 2202,
        renameId = 2203,
        deleteId = 2204,
    };

    /// Builds the dialog, fills it from the document's chart, runs it modally and returns once
    /// it is closed; the changes are in the document when it was closed with OK.
    velPlanSetupDialog(wxWindow* parent, velDocument* document);
    ~velPlanSetupDialog() override;

    /// Fills the tree from the document's chart; without one logs error 601.
    void initialize();
    /// Stamps the chart's "date_modification" and puts back the top item alone.
    void reload();
    /// Offers the free sub-numbers of the event's account.
    void onChangeSelection(velTreeEvent& event);
    /// Offers the free sub-numbers of the selected account.
    void updateAccountList();
    void onAdd(wxCommandEvent& event);
    void onRename(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    /// Selects the event's item and shows the pop-up menu.
    void onContextMenu(velTreeEvent& event);
    /// False, with the reason logged, when the model forbids deleting the account.
    bool canSuppress(const wxString& number);
    /// For an account whose lines (its own and its sub-accounts') are counted: true when the
    /// user, told how many and that they move to the parent, agrees to delete it. False, the
    /// reason logged at message level, when no parent can take them (none, or one that keeps
    /// other sub-accounts).
    bool confirmDeletion(const wxXmlNode* account, const velAccountLines& lines);
    /// True when the parent has sub-accounts already or holds no line, or when the user, told
    /// the lines and the opening balance that stay on it once it takes no new lines, agrees
    /// to add the sub-account.
    bool confirmAddition(const wxXmlNode* parent, const wxString& number);
    /// The query texts of the three edits, handed to the gateway; false (logged) when refused.
    bool addAccount(const wxString& number, const wxString& name, const wxString& parentNumber);
    bool renameAccount(const wxString& number, const wxString& name);
    bool deleteAccount(const wxString& number);

    /// True once an account was added, renamed or deleted; after the modal run, true only when
    /// OK applied them.
    bool isModified() const { return m_modified; }

private:
    void build(wxWindow* parent);
    void showFreeNumbers(const velTreeItem& item);
    void markModified();
    // The draft's edits and moves, made in the document.
    void apply();
    // The journal lines and the opening lines on the account or its sub-accounts.
    size_t journalLinesOn(const wxString& number) const;
    // The lines on exactly these numbers, in the document's tree and journal store.
    velAccountLines linesOn(const std::set<wxString>& numbers) const;
    void moveLines(const std::set<wxString>& numbers, const wxString& target);
    // The ledgers read the opening lines and the entries again; the pages show them.
    void repost();
    velOpeningUse openingUseOn(const wxString& number) const;
    // A question whose default is No; true on Yes.
    bool ask(const wxString& question);
    bool sendQuery(const wxString& name, const velStringMap& variables);

    template <class E> void onTreeSelection(E& event);
    template <class E> void onTreeMenu(E& event);

    std::unique_ptr<velTreeCtrlBase> m_tree;
    wxStaticBoxSizer* m_addBox = nullptr;
    wxMenu m_menu;
    wxMenuItem* m_renameMenuItem = nullptr;
    wxMenuItem* m_deleteMenuItem = nullptr;
    wxButton* m_addButton = nullptr;
    wxTextCtrl* m_labelField = nullptr;
    wxChoice* m_numberChoice = nullptr;
    wxArrayString m_freeNumbers;
    wxBoxSizer* m_mainSizer = nullptr;
    velDocument* m_document;
    std::unique_ptr<velChartDraft> m_draft;
    bool m_modified = false;
    wxXmlNode* m_chart = nullptr;
    std::unique_ptr<wxImageList> m_images;
    wxString m_selectedNumber;

    wxDECLARE_EVENT_TABLE();
};
