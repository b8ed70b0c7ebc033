// A toolkit assertion fails the running test instead of opening a dialog (which would block a
// window test) or only printing.
#pragma once

/// Installs the failing assertion handler for the whole test run.
void velInstallTestAssertHandler();
