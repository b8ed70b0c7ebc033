// The chart of accounts of a document: its "plan_comptable" element of nested "compt" accounts
// ("num", "nom"), read and changed in place. An account's number is its parent's number and
// one more character. Only element children count: comments and text are never accounts.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

namespace velChartName
{
constexpr const char* chart = "plan_comptable";
constexpr const char* account = "compt";
constexpr const char* number = "num";
constexpr const char* name = "nom";
} // namespace velChartName

/// The node's first element child, or the next element sibling; null when there is none.
wxXmlNode* velFirstElementChild(const wxXmlNode* node);
wxXmlNode* velNextElement(const wxXmlNode* node);

/// Appends the "num" and "nom" of every leaf (an element without element children) at or
/// below the element, in document order; a missing attribute gives "". Null adds nothing.
void velGetLeafAccounts(const wxXmlNode* element, wxArrayString& numbers, wxArrayString& names);

/// The element whose "num" is the number, looked for below the prefixes of the number (the
/// first depth characters must agree at each level); null when there is none.
wxXmlNode* velFindAccountNode(wxXmlNode* element, const wxString& number, size_t depth);

/// The element of the number, one character per level from the element's children (depth 1
/// from the chart). Null when a level lacks the prefix: that level warns ("Le compte ...").
/// A null element logs error 48a.
wxXmlNode* velRetrieveNode(wxXmlNode* element, const wxString& number, size_t depth);

/// The account's own name when the chart holds it (every sibling on the prefix path is tried),
/// else the name of the deepest named account on the path, else "". From the chart: depth 0.
wxString velGetAccountName(const wxXmlNode* node, const wxString& number, size_t depth);

/// The account's name as velGetAccountName gives it from the chart; for a number that no
/// account of the chart begins like (a class the chart no longer has), the name of the
/// first-level account it would follow in number order, else of the first one. "" for a chart
/// without accounts.
wxString velNearestAccountName(const wxXmlNode* chart, const wxString& number);

/// The name of the account, or of its nearest existing parent, following the number one
/// character per level (depth 1 from the chart); "" when none. A child without "num" logs 50b.
wxString velRetrieveName(const wxXmlNode* element, const wxString& number, size_t depth);

/// The pairs whose number is wanted, in input order; a number wanted twice is output twice.
void velIntersectAccounts(const wxArrayString& numbers, const wxArrayString& names,
                          const wxArrayString& wanted, wxArrayString& numbersOut,
                          wxArrayString& namesOut);

/// A new "compt" element with "num" then "nom", without content.
wxXmlNode* velNewAccount(const wxString& number, const wxString& name);

/// The account's number followed by each digit 0 to 9 that no "compt" child has yet.
wxArrayString velFreeSubNumbers(const wxXmlNode* account);

/// Inserts the account under the parent before the first element child whose "num" sorts
/// after the account's (plain code-unit order), else last.
void velInsertAccountSorted(wxXmlNode* parent, wxXmlNode* account);

/// Adds the account under its parent (its number less the last character), creating missing
/// parents first, each named after the account that needed it with " - Ajouté
/// automatiquement"; each created parent logs a notice. Answers the new element.
wxXmlNode* velAddChartAccount(wxXmlNode* chart, const wxString& number, const wxString& name,
                              wxArrayString* created = nullptr);

/// Puts the prefix before the "num" of the element and of every element below it; an element
/// without "num" gets the prefix alone. Any duplicate "num" goes. Null changes nothing.
void prefixNumAttributes(const wxString& prefix, wxXmlNode* element);
