// A document file of the kind VEL_FUZZ_SUFFIX names (".kadu" or ".vel") read as the program
// opens it: its XML bytes, the tree with the journals' entries read while parsing into the
// store, then the program-wide values and instances it fills; a tree read, the store's entries
// put back, must save into a document that reads back.
#include "velFuzz.h"

#include "velDocumentFile.h"
#include "velDocumentLoad.h"
#include "velFileFormat.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velFuzzStart();
    const wxString path = velFuzzFile(data, size, VEL_FUZZ_SUFFIX);
    velFileFormat format;
    velJournalStore store;
    {
        velDocumentBytes xml;
        if (!velReadDocumentXml(path, xml) ||
            !velLoadDocumentXml(format, store, xml.data(), xml.size()))
            return 0;
    }
    velRebuildJournalPart(format.getDocument(), store, nullptr, nullptr);
    velFuzzReopen(format.getDocument(), VEL_FUZZ_SUFFIX);
    if (!velIsDocumentTree(format.getDocument()))
        return 0;
    velDocumentParts parts;
    velLoadDocumentData(format, velLoadHooks(), &parts);
    velFuzzReopen(format.getDocument(), VEL_FUZZ_SUFFIX);
    return 0;
}
