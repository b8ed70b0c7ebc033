// The installed model's chart and its indispensable accounts agree, in both languages.
#include "velChart.h"
#include "velChartRules.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

namespace
{
// Walks the element children of the root's first element child and returns the first one whose
// name is the chart element's name, or null when none is.
const wxXmlNode* velInstalledChart(const wxXmlDocument& model)
{
    for (const wxXmlNode* n = velFirstElementChild(velFirstElementChild(model.GetRoot())); n;
         n = velNextElement(n))
        if (n->GetName() == velChartName::chart)
            return n;
    return nullptr;
}

// Counts every element below the given one at any depth, but not the element itself. For example,
// 4 holding 40 holding 401 gives 2 for 4 (40 counts 1, plus 1 for 401).
size_t velAccountCount(const wxXmlNode* element)
{
    size_t count = 0;
    for (const wxXmlNode* child = velFirstElementChild(element); child;
         child = velNextElement(child))
        count += 1 + velAccountCount(child);
    return count;
}

TEST(velInstalledChart, TemplateHoldsEveryIndispensableAccount)
{
    for (const char* lang : {"fr_FR", "en_US"})
    {
        const wxString folder = wxString(VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/") + lang;
        wxXmlDocument config, model;
        ASSERT_TRUE(config.Load(folder + "/conf.xml")) << lang;
        ASSERT_TRUE(model.Load(folder + "/template.xml")) << lang;
        const wxXmlNode* chart = velInstalledChart(model);
        ASSERT_NE(chart, nullptr) << lang;
        EXPECT_EQ(velAccountCount(chart), 1416u) << lang;

        // Collects what the checks below log. The plan check must log nothing, so the warnings
        // counted at the end come only from the suppression calls.
        velTestLog log;
        velCheckPlan(config, "SYSCOHADA_SN", chart);
        EXPECT_TRUE(log.records().empty()) << lang;
        for (const char* kept : {"4", "46", "465", "13"})
            EXPECT_FALSE(velCanSuppress(config, "SYSCOHADA_SN", kept)) << lang << " " << kept;
        for (const char* free : {"60", "601"})
            EXPECT_TRUE(velCanSuppress(config, "SYSCOHADA_SN", free)) << lang << " " << free;
        // Each of the four refused numbers logs one warning, and the two allowed numbers log none,
        // which makes four warnings.
        EXPECT_EQ(log.texts(wxLOG_Warning).size(), 4u) << lang;
        EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << lang;
    }
}
} // namespace
