// The statements page: one filled template holds every statement and annex of an accounting
// module, and the page moves to the statement chosen in the navigation tree by its anchor.
#pragma once

#include "velReport/velReportBase.h"
#include "velTreeCtrlBase.h"

class velReport : public velReportBase
{
public:
    /// The page over "Liasse.xml", with a temporary file of its own.
    velReport(wxWindow* parent, velDocument* document, bool forecast);
    ~velReport() override;

    /// Shows the statement of the caption ("CODE - name"): the code is the page's anchor.
    void setCaption(const wxString& caption) override;
    /// Reloads the page when its data are out of date (reloadIfStale).
    void onDateChanged() override;
    void onStartDateChanged() override;
    /// Logs E262c, then updates as any report page.
    void update(const wxString& anchor) override;

    /// The page's node in the navigation pane.
    const velTreeItem& getTreeItem() const { return m_treeItem; }
    void setTreeItem(const velTreeItem& item) { m_treeItem = item; }

protected:
    /// Reloads the view where it stands when the data changed or the page is stale.
    bool reloadIfStale() override;

private:
    void onLoaded(wxWebViewEvent& event);
    void onReloadQueued(wxCommandEvent& event);

    // Reloading shows the page where it was: the chosen statement's address follows once the
    // reload has ended.
    wxString m_pendingAddress;
    // The view's events come queued: those queued before the reload was asked for belong to
    // an earlier load. A marker queued after the request tells the reload's own end.
    int m_reloadNumber = 0;
    bool m_reloadMarkerSeen = false;
    velTreeItem m_treeItem;
};
