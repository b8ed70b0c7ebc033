// Opening, saving and closing documents through the document manager, with their main window.
#include "velAccounting.h"
#include "velAnswerModal.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velFrame/velFrame.h"
#include "velModelDocuments.h"
#include "velTestXml.h"
#include "velXml.h"
#include "veljournal/velJournal.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

namespace
{
// A document with a chart and a realised book. The book holds the Banque journal, with one
// validated entry whose debit 622 and credit 521 movements carry the same value, and a journal
// marked deleted. A second livre_journal holds the budget journal with a bare article.
// designation_entreprise is what the opening test expects as the enterprise name.
const char* const velFixture =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<velmora><exercice plan='P' model='M' designation_entreprise='Sahel' addresse=''"
    " numero_identification=''>"
    "<plan_comptable><compt num='5' nom='Trésorerie'><compt num='521' nom='Banque'/></compt>"
    "</plan_comptable>"
    "<livre_journal>"
    "<journal_auxiliaire budget='false' id='' deleted='false' nom='Banque'>"
    "<article label='V1' reference='Loyer' lettrage='' deleted='false'"
    " recordDate='2016-03-01 10:00:00:000' valueDate='2016-03-01 00:00:00:000'"
    " validated='true' expanded='false'>"
    "<mouvement label='' reference='' lettrage='' echeance='' type='debit' number='622'"
    " deleted='false' value='150000'><attributs/></mouvement>"
    "<mouvement label='' reference='' lettrage='' echeance='' type='credit' number='521'"
    " deleted='false' value='150000'><attributs/></mouvement>"
    "</article></journal_auxiliaire>"
    "<journal_auxiliaire budget='false' id='' deleted='true' nom='Ancien'/>"
    "</livre_journal>"
    "<balances/>"
    "<livre_journal><journal_auxiliaire budget='true' id='' deleted='false' nom='Budget'>"
    "<article label='B1' reference='Prévision'/></journal_auxiliaire></livre_journal>"
    "<instances/>"
    "</exercice></velmora>\n";

// Relies on the base fixture for dir, log, manager, open(), flush(), writeFile() and
// writeArchive().
class velDocumentWindow : public velModelDocuments
{
protected:
    // Builds the path under the fixture's folder, writes the text with velWriteDocumentText and
    // returns the path even if the write failed; that failure is recorded as a non-fatal
    // expectation.
    wxString writeDocument(const wxString& name, const wxString& xml)
    {
        const wxString path = dir.path() + "/" + name;
        EXPECT_TRUE(velWriteDocumentText(xml, path));
        return path;
    }
};

// Opening binds the document to a shown main window titled with its path, sets the global
// enterprise name from designation_entreprise, exposes the chart node and leaves the document
// unmodified. The two errors come from the model named in the fixture.
TEST_F(velDocumentWindow, OpensADocumentInItsMainWindow)
{
    const wxString path = writeDocument("Compta 2016.kadu", wxString::FromUTF8(velFixture));
    velDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), path + " - Norsalis");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->getDocument(), doc);
    EXPECT_EQ(getCurrentDocumentName(), path);
    EXPECT_EQ(velTheEnterpriseName, "Sahel");
    ASSERT_NE(doc->getPlanComptableNode(), nullptr);
    EXPECT_EQ(doc->getPlanComptableNode()->GetName(), "plan_comptable");
    EXPECT_FALSE(doc->IsModified());
    // The fixture's model has no statement tables and no annexes table.
    const std::vector<wxString> expected = {
        wxS("E392 Impossible d'initialiser le gestionnaire de référence"),
        "E457 Cannot initialize reportings for: M"};
    // The error texts in the order they were logged.
    EXPECT_EQ(log.texts(wxLOG_Error), expected);

    // The same path again gives the same document and no second window.
    EXPECT_EQ(open(path), doc);
    // A second open of the same path creates no second document.
    EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    // With a document open, an empty-path CreateDocument is expected to give nothing.
    EXPECT_EQ(manager->CreateDocument(wxString()), nullptr);

    // The realised module only, and its ledger.
    ASSERT_NE(getCompta(false), nullptr);
    // Only the realised module exists after opening, and it is the current one; the forecast
    // ledger is therefore null.
    EXPECT_EQ(getCompta(true), nullptr);
    EXPECT_EQ(getCurrentCompta(), getCompta(false));
    EXPECT_EQ(getRGrandLivre(), getCompta(false)->getGrandLivre());
    EXPECT_EQ(getPGrandLivre(), nullptr);
}

// Two open, save and close cycles of the same file must write identical text. The checks then read
// the first save: the two books of the fixture come back as one, the chart stays first in
// exercice, and the regularisation adds the SIG journals between Banque and Budget. The journal
// marked deleted is absent from the exact list of four.
TEST_F(velDocumentWindow, SavingTwiceKeepsEveryJournalOnce)
{
    const wxString path = writeDocument("Compta.kadu", wxString::FromUTF8(velFixture));
    wxString first;
    for (int round = 0; round < 2; ++round)
    {
        velDocument* doc = open(path);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->OnSaveDocument(path)) << round;
        // Closing forces the document down, and flush() runs before the file is read back.
        ASSERT_TRUE(manager->CloseDocuments(true));
        flush();
        wxString text;
        ASSERT_TRUE(velReadKaduFile(path, text));
        if (round == 0)
            first = text;
        else
            EXPECT_EQ(text, first) << "a second cycle changes nothing";
    }

    auto saved = velParseXml(first);
    const wxXmlNode* exercice = saved->GetRoot()->GetChildren();
    std::vector<const wxXmlNode*> books;
    for (const wxXmlNode* n = exercice->GetChildren(); n; n = n->GetNext())
        if (n->GetName() == "livre_journal")
            books.push_back(n);
    // The fixture had two livre_journal elements; the save writes one.
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(exercice->GetChildren()->GetName(), "plan_comptable");

    std::vector<wxString> journals;
    std::map<wxString, const wxXmlNode*> byName;
    for (const wxXmlNode* j = books[0]->GetChildren(); j; j = j->GetNext())
    {
        journals.push_back(j->GetAttribute("nom") + "/" + j->GetAttribute("budget"));
        // Keyed by name; a later journal of the same name would replace an earlier one.
        byName[j->GetAttribute("nom")] = j;
    }
    const std::vector<wxString> expected = {
        "Banque/false", "Journal des Soldes Significatifs de Gestion/false",
        "Journal des Soldes Significatifs de Gestion/true", "Budget/true"};
    EXPECT_EQ(journals, expected);

    // The entries come back field by field.
    const wxXmlNode* entry = byName["Banque"]->GetChildren();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetNext(), nullptr);
    EXPECT_EQ(entry->GetAttribute("reference"), "Loyer");
    EXPECT_EQ(entry->GetAttribute("valueDate"), "2016-03-01 00:00:00:000");
    EXPECT_EQ(entry->GetAttribute("validated"), "true");
    std::vector<wxString> lines;
    for (const wxXmlNode* m = entry->GetChildren(); m; m = m->GetNext())
        lines.push_back(m->GetAttribute("type") + " " + m->GetAttribute("number") + " " +
                        m->GetAttribute("value"));
    EXPECT_EQ(lines, (std::vector<wxString>{"debit 622 150000", "credit 521 150000"}));
    EXPECT_EQ(byName["Budget"]->GetChildren()->GetAttribute("reference"),
              wxString::FromUTF8("Prévision"));
    // The fixture's model has no statement tables and no annexes table (both modules say so).
    const std::vector<wxString> perModule = {
        wxS("E392 Impossible d'initialiser le gestionnaire de référence"),
        "E457 Cannot initialize reportings for: M"};
    // Each of the two openings logs the same pair of errors, so four are expected.
    std::vector<wxString> both = perModule;
    both.insert(both.end(), perModule.begin(), perModule.end());
    EXPECT_EQ(log.texts(wxLOG_Error), both);
}

TEST_F(velDocumentWindow, FirstSaveOfTheSessionWritesWhatTheNextOneWrites)
{
    // Opened fresh, the journals' entries live in the pages only: the first save writes them
    // as every later one does, and the document keeps reading the same.
    const wxString path = writeDocument("Compta.kadu", wxString::FromUTF8(velFixture));
    velDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    // The archive's entry carries the time of its save: the saves are compared by their text.
    std::vector<wxString> saves;
    // Three saves from one opening; each file is read back right away, before the next save
    // replaces it.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(doc->OnSaveDocument(path)) << round;
        wxString text;
        ASSERT_TRUE(velReadKaduFile(path, text)) << round;
        saves.push_back(text);
    }
    EXPECT_EQ(saves[1], saves[0]);
    EXPECT_EQ(saves[2], saves[0]);
    // Finding the fixture's reference in the first save shows the entries were written then, not
    // only from the second save on.
    EXPECT_NE(saves[0].find("reference=\"Loyer\""), wxString::npos);
}

// The journals of a saved document, by name.
std::map<wxString, const wxXmlNode*> velJournalsByName(const wxXmlDocument& tree)
{
    std::map<wxString, const wxXmlNode*> journals;
    for (const wxXmlNode* journal : velJournalElements(tree))
        journals[journal->GetAttribute("nom")] = journal;
    return journals;
}

// The entries of a journal as written.
wxString velEntriesText(const wxXmlNode& journal)
{
    wxString text;
    for (const wxXmlNode* entry = journal.GetChildren(); entry; entry = entry->GetNext())
        text += velXmlText(*entry);
    return text;
}

// The forecast module is never shown. An entry added to a realised journal is saved, and the
// entries that were there, forecast and realised, are saved as they were.
TEST_F(velDocumentWindow, AnEntryAddedLeavesTheOtherEntriesAsTheyWere)
{
    const wxString path = writeDocument("Compta.kadu", wxString::FromUTF8(velFixture));
    velDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    // The forecast module is not built, which is the case this test covers for the budget journal.
    ASSERT_EQ(getCompta(true), nullptr);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    wxString text;
    ASSERT_TRUE(velReadKaduFile(path, text));
    const auto before = velParseXml(text);

    velJournal* book = getCompta(false)->getJournal();
    ASSERT_TRUE(book->exist("Banque"));
    velArticle entry(-1, wxString(), wxString(), wxString());
    entry.valueDate = entry.recordDate = wxDateTime(2, wxDateTime::Mar, 2016);
    entry.setReference("Eau");
    // Side 0 debits 622 and side 1 credits 521, both for "2500".
    for (const int side : {0, 1})
        entry.addMouvement(velMouvement(-1, side, side ? "521" : "622", "2500", wxString(),
                                        wxString(), wxString(), wxArrayString(), wxDateTime()));
    // Added through the journal's own API, as a page would, rather than by editing the XML.
    ASSERT_TRUE(book->getJrn("Banque")->addArticle(entry, true));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(velReadKaduFile(path, text));
    const auto after = velParseXml(text);

    const auto fixture = velParseXml(wxString::FromUTF8(velFixture));
    const auto read = velJournalsByName(*fixture);
    auto saved = velJournalsByName(*after);
    ASSERT_EQ(saved.count("Budget"), 1u);
    // Compared with the fixture, not with the first save, so a change made at the first save would
    // also fail here.
    EXPECT_EQ(velEntriesText(*saved["Budget"]), velEntriesText(*read.at("Budget")))
        << "a journal no page shows is written as it was read";
    const wxXmlNode* first = saved["Banque"]->GetChildren();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(velXmlText(*first),
              velXmlText(*velJournalsByName(*before).at("Banque")->GetChildren()));
    ASSERT_NE(first->GetNext(), nullptr);
    EXPECT_EQ(first->GetNext()->GetAttribute("reference"), "Eau");
    EXPECT_EQ(first->GetNext()->GetNext(), nullptr);
}

// The archive is built, then its member is renamed so that the document file cannot be found.
// Opening still shows a window, not maximised, and reports error 403b. Saving is refused with its
// own message, and the file keeps its exact bytes.
TEST_F(velDocumentWindow, UnreadableDocumentShowsItsWindowAndIsNeverSavedOver)
{
    // A ".kadu" archive without "zivur.xml".
    const wxString path = dir.path() + "/Autre.kadu";
    ASSERT_TRUE(createKaduZipFile("<velmora/>", path));
    {
        // A zip archive stores each member name in more than one header, so every occurrence is
        // replaced. The new name has the same nine characters, so no offset or length in the
        // archive changes.
        std::string bytes = velFileBytes(path);
        const size_t at = bytes.find("zivur.xml");
        ASSERT_NE(at, std::string::npos);
        while (bytes.find("zivur.xml") != std::string::npos)
            bytes.replace(bytes.find("zivur.xml"), 9, "autre.xml");
        wxFFile out(path, "wb");
        out.Write(bytes.data(), bytes.size());
    }
    // Snapshot of the bytes, to prove the refused save wrote nothing.
    const std::string before = velFileBytes(path);

    velDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(frame->IsMaximized());
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxS("Erreur n°403b: Document invalide")});

    log.clear();
    EXPECT_FALSE(doc->OnSaveDocument(path));
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"This document could not be read: it is not saved, so that "
                                    "its file stays as it was."});
    EXPECT_EQ(velFileBytes(path), before);
}

// Each case nests far past the 256-level limit inside a versioned chart or a versioned entry.
// Opening logs the depth error and then 403b, still shows the window, and the save is refused
// without touching the file.
TEST_F(velDocumentWindow, DeeplyNestedDocumentIsRefusedAndNeverSavedOver)
{
    // Older charts and entries kept whole versions; the upgrade would take one of these.
    const auto nested = [](const char* name, size_t depth) {
        std::string xml;
        for (size_t i = 0; i < depth; ++i)
            xml += std::string("<") + name + ">";
        for (size_t i = 0; i < depth; ++i)
            xml += std::string("</") + name + ">";
        return xml;
    };
    const std::string head = "<velmora><exercice plan='P' model='M'>";
    const std::string tail = "<instances/></exercice></velmora>";
    const std::pair<const char*, std::string> cases[] = {
        {"chart version", head +
                              "<plan_comptable><version date_modification='2016-01-01 "
                              "00:00:00:000'>" +
                              nested("compt", 100000) + "</version></plan_comptable>" + tail},
        {"entry version", head +
                              "<plan_comptable/><livre_journal><journal_auxiliaire nom='B'>"
                              "<article><version number='1'>" +
                              nested("mouvement", 50000) +
                              "</version></article></journal_auxiliaire></livre_journal>" +
                              tail},
    };
    for (const auto& c : cases)
    {
        // Both cases reuse one file name, which is why the document is closed at the end of each
        // case.
        const wxString path = writeArchive("Profond.kadu", c.second);
        const std::string before = velFileBytes(path);
        log.clear();
        velDocument* doc = open(path);
        ASSERT_NE(doc, nullptr) << c.first;
        auto* frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
        ASSERT_NE(frame, nullptr) << c.first;
        EXPECT_TRUE(frame->IsShown()) << c.first;
        EXPECT_EQ(log.texts(wxLOG_Error),
                  (std::vector<wxString>{"The document nests its elements more than 256 levels "
                                         "deep: it cannot be read.",
                                         wxS("Erreur n°403b: Document invalide")}))
            << c.first;
        EXPECT_FALSE(doc->OnSaveDocument(path)) << c.first;
        EXPECT_EQ(velFileBytes(path), before) << c.first;
        // Closes and flushes so the next case opens a new document instead of getting the open one
        // back.
        manager->CloseDocuments(true);
        flush();
    }
}

// Documents that other tools wrote, declared in another encoding, with texts beyond ASCII as
// character references: the Save command writes a file that opens again with the same texts
// and entries, whatever the declaration and the kind of file.
TEST_F(velDocumentWindow, SavesADocumentOfAnyDeclaredEncodingSoThatItOpensAgain)
{
    // Only ASCII characters, with the others written as character references, so the same text can
    // be written under every declared encoding; UTF-16 only needs widening.
    const std::string fixture =
        "<velmora><exercice plan='P' model='M' designation_entreprise='Soci&#xE9;t&#xE9;'"
        " addresse='' numero_identification=''>"
        "<plan_comptable><compt num='5' nom='Tr&#xE9;sorerie &#x20AC;'>"
        "<compt num='521' nom='Banque'/></compt></plan_comptable>"
        "<livre_journal><journal_auxiliaire budget='false' id='' deleted='false' nom='Caisse'>"
        "<article label='V1' reference='Loyer &#xE9;t&#xE9; &#x20AC;' lettrage=''"
        " deleted='false' recordDate='2016-03-01 10:00:00:000'"
        " valueDate='2016-03-01 00:00:00:000' validated='true' expanded='false'>"
        "<mouvement label='Caf&#xE9; &#x20AC;' reference='' lettrage='' echeance=''"
        " type='debit' number='622' deleted='false' value='150000'><attributs/></mouvement>"
        "<mouvement label='' reference='' lettrage='' echeance='' type='credit' number='521'"
        " deleted='false' value='150000'><attributs/></mouvement>"
        "</article></journal_auxiliaire></livre_journal><instances/></exercice></velmora>\n";
    const char* const encodings[] = {"UTF-8",    "ISO-8859-1", "ISO-8859-15", "windows-1252",
                                     "US-ASCII", "UTF-16",     "UTF-16LE",    "UTF-16BE",
                                     "Big5",     "Shift_JIS"};
    // One case's failure does not stop the others.
    const auto saveAndReopen = [&](const char* encoding, const char* suffix) {
        const std::string name = std::string(encoding) + suffix;
        // The file's bytes in the declared encoding; "UTF-16" starts with a byte-order mark.
        const wxString text =
            wxString::Format("<?xml version=\"1.0\" encoding=\"%s\"?>\n", encoding) + fixture;
        std::string bytes;
        // Each character becomes two bytes, which is exact only because the text is ASCII.
        // "UTF-16LE" and "UTF-16BE" get no mark; plain "UTF-16" gets FF FE and is written
        // little-endian to match it.
        if (wxString(encoding).StartsWith("UTF-16"))
        {
            const bool big = wxString(encoding) == "UTF-16BE";
            if (!wxString(encoding).EndsWith("E"))
                bytes = "\xFF\xFE";
            for (const wxUniChar c : text)
                bytes += big ? std::string{'\0', char(c.GetValue())}
                             : std::string{char(c.GetValue()), '\0'};
        }
        else
            bytes = text.ToStdString();
        const wxString path = writeFile(name, bytes);

        log.clear();
        velDocument* doc = open(path);
        ASSERT_NE(doc, nullptr) << name;
        ASSERT_NE(doc->getFrame(), nullptr) << name;
        ASSERT_NE(doc->getFrame()->getCompta(false), nullptr) << name << " opens";
        // The document is marked modified, and the check that the flag is cleared afterwards shows
        // the save went through.
        doc->Modify(true);
        doc->getFrame()->saveDocument();
        EXPECT_FALSE(doc->IsModified()) << name << " is saved";
        ASSERT_TRUE(manager->CloseDocuments(true));
        flush();

        // Read back with velReadDocumentXml and velFileFormat, apart from the document manager,
        // and compared with the same texts given as UTF-8.
        velDocumentBytes xml;
        velFileFormat saved;
        ASSERT_TRUE(velReadDocumentXml(path, xml)) << name;
        ASSERT_TRUE(saved.loadXmlBytes(xml.data(), xml.size())) << name << " reads back";
        const wxXmlNode* exercice = saved.getDocument().GetRoot()->GetChildren();
        EXPECT_EQ(exercice->GetAttribute("designation_entreprise"),
                  wxString::FromUTF8("Soci\xC3\xA9t\xC3\xA9")) << name;
        const wxXmlNode* chart = exercice->GetChildren();
        ASSERT_TRUE(velIsElement(chart, "plan_comptable")) << name;
        EXPECT_EQ(chart->GetChildren()->GetAttribute("nom"),
                  wxString::FromUTF8("Tr\xC3\xA9sorerie \xE2\x82\xAC")) << name;
        const std::map<wxString, const wxXmlNode*> journals =
            velJournalsByName(saved.getDocument());
        ASSERT_EQ(journals.count("Caisse"), 1u) << name;
        const wxXmlNode* entry = journals.at("Caisse")->GetChildren();
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->GetAttribute("reference"),
                  wxString::FromUTF8("Loyer \xC3\xA9t\xC3\xA9 \xE2\x82\xAC")) << name;
        std::vector<wxString> lines;
        for (const wxXmlNode* m = entry->GetChildren(); m; m = m->GetNext())
            lines.push_back(m->GetAttribute("type") + " " + m->GetAttribute("number") + " " +
                            m->GetAttribute("value") + " " + m->GetAttribute("label"));
        EXPECT_EQ(lines, (std::vector<wxString>{
                             wxString::FromUTF8("debit 622 150000 Caf\xC3\xA9 \xE2\x82\xAC"),
                             "credit 521 150000 "}))
            << name;
    };
    // Ten encodings times two suffixes: twenty save-and-reopen runs.
    for (const char* encoding : encodings)
        for (const char* suffix : {".kadu", ".vel"})
            saveAndReopen(encoding, suffix);
}

// After closing, the window no longer holds the document; it is destroyed only once pending events
// have run, which the weak reference observes.
TEST_F(velDocumentWindow, ClosingTheDocumentTakesItsWindowAway)
{
    const wxString path = writeDocument("Compta.vel", wxString::FromUTF8(velFixture));
    velDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    wxWeakRef<velFrame> frame(doc->getFrame());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(manager->CloseDocuments(true));
    // The weak reference may already be null, hence the guard.
    EXPECT_EQ(frame ? frame->getDocument() : nullptr, nullptr);
    flush();
    EXPECT_FALSE(frame) << "the window is destroyed";
}

// Two documents dropped at once: the first opens in place of the open one, even when it is the
// same file, and the second is named as not opened.
TEST_F(velDocumentWindow, DroppedFilesReplaceTheOpenDocument)
{
    const wxString a = writeDocument("A.kadu", wxString::FromUTF8(velFixture));
    const wxString b = writeDocument("B.vel", wxString::FromUTF8(velFixture));
    velDocument* first = open(a);
    ASSERT_NE(first, nullptr);
    wxWeakRef<velFrame> oldFrame(first->getFrame());

    velFileDropTarget target(manager.get());
    wxArrayString files;
    files.Add(a);
    files.Add(b);
    // The news comes once the drop is over, in one box.
    std::vector<wxString> told;
    // Each box is recorded as "title: message" and answered with OK.
    const velAnswerModal<wxMessageDialog> read([&](wxMessageDialog* box) {
        told.push_back(box->GetTitle() + ": " + box->GetMessage());
        return int(wxID_OK);
    });
    // wxTEST_DIALOG runs the block and expects the modal box that "read" answers.
    wxTEST_DIALOG(
        {
            EXPECT_TRUE(target.OnDropFiles(0, 0, files));
            flush();
        },
        read);
    EXPECT_FALSE(oldFrame);
    ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
    auto* doc = static_cast<wxDocument*>(manager->GetDocuments().GetFirst()->GetData());
    EXPECT_EQ(doc->GetFilename(), a);
    auto* frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), a + " - Norsalis");
    EXPECT_EQ(told, std::vector<wxString>{"Document opened: \"" + a + "\" was opened; these "
                                          "files were not: \"" + b + "\".\nOne document is "
                                          "opened at a time: the files dropped after it were "
                                          "not read."});
    EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{});
}

// The files of the folder, hidden ones included, in name order.
std::vector<wxString> velFilesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// A program killed while it saved the document left its temporary file beside it: opening the
// document removes it, as the next save would, under the same rules: another document's
// leftover, a file that is no save's, and one younger than this program (a save going on in
// another) stay.
TEST_F(velDocumentWindow, OpeningADocumentRemovesWhatItsKilledSavesLeft)
{
    const wxString folder = dir.path() + "/Livres";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString path = writeDocument("Livres/Compta.kadu", wxString::FromUTF8(velFixture));
    // The child process saves and kills itself with SIGKILL just before the temporary file would
    // replace the document, so no cleanup runs, as when a program is killed.
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0)
    {
        velBeforeReplaceSeam = [](const wxString&) { ::kill(::getpid(), SIGKILL); };
        velWriteDocumentText(wxString::FromUTF8(velFixture), path);
        // Reached only if the seam does not fire; _exit skips the exit handlers of the test
        // process copy.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    // Proves the child died from the signal and did not finish its save.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    std::vector<wxString> names = velFilesIn(folder);
    // The leftover sorts before the document because "." comes before "C".
    ASSERT_EQ(names.size(), 2u);
    const wxString leftover = folder + "/" + names[0];
    ASSERT_TRUE(names[0].StartsWith(".Compta.kadu.") && names[0].EndsWith(".tmp")) << names[0];
    // A non-empty leftover shows the write had begun before the kill.
    ASSERT_GT(wxFileName::GetSize(leftover), 0u);
    // Left by a program that ran before this one.
    const auto setAge = [](const wxString& file) {
        // Both times set one hour back, 3600 seconds, so the file is older than this program.
        const utimbuf times{time(nullptr) - 3600, time(nullptr) - 3600};
        ASSERT_EQ(utime(file.fn_str(), &times), 0) << file;
    };
    setAge(leftover);
    // Another document's leftover and a name with an extra ".bak" are old but must both stay.
    for (const char* name : {".Autre.kadu.~vel~Stale1.tmp", ".Compta.kadu.~vel~Stale1.tmp.bak"})
    {
        const wxString other = folder + "/" + name;
        ASSERT_TRUE(wxFFile(other, "wb").Write(wxString("kept")));
        setAge(other);
    }
    // Written now, so it is younger than this program and must stay.
    ASSERT_TRUE(wxFFile(folder + "/.Compta.kadu.~vel~Fresh1.tmp", "wb").Write(wxString("kept")));

    ASSERT_NE(open(path), nullptr);
    // Of the four leftovers, only the killed save's own file is removed.
    EXPECT_EQ(velFilesIn(folder),
              (std::vector<wxString>{".Autre.kadu.~vel~Stale1.tmp", ".Compta.kadu.~vel~Fresh1.tmp",
                                     ".Compta.kadu.~vel~Stale1.tmp.bak", "Compta.kadu"}));
}

// Files of the user's named as the saves' leftovers were named before they bore a mark, older
// than this program: neither opening the document nor saving it removes them; the saves' own
// leftovers go.
TEST_F(velDocumentWindow, AUsersFilesNamedLikeUnmarkedLeftoversStay)
{
    // Files without the "~vel~" mark must stay even when old. Marked old leftovers are removed by
    // opening (Crash1) and by saving (Crash2).
    const wxString folder = dir.path() + "/Livres";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString path = writeDocument("Livres/Sahel.kadu", wxString::FromUTF8(velFixture));
    const auto writeOld = [&](const wxString& name) {
        const wxString file = folder + "/" + name;
        ASSERT_TRUE(wxFFile(file, "wb").Write(wxString("the user's")));
        const utimbuf times{time(nullptr) - 3600, time(nullptr) - 3600};
        ASSERT_EQ(utime(file.fn_str(), &times), 0) << file;
    };
    const std::vector<wxString> users = {".Sahel.kadu.Stale1.tmp", ".Sahel.kadu.backup.tmp"};
    for (const wxString& name : users)
        writeOld(name);
    std::vector<wxString> kept = users;
    kept.push_back("Sahel.kadu");

    // Written after "kept" was built, so the expected lists require it to be gone.
    writeOld(".Sahel.kadu.~vel~Crash1.tmp");
    velDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(velFilesIn(folder), kept) << "after the opening";

    // Added after the opening, so only the save can remove it.
    writeOld(".Sahel.kadu.~vel~Crash2.tmp");
    auto* frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    doc->Modify(true);
    frame->saveDocument();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(velFilesIn(folder), kept) << "after the save";
    for (const wxString& name : users)
    {
        wxString text;
        // Each user file keeps its content as well as its name.
        EXPECT_TRUE(wxFFile(folder + "/" + name).ReadAll(&text));
        EXPECT_EQ(text, "the user's") << name;
    }
}

// With another frame as top window, the accessors return empty values and log errors. The previous
// top window is restored and the other frame destroyed; ProcessIdle lets that destruction happen
// before the next test.
TEST(velFrameAccessors, AnotherTopWindowIsNoMainWindow)
{
    velDocManager manager;
    auto* other = new wxDocParentFrame(&manager, nullptr, wxID_ANY, "other");
    wxWindow* previous = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(other);
    velTestLog log;
    EXPECT_EQ(getCurrentDocumentName(), "");
    EXPECT_EQ(getRGrandLivre(), nullptr);
    EXPECT_EQ(getCompta(false), nullptr);
    const std::vector<wxString> expected = {"Impossible d'accder  VelFrame. Erreur n 85647",
                                            "Impossible d'accder  VelFrame. Erreur n 85647",
                                            "E262 Fenetre invalide"};
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
    wxTheApp->SetTopWindow(previous);
    other->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(velDocNameValidator, AcceptsIdentifiersOnly)
{
    struct Case
    {
        const char* name;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {"Compte_2016", true, nullptr},
        {"", false, "You has not entered the name. Please enter a name."},
        {"Compte 2016", false,
         "Le nom: \"Compte 2016\" contient un ou plusieurs caractères non autorisés. Veuillez "
         "saisir un autre nom."},
    };
    // One dialog is the parent of each case's control; each control is destroyed at the end of its
    // case.
    wxDialog dialog(nullptr, wxID_ANY, "test");
    for (const auto& c : cases)
    {
        velTestLog log;
        wxString bound;
        // The control keeps its own copy of the validator, which writes the text into "bound".
        auto* text = new wxTextCtrl(&dialog, wxID_ANY, c.name, wxDefaultPosition, wxDefaultSize, 0,
                                    velDocNameValidator(&bound));
        // "bound" receives the text even when validation fails; rejections log their message at
        // wxLOG_Message level.
        EXPECT_EQ(text->GetValidator()->Validate(&dialog), c.ok) << c.name;
        EXPECT_EQ(bound, c.name);
        if (c.message)
            EXPECT_EQ(log.texts(wxLOG_Message),
                      std::vector<wxString>{wxString::FromUTF8(c.message)});
        else
            EXPECT_TRUE(log.records().empty());
        text->Destroy();
    }
}
} // namespace
