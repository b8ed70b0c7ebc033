// The application menu of the ribbon's application button.
#include "velFrame/velFrame.h"

// Not built yet: the button opens nothing.
void velFrame::onApplicationMenu(wxCommandEvent&) {}
