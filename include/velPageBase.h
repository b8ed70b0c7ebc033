// The page commands that the main window sends to its current page. Every operation does
// nothing by default: a page implements what it supports.
#pragma once

#include "veljournal/velPostingState.h"

#include <wx/string.h>

class velPageBase
{
public:
    virtual void mooveLeft() {}
    virtual void mooveRight() {}
    /// true zooms in, false out.
    virtual void zoom(bool /*in*/) {}
    /// true scrolls up, false down.
    virtual void scroll(bool /*up*/) {}
    /// "prec" goes back, "suiv" forward.
    virtual void navigate(const wxString& /*direction*/) {}
    /// The page is (re)activated under this caption: tab text and refresh.
    virtual void setCaption(const wxString& /*caption*/) {}
    /// false prints, true prints to PDF.
    virtual void print(bool /*toPdf*/) {}
    virtual void onPageSetup() {}
    virtual void onDelete() {}
    virtual void cut() {}
    virtual void copy() {}
    virtual void paste() {}
    virtual void onSource() {}
    virtual void onDateChanged() {}
    virtual void onStartDateChanged() {}
    /// The book or the period changed, or the page is shown again: a page whose figures are
    /// out of date draws them anew.
    virtual void refreshIfStale() {}
    virtual void showProperties() {}
    virtual void showRightPanel() {}
    virtual void showAccounts() {}
    /// Stores what is being typed in the page's editors, as Enter would, before a command
    /// that saves, closes or shows a report. False, the user told, when an editor's check
    /// refuses its text: the text stays there, and the command stops.
    virtual bool commitTyping() { return true; }

    /// Whether the page's figures are stale: its module's posting state sets it when they
    /// change; report pages reload and clear it.
    velShownMark m_shouldUpdate;

protected:
    // Pages are destroyed through their own class.
    ~velPageBase() = default;
};
