// velDocGen: writes a generated accounting document.
//   velDocGen [--seed N] [--entries N] [--year YYYY] [--one-journal] [--journals N]
//             <file.kadu | file.vel | file.xml>
#include "velAccountingData.h"
#include "velDocGen.h"

#include <wx/cmdline.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // Exit code 2 marks a wxWidgets start-up failure, apart from the code 1 of a bad command line.
    wxInitializer wx(argc, argv);
    if (!wx.IsOk())
        return 2;
    static const wxCmdLineEntryDesc description[] = {
        {wxCMD_LINE_OPTION, "s", "seed", "seed of the generator (default 1)",
         wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_OPTION, "n", "entries", "number of entries (default 1000)",
         wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_OPTION, "y", "year", "year of the exercise (default 2016)",
         wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_SWITCH, "o", "one-journal", "every entry in the first journal",
         wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_OPTION, "j", "journals",
         "deal the entries in turn to this many journals \"Journal 00001\" and on",
         wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_PARAM, nullptr, nullptr, "output file (.kadu, .vel or .xml)",
         wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    wxCmdLineParser parser(description, argc, argv);
    if (parser.Parse() != 0)
        return 1;

    velDocGenOptions options;
    long value = 0;
    // Found leaves value untouched for an absent option, so the defaults of velDocGenOptions
    // stand; value is reused for every option.
    if (parser.Found("seed", &value))
        options.seed = std::uint64_t(value);
    if (parser.Found("entries", &value))
    {
        // Checked before the cast, since size_t(-5) would wrap to a huge entry count.
        if (value < 0)
        {
            std::fprintf(stderr, "The number of entries cannot be negative.\n");
            return 1;
        }
        options.entryCount = size_t(value);
    }
    if (parser.Found("year", &value))
        options.year = int(value);
    options.oneJournal = parser.Found("one-journal");
    if (parser.Found("journals", &value))
    {
        // Zero is refused on the command line; leaving the option out keeps journalCount at 0, the
        // usual journals.
        if (value < 1)
        {
            std::fprintf(stderr, "The number of journals must be at least 1.\n");
            return 1;
        }
        options.journalCount = size_t(value);
    }

    const wxString path = parser.GetParam(0);
    std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
    // EndsWith is case-sensitive: "out.XML" goes to velWriteDocumentFile, which refuses a name
    // that is neither .kadu nor .vel, so written comes back false.
    const bool written = path.EndsWith(".xml") ? velWriteXmlFile(*document, path)
                                               : velWriteDocumentFile(*document, path);
    // The process ends here: the system takes the tree back at once, where freeing its
    // millions of nodes one by one would take a second. Kept reachable for leak checkers.
    static wxXmlDocument* const kept = document.release();
    (void)kept;
    // Reached after the tree was kept, so a failed write still leaves the tree reachable.
    if (!written)
    {
        std::fprintf(stderr, "Cannot write %s (the name must end with .kadu, .vel or .xml).\n",
                     static_cast<const char*>(path.utf8_str()));
        return 1;
    }
    return 0;
}
