// The built program run as a user runs it, under the test's X display: windows are found and
// driven with xdotool and closed as a window manager closes them; the processes it starts are
// found under its home folder and ended by their ids.
#include "velDocumentFile.h"
#include "velGlobals.h"
#include "velInstance.h"
#include "velTestEnv.h"
#include "velX11Window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <functional>
#include <map>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const wxString velProgramDir = VEL_PROGRAM_DIR;
const int velWaitMs = 60000; // generous: the first start of the toolkits under Xvfb is slow

// Runs the Qt events (a test server serves while the program runs) for a while.
void velPump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString velXdotool(const QStringList& args)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    xdotool.waitForFinished(10000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// A POSIX extended regular expression matching the text literally.
QString velLiteral(const QString& text)
{
    QString pattern;
    for (const QChar c : text)
    {
        if (QStringLiteral(".[]{}()\\*+?^$|").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

struct velWindow
{
    QString id;
    QString name;
};

// Visible windows of the process whose name matches the extended regular expression.
std::vector<velWindow> velFindWindows(qint64 pid, const QString& pattern)
{
    std::vector<velWindow> found;
    for (const velX11Window& window : velWindowsOf(pid, pattern.toStdString(), true))
        found.push_back({QString::number(window.id), QString::fromStdString(window.name)});
    return found;
}

bool velCloseWindow(const QString& id)
{
    return velSendWindowClose(id.toULong());
}

QByteArray velProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the process has ended (a zombie whose parent is gone counts as ended).
bool velProcessEnded(qint64 pid)
{
    const QByteArray stat = velProcFile(pid, "stat");
    const int end = stat.lastIndexOf(')');
    return stat.isEmpty() || (end > 0 && stat.mid(end + 2, 1) == "Z");
}

// The running processes of the executable whose HOME is the folder, with their arguments.
std::map<qint64, QStringList> velProcessesOf(const QString& executable, const QString& home)
{
    std::map<qint64, QStringList> found;
    const QByteArray homeVar = "HOME=" + home.toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
    {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || velProcessEnded(pid) ||
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != executable ||
            !velProcFile(pid, "environ").split('\0').contains(homeVar))
            continue;
        QStringList args;
        for (const QByteArray& arg : velProcFile(pid, "cmdline").split('\0'))
            args << QString::fromUtf8(arg);
        while (!args.isEmpty() && args.last().isEmpty())
            args.removeLast();
        if (!args.isEmpty())
            args.removeFirst();
        found[pid] = args;
    }
    return found;
}

// Ends the process by its id: asked first, killed when it does not end in time.
void velEndProcess(qint64 pid)
{
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && !velProcessEnded(pid))
        velPump(100);
    if (!velProcessEnded(pid))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

// The process's descendants whose name starts with the text.
std::vector<qint64> velDescendantsNamed(qint64 pid, const QByteArray& name)
{
    std::map<qint64, qint64> parents;
    std::map<qint64, QByteArray> names;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
    {
        bool number = false;
        const qint64 each = entry.toLongLong(&number);
        const QByteArray stat = number ? velProcFile(each, "stat") : QByteArray();
        // pid (name) state parent ...: the name may hold blanks, its ')' is the last one.
        const int open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        names[each] = stat.mid(open + 1, close - open - 1);
        parents[each] = stat.mid(close + 2).split(' ').value(1).toLongLong();
    }
    std::vector<qint64> found;
    for (const auto& [each, itsName] : names)
        if (itsName.startsWith(name))
            for (qint64 up = parents[each]; up > 1; up = parents[up])
                if (up == pid)
                {
                    found.push_back(each);
                    break;
                }
    return found;
}

// One run of the program with a home folder of its own (settings, locks).
class velProgramRun : public testing::Test
{
protected:
    velScratchDir dir;
    QProcess program;

    void SetUp() override
    {
        wxMkdir(dir.path() + "/home");
        wxMkdir(dir.path() + "/run", 0700);
    }

    void TearDown() override
    {
        // The processes the program started, then the program itself.
        for (const auto& process : furtherProcesses())
            velEndProcess(process.first);
        if (program.state() != QProcess::NotRunning)
        {
            program.kill();
            program.waitForFinished(10000);
        }
    }

    void writeSetting(const std::string& line)
    {
        dir.write("home/.config/Norsalis/settings.conf", line + "\n");
    }

    void start(const QStringList& args, const wxString& folder = wxString())
    {
        if (!folder.empty())
            program.setWorkingDirectory(QString::fromUtf8(folder.utf8_str()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home());
        env.insert("XDG_RUNTIME_DIR", QString::fromUtf8((dir.path() + "/run").utf8_str()));
        env.remove("XDG_CONFIG_HOME");
        env.remove("QT_QPA_PLATFORM");
        // The program's language and model folder follow the locale: English, as the tests expect.
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("LANG", "C.UTF-8");
        env.insert("LANGUAGE", "");
        env.insert("GSETTINGS_BACKEND", "memory");
        env.insert("NO_AT_BRIDGE", "1");
        env.remove("GST_REGISTRY_DISABLE");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QString::fromUtf8((velProgramDir + "/vivovovorove").utf8_str()), args);
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    /// The first window whose name is exactly the text; empty when none came in time.
    velWindow waitForWindow(const QString& name, int waitMs = velWaitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < waitMs && program.state() == QProcess::Running)
        {
            for (const velWindow& window : velFindWindows(program.processId(), velLiteral(name)))
                if (window.name == name)
                    return window;
            velPump(200);
        }
        return {};
    }

    /// Gives the window the keyboard and sends it keys (xdotool key names).
    void press(const velWindow& window, const QStringList& keys)
    {
        velXdotool({"windowfocus", "--sync", window.id});
        velPump(300);
        for (const QString& key : keys)
        {
            velXdotool({"key", key});
            velPump(200);
        }
    }

    void type(const velWindow& window, const QString& text)
    {
        velXdotool({"windowfocus", "--sync", window.id});
        velPump(300);
        velXdotool({"type", "--delay", "20", text});
        velPump(300);
    }

    /// The exit code; -2 when the program did not end in time.
    int waitForEnd()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < velWaitMs && program.state() == QProcess::Running)
            velPump(100);
        if (program.state() != QProcess::NotRunning || program.exitStatus() != QProcess::NormalExit)
            return -2;
        return program.exitCode();
    }

    QString home() const { return QString::fromUtf8((dir.path() + "/home").utf8_str()); }

    /// The processes of the program under this run's home, other than the one the test started.
    std::map<qint64, QStringList> furtherProcesses() const
    {
        const QString executable =
            QFileInfo(QString::fromUtf8((velProgramDir + "/vivovovorove").utf8_str()))
                .canonicalFilePath();
        std::map<qint64, QStringList> found = velProcessesOf(executable, home());
        found.erase(program.processId());
        return found;
    }

    QString mainWindowName(const wxString& path) const
    {
        return QString::fromUtf8(path.utf8_str()) + QStringLiteral(" - Norsalis");
    }
    /// Whether a main window is shown now.
    bool mainWindowShown() const
    {
        return !velFindWindows(program.processId(), " - Norsalis$").empty();
    }
};

const wxString velTemplate =
    velProgramDir + "/instances/SYSCOHADA_SN/default/en_US/template.xml";

// The program's temporary files in its "instances" folder.
QStringList velProgramTempFiles()
{
    const QString prefix = QStringLiteral("tmp.norsalis-");
    return QDir(QString::fromUtf8((velProgramDir + "/instances").utf8_str()))
        .entryList({prefix + "*"}, QDir::Files | QDir::Hidden);
}

TEST_F(velProgramRun, OpensTheDocumentOfTheCommandLineAndEndsWhenClosed)
{
    const wxString document = dir.path() + "/Compta 2025.vel";
    ASSERT_TRUE(createDocumentFromTemplate(velTemplate, document));
    const QStringList before = velProgramTempFiles();
    // Given relative to the folder the user is in.
    start({QStringLiteral("Compta 2025.vel")}, dir.path());
    const velWindow main = waitForWindow(mainWindowName(document));
    ASSERT_FALSE(main.id.isEmpty());
    ASSERT_TRUE(velCloseWindow(main.id));
    EXPECT_EQ(waitForEnd(), 0);
    // Its own temporary files (the accounting module's and the report pages') go with it.
    for (const QString& file : velProgramTempFiles())
        EXPECT_TRUE(before.contains(file)) << file.toStdString();
}

// Report pages play no media: the web process, started before the window shows, has GStreamer
// read no plugins, so that a first launch does not scan them all before the first report.
TEST_F(velProgramRun, ItsWebProcessHasNoMediaPluginsToScan)
{
    const wxString document = dir.path() + "/Compta 2025.vel";
    ASSERT_TRUE(createDocumentFromTemplate(velTemplate, document));
    start({QString::fromUtf8(document.utf8_str())});
    const velWindow main = waitForWindow(mainWindowName(document));
    ASSERT_FALSE(main.id.isEmpty());
    const std::vector<qint64> web = velDescendantsNamed(program.processId(), "WebKitWebProces");
    EXPECT_EQ(web.size(), 1u);
    for (const qint64 pid : web)
        EXPECT_TRUE(velProcFile(pid, "environ").split('\0').contains("GST_REGISTRY_DISABLE=yes"))
            << "web process " << pid;
    ASSERT_TRUE(velCloseWindow(main.id));
    EXPECT_EQ(waitForEnd(), 0);
}

// A start from another session (another home and runtime folder) finds no other process in its
// own lock folder; it removes the leftovers of ended processes but never the files of the
// program that runs, at its start or at its exit.
TEST_F(velProgramRun, AStartFromAnotherSessionKeepsTheFilesOfTheRunningProgram)
{
    const wxString document = dir.path() + "/Compta 2025.vel";
    const wxString otherDocument = dir.path() + "/Other 2025.vel";
    ASSERT_TRUE(createDocumentFromTemplate(velTemplate, document));
    ASSERT_TRUE(createDocumentFromTemplate(velTemplate, otherDocument));
    start({QString::fromUtf8(document.utf8_str())});
    const velWindow main = waitForWindow(mainWindowName(document));
    ASSERT_FALSE(main.id.isEmpty());
    const QString own = QStringLiteral(".%1.").arg(program.processId());
    const QStringList running = velProgramTempFiles().filter(own);
    ASSERT_FALSE(running.isEmpty()); // the module's data and stylesheet, the report pages
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const QString leftover =
        QString::fromUtf8(velMakeTempPrefix(velMakeInstanceName(velAppName, velLoginName()))
                              .utf8_str())
        + QStringLiteral("%1.data-zzzzzz.xml").arg(long(ended));
    const QString instances = QString::fromUtf8((velProgramDir + "/instances").utf8_str());
    QFile(instances + "/" + leftover).open(QIODevice::WriteOnly);
    ASSERT_TRUE(velProgramTempFiles().contains(leftover));

    QProcess other;
    QProcessEnvironment env = program.processEnvironment();
    for (const char* folder : {"home2", "run2"})
        wxMkdir(dir.path() + "/" + folder, 0700);
    env.insert("HOME", QString::fromUtf8((dir.path() + "/home2").utf8_str()));
    env.insert("XDG_RUNTIME_DIR", QString::fromUtf8((dir.path() + "/run2").utf8_str()));
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(program.program(), {QString::fromUtf8(otherDocument.utf8_str())});
    ASSERT_TRUE(other.waitForStarted(10000));
    const QString otherOwn = QStringLiteral(".%1.").arg(other.processId());
    velWindow otherMain;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < velWaitMs && otherMain.id.isEmpty()
           && other.state() == QProcess::Running)
    {
        for (const velWindow& window :
             velFindWindows(other.processId(), velLiteral(mainWindowName(otherDocument))))
            otherMain = window;
        velPump(200);
    }
    ASSERT_FALSE(otherMain.id.isEmpty());
    EXPECT_FALSE(velProgramTempFiles().filter(otherOwn).isEmpty());
    EXPECT_FALSE(velProgramTempFiles().contains(leftover));
    for (const QString& file : running)
        EXPECT_TRUE(velProgramTempFiles().contains(file)) << file.toStdString();

    ASSERT_TRUE(velCloseWindow(otherMain.id));
    clock.restart();
    while (clock.elapsed() < velWaitMs && other.state() == QProcess::Running)
        velPump(100);
    EXPECT_EQ(other.state(), QProcess::NotRunning);
    EXPECT_TRUE(velProgramTempFiles().filter(otherOwn).isEmpty()); // its own went with it
    for (const QString& file : running)
        EXPECT_TRUE(velProgramTempFiles().contains(file)) << file.toStdString();
    ASSERT_TRUE(velCloseWindow(main.id));
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(velProgramRun, NewWritesTheModelsTemplateAndOpensIt)
{
    start({"new"});
    const velWindow wizard = waitForWindow("Norsalis");
    ASSERT_FALSE(wizard.id.isEmpty());
    // The wizard opens on the framework page: Return finishes it.
    press(wizard, {"Return"});
    const velWindow save = waitForWindow(QString("Create an accounting document"));
    ASSERT_FALSE(save.id.isEmpty());
    // No suffix typed: the first filter's ".kadu" is added.
    const wxString chosen = dir.path() + "/new-doc";
    const wxString written = chosen + ".kadu";
    velWindow main;
    // Keys typed while the dialog still settles can be lost: the name is typed again then.
    for (int attempt = 0; attempt < 3 && main.id.isEmpty(); ++attempt)
    {
        press(save, {"ctrl+a"});
        type(save, QString::fromUtf8(chosen.utf8_str()));
        press(save, {"Return"});
        main = waitForWindow(mainWindowName(written), 15000);
    }
    ASSERT_FALSE(main.id.isEmpty());
    wxString text;
    ASSERT_TRUE(velReadKaduFile(written, text));
    wxString expected;
    ASSERT_TRUE(velReadTextFile(velTemplate, expected));
    text.Replace("\r\n", "\n");
    expected.Replace("\r\n", "\n");
    EXPECT_EQ(text, expected);
    ASSERT_TRUE(velCloseWindow(main.id));
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(velProgramRun, CancellingTheWizardOrTheSaveDialogEndsWithoutADocument)
{
    start({"new"});
    const velWindow wizard = waitForWindow("Norsalis");
    ASSERT_FALSE(wizard.id.isEmpty());
    press(wizard, {"Escape"});
    EXPECT_EQ(waitForEnd(), 0);

    start({"new"});
    press(waitForWindow("Norsalis"), {"Return"});
    const velWindow save = waitForWindow(QString("Create an accounting document"));
    ASSERT_FALSE(save.id.isEmpty());
    press(save, {"Escape"});
    EXPECT_EQ(waitForEnd(), 255); // -1
    EXPECT_TRUE(QDir(QString::fromUtf8(dir.path().utf8_str()))
                    .entryList({"*.vel", "*.kadu"}, QDir::Files)
                    .isEmpty());
}

TEST_F(velProgramRun, CtrlNStartsOneFurtherProcessOnTheWizardsNewDocumentPage)
{
    const wxString document = dir.path() + "/Compta.vel";
    ASSERT_TRUE(createDocumentFromTemplate(velTemplate, document));
    start({QString::fromUtf8(document.utf8_str())});
    const velWindow main = waitForWindow(mainWindowName(document));
    ASSERT_FALSE(main.id.isEmpty());
    ASSERT_TRUE(furtherProcesses().empty());

    // A key sent while the window settles can be lost: sent again when no process came.
    qint64 started = 0;
    for (int attempt = 0; attempt < 3 && !started; ++attempt)
    {
        press(main, {"ctrl+n"});
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && !started)
        {
            for (const auto& process : furtherProcesses())
                if (process.second == QStringList{"new"})
                    started = process.first;
            velPump(100);
        }
    }
    ASSERT_NE(started, 0);
    velWindow wizard;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < velWaitMs && wizard.id.isEmpty() && !velProcessEnded(started))
    {
        for (const velWindow& window : velFindWindows(started, "^Norsalis$"))
            wizard = window;
        velPump(200);
    }
    ASSERT_FALSE(wizard.id.isEmpty());
    velPump(2000); // a second process would have come by now
    const std::map<qint64, QStringList> further = furtherProcesses();
    ASSERT_EQ(further.size(), 1u);
    EXPECT_EQ(further.begin()->first, started);

    // The new-document page: finishing it asks where to create the document.
    const QString saveTitle = velLiteral(QString("Create an accounting document"));
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked && !velProcessEnded(started); ++attempt)
    {
        velXdotool({"windowfocus", "--sync", wizard.id});
        velPump(300);
        velXdotool({"key", "Return"});
        clock.restart();
        while (clock.elapsed() < 15000 && !asked && !velProcessEnded(started))
        {
            asked = !velFindWindows(started, saveTitle).empty();
            velPump(200);
        }
    }
    EXPECT_TRUE(asked);
    // The running window is as it was.
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(velFindWindows(program.processId(), velLiteral(main.name)).size(), 1u);

    velEndProcess(started);
    EXPECT_TRUE(velProcessEnded(started));
    program.kill();
    EXPECT_TRUE(program.waitForFinished(10000));
}

// The web ERP way in: the wizard's connect choice, then the server of the settings store.
class velWebErpRun : public velProgramRun
{
protected:
    /// Runs the program through the wizard's connect choice; answers the exit code after the
    /// message it shows has been dismissed.
    int connect()
    {
        start({});
        const velWindow wizard = waitForWindow("Norsalis");
        if (wizard.id.isEmpty())
            return -3;
        // Create has the keyboard, open is selected: two steps down to connect, then Finish.
        press(wizard, {"Down", "Down", "Return"});
        const velWindow message = waitForWindow("Norsalis Information");
        if (message.id.isEmpty())
            return -4;
        EXPECT_FALSE(mainWindowShown());
        press(message, {"Return"});
        return waitForEnd();
    }
};

TEST_F(velWebErpRun, AnswerThatIsNoRibbonDescriptionEndsAfterTheMessage)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int requests = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&]() {
        while (QTcpSocket* socket = server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&requests, socket]() {
                socket->readAll();
                ++requests;
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n"
                              "\r\n<html><body>No");
                socket->disconnectFromHost();
            });
    });
    writeSetting("ServerBaseUrl=http://127.0.0.1:" + std::to_string(server.serverPort()));
    EXPECT_EQ(connect(), 255);
    EXPECT_EQ(requests, 1);
    server.close();
}

TEST_F(velWebErpRun, WithoutConnectionEndsAfterTheMessage)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int port = closed.serverPort();
    closed.close();
    writeSetting("ServerBaseUrl=http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(connect(), 255);
}
} // namespace

namespace
{
TEST_F(velWebErpRun, ClientShowsTheShellOnTheServersStartPageAndEndsWhenClosed)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QStringList paths;
    QObject::connect(&server, &QTcpServer::newConnection, [&]() {
        while (QTcpSocket* socket = server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&paths, socket]() {
                const QByteArray request = socket->readAll();
                const QByteArray path = request.split(' ').value(1);
                paths << QString::fromLatin1(path);
                const QByteArray body =
                    path == "/client-d.xml"
                        ? QByteArray("<client><main><ui><page label='ERP' img='x16home' ui=''>"
                                     "<panel label='Sales'><button label='A' img='a' sid='/a'/>"
                                     "</panel></page></ui></main></client>")
                        : QByteArray("<html><body><h1>TALVO ERP</h1></body></html>");
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: "
                              + QByteArray::number(body.size())
                              + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
    });
    writeSetting("ServerBaseUrl=http://127.0.0.1:" + std::to_string(server.serverPort()));
    start({"client"});
    const velWindow shell = waitForWindow("Norsalis");
    ASSERT_FALSE(shell.id.isEmpty());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < velWaitMs && !paths.contains("/"))
        velPump(100);
    EXPECT_EQ(paths.mid(0, 2), (QStringList{"/client-d.xml", "/"}));
    EXPECT_TRUE(velCloseWindow(shell.id));
    EXPECT_EQ(waitForEnd(), 0);
}

TEST_F(velWebErpRun, ClientWithoutServerEndsAfterTheMessageWithoutAWindow)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int port = closed.serverPort();
    closed.close();
    writeSetting("ServerBaseUrl=http://127.0.0.1:" + std::to_string(port));
    start({"client"});
    const velWindow message = waitForWindow("Norsalis Information");
    ASSERT_FALSE(message.id.isEmpty());
    EXPECT_TRUE(velFindWindows(program.processId(), "^Norsalis$").empty());
    press(message, {"Return"});
    EXPECT_EQ(waitForEnd(), 255);
}
} // namespace
