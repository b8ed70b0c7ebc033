/*
 * Checks the attribute readers velFastGetBool, velFastGetLong, velFastGetDouble, velFastGetString,
 * velFastGetDate and velFastGetFreeDate. Each is handed a node, an attribute name, a pointer to
 * its output and a context text. Every case builds a one-attribute element, presets the output,
 * calls the reader, then compares the output and the error records caught by the velTestLog. The
 * cases fix which texts each reader accepts, when a refused text still changes the output, and the
 * exact message and code logged for bad values and for missing attributes.
 */
#include "velAttrReader.h"
#include "velConvert.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

namespace
{
// An element with one attribute "a" holding the value.
wxXmlNode element(const wxString& value)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    node.AddAttribute("a", value);
    return node;
}

TEST(velFastGetBool, ReadsTrueOrFalseInAnyCase)
{
    // start is what out holds before the call, so a case whose result equals start shows the
    // reader left out untouched.
    struct Case
    {
        const char* value;
        bool start;
        bool result;
        bool logged;
    };
    // Case does not matter for the words true and false, but "yes", a leading space and "1" are
    // refused: "yes" starts true and stays true, and " true" starts false and stays false.
    const Case cases[] = {
        {"False", true, false, false},
        {"TRUE", false, true, false},
        {"yes", true, true, true},
        {" true", false, false, true},
        {"1", false, false, true},
    };
    for (const auto& c : cases)
    {
        // Made inside the loop so its records hold only the current case's messages.
        velTestLog log;
        bool out = c.start;
        const wxXmlNode node = element(c.value);
        // With an empty context, invalid-value messages begin with the code and no space, while
        // the missing-attribute messages checked further down begin with the context and a space.
        velFastGetBool(&node, "a", &out, "");
        EXPECT_EQ(out, c.result) << c.value;
        if (c.logged)
            EXPECT_EQ(log.texts(wxLOG_Error),
                      std::vector<wxString>{wxString("E256a L'attribut a ayant pour valeur ") +
                                            c.value + wxS(" n'est pas un booléen")});
        else
            EXPECT_TRUE(log.records().empty());
    }
}

TEST(velFastGetLong, StoresTheLeadingNumber)
{
    struct Case
    {
        const char* value;
        long result;
        bool logged;
    };
    // Leading spaces are skipped silently (" 5" gives 5 with no log). Text after the digits keeps
    // the leading number but still logs ("12abc" stores 12). No digits at all, or 4294967296,
    // leave the preset 99.
    const Case cases[] = {
        {"007", 7, false},      {"-5", -5, false},   {" 5", 5, false},
        {"5 ", 5, true},        {"12abc", 12, true}, {"abc", 99, true},
        {"", 99, true},         {"4294967296", 99, true},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        long out = 99;
        const wxXmlNode node = element(c.value);
        velFastGetLong(&node, "a", &out, "");
        EXPECT_EQ(out, c.result) << '"' << c.value << '"';
        if (c.logged)
            EXPECT_EQ(log.texts(wxLOG_Error),
                      std::vector<wxString>{wxString("E256c L'attribut a ayant pour valeur ") +
                                            c.value + " n'est pas un entier"});
        else
            EXPECT_TRUE(log.records().empty());
    }
}

TEST(velFastGetDouble, AlwaysStoresTheReading)
{
    struct Case
    {
        const char* value;
        double result;
        const char* message;
    };
    // Unlike the other readers this one always writes out: a comma reads like a dot (12,5 gives
    // 12.5), empty text gives 0 silently, and unreadable text gives 0 with an E27k message naming
    // it.
    const Case cases[] = {
        {"12.5", 12.5, nullptr},
        {"12,5", 12.5, nullptr},
        {"", 0, nullptr},
        {"abc", 0, "E27k Cannot convert this amount: abc"},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        double out = 99;
        const wxXmlNode node = element(c.value);
        velFastGetDouble(&node, "a", &out, "");
        EXPECT_EQ(out, c.result) << c.value;
        if (c.message)
            EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{c.message});
        else
            EXPECT_TRUE(log.records().empty());
    }
}

TEST(velFastGetString, CopiesTheTextAsItStands)
{
    velTestLog log;
    wxString out = "before";
    // Empty text and surrounding spaces are copied as they are, with no trimming and no log.
    const wxXmlNode empty = element("");
    velFastGetString(&empty, "a", &out, "");
    EXPECT_EQ(out, "");
    const wxXmlNode spaced = element(" x ");
    velFastGetString(&spaced, "a", &out, "");
    EXPECT_EQ(out, " x ");
    EXPECT_TRUE(log.records().empty());
}

TEST(velFastGetDate, ReadsTheProgramFormatOnly)
{
    // Carries seconds and milliseconds (14:05:09.007), so the round trip through
    // velDateTimeToString shows the stored form keeps them; GetValue compares to the millisecond.
    const wxDateTime date(31, wxDateTime::Mar, 2016, 14, 5, 9, 7);
    const wxDateTime start(1, wxDateTime::Jan, 2000);

    velTestLog log;
    wxDateTime out = start;
    const wxXmlNode written = element(velDateTimeToString(date));
    velFastGetDate(&written, "a", &out, "");
    EXPECT_EQ(out.GetValue(), date.GetValue());
    EXPECT_TRUE(log.records().empty());

    out = start;
    // A day without its time part is not the stored form, so the reader logs and leaves out at
    // start.
    const wxXmlNode dayOnly = element("2016-03-31");
    velFastGetDate(&dayOnly, "a", &out, "");
    EXPECT_EQ(out.GetValue(), start.GetValue());
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{
                  "E256c L'attribut a ayant pour valeur 2016-03-31 n'est pas une date"});
}

TEST(velFastGetFreeDate, ReadsFreeFormDates)
{
    velTestLog log;
    wxDateTime out(1, wxDateTime::Jan, 2000);
    const wxXmlNode node = element("2016-03-31");
    velFastGetFreeDate(&node, "a", &out, "");
    EXPECT_EQ(out.FormatISODate(), "2016-03-31");

    const wxXmlNode bad = element("nonsense");
    velFastGetFreeDate(&bad, "a", &out, "");
    // Unreadable text logs and keeps the date read just before.
    EXPECT_EQ(out.FormatISODate(), "2016-03-31");

    // The stored form reads as stored, whatever the free-form parser would make of it (a
    // year up to 31 read as a day).
    const char* const stored[] = {"0024-12-15 00:00:00:000", "2025-01-01 23:00:00:000",
                                  "2024-12-15 00:00:00:000"};
    for (const char* text : stored)
    {
        const wxXmlNode date = element(text);
        velFastGetFreeDate(&date, "a", &out, "");
        EXPECT_EQ(velDateTimeToString(out), text);
    }
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"E256c L'attribut a ayant pour valeur nonsense n'est pas une date"});
}

TEST(velFastGet, MissingAttributesLogTheirCodeAfterTheContext)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    node.AddAttribute("Num", "1"); // names are compared exactly
    bool b = true;
    long l = 3;
    double d = 4;
    wxString s = "s";
    wxDateTime t(1, wxDateTime::Jan, 2000);

    velTestLog log;
    velFastGetBool(&node, "num", &b, "");
    velFastGetLong(&node, "num", &l, "");
    velFastGetDouble(&node, "num", &d, "X");
    velFastGetString(&node, "num", &s, "");
    velFastGetDate(&node, "num", &t, "");
    velFastGetFreeDate(&node, "num", &t, "");
    // Each reader has its own code, with E257c shared by the string reader and both date readers.
    // The context comes first, so passing "X" to the double reader gives "X E257f".
    const std::vector<wxString> expected = {
        " E257a L'attribut num est introuvable", " E257d L'attribut num est introuvable",
        "X E257f L'attribut num est introuvable", " E257c L'attribut num est introuvable",
        " E257c L'attribut num est introuvable", " E257c L'attribut num est introuvable",
    };
    EXPECT_EQ(log.texts(wxLOG_Error), expected);
    // A missing attribute leaves every output as it was.
    EXPECT_TRUE(b);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(s, "s");
    EXPECT_EQ(t.FormatISODate(), "2000-01-01");
}

TEST(velFastGet, NothingIsBuiltWhenErrorsAreOff)
{
    velTestLog log;
    // Only fatal errors pass, so the missing attribute's error is dropped. The level goes back to
    // wxLOG_Max right after the call so later tests log normally.
    wxLog::SetLogLevel(wxLOG_FatalError);
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    long l = 3;
    velFastGetLong(&node, "num", &l, "");
    wxLog::SetLogLevel(wxLOG_Max);
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(l, 3);
}
} // namespace
