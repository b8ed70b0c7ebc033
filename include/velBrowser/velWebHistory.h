// The back and forward history that a web view keeps itself: a list of entries, oldest first,
// and the index of the current one.
#pragma once

#include <algorithm>
#include <vector>

template <typename Item> class velWebHistory
{
public:
    /// Back needs history on and an entry before the current one.
    bool canGoBack() const { return m_historyOn && m_historyIndex > 0; }
    /// Forward needs history on and an entry after the current one.
    bool canGoForward() const
    {
        return m_historyOn && m_historyIndex != static_cast<int>(m_historyList.size()) - 1;
    }

    /// A main-frame load ended: unless history is off or the load came from the history, the
    /// entries after the current one go and the item becomes the current entry.
    void record(const Item& item)
    {
        if (m_historyOn && !m_loadingFromHistory)
        {
            m_historyList.erase(m_historyList.begin() + (m_historyIndex + 1), m_historyList.end());
            m_historyList.push_back(item);
            ++m_historyIndex;
        }
        m_loadingFromHistory = false;
    }

    /// Marks the load of an entry of the list (compared as the same item) and makes it the
    /// current entry; -1 when it is not in the list. Returns the new index.
    int startLoadingItem(const Item& item)
    {
        int found = -1;
        for (int i = static_cast<int>(m_historyList.size()) - 1; i >= 0 && found < 0; --i)
            if (m_historyList[i] == item)
                found = i;
        m_loadingFromHistory = true;
        m_historyIndex = found;
        return found;
    }

    /// Puts the item in place of the current entry; nothing when there is none.
    void replaceCurrent(const Item& item)
    {
        if (m_historyIndex >= 0 && m_historyIndex < size())
            m_historyList[m_historyIndex] = item;
    }

    /// The entry at an offset from the current one (-1 before, 0 itself, +1 after); an empty
    /// item when none.
    Item neighbour(int offset) const
    {
        const int index = m_historyIndex + offset;
        if (index < 0 || index >= static_cast<int>(m_historyList.size()))
            return Item();
        return m_historyList[index];
    }

    /// The entries before the current one, oldest first.
    std::vector<Item> backward() const
    {
        const int end = std::max(0, std::min(m_historyIndex, size()));
        return std::vector<Item>(m_historyList.begin(), m_historyList.begin() + end);
    }
    /// The entries after the current one, oldest first.
    std::vector<Item> forward() const
    {
        const int begin = std::max(0, std::min(m_historyIndex + 1, size()));
        return std::vector<Item>(m_historyList.begin() + begin, m_historyList.end());
    }

    void clear()
    {
        m_historyList.clear();
        m_historyIndex = -1;
    }
    void enable(bool on) { m_historyOn = on; }
    /// Back to the state of a newly created view: empty, history on.
    void reset()
    {
        clear();
        m_loadingFromHistory = false;
        m_historyOn = true;
    }

    const std::vector<Item>& entries() const { return m_historyList; }
    int index() const { return m_historyIndex; }
    bool loadingFromHistory() const { return m_loadingFromHistory; }

private:
    int size() const { return static_cast<int>(m_historyList.size()); }

    std::vector<Item> m_historyList;
    int m_historyIndex = -1;
    bool m_loadingFromHistory = false;
    bool m_historyOn = true;
};
