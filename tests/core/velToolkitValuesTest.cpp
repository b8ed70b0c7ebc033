#include "velGlobals.h"
#include "velProjectApp.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

namespace
{
// Run under Xvfb with a 1366-pixel screen.
TEST(velToolkitValues, ComeFromTheStartedToolkits)
{
    velInitToolkitValues();
    EXPECT_EQ(velScreenWidth, 1366);
    EXPECT_EQ(velNavigationSash, 270);
    EXPECT_EQ(velLabelColumnWidth, 478);
    EXPECT_FALSE(velCurrentLanguage.empty());
    EXPECT_NE(wxLocale::FindLanguageInfo(velCurrentLanguage), nullptr) << velCurrentLanguage;
}
} // namespace
