#include "velReport/velReportBase.h"

#include "velAccounting.h"
#include "velAccountingData.h"
#include "velInstance.h"
#include "velDocument.h"
#include "velFileFormat.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velReport/velReportText.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "webview_chromium3.h"

#include <QTemporaryFile>
#include <wx/bookctrl.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sstream.h>

namespace
{
// One line of the page: a page's view scrolls its document, not its window.
const int velLineHeight = 40;
} // namespace

velReportBase::velReportBase(wxWindow* parent, bool forecast, const wxString& templateFile,
                             bool alwaysTempFile, const wxString& backend)
    : m_backend(backend), m_forecast(forecast)
{
    if (!templateFile.empty() || alwaysTempFile)
    {
        m_templateFile = templateFile;
        const wxString nameTemplate = velReportTempTemplate(templateFile);
        m_tempPath = velCreateTempFile(nameTemplate);
        if (m_tempPath.empty())
            wxLogError("%s", velTempFileError(nameTemplate));
    }

    m_webView = wxWebView::New(parent, wxID_ANY, "about:blank", wxDefaultPosition,
                               wxDefaultSize, backend, 0, wxASCII_STR(wxWebViewNameStr));
    if (!m_webView)
    {
        wxLogError("E262b Fenetre invalide");
        return;
    }
    // The page reads the stylesheet and data files beside it; no other page may.
    velAllowFileAccessFromFileUrls(m_webView);
    m_webView->Bind(wxEVT_WEBVIEW_LOADED, [self = m_self](wxWebViewEvent& event) {
        event.Skip();
        velReportBase* page = *self;
        if (!page || !page->m_printAfterLoad || !page->m_printArmed || !page->m_webView)
            return;
        const bool toPdf = page->m_printAfterLoad == 2;
        page->m_printAfterLoad = 0;
        page->m_webView->CallAfter([self, toPdf] {
            if (*self)
                (*self)->printNow(toPdf);
        });
    });

    if (velFrame* frame = velMainFrame())
        frame->registerPage(m_webView, this);
    else
        wxLogError("E262 Fenetre invalide");
}

velReportBase::~velReportBase()
{
    *m_self = nullptr;
    // The view may outlive the page in its notebook: it no longer leads to this page.
    if (velFrame* frame = velMainFrame(); frame && m_webView)
        frame->registerPage(m_webView, nullptr);
}

velAccounting* velReportBase::getAccounting() const
{
    velAccounting* module = getCompta(m_forecast); // logs when there is no main window
    if (!module && velMainFrame())
        wxLogMessage("%s", velTranslate("No accounting module is selected."));
    return module;
}

wxString velReportBase::pageAddress() const
{
    // Without its file the page has nothing to show; "file:///" alone would show the disk.
    return m_tempPath.empty() ? wxString() : velFileNameToUrl(m_tempPath);
}

bool velReportBase::loadTemplate()
{
    if (m_templateFile.empty())
    {
        wxLogError(wxS("Fichier template non définie"));
        return false;
    }
    const wxString path = velCurrentSystem.getModelSource() + m_templateFile;
    std::string bytes;
    velFileReading reading;
    {
        wxLogNull quiet; // reported below in our words
        reading = velReadFileBytes(path, bytes);
    }
    if (reading != velFileReading::ok)
    {
        wxLogMessage("%s", "Impossible de charger le rapport!!! Le template: " + path
                               + " est inacessible!");
        return false;
    }

    velReportValues values = velCurrentReportValues(getCurrentDocumentName(), m_forecast);
    velAccounting* module = getAccounting();
    if (module)
        values.instance = module->getCurrentInstanceText();
    // The page reads its own data: another page's narrowing or reload never reaches it.
    if (!dataFile().empty())
        values.dataFile = velFileNameToUrl(m_dataFile);
    m_content = velFillReportTemplate(velNormaliseLines(velDecodeText(bytes)), values);
    m_filledFor = velReportValuesKey();
    saveReport(module);
    return true;
}

void velReportBase::saveReport()
{
    saveReport(getAccounting());
}

void velReportBase::saveReport(velAccounting* module)
{
    if (module && !module->getStyleFile().empty())
        m_content.Replace("style.xsl", velFileNameToUrl(module->getStyleFile()));
    if (!velWriteUtf8File(m_tempPath, m_content))
        wxLogError("%s", velTempFileError(m_tempPath));
}

void velReportBase::fillInfos()
{
    wxXmlDocument document;
    {
        wxLogNull quiet; // reported below in our words
        wxStringInputStream in(m_content);
        document.Load(in, "UTF-8");
    }
    if (!document.GetRoot())
    {
        wxLogError("Document XML invalide");
        return;
    }
    wxStringOutputStream out;
    document.Save(out, 2);
    const wxString text = out.GetString();
    velAccounting* module =
        document.GetRoot()->GetName() == "xbrl" ? getAccounting() : nullptr;
    if (!module)
    {
        m_content = text;
        return;
    }
    const int end = text.Find('>');
    m_content = text.Left(end + 1) + "\n" + module->getStylesheetInstruction() + text.Mid(end + 1);
}

void velReportBase::update(const wxString& anchor)
{
    // An anchor narrows the page to it, as the search field's "Account..." does.
    if (!anchor.empty())
        setNarrowing(anchor, velNarrowing::Field);
    showData(!anchor.empty());
}

void velReportBase::setNarrowing(const wxString& filter, velNarrowing from)
{
    m_filter = filter;
    m_filterFrom = from;
}

void velReportBase::narrow(const wxString& filter, velNarrowing from)
{
    setNarrowing(filter, from);
    showData(true);
}

const wxString& velReportBase::dataFile()
{
    if (m_dataFile.empty() && !m_templateFile.empty())
    {
        QTemporaryFile file;
        setup1File(file, m_dataFile, "data-XXXXXX.xml");
    }
    return m_dataFile;
}

bool velReportBase::showData(bool asked)
{
    // A data file written anew (another filter than the last, or new figures) is shown anew.
    // So is a page whose files were missing and written again.
    const bool rewritten = writeData();
    refreshIfNeeded(false);
    const bool load = m_shouldUpdate.isStale() || asked || rewritten;
    m_shouldUpdate.shown();
    const wxString address = load ? pageAddress() : wxString();
    if (address.empty())
        return false;
    loadPage(address);
    return true;
}

bool velReportBase::writeData()
{
    velAccounting* module = getAccounting();
    bool written = ensureFiles(module);
    if (!module || m_templateFile.empty())
        return written;
    // Posting first marks every page whose figures it changes.
    module->ensurePosted();
    const wxString& path = dataFile();
    if (path.empty())
        return written;
    const wxString filter = (m_dataParts & ~unsigned(velDataStatements)) ? m_filter : wxString();
    if (m_dataWritten && !m_shouldUpdate.isStale() && filter == m_dataFilter &&
        wxFileExists(path))
        return written;
    if (!writePageData(*module, path, filter))
        return written;
    m_dataWritten = true;
    m_dataFilter = filter;
    return true;
}

bool velReportBase::writePageData(velAccounting& module, const wxString& path,
                                  const wxString& filter)
{
    return module.writeData(path, m_dataParts, filter);
}

bool velReportBase::ensureFiles(velAccounting* module)
{
    bool written = module && module->ensureFiles();
    // A page without a template (the journal's view) writes its file itself.
    if (!m_templateFile.empty() && !m_tempPath.empty() && !wxFileExists(m_tempPath))
    {
        refreshIfNeeded(true);
        written = true;
    }
    return written;
}

void velReportBase::refreshIfNeeded(bool force)
{
    // A template that cannot be read is not tried again until the page is stale again. One
    // filled for another period or enterprise (its heading) is filled and shown again.
    const bool filledForOther = !m_filledFor.empty() && m_filledFor != velReportValuesKey();
    if (force || m_templateStale || filledForOther)
    {
        loadTemplate();
        if (filledForOther)
            m_shouldUpdate.askAgain();
    }
    m_templateStale = false;
}

void velReportBase::loadPage(const wxString& address)
{
    if (!m_webView)
        return;
    if (velLoadPageAction(m_webView->GetCurrentURL()) == velPageLoad::load)
        m_webView->LoadURL(address);
    else
        m_webView->Reload();
}

bool velReportBase::initialize(const wxString& reportName)
{
    const wxXmlNode* root =
        m_document ? m_document->getFileFormat().getConfig().GetRoot() : nullptr;
    if (!root)
    {
        wxLogError("Impossible d'initialiser le rapport.");
        return false;
    }
    const wxString modelCode = velCurrentSystem.getModelCode();
    wxXmlNode* found = nullptr;
    for (const wxXmlNode* model = root->GetChildren(); model && !found; model = model->GetNext())
    {
        if (model->GetType() != wxXML_ELEMENT_NODE || model->GetName() != modelCode)
            continue;
        for (wxXmlNode* report = model->GetChildren(); report && !found;
             report = report->GetNext())
            if (report->GetType() == wxXML_ELEMENT_NODE && report->GetName() == reportName)
                found = report;
    }
    if (!found)
    {
        wxLogError("Impossible d'initialiser le rapport.");
        return false;
    }
    m_modelNode = found;
    wxString code;
    if (found->GetAttribute("code", &code))
        m_templateFile = code + ".xml";
    else
        wxLogError("%s", wxGetTranslation(wxS("Données corrompues: Attribut code introuvable")));
    return true;
}

void velReportBase::onTitleChange(const wxString&)
{
}

void velReportBase::zoom(bool)
{
}

void velReportBase::scroll(bool up)
{
    if (m_webView)
        m_webView->RunScript(wxString::Format("window.scrollBy(0, %d)",
                                              up ? -velLineHeight : velLineHeight));
}

void velReportBase::navigate(const wxString& direction)
{
    if (!m_webView)
        return;
    if (direction == "prec" && m_webView->CanGoBack())
        m_webView->GoBack();
    else if (direction == "suiv" && m_webView->CanGoForward())
        m_webView->GoForward();
}

void velReportBase::showCaption(const wxString& caption)
{
    if (velFrame* frame = velMainFrame(); frame && m_webView)
        frame->setPageText(m_webView, caption);
}

void velReportBase::setCaption(const wxString& caption)
{
    showCaption(caption);
    update(wxString());
}

void velReportBase::print(bool toPdf)
{
    if (!m_webView)
        return;
    if (!reloadIfStale())
    {
        printNow(toPdf);
        return;
    }
    m_printAfterLoad = toPdf ? 2 : 1;
    // The view's events come queued: the loads that ended before the reload was asked for
    // are not the reload's. Only those after this call's turn count.
    m_printArmed = false;
    m_webView->CallAfter([self = m_self] {
        if (*self)
            (*self)->m_printArmed = true;
    });
}

bool velReportBase::reloadIfStale()
{
    // A page without a template (the journal's view) shows no data of the module. The others
    // keep their narrowing: a page narrowed to an account stays so.
    return !m_templateFile.empty() && showData(false);
}

void velReportBase::printNow(bool toPdf)
{
    if (!m_webView)
        return;
    if (!toPdf)
        m_webView->Print();
    else if (auto* view = dynamic_cast<wxWebViewChromium*>(m_webView.get()))
        view->PrintToPdf();
}

void velReportBase::onPageSetup()
{
}

void velReportBase::cut()
{
    if (m_webView && m_webView->CanCut())
        m_webView->Cut();
}

void velReportBase::copy()
{
    if (m_webView && m_webView->CanCopy())
        m_webView->Copy();
}

void velReportBase::paste()
{
    if (m_webView && m_webView->CanPaste())
        m_webView->Paste();
}

void velReportBase::onSource()
{
    if (!m_webView)
        return;
    wxLogMessage("%s", m_webView->GetCurrentURL());
    wxLogMessage("%s", m_webView->GetPageSource());
}

void velReportBase::onDateChanged()
{
    // The data are written again from a ledger posted at the new date, with the page's
    // narrowing.
    update(wxString());
}

void velReportBase::onStartDateChanged()
{
    onDateChanged();
}

// Module page

velDeltaModule::velDeltaModule(const wxString& templateFile, wxWindow* parent)
    : velReportBase(parent, false, wxString(), false, wxWebViewBackendChromium)
{
    m_templateFile = templateFile;
}

void velDeltaModule::setCaption(const wxString&)
{
}

void velDeltaModule::onDateChanged()
{
}

void velDeltaModule::onStartDateChanged()
{
}

void velDeltaModule::update(const wxString&)
{
    if (m_webView)
        m_webView->Reload();
}

void velDeltaModule::registerModules(const wxString& name, const wxString& value)
{
    const auto it = m_modules.find(name);
    if (it != m_modules.end() && !it->second.empty())
        wxLogError("%s", "E283 " + name + wxS(" est déjà ajouté"));
    m_modules[name] = value;
}

wxString velDeltaModule::getModuleValue(const wxString& name) const
{
    const auto it = m_modules.find(name);
    return it == m_modules.end() ? wxString() : it->second;
}
