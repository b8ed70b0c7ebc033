// The Qt side of start-up: the Qt application object with the program's tray icon, and the
// preparation of the Qt side (names, interface language, working folder).
#pragma once

#include <QApplication>
#include <QString>

class QNetworkReply;
class QSystemTrayIcon;

class velQApplication : public QApplication
{
    Q_OBJECT

public:
    /// Builds the Qt application and shows the tray icon "a.png" of the application folder
    /// (without an image when the file is missing); the same image becomes the window icon.
    velQApplication(int& argc, char** argv);
    ~velQApplication() override;

    /// A tray balloon titled with the application name; a log message without a tray icon.
    void msg(const QString& text);
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }

public Q_SLOTS:
    /// Shows what is wrong with a server's plain answer, then ends the Qt event loop.
    void requestFinished(QNetworkReply* reply);
    /// Shows what is wrong with a server's plain answer.
    void companyCreated(QNetworkReply* reply);

private:
    QSystemTrayIcon* m_trayIcon = nullptr;
};

/// The Qt side: creates the Qt application object (never deleted), names the organisation and
/// the application, chooses the interface language and makes the program folder the working
/// folder. Does nothing when the first argument is "client".
void initQt(int& argc, char** argv);
/// Makes the folder the working folder; on failure says so in a message box and goes on.
void changeWorkingDirectory(const QString& folder);
