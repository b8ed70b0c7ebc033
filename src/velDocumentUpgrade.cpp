#include "velDocumentUpgrade.h"

#include "velGlobals.h"
#include "velStoredDate.h"
#include "velXml.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <utility>

namespace
{
const wxString velSigJournalName = "Journal des Soldes Significatifs de Gestion";

// Default attributes, in the order in which missing ones are added.
const std::pair<const char*, const char*> velJournalDefaults[] = {
    {"budget", "false"}, {"deleted", "false"}, {"special_type", ""}};
const std::pair<const char*, const char*> velEntryDefaults[] = {
    {"autoCosting", "false"}, {"costDriver", ""}, {"costDriverUserType", "debit"},
    {"expanded", "false"},    {"lettrage", ""}};
const std::pair<const char*, const char*> velLineDefaults[] = {
    {"deleted", "false"}, {"label", ""}, {"reference", ""}, {"lettrage", ""}, {"echeance", ""}};

template <size_t N>
void velAddDefaults(wxXmlNode* element, const std::pair<const char*, const char*> (&defaults)[N])
{
    for (const auto& d : defaults)
        velAddMissingAttribute(element, d.first, d.second);
}

// The program writes its stamps with milliseconds; older documents hold free-form dates.
bool velParseVersionDate(const wxString& text, wxDateTime* date)
{
    if (velParseStoredDateTime(text, date, true))
        return true;
    wxString::const_iterator end;
    return date->ParseDateTime(text, &end);
}

wxXmlNode* velNewSigJournal(bool forecast)
{
    auto* journal = new wxXmlNode(wxXML_ELEMENT_NODE, "journal_auxiliaire");
    journal->AddAttribute("nom", velSigJournalName);
    journal->AddAttribute("budget", forecast ? "true" : "false");
    journal->AddAttribute("deleted", "false");
    journal->AddAttribute("special_type", "sig");
    return journal;
}

// The journals of management balances of one kind: one of special type "sig" (the program's
// own mark, kept whatever the user names the journal), else the last that bears a SIG name.
struct velSigJournals
{
    bool typed = false;
    wxXmlNode* named = nullptr;
};

void velNoteSigJournal(wxXmlNode* journal, velSigJournals* realised, velSigJournals* forecast)
{
    velSigJournals& kind = journal->GetAttribute("budget") == "true" ? *forecast : *realised;
    const wxString type = journal->GetAttribute("special_type");
    const wxString name = journal->GetAttribute("nom");
    if (type == "sig")
        kind.typed = true;
    else if (type.empty() && (name == velSigJournalName || name == "SIG"))
        kind.named = journal;
}

// Gives the kind its journal of management balances: the one that bears the name takes the
// type, so that a rename keeps it; without one a new journal is added.
void velSettleSigJournal(wxXmlNode* book, const velSigJournals& kind, bool forecast)
{
    if (kind.typed)
        return;
    if (kind.named)
    {
        kind.named->DeleteAttribute("special_type");
        kind.named->AddAttribute("special_type", "sig");
    }
    else
        book->AddChild(velNewSigJournal(forecast));
}

// Replaces each older entry of the journal by a copy of its kept version; the copies follow
// one another after the entries that needed no conversion.
void velConvertEntries(wxXmlNode* journal)
{
    wxXmlNode* lastConverted = nullptr;
    wxXmlNode* before = nullptr; // the sibling before the child
    wxXmlNode* child = journal->GetChildren();
    while (child)
    {
        wxXmlNode* version = getLastVersionNode(child);
        if (!version)
        {
            before = child;
            child = child->GetNext();
            continue;
        }
        version->DeleteAttribute("number");
        version->DeleteAttribute("modified");
        velAddDefaults(version, velEntryDefaults);
        version->SetName("article");
        for (wxXmlNode* line = version->GetChildren(); line; line = line->GetNext())
        {
            if (line->GetType() != wxXML_ELEMENT_NODE)
                continue;
            velAddDefaults(line, velLineDefaults);
            bool hasAttributes = false;
            for (const wxXmlNode* c = line->GetChildren(); c && !hasAttributes; c = c->GetNext())
                hasAttributes = velIsElement(c, "attributs");
            if (!hasAttributes)
                line->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "attributs"));
        }
        // The kept version is moved out of the old entry: the toolkit's copy would recurse
        // once per level of nesting.
        child->RemoveChild(version);
        version->SetNext(nullptr);
        if (lastConverted)
            journal->InsertChildAfter(version, lastConverted);
        else
            journal->AddChild(version);
        // Unlinked from the sibling before it: RemoveChild would walk the entries from the
        // first, once per older entry.
        wxXmlNode* next = child->GetNext();
        if (before)
            before->SetNext(next);
        else
            journal->SetChildren(next);
        child->SetNext(nullptr);
        child->SetParent(nullptr);
        delete child;
        lastConverted = version;
        child = next;
    }
}
} // namespace

void velAddMissingAttribute(wxXmlNode* element, const wxString& name, const wxString& value)
{
    if (!element->HasAttribute(name))
        element->AddAttribute(name, value);
}

wxXmlNode* getLastVersionNode(wxXmlNode* element)
{
    if (!velIsElement(element, "article"))
        return nullptr;
    wxXmlNode* result = nullptr;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (!velIsElement(child, "version"))
            continue;
        wxString text;
        if (!child->GetAttribute("number", &text))
        {
            wxLogMessage("E354b Attribut number manquant sur une version");
            continue;
        }
        long number;
        if (!text.ToCLong(&number))
        {
            wxLogMessage(wxS("E353 Impossible de lire le numéro de version %s"), text);
            continue;
        }
        if (number != 0)
            result = child;
    }
    return result;
}

void appendCountedNode(const wxString& name, wxXmlNode* parent)
{
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    node->AddAttribute("count", "0");
    parent->AddChild(node);
}

wxXmlNode* velRegularisePlan(wxXmlNode* chart)
{
    if (!velIsElement(chart, "plan_comptable"))
        return chart;

    wxXmlNode* chosen = nullptr;
    wxDateTime chosenDate;
    for (wxXmlNode* child = chart->GetChildren(); child; child = child->GetNext())
    {
        if (!velIsElement(child, "version"))
            continue;
        wxString text;
        if (!child->GetAttribute("date_modification", &text))
        {
            chosen = child; // an undated version wins at once
            break;
        }
        wxDateTime date;
        if (!velParseVersionDate(text, &date))
        {
            wxLogError("%s", _(wxS("Erreur n°502: Données corrompues")));
            continue;
        }
        if (!chosen || chosenDate < date)
        {
            chosen = child;
            chosenDate = date;
        }
    }
    if (!chosen)
        return chart;

    wxXmlNode* parent = chart->GetParent();
    if (!parent)
    {
        wxLogError(wxS("E292 Incohérence interne"));
        return chart;
    }
    if (!parent->RemoveChild(chart))
    {
        wxLogError(wxS("E293 Incohérence interne"));
        return chart;
    }
    // Moved rather than copied, as for the entries.
    chart->RemoveChild(chosen);
    chosen->SetNext(nullptr);
    chosen->DeleteAttribute("date_modification");
    chosen->SetName("plan_comptable");
    delete chart;
    parent->AddChild(chosen);
    return chosen;
}

void velRegulariseJournal(wxXmlNode* book)
{
    if (!book)
    {
        wxLogError("E3232 Noeud journal invalide");
        return;
    }
    velSigJournals realisedSig;
    velSigJournals forecastSig;
    for (wxXmlNode* journal = book->GetChildren(); journal; journal = journal->GetNext())
    {
        if (journal->GetType() != wxXML_ELEMENT_NODE)
            continue;
        velAddDefaults(journal, velJournalDefaults);
        velNoteSigJournal(journal, &realisedSig, &forecastSig);
        velConvertEntries(journal);
    }
    // A document may hold several journal books; their journals are saved as one, so a SIG
    // journal of another book counts too.
    wxXmlNode* parent = book->GetParent();
    for (wxXmlNode* other = parent ? parent->GetChildren() : nullptr; other;
         other = other->GetNext())
    {
        if (other == book || !velIsElement(other, book->GetName()))
            continue;
        for (wxXmlNode* journal = other->GetChildren(); journal; journal = journal->GetNext())
            if (journal->GetType() == wxXML_ELEMENT_NODE)
                velNoteSigJournal(journal, &realisedSig, &forecastSig);
    }
    velSettleSigJournal(book, realisedSig, false);
    velSettleSigJournal(book, forecastSig, true);
}
