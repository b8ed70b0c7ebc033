/*
 * Uses wxDateTime::ParseFormat with velDateTimeFormat as the reference for velParseStoredDateTime.
 * For every text and zone, the function must accept exactly when wx does, both when trailing text
 * is allowed and when the whole text must match, give the same instant, and leave its target
 * untouched when it refuses. The texts cover odd spacing, fields out of range, extra or missing
 * digits, trailing text, the limits of the year, and the hours around offset changes in several
 * zones.
 */
#include "velStoredDate.h"

#include "velGlobals.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// What wx's own parser makes of the text: whether it reads it, whether the format ends the
// text, and the instant.
struct velWxReading
{
    bool ok;
    bool whole;
    wxDateTime date;
};

// ParseFormat sets end to where reading stopped, so the whole text was read only when end reaches
// text.end().
velWxReading velWxParse(const wxString& text)
{
    wxDateTime date;
    wxString::const_iterator end;
    const bool ok = date.ParseFormat(text, velDateTimeFormat, &end);
    return {ok, ok && end == text.end(), date};
}

// Both readings, with trailing text and of the whole text, as wx reads it.
void velExpectAsWx(const wxString& text, const char* zone)
{
    const velWxReading expected = velWxParse(text);
    for (const bool wholeText : {false, true})
    {
        // In whole-text mode the parse must succeed only where wx both read the text and stopped
        // at its end.
        const bool ok = wholeText ? expected.whole : expected.ok;
        // A date unlike any in the table, so a refusal that still writes to date shows up as a
        // changed value.
        const wxDateTime untouched(1, wxDateTime::Feb, 2001, 3, 4, 5, 6);
        wxDateTime date = untouched;
        ASSERT_EQ(velParseStoredDateTime(text, &date, wholeText), ok)
            << text << " in " << zone << (wholeText ? ", whole" : "");
        if (ok)
            EXPECT_EQ(date.GetValue(), expected.date.GetValue()) << text << " in " << zone;
        else
            EXPECT_EQ(date.GetValue(), untouched.GetValue()) << text << " in " << zone;
    }
}

const char* const velZones[] = {
    "UTC",
    "Africa/Abidjan",
    "Europe/Paris",        // changes at 02:00 and 03:00
    "America/Sao_Paulo",   // changed at midnight
    "Australia/Lord_Howe", // changes by half an hour
    "Pacific/Apia",        // skipped 2011-12-30
    "America/St_Johns",    // half-hour offset
};

TEST(velStoredDate, ReadsEveryTextAsWxDoesInEveryZone)
{
    const std::vector<wxString> texts = {
        "2024-01-05 10:20:30:456", "2024-1-5 7:3:9:5", "2024-01-05  10:00:00:000",
        "2024-01-0510:00:00:000", "2024-01-05\t10:00:00:000", "2024-01-05 10:00:00:1234",
        "2024-01-05 10:00:00:000Z", "2024-03-31 01:59:59:999", "2024-03-31 02:30:00:000",
        "2024-03-31 03:00:00:000", "2024-10-27 02:30:00:000", "2024-10-27 03:00:00:000",
        "2018-11-04 00:30:00:000", "2018-11-04 01:00:00:000", "2019-02-16 23:30:00:000",
        "2011-12-29 23:59:59:999", "2011-12-30 12:00:00:000", "2011-12-31 00:00:00:000",
        "2024-04-07 01:45:00:000", "2024-10-06 02:15:00:000", "1970-01-01 00:30:00:000",
        "1970-01-02 00:00:00:000", "1969-12-31 23:00:00:000", "2037-12-31 23:59:59:999",
        "2038-01-19 03:14:08:000", "1900-01-01 00:00:00:000", "0000-01-01 00:00:00:000",
        "9999-12-31 23:59:59:999", "2024-02-29 10:00:00:000", "2023-02-29 10:00:00:000",
        "2024-04-31 10:00:00:000", "2024-13-01 10:00:00:000", "2024-00-10 10:00:00:000",
        "2024-01-00 10:00:00:000", "2024-01-01 24:00:00:000", "2024-01-01 23:60:00:000",
        "2024-01-01 23:59:60:000", "2024-01-01 23:59:61:000", "2024-01-01 23:59:62:000",
        "2024-12-31 23:59:60:000", "2024-01-05 10:00:00", "2024-01-05 10:00:00:",
        "", "garbage", " 2024-01-05 10:00:00:000", "02024-01-05 10:00:00:000",
        "2024-01-05T10:00:00:000", "2024-01-05 10:00:00:000 ", "2024-01-05 10:00:00:00",
        "2024-01-05 10:00:00:0001", "2024-01-05 10:00:00:000 suite", wxString::FromUTF8("\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92"
                                                      "\xef\xbc\x94-01-05 10:00:00:000"),
        wxString::FromUTF8("2024-01-05\xc2\xa0" "10:00:00:000"),
    };
    for (const char* zone : velZones)
    {
        // Each zone is set for the length of its texts only, so local times are read in that zone.
        velTimeZoneScope scope(zone);
        for (const wxString& text : texts)
            velExpectAsWx(text, zone);
    }
}

// Compares every day of 2018 and of leap year 2024 at the times around midnight and 01:00 to
// 03:00, where these three zones change their offsets.
TEST(velStoredDate, EveryDayOfAYearWithItsChangesOfOffset)
{
    const char* const times[] = {"00:00:00:000", "00:59:59:999", "01:30:00:000", "02:30:15:007",
                                 "03:00:00:000", "12:00:00:000", "23:59:59:999"};
    for (const char* zone : {"Europe/Paris", "America/Sao_Paulo", "Australia/Lord_Howe"})
    {
        velTimeZoneScope scope(zone);
        for (const int year : {2018, 2024})
        {
            wxDateTime day(1, wxDateTime::Jan, year);
            // Adds one calendar day at a time until the year changes, giving 365 days for 2018 and
            // 366 for 2024.
            for (; day.GetYear() == year; day += wxDateSpan::Day())
                for (const char* time : times)
                    velExpectAsWx(day.Format("%Y-%m-%d ") + time, zone);
        }
    }
}
} // namespace
