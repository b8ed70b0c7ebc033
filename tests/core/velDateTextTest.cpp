// Dates typed in the date pickers and written in messages, in the order of the interface's
// language.
#include "velDateText.h"
#include "velGlobals.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

namespace
{
TEST(velReadTypedDate, NamesOnlyTheDaysOfTheCalendarInTheInterfacesOrder)
{
    struct Case
    {
        wxLanguage language;
        const char* text;
        const char* day; // ISO; empty when the text names none
    };
    const Case cases[] = {
        {wxLANGUAGE_FRENCH, "15/03/2026", "2026-03-15"},
        {wxLANGUAGE_FRENCH, "29/02/2024", "2024-02-29"}, // leap day
        {wxLANGUAGE_FRENCH, "1/2/2025", "2025-02-01"},
        {wxLANGUAGE_FRENCH, "31/02/2025", ""},
        {wxLANGUAGE_FRENCH, "29/02/2025", ""},
        {wxLANGUAGE_FRENCH, "31/04/2025", ""},
        {wxLANGUAGE_FRENCH, "03/15/2026", ""}, // the other order
        {wxLANGUAGE_FRENCH, "31/01/20255", ""}, // the picker reads 31/01/2025 in it
        {wxLANGUAGE_FRENCH, "31/0", ""},
        {wxLANGUAGE_FRENCH, "", ""},
        // Two digits of a year read near the year given (2025 here), not as the import's
        // six-digit dates read them; a year of one or three digits, or outside 1900 to 2199,
        // is none.
        {wxLANGUAGE_FRENCH, "15/02/24", "2024-02-15"},
        {wxLANGUAGE_FRENCH, "15/02/29", "2029-02-15"},
        {wxLANGUAGE_FRENCH, "15/02/30", "2030-02-15"},
        {wxLANGUAGE_FRENCH, "15/02/80", "1980-02-15"},
        {wxLANGUAGE_FRENCH, "29/02/00", "2000-02-29"},
        {wxLANGUAGE_FRENCH, "15/03/202", ""},
        {wxLANGUAGE_FRENCH, "15/03/2", ""},
        {wxLANGUAGE_FRENCH, "15/03/0024", ""},
        {wxLANGUAGE_FRENCH, "15/03/1899", ""},
        {wxLANGUAGE_FRENCH, "15/03/2200", ""},
        {wxLANGUAGE_FRENCH, "31/12/2199", "2199-12-31"},
        {wxLANGUAGE_FRENCH, "01/01/1900", "1900-01-01"},
        {wxLANGUAGE_FRENCH, "15/03/+024", ""},
        {wxLANGUAGE_ENGLISH_US, "03/15/2026", "2026-03-15"},
        {wxLANGUAGE_ENGLISH_US, "02/31/2025", ""},
        {wxLANGUAGE_ENGLISH_US, "15/03/2026", ""},
        {wxLANGUAGE_ENGLISH_US, "02/15/24", "2024-02-15"},
        {wxLANGUAGE_ENGLISH_US, "02/15/30", "2030-02-15"},
        {wxLANGUAGE_ENGLISH_US, "15/02/24", ""},
        {wxLANGUAGE_ENGLISH_US, "03/15/202", ""},
        {wxLANGUAGE_ENGLISH_US, "03/15/0024", ""},
    };
    for (const Case& c : cases)
    {
        wxLocale locale;
        ASSERT_TRUE(locale.Init(c.language, 0));
        const std::optional<wxDateTime> day = velReadTypedDate(c.text, 2025);
        EXPECT_EQ(day ? day->FormatISODate() : wxString(), c.day) << c.text;
        if (day)
        {
            EXPECT_EQ(day->GetHour(), 0) << c.text;
        }
    }
}

// A due date's two digits of a year name the year nearest its entry's; four digits their own.
TEST(velReadTypedDate, ReadsTwoDigitsOfAYearNearTheYearGiven)
{
    struct Case
    {
        const char* text;
        int nearYear;
        const char* day; // ISO; empty when the text names none
    };
    const Case cases[] = {
        {"30/06/30", 2025, "2030-06-30"},
        {"30/06/74", 2025, "2074-06-30"},
        {"30/06/75", 2025, "1975-06-30"},
        {"30/06/99", 2025, "1999-06-30"},
        {"30/06/00", 2025, "2000-06-30"},
        {"30/06/24", 2025, "2024-06-30"},
        {"30/06/45", 1990, "1945-06-30"},
        {"30/06/30", 1990, "2030-06-30"},
        {"30/06/10", 2080, "2110-06-30"},
        {"30/06/1930", 2025, "1930-06-30"},
        {"31/06/30", 2025, ""},
        {"30/06/3", 2025, ""},
    };
    wxLocale locale;
    ASSERT_TRUE(locale.Init(wxLANGUAGE_FRENCH, 0));
    for (const Case& c : cases)
    {
        const std::optional<wxDateTime> day = velReadTypedDate(c.text, c.nearYear);
        EXPECT_EQ(day ? day->FormatISODate() : wxString(), c.day)
            << c.text << " near " << c.nearYear;
    }
}

// Every typed field reads two digits of a year near one year: the one the field gives (its
// entry's), else that of the date it showed, else the period's; the import's six-digit dates
// keep their own rule.
TEST(velTypedYearNear, TakesTheFieldsYearThenTheDateShownThenThePeriods)
{
    velPeriodValueScope<wxDateTime> start{&velPeriodValues::userStartDate,
                                          wxDateTime(1, wxDateTime::Mar, 2025)};
    struct Case
    {
        std::optional<int> field;
        wxDateTime shown;
        int year;
    };
    const Case cases[] = {
        {2024, wxDateTime(15, wxDateTime::Jun, 2031), 2024}, // a due date: its entry's year
        {std::nullopt, wxDateTime(15, wxDateTime::Jun, 2031), 2031}, // the value date's
        {std::nullopt, wxDateTime(), 2025},                          // the period's
    };
    for (const Case& c : cases)
        EXPECT_EQ(velTypedYearNear(c.field, c.shown), c.year) << c.shown.FormatISODate();
    wxLocale locale;
    ASSERT_TRUE(locale.Init(wxLANGUAGE_FRENCH, 0));
    const std::optional<wxDateTime> day =
        velReadTypedDate("15/06/30", velTypedYearNear(std::nullopt, wxDateTime()));
    EXPECT_EQ(day ? day->FormatISODate() : wxString(), "2030-06-15");
    // The import's six-digit dates: 00 to 29 are 2000 to 2029, 30 to 99 the century before.
    EXPECT_EQ(velReadYear("30"), 1930);
    EXPECT_EQ(velReadYear("29"), 2029);
}

// The order a refused date names is the pickers' own, in the interface's words.
TEST(velNoDateMessage, NamesTheOrderDatesAreTypedIn)
{
    struct Case
    {
        wxLanguage language;
        const char* order;
    };
    const Case cases[] = {
        {wxLANGUAGE_FRENCH, "jour/mois/année"},
        {wxLANGUAGE_ENGLISH_US, "month/day/year"},
    };
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    for (const Case& c : cases)
    {
        wxLocale locale;
        ASSERT_TRUE(locale.Init(c.language, 0));
        velTranslations.clear();
        if (c.language == wxLANGUAGE_FRENCH)
        {
            velTranslations["day"] = "jour";
            velTranslations["month"] = "mois";
            velTranslations["year"] = wxS("année");
        }
        const wxString order = wxString::FromUTF8(c.order);
        EXPECT_EQ(velPickerDateOrder(), order);
        EXPECT_TRUE(velNoDateMessage("Date", "31/02/2025").EndsWith(" " + order + "."))
            << velNoDateMessage("Date", "31/02/2025");
    }
}

TEST(velDateAsShown, WritesTheDayAsThePickersShowIt)
{
    const wxDateTime evening(1, wxDateTime::Jan, 2025, 23);
    {
        wxLocale locale;
        ASSERT_TRUE(locale.Init(wxLANGUAGE_FRENCH, 0));
        EXPECT_EQ(velDateAsShown(evening), "01/01/2025");
        EXPECT_EQ(velDateAsShown(wxDateTime(15, wxDateTime::Mar, 2026)), "15/03/2026");
    }
    {
        wxLocale locale;
        ASSERT_TRUE(locale.Init(wxLANGUAGE_ENGLISH_US, 0));
        EXPECT_EQ(velDateAsShown(wxDateTime(15, wxDateTime::Mar, 2026)), "03/15/2026");
    }
    EXPECT_EQ(velDateAsShown(wxDateTime()), "");
}
} // namespace
