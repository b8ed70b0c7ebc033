// The process entry: the Qt side first, then the wx side, on one thread.
#include "velGlobals.h"
#include "velProjectApp.h"

#include <QApplication>

// The application-creation hook that wxEntry calls.
wxIMPLEMENT_APP_NO_MAIN(velProjectApp);

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QString::fromUtf8(velAppName.utf8_str().data()));
    QApplication::setApplicationName(QString::fromUtf8(velAppName.utf8_str().data()));
    return wxEntry(argc, argv);
}
