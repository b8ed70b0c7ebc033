// The exercises derived from the working date and the opening-balance date.
#include "velPeriodDates.h"

#include "velConvert.h"
#include "velGlobals.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>

namespace
{
TEST(velDeriveExerciseStarts, FollowsTheWorkingYearAndAnOpeningOfThatYear)
{
    velValueScope<wxDateTime> limit(velUserLimitDate, velStringToDate("2013-03-15 10:00:00:000"));
    velValueScope<wxDateTime> n(velExerciseStart, wxDateTime());
    velValueScope<wxDateTime> n1(velPreviousExerciseStart, wxDateTime());
    velValueScope<wxDateTime> n2(velPreviousExercise2Start, wxDateTime());
    velValueScope<wxString> years(velCurrentExercise, wxString());
    velValueScope<double> months(velExerciseMonths, 0.0);
    struct Case
    {
        const char* opening;
        const char* exerciseStart;
        double months;
    } cases[] = {
        {"", "2013-01-01 00:00:00:000", 12.0},                      // no opening balance yet
        {"2012-01-01 23:00:00:000", "2013-01-01 00:00:00:000", 12.0}, // another year
        {"2013-07-01 23:00:00:000", "2013-07-01 23:00:00:000", 6.0},
        {"2013-01-01 23:00:00:000", "2013-01-01 23:00:00:000", 12.0},
    };
    for (const Case& c : cases)
    {
        velDeriveExerciseStarts(c.opening[0] ? velStringToDate(c.opening) : wxDateTime());
        velSetExerciseYears();
        EXPECT_EQ(velDateTimeToString(velExerciseStart), c.exerciseStart) << c.opening;
        EXPECT_EQ(velDateTimeToString(velPreviousExerciseStart), "2012-01-01 00:00:00:000");
        EXPECT_EQ(velDateTimeToString(velPreviousExercise2Start), "2011-01-01 00:00:00:000");
        EXPECT_EQ(velCurrentExercise, "2013");
        EXPECT_EQ(velPreviousExercise, "2012");
        EXPECT_EQ(velPreviousExercise2, "2011");
        EXPECT_DOUBLE_EQ(velExerciseMonths, c.months) << c.opening;
    }
}

TEST(velEndOfDay, IsTheDaysLastMillisecond)
{
    EXPECT_EQ(velDateTimeToString(velEndOfDay(velStringToDate("2024-02-29 08:30:00:000"))),
              "2024-02-29 23:59:59:999");
    EXPECT_FALSE(velEndOfDay(wxDateTime()).IsValid());
}
} // namespace
