/*
 * Keeps each journal's entries, parsed or still as raw XML, and ties them to the journal elements
 * of a document tree. Each Journal record holds its element (null for a journal added with no
 * element), its entries, an unread node holding children not yet parsed, and a removed flag, and
 * m_byElement maps elements to records. takeTreeEntries moves journal children out of the tree
 * into unread nodes, and entriesOf parses them on first request. lendUnread puts unparsed children
 * back into childless elements and takeBackUnread moves them out again. relink rebuilds the
 * element map for a rebuilt tree.
 */
#include "veljournal/velJournalStore.h"

#include "velXml.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnXml.h"

namespace
{
// Moves the children over to an element without children, in order.
void velMoveChildren(wxXmlNode& from, wxXmlNode& to)
{
    to.SetChildren(from.GetChildren());
    from.SetChildren(nullptr);
    for (wxXmlNode* child = to.GetChildren(); child; child = child->GetNext())
        child->SetParent(&to);
}
} // namespace

// Only elements nested as root, exercice, journal book, journal are collected, in document order;
// a tree with another root or none gives an empty list.
std::vector<wxXmlNode*> velJournalElements(const wxXmlDocument& tree)
{
    std::vector<wxXmlNode*> journals;
    const wxXmlNode* root = tree.GetRoot();
    if (!root || root->GetName() != velJrnName::root)
        return journals;
    for (wxXmlNode* exercice = root->GetChildren(); exercice; exercice = exercice->GetNext())
    {
        if (!velIsElement(exercice, velJrnName::exercice))
            continue;
        for (wxXmlNode* book = exercice->GetChildren(); book; book = book->GetNext())
        {
            if (!velIsElement(book, velJrnName::journalBook))
                continue;
            for (wxXmlNode* journal = book->GetChildren(); journal; journal = journal->GetNext())
                if (velIsElement(journal, velJrnName::journal))
                    journals.push_back(journal);
        }
    }
    return journals;
}

velJournalStore::Journal& velJournalStore::add(wxXmlNode* element)
{
    // Records are held by unique_ptr, so their addresses and those of their entries stay fixed as
    // the vector grows; returned references and relink's lookup by entries address rely on that.
    m_journals.push_back(std::make_unique<Journal>());
    Journal& journal = *m_journals.back();
    journal.element = element;
    // A null element, as from addJournal, makes a record that is kept but not mapped.
    if (element)
        m_byElement[element] = &journal;
    return journal;
}

velArticleObjContainer& velJournalStore::entriesOf(wxXmlNode& journal)
{
    const auto found = m_byElement.find(&journal);
    if (found == m_byElement.end())
    {
        // An element never seen before gets a record, and its articles are taken straight from the
        // element itself.
        velArticleObjContainer& entries = add(&journal).entries;
        velTakeJournalArticles(journal, &entries);
        return entries;
    }
    Journal& held = *found->second;
    if (held.unread)
    {
        // Dropping the holder after parsing is what marks the journal as read for find and
        // forEachJournal.
        velTakeJournalArticles(*held.unread, &held.entries);
        held.unread.reset();
    }
    return held.entries;
}

const velArticleObjContainer* velJournalStore::find(const wxXmlNode& journal) const
{
    const auto found = m_byElement.find(&journal);
    // Unlike entriesOf, find never parses, so a journal still unread gives null.
    if (found == m_byElement.end() || found->second->unread)
        return nullptr;
    return &found->second->entries;
}

void velJournalStore::put(wxXmlNode& journal, std::vector<velArticle*> entries)
{
    const auto found = m_byElement.find(&journal);
    Journal& held = found == m_byElement.end() ? add(&journal) : *found->second;
    // Replacing the entries discards any unparsed children, so the journal counts as read from
    // then on.
    held.unread.reset();
    held.entries.Clear();
    held.entries.Alloc(entries.size());
    for (velArticle* entry : entries)
        held.entries.Add(entry);
}

velArticleObjContainer& velJournalStore::addJournal()
{
    return add(nullptr).entries;
}

void velJournalStore::removeJournal(const velArticleObjContainer& entries)
{
    for (const std::unique_ptr<Journal>& journal : m_journals)
        if (&journal->entries == &entries)
        {
            // The record stays in m_journals so the container's address stays valid, but
            // forEachJournal skips it and its element is no longer mapped.
            journal->removed = true;
            if (journal->element)
                m_byElement.erase(journal->element);
            journal->element = nullptr;
        }
}

void velJournalStore::relink(
    const std::vector<std::pair<const velArticleObjContainer*, wxXmlNode*>>& pages,
    const std::vector<wxXmlNode*>& carried)
{
    std::unordered_map<const velArticleObjContainer*, Journal*> byEntries;
    for (const std::unique_ptr<Journal>& journal : m_journals)
        byEntries[&journal->entries] = journal.get();
    // Carried links are gathered before page links, so when both name one element, the page's
    // record is mapped last and wins.
    std::vector<std::pair<wxXmlNode*, Journal*>> links;
    for (wxXmlNode* element : carried)
    {
        const auto found = m_byElement.find(element);
        if (found != m_byElement.end())
            links.emplace_back(element, found->second);
    }
    for (const auto& [entries, element] : pages)
    {
        const auto found = byEntries.find(entries);
        if (found != byEntries.end())
            links.emplace_back(element, found->second);
    }
    // The elements that the layout destroyed may come back as new ones at the same address.
    m_byElement.clear();
    // Records left out of links end up with no element, so lendUnread and takeBackUnread skip
    // them.
    for (const std::unique_ptr<Journal>& journal : m_journals)
        journal->element = nullptr;
    for (const auto& [element, journal] : links)
    {
        journal->element = element;
        m_byElement[element] = journal;
    }
}

void velJournalStore::takeTreeEntries(wxXmlDocument& tree)
{
    for (wxXmlNode* journal : velJournalElements(tree))
    {
        if (!journal->GetChildren())
            continue;
        // A journal marked deleted loses its children outright and gets no record.
        if (journal->GetAttribute(velJrnName::deleted) == velJrnName::trueText)
        {
            while (wxXmlNode* child = journal->GetChildren())
            {
                journal->RemoveChild(child);
                delete child;
            }
            continue;
        }
        const auto found = m_byElement.find(journal);
        Journal* held = found == m_byElement.end() ? nullptr : found->second;
        if (!held)
        {
            held = &add(journal);
            held->unread = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, journal->GetName());
        }
        // Children move only into an empty holder; a journal already parsed has no holder, so its
        // tree children stay in place.
        if (held->unread && !held->unread->GetChildren())
            velMoveChildren(*journal, *held->unread);
    }
}

void velJournalStore::lendUnread()
{
    for (const std::unique_ptr<Journal>& journal : m_journals)
        if (journal->unread && journal->element && !journal->element->GetChildren())
            velMoveChildren(*journal->unread, *journal->element);
}

void velJournalStore::takeBackUnread()
{
    for (const std::unique_ptr<Journal>& journal : m_journals)
        if (journal->unread && journal->element && !journal->unread->GetChildren())
            velMoveChildren(*journal->element, *journal->unread);
}

void velJournalStore::forEachJournal(const std::function<void(velArticleObjContainer&)>& read,
                                     const std::function<void(wxXmlNode&)>& unread)
{
    for (const std::unique_ptr<Journal>& journal : m_journals)
    {
        if (journal->removed)
            continue;
        // Parsed journals are visited by their entries, unparsed ones by whichever node now holds
        // their children: the holder, or the element after lendUnread.
        if (!journal->unread)
            read(journal->entries);
        else if (journal->unread->GetChildren() || !journal->element)
            unread(*journal->unread);
        else
            unread(*journal->element);
    }
}

void velJournalStore::clear()
{
    // References returned by entriesOf or addJournal no longer point to a live container after
    // this.
    m_byElement.clear();
    m_journals.clear();
}
