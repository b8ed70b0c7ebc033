#include "velSIGArticle.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velPeriodDates.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>

namespace
{
void velLogCorrupted(const char* code)
{
    wxLogError("%s", _(wxString::Format(wxS("Erreur n°%s: Données corrompues"), code)));
}

wxDateTime velDayEnd(const wxDateTime& day)
{
    wxDateTime end = day;
    end.SetHour(23).SetMinute(59).SetSecond(59).SetMillisecond(999);
    return end;
}
} // namespace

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
    sigEntry.valueDate =
        velNewEntryDate(velUserLimitDate(), openingBalance, velEarlyEntryDay::Kept);
    sigEntry.sigMark = true;
    const wxArrayString criteria;
    std::int64_t sum = 0; // in cents: balances that cancel leave no residue
    for (const wxString& prefix : prefixes)
        for (const velAccount* account : accounts)
        {
            const wxString& number = account->number;
            if (!number.StartsWith(prefix))
                continue;
            const int side = account->getTypeSoldeFinal(criteria);
            if (side != 0 && side != 1)
                continue;
            const wxString balance = account->getSoldeFinal(criteria);
            addMouvement(velMouvement(-1, side == 0 ? 1 : 0, number, balance, wxString(),
                                      wxString(), wxString(), wxArrayString(), wxDateTime()));
            const std::int64_t amount = velStoredToCents(balance);
            sum += side == 0 ? amount : -amount;
        }
    if (sum == 0)
        return;
    wxString account = num;
    if (num == "13")
        account = sum > 0 ? "139" : "131";
    addMouvement(velMouvement(-1, sum > 0 ? 0 : 1, account,
                              velCentsToCLocale(sum > 0 ? sum : -sum), wxString(), wxString(),
                              wxString(), wxArrayString(), wxDateTime()));
}

void velSIGArticle::addMouvement(const velMouvement& line)
{
    sigEntry.mouvements.Add(line);
}

std::vector<wxDateTime> velSIGYearEnds(const wxDateTime& firstBalanceDate,
                                       const wxDateTime& workingDate, bool ignoreLast,
                                       const wxDateTime& heldClosing)
{
    std::vector<wxDateTime> ends;
    if (!firstBalanceDate.IsValid() || !workingDate.IsValid())
        return ends;
    wxDateTime yearEnd(31, wxDateTime::Dec, firstBalanceDate.GetYear(), 23, 59, 59, 999);
    const wxDateTime workingDayEnd = velDayEnd(workingDate);
    // A held closing that the working day does not pass keeps its exercise and its day;
    // complete exercises only never pass it within its own exercise.
    if (heldClosing.IsValid() && heldClosing.GetYear() >= firstBalanceDate.GetYear())
    {
        const wxDateTime heldEnd = velDayEnd(heldClosing);
        const bool held = ignoreLast ? heldClosing.GetYear() >= workingDate.GetYear()
                                     : !workingDayEnd.IsLaterThan(heldEnd);
        if (held)
        {
            for (; yearEnd.GetYear() < heldEnd.GetYear(); yearEnd.Add(wxDateSpan::Year()))
                ends.push_back(yearEnd);
            ends.push_back(heldEnd);
            return ends;
        }
    }
    for (;;)
    {
        if (yearEnd.IsLaterThan(workingDate))
        {
            // The last pass stops at the working day, unless the previous one already did.
            if (!ignoreLast && (ends.empty() || workingDayEnd.IsLaterThan(ends.back())))
                ends.push_back(workingDayEnd);
            return ends;
        }
        ends.push_back(yearEnd);
        yearEnd.Add(wxDateSpan::Year());
    }
}
