// The file a print to a file proposes: in the document's folder, whatever the working folder.
#include "velBrowser/velPrintFile.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

TEST(velPrintFile, TheProposedFileLiesInTheDocumentsFolder)
{
    const wxString working = wxFileName::GetCwd();
    const struct
    {
        wxString document;
        wxString uri;
    } cases[] = {
        {"/home/awa/Compta/Sahel.kadu", "file:///home/awa/Compta/output.pdf"},
        {wxString::FromUTF8("/home/awa/Livres 2025/Société.vel"),
         "file:///home/awa/Livres%202025/output.pdf"},
        {wxString::FromUTF8("/home/awa/Bilans été/Sahel.kadu"),
         "file:///home/awa/Bilans%20%C3%A9t%C3%A9/output.pdf"},
        {"Sahel.kadu", "file://" + working + "/output.pdf"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velPrintFileUri(c.document), c.uri) << c.document;
}
