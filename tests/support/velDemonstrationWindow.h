// The installed demonstration document (or the one documentPath() gives) opened in its main
// window, in the language that interfaceLanguage() names (English unless a test chooses
// another); the period values and the module name are restored afterwards and the window's
// temporary files removed.
#pragma once

#include "velAccounting.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velInstalledProgram.h"
#include "velInstance.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTranslate.h"

#include <gtest/gtest.h>

class velDemonstrationWindow : public velInstalledProgram
{
protected:
    virtual wxString interfaceLanguage() const { return "en_US"; }
    /// The document to open; called once translations are loaded.
    virtual wxString documentPath() { return VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu"; }
    /// Opens the document; a test whose document asks a question on opening answers it here.
    virtual velDocument* openDocument(const wxString& path) { return open(path); }

    velValueScope<wxString> prefix{velTempPrefix, "tmp.norsalis-module-test."};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velValueScope<wxString> moduleName{velModuleName, velModuleName};
    velSavedPeriod savedPeriod;
    velTestLog log;
    velFrame* frame = nullptr;
    velAccounting* module = nullptr;

    void SetUp() override
    {
        velCurrentLanguage = interfaceLanguage();
        velInstalledProgram::SetUp();
        updateTranslations();
        ASSERT_NE(openDocument(documentPath()), nullptr);
        frame = velMainFrame();
        ASSERT_NE(frame, nullptr);
        module = frame->getCompta(false);
        ASSERT_NE(module, nullptr);
    }

    void TearDown() override
    {
        velInstalledProgram::TearDown();
        velRemoveOwnTempFiles();
    }
};
