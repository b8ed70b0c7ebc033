// A document of the installed model opened in its main window, for the tests of the chart's
// windows: images, translations and the model's "conf.xml" are the installed ones.
#pragma once

#include "velAnswerModal.h"
#include "velDocumentFile.h"
#include "velFrame/velFrame.h"
#include "velInstalledProgram.h"
#include "velTestLog.h"
#include "velTranslate.h"
#include "velTreeCtrlBase.h"

#include <wx/testing.h>

#include <functional>

class velChartWindow : public velInstalledProgram
{
protected:
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velTestLog log;

    /// Opens a document of the installed model whose chart holds the accounts (UTF-8 XML).
    velFrame* openChart(const char* accounts)
    {
        const wxString path = dir.path() + "/Compta.kadu";
        writeChart(accounts, path);
        return openFrame(path);
    }

    /// Writes, by the kind of the path, a document of the installed model whose chart holds the
    /// accounts.
    static void writeChart(const char* accounts, const wxString& path)
    {
        const wxString text =
            wxString::FromUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<velmora>"
                               "<exercice plan='SYSCOHADA_CG' model='SYSCOHADA_SN' "
                               "designation_entreprise='Sahel' addresse='' "
                               "numero_identification=''><plan_comptable>") +
            wxString::FromUTF8(accounts) +
            "</plan_comptable><livre_journal/><balances/><instances/></exercice></velmora>\n";
        EXPECT_TRUE(velWriteDocumentText(text, path));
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
        return openFrame(path);
    }

    velFrame* openFrame(const wxString& path)
    {
        m_document = open(path);
        return m_document ? m_document->getFrame() : nullptr;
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
