// The build's program folder as installed, with a document manager: the working folder is its
// "instances" and the catalogue is read; the globals these tests touch are restored afterwards.
#pragma once

#include "velDocument.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>

#include <memory>

/// Closes the manager's documents without a question, lets their windows go, and deletes it.
inline void velCloseDocumentManager(std::unique_ptr<velDocManager>& manager)
{
    for (wxDocument* doc : manager->GetDocumentsVector())
    {
        // Closing asks nothing.
        if (auto* own = dynamic_cast<velDocument*>(doc))
            own->discardUnsaved();
        else
            doc->Modify(false);
    }
    manager->CloseDocuments(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    manager.reset();
}

class velInstalledProgram : public testing::Test
{
protected:
    velScratchDir dir;
    velCwdScope cwd;
    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velValueScope<wxString> language{velCurrentLanguage, "fr_FR"};
    velValueScope<std::vector<velReferentiel>> catalogue{velReferentiels, {}};
    velValueScope<velSystem> chosen{velCurrentSystem, velSystem(wxString(), wxString())};
    std::unique_ptr<velDocManager> manager;

    void SetUp() override
    {
        wxSetWorkingDirectory(VEL_PROGRAM_DIR "/instances");
        initReferentiels();
        manager = std::make_unique<velDocManager>();
        velCreateDocumentTemplate(manager.get());
    }

    void TearDown() override
    {
        velCloseDocumentManager(manager);
    }

    /// The document of the path, opened with its main window; null when it cannot be.
    velDocument* open(const wxString& path)
    {
        return dynamic_cast<velDocument*>(manager->CreateDocument(path));
    }
};
