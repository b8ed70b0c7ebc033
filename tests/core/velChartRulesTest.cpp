// The model's indispensable accounts and counterpart rules.
#include "velChartFixtures.h"
#include "velChartRules.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace
{
const wxString velRequiredWarning = wxString::FromUTF8(
    "Ce compte ne peut être supprimé, il est indispensable à l'établissement des états "
    "financiers de synthèse.");

// The root holds "Autre" and then the model element "M". workSet relies on that order to reach the
// model's rule set.
std::unique_ptr<wxXmlDocument> velConfig(const char* model)
{
    return velParseXml(wxString::FromUTF8("<conf><Autre/><M>") + wxString::FromUTF8(model) +
                       "</M></conf>");
}

TEST(velChartRules, CanSuppress)
{
    // The first list has one valid entry. The second holds an entry without num, a comment and an
    // unexpected element, and then 465. The bad entry and the unexpected element are what log the
    // two errors.
    const auto config = velConfig("<suppression_interdite><compt num='28'/></suppression_interdite>"
                                  "<suppression_interdite><compt/><!-- c --><autre/>"
                                  "<compt num='465'/></suppression_interdite>");
    struct Case
    {
        const char* number;
        bool allowed;
    };
    // Refusal goes by prefix: a number is refused when a listed number begins with it. So 2 and 4
    // are refused because 28 and 465 begin with them. 281 and 4651, longer than any listed number,
    // are allowed.
    const Case cases[] = {{"2", false}, {"28", false}, {"281", true}, {"4", false},
                          {"465", false}, {"4651", true}, {"60", true}};
    for (const Case& c : cases)
    {
        velTestLog log;
        EXPECT_EQ(velCanSuppress(*config, "M", c.number), c.allowed) << c.number;
        // Only 2 and 28, which 28 begins with, stop at the first list. Any other number, 281 for
        // example, reads the second list and logs both errors before its answer.
        std::vector<velLogRecord> expected;
        // The first list refuses before the second one is read.
        if (!wxString("28").StartsWith(c.number))
            expected = {{wxLOG_Error, "Erreur 1284, Attribut manquant: num"},
                        {wxLOG_Error, "Balise inatendu"}};
        // A refusal adds its warning after any errors already logged.
        if (!c.allowed)
            expected.push_back({wxLOG_Warning, velRequiredWarning});
        EXPECT_EQ(log.records(), expected) << c.number;
    }
}

TEST(velChartRules, CanSuppressRefusesWhenTheModelCannotTell)
{
    struct Case
    {
        const char* config;
        const char* message;
    };
    // The three configurations are an empty model element, an absent model element and text that
    // does not parse. Each gives exactly one error and a refusal.
    const Case cases[] = {
        {"<conf><M/></conf>", "Erreur 1285 Erreur interne"},
        {"<conf><N/></conf>", "Erreur 1286 Erreur interne"},
        {"not xml", "Erreur 1286a Document XML invalide"},
    };
    for (const Case& c : cases)
    {
        velTestLog log;
        // Under a well-formed model "60" would be allowed, so the false here comes only from the
        // broken configuration.
        EXPECT_FALSE(velCanSuppress(*velParseXml(c.config), "M", "60")) << c.config;
        EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Error, c.message}}));
    }
}

TEST(velChartRules, CheckPlanWarnsOfMissingIndispensableAccounts)
{
    const auto config = velConfig("<suppression_interdite><compt num='101'/><compt/>"
                                  "<autre/></suppression_interdite>");
    struct Case
    {
        const char* chart;
        bool warns;
    };
    // The cases are: 101 present with sub-accounts; 101 absent, where 10 and 102 do not stand in
    // for it; 101 nested under 10, which is still found; and 101 holding only a comment, which is
    // still present.
    const Case cases[] = {
        {"<compt num='101'><compt num='1011'/><compt num='1012'/></compt>", false},
        {"<compt num='10'/><compt num='102'/>", true},
        {"<compt num='10'><compt num='101'/></compt>", false},
        {"<compt num='101'><!-- a comment is no sub-account --></compt>", false},
    };
    for (const Case& c : cases)
    {
        velTestLog log;
        velCheckPlan(*config, "M", velChartDocument(c.chart)->GetRoot());
        // The entry without num and the unexpected element log these two errors on every check,
        // whatever the chart holds.
        std::vector<velLogRecord> expected{{wxLOG_Error, "Erreur 1384, Attribut manquant: num"},
                                           {wxLOG_Error, "Balise inatendu"}};
        // When 101 is missing, its warning comes before those two errors.
        if (c.warns)
            expected.insert(expected.begin(),
                            {wxLOG_Warning, wxString::FromUTF8(
                                                "Le compte 101 est manquant, il est indispensable "
                                                "à l'établissement des états financiers de "
                                                "synthèse.")});
        EXPECT_EQ(log.records(), expected) << c.chart;
    }
    velTestLog log;
    // Without a chart, each broken configuration logs one error. These codes differ from the ones
    // velCanSuppress logs for the same faults.
    velCheckPlan(*velParseXml("<conf><M/></conf>"), "M", nullptr);
    velCheckPlan(*velParseXml("<conf/>"), "M", nullptr);
    velCheckPlan(wxXmlDocument(), "M", nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{"Erreur 1385 Erreur interne", "Erreur 1386 Erreur interne",
                                     "Erreur 1286b Document XML invalide"}));
}

TEST(velChartRules, CounterpartsOfTheControlMode)
{
    const auto config = velConfig(
        "<fonctionnement_standard>"
        "<fonctionnement num='40'><debit num='512'/><credit num='60'/><x num='1'/><debit/>"
        "</fonctionnement>"
        "<fonctionnement num='401'><debit num='521'/></fonctionnement>"
        "<fonctionnement><debit num='9'/></fonctionnement>"
        "</fonctionnement_standard>"
        "<fonctionnement_strict><fonctionnement num='4'><credit num='70'/></fonctionnement>"
        "</fonctionnement_strict>");
    // debit and credit each hold one array per account, at the same index as in accounts.
    const wxArrayString accounts = wxSplit("401,411,601", ',');
    std::vector<wxArrayString> debit(3), credit(3);
    // Filled beforehand to show that the call keeps what a caller's arrays already hold.
    debit[1].Add("kept");

    velTestLog log;
    // Rule set 0 is refused with a parse error and adds nothing to any array.
    EXPECT_FALSE(velContrePartie(*config, "M", velControlRuleSet(0), accounts, debit, credit));
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Error, "Erreur d'analyse"}}));
    EXPECT_EQ(debit[0].size() + debit[2].size() + credit[0].size(), 0u);

    // Under set 1, 401 collects the counterparts of both 40 and 401, which begin it: debits 512
    // then 521, and credit 60. The x entry, the debit without num and the rule without num add
    // nothing, and 601 matches no rule.
    EXPECT_TRUE(velContrePartie(*config, "M", velControlRuleSet(1), accounts, debit, credit));
    EXPECT_EQ(debit[0], wxSplit("512,521", ','));
    EXPECT_EQ(credit[0], wxSplit("60", ','));
    EXPECT_EQ(debit[1], wxSplit("kept", ','));
    EXPECT_TRUE(credit[2].empty());

    // Appended to, never cleared.
    EXPECT_TRUE(velContrePartie(*config, "M", velControlRuleSet(2), accounts, debit, credit));
    EXPECT_EQ(credit[0], wxSplit("60,70", ','));
    EXPECT_EQ(credit[1], wxSplit("70", ','));
    // An unknown model element makes the call fail.
    EXPECT_FALSE(velContrePartie(*config, "N", "fonctionnement_strict", accounts, debit, credit));
}

// Each test runs in a fresh scratch directory set in SetUp, because the maintenance calls write
// babywork.xml into the working directory.
class velRuleMaintenance : public testing::Test
{
protected:
    velScratchDir dir;
    velCwdScope cwd;
    void SetUp() override { wxSetWorkingDirectory(dir.path()); }

    // The model's rule set "fonctionnements" (the model element follows "Autre").
    static const wxXmlNode* workSet(const wxXmlDocument& config)
    {
        // Skips "Autre" to reach the model element "M", then takes its first element child.
        return velFirstElementChild(velNextElement(velFirstElementChild(config.GetRoot())));
    }

    // Writes each rule as "num: side num ...;". An element without num shows an empty number, as
    // in "autre ".
    static wxString sides(const wxXmlNode* set)
    {
        wxString text;
        for (const wxXmlNode* f = velFirstElementChild(set); f; f = velNextElement(f))
        {
            text << f->GetAttribute("num") << ":";
            for (const wxXmlNode* s = velFirstElementChild(f); s; s = velNextElement(s))
                text << " " << s->GetName() << " " << s->GetAttribute("num");
            text << ";";
        }
        return text;
    }
};

TEST_F(velRuleMaintenance, AddingARuleTwiceAddsItOnce)
{
    // The same account, side and counterpart added twice is stored once, and the second call
    // returns false. The same counterpart on the other side still joins the same rule.
    wxXmlNode set(wxXML_ELEMENT_NODE, "fonctionnements");
    EXPECT_TRUE(velAddContrePartie("401", "debit", "512", &set));
    EXPECT_FALSE(velAddContrePartie("401", "debit", "512", &set));
    EXPECT_TRUE(velAddContrePartie("401", "credit", "512", &set));
    EXPECT_EQ(sides(&set), "401: debit 512 credit 512;");
}

TEST_F(velRuleMaintenance, GeneratedRulesAreSymmetric)
{
    const auto config = velConfig("<fonctionnements><fonctionnement num='401'>"
                                  "<debit num='512'/><autre/></fonctionnement></fonctionnements>");
    velTestLog log;
    // For 401's debit 512, a rule for 512 with credit 401 is added. The "autre" element stays in
    // place and logs "type inconnu" as the first error.
    velGenereContrePartie(*config, "M");
    const wxXmlNode* set = workSet(*config);
    EXPECT_EQ(sides(set), "401: debit 512 autre ;512: credit 401;");
    EXPECT_TRUE(wxFileExists(dir.path() + "/babywork.xml"));
    const size_t unknown = log.texts(wxLOG_Error).size();
    EXPECT_GE(unknown, 1u);
    EXPECT_EQ(log.texts(wxLOG_Error).front(), "type inconnu");

    // A second run finds the mirrored rule already present and adds nothing.
    velGenereContrePartie(*config, "M");
    EXPECT_EQ(sides(set), "401: debit 512 autre ;512: credit 401;");
}

TEST_F(velRuleMaintenance, ReducingKeepsTheMoreSpecificRule)
{
    const auto config = velConfig("<fonctionnements>"
                                  "<fonctionnement num='57'><debit num='52'/><debit num='521'/>"
                                  "<credit num='52'/></fonctionnement>"
                                  "<fonctionnement num='58'><debit num='521'/><debit num='521'/>"
                                  "</fonctionnement></fonctionnements>");
    // Within one side, 521 is kept over 52, which begins it, and the repeated 521 in 58 collapses
    // to one. Credit 52 stays because it sits on the other side.
    velReduceNodes(*config, "M");
    const wxXmlNode* set = workSet(*config);
    EXPECT_EQ(sides(set), "57: debit 521 credit 52;58: debit 521;");
    EXPECT_TRUE(wxFileExists(dir.path() + "/babywork.xml"));
}
} // namespace
