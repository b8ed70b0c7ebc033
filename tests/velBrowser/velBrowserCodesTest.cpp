/*
 * Tests small browser helpers: mapping of view zoom levels and zoom factors, sorting of engine
 * error codes into a few kinds, the message and file name of a PDF save, and the generic
 * navigation history. The history is driven as the view drives it: record each finished load, take
 * a neighbour to go back or forward, mark it with startLoadingItem so the next record does not add
 * it again. Items are shared pointers, so entries match by object identity.
 */
#include "velBrowser/velBrowserCodes.h"
#include "velBrowser/velWebHistory.h"

#include "velGlobals.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Indices 0 to 4 map to -1 to 1 in steps of 0.5; any index outside that gives no value.
TEST(velBrowserZoomLevel, MapsTheFiveViewLevels)
{
    const double levels[] = {-1.0, -0.5, 0.0, 0.5, 1.0}; // tiny, small, medium, large, largest
    for (int zoom = 0; zoom < 5; ++zoom)
    {
        ASSERT_TRUE(velBrowserZoomLevel(zoom).has_value()) << zoom;
        EXPECT_DOUBLE_EQ(*velBrowserZoomLevel(zoom), levels[zoom]) << zoom;
    }
    EXPECT_FALSE(velBrowserZoomLevel(-1).has_value());
    EXPECT_FALSE(velBrowserZoomLevel(5).has_value());
}

// The factor is 1.2 raised to the level, and velZoomLevelOfFactor inverts it. A factor of zero
// gives level 0 rather than an infinite level.
TEST(velZoomFactor, IsAPowerOfOnePointTwo)
{
    EXPECT_DOUBLE_EQ(velZoomFactor(0.0), 1.0);
    EXPECT_DOUBLE_EQ(velZoomFactor(1.0), 1.2);
    EXPECT_DOUBLE_EQ(velZoomFactor(-1.0), 1.0 / 1.2);
    EXPECT_NEAR(velZoomLevelOfFactor(velZoomFactor(0.5)), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(velZoomLevelOfFactor(0.0), 0.0);
}

// Cases sit on both sides of table edges, such as -208 certificate but -209 other; codes not in
// the table, such as 0 and -999, fall back to other.
TEST(velNavErrorOfCode, FollowsTheTable)
{
    struct Case
    {
        int code;
        velNavError kind;
    };
    const Case cases[] = {
        {-200, velNavError::certificate}, {-208, velNavError::certificate},
        {-209, velNavError::other},       {-107, velNavError::security},
        {-112, velNavError::security},    {-113, velNavError::security},
        {-311, velNavError::security},    {-312, velNavError::security},
        {-501, velNavError::security},    {-108, velNavError::request},
        {-114, velNavError::request},     {-300, velNavError::request},
        {-301, velNavError::request},     {-302, velNavError::request},
        {-7, velNavError::connection},    {-100, velNavError::connection},
        {-106, velNavError::connection},  {-109, velNavError::connection},
        {-111, velNavError::connection},  {-110, velNavError::auth},
        {-10, velNavError::auth},         {-6, velNavError::notFound},
        {-3, velNavError::userCancelled}, {-2, velNavError::other},
        {0, velNavError::other},          {-999, velNavError::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velNavErrorOfCode(c.code), c.kind) << c.code;
}

// A domain and its code are first turned into the shared code space, then classified as above; an
// unknown domain ends as other.
TEST(velNetErrorOfDomain, TranslatesEngineErrors)
{
    struct Case
    {
        const char* domain;
        int code;
        velNavError kind;
    };
    const Case cases[] = {
        {"WebKitNetworkError", 303, velNavError::notFound}, // file does not exist
        {"WebKitNetworkError", 302, velNavError::userCancelled},
        {"WebKitNetworkError", 301, velNavError::request},  // unknown protocol
        {"WebKitNetworkError", 300, velNavError::connection},
        {"WebKitNetworkError", 399, velNavError::other},
        {"WebKitPolicyError", 102, velNavError::userCancelled},
        {"WebKitPolicyError", 103, velNavError::security},
        {"WebKitPolicyError", 101, velNavError::request},
        {"g-io-error-quark", 1, velNavError::notFound},
        {"g-io-error-quark", 14, velNavError::auth},
        {"g-io-error-quark", 39, velNavError::connection},
        {"g-io-error-quark", 24, velNavError::connection},
        {"g-resolver-error-quark", 0, velNavError::connection},
        {"g-tls-error-quark", 3, velNavError::certificate},
        {"some-other-quark", 1, velNavError::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velNavErrorOfCode(velNetErrorOfDomain(c.domain, c.code)), c.kind)
            << c.domain << " " << c.code;
}

// The path is quoted and inserted between two phrases that are translated separately.
TEST(velPdfSavedMessage, TellsThePathAndTheOutcome)
{
    EXPECT_EQ(velPdfSavedMessage("/tmp/a b.pdf", true), "The file \"/tmp/a b.pdf\" is saved.");
    EXPECT_EQ(velPdfSavedMessage("/x/y", false), "The file \"/x/y\" could not be saved.");

    velStringMap french;
    french["The file"] = "Le fichier";
    french["is saved."] = wxString::FromUTF8("est enregistré.");
    // Replaces the translation table only until the end of the test, so other tests keep the
    // untranslated messages.
    velValueScope<velStringMap> table(velTranslations, french);
    EXPECT_EQ(velPdfSavedMessage("/tmp/r.pdf", true),
              wxString::FromUTF8("Le fichier \"/tmp/r.pdf\" est enregistré."));
}

// ".pdf" is added unless the name already ends with it in any letter case. "bilan.pdf.txt" and
// "rapportpdf" lack that exact ending, and a trailing dot is kept before the suffix.
TEST(velPdfTarget, AddsTheSuffixOnlyWhenTheNameLacksIt)
{
    struct Case
    {
        const char* chosen;
        const char* target;
    };
    const Case cases[] = {
        {"/tmp/etats-fr", "/tmp/etats-fr.pdf"},
        {"/tmp/etats-fr.pdf", "/tmp/etats-fr.pdf"},
        {"/tmp/Bilan.PDF", "/tmp/Bilan.PDF"},
        {"/tmp/bilan.Pdf", "/tmp/bilan.Pdf"},
        {"/tmp/bilan.pdf.txt", "/tmp/bilan.pdf.txt.pdf"},
        {"/tmp/bilan 2015.", "/tmp/bilan 2015..pdf"},
        {"/tmp/rapportpdf", "/tmp/rapportpdf.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velPdfTarget(c.chosen), c.target) << c.chosen;
}

// Items are compared as objects, as the view's history items are.
using Item = std::shared_ptr<std::string>;

// Makes a new object on each call, so two calls with the same URL give distinct items.
Item item(const char* url)
{
    return std::make_shared<std::string>(url);
}

// Joins the URLs with commas, so an empty list gives an empty string.
std::string urls(const std::vector<Item>& items)
{
    std::string all;
    for (const Item& i : items)
        all += (all.empty() ? "" : ",") + *i;
    return all;
}

// The view's way of going back: the entry before the current one is loaded from the history,
// and its load ends like any other.
void goBack(velWebHistory<Item>& history)
{
    // Aborts this helper if there is no earlier entry to go back to.
    const Item previous = history.neighbour(-1);
    ASSERT_TRUE(previous);
    // Marks the load as coming from the history, so the record that follows moves the index
    // instead of adding an entry.
    history.startLoadingItem(previous);
    history.record(previous);
}

TEST(velWebHistory, ANewLoadDropsTheForwardEntries)
{
    velWebHistory<Item> history;
    EXPECT_FALSE(history.canGoBack());
    EXPECT_FALSE(history.canGoForward());
    history.record(item("A"));
    history.record(item("B"));
    history.record(item("C"));
    EXPECT_TRUE(history.canGoBack());
    EXPECT_FALSE(history.canGoForward());

    goBack(history);
    goBack(history);
    // Two steps back from C land on A at index 0, and all three entries are kept.
    EXPECT_EQ(history.index(), 0);
    EXPECT_EQ(urls(history.entries()), "A,B,C");
    EXPECT_FALSE(history.canGoBack());
    EXPECT_TRUE(history.canGoForward());
    EXPECT_EQ(urls(history.forward()), "B,C");

    // A new load while back at A drops B and C and puts D after A.
    history.record(item("D"));
    EXPECT_EQ(urls(history.entries()), "A,D");
    EXPECT_EQ(history.index(), 1);
    EXPECT_FALSE(history.canGoForward());
    EXPECT_EQ(urls(history.backward()), "A");
    EXPECT_TRUE(history.forward().empty());
}

TEST(velWebHistory, OffRecordsNothingAndAnswersNo)
{
    velWebHistory<Item> history;
    history.record(item("A"));
    history.record(item("B"));
    // While off, a record is ignored and both navigation questions answer no, but the entries are
    // kept.
    history.enable(false);
    history.record(item("C"));
    EXPECT_EQ(urls(history.entries()), "A,B");
    EXPECT_FALSE(history.canGoBack());
    EXPECT_FALSE(history.canGoForward());
    history.enable(true);
    EXPECT_TRUE(history.canGoBack());
}

TEST(velWebHistory, AnItemFromElsewhereHasNoIndex)
{
    velWebHistory<Item> history;
    const Item a = item("A");
    history.record(a);
    history.record(item("B"));
    // Another object with the same address is not the entry.
    EXPECT_EQ(history.startLoadingItem(item("A")), -1);
    EXPECT_TRUE(history.loadingFromHistory());
    // That flag makes this record end the load without adding an entry, and it clears the flag.
    history.record(item("A"));
    EXPECT_FALSE(history.loadingFromHistory());
    EXPECT_EQ(urls(history.entries()), "A,B"); // a load from the history is not recorded
    EXPECT_EQ(history.startLoadingItem(a), 0);

    // A title that comes late replaces the current entry.
    const Item named = item("A named");
    history.replaceCurrent(named);
    EXPECT_EQ(urls(history.entries()), "A named,B");
    EXPECT_EQ(history.neighbour(0), named);

    // After clearing there is no current entry, so replaceCurrent adds nothing and the index stays
    // -1.
    history.clear();
    history.replaceCurrent(named);
    EXPECT_TRUE(history.entries().empty());
    EXPECT_EQ(history.index(), -1);
    EXPECT_FALSE(history.canGoForward());
}
} // namespace
