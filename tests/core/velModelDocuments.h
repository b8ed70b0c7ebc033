// Documents of a one-model program folder, opened through the document manager with their
// main window, as a user opens them.
#pragma once

#include "velDocument.h"
#include "velInstalledProgram.h"
#include "velProgramFolder.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/base64.h>
#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>

class velModelDocuments : public velProgramFolder
{
protected:
    std::unique_ptr<velDocManager> manager;
    velTestLog log;

    void SetUp() override
    {
        velProgramFolder::SetUp();
        writeCatalogue("<referentiels><referentiel code='O' name='OHADA' avalaible='true'>"
                       "<plan code='P' name='Plan' avalaible='true'>"
                       "<model code='M' name='Model' src='M/' avalaible='true'/></plan>"
                       "</referentiel></referentiels>");
        writeInstance("M/default/en_US/conf.xml",
                      "<conf><M><instance><exercice/></instance></M></conf>");
        writeInstance("M/default/en_US/style.xsl", "<xsl/>");
        initReferentiels();
        manager = std::make_unique<velDocManager>();
        velCreateDocumentTemplate(manager.get());
    }

    void TearDown() override
    {
        velCloseDocumentManager(manager);
    }

    static void flush()
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    /// A ".kadu" archive of the bytes, made here: the program's writers refuse what it could
    /// not read again, and write UTF-8 only.
    wxString writeArchive(const wxString& name, const std::string& xml)
    {
        const wxString path = dir.path() + "/" + name;
        wxFFileOutputStream file(path);
        wxZipOutputStream zip(file);
        zip.PutNextEntry("zivur.xml");
        zip.Write(xml.data(), xml.size());
        EXPECT_TRUE(zip.Close() && file.Close());
        return path;
    }

    /// The bytes as a document file of the name's kind, made here (".kadu" an archive, else
    /// base64), whatever they hold.
    wxString writeFile(const wxString& name, const std::string& bytes)
    {
        if (name.EndsWith(".kadu"))
            return writeArchive(name, bytes);
        const wxString path = dir.path() + "/" + name;
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.Write(wxBase64Encode(bytes.data(), bytes.size())));
        return path;
    }

    velDocument* open(const wxString& path)
    {
        return dynamic_cast<velDocument*>(manager->CreateDocument(path));
    }
};
