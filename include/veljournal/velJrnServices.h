// What the journal book and its pages ask of their neighbours: the accounting module, its
// general ledger, the main window, the user's answers and the query gateway. The program's
// module, ledger and main window implement these; tests give fakes.
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

class velArticle;
class velArticlePtrArray;
class velJournal;
class velJrn;
class velJrnCore;
struct velSIGRules;

/// The general ledger that a journal book posts into.
class velJrnLedger
{
public:
    virtual ~velJrnLedger() = default;
    /// Empties the accounts and sets them up again from the chart and the opening balances.
    virtual void reset() = 0;
    /// Told before a posting run of these entries, so that the accounts make room once.
    virtual void expect(const velArticlePtrArray&) {}
    /// Posts the entry's lines as operations, unless its value date lies outside the period.
    virtual void proceed(velArticle* entry, bool, bool) = 0;
    /// Completes and sorts the accounts after the postings and rebuilds the ledger's views.
    virtual void refresh(const wxString& filter) = 0;
    /// Takes the entry's operations back and posts it again, in date order among the others.
    virtual void repost(velArticle* entry)
    {
        unpost(entry);
        proceed(entry, false, false);
    }
    /// Takes the entry's operations back; false, changing nothing, when it was not posted.
    virtual bool unpost(const velArticle* entry) = 0;
    /// Brings the views up to date after single entries were posted or taken back.
    virtual void refreshAfterChanges() = 0;
};

/// The accounting module (realised or forecast) that owns a journal book.
class velJrnModule
{
public:
    virtual ~velJrnModule() = default;
    /// The module's journal book.
    virtual velJournal* getJournal() = 0;
    /// The module's general ledger; null when it has none.
    virtual velJrnLedger* getLedger() = 0;
    /// Brings the ledger up to date with the entries: forced, posts every journal again;
    /// otherwise posts what changed since the last posting, when anything did.
    virtual void initJournal(bool force) = 0;
    /// Marks the ledger, balance and statement views and the data stale.
    virtual void setShouldUpdate() = 0;
    /// The entries changed: the next reader of posted figures posts them first.
    virtual void bookChanged() = 0;
    /// Posts the journals again and tells whether the balance sheet balances.
    virtual bool integriteBilan() = 0;
    /// The date of the opening balances; entries dated earlier are neither shown nor posted.
    virtual wxDateTime getOpeningBalanceDate() const = 0;
    /// The model's SIG lines and the labels of a run's entries; null when the module has none.
    virtual const velSIGRules* getSIGRules() { return nullptr; }
    /// The labels of the model's SIG lines, in each of its languages: an entry a run wrote
    /// before runs marked theirs bears one (velIsSIGRunEntry). None by default.
    virtual wxArrayString sigRunLabels() const { return wxArrayString(); }
};

/// Where an account number stands in the chart of accounts.
enum class velChartPlace
{
    absent, // no account of the chart has that number
    leaf,   // an account without sub-accounts
    total,  // an account with sub-accounts, which lines do not hold
};

/// The main window, as the journals see it.
class velJrnFrame
{
public:
    virtual ~velJrnFrame() = default;
    /// The accounting module of that kind; null when the window has none.
    virtual velJrnModule* getModule(bool forecast) = 0;
    /// Whether the account number is in the list of accounts that may be debited.
    virtual bool isDebitPossible(const wxString& number) = 0;
    /// Whether the account number is in the list of accounts that may be credited.
    virtual bool isCreditPossible(const wxString& number) = 0;
    /// The numbers of the chart's leaf accounts, depth first in document order.
    virtual wxArrayString getLeafAccounts() = 0;
    /// Where the number stands in the chart; absent without a document.
    virtual velChartPlace chartPlace(const wxString& number) = 0;
    /// Marks the document modified (true) or saved (false).
    virtual void Modify(bool modified) = 0;
    /// Shows the notice "Accounts are not balanced".
    virtual void displayNonEqInfo() = 0;
    /// Clears the notice "Accounts are not balanced".
    virtual void resetEqInfo() = 0;
    /// Shows the notice "Each operation should have a description".
    virtual void displayNoCommentInfo() = 0;
    /// Clears the notice "Each operation should have a description".
    virtual void resetCommentInfo() = 0;
    /// The document's name, as query texts give it.
    virtual wxString getDocumentName() = 0;
    /// The journal page of the current tab; null when another page or none is current.
    virtual velJrn* getCurrentJrn() { return nullptr; }
    /// The journal that the current tab's page shows; null when another page or none is
    /// current.
    virtual velJrnCore* getCurrentJournal() { return nullptr; }
    /// Sets the working date: the end of the period.
    virtual void setDate(const wxDateTime&) {}
    /// Says that the SIG closing of the exercise (its year) no longer follows its entries;
    /// with 0, says nothing any more.
    virtual void showStaleClosing(int) {}
};

/// Questions put to the user.
class velJrnPrompts
{
public:
    virtual ~velJrnPrompts() = default;
    /// Asks, before a removal, with Yes, No and Cancel, No the default; answers wxYES, wxNO or
    /// wxCANCEL.
    virtual int askYesNoCancel(const wxString& caption, const wxString& text) = 0;
    /// Asks, before a removal, with Yes and No, No the default; answers wxYES or wxNO (Escape
    /// and the close box answer No).
    virtual int askYesNo(const wxString& caption, const wxString& text) = 0;
    /// Asks for a text; false when cancelled, else true with the answer.
    virtual bool askText(const wxString& message, const wxString& caption, wxString* answer) = 0;
};

/// The query gateway that query texts are handed to.
class velJrnGateway
{
public:
    virtual ~velJrnGateway() = default;
    /// Hands the text over in that mode; false when the gateway refuses it.
    virtual bool query(const wxString& text, int mode) = 0;
};

/// The program's gateway: the query() of the query templates.
class velQueryGateway : public velJrnGateway
{
public:
    bool query(const wxString& text, int mode) override;
};

/// The neighbours of a journal book and its pages; a null frame stands for no main window,
/// a null gateway for the program's own.
struct velJrnServices
{
    velJrnFrame* frame = nullptr;
    velJrnPrompts* prompts = nullptr;
    velJrnGateway* gateway = nullptr;

    /// The gateway to use: the given one, else the program's.
    velJrnGateway& getGateway() const;
    /// The module of that kind; null without main window or module.
    velJrnModule* getModule(bool forecast) const
    {
        return frame ? frame->getModule(forecast) : nullptr;
    }
};
