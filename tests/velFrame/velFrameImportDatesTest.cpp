// The import commands of the ribbon on the demonstration document, the file chosen in the file
// dialog as a user does: the day and month of a file's dates are read in one order for the whole
// file, the summary says which, and a file whose dates prove both orders is refused.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"
#include "velTranslate.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include <string>
#include <vector>

namespace
{
struct velImportRow
{
    const char* language;
    const char* command;
    const char* source;
    // The summary's first lines for a day-first and a month-first file of three entries in a
    // new journal, then the refusal of a file whose lines 1 and 5 prove both orders.
    const char* dayFirst;
    const char* monthFirst;
    const char* both;
};

std::ostream& operator<<(std::ostream& out, const velImportRow& row)
{
    return out << row.language << " " << row.source;
}

const char* const velFrenchDayFirst =
    u8"Dates lues jour/mois/année\nÉcritures importées : 3, journaux : 1, nouveaux journaux : 1.";
const char* const velFrenchMonthFirst =
    u8"Dates lues mois/jour/année\nÉcritures importées : 3, journaux : 1, nouveaux journaux : 1.";
// The perfecto file's header is its line 1.
const char* const velFrenchBoth =
    u8"L'importation ne peut démarrer. Les dates du fichier placent le jour en premier (ligne %d "
    u8": « 13/05/2025 ») et le mois en premier (ligne %d : « 05/13/2025 ») : écrivez-les toutes "
    u8"dans un même ordre.";

const velImportRow velImportRows[] = {
    {"fr_FR", "IMPORT_ECRITURES", "velmora", velFrenchDayFirst, velFrenchMonthFirst,
     velFrenchBoth},
    {"fr_FR", "IMPORT_ECRITURES_PERFECTO", "perfecto", velFrenchDayFirst, velFrenchMonthFirst,
     velFrenchBoth},
    {"fr_FR", "IMPORT_ECRITURES_CCMX", "ccmx", velFrenchDayFirst, velFrenchMonthFirst,
     velFrenchBoth},
    {"en_US", "IMPORT_ECRITURES", "velmora",
     "Dates read as day/month/year\nEntries imported: 3, journals: 1, new journals: 1.",
     "Dates read as month/day/year\nEntries imported: 3, journals: 1, new journals: 1.",
     "The import cannot start. The file's dates put the day first (line %d: \"13/05/2025\") and "
     "the month first (line %d: \"05/13/2025\"): write them all in one order."},
};

class velImportDates : public velDemonstrationWindow,
                       public testing::WithParamInterface<velImportRow>
{
protected:
    wxString interfaceLanguage() const override { return GetParam().language; }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->getDocument()->Modify(false);
        log.clear();
    }

    // A file of the row's layout: one balanced entry of two lines per date, in the journal.
    std::string file(const std::vector<const char*>& dates, const std::string& journal) const
    {
        const std::string source = GetParam().source;
        std::string text = source == "perfecto" ? u8"Date\tCompte\tDébit\tCrédit\tRéférence\t"
                                                  u8"Libellé\tPièce\tJournal\n"
                                                : "";
        for (size_t i = 0; i < dates.size(); ++i)
        {
            const std::string date = dates[i];
            const std::string voucher = "RB-" + std::to_string(i + 1);
            if (source == "velmora")
                text += date + ";6011;10;D;" + voucher + ";Remise;" + voucher + ";" + journal +
                        "\n" + date + ";4011;10;C;" + voucher + ";Remise;" + voucher + ";" +
                        journal + "\n";
            else if (source == "perfecto")
                text += date + "\t6011\t10\t0\t" + voucher + "\tRemise\t" + voucher + "\t" +
                        journal + "\n" + date + "\t4011\t0\t10\t" + voucher + "\tRemise\t" +
                        voucher + "\t" + journal + "\n";
            else
                text += "1," + date + "," + journal + ",6011," + voucher + ",Remise," + voucher +
                        ",10,0.00\n2," + date + "," + journal + ",4011," + voucher + ",Remise," +
                        voucher + ",0.00,10\n";
        }
        return text;
    }

    // Runs the row's command from its ribbon id, the file chosen in its dialog.
    void import(const std::string& text)
    {
        const wxString path = dir.write("releve.txt", text);
        const int id = velCommandId(*frame, GetParam().command);
        ASSERT_NE(id, 0) << GetParam().command;
        int asked = 0;
        wxTEST_DIALOG(frame->clicBtn(id), velAnswerModal<wxFileDialog>([&](wxFileDialog* dialog) {
                          ++asked;
                          dialog->SetPath(path);
                          // GTK's chooser takes the file once its folder is read.
                          EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000))
                              << dialog->GetPath();
                          return int(wxID_OK);
                      }));
        EXPECT_EQ(asked, 1);
    }

    // The days of the journal's entries, in its order; empty without journal.
    std::vector<wxString> days(const wxString& journal) const
    {
        std::vector<wxString> found;
        if (!module->getJournal()->exist(journal))
            return found;
        const velArticleObjContainer& entries = module->getJrn(journal)->getArticles();
        for (size_t i = 0; i < entries.size(); ++i)
            found.push_back(entries[i].valueDate.Format("%Y-%m-%d"));
        return found;
    }

    // The first message, as many lines of it as the expected text has.
    wxString firstLines(const char* expectedUtf8) const
    {
        const wxString expected = wxString::FromUTF8(expectedUtf8);
        const std::vector<wxString> messages = log.texts(wxLOG_Message);
        if (messages.empty())
            return "(no message)";
        wxString lines;
        wxString rest = messages[0];
        for (size_t count = expected.Freq('\n') + 1; count > 0 && !rest.empty(); --count)
        {
            lines << (lines.empty() ? "" : "\n") << rest.BeforeFirst('\n');
            rest = rest.AfterFirst('\n');
        }
        return lines;
    }
};

const std::vector<wxString> velStatementDays = {"2025-04-03", "2025-05-12", "2025-05-13"};

// A French statement 03/04/2025, 12/05/2025, 13/05/2025 lands on 3 April, 12 May and 13 May:
// every day of the file is read day first, not only those after the 12th.
TEST_P(velImportDates, aDayFirstFileLandsOnItsDays)
{
    import(file({"03/04/2025", "12/05/2025", "13/05/2025"}, "Releve jour"));
    EXPECT_EQ(days("Releve jour"), velStatementDays);
    EXPECT_EQ(firstLines(GetParam().dayFirst), wxString::FromUTF8(GetParam().dayFirst));
    EXPECT_TRUE(frame->getDocument()->IsModified());
}

// A file whose dates prove month first (a second number above 12, none first) is read month
// first, its day-and-month dates before the 13th included.
TEST_P(velImportDates, aFileThatProvesMonthFirstIsReadMonthFirst)
{
    import(file({"04/03/2025", "05/12/2025", "05/13/2025"}, "Releve mois"));
    EXPECT_EQ(days("Releve mois"), velStatementDays);
    EXPECT_EQ(firstLines(GetParam().monthFirst), wxString::FromUTF8(GetParam().monthFirst));
}

// A file whose dates prove both orders is refused whole, naming a line of each: nothing comes in.
TEST_P(velImportDates, aFileThatProvesBothOrdersIsRefused)
{
    const size_t journals = module->getJournal()->getPages().size();
    import(file({"13/05/2025", "03/04/2025", "05/13/2025"}, "Releve double"));
    const bool perfecto = GetParam().source == std::string("perfecto");
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{wxString::Format(wxString::FromUTF8(GetParam().both),
                                                     perfecto ? 2 : 1, perfecto ? 6 : 5)});
    EXPECT_EQ(module->getJournal()->getPages().size(), journals);
    EXPECT_FALSE(frame->getDocument()->IsModified());
}

// An import that also has entries the ledger cannot count says it all in one message, line by
// line: the toolkit would fold a second message into a headline.
TEST_P(velImportDates, EntriesOutOfThePeriodAreToldInTheSummarysMessage)
{
    import(file({"03/04/2024", "12/05/2024", "13/05/2025"}, "Releve jour"));
    ASSERT_EQ(log.records().size(), 1u) << wxJoin(wxArrayString(log.texts(wxLOG_Message).size(),
                                                                log.texts(wxLOG_Message).data()),
                                                   '|');
    const wxString message = log.records()[0].text;
    EXPECT_EQ(log.records()[0].level, wxLOG_Message);
    EXPECT_TRUE(message.StartsWith(wxString::FromUTF8(GetParam().dayFirst))) << message;
    EXPECT_TRUE(message.EndsWith(wxString::Format(
        "\n" + velTranslate("%d imported entries are dated before the opening balance or after "
                            "the working date: they stay in their journals, but the ledger does "
                            "not count them."),
        2)))
        << message;
}

INSTANTIATE_TEST_SUITE_P(Layouts, velImportDates, testing::ValuesIn(velImportRows));
} // namespace
