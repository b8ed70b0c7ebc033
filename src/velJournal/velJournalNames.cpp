// Journal names compared and looked up by what they share, and the choice of the journal to
// delete.
#include "veljournal/velJournalNames.h"

#include "velConvert.h"
#include "velTranslate.h"
#include "veljournal/velJournal.h"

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
// each installed language shows it.
wxArrayString velKnownNames(const velJrnCore& page)
{
    wxArrayString names = velTranslateEveryLanguage(page.getStoredName());
    for (const wxString& name : {page.getName(), page.getStoredName()})
        if (names.Index(name) == wxNOT_FOUND)
            names.Add(name);
    return names;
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
    if (!findAlike(text, except))
        return false;
    wxLogMessage("%s", velTranslate("Another journal has the same name. Please try again with "
                                    "another name."));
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
            told[i].first = wxString::Format(velTranslate("%s (%d entries)"), choices[i].first,
                                             int(choices[i].second->savedEntries().size()));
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
