// The encodings of documents: how a document declared in one is read, and written.
#pragma once

#include <wx/string.h>

#include <string>
#include <unordered_map>

/// How the bytes of an XML text are read, by the encoding that their declaration names.
struct velDeclaredEncoding
{
    enum Reading
    {
        asIs,                ///< the parsers read the bytes themselves (UTF-8, UTF-16, 8-bit)
        decoded,             ///< decoded whole: utf8 holds the text, declared UTF-8
        unknown,             ///< the system's converter does not know the encoding
        undecodable,         ///< the bytes are no text in the encoding
        notUtf8AfterMark,    ///< a UTF-8 byte-order mark before bytes that are no UTF-8 and
                             ///< that the declared encoding does not read either
        strayBytesAfterMark, ///< a UTF-8 byte-order mark before UTF-8 but for a few bytes,
                             ///< fewer than its sequences, that are not, nor the declared
                             ///< encoding's
        bothWaysAfterMark,   ///< the same bytes, which the declared encoding reads too: two
                             ///< texts, and which one is meant cannot be told
        tooLong              ///< the decoded text would pass the most asked for
    };
    Reading reading = asIs;
    wxString name;    ///< the encoding as declared; empty for asIs
    std::string utf8; ///< the decoded text's UTF-8
};
/// The bytes decoded whole through the system's converter when their declaration (ASCII at
/// their start) names an encoding of several bytes per character that the parsers do not
/// know, such as Shift_JIS, EUC-KR, Big5 or GB18030: the parsers would map it one byte at a
/// time. After a UTF-8 byte-order mark, bytes that are UTF-8 throughout (sequences of two or
/// more bytes, none outside them) are UTF-8 whatever encoding the declaration names: decoded
/// as UTF-8, which the parsers would not do; bytes that are UTF-8 but for fewer stray bytes
/// than sequences are refused (bothWaysAfterMark when the declared encoding reads them too,
/// else strayBytesAfterMark); other bytes are read as declared, and
/// refused (notUtf8AfterMark) when the declared encoding does not read them either. The
/// decoding stops once the text passes maxBytes (tooLong). Anything else costs the reading of
/// the declaration, and after a mark one pass over the bytes.
velDeclaredEncoding velDecodeDeclaredEncoding(const char* data, size_t size, size_t maxBytes);
/// The message, translated, that refuses the document at the path for its declared encoding or
/// the length of its decoded text; "" when the document is read.
wxString velEncodingRefusal(const velDeclaredEncoding& encoding, const wxString& path);

/// How a tree declared in an 8-bit encoding is written: ASCII as it stands, the characters of
/// `bytes` as their one byte, any other character of a value or text as a character reference.
struct velEightBitWriting
{
    std::unordered_map<wxUint32, char> bytes;
};
/// The writing of a tree declared in the encoding (not UTF-8): one byte per character, ASCII
/// kept, and the document's readers read back every byte as it was meant. Null when the tree
/// must be written in UTF-8 instead: units wider than a byte (UTF-16), ASCII not kept, an
/// encoding unknown here or that the readers do not read back. Each encoding is checked once.
const velEightBitWriting* velFindEightBitWriting(const wxString& encoding);

/// The UTF-8 bytes of an XML text whose declaration names another encoding, with "UTF-8" in
/// its place, for a writer of the text's UTF-8; empty when it names none or UTF-8.
std::string velUtf8Redeclared(const char* data, size_t size);
