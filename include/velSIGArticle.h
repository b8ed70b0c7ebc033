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

/// The cut-offs of a SIG run: 31 December 23:59:59.999 of each year from the opening balance's
/// year. With ignoreLast, only those not later than the working date; otherwise a year end
/// later than the working date becomes the working day's 23:59:59.999 and is the last one.
/// A held closing (the latest the SIG journal held) that the working day does not pass keeps
/// its year and day: the run goes up to it, its year cut at its day's 23:59:59.999; with
/// ignoreLast, any held closing of the working date's year or later is kept so.
std::vector<wxDateTime> velSIGYearEnds(const wxDateTime& firstBalanceDate,
                                       const wxDateTime& workingDate, bool ignoreLast,
                                       const wxDateTime& heldClosing = wxDateTime());
