#include "velSharedText.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

// A held text, its bytes right after it. A text leaves the pool with its last holder; the
// count falls to zero and a text is found only under the pool's lock, so that a text is never
// found on its way out.
struct velSharedText::Node
{
    std::atomic<std::uint32_t> holders;
    std::uint32_t size;
    size_t hash;

    const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view view() const { return std::string_view(chars(), size); }
};

namespace
{
// Open addressing with linear probing: a lookup reads the slot array and the held text, which
// carries its hash, and nothing else. At most three slots in four are taken.
struct velTextPool
{
    std::mutex lock;
    std::vector<velSharedText::Node*> slots; // a power of two long, or empty
    size_t count = 0;

    size_t mask() const { return slots.size() - 1; }

    void grow()
    {
        std::vector<velSharedText::Node*> old(slots.empty() ? 64 : slots.size() * 2, nullptr);
        old.swap(slots);
        for (velSharedText::Node* node : old)
            if (node)
            {
                size_t i = node->hash & mask();
                while (slots[i])
                    i = (i + 1) & mask();
                slots[i] = node;
            }
    }

    void erase(const velSharedText::Node* node)
    {
        size_t i = node->hash & mask();
        while (slots[i] != node)
            i = (i + 1) & mask();
        // The texts after it in its run move back, so that no lookup stops short of them.
        for (size_t j = (i + 1) & mask(); slots[j]; j = (j + 1) & mask())
        {
            const size_t home = slots[j]->hash & mask();
            const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!between)
            {
                slots[i] = slots[j];
                i = j;
            }
        }
        slots[i] = nullptr;
        // The last text gone, the slots go too: a closed book leaves nothing behind.
        if (--count == 0)
            decltype(slots)().swap(slots);
    }
};

velTextPool& velTexts()
{
    static velTextPool* pool = new velTextPool; // outlives every static holder
    return *pool;
}

velSharedText::Node* velHoldText(std::string_view text)
{
    const size_t hash = std::hash<std::string_view>()(text);
    velTextPool& pool = velTexts();
    const std::lock_guard<std::mutex> locked(pool.lock);
    if ((pool.count + 1) * 4 > pool.slots.size() * 3)
        pool.grow();
    size_t i = hash & pool.mask();
    for (; pool.slots[i]; i = (i + 1) & pool.mask())
    {
        velSharedText::Node* node = pool.slots[i];
        if (node->hash == hash && node->view() == text)
        {
            node->holders.fetch_add(1, std::memory_order_relaxed);
            return node;
        }
    }
    void* memory = ::operator new(sizeof(velSharedText::Node) + text.size());
    auto* node = new (memory) velSharedText::Node{{1}, std::uint32_t(text.size()), hash};
    std::memcpy(static_cast<char*>(memory) + sizeof(velSharedText::Node), text.data(), text.size());
    pool.slots[i] = node;
    ++pool.count;
    return node;
}

void velReleaseText(velSharedText::Node* node)
{
    // Not the last holder: no lock needed.
    std::uint32_t holders = node->holders.load(std::memory_order_relaxed);
    while (holders > 1)
        if (node->holders.compare_exchange_weak(holders, holders - 1, std::memory_order_acq_rel))
            return;
    velTextPool& pool = velTexts();
    const std::lock_guard<std::mutex> locked(pool.lock);
    if (node->holders.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    pool.erase(node);
    node->~Node();
    ::operator delete(node);
}
} // namespace

velSharedText::velSharedText(const wxString& text)
{
    if (text.empty())
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    m_node = velHoldText(std::string_view(utf8.data(), utf8.length()));
}

velSharedText::velSharedText(const velSharedText& other) noexcept : m_node(other.m_node)
{
    if (m_node)
        m_node->holders.fetch_add(1, std::memory_order_relaxed);
}

velSharedText::~velSharedText()
{
    if (m_node)
        velReleaseText(m_node);
}

wxString velSharedText::str() const
{
    return m_node ? wxString::FromUTF8Unchecked(m_node->chars(), m_node->size) : wxString();
}

velCompactText::velCompactText(const wxString& text)
{
    if (text.empty())
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() < sizeof(m_chars))
    {
        std::memcpy(m_chars, utf8.data(), utf8.length());
        m_size = std::uint8_t(utf8.length());
        return;
    }
    new (m_chars) velSharedText(text);
    m_size = shared;
}

velCompactText::velCompactText(const velCompactText& other) : m_size(other.m_size)
{
    if (m_size == shared)
        new (m_chars) velSharedText(other.sharedText());
    else
        std::memcpy(m_chars, other.m_chars, sizeof(m_chars));
}

velCompactText& velCompactText::operator=(const velCompactText& other)
{
    if (this == &other)
        return *this;
    if (m_size == shared)
        sharedText().~velSharedText();
    m_size = other.m_size;
    if (m_size == shared)
        new (m_chars) velSharedText(other.sharedText());
    else
        std::memcpy(m_chars, other.m_chars, sizeof(m_chars));
    return *this;
}

velCompactText::~velCompactText()
{
    if (m_size == shared)
        sharedText().~velSharedText();
}

wxString velCompactText::str() const
{
    if (m_size == shared)
        return sharedText().str();
    return wxString::FromUTF8Unchecked(m_chars, m_size);
}
