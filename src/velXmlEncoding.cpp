#include "velXmlEncoding.h"

#include "velXml.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <expat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace
{
void XMLCALL velKeepText(void* data, const XML_Char* text, int length)
{
    static_cast<std::string*>(data)->append(text, size_t(length));
}

// A name as an XML declaration may give it: a letter, then letters, digits, '.', '_' and '-'.
bool velIsEncodingName(const wxString& name)
{
    for (size_t i = 0; i < name.length(); ++i)
    {
        const wxUint32 c = name[i].GetValue();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-')))
            return false;
    }
    return !name.empty();
}

// Whether both readers of a document, the tree's and the journals', read the bytes as the text
// of the root element of a document declared in the encoding.
bool velReadsBack(const std::string& encoding, const std::string& bytes, const wxString& text)
{
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<a>" + bytes + "</a>\n";
    {
        wxLogNull quiet; // a refusal is an answer here
        wxMemoryInputStream in(xml.data(), xml.size());
        wxXmlDocument tree;
        if (!tree.Load(in, "UTF-8", wxXMLDOC_NONE) || !tree.GetRoot() ||
            tree.GetRoot()->GetNodeContent() != text)
            return false;
    }
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    bool wide = false;
    std::string read;
    velUseToolkitSettings(parser, &wide);
    XML_SetUserData(parser, &read);
    XML_SetCharacterDataHandler(parser, velKeepText);
    const bool parsed = velParsePieces(parser, xml.data(), xml.size());
    XML_ParserFree(parser);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return parsed && !wide && read == std::string(utf8.data(), utf8.length());
}

// The writing of an encoding of one byte per character that keeps ASCII, when the readers read
// ASCII back from it; the characters beyond ASCII that they read back as written are written
// as bytes. Null otherwise.
std::unique_ptr<velEightBitWriting> velCheckEncoding(const wxString& encoding)
{
    if (!velIsEncodingName(encoding))
        return nullptr;
    wxCSConv conv(encoding);
    if (!conv.IsOk() || conv.GetMBNulLen() != 1)
        return nullptr; // unknown here, or units wider than a byte (UTF-16, UTF-32)
    const std::string name = encoding.ToStdString();
    // The ASCII that the writer puts down as it stands; the toolkit's reader drops blanks that
    // open a text.
    std::string ascii = "A\t\n";
    for (char c = ' '; c < 0x7F; ++c)
        if (c != '<' && c != '&')
            ascii += c;
    if (!velReadsBack(name, ascii, wxString::FromAscii(ascii.c_str())))
        return nullptr;
    auto writing = std::make_unique<velEightBitWriting>();
    std::string bytes;
    wxString text;
    for (int byte = 0x80; byte < 0x100; ++byte)
    {
        const char one = static_cast<char>(byte);
        wchar_t wide[4];
        char back[4];
        if (conv.ToWChar(wide, 4, &one, 1) != 1)
            continue; // no character, or part of a character of several bytes
        const auto code = static_cast<wxUint32>(wide[0]);
        if (code < 0x80 || !velIsXmlChar(code) || conv.FromWChar(back, 4, wide, 1) != 1 ||
            back[0] != one || writing->bytes.count(code))
            continue;
        writing->bytes.emplace(code, one);
        bytes += one;
        text += wxUniChar(code);
    }
    // Readers that take ASCII only from the encoding get every other character as a reference.
    if (!bytes.empty() && !velReadsBack(name, bytes, text))
        writing->bytes.clear();
    return writing;
}
} // namespace

const velEightBitWriting* velFindEightBitWriting(const wxString& encoding)
{
    static std::mutex mutex;
    static std::map<wxString, std::unique_ptr<velEightBitWriting>> checked;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = checked.find(encoding);
    if (found == checked.end())
        found = checked.emplace(encoding, velCheckEncoding(encoding)).first;
    return found->second.get();
}

std::string velUtf8Redeclared(const char* data, size_t size)
{
    const std::string text(data, std::min(size, size_t(256))); // a declaration is short
    if (text.compare(0, 5, "<?xml") != 0)
        return std::string();
    const size_t end = text.find("?>");
    const size_t name = text.find("encoding", 5);
    if (end == std::string::npos || name == std::string::npos || name > end)
        return std::string();
    const size_t quote = text.find_first_not_of(" \t\r\n=", name + 8);
    if (quote >= end || (text[quote] != '"' && text[quote] != '\''))
        return std::string();
    const size_t close = text.find(text[quote], quote + 1);
    if (close > end || wxString(text.substr(quote + 1, close - quote - 1)).Upper() == "UTF-8")
        return std::string();
    return text.substr(0, quote + 1) + "UTF-8" + std::string(data + close, size - close);
}
