#include "velBrowser/velPrintFile.h"

#include <string>
#include <wx/filename.h>

namespace
{
// The name the print dialog gives the file; the user chooses another there.
const char* const velPrintFileName = "output.pdf";

bool velIsPlainUriByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
}
} // namespace

wxString velPrintFileUri(const wxString& document)
{
    if (document.empty())
        return wxString();
    wxFileName file(document);
    file.MakeAbsolute();
    file.SetFullName(velPrintFileName);
    // Each byte of the path in UTF-8 that an address cannot hold as it is, escaped.
    wxString uri = "file://";
    for (const char c : std::string(file.GetFullPath().utf8_str()))
    {
        const auto byte = static_cast<unsigned char>(c);
        if (velIsPlainUriByte(byte))
            uri += wxUniChar(byte);
        else
            uri += wxString::Format("%%%02X", unsigned(byte));
    }
    return uri;
}
