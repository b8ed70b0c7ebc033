/*
 * Tests the demo document generator. velSmall builds seeded options, velGenerateDocument turns
 * them into an XML document, and velGenerateJournals turns them into the in-memory journals that
 * the document is made of. The tests check that the same seed gives the same output, and that the
 * byte hash stays fixed across time zones. They check the document's shape and accounting rules:
 * balanced entries on leaf accounts, dates inside the year, and sorted journals. They also check
 * how entries are dealt to one journal, to the default journals or to a chosen number of journals,
 * and which file extensions the document can be written to. Several tests regenerate the journals
 * with the same options and compare them against the document, so they rely on generation
 * depending on the options alone.
 */
#include "velDocGen.h"

#include "velAmount.h"
#include "velDocumentFile.h"
#include "velOpeningBalance.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"
#include "veljournal/velJrnXml.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdint>
#include <memory>
#include <set>

namespace
{
// Every test starts from these options and varies only the seed and, in some tests, entryCount,
// oneJournal or journalCount, so results depend on generation being repeatable from them.
velDocGenOptions velSmall(std::uint64_t seed)
{
    velDocGenOptions options;
    options.seed = seed;
    options.entryCount = 300;
    options.year = 2016;
    return options;
}

// The leaf accounts of a "plan_comptable" element, by number.
void velLeaves(const wxXmlNode* element, std::set<wxString>* leaves)
{
    // Recursion descends into any element that has children, so only childless nodes enter the
    // set. This is what later rejects a posting on a group account such as 401 while accepting
    // 4011.
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetChildren())
            velLeaves(child, leaves);
        else
            leaves->insert(child->GetAttribute("num"));
    }
}

TEST(velDocGen, SameSeedSameDocument)
{
    // Seed 3 twice must give identical text and seed 4 different text, which shows the seed
    // reaches the output.
    const wxString first = velDocumentToText(*velGenerateDocument(velSmall(3)));
    EXPECT_EQ(velDocumentToText(*velGenerateDocument(velSmall(3))), first);
    EXPECT_NE(velDocumentToText(*velGenerateDocument(velSmall(4))), first);
}

TEST(velDocGen, DocumentOfBalancedEntriesOnLeafAccounts)
{
    // The log captures records emitted while generating; the test ends by requiring there are
    // none.
    velTestLog log;
    const auto document = velGenerateDocument(velSmall(1));
    const wxXmlNode* root = document->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "velmora");
    // The first child of the root is taken as the fiscal-year element; its parts are then told
    // apart by name.
    const wxXmlNode* exercice = root->GetChildren();
    ASSERT_NE(exercice, nullptr);
    EXPECT_EQ(exercice->GetName(), "exercice");
    EXPECT_EQ(exercice->GetAttribute("plan"), "SYSCOHADA_CG");
    EXPECT_EQ(exercice->GetAttribute("model"), "SYSCOHADA_SN");
    EXPECT_EQ(exercice->GetAttribute("date_cloture"), "2016-12-31 00:00:00:000");

    std::set<wxString> leaves;
    std::vector<wxString> journalNames;
    size_t entries = 0;
    const wxDateTime yearStart(1, wxDateTime::Jan, 2016);
    const wxDateTime yearEnd(1, wxDateTime::Jan, 2017);
    for (const wxXmlNode* part = exercice->GetChildren(); part; part = part->GetNext())
    {
        // The chart must come before the journals: leaves is filled as parts are met, so a journal
        // read earlier would find no leaf accounts and every posting would fail.
        if (part->GetName() == "plan_comptable")
            velLeaves(part, &leaves);
        if (part->GetName() != "livre_journal")
            continue;
        for (const wxXmlNode* journal = part->GetChildren(); journal;
             journal = journal->GetNext())
        {
            journalNames.push_back(journal->GetAttribute("nom"));
            // No generated journal may report a budget.
            EXPECT_FALSE(velReadJournalBudget(*journal));
            velArticleObjContainer articles;
            velLoadJournalArticles(*journal, &articles);
            entries += articles.GetCount();
            for (size_t i = 0; i < articles.GetCount(); ++i)
            {
                const velArticle& entry = articles[i];
                EXPECT_TRUE(entry.validated) << entry.getStoredLabel();
                EXPECT_FALSE(entry.getStoredReference().empty()) << entry.getStoredLabel();
                // Value dates lie in the half-open range from yearStart to yearEnd, so the first
                // day of the next year is already out, and a record date may equal but never
                // precede its value date.
                EXPECT_FALSE(entry.valueDate.IsEarlierThan(yearStart)) << entry.getStoredLabel();
                EXPECT_TRUE(entry.valueDate.IsEarlierThan(yearEnd)) << entry.getStoredLabel();
                EXPECT_FALSE(entry.recordDate.IsEarlierThan(entry.valueDate))
                    << entry.getStoredLabel();
                // velCompareArticles takes pointers to pointers, the shape of a sort callback,
                // hence the two local pointers; each entry must compare not after its predecessor.
                if (i > 0)
                {
                    velArticle* previous = &articles[i - 1];
                    velArticle* current = &articles[i];
                    EXPECT_LE(velCompareArticles(&previous, &current), 0) << entry.getStoredLabel();
                }
                double balance = 0;
                // An entry needs at least two movements to balance; ASSERT ends the test at the
                // first entry that has fewer.
                ASSERT_GE(entry.mouvements.GetCount(), 2u) << entry.getStoredLabel();
                for (size_t j = 0; j < entry.mouvements.GetCount(); ++j)
                {
                    const velMouvement& line = entry.mouvements[j];
                    // The signed values must sum to zero while each stored amount text parses to a
                    // positive number, so the sign cannot simply be the stored text.
                    balance += line.getValueAsDouble();
                    EXPECT_EQ(leaves.count(line.getNumber()), 1u)
                        << entry.getStoredLabel() << " " << line.getNumber();
                    EXPECT_GT(velDoubleFromCLocale(line.getValue()), 0) << entry.getStoredLabel();
                }
                // The sum is of doubles, hence velIsZeroAmount rather than a comparison with zero.
                EXPECT_TRUE(velIsZeroAmount(balance)) << entry.getStoredLabel();
            }
        }
    }
    // 300 is velSmall's entryCount; the default set has five journals with the purchase journal
    // first, and a detail account is a leaf while its parent 401 is not.
    EXPECT_EQ(entries, 300u);
    EXPECT_EQ(journalNames.size(), 5u);
    EXPECT_EQ(journalNames[0], "Journal des achats");
    EXPECT_TRUE(leaves.count("4011") && leaves.count("5211") && !leaves.count("401"));
    EXPECT_TRUE(log.records().empty());
}

// Entries of the opening balance's day stand after the balance, as a typed one would: the
// program counts every generated entry.
TEST(velDocGen, EntriesOfTheOpeningsDayCount)
{
    // With seed 6 and 4000 entries, at least one entry falls on the opening balance's day, which
    // the last check requires.
    velDocGenOptions options = velSmall(6);
    options.entryCount = 4000;
    const auto document = velGenerateDocument(options);
    const wxXmlNode* balance = nullptr;
    // Walks the fiscal year's parts and keeps the first child of the last "balances" element as
    // the opening balance.
    for (const wxXmlNode* part = document->GetRoot()->GetChildren()->GetChildren(); part;
         part = part->GetNext())
        if (part->GetName() == "balances")
            balance = part->GetChildren();
    ASSERT_NE(balance, nullptr);
    const velOpeningBalance opening = velOpeningBalance::read(*balance);
    size_t onItsDay = 0;
    // The journals are regenerated from the same options rather than read back from the document,
    // and every entry, including those on the opening day, must be counted by the opening balance.
    for (velGeneratedJournal& journal : velGenerateJournals(options))
        for (size_t i = 0; i < journal.articles.GetCount(); ++i)
        {
            const velArticle& entry = journal.articles[i];
            EXPECT_TRUE(opening.counts(entry.valueDate)) << entry.valueDate.Format();
            onItsDay += entry.valueDate.IsSameDate(opening.moment()) ? 1 : 0;
        }
    EXPECT_GT(onItsDay, 0u);
}

TEST(velDocGen, WritesKaduAndVelFiles)
{
    // The scratch directory gives the written files a place of their own for this test.
    velScratchDir dir;
    const auto document = velGenerateDocument(velSmall(2));
    const wxString text = velDocumentToText(*document);
    ASSERT_FALSE(text.empty());

    // The .kadu file is read back and compared after parsing and re-serialising, so layout does
    // not matter; the .vel file must read back as exactly the document text.
    const wxString kadu = dir.path() + "/Demo.kadu";
    ASSERT_TRUE(velWriteDocumentFile(*document, kadu));
    wxString read;
    ASSERT_TRUE(velReadKaduFile(kadu, read));
    EXPECT_EQ(velXmlText(*velParseXml(read)), text);

    const wxString vel = dir.path() + "/Demo.vel";
    ASSERT_TRUE(velWriteDocumentFile(*document, vel));
    EXPECT_EQ(readVelFile(vel), text);

    // An unsupported extension is refused and no file is left behind.
    EXPECT_FALSE(velWriteDocumentFile(*document, dir.path() + "/Demo.txt"));
    EXPECT_FALSE(wxFileExists(dir.path() + "/Demo.txt"));
}
TEST(velDocGen, OneJournalHoldsEveryEntry)
{
    // Same seed twice, once spread over the default journals and once with oneJournal; both calls
    // return the same number of journals, and in the single-journal run the extra journals stay
    // empty.
    velDocGenOptions options = velSmall(5);
    const std::vector<velGeneratedJournal> spread = velGenerateJournals(options);
    options.oneJournal = true;
    const std::vector<velGeneratedJournal> one = velGenerateJournals(options);
    ASSERT_EQ(one.size(), spread.size());
    EXPECT_EQ(one[0].name, "Journal des achats");
    EXPECT_EQ(one[0].articles.GetCount(), options.entryCount);
    for (size_t i = 1; i < one.size(); ++i)
        EXPECT_EQ(one[i].articles.GetCount(), 0u) << one[i].name;
    // The same entries as spread over the journals, voucher prefixes included.
    std::set<wxString> labels;
    for (const velGeneratedJournal& journal : spread)
        for (size_t i = 0; i < journal.articles.GetCount(); ++i)
            labels.insert(journal.articles[i].getStoredLabel());
    // Each label in the single journal must occur among the spread journals' labels, voucher
    // prefix and all.
    for (size_t i = 0; i < one[0].articles.GetCount(); ++i)
        EXPECT_EQ(labels.count(one[0].articles[i].getStoredLabel()), 1u);
}

TEST(velDocGen, ManyJournalsTakeTheEntriesInTurn)
{
    velDocGenOptions options = velSmall(5);
    options.oneJournal = true;
    const std::vector<velGeneratedJournal> one = velGenerateJournals(options);
    options.oneJournal = false;
    // journalCount 7 with oneJournal off yields seven numbered journals instead of the default
    // names.
    options.journalCount = 7;
    const std::vector<velGeneratedJournal> many = velGenerateJournals(options);
    ASSERT_EQ(many.size(), 7u);
    EXPECT_EQ(many[0].name, "Journal 00001");
    EXPECT_EQ(many[6].name, "Journal 00007");
    // 300 entries dealt to 7 journals: the first six get 43, the last 42, in the same order.
    for (size_t j = 0; j < many.size(); ++j)
    {
        ASSERT_EQ(many[j].articles.GetCount(), j < 6 ? 43u : 42u) << many[j].name;
        // Dealing is round-robin. Entry k of the single-journal order goes to journal k mod 7 at
        // position k / 7, so entry i of journal j is entry i*7+j; for example, entry 1 of journal
        // 6 is entry 13.
        for (size_t i = 0; i < many[j].articles.GetCount(); ++i)
            EXPECT_EQ(many[j].articles[i].getStoredLabel(),
                      one[0].articles[i * 7 + j].getStoredLabel());
    }
    // The document holds the same journals.
    const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
    size_t journals = 0;
    for (const wxXmlNode* part = document->GetRoot()->GetChildren()->GetChildren(); part;
         part = part->GetNext())
    {
        if (part->GetName() != "livre_journal")
            continue;
        for (const wxXmlNode* journal = part->GetChildren(); journal; journal = journal->GetNext())
            EXPECT_EQ(journal->GetAttribute("nom"), many[journals++].name);
    }
    EXPECT_EQ(journals, 7u);
}


// FNV-1a over the text's UTF-8 bytes.
std::uint64_t velTextHash(const wxString& text)
{
    // These are the standard 64-bit FNV-1a offset basis and prime; each byte is XORed in before
    // the multiply.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : text.utf8_string())
    {
        // Casting to uint8_t first stops bytes above 127 from sign-extending when char is signed.
        hash ^= std::uint8_t(byte);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Benchmarks compare figures over time: the same options must keep giving the same bytes, in
// any time zone (days of 23 or 25 hours, a midnight that does not exist). They changed once,
// when the opening day's entries moved after the balance.
TEST(velDocGen, SameOptionsSameBytesAsEver)
{
    // Each case pins the hash of the whole generated text for a zone, entry count, seed and
    // journal mode, so any change in output changes the hash.
    struct Case
    {
        const char* zone;
        size_t entries;
        std::uint64_t seed;
        bool oneJournal;
        std::uint64_t hash;
    };
    // The zero-entry case pins the document without any journal entries; the other cases differ
    // from one another in a single field, zone or journal mode.
    const Case cases[] = {
        {"Europe/Paris", 0, 1, false, 0xdd24f8d7334a4d71ull},
        {"Europe/Paris", 300, 42, false, 0x0435855088f55856ull},
        {"Europe/Paris", 300, 42, true, 0x21e8a31bd789d286ull},
        {"America/Sao_Paulo", 300, 42, false, 0xcf9a4c45ae88bc97ull},
    };
    for (const Case& test : cases)
    {
        // velEnvScope is declared inside the loop, so TZ is set for one case at a time and the
        // generator runs under different daylight-saving rules.
        velEnvScope zone("TZ", test.zone);
        velDocGenOptions options = velSmall(test.seed);
        options.entryCount = test.entries;
        options.oneJournal = test.oneJournal;
        EXPECT_EQ(velTextHash(velDocumentToText(*velGenerateDocument(options))), test.hash)
            << test.zone << " " << test.entries << " " << test.oneJournal;
    }
}

// The document's journals are what the entry objects write.
TEST(velDocGen, DocumentJournalsAreTheEntriesElements)
{
    // In both modes, the document's journal elements must be exactly what velJournalToXml writes
    // for the regenerated journals, one element per journal, in order.
    for (const bool oneJournal : {false, true})
    {
        velDocGenOptions options = velSmall(8);
        options.oneJournal = oneJournal;
        const auto document = velGenerateDocument(options);
        const wxXmlNode* element = nullptr;
        for (const wxXmlNode* part = document->GetRoot()->GetChildren()->GetChildren(); part;
             part = part->GetNext())
            if (part->GetName() == "livre_journal")
                element = part->GetChildren();
        for (const velGeneratedJournal& journal : velGenerateJournals(options))
        {
            ASSERT_NE(element, nullptr);
            velArticlePtrArray entries;
            for (size_t i = 0; i < journal.articles.GetCount(); ++i)
                entries.Add(&journal.articles[i]);
            // The written node is owned by the unique_ptr and compared with the document's element
            // by serialised text.
            const std::unique_ptr<wxXmlNode> written(velJournalToXml(journal.name, false, entries));
            EXPECT_EQ(velXmlText(*element), velXmlText(*written)) << journal.name;
            element = element->GetNext();
        }
        // After the last journal no element may remain.
        EXPECT_EQ(element, nullptr);
    }
}
} // namespace
