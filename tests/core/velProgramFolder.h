// A program folder in a scratch folder for tests of the catalogue and the model files: the
// working folder is its "instances", as after start-up; the globals these tests touch are
// restored afterwards.
#pragma once

#include "velGlobals.h"
#include "velReferentiel.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

class velProgramFolder : public testing::Test
{
protected:
    velScratchDir dir;
    velCwdScope cwd;
    velValueScope<wxString> appDir{velAppDir, dir.path()};
    velValueScope<wxString> language{velCurrentLanguage, "fr_FR"};
    velValueScope<wxXmlDocument> config{velConfigDocument, wxXmlDocument()};
    velValueScope<std::vector<velReferentiel>> catalogue{velReferentiels, {}};
    velValueScope<std::vector<velPlanLegal>> charts{velPlans, {}};
    velValueScope<velSystem> chosen{velCurrentSystem, velSystem(wxString(), wxString())};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};

    void SetUp() override
    {
        wxMkdir(dir.path() + "/instances");
        wxSetWorkingDirectory(dir.path() + "/instances");
    }

    /// Writes "config.xml" with the given "referentiels" element and an empty ribbon
    /// description ("ui") inside its "main".
    void writeCatalogue(const std::string& referentiels)
    {
        dir.write("config.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config><main>" +
                                    referentiels + "<ui/></main></config>\n");
    }

    /// A file under the program's "instances" folder.
    wxString writeInstance(const wxString& relative, const std::string& bytes)
    {
        return dir.write("instances/" + relative, bytes);
    }
};
