// Whole text files of the installation and of documents: raw bytes, and their decoding.
#pragma once

#include <wx/string.h>

#include <string>

enum class velFileReading
{
    ok,
    cannotOpen,
    cannotRead
};

class wxFile;

/// The size of an open regular file; 0 for anything else (a folder, a pipe).
size_t velRegularFileSize(const wxFile& file);

/// Reads every byte of a local file (the path is never taken for a URL). The toolkit logs why a
/// file cannot be opened or read; a caller with its own message puts a wxLogNull around the call.
velFileReading velReadFileBytes(const wxString& path, std::string& bytes);

/// The bytes as text: a byte-order mark chooses UTF-32, UTF-16 or UTF-8 and is dropped; without
/// one, UTF-8 when valid, else Windows-1252.
wxString velDecodeText(const std::string& bytes);
