// The main window's commands as its ribbon reaches them.
#pragma once

#include "velFrame/velFrame.h"

/// The smallest id of the ribbon's controls that run the command; 0 when none does.
inline int velCommandId(const velFrame& frame, const char* name)
{
    int found = 0;
    for (const auto& entry : frame.commandNames)
        if (entry.second == name && (found == 0 || entry.first < found))
            found = entry.first;
    return found;
}
