// Document, process and import commands.
#include "velFrame/velFrame.h"

// Not built yet: these commands do nothing.
void velFrame::clicNewBtn() {}
void velFrame::clicOpenBtn() {}
void velFrame::clicPutInstanceBtn() {}
void velFrame::clicAboutBtn() {}
void velFrame::clicSupportBtn() {}
void velFrame::clicImportBalanceBtn() {}
void velFrame::clicCalcBtn() {}

// Commands that do nothing.
void velFrame::clicExportBtn() {}
void velFrame::clicHelpBtn() {}
