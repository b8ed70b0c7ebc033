#include "veljournal/velJrnImport.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velDateText.h"
#include "velGlobals.h"
#include "velStoredDate.h"
#include "velTranslate.h"
#include "veljournal/velLineDate.h"

#include <wx/log.h>

#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
const size_t velMinLineSize = 7;

// Positions of the tabular line, from 0.
enum velLinePosition : size_t
{
    velDatePos = 0,
    velAccountPos = 1,
    velAmountPos = 2,
    velSidePos = 3,
    velLabelPos = 4,
    velReferencePos = 5,
    velVoucherPos = 6,
    velJournalPos = 7,
    velExtraPos = 8,
};

// The reference of an entry made from the line: the extra text and the line's reference
// column joined by a blank and trimmed, or that column alone.
wxString velNewEntryReference(const wxArrayString& line)
{
    if (line.size() > velExtraPos)
    {
        const wxString joined =
            (line[velExtraPos] + " " + line[velReferencePos]).Strip(wxString::both);
        if (!joined.empty())
            return joined;
    }
    return line[velReferencePos];
}

void velReportLines(const wxString& numbers, const char* reason)
{
    if (numbers.empty())
        return;
    wxLogMessage("%s", velTranslate(reason) + "\n " + velTranslate("Lines:") + " " + numbers);
}

// The key that groups lines into one entry: voucher, journal and local calendar day.
using velEntryKey = std::tuple<wxString, wxString, long>;

velEntryKey velKeyOf(const wxString& voucher, const wxString& journal, const wxDateTime& date)
{
    const wxDateTime::Tm tm = date.GetTm();
    return velEntryKey(voucher, journal, tm.year * 10000L + (tm.mon + 1) * 100L + tm.mday);
}

// A sum of amounts, which 64 bits may not hold (an entry can have any number of lines), kept
// as a count of largest amounts and a rest. The counterpart that balances it is as many lines
// of the largest amount as that count and one line of the rest, each line an amount.
class velCentsTotal
{
public:
    /// Adds an amount's cents, taken with its side's sign (at most velAmountLimitCents).
    void add(std::int64_t cents)
    {
        m_rest += cents;
        if (m_rest > velAmountLimitCents)
        {
            m_rest -= velAmountLimitCents;
            ++m_largest;
        }
        else if (m_rest < -velAmountLimitCents)
        {
            m_rest += velAmountLimitCents;
            --m_largest;
        }
    }

    /// True when the total is above 0.
    bool positive() const { return m_largest > 0 || (m_largest == 0 && m_rest > 0); }

    /// The amounts, each at most the largest one, whose sum is the total's magnitude; none for 0.
    std::vector<std::int64_t> parts() const
    {
        std::int64_t largest = m_largest;
        std::int64_t rest = m_rest;
        // The rest takes the sign of the largest amounts.
        if (largest > 0 && rest < 0)
        {
            --largest;
            rest += velAmountLimitCents;
        }
        else if (largest < 0 && rest > 0)
        {
            ++largest;
            rest -= velAmountLimitCents;
        }
        std::vector<std::int64_t> amounts(size_t(largest < 0 ? -largest : largest),
                                          velAmountLimitCents);
        if (rest != 0)
            amounts.push_back(rest < 0 ? -rest : rest);
        return amounts;
    }

private:
    std::int64_t m_largest = 0;
    std::int64_t m_rest = 0; // within the largest amount either way
};

// The counterpart lines of an entry whose lines sum to the total.
void velAddCounterpart(velArticle& entry, const velCentsTotal& total,
                       const std::function<void(std::int64_t)>& added)
{
    const int type = total.positive() ? 1 : 0;
    for (const std::int64_t cents : total.parts())
    {
        entry.mouvements.Add(velMouvement(-1, type, entry.getCounterpart(),
                                          velCentsToCLocale(cents), wxString(), wxString(),
                                          wxString(), wxArrayString(), wxDateTime()));
        added(cents);
    }
}

// Keeps an imported entry balanced on its counterpart as balanceOnCounterpart does after each
// line, at a cost that does not grow with the entry. Amounts are summed in cents, and lines
// on the same account with the same amount form a class: a class never holds both sides, so
// a new line of the other side cancels the class's earliest line, which is the pair that the
// removal of opposite pairs takes. Cancelled lines stay in the entry, marked, until finish().
class velCounterpartBalancer
{
public:
    // Balances the entry after the lines appended to it since the last call. The entry was
    // balanced then, so only those lines count.
    void balance(velArticle& entry)
    {
        velCentsTotal total;
        while (seen_ < entry.mouvements.GetCount())
        {
            const velMouvement& line = entry.mouvements[seen_];
            const std::int64_t cents = line.getLoggedCents();
            total.add(line.type == 1 ? -cents : cents);
            track(entry, cents);
        }
        velAddCounterpart(entry, total, [&](std::int64_t cents) { track(entry, cents); });
    }

    // Removes the cancelled lines from the entry, the others keeping their order; the last call.
    void finish(velArticle& entry)
    {
        const size_t count = entry.mouvements.GetCount();
        std::vector<velMouvement*> lines(count);
        for (size_t i = count; i-- > 0;)
            lines[i] = entry.mouvements.Detach(i);
        for (size_t i = 0; i < count; ++i)
        {
            if (i < cancelled_.size() && cancelled_[i])
                delete lines[i];
            else
                entry.mouvements.Add(lines[i]);
        }
        cancelled_.clear();
        classes_.clear();
    }

private:
    // A class: its lines not cancelled, in stored order from `first`, all on one side.
    struct velClass
    {
        int type = 0;
        std::vector<size_t> lines;
        size_t first = 0;
    };

    // Puts the next line of the entry, of that many cents, in its class, cancelling the
    // class's earliest line when it is on the other side.
    void track(velArticle& entry, std::int64_t cents)
    {
        const velMouvement& line = entry.mouvements[seen_];
        velClass& same = classes_[std::make_pair(line.getNumber(), cents)];
        if (same.first < same.lines.size() && same.type != line.type)
        {
            cancelled_[same.lines[same.first++]] = true;
            cancelled_.push_back(true);
        }
        else
        {
            if (same.first == same.lines.size())
                same.type = line.type;
            same.lines.push_back(seen_);
            cancelled_.push_back(false);
        }
        ++seen_;
    }

    // A hashed class key: a tree of wide strings made the cost per line grow with the entry.
    struct velClassHash
    {
        size_t operator()(const std::pair<wxString, std::int64_t>& key) const
        {
            const std::wstring_view number(key.first.wc_str(), key.first.length());
            return std::hash<std::wstring_view>()(number) * 31 +
                   std::hash<std::int64_t>()(key.second);
        }
    };

    std::unordered_map<std::pair<wxString, std::int64_t>, velClass, velClassHash> classes_;
    std::vector<bool> cancelled_; // by position in the entry's lines
    size_t seen_ = 0;             // lines already counted
};
} // namespace

bool velIsBlankAccount(const wxString& number)
{
    return velTrimBlanks(number).empty();
}

wxString velImportedAccount(const wxString& field)
{
    return velTrimBlanks(field);
}

wxString velSideCounterpart(const wxString& side)
{
    const wxString lower = side.Lower();
    if (!lower.StartsWith("ce:") && !lower.StartsWith("de:"))
        return wxString();
    return velImportedAccount(side.AfterFirst(':'));
}

bool velIsKnownSide(const wxString& side)
{
    const wxString lower = side.Lower();
    return lower == "c" || lower == "d" || lower.StartsWith("ce:") || lower.StartsWith("de:");
}

// Six characters are always taken as DDMMYY, so that 010216 never means anything else. A date
// written in numbers is read by its shape and the file's order alone: the free-form parsers
// would take a day that does not exist for another one, and read 03/04/2025 month first.
bool velDecodeLineDate(const wxString& text, velDayOrder order, wxDateTime* date)
{
    const wxDateTime now = wxDateTime::UNow();
    wxDateTime parsed = now;
    if (text.length() == 6)
    {
        if (!velParseDDMMYY(parsed, text))
            return false;
        *date = parsed;
        return true;
    }
    bool yearFirst = false;
    switch (velReadNumericDate(text, order, &parsed, &yearFirst))
    {
    case velNumericDate::refused:
        return false;
    case velNumericDate::read:
    {
        // Only the stored form brings its time of day; any other time is not read.
        wxDateTime stored;
        if (yearFirst && velParseStoredDateTime(text, &stored) && stored.IsSameDate(parsed))
            parsed = stored;
        *date = parsed;
        return true;
    }
    case velNumericDate::none:
        break;
    }
    wxString::const_iterator end;
    const auto attempt = [&](auto parse) {
        parsed = now;
        return parse();
    };
    const bool ok =
        attempt([&] { return velParseStoredDateTime(text, &parsed); }) ||
        attempt([&] { return parsed.ParseDate(text, &end); }) ||
        attempt([&] { return parsed.ParseISODate(text); }) ||
        attempt([&] { return parsed.ParseDateTime(text, &end); }) ||
        attempt([&] { return parsed.ParseISOCombined(text); }) ||
        attempt([&] { return parsed.ParseRfc822Date(text, &end); });
    if (ok)
        *date = parsed;
    return ok;
}

namespace
{
// The fields of a comma-separated line as spreadsheets write it: a field that begins with a
// double quote runs to the quote that closes it, commas included, and "" within it is one
// quote; what follows the closing quote up to the next comma is kept as written. A quote
// elsewhere is an ordinary character; a quote never closed takes the rest of the line.
wxArrayString velCommaFields(const wxString& text)
{
    wxArrayString fields;
    const size_t length = text.length();
    size_t at = 0;
    for (;;)
    {
        wxString field;
        if (at < length && text[at] == '"')
        {
            for (++at; at < length; ++at)
            {
                if (text[at] != '"')
                    field += text[at];
                else if (at + 1 < length && text[at + 1] == '"')
                    field += text[++at];
                else
                {
                    ++at;
                    break;
                }
            }
        }
        const size_t comma = text.find(',', at);
        field += text.substr(at, comma == wxString::npos ? wxString::npos : comma - at);
        // The part before the first comma is always a field; the rest after the last one
        // only when it is not empty.
        if (comma == wxString::npos)
        {
            if (at < length || fields.empty() || !field.empty() ||
                (at > 0 && text[at - 1] == '"'))
                fields.Add(field);
            return fields;
        }
        fields.Add(field);
        at = comma + 1;
    }
}
} // namespace

wxArrayString velStringToArray(const wxString& text, wxUniChar separator)
{
    if (separator == ',')
        return velCommaFields(text);
    wxArrayString fields;
    size_t start = 0;
    for (;;)
    {
        const size_t found = text.find(separator, start);
        if (found == wxString::npos)
        {
            // The part before the first separator is always a field; the rest after the
            // last one only when it is not empty.
            if (start < text.length() || fields.empty())
                fields.Add(text.substr(start));
            return fields;
        }
        fields.Add(text.substr(start, found - start));
        start = found + 1;
    }
}

bool velParseDDMMYY(wxDateTime& date, wxString text)
{
    if (text.length() != 6)
        return false;
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    const auto number = [&text](size_t at) {
        return int(text[at].GetValue() - '0') * 10 + int(text[at + 1].GetValue() - '0');
    };
    const int day = number(0);
    const int month = number(2);
    // Read as a year typed in a date field is.
    const int year = *velReadYear(text.substr(4, 2));
    if (month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year))
        return false;
    date.Set(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month - 1), year);
    return true;
}

velArticleObjContainer proceedMvtArray(const wxVector<wxArrayString>& lines, velDayOrder order,
                                       std::vector<size_t>* entryOfLine)
{
    if (entryOfLine)
        entryOfLine->assign(lines.size(), wxString::npos);
    velArticleObjContainer entries;
    entries.Alloc(lines.size());
    // The first entry made for each key, which is the one every later line of the key joins.
    std::map<velEntryKey, size_t> entryOfKey;
    // The balancing of each entry that names a counterpart, by its position.
    std::map<size_t, velCounterpartBalancer> balancers;
    const auto proceed = [&](size_t at, const wxArrayString& line) {
        velArticle& entry = entries[at];
        if (entry.appendTabularLine(line) && entry.hasCounterpart)
            balancers[at].balance(entry);
    };
    wxString tooShort, undated;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const wxArrayString& line = lines[i];
        const wxString number = wxString::Format("%zu ", i + 1);
        if (line.size() < velMinLineSize)
        {
            tooShort += number;
            continue;
        }
        const wxString& voucher = line[velVoucherPos];
        const wxString journal = line.size() > velJournalPos ? line[velJournalPos] : wxString();
        wxDateTime date;
        if (!velDecodeLineDate(line[velDatePos], order, &date))
        {
            undated += number;
            continue;
        }
        const velEntryKey key = velKeyOf(voucher, journal, date);
        const auto found = entryOfKey.find(key);
        if (found != entryOfKey.end())
        {
            if (entryOfLine)
                (*entryOfLine)[i] = found->second;
            proceed(found->second, line);
            continue;
        }
        velArticle* entry = new velArticle(voucher, journal, wxString(), wxString());
        entry->valueDate = date;
        entry->setLabel(line[velLabelPos]);
        entry->setAutogenerated(true);
        entry->setReference(velNewEntryReference(line));
        entries.Add(entry);
        entryOfKey.emplace(key, entries.size() - 1);
        if (entryOfLine)
            (*entryOfLine)[i] = entries.size() - 1;
        proceed(entries.size() - 1, line);
    }
    for (auto& balancer : balancers)
        balancer.second.finish(entries[balancer.first]);
    entries.Shrink();
    velReportLines(tooShort, "The lines whose numbers follow have been ignored because they "
                             "don't contain enough information.");
    velReportLines(undated, "The lines whose numbers follow have been ignored because their "
                            "dates could not be decoded.");
    return entries;
}

bool velArticle::appendTabularLine(const wxArrayString& line)
{
    if (line.size() < velMinLineSize)
    {
        wxLogMessage(wxS("Chaque ligne doit comporter au mois 7 colonnes séparées par des "
                         "points-virgule."));
        return false;
    }
    const wxString number = velImportedAccount(line[velAccountPos]);
    if (number.empty())
    {
        wxLogError(wxS("Numéro de compte non spécifié. La ligne sera ignorée"));
        return false;
    }
    const wxString& sideText = line[velSidePos];
    const wxString side = sideText.Lower();
    int type = 0;
    if (side == "c")
        type = 1;
    else if (side == "d")
        type = 0;
    else if (side.StartsWith("ce:") || side.StartsWith("de:"))
    {
        type = side[0] == 'c' ? 1 : 0;
        const wxString account = velSideCounterpart(sideText);
        if (account.empty())
        {
            // TRANSLATORS: %s is the side column as written, for example "CE:".
            wxLogError(velTranslate("The side \"%s\" names no counterpart account: the line "
                                    "keeps its side and no counterpart line is added."),
                       sideText);
        }
        else
        {
            hasCounterpart = true;
            setCounterpart(account);
        }
    }
    else
        wxLogError(wxS("Type de mouvement non reconnu: D / C / DE:num / CE:num attendu. La "
                       "valeur reçue est: %s . Le type débit est présumé"),
                   sideText);

    std::int64_t cents = 0;
    if (!velReadStoredCents(line[velAmountPos], &cents))
    {
        // TRANSLATORS: %s is the amount column as written.
        wxLogError(velTranslate("\"%s\" is not a valid amount: the line is ignored."),
                   line[velAmountPos]);
        return false;
    }
    mouvements.Add(velMouvement(-1, type, number, line[velAmountPos], line[velLabelPos],
                                line[velReferencePos], wxString(), wxArrayString(),
                                wxDateTime()));
    return true;
}

void velArticle::proceedMvt(const wxArrayString& line)
{
    if (!appendTabularLine(line) || !hasCounterpart)
        return;
    velCounterpartBalancer balancer;
    balancer.balance(*this);
    balancer.finish(*this);
}

void velArticle::balanceOnCounterpart()
{
    velCentsTotal total;
    for (size_t i = 0; i < mouvements.GetCount(); ++i)
    {
        const std::int64_t cents = mouvements[i].getLoggedCents();
        total.add(mouvements[i].type == 1 ? -cents : cents);
    }
    velAddCounterpart(*this, total, [](std::int64_t) {});
    removeOppositePairs();
}

void velArticle::removeOppositePairs()
{
    std::vector<std::int64_t> amounts;
    amounts.reserve(mouvements.GetCount());
    for (size_t i = 0; i < mouvements.GetCount(); ++i)
        amounts.push_back(mouvements[i].getLoggedCents());

    // Lines before i have no opposite, and removing a pair gives none a new one.
    size_t i = 0;
    while (i < mouvements.GetCount())
    {
        size_t j = i + 1;
        while (j < mouvements.GetCount() &&
               !(mouvements[j].getNumber() == mouvements[i].getNumber() &&
                 mouvements[j].type != mouvements[i].type && amounts[j] == amounts[i]))
            ++j;
        if (j == mouvements.GetCount())
        {
            ++i;
            continue;
        }
        mouvements.RemoveAt(j);
        mouvements.RemoveAt(i);
        amounts.erase(amounts.begin() + std::ptrdiff_t(j));
        amounts.erase(amounts.begin() + std::ptrdiff_t(i));
    }
}
