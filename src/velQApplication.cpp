/*
 * Sets up the Qt side of the program: one application object with a tray icon, the organisation
 * and application names that Qt settings are stored under, the interface language and the working
 * directory. initQt creates the object; for the client way in it stops there. Otherwise it sets
 * the settings identity before it builds a QSettings, so the stored language is read from the
 * right store. The network reply slots pass the server's answer through velServerAnswerProblem and
 * show any problem in a message box. requestFinished then also ends the Qt loop, while
 * companyCreated leaves it running.
 */
#include "velQApplication.h"

#include "velClientConfig.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velStartup.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkReply>
#include <QSettings>
#include <QSystemTrayIcon>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstring>

namespace
{
// The maker's web domain, given to Qt with the organisation name.
const char* const velOrganisationDomain = "norsalis.org";
// Qt settings key of the interface language.
const char* const velQtKeyLanguage = "lang";

// Only a reply without a transport error has its body read. With an error, the body stays empty
// and the error text is what velServerAnswerProblem judges. An empty problem shows nothing.
void velShowAnswerProblem(QNetworkReply* reply)
{
    const QString error = reply->error() == QNetworkReply::NoError ? QString()
                                                                    : reply->errorString();
    const QString answer = error.isEmpty() ? QString::fromUtf8(reply->readAll()) : QString();
    const QString problem = velServerAnswerProblem(error, answer);
    if (problem.isEmpty())
        return;
    QMessageBox box;
    box.setText(problem);
    box.exec();
}
} // namespace

velQApplication::velQApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    const QIcon icon(applicationDirPath() + QDir::separator() + QStringLiteral("a.png"));
    // The tray object is made even when the image fails to load, so the destructor and msg can
    // always use it; it is only shown when there is an image.
    m_trayIcon = new QSystemTrayIcon(icon);
    // Without an image there is nothing to show in the tray.
    if (!icon.isNull())
    {
        m_trayIcon->show();
        setWindowIcon(icon);
    }
}

velQApplication::~velQApplication()
{
    m_trayIcon->hide();
    delete m_trayIcon;
}

void velQApplication::msg(const QString& text)
{
    if (m_trayIcon)
        m_trayIcon->showMessage(velWxStringToQString(velAppName), text, QSystemTrayIcon::Information, 10000);
    else
        wxLogMessage("%s", velQStringToWxString(text));
}

void velQApplication::requestFinished(QNetworkReply* reply)
{
    velShowAnswerProblem(reply);
    // quit comes after the message box, whose exec blocks until the user closes it, so the loop
    // ends only once the problem has been read.
    quit();
}

void velQApplication::companyCreated(QNetworkReply* reply)
{
    velShowAnswerProblem(reply);
}

void initQt(int& argc, char** argv)
{
    new velQApplication(argc, argv);
    // The web ERP way in needs only the object, for its downloads.
    if (velWayInOf(argc, argv) == velWayIn::client)
        return;
    // Only the wizard decides when the Qt loop ends, never its last window's closing.
    QApplication::setQuitOnLastWindowClosed(false);
    // These names must be set before the QSettings() below is built, because a default-constructed
    // QSettings takes its store from them.
    QCoreApplication::setOrganizationName(velWxStringToQString(velAppName));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(velOrganisationDomain));
    QCoreApplication::setApplicationName(velWxStringToQString(velAppName));

    // The language is taken from the stored setting, then from the system's language, then from
    // the built-in default; each empty result passes to the next step.
    velCurrentLanguage = velQStringToWxString(QSettings().value(QString::fromLatin1(velQtKeyLanguage))
                                       .toString());
    if (velCurrentLanguage.empty())
        velCurrentLanguage = velSystemLanguageName();
    if (velCurrentLanguage.empty())
        velCurrentLanguage = velDefaultLanguage;

    const QString folder = QCoreApplication::applicationDirPath();
    velAppDir = velQStringToWxString(QDir::toNativeSeparators(folder));
    // From here on, relative paths resolve against the program's folder.
    changeWorkingDirectory(folder);
    QLocale::setDefault(QLocale(velWxStringToQString(velCurrentLanguage)));
}

void changeWorkingDirectory(const QString& folder)
{
    if (QDir::setCurrent(folder))
        return;
    QMessageBox box;
    box.setText(QString::fromUtf8("Impossible de changer le repertoire courrant pour .") + folder);
    box.exec();
}
