#include "velFileFormat.h"

#include "velReferentiel.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "velXml.h"

#include <wx/log.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstring>

namespace
{
const wxUniChar velMarker(0x00A7); // §

// The pieces read in turn as one stream, where they lie.
class velPiecesInputStream : public wxInputStream
{
public:
    explicit velPiecesInputStream(const std::vector<velBytePiece>& pieces) : m_pieces(pieces) {}

protected:
    // Fills the whole buffer while bytes are left: the toolkit's reader takes a short read
    // for the end.
    size_t OnSysRead(void* buffer, size_t size) override
    {
        size_t read = 0;
        while (read < size && m_piece < m_pieces.size())
        {
            const velBytePiece& piece = m_pieces[m_piece];
            const size_t length = std::min(size - read, piece.size - m_at);
            std::memcpy(static_cast<char*>(buffer) + read, piece.data + m_at, length);
            read += length;
            m_at += length;
            if (m_at == piece.size)
            {
                ++m_piece;
                m_at = 0;
            }
        }
        if (read == 0)
            m_lasterror = wxSTREAM_EOF;
        return read;
    }

private:
    const std::vector<velBytePiece>& m_pieces;
    size_t m_piece = 0;
    size_t m_at = 0;
};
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
    return loadXmlBytes({{data, size}});
}

bool velFileFormat::loadXmlBytes(const std::vector<velBytePiece>& pieces)
{
    // The toolkit frees, copies and writes trees recursively: a crafted document nested
    // thousands of levels deep would overflow the stack. No real document comes near the limit.
    if (velXmlNestsDeeperThan(pieces, velMaxDocumentDepth))
    {
        wxLogError("%s", wxString::Format(velTranslate("The document nests its elements more "
                                                       "than %d levels deep: it cannot be read."),
                                          static_cast<int>(velMaxDocumentDepth)));
        return false;
    }
    velPiecesInputStream in(pieces);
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

void velFileFormat::takeDocument(velFileFormat& other)
{
    m_document.SetDocumentNode(other.m_document.DetachDocumentNode());
    m_document.SetVersion(other.m_document.GetVersion());
    m_document.SetFileEncoding(other.m_document.GetFileEncoding());
    m_document.SetDoctype(other.m_document.GetDoctype());
    m_fileName = other.m_fileName;
    other.m_fileName.clear();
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
