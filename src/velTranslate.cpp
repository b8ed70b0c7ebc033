/*
 * Loads the program's translation tables from ".lang" files under "langs/" in the program folder
 * and looks texts up in them. Each "key = text" line fills a table, and lines starting with "#"
 * are skipped. updateTranslations empties velTranslations and refills it from the current
 * language's files in sorted path order, so a later file overrides an earlier one on the same key.
 * velTableVersion rises on every reload. velChangeDir moves Qt's and wx's working folders
 * together, and most loaders leave it moved.
 */
#include "velTranslate.h"

#include "velConvert.h"
#include "velGlobals.h"

#include <QDir>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <functional>
#include <vector>

namespace
{
// A missing key or an empty text gives back the key itself, so an untranslated "Save" still shows
// "Save".
wxString velLookup(const velStringMap& table, const wxString& key)
{
    const auto it = table.find(key);
    if (it == table.end() || it->second.empty())
        return key;
    return it->second;
}

wxString velBase()
{
    return velAppDir + wxFileName::GetPathSeparator();
}

// Trims the ASCII white space only: a no-break space belongs to the text.
wxString velTrimAscii(const wxString& text)
{
    const auto isSpace = [](wxUniChar c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    // Both ends close in on each other: "  abc\t" gives "abc", and a line of spaces only gives an
    // empty string.
    size_t begin = 0;
    size_t end = text.length();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.Mid(begin, end - begin);
}

// Calls lineFn on each line of a UTF-8 text file; a leading byte-order mark is dropped.
bool velForEachLine(const wxString& path, const std::function<void(const wxString&)>& lineFn)
{
    wxFile file;
    {
        wxLogNull quiet; // the caller reports the failure in its own words
        if (!file.Open(path, wxFile::read))
            return false;
    }
    wxString text;
    if (!file.ReadAll(&text, wxConvUTF8))
        return false;
    // Only one mark, and only at the start, is dropped; any other U+FEFF stays in its line.
    if (text.StartsWith(wxString(wxUniChar(0xFEFF))))
        text.erase(0, 1);
    // Splits on '\n' only, so a '\r' stays at the end of a line until velTrimAscii removes it. A
    // final newline adds no empty line, because start then equals the length, and an empty file
    // calls lineFn never.
    size_t start = 0;
    while (start < text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        lineFn(text.Mid(start, end - start));
        start = end + 1;
    }
    return true;
}

wxString velLangsDir()
{
    return velBase() + "langs/";
}

size_t velTableVersion = 0;
} // namespace

size_t velTranslationsVersion()
{
    return velTableVersion;
}

// Qt's folder is changed first, then wx's; each failure is logged only when its message is not
// empty, so an empty message makes that failure silent.
void velChangeDir(const wxString& path, const wxString& qtFailure, const wxString& wxFailure)
{
    if (!QDir::setCurrent(velWxStringToQString(path)) && !qtFailure.empty())
        wxLogError("%s", qtFailure);
    bool changed;
    {
        wxLogNull quiet; // wx's own report would duplicate ours
        changed = wxFileName::SetCwd(path);
    }
    if (!changed && !wxFailure.empty())
        wxLogError("%s", wxFailure);
}

// Splits at the first '=' only, so the text may itself hold '='. "Save = Enregistrer" gives key
// "Save" and text "Enregistrer". A line without '=' becomes the key with an empty text and is
// rejected, as is a line with an empty side.
bool velSplitTranslationLine(const wxString& line, wxString* key, wxString* text)
{
    if (line.StartsWith("#"))
        return false;
    const size_t eq = line.find('=');
    *key = velTrimAscii(line.Left(eq));
    *text = eq == wxString::npos ? wxString() : velTrimAscii(line.Mid(eq + 1));
    return !key->empty() && !text->empty();
}

wxString velTranslate(const wxString& key)
{
    return velLookup(velTranslations, key);
}

wxString velTranslateAlt(const wxString& key)
{
    return velLookup(velAltTranslations, key);
}

// The cache is rebuilt whenever the langs folder path differs from the last call's. On the first
// call readFrom is empty and the path always ends in "langs/", so it is read then.
wxArrayString velTranslateEveryLanguage(const wxString& key)
{
    // Each installed language's table, read once for the program folder of the time.
    static wxString readFrom;
    static std::vector<velStringMap> tables;
    const wxString langsDir = velLangsDir();
    if (readFrom != langsDir)
    {
        readFrom = langsDir;
        tables.clear();
        wxArrayString folders;
        wxDir dir;
        wxLogNull quiet; // a missing folder gives no language
        if (wxDirExists(langsDir) && dir.Open(langsDir))
        {
            wxString name;
            for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more;
                 more = dir.GetNext(&name))
                folders.Add(langsDir + name + "/");
        }
        // Sorting fixes the order of the returned texts: one entry per language folder, in
        // folder-name order.
        folders.Sort();
        for (const wxString& folder : folders)
        {
            wxArrayString files;
            // Subfolders are searched too, so a language's table gathers every ".lang" file
            // beneath its folder.
            wxDir::GetAllFiles(folder, &files, "*.lang", wxDIR_FILES | wxDIR_DIRS);
            files.Sort();
            velStringMap table;
            for (const wxString& file : files)
                velForEachLine(file, [&table](const wxString& line) {
                    wxString left, right;
                    if (velSplitTranslationLine(line, &left, &right))
                        table[left] = right;
                });
            tables.push_back(std::move(table));
        }
    }
    wxArrayString texts;
    for (const velStringMap& table : tables)
    {
        const wxString text = velLookup(table, key);
        // Languages giving the same text, or lacking the key so that they return the key itself,
        // add only one entry.
        if (texts.Index(text) == wxNOT_FOUND)
            texts.Add(text);
    }
    return texts;
}

// Merges the file into velTranslations without clearing it; a key already present takes the new
// text.
void retrieveTranslations(const wxString& path)
{
    if (!wxFileExists(path))
    {
        wxLogError(wxS("E452b Incohérence interne"));
        return;
    }
    // Raised even when the read below fails, since some keys may already be in the table.
    ++velTableVersion;
    const bool read = velForEachLine(path, [](const wxString& line) {
        wxString key, text;
        if (velSplitTranslationLine(line, &key, &text))
            velTranslations[key] = text;
    });
    if (!read)
        wxLogError("Impossible de lire le fichier de traduction \"%s\".", path);
}

// The table is cleared before loading, so a language folder with no files leaves every lookup
// returning its key. The working folder ends in "instances/" whatever happened.
void updateTranslations()
{
    const wxString langDir = velLangsDir() + velCurrentLanguage + "/";
    velChangeDir(langDir, langDir + wxS(" Accès impossible 1"), langDir + wxS(" Accès impossible 2"));

    // Listed by absolute path: a missing language folder must load nothing, never the
    // ".lang" files of whatever folder happens to be current.
    wxArrayString files;
    if (wxDirExists(langDir))
    {
        wxLogNull quiet; // an unreadable subfolder only hides its own files
        // Hidden files and folders are included here, unlike in velTranslateEveryLanguage.
        wxDir::GetAllFiles(langDir, &files, "*.lang", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    }
    files.Sort();

    velTranslations.clear();
    ++velTableVersion;
    for (const wxString& file : files)
        retrieveTranslations(file);

    velChangeDir(velBase() + "instances/",
                 wxS("Erreur de d'inchérence interne n°3847, impossible de changer le repertoire courrant."),
                 wxS("Erreur de d'incohérence interne n°3848, impossible de changer le repertoire courrant."));
}

// Each usable line reads as prefix_code = name. The code runs from after the first '_' up to the
// next '=', and the name is everything after the first '='. "lang_fr_FR = Français" gives code
// "fr_FR" and name "Français". codes is appended to, not cleared. The list comes from the current
// language's folder, else from the default language's.
wxArrayString getLanguagesList(wxArrayString& codes)
{
    const wxString langsDir = velLangsDir();
    wxString listDir = langsDir + velCurrentLanguage + "/";
    velChangeDir(listDir,
                 wxS("Erreur de dohérence interne n°3847a, impossible de changer le repertoire courrant."),
                 wxS("Erreur de dohérence interne n°3848b, impossible de changer le repertoire courrant."));

    wxArrayString names;
    if (!wxFileExists(listDir + "languages.lang"))
    {
        listDir = langsDir + velDefaultLanguage + "/";
        velChangeDir(listDir, wxString(),
                     wxS("Erreur de d'incohérence interne n°3848b, impossible de changer le "
                         "repertoire courrant."));
    }

    const wxString listPath = listDir + "languages.lang";
    if (wxFileExists(listPath))
    {
        const bool read = velForEachLine(listPath, [&](const wxString& line) {
            if (line.StartsWith("#"))
                return;
            const size_t underscore = line.find('_');
            if (underscore == wxString::npos)
                return;
            const size_t codeEnd = line.find('=', underscore + 1);
            if (codeEnd == wxString::npos)
                return;
            const wxString code = velTrimAscii(line.Mid(underscore + 1, codeEnd - underscore - 1));
            const wxString name = velTrimAscii(line.Mid(line.find('=') + 1));
            if (code.empty() || name.empty())
                return;
            codes.Add(code);
            names.Add(name);
        });
        if (!read)
            wxLogError("Impossible de lire la liste des langues \"%s\".", listPath);
    }
    else
    {
        wxLogError(wxS("E452a Incohérence interne"));
    }

    // The working folder stays in langs/ when this returns.
    velChangeDir(langsDir, langsDir + wxS(" Accès impossible 1"), langsDir + wxS(" Accès impossible 2"));

    // Drops each language whose folder is missing or unreadable, removing the code and the name at
    // the same index. i advances only when an entry is kept.
    for (size_t i = 0; i < codes.size();)
    {
        const wxString folder = langsDir + codes[i];
        if (wxDirExists(folder) && wxIsReadable(folder))
            ++i;
        else
        {
            codes.RemoveAt(i);
            names.RemoveAt(i);
        }
    }
    return names;
}
