// The account numbers of imported entries against the chart. The statements place a number by
// the accounts of two digits or more that begin it: an entry with a number they cannot place
// is left out; numbers they place that are not leaves of the chart (total accounts, numbers
// longer than the chart's) are imported and listed, so that the user can add them to it.
#pragma once

#include "veljournal/velJrnData.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/vector.h>
#include <wx/xml/xml.h>

#include <vector>

/// An entry left out of an import.
struct velRefusedImportEntry
{
    wxString journal;
    wxString voucher;   ///< the file's voucher field, which grouped its lines
    wxString reference; ///< the file's reference field, the entry's « Pièce » on the page
    wxDateTime date;
    std::vector<size_t> fileLines; ///< the file's numbers of the lines that made it
    wxArrayString numbers;         ///< its numbers the statements cannot place, each once
    wxArrayString reasons;         ///< why, for each of those numbers (translated)
};

/// A number of the imported lines that is not a leaf of the chart.
struct velOffChartNumber
{
    wxString number;
    size_t lines = 0;      ///< imported lines on it
    wxString countedUnder; ///< the longest account of the chart that begins it
    wxString name;         ///< that account's name
    bool total = false;    ///< the number is a total account of the chart
};

/// What the check of an import's numbers found.
struct velImportAccountCheck
{
    std::vector<velRefusedImportEntry> refused; ///< in the order of the entries
    std::vector<velOffChartNumber> offChart;    ///< in the order of their first line
};

/// Why the statements cannot place the number: the new-entry dialog's refusal and its cause,
/// translated; "" when an account of the chart of two digits or more begins it, whatever
/// follows (4111DUPONT counts under 4111). A null chart places every number.
wxString velUnplacedAccountReason(const wxString& number, const wxXmlNode* chart);

/// Removes from the entries each one that a line (its counterpart included) puts on a number
/// the statements cannot place, and lists the numbers of the entries kept that are not leaves.
/// entryOfLine gives each line's entry (proceedMvtArray), fileLines each line's number in the
/// file (velReadEntryFile); a line beyond either is not checked. A null chart removes nothing.
velImportAccountCheck velRemoveUnplacedEntries(velArticleObjContainer& entries,
                                               const wxVector<wxArrayString>& lines,
                                               const std::vector<size_t>& entryOfLine,
                                               const std::vector<size_t>& fileLines,
                                               const wxXmlNode* chart);

/// The paragraphs of the import's summary that tell the check's findings, translated; "" when
/// it found nothing.
wxString velImportAccountReport(const velImportAccountCheck& check);
