#include "velFileFormat.h"

#include "velReferentiel.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "velXml.h"

#include <wx/log.h>
#include <wx/mstream.h>

namespace
{
const wxUniChar velMarker(0x00A7); // §

} // namespace

wxString velNormaliseLines(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 1);
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        if (*it == '\r')
        {
            auto next = it + 1;
            if (next != text.end() && *next == '\n')
                it = next;
            out += '\n';
        }
        else
            out += *it;
    }
    if (!out.empty() && !out.EndsWith("\n"))
        out += '\n';
    return out;
}

void velFileFormat::loadConfig()
{
    const wxString path = velCurrentSystem.getModelSource() + "conf.xml";
    wxXmlDocument loaded;
    if (loaded.Load(path, "UTF-8", wxXMLDOC_NONE))
        m_config = loaded;
    else
        wxLogMessage("%s", wxS("Erreur n°767d Fichier de configuration: ") + path);
}

bool velFileFormat::loadXmlText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return loadXmlBytes(utf8.data(), utf8.length());
}

bool velFileFormat::loadXmlBytes(const char* data, size_t size)
{
    // The toolkit frees, copies and writes trees recursively: a crafted document nested
    // thousands of levels deep would overflow the stack. No real document comes near the limit.
    if (velXmlNestsDeeperThan(data, size, velMaxDocumentDepth))
    {
        wxLogError("%s", wxString::Format(velTranslate("The document nests its elements more "
                                                       "than %d levels deep: it cannot be read."),
                                          static_cast<int>(velMaxDocumentDepth)));
        return false;
    }
    wxMemoryInputStream in(data, size);
    wxXmlDocument loaded;
    if (!loaded.Load(in, "UTF-8", wxXMLDOC_NONE))
        return false;
    // Take the parsed tree over instead of copying it: wxXmlNode's copy appends every child
    // with AddChild, which walks the children already there, so a journal of n entries
    // would cost n * n steps.
    m_document.SetDocumentNode(loaded.DetachDocumentNode());
    m_document.SetVersion(loaded.GetVersion());
    m_document.SetFileEncoding(loaded.GetFileEncoding());
    m_document.SetDoctype(loaded.GetDoctype());
    return true;
}

wxString velTranslateMarkers(const wxString& text)
{
    wxString out;
    size_t pos = 0;
    for (;;)
    {
        const size_t open = text.find(velMarker, pos);
        if (open == wxString::npos)
            break;
        const size_t close = text.find(velMarker, open + 1);
        if (close == wxString::npos || close == open + 1)
            break;
        out += text.substr(pos, open - pos);
        out += velTranslate(text.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    out += text.substr(pos);
    return out;
}

bool readFile(wxString name, wxString& out, bool inModelFolder)
{
    const wxString path = inModelFolder ? velCurrentSystem.getModelSource() + name : name;
    std::string bytes;
    velFileReading reading;
    {
        wxLogNull quiet; // reported below in our words
        reading = velReadFileBytes(path, bytes);
    }
    if (reading == velFileReading::cannotOpen)
    {
        wxLogError("%s", "Error 850a: Unable to open file " + path);
        return false;
    }
    if (reading == velFileReading::cannotRead)
    {
        wxLogError("%s", "Error 850b: Unable to open file " + path);
        return false;
    }
    out = velTranslateMarkers(velNormaliseLines(velDecodeText(bytes)));
    return true;
}
