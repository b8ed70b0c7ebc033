/*
 * Reads a file whole into a byte string and decodes it to text. velReadFileBytes opens the path
 * and reserves the size fstat reports for a regular file, or nothing for any other kind. It then
 * appends 64 KiB reads until a read returns zero or fails. velDecodeText hands the bytes to
 * wxConvAuto, which falls back to CP1252 when they are not UTF-8.
 */
#include "velTextFile.h"

#include <wx/convauto.h>
#include <wx/file.h>

#include <sys/stat.h>

size_t velRegularFileSize(const wxFile& file)
{
    struct stat info;
    if (!file.IsOpened() || fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<size_t>(info.st_size);
}

velFileReading velReadFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return velFileReading::cannotOpen;
    // Only a hint: a pipe or device reports zero, and the loop still reads to the end.
    bytes.reserve(velRegularFileSize(file));
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = file.Read(buffer, sizeof buffer);
        if (count == wxInvalidOffset)
            return velFileReading::cannotRead; // a folder opens, but reading it fails
        if (count == 0)
            return velFileReading::ok;
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

wxString velDecodeText(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    // Named explicitly: the toolkit's own fallback is the platform's, Latin-1 on Linux.
    const wxConvAuto conv(wxFONTENCODING_CP1252);
    return wxString(bytes.data(), conv, bytes.size());
}
