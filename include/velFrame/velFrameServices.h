// What the main window gives the journal books and pages of its accounting modules: the
// modules, the chart's permission lists and leaf accounts, the document's modified mark, the
// status notices, the document's name, and the user's answers in message boxes and dialogs.
#pragma once

#include "veljournal/velJrnServices.h"

class velFrame;

class velFrameServices : public velJrnFrame, public velJrnPrompts
{
public:
    explicit velFrameServices(velFrame& frame) : m_frame(frame) {}

    /// The services of this window for a journal book: frame and prompts, the program's
    /// gateway.
    velJrnServices services() { return velJrnServices{this, this, nullptr}; }

    velJrnModule* getModule(bool forecast) override;
    bool isDebitPossible(const wxString& number) override;
    bool isCreditPossible(const wxString& number) override;
    wxArrayString getLeafAccounts() override;
    velChartPlace chartPlace(const wxString& number) override;
    void Modify(bool modified) override;
    /// Field 0 of the status line: "Accounts are not balanced" (translated), or empty.
    void displayNonEqInfo() override;
    void resetEqInfo() override;
    /// Field 1 of the status line: "Each operation should have a description", or empty.
    void displayNoCommentInfo() override;
    void resetCommentInfo() override;
    wxString getDocumentName() override;
    velJrn* getCurrentJrn() override;
    velJrnCore* getCurrentJournal() override;
    void setDate(const wxDateTime& date) override;
    /// Field 3 of the status line.
    void showStaleClosing(int year) override;

    int askYesNoCancel(const wxString& caption, const wxString& text) override;
    int askYesNo(const wxString& caption, const wxString& text) override;
    bool askText(const wxString& message, const wxString& caption, wxString* answer) override;

private:
    velFrame& m_frame;
};
