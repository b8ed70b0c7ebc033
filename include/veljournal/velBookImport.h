// The entries of an import file given to the journals of a book, each to the journal its line
// named; the window around it shows the progress and says what came in.
#pragma once

#include "veljournal/velJrnData.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

class velJournal;

/// What an import added to the book.
struct velImportedEntries
{
    size_t added = 0;     ///< entries added to a journal
    size_t uncounted = 0; ///< of those, entries dated where the ledger does not count them
    size_t newJournals = 0; ///< journals the import added to the book
    bool cancelled = false;
    /// The entries added, by journal name, in the order the journals got their first one.
    std::vector<std::pair<wxString, size_t>> byJournal;
};

/// Asked before each entry with its number (from 1) and the entry; false stops the import.
using velImportProgress = std::function<bool(size_t number, const velArticle& entry)>;

/// Adds, in order, each entry with lines to the book's journal of the display name its line
/// gave ("Journal des imports" when none), which the book adds when it has none; an entry of
/// the opening balance's day is moved to its moment. A name the book refuses logs E52353 and
/// the entry is skipped. The entries are not posted.
velImportedEntries velAddImportedEntries(velJournal& book, velArticleObjContainer& entries,
                                         const wxDateTime& openingBalance,
                                         const velImportProgress& progress);
