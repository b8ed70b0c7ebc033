// The installation's model templates and demonstration document open cleanly.
#include "velAmount.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velGlobals.h"
#include "velInstalledProgram.h"
#include "velReferentiel.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>

namespace
{
// Adds to the installed-program fixture a lookup of a section by name among the children of the
// root's first child.
class velInstalledModel : public velInstalledProgram
{
protected:
    static const wxXmlNode* child(const wxXmlDocument& doc, const wxString& name)
    {
        // Only that one level is searched; null comes back when no section there has the name.
        for (const wxXmlNode* n = doc.GetRoot()->GetChildren()->GetChildren(); n; n = n->GetNext())
            if (n->GetName() == name)
                return n;
        return nullptr;
    }
};

TEST_F(velInstalledModel, NewDocumentsOpenWithoutUpgrade)
{
    for (const char* lang : {"fr_FR", "en_US"})
    {
        // Set before the template is copied and opened, so each pass runs under the language its
        // template belongs to.
        velCurrentLanguage = lang;
        const wxString templatePath =
            wxString(VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/") + lang + "/template.xml";
        const wxString path = dir.path() + "/new-" + lang + ".kadu";
        velTestLog log;
        ASSERT_TRUE(createDocumentFromTemplate(templatePath, path));
        // Parsed straight from the template file, to compare with what the opened document holds.
        auto original = velParseXml(readTextFile(templatePath));

        velDocument* doc = open(path);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << lang;
        EXPECT_TRUE(log.texts(wxLOG_Warning).empty()) << lang;
        // The chart of accounts and the journal book must come through opening unchanged, compared
        // as serialized XML text.
        const wxXmlDocument& tree = doc->getFileFormat().getDocument();
        for (const char* part : {"plan_comptable", "livre_journal"})
            EXPECT_EQ(velXmlText(*child(tree, part)), velXmlText(*child(*original, part)))
                << lang << " " << part;
        // The empty opening balances gain one of each kind, dated this year.
        const wxString opening =
            wxString::Format("%d-01-01 00:00:00:000", wxDateTime::Now().GetYear());
        // Opening fills the empty balances with two dated January 1 of the current year, one with
        // realisation true and one false; in 2025 both read 2025-01-01 00:00:00:000.
        EXPECT_EQ(velXmlText(*child(tree, "balances")),
                  "<balances>\n  <balance date=\"" + opening + "\" realisation=\"true\"/>\n"
                  "  <balance date=\"" + opening + "\" realisation=\"false\"/>\n</balances>\n")
            << lang;
        EXPECT_EQ(velCurrentSystem.getModelName().empty(), false);
        EXPECT_NE(child(tree, "instances"), nullptr);
        // Closed, with idle work processed, so the next language starts with no document open.
        ASSERT_TRUE(manager->CloseDocuments(true));
        wxTheApp->ProcessIdle();
    }
}

TEST_F(velInstalledModel, DemonstrationDocumentIsBalanced)
{
    for (const char* suffix : {".kadu", ".vel"})
    {
        velTestLog log;
        velDocument* doc = open(wxString(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025") + suffix);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << suffix;
        // Opening sets the enterprise name global from the document.
        EXPECT_EQ(velTheEnterpriseName, wxString::FromUTF8("Sahel Négoce SARL"));

        // The entries as the file holds them: the open document keeps them in its pages.
        velDocumentBytes xml;
        // Read again from the file itself, so the sums below are of the stored entries and not of
        // the open document's pages.
        ASSERT_TRUE(velReadDocumentXml(wxString(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025") +
                                           suffix,
                                       xml));
        const auto file = velParseXml(wxString::FromUTF8(xml.data(), xml.size()));
        int entries = 0;
        const wxXmlNode* book = child(*file, "livre_journal");
        ASSERT_NE(book, nullptr);
        // Two levels below the journal book: each child of a journal is one entry, counted as the
        // loop advances, and each child of an entry is one line with a value and a type.
        for (const wxXmlNode* j = book->GetChildren(); j; j = j->GetNext())
            for (const wxXmlNode* a = j->GetChildren(); a; a = a->GetNext(), ++entries)
            {
                double sum = 0;
                int lines = 0;
                for (const wxXmlNode* m = a->GetChildren(); m; m = m->GetNext(), ++lines)
                {
                    const double value = velDoubleFromCLocale(m->GetAttribute("value"));
                    // Debits add and any other type subtracts, so a balanced entry sums to zero;
                    // debit 10 with credit 10 gives 0.
                    sum += m->GetAttribute("type") == "debit" ? value : -value;
                }
                EXPECT_GE(lines, 2) << a->GetAttribute("label");
                // The amount zero test is used because a sum of doubles may not come out as
                // exactly 0.
                EXPECT_TRUE(velIsZeroAmount(sum)) << a->GetAttribute("label") << " " << sum;
            }
        // More than 100 entries shows the walk reached the document's actual entries.
        EXPECT_GT(entries, 100);
        ASSERT_TRUE(manager->CloseDocuments(true));
        wxTheApp->ProcessIdle();
    }
}
} // namespace
