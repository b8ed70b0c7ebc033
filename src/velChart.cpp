/*
 * Reads and edits a chart of accounts held as an XML tree of elements with number and name
 * attributes, where a child's number extends its parent's by one character. Lookups walk down from
 * a node and test a longer prefix of the wanted number at each depth: velRetrieveNode and
 * velRetrieveName follow exact prefix matches, while velAccountName and velFindAccountNode drop
 * branches whose leading characters differ. Edits create account elements, add them under their
 * parent (creating any missing parents first) or rewrite the numbers of a whole subtree. The two
 * element-walking helpers skip text and other non-element nodes.
 */
#include "velChart.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <vector>

namespace
{
// Returned by reference for absent attributes, so it must outlive every use. Any other reference
// from velAttr points into the node's attribute and lives only as long as that attribute.
const wxString velNoText;

// The attribute's value without a copy; "" when absent. Lookups run once per posted line, so
// the names are compared as wide strings, without a conversion per attribute.
const wxString& velAttr(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        if (a->GetName() == name)
            return a->GetValue();
    return velNoText;
}

bool velHasAttr(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        if (a->GetName() == name)
            return true;
    return false;
}

// Built once, on the first call, so that velAttr compares two wxStrings instead of converting a
// raw name at each attribute.
const wxString& velNumberAttr()
{
    static const wxString name(velChartName::number);
    return name;
}

const wxString& velNameAttr()
{
    static const wxString name(velChartName::name);
    return name;
}

// The first depth characters of both agree (a shorter text counts whole).
bool velSamePrefix(const wxString& a, const wxString& b, size_t depth)
{
    return a.compare(0, depth, b, 0, depth) == 0;
}

// The account's name and whether the account itself was found.
struct velNameHit
{
    wxString name;
    bool exact = false;
};

// Example: looking up 6011 from 601 at depth 3, the prefix 601 agrees, child 6010 fails its
// four-character test and gives an empty result, and 6011 matches exactly and wins. With no exact
// match, the first non-empty name from a child is used, then this node's own name.
velNameHit velAccountName(const wxXmlNode* node, const wxString& number, size_t depth)
{
    const wxString& num = velAttr(node, velNumberAttr());
    if (num == number)
        return {velAttr(node, velNameAttr()), true};
    if (!velSamePrefix(num, number, depth))
        return {};
    // The first child on the path may only hold a parent of the account (601 before its
    // sibling 6011): the later ones are tried for the account itself before the fallback.
    wxString fallback;
    for (const wxXmlNode* child = velFirstElementChild(node); child; child = velNextElement(child))
    {
        velNameHit hit = velAccountName(child, number, depth + 1);
        if (hit.exact)
            return hit;
        if (fallback.empty())
            fallback = hit.name;
    }
    if (!fallback.empty())
        return {fallback, false};
    return {velAttr(node, velNameAttr()), false};
}
} // namespace

wxXmlNode* velFirstElementChild(const wxXmlNode* node)
{
    wxXmlNode* child = node ? node->GetChildren() : nullptr;
    while (child && child->GetType() != wxXML_ELEMENT_NODE)
        child = child->GetNext();
    return child;
}

wxXmlNode* velNextElement(const wxXmlNode* node)
{
    wxXmlNode* next = node ? node->GetNext() : nullptr;
    while (next && next->GetType() != wxXML_ELEMENT_NODE)
        next = next->GetNext();
    return next;
}

// Appends, without clearing, the number and name of each element that has no element children, in
// document order, so the two arrays stay index-aligned. A childless element passed in is itself
// listed.
void velGetLeafAccounts(const wxXmlNode* element, wxArrayString& numbers, wxArrayString& names)
{
    if (!element)
        return;
    const wxXmlNode* child = velFirstElementChild(element);
    if (!child)
    {
        numbers.Add(velAttr(element, velNumberAttr()));
        names.Add(velAttr(element, velNameAttr()));
        return;
    }
    for (; child; child = velNextElement(child))
        velGetLeafAccounts(child, numbers, names);
}

// Returns the first exact match in document order. A subtree is entered only when its first depth
// characters agree with the wanted number.
wxXmlNode* velFindAccountNode(wxXmlNode* element, const wxString& number, size_t depth)
{
    if (!element)
        return nullptr;
    const wxString& num = velAttr(element, velNumberAttr());
    if (num == number)
        return element;
    if (!velSamePrefix(num, number, depth))
        return nullptr;
    for (wxXmlNode* child = velFirstElementChild(element); child; child = velNextElement(child))
        if (wxXmlNode* found = velFindAccountNode(child, number, depth + 1))
            return found;
    return nullptr;
}

// Follows only the first child whose number equals the wanted number's first depth characters,
// with no backtracking: 6011 from the chart at depth 1 goes through 6, 60 and 601, then returns
// 6011. A level with no such child logs the warning once and returns null.
wxXmlNode* velRetrieveNode(wxXmlNode* element, const wxString& number, size_t depth)
{
    if (!element)
    {
        wxLogError("%s", _(wxS("Erreur n°48a: Noeud invalide")));
        return nullptr;
    }
    const wxString prefix = number.Left(depth);
    for (wxXmlNode* child = velFirstElementChild(element); child; child = velNextElement(child))
    {
        // Children without a number are skipped, so their empty value cannot match an empty
        // prefix.
        if (!velHasAttr(child, velNumberAttr()) ||
            velAttr(child, velNumberAttr()) != prefix)
            continue;
        if (number.length() == depth)
            return child;
        return velRetrieveNode(child, number, depth + 1);
    }
    wxLogWarning(
        "%s",
        _("Le compte ") + number +
            wxString::FromUTF8(
                " n'existe plus dans votre plan comptable actuel. Veuillez le recréer si vous "
                "l'avez supprimé. Il se peut que vous en ayez besoin ici dans le contexte actuel. "
                "\nCe compte intervient dans le contôle de l'utilisation des compte. Pour "
                "désactiver ce contrôle, activez le mode expert (déconseillé)."));
    return nullptr;
}

wxString velGetAccountName(const wxXmlNode* node, const wxString& number, size_t depth)
{
    return node ? velAccountName(node, number, depth).name : wxString();
}

// When the tree gives no name, the top-level children are scanned. The one with the greatest
// number below the wanted one wins, or else the smallest number. Comparison is textual: for 7
// among 1, 6 and 8 the choice is 6, but 10 sorts before 9.
wxString velNearestAccountName(const wxXmlNode* chart, const wxString& number)
{
    if (!chart)
        return wxString();
    const velNameHit hit = velAccountName(chart, number, 0);
    if (hit.exact || !hit.name.empty())
        return hit.name;
    const wxXmlNode* before = nullptr;
    const wxXmlNode* first = nullptr;
    for (const wxXmlNode* child = velFirstElementChild(chart); child;
         child = velNextElement(child))
    {
        const wxString& num = velAttr(child, velNumberAttr());
        if (!first || num < velAttr(first, velNumberAttr()))
            first = child;
        if (num < number && (!before || num > velAttr(before, velNumberAttr())))
            before = child;
    }
    const wxXmlNode* nearest = before ? before : first;
    return nearest ? velAttr(nearest, velNameAttr()) : wxString();
}

// Works like velRetrieveNode, but a missing account yields the name of its deepest existing
// ancestor: 6019 under an existing 601 gives 601's name. The result is empty when nothing matches
// at the first level.
wxString velRetrieveName(const wxXmlNode* element, const wxString& number, size_t depth)
{
    if (!element)
    {
        wxLogError(wxS("Erreur interne n°50. Noued xml invalide"));
        return wxString();
    }
    const wxString prefix = number.Left(depth);
    for (const wxXmlNode* child = velFirstElementChild(element); child;
         child = velNextElement(child))
    {
        if (!velHasAttr(child, velNumberAttr()))
        {
            wxLogError(wxS("Erreur interne n°50b. Compte sans numéro"));
            continue;
        }
        if (velAttr(child, velNumberAttr()) != prefix)
            continue;
        if (depth == number.length())
            return velAttr(child, velNameAttr());
        const wxString below = velRetrieveName(child, number, depth + 1);
        return below.empty() ? velAttr(child, velNameAttr()) : below;
    }
    return wxString();
}

// Output follows the order of numbers, not of wanted. A number listed twice in wanted is output
// twice, and a number past the end of names gets an empty name.
void velIntersectAccounts(const wxArrayString& numbers, const wxArrayString& names,
                          const wxArrayString& wanted, wxArrayString& numbersOut,
                          wxArrayString& namesOut)
{
    numbersOut.clear();
    namesOut.clear();
    for (size_t i = 0; i < numbers.size(); ++i)
        for (const wxString& w : wanted)
            if (numbers[i] == w)
            {
                numbersOut.Add(numbers[i]);
                namesOut.Add(i < names.size() ? names[i] : wxString());
            }
}

// The new element is attached nowhere; the caller must add it to a tree or delete it.
wxXmlNode* velNewAccount(const wxString& number, const wxString& name)
{
    auto* account = new wxXmlNode(wxXML_ELEMENT_NODE, velChartName::account);
    account->AddAttribute(velChartName::number, number);
    account->AddAttribute(velChartName::name, name);
    return account;
}

// Lists the ten one-digit extensions of the account's number, less those used by its account
// children: 60 with children 601 and 603 gives 600, 602 and 604 to 609.
wxArrayString velFreeSubNumbers(const wxXmlNode* account)
{
    wxArrayString free;
    if (!account)
        return free;
    const wxString& number = velAttr(account, velNumberAttr());
    for (char digit = '0'; digit <= '9'; ++digit)
        free.Add(number + digit);
    for (const wxXmlNode* child = velFirstElementChild(account); child;
         child = velNextElement(child))
        if (child->GetName() == velChartName::account)
        {
            const int index = free.Index(velAttr(child, velNumberAttr()));
            if (index != wxNOT_FOUND)
                free.RemoveAt(static_cast<size_t>(index));
        }
    return free;
}

// Inserts before the first element child whose number sorts textually after the new one, or else
// appends. A sorted list stays sorted, and an equal number goes after the existing ones.
void velInsertAccountSorted(wxXmlNode* parent, wxXmlNode* account)
{
    const wxString& number = velAttr(account, velNumberAttr());
    for (wxXmlNode* child = velFirstElementChild(parent); child; child = velNextElement(child))
        if (velAttr(child, velNumberAttr()).compare(number) > 0)
        {
            parent->InsertChild(account, child);
            return;
        }
    parent->AddChild(account);
}

// The parent number is this number without its last character, so a one-character number goes
// straight under the chart. Looking up a missing parent logs velRetrieveNode's warning, and the
// parent is then added first, recursively, under the child's name with a suffix. As a result,
// created lists new ancestors shallowest first. The account itself is appended, not sorted.
wxXmlNode* velAddChartAccount(wxXmlNode* chart, const wxString& number, const wxString& name,
                              wxArrayString* created)
{
    const wxString parentNumber = number.empty() ? wxString() : number.Left(number.length() - 1);
    wxXmlNode* parent = parentNumber.empty() ? chart : velRetrieveNode(chart, parentNumber, 1);
    if (!parent)
    {
        velAddChartAccount(chart, parentNumber,
                           name + wxString::FromUTF8(" - Ajouté automatiquement"), created);
        if (created)
            created->Add(parentNumber);
        wxLogMessage("%s", "Le compte: " + parentNumber +
                               wxString::FromUTF8(" a été créé automatiquement."));
        parent = velRetrieveNode(chart, parentNumber, 1);
        if (!parent)
            return nullptr;
    }
    wxXmlNode* account = velNewAccount(number, name);
    parent->AddChild(account);
    return account;
}

void prefixNumAttributes(const wxString& prefix, wxXmlNode* element)
{
    // A list of the elements still to do rather than recursion: any depth is safe.
    std::vector<wxXmlNode*> pending;
    if (element && element->GetType() == wxXML_ELEMENT_NODE)
        pending.push_back(element);
    while (!pending.empty())
    {
        wxXmlNode* node = pending.back();
        pending.pop_back();
        // An element without a number ends up with the bare prefix as its number.
        const wxString number = node->GetAttribute(velChartName::number);
        // Every copy of the attribute is removed before the single new value is added.
        while (node->DeleteAttribute(velChartName::number))
        {
        }
        node->AddAttribute(velChartName::number, prefix + number);
        for (wxXmlNode* child = velFirstElementChild(node); child; child = velNextElement(child))
            pending.push_back(child);
    }
}
