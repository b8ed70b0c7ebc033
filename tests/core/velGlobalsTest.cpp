/*
 * Checks the layout sizes computed from two screen widths and the values the program's globals
 * hold at start, before anything sets them.
 */
#include "velGlobals.h"
#include "velPeriodDates.h"

#include <gtest/gtest.h>

namespace
{
TEST(velScreenSizes, FollowTheScreenWidth)
{
    struct Case
    {
        int width;
        int sash, number, amount, label;
    };
    // Each row pairs a screen width with its expected sizes; the navigation and journal sashes
    // both take the row's one sash value.
    const Case cases[] = {
        {1366, 270, 68, 88, 478},
        {1920, 380, 96, 124, 672},
    };
    for (const auto& c : cases)
    {
        const velScreenSizes s = velComputeScreenSizes(c.width);
        EXPECT_EQ(s.navigationSash, c.sash) << c.width;
        EXPECT_EQ(s.journalSash, c.sash) << c.width;
        EXPECT_EQ(s.numberColumnWidth, c.number) << c.width;
        EXPECT_EQ(s.amountColumnWidth, c.amount) << c.width;
        EXPECT_EQ(s.labelColumnWidth, c.label) << c.width;
    }
}

TEST(velGlobals, StartValues)
{
    EXPECT_EQ(velAppName, "Norsalis");
    EXPECT_EQ(velDefaultLanguage, "en_US");
    EXPECT_EQ(velSkin, "default_skin");
    EXPECT_EQ(velNumberFormat, "%.15g");
    EXPECT_EQ(velDateTimeFormat, "%Y-%m-%d %H:%M:%S:%l");
    EXPECT_EQ(velExecutableName, "vivovovorove");
    // The configuration document holds no tree yet but already carries its file encoding.
    EXPECT_FALSE(velConfigDocument.IsOk());
    EXPECT_EQ(velConfigDocument.GetFileEncoding(), "UTF-8");
    EXPECT_TRUE(velStartTime.IsValid());
    // The start time equals exactly what the user limit date gives.
    EXPECT_EQ(velStartTime, velUserLimitDate());
}
} // namespace
