#include "velXml.h"

bool velIsElement(const wxXmlNode* node, const wxString& name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

velChildAppender::velChildAppender(wxXmlNode* parent) : m_parent(parent), m_last(nullptr)
{
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        m_last = child;
}
