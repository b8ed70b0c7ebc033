// What an accounting module has posted into its ledger, what of it is stale and for which
// period, and which views must show their figures anew. The journal book holds it; the module,
// the book's pages and the report views go through it. The period itself is program-wide
// (velGlobals.h, written only by velPeriodDates' functions); this remembers the exercise starts
// that the last whole posting was made for.
//
// | told                  | next posting      | views, data file |
// |-----------------------|-------------------|------------------|
// | entryChanged          | looks at it       | -                |
// | bookChanged           | posts the changes | -                |
// | periodChanged         | looks at all      | -                |
// | wholePostingDue       | posts everything  | -                |
// | figuresChanged        | -                 | stale            |
#pragma once

#include <wx/datetime.h>

#include <cstdint>
#include <cstddef>
#include <unordered_map>
#include <vector>

class velArticle;
class velJrnCore;

/// A view's mark of the figures it shows: set by the posting state when they change, cleared
/// by the view once it shows them anew.
class velShownMark
{
public:
    bool isStale() const { return m_stale; }
    /// The view shows the figures as they are now.
    void shown() { m_stale = false; }
    /// The view must show its figures anew, whatever changed.
    void askAgain() { m_stale = true; }

private:
    bool m_stale = true;
};

class velPostingState
{
public:
    // What changed.
    /// The page's entry changed or came: the next posting of the changes looks at it.
    void entryChanged(velArticle* entry, velJrnCore* page) { m_touched[entry] = page; }
    /// Entries or journals of the book changed: the next reader of posted figures posts first.
    void bookChanged() { m_bookStale = true; }
    /// The period changed: every entry may come in or go out of the posting.
    void periodChanged()
    {
        m_walkAll = true;
        m_bookStale = true;
    }
    /// Something that every entry may depend on changed: the next posting looks at every entry.
    void everyEntryChanged() { m_walkAll = true; }
    /// The chart, the opening balances or the page list changed: the next posting is whole.
    void wholePostingDue() { m_wholeDue = true; }
    /// The posted figures changed: the data file and every view are stale.
    void figuresChanged();
    /// The module is displayed: from now on its readers post first and its views are redrawn.
    void setDisplayed() { m_displayed = true; }
    /// A view whose mark figuresChanged sets (not owned; it outlives the state's use).
    void addView(velShownMark* mark) { m_views.push_back(mark); }

    // What must be done.
    bool isDisplayed() const { return m_displayed; }
    bool isWholePostingDue() const { return m_wholeDue; }
    bool isBookStale() const { return m_bookStale; }
    bool isDataStale() const { return m_dataStale; }
    /// Whether the next posting of the changes looks at every entry.
    bool walksAll() const { return m_walkAll; }
    /// The entries changed since the last posting, with their pages.
    const std::unordered_map<velArticle*, velJrnCore*>& changedEntries() const
    {
        return m_touched;
    }
    /// Whether the exercise starts moved since the last whole posting.
    bool periodMoved() const;
    /// What the ledger made of the entry at its last posting; null when it is not posted.
    const std::uint64_t* printOf(const velArticle* entry) const;
    /// Whether any entry is posted.
    bool hasPosted() const { return !m_prints.empty(); }

    // What was done.
    /// The changes are taken by the posting under way.
    void changesTaken();
    /// A whole posting of so many entries starts: nothing is posted yet.
    void wholePostingStarted(size_t count);
    /// The entry is posted as the print says.
    void entryPosted(const velArticle* entry, std::uint64_t print) { m_prints[entry] = print; }
    /// The entry is no longer posted; answers whether it was.
    bool entryUnposted(const velArticle* entry) { return m_prints.erase(entry) != 0; }
    /// The entry is about to be destroyed: no change of it is pending.
    void entryForgotten(const velArticle* entry)
    {
        m_touched.erase(const_cast<velArticle*>(entry));
    }
    /// The ledger was posted at the period of now.
    void recordPeriod();
    /// The whole posting asked for is done.
    void wholePostingDone() { m_wholeDue = false; }
    /// The ledger follows the book.
    void bookPosted()
    {
        m_wholeDue = false;
        m_bookStale = false;
    }
    /// The data file holds the posted figures.
    void dataWritten() { m_dataStale = false; }

private:
    bool m_displayed = false;
    bool m_wholeDue = false;
    bool m_bookStale = false;
    bool m_dataStale = true;
    bool m_walkAll = true;
    std::unordered_map<velArticle*, velJrnCore*> m_touched; // since the last posting
    std::unordered_map<const velArticle*, std::uint64_t> m_prints;
    wxDateTime m_bounds[3]; // the exercise starts of the last whole posting
    std::vector<velShownMark*> m_views;
};
