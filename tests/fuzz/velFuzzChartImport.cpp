// A chart file imported over a document's chart; the document must then save into a file that
// reads back.
#include "velFuzz.h"

#include "velChart.h"
#include "velChartImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velFuzzStart();
    const wxString path = velFuzzFile(data, size, ".txt");
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    document.SetRoot(root);
    auto* exercice = new wxXmlNode(root, wxXML_ELEMENT_NODE, "exercice");
    auto* chart = new wxXmlNode(exercice, wxXML_ELEMENT_NODE, velChartName::chart);
    auto* account = new wxXmlNode(chart, wxXML_ELEMENT_NODE, velChartName::account);
    account->AddAttribute(velChartName::number, "1");
    account->AddAttribute(velChartName::name, "Capital");
    if (velImportChart(chart, path))
        velFuzzReopen(document);
    return 0;
}
