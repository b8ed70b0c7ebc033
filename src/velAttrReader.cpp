/*
 * Reads typed XML attributes into out-parameters for callers that pass their own context text for
 * the log. Each node getter fetches the attribute through velGetAttribute, which logs the
 * missing-attribute message with the getter's code (E257a, E257c, E257d or E257f) and returns
 * false. The getter then parses the text and writes *out only when the reading succeeds, or logs
 * the malformed message (E256a or E256c). On a missing attribute or a failed reading *out keeps
 * whatever the caller put there, except in the double getter. The wxString* overloads take an
 * already fetched value, where null stands for a missing attribute.
 */
#include "velAttrReader.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velStoredDate.h"

#include <wx/log.h>

namespace
{
// The reader's missing-attribute message.
void velLogMissing(const wxString& context, const char* missingCode, const wxString& name)
{
    // The level check skips building the message when errors are disabled for this component.
    if (wxLog::IsLevelEnabled(wxLOG_Error, wxLOG_COMPONENT))
        wxLogError("%s %s L'attribut %s est introuvable", context, missingCode, name);
}

// The attribute's value, or false after logging the missing-attribute message.
bool velGetAttribute(const wxXmlNode* node, const wxString& name, wxString* value,
                     const wxString& context, const char* missingCode)
{
    // A null node is reported as a missing attribute, like a node without it.
    if (node && node->GetAttribute(name, value))
        return true;
    velLogMissing(context, missingCode, name);
    return false;
}

void velLogMalformed(const wxString& context, const char* code, const wxString& name,
                     const wxString& value, const wxString& what)
{
    if (wxLog::IsLevelEnabled(wxLOG_Error, wxLOG_COMPONENT))
        wxLogError("%s%s L'attribut %s ayant pour valeur %s n'est pas %s", context, code, name,
                   value, what);
}
} // namespace

void velFastGetBool(const wxXmlNode* node, const wxString& name, bool* out, const wxString& context)
{
    wxString value;
    if (velGetAttribute(node, name, &value, context, "E257a"))
        velFastGetBool(&value, name, out, context);
}

void velFastGetBool(const wxString* value, const wxString& name, bool* out,
                    const wxString& context)
{
    // A null value logs the same message and code as the node overload, so both paths report
    // alike.
    if (!value)
        velLogMissing(context, "E257a", name);
    // Wide literals: no conversion through the locale's character set; the written form first.
    else if (*value == wxS("true") || value->IsSameAs(wxS("true"), false))
        *out = true;
    else if (*value == wxS("false") || value->IsSameAs(wxS("false"), false))
        *out = false;
    else
        velLogMalformed(context, "E256a", name, *value, wxS("un booléen"));
}

void velFastGetLong(const wxXmlNode* node, const wxString& name, long* out, const wxString& context)
{
    wxString value;
    if (!velGetAttribute(node, name, &value, context, "E257d"))
        return;
    // For a reading that has a number but is not complete, *out still takes that number and the
    // malformed message is logged as well.
    const velLongReading reading = velReadCLong(value);
    if (reading.hasNumber)
        *out = reading.value;
    if (!reading.complete)
        velLogMalformed(context, "E256c", name, value, "un entier");
}

void velFastGetDouble(const wxXmlNode* node, const wxString& name, double* out,
                      const wxString& context)
{
    wxString value;
    // Once the attribute exists, *out is always overwritten: unreadable text is logged as E27k by
    // velDoubleFromCLocale and gives 0.
    if (!velGetAttribute(node, name, &value, context, "E257f"))
        return;
    *out = velDoubleFromCLocale(value);
}

void velFastGetString(const wxXmlNode* node, const wxString& name, wxString* out,
                      const wxString& context)
{
    wxString value;
    // Any present value, the empty text included, is taken as it is.
    if (velGetAttribute(node, name, &value, context, "E257c"))
        *out = value;
}

void velFastGetString(const wxString* value, const wxString& name, wxString* out,
                      const wxString& context)
{
    if (value)
        *out = *value;
    else
        velLogMissing(context, "E257c", name);
}

void velFastGetDate(const wxXmlNode* node, const wxString& name, wxDateTime* out,
                    const wxString& context)
{
    wxString value;
    if (!velGetAttribute(node, name, &value, context, "E257c"))
        return;
    wxDateTime date;
    // A date that does not parse leaves *out unchanged.
    if (velParseStoredDateTime(value, &date))
        *out = date;
    else
        velLogMalformed(context, "E256c", name, value, "une date");
}

void velFastGetFreeDate(const wxXmlNode* node, const wxString& name, wxDateTime* out,
                        const wxString& context)
{
    wxString value;
    if (!velGetAttribute(node, name, &value, context, "E257c"))
        return;
    wxDateTime date;
    // ParseDate sets end to where its parsing stopped; text after that point is not checked here.
    wxString::const_iterator end;
    // The stored form first: the free-form parser takes a leading number up to 31 for a day or
    // a month, so that 0024-12-15 would read as 0015-12-24.
    if (velParseStoredDateTime(value, &date) || date.ParseDate(value, &end))
        *out = date;
    else
        velLogMalformed(context, "E256c", name, value, "une date");
}
