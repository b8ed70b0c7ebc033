// Journal names compared and looked up by what they share, and the choice of the journal to
// delete.
#include "veljournal/velJournalNames.h"

#include "velTranslate.h"
#include "veljournal/velJournal.h"

#include <wx/log.h>

#include <algorithm>

namespace
{
bool velIsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' ||
           c == wxUniChar(0xA0) || c == wxUniChar(0x202F);
}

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

wxString velTrimJournalName(const wxString& text)
{
    size_t begin = 0;
    size_t end = text.length();
    while (begin < end && velIsBlank(text[begin]))
        ++begin;
    while (end > begin && velIsBlank(text[end - 1]))
        --end;
    return text.Mid(begin, end - begin);
}

wxString velJournalNameKey(const wxString& text)
{
    wxString key;
    key.reserve(text.length());
    for (wxUniChar c : text)
        if (!velIsBlank(c))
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
