#include "velClientConfig.h"
#include "velSettings.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
TEST(velServerUrl, HttpsAnywhereHttpOnlyToThisComputer)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://erp.norsalis.com/client-d.xml", true},
        {"HTTPS://erp.norsalis.com:8443/x", true},
        {"http://127.0.0.1:8080/client-d.xml", true},
        {"http://127.12.0.3/x", true},
        {"http://localhost:9/x", true},
        {"http://[::1]:9/x", true},
        {"http://erp.norsalis.com/client-d.xml", false},
        {"http://128.0.0.1/x", false},
        {"http://127.0.0.256/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://localhost.example.com/x", false},
        {"http://user:secret@127.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velServerUrlAllowed(c.url), c.allowed) << c.url;
    EXPECT_EQ(velClientConfigUrl("https://erp.norsalis.com"),
              "https://erp.norsalis.com/client-d.xml");
}

TEST(velClientConfig, TakesOnlyAnXmlRibbonDescription)
{
    struct Case
    {
        const char* bytes;
        bool taken;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><client><main><ui><page/></ui></main></client>", true},
        {"<client><note/><main><x/><ui/></main></client>", true},
        {"<html><body>Service unavailable", false},          // not XML
        {"<html><body><p>Maintenance</p></body></html>", false}, // XML, but no ribbon
        {"<client><main/></client>", false},
        {"<client><main><x/></main><main><ui/></main></client>", true},
        {"<client><ui/></client>", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        wxXmlDocument config;
        config.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "configuration"));
        EXPECT_EQ(velParseClientConfig(c.bytes, config), c.taken) << c.bytes;
        // A refused answer leaves the configuration as it was.
        EXPECT_EQ(config.GetRoot()->GetName(), c.taken ? "client" : "configuration") << c.bytes;
    }
}

// A ribbon description whose "ui" holds elements down to the given depth (the root is level 1).
std::string velNestedDescription(size_t depth)
{
    std::string open = "<client><main><ui>";
    std::string close = "</ui></main></client>";
    for (size_t level = 4; level <= depth; ++level)
    {
        open += "<a>";
        close.insert(0, "</a>");
    }
    return open + close;
}

TEST(velClientConfig, RefusesADescriptionNestedTooDeepWithoutBuildingIt)
{
    struct Case
    {
        size_t depth;
        bool taken;
    };
    // 100,000 levels: a 700 KB answer whose tree would overflow the stack when copied or freed.
    const Case cases[] = {{velServerAnswerMaxDepth, true},
                          {velServerAnswerMaxDepth + 1, false},
                          {100000, false}};
    for (const Case& c : cases)
    {
        const std::string bytes = velNestedDescription(c.depth);
        ASSERT_LT(bytes.size(), size_t(velServerAnswerMaxBytes));
        wxXmlDocument config;
        config.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "configuration"));
        EXPECT_EQ(velParseClientConfig(bytes, config), c.taken) << c.depth;
        EXPECT_EQ(config.GetRoot()->GetName(), c.taken ? "client" : "configuration") << c.depth;
    }
}

TEST(velServerAnswer, OnlyAnOkBetweenBlanksIsSilent)
{
    EXPECT_EQ(velServerAnswerProblem(QString(), QStringLiteral(" OK\r\n")), QString());
    EXPECT_EQ(velServerAnswerProblem(QString(), QStringLiteral("ok")),
              QString::fromUtf8("Erreur: Le serveur a retourné:\nok"));
    EXPECT_EQ(velServerAnswerProblem(QString(), QStringLiteral(" KO \n")),
              QString::fromUtf8("Erreur: Le serveur a retourné:\n KO \n"));
    EXPECT_EQ(velServerAnswerProblem(QStringLiteral("Connection refused"), QStringLiteral("OK")),
              QString::fromUtf8("Erreur réseau:\nConnection refused"));
}

TEST(velSettingsStore, AFileInTheUsersConfigurationFolder)
{
    velScratchDir home;
    const velEnvScope homeScope("HOME", home.path().utf8_str());
    {
        const velEnvScope config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(velSettingsFile(), home.path() + "/.config/Norsalis/settings.conf");
    }
    {
        const velEnvScope config("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_EQ(velSettingsFile(), home.path() + "/.config/Norsalis/settings.conf");
    }
    const velTestLog log;
    const velEnvScope config("XDG_CONFIG_HOME", (home.path() + "/cfg").utf8_str());
    const wxString file = home.path() + "/cfg/Norsalis/settings.conf";
    EXPECT_EQ(velSettingsFile(), file);

    wxConfigBase* store = velInstallSettingsStore();
    EXPECT_EQ(wxConfigBase::Get(false), store);
    EXPECT_EQ(store->Read(velKeySkin, "default_skin"), "default_skin");
    EXPECT_FALSE(wxFileExists(file)); // reading writes nothing
    ASSERT_TRUE(store->Write(velKeySkin, "grey_skin"));

    // Replacing the store, as the end of a run does, writes it; a later run reads it.
    wxConfigBase* again = velInstallSettingsStore();
    EXPECT_TRUE(wxFileExists(file));
    EXPECT_EQ(again->Read(velKeySkin, "default_skin"), "grey_skin");
    EXPECT_EQ(again->Read(velKeyServerBaseUrl, "https://default"), "https://default");
    delete wxConfigBase::Set(nullptr);
    EXPECT_TRUE(log.records().empty());
}
} // namespace
