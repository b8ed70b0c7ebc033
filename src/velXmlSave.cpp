#include "velXml.h"

#include <wx/stream.h>

#include <string>
#include <vector>

namespace
{
// The text of a tree, made as the toolkit's writer makes it, byte for byte, but straight into
// UTF-8 blocks: the toolkit converts every name and value on its own through iconv.
class velXmlSaver : public velXmlElementWriter
{
public:
    velXmlSaver(wxOutputStream& out, int indentStep, const velXmlChildSource* source)
        : m_out(out), m_indentStep(indentStep), m_source(source)
    {
        m_block.reserve(velBlock + 4096);
    }

    /// False when a text holds a character that has no UTF-8 form, or the stream failed.
    bool ok() const { return m_ok && m_out.IsOk(); }

    void save(const wxXmlDocument& tree)
    {
        put("<?xml version=\"");
        text(tree.GetVersion(), velEscape::none);
        put("\" encoding=\"");
        text(tree.GetFileEncoding(), velEscape::none);
        put("\"?>\n");
        for (const wxXmlNode* node = tree.GetDocumentNode()->GetChildren(); node && m_ok;
             node = node->GetNext())
        {
            this->node(*node, 0);
            put("\n");
        }
        pass();
    }

    void start(const wxString& name) override
    {
        velOpen& parent = m_open.back();
        if (!parent.hasChildren)
        {
            put(">");
            parent.hasChildren = true;
        }
        const int indent = parent.indent + m_indentStep;
        if (m_indentStep >= 0)
            indentation(indent);
        put("<");
        text(name, velEscape::none);
        m_open.push_back({name, indent, false});
    }

    velXmlElementWriter& add(const wxString& name, const wxString& value) override
    {
        put(" ");
        text(name, velEscape::none);
        put("=\"");
        text(value, velEscape::attribute);
        put("\"");
        return *this;
    }

    void end() override
    {
        const velOpen open = m_open.back();
        m_open.pop_back();
        if (!open.hasChildren)
        {
            put("/>");
            return;
        }
        if (m_indentStep >= 0)
            indentation(open.indent);
        put("</");
        text(open.name, velEscape::none);
        put(">");
    }

private:
    // An element opened through the writer, or the element whose children the source writes.
    struct velOpen
    {
        wxString name;
        int indent;
        bool hasChildren;
    };

    enum class velEscape
    {
        none,
        text,
        attribute
    };

    static constexpr size_t velBlock = size_t(1) << 16;

    void node(const wxXmlNode& node, int indent)
    {
        switch (node.GetType())
        {
        case wxXML_ELEMENT_NODE:
            element(node, indent);
            break;
        case wxXML_TEXT_NODE:
            text(node.GetContent(), node.GetNoConversion() ? velEscape::none : velEscape::text);
            break;
        case wxXML_CDATA_SECTION_NODE:
            put("<![CDATA[");
            text(node.GetContent(), velEscape::none);
            put("]]>");
            break;
        case wxXML_COMMENT_NODE:
            put("<!--");
            text(node.GetContent(), velEscape::none);
            put("-->");
            break;
        case wxXML_PI_NODE:
            put("<?");
            text(node.GetName(), velEscape::none);
            put(" ");
            text(node.GetContent(), velEscape::none);
            put("?>");
            break;
        default:
            m_ok = false; // no other node is written inside a document
            break;
        }
    }

    // Elements nest only as deep as a read document may (the reader refuses deeper ones), so
    // the recursion is bounded.
    void element(const wxXmlNode& node, int indent)
    {
        put("<");
        text(node.GetName(), velEscape::none);
        for (const wxXmlAttribute* attribute = node.GetAttributes(); attribute;
             attribute = attribute->GetNext())
        {
            put(" ");
            text(attribute->GetName(), velEscape::none);
            put("=\"");
            text(attribute->GetValue(), velEscape::attribute);
            put("\"");
        }
        if (m_source && m_source->provides(node))
        {
            m_open.push_back({node.GetName(), indent, false});
            m_source->write(node, *this);
            end();
            return;
        }
        const wxXmlNode* child = node.GetChildren();
        if (!child)
        {
            put("/>");
            return;
        }
        put(">");
        const wxXmlNode* last = nullptr;
        for (; child && m_ok; child = child->GetNext())
        {
            if (m_indentStep >= 0 && child->GetType() != wxXML_TEXT_NODE)
                indentation(indent + m_indentStep);
            this->node(*child, indent + m_indentStep);
            last = child;
        }
        if (m_indentStep >= 0 && last && last->GetType() != wxXML_TEXT_NODE)
            indentation(indent);
        put("</");
        text(node.GetName(), velEscape::none);
        put(">");
    }

    void indentation(int indent)
    {
        m_block += '\n';
        m_block.append(size_t(indent), ' ');
    }

    void put(const char* ascii) { m_block += ascii; }

    void text(const wxString& value, velEscape escape)
    {
        for (const wxUniChar c : value)
        {
            const wxUint32 code = c.GetValue();
            if (code < 0x80)
            {
                const char* entity = escape == velEscape::none ? nullptr : velEntity(code, escape);
                if (entity)
                    m_block += entity;
                else if (code == 0)
                    m_ok = false; // no XML text holds a NUL: the file could not be read again
                else
                    m_block += char(code);
            }
            else if (code < 0x800)
            {
                m_block += char(0xC0 | (code >> 6));
                m_block += char(0x80 | (code & 0x3F));
            }
            else if (code < 0x10000)
            {
                if (code >= 0xD800 && code < 0xE000)
                    m_ok = false; // half of a surrogate pair stands for no character
                m_block += char(0xE0 | (code >> 12));
                m_block += char(0x80 | ((code >> 6) & 0x3F));
                m_block += char(0x80 | (code & 0x3F));
            }
            else if (code < 0x110000)
            {
                m_block += char(0xF0 | (code >> 18));
                m_block += char(0x80 | ((code >> 12) & 0x3F));
                m_block += char(0x80 | ((code >> 6) & 0x3F));
                m_block += char(0x80 | (code & 0x3F));
            }
            else
            {
                m_ok = false;
            }
        }
        if (m_block.size() >= velBlock)
            pass();
    }

    static const char* velEntity(wxUint32 code, velEscape escape)
    {
        switch (code)
        {
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '&':
            return "&amp;";
        case '\r':
            return "&#xD;";
        default:
            break;
        }
        if (escape != velEscape::attribute)
            return nullptr;
        switch (code)
        {
        case '"':
            return "&quot;";
        case '\t':
            return "&#x9;";
        case '\n':
            return "&#xA;";
        default:
            return nullptr;
        }
    }

    void pass()
    {
        if (!m_ok || m_block.empty())
            return;
        m_ok = m_out.Write(m_block.data(), m_block.size()).LastWrite() == m_block.size();
        m_block.clear();
    }

    wxOutputStream& m_out;
    const int m_indentStep;
    const velXmlChildSource* m_source;
    std::vector<velOpen> m_open;
    std::string m_block;
    bool m_ok = true;
};
} // namespace

bool velXmlSavesStraight(const wxXmlDocument& tree)
{
    return tree.GetFileEncoding().Upper() == "UTF-8" && !tree.GetDoctype().IsValid();
}

bool velSaveXmlTree(const wxXmlDocument& tree, wxOutputStream& out, int indentStep,
                    const velXmlChildSource* children)
{
    // A declared encoding other than UTF-8, or a document type, is left to the toolkit (which
    // knows no child source).
    if (!velXmlSavesStraight(tree))
        return !children && tree.Save(out, indentStep);
    if (!tree.IsOk())
        return false;
    velXmlSaver saver(out, indentStep, children);
    saver.save(tree);
    return saver.ok();
}
