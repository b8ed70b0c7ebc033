/*
 * Reads an opening-balance XML node into a moment set to 23:00 on its date, plus a flag passed to
 * the constructor that tells whether any debit or credit line has an account number starting with
 * 6, 7 or 8. The exercise the balance opens, the bounds it holds, the day it is filed under and
 * the dates it covers are all derived from that moment and that flag.
 */
#include "velOpeningBalance.h"

#include "velAttrReader.h"
#include "velGL/velGrandLivre.h"
#include "velXml.h"

namespace
{
bool velDatedLastOfYear(const wxDateTime& moment)
{
    return moment.GetMonth() == wxDateTime::Dec && moment.GetDay() == 31;
}

// Only debit and credit children count, and only by the first character of their num attribute.
bool velCarriesIncomeAccounts(const wxXmlNode& balance)
{
    for (const wxXmlNode* line = balance.GetChildren(); line; line = line->GetNext())
    {
        if (!velIsElement(line, "debit") && !velIsElement(line, "credit"))
            continue;
        const wxString number = line->GetAttribute("num");
        if (!number.empty() && number[0] >= '6' && number[0] <= '8')
            return true;
    }
    return false;
}
} // namespace

velOpeningBalance velOpeningBalance::read(const wxXmlNode& balance)
{
    wxDateTime moment;
    velFastGetFreeDate(&balance, "date", &moment, wxString());
    if (moment.IsValid())
    {
        // For example, a date of 31 Dec 2023 becomes 31 Dec 2023 23:00.
        moment.ResetTime();
        moment.SetHour(23);
    }
    return velOpeningBalance(moment, velCarriesIncomeAccounts(balance));
}

// At 31 Dec 2023 23:00 the result is 2024; at 15 Mar 2024 it is 2024; with no valid moment, or
// under the flag, it is 0.
int velOpeningBalance::openedExercise() const
{
    if (!m_moment.IsValid() || m_takeover)
        return 0;
    return m_moment.GetYear() + (velDatedLastOfYear(m_moment) ? 1 : 0);
}

bool velOpeningBalance::holdsExerciseStart(int year) const
{
    if (!m_moment.IsValid())
        return true;
    // With the flag set, the balance holds only the years after its own.
    if (m_takeover)
        return year > m_moment.GetYear();
    return year >= openedExercise();
}

velOpeningBalance::Takeover velOpeningBalance::takeoverOf(int year) const
{
    if (!m_moment.IsValid() || !m_takeover || m_moment.GetYear() != year)
        return Takeover::none;
    // With the flag set and the balance in that year, 1 Jan gives onFirstDay and any other day
    // gives duringExercise.
    return m_moment.GetMonth() == wxDateTime::Jan && m_moment.GetDay() == 1
               ? Takeover::onFirstDay
               : Takeover::duringExercise;
}

wxDateTime velOpeningBalance::filingMoment() const
{
    if (!m_moment.IsValid() || m_takeover || velDatedLastOfYear(m_moment))
        return m_moment;
    // For example, 1 Jan 2024 23:00 is filed at 31 Dec 2023 23:00.
    return wxDateTime(31, wxDateTime::Dec, m_moment.GetYear() - 1, 23);
}

velAccountLists::ListSet velOpeningBalance::lists() const
{
    return velFileByExercise(filingMoment(), true);
}

wxDateTime velOpeningBalance::exerciseStart(int year) const
{
    if (m_moment.IsValid() && !m_takeover && m_moment.GetYear() == year)
        return m_moment;
    return wxDateTime(1, wxDateTime::Jan, year);
}

bool velOpeningBalance::counts(const wxDateTime& date) const
{
    // A date counts unless it is valid and strictly earlier than a valid moment.
    return !velIsBefore(date, m_moment);
}

wxDateTime velOpeningBalance::dayMoment(const wxDateTime& date) const
{
    // A date earlier on the same day, such as 10:00, is moved to the moment at 23:00.
    if (velIsBefore(date, m_moment) && date.IsSameDate(m_moment))
        return m_moment;
    return date;
}
