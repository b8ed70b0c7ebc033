// Small helpers over the toolkit's XML nodes.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <vector>

/// The deepest nesting a document may have, its root element being level 1: the toolkit frees,
/// copies and writes trees recursively.
constexpr size_t velMaxDocumentDepth = 256;

/// True when the node is an element of that name; false for null, comments and text.
bool velIsElement(const wxXmlNode* node, const wxString& name);

/// True when an XML 1.0 document can hold the character: tab, line feed, carriage return,
/// U+0020 to U+D7FF, U+E000 to U+FFFD and U+10000 to U+10FFFF. Not the other control
/// characters, a NUL, half a surrogate pair, U+FFFE or U+FFFF.
inline bool velIsXmlChar(wxUint32 code)
{
    return code >= 0x20 ? code < 0xD800 || (code >= 0xE000 && code < 0xFFFE) ||
                              (code >= 0x10000 && code < 0x110000)
                        : code == '\t' || code == '\n' || code == '\r';
}
/// The position of the text's first character that no XML document can hold (velIsXmlChar);
/// wxString::npos when there is none.
size_t velFindNonXmlChar(const wxString& text);
/// The message, translated, that refuses a text typed or pasted for a document when the text
/// holds a character that no document can hold, naming it; "" when a document can hold it.
wxString velNonXmlTextMessage(const wxString& text);
/// True when a document can hold the text; otherwise logs velNonXmlTextMessage at the message
/// level. For what the user types or pastes, before it reaches the document.
bool velCheckStorableText(const wxString& text);

/// True when the XML bytes nest elements more than maxDepth levels deep (the root element is
/// level 1), counted as the toolkit's parser would build the tree: entity references are not
/// expanded, an 8-bit encoding is mapped as the toolkit maps it, and malformed bytes count up
/// to their first error. Needs no recursion. Also true for bytes declaring an encoding of units
/// wider than a byte that expat does not know (e.g. "UTF16"), which the toolkit cannot read safely.
bool velXmlNestsDeeperThan(const char* data, size_t size, size_t maxDepth);

/// Bytes in memory: one of the pieces of a text that is read in turn, without copying them.
struct velBytePiece
{
    const char* data;
    size_t size;
};
/// As velXmlNestsDeeperThan, for the text that the pieces make.
bool velXmlNestsDeeperThan(const std::vector<velBytePiece>& pieces, size_t maxDepth);

class wxMBConv;
/// The character that the parsers read a byte of a document declared in an 8-bit encoding that
/// expat does not know as, mapped through the converter as the toolkit maps it; -1 for none.
int velEightBitCharacter(const wxMBConv& conv, unsigned char byte);

struct XML_ParserStruct;
/// Gives an expat parser the toolkit's reading: entity references in text are not expanded
/// (a default handler, which the caller may replace by another), an 8-bit encoding is mapped
/// as the toolkit maps it. An encoding of wider units is refused, setting the flag.
void velUseToolkitSettings(XML_ParserStruct* parser, bool* wideEncoding);
/// Gives the parser the bytes in pieces, the last one marked final; false when the parse
/// fails or a handler stops it.
bool velParsePieces(XML_ParserStruct* parser, const char* data, size_t size);
/// The same for the text that the pieces make, each given in pieces in turn.
bool velParsePieces(XML_ParserStruct* parser, const std::vector<velBytePiece>& pieces);

/// Writes elements below an element being saved, as they would be written from a tree.
class velXmlElementWriter
{
public:
    /// Opens a child element of the element open last.
    virtual void start(const wxString& name) = 0;
    /// An attribute of the element just started, before any child of it.
    virtual velXmlElementWriter& add(const wxString& name, const wxString& value) = 0;
    /// Closes the element started last.
    virtual void end() = 0;

protected:
    ~velXmlElementWriter() = default;
};

/// Gives the children of some elements of a tree at its save, in place of the tree's own.
class velXmlChildSource
{
public:
    virtual ~velXmlChildSource() = default;
    /// Whether the element's children come from here.
    virtual bool provides(const wxXmlNode& element) const = 0;
    /// Writes the element's children, elements only.
    virtual void write(const wxXmlNode& element, velXmlElementWriter& out) const = 0;
};

/// Writes the tree as wxXmlDocument::Save(out, indentStep) does, byte for byte, several times
/// faster, with its document type, in its declared encoding where velFindEightBitWriting
/// allows it and otherwise in UTF-8, declared so; false when the stream fails, or when the tree
/// could not be read again, where the toolkit would write it anyway: a character that no XML
/// text can hold (velIsXmlChar), a name that the encoding written cannot hold or that the
/// parser does not read from it as a name (it takes "ª", "µ" and "º" in names read from
/// UTF-16, not from UTF-8), or elements nested deeper than velMaxDocumentDepth. A character of a value or text that the declared
/// encoding cannot hold is written as a character reference. The children of the elements
/// that the source provides are written from it.
bool velSaveXmlTree(const wxXmlDocument& tree, wxOutputStream& out, int indentStep,
                    const velXmlChildSource* children = nullptr);

/// What would make a written tree unreadable.
struct velXmlTreeFault
{
    enum Kind
    {
        none,
        character, ///< a name or text holds a character that no XML text can hold
        depth,     ///< elements nest deeper than velMaxDocumentDepth
        badName    ///< a name that the encoding written cannot hold, or reads as no name
    };
    Kind kind = none;
    wxUint32 code = 0; ///< the character, for a fault of that kind
    wxString name;     ///< the name, for a fault of that kind
    wxString encoding; ///< the encoding written, for a fault of that kind
};
/// Whether the text holds a character that no XML text can hold; if so, the first one goes
/// into the fault, as velFindXmlTreeFault reports it.
bool velFindCharFault(const wxString& text, velXmlTreeFault* fault);
/// The first fault of the tree in document order, the children that the source provides in
/// place of the tree's own; of kind none when velSaveXmlTree writes a document that reads again.
/// Needs no recursion over the tree.
velXmlTreeFault velFindXmlTreeFault(const wxXmlDocument& tree,
                                    const velXmlChildSource* children = nullptr);

/// Builds an element's attributes in order, without AddAttribute's walk to the last one.
class velAttributeList
{
public:
    velAttributeList& add(const wxString& name, const wxString& value)
    {
        auto* attribute = new wxXmlAttribute(name, value);
        if (m_last)
            m_last->SetNext(attribute);
        else
            m_first = attribute;
        m_last = attribute;
        return *this;
    }
    /// A new element holding the attributes (the list is then empty).
    wxXmlNode* element(const wxString& name)
    {
        wxXmlNode* node = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, name, wxString(), m_first);
        m_first = m_last = nullptr;
        return node;
    }

private:
    wxXmlAttribute* m_first = nullptr;
    wxXmlAttribute* m_last = nullptr;
};

/// Appends children in constant time: wxXmlNode::AddChild walks the whole list each time.
class velChildAppender
{
public:
    /// Appends after the parent's last child at construction (none: as its first child).
    explicit velChildAppender(wxXmlNode* parent);
    /// Appends the child and answers it.
    wxXmlNode* append(wxXmlNode* child)
    {
        m_parent->InsertChildAfter(child, m_last);
        m_last = child;
        return child;
    }

private:
    wxXmlNode* m_parent;
    wxXmlNode* m_last;
};

/// Builds below an element, after its children, the elements a velXmlElementWriter is given.
class velXmlNodeWriter final : public velXmlElementWriter
{
public:
    explicit velXmlNodeWriter(wxXmlNode* parent)
    {
        m_open.push_back({parent, velChildAppender(parent), nullptr});
    }

    void start(const wxString& name) override
    {
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        m_open.back().children.append(element);
        m_open.push_back({element, velChildAppender(element), nullptr});
    }

    velXmlElementWriter& add(const wxString& name, const wxString& value) override
    {
        velOpen& open = m_open.back();
        auto* attribute = new wxXmlAttribute(name, value);
        if (open.lastAttribute)
            open.lastAttribute->SetNext(attribute);
        else
            open.element->SetAttributes(attribute);
        open.lastAttribute = attribute;
        return *this;
    }

    void end() override { m_open.pop_back(); }

private:
    struct velOpen
    {
        wxXmlNode* element;
        velChildAppender children;
        wxXmlAttribute* lastAttribute;
    };
    std::vector<velOpen> m_open;
};
