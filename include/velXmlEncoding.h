// The encodings in which a document declared in them is written.
#pragma once

#include <wx/string.h>

#include <string>
#include <unordered_map>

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
