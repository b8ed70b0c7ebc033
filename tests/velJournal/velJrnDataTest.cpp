#include "veljournal/velJrnData.h"

#include "velAssertScope.h"
#include "velConvert.h"
#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

namespace
{
velMouvement velLine(int type, const char* value)
{
    return velMouvement(-1, type, "401", value, "", "", "", wxArrayString(), wxDateTime());
}

TEST(velMouvement, SignedAmount)
{
    struct Case
    {
        int type;
        const char* value;
        double expected;
        size_t errors;
    };
    const Case cases[] = {
        {0, "12.5", 12.5, 0},
        {1, "12.5", -12.5, 0},
        {0, "", 0, 0},
        {1, "-100", 100, 0},
        {0, "12,5", 12.5, 0}, // French notation is read as a second chance
        {0, "abc", 0, 1},
        {2, "12.5", 0, 1},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        EXPECT_EQ(velLine(c.type, c.value).getValueAsDouble(), c.expected) << c.value;
        EXPECT_EQ(log.texts(wxLOG_Error).size(), c.errors) << c.value;
    }
    velTestLog log;
    velLine(-1, "1").getValueAsDouble();
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxS("Erreur de conversion n°4677a: Impossible de convertir "
                                        "un montant, son type est inconnu")});
}

TEST(velArticle, NewEntryValueDate)
{
    struct Case
    {
        const char* working;
        const char* closing;
        const char* expected;
    };
    const Case cases[] = {
        // Closing date minus 18 months is later than the working date.
        {"2016-06-30 09:00:00:000", "2018-12-31 17:30:00:000", "2017-06-30 17:30:00:000"},
        {"2018-01-15 09:00:00:000", "2018-12-31 17:30:00:000", "2018-01-15 09:00:00:000"},
        // The day is clamped to the target month.
        {"2010-01-01 00:00:00:000", "2018-08-31 00:00:00:000", "2017-02-28 00:00:00:000"},
        // Equal dates give the working date.
        {"2017-06-30 00:00:00:000", "2018-12-30 00:00:00:000", "2017-06-30 00:00:00:000"},
    };
    for (const auto& c : cases)
    {
        velValueScope<wxDateTime> working(velUserLimitDate, velStringToDate(c.working));
        velValueScope<wxDateTime> closing(velClosingDate, velStringToDate(c.closing));
        const wxDateTime before = wxDateTime::UNow();
        const velArticle entry(-1, "Achats", "", "");
        EXPECT_EQ(velDateTimeToString(entry.valueDate), c.expected) << c.working;
        EXPECT_FALSE(entry.recordDate.IsEarlierThan(before));
        EXPECT_EQ(entry.journal, "Achats");
        EXPECT_EQ(entry.label, "");
        EXPECT_EQ(entry.reference, "");
    }
}

TEST(velArticle, UnsetDatesAreNotCompared)
{
    velAssertScope asserts;
    const wxDateTime day = velStringToDate("2016-06-30 00:00:00:000");
    {
        velValueScope<wxDateTime> closing(velClosingDate, wxDateTime());
        velValueScope<wxDateTime> working(velUserLimitDate, day);
        EXPECT_EQ(velArticle(-1, "", "", "").valueDate, day);
    }
    {
        velValueScope<wxDateTime> working(velUserLimitDate, wxDateTime());
        velValueScope<wxDateTime> closing(velClosingDate,
                                          velStringToDate("2017-12-30 00:00:00:000"));
        EXPECT_EQ(velArticle(-1, "", "", "").valueDate, day);
    }
    EXPECT_EQ(asserts.count(), 0);
}

TEST(velArticle, LabelIsTheTranslatedReference)
{
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    velTranslations["Opening entry"] = wxS("Écriture d'ouverture");
    velArticle entry(-1, "", "", "");
    entry.label = "P-12";
    entry.reference = "Opening entry";
    EXPECT_EQ(entry.getLabel(), wxS("Écriture d'ouverture"));
    entry.reference = "Facture 7";
    EXPECT_EQ(entry.getLabel(), "Facture 7");
}

TEST(velArticleDateCompare, ValueDateThenRecordDate)
{
    struct Case
    {
        const char* valueA;
        const char* recordA;
        const char* valueB;
        const char* recordB;
        int expected;
    };
    const Case cases[] = {
        {"2016-03-05 00:00:00:000", "2016-04-01 00:00:00:000", "2016-03-06 00:00:00:000",
         "2016-01-01 00:00:00:000", -1},
        {"2016-03-06 00:00:00:000", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-04-01 00:00:00:000", 1},
        {"2016-03-05 00:00:00:000", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-01-01 00:00:00:001", -1},
        {"2016-03-05 00:00:00:000", "2016-01-02 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-01-01 00:00:00:000", 1},
        {"2016-03-05 00:00:00:000", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000",
         "2016-01-01 00:00:00:000", 0},
        {"", "2016-01-01 00:00:00:000", "2016-03-05 00:00:00:000", "2016-01-01 00:00:00:000",
         -1},
        {"", "", "", "2016-01-01 00:00:00:000", -1},
    };
    velTestLog log;
    velAssertScope asserts;
    const auto date = [](const char* text) {
        return *text ? velStringToDate(text) : wxDateTime();
    };
    for (const auto& c : cases)
    {
        velArticle a(-1, "", "", "");
        velArticle b(-1, "", "", "");
        a.valueDate = date(c.valueA);
        a.recordDate = date(c.recordA);
        b.valueDate = date(c.valueB);
        b.recordDate = date(c.recordB);
        velArticle* pa = &a;
        velArticle* pb = &b;
        EXPECT_EQ(velArticleDateCompare(&pa, &pb), c.expected) << c.valueA << " " << c.recordA;
        EXPECT_EQ(velArticleDateCompare(&pb, &pa), -c.expected) << c.valueA << " " << c.recordA;
    }
    EXPECT_EQ(asserts.count(), 0);
}

TEST(velClipboardArticle, StartsAsAnEmptyEntry)
{
    EXPECT_EQ(velClipboardArticle.journal, "");
    EXPECT_EQ(velClipboardArticle.reference, "");
    EXPECT_TRUE(velClipboardArticle.valueDate.IsValid());
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_EQ(velCurrentMouvement, nullptr);
}
} // namespace
