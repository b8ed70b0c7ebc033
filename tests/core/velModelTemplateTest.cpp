// The installed new-document templates hold the whole revised SYSCOHADA chart, nested by number;
// the model configuration holds the SIG lines of the statements list and the annexes.
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <map>
#include <vector>

namespace
{
// Holds one chart line's French and English labels; the account number is kept as the map key
// instead.
struct velChartLine
{
    wxString fr;
    wxString en;
};

// Skips the header line and keeps each row with at least three tab-separated fields (number,
// French label, English label), labels trimmed on both sides; a repeated number keeps the later
// row. An unopenable file yields an empty map.
std::map<wxString, velChartLine> readChartList()
{
    std::map<wxString, velChartLine> chart;
    wxTextFile file;
    if (!file.Open(VEL_SOURCE_DIR "/tools/chart/syscohada-revised-chart.tsv", wxConvUTF8))
        return chart;
    for (size_t i = 1; i < file.GetLineCount(); ++i) // the first line names the columns
    {
        // An escape character of 0 turns escaping off, so backslashes in labels stay as they are.
        const wxArrayString fields = wxSplit(file[i], '\t', 0);
        if (fields.size() >= 3)
            chart[fields[0]] = {fields[1].Strip(wxString::both), fields[2].Strip(wxString::both)};
    }
    return chart;
}

// Collects every account under the element, checking that each one's number is its parent's
// number followed by one more digit.
void collect(const wxXmlNode* parent, const wxString& parentNumber,
             std::map<wxString, wxString>* labels)
{
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        // An ASSERT in this void helper returns from this call only: the remaining siblings at
        // this level go unchecked, but the test goes on.
        ASSERT_EQ(child->GetName(), "compt");
        const wxString number = child->GetAttribute("num");
        // Starting from "" makes top-level accounts one digit long; under "52", "521" passes while
        // "5211" fails here.
        EXPECT_EQ(number.length(), parentNumber.length() + 1) << number;
        EXPECT_TRUE(number.StartsWith(parentNumber)) << number << " under " << parentNumber;
        // emplace fails on a repeated number, and the first label is the one kept.
        EXPECT_TRUE(labels->emplace(number, child->GetAttribute("nom")).second) << number;
        collect(child, number, labels);
    }
}

TEST(velModelTemplate, HoldsTheWholeChartInEachLanguage)
{
    const auto chart = readChartList();
    // Rules out an unread or near-empty list, which would leave little or nothing to compare.
    ASSERT_GT(chart.size(), 1000u);
    for (const char* language : {"fr_FR", "en_US"})
    {
        velTestLog log;
        wxXmlDocument doc;
        ASSERT_TRUE(doc.Load(wxString(VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/") +
                             language + "/template.xml"))
            << language;
        const wxXmlNode* exercice = doc.GetRoot()->GetChildren();
        ASSERT_EQ(exercice->GetName(), "exercice");
        EXPECT_EQ(exercice->GetAttribute("plan"), "SYSCOHADA_CG");
        EXPECT_EQ(exercice->GetAttribute("model"), "SYSCOHADA_SN");
        const wxXmlNode* plan = exercice->GetChildren();
        ASSERT_EQ(plan->GetName(), "plan_comptable");

        std::map<wxString, wxString> labels;
        collect(plan, "", &labels);
        // Equal sizes, plus every chart number being found below, mean the template holds exactly
        // the chart's numbers.
        EXPECT_EQ(labels.size(), chart.size()) << language;
        for (const auto& line : chart)
        {
            const auto found = labels.find(line.first);
            ASSERT_NE(found, labels.end()) << line.first;
            EXPECT_EQ(found->second, wxString(language) == "fr_FR" ? line.second.fr : line.second.en)
                << line.first;
        }
    }
}

struct velSigRow
{
    wxString ref, fr, en;
    wxArrayString prefixes;
};

// Keeps only rows whose first field is "sig" and that have at least six fields. Fields 1 to 3 give
// the reference and its two labels, and field 5 is read as space-separated items. For example,
// "solde:6,7" gives the prefixes 6 and 7 (Mid(6) skips "solde:"). If several such items appear,
// the last one wins; if none does, the prefixes stay empty.
std::vector<velSigRow> readSigRows()
{
    std::vector<velSigRow> rows;
    wxTextFile file;
    if (!file.Open(VEL_SOURCE_DIR "/tools/chart/syscohada-revised-statements.tsv", wxConvUTF8))
        return rows;
    for (size_t i = 1; i < file.GetLineCount(); ++i)
    {
        const wxArrayString fields = wxSplit(file[i], '\t', 0);
        if (fields.size() < 6 || fields[0] != "sig")
            continue;
        velSigRow row{fields[1], fields[2], fields[3], {}};
        for (const wxString& item : wxSplit(fields[5], ' ', 0))
            if (item.StartsWith("solde:"))
                row.prefixes = wxSplit(item.Mid(6), ',', 0);
        rows.push_back(row);
    }
    return rows;
}

const wxXmlNode* velChild(const wxXmlNode* parent, const wxString& name)
{
    for (const wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child;
         child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

TEST(velModelConfiguration, HoldsTheSigLinesOfTheStatementsListAndTheAnnexes)
{
    const std::vector<velSigRow> rows = readSigRows();
    ASSERT_EQ(rows.size(), 8u);
    for (const char* language : {"fr_FR", "en_US"})
    {
        SCOPED_TRACE(language);
        const bool french = wxString(language) == "fr_FR";
        velTestLog log;
        wxXmlDocument doc;
        ASSERT_TRUE(doc.Load(wxString(VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/") +
                             language + "/conf.xml"));
        const wxXmlNode* model = velChild(doc.GetRoot(), "SYSCOHADA_SN");
        const wxXmlNode* article = velChild(velChild(model, "sig"), "article");
        // Articles are matched to rows by position, so the sig element must hold only articles, in
        // the file's order; the check after the loop forbids extra ones.
        for (const velSigRow& row : rows)
        {
            ASSERT_NE(article, nullptr) << row.ref;
            EXPECT_EQ(article->GetAttribute("num"), row.ref);
            EXPECT_EQ(article->GetAttribute("ref"), french ? row.fr : row.en);
            wxArrayString prefixes;
            // Every child of the article is read as a solde, and its numbers must match the row's
            // prefixes in order.
            for (const wxXmlNode* solde = article->GetChildren(); solde; solde = solde->GetNext())
                prefixes.Add(solde->GetAttribute("num"));
            EXPECT_EQ(prefixes, row.prefixes) << row.ref;
            article = article->GetNext();
        }
        EXPECT_EQ(article, nullptr);

        wxArrayString codes;
        const wxXmlNode* annexes = velChild(model, "annexes");
        for (const wxXmlNode* annexe = annexes ? annexes->GetChildren() : nullptr; annexe;
             annexe = annexe->GetNext())
        {
            codes.Add(annexe->GetAttribute("code"));
            EXPECT_FALSE(annexe->GetAttribute("name").empty());
        }
        // The annex codes must appear in exactly this order, and each annex must have a non-empty
        // name.
        const wxArrayString expected = wxSplit("BILAN RESULTAT TAFIRE A1 A2 A3", ' ', 0);
        EXPECT_EQ(codes, expected);
    }
}
} // namespace
