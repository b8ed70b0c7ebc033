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
#include <wx/log.h>

namespace
{
// Messages of the web ERP way in, shown as written.
const char* const velNoConnection =
    "Your computer should be connected to Internet to use this feature.";
const char* const velBadAnswer = "VELMORA could not process the server's response. Make sure "
                                 "that the software is up to date.";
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
    QNetworkReply* reply = manager.get(request);

    bool tooLarge = false;
    QByteArray body;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (velServerUrlAllowed(wxString::FromUTF8(target.toString().toUtf8().constData())))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&]() {
        body += reply->readAll();
        if (body.size() > maxBytes)
        {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out covers a stalled answer; this one a server that trickles forever.
    QTimer::singleShot(4 * timeoutMs, reply, &QNetworkReply::abort);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (reply->isOpen()) // an aborted reply is closed
        body += reply->readAll();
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
        wxLogMessage("%s", velNoConnection);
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
