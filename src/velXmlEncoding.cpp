#include "velXmlEncoding.h"

#include "velDocumentFile.h"
#include "velTranslate.h"
#include "velXml.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <expat.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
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

// What the parsers make of a declared encoding.
enum class velEncodingKind
{
    parsed,    // expat's own, or one byte per character: mapped byte by byte
    multiByte, // characters of several bytes, or shifts: decoded whole first
    wide,      // not built on ASCII (units wider than a byte): no text of it declares it in ASCII
    unknown    // the converter does not know it
};

// Whether the converter turns the one byte into itself; or, through the error, what it makes
// of it alone: EINVAL for a byte that starts a longer sequence.
bool velConvertsToItself(iconv_t converter, char byte, int* error)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char in[1] = {byte};
    char out[16];
    char* from = in;
    char* to = out;
    size_t left = 1;
    size_t room = sizeof out;
    *error = iconv(converter, &from, &left, &to, &room) == size_t(-1) ? errno : 0;
    return *error == 0 && to == out + 1 && out[0] == byte;
}

// Whether expat reads the encoding itself, named in any letter case.
bool velIsExpatOwn(const wxString& upper)
{
    static const char* const expatOwn[] = {"UTF-8",      "UTF-16",  "UTF-16BE", "UTF-16LE",
                                           "ISO-8859-1", "US-ASCII"};
    return std::any_of(std::begin(expatOwn), std::end(expatOwn),
                       [&upper](const char* own) { return upper == own; });
}

velEncodingKind velFindEncodingKind(const std::string& name)
{
    if (velIsExpatOwn(wxString::FromAscii(name.c_str()).Upper()))
        return velEncodingKind::parsed;
    iconv_t converter = iconv_open("UTF-8", name.c_str());
    if (converter == iconv_t(-1))
    {
        // The toolkit's own tables hold 8-bit encodings only.
        wxLogNull quiet;
        return wxCSConv(wxString::FromAscii(name.c_str())).IsOk() ? velEncodingKind::parsed
                                                                   : velEncodingKind::unknown;
    }
    velEncodingKind kind = velEncodingKind::parsed;
    int error = 0;
    if (!velConvertsToItself(converter, '\0', &error) ||
        !velConvertsToItself(converter, '<', &error))
        kind = velEncodingKind::wide;
    for (int byte = 1; byte < 0x100 && kind == velEncodingKind::parsed; ++byte)
        if (!velConvertsToItself(converter, static_cast<char>(byte), &error) && error == EINVAL)
            kind = velEncodingKind::multiByte;
    iconv_close(converter);
    return kind;
}

// Each encoding is looked at once.
velEncodingKind velEncodingKindOf(const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::string, velEncodingKind> known;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = known.find(name);
    if (found == known.end())
        found = known.emplace(name, velFindEncodingKind(name)).first;
    return found->second;
}

bool velIsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the declaration at the start of the bytes (after a UTF-8 byte-order mark) names its
// encoding, in ASCII from its start up to that name: [begin, end). False when it names none so.
bool velFindDeclaredName(const char* data, size_t size, size_t* start, size_t* begin,
                         size_t* end)
{
    *start = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    const std::string head(data + *start, std::min(size - *start, size_t(1024))); // it is short
    const size_t close = head.find("?>");
    if (head.compare(0, 5, "<?xml") != 0 || head.size() < 6 || !velIsXmlSpace(head[5]) ||
        close == std::string::npos)
        return false;
    size_t at = head.find("encoding", 6);
    if (at >= close || !velIsXmlSpace(head[at - 1]))
        return false;
    at = head.find_first_not_of(" \t\r\n", at + 8);
    if (at >= close || head[at] != '=')
        return false;
    at = head.find_first_not_of(" \t\r\n", at + 1);
    if (at >= close || (head[at] != '"' && head[at] != '\''))
        return false;
    const size_t last = head.find(head[at], at + 1);
    if (last >= close ||
        std::any_of(head.begin(), head.begin() + last, [](char c) { return c & 0x80; }))
        return false;
    *begin = *start + at + 1;
    *end = *start + last;
    return true;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of the bytes;
// 0 when none starts there.
size_t velUtf8SequenceAt(const unsigned char* at, const unsigned char* end)
{
    const unsigned char lead = at[0];
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range; later ones take 80..BF
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    }
    if (length == 0 || size_t(end - at) < length || at[1] < low || at[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    return length;
}

// What bytes beyond ASCII hold: how many sequences of UTF-8 of two or more bytes, how many
// bytes that belong to none, and which of these bytes occur.
struct velUtf8Census
{
    size_t sequences = 0;
    size_t strays = 0;
    bool present[0x80] = {}; // byte 0x80 + i occurs
};

// One pass over the bytes: documents may hold tens of megabytes.
velUtf8Census velTakeUtf8Census(const char* data, size_t size)
{
    velUtf8Census census;
    const auto* at = reinterpret_cast<const unsigned char*>(data);
    const auto* end = at + size;
    while (at < end)
    {
        if (*at < 0x80)
        {
            ++at;
            continue;
        }
        const size_t length = velUtf8SequenceAt(at, end);
        if (length > 0)
            ++census.sequences;
        else
            ++census.strays;
        const auto* next = at + (length > 0 ? length : 1);
        for (; at < next; ++at)
            census.present[*at - 0x80] = true;
    }
    return census;
}

// Whether the parsers read each byte beyond ASCII that occurs as a character of the encoding,
// which they read byte by byte themselves (velEncodingKind::parsed).
bool velParsersReadEachByte(const std::string& name, const velUtf8Census& census)
{
    const wxString upper = wxString::FromAscii(name.c_str()).Upper();
    if (upper == "ISO-8859-1")
        return true; // every byte is the character of its code
    const auto* const end = std::end(census.present);
    if (velIsExpatOwn(upper))
        return std::none_of(census.present, end, [](bool b) { return b; });
    wxLogNull quiet;
    const wxCSConv conv(upper);
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (census.present[byte - 0x80] &&
            velEightBitCharacter(conv, static_cast<unsigned char>(byte)) < 0)
            return false;
    return true;
}

enum class velDecoding
{
    done,
    failed, // the bytes are no text in the encoding
    tooLong // the text grew past the most asked for
};

// Appends the bytes decoded from the encoding as UTF-8, stopping as soon as the whole text
// passes maxBytes: a few bytes of some encodings make many of UTF-8.
velDecoding velAppendDecoded(const std::string& encoding, const char* data, size_t size,
                             size_t maxBytes, std::string& out)
{
    if (out.size() > maxBytes)
    {
        std::string().swap(out);
        return velDecoding::tooLong;
    }
    iconv_t converter = iconv_open("UTF-8", encoding.c_str());
    if (converter == iconv_t(-1))
        return velDecoding::failed;
    // Room for the text up to the limit and one character more, whatever one conversion step
    // writes (a sequence may make two characters of four bytes).
    const size_t most = maxBytes > SIZE_MAX - 16 ? SIZE_MAX : maxBytes + 16;
    const auto grown = [most](size_t wanted) { return std::min(most, wanted); };
    size_t written = out.size();
    // Markup is ASCII; a character of two bytes takes three in UTF-8.
    out.resize(grown(written + size + size / 4 + 64));
    char* from = const_cast<char*>(data);
    size_t left = size;
    bool flushing = false; // all taken: the converter's state closes the text
    velDecoding result = velDecoding::done;
    for (;;)
    {
        char* to = &out[written];
        size_t room = out.size() - written;
        const size_t converted = flushing ? iconv(converter, nullptr, nullptr, &to, &room)
                                          : iconv(converter, &from, &left, &to, &room);
        written = size_t(to - out.data());
        if (written > maxBytes)
        {
            result = velDecoding::tooLong;
            break;
        }
        if (converted != size_t(-1))
        {
            if (flushing)
                break;
            flushing = true;
            continue;
        }
        if (errno != E2BIG)
        {
            // EILSEQ: no character; EINVAL: a character cut short at the end
            result = velDecoding::failed;
            break;
        }
        if (out.size() == most)
        {
            result = velDecoding::tooLong; // the next character would pass the limit
            break;
        }
        out.resize(grown(out.size() + out.size() / 2 + 64));
    }
    iconv_close(converter);
    if (result == velDecoding::done)
        out.resize(written);
    else
        std::string().swap(out);
    return result;
}

// Whether the bytes (those after the declared name) are text in the declared encoding.
bool velDeclaredReads(const std::string& name, const velUtf8Census& census, const char* data,
                      size_t size, size_t maxBytes)
{
    switch (velEncodingKindOf(name))
    {
    case velEncodingKind::parsed:
        return velParsersReadEachByte(name, census);
    case velEncodingKind::multiByte:
    {
        std::string text;
        return velAppendDecoded(name, data, size, maxBytes, text) != velDecoding::failed;
    }
    case velEncodingKind::wide:
    case velEncodingKind::unknown:
        break;
    }
    return false;
}

// Decodes the bytes after the declared name into the result, declared UTF-8 in its place;
// from names what the bytes are read as.
void velDecodeInto(velDeclaredEncoding& result, const std::string& from, const char* data,
                   size_t size, size_t start, size_t begin, size_t end, size_t maxBytes,
                   velDeclaredEncoding::Reading failed)
{
    // The declaration up to the name is ASCII in the encoding; the rest is decoded.
    result.utf8.assign(data + start, begin - start);
    result.utf8 += "UTF-8";
    switch (velAppendDecoded(from, data + end, size - end, maxBytes, result.utf8))
    {
    case velDecoding::done:
        result.reading = velDeclaredEncoding::decoded;
        break;
    case velDecoding::failed:
        result.reading = failed;
        break;
    case velDecoding::tooLong:
        result.reading = velDeclaredEncoding::tooLong;
        break;
    }
}
} // namespace

velDeclaredEncoding velDecodeDeclaredEncoding(const char* data, size_t size, size_t maxBytes)
{
    velDeclaredEncoding result;
    size_t start = 0, begin = 0, end = 0;
    if (!velFindDeclaredName(data, size, &start, &begin, &end))
        return result;
    const std::string name(data + begin, end - begin);
    // A name that is none is left to the parsers, which refuse it; it never reaches iconv,
    // whose names may carry options.
    const wxString declared = wxString::FromAscii(name.c_str());
    if (!velIsEncodingName(declared))
        return result;
    // After a UTF-8 byte-order mark the bytes decide, by their UTF-8 sequences (of two or more
    // bytes) and their bytes of none, the strays:
    //   sequences, no stray         an editor converted the text and left the declaration:
    //                               read as UTF-8
    //   no more sequences than      8-bit text, where an accented capital before a no-break
    //   strays (none of either)     space or a "«" forms a pair now and then: read as declared
    //                               (the mark is dropped); bytes that the encoding does not
    //                               read either are refused, naming both
    //   fewer strays than sequences UTF-8 text with a few bytes of another encoding pasted in:
    //                               refused, naming both, as either reading garbles it
    bool notUtf8 = false;
    velUtf8Census census;
    if (start > 0)
    {
        if (declared.Upper() == "UTF-8")
            return result;
        census = velTakeUtf8Census(data + start, size - start);
        if (census.sequences > 0 && census.strays == 0)
        {
            velDecodeInto(result, "UTF-8", data, size, start, begin, end, maxBytes,
                          velDeclaredEncoding::notUtf8AfterMark);
            result.name = declared;
            return result;
        }
        if (census.strays < census.sequences)
        {
            result.reading = velDeclaredReads(name, census, data + end, size - end, maxBytes)
                                 ? velDeclaredEncoding::bothWaysAfterMark
                                 : velDeclaredEncoding::strayBytesAfterMark;
            result.name = declared;
            return result;
        }
        notUtf8 = census.strays > 0;
    }
    const velDeclaredEncoding::Reading failed =
        notUtf8 ? velDeclaredEncoding::notUtf8AfterMark : velDeclaredEncoding::undecodable;
    switch (velEncodingKindOf(name))
    {
    case velEncodingKind::parsed:
        // The parsers refuse a byte they do not read in their own words, which cannot say
        // that the bytes are no UTF-8 either.
        if (!notUtf8 || velParsersReadEachByte(name, census))
            return result;
        result.reading = failed;
        break;
    case velEncodingKind::unknown:
        result.reading = velDeclaredEncoding::unknown;
        break;
    case velEncodingKind::wide:
        result.reading = failed;
        break;
    case velEncodingKind::multiByte:
        velDecodeInto(result, name, data, size, start, begin, end, maxBytes, failed);
        break;
    }
    result.name = declared;
    return result;
}

wxString velEncodingRefusal(const velDeclaredEncoding& encoding, const wxString& path)
{
    switch (encoding.reading)
    {
    case velDeclaredEncoding::asIs:
    case velDeclaredEncoding::decoded:
        break;
    case velDeclaredEncoding::notUtf8AfterMark:
        return wxString::Format(velTranslate("The document starts with the byte-order mark of "
                                             "UTF-8 and is declared in the encoding \"%s\", but "
                                             "its bytes are no text in UTF-8 nor in that "
                                             "encoding: it cannot be read."),
                                encoding.name);
    case velDeclaredEncoding::strayBytesAfterMark:
        return wxString::Format(velTranslate("The document starts with the byte-order mark of "
                                             "UTF-8 and is declared in the encoding \"%s\", but "
                                             "its text is UTF-8 except for a few bytes that are "
                                             "not: it cannot be read."),
                                encoding.name);
    case velDeclaredEncoding::bothWaysAfterMark:
        // TRANSLATORS: %s is the declared encoding, twice.
        return wxString::Format(velTranslate("The document starts with the byte-order mark of "
                                             "UTF-8 and is declared in the encoding \"%s\": its "
                                             "bytes read both as UTF-8, all but a few, and as "
                                             "%s, which give two different texts, so it cannot "
                                             "be read."),
                                encoding.name, encoding.name);
    case velDeclaredEncoding::tooLong:
        return velTooMuchTextMessage(path);
    case velDeclaredEncoding::unknown:
        return wxString::Format(velTranslate("The document is declared in the encoding \"%s\", "
                                             "which this system does not know: it cannot be "
                                             "read."),
                                encoding.name);
    case velDeclaredEncoding::undecodable:
        return wxString::Format(velTranslate("The document is declared in the encoding \"%s\", "
                                             "but its bytes are no text in that encoding: it "
                                             "cannot be read."),
                                encoding.name);
    }
    return wxString();
}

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
