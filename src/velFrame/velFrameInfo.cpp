// The enterprise data.
#include "velFrame/velFrame.h"

// Not built yet: the command does nothing.
void velFrame::onInfo() {}
