#include "veljournal/velEntryFile.h"

#include "velAmount.h"
#include "velFileFormat.h"
#include "velXml.h"
#include "veljournal/velJrnImport.h"

#include <wx/log.h>
#include <wx/tokenzr.h>

#include <algorithm>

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

wxString velQuoted(const wxString& text)
{
    return "\"" + text + "\"";
}

// The fault of a field that no document can hold, which is not quoted: the character could
// cut the message short; "" for a field a document holds.
wxString velCheckStorable(const wxString& field)
{
    const size_t at = velFindNonXmlChar(field);
    if (at == wxString::npos)
        return wxString();
    return wxString::Format(wxS("caractère U+%04X impossible à enregistrer"),
                            static_cast<unsigned>(field[at].GetValue()));
}

// Checks a tabular line and puts its amount in C-locale text; what is wrong, else "".
wxString velCheckTabular(wxArrayString& line)
{
    // The positions that an entry takes.
    for (size_t i = 0; i < line.size() && i < velTabularUsedCount; ++i)
    {
        const wxString fault = velCheckStorable(line[i]);
        if (!fault.empty())
            return fault;
    }
    wxDateTime date;
    if (!velDecodeLineDate(line[0], &date))
        return "date illisible " + velQuoted(line[0]);
    if (velIsBlankAccount(line[1]))
        return wxString::FromUTF8("compte non spécifié");
    if (!velIsKnownSide(line[3]))
        return "type de mouvement non reconnu " + velQuoted(line[3]);
    std::int64_t cents;
    if (!velReadAmount(line[2], &line[2], &cents))
        return "montant illisible " + velQuoted(line[2]);
    return wxString();
}

// A line of a layout with Débit and Crédit columns as a tabular line; what is wrong, else "".
wxString velFromColumns(const wxArrayString& fields, const size_t* at, wxArrayString* line)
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
    if (!velReadAmount(fields[at[velCredit]], &credit, &creditValue))
        return "montant illisible " + velQuoted(fields[at[velCredit]]);
    if (!velReadAmount(fields[at[velDebit]], &debit, &debitValue))
        return "montant illisible " + velQuoted(fields[at[velDebit]]);
    const bool isDebit = creditValue == 0;
    if (!isDebit && debitValue != 0)
        return wxString::FromUTF8("débit et crédit renseignés tous les deux");
    line->Add(fields[at[velDate]]);
    line->Add(fields[at[velAccount]]);
    line->Add(isDebit ? debit : credit);
    line->Add(isDebit ? "D" : "C");
    line->Add(fields[at[velReference]]);
    line->Add(fields[at[velLabel]]);
    line->Add(fields[at[velVoucher]]);
    line->Add(fields[at[velJournal]]);
    return velCheckTabular(*line);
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
    wxLogMessage("%s", wxString::FromUTF8("L'importation ne peut démarrer. Les colonnes suivantes "
                                          "sont manquantes. Colonnes:") +
                           missing);
    return false;
}
} // namespace

bool velReadEntryFile(const wxString& text, const wxString& source, wxVector<wxArrayString>* lines)
{
    lines->clear();
    const bool velmora = source == "velmora";
    const bool perfecto = source == "perfecto";
    const bool ccmx = source == "ccmx";
    size_t at[velColumnCount];
    std::copy(velCcmxPositions, velCcmxPositions + velColumnCount, at);
    size_t needed = ccmx ? velCcmxFieldCount : velTabularFieldCount;
    bool header = !perfecto;
    wxString incomplete;
    wxString faults;
    wxVector<wxArrayString> read;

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
        const wxArrayString fields = velStringToArray(textLine, velmora ? ';' : perfecto ? '\t' : ',');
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
        wxArrayString line;
        wxString fault;
        if (velmora)
        {
            line = fields;
            fault = velCheckTabular(line);
        }
        else
            fault = velFromColumns(fields, at, &line);
        if (!fault.empty())
            faults << "\nLigne " << number << " : " << fault;
        else
            read.push_back(line);
    }

    if (incomplete.empty() && faults.empty())
    {
        *lines = std::move(read);
        return true;
    }
    wxString record = wxString::FromUTF8("L'importation ne peut démarrer. ");
    if (!incomplete.empty())
        record << "Les lignes suivantes ont des informations manquantes. Lignes:" << incomplete;
    if (!faults.empty())
        record << (incomplete.empty() ? "" : "\n") << "Les lignes suivantes sont invalides." << faults;
    wxLogMessage("%s", record);
    return false;
}
