/*
 * Tests the startup steps that touch the network and the user: fetching the ribbon description
 * from the ERP server, starting the embedded browser runtime, and naming a new document through
 * the file dialog. The network tests point the global velServerBaseUrl at a local server that this
 * file builds, either plain or with a self-signed certificate, and then read three results: the
 * request lines the server recorded, the log records held by velTestLog, and the root name of
 * velConfigDocument. The dialog tests answer modal dialogs with wxTEST_DIALOG and then check the
 * written files. Some tests also set velTranslations or velCurrentSystem first.
 */
#include "velAnswerModal.h"
#include "velBrowser/velBrowserRuntime.h"
#include "velClientConfig.h"
#include "velConvert.h"
#include "velDocumentFile.h"
#include "velDownload.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velProgramFolder.h"
#include "velProjectApp.h"
#include "velReferentiel.h"
#include "velTestLog.h"
#include "velTranslate.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

namespace
{
// The log texts expected when the server cannot be reached and when its answer is rejected; the
// tests compare whole records, so these must match the program's texts exactly.
const char* const velNoConnection =
    "Your computer should be connected to Internet to use this feature.";
const char* const velBadAnswer = "VELMORA could not process the server's response. Make sure "
                                 "that the software is up to date.";

// What the server does once it has written its answer.
enum class velAfterAnswer
{
    close,  // ends the connection
    stall,  // keeps it open and sends nothing more
    trickle // keeps it open and sends one more byte every 100 ms, forever
};

// A loopback HTTP server that answers every request with the same bytes; it serves while the
// download runs its Qt event loop on this thread.
class velTestServer
{
public:
    // Listening on port 0 lets the system choose a free port, which url() reads back. Each
    // readyRead connection uses the socket as its context, so it ends when that socket is
    // destroyed.
    explicit velTestServer(QByteArray answer, velAfterAnswer after = velAfterAnswer::close)
        : m_answer(std::move(answer)), m_after(after)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            // One newConnection signal can cover several waiting sockets, so the loop takes every
            // pending one.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket]() { serve(socket); });
        });
    }

    // Builds a complete response whose Content-Length is taken from the body, e.g. "<a/>" gives
    // "Content-Length: 4". The status can be changed, as in the "404 Not Found" case, while the
    // XML body stays the same.
    static QByteArray ok(const QByteArray& body, const char* status = "200 OK")
    {
        return "HTTP/1.1 " + QByteArray(status) + "\r\nContent-Type: text/xml\r\n"
               + "Content-Length: " + QByteArray::number(body.size())
               + "\r\nConnection: close\r\n\r\n" + body;
    }

    wxString url() const
    {
        return wxString::Format("http://127.0.0.1:%d", static_cast<int>(m_server.serverPort()));
    }
    const QStringList& requests() const { return m_requests; }

private:
    // Bytes are added to the socket's buffer until the blank line that ends the headers arrives,
    // so a request that comes in several reads is answered once. m_served then ignores any later
    // reads on that socket.
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n") || m_served.contains(socket))
            return;
        m_served.insert(socket);
        // Only the request line is kept, e.g. "GET /client-d.xml HTTP/1.1", which is what the
        // tests compare.
        m_requests << QString::fromLatin1(buffer.left(buffer.indexOf("\r\n")));
        socket->write(m_answer);
        if (m_after == velAfterAnswer::close)
            socket->disconnectFromHost();
        else if (m_after == velAfterAnswer::trickle)
        {
            // The timer is parented to the socket, so it stops when the socket is deleted.
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket]() { socket->write(" "); });
            timer->start(100);
        }
    }

    QTcpServer m_server;
    QByteArray m_answer;
    velAfterAnswer m_after;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QSet<QTcpSocket*> m_served;
    QStringList m_requests;
};

// A port where nothing listens.
wxString velClosedPortUrl()
{
    // Binds a free port, reads its number and closes the server again, so a connection to the
    // returned URL has nothing listening.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return wxString::Format("http://127.0.0.1:%d", port);
}

// SetUp gives the config document a root named "configuration". configRoot() then shows whether a
// load replaced the document (root "client") or left it as it was.
class velWebErpTest : public testing::Test
{
protected:
    velValueScope<wxString> baseUrl{velServerBaseUrl, wxString()};
    velValueScope<wxXmlDocument> config{velConfigDocument, wxXmlDocument()};
    velTestLog log;

    void SetUp() override
    {
        velConfigDocument.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "configuration"));
    }
    wxString configRoot() const { return velConfigDocument.GetRoot()->GetName(); }
};

// A single GET for /client-d.xml is expected, the document takes the served root, and nothing is
// logged.
TEST_F(velWebErpTest, TakesTheServersRibbonDescription)
{
    velTestServer server(velTestServer::ok("<client><main><ui><page/></ui></main></client>"));
    velServerBaseUrl = server.url();
    EXPECT_TRUE(velLoadWebErpConfig());
    EXPECT_EQ(server.requests(), QStringList{"GET /client-d.xml HTTP/1.1"});
    EXPECT_EQ(configRoot(), "client");
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velWebErpTest, AnAnswerThatIsNoRibbonDescriptionCannotBeProcessed)
{
    // Each answer must be rejected: cut-off HTML, full HTML, a 404 that carries a valid body, a
    // body padded to velServerAnswerMaxBytes spaces plus its 35 tag bytes (so just over the cap),
    // a tree 100,000 levels deep, and a redirect to another host.
    const QByteArray answers[] = {
        velTestServer::ok("<html><body>Service unavailable"),
        velTestServer::ok("<html><body><p>Welcome</p></body></html>"),
        velTestServer::ok("<client><main><ui/></main></client>", "404 Not Found"),
        velTestServer::ok("<client><main><ui/></main>"
                          + QByteArray(velServerAnswerMaxBytes, ' ') + "</client>"),
        // Well-formed, under the cap, but nested 100,000 levels deep.
        velTestServer::ok("<client><main><ui>" + QByteArray("<a>").repeated(100000)
                          + QByteArray("</a>").repeated(100000) + "</ui></main></client>"),
        "HTTP/1.1 302 Found\r\nLocation: http://example.com/client-d.xml\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n",
    };
    for (const QByteArray& answer : answers)
    {
        // Cleared for each case, so each expectation sees only the records of its own answer.
        log.clear();
        velTestServer server(answer);
        velServerBaseUrl = server.url();
        // Only the first 60 bytes are printed, which keeps the padded and nested cases readable in
        // a failure.
        EXPECT_FALSE(velStartWebErp()) << answer.left(60).constData();
        EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Message, velBadAnswer}}))
            << answer.left(60).constData();
        EXPECT_EQ(configRoot(), "configuration");
        EXPECT_TRUE(wxTopLevelWindows.empty());
    }
}

// A refused connection gives the connection message, not the bad-answer message, and the config is
// left as it was.
TEST_F(velWebErpTest, WithoutAConnectionSaysSoAndOpensNoWindow)
{
    velServerBaseUrl = velClosedPortUrl();
    EXPECT_FALSE(velStartWebErp());
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Message, velNoConnection}}));
    EXPECT_EQ(configRoot(), "configuration");
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(velWebErpTest, WithoutAConnectionSaysSoInTheInterfaceLanguage)
{
    // The French table is loaded for this test only, so the same failure must be logged in French.
    const velValueScope<velStringMap> table(velTranslations, velStringMap());
    retrieveTranslations(VEL_PROGRAM_DIR "/langs/fr_FR/norsalis.lang");
    velServerBaseUrl = velClosedPortUrl();
    EXPECT_FALSE(velStartWebErp());
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{
                  {wxLOG_Message, wxString::FromUTF8("Votre ordinateur doit être connecté à "
                                                     "Internet pour utiliser cette fonction.")}}));
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

TEST_F(velWebErpTest, AServerThatStallsTimesOutAndNothingIsTaken)
{
    // The headers promise 100000 bytes but only a short prefix follows, so the client keeps
    // waiting for the rest.
    const QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
                               "Content-Length: 100000\r\n\r\n<client><main><ui>";
    struct Case
    {
        const char* what;
        QByteArray answer;
        velAfterAnswer after;
    };
    const Case cases[] = {
        {"takes the request and never answers", "", velAfterAnswer::stall},
        {"stops in the middle of its answer", headers, velAfterAnswer::stall},
        {"trickles its answer forever", headers, velAfterAnswer::trickle},
    };
    for (const Case& c : cases)
    {
        log.clear();
        velTestServer server(c.answer, c.after);
        velServerBaseUrl = server.url();
        // The trickle case sends a byte every 100 ms forever, so this call can return only if its
        // limit bounds the whole answer and not just the gap between bytes.
        EXPECT_FALSE(velLoadWebErpConfig(300)) << c.what;
        EXPECT_EQ(server.requests(), QStringList{"GET /client-d.xml HTTP/1.1"}) << c.what;
        EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Message, velNoConnection}}))
            << c.what;
        EXPECT_EQ(configRoot(), "configuration") << c.what;
    }
}

// A loopback https server whose certificate for 127.0.0.1 the test makes, signed by itself;
// it answers a request as velTestServer does once the client trusts it.
class velSelfSignedServer : public QTcpServer
{
public:
    velSelfSignedServer()
    {
        const wxString key = m_dir.path() + "/key.pem";
        const wxString certificate = m_dir.path() + "/certificate.pem";
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                       "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                       velWxStringToQString(key), "-out", velWxStringToQString(certificate)});
        // The exit status is not checked here. A failed run leaves the key or certificate null,
        // and ready() catches that.
        openssl.waitForFinished();
        m_key = QSslKey(velReadBytes(key), QSsl::Ec);
        const QList<QSslCertificate> certificates =
            QSslCertificate::fromData(velReadBytes(certificate));
        if (!certificates.isEmpty())
            m_certificate = certificates.first();
        listen(QHostAddress::LocalHost, 0);
    }

    bool ready() const { return !m_key.isNull() && !m_certificate.isNull() && isListening(); }
    const QSslCertificate& certificate() const { return m_certificate; }
    wxString url() const
    {
        return wxString::Format("https://127.0.0.1:%d", static_cast<int>(serverPort()));
    }
    int connections() const { return m_connections; }
    const QStringList& requests() const { return m_requests; }

protected:
    // Each TCP connection is wrapped in a TLS socket that uses the server's certificate. The
    // counter goes up before the handshake, so a client that refuses the certificate still counts
    // one connection while requests() stays empty.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        ++m_connections;
        // Any decrypted data is answered with the fixed ribbon description, and the connection is
        // then closed, as velTestServer does.
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket]() {
            const QByteArray request = socket->readAll();
            m_requests << QString::fromLatin1(request.left(request.indexOf("\r\n")));
            socket->write(velTestServer::ok("<client><main><ui><page/></ui></main></client>"));
            socket->disconnectFromHost();
        });
        socket->startServerEncryption();
    }

private:
    // Returns empty bytes when the file cannot be opened, which leaves the key or certificate
    // null.
    static QByteArray velReadBytes(const wxString& path)
    {
        QFile file(velWxStringToQString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    velScratchDir m_dir;
    QSslKey m_key;
    QSslCertificate m_certificate;
    int m_connections = 0;
    QStringList m_requests;
};

TEST_F(velWebErpTest, ASelfSignedCertificateIsRefused)
{
    // Without a TLS backend the refusal below would prove nothing, so the test stops here.
    ASSERT_TRUE(QSslSocket::supportsSsl());
    velSelfSignedServer server;
    ASSERT_TRUE(server.ready());
    velServerBaseUrl = server.url();
    EXPECT_FALSE(velLoadWebErpConfig());
    EXPECT_EQ(server.connections(), 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Message, velNoConnection}}));
    EXPECT_EQ(configRoot(), "configuration");

    // The same server, once its certificate is trusted, is answered: only trust was missing.
    log.clear();
    // The default configuration is restored right after the call, so the added trust does not
    // reach later tests.
    const QSslConfiguration untouched = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = untouched;
    trusting.addCaCertificate(server.certificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    const bool loaded = velLoadWebErpConfig();
    QSslConfiguration::setDefaultConfiguration(untouched);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(server.requests(), QStringList{"GET /client-d.xml HTTP/1.1"});
    EXPECT_EQ(configRoot(), "client");
    EXPECT_TRUE(log.records().empty());
}

// No server is set up: a plain http address to another host must be refused before any request,
// with an error record and no message record.
TEST_F(velWebErpTest, PlainHttpToAnotherComputerIsRefusedWithoutAsking)
{
    velServerBaseUrl = "http://erp.example.com";
    EXPECT_FALSE(velStartWebErp());
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"The server address \"http://erp.example.com\" is refused: "
                                    "it must begin with https://, or with http:// for this "
                                    "computer only."});
    EXPECT_TRUE(log.texts(wxLOG_Message).empty());
}

// velCefStarted is set to false for this test, and the language is fixed so the settings can be
// checked against it.
TEST(velBrowserRuntime, StartsOnceWithTheLanguageUnchanged)
{
    const velValueScope<bool> started(velCefStarted, false);
    const velValueScope<wxString> language(velCurrentLanguage, "fr_FR");
    velShutdownBrowserRuntime(); // harmless before any start
    EXPECT_FALSE(velBrowserRuntimeRunning());
    // With no arguments the subprocess entry must report a negative code.
    EXPECT_LT(velBrowserSubProcessEntry(0, nullptr), 0);

    EXPECT_TRUE(initCef());
    EXPECT_TRUE(velCefStarted);
    EXPECT_TRUE(velBrowserRuntimeRunning());
    EXPECT_EQ(velBrowserRuntimeSettings().locale, "fr_FR");
    EXPECT_EQ(velBrowserRuntimeSettings().acceptLanguageList, "fr_FR");
    // Shutting down twice must be as harmless as shutting down before the start.
    EXPECT_EQ(velBrowserRuntimeSettings().cachePath, "cache");
    velShutdownBrowserRuntime();
    velShutdownBrowserRuntime();
    EXPECT_FALSE(velBrowserRuntimeRunning());
    EXPECT_TRUE(velCefStarted); // never cleared: the runtime starts once per process
}

// The catalogue declares two models, SN and GONE, but only SN gets an installed template. The
// fixture selects SN, then clears the log so records from setup are not counted.
class velNewDocumentDialogTest : public velProgramFolder
{
protected:
    velTestLog log;
    const std::string templateXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<velmora/>\n";

    void SetUp() override
    {
        velProgramFolder::SetUp();
        writeCatalogue(R"xml(<referentiels><referentiel code="O" name="O" avalaible="true">
            <plan code="CG" name="General" avalaible="true">
              <model code="SN" name="Normal" src="SN/" avalaible="true"/>
              <model code="GONE" name="Gone" src="GONE/" avalaible="true"/>
            </plan></referentiel></referentiels>)xml");
        writeInstance("SN/default/fr_FR/template.xml", templateXml);
        initReferentiels();
        velCurrentSystem = velSystem("CG", "SN");
        log.clear();
    }
};

// Filter 1 adds ".vel" and filter 0 adds ".kadu". The bare name must never become a file.
TEST_F(velNewDocumentDialogTest, WritesTheTemplateUnderTheNameWithTheFiltersSuffix)
{
    const wxString name = dir.path() + "/Compta 2025";
    wxString target;
    EXPECT_EQ(velTakeNewDocumentName(name, 1, target), velNewDocumentAnswer::written);
    EXPECT_EQ(target, name + ".vel");
    EXPECT_EQ(readVelFile(target), wxString::FromUTF8(templateXml.c_str()));
    EXPECT_FALSE(wxFileExists(name));
    EXPECT_EQ(velTakeNewDocumentName(name, 0, target), velNewDocumentAnswer::written);
    EXPECT_EQ(target, name + ".kadu");
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}

// The name typed in the dialog keeps a suffix of ours with its dot, in any letter case, and
// the document is written in its format; any other name takes the chosen filter's suffix.
TEST_F(velNewDocumentDialogTest, KeepsOnlyASuffixWithItsDot)
{
    // Traces: "Compta.novel" ends in "vel" but has no ".vel", so filter 0 appends ".kadu".
    // "Compta.KADU" keeps its suffix under filter 1 and is written as an archive, which the
    // "PK\x03\x04" start shows.
    const struct
    {
        const char* typed;
        int filter;
        const char* written;
        const char* start; // of the file: an archive or base64 text
    } cases[] = {
        {"Nouvel", 0, "Nouvel.kadu", "PK\x03\x04"},
        {"Travel", 1, "Travel.vel", "PD94"},
        {"Compta.novel", 0, "Compta.novel.kadu", "PK\x03\x04"},
        {"Compta.KADU", 1, "Compta.KADU", "PK\x03\x04"},
        {"x.Vel", 0, "x.Vel", "PD94"},
        {"x.vel", 0, "x.vel", "PD94"},
    };
    for (const auto& c : cases)
    {
        const wxString typed = dir.path() + "/" + c.typed;
        const wxString written = dir.path() + "/" + c.written;
        const velAnswerModal<wxFileDialog> type([&](wxFileDialog* dialog) {
            dialog->SetPath(typed);
            dialog->SetFilterIndex(c.filter);
            // OK is returned only once the dialog reports the typed path, so the answer is read
            // after the dialog has taken it in.
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == typed; }, 5000));
            return wxID_OK;
        });
        wxString target;
        wxTEST_DIALOG(target = velAskNewDocumentPath(), type);
        EXPECT_EQ(target, written) << c.typed;
        EXPECT_EQ(velFileBytes(written).substr(0, 4), c.start) << c.typed;
        if (typed != written)
        {
            EXPECT_FALSE(wxFileExists(typed)) << c.typed;
        }
        velDocumentBytes xml;
        ASSERT_TRUE(velReadDocumentXml(written, xml)) << c.typed << " opens";
        std::string text(xml.data(), xml.size());
        // Line ends are normalised so the archive and text formats can both be compared to the
        // same template.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end()); // an archive's CRLF
        EXPECT_EQ(text, templateXml) << c.typed;
    }
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}

// The dialog that names the new document is titled in the interface's language.
TEST_F(velNewDocumentDialogTest, ItsTitleFollowsTheInterfaceLanguage)
{
    // One dialog title is expected for each language file, and each table is loaded only inside
    // its own iteration.
    const std::pair<const char*, wxString> languages[] = {
        {"en_US", "Create an accounting document"},
        {"fr_FR", wxS("Créer un document comptable")}};
    for (const auto& language : languages)
    {
        const velValueScope<velStringMap> table(velTranslations, velStringMap());
        retrieveTranslations(wxString(VEL_PROGRAM_DIR "/langs/") + language.first +
                             "/norsalis.lang");
        wxString title;
        const velAnswerModal<wxFileDialog> look([&](wxFileDialog* dialog) {
            title = dialog->GetMessage();
            return wxID_CANCEL;
        });
        // Cancel is returned, so only the title is read and nothing is written.
        wxTEST_DIALOG(velAskNewDocumentPath(), look);
        EXPECT_EQ(title, language.second) << language.first;
    }
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}

// The name has no suffix, so the clash is with "compta.vel" once ".vel" is added. Answering No
// gives askAgain and must leave "old" in place; answering Yes overwrites it.
TEST_F(velNewDocumentDialogTest, AsksBeforeReplacingTheFileWithTheSuffixAdded)
{
    const wxString name = dir.path() + "/compta";
    const wxString existing = dir.write("compta.vel", "old");
    wxString target;
    velNewDocumentAnswer answer = velNewDocumentAnswer::failed;
    wxTEST_DIALOG(answer = velTakeNewDocumentName(name, 1, target),
                  wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(answer, velNewDocumentAnswer::askAgain);
    wxString old;
    ASSERT_TRUE(velReadTextFile(existing, old));
    EXPECT_EQ(old, "old");

    wxTEST_DIALOG(answer = velTakeNewDocumentName(name, 1, target),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(answer, velNewDocumentAnswer::written);
    EXPECT_EQ(target, existing);
    EXPECT_EQ(readVelFile(existing), wxString::FromUTF8(templateXml.c_str()));

    // A name the dialog itself asked about is not asked again.
    EXPECT_EQ(velTakeNewDocumentName(existing, 0, target), velNewDocumentAnswer::written);
}

// GONE is in the catalogue but its template was never written, so the call fails, writes nothing
// and logs an error. An empty name asks again.
TEST_F(velNewDocumentDialogTest, AMissingModelWritesNothing)
{
    velCurrentSystem = velSystem("CG", "GONE");
    wxString target;
    EXPECT_EQ(velTakeNewDocumentName(dir.path() + "/a.vel", 1, target),
              velNewDocumentAnswer::failed);
    EXPECT_FALSE(wxFileExists(dir.path() + "/a.vel"));
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"The presentation model \"GONE\" is not installed. No "
                                    "document was created."});
    EXPECT_EQ(velTakeNewDocumentName("", 1, target), velNewDocumentAnswer::askAgain);
}
} // namespace
