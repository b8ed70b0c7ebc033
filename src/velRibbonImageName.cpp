/*
 * Keeps a name made only of ASCII letters, digits, underscores and hyphens. Any other character
 * gives "a".
 */
#include "velRibbonImageName.h"

wxString velRibbonImageName(const wxString& name)
{
    for (const wxUniChar c : name)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                             || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed)
            return "a";
    }
    return name;
}
