/*
 * Translates browser engine values into the program's own: a zoom menu index into a zoom level, a
 * level into a scale factor and back, WebKit and GIO error domains with their codes into negative
 * network error codes, and those codes into velNavError categories. Unmatched input ends in a
 * default: no level, netFailed or velNavError::other. Two helpers build the PDF save path and the
 * message shown after saving.
 */
#include "velBrowser/velBrowserCodes.h"

#include "velTranslate.h"

#include <cmath>
#include <iterator>

namespace
{
// Browser network error codes used below.
constexpr int netAborted = -3;
constexpr int netFailed = -2;
constexpr int netFileNotFound = -6;
constexpr int netTimedOut = -7;
constexpr int netAccessDenied = -10;
constexpr int netConnectionClosed = -100;
constexpr int netConnectionRefused = -102;
constexpr int netNameNotResolved = -105;
constexpr int netInternetDisconnected = -106;
constexpr int netAddressUnreachable = -109;
constexpr int netCertInvalid = -207;
constexpr int netInvalidUrl = -300;
constexpr int netUnknownUrlScheme = -302;
constexpr int netUnsafePort = -311;

// Each zoom level multiplies the scale by this, so level 1 is 120% and level -1 about 83%.
constexpr double zoomStep = 1.2;

struct velDomainCode
{
    int code;
    int net;
};

// Linear search of a small table; a missing code gives netFailed, the same as a plain failure.
int velLookUp(const velDomainCode* table, size_t size, int code)
{
    for (size_t i = 0; i < size; ++i)
        if (table[i].code == code)
            return table[i].net;
    return netFailed;
}
} // namespace

// Zoom choices 0 to 4 map to levels -1 to 1 in half steps, so 3 gives 0.5; any other index gives
// no value.
std::optional<double> velBrowserZoomLevel(int zoom)
{
    static const double levels[] = {-1.0, -0.5, 0.0, 0.5, 1.0};
    if (zoom < 0 || zoom >= static_cast<int>(std::size(levels)))
        return std::nullopt;
    return levels[zoom];
}

double velZoomFactor(double level)
{
    return std::pow(zoomStep, level);
}

// Inverse of velZoomFactor: 1.44 gives 2 and 1 gives 0. A zero or negative factor has no logarithm
// and is read as level 0.
double velZoomLevelOfFactor(double factor)
{
    return factor > 0 ? std::log(factor) / std::log(zoomStep) : 0.0;
}

velNavError velNavErrorOfCode(int code)
{
    // The whole block from -200 to -208 counts as certificate errors before the switch, so those
    // codes never reach it.
    if (code <= -200 && code >= -208)
        return velNavError::certificate;
    switch (code)
    {
    case -107: case -112: case -113: case -311: case -312: case -501:
        return velNavError::security;
    case -108: case -114: case -300: case -301: case -302:
        return velNavError::request;
    case -7: case -100: case -101: case -102: case -103: case -104: case -105: case -106:
    case -109: case -111:
        return velNavError::connection;
    case -10: case -110:
        return velNavError::auth;
    case -6:
        return velNavError::notFound;
    case -3:
        return velNavError::userCancelled;
    default:
        return velNavError::other;
    }
}

// Only these exact domain names are known. A code missing from a domain's table, or any other
// domain, gives netFailed; the resolver and TLS domains map as a whole, whatever the code.
int velNetErrorOfDomain(const wxString& domain, int code)
{
    // WebKit's own domains and codes.
    static const velDomainCode network[] = {
        {300, netConnectionClosed}, // transport
        {301, netUnknownUrlScheme},
        {302, netAborted},
        {303, netFileNotFound},
    };
    static const velDomainCode policy[] = {
        {101, netInvalidUrl},       // cannot show the address
        {102, netAborted},          // load interrupted by a policy change
        {103, netUnsafePort},
    };
    // GIO's, under the network layer.
    static const velDomainCode io[] = {
        {1, netFileNotFound},
        {14, netAccessDenied},
        {19, netAborted},
        {24, netTimedOut},
        {28, netNameNotResolved},   // host not found
        {37, netAddressUnreachable},
        {38, netInternetDisconnected},
        {39, netConnectionRefused},
        {44, netConnectionClosed},
    };
    if (domain == "WebKitNetworkError")
        return velLookUp(network, std::size(network), code);
    if (domain == "WebKitPolicyError")
        return velLookUp(policy, std::size(policy), code);
    if (domain == "g-io-error-quark")
        return velLookUp(io, std::size(io), code);
    if (domain == "g-resolver-error-quark")
        return netNameNotResolved;
    if (domain == "g-tls-error-quark")
        return netCertInvalid;
    return netFailed;
}

// The suffix check ignores case, so "Report.PDF" is kept as it is while "report" becomes
// "report.pdf".
wxString velPdfTarget(const wxString& chosen)
{
    // The GTK dialog does not add the filter's suffix itself.
    return chosen.Lower().EndsWith(".pdf") ? chosen : chosen + ".pdf";
}

wxString velPdfSavedMessage(const wxString& path, bool ok)
{
    return velTranslate("The file") + " \"" + path + "\" "
           + velTranslate(ok ? "is saved." : "could not be saved.");
}
