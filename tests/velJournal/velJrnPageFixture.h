// A journal page's window tests: a fixture document with a small chart and the purchases
// journal "Achats" of 2025, opened in its main window over the period of 2025.
#pragma once

#include "veljournal/velJrn.h"

#include "velAccounting.h"
#include "velDocumentFile.h"
#include "velFrame/velFrame.h"
#include "velGuiWait.h"
#include "velInstalledProgram.h"
#include "velInstance.h"
#include "velPeriodForTests.h"
#include "velTestLog.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <vector>

// One line of a fixture entry: side, account number, amount, label.
struct velXmlLine
{
    const char* side;
    const char* number;
    const char* value;
    const char* label = "";
};

// Builds one article element and its mouvement children. The date feeds both stamps, so
// "2025-01-10" gives recordDate '2025-01-10 09:00:00:000' and valueDate '2025-01-10 00:00:00:000'.
// expanded becomes 'true' or 'false'.
inline wxString velEntryXml(const char* date, const char* reference, bool expanded,
                            std::initializer_list<velXmlLine> lines)
{
    // The reference and labels are decoded with FromUTF8, so accented text like "Loyer de février"
    // keeps its letters. They are inserted without escaping, so each must already be valid
    // attribute text.
    wxString xml = wxString::Format(
        "<article label='' reference='%s' lettrage='' deleted='false' "
        "recordDate='%s 09:00:00:000' valueDate='%s 00:00:00:000' validated='true' "
        "expanded='%s' autoCosting='false' costDriver='' costDriverUserType='debit'>",
        wxString::FromUTF8(reference), date, date, expanded ? "true" : "false");
    // Mouvements are written in the order given, with their other attributes empty or 'false'.
    for (const velXmlLine& line : lines)
        xml += wxString::Format("<mouvement label='%s' reference='' lettrage='' echeance='' "
                                "type='%s' number='%s' deleted='false' value='%s'/>",
                                wxString::FromUTF8(line.label), line.side, line.number,
                                line.value);
    return xml + "</article>";
}

// The fixture document: a small chart, the purchases journal "Achats" of 2025 and an empty
// journal whose name holds markup.
inline wxString velFixtureDocument()
{
    // Every non-ASCII literal is in this FromUTF8 head, and the later pieces are ASCII. The
    // escaped names decode to "Sahel & Fils" and "R&D <b>", which the tests look for.
    return wxString::FromUTF8(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<velmora>"
               "<exercice plan='SYSCOHADA_CG' model='SYSCOHADA_SN' "
               "designation_entreprise='Sahel &amp; Fils' addresse='Dakar' "
               "numero_identification='SN-1'><plan_comptable>"
               "<compt num='4' nom='Tiers'><compt num='401' nom='Fournisseurs'>"
               "<compt num='4011' nom='Fournisseurs locaux'/></compt></compt>"
               "<compt num='5' nom='Trésorerie'><compt num='521' nom='Banques'/></compt>"
               "<compt num='6' nom='Charges'><compt num='601' nom='Achats'>"
               "<compt num='6011' nom='Dans la Région'/></compt></compt>"
               "</plan_comptable><livre_journal>"
               "<journal_auxiliaire nom='Achats' budget='false' deleted='false' "
               "special_type=''>") +
           velEntryXml("2025-01-10", "Facture Sodeci", true,
                       {{"debit", "6011", "100"}, {"credit", "4011", "100"}}) +
           velEntryXml("2025-02-03", "Loyer de février", false,
                       {{"debit", "601", "250.5"}, {"credit", "521", "250.5"}}) +
           "</journal_auxiliaire>"
           "<journal_auxiliaire nom='R&amp;D &lt;b&gt;' budget='false' deleted='false' "
           "special_type=''/></livre_journal>"
           "<balances><balance realisation='true' date='2025-01-01 00:00:00:000'/>"
           "<balance realisation='false' date='2025-01-01 00:00:00:000'/></balances>"
           "<instances/></exercice></velmora>\n";
}

// The tests run on this fixture. SetUp writes the fixture document into the temporary directory,
// opens it, and sets the period to 2025. frame and module are then ready for the page helpers
// below.
class velJrnPageGui : public velInstalledProgram
{
protected:
    velValueScope<wxString> prefix{velTempPrefix, "tmp.norsalis-journal-test."};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velSavedPeriod savedPeriod;
    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    // This is constructed with velScreenWidth's current value. SetUp then sets 1366.
    velValueScope<int> width{velScreenWidth, velScreenWidth};
    velTestLog log;
    velFrame* frame = nullptr;
    velAccounting* module = nullptr;

    void SetUp() override
    {
        velInstalledProgram::SetUp();
        // The width is set before the document opens. It matches the 1366-wide frame that
        // openDocument sizes.
        velSetScreenWidth(1366);
        const wxString path = dir.path() + "/Achats.kadu";
        // A failed write ends SetUp here, so openDocument is never called.
        ASSERT_TRUE(velWriteDocumentText(velFixtureDocument(), path));
        openDocument(path);
    }

    void openDocument(const wxString& path)
    {
        // A failed assertion ends only this helper and marks the test failed. frame or module may
        // then stay null.
        ASSERT_NE(open(path), nullptr);
        frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
        ASSERT_NE(frame, nullptr);
        frame->SetSize(0, 0, 1366, 740);
        module = frame->getCompta(false);
        ASSERT_NE(module, nullptr);
        // The period of 2025, as the period pickers set it.
        frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025, 23));
        frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 12));
        // Both change handlers run only after both dates are set, so neither sees a half-set
        // period.
        frame->doDateChanged();
        frame->doStartDateChanged();
    }

    void TearDown() override
    {
        // The base teardown runs first, then the temporary files are removed.
        velInstalledProgram::TearDown();
        velRemoveOwnTempFiles();
    }

    velJrn* page(const wxString& name) const
    {
        // This returns the first page whose name matches exactly, or null if none does.
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == name)
                return each;
        return nullptr;
    }

    /// Shows the journal's page as its navigation node does.
    velJrn* show(const wxString& name)
    {
        velJrn* shown = page(name);
        // An unknown name returns null and leaves the frame's pages as they are.
        if (shown)
            frame->showPage(shown, name, wxString(), wxNullBitmap);
        return shown;
    }

    // The tests read field 0 for the balance notice and field 1 for the description notice.
    wxString status(int field) const { return frame->GetStatusBar()->GetStatusText(field); }

    // This returns one column's text for every row of the page's model, in row order. Hidden
    // columns are read too.
    static std::vector<wxString> column(velJrn& jrn, unsigned which)
    {
        std::vector<wxString> texts;
        velArticleModel* model = jrn.getModel();
        for (unsigned row = 0; row < model->GetCount(); ++row)
        {
            wxVariant value;
            model->GetValueByRow(value, row, which);
            texts.push_back(value.GetString());
        }
        return texts;
    }

    static void screenshot(const char* name)
    {
        // Nothing happens unless VEL_SCREENSHOT_DIR is set. Otherwise it waits 800 ms for the
        // window to settle, then ImageMagick's import captures the whole root window into that
        // folder and blocks until done.
        if (const char* folder = wxGetenv("VEL_SCREENSHOT_DIR"))
        {
            velRunFor(800);
            wxExecute(wxString("import -window root ") + folder + "/" + name, wxEXEC_SYNC);
        }
    }
};
