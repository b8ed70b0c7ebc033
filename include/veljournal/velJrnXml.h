// The journal part of the document XML: "journal_auxiliaire" elements holding "article"
// entries and their "mouvement" lines. Plain functions over the XML tree and the entry
// lists; the journal store calls them to read a journal's entries, the save to write them.
//
// Attributes are written in a fixed order, which is part of the file:
//   journal    budget id deleted nom special_type
//   article    label reference lettrage deleted recordDate valueDate validated expanded
//              autoCosting costDriver costDriverUserType [sigRun]
//   mouvement  label reference lettrage echeance type number deleted value
// A line's "attributs" are read and never written: the ledger derives them again. "sigRun" is
// written only on the entries a SIG run wrote.
#pragma once

#include "velXml.h"
#include "veljournal/velJrnData.h"

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <functional>

/// Whether a "journal_auxiliaire" element is a forecast journal ("budget" "true"); a missing
/// or unknown "budget" is logged and gives a realised journal (false).
bool velReadJournalBudget(const wxXmlNode& journal);

/// An "article" element, a "mouvement" or one of its attributes, as the entry reader sees it:
/// a tree's element, or one that the parser gives.
class velReadElement
{
public:
    using Visit = std::function<void(const velReadElement&)>;
    /// The attribute's value; null when the element has none of that name.
    virtual const wxString* attribute(const wxString& name) const = 0;
    /// Visits the element children of that name, in document order.
    virtual void children(const wxString& name, const Visit& visit) const = 0;

protected:
    ~velReadElement() = default;
};

/// Days from 1970-01-01 to a day of the proleptic Gregorian calendar, month 0 (January) to 11.
long velDaysFromCivil(int year, int month, int day);
/// Whether the moment plus three calendar months (wxDateSpan::Months(3)) is earlier than now:
/// an entry recorded then, and described, counts as validated.
bool velRecordedLongAgo(const wxDateTime& recordDate, const wxDateTime& now);

/// The entry of an "article" element; null for a deleted entry or one without lines. What
/// cannot be read is logged and takes a default; an entry without a date takes the other one,
/// else now.
velArticle* velReadArticle(const velReadElement& element, const wxDateTime& now);
velArticle* velReadArticle(const wxXmlNode& element, const wxDateTime& now);

/// Replaces the entries by those of a "journal_auxiliaire" element, in document order.
/// Deleted entries and lines are skipped, entries without lines dropped; what cannot be read
/// is logged and takes a default, and every loaded entry has valid dates. The entries are read
/// as at now, the current time when it is not given (velReadArticle).
void velLoadJournalArticles(const wxXmlNode& journal, velArticleObjContainer* articles,
                            const wxDateTime& now = wxDateTime());

/// As velLoadJournalArticles, each child of the element removed and destroyed once read: the
/// element is left with its attributes only.
void velTakeJournalArticles(wxXmlNode& journal, velArticleObjContainer* articles,
                            const wxDateTime& now = wxDateTime());

/// A new "journal_auxiliaire" element holding the entries in the given order; the caller
/// owns it. The special type is "" for an ordinary journal.
wxXmlNode* velJournalToXml(const wxString& name, bool forecast, const velArticlePtrArray& entries,
                           const wxString& specialType = wxString());

/// Writes the entries as velJournalToXml gives them, below the journal element being written.
void velWriteJournalEntries(velXmlElementWriter& out, const velArticlePtrArray& entries);
