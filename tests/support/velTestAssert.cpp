/*
 * Once installed, wx assertions become non-fatal gtest failures located at the asserting file and
 * line.
 */
#include "velTestAssert.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace
{
void velFailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    // Non-fatal: the asserting code carries on after the failure is recorded.
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion \"" << cond.utf8_str().data() << "\" failed in "
        << func.utf8_str().data() << ": " << msg.utf8_str().data();
}
} // namespace

void velInstallTestAssertHandler()
{
    wxSetAssertHandler(&velFailOnAssert);
}
