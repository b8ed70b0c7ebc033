// A chart of accounts read from a plain text file: one account a line, the number before the
// first space and the name after it.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

/// The longest account number an import takes: each character is a level of the chart, whose
/// document must nest less than velMaxDocumentDepth levels.
constexpr size_t velMaxAccountNumberLength = 32;

/// Replaces the chart's accounts by those of the local file at path, in file order, parents
/// missing from the file created on the way. The file is read and turned into accounts first:
/// when it cannot be opened or read, or gives no account, the chart is unchanged and the
/// reason logged (false). Blank lines are skipped; a line whose number or name holds a
/// character that no XML text can hold, whose number is empty, holds a tab or is longer than
/// velMaxAccountNumberLength, and a number given twice (unless it names a parent created before
/// its own line), is refused with a warning naming the line.
bool velImportChart(wxXmlNode* chart, const wxString& path);

/// Reads the accounts of the file into fresh, an empty chart element, as velImportChart reads
/// them; false, the reason logged, when the file cannot be read or gives no account.
bool velReadChartFile(const wxString& path, wxXmlNode& fresh);
/// Puts the accounts of fresh under chart in place of chart's own, which are deleted; fresh is
/// left empty.
void velReplaceAccounts(wxXmlNode* chart, wxXmlNode& fresh);

/// The "compt" elements under the element, at every depth.
size_t velCountAccounts(const wxXmlNode* parent);

/// Destroys the chart's accounts and hands it those of fresh, which is left empty.
void velReplaceChartAccounts(wxXmlNode* chart, wxXmlNode& fresh);
