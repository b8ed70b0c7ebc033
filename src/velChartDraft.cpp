/*
 * Keeps chart edits as a draft apart from the live document until apply replays them. The
 * constructor copies the chart element, and builds a reduced copy of the document that holds only
 * the exercice's attributes and its balances. Opening lines can then be moved and joined on that
 * copy straight away, while journal lines stay where they are. moveLines records each move in
 * order, and finalNumber, sourcesOf and journalShiftBelow read that list to answer questions about
 * the live tree. apply replays the moves on the live tree and store, then hands the draft chart's
 * attributes and accounts to the live chart element.
 */
#include "velChartDraft.h"

#include "velChartImport.h"
#include "velXml.h"
#include "veljournal/velJournalStore.h"

namespace
{
// An empty store: the opening copy holds no journal.
velJournalStore& velNoJournals()
{
    // Every call returns the same static store, created empty on first use; walks on the opening
    // copy pass it where a store is required.
    static velJournalStore none;
    return none;
}
} // namespace

velChartDraft::velChartDraft(const wxXmlDocument& tree, const wxXmlNode* chart)
{
    if (chart)
        m_chart = std::make_unique<wxXmlNode>(*chart);
    const wxXmlNode* root = tree.GetRoot();
    // The copy's root takes the live root's name, so the line walk meets the same root on the copy
    // as on the tree.
    auto* copyRoot = new wxXmlNode(wxXML_ELEMENT_NODE, root ? root->GetName() : "velmora");
    m_opening.SetRoot(copyRoot);
    const wxXmlNode* exercice = velExerciceOf(root);
    if (!exercice)
        return;
    auto* copyExercice = new wxXmlNode(wxXML_ELEMENT_NODE, exercice->GetName());
    for (const wxXmlAttribute* attribute = exercice->GetAttributes(); attribute;
         attribute = attribute->GetNext())
        copyExercice->AddAttribute(attribute->GetName(), attribute->GetValue());
    copyRoot->AddChild(copyExercice);
    // Only the balances children are copied in depth; they hold the opening lines, which are all
    // the copy is walked for.
    for (const wxXmlNode* child = exercice->GetChildren(); child; child = child->GetNext())
        if (velIsElement(child, "balances"))
            copyExercice->AddChild(new wxXmlNode(*child));
}

velChartDraft::~velChartDraft() = default;

wxString velChartDraft::finalNumber(wxString number) const
{
    // Moves are followed in the order made, so a chain resolves: after {401}→4011 then
    // {4011}→4012, 401 gives 4011 and then 4012. A number no move names comes back unchanged.
    for (const Move& move : m_moves)
        if (move.numbers.count(number))
            number = move.target;
    return number;
}

std::set<wxString> velChartDraft::sourcesOf(std::set<wxString> numbers) const
{
    // Undoes the moves from the last back. A moved number is dropped, and the move's numbers come
    // back only when its target is wanted. With {A}→B then {B}→C and the set {C}, the last move
    // gives {B, C} and the first gives {A, B, C}.
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
    {
        const bool taken = numbers.count(move->target) != 0;
        for (const wxString& number : move->numbers)
            numbers.erase(number);
        if (taken)
            numbers.insert(move->numbers.begin(), move->numbers.end());
    }
    return numbers;
}

velAccountLines velChartDraft::linesOn(const wxXmlDocument& tree, velJournalStore& store,
                                       const std::set<wxString>& numbers) const
{
    velAccountLines lines;
    // Journal lines have not moved on the live tree yet, so they are counted on the numbers that
    // will feed the given ones.
    lines.journal = velCountAccountLines(tree, store, sourcesOf(numbers)).journal;
    // The copy's opening lines have moved already, and joined on their target.
    lines.opening = velCountAccountLines(m_opening, velNoJournals(), numbers).opening;
    return lines;
}

long velChartDraft::journalShiftBelow(const wxXmlDocument& tree, velJournalStore& store,
                                      const wxString& prefix) const
{
    std::set<wxString> leaving, coming;
    for (const Move& move : m_moves)
        for (const wxString& number : move.numbers)
        {
            if (number.StartsWith(prefix))
                leaving.insert(number);
            if (finalNumber(number).StartsWith(prefix))
                coming.insert(number);
        }
    // A number moved twice counts once on each side.
    return long(velCountAccountLines(tree, store, coming).journal) -
           long(velCountAccountLines(tree, store, leaving).journal);
}

velOpeningUse velChartDraft::openingUseOn(const wxString& number) const
{
    return velOpeningUseOf(m_opening.GetRoot(), number);
}

void velChartDraft::moveLines(const std::set<wxString>& numbers, const wxString& target)
{
    m_moves.push_back(Move{numbers, target});
    // The opening copy is moved at once, which joins its lines on the target; journal lines wait
    // for apply.
    velMoveAccountLines(m_opening, velNoJournals(), numbers, target);
}

void velChartDraft::apply(wxXmlDocument& tree, velJournalStore& store, wxXmlNode* chart)
{
    // Replayed in the order made, so chained moves land on their last target; the list is then
    // emptied so a second apply moves nothing.
    for (const Move& move : m_moves)
        velMoveAccountLines(tree, store, move.numbers, move.target);
    m_moves.clear();
    if (!chart || !m_chart)
        return;
    // All live attributes go first, so none that the draft lacks survives.
    while (wxXmlAttribute* attribute = chart->GetAttributes())
        chart->DeleteAttribute(attribute->GetName());
    for (const wxXmlAttribute* attribute = m_chart->GetAttributes(); attribute;
         attribute = attribute->GetNext())
        chart->AddAttribute(attribute->GetName(), attribute->GetValue());
    // The accounts are moved out of the draft copy, not copied, so afterwards the draft chart
    // holds no accounts.
    velReplaceAccounts(chart, *m_chart);
}
