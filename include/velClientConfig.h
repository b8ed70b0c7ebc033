// The web ERP server: which addresses the program fetches from, the ribbon description
// "client-d.xml" it downloads, and the check of a server's plain answer.
#pragma once

#include <QString>
#include <wx/string.h>

#include <cstddef>
#include <string>

class wxXmlDocument;

/// The largest answer the program reads from the server, in bytes.
constexpr long long velServerAnswerMaxBytes = 4 * 1024 * 1024;
/// The deepest nesting the ribbon description may have, its root element being level 1.
constexpr size_t velServerAnswerMaxDepth = 256;
/// How long a download may stay without progress, in milliseconds.
constexpr int velServerTimeoutMs = 20000;

/// Whether the program may fetch from the address: https, or plain http to this computer only
/// (localhost, 127.0.0.0/8, ::1). Anything else, or an address without host, is refused.
bool velServerUrlAllowed(const wxString& url);
/// The address of the ribbon description under the server's base address.
wxString velClientConfigUrl(const wxString& baseUrl);
/// Parses a downloaded ribbon description; false (the document untouched) unless the bytes are
/// an XML document holding "main"/"ui" under its root, nested at most velServerAnswerMaxDepth
/// levels deep.
bool velParseClientConfig(const std::string& bytes, wxXmlDocument& config);

/// The text to show for a server's plain answer: "" when there was no error and the answer,
/// trimmed, is exactly "OK"; else the network error or the server's untrimmed answer.
QString velServerAnswerProblem(const QString& networkError, const QString& answer);
