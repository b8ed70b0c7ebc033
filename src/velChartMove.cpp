/*
 * Finds, counts and renumbers the lines that use given account numbers, across the document's
 * opening balances and every journal. A single walker does all three jobs. With a target it
 * rewrites each matching number onto it. With a set of used numbers it matches every line and
 * records its number, and with neither it only counts. The public functions choose the mode, and
 * velWalkAccountLines runs the walk over the opening balances, the store's journals and the tree's
 * journal elements that the store does not hold. After a move, the opening lines on the target
 * inside one balance are joined into one.
 */
#include "velChartMove.h"

#include "velAmount.h"
#include "velChart.h"
#include "velXml.h"
#include "veljournal/velJournalStore.h"
#include "veljournal/velJrnData.h"
#include "veljournal/velJrnNames.h"

#include <cstdint>
#include <vector>

namespace
{
// Sets the attribute's value where it stands, so that the element keeps its attribute order.
void velSetAttribute(wxXmlNode& element, const wxString& name, const wxString& value)
{
    // Changes every attribute of that name and adds none, so an element without it is left as it
    // was.
    for (wxXmlAttribute* attribute = element.GetAttributes(); attribute;
         attribute = attribute->GetNext())
        if (attribute->GetName() == name)
            attribute->SetValue(value);
}

bool velMarkedDeleted(const wxXmlNode& element)
{
    return element.GetAttribute(velJrnName::deleted) == velJrnName::trueText;
}

bool velIsOpeningLine(const wxXmlNode* node)
{
    return velIsElement(node, "debit") || velIsElement(node, "credit");
}

// The lines of the balance on the number become one, at the first one's place, of their net
// amount on its side, none when they cancel out: the ledger and the opening sheet count each
// line on its own row, and the sheet keeps one side of a row. Lines whose amounts do not read,
// or whose net passes the amount limit, stay as they are.
void velJoinOpeningLines(wxXmlNode& balance, const wxString& number)
{
    // Every line is read and checked before any is changed, so the early returns leave the balance
    // untouched.
    std::vector<wxXmlNode*> lines;
    std::int64_t net = 0;
    for (wxXmlNode* line = balance.GetChildren(); line; line = line->GetNext())
        if (velIsOpeningLine(line) && line->GetAttribute(velChartName::number) == number)
        {
            std::int64_t cents = 0;
            if (!velReadStoredCents(line->GetAttribute("solde"), &cents))
                return;
            // Debits add and credits subtract: debit 100.00 and credit 30.00 give +7000 cents, so
            // the first line becomes a debit of 7000 cents and the second is removed.
            net += velIsElement(line, "debit") ? cents : -cents;
            // Checked after each line, so a partial sum past the limit stops the join even if
            // later lines would bring it back.
            if (net > velAmountLimitCents || net < -velAmountLimitCents)
                return;
            lines.push_back(line);
        }
    if (lines.size() < 2)
        return;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        balance.RemoveChild(lines[i]);
        delete lines[i];
    }
    // Debit 50.00 and credit 50.00 cancel, so the first line goes as well and no line is left on
    // the number.
    if (net == 0)
    {
        balance.RemoveChild(lines[0]);
        delete lines[0];
        return;
    }
    lines[0]->SetName(net > 0 ? "debit" : "credit");
    velSetAttribute(*lines[0], "solde", velCentsToCLocale(net > 0 ? net : -net));
}

// Counts the lines on the numbers and, given a target, moves them onto it; given a set of used
// numbers instead, takes every line and gathers the numbers of those counted.
class velLineWalk
{
public:
    velLineWalk(const std::set<wxString>& numbers, const wxString* target,
                std::set<wxString>* used = nullptr)
        : m_numbers(numbers), m_target(target), m_used(used)
    {
    }

    void openingLines(const wxXmlNode* root)
    {
        // Only a root with the journal root's name is walked, down through exercice, balances and
        // balance to the debit and credit lines.
        if (!velIsElement(root, velJrnName::root))
            return;
        for (const wxXmlNode* exercice = root->GetChildren(); exercice;
             exercice = exercice->GetNext())
            for (const wxXmlNode* balances = velIsElement(exercice, velJrnName::exercice)
                                                 ? exercice->GetChildren()
                                                 : nullptr;
                 balances; balances = balances->GetNext())
                for (wxXmlNode* balance = velIsElement(balances, "balances")
                                              ? balances->GetChildren()
                                              : nullptr;
                     balance; balance = balance->GetNext())
                    if (velIsElement(balance, "balance"))
                    {
                        // Compared after the loop to learn whether this balance had a matching
                        // line; only then is it joined, on the target the lines now carry.
                        const size_t before = m_lines.opening;
                        for (wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
                            if (velIsOpeningLine(line) && take(*line, velChartName::number))
                                count(line->GetAttribute(velChartName::number),
                                      m_lines.opening);
                        if (m_target && m_lines.opening != before)
                            velJoinOpeningLines(*balance, *m_target);
                    }
    }

    void entries(velArticleObjContainer& entries)
    {
        for (size_t i = 0; i < entries.GetCount(); ++i)
        {
            velArticle& entry = entries[i];
            for (size_t j = 0; j < entry.mouvements.GetCount(); ++j)
            {
                velMouvement& line = entry.mouvements[j];
                if (!matches(line.getNumber()))
                    continue;
                // Lines of deleted entries are not counted, but a move still renumbers them.
                if (!entry.deleted)
                    count(line.getNumber(), m_lines.journal);
                if (m_target)
                    line.setNumber(*m_target);
            }
        }
    }

    // The "article" children of a journal's element, as stored.
    void entryElements(wxXmlNode& journal)
    {
        // take runs before the deleted checks, so a move renumbers the lines of deleted entries
        // and deleted lines as well; only the count skips them.
        for (wxXmlNode* entry = journal.GetChildren(); entry; entry = entry->GetNext())
            if (velIsElement(entry, velJrnName::article))
                for (wxXmlNode* line = entry->GetChildren(); line; line = line->GetNext())
                    if (velIsElement(line, velJrnName::mouvement) &&
                        take(*line, velJrnName::number) && !velMarkedDeleted(*entry) &&
                        !velMarkedDeleted(*line))
                        count(line->GetAttribute(velJrnName::number), m_lines.journal);
    }

    const velAccountLines& lines() const { return m_lines; }

private:
    // In gathering mode every number matches, so the set of numbers is not looked at.
    bool matches(const wxString& number) const { return m_used || m_numbers.count(number); }

    void count(const wxString& number, size_t& lines)
    {
        ++lines;
        if (m_used)
            m_used->insert(number);
    }

    // Whether the element's number is one of the numbers; then moved onto the target.
    bool take(wxXmlNode& element, const wxString& attribute)
    {
        // An element without the attribute is never taken, even when gathering, so nothing is
        // recorded for it.
        if (!element.HasAttribute(attribute) || !matches(element.GetAttribute(attribute)))
            return false;
        if (m_target)
            velSetAttribute(element, attribute, *m_target);
        return true;
    }

    // Held by reference: the set given to the constructor must outlive the walk.
    const std::set<wxString>& m_numbers;
    const wxString* m_target;
    std::set<wxString>* m_used;
    velAccountLines m_lines;
};

velAccountLines velWalkAccountLines(const wxXmlDocument& tree, velJournalStore& store,
                                    const std::set<wxString>& numbers, const wxString* target,
                                    std::set<wxString>* used = nullptr)
{
    velLineWalk walk(numbers, target, used);
    // With nothing to find and nothing to gather, no line can match, so zero counts are returned
    // without walking.
    if (numbers.empty() && !used)
        return walk.lines();
    walk.openingLines(tree.GetRoot());
    // The store receives one callback for entry containers and one for journal elements.
    store.forEachJournal([&walk](velArticleObjContainer& entries) { walk.entries(entries); },
                         [&walk](wxXmlNode& journal) { walk.entryElements(journal); });
    // Journal elements in the tree that the store does not hold are walked here, so they are
    // counted and moved as well.
    for (wxXmlNode* journal : velJournalElements(tree))
        if (!store.holds(*journal))
            walk.entryElements(*journal);
    return walk.lines();
}
} // namespace

std::set<wxString> velNumbersBelow(const wxXmlNode* account)
{
    std::set<wxString> numbers;
    // A non-account element gives nothing, so accounts under any other element are not reached.
    if (!velIsElement(account, velChartName::account))
        return numbers;
    wxString number;
    // An account without a number adds nothing, but its children are still searched.
    if (account->GetAttribute(velChartName::number, &number))
        numbers.insert(number);
    for (const wxXmlNode* child = velFirstElementChild(account); child;
         child = velNextElement(child))
    {
        const std::set<wxString> below = velNumbersBelow(child);
        numbers.insert(below.begin(), below.end());
    }
    return numbers;
}

velAccountLines velCountAccountLines(const wxXmlDocument& tree, velJournalStore& store,
                                     const std::set<wxString>& numbers)
{
    return velWalkAccountLines(tree, store, numbers, nullptr);
}

velAccountLines velMoveAccountLines(wxXmlDocument& tree, velJournalStore& store,
                                    const std::set<wxString>& numbers, const wxString& target)
{
    return velWalkAccountLines(tree, store, numbers, &target);
}

std::set<wxString> velUsedAccountNumbers(const wxXmlDocument& tree, velJournalStore& store)
{
    std::set<wxString> used;
    // Gathering mode: the empty set matches nothing by itself, and every counted line's number
    // goes into used.
    velWalkAccountLines(tree, store, std::set<wxString>(), nullptr, &used);
    return used;
}
