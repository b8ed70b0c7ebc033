// The web ERP download against hostile loopback servers, measured in a process of its own
// (velDownloadProbe) so that its peak memory is the download's alone.
#include "velClientConfig.h"
#include "velDownload.h"

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A loopback server that answers the first request on a connection with a head, then with the
// parts of a body until the source gives an empty part or the client leaves. It writes a part
// only once the one before is out, so that it holds little memory itself.
class velStreamingServer
{
public:
    velStreamingServer(QByteArray head, std::function<QByteArray()> nextPart)
        : m_head(std::move(head)), m_nextPart(std::move(nextPart))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString url() const { return QString("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    qint64 sent() const { return m_sent; }

private:
    void serve(QTcpSocket* socket)
    {
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request]() {
            const bool started = request->contains("\r\n\r\n");
            *request += socket->readAll();
            if (started || !request->contains("\r\n\r\n"))
                return;
            socket->write(m_head);
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket]() {
                if (socket->bytesToWrite() > 0)
                    return;
                const QByteArray part = m_nextPart();
                if (part.isEmpty())
                    socket->disconnectFromHost();
                else
                    m_sent += socket->write(part);
            });
        });
    }

    QTcpServer m_server;
    QByteArray m_head;
    std::function<QByteArray()> m_nextPart;
    qint64 m_sent = 0;
};

// The size of spaces given, gzip-compressed: a 1 GiB answer takes about 1 MB.
QByteArray velGzipSpaces(size_t size)
{
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    const std::string block(size_t(1) << 20, ' ');
    QByteArray out;
    char buffer[1 << 16];
    size_t done = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END)
    {
        const size_t step = std::min(block.size(), size - done);
        done += step;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
        stream.avail_in = static_cast<uInt>(step);
        do
        {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            result = deflate(&stream, done == size ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, static_cast<int>(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

struct velProbeRun
{
    bool finished = false;
    QString output;
};

// Runs the probe on the address while this thread serves it.
velProbeRun velRunProbe(const QString& url)
{
    QProcess probe;
    QEventLoop loop;
    QObject::connect(&probe, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    probe.start(VEL_DOWNLOAD_PROBE, {url});
    loop.exec();
    velProbeRun run;
    run.finished = probe.state() == QProcess::NotRunning
                   && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    if (!run.finished)
        probe.kill();
    run.output = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    return run;
}

// How far the probe's peak memory rose during its download; -1 without a report.
long velGrownKiB(const QString& output)
{
    const int at = output.indexOf("grownKiB=");
    return at < 0 ? -1 : output.mid(at + 9).toLong();
}

TEST(velDownload, HostileAnswersStayWithinTheCapInMemory)
{
    const QByteArray bomb = velGzipSpaces(size_t(1) << 30);
    ASSERT_GT(bomb.size(), 0);
    ASSERT_LT(bomb.size(), 2 << 20);

    const QByteArray endlessHead = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
                                   "Transfer-Encoding: chunked\r\n\r\n8\r\n<client>\r\n";
    const QByteArray chunk = QByteArray::number(1 << 16, 16) + "\r\n"
                             + QByteArray(1 << 16, ' ') + "\r\n";
    const QByteArray bombHead = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
                                "Content-Encoding: gzip\r\nContent-Length: "
                                + QByteArray::number(bomb.size()) + "\r\n\r\n";
    int bombSent = 0;
    struct Case
    {
        const char* what;
        QByteArray head;
        std::function<QByteArray()> nextPart;
        QString expected; // the probe's report without its memory
    };
    const Case cases[] = {
        {"an endless chunked answer", endlessHead, [&chunk]() { return chunk; },
         QString("status=%1 bytes=0").arg(int(velDownloadResult::badAnswer))},
        // Taken as sent, never inflated: the way in then finds no XML in it.
        {"1 MB of gzip inflating to 1 GiB", bombHead,
         [&]() {
             const QByteArray part = bomb.mid(bombSent, 1 << 16);
             bombSent += part.size();
             return part;
         },
         QString("status=%1 bytes=%2").arg(int(velDownloadResult::ok)).arg(bomb.size())},
    };
    const long boundKiB = long(velServerAnswerMaxBytes >> 10) + 64 * 1024;
    for (const Case& c : cases)
    {
        velStreamingServer server(c.head, c.nextPart);
        const velProbeRun run = velRunProbe(server.url());
        ASSERT_TRUE(run.finished) << c.what << ": " << run.output.toStdString();
        EXPECT_TRUE(run.output.startsWith(c.expected + " grownKiB="))
            << c.what << ": " << run.output.toStdString();
        const long grown = velGrownKiB(run.output);
        EXPECT_GE(grown, 0) << c.what;
        EXPECT_LT(grown, boundKiB) << c.what << ": the download's peak grew by " << grown
                                   << " KiB";
        std::printf("%s: peak grew by %ld KiB\n", c.what, grown);
    }
}
} // namespace
