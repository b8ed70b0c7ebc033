// Tables of the browser layer that need no window: zoom levels, network error codes, the
// name and the message of a PDF file.
#pragma once

#include <wx/string.h>

#include <optional>

/// The browser zoom level (0 the normal size, each unit a factor of 1.2) of a view zoom from
/// tiny (0) to largest (4); nothing for another value.
std::optional<double> velBrowserZoomLevel(int zoom);

/// The page magnification of a browser zoom level.
double velZoomFactor(double level);

/// The browser zoom level of a page magnification; 0 for a magnification that is not positive.
double velZoomLevelOfFactor(double factor);

/// The kinds of failed navigation that a web view reports.
enum class velNavError
{
    connection,
    certificate,
    auth,
    security,
    notFound,
    request,
    userCancelled,
    other
};

/// The kind of a browser network error code (negative numbers: -6 file not found, -3 aborted).
velNavError velNavErrorOfCode(int code);

/// The browser network error code of an engine error, given by the name of its error domain
/// and its code in that domain; -2 (failed) for an error it does not know.
int velNetErrorOfDomain(const wxString& domain, int code);

/// The file a PDF is written to: the chosen name, followed by ".pdf" unless it ends with it
/// (in any case).
wxString velPdfTarget(const wxString& chosen);

/// The message that reports a PDF file: The file "path" is saved. (or could not be saved.),
/// each part translated.
wxString velPdfSavedMessage(const wxString& path, bool ok);
