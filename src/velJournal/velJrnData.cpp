/*
 * Builds journal lines and entries, turns a line's stored amount text into a signed number, and
 * gives each new entry a default value date. It also orders entries by value date, then by record
 * date.
 */
#include "veljournal/velJrnData.h"

#include "velAmount.h"
#include "velGlobals.h"
#include "velOperation.h"
#include "velTranslate.h"

#include <wx/log.h>

velMouvement::velMouvement(int, int type_, const wxString& number_, const wxString& value_,
                           const wxString& label_, const wxString& reference_,
                           const wxString& lettrage_, const wxArrayString& attributes_,
                           const wxDateTime& echeance_)
    : type(type_), number(number_), value(value_), label(label_), reference(reference_),
      lettrage(lettrage_), echeance(echeance_), attributes(attributes_)
{
}

double velMouvement::getValueAsDouble() const
{
    // Only types 0 and 1 are known. Any other type logs the error and counts as a zero amount.
    if (type != 0 && type != 1)
    {
        wxLogError(wxS("Erreur de conversion n°4677a: Impossible de convertir un montant, son "
                       "type est inconnu"));
        return 0;
    }
    const double amount = velDoubleFromCLocale(value);
    // Type 0 keeps the sign and type 1 negates it. For example, "12.5" gives 12.5 for type 0 and
    // -12.5 for type 1.
    return type == 0 ? amount : -amount;
}

namespace
{
// The later of the working date and the closing date minus 18 months (the day clamped to the
// target month, the time of day kept); an invalid date never wins.
wxDateTime velDefaultValueDate()
{
    if (!velClosingDate.IsValid())
        return velUserLimitDate;
    const wxDateTime limit = velClosingDate.Subtract(wxDateSpan::Months(18));
    if (!velUserLimitDate.IsValid() || velUserLimitDate.IsEarlierThan(limit))
        return limit;
    return velUserLimitDate;
}
} // namespace

velArticle::velArticle(int, const wxString& journal_, const wxString& extraText_,
                       const wxString& dateText_)
    : recordDate(wxDateTime::UNow()), valueDate(velDefaultValueDate()), journal(journal_),
      extraText(extraText_), dateText(dateText_)
{
}

wxString velArticle::getLabel() const
{
    return velTranslate(reference);
}

// Takes pointers to the elements, as a sort comparator does. Entries with equal value dates fall
// back to their record dates.
int velArticleDateCompare(velArticle** a, velArticle** b)
{
    const int byValueDate = velDateTimeCompare((*a)->valueDate, (*b)->valueDate);
    if (byValueDate != 0)
        return byValueDate;
    return velDateTimeCompare((*a)->recordDate, (*b)->recordDate);
}
