/*
 * Tests velDecodeDeclaredEncoding and velEncodingRefusal. The first reads the encoding named in an
 * XML declaration and either leaves the bytes to the parsers, decodes them to UTF-8, or gives a
 * reason to refuse them; the second turns that reading into a message. Each case table pairs input
 * bytes with the expected Reading and, for decoded input, the UTF-8 text. The first loop also
 * checks that asIs and decoded are the only readings without a refusal message. The second test
 * passes its own size limits, checking that decoding stops at the limit on the decoded text, and
 * that each refusal reading gives its own message.
 */
#include "velXmlEncoding.h"

#include "velDocumentFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Only a declared encoding of several bytes per character costs a decoding: the others are
// left to the parsers, which read them byte by byte as they stand.
TEST(velXmlEncoding, OnlyEncodingsOfSeveralBytesPerCharacterAreDecoded)
{
    // Puts an XML declaration naming the encoding, then a newline, before the body; the expected
    // decoded texts use it with UTF-8, which shows decoding rewrites the declared name as well as
    // the body.
    const auto declared = [](const std::string& encoding, const std::string& rest) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n" + rest;
    };
    // Without a byte-order mark, encodings left to the parsers stay asIs and the others are
    // decoded or refused. After a mark, the outcome turns on whether the bytes are UTF-8, text in
    // the declared encoding, or both. An unknown name gives unknown alone, but after a mark over
    // UTF-8 bytes the text is decoded.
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
        // A UTF-8 byte-order mark outweighs the declaration over bytes that are UTF-8
        // throughout; other bytes are read as declared, and refused when neither reads them.
        {"EUC-KR after a byte-order mark", "\xEF\xBB\xBF" + declared("EUC-KR", "<a>한</a>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a>한</a>")},
        {"EUC-KR bytes after a byte-order mark",
         "\xEF\xBB\xBF" + declared("EUC-KR", "<a>\xC7\xD1</a>"), velDeclaredEncoding::decoded,
         declared("UTF-8", "<a>한</a>")},
        {"damaged UTF-8 after a byte-order mark",
         "\xEF\xBB\xBF" + declared("EUC-KR", "<a>한 \xC7</a>"),
         velDeclaredEncoding::notUtf8AfterMark, ""},
        {"8-bit bytes after a byte-order mark",
         "\xEF\xBB\xBF" + declared("ISO-8859-1", "<a>Soc \xE9</a>"), velDeclaredEncoding::asIs,
         ""},
        {"8-bit bytes, some forming UTF-8, after a byte-order mark",
         "\xEF\xBB\xBF" + declared("ISO-8859-1", "<a>SOCI\xC9T\xC9\xA0: caisse</a>"),
         velDeclaredEncoding::asIs, ""},
        {"EUC-KR pairs, some forming UTF-8, after a byte-order mark",
         "\xEF\xBB\xBF" + declared("EUC-KR", "<a>\xC7\xD1\xB1\xB9 \xC8\xB8\xB0\xE8</a>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a>한국 회계</a>")},
        // UTF-8 but for fewer strays than sequences is refused, whatever the encoding
        // declared reads: as many strays as sequences is 8-bit text, read as declared.
        {"many UTF-8 pairs and one stray, all read by the encoding as well",
         "\xEF\xBB\xBF" + declared("ISO-8859-1", "<a>Société générale, M\xE9" "dina</a>"),
         velDeclaredEncoding::bothWaysAfterMark, ""},
        {"many UTF-8 characters and one stray that the encoding does not read",
         "\xEF\xBB\xBF" + declared("EUC-KR", "<a>한국 회계 \xC7</a>"),
         velDeclaredEncoding::strayBytesAfterMark, ""},
        {"as many UTF-8 pairs as strays",
         "\xEF\xBB\xBF" + declared("ISO-8859-1", "<a>\xC9\xA0\xAB\xC9\xBB M\xE9" "dina</a>"),
         velDeclaredEncoding::asIs, ""},
        {"no text in UTF-8 nor in the 8-bit encoding after a byte-order mark",
         "\xEF\xBB\xBF" + declared("windows-1252", "<a>Soc \xC3\xA9 \x81</a>"),
         velDeclaredEncoding::notUtf8AfterMark, ""},
        {"ASCII after a byte-order mark, as declared",
         "\xEF\xBB\xBF" + declared("ISO-2022-JP", "<a b='\x1B$BF|K\\\x1B(B'/>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a b='日本'/>")},
        {"8-bit after a byte-order mark", "\xEF\xBB\xBF" + declared("ISO-8859-1", "<a>Soc é</a>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a>Soc é</a>")},
        {"unknown after a byte-order mark",
         "\xEF\xBB\xBF" + declared("x-no-such-encoding", "<a>é</a>"),
         velDeclaredEncoding::decoded, declared("UTF-8", "<a>é</a>")},
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBF" + declared("utf-8", "<a>é</a>"),
         velDeclaredEncoding::asIs, ""},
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
        // velMaxDocumentBytes is far above these short inputs, so no case here ends tooLong.
        const velDeclaredEncoding read =
            velDecodeDeclaredEncoding(c.bytes.data(), c.bytes.size(), velMaxDocumentBytes);
        EXPECT_EQ(read.reading, c.reading) << c.what;
        // Compared even when empty: any reading other than decoded must leave utf8 empty.
        EXPECT_EQ(read.utf8, c.utf8) << c.what;
        const bool opens = c.reading == velDeclaredEncoding::asIs ||
                           c.reading == velDeclaredEncoding::decoded;
        // The message is empty exactly when the document opens.
        EXPECT_EQ(velEncodingRefusal(read, "/d/x.kadu").empty(), opens) << c.what;
    }
}

// Text decoded from another encoding is held to the most asked for, and the decoding stops
// as soon as the text passes it: bytes that are no text after that point are never reached.
TEST(velXmlEncoding, DecodingStopsOnceTheTextPassesTheLimit)
{
    // The shared prefix up to the root's start tag, declared as UTF-8; the decoded text begins
    // with it, so it sizes the exact limits below.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>";
    // The body opens with <a> and is never closed; only the decoded length matters here.
    const auto declared = [](const char* encoding, const std::string& rest) {
        return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>\n<a>" + rest;
    };
    std::string kana;    // half-width katakana: one byte of Shift_JIS, three of UTF-8
    std::string chinese; // two bytes of GB18030, three of UTF-8
    std::string accents; // UTF-8 beyond ASCII
    // 20000 repetitions make every text far longer than the 1000-byte limits, so those cases stop
    // decoding long before the end.
    for (int i = 0; i < 20000; ++i)
    {
        accents += "é";
        kana += "\xB1";
        chinese += "\xD6\xD0";
    }
    const struct
    {
        const char* what;
        std::string bytes;
        // Limit on the decoded UTF-8 size. For "at the limit", 20000 kana bytes become 60000 UTF-8
        // bytes, so head.size() + 60000 is exactly the decoded length and is accepted; one byte
        // less gives tooLong.
        size_t limit;
        velDeclaredEncoding::Reading reading;
    } cases[] = {
        {"one byte to three", declared("Shift_JIS", kana), 1000, velDeclaredEncoding::tooLong},
        {"two bytes to three", declared("GB18030", chinese), 1000, velDeclaredEncoding::tooLong},
        {"no text after the limit", declared("GB18030", chinese + "\x81 "), 1000,
         velDeclaredEncoding::tooLong},
        {"no text within the limit", declared("GB18030", "\x81 " + chinese), 1000,
         velDeclaredEncoding::undecodable},
        {"at the limit", declared("Shift_JIS", kana), head.size() + 3 * kana.size(),
         velDeclaredEncoding::decoded},
        {"a byte past it", declared("Shift_JIS", kana), head.size() + 3 * kana.size() - 1,
         velDeclaredEncoding::tooLong},
        // 8-bit bytes are the parsers', whatever their length; bytes that neither UTF-8 nor
        // the encoding reads are refused, whatever their length.
        {"no UTF-8 after a byte-order mark", "\xEF\xBB\xBF" + declared("ISO-8859-1", kana), 1000,
         velDeclaredEncoding::asIs},
        {"damaged UTF-8 after a byte-order mark, 8-bit text",
         "\xEF\xBB\xBF" + declared("ISO-8859-1", "é" + kana), 1000, velDeclaredEncoding::asIs},
        {"no text in either after a byte-order mark",
         "\xEF\xBB\xBF" + declared("windows-1252", "é" + kana + "\x81"), 1000,
         velDeclaredEncoding::notUtf8AfterMark},
        {"long UTF-8 after a byte-order mark", "\xEF\xBB\xBF" + declared("ISO-8859-1", accents),
         1000, velDeclaredEncoding::tooLong},
        // Every byte counts, the last one too: the census never stops short.
        {"long UTF-8 and a stray at its end after a byte-order mark",
         "\xEF\xBB\xBF" + declared("ISO-8859-1", accents + "\xE9"), 1000,
         velDeclaredEncoding::bothWaysAfterMark},
        {"long UTF-8 and as many strays after a byte-order mark",
         "\xEF\xBB\xBF" + declared("ISO-8859-1", accents + kana), 1000,
         velDeclaredEncoding::asIs},
    };
    for (const auto& c : cases)
    {
        const velDeclaredEncoding read =
            velDecodeDeclaredEncoding(c.bytes.data(), c.bytes.size(), c.limit);
        EXPECT_EQ(read.reading, c.reading) << c.what;
        // A decoded result must be exactly the limit's size, which only "at the limit" reaches;
        // refusals and asIs leave utf8 empty.
        if (c.reading == velDeclaredEncoding::decoded)
            EXPECT_EQ(read.utf8.size(), c.limit) << c.what;
        else
            EXPECT_TRUE(read.utf8.empty()) << c.what;
    }
    // Readings built by hand: the tooLong message names the path, while the byte-order-mark
    // messages below name the declared encoding instead.
    velDeclaredEncoding tooLong;
    tooLong.reading = velDeclaredEncoding::tooLong;
    EXPECT_EQ(velEncodingRefusal(tooLong, "/d/x.kadu"),
              "The document \"/d/x.kadu\" holds more than 512 MiB of text: it cannot be read.");
    // name carries the declared encoding into the message; the object is reused, so each later
    // check changes only what it sets.
    velDeclaredEncoding marked;
    marked.reading = velDeclaredEncoding::notUtf8AfterMark;
    marked.name = "EUC-KR";
    EXPECT_EQ(velEncodingRefusal(marked, "/d/x.kadu"),
              "The document starts with the byte-order mark of UTF-8 and is declared in the "
              "encoding \"EUC-KR\", but its bytes are no text in UTF-8 nor in that encoding: it "
              "cannot be read.");
    marked.reading = velDeclaredEncoding::strayBytesAfterMark;
    marked.name = "ISO-8859-1";
    EXPECT_EQ(velEncodingRefusal(marked, "/d/x.kadu"),
              "The document starts with the byte-order mark of UTF-8 and is declared in the "
              "encoding \"ISO-8859-1\", but its text is UTF-8 except for a few bytes that are "
              "not: it cannot be read.");
    // Only the reading changes: the name ISO-8859-1 set above now appears twice in the message.
    marked.reading = velDeclaredEncoding::bothWaysAfterMark;
    EXPECT_EQ(velEncodingRefusal(marked, "/d/x.kadu"),
              "The document starts with the byte-order mark of UTF-8 and is declared in the "
              "encoding \"ISO-8859-1\": its bytes read both as UTF-8, all but a few, and as "
              "ISO-8859-1, which give two different texts, so it cannot be read.");
}
} // namespace
