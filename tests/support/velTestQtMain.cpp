// Main of the tests of Qt windows: Qt's offscreen platform (no display needed), wx base started,
// the C locale.
#include "velTestAssert.h"
#include "velTestEnv.h"
#include "velToolkitLeaks.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <wx/init.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    velPinTestEnvironment();
    const velTestHome home; // outlives both toolkits, which may write settings as they end
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    QApplication qtApp(argc, argv);
    std::setlocale(LC_ALL, "C");
    velInstallTestAssertHandler();
    return RUN_ALL_TESTS();
}
