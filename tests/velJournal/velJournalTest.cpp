#include "veljournal/velJournal.h"

#include "velJrnFakes.h"

#include "velConvert.h"
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velTestEnv.h"
#include "velTestXml.h"
#include "velTranslate.h"
#include "velXml.h"
#include "veljournal/velBookImport.h"
#include "veljournal/velJournalNames.h"
#include "veljournal/velJrnParse.h"
#include "veljournal/velSigJournal.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/mstream.h>

#include <functional>
#include <map>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One "article" element of a single value date, balanced on 601 and 521.
std::string velArticleXml(const char* date, const char* reference)
{
    const std::string line = "<mouvement label=\"\" reference=\"\" lettrage=\"\" echeance=\"\" "
                             "type=\"%s\" number=\"%s\" deleted=\"false\" value=\"100\"/>";
    std::string text = std::string("<article label=\"\" reference=\"") + reference +
                       "\" lettrage=\"\" deleted=\"false\" recordDate=\"" + date +
                       "\" valueDate=\"" + date +
                       "\" validated=\"false\" expanded=\"false\">";
    for (const char* side : {"debit 601", "credit 521"})
    {
        const std::string parts(side);
        const size_t blank = parts.find(' ');
        std::string one = line;
        one.replace(one.find("%s"), 2, parts.substr(0, blank));
        one.replace(one.find("%s"), 2, parts.substr(blank + 1));
        text += one;
    }
    return text + "</article>";
}

const std::string velBookXml =
    "<velmora><exercice><livre_journal>"
    "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"Achats\" special_type=\"\">" +
    velArticleXml("2016-03-01 00:00:00:000", "A1") + velArticleXml("2016-01-01 00:00:00:000", "A2") +
    "</journal_auxiliaire>"
    "<journal_auxiliaire budget=\"false\" deleted=\"true\" nom=\"Ancien\" special_type=\"\"/>"
    "<journal_auxiliaire deleted=\"false\" nom=\"Sans budget\" special_type=\"\"/>"
    "<journal_auxiliaire budget=\"1\" deleted=\"false\" nom=\"Bizarre\" special_type=\"\"/>"
    "<journal_auxiliaire budget=\"true\" deleted=\"false\" nom=\"Prévisions\" special_type=\"\">" +
    velArticleXml("2016-02-01 00:00:00:000", "P1") +
    "</journal_auxiliaire></livre_journal><plan_comptable/><livre_journal>"
    "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"SIG\" special_type=\"sig\">" +
    velArticleXml("2016-02-15 00:00:00:000", "S1") +
    "</journal_auxiliaire>"
    "<journal_auxiliaire budget=\"false\" deleted=\"false\" "
    "nom=\"Journal des Soldes Significatifs de Gestion\" special_type=\"sig\"/>"
    "</livre_journal></exercice></velmora>";

class velJournalTest : public velJrnFixture
{
protected:
    std::unique_ptr<wxXmlDocument> tree = velParseXml(wxString::FromUTF8(velBookXml));
    velJournal book{world.services, tree.get(), world.store, false};

    void SetUp() override { world.module.journal = &book; }

    /// The page list, its load messages forgotten.
    void build()
    {
        book.displayList();
        log.clear();
    }

    std::vector<wxString> names() const
    {
        std::vector<wxString> list;
        for (const velJrnCore* page : book.getPages())
            list.push_back(page->getStoredName());
        return list;
    }
    velJrnCore* page(const char* name) const
    {
        for (velJrnCore* one : book.getPages())
            if (one->getStoredName() == wxString::FromUTF8(name))
                return one;
        return nullptr;
    }
};

TEST_F(velJournalTest, PageListOfTheBooksKind)
{
    book.display();
    EXPECT_TRUE(book.isBuilt());
    EXPECT_TRUE(book.getShouldUpdate());
    EXPECT_EQ(names(), (std::vector<wxString>{"Achats", "Sans budget", "Bizarre", "SIG",
                                              "Journal des Soldes Significatifs de Gestion"}));
    EXPECT_EQ(book.getSigJrn(), page("Journal des Soldes Significatifs de Gestion"));
    EXPECT_EQ(page("Achats")->getArticles().GetCount(), 2u);
    // The page's entries are the store's; the journal's element keeps its attributes only.
    const wxXmlNode* achats = velJournalElements(*tree).at(0);
    EXPECT_EQ(world.store.find(*achats), &page("Achats")->getArticles());
    EXPECT_EQ(achats->GetChildren(), nullptr);
    EXPECT_FALSE(page("Bizarre")->isForecast());
    // Ids count the document's journals, deleted and forecast ones included.
    EXPECT_EQ(page("Bizarre")->getId(), 4);
    EXPECT_EQ(page("SIG")->getId(), 6);
    EXPECT_EQ(page("SIG")->getSpecialType(), "sig");

    const auto errors = log.texts(wxLOG_Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "E483 Attribut budget manquant sur un journal"), 1);
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{
                  wxS("L'initialisation de votre liasse fiscale est achevée: Non implémentée")}));
    const wxXmlNode* last = tree->GetRoot()->GetChildren()->GetChildren();
    while (last->GetNext())
        last = last->GetNext();
    EXPECT_EQ(last, book.getInstancesNode());
    EXPECT_TRUE(velIsElement(last, "instances"));

    EXPECT_EQ(book.getJournalsList(false),
              velStrings({"Achats", "Sans budget", "Bizarre"}));
    EXPECT_EQ(book.getJournalsList(true).GetCount(), 5u);

    // Names compare by their translation and their stored name, blanks and letter case aside.
    velTranslations["Achats"] = "Purchases";
    EXPECT_EQ(book.getJrn("Purchases"), page("Achats"));
    EXPECT_EQ(book.getJrn("SIG"), page("SIG"));
    EXPECT_EQ(book.getJrn("sig"), page("SIG"));
    velJrnCore* added = book.getJrn("Ventes");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getId(), -1);
    EXPECT_EQ(book.getPages().size(), 6u);
    EXPECT_TRUE(book.exist("Achats"));
    EXPECT_TRUE(book.exist("Purchases"));

    velJournal forecast(world.services, tree.get(), world.store, true);
    forecast.displayList();
    ASSERT_EQ(forecast.getPages().size(), 1u);
    EXPECT_EQ(forecast.getPages()[0]->getStoredName(), wxS("Prévisions"));
    EXPECT_TRUE(forecast.getPages()[0]->isForecast());
    EXPECT_EQ(forecast.getSigJrn(), nullptr);
}

TEST_F(velJournalTest, PageListOfAnInvalidDocument)
{
    struct Case
    {
        const char* xml;
        wxLogLevel level;
        const char* text;
    } cases[] = {
        {"", wxLOG_Message, "E343 Document invalide"},
        {"<autre><exercice/></autre>", wxLOG_Warning,
         "Le format de votre document n'est pas pris en charge par cette version de VELMORA."},
        {"<velmora><plan_comptable/><exercice/></velmora>", wxLOG_Message, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        log.clear();
        std::unique_ptr<wxXmlDocument> other = velParseXml(c.xml);
        velJournalStore store;
        velJournal empty(world.services, other.get(), store, false);
        empty.displayList();
        EXPECT_TRUE(empty.getPages().empty());
        EXPECT_FALSE(empty.isBuilt());
        EXPECT_EQ(log.texts(c.level),
                  c.text ? std::vector<wxString>{c.text} : std::vector<wxString>{});
    }
}

// Building the page list and adding the journals not shown yet walk the document alike: on a
// new book they give the same pages, and the book then saves what they took from the tree.
TEST_F(velJournalTest, BothJournalWalksGiveTheSamePages)
{
    const std::string xml =
        "<velmora><exercice><livre_journal>"
        "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"Ventes\" special_type=\"\">" +
        velArticleXml("2016-03-01 00:00:00:000", "V1") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget=\"false\" deleted=\"true\" nom=\"Ancien\" special_type=\"\"/>"
        "<journal_auxiliaire budget=\"true\" deleted=\"false\" nom=\"Prev\" special_type=\"\"/>"
        "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"Ventes\" special_type=\"\">" +
        velArticleXml("2016-04-01 00:00:00:000", "V2") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"Reflexion\" "
        "special_type=\"reflexion\">" +
        velArticleXml("2016-05-01 00:00:00:000", "R1") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"SIG\" special_type=\"sig\"/>"
        "</livre_journal><instances/></exercice></velmora>";
    for (const bool whole : {true, false})
    {
        SCOPED_TRACE(whole ? "displayList" : "displayNewJournauxList");
        std::unique_ptr<wxXmlDocument> doc = velParseXml(wxString::FromUTF8(xml));
        velJournalStore store;
        velJournal walked(world.services, doc.get(), store, false);
        whole ? walked.displayList() : walked.displayNewJournauxList();
        std::vector<wxString> got;
        for (velJrnCore* one : walked.getPages())
            got.push_back(wxString::Format("%s %d %zu %s", one->getStoredName(), one->getId(),
                                           one->getArticles().GetCount(),
                                           one->getSpecialType()));
        EXPECT_EQ(got, (std::vector<wxString>{"Ventes 1 1 ", "Ventes 4 1 ",
                                              "Reflexion 5 1 reflexion", "SIG 6 0 sig"}));
        ASSERT_EQ(walked.getPages().size(), 4u);
        EXPECT_EQ(walked.getReflexionJrn(), walked.getPages()[2]);
        EXPECT_EQ(walked.getSigJrn(), walked.getPages()[3]);
        EXPECT_TRUE(walked.isBuilt());

        // Walked again, nothing comes twice.
        walked.displayNewJournauxList();
        EXPECT_EQ(walked.getPages().size(), 4u);

        // Saved, every entry read is written back.
        velRebuildJournalPart(*doc, store, nullptr, &walked);
        const std::string saved = velXmlText(*doc).ToStdString(wxConvUTF8);
        for (const char* reference : {"V1", "V2", "R1"})
            EXPECT_NE(saved.find(std::string("reference=\"") + reference + "\""),
                      std::string::npos)
                << reference;
    }
}

TEST_F(velJournalTest, AddAndRename)
{
    build();
    velJournal forecast(world.services, tree.get(), world.store, true);
    velJrnCore* added = forecast.addJrn("Budget 2017");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isForecast());
    EXPECT_EQ(book.addJrn("Achats"), nullptr);
    EXPECT_EQ(book.addJrn("achats"), nullptr);
    log.clear();

    // The clash is found even before the old name.
    EXPECT_FALSE(book.rename("Bizarre", "Achats"));
    EXPECT_FALSE(book.rename("Inconnu", "Autre"));
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{"The name \"Achats\" is taken by the journal \"Achats\". "
                                     "Please try again with another name."}));
    EXPECT_EQ(log.texts(wxLOG_Error), (std::vector<wxString>{"Journal not found: Inconnu"}));
    EXPECT_TRUE(world.gateway.texts.empty());

    // Every page of the name is renamed; the query carries the last one's id and the value
    // with "\n" turned into a line feed, escaped.
    velTranslations["Bizarre"] = "Double";
    velTranslations["Sans budget"] = "Double";
    EXPECT_TRUE(book.rename("Double", "A&B\\nC"));
    EXPECT_EQ(page("A&B\\nC") != nullptr, true);
    EXPECT_EQ(book.getJournalsList(false),
              velStrings({"Achats", "A&B\\nC", "A&B\\nC"}));
    ASSERT_EQ(world.gateway.texts.size(), 1u);
    EXPECT_EQ(world.gateway.modes[0], 1);
    EXPECT_EQ(world.gateway.texts[0],
              "let $journal := (doc(\"demo.kadu\")/velmora/exercice/livre_journal/"
              "journal_auxiliaire)[4]\n"
              "let $old := $journal/@*[name() = \"nom\"]\n"
              "return\n"
              "  if (exists($old))\n"
              "  then replace value of node $old with \"A&amp;B\nC\"\n"
              "  else insert node attribute { \"nom\" } { \"A&amp;B\nC\" } into $journal\n");

    world.gateway.answer = false;
    log.clear();
    EXPECT_FALSE(book.rename("Achats", "Autre"));
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{wxS("Erreur n°377c"), "Something went wrong"}));
    EXPECT_NE(page("Achats"), nullptr);
}

// The journal of management balances is the program's own: it is not renamed, and its names in
// either language stay its own. A file whose SIG journal was renamed keeps the name stored; the
// journal stays the SIG journal by its type, and a journal renamed to a SIG name does not become
// one.
TEST_F(velJournalTest, TheSigJournalKeepsItsNamesWhateverTheFileStores)
{
    build();
    velJrnCore* sig = book.getSigJrn();
    ASSERT_NE(sig, nullptr);
    log.clear();
    EXPECT_FALSE(book.rename(sig->getName(), "Mon journal"));
    EXPECT_FALSE(book.rename("SIG", "Ancien SIG"));
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{
                  "The journal \"Journal des Soldes Significatifs de Gestion\" is the program's "
                  "own: it cannot be renamed.",
                  "The journal \"SIG\" is the program's own: it cannot be renamed."}));
    EXPECT_EQ(sig->getName(), "Journal des Soldes Significatifs de Gestion");
    EXPECT_TRUE(world.gateway.texts.empty());

    auto renamed = velParseXml(
        "<velmora><exercice><livre_journal>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Achats' special_type=''/>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Mon journal' "
        "special_type='sig'/>"
        "</livre_journal></exercice></velmora>");
    velJournal read(world.services, renamed.get(), world.store, false);
    world.module.journal = &read;
    read.displayList();
    ASSERT_NE(read.getSigJrn(), nullptr);
    EXPECT_EQ(read.getSigJrn()->getName(), "Mon journal");
    EXPECT_FALSE(read.rename("Mon journal", "Soldes"));
    struct Case
    {
        const char* typed;
        const char* taken; // the journal named in the refusal; "" when the name is free
    } cases[] = {
        {"Journal des Soldes Significatifs de Gestion", "Mon journal"},
        {" significant management BALANCES journal", "Mon journal"},
        {"mon journal", "Mon journal"},
        {"Soldes de gestion", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        log.clear();
        const bool taken = *c.taken != '\0';
        EXPECT_EQ(read.rename("Achats", c.typed), !taken);
        if (taken)
            EXPECT_EQ(log.texts(wxLOG_Message),
                      (std::vector<wxString>{wxString::Format(
                          "The name \"%s\" is taken by the journal \"%s\". Please try again "
                          "with another name.",
                          velTrimJournalName(c.typed), c.taken)}));
        else
            ASSERT_TRUE(read.rename(c.typed, "Achats"));
        EXPECT_EQ(read.addJrn(c.typed) == nullptr, taken);
    }
    // An import naming the SIG journal in either language is refused, whatever the file stores.
    for (const char* name : {"Journal des Soldes Significatifs de Gestion",
                             "Significant Management Balances Journal", "Mon journal"})
        EXPECT_TRUE(velNamesSigJournal(read, name)) << name;
    EXPECT_FALSE(velNamesSigJournal(read, "Achats"));

    // Posted, then the SIG journal posted again: its entry once, as a SIG entry.
    // An entry a run wrote: the SIG journal takes no other.
    velArticle written =
        velEntry("2016-01-15 00:00:00:000", "S2", {{0, "601", "5"}, {1, "521", "5"}});
    written.writtenBySIG = true;
    ASSERT_TRUE(read.getSigJrn()->addArticle(written, false));
    read.init(true, wxString());
    read.updateSIG();
    size_t s2 = 0;
    for (const velArticle* entry : read.getPostedArticles())
        if (entry->getStoredReference() == "S2")
        {
            ++s2;
            EXPECT_TRUE(entry->sigMark);
        }
    EXPECT_EQ(s2, 1u);

    // Renamed to a SIG name, an ordinary journal stays ordinary.
    world.module.journal = &book;
    ASSERT_TRUE(book.rename("Achats", "SIG 2"));
    EXPECT_FALSE(page("SIG 2")->isSIG());
    EXPECT_EQ(book.getSigJrn(), sig);
}

// A tree older than the journals' types: the book gives the journal it finds by name the type,
// which the save then writes.
TEST_F(velJournalTest, TheSigJournalFoundByItsNameTakesTheType)
{
    auto old = velParseXml(
        "<velmora><exercice><livre_journal>"
        "<journal_auxiliaire budget='false' deleted='false' nom='SIG' special_type=''/>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Achats' special_type=''/>"
        "</livre_journal></exercice></velmora>");
    velJournal oldBook(world.services, old.get(), world.store, false);
    oldBook.displayList();
    ASSERT_NE(oldBook.getSigJrn(), nullptr);
    EXPECT_EQ(oldBook.getSigJrn()->getName(), "SIG");
    EXPECT_EQ(oldBook.getSigJrn()->getSpecialType(), "sig");
    EXPECT_EQ(oldBook.getJournalsList(false), velStrings({"Achats"}));
}

TEST_F(velJournalTest, DeleteAsksAndRefusesSystemJournals)
{
    build();
    struct Case
    {
        int answer;
        bool deleted;
    } cases[] = {{wxNO, false}, {wxCANCEL, false}, {wxYES, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        world.prompts.answer = c.answer;
        EXPECT_EQ(book.deleteJournal("Bizarre"), c.deleted);
        EXPECT_EQ(page("Bizarre") == nullptr, c.deleted);
    }
    ASSERT_EQ(world.prompts.asked.size(), 3u);
    EXPECT_EQ(world.prompts.asked[0],
              "Confirm journal deletion|The journal \"Bizarre\" holds no entry. Do you want to "
              "delete it?");
    ASSERT_EQ(world.gateway.texts.size(), 1u);
    EXPECT_TRUE(world.gateway.texts[0].Contains("[4]"));
    EXPECT_TRUE(world.gateway.texts[0].Contains("replace value of node $old with \"true\""));

    EXPECT_FALSE(book.deleteJournal("SIG"));
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{"This is a system journal. It cannot be deleted."}));
    EXPECT_FALSE(book.deleteJournal("Bizarre"));
    EXPECT_EQ(log.texts(wxLOG_Error), (std::vector<wxString>{"Journal not found: Bizarre"}));
    EXPECT_EQ(world.prompts.asked.size(), 3u);
}

// A name is kept without the blanks around it; one that differs from a journal's shown or stored
// name only by blanks or letter case is taken, when adding and when renaming.
TEST_F(velJournalTest, NamesDifferingOnlyByBlanksOrCaseAreTaken)
{
    build();
    velTranslations["Journal des Soldes Significatifs de Gestion"] =
        "Significant Management Balances Journal";
    const char* taken[] = {"Achats ", " achats", "ACHATS", "Ach ats", "\tAchats\u00a0",
                           "significant management balances journal ",
                           "journal des soldes significatifs de gestion", "sig"};
    for (const char* name : taken)
    {
        log.clear();
        EXPECT_EQ(book.addJrn(wxString::FromUTF8(name)), nullptr) << name;
        EXPECT_FALSE(book.rename("Bizarre", wxString::FromUTF8(name))) << name;
        const std::vector<wxString> messages = log.texts(wxLOG_Message);
        EXPECT_EQ(messages.size(), 2u) << name;
        for (const wxString& message : messages)
            EXPECT_TRUE(message.StartsWith(wxString::Format("The name \"%s\" is taken by the "
                                                            "journal \"",
                                                            velTrimJournalName(
                                                                wxString::FromUTF8(name)))))
                << message;
    }
    log.clear();
    EXPECT_EQ(book.addJrn("   "), nullptr);
    EXPECT_EQ(log.texts(wxLOG_Message), (std::vector<wxString>{"Please type the journal's name."}));

    velJrnCore* added = book.addJrn("  Journal de banque ");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getStoredName(), "Journal de banque");
    EXPECT_TRUE(book.exist("journal de banque"));
    // A journal may take its own name in other letters.
    EXPECT_TRUE(book.rename("Bizarre", " BIZARRE "));
    EXPECT_EQ(page("BIZARRE")->getName(), "BIZARRE");
    EXPECT_EQ(book.getJournalsList(false),
              velStrings({"Achats", "Sans budget", "BIZARRE", "Journal de banque"}));
}

// Names a file holds are kept as stored; journals whose names look alike are told apart in the
// deletion's choices, and the one chosen goes alone, its entries counted in the question.
TEST_F(velJournalTest, LookAlikeJournalsOfAFileAreToldApartAndDeletedAlone)
{
    auto twice = velParseXml(wxString::FromUTF8(
        "<velmora><exercice><livre_journal>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Journal de banque' "
        "special_type=''>" +
        velArticleXml("2016-03-01 00:00:00:000", "B1") +
        velArticleXml("2016-03-02 00:00:00:000", "B2") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Journal de banque ' "
        "special_type=''/>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Caisse' special_type=''>" +
        velArticleXml("2016-03-01 00:00:00:000", "C1") +
        "</journal_auxiliaire></livre_journal></exercice></velmora>"));
    velJournal read(world.services, twice.get(), world.store, false);
    world.module.journal = &read;
    read.displayList();
    wxArrayString stored;
    for (const velJrnCore* one : read.getPages())
        stored.Add(one->getStoredName());
    EXPECT_EQ(stored, velStrings({"Journal de banque", "Journal de banque ", "Caisse"}));

    const auto choices = read.getDeletionChoices();
    wxArrayString labels;
    for (const auto& choice : choices)
        labels.Add(choice.first);
    EXPECT_EQ(labels, velStrings({"Journal de banque (2 entries)", "Journal de banque  (no entry)",
                                  "Caisse"}));

    world.prompts.answer = wxNO;
    EXPECT_FALSE(read.deleteJournal(choices[0].second));
    world.prompts.answer = wxYES;
    EXPECT_TRUE(read.deleteJournal(choices[1].second));
    EXPECT_TRUE(read.deleteJournal(choices[2].second));
    EXPECT_EQ(world.prompts.asked,
              (std::vector<wxString>{"Confirm journal deletion|The 2 entries of the journal \"Journal "
                          "de banque\" will be lost. This operation is irreversible. Do you "
                          "want to continue?",
                          "Confirm journal deletion|The journal \"Journal de banque \" holds no "
                          "entry. Do you want to delete it?",
                          "Confirm journal deletion|The only entry of the journal \"Caisse\" "
                          "will be lost. This operation is irreversible. Do you want to "
                          "continue?"}));
    ASSERT_EQ(read.getPages().size(), 1u);
    EXPECT_EQ(read.getPages()[0]->getArticles().GetCount() >= 2, true);
}

// The deletion's choices and question count a journal's entries as each language says it, and
// name the journal after the word "journal".
TEST_F(velJournalTest, TheDeletionCountsTheEntriesInEachLanguage)
{
    auto alike = velParseXml(wxString::FromUTF8(
        "<velmora><exercice><livre_journal>"
        "<journal_auxiliaire budget='false' deleted='false' nom='Banque' special_type=''>" +
        velArticleXml("2016-03-01 00:00:00:000", "B1") +
        velArticleXml("2016-03-02 00:00:00:000", "B2") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget='false' deleted='false' nom='banque ' special_type=''>" +
        velArticleXml("2016-03-01 00:00:00:000", "C1") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget='false' deleted='false' nom='BANQUE' special_type=''/>"
        "</livre_journal></exercice></velmora>"));
    velJournal read(world.services, alike.get(), world.store, false);
    world.module.journal = &read;
    read.displayList();
    struct Case
    {
        const char* language;
        std::vector<const char*> labels; // the choices, in the book's order
        std::vector<const char*> questions;
    } cases[] = {
        {"fr_FR",
         {"Banque (2 écritures)", "banque  (une écriture)", "BANQUE (aucune écriture)"},
         {"Les 2 écritures du journal « Banque » seront perdues. Cette opération est "
          "irréversible. Voulez-vous continuer ?",
          "L'unique écriture du journal « banque  » sera perdue. Cette opération est "
          "irréversible. Voulez-vous continuer ?",
          "Le journal « BANQUE » ne contient aucune écriture. Voulez-vous le supprimer ?"}},
        {"en_US",
         {"Banque (2 entries)", "banque  (one entry)", "BANQUE (no entry)"},
         {"The 2 entries of the journal \"Banque\" will be lost. This operation is "
          "irreversible. Do you want to continue?",
          "The only entry of the journal \"banque \" will be lost. This operation is "
          "irreversible. Do you want to continue?",
          "The journal \"BANQUE\" holds no entry. Do you want to delete it?"}},
    };
    world.prompts.answer = wxNO;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        velCwdScope cwd;
        velValueScope<wxString> language{velCurrentLanguage, c.language};
        updateTranslations();
        world.prompts.asked.clear();
        std::vector<wxString> labels;
        std::vector<wxString> questions;
        for (const auto& choice : read.getDeletionChoices())
        {
            labels.push_back(choice.first);
            EXPECT_FALSE(read.deleteJournal(choice.second));
            questions.push_back(velTranslate("Confirm journal deletion") + "|" +
                                wxString::FromUTF8(c.questions[questions.size()]));
        }
        std::vector<wxString> expected;
        for (const char* label : c.labels)
            expected.push_back(wxString::FromUTF8(label));
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(world.prompts.asked, questions);
    }
    EXPECT_EQ(read.getPages().size(), 3u);
}

// An import's journal field names the journal whose name it differs from only by blanks or
// letter case, its shown name or its stored one; only a name new by that rule makes a journal.
TEST_F(velJournalTest, AnImportGoesToTheJournalItsNameLooksLike)
{
    build();
    velTranslations["Sans budget"] = "No budget";
    velArticleObjContainer entries;
    for (const char* name : {" achats", "ACHATS ", "Sans budget", "no budget", " Nouveau ",
                             "nouveau"})
    {
        velArticle entry(velEntry("2016-05-01 00:00:00:000", "I", {{0, "601", "5"},
                                                                   {1, "521", "5"}}));
        entry.setJournal(wxString::FromUTF8(name));
        entries.Add(entry);
    }
    const size_t before = book.getPages().size();
    const velImportedEntries imported =
        velAddImportedEntries(book, entries, wxDateTime(1, wxDateTime::Jan, 2016), nullptr);
    EXPECT_EQ(imported.added, 6u);
    EXPECT_EQ(imported.newJournals, 1u);
    EXPECT_EQ(book.getPages().size(), before + 1);
    EXPECT_EQ(book.getPages().back()->getStoredName(), "Nouveau");
    EXPECT_EQ(imported.byJournal,
              (std::vector<std::pair<wxString, size_t>>{{"Achats", 2}, {"No budget", 2},
                                                         {"Nouveau", 2}}));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The journals of the two new-document templates, in their order.
wxArrayString velTemplateJournals(const char* language)
{
    wxArrayString names;
    wxXmlDocument document;
    if (!document.Load(wxString(VEL_SOURCE_DIR "/data/instances/SYSCOHADA_SN/default/") +
                       language + "/template.xml"))
        return names;
    const std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetName() == "journal_auxiliaire" &&
                child->GetAttribute("special_type").empty())
                names.Add(child->GetAttribute("nom"));
            walk(child);
        }
    };
    walk(document.GetRoot());
    return names;
}

// A journal a template made is found under the other template's name for it, unless a
// journal bears that very name; the names stay as stored, and either may still be given to a
// new journal.
TEST_F(velJournalTest, AnImportFindsATemplatesJournalInEitherLanguage)
{
    const wxArrayString french = velTemplateJournals("fr_FR");
    const wxArrayString english = velTemplateJournals("en_US");
    ASSERT_EQ(french.size(), 6u);
    EXPECT_EQ(velTemplateJournalNames(0), french);
    EXPECT_EQ(velTemplateJournalNames(1), english);

    const struct
    {
        const char* stored; // the document's journals
        const char* named;  // an entry's journal field
        const char* found;  // the journal that takes it
    } cases[] = {
        {"Purchases journal|Sales journal", "Journal des achats", "Purchases journal"},
        {"Purchases journal|Sales journal", " journal des VENTES ", "Sales journal"},
        {u8"Journal des achats|Journal des opérations diverses",
         "Miscellaneous operations journal", u8"Journal des opérations diverses"},
        {u8"Journal des à-nouveaux", "opening entries journal", u8"Journal des à-nouveaux"},
        // A journal of that very name takes it, wherever it stands.
        {"Purchases journal|Journal des achats", "Journal des achats", "Journal des achats"},
        {"Purchases journal|Achats", "achats", "Achats"},
        // Only the stored name of a template's journal has a twin.
        {"Purchases journal (old)", "Journal des achats", "Journal des achats"},
        {"Sales journal", "Purchases journal", "Purchases journal"},
    };
    for (const auto& c : cases)
    {
        wxString journals;
        for (const wxString& name : wxSplit(wxString::FromUTF8(c.stored), '|', '\0'))
            journals << "<journal_auxiliaire budget='false' deleted='false' nom='" << name
                     << "' special_type=''/>";
        auto document = velParseXml("<velmora><exercice><livre_journal>" + journals +
                                    "</livre_journal></exercice></velmora>");
        velJournal read(world.services, document.get(), world.store, false);
        world.module.journal = &read;
        read.displayList();
        const wxArrayString before = read.getJournalsList(false);
        velArticleObjContainer entries;
        velArticle entry(velEntry("2016-05-01 00:00:00:000", "I", {{0, "601", "5"},
                                                                   {1, "521", "5"}}));
        entry.setJournal(wxString::FromUTF8(c.named));
        entries.Add(entry);
        const velImportedEntries imported =
            velAddImportedEntries(read, entries, wxDateTime(1, wxDateTime::Jan, 2016), nullptr);
        ASSERT_EQ(imported.byJournal.size(), 1u) << c.named;
        EXPECT_EQ(imported.byJournal[0].first, wxString::FromUTF8(c.found)) << c.named;
        const bool added = before.Index(wxString::FromUTF8(c.found)) == wxNOT_FOUND;
        EXPECT_EQ(imported.newJournals, added ? 1u : 0u) << c.named;
        wxArrayString after = before;
        if (added)
            after.Add(wxString::FromUTF8(c.found));
        EXPECT_EQ(read.getJournalsList(false), after) << c.named;
        world.module.journal = &book;
    }

    // Either language's name may still be given to a journal of its own.
    build();
    velJrnCore* purchases = book.addJrn("Purchases journal");
    ASSERT_NE(purchases, nullptr);
    EXPECT_NE(book.addJrn("Journal des achats"), nullptr);
    EXPECT_TRUE(log.texts(wxLOG_Message).empty());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velJournalTest, DeletedJournalLeavesNothingBehind)
{
    build();
    velJrnCore* sig = page("Journal des Soldes Significatifs de Gestion");
    sig->setSpecialType(""); // an ordinary journal under the SIG name
    sig->addArticle(velEntry("2016-04-01 00:00:00:000", "S2", {{0, "601", "5"}, {1, "521", "5"}}),
                    false);
    book.init(true, wxString());
    velCurrentArticle = &sig->getArticles()[0];
    velCurrentMouvement = &sig->getArticles()[0].mouvements[0];

    EXPECT_TRUE(book.deleteJournal("Journal des Soldes Significatifs de Gestion"));
    EXPECT_EQ(book.getSigJrn(), nullptr);
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_EQ(velCurrentMouvement, nullptr);
    for (size_t i = 0; i < book.getPostedArticles().GetCount(); ++i)
        EXPECT_NE(book.getPostedArticles()[i]->getStoredReference(), "S2");
    EXPECT_EQ(book.getPostedArticles().GetCount(), 3u);
}

TEST_F(velJournalTest, PostingGathersSortsAndPosts)
{
    // Nothing asks for a posting: nothing happens.
    build();
    book.init(false, wxString());
    EXPECT_TRUE(world.ledger.calls.empty());
    EXPECT_EQ(world.module.staleMarks, 0);

    // Equal dates keep their page order.
    velJrnCore* achats = page("Achats");
    achats->addArticle(velEntry("2016-01-01 00:00:00:000", "A3", {{0, "601", "1"}}), false);
    achats->getArticles().Last().recordDate = achats->getArticles()[1].recordDate;
    world.frame.notBalanced = world.frame.notDescribed = true;
    book.setShouldUpdate(true);
    book.init(false, wxString());
    EXPECT_EQ(world.ledger.calls,
              (std::vector<std::string>{"reset", "proceed A2", "proceed A3", "proceed S1",
                                        "proceed A1", "refresh "}));
    // The notices are decided again: A3 is one-sided, every entry has a reference.
    EXPECT_TRUE(world.frame.notBalanced);
    EXPECT_FALSE(world.frame.notDescribed);
    EXPECT_EQ(world.module.staleMarks, 1);
    EXPECT_FALSE(book.getShouldUpdate()); // although the stale mark set it
    EXPECT_TRUE(book.getPostedArticles()[2]->sigMark);
    EXPECT_FALSE(book.getPostedArticles()[0]->sigMark);

    // The SIG journal posted again with its entries as they are now, twice as once.
    velJrnCore* sig = book.getSigJrn();
    velArticle written = velEntry("2016-01-15 00:00:00:000", "S2", {{0, "601", "5"}});
    written.writtenBySIG = true; // as a run writes it: the SIG journal takes no other
    ASSERT_TRUE(sig->addArticle(written, false));
    world.ledger.calls.clear();
    book.updateSIG();
    const std::vector<std::string> once = world.ledger.calls;
    EXPECT_EQ(once, (std::vector<std::string>{"reset", "proceed A2", "proceed A3", "proceed S2",
                                              "proceed A1", "refresh "}));
    world.ledger.calls.clear();
    book.updateSIG();
    EXPECT_EQ(world.ledger.calls, once);

    // A posted entry deleted since is not posted again.
    velArticle* a1 = &achats->getArticles()[0];
    a1->deleted = true;
    world.ledger.calls.clear();
    book.updateSIG();
    EXPECT_EQ(world.ledger.calls.size(), 5u);
    EXPECT_EQ(log.texts(wxLOG_Message), (std::vector<wxString>{"This should not happen"}));

    // A refresh that destroys a posted entry takes it out of the posted entries.
    achats->init(wxString());
    EXPECT_EQ(book.getPostedArticles().Index(a1), wxNOT_FOUND);
}

// After a posting the notices tell of the current journal page; under a report (no journal page
// current), of the whole book. A deletion on a page, posted alone, decides them again.
TEST_F(velJournalTest, APostingRaisesTheNoticesOfTheCurrentJournalElseOfTheBook)
{
    build();
    velJrnCore* oneSided = page("Sans budget");
    velJrnCore* unnamed = page("Bizarre");
    oneSided->addArticle(velEntry("2016-01-05 00:00:00:000", "X1", {{0, "601", "5"}}), false);
    unnamed->addArticle(velEntry("2016-01-06 00:00:00:000", "", {{0, "601", "5"}, {1, "521", "5"}}),
                        false);
    struct Case
    {
        const char* current; // null: a report is current
        bool notBalanced;
        bool notDescribed;
    };
    const Case cases[] = {
        {nullptr, true, true},
        {"Achats", false, false},
        {"Sans budget", true, false},
        {"Bizarre", false, true},
    };
    for (const Case& c : cases)
    {
        world.frame.current = c.current ? page(c.current) : nullptr;
        world.frame.notBalanced = !c.notBalanced;
        world.frame.notDescribed = !c.notDescribed;
        book.init(true, wxString());
        EXPECT_EQ(world.frame.notBalanced, c.notBalanced) << (c.current ? c.current : "report");
        EXPECT_EQ(world.frame.notDescribed, c.notDescribed) << (c.current ? c.current : "report");
    }

    // The one-sided entry deleted: the next posting of the changes alone clears the notice.
    world.frame.current = nullptr;
    oneSided->init(wxString());
    velCurrentArticle = &oneSided->getArticles()[0];
    velCurrentMouvement = nullptr;
    world.frame.notBalanced = true;
    oneSided->onDelete();
    EXPECT_FALSE(world.frame.notBalanced);
    world.frame.notBalanced = true;
    EXPECT_TRUE(book.sync());
    EXPECT_FALSE(world.frame.notBalanced);
    EXPECT_TRUE(world.frame.notDescribed);
}

// A whole posting cleans every page up, dropping the empty input entry with the entries
// without lines: a page that offered it offers one again, unposted; a page whose entries do
// not all balance, or that was never shown, gains none.
TEST_F(velJournalTest, AWholePostingLeavesEachPageItsInputEntry)
{
    build();
    velJrnCore* achats = page("Achats");
    velJrnCore* oneSided = page("Sans budget");
    velJrnCore* unshown = page("Bizarre");
    oneSided->addArticle(velEntry("2016-01-05 00:00:00:000", "X1", {{0, "601", "5"}}), false);
    const auto inputEntries = [](const velJrnCore* each) {
        size_t count = 0;
        for (size_t i = 0; i < each->getRows().GetCount(); ++i)
            if (!each->getRows()[i]->hasMouvements())
                ++count;
        return count;
    };
    achats->init(wxString());
    oneSided->init(wxString());
    ASSERT_EQ(inputEntries(achats), 1u);
    ASSERT_EQ(inputEntries(oneSided), 0u);
    for (int posting = 0; posting < 2; ++posting)
    {
        book.init(true, wxString());
        EXPECT_EQ(inputEntries(achats), 1u) << posting;
        EXPECT_FALSE(achats->getRows().Last()->hasMouvements()) << posting;
        EXPECT_EQ(achats->getRows().GetCount(), 3u) << posting;
        EXPECT_EQ(inputEntries(oneSided), 0u) << posting;
        EXPECT_TRUE(unshown->getRows().IsEmpty()) << posting;
        EXPECT_EQ(unshown->getArticles().GetCount(), 0u) << posting;
        for (size_t i = 0; i < book.getPostedArticles().GetCount(); ++i)
            EXPECT_TRUE(book.getPostedArticles()[i]->hasMouvements()) << posting;
        EXPECT_EQ(book.getPostedArticles().GetCount(), 4u) << posting;
    }
}

// Entries stored before the opening balance's moment, its own day's midnight included.
TEST_F(velJournalTest, EntriesPostedBeforeAMomentAreCounted)
{
    build();
    book.init(true, wxString());
    struct Case
    {
        const char* moment;
        size_t before;
    };
    const Case cases[] = {
        {"2016-01-01 00:00:00:000", 0},  // A2's own moment
        {"2016-01-01 23:00:00:000", 1},  // A2, at midnight of that day
        {"2016-02-15 23:00:00:000", 2},  // and S1
        {"2016-12-31 23:00:00:000", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book.countPostedBefore(velDate(c.moment)), c.before) << c.moment;
}

TEST_F(velJournalTest, PostingWithoutLedgerOrPagesOrSigJournal)
{
    world.module.ledger = nullptr;
    build();
    book.init(true, wxString());
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{wxS("Erreur n°105d: Grand-livre invalide")}));
    EXPECT_EQ(world.module.staleMarks, 1);
    EXPECT_EQ(world.frame.resets, 2);

    world.module.ledger = &world.ledger;
    velJournal empty(world.services, nullptr, world.store, false);
    log.clear();
    empty.init(true, wxString());
    EXPECT_EQ(world.ledger.calls, (std::vector<std::string>{"reset", "refresh "}));
    empty.updateSIG();
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{wxS("Erreur n°105e: Journal SIG introuvable")}));
    EXPECT_EQ(world.ledger.calls.size(), 2u);
}

// Every field of every entry and line of the pages, one text per journal.
std::vector<std::string> velFields(const velJournal& book)
{
    std::vector<std::string> journals;
    for (velJrnCore* page : book.getPages())
    {
        std::string text = (page->getStoredName() + "|" + page->getSpecialType() + "|" +
                            velBoolToString(page->isForecast()) + "\n")
                               .ToStdString(wxConvUTF8);
        for (size_t i = 0; i < page->getArticles().GetCount(); ++i)
        {
            const velArticle& e = page->getArticles()[i];
            wxString entry = velDateTimeToString(e.recordDate) + "|" +
                             velDateTimeToString(e.valueDate) + "|" + e.getStoredLabel() + "|" +
                             e.getStoredReference() + "|" + e.getLettrage() + "|" +
                             e.getCostDriver() + "|" +
                             wxString::Format("%d%d%d%d%d", e.validated, e.deleted, e.expanded,
                                              e.autoCosting, e.costDriverUserType);
            for (size_t j = 0; j < e.mouvements.GetCount(); ++j)
            {
                const velMouvement& m = e.mouvements[j];
                entry += wxString::Format("\n  %d|", m.type) + m.getNumber() + "|" + m.getValue() +
                         "|" + m.getLabel() + "|" + m.getStoredReference() + "|" + m.getLettrage() +
                         "|" + velDateTimeToString(m.echeance);
            }
            text += (entry + "\n").ToStdString(wxConvUTF8);
        }
        journals.push_back(text);
    }
    return journals;
}

std::string velSavedBytes(const wxXmlDocument& tree, const velXmlChildSource* journals)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(velSaveXmlTree(tree, out, 2, journals));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The journals' children left in the tree, by journal name.
std::map<wxString, int> velJournalChildren(const wxXmlDocument& tree)
{
    std::map<wxString, int> counts;
    for (const wxXmlNode* part = tree.GetRoot()->GetChildren()->GetChildren(); part;
         part = part->GetNext())
        if (velIsElement(part, "livre_journal"))
            for (const wxXmlNode* j = part->GetChildren(); j; j = j->GetNext())
                for (const wxXmlNode* c = j->GetChildren(); c; c = c->GetNext())
                    ++counts[j->GetAttribute("nom")];
    return counts;
}

TEST_F(velJournalTest, SaveWritesThePagesEntriesAsTheRebuiltTreeDoes)
{
    build();
    // Read, the realised journals keep their attributes only; the others stay whole.
    EXPECT_EQ(velJournalChildren(*tree), (std::map<wxString, int>{{wxS("Prévisions"), 1}}));

    // The same document, its journal part rebuilt as a tree, gives the bytes to meet; a text
    // to escape goes through both.
    const wxString awkward = wxS("a & b \"c\"\t<d>\n\r é €");
    page("Achats")->getArticles()[0].setReference(awkward);
    std::unique_ptr<wxXmlDocument> other = velParseXml(wxString::FromUTF8(velBookXml));
    velJournal otherBook(world.services, other.get(), world.store, false);
    otherBook.displayList();
    otherBook.getPages()[0]->getArticles()[0].setReference(awkward);
    velRebuildJournalPart(*other, world.store, nullptr, &otherBook);
    const std::string expected = velSavedBytes(*other, nullptr);
    ASSERT_NE(expected.find("A2"), std::string::npos);

    for (int save = 0; save < 2; ++save)
    {
        const velJournalPart journals(*tree, world.store, nullptr, &book);
        EXPECT_EQ(velSavedBytes(*tree, &journals), expected) << save;
        EXPECT_EQ(velJournalChildren(*tree), (std::map<wxString, int>{{wxS("Prévisions"), 1}}));
    }
    EXPECT_EQ(velSavedBytes(*other, nullptr), velXmlText(*other).ToStdString(wxConvUTF8));
}

// A journal added in the session, given entries and deleted is saved no more, nor its entries.
TEST_F(velJournalTest, AJournalAddedFilledAndDeletedLeavesNothingAtSave)
{
    build();
    const auto saved = [this] {
        const velJournalPart journals(*tree, world.store, nullptr, &book);
        return velSavedBytes(*tree, &journals);
    };
    const std::string before = saved();
    velJrnCore* added = book.addJrn("Temporaire");
    ASSERT_NE(added, nullptr);
    added->addArticle(velEntry("2016-04-01 00:00:00:000", "T1", {{0, "601", "5"}, {1, "521", "5"}}),
                      false);
    const std::string withJournal = saved();
    EXPECT_NE(withJournal.find("nom=\"Temporaire\""), std::string::npos);
    EXPECT_NE(withJournal.find("reference=\"T1\""), std::string::npos);

    EXPECT_TRUE(book.deleteJournal("Temporaire"));
    EXPECT_EQ(saved(), before);
}

// Journals that the parser left in the tree (a forecast journal here, with an entry that the
// reading would drop) wait in the store as they were read: the tree holds no entries, a save
// writes them as they were, and their faults are told once, when a page shows them.
TEST_F(velJournalTest, JournalsLeftInTheTreeWaitInTheStoreUntilShown)
{
    const std::string xml =
        "<velmora><exercice><livre_journal>"
        "<journal_auxiliaire budget=\"false\" deleted=\"false\" nom=\"Achats\" special_type=\"\">" +
        velArticleXml("2016-03-01 00:00:00:000", "A1") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget=\"false\" deleted=\"true\" nom=\"Ancien\" special_type=\"\">" +
        velArticleXml("2016-03-02 00:00:00:000", "D1") +
        "</journal_auxiliaire>"
        "<journal_auxiliaire budget=\"true\" deleted=\"false\" nom=\"Budget\" special_type=\"\">"
        "<article label=\"B1\" reference=\"Prévision\"/>" +
        velArticleXml("2016-02-01 00:00:00:000", "P1") +
        "</journal_auxiliaire></livre_journal><instances/></exercice></velmora>";
    // What a save writes of the document as read, the deleted journal left out.
    std::unique_ptr<wxXmlDocument> read = velParseXml(wxString::FromUTF8(xml));
    velJournalStore none;
    velRebuildJournalPart(*read, none, nullptr, nullptr);
    const std::string expected = velSavedBytes(*read, nullptr);
    ASSERT_NE(expected.find("B1"), std::string::npos);

    std::unique_ptr<wxXmlDocument> doc = velParseXml(wxString::FromUTF8(xml));
    velJournalStore store;
    store.takeTreeEntries(*doc);
    EXPECT_EQ(velJournalChildren(*doc), (std::map<wxString, int>{}));
    for (int save = 0; save < 2; ++save)
    {
        {
            const velJournalPart journals(*doc, store, nullptr, nullptr);
            EXPECT_EQ(velSavedBytes(*doc, &journals), expected) << save;
        }
        EXPECT_EQ(velJournalChildren(*doc), (std::map<wxString, int>{})) << "lent to the save only";
    }
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});

    velJournal forecast(world.services, doc.get(), store, true);
    for (int shown = 0; shown < 2; ++shown)
    {
        forecast.displayList();
        ASSERT_EQ(forecast.getPages().size(), 1u);
        ASSERT_EQ(forecast.getPages()[0]->getArticles().GetCount(), 1u) << shown;
        EXPECT_EQ(forecast.getPages()[0]->getArticles()[0].getStoredReference(), "P1");
    }
    // The faults of the entry without dates and lines, once.
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{wxS(" E257c L'attribut lettrage est introuvable"),
                                     wxS(" E257a L'attribut deleted est introuvable"),
                                     wxS("Erreur n°24c6: Attribut valueDate manquant pour un article"),
                                     wxS("Erreur n°24f: Attribut recordDate manquant pour un article"),
                                     wxS(" E257a L'attribut validated est introuvable"),
                                     wxS(" E257a L'attribut expanded est introuvable")}));
}

// A document declared in another encoding, or with a document type, is saved through the same
// source: its bytes are those of the journal part rebuilt as a tree and written by the toolkit.
TEST_F(velJournalTest, SaveInAnotherEncodingWritesTheRebuiltTreesBytes)
{
    const wxString awkward = wxS("a & b \"c\"\t<d>\n\r \u00e9");
    const struct
    {
        const char* encoding;
        bool typed;
    } cases[] = {{"windows-1252", false}, {"ISO-8859-1", true}, {"UTF-8", true}};
    for (const auto& c : cases)
    {
        velJournalStore store;
        std::vector<std::unique_ptr<wxXmlDocument>> trees;
        std::vector<std::unique_ptr<velJournal>> books;
        for (int i = 0; i < 2; ++i)
        {
            trees.push_back(velParseXml(wxString::FromUTF8(velBookXml)));
            trees.back()->SetFileEncoding(c.encoding);
            if (c.typed)
                trees.back()->SetDoctype(wxXmlDoctype("velmora", "velmora.dtd"));
            books.push_back(std::make_unique<velJournal>(world.services, trees.back().get(), store, false));
            books.back()->displayList();
            books.back()->getPages()[0]->getArticles()[0].setReference(awkward);
        }
        velRebuildJournalPart(*trees[0], store, nullptr, books[0].get());
        wxMemoryOutputStream toolkit;
        ASSERT_TRUE(trees[0]->Save(toolkit, 2)) << c.encoding;
        std::string expected(toolkit.GetLength(), '\0');
        toolkit.CopyTo(&expected[0], expected.size());
        ASSERT_NE(expected.find("A2"), std::string::npos);

        const velJournalPart journals(*trees[1], store, nullptr, books[1].get());
        EXPECT_EQ(velSavedBytes(*trees[1], &journals), expected) << c.encoding;
    }
}

// A book of many journals, empty ones among them, read as the program opens a document (the
// entries read with the bytes, the pages made from the tree) and saved as it saves one: the
// bytes it was read from.
TEST_F(velJournalTest, ManyJournalsAreSavedAsTheyWereRead)
{
    std::string journals;
    for (int i = 1; i <= 3000; ++i)
    {
        std::string entry;
        if (i % 4 != 0)
        {
            // As the program writes an entry.
            entry = velArticleXml("2016-03-01 00:00:00:000", ("R" + std::to_string(i)).c_str());
            const std::string flags = "validated=\"false\" expanded=\"false\"";
            entry.replace(entry.find(flags), flags.size(),
                          "validated=\"true\" expanded=\"false\" autoCosting=\"false\" "
                          "costDriver=\"\" costDriverUserType=\"debit\"");
        }
        journals += "<journal_auxiliaire budget=\"false\" id=\"\" deleted=\"false\" nom=\"J" +
                    std::to_string(i) + "\" special_type=\"\">" + entry + "</journal_auxiliaire>";
    }
    const std::unique_ptr<wxXmlDocument> whole = velParseXml(wxString::FromUTF8(
        "<velmora><exercice><instances/><livre_journal>" + journals +
        "</livre_journal></exercice></velmora>"));
    const std::string bytes = velSavedBytes(*whole, nullptr);

    velFileFormat format;
    ASSERT_TRUE(velLoadDocumentXml(format, world.store, bytes.data(), bytes.size()));
    velJournal read(world.services, &format.getDocument(), world.store, false);
    read.displayList();
    ASSERT_EQ(read.getPages().size(), 3000u);
    EXPECT_EQ(read.getPages()[2998]->getArticles().GetCount(), 1u);
    const velJournalPart part(format.getDocument(), world.store, nullptr, &read);
    EXPECT_EQ(velSavedBytes(format.getDocument(), &part), bytes);
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}

TEST_F(velJournalTest, DemonstrationDocumentRoundTrip)
{
    wxString text;
    ASSERT_TRUE(velReadKaduFile(VEL_SOURCE_DIR "/data/examples/Sahel-Negoce-2025.kadu", text));
    std::unique_ptr<wxXmlDocument> demo = velParseXml(text);
    velJournal first(world.services, demo.get(), world.store, false);
    first.displayList();
    ASSERT_EQ(first.getPages().size(), 7u);
    const std::vector<std::string> before = velFields(first);

    velRebuildJournalPart(*demo, world.store, nullptr, &first);
    const wxString saved = velXmlText(*demo);
    // The saved tree read back as a document of its own.
    velJournalStore reread;
    velJournal second(world.services, demo.get(), reread, false);
    second.displayList();
    EXPECT_EQ(velFields(second), before);

    int books = 0, forecastSig = 0;
    for (const wxXmlNode* part = demo->GetRoot()->GetChildren()->GetChildren(); part;
         part = part->GetNext())
    {
        if (!velIsElement(part, "livre_journal"))
            continue;
        ++books;
        for (const wxXmlNode* j = part->GetChildren(); j; j = j->GetNext())
        {
            if (j->GetAttribute("budget") == "true")
                forecastSig += j->GetAttribute("special_type") == "sig";
            else
                EXPECT_EQ(j->GetAttribute("special_type"),
                          j->GetAttribute("nom").StartsWith("Journal des Soldes") ? "sig" : "");
        }
    }
    EXPECT_EQ(books, 1);
    EXPECT_EQ(forecastSig, 1);

    // A second save gives the same bytes.
    velRebuildJournalPart(*demo, reread, nullptr, &second);
    EXPECT_EQ(velXmlText(*demo), saved);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
