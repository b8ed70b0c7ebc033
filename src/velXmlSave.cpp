#include "velXml.h"
#include "velXmlEncoding.h"

#include <wx/stream.h>

#include <expat.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace
{
struct velNameRead
{
    const std::string& name;
    int elements = 0;
    bool same = false;
};

void XMLCALL velNameStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* read = static_cast<velNameRead*>(data);
    read->same = ++read->elements == 1 && !attributes[0] && read->name == name;
}

// Whether the document's parsers read the name, written in the encoding (by its table when it
// has one, else in UTF-8), as the name of an element. The rules of names differ between the
// encodings that expat reads: it takes "ª" in a name read from UTF-16, not from UTF-8.
bool velReadsAsName(const wxString& name, const wxString& encoding,
                    const velEightBitWriting* writing)
{
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const std::string expected(utf8.data(), utf8.length());
    std::string xml = "<?xml version=\"1.0\" encoding=\"" + encoding.ToStdString() + "\"?><";
    if (writing)
    {
        for (const wxUniChar c : name)
        {
            const wxUint32 code = c.GetValue();
            const auto byte = writing->bytes.find(code);
            if (code >= 0x80 && byte == writing->bytes.end())
                return false;
            xml += code < 0x80 ? char(code) : byte->second;
        }
    }
    else
        xml += expected;
    xml += "/>";
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    bool wide = false;
    velNameRead read{expected};
    velUseToolkitSettings(parser, &wide);
    XML_SetUserData(parser, &read);
    XML_SetStartElementHandler(parser, velNameStart);
    const bool parsed = velParsePieces(parser, xml.data(), xml.size());
    XML_ParserFree(parser);
    return parsed && !wide && read.same && read.elements == 1;
}

// The encoding a tree is written in: its declared one where velFindEightBitWriting allows it,
// else UTF-8. Its rules of names are not always those of the encoding the tree was read in.
class velWrittenEncoding
{
public:
    explicit velWrittenEncoding(const wxXmlDocument& tree) : m_name(tree.GetFileEncoding())
    {
        if (m_name.Upper() == "UTF-8")
            return;
        m_writing = velFindEightBitWriting(m_name);
        if (!m_writing)
            m_name = "UTF-8";
    }

    const wxString& name() const { return m_name; }
    /// The table of the declared 8-bit encoding; null for UTF-8.
    const velEightBitWriting* writing() const { return m_writing; }

    /// Whether the name, written in this encoding, reads back as itself. Names of ASCII read
    /// alike in every encoding; the others are checked once each.
    bool holdsName(const wxString& name)
    {
        if (name.IsAscii())
            return true;
        auto found = m_names.find(name);
        if (found == m_names.end())
            found = m_names.emplace(name, velReadsAsName(name, m_name, m_writing)).first;
        return found->second;
    }

private:
    wxString m_name;
    const velEightBitWriting* m_writing = nullptr;
    std::unordered_map<wxString, bool> m_names; // the names beyond ASCII checked so far
};

// The text of a tree, made as the toolkit's writer makes it, byte for byte, but straight into
// UTF-8 blocks: the toolkit converts every name and value on its own through iconv. A declared
// 8-bit encoding is written byte by byte from its table; a character it cannot hold is written
// as a character reference, where the toolkit would drop the text around it. Any other
// encoding is written as UTF-8, declared so: the toolkit would write UTF-16 that the files'
// line ends and base64 break, or bytes that the reader refuses.
class velXmlSaver : public velXmlElementWriter
{
public:
    velXmlSaver(wxOutputStream& out, int indentStep, const velXmlChildSource* source,
                velWrittenEncoding& encoding)
        : m_out(out), m_indentStep(indentStep), m_source(source), m_encoding(encoding),
          m_writing(encoding.writing())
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
        text(m_encoding.name(), velEscape::none);
        put("\"?>\n");
        const wxXmlDoctype& type = tree.GetDoctype();
        if (type.IsValid())
        {
            if (!m_encoding.holdsName(type.GetRootName()))
                m_ok = false;
            put("<!DOCTYPE "); // the root's name, then the identifiers
            text(type.GetFullString(), velEscape::none);
            put(">\n");
        }
        for (const wxXmlNode* node = tree.GetDocumentNode()->GetChildren(); node && m_ok;
             node = node->GetNext())
        {
            this->node(*node, 0, 1);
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
        const size_t level = parent.level + 1;
        if (level > velMaxDocumentDepth)
            m_ok = false;
        if (m_indentStep >= 0)
            indentation(indent);
        put("<");
        this->name(name);
        m_open.push_back({name, indent, level, false});
    }

    velXmlElementWriter& add(const wxString& name, const wxString& value) override
    {
        put(" ");
        this->name(name);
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
        size_t level;
        bool hasChildren;
    };

    enum class velEscape
    {
        none,
        text,
        attribute
    };

    static constexpr size_t velBlock = size_t(1) << 16;

    // A node of the level given (1 for the root element).
    void node(const wxXmlNode& node, int indent, size_t level)
    {
        switch (node.GetType())
        {
        case wxXML_ELEMENT_NODE:
            element(node, indent, level);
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
            name(node.GetName());
            put(" ");
            text(node.GetContent(), velEscape::none);
            put("?>");
            break;
        default:
            m_ok = false; // no other node is written inside a document
            break;
        }
    }

    // A tree nested deeper than the reader takes is refused, which bounds the recursion.
    void element(const wxXmlNode& node, int indent, size_t level)
    {
        if (level > velMaxDocumentDepth)
        {
            m_ok = false;
            return;
        }
        put("<");
        name(node.GetName());
        for (const wxXmlAttribute* attribute = node.GetAttributes(); attribute;
             attribute = attribute->GetNext())
        {
            put(" ");
            name(attribute->GetName());
            put("=\"");
            text(attribute->GetValue(), velEscape::attribute);
            put("\"");
        }
        if (m_source && m_source->provides(node))
        {
            m_open.push_back({node.GetName(), indent, level, false});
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
            this->node(*child, indent + m_indentStep, level + 1);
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

    // XML has no escape for a character of a name: one that does not read back fails the save.
    void name(const wxString& value)
    {
        if (text(value, velEscape::none) && !m_encoding.holdsName(value))
            m_ok = false;
    }

    // True when the text holds a character beyond ASCII.
    bool text(const wxString& value, velEscape escape)
    {
        bool beyondAscii = false;
        for (const wxUniChar c : value)
        {
            const wxUint32 code = c.GetValue();
            // A NUL, a control character, half a surrogate pair: the file could not be read.
            if (!velIsXmlChar(code))
            {
                m_ok = false;
                continue;
            }
            if (code < 0x80)
            {
                const char* entity = escape == velEscape::none ? nullptr : velEntity(code, escape);
                if (entity)
                    m_block += entity;
                else
                    m_block += char(code);
                continue;
            }
            beyondAscii = true;
            if (m_writing)
            {
                const auto byte = m_writing->bytes.find(code);
                if (byte != m_writing->bytes.end())
                    m_block += byte->second;
                else if (escape == velEscape::none)
                    m_ok = false; // a text keeps the character as a reference; a name cannot
                else
                    m_block += wxString::Format("&#x%X;", code).ToStdString();
            }
            else if (code < 0x800)
            {
                m_block += char(0xC0 | (code >> 6));
                m_block += char(0x80 | (code & 0x3F));
            }
            else if (code < 0x10000)
            {
                m_block += char(0xE0 | (code >> 12));
                m_block += char(0x80 | ((code >> 6) & 0x3F));
                m_block += char(0x80 | (code & 0x3F));
            }
            else
            {
                m_block += char(0xF0 | (code >> 18));
                m_block += char(0x80 | ((code >> 12) & 0x3F));
                m_block += char(0x80 | ((code >> 6) & 0x3F));
                m_block += char(0x80 | (code & 0x3F));
            }
        }
        if (m_block.size() >= velBlock)
            pass();
        return beyondAscii;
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
    velWrittenEncoding& m_encoding;
    const velEightBitWriting* m_writing; // the declared 8-bit encoding; null: UTF-8
};

// A fault of the name: a character that no XML text holds, or a name that does not read back.
bool velFindNameFault(const wxString& name, velWrittenEncoding& encoding, velXmlTreeFault* fault)
{
    if (velFindCharFault(name, fault))
        return true;
    if (encoding.holdsName(name))
        return false;
    fault->kind = velXmlTreeFault::badName;
    fault->name = name;
    fault->encoding = encoding.name();
    return true;
}

// Finds the first fault in what a child source writes below an element of the level given.
class velXmlFaultFinder : public velXmlElementWriter
{
public:
    velXmlFaultFinder(size_t level, velWrittenEncoding& encoding)
        : m_level(level), m_encoding(encoding)
    {
    }

    const velXmlTreeFault& fault() const { return m_fault; }

    void start(const wxString& name) override
    {
        ++m_level;
        if (m_fault.kind != velXmlTreeFault::none || velFindNameFault(name, m_encoding, &m_fault))
            return;
        if (m_level > velMaxDocumentDepth)
            m_fault.kind = velXmlTreeFault::depth;
    }

    velXmlElementWriter& add(const wxString& name, const wxString& value) override
    {
        if (m_fault.kind == velXmlTreeFault::none &&
            !velFindNameFault(name, m_encoding, &m_fault))
            velFindCharFault(value, &m_fault);
        return *this;
    }

    void end() override { --m_level; }

private:
    size_t m_level;
    velWrittenEncoding& m_encoding;
    velXmlTreeFault m_fault;
};
} // namespace

bool velFindCharFault(const wxString& text, velXmlTreeFault* fault)
{
    const size_t at = velFindNonXmlChar(text);
    if (at == wxString::npos)
        return false;
    fault->kind = velXmlTreeFault::character;
    fault->code = text[at].GetValue();
    return true;
}

velXmlTreeFault velFindXmlTreeFault(const wxXmlDocument& tree, const velXmlChildSource* children)
{
    velXmlTreeFault fault;
    velWrittenEncoding encoding(tree);
    if (tree.GetDoctype().IsValid() &&
        velFindNameFault(tree.GetDoctype().GetRootName(), encoding, &fault))
        return fault;
    const wxXmlNode* top = tree.GetDocumentNode();
    const wxXmlNode* node = top ? top->GetChildren() : nullptr;
    size_t level = 1;
    while (node)
    {
        const bool named =
            node->GetType() == wxXML_ELEMENT_NODE || node->GetType() == wxXML_PI_NODE;
        if ((named ? velFindNameFault(node->GetName(), encoding, &fault)
                   : velFindCharFault(node->GetName(), &fault)) ||
            velFindCharFault(node->GetContent(), &fault))
            return fault;
        const bool provided = node->GetType() == wxXML_ELEMENT_NODE && children &&
                              children->provides(*node);
        if (node->GetType() == wxXML_ELEMENT_NODE)
        {
            if (level > velMaxDocumentDepth)
            {
                fault.kind = velXmlTreeFault::depth;
                return fault;
            }
            for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
                if (velFindNameFault(a->GetName(), encoding, &fault) ||
                    velFindCharFault(a->GetValue(), &fault))
                    return fault;
            if (provided)
            {
                velXmlFaultFinder finder(level, encoding);
                children->write(*node, finder);
                if (finder.fault().kind != velXmlTreeFault::none)
                    return finder.fault();
            }
        }
        if (node->GetChildren() && !provided)
        {
            node = node->GetChildren();
            ++level;
            continue;
        }
        while (node != top && !node->GetNext())
        {
            node = node->GetParent();
            --level;
        }
        node = node == top ? nullptr : node->GetNext();
    }
    return fault;
}

bool velSaveXmlTree(const wxXmlDocument& tree, wxOutputStream& out, int indentStep,
                    const velXmlChildSource* children)
{
    if (!tree.IsOk())
        return false;
    velWrittenEncoding encoding(tree);
    velXmlSaver saver(out, indentStep, children, encoding);
    saver.save(tree);
    return saver.ok();
}
