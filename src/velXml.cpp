#include "velXml.h"

bool velIsElement(const wxXmlNode* node, const wxString& name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}
