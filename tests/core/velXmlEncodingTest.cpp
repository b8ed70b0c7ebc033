#include "velXmlEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Only a declared encoding of several bytes per character costs a decoding: the others are
// left to the parsers, which read them byte by byte as they stand.
TEST(velXmlEncoding, OnlyEncodingsOfSeveralBytesPerCharacterAreDecoded)
{
    const auto declared = [](const std::string& encoding, const std::string& rest) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n" + rest;
    };
    const struct
    {
        const char* what;
        std::string bytes;
        velDeclaredEncoding::Reading reading;
        std::string utf8; // the decoded text, for decoded bytes
    } cases[] = {
        {"no declaration", "<a b='caf\xC3\xA9'/>", velDeclaredEncoding::asIs, ""},
        {"no encoding", "<?xml version='1.0'?><a/>", velDeclaredEncoding::asIs, ""},
        {"UTF-8", declared("utf-8", "<a b='caf\xC3\xA9'/>"), velDeclaredEncoding::asIs, ""},
        {"UTF-16, read by the parser", declared("UTF-16", "<a/>"), velDeclaredEncoding::asIs,
         ""},
        {"8-bit", declared("windows-1252", "<a b='\x80'/>"), velDeclaredEncoding::asIs, ""},
        {"8-bit", declared("ISO-8859-15", "<a b='\xA4'/>"), velDeclaredEncoding::asIs, ""},
        {"no encoding name, left to the parser", declared("UTF-8//IGNORE", "<a/>"),
         velDeclaredEncoding::asIs, ""},
        {"two bytes", declared("EUC-KR", "<a b='\xC7\xD1\xBA\xFB'/>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a b='한빛'/>")},
        {"after a byte-order mark", "\xEF\xBB\xBF" + declared("EUC-KR", "<a>\xC7\xD1</a>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a>한</a>")},
        {"UTF-8 under a name the parser does not know", declared("UTF8", "<a>caf\xC3\xA9</a>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a>café</a>")},
        {"shifts", declared("ISO-2022-JP", "<a b='\x1B$BF|K\\\x1B(B'/>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a b='日本'/>")},
        {"unknown", declared("x-no-such-encoding", "<a/>"), velDeclaredEncoding::unknown, ""},
        {"no character", declared("EUC-KR", "<a>\xC7 </a>"), velDeclaredEncoding::undecodable,
         ""},
        {"cut short", declared("EUC-KR", "<a/>\xC7"), velDeclaredEncoding::undecodable, ""},
        {"units of two bytes", declared("UCS-2", "<a/>"), velDeclaredEncoding::undecodable, ""},
    };
    for (const auto& c : cases)
    {
        const velDeclaredEncoding read = velDecodeDeclaredEncoding(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(read.reading, c.reading) << c.what;
        EXPECT_EQ(read.utf8, c.utf8) << c.what;
        const bool opens = c.reading == velDeclaredEncoding::asIs ||
                           c.reading == velDeclaredEncoding::decoded;
        EXPECT_EQ(velEncodingRefusal(read).empty(), opens) << c.what;
    }
}
} // namespace
