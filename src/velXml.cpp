#include "velXml.h"

#include "velTranslate.h"

#include <wx/log.h>
#include <wx/strconv.h>

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace
{
enum class velDepth
{
    shallow,
    deep,
    unknown
};

bool velStartsWith(const char* at, const char* end, const char* text)
{
    const size_t length = std::strlen(text);
    return static_cast<size_t>(end - at) >= length && std::memcmp(at, text, length) == 0;
}

// The first occurrence of text at or after at; end when there is none.
const char* velFind(const char* at, const char* end, const char* text)
{
    return std::search(at, end, text, text + std::strlen(text));
}

// Just after the first occurrence of text at or after at; end when there is none.
const char* velSkipPast(const char* at, const char* end, const char* text)
{
    const char* found = velFind(at, end, text);
    return found == end ? end : found + std::strlen(text);
}

// Whether the bytes spell the ASCII name in any letter case; other bytes match nothing.
bool velIsAsciiName(const char* at, const char* end, const char* name)
{
    if (static_cast<size_t>(end - at) != std::strlen(name))
        return false;
    for (; at < end; ++at, ++name)
    {
        const char c = *at >= 'a' && *at <= 'z' ? static_cast<char>(*at - 'a' + 'A') : *at;
        if (c != *name)
            return false;
    }
    return true;
}

// True when the XML declaration names no encoding, or UTF-8.
bool velDeclaresUtf8(const char* at, const char* end)
{
    const char* name = velFind(at, end, "encoding");
    if (name == end)
        return true;
    const char* p = name + 8;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '='))
        ++p;
    if (p == end || (*p != '"' && *p != '\''))
        return false;
    const char* value = p + 1;
    const char* close = std::find(value, end, *p);
    return velIsAsciiName(value, close, "UTF-8");
}

// The nesting of UTF-8 XML counted byte by byte, following expat's reading up to any error of
// the text: comments, CDATA sections and processing instructions hold no element; a start tag
// ends at its first '>' outside a quoted value. Unknown for what this does not follow: a
// document type declaration, an encoding other than UTF-8.
velDepth velScanDepth(const char* data, size_t size, size_t maxDepth)
{
    const char* p = data;
    const char* end = data + size;
    if (velStartsWith(p, end, "\xEF\xBB\xBF"))
        p += 3;
    if (velStartsWith(p, end, "<?xml"))
    {
        const char* close = velFind(p, end, "?>");
        if (close == end || !velDeclaresUtf8(p, close))
            return velDepth::unknown;
    }
    size_t depth = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '<', end - p))) != nullptr)
    {
        if (velStartsWith(p, end, "<!--"))
            p = velSkipPast(p + 4, end, "-->");
        else if (velStartsWith(p, end, "<![CDATA["))
            p = velSkipPast(p + 9, end, "]]>");
        else if (velStartsWith(p, end, "<?"))
            p = velSkipPast(p + 2, end, "?>");
        else if (velStartsWith(p, end, "<!"))
            return velDepth::unknown;
        else if (velStartsWith(p, end, "</"))
        {
            if (depth > 0)
                --depth;
            p = velSkipPast(p + 2, end, ">");
        }
        else
        {
            char quote = 0;
            const char* close = p + 1;
            for (; close < end; ++close)
            {
                if (quote)
                    quote = *close == quote ? 0 : quote;
                else if (*close == '"' || *close == '\'')
                    quote = *close;
                else if (*close == '>')
                    break;
            }
            if (close == end)
                break; // an unfinished tag starts no element
            // An empty element is a node of the tree too, one level below.
            if (depth >= maxDepth)
                return velDepth::deep;
            if (close[-1] != '/')
                ++depth;
            p = close + 1;
        }
    }
    return velDepth::shallow;
}

struct velDepthCount
{
    XML_Parser parser;
    size_t maxDepth;
    size_t depth = 0;
    bool tooDeep = false;
};

void XMLCALL velDepthStart(void* data, const XML_Char*, const XML_Char**)
{
    auto* count = static_cast<velDepthCount*>(data);
    if (++count->depth > count->maxDepth)
    {
        count->tooDeep = true;
        XML_StopParser(count->parser, XML_FALSE);
    }
}

void XMLCALL velDepthEnd(void* data, const XML_Char*)
{
    --static_cast<velDepthCount*>(data)->depth;
}

// Setting a default handler turns the expansion of internal entities off, as in the toolkit.
void XMLCALL velIgnore(void*, const XML_Char*, int) {}

// An 8-bit encoding that expat does not know, mapped byte by byte as the toolkit maps it. An
// encoding of wider units (e.g. "UTF16") is refused: converting a single byte of it reads past
// the byte, in the toolkit's reader too.
int XMLCALL velEightBitEncoding(void* data, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(wxString::FromUTF8(name));
    if (conv.IsOk() && conv.GetMBNulLen() != 1)
    {
        *static_cast<bool*>(data) = true;
        return XML_STATUS_ERROR;
    }
    info->map[0] = 0;
    for (int i = 1; i < 256; ++i)
        info->map[i] = velEightBitCharacter(conv, static_cast<unsigned char>(i));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// The nesting as expat itself reads it, with the toolkit's settings.
bool velParseDepth(const std::vector<velBytePiece>& pieces, size_t maxDepth)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return true; // out of memory: read nothing
    velDepthCount count{parser, maxDepth};
    bool wideEncoding = false;
    velUseToolkitSettings(parser, &wideEncoding);
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(parser, velDepthStart, velDepthEnd);
    velParsePieces(parser, pieces); // stopped when too deep
    XML_ParserFree(parser);
    return count.tooDeep || wideEncoding;
}
} // namespace

int velEightBitCharacter(const wxMBConv& conv, unsigned char byte)
{
    const char bytes[2] = {static_cast<char>(byte), 0};
    wchar_t wide[10];
    return conv.MB2WC(wide, bytes, 2) == wxCONV_FAILED ? -1 : static_cast<int>(wide[0]);
}

bool velParsePieces(XML_ParserStruct* parser, const char* data, size_t size)
{
    return velParsePieces(parser, {{data, size}});
}

bool velParsePieces(XML_ParserStruct* parser, const std::vector<velBytePiece>& pieces)
{
    // Small pieces: the parser copies each piece into a buffer of its own.
    const size_t step = size_t(1) << 20;
    for (size_t piece = 0; piece < pieces.size(); ++piece)
    {
        const char* data = pieces[piece].data;
        const size_t size = pieces[piece].size;
        for (size_t at = 0;;)
        {
            const size_t length = std::min(size - at, step);
            const bool last = at + length == size;
            const bool ends = last && piece + 1 == pieces.size();
            if (XML_Parse(parser, data + at, static_cast<int>(length), ends) != XML_STATUS_OK)
                return false;
            if (last)
                break;
            at += length;
        }
    }
    // No piece at all is an empty text, which the parser refuses as such.
    return !pieces.empty() || XML_Parse(parser, nullptr, 0, true) == XML_STATUS_OK;
}

void velUseToolkitSettings(XML_ParserStruct* parser, bool* wideEncoding)
{
    XML_SetDefaultHandler(parser, velIgnore);
    XML_SetUnknownEncodingHandler(parser, velEightBitEncoding, wideEncoding);
}

bool velIsElement(const wxXmlNode* node, const wxString& name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

size_t velFindNonXmlChar(const wxString& text)
{
    size_t position = 0;
    for (const wxUniChar c : text)
    {
        if (!velIsXmlChar(c.GetValue()))
            return position;
        ++position;
    }
    return wxString::npos;
}

wxString velNonXmlTextMessage(const wxString& text)
{
    const size_t at = velFindNonXmlChar(text);
    if (at == wxString::npos)
        return wxString();
    // TRANSLATORS: %04X is the character's code, as in U+001B.
    return wxString::Format(velTranslate("The text holds the character U+%04X, which a document "
                                         "cannot hold: it is refused."),
                            static_cast<unsigned>(text[at].GetValue()));
}

bool velCheckStorableText(const wxString& text)
{
    const wxString message = velNonXmlTextMessage(text);
    if (message.empty())
        return true;
    wxLogMessage("%s", message);
    return false;
}

bool velXmlNestsDeeperThan(const char* data, size_t size, size_t maxDepth)
{
    // The byte scan costs a small part of a parse; expat settles what it cannot.
    switch (velScanDepth(data, size, maxDepth))
    {
    case velDepth::shallow:
        return false;
    case velDepth::deep:
        return true;
    case velDepth::unknown:
        break;
    }
    return velParseDepth({{data, size}}, maxDepth);
}

bool velXmlNestsDeeperThan(const std::vector<velBytePiece>& pieces, size_t maxDepth)
{
    if (pieces.size() == 1)
        return velXmlNestsDeeperThan(pieces[0].data, pieces[0].size, maxDepth);
    return velParseDepth(pieces, maxDepth);
}

velChildAppender::velChildAppender(wxXmlNode* parent) : m_parent(parent), m_last(nullptr)
{
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        m_last = child;
}
