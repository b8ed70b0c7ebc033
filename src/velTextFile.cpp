#include "velTextFile.h"

#include <wx/convauto.h>
#include <wx/file.h>

velFileReading velReadFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return velFileReading::cannotOpen;
    const wxFileOffset length = file.Length();
    if (length > 0)
        bytes.reserve(static_cast<size_t>(length));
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
