#include "velAccounting.h"

#include "velAccountingData.h"
#include "velInstance.h"
#include "velDocument.h"
#include "velFileFormat.h"
#include "velGlobals.h"
#include "velPageBase.h"
#include "velReport/velReportText.h"

#include <wx/log.h>
#include <wx/sstream.h>

namespace
{
wxString velMakeModuleFile(const wxString& nameTemplate)
{
    const wxString path = velCreateTempFile(nameTemplate);
    if (path.empty())
        wxLogError("%s", velTempFileError(nameTemplate));
    return path;
}
} // namespace

velAccounting::velAccounting(velDocument* document, bool forecast,
                             const velJrnServices& services)
    : m_document(document), m_forecast(forecast), m_openingBalanceDate(wxDateTime::UNow()),
      m_journal(services, document ? &document->getFileFormat().getDocument() : nullptr, forecast)
{
    m_dataFile = velMakeModuleFile(velTempPrefix + "data-XXXXXX.xml");
    m_styleFile = velMakeModuleFile(velTempPrefix + "style-XXXXXX.xsl");
    wxString style;
    if (!m_styleFile.empty() && readFile("style.xsl", style, true)
        && !velWriteUtf8File(m_styleFile, style))
        wxLogError("%s", velTempFileError(m_styleFile));
}

wxString velAccounting::getStylesheetInstruction() const
{
    return velStylesheetInstruction(m_styleFile.empty() ? wxString("style.xsl")
                                                        : velFileNameToUrl(m_styleFile));
}

wxXmlNode* velAccounting::getCurrentInstanceNode() const
{
    if (!m_document)
    {
        wxLogError("E267 Document invalide");
        return nullptr;
    }
    return velFindCurrentInstance(m_document->getFileFormat().getDocument(), m_forecast);
}

wxString velAccounting::getCurrentInstanceText() const
{
    const wxXmlNode* instance = getCurrentInstanceNode();
    return instance ? velInstanceText(*instance) : wxString();
}

void velAccounting::generate(bool force, const wxString& anchor)
{
    if (!force && !m_dataOutOfDate && anchor.empty())
        return;
    // TODO: the ledger, balance and statement fragments join the root when the ledgers and
    // the reference manager of the module are built; until then the document is the bare root.
    wxXmlDocument data;
    data.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "xbrl"));
    wxStringOutputStream out;
    data.Save(out, 2);
    if (!velWriteUtf8File(m_dataFile, out.GetString()))
    {
        wxLogError("%s", velTempFileError(m_dataFile));
        return;
    }
    m_dataOutOfDate = false;
}

void velAccounting::initJournal(bool force)
{
    // The posting marks the module out of date when it ends.
    m_journal.init(force, wxString());
}

bool velAccounting::integriteBilan()
{
    initJournal(true);
    return true;
}

void velAccounting::setShouldUpdate()
{
    m_journal.setShouldUpdate(true);
    m_dataOutOfDate = true;
    for (velPageBase* page : m_pages)
        page->m_shouldUpdate = true;
}
