// Journal names compared and looked up by what they share, and the choice of the journal to
// delete.
#include "veljournal/velJournalNames.h"

#include "velConvert.h"
#include "velTranslate.h"
#include "veljournal/velJournal.h"
#include "veljournal/velSigJournal.h"

#include <wx/log.h>

#include <algorithm>

namespace
{
// The journals a new document starts with, French and English, in the order both templates
// list them: a document made in one language still takes a file that names them in the other.
const char* const velTemplateJournals[][2] = {
    {u8"Journal des achats", u8"Purchases journal"},
    {u8"Journal des ventes", u8"Sales journal"},
    {u8"Journal de banque", u8"Bank journal"},
    {u8"Journal de caisse", u8"Cash journal"},
    {u8"Journal des opérations diverses", u8"Miscellaneous operations journal"},
    {u8"Journal des à-nouveaux", u8"Opening entries journal"},
};

// The texts a journal is known by: its shown name, its stored name, and the stored name as
// each installed language shows it; the SIG journal's names in every language besides,
// whatever name its file stores.
wxArrayString velKnownNames(const velJrnCore& page)
{
    wxArrayString names = velTranslateEveryLanguage(page.getStoredName());
    wxArrayString own;
    own.Add(page.getName());
    own.Add(page.getStoredName());
    if (page.isSIG())
        for (const wxString& name : velSigJournalNames())
            own.Add(name);
    for (const wxString& name : own)
        if (names.Index(name) == wxNOT_FOUND)
            names.Add(name);
    return names;
}

// The name followed by its journal's number of entries.
wxString velWithEntryCount(const wxString& name, size_t entries)
{
    if (entries == 0)
        return wxString::Format(velTranslate("%s (no entry)"), name);
    if (entries == 1)
        return wxString::Format(velTranslate("%s (one entry)"), name);
    return wxString::Format(velTranslate("%s (%d entries)"), name, int(entries));
}
} // namespace

wxString velTemplateJournalTwin(const wxString& text)
{
    const wxString key = velJournalNameKey(text);
    if (key.empty())
        return wxString();
    for (const auto& names : velTemplateJournals)
        for (int language = 0; language < 2; ++language)
            if (key == velJournalNameKey(wxString::FromUTF8(names[language])))
                return wxString::FromUTF8(names[1 - language]);
    return wxString();
}

wxArrayString velTemplateJournalNames(int language)
{
    wxArrayString names;
    for (const auto& pair : velTemplateJournals)
        names.Add(wxString::FromUTF8(pair[language == 0 ? 0 : 1]));
    return names;
}

wxString velTrimJournalName(const wxString& text)
{
    return velTrimBlanks(text);
}

wxString velJournalNameKey(const wxString& text)
{
    wxString key;
    key.reserve(text.length());
    for (wxUniChar c : text)
        if (!velIsUnicodeBlank(c))
            key += c;
    return key.Lower();
}

velJrnCore* velJournal::findAlike(const wxString& text,
                                  const std::vector<velJrnCore*>& except) const
{
    const wxString key = velJournalNameKey(text);
    if (key.empty())
        return nullptr;
    if (except.empty())
    {
        findPage(text); // builds the lists of names when due
        const auto found = byKey.find(key);
        return found == byKey.end() ? nullptr : found->second;
    }
    for (velJrnCore* page : pages)
        if (std::find(except.begin(), except.end(), page) == except.end())
            for (const wxString& name : velKnownNames(*page))
                if (velJournalNameKey(name) == key)
                    return page;
    return nullptr;
}

velJrnCore* velJournal::findTemplateTwin(const wxString& text) const
{
    const wxString twin = velTemplateJournalTwin(text);
    if (twin.empty())
        return nullptr;
    velJrnCore* page = findPage(twin);
    return page && page->getStoredName() == twin ? page : nullptr;
}

void velJournal::addKeys(velJrnCore* page) const
{
    for (const wxString& name : velKnownNames(*page))
    {
        const wxString key = velJournalNameKey(name);
        if (!key.empty())
            byKey.emplace(key, page); // a page earlier in the list keeps the key
    }
}

bool velJournal::nameTaken(const wxString& text, const std::vector<velJrnCore*>& except) const
{
    const velJrnCore* other = findAlike(text, except);
    if (!other)
        return false;
    // TRANSLATORS: the name typed, then the name of the journal that has it.
    wxLogMessage("%s", wxString::Format(velTranslate("The name \"%s\" is taken by the journal "
                                                     "\"%s\". Please try again with another "
                                                     "name."),
                                        text, other->getName()));
    return true;
}

std::vector<std::pair<wxString, velJrnCore*>> velJournal::getDeletionChoices() const
{
    std::vector<std::pair<wxString, velJrnCore*>> choices;
    for (velJrnCore* page : pages)
        if (page->getSpecialType().empty())
            choices.emplace_back(page->getName(), page);
    // Journals whose names look alike are told apart by their number of entries, then by rank.
    std::vector<std::pair<wxString, velJrnCore*>> told = choices;
    for (size_t i = 0; i < choices.size(); ++i)
    {
        const wxString key = velJournalNameKey(choices[i].first);
        const auto same = std::count_if(choices.begin(), choices.end(), [&](const auto& other) {
            return velJournalNameKey(other.first) == key;
        });
        if (same > 1)
            told[i].first = velWithEntryCount(choices[i].first,
                                              choices[i].second->savedEntries().size());
    }
    const std::vector<std::pair<wxString, velJrnCore*>> counted = told;
    for (size_t i = 0; i < counted.size(); ++i)
    {
        const auto sameAs = [&](const auto& other) { return other.first == counted[i].first; };
        if (std::count_if(counted.begin(), counted.end(), sameAs) > 1)
            told[i].first += wxString::Format(
                " - %d", int(std::count_if(counted.begin(), counted.begin() + i, sameAs) + 1));
    }
    return told;
}
