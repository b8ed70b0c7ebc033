/*
 * Tests how the framework catalogue is loaded from config.xml into the global lists
 * velReferentiels and velPlans: frameworks hold charts, and charts hold reporting models. It also
 * tests the lookups that read those lists. initReferentiels fills velReferentiels and keeps the
 * parsed configuration, from which getPeriodesTemplate later copies the periods template.
 * initPlans runs after it and keeps only the available charts of available frameworks. velSystem
 * resolves a chart and model code against the loaded catalogue, and each record type is also built
 * straight from a node to check how damaged entries are kept and reported.
 */
#include "velProgramFolder.h"
#include "velReferentiel.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <memory>

namespace
{
// Expected paths are built with the platform separator, because sources written with / come back
// using it.
const wxString sep(wxFileName::GetPathSeparator());

// Codes of a list of records, in order.
template <typename Record> std::vector<wxString> velCodes(const std::vector<Record>& records)
{
    std::vector<wxString> codes;
    for (const Record& record : records)
        codes.push_back(record.getCode());
    return codes;
}

// Parses the text straight from memory, with no file involved.
std::unique_ptr<wxXmlDocument> velParse(const std::string& xml)
{
    wxMemoryInputStream in(xml.data(), xml.size());
    auto doc = std::make_unique<wxXmlDocument>();
    doc->Load(in);
    return doc;
}

// Two frameworks; the second is unavailable although its chart is. Texts of other kinds and
// unknown elements sit between the records.
const char* const velCatalogue = R"(
<referentiels>
  <note/>
  <referentiel code="OHADA" name="Ohada" avalaible="true">
    <plan code="CG" name="General" avalaible="true">
      <model code="SN" name="Normal" src="ohada/sn/" avalaible="true"/>
      <other/>
      <model code="SA" name="Light" src="ohada/sa/" avalaible="false"/>
    </plan>
    <plan code="CT" name="Cash" avalaible="false">
      <model code="SMT" name="Minimal" src="ohada/smt/" avalaible="true"/>
    </plan>
    <plan code="CA" name="Farming" avalaible="true">
      <model code="SN" name="Normal farming" src="ohada/sna/" avalaible="true"/>
    </plan>
  </referentiel>
  <referentiel code="OLD" name="Old" avalaible="false">
    <plan code="PCG" name="Old chart" avalaible="true">
      <model code="SD" name="Old model" src="old/sd/" avalaible="true"/>
    </plan>
  </referentiel>
</referentiels>)";

using velCatalogueTest = velProgramFolder;

TEST_F(velCatalogueTest, ReadsTheFileInOrderAndSkipsOtherElements)
{
    // OLD is an unavailable framework with an available chart. CT is an unavailable chart with an
    // available model, and SA is an unavailable model. The <note/> and <other/> elements must be
    // skipped.
    writeCatalogue(velCatalogue);
    velTestLog log;
    initReferentiels();
    initPlans();
    // A well-formed catalogue logs nothing at all, at any level.
    EXPECT_TRUE(log.records().empty());

    ASSERT_EQ(velCodes(velReferentiels), (std::vector<wxString>{"OHADA", "OLD"}));
    const velReferentiel& ohada = velReferentiels[0];
    EXPECT_EQ(ohada.getName(), "Ohada");
    EXPECT_TRUE(ohada.isAvailable());
    EXPECT_FALSE(velReferentiels[1].isAvailable());
    // Unavailable charts are still read into their framework; only velPlans filters them out.
    ASSERT_EQ(velCodes(ohada.getPlans()), (std::vector<wxString>{"CG", "CT", "CA"}));
    const velPlanLegal& general = ohada.getPlans()[0];
    EXPECT_EQ(general.getName(), "General");
    ASSERT_EQ(velCodes(general.getModels()), (std::vector<wxString>{"SN", "SA"}));
    EXPECT_EQ(general.getModels()[0].getName(), "Normal");
    // The source written as ohada/sn/ comes back with the platform separator.
    EXPECT_EQ(general.getModels()[0].getSource(), "ohada" + sep + "sn" + sep);
    EXPECT_TRUE(general.getModels()[0].isAvailable());
    EXPECT_FALSE(general.getModels()[1].isAvailable());

    // Available charts of available frameworks only.
    EXPECT_EQ(velCodes(velPlans), (std::vector<wxString>{"CG", "CA"}));
}

TEST_F(velCatalogueTest, LoadingTwiceListsEachFrameworkOnce)
{
    // Start-up loads the catalogue again after the wizard when started with "new".
    writeCatalogue(velCatalogue);
    // A second load replaces both lists rather than appending to them, so each code appears once.
    initReferentiels();
    initPlans();
    initReferentiels();
    initPlans();
    EXPECT_EQ(velCodes(velReferentiels), (std::vector<wxString>{"OHADA", "OLD"}));
    EXPECT_EQ(velCodes(velPlans), (std::vector<wxString>{"CG", "CA"}));
}

TEST_F(velCatalogueTest, ReferentielsOfALaterMainAreFound)
{
    // The first main has no referentiels, so the search goes on to the second, which also holds
    // the periods.
    dir.write("config.xml", "<c><main><ui/></main><main><referentiels>"
                            "<referentiel code=\"R\" name=\"R\" avalaible=\"true\"/>"
                            "</referentiels><periodes><p n=\"1\"/></periodes></main></c>");
    velTestLog log;
    initReferentiels();
    EXPECT_EQ(velCodes(velReferentiels), std::vector<wxString>{"R"});

    // The template is handed to the caller, who frees it.
    std::unique_ptr<wxXmlNode> periodes(getPeriodesTemplate());
    ASSERT_TRUE(periodes);
    EXPECT_EQ(periodes->GetName(), "periodes");
    ASSERT_TRUE(periodes->GetChildren());
    EXPECT_EQ(periodes->GetChildren()->GetAttribute("n"), "1");
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velCatalogueTest, MissingOrBrokenFileLeavesAnEmptyCatalogue)
{
    const wxString path = dir.path() + sep + "config.xml";
    velReferentiels.emplace_back(); // a stale entry from an earlier load
    {
        velTestLog log;
        // With no config.xml in the folder, the old entry is removed. The failure is reported as
        // two messages, and the errors end with the missing-node one.
        initReferentiels();
        EXPECT_TRUE(velReferentiels.empty());
        EXPECT_EQ(log.texts(wxLOG_Message),
                  (std::vector<wxString>{wxS("Erreur n°767b Fichier de configuration: ") + path,
                                         wxS("Erreur n°767c Fichier de configuration: ") + path}));
        ASSERT_FALSE(log.texts(wxLOG_Error).empty());
        EXPECT_EQ(log.texts(wxLOG_Error).back(), wxS("Le noeud des référentiels est introuvable"));
    }
    {
        // A later broken file keeps the tree loaded before; it has no catalogue.
        dir.write("config.xml", "<c><main><periodes/></main></c>");
        velTestLog log;
        // This file parses but has no referentiels, so the not-found pair of errors is logged
        // once.
        initReferentiels();
        // A truncated document fails to load and logs the only 767b message. The earlier tree is
        // kept, so the same pair of errors is logged again.
        dir.write("config.xml", "<c><main>");
        initReferentiels();
        EXPECT_EQ(log.texts(wxLOG_Message),
                  std::vector<wxString>{wxS("Erreur n°767b Fichier de configuration: ") + path});
        const std::vector<wxString> notFound = {
            wxS("Impossible de trouver le noeud des référentiels"),
            wxS("Le noeud des référentiels est introuvable")};
        std::vector<wxString> errors = log.texts(wxLOG_Error);
        ASSERT_GE(errors.size(), 4u);
        EXPECT_EQ(std::vector<wxString>(errors.begin(), errors.begin() + 2), notFound);
        EXPECT_EQ(std::vector<wxString>(errors.end() - 2, errors.end()), notFound);
        // The periods still come from the tree kept from the first file.
        std::unique_ptr<wxXmlNode> periodes(getPeriodesTemplate());
        EXPECT_TRUE(periodes);
    }
    {
        // An empty document has no periods node, so the template is null and an error names the
        // missing node.
        velConfigDocument = wxXmlDocument();
        velTestLog log;
        EXPECT_EQ(getPeriodesTemplate(), nullptr);
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{wxS("Impossible de trouver le noeud des périodes")});
    }
}

TEST(velCatalogueRecords, DamagedEntriesAreKeptWithWhatCouldBeRead)
{
    struct Case
    {
        const char* xml;
        std::vector<const wchar_t*> errors;
        const char* code;
        const char* name;
        const char* source;
        bool available;
    };
    // Each case drops one attribute or gives an availability other than true or false. The record
    // keeps whatever could be read. A missing availability, or one with different case such as
    // True, leaves the model unavailable.
    const Case cases[] = {
        {"<model code=\"M\" name=\"N\" avalaible=\"true\"/>",
         {L"Données corrompues, attribut src manquant pour: M"}, "M", "N", "", true},
        {"<model name=\"N\" src=\"a/b/\" avalaible=\"true\"/>", {L"Données corrompues"}, "", "N",
         "a/b/", true},
        {"<model code=\"M\" src=\"s/\" avalaible=\"false\"/>",
         {L"Données corrompues, attibut nom manquant"}, "M", "", "s/", false},
        {"<model code=\"M\" name=\"N\" src=\"s/\"/>",
         {L"Données corrompues", L"Disponibilité inconnu pour N"}, "M", "N", "s/", false},
        {"<model code=\"M\" name=\"N\" src=\"s/\" avalaible=\"True\"/>",
         {L"Disponibilité inconnu pour N"}, "M", "N", "s/", false},
    };
    for (const auto& c : cases)
    {
        const auto doc = velParse(c.xml);
        velTestLog log;
        const velReportingModel model(doc->GetRoot());
        std::vector<wxString> errors(c.errors.begin(), c.errors.end());
        EXPECT_EQ(log.texts(wxLOG_Error), errors) << c.xml;
        EXPECT_EQ(model.getCode(), c.code) << c.xml;
        EXPECT_EQ(model.getName(), c.name) << c.xml;
        wxString source(c.source);
        // Expected sources have / turned into the platform separator before the comparison.
        source.Replace("/", sep);
        EXPECT_EQ(model.getSource(), source) << c.xml;
        EXPECT_EQ(model.isAvailable(), c.available) << c.xml;
    }

    const auto plan = velParse("<plan code=\"P\" avalaible=\"yes\"><model/></plan>");
    velTestLog log;
    // A plan with a bare model and availability yes still keeps its one model, and the errors are
    // logged in order.
    const velPlanLegal record(plan->GetRoot());
    EXPECT_EQ(record.getModels().size(), 1u);
    EXPECT_EQ(log.texts(wxLOG_Error).front(), wxS("Données corrompues"));
    EXPECT_EQ(log.texts(wxLOG_Error)[1], wxS("Disponibilité inconnu pour "));

    log.clear();
    // A null node logs only the invalid-node error.
    const velReferentiel none(nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{wxS("Erreur n°3666a: Noeud invalide")});
}

TEST_F(velCatalogueTest, ModelFolderFallsBackToEnglish)
{
    // Only the French instance folder exists. Other languages fall back to en_US even though no
    // folder is written for it.
    writeInstance("m/default/fr_FR/conf.xml", "<c/>");
    struct Case
    {
        const char* language;
        const char* source;
        const char* folder;
    };
    const Case cases[] = {
        {"fr_FR", "m/", "m/default/fr_FR/"},
        {"de_DE", "m/", "m/default/en_US/"},
        {"", "m/", "m/default/en_US/"},
        {"fr_FR", nullptr, "default/en_US/"}, // no "src"
    };
    for (const auto& c : cases)
    {
        velCurrentLanguage = c.language;
        // Without src, the folder starts at default, so fr_FR finds no default/fr_FR and falls
        // back to en_US.
        const std::string src = c.source ? std::string(" src=\"") + c.source + "\"" : "";
        const auto doc = velParse("<model code=\"M\" name=\"N\" avalaible=\"true\"" + src + "/>");
        velTestLog log;
        wxString folder(c.folder);
        folder.Replace("/", sep);
        EXPECT_EQ(velReportingModel(doc->GetRoot()).getModelFolder(), folder) << c.language;
    }
}

TEST_F(velCatalogueTest, ChosenFrameworkTakesTheLastAvailableMatch)
{
    writeCatalogue(velCatalogue);
    initReferentiels();
    struct Case
    {
        const char* plan;
        const char* model;
        const char* planName;
        const char* modelName;
        const char* folder;
    };
    // A chart found without a usable model reports its name, but no model name and no source.
    // Unavailability at any level hides the match. Sources gain default/en_US, as in the fallback
    // test.
    const Case cases[] = {
        {"CG", "SN", "General", "Normal", "ohada/sn/default/en_US/"},
        {"CG", "XX", "General", "", ""},             // chart found, model not
        {"CG", "SA", "General", "", ""},             // unavailable model
        {"CT", "SMT", "", "", ""},                   // unavailable chart
        {"PCG", "SD", "", "", ""},                   // chart of an unavailable framework
        {"cg", "SN", "", "", ""},                    // codes are case-sensitive
        {"", "SN", "", "", ""},                      // an empty code looks nothing up
        {"CG", "", "", "", ""},
    };
    for (const auto& c : cases)
    {
        const velSystem system(c.plan, c.model);
        EXPECT_EQ(system.getPlanCode(), c.plan);
        EXPECT_EQ(system.getModelCode(), c.model);
        EXPECT_EQ(system.getPlanName(), c.planName) << c.plan << "/" << c.model;
        EXPECT_EQ(system.getModelName(), c.modelName) << c.plan << "/" << c.model;
        wxString folder(c.folder);
        folder.Replace("/", sep);
        EXPECT_EQ(system.getModelSource(), folder) << c.plan << "/" << c.model;
    }

    // The same chart and model codes in a later framework win.
    writeCatalogue(std::string(velCatalogue).replace(
        std::string(velCatalogue).rfind("</referentiels>"), 15,
        "<referentiel code=\"NEW\" name=\"New\" avalaible=\"true\">"
        "<plan code=\"CG\" name=\"General 2\" avalaible=\"true\">"
        "<model code=\"SN\" name=\"Normal 2\" src=\"new/sn/\" avalaible=\"true\"/>"
        "</plan></referentiel></referentiels>"));
    // The 15 characters replaced are the closing </referentiels>, so NEW follows OHADA with the
    // same CG and SN codes. After reloading, the later match is the one resolved.
    initReferentiels();
    const velSystem later("CG", "SN");
    EXPECT_EQ(later.getPlanName(), "General 2");
    EXPECT_EQ(later.getModelName(), "Normal 2");
    EXPECT_EQ(later.getModelSource(), "new" + sep + "sn" + sep + "default" + sep + "en_US" + sep);
}

TEST_F(velCatalogueTest, FrameworkChosenBeforeLoadingIsEmpty)
{
    // Nothing has been loaded in this fixture, so no chart matches and every name and the source
    // come back empty.
    const velSystem system("CG", "SN");
    EXPECT_EQ(system.getPlanName(), "");
    EXPECT_EQ(system.getModelName(), "");
    EXPECT_EQ(system.getModelSource(), "");
}

TEST_F(velCatalogueTest, InstalledCatalogueOffersTheOhadaFramework)
{
    // Reads the catalogue installed with the program from its instances folder, so these
    // expectations hold for that installed file.
    velAppDir = VEL_PROGRAM_DIR;
    velCurrentLanguage = "en_US";
    wxSetWorkingDirectory(velAppDir + sep + "instances");
    velTestLog log;
    initReferentiels();
    initPlans();
    EXPECT_TRUE(log.records().empty());

    ASSERT_EQ(velCodes(velReferentiels), std::vector<wxString>{"OHADA"});
    EXPECT_EQ(velCodes(velPlans), std::vector<wxString>{"SYSCOHADA_CG"});
    // At least one model of the installed framework must be marked unavailable.
    bool unavailable = false;
    for (const velPlanLegal& plan : velReferentiels[0].getPlans())
        for (const velReportingModel& model : plan.getModels())
            unavailable = unavailable || !model.isAvailable();
    EXPECT_TRUE(unavailable);

    const velSystem system("SYSCOHADA_CG", "SYSCOHADA_SN");
    EXPECT_FALSE(system.getPlanName().empty());
    EXPECT_FALSE(system.getModelName().empty());
    // The installed source is the model code itself, followed by default/en_US.
    EXPECT_EQ(system.getModelSource(),
              "SYSCOHADA_SN" + sep + "default" + sep + "en_US" + sep);
    std::unique_ptr<wxXmlNode> periodes(getPeriodesTemplate());
    EXPECT_TRUE(periodes);
}
} // namespace

namespace
{
TEST(velCatalogueModels, ModelNamesOfAChartComeFromEveryFrameworkInOrder)
{
    // The chart code CG sits in both frameworks, unavailable ones included.
    const auto doc = velParse(R"(<r>
  <referentiel code="A" name="A" avalaible="true">
    <plan code="CG" name="G" avalaible="true">
      <model code="SN" name="Normal" src="a/" avalaible="true"/>
      <model code="SA" name="Light" src="b/" avalaible="false"/>
    </plan>
    <plan code="CT" name="T" avalaible="true">
      <model code="X" name="Other" src="c/" avalaible="true"/>
    </plan>
  </referentiel>
  <referentiel code="B" name="B" avalaible="false">
    <plan code="CG" name="G2" avalaible="false">
      <model code="SD" name="Old" src="d/" avalaible="true"/>
    </plan>
  </referentiel>
</r>)");
    std::vector<velReferentiel> catalogue;
    // Only element nodes become records, so any other nodes between them are skipped.
    for (const wxXmlNode* node = doc->GetRoot()->GetChildren(); node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE)
            catalogue.emplace_back(node);
    // The CG chart of every framework is listed in catalogue order, including charts and
    // frameworks marked unavailable.
    EXPECT_EQ(velModelNamesOfPlan(catalogue, "CG"),
              (std::vector<wxString>{"Normal", "Light", "Old"}));
    // Plan codes match case-sensitively, and an empty code matches nothing.
    EXPECT_EQ(velModelNamesOfPlan(catalogue, "cg"), std::vector<wxString>{});
    EXPECT_EQ(velModelNamesOfPlan(catalogue, ""), std::vector<wxString>{});
    // Only what is available at each level.
    EXPECT_EQ(velAvailableModelNamesOfPlan(catalogue, "CG"), std::vector<wxString>{"Normal"});
}
} // namespace
