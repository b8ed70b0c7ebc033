// The program's texts as its sources and language files hold them: accented literals that any
// process locale reads, and catalogue keys that both language files translate.
#include "velTranslate.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
const wxString velSourceDir = VEL_SOURCE_DIR;

// A token of C++ source: an identifier, a string literal (its prefix and the bytes between its
// quotes, escapes as written) or any other character; comments, numbers and blanks are dropped.
struct velToken
{
    enum Kind
    {
        identifier,
        literal,
        other
    } kind;
    std::string text; // identifier or character; for a literal, its body
    std::string prefix;
    int line;
};

bool velIsWordByte(char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::vector<velToken> velTokens(const std::string& s)
{
    std::vector<velToken> tokens;
    int line = 1;
    size_t i = 0;
    const auto skipTo = [&](size_t end) {
        for (; i < end && i < s.size(); ++i)
            line += s[i] == '\n';
    };
    while (i < s.size())
    {
        const char c = s[i];
        if (s.compare(i, 2, "//") == 0)
            skipTo(s.find('\n', i));
        else if (s.compare(i, 2, "/*") == 0)
            skipTo(s.find("*/", i) + 2);
        else if (c == '"' || c == '\'')
        {
            const int at = line;
            size_t j = i + 1;
            while (j < s.size() && s[j] != c)
                j += s[j] == '\\' ? 2 : 1;
            std::string prefix;
            if (!tokens.empty() && tokens.back().kind == velToken::identifier &&
                tokens.back().line == at && c == '"')
            {
                const std::string& word = tokens.back().text;
                if (word == "L" || word == "u8" || word == "u" || word == "U")
                {
                    prefix = word;
                    tokens.pop_back();
                }
            }
            if (c == '"')
                tokens.push_back({velToken::literal, s.substr(i + 1, j - i - 1), prefix, at});
            skipTo(j + 1);
        }
        else if (velIsWordByte(c))
        {
            size_t j = i;
            while (j < s.size() && velIsWordByte(s[j]))
                ++j;
            if (!(c >= '0' && c <= '9'))
                tokens.push_back({velToken::identifier, s.substr(i, j - i), "", line});
            i = j;
        }
        else
        {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                tokens.push_back({velToken::other, std::string(1, c), "", line});
            skipTo(i + 1);
        }
    }
    return tokens;
}

// The text of a literal body: the escapes the keys use are read.
std::string velUnescape(const std::string& body)
{
    std::string text;
    for (size_t i = 0; i < body.size(); ++i)
    {
        if (body[i] != '\\' || i + 1 == body.size())
        {
            text += body[i];
            continue;
        }
        const char e = body[++i];
        text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    return text;
}

struct velSourceFile
{
    wxString path; // relative to the source folder
    std::vector<velToken> tokens;
};

std::vector<velSourceFile> velProgramSources()
{
    std::vector<velSourceFile> files;
    for (const char* folder : {"src", "include"})
    {
        wxArrayString paths;
        wxDir::GetAllFiles(velSourceDir + "/" + folder, &paths, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
        for (const wxString& path : paths)
        {
            if (!path.EndsWith(".cpp") && !path.EndsWith(".h"))
                continue;
            wxFFile file(path, "rb");
            std::string bytes;
            if (file.IsOpened())
            {
                bytes.resize(size_t(file.Length()));
                file.Read(&bytes[0], bytes.size());
            }
            files.push_back({path.Mid(velSourceDir.length() + 1), velTokens(bytes)});
        }
    }
    return files;
}

// The name of the call whose first argument starts at the token: "wxS", "FromUTF8",
// "velTranslate", ... or "" when the token does not open a call's argument list.
std::string velCallBefore(const std::vector<velToken>& tokens, size_t at)
{
    if (at < 2 || tokens[at - 1].text != "(" || tokens[at - 2].kind != velToken::identifier)
        return std::string();
    return tokens[at - 2].text;
}

struct velLiteralRun
{
    size_t first; // index of the first literal
    size_t end;   // index after the last one
};

std::vector<velLiteralRun> velLiteralRuns(const std::vector<velToken>& tokens)
{
    std::vector<velLiteralRun> runs;
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        if (tokens[i].kind != velToken::literal)
            continue;
        size_t end = i;
        while (end < tokens.size() && tokens[end].kind == velToken::literal)
            ++end;
        runs.push_back({i, end});
        i = end - 1;
    }
    return runs;
}

bool velIsAscii(const std::string& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

std::map<wxString, wxString> velLanguageFile(const wxString& language)
{
    std::map<wxString, wxString> entries;
    wxFFile file(velSourceDir + "/data/langs/" + language + "/norsalis.lang", "rb");
    wxString text;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8)) << language;
    size_t start = 0;
    while (start < text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        wxString key, translation;
        if (velSplitTranslationLine(text.Mid(start, end - start), &key, &translation))
            entries[key] = translation;
        start = end + 1;
    }
    return entries;
}

// One line per fault, for the failure's message.
wxString velLines(const std::vector<wxString>& faults)
{
    wxString text;
    for (const wxString& fault : faults)
        text << "\n" << fault;
    return text;
}

// The printf placeholders of a text, in order: "%%" and every conversion with its flags, width,
// precision and length ("%s", "%zu", "%.2f", "U+%04X"); a "%" that starts none is "%".
std::vector<std::string> velPlaceholders(const wxString& text)
{
    static const std::regex placeholder(R"(%(?:%|[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*)?)?)"
                                        R"((?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcspn])?)");
    const std::string bytes = text.utf8_string();
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// The keys the ribbon description of config.xml gives (panels marked debug are never built).
void velAddRibbonKeys(const wxXmlNode* node, std::map<wxString, wxString>& keys)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetAttribute("debug") == "true")
            continue;
        if (child->HasAttribute("label"))
            keys[child->GetAttribute("label")] = "config.xml";
        velAddRibbonKeys(child, keys);
    }
}
} // namespace

// Narrow literals are converted with the process locale's encoding: an accented one turns
// empty when that locale is not UTF-8. Accents go in wxS, wxString::FromUTF8, QString::fromUtf8
// or u8 literals (read with FromUTF8).
TEST(velSourceTexts, AccentedLiteralsReadTheSameInEveryLocale)
{
    std::vector<wxString> faults;
    for (const velSourceFile& file : velProgramSources())
        for (const velLiteralRun& run : velLiteralRuns(file.tokens))
        {
            const std::string call = velCallBefore(file.tokens, run.first);
            if (call == "wxS" || call == "FromUTF8" || call == "fromUtf8")
                continue;
            for (size_t i = run.first; i < run.end; ++i)
                if (file.tokens[i].prefix.empty() && !velIsAscii(file.tokens[i].text))
                    faults.push_back(wxString::Format("%s:%d", file.path, file.tokens[i].line));
        }
    EXPECT_TRUE(faults.empty()) << velLines(faults);
}

// Every key the code gives velTranslate as a literal, and every label of the ribbon, has a
// text in both language files; and both files hold the same keys.
TEST(velSourceTexts, BothLanguageFilesTranslateEveryKey)
{
    std::map<wxString, wxString> keys; // key -> where it is used
    for (const velSourceFile& file : velProgramSources())
        for (const velLiteralRun& run : velLiteralRuns(file.tokens))
        {
            size_t first = run.first;
            bool wide = false;
            if (velCallBefore(file.tokens, first) == "wxS")
            {
                wide = true;
                first -= 2;
            }
            if (velCallBefore(file.tokens, first) != "velTranslate")
                continue;
            // Only a key that is the whole argument.
            const size_t close = run.end + (wide ? 1 : 0);
            if (close >= file.tokens.size() || file.tokens[close].text != ")")
                continue;
            std::string key;
            for (size_t i = run.first; i < run.end; ++i)
                key += velUnescape(file.tokens[i].text);
            keys[wxString::FromUTF8(key)] =
                wxString::Format("%s:%d", file.path, file.tokens[run.first].line);
        }
    wxXmlDocument config;
    ASSERT_TRUE(config.Load(velSourceDir + "/data/config.xml"));
    for (const wxXmlNode* node = config.GetRoot()->GetChildren(); node; node = node->GetNext())
        for (const wxXmlNode* ui = node->GetChildren(); ui; ui = ui->GetNext())
            if (ui->GetName() == "ui")
                velAddRibbonKeys(ui, keys);
    ASSERT_GT(keys.size(), 100u);

    const std::map<wxString, wxString> en = velLanguageFile("en_US");
    const std::map<wxString, wxString> fr = velLanguageFile("fr_FR");
    std::vector<wxString> missing;
    for (const auto& key : keys)
        for (const auto* file : {&en, &fr})
            if (!file->count(key.first))
                missing.push_back(wxString(file == &en ? "en_US" : "fr_FR") + " lacks \"" +
                                  key.first + "\" (" + key.second + ")");
    EXPECT_TRUE(missing.empty()) << velLines(missing);

    std::vector<wxString> alone;
    for (const auto& entry : en)
        if (!fr.count(entry.first))
            alone.push_back("en_US only: " + entry.first);
    for (const auto& entry : fr)
        if (!en.count(entry.first))
            alone.push_back("fr_FR only: " + entry.first);
    EXPECT_TRUE(alone.empty()) << velLines(alone);
}

// Translated texts are the formats of wxString::Format and of log calls: a translation whose
// placeholders differ from its key's would print garbage or crash.
TEST(velSourceTexts, TranslationsKeepTheirKeysPlaceholders)
{
    const std::vector<std::string> expected = {"%d", "%%", "%s", "%zu", "%.2f", "%04X", "%ld"};
    EXPECT_EQ(velPlaceholders("%d%% of %s, %zu at %.2f: U+%04X %ld"), expected);
    EXPECT_EQ(velPlaceholders("at 50%."), std::vector<std::string>{"%"});

    std::vector<wxString> faults;
    for (const char* language : {"en_US", "fr_FR"})
        for (const auto& entry : velLanguageFile(language))
            if (velPlaceholders(entry.first) != velPlaceholders(entry.second))
                faults.push_back(wxString(language) + ": " + entry.first + " => " + entry.second);
    EXPECT_TRUE(faults.empty()) << velLines(faults);
}
