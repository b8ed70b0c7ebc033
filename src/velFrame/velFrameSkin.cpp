// Skins, the menu bar and the accounting system.
#include "velFrame/velFrame.h"

// Not built yet: these commands do nothing.
void velFrame::clicSkinBtn() {}
void velFrame::clicShowHideMenuBarBtn() {}
void velFrame::setCurrentSystem() {}
