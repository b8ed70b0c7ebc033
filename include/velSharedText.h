// Texts of the records held by the hundred thousand: a shared text is one pointer to a text
// held once program-wide; a compact text keeps a short text inline and shares a longer one.
// Both hold UTF-8 and give back the very text they were made from.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <new>

/// A text that never changes once made, held once per distinct text: equal texts share it.
/// The empty text holds nothing.
class velSharedText
{
public:
    velSharedText() = default;
    explicit velSharedText(const wxString& text);
    velSharedText(const velSharedText& other) noexcept;
    velSharedText(velSharedText&& other) noexcept : m_node(other.m_node) { other.m_node = nullptr; }
    velSharedText& operator=(velSharedText other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }
    ~velSharedText();

    wxString str() const;
    bool empty() const { return !m_node; }
    /// Equal texts hold the same node, so this compares the texts.
    bool operator==(const velSharedText& other) const { return m_node == other.m_node; }
    bool operator!=(const velSharedText& other) const { return m_node != other.m_node; }

    struct Node; // a held text, defined beside the pool that holds them

private:
    Node* m_node = nullptr;
};

/// A text kept byte for byte: up to 15 bytes of UTF-8 inline, a longer one shared.
class velCompactText
{
public:
    velCompactText() = default;
    explicit velCompactText(const wxString& text);
    velCompactText(const velCompactText& other);
    velCompactText& operator=(const velCompactText& other);
    ~velCompactText();

    wxString str() const;
    bool empty() const { return m_size == 0; }

private:
    static constexpr std::uint8_t shared = 0xff; // m_size when m_chars holds a velSharedText

    velSharedText& sharedText() { return *std::launder(reinterpret_cast<velSharedText*>(m_chars)); }
    const velSharedText& sharedText() const
    {
        return *std::launder(reinterpret_cast<const velSharedText*>(m_chars));
    }

    alignas(velSharedText) char m_chars[15] = {};
    std::uint8_t m_size = 0;
};
