/*
 * Builds and recognises the entries written by a run over a table of article elements.
 * velReadSIGLine turns one article into its number, reference and account prefixes. The
 * velSIGArticle constructor posts the final balances of the accounts matching those prefixes as
 * movements of one entry, then adds a counter line on the article's number. velSIGLabels and
 * velSIGModelLabels gather the references used as labels, from the given table and from every
 * language's conf.xml of the model. velIsSIGRunEntry uses those labels to tell a run's entry from
 * others, and velSIGResultAccount finds the movement on an account the lines carry.
 */
#include "velSIGArticle.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>

namespace
{
// Puts the given code into the translated corrupted-data message; the caller carries on with
// whatever it has read.
void velLogCorrupted(const char* code)
{
    wxLogError("%s", _(wxString::Format(wxS("Erreur n°%s: Données corrompues"), code)));
}

// Keeps the day and moves the time to its last millisecond, 23:59:59.999; velIsSIGRunEntry only
// considers entries dated at that instant.
wxDateTime velDayEnd(const wxDateTime& day)
{
    wxDateTime end = day;
    end.SetHour(23).SetMinute(59).SetSecond(59).SetMillisecond(999);
    return end;
}
} // namespace

// A missing num is logged with codes[0] and a missing ref with codes[1], and the field stays
// empty. Each solde child without num is logged with codes[2] and adds no prefix. Non-element
// children and other names are skipped.
velSIGLine velReadSIGLine(const wxXmlNode* article, const char* const codes[3])
{
    velSIGLine line;
    if (!article->GetAttribute("num", &line.num))
        velLogCorrupted(codes[0]);
    if (!article->GetAttribute("ref", &line.ref))
        velLogCorrupted(codes[1]);
    for (const wxXmlNode* child = article->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "solde")
            continue;
        wxString prefix;
        if (child->GetAttribute("num", &prefix))
            line.prefixes.Add(prefix);
        else
            velLogCorrupted(codes[2]);
    }
    return line;
}

velSIGArticle::velSIGArticle(const wxString& num, const wxArrayString& prefixes,
                             const wxString& ref, const velAccountView& accounts,
                             const wxDateTime& openingBalance)
    : sigEntry(-1, wxString(), wxString(), wxString())
{
    // The reference is what journal pages show and require and what the ledger posts.
    sigEntry.setLabel(ref);
    sigEntry.setReference(ref);
    // The value date comes from velNewEntryDate, given the user limit date and the opening
    // balance, with velEarlyEntryDay::Kept.
    sigEntry.valueDate =
        velNewEntryDate(velUserLimitDate(), openingBalance, velEarlyEntryDay::Kept);
    sigEntry.sigMark = true;
    sigEntry.writtenBySIG = true;
    // The same empty criteria list goes to both balance calls for every account.
    const wxArrayString criteria;
    std::int64_t sum = 0; // in cents: balances that cancel leave no residue
    for (const wxString& prefix : prefixes)
        for (const velAccount* account : accounts)
        {
            const wxString& number = account->number;
            if (!number.StartsWith(prefix))
                continue;
            // Only sides 0 and 1 are posted; any other value skips the account.
            const int side = account->getTypeSoldeFinal(criteria);
            if (side != 0 && side != 1)
                continue;
            const wxString balance = account->getSoldeFinal(criteria);
            // The movement takes the side opposite the balance (side 0 gives type 1, side 1 gives
            // type 0) and keeps the balance text as stored.
            addMouvement(velMouvement(-1, side == 0 ? 1 : 0, number, balance, wxString(),
                                      wxString(), wxString(), wxArrayString(), wxDateTime()));
            // Example: side-0 balances of 100.00 and 30.00 and a side-1 balance of 50.00 give sum
            // = 10000 + 3000 - 5000 = 8000 cents.
            const std::int64_t amount = velStoredToCents(balance);
            sum += side == 0 ? amount : -amount;
        }
    // When nothing matched, or the balances cancel exactly, the entry gets no counter line.
    if (sum == 0)
        return;
    wxString account = num;
    // With the sum of 8000 the counter line goes to 139 on side 0 for 8000 cents. A sum of -8000
    // would go to 131 on side 1. Any other num is used as is. Either way the counter line balances
    // the movements above.
    if (num == "13")
        account = sum > 0 ? "139" : "131";
    addMouvement(velMouvement(-1, sum > 0 ? 0 : 1, account,
                              velCentsToCLocale(sum > 0 ? sum : -sum), wxString(), wxString(),
                              wxString(), wxArrayString(), wxDateTime()));
}

// Movements are appended in call order, so the counter line always comes last.
void velSIGArticle::addMouvement(const velMouvement& line)
{
    sigEntry.mouvements.Add(line);
}

// Each article element's ref is added once, in document order. Articles without ref are ignored,
// and a null table gives an empty list.
wxArrayString velSIGLabels(const wxXmlNode* sig)
{
    wxArrayString labels;
    for (const wxXmlNode* article = sig ? sig->GetChildren() : nullptr; article;
         article = article->GetNext())
    {
        wxString ref;
        if (article->GetType() == wxXML_ELEMENT_NODE && article->GetName() == "article" &&
            article->GetAttribute("ref", &ref) && labels.Index(ref) == wxNOT_FOUND)
            labels.Add(ref);
    }
    return labels;
}

// A folder path with no directory part returns no labels.
wxArrayString velSIGModelLabels(const wxString& modelFolder, const wxString& modelCode)
{
    wxArrayString labels;
    wxFileName folder = wxFileName::DirName(modelFolder);
    if (folder.GetDirCount() == 0)
        return labels;
    // The model folder's parent is opened, and each of its subfolders is read as a language
    // holding its own conf.xml.
    folder.RemoveLastDir();
    wxDir languages(folder.GetPath());
    if (!languages.IsOpened())
        return labels;
    wxString language;
    for (bool more = languages.GetFirst(&language, wxString(), wxDIR_DIRS); more;
         more = languages.GetNext(&language))
    {
        const wxString path = folder.GetPathWithSep() + language +
                              wxFileName::GetPathSeparator() + "conf.xml";
        if (!wxFileName::FileExists(path))
            continue;
        wxLogNull quiet; // a language without a readable table adds no label
        wxXmlDocument conf;
        if (!conf.Load(path, "UTF-8", wxXMLDOC_NONE) || !conf.GetRoot())
            continue;
        for (const wxXmlNode* model = conf.GetRoot()->GetChildren(); model;
             model = model->GetNext())
        {
            // Only elements named after the model code are read. Within them, each sig element
            // adds the labels not yet in the list.
            if (model->GetType() != wxXML_ELEMENT_NODE || model->GetName() != modelCode)
                continue;
            for (const wxXmlNode* table = model->GetChildren(); table; table = table->GetNext())
                if (table->GetType() == wxXML_ELEMENT_NODE && table->GetName() == "sig")
                    for (const wxString& label : velSIGLabels(table))
                        if (labels.Index(label) == wxNOT_FOUND)
                            labels.Add(label);
        }
    }
    return labels;
}

// An entry flagged writtenBySIG counts at once. Otherwise its value date must be valid and exactly
// at its day's end, and its stored label or reference must be among the labels.
bool velIsSIGRunEntry(const velArticle& entry, const wxArrayString& sigLabels)
{
    if (entry.writtenBySIG)
        return true;
    const wxDateTime& date = entry.valueDate;
    if (!date.IsValid() || date != velDayEnd(date))
        return false;
    return sigLabels.Index(entry.getStoredLabel()) != wxNOT_FOUND ||
           sigLabels.Index(entry.getStoredReference()) != wxNOT_FOUND;
}

// The candidates are each line's num, with "13" standing for both 131 and 139 as the constructor
// writes either; empty nums are dropped. Movements are tried in order, and the first number
// starting with a candidate is returned, so 1391 matches 139. An empty string means no match.
wxString velSIGResultAccount(const velArticle& entry, const std::vector<velSIGLine>& lines)
{
    wxArrayString accounts;
    for (const velSIGLine& line : lines)
    {
        if (line.num == "13")
        {
            accounts.Add("131");
            accounts.Add("139");
        }
        else if (!line.num.empty())
            accounts.Add(line.num);
    }
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const wxString& number = entry.mouvements[i].getNumber();
        for (const wxString& account : accounts)
            if (number.StartsWith(account))
                return number;
    }
    return wxString();
}
