#include "velReport/velReportText.h"

#include "velConvert.h"
#include "velGlobals.h"
#include "velInstance.h"
#include "velPeriodDates.h"

#include <wx/filename.h>

#include <cstring>

velReportValues velCurrentReportValues(const wxString& documentName, bool forecast)
{
    velReportValues values;
    values.enterpriseAddress = velTheEnterpriseAddress;
    values.enterpriseID = velTheEnterpriseID;
    values.enterprise = velTheEnterpriseName;
    values.currentYear = velCurrentExercise();
    values.length = wxString::Format("%d", velExerciseMonths());
    // "%x" follows the user's locale: 31/12/2015 in French.
    values.date = velUserLimitDate().Format("%x") + "(inclu)";
    wxString instanceName = documentName + "-" + velCurrentExercise();
    instanceName.Replace("\\", "\\\\");
    values.instanceName = instanceName + (forecast ? "-prevision" : "-realisation");
    return values;
}

wxString velReportValuesKey()
{
    const velReportValues values = velCurrentReportValues(wxString(), false);
    return wxString::Format("%s\n%s\n%s\n%s\n%s\n%s", values.enterpriseAddress,
                            values.enterpriseID, values.enterprise, values.currentYear,
                            values.length, values.date);
}

wxString velFillReportTemplate(const wxString& text, const velReportValues& values)
{
    // Texts of the user and of the file system go into XML text or attribute values: escaped,
    // so that "&" or "<" can neither break the page nor bring markup or script into it.
    const auto escaped = [](wxString value) {
        velXmlEscape(value);
        return value;
    };
    // At each place the first placeholder of the list that starts there is taken, so longer
    // placeholders go before their prefixes ("@enterpriseAddress" before "@enterprise").
    const std::pair<wxString, wxString> steps[] = {
        {"@enterpriseAddress", escaped(values.enterpriseAddress)},
        {"@enterpriseID", escaped(values.enterpriseID)},
        {"@enterprise", escaped(values.enterprise)},
        {"@currentYear", values.currentYear},
        {"@length", values.length},
        {"@date", values.date},
        {"@instanceName", escaped(values.instanceName)},
        {"@instance", values.instance},
        {"export.xml", values.dataFile},
    };
    // One pass: a value is never searched for placeholders, so an enterprise named
    // "@date & Co" keeps its name.
    wxString content;
    content.reserve(text.length());
    const size_t length = text.length();
    size_t done = 0;
    for (size_t at = 0; at < length; ++at)
    {
        const wxUniChar c = text[at];
        if (c != '@' && c != 'e')
            continue;
        for (const auto& [placeholder, value] : steps)
        {
            if (text.compare(at, placeholder.length(), placeholder) != 0)
                continue;
            content.append(text, done, at - done);
            content += value;
            at += placeholder.length() - 1;
            done = at + 1;
            break;
        }
    }
    content.append(text, done, length - done);
    return content;
}

wxString velReportTempTemplate(const wxString& templateFile)
{
    return velProcessTempPrefix() + templateFile.BeforeFirst('.') + "-XXXXXX.xml";
}

wxString velStatementAnchor(const wxString& caption)
{
    const wxString code = caption.BeforeFirst('-');
    const int blank = code.Find(' ', true);
    return blank == wxNOT_FOUND ? wxString() : code.Left(blank);
}

wxString velPercentEncode(const wxString& text, const char* kept)
{
    static const char hex[] = "0123456789ABCDEF";
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxString encoded;
    for (size_t i = 0; i < bytes.length(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                           || (c >= '0' && c <= '9') || std::strchr("-._~", c)
                           || (c != 0 && std::strchr(kept, c));
        if (plain)
            encoded += wxUniChar(c);
        else
            encoded << '%' << hex[c >> 4] << hex[c & 0x0F];
    }
    return encoded;
}

wxString velFileNameToUrl(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    // The absolute path starts with "/", which gives the three slashes.
    return "file://" + velPercentEncode(name.GetFullPath(), "/");
}

wxString velFileUrlWithAnchor(const wxString& path, const wxString& anchor)
{
    return velFileNameToUrl(path) + "#" + velPercentEncode(anchor);
}

wxString velUrlWithoutFragment(const wxString& url)
{
    return url.BeforeFirst('#');
}

velPageLoad velLoadPageAction(const wxString& currentUrl)
{
    // A view that could not start its first page answers "" rather than "about:blank".
    if (currentUrl.empty() || currentUrl == "about:blank")
        return velPageLoad::load;
    return velPageLoad::reload;
}

velPageLoad velStatementsAction(bool outOfDate, const wxString& currentUrl,
                                const wxString& address)
{
    if (!outOfDate)
        return currentUrl == address ? velPageLoad::none : velPageLoad::load;
    const velPageLoad load = velLoadPageAction(currentUrl);
    if (load == velPageLoad::reload
        && velUrlWithoutFragment(currentUrl) == velUrlWithoutFragment(address))
        return velPageLoad::reloadThenAnchor;
    return load;
}
