// What an opening balance answers about its moment: the exercise whose start it is, whether
// the books hold an exercise's start, the lists its lines are filed in, the exercise's start
// and length, and the moment a day on its own day takes.
#include "velOpeningBalance.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"

#include "velConvert.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace
{
wxDateTime velAt(const char* text)
{
    return velStringToDate(text);
}

wxString velText(const wxDateTime& date)
{
    return velDateTimeToString(date);
}

// The opening of a "balance" element dated that day, with those lines.
velOpeningBalance velReadOpening(const char* day, const char* lines)
{
    wxStringInputStream text(wxString("<balance date='") + day +
                             " 00:00:00:000' realisation='true'>" + lines + "</balance>");
    wxXmlDocument document(text);
    return velOpeningBalance::read(*document.GetRoot());
}

const char* const velSheetLines =
    "<debit num='5211' solde='1000000'/><credit num='1013' solde='1000000'/>";
const char* const velTakeoverLines =
    "<debit num='5211' solde='1000000'/><debit num='6011' solde='300000'/>"
    "<credit num='1013' solde='800000'/><credit num='7011' solde='500000'/>";

// Each opening, its answers, and the exercise 2025 as the period derives it.
TEST(velOpeningBalance, AnswersForEachKindOfOpening)
{
    velSavedPeriod saved;
    velTestLog log;
    using L = velAccountLists;
    const struct
    {
        const char* what;
        const char* day;
        const char* lines;
        bool takeover;
        int opened;              // the exercise whose start it is
        bool holds2024, holds2025, holds2026;
        const char* filed;       // the moment its lines are filed by
        L::ListSet lists2025;    // the lists of exercise 2025 they go to
        const char* start2025;   // exercise 2025's start, and its length in months
        int months2025;
    } cases[] = {
        {"on the first day", "2025-01-01", velSheetLines, false, 2025, false, true, true,
         "2024-12-31 23:00:00:000", L::ListSet(L::bit(L::before) | L::bit(L::old)), "2025-01-01 23:00:00:000",
         12},
        {"within the year", "2025-06-15", velSheetLines, false, 2025, false, true, true,
         "2024-12-31 23:00:00:000", L::ListSet(L::bit(L::before) | L::bit(L::old)), "2025-06-15 23:00:00:000", 7},
        {"on 31 December of the year before", "2024-12-31", velSheetLines, false, 2025, false,
         true, true, "2024-12-31 23:00:00:000", L::ListSet(L::bit(L::before) | L::bit(L::old)),
         "2025-01-01 00:00:00:000", 12},
        {"within the year with classes 6 to 8", "2025-06-30", velTakeoverLines, true, 0, false,
         false, true, "2025-06-30 23:00:00:000", L::bit(L::current), "2025-01-01 00:00:00:000",
         12},
    };
    for (const auto& c : cases)
    {
        const velOpeningBalance opening = velReadOpening(c.day, c.lines);
        const wxString moment = wxString(c.day) + " 23:00:00:000";
        EXPECT_EQ(velText(opening.moment()), moment) << c.what;
        EXPECT_EQ(opening.takesOver(), c.takeover) << c.what;
        EXPECT_EQ(opening.openedExercise(), c.opened) << c.what;
        EXPECT_EQ(opening.holdsExerciseStart(2024), c.holds2024) << c.what;
        EXPECT_EQ(opening.holdsExerciseStart(2025), c.holds2025) << c.what;
        EXPECT_EQ(opening.holdsExerciseStart(2026), c.holds2026) << c.what;
        EXPECT_EQ(velText(opening.filingMoment()), c.filed) << c.what;

        ASSERT_TRUE(velApplyPeriod(velPeriodCause::Chosen,
                                   {velAt("2025-12-01 00:00:00:000"),
                                    velAt("2025-12-31 00:00:00:000")},
                                   opening)
                        .applied)
            << c.what;
        EXPECT_EQ(opening.lists(), c.lists2025) << c.what;
        EXPECT_EQ(velText(velExerciseStart()), c.start2025) << c.what;
        EXPECT_EQ(velExerciseMonths(), c.months2025) << c.what;
        EXPECT_EQ(velText(velPreviousExerciseStart()), "2024-01-01 00:00:00:000") << c.what;

        // In the next exercise its lines are the position before N, and N-1's for the
        // exercise it opens.
        ASSERT_TRUE(velApplyPeriod(velPeriodCause::Chosen,
                                   {velAt("2026-12-01 00:00:00:000"),
                                    velAt("2026-12-31 00:00:00:000")},
                                   opening)
                        .applied);
        EXPECT_NE(opening.lists() & L::bit(L::before), 0) << c.what;
        EXPECT_EQ((opening.lists() & L::bit(L::oldBefore)) != 0, !c.takeover) << c.what;
        EXPECT_EQ(velExerciseMonths(), 12) << c.what;

        // A day on the opening's day takes its moment, so that it counts; other days stay.
        const wxDateTime day = opening.moment().GetDateOnly();
        EXPECT_EQ(velText(opening.dayMoment(day)), moment) << c.what;
        EXPECT_TRUE(opening.counts(opening.dayMoment(day))) << c.what;
        EXPECT_EQ(velText(velOpeningDayMoment(day, opening.moment())), moment) << c.what;
        const wxDateTime before = day - wxTimeSpan::Minute();
        EXPECT_EQ(velText(opening.dayMoment(before)), velText(before)) << c.what;
        EXPECT_FALSE(opening.counts(before)) << c.what;
        const wxDateTime next = day + wxDateSpan::Day();
        EXPECT_EQ(velText(opening.dayMoment(next)), velText(next)) << c.what;
    }
}

// Without a readable date nothing is known against an exercise: every start counts as held and
// the lines are filed by the moment given.
TEST(velOpeningBalance, WithoutAMomentEveryStartIsHeld)
{
    const velOpeningBalance none;
    EXPECT_EQ(none.openedExercise(), 0);
    EXPECT_TRUE(none.holdsExerciseStart(1999));
    EXPECT_FALSE(none.filingMoment().IsValid());
    EXPECT_TRUE(none.counts(velAt("1999-01-01 00:00:00:000")));
    EXPECT_EQ(velText(none.exerciseStart(2025)), "2025-01-01 00:00:00:000");
}
} // namespace
