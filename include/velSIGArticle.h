// The intermediate management balances without window: one SIG line of the model read from
// its element, the entry that closes its accounts, and the cut-offs of a run.
#pragma once

#include "velGL/velGrandLivre.h"
#include "veljournal/velJrnData.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <vector>

/// One "article" of the model's "sig" table: the line's account, label and account prefixes.
struct velSIGLine
{
    wxString num;
    wxString ref;
    wxArrayString prefixes;
};

/// Reads an "article" element; a missing "num", "ref" or "solde" "num" logs "Erreur n°<code>:
/// Données corrompues" with the code of its place in codes (three codes) and is left empty or out.
velSIGLine velReadSIGLine(const wxXmlNode* article, const char* const codes[3]);

/// The entry of one SIG line: valued at the working date (after the opening balance when on
/// its day, velNewEntryDate), marked SIG, labelled and described by ref. Each account of
/// accounts (in their order) whose number starts with a prefix (in order) and whose balance is
/// not nil is closed by a line on the opposite side; the net goes to num ("13" becomes "139"
/// for a net debit, "131" for a net credit); no result line when it is 0.
class velSIGArticle
{
public:
    velSIGArticle(const wxString& num, const wxArrayString& prefixes, const wxString& ref,
                  const velAccountView& accounts, const wxDateTime& openingBalance);
    /// Appends a copy of the line to the entry.
    void addMouvement(const velMouvement& line);

    velArticle sigEntry;
};

/// The labels ("ref") of the "article" lines of a "sig" table; nothing for null.
wxArrayString velSIGLabels(const wxXmlNode* sig);
/// The labels of the model's SIG lines in each of its languages: the "sig" table under the
/// model's element of "conf.xml" in every folder beside the model folder (its languages).
/// Folders or files that cannot be read add nothing.
wxArrayString velSIGModelLabels(const wxString& modelFolder, const wxString& modelCode);
/// Whether a SIG run wrote the entry: it carries the run's mark or, written before the mark
/// existed, it is valued at a day's 23:59:59.999 and labelled as one of the SIG lines.
bool velIsSIGRunEntry(const velArticle& entry, const wxArrayString& sigLabels);
/// The first line's account that one of the SIG lines' accounts begins (a line's "num", "13"
/// standing for 131 and 139); "" when no line of the entry is on one.
wxString velSIGResultAccount(const velArticle& entry, const std::vector<velSIGLine>& lines);
