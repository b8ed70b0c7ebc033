// Typed readers of one attribute of a document element. A missing attribute or a value that
// does not convert is logged (error level) after the context; the variable is then left as
// it was, except where a reader says otherwise.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

/// "true"/"false" in any letter case.
void velFastGetBool(const wxXmlNode* node, const wxString& name, bool* out, const wxString& context);
/// A 32-bit decimal integer; a number followed by other text is stored and logged.
void velFastGetLong(const wxXmlNode* node, const wxString& name, long* out, const wxString& context);
/// An amount (C, then French notation); an unreadable one stores 0.
void velFastGetDouble(const wxXmlNode* node, const wxString& name, double* out,
                      const wxString& context);
/// The text as it stands.
void velFastGetString(const wxXmlNode* node, const wxString& name, wxString* out,
                      const wxString& context);

/// As above, for an attribute already looked up: its value, null when it is missing.
void velFastGetBool(const wxString* value, const wxString& name, bool* out,
                    const wxString& context);
void velFastGetString(const wxString* value, const wxString& name, wxString* out,
                      const wxString& context);
/// A date-time in the program's format "%Y-%m-%d %H:%M:%S:%l".
void velFastGetDate(const wxXmlNode* node, const wxString& name, wxDateTime* out,
                    const wxString& context);
/// A date in any form the toolkit's free-form parser reads.
void velFastGetFreeDate(const wxXmlNode* node, const wxString& name, wxDateTime* out,
                        const wxString& context);
