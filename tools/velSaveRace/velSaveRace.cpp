// velSaveRace: two programs that opened one document save it at the same moment, round after
// round, as the document's Save does (its questions answered Cancel); counts the rounds where
// both saves were reported done, so that one of them was lost.
//   velSaveRace [--rounds N] <file.kadu | file.vel>
// The file is a document, for example one written by velDocGen; the rounds change it.
#include "velDocumentFile.h"
#include "velSaveTarget.h"

#include <wx/cmdline.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace
{
// How a program's save ended, as its exit code.
enum velSaveEnd
{
    saved = 0,
    askedWhileWriting = 1, // the file changed or was being saved: asked, the user cancelled
    askedBefore = 2,       // the file changed before the save began: asked, the user cancelled
    failed = 3
};

// The save of one program: the document's own name, its questions answered Cancel.
velSaveEnd velSaveAsTheDocumentDoes(wxXmlDocument& tree, const wxString& path,
                                    const velFileStamp& opened)
{
    velSaveTarget target = velResolveSaveTarget(path);
    if (velSaveDoubtAbout(target, opened, true) != velSaveDoubt::none)
        return askedBefore;
    bool asked = false;
    velSaveQuestions questions;
    questions.changed = [&] { return asked = true, false; };
    questions.busy = [&] { return asked = true, false; };
    if (velWriteDocumentTree(tree, target, nullptr, nullptr, questions))
        return saved;
    return asked ? askedWhileWriting : failed;
}

// The enterprise name of the document file; empty when unreadable.
std::string velMarkIn(const wxString& path)
{
    velDocumentBytes xml;
    if (!velReadDocumentXml(path, xml))
        return std::string();
    const std::string text(xml.data(), xml.size());
    const std::string key = "designation_entreprise=\"";
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + key.size();
    return text.substr(from, text.find('"', from) - from);
}

bool velSetMark(wxXmlDocument& tree, const wxString& mark)
{
    wxXmlNode* root = tree.GetRoot();
    wxXmlNode* exercice = root ? root->GetChildren() : nullptr;
    if (!exercice)
        return false;
    exercice->DeleteAttribute("designation_entreprise");
    exercice->AddAttribute("designation_entreprise", mark);
    return true;
}

// Starts a program that saves the document with its mark once the start pipe gives it a byte.
pid_t velStartSaver(wxXmlDocument& tree, const wxString& path, const velFileStamp& opened,
                    const wxString& mark, int ready, int start)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    char byte = 0;
    if (!velSetMark(tree, mark) || ::write(ready, &byte, 1) != 1 || ::read(start, &byte, 1) != 1)
        _exit(failed);
    _exit(velSaveAsTheDocumentDoes(tree, path, opened));
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx(argc, argv);
    if (!wx.IsOk())
        return 2;
    static const wxCmdLineEntryDesc description[] = {
        {wxCMD_LINE_OPTION, "r", "rounds", "number of rounds (default 60)", wxCMD_LINE_VAL_NUMBER,
         0},
        {wxCMD_LINE_PARAM, nullptr, nullptr, "document file (.kadu or .vel)",
         wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    wxCmdLineParser parser(description, argc, argv);
    if (parser.Parse() != 0)
        return 1;
    long rounds = 60;
    parser.Found("rounds", &rounds);
    const wxString path = parser.GetParam(0);

    velDocumentBytes xml;
    wxXmlDocument tree;
    {
        if (!velReadDocumentXml(path, xml))
        {
            std::fprintf(stderr, "Cannot read the document.\n");
            return 1;
        }
        wxMemoryInputStream in(xml.data(), xml.size());
        if (!tree.Load(in) || !tree.GetRoot())
        {
            std::fprintf(stderr, "Cannot parse the document.\n");
            return 1;
        }
    }

    int bothSaved = 0, oneAsked = 0, bothAsked = 0, lost = 0, other = 0;
    for (long round = 1; round <= rounds; ++round)
    {
        // Both programs opened the file as it is now.
        velFileStamp opened;
        if (!velStampFile(path, opened))
        {
            std::fprintf(stderr, "Cannot read the document at round %ld.\n", round);
            return 1;
        }
        int ready[2], start[2];
        if (pipe(ready) != 0 || pipe(start) != 0)
            return 1;
        const wxString marks[2] = {wxString::Format("A%ld", round),
                                   wxString::Format("B%ld", round)};
        pid_t pids[2];
        for (int i = 0; i < 2; ++i)
            pids[i] = velStartSaver(tree, path, opened, marks[i], ready[1], start[0]);
        char bytes[2] = {0, 0};
        // Both ready, then both started at once.
        if (::read(ready[0], bytes, 1) != 1 || ::read(ready[0], bytes, 1) != 1 ||
            ::write(start[1], bytes, 2) != 2)
            return 1;
        int ends[2];
        for (int i = 0; i < 2; ++i)
        {
            int status = 0;
            waitpid(pids[i], &status, 0);
            ends[i] = WIFEXITED(status) ? WEXITSTATUS(status) : failed;
        }
        for (const int fd : {ready[0], ready[1], start[0], start[1]})
            close(fd);

        const std::string mark = velMarkIn(path);
        const int savedCount = (ends[0] == saved) + (ends[1] == saved);
        const bool asked = [&] {
            for (const int end : ends)
                if (end != saved && end != askedWhileWriting && end != askedBefore)
                    return false;
            return true;
        }();
        if (savedCount == 2)
            ++bothSaved;
        else if (savedCount == 1 && asked)
        {
            ++oneAsked;
            // The one reported saved must be the one on disk.
            if (mark != marks[ends[0] == saved ? 0 : 1].ToStdString())
                ++lost;
        }
        else if (savedCount == 0 && asked)
            ++bothAsked;
        else
            ++other;
        std::printf("round %ld: %s %d, %s %d, on disk %s\n", round,
                    static_cast<const char*>(marks[0].utf8_str()), ends[0],
                    static_cast<const char*>(marks[1].utf8_str()), ends[1], mark.c_str());
    }
    std::printf("\n%ld rounds on %s\n", rounds, static_cast<const char*>(path.utf8_str()));
    std::printf("both saves reported, one lost:     %d\n", bothSaved);
    std::printf("one saved, the other asked:        %d (of which the saved one lost: %d)\n",
                oneAsked, lost);
    std::printf("both asked:                        %d\n", bothAsked);
    std::printf("other ends (a failure):            %d\n", other);
    return bothSaved == 0 && lost == 0 && other == 0 ? 0 : 3;
}
