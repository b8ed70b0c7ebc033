// The working date, the exercises it fixes and the dates a user may choose, in two time zones.
#include "velPeriodDates.h"
#include "velPeriodForTests.h"

#include "velConvert.h"
#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTranslate.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <cstring>

namespace
{
const char* const velZones[] = {"UTC", "Europe/Paris"};

wxDateTime velAt(const char* text)
{
    return velStringToDate(text);
}

wxString velText(const wxDateTime& date)
{
    return velDateTimeToString(date);
}

// Keeps every period value of the process as it was before the test, and starts without an
// exercise year, so that the first period set is a new year.
class velPeriod : public testing::Test
{
protected:
    void SetUp() override
    {
        velPeriodValues none = velCurrentPeriodValues();
        none.currentExercise.clear();
        none.previousExercise.clear();
        none.previousExercise2.clear();
        none.exerciseMonths = 20;
        velSetPeriodForTests(none);
    }

    // The period of the given moment's day, set unchecked as the program's start sets it.
    static velPeriodChange setWorkingDate(const wxDateTime& date, const wxDateTime& opening)
    {
        return velApplyPeriod(velPeriodCause::StartUp, velTodaysPeriod(date),
                              velOpeningBalance(opening));
    }
    // The end chosen alone, then the start chosen alone, as the pickers give them.
    static velPeriodChange chooseEnd(const wxDateTime& date, const wxDateTime& opening)
    {
        return velApplyPeriod(velPeriodCause::Chosen, {wxDateTime(), date},
                              velOpeningBalance(opening));
    }
    static velPeriodChange chooseStart(const wxDateTime& date, const wxDateTime& opening)
    {
        return velApplyPeriod(velPeriodCause::Chosen, {date, wxDateTime()},
                              velOpeningBalance(opening));
    }

    velSavedPeriod m_saved;
    velTestLog log;
};

TEST(velEndOfDay, IsTheDaysLastMillisecond)
{
    EXPECT_EQ(velText(velEndOfDay(velAt("2024-02-29 08:30:00:000"))), "2024-02-29 23:59:59:999");
    EXPECT_FALSE(velEndOfDay(wxDateTime()).IsValid());
}

// An exercise runs to the end of its year; its length is its calendar months, the month it
// starts in counted whole, whatever the day and the time of day of its start.
TEST_F(velPeriod, TheExercisesLengthIsItsCalendarMonths)
{
    struct Case
    {
        const char* start;
        int year;
        int months;
    };
    const Case cases[] = {
        {"2025-01-01 00:00:00:000", 2025, 12},
        {"2025-01-01 23:00:00:000", 2025, 12}, // an opening balance is held at 23:00
        {"2025-02-01 23:00:00:000", 2025, 11},
        {"2025-03-01 00:00:00:000", 2025, 10},
        {"2025-03-01 23:00:00:000", 2025, 10},
        {"2025-03-31 23:59:59:999", 2025, 10},
        {"2025-06-15 23:00:00:000", 2025, 7},
        {"2025-07-01 23:00:00:000", 2025, 6},
        {"2025-12-31 23:00:00:000", 2025, 1},
        {"2024-02-29 23:00:00:000", 2024, 11}, // leap day
        {"2026-01-01 00:00:00:000", 2025, 0},  // after the year
    };
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        for (const Case& c : cases)
            EXPECT_EQ(velExerciseLengthMonths(velAt(c.start), c.year), c.months)
                << zone << ": " << c.start << " to the end of " << c.year;
    }
    EXPECT_EQ(velExerciseLengthMonths(wxDateTime(), 2025), 0);
}

TEST_F(velPeriod, WorkingDateDerivesTheThreeExercises)
{
    struct Case
    {
        const char* date;
        const char* openingBalance; // "" without a module
        const char* start;
        int months;
    };
    const Case cases[] = {
        // An opening balance of an earlier year does not move the exercise's start.
        {"2013-03-15 10:00:00:000", "2012-01-01 23:00:00:000", "2013-01-01 00:00:00:000", 12},
        {"2013-03-15 10:00:00:000", "", "2013-01-01 00:00:00:000", 12},
        // One in the same year does; the length counts from its month.
        {"2013-09-10 00:00:00:000", "2013-07-01 23:00:00:000", "2013-07-01 23:00:00:000", 6},
        {"2013-09-10 00:00:00:000", "2013-03-01 23:00:00:000", "2013-03-01 23:00:00:000", 10},
        {"2013-09-10 00:00:00:000", "2013-02-01 23:00:00:000", "2013-02-01 23:00:00:000", 11},
        {"2013-01-02 00:00:00:000", "2013-01-01 23:00:00:000", "2013-01-01 23:00:00:000", 12},
        {"2013-12-31 23:59:59:999", "2014-01-01 23:00:00:000", "2013-01-01 00:00:00:000", 12},
    };
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        for (const Case& c : cases)
        {
            const wxDateTime date = velAt(c.date);
            const wxDateTime opening = *c.openingBalance ? velAt(c.openingBalance) : wxDateTime();
            setWorkingDate(date, opening);
            const std::string at = std::string(zone) + ": " + c.date + " / " + c.openingBalance;
            EXPECT_EQ(velUserLimitDate(), date) << at;
            EXPECT_EQ(velText(velExerciseStart()), c.start) << at;
            EXPECT_EQ(velText(velPreviousExerciseStart()), "2012-01-01 00:00:00:000") << at;
            EXPECT_EQ(velText(velPreviousExercise2Start()), "2011-01-01 00:00:00:000") << at;
            EXPECT_EQ(velCurrentExercise(), "2013") << at;
            EXPECT_EQ(velPreviousExercise(), "2012") << at;
            EXPECT_EQ(velPreviousExercise2(), "2011") << at;
            EXPECT_EQ(velExerciseMonths(), c.months) << at;
        }
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velPeriod, EndDateOnADayBeforeTheOpeningBalanceIsRefused)
{
    // Dates in the warning are written as the pickers show them.
    wxLocale locale;
    ASSERT_TRUE(locale.Init(wxLANGUAGE_ENGLISH_US, 0));
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        // As the window opens on 15 March 2013, before any module is there.
        ASSERT_TRUE(setWorkingDate(velAt("2013-03-15 10:00:00:000"), wxDateTime()).newYear);
        EXPECT_EQ(velText(velExerciseStart()), "2013-01-01 00:00:00:000");
        EXPECT_EQ(velExerciseMonths(), 12);

        const wxDateTime opening = velAt("2013-01-01 23:00:00:000");
        log.clear();
        EXPECT_FALSE(chooseEnd(velAt("2012-12-31 00:00:00:000"), opening).applied);
        EXPECT_EQ(log.records(),
                  (std::vector<velLogRecord>{
                      {wxLOG_Warning, "The date, you've entered (12/31/2012)is earlier than the "
                                      "first balance's one (01/01/2013). Please select a "
                                      "recent date."}}))
            << zone;
        EXPECT_EQ(velText(velUserLimitDate()), "2013-03-15 10:00:00:000") << zone;
        EXPECT_EQ(velText(velExerciseStart()), "2013-01-01 00:00:00:000") << zone;

        // The opening balance's own day is held at 23:00 while a picker gives 00:00: accepted,
        // the balance keeps its time.
        log.clear();
        velPeriodChange change = chooseEnd(velAt("2013-01-01 00:00:00:000"), opening);
        EXPECT_TRUE(change.applied && !change.newYear) << zone;
        EXPECT_TRUE(log.records().empty()) << zone;
        EXPECT_EQ(velText(velUserLimitDate()), "2013-01-01 00:00:00:000") << zone;
        EXPECT_EQ(velText(velExerciseStart()), "2013-01-01 23:00:00:000") << zone;
        EXPECT_EQ(velExerciseMonths(), 12) << zone;

        change = chooseEnd(velAt("2013-01-02 00:00:00:000"), opening);
        EXPECT_TRUE(change.applied && !change.newYear) << zone;
        EXPECT_TRUE(log.records().empty()) << zone;
        EXPECT_EQ(velText(velUserLimitDate()), "2013-01-02 00:00:00:000") << zone;
        EXPECT_EQ(velText(velExerciseStart()), "2013-01-01 23:00:00:000") << zone;
        // The same length as when the window opened.
        EXPECT_EQ(velExerciseMonths(), 12) << zone;

        change = chooseEnd(velAt("2014-02-03 00:00:00:000"), opening);
        EXPECT_TRUE(change.applied && change.newYear) << zone;
        EXPECT_EQ(velCurrentExercise(), "2014");
        EXPECT_EQ(velPreviousExercise2(), "2012");
        EXPECT_EQ(velText(velExerciseStart()), "2014-01-01 00:00:00:000");
        change = chooseEnd(velAt("2014-12-31 00:00:00:000"), opening);
        EXPECT_TRUE(change.applied && !change.newYear) << zone;
        // The next zone starts afresh.
        velSetPeriodValue(&velPeriodValues::currentExercise, wxString());
    }
}

TEST_F(velPeriod, StartDateOnADayBeforeTheOpeningBalanceIsRefused)
{
    // The warning in each language of the installation.
    // Its dates as the pickers show them in that language.
    struct Language
    {
        const char* code;
        wxLanguage language;
        const char* warning;
    };
    const Language languages[] = {
        {"fr_FR", wxLANGUAGE_FRENCH,
         "La date que vous avez choisie (31/12/2012) est antérieure à celle de la balance "
         "initiale (01/01/2013). Veuillez en choisir une plus récente."},
        {"en_US", wxLANGUAGE_ENGLISH_US,
         "The date you chose (12/31/2012) is earlier than that of the opening balance "
         "(01/01/2013). Please choose a more recent one."},
    };
    velCwdScope cwd;
    velValueScope<wxString> appDir(velAppDir, VEL_PROGRAM_DIR);
    velValueScope<wxString> language(velCurrentLanguage, velCurrentLanguage);
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        const wxDateTime opening = velAt("2013-01-01 23:00:00:000");
        velApplyPeriod(velPeriodCause::StartUp,
                       {velAt("2013-02-01 00:00:00:000"), velAt("2013-06-30 00:00:00:000")},
                       velOpeningBalance(opening));
        for (const Language& each : languages)
        {
            velCurrentLanguage = each.code;
            updateTranslations();
            wxLocale locale;
            ASSERT_TRUE(locale.Init(each.language, 0));
            log.clear();
            EXPECT_FALSE(chooseStart(velAt("2012-12-31 00:00:00:000"), opening).applied);
            EXPECT_EQ(log.texts(wxLOG_Warning),
                      (std::vector<wxString>{wxString::FromUTF8(each.warning)}))
                << zone << " " << each.code;
            EXPECT_EQ(velText(velUserStartDate()), "2013-02-01 00:00:00:000");
        }
        velTranslations.clear();

        log.clear();
        EXPECT_TRUE(chooseStart(velAt("2013-01-01 00:00:00:000"), opening).applied);
        EXPECT_EQ(velText(velUserStartDate()), "2013-01-01 00:00:00:000");
        EXPECT_TRUE(chooseStart(velAt("2013-01-02 00:00:00:000"), opening).applied);
        EXPECT_EQ(velText(velUserLimitDate()), "2013-06-30 00:00:00:000") << "the end stays";
        EXPECT_TRUE(chooseStart(velAt("2012-06-01 00:00:00:000"), wxDateTime()).applied);
        EXPECT_EQ(velText(velUserStartDate()), "2012-06-01 00:00:00:000");
        EXPECT_TRUE(log.records().empty()) << zone;
    }
}

// A run that cuts the working date (the management balances' year ends) gives the period's end
// back when it ends, but only while the working date is still the one it cut: a period set
// during the run stays.
TEST_F(velPeriod, ACutWorkingDateGivesTheEndBackOnlyWhileItIsStillCut)
{
    const wxDateTime end = velAt("2025-06-30 10:00:00:000");
    const wxDateTime yearEnd = velAt("2024-12-31 23:59:59:999");
    setWorkingDate(end, wxDateTime());
    {
        velWorkingDateCut cut;
        cut.cut(yearEnd);
        EXPECT_EQ(velUserLimitDate(), yearEnd);
        EXPECT_EQ(cut.periodEnd(), end);
        EXPECT_EQ(velText(velExerciseStart()), "2025-01-01 00:00:00:000") << "not touched";
    }
    EXPECT_EQ(velUserLimitDate(), end);

    const wxDateTime chosen = velAt("2025-09-30 00:00:00:000");
    {
        velWorkingDateCut cut;
        cut.cut(yearEnd);
        EXPECT_TRUE(chooseEnd(chosen, wxDateTime()).applied);
    }
    EXPECT_EQ(velUserLimitDate(), chosen);

    // restore() likewise; the end of the object's life then gives nothing back.
    {
        velWorkingDateCut cut;
        cut.cut(yearEnd);
        cut.restore();
        EXPECT_EQ(velUserLimitDate(), chosen);
        EXPECT_TRUE(chooseEnd(end, wxDateTime()).applied);
    }
    EXPECT_EQ(velUserLimitDate(), end);
    {
        velWorkingDateCut uncut;
        EXPECT_TRUE(chooseEnd(chosen, wxDateTime()).applied);
    }
    EXPECT_EQ(velUserLimitDate(), chosen);
    EXPECT_TRUE(log.records().empty());
}

// An entry dated before its opening balance would be neither shown nor posted: it takes the
// balance's moment, silently on the balance's own day, with a warning for an earlier day.
TEST_F(velPeriod, AnEntryTakesTheOpeningBalancesMomentUpToItsDay)
{
    struct Case
    {
        const char* date;
        const char* opening; // "" without a module
        const char* valueDate;
        const char* warning; // the dates as the pickers show them; "" when none
        const char* imported; // an imported entry's date, never warned
    };
    const Case cases[] = {
        {"2025-01-01 00:00:00:000", "2025-01-01 23:00:00:000", "2025-01-01 23:00:00:000", "",
         "2025-01-01 23:00:00:000"},
        {"2024-12-31 00:00:00:000", "2025-01-01 23:00:00:000", "2025-01-01 23:00:00:000",
         "The date, you've entered (12/31/2024)is earlier than the first balance's one "
         "(01/01/2025). The first balance's date has been retained for this journal entry.",
         "2024-12-31 00:00:00:000"},
        {"2025-01-01 23:30:00:000", "2025-01-01 23:00:00:000", "2025-01-01 23:30:00:000", "",
         "2025-01-01 23:30:00:000"},
        {"2025-01-02 00:00:00:000", "2025-01-01 23:00:00:000", "2025-01-02 00:00:00:000", "",
         "2025-01-02 00:00:00:000"},
        {"2024-12-31 00:00:00:000", "", "2024-12-31 00:00:00:000", "",
         "2024-12-31 00:00:00:000"},
    };
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        for (const Case& c : cases)
        {
            log.clear();
            const wxDateTime opening = *c.opening ? velAt(c.opening) : wxDateTime();
            EXPECT_EQ(velText(velEntryValueDate(velAt(c.date), opening)), c.valueDate)
                << zone << ": " << c.date;
            EXPECT_EQ(velText(velOpeningDayMoment(velAt(c.date), opening)), c.imported)
                << zone << ": " << c.date;
            EXPECT_EQ(log.texts(wxLOG_Warning),
                      *c.warning ? std::vector<wxString>{c.warning} : std::vector<wxString>())
                << zone << ": " << c.date;
        }
    }
}

// A new entry's day, whatever gives it: on the opening balance's day before its moment, that
// moment (a balance of 31 December keeps the entry in its year); from the moment on, the day
// itself; an earlier day kept, lifted silently, or lifted with the typed date's warning.
TEST_F(velPeriod, ANewEntryOnTheOpeningDayTakesTheBalancesMoment)
{
    struct Case
    {
        const char* date;
        const char* opening; // "" without a module
        const char* onItsDay; // the date of every way, the day not before the balance's
        bool early;           // the day comes before the balance's
    };
    const Case cases[] = {
        {"2025-01-01 00:00:00:000", "2025-01-01 23:00:00:000", "2025-01-01 23:00:00:000", false},
        {"2025-06-15 09:30:00:000", "2025-06-15 23:00:00:000", "2025-06-15 23:00:00:000", false},
        {"2024-12-31 00:00:00:000", "2024-12-31 23:00:00:000", "2024-12-31 23:00:00:000", false},
        {"2024-12-31 23:30:00:000", "2024-12-31 23:00:00:000", "2024-12-31 23:30:00:000", false},
        {"2025-01-01 00:00:00:000", "2024-12-31 23:00:00:000", "2025-01-01 00:00:00:000", false},
        {"2024-12-30 00:00:00:000", "2024-12-31 23:00:00:000", "", true},
        {"2024-12-30 00:00:00:000", "", "2024-12-30 00:00:00:000", false},
    };
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        for (const Case& c : cases)
        {
            const wxDateTime opening = *c.opening ? velAt(c.opening) : wxDateTime();
            const wxDateTime date = velAt(c.date);
            for (velEarlyEntryDay early : {velEarlyEntryDay::Kept, velEarlyEntryDay::Opening,
                                           velEarlyEntryDay::Warned})
            {
                log.clear();
                const wxString expected = !c.early                         ? c.onItsDay
                                          : early == velEarlyEntryDay::Kept ? c.date
                                                                            : c.opening;
                EXPECT_EQ(velText(velNewEntryDate(date, opening, early)), expected)
                    << zone << ": " << c.date << " by " << int(early);
                EXPECT_EQ(log.texts(wxLOG_Warning).size(),
                          c.early && early == velEarlyEntryDay::Warned ? 1u : 0u)
                    << zone << ": " << c.date << " by " << int(early);
            }
        }
    }
}

// A period lies within one exercise, its start not after its end: the date the user set stays,
// the other follows to its exercise's first or last day (00:00), never before the opening day.
TEST_F(velPeriod, ThePeriodKeepsWithinOneExercise)
{
    struct Case
    {
        const char* name;
        const char* start;
        const char* end;
        bool startSet;
        const char* opening; // "" without a module
        const char* followedStart;
        const char* followedEnd;
    };
    const char* const opening2025 = "2025-01-01 23:00:00:000";
    const Case cases[] = {
        {"start into an earlier year", "2025-01-01 00:00:00:000", "2026-12-16 09:41:07:312", true,
         opening2025, "2025-01-01 00:00:00:000", "2025-12-31 00:00:00:000"},
        {"start past the end", "2025-06-01 00:00:00:000", "2025-03-31 00:00:00:000", true,
         opening2025, "2025-06-01 00:00:00:000", "2025-12-31 00:00:00:000"},
        {"start into a later year", "2026-02-01 00:00:00:000", "2025-12-31 00:00:00:000", true,
         opening2025, "2026-02-01 00:00:00:000", "2026-12-31 00:00:00:000"},
        {"end before the start", "2025-03-01 00:00:00:000", "2025-01-31 00:00:00:000", false,
         opening2025, "2025-01-01 00:00:00:000", "2025-01-31 00:00:00:000"},
        {"end into a later year", "2025-12-01 00:00:00:000", "2026-01-31 00:00:00:000", false,
         opening2025, "2026-01-01 00:00:00:000", "2026-01-31 00:00:00:000"},
        {"end into an earlier year", "2026-03-01 00:00:00:000", "2025-11-30 00:00:00:000", false,
         opening2025, "2025-01-01 00:00:00:000", "2025-11-30 00:00:00:000"},
        {"not before the opening day", "2025-09-01 00:00:00:000", "2025-08-31 00:00:00:000",
         false, "2025-07-01 23:00:00:000", "2025-07-01 00:00:00:000", "2025-08-31 00:00:00:000"},
        {"without a module", "2025-09-01 00:00:00:000", "2025-08-31 00:00:00:000", false, "",
         "2025-01-01 00:00:00:000", "2025-08-31 00:00:00:000"},
        // Nothing to follow: the dates stay as set, time of day included.
        {"within the year", "2025-03-01 00:00:00:000", "2025-12-31 16:45:00:000", true,
         opening2025, "2025-03-01 00:00:00:000", "2025-12-31 16:45:00:000"},
        {"one day, a time of day", "2026-12-16 00:00:00:000", "2026-12-16 09:41:07:312", false,
         opening2025, "2026-12-16 00:00:00:000", "2026-12-16 09:41:07:312"},
        {"start on the end's day", "2025-05-05 00:00:00:000", "2025-05-05 00:00:00:000", true,
         opening2025, "2025-05-05 00:00:00:000", "2025-05-05 00:00:00:000"},
    };
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        for (const Case& c : cases)
        {
            const wxDateTime opening = *c.opening ? velAt(c.opening) : wxDateTime();
            const velPeriodBounds followed =
                velFollowPeriod({velAt(c.start), velAt(c.end)}, c.startSet, opening);
            EXPECT_EQ(velText(followed.start), c.followedStart) << zone << ": " << c.name;
            EXPECT_EQ(velText(followed.end), c.followedEnd) << zone << ": " << c.name;
            EXPECT_TRUE(velWithinOneExercise(followed.start, followed.end))
                << zone << ": " << c.name;
            const bool kept = !strcmp(c.start, c.followedStart) && !strcmp(c.end, c.followedEnd);
            EXPECT_EQ(velWithinOneExercise(velAt(c.start), velAt(c.end)), kept)
                << zone << ": " << c.name;
        }
    }
    EXPECT_TRUE(log.records().empty());
}

// Two dates chosen together are not made to follow: a pair that would be is refused whole,
// with one warning naming both dates as the pickers show them.
TEST_F(velPeriod, APairOutsideOneExerciseIsRefused)
{
    wxLocale locale;
    ASSERT_TRUE(locale.Init(wxLANGUAGE_ENGLISH_US, 0));
    struct Case
    {
        const char* start;
        const char* end;
        const char* warning; // "" when the pair is taken
    };
    const Case cases[] = {
        {"2025-12-01 00:00:00:000", "2026-01-31 00:00:00:000",
         "The period from 12/01/2025 to 01/31/2026 does not lie within one exercise: its two "
         "dates must be in the same year, the start not after the end."},
        {"2025-03-01 00:00:00:000", "2025-01-31 00:00:00:000",
         "The period from 03/01/2025 to 01/31/2025 does not lie within one exercise: its two "
         "dates must be in the same year, the start not after the end."},
        {"2025-01-01 00:00:00:000", "2025-12-31 00:00:00:000", ""},
        {"2025-05-05 00:00:00:000", "2025-05-05 00:00:00:000", ""},
    };
    for (const Case& c : cases)
    {
        log.clear();
        EXPECT_EQ(velRefusedPeriod(velAt(c.start), velAt(c.end)), *c.warning != 0) << c.start;
        EXPECT_EQ(log.texts(wxLOG_Warning),
                  *c.warning ? std::vector<wxString>{c.warning} : std::vector<wxString>())
            << c.start;
    }
}

// A new window keeps the period in force when the new document's books start on or before its
// start's day, else opens on today, as the program's start does; never before the opening day,
// always within one exercise; the exercises follow the new opening balance. It says nothing.
TEST_F(velPeriod, ANewWindowKeepsThePeriodUnlessItsBooksStartLater)
{
    struct Case
    {
        const char* name;
        const char* start; // the period in force
        const char* end;
        const char* opening; // "" without a module
        const char* now;
        const char* newStart;
        const char* newEnd;
        const char* exerciseStart;
    };
    const char* const now = "2026-12-16 09:41:07:312";
    const Case cases[] = {
        {"kept", "2025-01-01 00:00:00:000", "2025-12-31 00:00:00:000", "2025-01-01 23:00:00:000",
         now, "2025-01-01 00:00:00:000", "2025-12-31 00:00:00:000", "2025-01-01 23:00:00:000"},
        {"kept from the opening day", "2025-02-01 00:00:00:000", "2025-03-31 00:00:00:000",
         "2025-02-01 23:00:00:000", now, "2025-02-01 00:00:00:000", "2025-03-31 00:00:00:000",
         "2025-02-01 23:00:00:000"},
        {"books starting later", "2025-01-01 00:00:00:000", "2025-12-31 00:00:00:000",
         "2025-02-01 23:00:00:000", now, "2026-12-16 00:00:00:000", now,
         "2026-01-01 00:00:00:000"},
        {"books starting after today", "2025-01-01 00:00:00:000", "2025-12-31 00:00:00:000",
         "2027-03-01 23:00:00:000", now, "2027-03-01 00:00:00:000", "2027-12-31 00:00:00:000",
         "2027-03-01 23:00:00:000"},
        {"without a module", "2024-05-01 00:00:00:000", "2024-05-31 00:00:00:000", "", now,
         "2024-05-01 00:00:00:000", "2024-05-31 00:00:00:000", "2024-01-01 00:00:00:000"},
        // Started a moment before midnight on 31 December, opened just after it.
        {"across the year's midnight", "2025-12-31 00:00:00:000", "2025-12-31 23:59:59:999",
         "2025-01-01 23:00:00:000", "2026-01-01 00:00:01:000", "2025-12-31 00:00:00:000",
         "2025-12-31 23:59:59:999", "2025-01-01 23:00:00:000"},
    };
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        for (const Case& c : cases)
        {
            const std::string at = std::string(zone) + ": " + c.name;
            velPeriodValues period = velCurrentPeriodValues();
            period.userStartDate = velAt(c.start);
            period.userLimitDate = velAt(c.end);
            velSetPeriodForTests(period);
            const wxDateTime opening = *c.opening ? velAt(c.opening) : wxDateTime();
            const velPeriodChange change = velApplyPeriod(
                velPeriodCause::NewWindow, velTodaysPeriod(velAt(c.now)),
                velOpeningBalance(opening));
            EXPECT_TRUE(change.applied) << at;
            EXPECT_EQ(velText(velUserStartDate()), c.newStart) << at;
            EXPECT_EQ(velText(velUserLimitDate()), c.newEnd) << at;
            EXPECT_EQ(velText(velExerciseStart()), c.exerciseStart) << at;
            EXPECT_EQ(velCurrentExercise(), wxString::Format("%d", velUserLimitDate().GetYear()))
                << at;
        }
    }
    EXPECT_TRUE(log.records().empty());
}

// The program starts on today, both dates of one moment: a start a moment before midnight on
// 31 December gives a period of that day.
TEST_F(velPeriod, TheStartUpPeriodIsTodayOfOneMoment)
{
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        const wxDateTime moment = velAt("2025-12-31 23:59:59:999");
        EXPECT_TRUE(
            velApplyPeriod(velPeriodCause::StartUp, velTodaysPeriod(moment), velOpeningBalance())
                .applied);
        EXPECT_EQ(velText(velUserStartDate()), "2025-12-31 00:00:00:000") << zone;
        EXPECT_EQ(velUserLimitDate(), moment) << zone;
        EXPECT_EQ(velCurrentExercise(), "2025") << zone;
        EXPECT_EQ(velText(velExerciseStart()), "2025-01-01 00:00:00:000") << zone;
    }
    EXPECT_TRUE(log.records().empty());
}

// The opening balance moved after the period's start takes the start to its day; the end
// follows into that day's exercise when it is then before the start or in another year. An
// earlier balance moves no date. The exercises follow the balance.
TEST_F(velPeriod, AnOpeningBalanceMovedLaterTakesTheStartWithIt)
{
    struct Case
    {
        const char* name;
        const char* start;
        const char* end;
        const char* opening;
        const char* newStart;
        const char* newEnd;
        const char* exerciseStart;
    };
    const Case cases[] = {
        {"into the period", "2025-01-01 00:00:00:000", "2025-12-31 00:00:00:000",
         "2025-02-01 23:00:00:000", "2025-02-01 00:00:00:000", "2025-12-31 00:00:00:000",
         "2025-02-01 23:00:00:000"},
        {"past the end", "2025-01-01 00:00:00:000", "2025-01-31 00:00:00:000",
         "2025-02-01 23:00:00:000", "2025-02-01 00:00:00:000", "2025-12-31 00:00:00:000",
         "2025-02-01 23:00:00:000"},
        {"into the next year", "2025-01-01 00:00:00:000", "2025-06-30 00:00:00:000",
         "2026-03-01 23:00:00:000", "2026-03-01 00:00:00:000", "2026-12-31 00:00:00:000",
         "2026-03-01 23:00:00:000"},
        {"on the start's day", "2025-02-01 00:00:00:000", "2025-06-30 00:00:00:000",
         "2025-02-01 23:00:00:000", "2025-02-01 00:00:00:000", "2025-06-30 00:00:00:000",
         "2025-02-01 23:00:00:000"},
        {"earlier", "2025-03-01 00:00:00:000", "2025-06-30 00:00:00:000",
         "2024-12-01 23:00:00:000", "2025-03-01 00:00:00:000", "2025-06-30 00:00:00:000",
         "2025-01-01 00:00:00:000"},
    };
    for (const char* zone : velZones)
    {
        velTimeZoneScope timeZone(zone);
        for (const Case& c : cases)
        {
            const std::string at = std::string(zone) + ": " + c.name;
            velPeriodValues period = velCurrentPeriodValues();
            period.userStartDate = velAt(c.start);
            period.userLimitDate = velAt(c.end);
            velSetPeriodForTests(period);
            const velPeriodChange change =
                velApplyPeriod(velPeriodCause::OpeningMoved, {}, velOpeningBalance(velAt(c.opening)));
            EXPECT_TRUE(change.applied) << at;
            EXPECT_EQ(change.startMoved, strcmp(c.start, c.newStart) != 0) << at;
            EXPECT_EQ(velText(velUserStartDate()), c.newStart) << at;
            EXPECT_EQ(velText(velUserLimitDate()), c.newEnd) << at;
            EXPECT_EQ(velText(velExerciseStart()), c.exerciseStart) << at;
        }
    }
    EXPECT_TRUE(log.records().empty());
}
} // namespace
