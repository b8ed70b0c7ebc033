// Main of the headless tests: wx base started, no display, the C locale.
#include "velTestAssert.h"
#include "velTestEnv.h"
#include "velToolkitLeaks.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <clocale>
#include <ctime>

int main(int argc, char** argv)
{
    velPinTestEnvironment();
    const velTestHome home; // outlives the toolkit, which may write settings as it ends
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    testing::InitGoogleTest(&argc, argv);
    velInstallTestAssertHandler();
    return RUN_ALL_TESTS();
}
