// An entry file of the layout VEL_FUZZ_SOURCE names imported as the program does: checked
// whole, its lines made into entries, the entries written into a journal of a document that
// must save into a file that reads back, and whose journal reads again.
#include "velFuzz.h"

#include "velTextFile.h"
#include "velXml.h"
#include "veljournal/velEntryFile.h"
#include "veljournal/velJrnImport.h"
#include "veljournal/velJrnXml.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velFuzzStart();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    wxVector<wxArrayString> lines;
    velFileDates dates;
    if (!velReadEntryFile(velDecodeText(bytes), VEL_FUZZ_SOURCE, &lines, &dates))
        return 0;
    velArticleObjContainer entries = proceedMvtArray(lines, dates.order);
    velArticlePtrArray pointers;
    for (size_t i = 0; i < entries.size(); ++i)
        pointers.Add(&entries[i]);

    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    document.SetRoot(root);
    auto* exercice = new wxXmlNode(root, wxXML_ELEMENT_NODE, "exercice");
    auto* book = new wxXmlNode(exercice, wxXML_ELEMENT_NODE, "livre_journal");
    book->AddChild(velJournalToXml("Journal des imports", false, pointers));
    const std::unique_ptr<wxXmlDocument> reopened = velFuzzReopen(document);
    if (!reopened)
        return 0;
    const wxXmlNode* journal = reopened->GetRoot();
    for (const char* name : {"exercice", "livre_journal", "journal_auxiliaire"})
    {
        journal = journal ? journal->GetChildren() : nullptr;
        while (journal && !velIsElement(journal, name))
            journal = journal->GetNext();
    }
    if (!journal)
        velFuzzFault("the journal was not written");
    velArticleObjContainer reread;
    velLoadJournalArticles(*journal, &reread);
    return 0;
}
