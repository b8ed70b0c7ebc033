#include "velGlobals.h"
#include "velProjectApp.h"

#include <gtest/gtest.h>

namespace
{
// Run under Xvfb with a 1366-pixel screen.
TEST(velToolkitValues, ComeFromTheStartedToolkits)
{
    velInitToolkitValues();
    EXPECT_EQ(velScreenWidth, 1366);
    EXPECT_EQ(velNavigationSash, 270);
    EXPECT_EQ(velLabelColumnWidth, 478);
}
} // namespace
