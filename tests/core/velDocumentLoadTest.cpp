/*
 * Tests how a parsed tree is loaded as a document: the legacy system-key table, what
 * velLoadDocumentData adds to the tree and which program-wide values it sets, how instances are
 * made from a model's configuration template, and how the journal and balance parts are rebuilt.
 * The fixture writes a catalogue and a conf.xml into a program folder, then loads the
 * referentiels. Each fixture test parses text into the format's document with load, calls the
 * loader, and compares the serialised tree and the logged records. The free tests work directly on
 * parsed trees.
 */
#include "velConvert.h"
#include "velDocumentLoad.h"
#include "velDocumentUpgrade.h"
#include "velFileFormat.h"
#include "velProgramFolder.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>

namespace
{
// Each legacy key in the table must give its plan and model code. The log is checked only after
// the loop, so a key that logged anything fails the test as a whole.
TEST(getSystem, MapsEveryLegacyKey)
{
    struct Case
    {
        const char* key;
        const char* plan;
        const char* model;
    };
    const Case cases[] = {
        {"syscohada_smt", "SYSCOHADA_CT", "SYSCOHADA_SMT"},
        {"syscohada_sa", "SYSCOHADA_CG", "SYSCOHADA_SA"},
        {"syscohada_sn", "SYSCOHADA_CG", "SYSCOHADA_SN"},
        {"pcg99_sd", "PCG99_CG", "PCG99_SD"},
        {"kadu", "KADU_FA", "KADU_NS"},
        {"syscohada_sa_agro", "SYSCOHADA_CA", "SYSCOHADA_SAA"},
        {"syscohada_sn_agro", "SYSCOHADA_CA", "SYSCOHADA_SNA"},
        {"rcsfd_vd", "RCSFD", "RCSFD_VD"},
        {"rcsfd_va", "RCSFD", "RCSFD_VA"},
        {"pcm_mcs", "PCM", "PCM_MCS"},
    };
    velTestLog log;
    for (const auto& c : cases)
    {
        const velSystem s = getSystem(c.key);
        EXPECT_EQ(s.getPlanCode(), c.plan) << c.key;
        EXPECT_EQ(s.getModelCode(), c.model) << c.key;
    }
    EXPECT_TRUE(log.records().empty());

    const velSystem unknown = getSystem("SYSCOHADA_SN"); // keys are case-sensitive
    // For this unknown key the result still carries the SYSCOHADA_CG plan and SYSCOHADA_SN model,
    // the same codes as "syscohada_sn". One error naming the key is the only record.
    EXPECT_EQ(unknown.getPlanCode(), "SYSCOHADA_CG");
    EXPECT_EQ(unknown.getModelCode(), "SYSCOHADA_SN");
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{wxS("E456: Système inconnu: SYSCOHADA_SN")});
}

// A program folder with a catalogue naming the model "M" (folder "M/") whose configuration
// holds an instance template; the program-wide values that loading sets are restored after.
class velDocumentLoad : public velProgramFolder
{
protected:
    // Each scope gives a program-wide value a known start for the test. The "before" strings let a
    // test tell a value the loader wrote from one it left alone.
    velValueScope<wxString> name{velTheEnterpriseName, "before"};
    velValueScope<wxString> address{velTheEnterpriseAddress, "before"};
    velValueScope<wxString> id{velTheEnterpriseID, "before"};
    velValueScope<wxString> module{velModuleName, wxString()};
    velValueScope<wxDateTime> closing{velClosingDate, wxDateTime(1, wxDateTime::Jan, 2000)};
    // Starting num_bic at 30 shows whether the loader read it. CompletesACurrentDocument expects
    // 30 to stay when the loader only adds num_bic="0" to an empty infos.
    velValueScope<double> num{velNumBic, 30.0};
    velValueScope<double> den{velDenBic, 100.0};
    velFileFormat format;
    velLoadHooks hooks;
    velDocumentParts parts;

    void SetUp() override
    {
        velProgramFolder::SetUp();
        // The model code SYSCOHADA_SN is listed under plan P and under plan SYSCOHADA_CG, both
        // with source folder M/. A legacy key that resolves to SYSCOHADA_CG therefore still finds
        // a plan name, "CG", and the same configuration.
        writeCatalogue("<referentiels><referentiel code='O' name='OHADA' avalaible='true'>"
                       "<plan code='P' name='Plan' avalaible='true'>"
                       "<model code='M' name='Model' src='M/' avalaible='true'/>"
                       "<model code='SYSCOHADA_SN' name='SN' src='M/' avalaible='true'/>"
                       "</plan><plan code='SYSCOHADA_CG' name='CG' avalaible='true'>"
                       "<model code='SYSCOHADA_SN' name='SN' src='M/' avalaible='true'/>"
                       "</plan></referentiel></referentiels>");
        // Templates in the configuration are keyed by model code. M's template has empty dates
        // that loading fills in. SYSCOHADA_SN's template carries the year 1999, which
        // velCreateInstance overwrites with the year it is given.
        writeInstance("M/default/en_US/conf.xml",
                      "<conf><M><instance><exercice ouverture='' cloture='' arrete=''/>"
                      "<etats/></instance></M>"
                      "<SYSCOHADA_SN><instance exercice='1999'><exercice/></instance>"
                      "</SYSCOHADA_SN></conf>");
        initReferentiels();
        // The loader regularises the chart and the journal book through these hooks.
        hooks.regularisePlan = [](wxXmlNode* chart) { return velRegularisePlan(chart); };
        hooks.regulariseJournal = [](wxXmlNode* book) { velRegulariseJournal(book); };
    }

    void load(const wxString& text)
    {
        // Replaces the whole document tree. The format's configuration is not touched, so a test
        // can check whether the loader loaded one.
        format.getDocument() = *velParseXml(text);
    }
    wxString text() const { return velXmlText(format.getDocument()); }
};

// A tree that is not a document to complete keeps its text, sets no program-wide value, and loads
// no configuration. Empty text fails with an error. A foreign root succeeds with a warning. A
// velmora root whose first child is a comment or another element, or that has no child, succeeds
// silently.
TEST_F(velDocumentLoad, TreesThatAreNoDocumentAreLeftAlone)
{
    struct Case
    {
        const char* xml;
        bool result;
        std::vector<velLogRecord> log;
    };
    const Case cases[] = {
        {"", false, {{wxLOG_Error, wxS("Erreur n°403b: Document invalide")}}},
        {"<autre><exercice designation_entreprise='X'/></autre>", true,
         {{wxLOG_Warning, "Le format de votre document n'est pas pris en charge par cette version "
                          "de VELMORA."}}},
        {"<velmora><!-- note --><exercice designation_entreprise='X'/></velmora>", true, {}},
        {"<velmora><infos/><exercice designation_entreprise='X'/></velmora>", true, {}},
        {"<velmora/>", true, {}},
    };
    for (const auto& c : cases)
    {
        // A new log for each case, so each case is checked against its own records.
        velTestLog log;
        load(c.xml);
        const wxString before = text();
        EXPECT_EQ(velLoadDocumentData(format, hooks, &parts), c.result) << c.xml;
        EXPECT_EQ(log.records(), c.log) << c.xml;
        EXPECT_EQ(text(), before) << c.xml;
        EXPECT_EQ(velTheEnterpriseName, "before");
        EXPECT_EQ(velModuleName, "");
        EXPECT_FALSE(format.getConfig().GetRoot());
    }
}

TEST_F(velDocumentLoad, CompletesACurrentDocument)
{
    velTestLog log;
    load("<velmora><exercice plan='P' model='M' designation_entreprise='Sahel &amp; Cie'"
         " date_cloture='2016-12-31 00:00:00:000'>"
         "<plan_comptable><compt num='1' nom='Classe 1'/></plan_comptable>"
         "<livre_journal/><balances/><infos/></exercice></velmora>");
    ASSERT_TRUE(velLoadDocumentData(format, hooks, &parts));
    EXPECT_TRUE(log.records().empty());

    // The &amp; entity in the attribute is decoded in the program-wide name.
    EXPECT_EQ(velTheEnterpriseName, "Sahel & Cie");
    // Address and identification are absent from the tree, so these keep their values. The loader
    // still adds both attributes, empty, as the expected text shows.
    EXPECT_EQ(velTheEnterpriseAddress, "before");
    EXPECT_EQ(velTheEnterpriseID, "before");
    EXPECT_EQ(velDateTimeToString(velClosingDate), "2016-12-31 00:00:00:000");
    EXPECT_EQ(velModuleName, "compta-gene");
    EXPECT_EQ(velCurrentSystem.getPlanName(), "Plan");
    EXPECT_EQ(velCurrentSystem.getModelName(), "Model");
    ASSERT_TRUE(format.getConfig().GetRoot());
    ASSERT_NE(parts.chart, nullptr);
    EXPECT_EQ(parts.chart->GetName(), "plan_comptable");

    // The instance dates follow the current year Y. The template's empty dates become Y-01-01,
    // Y-12-31 and a previous closing on (Y-1)-12-31, with exercice set to Y.
    const wxString year = wxString::Format("%d", wxDateTime::Now().GetYear());
    const wxString previous = wxString::Format("%d", wxDateTime::Now().GetYear() - 1);
    const wxString instance = "<instance exercice=\"" + year + "\">\n" +
                              "          <exercice ouverture=\"" + year + "-01-01\" cloture=\"" +
                              year + "-12-31\" cloture-precedant=\"" + previous +
                              "-12-31\" arrete=\"" + year + "-12-31\"/>\n" +
                              "          <etats/>\n        </instance>\n";
    // Besides the attributes, the loader adds two "sig" journals, one for budget false and one for
    // budget true. It fills an empty infos with num_bic 0 and den_bic 100. It also creates
    // instances, with one copy of the template under prevision and one under realisation.
    const wxString expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<velmora>\n"
        "  <exercice plan=\"P\" model=\"M\" designation_entreprise=\"Sahel &amp; Cie\""
        " date_cloture=\"2016-12-31 00:00:00:000\" addresse=\"\" numero_identification=\"\">\n"
        "    <plan_comptable>\n"
        "      <compt num=\"1\" nom=\"Classe 1\"/>\n"
        "    </plan_comptable>\n"
        "    <livre_journal>\n"
        "      <journal_auxiliaire nom=\"Journal des Soldes Significatifs de Gestion\""
        " budget=\"false\" deleted=\"false\" special_type=\"sig\"/>\n"
        "      <journal_auxiliaire nom=\"Journal des Soldes Significatifs de Gestion\""
        " budget=\"true\" deleted=\"false\" special_type=\"sig\"/>\n"
        "    </livre_journal>\n"
        "    <balances/>\n"
        "    <infos num_bic=\"0\" den_bic=\"100\"/>\n"
        "    <instances>\n"
        "      <prevision>\n        " + instance +
        "      </prevision>\n"
        "      <realisation>\n        " + instance +
        "      </realisation>\n"
        "    </instances>\n"
        "  </exercice>\n"
        "</velmora>\n";
    EXPECT_EQ(text(), expected);
    EXPECT_EQ(velNumBic, 30.0) << "an added attribute leaves the value as it was";

    // A second load finds everything in place and adds nothing.
    const wxString once = text();
    ASSERT_TRUE(velLoadDocumentData(format, hooks, &parts));
    EXPECT_EQ(text(), once);
}

TEST_F(velDocumentLoad, LegacySystemKeyBecomesThePlanAndModel)
{
    // In a French locale the decimal separator is a comma, so "12,5" in den_bic's neighbour
    // num_bic must read as 12.5.
    velLocaleScope locale("fr_FR.UTF-8");
    velTestLog log;
    load("<velmora><exercice system='syscohada_sn' designation_entreprise='A' addresse='B'"
         " numero_identification='C'><instances/><infos num_bic='12,5' den_bic='50'/>"
         "</exercice></velmora>");
    ASSERT_TRUE(velLoadDocumentData(format, hooks, &parts));
    const wxXmlNode* exercice = format.getDocument().GetRoot()->GetChildren();
    const wxXmlAttribute* attr = exercice->GetAttributes();
    wxString names;
    for (; attr; attr = attr->GetNext())
        names += attr->GetName() + "=" + attr->GetValue() + " ";
    // The system attribute is removed, and plan and model are appended after the attributes that
    // were already there.
    EXPECT_EQ(names, "designation_entreprise=A addresse=B numero_identification=C "
                     "plan=SYSCOHADA_CG model=SYSCOHADA_SN ");
    // The plan name comes from the catalogue's SYSCOHADA_CG plan, not from plan P, even though
    // both list the model.
    EXPECT_EQ(velCurrentSystem.getPlanName(), "CG");
    EXPECT_EQ(velCurrentSystem.getModelCode(), "SYSCOHADA_SN");
    EXPECT_EQ(velTheEnterpriseID, "C");
    EXPECT_EQ(velNumBic, 12.5); // a number in the user's locale
    EXPECT_EQ(velDenBic, 50.0);
    EXPECT_TRUE(log.records().empty());
}

// Model X has no catalogue entry and no template. Loading still succeeds, logs errors, and leaves
// prevision and realisation empty.
TEST_F(velDocumentLoad, MissingInstanceTemplateLeavesEmptyInstances)
{
    velTestLog log;
    load("<velmora><exercice plan='P' model='X'/></velmora>");
    ASSERT_TRUE(velLoadDocumentData(format, hooks, &parts));
    const auto errors = log.texts(wxLOG_Error);
    // Other errors may come first, so only the last two are checked.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[errors.size() - 2], "Erreur 1286c Document XML invalide");
    EXPECT_EQ(errors.back(), "E382 Impossible d'initialser la liasse fiscale");
    EXPECT_TRUE(text().Contains("<instances>\n      <prevision/>\n      <realisation/>\n"));
}

TEST_F(velDocumentLoad, CreateInstanceSetsTheDates)
{
    velTestLog log;
    load("<velmora/>");
    // No load has run, so the current system is set by hand to plan P and model M.
    velCurrentSystem = velSystem("P", "M");
    // The SYSCOHADA_SN template is copied with its year 1999 replaced by 2016. Its empty exercice
    // gets dates built from 2016 and from the previous year 2015. The caller owns the returned
    // node.
    std::unique_ptr<wxXmlNode> instance(velCreateInstance(format, "SYSCOHADA_SN", "2016", "2015"));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(velXmlText(*instance),
              "<instance exercice=\"2016\">\n  <exercice ouverture=\"2016-01-01\""
              " cloture=\"2016-12-31\" cloture-precedant=\"2015-12-31\" arrete=\"2016-12-31\"/>\n"
              "</instance>\n");
    EXPECT_TRUE(log.records().empty());

    // A key with no template returns null and logs one error.
    EXPECT_EQ(velCreateInstance(format, "Z", "2016", "2015"), nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"E372 Impossible de trouver le noeud des instances"});
}

// Both livre_journal parts merge into a single one, placed after balances, keeping the journals'
// order and content. The journal marked deleted='true' is dropped.
TEST(velRebuildLivreJournal, CarriesEveryJournalWithoutAPageOnce)
{
    auto doc = velParseXml(
        "<velmora><exercice>"
        "<livre_journal><journal_auxiliaire nom='A' budget='false'><article label='a'/>"
        "</journal_auxiliaire><journal_auxiliaire nom='D' deleted='true'/></livre_journal>"
        "<balances/>"
        "<livre_journal><journal_auxiliaire nom='B' budget='true'/>"
        "<journal_auxiliaire nom='C'/></livre_journal>"
        "</exercice></velmora>");
    velRebuildLivreJournal(*doc, {}, false, false);
    EXPECT_EQ(velXmlText(*doc),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<velmora>\n  <exercice>\n"
              "    <balances/>\n"
              "    <livre_journal>\n"
              "      <journal_auxiliaire nom=\"A\" budget=\"false\">\n"
              "        <article label=\"a\"/>\n      </journal_auxiliaire>\n"
              "      <journal_auxiliaire nom=\"B\" budget=\"true\"/>\n"
              "      <journal_auxiliaire nom=\"C\"/>\n"
              "    </livre_journal>\n  </exercice>\n</velmora>\n");

    // Journals that pages represent come from the pages, the others stay.
    wxVector<wxXmlNode*> pages;
    pages.push_back(new wxXmlNode(wxXML_ELEMENT_NODE, "journal_auxiliaire"));
    pages.back()->AddAttribute("nom", "A2");
    // With a page given and these flags, A and C, neither with budget='true', give way to the page
    // A2. The budget journal B follows it.
    velRebuildLivreJournal(*doc, pages, false, true);
    const wxString text = velXmlText(*doc);
    EXPECT_TRUE(text.Contains("<livre_journal>\n      <journal_auxiliaire nom=\"A2\"/>\n"
                              "      <journal_auxiliaire nom=\"B\" budget=\"true\"/>\n"
                              "    </livre_journal>"))
        << text;
}

// When there is no livre_journal, an empty one is added after balances. A root not named velmora
// is left exactly as it was.
TEST(velRebuildLivreJournal, AddsTheJournalPartWhenMissing)
{
    auto doc = velParseXml("<velmora><exercice><balances/></exercice></velmora>");
    velRebuildLivreJournal(*doc, {}, false, false);
    // This walks velmora, then exercice, then balances, then the sibling that follows it.
    EXPECT_EQ(doc->GetRoot()->GetChildren()->GetChildren()->GetNext()->GetName(), "livre_journal");

    auto other = velParseXml("<autre><exercice/></autre>");
    const wxString before = velXmlText(*other);
    velRebuildLivreJournal(*other, {}, false, false);
    EXPECT_EQ(velXmlText(*other), before);
}
} // namespace

// Each balances element must end with one realised and one forecast balance. Any that is absent is
// appended after the existing children, dated the first of January of the current year at
// midnight.
TEST(velUpdateBalances, AddsTheMissingKindsAfterTheOthers)
{
    const wxString opening =
        wxString::Format("%d-01-01 00:00:00:000", wxDateTime::Now().GetYear());
    // Realised is listed before forecast, the order in which they are appended when both are
    // absent.
    const wxString realised = "<balance date=\"" + opening + "\" realisation=\"true\"/>";
    const wxString forecast = "<balance date=\"" + opening + "\" realisation=\"false\"/>";
    struct Case
    {
        const char* balances;
        wxString expected;
        std::vector<wxString> errors;
    } cases[] = {
        {"<balances/>", "<balances>" + realised + forecast + "</balances>", {}},
        // Without "realisation" a balance is the realised one.
        {"<balances><balance date='d'/></balances>",
         "<balances><balance date=\"d\" realisation=\"true\"/>" + forecast + "</balances>",
         {}},
        {"<balances><balance realisation='false'/><x/></balances>",
         "<balances><balance realisation=\"false\"/><x/>" + realised + "</balances>",
         {}},
        {"<balances><balance realisation='yes'/></balances>",
         "<balances><balance realisation=\"yes\"/>" + realised + forecast + "</balances>",
         {wxString::FromUTF8("Incohérence interne 8282")}},
    };
    for (const Case& c : cases)
    {
        velTestLog log;
        auto document = velParseXml(c.balances);
        velUpdateBalances(document->GetRoot());
        wxString text = velXmlText(*document->GetRoot());
        // Newlines and indentation are removed, so the comparison checks only structure and
        // attributes.
        text.Replace("\n", "");
        text.Replace("  ", "");
        EXPECT_EQ(text, c.expected) << c.balances;
        EXPECT_EQ(log.texts(wxLOG_Error), c.errors) << c.balances;
    }
    velTestLog log;
    // A null node and a root not named balances each log one error. The second gets no children
    // added.
    velUpdateBalances(nullptr);
    auto other = velParseXml("<balance/>");
    velUpdateBalances(other->GetRoot());
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{wxString::FromUTF8("Erreur interne n°3673b"),
                                     wxString::FromUTF8("E635 Incohérence interne")}));
    EXPECT_EQ(other->GetRoot()->GetChildren(), nullptr);
}
