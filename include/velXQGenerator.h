// Query texts made from the ".xq" templates of instances/queries/<subject>/, and the query
// gateway that accepts or refuses them. Nothing here executes a query.
#pragma once

#include "velGlobals.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class velXQGenerator
{
public:
    /// The template <subject>/<name>.xq with every variable ("#name" -> value) replaced in one
    /// pass; values and names XML-escaped unless raw or "#attrString". Empty (logged) when the
    /// template cannot be read; a variable the template lacks is logged and skipped.
    wxString getQuery(const wxString& subject, const wxString& name, const velStringMap& variables,
                      bool raw) const;
    /// The template's full path.
    static wxString getTemplatePath(const wxString& subject, const wxString& name);
};

/// The program's one query generator.
extern velXQGenerator velQueryGenerator;

/// Accepts the query text: false (logged) off line unless mode is 1. Runs nothing; the answer
/// is left untouched.
bool query(const wxString& text, wxString* answer, int mode);

/// The names of the store's documents; empty when the store cannot be asked.
wxArrayString getDocumentsList();
/// The "name" of each "document" child of the answer's root, but "$db_security_data"; a child
/// without one is logged. Empty for an empty or malformed answer.
wxArrayString velDocumentNames(const wxString& answer);
