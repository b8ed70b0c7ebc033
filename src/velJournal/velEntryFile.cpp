#include "veljournal/velEntryFile.h"

#include "velAmount.h"
#include "velFileFormat.h"
#include "velTranslate.h"
#include "velXml.h"
#include "veljournal/velJrnImport.h"

#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Fields of a layout with columns, in the order of the missing-columns message.
enum velColumn : size_t
{
    velDate,
    velAccount,
    velDebit,
    velCredit,
    velReference,
    velLabel,
    velVoucher,
    velJournal,
    velColumnCount
};

const char* const velColumnNames[velColumnCount] = {
    u8"Date", u8"Compte", u8"Débit", u8"Crédit", u8"Référence", u8"Libellé", u8"Pièce",
    u8"Journal"};

const size_t velCcmxPositions[velColumnCount] = {1, 3, 7, 8, 4, 5, 6, 2};
const size_t velCcmxFieldCount = 9;
const size_t velTabularFieldCount = 7;
const size_t velTabularUsedCount = 9;

// The amount as C-locale text: read in the C notation, else in the user's locale; the empty
// text is 0. False when it reads in neither, or is not an amount (velReadStoredCents).
bool velReadAmount(const wxString& text, wxString* stored, std::int64_t* cents)
{
    double v = 0;
    std::int64_t c = 0;
    const bool ok = velGetCLocalDouble(text, &v) ? velReadStoredCents(text, &c)
                                                 : velGetCurrentLocalCents(text, &c);
    if (!ok)
        return false;
    *cents = c;
    *stored = velCentsToCLocale(c);
    return true;
}

// The fault of a field that no document can hold, which is not quoted: the character could
// cut the message short; "" for a field a document holds.
wxString velCheckStorable(const wxString& field)
{
    const size_t at = velFindNonXmlChar(field);
    if (at == wxString::npos)
        return wxString();
    // TRANSLATORS: U+%04X is the character's code, for example U+001B.
    return wxString::Format(velTranslate("character U+%04X cannot be saved"),
                            static_cast<unsigned>(field[at].GetValue()));
}

// Whether the date reads in the file's order; in a file whose dates prove both orders, in
// either, so that only a date of no real day is named as such.
bool velDateReads(const wxString& text, const velDayOrderFinder& dates)
{
    wxDateTime date;
    if (velDecodeLineDate(text, dates.order(), &date))
        return true;
    return dates.conflicting() && velDecodeLineDate(text, velDayOrder::monthFirst, &date);
}

// Checks a tabular line and puts its amount in C-locale text; what is wrong, else "".
wxString velCheckTabular(wxArrayString& line, const velDayOrderFinder& dates)
{
    // The positions that an entry takes.
    for (size_t i = 0; i < line.size() && i < velTabularUsedCount; ++i)
    {
        const wxString fault = velCheckStorable(line[i]);
        if (!fault.empty())
            return fault;
    }
    // TRANSLATORS: %s is the field as written; the quotes are part of the message.
    if (!velDateReads(line[0], dates))
        return wxString::Format(velTranslate("unreadable date \"%s\""), line[0]);
    if (velIsBlankAccount(line[1]))
        return velTranslate("no account given");
    if (!velIsKnownSide(line[3]))
        return wxString::Format(velTranslate("unknown side \"%s\""), line[3]);
    // Other programs pad their fields: the accounts are read and stored without the blanks.
    line[1] = velImportedAccount(line[1]);
    const wxString counterpart = velSideCounterpart(line[3]);
    if (!counterpart.empty())
        line[3] = line[3].BeforeFirst(':') + ":" + counterpart;
    std::int64_t cents;
    if (!velReadAmount(line[2], &line[2], &cents))
        return wxString::Format(velTranslate("unreadable amount \"%s\""), line[2]);
    return wxString();
}

// The amount of the comma layout as C-locale text: the point notation alone, since a comma
// there separates fields, and no thousands separator.
bool velReadCommaAmount(const wxString& text, wxString* stored, std::int64_t* cents)
{
    double v = 0;
    std::int64_t c = 0;
    if (!velGetCLocalDouble(text, &v) || !velReadStoredCents(text, &c))
        return false;
    *cents = c;
    *stored = velCentsToCLocale(c);
    return true;
}

// Why the amount field does not read: in the comma layout, the form it takes.
wxString velUnreadableAmount(const wxString& field, bool comma)
{
    if (comma)
        // TRANSLATORS: %s is the amount field as written; the quotes are part of the message.
        return wxString::Format(velTranslate("\"%s\": write amounts without a thousands "
                                             "separator, such as 1200.50"),
                                field);
    // TRANSLATORS: %s is the field as written; the quotes are part of the message.
    return wxString::Format(velTranslate("unreadable amount \"%s\""), field);
}

// A line of a layout with Débit and Crédit columns as a tabular line; what is wrong, else "".
// The comma layout reads its amounts with velReadCommaAmount.
wxString velFromColumns(const wxArrayString& fields, const size_t* at,
                        const velDayOrderFinder& dates, bool comma, wxArrayString* line)
{
    for (size_t column = 0; column < velColumnCount; ++column)
    {
        const wxString fault = velCheckStorable(fields[at[column]]);
        if (!fault.empty())
            return fault;
    }
    wxString debit;
    wxString credit;
    std::int64_t debitValue;
    std::int64_t creditValue;
    const auto read = comma ? velReadCommaAmount : velReadAmount;
    if (!read(fields[at[velCredit]], &credit, &creditValue))
        return velUnreadableAmount(fields[at[velCredit]], comma);
    if (!read(fields[at[velDebit]], &debit, &debitValue))
        return velUnreadableAmount(fields[at[velDebit]], comma);
    const bool isDebit = creditValue == 0;
    if (!isDebit && debitValue != 0)
        return velTranslate("both debit and credit given");
    line->Add(fields[at[velDate]]);
    line->Add(fields[at[velAccount]]);
    line->Add(isDebit ? debit : credit);
    line->Add(isDebit ? "D" : "C");
    line->Add(fields[at[velReference]]);
    line->Add(fields[at[velLabel]]);
    line->Add(fields[at[velVoucher]]);
    line->Add(fields[at[velJournal]]);
    return velCheckTabular(*line, dates);
}

// The perfecto header's column positions; false (logged) when names are missing.
bool velReadHeader(const wxArrayString& fields, size_t* at)
{
    std::fill(at, at + velColumnCount, size_t(-1));
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t column = 0; column < velColumnCount; ++column)
            if (fields[i] == wxString::FromUTF8(velColumnNames[column]))
                at[column] = i;
    wxString missing;
    for (size_t column = 0; column < velColumnCount; ++column)
        if (at[column] == size_t(-1))
            missing << wxString::FromUTF8(velColumnNames[column]) << ' ';
    if (missing.empty())
        return true;
    wxLogMessage("%s", velTranslate("The import cannot start.") + " " +
                           velTranslate("These columns are missing. Columns:") + missing);
    return false;
}
} // namespace

bool velReadEntryFile(const wxString& text, const wxString& source, wxVector<wxArrayString>* lines,
                      velFileDates* dates, std::vector<size_t>* lineNumbers)
{
    lines->clear();
    std::vector<size_t> numbers;
    *dates = velFileDates();
    const bool velmora = source == "velmora";
    const bool perfecto = source == "perfecto";
    const bool ccmx = source == "ccmx";
    size_t at[velColumnCount];
    std::copy(velCcmxPositions, velCcmxPositions + velColumnCount, at);
    size_t needed = ccmx ? velCcmxFieldCount : velTabularFieldCount;
    bool header = !perfecto;
    wxString incomplete;
    // The lines' fields by line number, read once the order of the file's dates is known.
    std::vector<std::pair<size_t, wxArrayString>> rows;
    velDayOrderFinder order;

    wxStringTokenizer tokens(velNormaliseLines(text), "\n", wxTOKEN_RET_EMPTY_ALL);
    for (size_t number = 1; tokens.HasMoreTokens(); ++number)
    {
        const wxString textLine = tokens.GetNextToken();
        if (textLine.empty())
            continue;
        if (!velmora && !perfecto && !ccmx)
        {
            wxLogMessage("%s", "La source \"" + source +
                                   wxString::FromUTF8("\" n'est pas implémentée."));
            continue;
        }
        wxArrayString fields = velStringToArray(textLine, velmora ? ';' : perfecto ? '\t' : ',');
        if (!header)
        {
            if (!velReadHeader(fields, at))
                return false;
            needed = *std::max_element(at, at + velColumnCount) + 1;
            header = true;
            continue;
        }
        if (fields.size() < needed)
        {
            incomplete << number << ' ';
            continue;
        }
        const wxString& date = fields[velmora ? 0 : at[velDate]];
        if (velCheckStorable(date).empty())
            order.count(date, number);
        rows.emplace_back(number, std::move(fields));
    }

    wxString faults;
    wxVector<wxArrayString> read;
    for (auto& row : rows)
    {
        wxArrayString line;
        wxString fault;
        if (velmora)
        {
            line = std::move(row.second);
            fault = velCheckTabular(line, order);
        }
        else
            fault = velFromColumns(row.second, at, order, ccmx, &line);
        // TRANSLATORS: %zu is the line's number in the file, %s what is wrong with it.
        if (!fault.empty())
            faults << "\n" << wxString::Format(velTranslate("Line %zu: %s"), row.first, fault);
        else
        {
            read.push_back(line);
            numbers.push_back(row.first);
        }
    }

    if (incomplete.empty() && faults.empty() && !order.conflicting())
    {
        *lines = std::move(read);
        if (lineNumbers)
            *lineNumbers = std::move(numbers);
        dates->order = order.order();
        dates->dayAndMonth = order.found();
        return true;
    }
    wxString record = velTranslate("The import cannot start.");
    wxString separator = " ";
    if (!incomplete.empty())
    {
        record << separator << velTranslate("These lines lack information. Lines:") << incomplete;
        separator = "\n";
    }
    if (!faults.empty())
    {
        record << separator << velTranslate("These lines are invalid.") << faults;
        separator = "\n";
    }
    if (order.conflicting())
    {
        const velDayOrderFinder::velProof& day = order.dayFirstProof();
        const velDayOrderFinder::velProof& month = order.monthFirstProof();
        // TRANSLATORS: a line's number and its date, twice: the first date can only be read
        // day first, the second only month first.
        record << separator
               << wxString::Format(velTranslate("The file's dates put the day first (line %zu: "
                                                "\"%s\") and the month first (line %zu: \"%s\"): "
                                                "write them all in one order."),
                                   day.line, day.text, month.line, month.text);
    }
    wxLogMessage("%s", record);
    return false;
}
