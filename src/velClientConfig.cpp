/*
 * Decides which server URLs the client may reach, builds the address of the client configuration
 * and checks the configuration that comes back. A URL passes only with HTTPS to any host, or with
 * plain HTTP to a loopback host, and never with user info. A downloaded answer is accepted only
 * when it parses as UTF-8 XML and has a "main" element that holds a "ui" element.
 * velServerAnswerProblem turns a network error or an answer other than "OK" into the message shown
 * to the user.
 */
#include "velClientConfig.h"

#include "velConvert.h"
#include "velXml.h"

#include <QStringList>
#include <QUrl>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace
{
const char* const velClientConfigName = "/client-d.xml";

bool velIsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (host == QLatin1String("::1"))
        return true;
    // A dotted IPv4 address in 127.0.0.0/8.
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts)
    {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (part.toInt() > 255)
            return false;
    }
    return parts[0] == QLatin1String("127");
}

// Looks only at direct children, not deeper, and returns the first element with that name or
// nullptr when there is none.
const wxXmlNode* velChildElement(const wxXmlNode* parent, const char* name)
{
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}
} // namespace

bool velServerUrlAllowed(const wxString& url)
{
    const QUrl parsed(velWxStringToQString(url), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty() || !parsed.userInfo().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && velIsLoopbackHost(parsed.host());
}

wxString velClientConfigUrl(const wxString& baseUrl)
{
    return baseUrl + velClientConfigName;
}

bool velParseClientConfig(const std::string& bytes, wxXmlDocument& config)
{
    // The toolkit builds, copies and frees trees recursively: a tree nested thousands of levels
    // deep would overflow the stack, so it is never built.
    if (velXmlNestsDeeperThan(bytes.data(), bytes.size(), velServerAnswerMaxDepth))
        return false;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument parsed;
    {
        wxLogNull quiet; // the caller tells the user in its own words
        // On failure the caller's config is left untouched; it is only replaced once a matching
        // "main" is found.
        if (!parsed.Load(in, "UTF-8"))
            return false;
    }
    // With no root the loop does not run and the function returns false.
    const wxXmlNode* root = parsed.GetRoot();
    // The shell reads the first "main" that holds a "ui".
    for (const wxXmlNode* main = root ? root->GetChildren() : nullptr; main; main = main->GetNext())
    {
        if (main->GetType() == wxXML_ELEMENT_NODE && main->GetName() == "main"
            && velChildElement(main, "ui"))
        {
            // Handed over, not copied.
            config.SetDocumentNode(parsed.DetachDocumentNode());
            config.SetVersion(parsed.GetVersion());
            config.SetFileEncoding(parsed.GetFileEncoding());
            config.SetDoctype(parsed.GetDoctype());
            return true;
        }
    }
    return false;
}

// A network error takes precedence over the answer. The answer only needs to equal "OK" once
// surrounding whitespace is trimmed, so "OK\n" passes and "ok" does not. An empty result means no
// problem.
QString velServerAnswerProblem(const QString& networkError, const QString& answer)
{
    if (!networkError.isEmpty())
        return QString::fromUtf8("Erreur réseau:\n") + networkError;
    if (answer.trimmed() != QLatin1String("OK"))
        return QString::fromUtf8("Erreur: Le serveur a retourné:\n") + answer;
    return QString();
}
