// Lookups in the chart of accounts, sub-numbers and the place of a new account.
#include "velChart.h"
#include "velChartFixtures.h"
#include "velTestLog.h"

#include <memory>
#include <gtest/gtest.h>

namespace
{
// Builds an array from literals so results can be compared in one expectation.
wxArrayString velList(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

TEST(velChartLookup, LeavesAreElementsWithoutElementChildren)
{
    // A comment never counts: 1 keeps its children, 2 with only a comment is a leaf.
    const auto doc = velChartDocument("<compt num='1' nom='Capitaux'><!-- note -->"
                                      "<compt num='10' nom='Capital'>"
                                      "<compt num='101' nom='Social'/></compt></compt>"
                                      "<!-- note --><compt num='2' nom='Immo'><!-- x --></compt>");
    wxArrayString numbers, names;
    // Leaves come in document order, with numbers and names filled in parallel.
    velGetLeafAccounts(doc->GetRoot(), numbers, names);
    EXPECT_EQ(numbers, velList({"101", "2"}));
    EXPECT_EQ(names, velList({"Social", "Immo"}));

    // An empty chart is one leaf without number; null adds nothing.
    const auto empty = velChartDocument("<!-- nothing yet -->");
    numbers.clear();
    names.clear();
    // A chart holding only a comment is itself a leaf, so it adds one empty number. A null chart
    // adds nothing, which leaves a single entry.
    velGetLeafAccounts(empty->GetRoot(), numbers, names);
    velGetLeafAccounts(nullptr, numbers, names);
    EXPECT_EQ(numbers, velList({""}));
}

TEST(velChartLookup, RetrieveFollowsTheNumberWhileFindLooksAtWholeNumbers)
{
    const auto doc = velChartDocument("<compt num='4' nom='Tiers'><compt num='40' nom='Fourn'>"
                                      "<compt num='4011' nom='Direct'/></compt></compt>");
    wxXmlNode* chart = doc->GetRoot();
    velTestLog log;
    // 4011 hangs directly under 40, with no 401 between them. Following the number therefore fails
    // and logs the warning, while velFindAccountNode, matching whole numbers, reaches the account.
    EXPECT_EQ(velRetrieveNode(chart, "4011", 1), nullptr);
    const wxString warning = wxString::FromUTF8(
        "Le compte 4011 n'existe plus dans votre plan comptable actuel. Veuillez le recréer si "
        "vous l'avez supprimé. Il se peut que vous en ayez besoin ici dans le contexte actuel. "
        "\nCe compte intervient dans le contôle de l'utilisation des compte. Pour désactiver ce "
        "contrôle, activez le mode expert (déconseillé).");
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Warning, warning}}));

    log.clear();
    const wxXmlNode* found = velFindAccountNode(chart, "4011", 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetAttribute("nom"), "Direct");
    EXPECT_EQ(velFindAccountNode(chart, "41", 0), nullptr);
    EXPECT_EQ(velRetrieveNode(chart, "4", 1)->GetAttribute("nom"), "Tiers");
    EXPECT_EQ(velRetrieveNode(chart, "40", 1)->GetAttribute("nom"), "Fourn");
    EXPECT_TRUE(log.records().empty());

    // A null chart logs an error rather than the missing-account warning.
    EXPECT_EQ(velRetrieveNode(nullptr, "4", 1), nullptr);
    const wxString error = wxString::FromUTF8("Erreur n°48a: Noeud invalide");
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Error, error}}));
}

TEST(velChartLookup, AccountNames)
{
    // 601 and 6011 are siblings under 60, 601 first; 7 holds 70 nested by number.
    const auto doc = velChartDocument(
        "<compt num='6' nom='Charges'><compt num='60' nom='Achats'>"
        "<compt num='601' nom='Marchandises'/><!-- c --><compt num='6011' nom='Dans la région'/>"
        "</compt></compt>"
        "<compt num='7' nom='Produits'><compt num='70' nom='Ventes'>"
        "<compt num='701' nom='Marchandises vendues'><compt num='7011' nom='Région'/>"
        "</compt></compt></compt>");
    struct Case
    {
        const char* number;
        const char* name;
    };
    // 6012 begins like 601, the first child of 60 on its path, and no deeper account matches it.
    // 7012 likewise stops at 701. 605 stops at 60, and 8 or an empty number finds no account at
    // all.
    const Case cases[] = {
        {"601", "Marchandises"},
        {"6011", "Dans la région"},   // the later sibling holds the account itself
        {"6012", "Marchandises"},     // no account: the deepest name on the first path
        {"605", "Achats"},
        {"60", "Achats"},
        {"7011", "Région"},
        {"7012", "Marchandises vendues"},
        {"8", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velGetAccountName(doc->GetRoot(), c.number, 0), wxString::FromUTF8(c.name))
            << c.number;
    EXPECT_EQ(velGetAccountName(nullptr, "6", 0), "");
}

// The ledger's name of an account the chart no longer holds: its nearest parent's, else, when
// no account begins like it, the first-level account it follows, else the first one.
TEST(velChartLookup, NearestAccountNameForAClassTheChartNoLongerHas)
{
    const auto doc = velChartDocument("<compt num='4' nom='Tiers'><compt num='40' nom='Fourn'/>"
                                      "</compt><compt num='2' nom='Immo'/>"
                                      "<compt num='6' nom='Charges'/>");
    struct Case
    {
        const char* number;
        const char* name;
    };
    // 40 and 401 take 40's name. 9 and 5211, which no account begins, take the first-level account
    // below them, 6 and 4. 3 and 1013 take 2: 2 is below 3, and 1013 lies below every first-level
    // number, so it gets the lowest one.
    const Case cases[] = {
        {"40", "Fourn"}, {"401", "Fourn"}, {"9", "Charges"}, {"5211", "Tiers"},
        {"3", "Immo"},   {"1013", "Immo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velNearestAccountName(doc->GetRoot(), c.number), c.name) << c.number;
    // An empty chart and a null chart both give the empty name.
    const auto empty = velChartDocument("");
    EXPECT_EQ(velNearestAccountName(empty->GetRoot(), "9"), "");
    EXPECT_EQ(velNearestAccountName(nullptr, "9"), "");
}

TEST(velChartLookup, RetrieveNameFallsBackToTheNearestParent)
{
    const auto doc = velChartDocument("<compt num='4' nom='Tiers'><compt num='40' nom='F'>"
                                      "<compt num='401' nom='Fournisseurs'/>"
                                      "<compt nom='sans numéro'/></compt></compt>");
    velTestLog log;
    // 4011 falls back to its parent 401. 5 matches no class and yields "" without logging.
    EXPECT_EQ(velRetrieveName(doc->GetRoot(), "4011", 1), "Fournisseurs");
    EXPECT_EQ(velRetrieveName(doc->GetRoot(), "5", 1), "");
    EXPECT_TRUE(log.records().empty());
    // For 409, 401 does not match, and the child without num logs error 50b. The name then falls
    // back to 40's "F".
    EXPECT_EQ(velRetrieveName(doc->GetRoot(), "409", 1), "F");
    const wxString error = wxString::FromUTF8("Erreur interne n°50b. Compte sans numéro");
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{error});
}

TEST(velChartLookup, IntersectKeepsInputOrderAndRepeats)
{
    const wxArrayString numbers = velList({"401", "411", "521"});
    const wxArrayString names = velList({"F", "C", "B"});
    wxArrayString outNumbers = velList({"stale"}), outNames = velList({"stale"});
    // The output replaces the stale contents. It follows the order of the input numbers, and each
    // one appears as many times as the filter lists it: 521 twice, 401 once.
    velIntersectAccounts(numbers, names, velList({"521", "401", "521"}), outNumbers, outNames);
    EXPECT_EQ(outNumbers, velList({"401", "521", "521"}));
    EXPECT_EQ(outNames, velList({"F", "B", "B"}));
    velIntersectAccounts(numbers, names, wxArrayString(), outNumbers, outNames);
    EXPECT_TRUE(outNumbers.empty());
    EXPECT_TRUE(outNames.empty());
}

TEST(velChartEdit, FreeSubNumbers)
{
    const auto doc = velChartDocument(
        "<compt num='6' nom='C'><compt num='60' nom='A'><compt num='601' nom='M'/>"
        "<compt num='605' nom='E'/><autre num='606'/></compt></compt>");
    wxXmlNode* six = velFirstElementChild(doc->GetRoot());
    wxXmlNode* sixty = velFirstElementChild(six);
    // Only compt children count as used, so 606, held by an "autre" element, is still offered.
    EXPECT_EQ(velFreeSubNumbers(sixty),
              velList({"600", "602", "603", "604", "606", "607", "608", "609"}));
    // The chart itself offers the unused one-digit numbers.
    EXPECT_EQ(velFreeSubNumbers(doc->GetRoot()),
              velList({"0", "1", "2", "3", "4", "5", "7", "8", "9"}));

    wxString full;
    for (char d = '0'; d <= '9'; ++d)
        full << "<compt num='7" << d << "'/>";
    // 7 holds all ten sub-numbers 70 to 79, so none is free.
    const auto used = velChartDocument(("<compt num='7'>" + full + "</compt>").utf8_str());
    EXPECT_TRUE(velFreeSubNumbers(velFirstElementChild(used->GetRoot())).empty());
}

TEST(velChartEdit, NewAccountGoesBeforeTheFirstLargerNumber)
{
    struct Case
    {
        const char* children;
        const char* expected;
    };
    // The new account goes before the first child whose number is larger, and comments are
    // skipped. Children out of order put 603 before 605 at the front. With no larger child, it
    // goes last, and into an empty chart it goes alone.
    const Case cases[] = {
        {"<compt num='601'/><compt num='605'/>", "601 603 605 "},
        {"<compt num='601'/><!-- c --><compt num='605'/>", "601 603 605 "},
        {"<compt num='605'/><compt num='601'/>", "603 605 601 "},
        {"<compt num='601'/><compt num='602'/>", "601 602 603 "},
        {"", "603 "},
    };
    for (const Case& c : cases)
    {
        const auto doc = velChartDocument(c.children);
        velInsertAccountSorted(doc->GetRoot(), velNewAccount("603", "Stock"));
        wxString order;
        for (const wxXmlNode* n = velFirstElementChild(doc->GetRoot()); n; n = velNextElement(n))
            order << n->GetAttribute("num") << " ";
        EXPECT_EQ(order, c.expected) << c.children;
    }
    // The account is never inserted, so the unique_ptr owns it. Its name is written with the
    // ampersand escaped.
    const std::unique_ptr<wxXmlNode> account(velNewAccount("603", "Stock & co"));
    EXPECT_EQ(velXmlText(*account),
              "<compt num=\"603\" nom=\"Stock &amp; co\"/>\n");
}

// Each element's attributes in document order, one element a line.
wxString velAttributeLines(const wxXmlNode* element)
{
    // Attributes are written in stored order, so the expectation also checks where the prefixed
    // number ends up.
    wxString text;
    for (const wxXmlAttribute* a = element->GetAttributes(); a; a = a->GetNext())
        text << a->GetName() << "=" << a->GetValue() << " ";
    text << "\n";
    for (const wxXmlNode* child = velFirstElementChild(element); child;
         child = velNextElement(child))
        text << velAttributeLines(child);
    return text;
}

TEST(velChartEdit, PrefixNumAttributesReachesEveryElementBelow)
{
    const auto doc = velChartDocument("<compt num='6' nom='Charges'><!-- 6x -->"
                                      "<compt num='60' nom='Achats'><compt num='601'/></compt>"
                                      "<compt nom='Sans'/></compt>");
    // The number moves last; an element without one, the chart included, gets the prefix.
    wxXmlNode* twice = velFirstElementChild(velFirstElementChild(doc->GetRoot()));
    // Gives 60 a second num attribute. The expected lines still show a single num for it, B-60,
    // placed after nom.
    twice->AddAttribute("num", "61");
    prefixNumAttributes("B-", doc->GetRoot());
    EXPECT_EQ(velAttributeLines(doc->GetRoot()), "num=B- \n"
                                                 "nom=Charges num=B-6 \n"
                                                 "nom=Achats num=B-60 \n"
                                                 "num=B-601 \n"
                                                 "nom=Sans num=B- \n");
    // A null root is passed with no expectation; the call must simply return.
    prefixNumAttributes("X", nullptr);
}
} // namespace
