/*
 * An output stream over a growable byte string: a write overwrites from the current position and
 * appends past the end, and a seek moves that position only within the bytes held.
 */
#include "velGrowingOutputStream.h"

#include <algorithm>

size_t velGrowingOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    const auto* bytes = static_cast<const char*>(buffer);
    // At position 8 of 10 bytes, a 5-byte write replaces 2 bytes and appends 3.
    const size_t over = std::min(size, m_bytes.size() - m_pos);
    m_bytes.replace(m_pos, over, bytes, over);
    m_bytes.append(bytes + over, size - over);
    m_pos += size;
    return size;
}

wxFileOffset velGrowingOutputStream::OnSysSeek(wxFileOffset pos, wxSeekMode mode)
{
    wxFileOffset from = 0;
    if (mode == wxFromCurrent)
        from = wxFileOffset(m_pos);
    else if (mode == wxFromEnd)
        from = wxFileOffset(m_bytes.size());
    const wxFileOffset to = from + pos;
    if (to < 0 || to > wxFileOffset(m_bytes.size()))
        return wxInvalidOffset;
    m_pos = size_t(to);
    return to;
}
