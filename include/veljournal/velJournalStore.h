// The entries of a document's journals, from the document's opening to its closing: one list
// per journal, found by the journal's element in the document's tree. The reading fills it,
// the journal pages borrow their journal's list, the save writes every list; the tree's
// journal elements keep their attributes only. A journal that the parser did not read (a
// forecast journal, one of the older format, a document read as a whole) is held as its
// elements until a page asks for its entries: a journal no page shows is saved as it was
// read, and its faults are reported only when it is shown.
#pragma once

#include "veljournal/velJrnData.h"

#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class velJournalStore
{
public:
    velJournalStore() = default;
    velJournalStore(const velJournalStore&) = delete;
    velJournalStore& operator=(const velJournalStore&) = delete;
    /// The lists go over whole, still found by the same elements.
    velJournalStore& operator=(velJournalStore&&) = default;

    /// The entries of the journal element. The first time an element is asked for, its
    /// elements held unread, else its children in the tree, are read into them
    /// (velTakeJournalArticles) and destroyed.
    velArticleObjContainer& entriesOf(wxXmlNode& journal);
    /// The entries read for the element; null when the store holds none or holds them unread.
    const velArticleObjContainer* find(const wxXmlNode& journal) const;
    /// Holds the entries read for the element, in document order, in place of any it held.
    void put(wxXmlNode& journal, std::vector<velArticle*> entries);
    /// The empty entries of a journal added while the document is open, which has no element.
    velArticleObjContainer& addJournal();
    /// The journal was deleted: its entries are found and saved no more. They stay alive until
    /// the store goes, as a page being taken away may still show them.
    void removeJournal(const velArticleObjContainer& entries);
    /// A save laid the journal part out anew: each list given belongs to its element from now
    /// on, and the lists of the elements given as carried keep theirs; any other list loses
    /// its element.
    void relink(const std::vector<std::pair<const velArticleObjContainer*, wxXmlNode*>>& pages,
                const std::vector<wxXmlNode*>& carried);
    /// Takes the children of every journal of the tree's journal part that the store has not
    /// read, unread, so that no journal holds entries in the tree; those lent to the tree come
    /// back. The children of a journal marked deleted, never saved, are dropped.
    void takeTreeEntries(wxXmlDocument& tree);
    /// Puts the children held unread back into their journal elements, for a save that writes
    /// them as they were read; takeBackUnread or takeTreeEntries takes them again.
    void lendUnread();
    /// Takes back the children lent to the tree.
    void takeBackUnread();
    /// Calls read with the entries of every journal read that was not deleted, and unread with the element that holds the children of each journal held unread (its
    /// tree element while they are lent), so that both can be changed in place.
    void forEachJournal(const std::function<void(velArticleObjContainer&)>& read,
                        const std::function<void(wxXmlNode&)>& unread);
    /// Whether the store holds the entries of the journal element, read or unread.
    bool holds(const wxXmlNode& journal) const { return m_byElement.count(&journal) != 0; }
    /// Destroys every list: the document is read anew.
    void clear();

private:
    struct Journal
    {
        wxXmlNode* element; // null for a journal added, deleted or gone from the tree
        velArticleObjContainer entries;
        // Until the entries are read: an element holding the journal's children (none while
        // they are lent to the tree).
        std::unique_ptr<wxXmlNode> unread;
        bool removed = false; // deleted while the document is open
    };
    Journal& add(wxXmlNode* element);

    std::vector<std::unique_ptr<Journal>> m_journals;
    std::unordered_map<const wxXmlNode*, Journal*> m_byElement;
};

/// The "journal_auxiliaire" elements of the tree's journal part ("velmora" / "exercice" /
/// "livre_journal"), in document order.
std::vector<wxXmlNode*> velJournalElements(const wxXmlDocument& tree);
