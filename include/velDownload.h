// Blocking downloads from the web ERP server through Qt Network, on the main thread.
#pragma once

#include "velClientConfig.h"

#include <wx/string.h>

#include <string>

struct velDownloadResult
{
    enum Status
    {
        ok,
        unreachable, // no answer: no connection, refused, timed out, certificate refused
        badAnswer    // an answer the program does not take: an error status or too large
    };
    Status status = unreachable;
    std::string body;
};

/// Downloads the address; https certificates are checked, redirections are followed only to
/// addresses the program may fetch from (velServerUrlAllowed). The answer is asked for
/// uncompressed and read in bounded steps: gives up after timeoutMs without progress, or as soon
/// as the answer (or its announced length) exceeds maxBytes, holding little more than maxBytes.
/// Needs the Qt application object.
velDownloadResult velDownload(const wxString& url, long long maxBytes, int timeoutMs);

/// The web ERP way in: downloads "client-d.xml" from velServerBaseUrl into velConfigDocument.
/// False after telling the user (a log message) when the address is refused, the server cannot
/// be reached or its answer cannot be used. Tests shorten the download's time-out.
bool velLoadWebErpConfig(int timeoutMs = velServerTimeoutMs);
