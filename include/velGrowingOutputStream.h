// A seekable output stream into one block of memory, as wxMemoryOutputStream is, whose block
// grows by doubling: the toolkit's grows to the exact size at every write, which copies the
// whole block again and again once the allocator cannot extend it in place.
#pragma once

#include <wx/stream.h>

#include <string>

class velGrowingOutputStream : public wxOutputStream
{
public:
    const char* data() const { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }

    wxFileOffset GetLength() const override { return wxFileOffset(m_bytes.size()); }
    bool IsSeekable() const override { return true; }

private:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    /// A position past the end is refused, as the toolkit's memory stream refuses it.
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override { return wxFileOffset(m_pos); }

    std::string m_bytes;
    size_t m_pos = 0; // where the next write goes: the end, unless the stream was sought back
};
