// A document of the installed model opened in its main window, for the tests of the chart's
// windows: the program folder is the build's, so images, translations and the model's
// "conf.xml" are the installed ones.
#pragma once

#include "velDocument.h"
#include "velDocumentFile.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTreeCtrlBase.h"
#include "velTranslate.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/testing.h>

#include <functional>
#include <memory>

/// Answers a modal dialog of the type in a test: the function acts on it and gives the result
/// of its modal run.
template <class T> class velAnswerModal : public wxExpectModalBase<T, velAnswerModal<T>>
{
public:
    explicit velAnswerModal(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};

class velChartWindow : public testing::Test
{
protected:
    velScratchDir dir;
    velCwdScope cwd;
    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velValueScope<wxString> language{velCurrentLanguage, "en_US"};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velValueScope<std::vector<velReferentiel>> catalogue{velReferentiels, {}};
    velValueScope<velSystem> chosen{velCurrentSystem, velSystem(wxString(), wxString())};
    std::unique_ptr<velDocManager> manager;
    velTestLog log;

    void SetUp() override
    {
        wxSetWorkingDirectory(VEL_PROGRAM_DIR "/instances");
        initReferentiels();
        manager = std::make_unique<velDocManager>();
        velCreateDocumentTemplate(manager.get());
    }

    void TearDown() override
    {
        for (wxDocument* doc : manager->GetDocumentsVector())
            doc->Modify(false); // closing asks nothing
        manager->CloseDocuments(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        manager.reset();
    }

    /// Opens a document of the installed model whose chart holds the accounts (UTF-8 XML).
    velFrame* openChart(const char* accounts)
    {
        const wxString path = dir.path() + "/Compta.kadu";
        const wxString text =
            wxString::FromUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<velmora>"
                               "<exercice plan='SYSCOHADA_CG' model='SYSCOHADA_SN' "
                               "designation_entreprise='Sahel' addresse='' "
                               "numero_identification=''><plan_comptable>") +
            wxString::FromUTF8(accounts) +
            "</plan_comptable><livre_journal/><balances/><instances/></exercice></velmora>\n";
        EXPECT_TRUE(velWriteDocumentText(text, path));
        return open(path);
    }

    /// Opens a new document of the installed model in the language, translations loaded.
    velFrame* openInstalled(const char* lang)
    {
        velCurrentLanguage = lang;
        updateTranslations();
        const wxString path = dir.path() + "/Nouveau-" + lang + ".kadu";
        EXPECT_TRUE(createDocumentFromTemplate(wxString(VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/"
                                                        "default/") +
                                                   lang + "/template.xml",
                                               path));
        return open(path);
    }

    velFrame* open(const wxString& path)
    {
        auto* doc = wxDynamicCast(manager->CreateDocument(path), velDocument);
        m_document = doc;
        return doc ? doc->getFrame() : nullptr;
    }

    velDocument* document() const { return m_document; }
    wxXmlNode* chart() const { return m_document->getPlanComptableNode(); }

private:
    velDocument* m_document = nullptr;
};

/// The item of a tree list whose account data has the number; empty when none.
inline velTreeItem velItemOfAccount(velTreeCtrlBase& tree, const wxString& number)
{
    for (velTreeItem item = tree.getFirstRootChild(); item.IsOk();
         item = tree.getNextSibling(item))
    {
        auto* data = dynamic_cast<velAccountData*>(tree.getItemData(item));
        if (data && data->getElement() && data->getNum() == number &&
            data->getElement()->GetName() == "compt")
            return item;
    }
    return velTreeItem();
}
