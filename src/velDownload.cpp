#include "velDownload.h"

#include "velClientConfig.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velTranslate.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <wx/log.h>

namespace
{
// Messages of the web ERP way in; the first is translated.
const char* const velNoConnection =
    "Your computer should be connected to Internet to use this feature.";
const char* const velBadAnswer = "VELMORA could not process the server's response. Make sure "
                                 "that the software is up to date.";
// How far the network thread may read ahead of the answer taken.
constexpr qint64 velDownloadReadAhead = 64 * 1024;
} // namespace

velDownloadResult velDownload(const wxString& url, long long maxBytes, int timeoutMs)
{
    velDownloadResult result;
    if (!QCoreApplication::instance() || !velServerUrlAllowed(url))
        return result;

    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(velWxStringToQString(url)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    // Qt inflates a compressed answer by itself only when it asked for one: asked for the bytes
    // as they are, a small answer never inflates past the cap.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = manager.get(request);
    // The network thread reads no further ahead than this; the rest waits in the socket.
    reply->setReadBufferSize(velDownloadReadAhead);

    bool tooLarge = false;
    QByteArray body;
    // Takes what the reply holds, never more than one byte past the cap.
    const auto take = [&]() {
        body += reply->read(maxBytes + 1 - body.size());
        if (body.size() > maxBytes && !tooLarge)
        {
            tooLarge = true;
            reply->abort();
        }
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (velServerUrlAllowed(wxString::FromUTF8(target.toString().toUtf8().constData())))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&]() {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
        {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out covers a stalled answer; this one a server that trickles forever.
    QTimer::singleShot(4 * timeoutMs, reply, &QNetworkReply::abort);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (reply->isOpen() && !tooLarge) // an aborted reply is closed
        take();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // The manager deletes the reply with itself.

    if (tooLarge || body.size() > maxBytes)
        result.status = velDownloadResult::badAnswer;
    else if (status != 0 && (status < 200 || status >= 300))
        result.status = velDownloadResult::badAnswer;
    else if (error != QNetworkReply::NoError || status == 0)
        result.status = velDownloadResult::unreachable;
    else
    {
        result.status = velDownloadResult::ok;
        result.body.assign(body.constData(), static_cast<size_t>(body.size()));
    }
    return result;
}

bool velLoadWebErpConfig(int timeoutMs)
{
    const wxString url = velClientConfigUrl(velServerBaseUrl);
    if (!velServerUrlAllowed(url))
    {
        wxLogError("%s", wxString::Format(velTranslate("The server address \"%s\" is refused: "
                                                       "it must begin with https://, or with "
                                                       "http:// for this computer only."),
                                          velServerBaseUrl));
        return false;
    }
    const velDownloadResult answer = velDownload(url, velServerAnswerMaxBytes, timeoutMs);
    if (answer.status == velDownloadResult::unreachable)
    {
        wxLogMessage("%s", velTranslate(velNoConnection));
        return false;
    }
    if (answer.status != velDownloadResult::ok
        || !velParseClientConfig(answer.body, velConfigDocument))
    {
        wxLogMessage("%s", velBadAnswer);
        return false;
    }
    return true;
}
