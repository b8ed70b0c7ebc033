// The trial balance ("balance") and the aged balance ("balance_age") of a general ledger's
// accounts, as XML fragments of the statements data document, and the monthly periods of the
// aged balance. Figures come from the accounts and the program-wide period dates.
//
// The columns start at the period start, or at the start of exercise N when the period starts
// earlier, and the movements end at the working day's 23:59:59.999 (the last instant the
// ledger posts): each trial-balance row foots, opening + debits - credits = final.
#pragma once

#include "velGL/velGrandLivre.h"

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/vector.h>
#include <wx/xml/xml.h>

#include <cstdint>

/// One period of the aged balance, with the movements of the kept accounts in it.
class velBalPeriod
{
public:
    velBalPeriod(const wxDateTime& start, const wxDateTime& end);
    virtual ~velBalPeriod() = default;

    /// Adds a C-locale amount text to the debit (credit) sum.
    void addDebit(const wxString& amount);
    void addCredit(const wxString& amount);
    double getDebit() const { return double(m_debit) / 100; }
    double getCredit() const { return double(m_credit) / 100; }
    std::int64_t getDebitCents() const { return m_debit; }
    std::int64_t getCreditCents() const { return m_credit; }
    const wxDateTime& getStart() const { return m_start; }
    const wxDateTime& getEnd() const { return m_end; }
    /// The dates in the program's date-time format.
    wxString getStartAsString() const;
    wxString getEndAsString() const;
    /// The full name of the end's month in the current locale; followed by " ( d1 - d2 )"
    /// when the period is not the whole month.
    wxString getName() const;

private:
    wxDateTime m_start;
    wxDateTime m_end;
    std::int64_t m_debit = 0; // cents
    std::int64_t m_credit = 0;
};

/// The first instant of the balances' columns: the period start, or the start of exercise N
/// when that is later.
wxDateTime velBalanceStart();

/// Appends the calendar months from the balances' start to the working date: the first from
/// that start, the others from the 1st at 00:00, each to its last day at 23:59:59.999, the
/// last to the working day's 23:59:59.999. Always at least one.
void velMakeBalPeriods(wxVector<velBalPeriod>& periods);

/// A new element "balance" (owned by the caller) over the accounts in their order.
wxXmlNode* velBalanceToXml(const velAccountView& accounts, const wxString& filter);

/// A new element "balance_age" (owned by the caller) over the accounts in their order.
wxXmlNode* velBalanceAgeToXml(const velAccountView& accounts, const wxString& filter);
