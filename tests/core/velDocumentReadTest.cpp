// A file read and checked as a document before anything open is closed for it.
#include "velDocumentFile.h"
#include "velDocumentRead.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/base64.h>

namespace
{
// One journal with one two-movement article. It is written both as a .kadu document and,
// base64-encoded, as a .vel file, so both kinds must read to the same entries.
const char* const velSmallDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<velmora><exercice plan='P' model='M'><plan_comptable/>"
    "<livre_journal><journal_auxiliaire budget='false' deleted='false' nom='Banque'>"
    "<article label='V1' recordDate='2016-03-01 10:00:00:000'"
    " valueDate='2016-03-01 00:00:00:000'>"
    "<mouvement type='debit' number='622' value='100'><attributs/></mouvement>"
    "<mouvement type='credit' number='521' value='100'><attributs/></mouvement>"
    "</article>"
    "</journal_auxiliaire></livre_journal></exercice></velmora>\n";

// A .vel file holds the document's text in base64. A .vel whose text is not base64 fails on
// content.
std::string velBase64(const std::string& text)
{
    return std::string(wxBase64Encode(text.data(), text.size()).utf8_str());
}

// The reason's first line: the readers' own words may follow.
wxString velFirstLine(const wxString& text)
{
    return text.BeforeFirst('\n');
}

// Each case shows which check stops a file: its extension first, then whether it is a folder, then
// whether it exists, then whether its content decodes, then whether it parses as XML, then whether
// the tree is a document.
TEST(velReadDocumentFile, ReadsADocumentAndSaysWhyAnyOtherFileIsNone)
{
    velScratchDir dir;
    const wxString document = dir.path() + "/Compta.kadu";
    ASSERT_TRUE(velWriteDocumentText(velSmallDocument, document));
    dir.write("Compta.vel", velBase64(velSmallDocument));
    dir.write("notes.txt", "Une note.\n");
    dir.write("import.csv", "date;compte;montant\n");
    dir.write("Texte.kadu", "Ceci n'est pas une archive.\n");
    dir.write("Texte.vel", "Ceci n'est pas du base64.\n");
    dir.write("Vide.kadu", "");
    // Writing a file inside it makes Dossier.kadu a folder that carries a document's extension.
    dir.write("Dossier.kadu/.keep", "");
    dir.write("Mal.vel", velBase64("<velmora><exercice>"));
    dir.write("Autre.vel", velBase64("<racine><exercice/></racine>"));
    // A velmora root with no exercice parses as XML but is refused as a tree, like a foreign root.
    dir.write("Racine.vel", velBase64("<velmora/>"));

    struct Case
    {
        const char* name;
        velDocumentFault fault;
        const char* reason; // its first line
    };
    const Case cases[] = {
        {"Compta.kadu", velDocumentFault::none, ""},
        {"Compta.vel", velDocumentFault::none, ""},
        {"notes.txt", velDocumentFault::kind,
         "Its name ends neither in .kadu nor in .vel: it is not an accounting document."},
        {"import.csv", velDocumentFault::kind,
         "Its name ends neither in .kadu nor in .vel: it is not an accounting document."},
        {"Dossier.kadu", velDocumentFault::folder, "It is a folder."},
        {"Absent.kadu", velDocumentFault::open, "It does not exist."},
        {"Texte.kadu", velDocumentFault::content,
         "No accounting document could be read from it."},
        {"Texte.vel", velDocumentFault::content, "No accounting document could be read from it."},
        {"Vide.kadu", velDocumentFault::content, "No accounting document could be read from it."},
        {"Mal.vel", velDocumentFault::xml, "Its text cannot be read as XML."},
        {"Autre.vel", velDocumentFault::tree, "It holds XML, but not an accounting document."},
        {"Racine.vel", velDocumentFault::tree, "It holds XML, but not an accounting document."},
    };
    velTestLog log;
    for (const Case& c : cases)
    {
        const wxString path = dir.path() + "/" + c.name;
        // A read is returned for every path, even one that does not exist; its fault says what
        // went wrong.
        const std::unique_ptr<velDocumentRead> read = velReadDocumentFile(path);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->path, path);
        EXPECT_EQ(read->fault, c.fault) << c.name;
        EXPECT_EQ(velFirstLine(read->reason()), c.reason) << c.name;
        EXPECT_EQ(read->isDocument(), c.fault == velDocumentFault::none) << c.name;
        // Every read that is a document carries a known file stamp.
        EXPECT_TRUE(!read->isDocument() || read->stamp.known()) << c.name;
    }
    EXPECT_TRUE(log.records().empty()) << "a reading says nothing itself";

    // The XML parser's own words follow the reason of a text that is no XML.
    const std::unique_ptr<velDocumentRead> broken = velReadDocumentFile(dir.path() + "/Mal.vel");
    // For a text that does not parse, the reason has more than one line.
    EXPECT_NE(broken->reason().Find('\n'), wxNOT_FOUND);
}

TEST(velReadDocumentFile, ADocumentReadHoldsItsEntriesAndWhatItsReadingSaid)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/Compta.kadu";
    ASSERT_TRUE(velWriteDocumentText(velSmallDocument, path));
    velTestLog log;
    const std::unique_ptr<velDocumentRead> read = velReadDocumentFile(path);
    ASSERT_TRUE(read->isDocument());
    EXPECT_EQ(read->format.getFileName(), path);
    const std::vector<wxXmlNode*> journals = velJournalElements(read->format.getDocument());
    ASSERT_EQ(journals.size(), 1u);
    EXPECT_EQ(read->journals.entriesOf(*journals[0]).size(), 1u);
    // The file has not been written since it was read, so the stamp still matches.
    EXPECT_FALSE(velFileChangedSince(read->stamp));

    // Taken over by a document's own format, the tree keeps its elements, found by the store.
    velFileFormat format;
    // Taking the document moves the tree and its file name, leaving the read's tree without a
    // root. The elements keep their addresses, so the journal store, which finds entries by
    // element, still works after it is moved over.
    format.takeDocument(read->format);
    EXPECT_EQ(read->format.getDocument().GetRoot(), nullptr);
    EXPECT_EQ(format.getFileName(), path);
    EXPECT_EQ(velJournalElements(format.getDocument()), journals);
    velJournalStore store;
    store = std::move(read->journals);
    EXPECT_NE(store.find(*journals[0]), nullptr);

    // What the reading logged is said when the document opens, not before.
    read->messages.push_back({wxLOG_Warning, "held", wxLogRecordInfo()});
    EXPECT_TRUE(log.records().empty());
    read->replayMessages();
    EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{"held"});
    EXPECT_TRUE(read->messages.empty());
}

// Files dropped together: the first document opens; those before it that are none are refused
// with their reason, those after it are named as not opened, unread.
TEST(velReadDroppedFiles, TakesTheFirstDocumentAndNamesTheOthers)
{
    // Drop order is notes, broken, first, second, later. The first document is the third file.
    velScratchDir dir;
    const wxString notes = dir.write("notes.txt", "Une note.\n");
    const wxString broken = dir.write("Texte.kadu", "Ceci n'est pas une archive.\n");
    const wxString first = dir.path() + "/A.kadu";
    ASSERT_TRUE(velWriteDocumentText(velSmallDocument, first));
    const wxString second = dir.write("B.vel", velBase64(velSmallDocument));
    const wxString later = dir.write("later.txt", "");
    wxArrayString files;
    for (const wxString& file : {notes, broken, first, second, later})
        files.Add(file);

    const velDroppedFiles dropped = velReadDroppedFiles(files);
    ASSERT_NE(dropped.document, nullptr);
    EXPECT_EQ(dropped.document->path, first);
    // Only the two files before the document are refused. Each refusal opens with "was not opened"
    // and then gives the reason.
    ASSERT_EQ(dropped.refused.size(), 2u);
    EXPECT_EQ(dropped.refused[0], "The file \"" + notes + "\" was not opened.\nIts name ends "
                                  "neither in .kadu nor in .vel: it is not an accounting "
                                  "document.");
    EXPECT_TRUE(dropped.refused[1].StartsWith("The file \"" + broken + "\" was not opened.\n"));
    // Files after the document are named unread, whether or not they are documents.
    ASSERT_EQ(dropped.notOpened.size(), 2u);
    EXPECT_EQ(dropped.notOpened[0], second);
    EXPECT_EQ(dropped.notOpened[1], later);
    // The refused paths, in drop order.
    EXPECT_EQ(dropped.refusedPaths, wxSplit(notes + "\n" + broken, '\n'));
    // Its first line names the document opened and every file not opened.
    const wxString message = velDropMessage(first, dropped);
    // The first line lists the refused files, then the unread ones, in drop order. The refusal
    // reasons follow, then a closing sentence about files left unread.
    EXPECT_EQ(message.BeforeFirst('\n'), "\"" + first + "\" was opened; these files were not: \"" +
                                             notes + "\", \"" + broken + "\", \"" + second +
                                             "\", \"" + later + "\".");
    EXPECT_EQ(message.AfterFirst('\n'),
              dropped.refused[0] + "\n" + dropped.refused[1] +
                  "\nOne document is opened at a time: the files dropped after it were not read.");

    wxArrayString none;
    none.Add(notes);
    // With no document among the files, there is no document and one refusal.
    const velDroppedFiles nothing = velReadDroppedFiles(none);
    EXPECT_EQ(nothing.document, nullptr);
    EXPECT_EQ(nothing.refused.size(), 1u);
    EXPECT_TRUE(nothing.notOpened.empty());

    // A document dropped alone, or after a file that is none.
    const velDroppedFiles alone = velReadDroppedFiles(wxSplit(first, '\n'));
    // A document dropped alone needs no message. After one refused file, there is no closing
    // sentence, since no file was left unread.
    EXPECT_EQ(velDropMessage(first, alone), "");
    const velDroppedFiles after = velReadDroppedFiles(wxSplit(notes + "\n" + first, '\n'));
    EXPECT_EQ(velDropMessage(first, after),
              "\"" + first + "\" was opened; these files were not: \"" + notes + "\".\n" +
                  after.refused[0]);
}
} // namespace
