// The day a new entry takes, by every way one gets its day: the input row, the new-entry
// dialog, a paste, an import, a reversal, a generated entry, the SIG's entry and a typed value
// date (the value-date dialog, the panel, a cell). The period ends on the day given at 00:00,
// as the pickers give it; the books open on 1 January, within the year or on 31 December.
#include "velJrnFakes.h"

#include "velConvert.h"
#include "velSIGArticle.h"
#include "velTestXml.h"
#include "veljournal/velBookImport.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velSaisiePiece.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
class velOpeningDayEntry : public velJrnFixture
{
protected:
    velJrnCore page{world.services, world.store.addJournal(), -1, "Banque", false};
    velJrnCore other{world.services, world.store.addJournal(), -1, "Caisse", false};
    std::unique_ptr<wxXmlDocument> tree = velParseXml(
        "<velmora><exercice><livre_journal/><plan_comptable/></exercice></velmora>");
    velJournal book{world.services, tree.get(), world.store, false};

    void SetUp() override
    {
        world.module.journal = &book;
        world.frame.leaves = velStrings({"4011", "5211", "6011", "7012", "6012"});
    }

    // The entry the other ways start from: on the page, current, two days after the day.
    velArticle* heldEntry(const wxDateTime& day)
    {
        velArticle entry(-1, wxString(), wxString(), wxString());
        entry.valueDate = day + wxDateSpan::Days(2);
        entry.setReference("Achat");
        entry.addMouvement(velMouvement(-1, 0, "4011", "7", wxString(), wxString(), wxString(),
                                        wxArrayString(), wxDateTime()));
        entry.addMouvement(velMouvement(-1, 1, "5211", "7", wxString(), wxString(), wxString(),
                                        wxArrayString(), wxDateTime()));
        page.addArticle(entry, false);
        velCurrentArticle = &page.getArticles().Last();
        return velCurrentArticle;
    }
};

// One way of giving a new entry a day: the value date it stored, given the day at 00:00.
struct velWay
{
    const char* name;
    std::function<wxDateTime(const wxDateTime& day)> date;
};

TEST_F(velOpeningDayEntry, OnTheOpeningBalancesDayEveryWayDatesTheEntryAfterTheBalance)
{
    const velWay ways[] = {
        {"the input row",
         [this](const wxDateTime&) {
             page.init(wxString());
             return page.getRows().Last()->valueDate;
         }},
        {"the new-entry dialog",
         [this](const wxDateTime& day) {
             velSaisiePiece piece;
             piece.journal = "Banque";
             piece.date = day;
             piece.rows = {{"4011", "", "7", ""}, {"5211", "", "", "7"}};
             return velBuildSaisieArticle(piece, world.module.opening).valueDate;
         }},
        {"a paste",
         [this](const wxDateTime& day) {
             heldEntry(day);
             page.copyArticle();
             return other.pasteArticle()->valueDate;
         }},
        {"an import",
         [this](const wxDateTime& day) {
             velArticleObjContainer entries;
             velArticle entry(-1, "Journal des imports", wxString(), wxString());
             entry.valueDate = day;
             entry.addMouvement(velMouvement(-1, 0, "4011", "7", wxString(), wxString(),
                                             wxString(), wxArrayString(), wxDateTime()));
             entries.Add(entry);
             velAddImportedEntries(book, entries, world.module.opening, nullptr);
             velJrnCore* journal = book.getJrn("Journal des imports");
             return journal ? journal->getArticles().Last().valueDate : wxDateTime();
         }},
        {"a reversal",
         [this](const wxDateTime& day) {
             heldEntry(day);
             page.onContrePasser();
             return page.getArticles().Last().valueDate;
         }},
        {"a generated entry",
         [this](const wxDateTime&) {
             page.peupler(42);
             return page.getArticles().Last().valueDate;
         }},
        {"the SIG's entry",
         [this](const wxDateTime&) {
             return velSIGArticle("13", velStrings({"6"}), "Resultat", velAccountView(),
                                  world.module.opening)
                 .sigEntry.valueDate;
         }},
        {"a typed value date",
         [this](const wxDateTime& day) {
             return page.setValueDate(heldEntry(day), day);
         }},
    };
    const char* const openings[] = {"2025-01-01", "2025-06-15", "2024-12-31"};
    for (const char* opening : openings)
        for (const velWay& way : ways)
        {
            const wxDateTime day = velDate((std::string(opening) + " 00:00:00:000").c_str());
            const wxDateTime moment = velDate((std::string(opening) + " 23:00:00:000").c_str());
            world.module.opening = moment;
            // A day the period shows, given as the opening balance's day, then the next day.
            for (const wxDateTime& given : {day, day + wxDateSpan::Day()})
            {
                velSetPeriodValue(&velPeriodValues::userStartDate, day);
                velSetPeriodValue(&velPeriodValues::exerciseStart, moment);
                velSetPeriodValue(&velPeriodValues::userLimitDate, given);
                log.clear();
                const wxDateTime stored = way.date(given);
                const wxDateTime expected = given.IsSameDate(day) ? moment : given;
                EXPECT_EQ(velDateTimeToString(stored), velDateTimeToString(expected))
                    << way.name << ", books opening on " << opening << ", given "
                    << velDateTimeToString(given);
                EXPECT_EQ(stored.GetYear(), given.GetYear()) << way.name << ", " << opening;
                EXPECT_TRUE(log.texts(wxLOG_Warning).empty()) << way.name << ", " << opening;
                EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << way.name << ", " << opening;
            }
        }
}
} // namespace
