// The intermediate management balances (SIG) of an accounting module, written as entries of
// its SIG journal exercise by exercise; the entry of one line is built by velSIGArticle.
#pragma once

#include "velGL/velGrandLivre.h"
#include "velSIGClosings.h"

#include <wx/xml/xml.h>

#include <functional>

class velArticle;
class velDocument;
class velGrandLivreBook;
class velJournal;
class velJrnCore;

/// What a run does with an entry of its journal that no run wrote and that has a line on an
/// account a SIG line writes.
enum class velSIGKeptChoice
{
    Replace, // an earlier closing: replaced by the run
    Keep,    // kept as it is
    Cancel   // the run stops before changing anything
};
/// Asks about such an entry, given the account of its line.
using velSIGKeptAsker = std::function<velSIGKeptChoice(const velArticle&, const wxString&)>;

class velSIG
{
public:
    velSIG(velDocument* document, velGrandLivreBook* ledger);

    /// Finds the model's "sig" table and the module's SIG journal; false without a model tree.
    bool init();
    /// Empties the SIG journal and posts the journal book again.
    void clear();
    /// Replaces the closings earlier runs wrote by closings up to the working date (the
    /// cut-offs of velSIGYearEnds); the journal's other entries stay, named in a message.
    /// Without an asker, an entry that no run wrote is kept.
    void write(const velSIGKeptAsker& ask = {});
    /// The same for the complete exercises.
    void writeAndIgnoreLast(const velSIGKeptAsker& ask = {});
    /// The model's SIG lines and the labels a run's entry may bear, read once after init.
    const velSIGRules& rules();

private:
    void run(bool ignoreLast, const velSIGKeptAsker& ask);
    velJournal* book() const;

    velJrnCore* sigJrn = nullptr;
    wxXmlNode* sigNode = nullptr;
    velDocument* document;
    velGrandLivreBook* ledger;
    velAccountView sigAccounts;
    bool budget;
    velSIGRules m_rules;
    bool m_rulesRead = false;
};
