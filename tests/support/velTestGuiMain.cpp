// Main of the tests that need a display: the Qt application object first, then a wx
// application, both on this thread, as the program starts them.
#include "velTestAssert.h"
#include "velTestEnv.h"
#include "velToolkitLeaks.h"
#include "velWxStart.h"
#include "webview_chromium3.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

int main(int argc, char** argv)
{
    velPinTestEnvironment();
    const velTestHome home; // outlives both toolkits, which may write settings as they end
    testing::InitGoogleTest(&argc, argv);
    // ctest lists the tests without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // No accessibility bridge: the tests need none, and it keeps its allocations to the end.
    setenv("NO_AT_BRIDGE", "1", 0);
    QApplication qtApp(argc, argv);
    if (!velStartWx(argc, argv))
        return 2;
    velInstallTestAssertHandler();
    // The web-view back-ends, registered at start as the program does: report pages use them.
    velRegisterWebViewBackends();
    const int result = RUN_ALL_TESTS();
    velStopWx();
    return result;
}
