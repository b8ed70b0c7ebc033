#include "veljournal/velJrnParse.h"

#include "velDocumentFile.h"
#include "velHeldLog.h"
#include "velXml.h"
#include "velXmlEncoding.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnXml.h"

#include <wx/log.h>

#include <expat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A journal whose entries were read: where its content lies in the bytes.
struct velReadJournal
{
    size_t ordinal; // among the journal part's journals, in document order
    size_t begin;
    size_t end;
    std::vector<velArticle*> entries;
};

// The levels an entry is read to below its journal: the entry, its lines, their attribute
// groups and attributes. What lies deeper is never read.
constexpr size_t velEntryLevels = 4;

// Whether a name given as text is the parser's UTF-8 text, without converting either for the
// ASCII names that the reader asks for.
bool velSameName(const wxString& name, const char* utf8)
{
    size_t i = 0;
    for (const wxUniChar c : name)
    {
        const wxUint32 code = c.GetValue();
        if (code >= 0x80)
            return name == wxString::FromUTF8Unchecked(utf8);
        if (code != static_cast<unsigned char>(utf8[i])) // a NUL ends the shorter text
            return false;
        ++i;
    }
    return utf8[i] == 0;
}

// Decodes the parser's text, which is always valid UTF-8, into the buffer.
void velDecodeUtf8(const XML_Char* text, std::wstring& out)
{
    out.clear();
    for (auto* p = reinterpret_cast<const unsigned char*>(text); *p;)
    {
        wxUint32 code = *p++;
        if (code >= 0xC0)
        {
            int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
            code &= 0x3Fu >> more;
            while (more--)
                code = (code << 6) | (*p++ & 0x3Fu);
        }
        out.push_back(static_cast<wchar_t>(code));
    }
}

// An element of an entry as the parser gave it. The elements are kept from entry to entry with
// their texts' buffers, so that reading an entry allocates little but the entry itself.
class velParsedElement final : public velReadElement
{
public:
    void set(const XML_Char* name_, const XML_Char** attributes, std::wstring& buffer)
    {
        name = name_;
        m_count = 0;
        for (const XML_Char** a = attributes; *a; a += 2, ++m_count)
        {
            if (m_count == m_attributes.size())
                m_attributes.emplace_back();
            m_attributes[m_count].first = a[0];
            velDecodeUtf8(a[1], buffer);
            m_attributes[m_count].second.assign(buffer.data(), buffer.size());
        }
        kids.clear();
    }

    const wxString* attribute(const wxString& wanted) const override
    {
        for (size_t i = 0; i < m_count; ++i)
            if (velSameName(wanted, m_attributes[i].first.c_str()))
                return &m_attributes[i].second;
        return nullptr;
    }

    void children(const wxString& wanted, const Visit& visit) const override
    {
        for (const velParsedElement* kid : kids)
            if (velSameName(wanted, kid->name.c_str()))
                visit(*kid);
    }

    std::string name;
    std::vector<const velParsedElement*> kids;

private:
    std::vector<std::pair<std::string, wxString>> m_attributes;
    size_t m_count = 0;
};

struct velJournalReader
{
    velJournalReader(XML_Parser parser_, velHeldLog& log_)
        : parser(parser_), log(log_), now(wxDateTime::UNow())
    {
    }

    XML_Parser parser;
    velHeldLog& log;
    wxDateTime now;
    size_t depth = 0;
    bool onPath[4] = {}; // the element open at each level is "velmora", "exercice", "livre_journal"
    bool doctype = false;
    bool tooDeep = false;
    size_t journals = 0;
    std::vector<velReadJournal> read;

    // The journal being read.
    bool inJournal = false;
    bool readable = false; // realised and not deleted
    bool older = false;    // holds entries of the older format, which the opening rewrites
    bool hasContent = false;
    size_t begin = 0;
    size_t logMark = 0;
    std::vector<velArticle*> entries;
    // The entry being read and its open elements, by level below the journal, from a pool
    // of elements that each entry uses again.
    velParsedElement* open[velEntryLevels] = {};
    std::vector<std::unique_ptr<velParsedElement>> pool;
    size_t used = 0;
    std::wstring buffer;

    ~velJournalReader()
    {
        dropJournal();
        for (velReadJournal& journal : read)
            for (velArticle* entry : journal.entries)
                delete entry;
    }

    size_t position() const { return static_cast<size_t>(XML_GetCurrentByteIndex(parser)); }

    void dropJournal()
    {
        std::fill(std::begin(open), std::end(open), nullptr);
        for (velArticle* entry : entries)
            delete entry;
        entries.clear();
    }

    void startJournal(const XML_Char** attributes)
    {
        inJournal = true;
        older = false;
        hasContent = false;
        namespace n = velJrnName;
        bool realised = true, live = true;
        for (const XML_Char** a = attributes; *a; a += 2)
        {
            if (velSameName(n::budget, a[0]))
                realised = velSameName(n::falseText, a[1]);
            else if (velSameName(n::deleted, a[0]))
                live = !velSameName(n::trueText, a[1]);
        }
        readable = realised && live;
        begin = position() + static_cast<size_t>(XML_GetCurrentByteCount(parser));
        logMark = log.mark();
    }

    void endJournal()
    {
        inJournal = false;
        const size_t ordinal = journals++;
        if (readable && !older && hasContent)
        {
            read.push_back({ordinal, begin, position(), std::move(entries)});
            entries.clear();
            return;
        }
        dropJournal();
        log.dropFrom(logMark);
    }

    void startContent(size_t level, const XML_Char* name, const XML_Char** attributes)
    {
        hasContent = true;
        if (!readable || older || level > velEntryLevels)
            return;
        if (level == 2 && open[0] && velSameName(velJrnName::version, name))
        {
            older = true;
            dropJournal();
            return;
        }
        velParsedElement* parent = level > 1 ? open[level - 2] : nullptr;
        open[level - 1] = nullptr;
        if (level == 1 ? !velSameName(velJrnName::article, name) : !parent)
            return;
        if (level == 1)
            used = 0;
        if (used == pool.size())
            pool.push_back(std::make_unique<velParsedElement>());
        velParsedElement* element = pool[used++].get();
        element->set(name, attributes, buffer);
        if (parent)
            parent->kids.push_back(element);
        open[level - 1] = element;
    }

    void endContent(size_t level)
    {
        if (level != 1 || !open[0])
            return;
        // Each entry is built while its elements are still in the cache.
        if (velArticle* entry = velReadArticle(*open[0], now))
            entries.push_back(entry);
        open[0] = nullptr;
    }
};

void XMLCALL velReaderStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& reader = *static_cast<velJournalReader*>(data);
    const size_t depth = ++reader.depth;
    if (depth > velMaxDocumentDepth)
    {
        // Read again as a whole, which refuses it with its message.
        reader.tooDeep = true;
        XML_StopParser(reader.parser, XML_FALSE);
        return;
    }
    if (reader.inJournal)
        reader.startContent(depth - 4, name, attributes);
    else if (depth == 1)
        reader.onPath[1] = velSameName(velJrnName::root, name);
    else if (depth <= 3)
        reader.onPath[depth] =
            reader.onPath[depth - 1] &&
            velSameName(depth == 2 ? velJrnName::exercice : velJrnName::journalBook, name);
    else if (depth == 4 && reader.onPath[3] && velSameName(velJrnName::journal, name))
        reader.startJournal(attributes);
}

void XMLCALL velReaderEnd(void* data, const XML_Char*)
{
    auto& reader = *static_cast<velJournalReader*>(data);
    const size_t depth = reader.depth--;
    if (!reader.inJournal)
        return;
    if (depth == 4)
        reader.endJournal();
    else
        reader.endContent(depth - 4);
}

// A document type may declare entities and defaults that this reading does not follow.
void XMLCALL velReaderDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    auto& reader = *static_cast<velJournalReader*>(data);
    reader.doctype = true;
    XML_StopParser(reader.parser, XML_FALSE);
}

// Reads the bytes once for the journals' entries; false when the bytes are not read so.
bool velReadJournals(const char* data, size_t size, velJournalReader& reader)
{
    bool wideEncoding = false;
    velUseToolkitSettings(reader.parser, &wideEncoding);
    XML_SetUserData(reader.parser, &reader);
    XML_SetElementHandler(reader.parser, velReaderStart, velReaderEnd);
    XML_SetStartDoctypeDeclHandler(reader.parser, velReaderDoctype);
    if (!velParsePieces(reader.parser, data, size))
        return false;
    for (const velReadJournal& journal : reader.read)
        if (journal.begin > journal.end || journal.end > size)
            return false;
    return !reader.doctype && !reader.tooDeep && !wideEncoding;
}

// Parses the bytes without the read journals' content, and gives the store each read journal's
// entries; false, leaving the entries with the reader, when the tree does not match.
bool velParseRest(velFileFormat& format, velJournalStore& store, const char* data, size_t size,
                  velJournalReader& reader)
{
    // The bytes around the journals' content, parsed where they lie: a copy would double the
    // memory that a large document's reading takes.
    std::vector<velBytePiece> rest;
    size_t at = 0;
    for (const velReadJournal& journal : reader.read)
    {
        rest.push_back({data + at, journal.begin - at});
        at = journal.end;
    }
    rest.push_back({data + at, size - at});
    if (!format.loadXmlBytes(rest))
        return false;
    const std::vector<wxXmlNode*> journals = velJournalElements(format.getDocument());
    if (journals.size() != reader.journals)
        return false;
    for (const velReadJournal& journal : reader.read)
        if (journals[journal.ordinal]->GetChildren())
            return false;
    for (velReadJournal& journal : reader.read)
    {
        store.put(*journals[journal.ordinal], std::move(journal.entries));
        journal.entries.clear();
    }
    return true;
}
} // namespace

bool velLoadDocumentXml(velFileFormat& format, velJournalStore& store, const char* data,
                        size_t size)
{
    store.clear();
    // Both parsers map an encoding that they do not know one byte at a time: a document in
    // one of several bytes per character is decoded whole first, or refused.
    const velDeclaredEncoding encoding =
        velDecodeDeclaredEncoding(data, size, velMaxDecodedBytes);
    if (encoding.reading == velDeclaredEncoding::decoded)
    {
        data = encoding.utf8.data();
        size = encoding.utf8.size();
    }
    else if (encoding.reading != velDeclaredEncoding::asIs)
    {
        wxLogError("%s", velEncodingRefusal(encoding, format.getFileName()));
        return false;
    }
    // A document that the reading does not take is read as a whole, which gives the messages:
    // too deep, not well-formed, an encoding of wider units.
    {
        XML_Parser parser = XML_ParserCreate(nullptr);
        if (parser)
        {
            velHeldLog log;
            velJournalReader reader(parser, log);
            const bool read = velReadJournals(data, size, reader);
            XML_ParserFree(parser);
            reader.parser = nullptr;
            if (read && !reader.read.empty())
            {
                if (velParseRest(format, store, data, size, reader))
                {
                    log.tell();
                    return true;
                }
                // The document is read again below, as a whole.
            }
        }
    }
    return format.loadXmlBytes(data, size);
}
