// A generator of realistic accounting documents for tests and benchmarks: a small SYSCOHADA
// chart, the usual journals and balanced entries (purchases, sales, bank, cash, payroll and
// rent) spread over one year. The same options always give the same document.
#pragma once

#include "veljournal/velJrnData.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <memory>
#include <vector>

struct velDocGenOptions
{
    std::uint64_t seed = 1;
    size_t entryCount = 1000; ///< over all journals
    int year = 2016;          ///< the exercise; every value date falls in it
    bool oneJournal = false;  ///< every entry in the first journal, "Journal des achats"
    /// When not 0, the entries are dealt in turn to this many journals named "Journal 00001"
    /// and on, in place of the usual ones (a book of many journals).
    size_t journalCount = 0;
};

/// Books drawn over a given chart, for the statements' property tests: random balanced entries
/// between the chart's leaves of classes 1 to 8 but 13 within options.year (options.entryCount
/// of them), opening balances on leaves of classes 1 to 5 but 13, and at the year's end some
/// entries closing class 6 to 8 accounts into 131 or 139, marked as the SIG journal's.
struct velDrawnBooks
{
    std::vector<velArticle> entries;          ///< in date order
    std::unique_ptr<wxXmlDocument> balances;  ///< root "balances": one realised opening balance
};
velDrawnBooks velDrawBooks(const velDocGenOptions& options, const wxXmlNode& chart);

/// One generated journal: its name and its entries, in date order.
struct velGeneratedJournal
{
    wxString name;
    velArticleObjContainer articles;
};

/// The journals of the document with their entries; every entry balances.
std::vector<velGeneratedJournal> velGenerateJournals(const velDocGenOptions& options);

/// A whole document tree: root "velmora", its "exercice" with the framework codes and the
/// enterprise, the chart, the journals with their entries and the opening balances.
std::unique_ptr<wxXmlDocument> velGenerateDocument(const velDocGenOptions& options);

/// The tree's text as documents are saved (indentation step 2); empty when it cannot be written.
wxString velDocumentToText(const wxXmlDocument& document);

/// Writes the tree as a ".kadu" or ".vel" file, by the name; false (logged by the writer) on
/// failure, false without writing for a name of neither kind.
bool velWriteDocumentFile(const wxXmlDocument& document, const wxString& path);
