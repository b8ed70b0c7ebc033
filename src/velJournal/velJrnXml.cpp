/*
 * Reads journal entries and their lines from XML and writes them back. Reading goes through
 * velReadElement, so the same code serves a wxXmlNode tree wrapped by velNodeElement and any
 * source giving attributes and children. Each missing or malformed attribute is logged and given a
 * default, and deleted entries and entries without lines are dropped. velTakeJournalArticles
 * consumes the tree while it reads, whereas velLoadJournalArticles leaves it whole, and writing
 * shares one attribute order between tree nodes and the streaming writer through two templates.
 */
#include "veljournal/velJrnXml.h"

#include "velAttrReader.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velStoredDate.h"
#include "velTranslate.h"
#include "velXml.h"
#include "veljournal/velJrnNames.h"

#include <wx/log.h>

#include <algorithm>
#include <memory>

namespace
{
// velLineText returns a reference, so its empty fallback must live past the call.
const wxString velNoText;

// An entry date: the program's format, the free-form date and time, or an ISO date alone.
bool velParseEntryDate(const wxString& text, wxDateTime* date)
{
    if (velParseStoredDateTime(text, date))
        return true;
    // The result goes to date only on success, so date is left untouched on failure.
    wxDateTime parsed;
    wxString::const_iterator end;
    if (parsed.ParseDateTime(text, &end) || parsed.ParseISODate(text))
    {
        *date = parsed;
        return true;
    }
    return false;
}

// Reads one of the entry's two dates; false, after logging, when it is missing or unreadable.
bool velReadEntryDate(const velReadElement& element, const wxString& name, wxDateTime* date,
                      const wxString& missing, const wxString& unreadable, bool quoteText)
{
    // quoteText adds the unreadable text itself to the message.
    const wxString* text = element.attribute(name);
    if (!text)
    {
        wxLogError("%s", missing);
        return false;
    }
    if (velParseEntryDate(*text, date))
        return true;
    wxLogError("%s", quoteText ? unreadable + *text : unreadable);
    return false;
}

// A line attribute that the line needs; missing, it is logged and gives the empty text.
const wxString& velLineText(const velReadElement& element, const wxString& name,
                            const wxString& missing)
{
    // The reference points into the element's attribute storage and is valid only as long as the
    // element.
    if (const wxString* text = element.attribute(name))
        return *text;
    wxLogError("%s", missing);
    return velNoText;
}

// The state of one entry's lines while they are read.
struct velLineReading
{
    std::int64_t balance = 0; // debits minus credits, in cents
    wxArrayString refused;    // amount texts that are not amounts
    bool allTyped = true;  // every line said "debit" or "credit"
    bool overflowed = false; // the balance passed what can be counted
};

wxArrayString velReadLineAttributes(const velReadElement& element)
{
    wxArrayString attributes;
    // Values come in document order from every attributes group. An item without a value is logged
    // and skipped.
    element.children(velJrnName::attributes, [&attributes](const velReadElement& group) {
        group.children(velJrnName::attribute, [&attributes](const velReadElement& item) {
            if (const wxString* value = item.attribute(velJrnName::value))
                attributes.Add(*value);
            else
                wxLogError("E637 Attribut value manquant pour un attribut");
        });
    });
    return attributes;
}

// A "mouvement" element; null for a deleted line. A line without a known type is a debit.
velMouvement* velReadMouvement(const velReadElement& element, velLineReading* reading)
{
    // A missing or unknown deleted flag is logged, but the line is still read; only the true text
    // drops it.
    const wxString* deleted = element.attribute(velJrnName::deleted);
    if (!deleted)
        wxLogError(wxS("Erreur n°24l: Données corrompues"));
    else if (*deleted == velJrnName::trueText)
        return nullptr;
    else if (*deleted != velJrnName::falseText)
        wxLogError(wxS("Erreur n°24h4: Données corrompues"));

    const wxString& label = velLineText(
        element, velJrnName::label,
        wxS("Données corrompues: attribut label non trouvé sur un mouvement"));
    const wxString& reference = velLineText(
        element, velJrnName::reference,
        wxS("Données corrompues: attribut reference non trouvé sur un mouvement"));
    const wxString& lettrage = velLineText(
        element, velJrnName::lettrage,
        wxS("Données corrompues: attribut lettrage non trouvé sur un mouvement"));
    const wxString& echeanceText = velLineText(
        element, velJrnName::echeance,
        wxS("Données corrompues: attribut echeance non trouvé sur un mouvement"));
    // echeance stays an invalid date when the text is empty or does not read.
    wxDateTime echeance;
    if (!echeanceText.empty() && !velParseStoredDateTime(echeanceText, &echeance))
        wxLogError("E456 Impossible de convertir une date: %s", echeanceText);

    // Type 0 is debit. A missing or unknown type keeps 0 and marks the entry as not fully typed.
    int type = 0;
    const wxString* typeAttribute = element.attribute(velJrnName::type);
    const bool hasType = typeAttribute != nullptr;
    const wxString& typeText = hasType ? *typeAttribute : velNoText;
    if (!hasType)
    {
        wxLogError(wxS("Erreur n°24p: Attribut type manquant sur une balise mouvement"));
        reading->allTyped = false;
    }
    else if (typeText == velJrnName::credit)
        type = 1;
    else if (typeText != velJrnName::debit)
    {
        wxLogError(wxS("Erreur n°24m: Données corrompues"));
        reading->allTyped = false;
    }

    const wxString* numberAttribute = element.attribute(velJrnName::number);
    const bool hasNumber = numberAttribute != nullptr;
    const wxString& number = hasNumber ? *numberAttribute : velNoText;
    if (!hasNumber)
        wxLogError(wxS("Erreur n°24o: Attribut number manquant pour un mouvement"));
    const wxString* valueAttribute = element.attribute(velJrnName::value);
    const wxString& value = valueAttribute ? *valueAttribute : velNoText;
    // Only the exact debit or credit text puts the line on a side.
    const bool sided = typeText == velJrnName::debit || typeText == velJrnName::credit;
    if (!valueAttribute)
        wxLogError(wxS("Erreur n°24n: Données corrompues"));
    else if (!sided && hasType && hasNumber)
        wxLogError(wxS("Erreur n°24m: Données corrompues"));
    // The line reads its amount once; the entry's balance takes it from there.
    auto* line = new velMouvement(-1, type, number, value, label, reference, lettrage,
                                  velReadLineAttributes(element), echeance);
    // Only sided lines with a value count toward the balance: debits add their cents and credits
    // subtract them, so a debit of 1000 and a credit of 1000 balance at 0.
    if (valueAttribute && sided)
    {
        if (!line->isAmountRead())
            reading->refused.Add(value);
        const std::int64_t cents =
            typeText == velJrnName::debit ? line->getCents() : -line->getCents();
        // The builtin stores the wrapped sum and reports the overflow, and once set the flag stays
        // set for the entry.
        if (__builtin_add_overflow(reading->balance, cents, &reading->balance))
            reading->overflowed = true;
    }
    return line;
}

// The cost driver, its side and the automatic costing, written after the eight attributes of
// an entry; documents written before them carry none, so an absent one is not reported.
void velReadCostDriver(const velReadElement& element, velArticle* entry)
{
    // Only attributes that are present are set, so absent ones leave the entry's defaults.
    for (const wxString* name :
         {&velJrnName::autoCosting, &velJrnName::costDriver, &velJrnName::costDriverUserType})
        if (const wxString* value = element.attribute(*name))
            entry->setAttribute(*name, *value);
    // writtenBySIG is true only for the exact true text.
    if (const wxString* mark = element.attribute(velJrnName::sigRun))
        entry->writtenBySIG = *mark == velJrnName::trueText;
}

// A tree's element.
class velNodeElement final : public velReadElement
{
public:
    // Keeps a reference, so the node must outlive this element.
    explicit velNodeElement(const wxXmlNode& node) : m_node(node) {}

    const wxString* attribute(const wxString& name) const override
    {
        // Returns the first attribute with that name, as a pointer into the node.
        for (const wxXmlAttribute* a = m_node.GetAttributes(); a; a = a->GetNext())
            if (a->GetName() == name)
                return &a->GetValue();
        return nullptr;
    }

    void children(const wxString& name, const Visit& visit) const override
    {
        // Visits only direct children that velIsElement accepts, each wrapped for the length of
        // the call.
        for (const wxXmlNode* child = m_node.GetChildren(); child; child = child->GetNext())
            if (velIsElement(child, name))
                visit(velNodeElement(*child));
    }

private:
    const wxXmlNode& m_node;
};

} // namespace

// Counts days from 1970-01-01 with a 0-based month, so January and February count in the previous
// year. For 1970, month 0, day 1: year 1969, era 4, ofEra 369, ofYear 306, ofCycle 135080, then
// 584388 + 135080 − 719468 = 0.
long velDaysFromCivil(int year, int month, int day)
{
    year -= month < 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long ofEra = year - era * 400;
    const long ofYear = (153 * ((month + 10) % 12) + 2) / 5 + day - 1;
    const long ofCycle = ofEra * 365 + ofEra / 4 - ofEra / 100 + ofYear;
    return era * 146097 + ofCycle - 719468;
}

// Adding wxDateSpan::Months(3) goes through mktime, which reads the time zone file at each
// call: only the moments whose sum falls within a day of now's date take it.
bool velRecordedLongAgo(const wxDateTime& recordDate, const wxDateTime& now)
{
    // The date three months on is built by hand, with the day clamped to the month's length: 30
    // November 2024 gives 28 February 2025.
    const wxDateTime::Tm at = recordDate.GetTm();
    const wxDateTime::Tm today = now.GetTm();
    const int months = at.mon + 3;
    const int year = at.year + months / 12;
    const auto month = static_cast<wxDateTime::Month>(months % 12);
    const int day = std::min<int>(at.mday, wxDateTime::GetNumberOfDays(month, year));
    const long apart = velDaysFromCivil(today.year, today.mon, today.mday) -
                       velDaysFromCivil(year, month, day);
    // Two or more days apart, the answer is clear without the exact addition.
    if (apart > 1 || apart < -1)
        return apart > 1;
    return (recordDate + wxDateSpan::Months(3)).IsEarlierThan(now);
}

// Wraps the tree node so the shared reader can be used.
velArticle* velReadArticle(const wxXmlNode& element, const wxDateTime& now)
{
    return velReadArticle(velNodeElement(element), now);
}

velArticle* velReadArticle(const velReadElement& element, const wxDateTime& now)
{
    namespace n = velJrnName;
    wxString label, reference, lettrage;
    bool deleted = false;
    velFastGetString(element.attribute(n::label), n::label, &label, wxString());
    velFastGetString(element.attribute(n::reference), n::reference, &reference, wxString());
    velFastGetString(element.attribute(n::lettrage), n::lettrage, &lettrage, wxString());
    // A deleted entry returns before its dates are read, so it logs no date errors.
    velFastGetBool(element.attribute(n::deleted), n::deleted, &deleted, wxString());
    if (deleted)
        return nullptr;

    wxDateTime valueDate, recordDate;
    const bool hasValueDate = velReadEntryDate(
        element, velJrnName::valueDate, &valueDate,
        wxS("Erreur n°24c6: Attribut valueDate manquant pour un article"),
        wxS("Erreur n°24d: Données corrompues"), false);
    const bool hasRecordDate = velReadEntryDate(
        element, velJrnName::recordDate, &recordDate,
        wxS("Erreur n°24f: Attribut recordDate manquant pour un article"),
        wxS("Erreur n°24e: Impossible de lire la date d'enregistrement: "), true);
    // An entry never stays without a date: it borrows the other one, else the load time.
    if (!hasValueDate)
        valueDate = hasRecordDate ? recordDate : now;
    if (!hasRecordDate)
        recordDate = hasValueDate ? valueDate : now;

    bool validated = false, expanded = false;
    velFastGetBool(element.attribute(n::validated), n::validated, &validated, wxString());
    velFastGetBool(element.attribute(n::expanded), n::expanded, &expanded, wxString());
    // Entries recorded long ago and described count as validated; a borrowed record date
    // does not count.
    if (hasRecordDate && !reference.empty() &&
        velRecordedLongAgo(recordDate, now))
        validated = true;

    // unique_ptr frees the entry if it ends without lines.
    std::unique_ptr<velArticle> entry(new velArticle(valueDate, recordDate, wxString(), wxString(),
                                                     wxString(), 0, velMouvementObjContainer(),
                                                     validated, false, false, expanded));
    entry->setLabel(label);
    entry->setReference(reference);
    entry->setLettrage(lettrage);
    velReadCostDriver(element, entry.get());

    velLineReading reading;
    element.children(velJrnName::mouvement, [&entry, &reading](const velReadElement& child) {
        if (velMouvement* line = velReadMouvement(child, &reading))
            entry->mouvements.Add(line);
    });
    // Any untyped line, overflow, nonzero balance or refused amount clears validated, even when it
    // was stored or set by age.
    if (!reading.allTyped || reading.overflowed || reading.balance != 0 ||
        !reading.refused.empty())
        entry->validated = false;
    // An entry whose lines were all deleted, or that had none, is dropped.
    if (entry->mouvements.IsEmpty())
        return nullptr;
    entry->mouvements.Shrink();
    // The entry keeps its texts, so that a save writes them back; the ledger leaves it out.
    if (!reading.refused.empty())
        wxLogError(velTranslate("The entry \"%s\" of %s has the amount \"%s\", which is not a "
                                "valid amount: the ledger leaves the entry out."),
                   entry->getStoredLabel(), valueDate.Format("%x"), reading.refused[0]);
    else if (reading.overflowed)
        wxLogError(velTranslate("The entry \"%s\" of %s has amounts that add up past what can be "
                                "counted: it cannot balance."),
                   entry->getStoredLabel(), valueDate.Format("%x"));
    return entry.release();
}

// A missing budget attribute is logged and gives false. Any text other than true or false is also
// logged and gives false.
bool velReadJournalBudget(const wxXmlNode& journal)
{
    wxString budget;
    if (!journal.GetAttribute(velJrnName::budget, &budget))
    {
        wxLogError(wxS("Erreur n°24h3: Données corrompues"));
        return false;
    }
    if (budget == velJrnName::trueText)
        return true;
    if (budget != velJrnName::falseText)
        wxLogError(wxS("Erreur n°24g3: Données corrompues"));
    return false;
}

void velTakeJournalArticles(wxXmlNode& journal, velArticleObjContainer* articles,
                            const wxDateTime& given)
{
    // When given is invalid, the load time is now.
    articles->Clear();
    const wxDateTime now = given.IsValid() ? given : wxDateTime::UNow();
    // Each child goes as soon as it is read, while it is still in the cache; the entries
    // reuse its memory.
    while (wxXmlNode* child = journal.GetChildren())
    {
        // Each child is detached before it is read and deleted after, so the journal ends with no
        // children, non-article ones included.
        journal.RemoveChild(child);
        if (velIsElement(child, velJrnName::article))
            if (velArticle* entry = velReadArticle(*child, now))
                articles->Add(entry);
        delete child;
    }
}

// Reads the same entries as velTakeJournalArticles but leaves the tree untouched.
void velLoadJournalArticles(const wxXmlNode& journal, velArticleObjContainer* articles,
                            const wxDateTime& given)
{
    articles->Clear();
    const wxDateTime now = given.IsValid() ? given : wxDateTime::UNow();
    for (const wxXmlNode* child = journal.GetChildren(); child; child = child->GetNext())
    {
        if (!velIsElement(child, velJrnName::article))
            continue;
        if (velArticle* entry = velReadArticle(*child, now))
            articles->Add(entry);
    }
}

namespace
{
// The attributes of a line and of an entry, in the file's order, for a node or a writer.
template <class Sink>
void velLineAttributes(const velMouvement& line, Sink& out)
{
    namespace n = velJrnName;
    out.add(n::label, line.getLabel());
    out.add(n::reference, line.getStoredReference());
    out.add(n::lettrage, line.getLettrage());
    out.add(n::echeance, velDateTimeToString(line.echeance));
    out.add(n::type, n::sideText(line.type));
    out.add(n::number, line.getNumber());
    // A written line is never marked deleted, because deleted lines are not kept.
    out.add(n::deleted, n::falseText);
    out.add(n::value, line.getValue());
}

template <class Sink>
void velEntryAttributes(const velArticle& entry, Sink& out)
{
    namespace n = velJrnName;
    out.add(n::label, entry.getStoredLabel());
    out.add(n::reference, entry.getStoredReference());
    out.add(n::lettrage, entry.getLettrage());
    out.add(n::deleted, n::boolText(entry.deleted));
    out.add(n::recordDate, velDateTimeToString(entry.recordDate));
    out.add(n::valueDate, velDateTimeToString(entry.valueDate));
    out.add(n::validated, n::boolText(entry.validated));
    out.add(n::expanded, n::boolText(entry.expanded));
    out.add(n::autoCosting, n::boolText(entry.autoCosting));
    out.add(n::costDriver, entry.getCostDriver());
    out.add(n::costDriverUserType, n::sideText(entry.costDriverUserType));
    // sigRun is written only when set, and the reader leaves the flag unchanged when the attribute
    // is absent.
    if (entry.writtenBySIG)
        out.add(n::sigRun, n::trueText);
}
} // namespace

wxXmlNode* velMouvement::toXml() const
{
    velAttributeList list;
    velLineAttributes(*this, list);
    return list.element(velJrnName::mouvement);
}

wxXmlNode* velArticle::toXml() const
{
    velAttributeList attributes;
    velEntryAttributes(*this, attributes);
    wxXmlNode* element = attributes.element(velJrnName::article);
    // Lines are appended as children in their stored order.
    velChildAppender children(element);
    for (size_t i = 0; i < mouvements.GetCount(); ++i)
        children.append(mouvements[i].toXml());
    return element;
}

wxXmlNode* velJournalToXml(const wxString& name, bool forecast, const velArticlePtrArray& entries,
                           const wxString& specialType)
{
    namespace n = velJrnName;
    // The journal's id is always written empty.
    wxXmlNode* element = velAttributeList()
                             .add(n::budget, n::boolText(forecast))
                             .add(n::id, wxString())
                             .add(n::deleted, n::falseText)
                             .add(n::name, name)
                             .add(n::specialType, specialType)
                             .element(n::journal);
    velChildAppender children(element);
    for (size_t i = 0; i < entries.GetCount(); ++i)
        children.append(entries[i]->toXml());
    return element;
}

// Each element's attributes go out before its children start, in the same order as the tree
// writer.
void velWriteJournalEntries(velXmlElementWriter& out, const velArticlePtrArray& entries)
{
    for (size_t i = 0; i < entries.GetCount(); ++i)
    {
        const velArticle& entry = *entries[i];
        out.start(velJrnName::article);
        velEntryAttributes(entry, out);
        for (size_t j = 0; j < entry.mouvements.GetCount(); ++j)
        {
            out.start(velJrnName::mouvement);
            velLineAttributes(entry.mouvements[j], out);
            out.end();
        }
        out.end();
    }
}
