// Report pages in a main window under Xvfb: the filled template of the model folder rendered
// with the module's stylesheet and data, the statements page's anchors, and what happens when
// a template, a temporary file, a view or a module is missing.
#include "velReport/velReport.h"
#include "velReport/velReportBase.h"

#include "../core/velProgramFolder.h"
#include "velAUI/velAuiNotebook.h"
#include "velAnswerModal.h"
#include "velAccounting.h"
#include "velInstance.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGuiWait.h"
#include "velPeriodForTests.h"
#include "velReport/velReportText.h"
#include "velTestLog.h"
#include "webview_chromium3.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <unistd.h>

#include <memory>

namespace
{
// Template written as Liasse.xml under the model's folder; each @ word is replaced when the page
// fills it, and the tests look for the values of the fixture's scopes in the rendered text. The
// stylesheet reads the account lines through document(@data), so they reach the page only through
// the data attribute.
const char velLiasse[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="style.xsl"?>
<liasse data="export.xml" exercice="@currentYear" document="@instanceName">
<entreprise adresse="@enterpriseAddress" id="@enterpriseID">@enterprise</entreprise>
<periode>@date, @length mois</periode>
<instance>@instance</instance>
</liasse>
)";

// Each statement div is 1500 pixels high, so moving to the next anchor changes scrollY by more
// than 1000 pixels, which the anchor tests measure. The id "A 1" holds a blank, so its anchor
// shows in the address as "#A%201". The path instance/instance/@exercice expects @instance to be
// filled with an instance element, as the expected text "Exercice 2015 au" shows.
const char velStyle[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/liasse">
<html><head><title>Liasse <xsl:value-of select="@exercice"/></title></head>
<body style="font-family: sans-serif; margin: 20px">
<h1><xsl:value-of select="entreprise"/></h1>
<p>Adresse : <xsl:value-of select="entreprise/@adresse"/> -
 NINEA : <xsl:value-of select="entreprise/@id"/></p>
<p>Document : <xsl:value-of select="@document"/></p>
<p>Exercice <xsl:value-of select="instance/instance/@exercice"/> au
 <xsl:value-of select="periode"/></p>
<div id="BILAN" style="height: 1500px; background: #eef4ff"><h2>BILAN</h2>
<table border="1" cellpadding="4">
<xsl:for-each select="document(@data)/xbrl/line">
<tr><td><xsl:value-of select="@account"/></td><td><xsl:value-of select="."/></td></tr>
</xsl:for-each>
</table></div>
<div id="A 1" style="height: 1500px"><h2>A 1</h2></div>
<div id="TAFIRE" style="height: 1500px"><h2>TAFIRE</h2></div>
</body></html>
</xsl:template>
</xsl:stylesheet>
)";

// One open realisation instance of 2015; the filled @instanceName then reads as the document's
// file name, the exercise and "realisation" joined by '-', as in "Compta &
// <Co>.kadu-2015-realisation".
const char velDocumentXml[] =
    "<velmora><exercice><instances><prevision/><realisation>"
    "<instance exercice='2015' statut='ouvert'/>"
    "</realisation></instances></exercice></velmora>";

// Two account lines, 411 and 512; the tests wait for the first one's text to know the data file
// was read.
const char velData[] = "<xbrl><line account='411'>Client Zanzibar-7Q</line>"
                       "<line account='512'>Banque 1 250 000</line></xbrl>";

// Pages of the tests take the test's module, as they take the main window's in the program.
template <typename Page> class velTestPage : public Page
{
public:
    // The module comes first and every other argument is forwarded unchanged to the page's own
    // constructor, so one wrapper serves both page types.
    template <typename... Args>
    velTestPage(velAccounting* module, Args&&... args)
        : Page(std::forward<Args>(args)...), m_module(module)
    {
    }
    using Page::pageAddress;
    // True calls askAgain and false calls shown on the page's update state, so a test can mark the
    // page out of date without going through the module.
    void setOutOfDate(bool value)
    {
        if (value)
            this->m_shouldUpdate.askAgain();
        else
            this->m_shouldUpdate.shown();
    }
    // Reads the same state that setOutOfDate sets; the tests expect it false again once an
    // activation has reloaded the page.
    bool isOutOfDate() const { return this->m_shouldUpdate.isStale(); }

protected:
    // Returning the stored module replaces the lookup the page would otherwise make through the
    // main window.
    velAccounting* getAccounting() const override { return m_module; }
    // The page's data, as its module would give them.
    bool writePageData(velAccounting&, const wxString& path, const wxString&) override
    {
        // "wb" truncates the file, so each call leaves velData alone; the result is false when the
        // file cannot be opened or the write fails, and the other two arguments are ignored.
        wxFFile file(path, "wb");
        return file.IsOpened() && file.Write(wxString::FromUTF8(velData), wxConvUTF8);
    }

private:
    // Not owned: it points at the fixture's module, which outlives every page made in a test.
    velAccounting* m_module;
};

using velTestReport = velTestPage<velReport>;
using velTestReportBase = velTestPage<velReportBase>;

// Each test gets a catalogue of one model M whose template and stylesheet sit under
// M/default/en_US, a main window showing the document, and a module whose data file holds velData.
// Each value scope restores its global when the fixture is destroyed.
class velReportPages : public velProgramFolder
{
protected:
    // Gathers logged texts by level; the tests compare them with whole vectors and clear them
    // between steps.
    velTestLog log;
    // The temporary file names checked by the tests start with this prefix, then the process id
    // and the host tag.
    velValueScope<wxString> prefix{velTempPrefix, "tmp.norsalis-test."};
    // The "&" and "<" in these texts check that they are filled into the template as text and not
    // as markup.
    velValueScope<wxString> name{velTheEnterpriseName, "Fils & Co <SARL>"};
    velValueScope<wxString> address{velTheEnterpriseAddress, "Rue 10, Dakar"};
    velValueScope<wxString> id{velTheEnterpriseID, "SN-0042"};
    // The period of the filled template: exercise 2015, 12 months, ending 31 December 2015, shown
    // as "12 mois".
    velPeriodValueScope<wxString> year{&velPeriodValues::currentExercise, "2015"};
    velPeriodValueScope<int> months{&velPeriodValues::exerciseMonths, 12};
    velPeriodValueScope<wxDateTime> limit{&velPeriodValues::userLimitDate,
                                          wxDateTime(31, wxDateTime::Dec, 2015)};
    // The manager is owned here, while the frame is destroyed through Destroy in TearDown.
    std::unique_ptr<velDocManager> manager;
    velDocument document;
    velFrame* frame = nullptr;
    velAuiNotebook* notebook = nullptr; // the main window's own
    // Reset last in TearDown, after the frame has gone.
    std::unique_ptr<velAccounting> module;

    // Order matters: the catalogue and template files must exist before initReferentiels reads
    // them, and velCurrentSystem selects plan P and model M so that templates are found under M/.
    void SetUp() override
    {
        velProgramFolder::SetUp();
        // Registered before any page makes its web view, so the backend names passed to the pages
        // can be resolved.
        velRegisterWebViewBackends();
        writeCatalogue("<referentiels><referentiel code='O' name='OHADA' avalaible='true'>"
                       "<plan code='P' name='Plan' avalaible='true'>"
                       "<model code='M' name='Model' src='M/' avalaible='true'/></plan>"
                       "</referentiel></referentiels>");
        writeInstance("M/default/en_US/Liasse.xml", velLiasse);
        writeInstance("M/default/en_US/style.xsl", velStyle);
        initReferentiels();
        velCurrentSystem = velSystem("P", "M");

        // The file name holds "&" and "<" so that the instance name filled into the template
        // checks the same escaping as the enterprise texts.
        document.getFileFormat().loadXmlText(velDocumentXml);
        document.SetFilename(dir.path() + "/Compta & <Co>.kadu");
        manager = std::make_unique<velDocManager>();
        frame = new velFrame(manager.get(), nullptr, wxID_ANY, "Norsalis", wxDefaultPosition,
                             wxSize(1000, 700));
        frame->setDocument(&document);
        // Pages made without a test module find their module through the top window; the last test
        // swaps it to check that path.
        wxTheApp->SetTopWindow(frame);
        notebook = frame->getNotebook();
        frame->Show();

        module = std::make_unique<velAccounting>(false, nullptr, &document);
        // The module's data, as its statements would give them; the data are now up to date.
        module->generate(true, wxString());
        // The model has no statement tables: the data is written without their lines.
        const std::vector<wxString> missingTables = {
            wxS("Erreur n°2782a Impossible d'accéder à la base de donnée des bilans"),
            wxS("Erreur n°2782b au noeud des immobilisations"),
            wxS("Erreur n°2782b au noeud des immobilisations"),
            wxS("Erreur n°2782c au noeud des amortissements")};
        // The model has no statement tables, so generate logs these four errors in this order, one
        // of them twice; EXPECT lets setup go on when the messages change.
        EXPECT_EQ(log.texts(wxLOG_Error), missingTables);
        // Cleared so that each test starts with no logged texts.
        log.clear();
        // Overwrites what generate wrote with the two account lines; ASSERT stops the test when
        // the file cannot be written.
        ASSERT_TRUE(velWriteTestData(module->getDataFile(), velData));
    }

    void TearDown() override
    {
        // The document is detached and the top window cleared before the frame goes, so neither
        // points at a destroyed window.
        frame->setDocument(nullptr);
        wxTheApp->SetTopWindow(nullptr);
        // Destroy deletes the frame only when pending events are processed, which the 50 ms of
        // events below allow before the module is reset.
        frame->Destroy();
        velRunFor(50);
        module.reset();
    }

    // Same writing as writePageData, for files the fixture names itself.
    static bool velWriteTestData(const wxString& path, const char* xml)
    {
        wxFFile file(path, "wb");
        return file.IsOpened() && file.Write(wxString::FromUTF8(xml), wxConvUTF8);
    }

    /// Adds the page's view to the notebook, as the main window shows a page.
    void show(velReportBase& page, const wxString& caption)
    {
        // An ASSERT in this helper returns only from show; the calling test goes on, so the
        // following checks fail instead.
        ASSERT_NE(page.getWebView(), nullptr);
        // Added under a placeholder text and selected; setCaption then renames the tab, and the
        // tests show that the part of the caption before " - " is the anchor the view moves to.
        notebook->AddPage(page.getWebView(), "new", true);
        page.setCaption(caption);
    }

    static bool showsText(velReportBase& page, const wxString& text)
    {
        // Polls the view's text while events run; the result is false if the text never appears
        // before the wait ends.
        return velRunUntil([&] { return page.getWebView()->GetPageText().Contains(text); });
    }

    /// The page's vertical scroll position, read through its title.
    static long scrollTop(velReportBase& page)
    {
        // The script's result is not returned, so scrollY is written into the page title and read
        // back from there.
        wxWebView* view = page.getWebView();
        view->RunScript("document.title = 'y=' + Math.round(window.scrollY)");
        long y = -1;
        // y stays -1 when no number can be read within 5 seconds.
        velRunUntil([&] { return view->GetCurrentTitle().AfterFirst('=').ToLong(&y); }, 5000);
        // The title is emptied and awaited so that a later read cannot pick up this value.
        view->RunScript("document.title = ''");
        velRunUntil([&] { return view->GetCurrentTitle().empty(); }, 5000);
        return y;
    }

    /// The scroll position once it has passed `y`, or the last one read after ten seconds: the
    /// view may scroll to an anchor some time after its address changed.
    static long scrollTopBeyond(velReportBase& page, long y)
    {
        // Polls every 50 ms; e.g. with y = 1000 it returns the first top above 1000, or the last
        // one read once 10 seconds have passed.
        wxStopWatch watch;
        long top = scrollTop(page);
        while (top <= y && watch.Time() < 10000)
        {
            velRunFor(50);
            top = scrollTop(page);
        }
        return top;
    }
};

// Relies on velTestReport: a statements page given the fixture's module, filled from Liasse.xml.
TEST_F(velReportPages, ShowsTheFilledStatementsAtTheChosenAnchor)
{
    velTestReport page(module.get(), notebook, &document, false);
    ASSERT_FALSE(page.getTempPath().empty());
    // The temporary name is the prefix, the process id, the host tag and then the template's base
    // name with a dash.
    EXPECT_TRUE(wxFileName(page.getTempPath()).GetFullName().StartsWith(
        wxString::Format("tmp.norsalis-test.%ld.%s.Liasse-", long(getpid()), velHostTag())));
    // The main window finds the page from its web view.
    EXPECT_EQ(frame->getPage(page.getWebView()), &page);

    show(page, "BILAN - Bilan");
    EXPECT_EQ(notebook->GetPageText(0), "BILAN - Bilan");
    ASSERT_TRUE(showsText(page, "Zanzibar-7Q")) << page.getWebView()->GetPageText();
    const wxString text = page.getWebView()->GetPageText();
    // Texts of the user come through as text, "&" and "<" included.
    EXPECT_TRUE(text.Contains("Fils & Co <SARL>")) << text;
    EXPECT_TRUE(text.Contains("Rue 10, Dakar - NINEA : SN-0042")) << text;
    EXPECT_TRUE(text.Contains("Compta & <Co>.kadu-2015-realisation")) << text;
    EXPECT_TRUE(text.Contains("Exercice 2015 au")) << text;
    EXPECT_TRUE(text.Contains("12 mois")) << text;
    // "BILAN", the caption's part before " - ", becomes the address fragment.
    EXPECT_EQ(page.getWebView()->GetCurrentURL(), page.pageAddress() + "#BILAN");
    EXPECT_FALSE(page.isOutOfDate());
    // When VEL_SCREENSHOT names a file, the whole screen is saved there with ImageMagick's import
    // once the page has had 500 ms to draw.
    if (const char* shot = wxGetenv("VEL_SCREENSHOT"))
    {
        velRunFor(500);
        wxExecute(wxString("import -window root ") + shot, wxEXEC_SYNC);
    }

    // Another statement of the same file: the view moves to its anchor.
    const long top = scrollTop(page);
    page.setCaption("A 1 - Immobilisations");
    ASSERT_TRUE(velRunUntil([&] {
        return page.getWebView()->GetCurrentURL() == page.pageAddress() + "#A%201";
    }));
    EXPECT_GT(scrollTopBeyond(page, top + 1000), top + 1000);

    // The statement already shown, with nothing out of date: nothing is loaded.
    page.getWebView()->RunScript("window.loadedAgain = false; document.title = 'kept'");
    ASSERT_TRUE(velRunUntil([&] { return page.getWebView()->GetCurrentTitle() == "kept"; }));
    page.setCaption("A 1 - Immobilisations");
    velRunFor(300);
    // Still "kept" after 300 ms means the same caption, with nothing out of date, loaded nothing.
    EXPECT_EQ(page.getWebView()->GetCurrentTitle(), "kept");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velReportPages, AnOutOfDatePageReloadsThenShowsTheNewStatement)
{
    velTestReport page(module.get(), notebook, &document, false);
    // Registered so that the module's setShouldUpdate marks this page as well.
    module->addPage(&page);
    show(page, "BILAN - Bilan");
    ASSERT_TRUE(showsText(page, "Fils & Co"));

    // The end date changed: the template is filled again and the module marks its pages.
    velValueScope<wxString> renamed(velTheEnterpriseName, "Beta SA");
    // Marks the template for refilling; setShouldUpdate then makes the page out of date.
    page.setTemplateStale(true);
    module->setShouldUpdate();
    ASSERT_TRUE(page.isOutOfDate());

    // A new caption on an out-of-date page reloads the refilled file and then moves to the
    // caption's anchor.
    page.setCaption("TAFIRE - Tableau financier");
    ASSERT_TRUE(showsText(page, "Beta SA"));
    ASSERT_TRUE(velRunUntil([&] {
        return page.getWebView()->GetCurrentURL() == page.pageAddress() + "#TAFIRE";
    }));
    // TAFIRE's div starts below two 1500-pixel divs, so its anchor lies past 2000 pixels.
    EXPECT_GT(scrollTopBeyond(page, 2000), 2000);
    EXPECT_FALSE(page.isOutOfDate());
}

// A base page given gl.xml by name, with an XHTML template written for it here.
TEST_F(velReportPages, TheBasePageLoadsItsFileOnceThenReloads)
{
    writeInstance("M/default/en_US/gl.xml",
                  "<html xmlns='http://www.w3.org/1999/xhtml'><head><title>GL</title></head>"
                  "<body><p>@enterprise</p></body></html>");
    velTestReportBase page(module.get(), notebook, false, "gl.xml", false,
                           wxString(wxWebViewBackendChromium));
    show(page, "Grand livre");
    ASSERT_TRUE(showsText(page, "Fils & Co"));
    // A base page is loaded without any anchor.
    EXPECT_EQ(page.getWebView()->GetCurrentURL(), page.pageAddress());

    // Nothing out of date: a second activation changes nothing in the view.
    page.getWebView()->RunScript("document.title = 'kept'");
    ASSERT_TRUE(velRunUntil([&] { return page.getWebView()->GetCurrentTitle() == "kept"; }));
    page.setCaption("Grand livre");
    velRunFor(300);
    EXPECT_EQ(page.getWebView()->GetCurrentTitle(), "kept");

    // Out of date and stale: the file is written again and the view reloads it.
    velValueScope<wxString> renamed(velTheEnterpriseName, "Gamma");
    page.setTemplateStale(true);
    page.setOutOfDate(true);
    page.setCaption("Grand livre");
    ASSERT_TRUE(showsText(page, "Gamma"));
}

// balance.xml is never written, so loading fails.
TEST_F(velReportPages, AMissingTemplateIsReportedOnceAndLeavesThePage)
{
    velTestReportBase page(module.get(), notebook, false, "balance.xml", false,
                           wxString(wxWebViewBackendChromium));
    show(page, "Balance");
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{"Impossible de charger le rapport!!! Le template: "
                                    "M/default/en_US/balance.xml est inacessible!"});
    // After the failure the template is not marked stale, so later activations do not retry.
    EXPECT_FALSE(page.isTemplateStale());
    page.setCaption("Balance"); // not stale: not tried again
    EXPECT_EQ(log.texts(wxLOG_Message).size(), 1u);

    // With no template name at all, loadTemplate fails with an error instead of a message.
    page.setTemplateFile(wxString());
    EXPECT_FALSE(page.loadTemplate());
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{wxS("Fichier template non définie")});
}

// The prefix names a folder that does not exist, so the temporary file cannot be made.
TEST_F(velReportPages, WithoutATemporaryFileNothingIsLoaded)
{
    velValueScope<wxString> badPrefix(velTempPrefix, "no such folder/tmp.");
    velTestReport page(module.get(), notebook, &document, false);
    // An empty temporary path is the sign that the file could not be created; the error names the
    // file's name pattern.
    EXPECT_TRUE(page.getTempPath().empty());
    EXPECT_EQ(log.texts(wxLOG_Error).front(),
              wxString::Format("Impossible d'ouvrir le fichier temporaire. Fichier: "
                               "no such folder/tmp.%ld.%s.Liasse-XXXXXX.xml",
                               long(getpid()), velHostTag()));
    show(page, "BILAN - Bilan");
    page.update("BILAN");
    velRunFor(300);
    // Without a file the view never leaves its blank address, whether it is activated or updated.
    EXPECT_EQ(page.getWebView()->GetCurrentURL(), "about:blank");
}

// An unknown backend name gives no view.
TEST_F(velReportPages, AViewThatCannotBeMadeBreaksNothing)
{
    velTestReportBase page(module.get(), notebook, false, "gl.xml", false, "noSuchBackEnd");
    EXPECT_EQ(page.getWebView(), nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E262b Fenetre invalide"});
    // Each of these calls must return without touching the null view; the test passes when none of
    // them crashes.
    page.setCaption("Grand livre");
    page.update("BILAN");
    page.navigate("prec");
    page.print(true);
    page.scroll(true);
    page.onSource();
    page.onDateChanged();
}

// Uses a plain velReport with no test module, so the page must find its module through the top
// window.
TEST_F(velReportPages, WithoutMainWindowOrModuleThePageOnlyLogs)
{
    // The top window is not a velFrame, so every lookup of the main window fails.
    auto* other = new wxFrame(nullptr, wxID_ANY, "not the main window");
    wxTheApp->SetTopWindow(other);
    {
        velReport page(notebook, &document, false); // takes its module from the main window
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E262 Fenetre invalide"});
        log.clear();
        show(page, "BILAN - Bilan");
        page.onDateChanged();
        EXPECT_FALSE(log.texts(wxLOG_Error).empty());
        // Either text is accepted for each error the page logs when the main window cannot be
        // found.
        for (const wxString& text : log.texts(wxLOG_Error))
            EXPECT_TRUE(text == "E262 Fenetre invalide"
                        || text == "Impossible d'accder  VelFrame. Erreur n 85647")
                << text;
    }
    // The top window is restored before the other frame is destroyed, so it never points at a
    // deleted window.
    wxTheApp->SetTopWindow(frame);
    other->Destroy();

    // The main window without a forecast module: noted, nothing else.
    log.clear();
    // The third argument set to true asks for the forecast module, which this main window lacks;
    // the page logs a message and no error.
    velReport forecast(notebook, &document, true);
    show(forecast, "BILAN - Bilan");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_FALSE(log.texts(wxLOG_Message).empty());
    EXPECT_EQ(log.texts(wxLOG_Message).front(), "No accounting module is selected.");
}

TEST_F(velReportPages, ShowsItsAddressAndSource)
{
    velTestReport page(module.get(), notebook, &document, false);
    show(page, "BILAN - Bilan");
    ASSERT_TRUE(showsText(page, "Zanzibar"));
    ASSERT_TRUE(velRunUntil([&] { return !page.getWebView()->GetPageSource().empty(); }));
    log.clear();
    // Two messages: the view's address with its anchor, then the page source, which holds the
    // filled liasse XML rather than HTML.
    page.onSource();
    const std::vector<wxString> messages = log.texts(wxLOG_Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], page.pageAddress() + "#BILAN");
    EXPECT_TRUE(messages[1].Contains("<liasse")) << messages[1];

    // "suiv" with nothing ahead and an unknown word both leave the address unchanged.
    page.navigate("suiv"); // nothing ahead
    page.navigate("other");
    EXPECT_EQ(page.getWebView()->GetCurrentURL(), page.pageAddress() + "#BILAN");
}

// A journal view: no template name, and the fifth argument set to true.
TEST_F(velReportPages, TheJournalViewAsksWhereToPutItsPdf)
{
    velTestReportBase page(module.get(), notebook, false, wxString(), true,
                           wxString(wxWebViewBackendIE));
    // With no template name, nothing comes between the host tag and the dash.
    EXPECT_TRUE(wxFileName(page.getTempPath()).GetFullName().StartsWith(
        wxString::Format("tmp.norsalis-test.%ld.%s.-", long(getpid()), velHostTag())));
    ASSERT_NE(page.getWebView(), nullptr);
    // The IE backend name gives a view of class velWebViewIE.
    EXPECT_EQ(page.getWebView()->GetClassInfo()->GetClassName(), wxString("velWebViewIE"));
    ASSERT_TRUE(velRunUntil([&] { return page.getWebView()->GetNativeBackend() != nullptr; }));
    velDialogHook hook;
    bool asked = false;
    // Cancelling the PDF file dialog must leave no file and no message.
    const velAnswerModal<wxFileDialog> cancel([&](wxFileDialog*) {
        asked = true;
        return int(wxID_CANCEL);
    });
    hook.AddExpectation(cancel);
    page.print(true);
    ASSERT_TRUE(velRunUntil([&] { return asked; }, 10000));
    hook.CheckUnmetExpectations();
    velRunFor(300);
    EXPECT_TRUE(log.texts(wxLOG_Message).empty()); // cancelled: no file, no message
}

// initialize needs both a document and the model's configuration; each failure logs the same
// error.
TEST_F(velReportPages, FindsItsTemplateInTheModelConfiguration)
{
    velTestReportBase page(module.get(), notebook, false, "gl.xml", false,
                           wxString(wxWebViewBackendChromium));
    EXPECT_FALSE(page.initialize("bilan")); // no document
    page.setDocument(&document);
    EXPECT_FALSE(page.initialize("bilan")); // no model configuration
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>(2, "Impossible d'initialiser le rapport."));

    log.clear();
    // Only the node under the model's code M counts, so the "Wrong" code under N is never used.
    writeInstance("M/default/en_US/conf.xml",
                  "<conf><N><bilan code='Wrong'/></N><M><sig/><bilan code='Liasse'/>"
                  "<tafire/></M></conf>");
    document.getFileFormat().loadConfig();
    ASSERT_TRUE(page.initialize("bilan"));
    EXPECT_EQ(page.getTemplateFile(), "Liasse.xml");
    ASSERT_NE(page.getModelNode(), nullptr);
    EXPECT_EQ(page.getModelNode()->GetName(), "bilan");

    // A node without a code logs an error yet returns true and keeps the previous template.
    EXPECT_TRUE(page.initialize("tafire")); // no code: the template stays
    EXPECT_EQ(page.getTemplateFile(), "Liasse.xml");
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxS("Données corrompues: Attribut code introuvable")});
    // A node absent from the model's configuration makes initialize return false.
    EXPECT_FALSE(page.initialize("missing"));
}

// fillInfos parses the content and writes it again with an XML declaration, double quotes and
// two-space indents.
TEST_F(velReportPages, PutsTheStylesheetIntoStatementsData)
{
    velTestReportBase page(module.get(), notebook, false, "gl.xml", false,
                           wxString(wxWebViewBackendChromium));
    // Only an xbrl root also gets the module's stylesheet instruction.
    page.setContent("<xbrl a='1'><x/></xbrl>");
    page.fillInfos();
    EXPECT_EQ(page.getContent(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     + module->getStylesheetInstruction()
                                     + "\n<xbrl a=\"1\">\n  <x/>\n</xbrl>\n");
    page.setContent("<other/>");
    page.fillInfos();
    EXPECT_EQ(page.getContent(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<other/>\n");
    // Text that does not parse stays as it was and logs one error.
    page.setContent("not xml <");
    page.fillInfos();
    EXPECT_EQ(page.getContent(), "not xml <");
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"Document XML invalide"});
}

// A module page is given a template name but makes no temporary file.
TEST_F(velReportPages, TheModulePageKeepsNamedModules)
{
    velDeltaModule page("delta.xml", notebook);
    EXPECT_EQ(page.getTemplateFile(), "delta.xml");
    EXPECT_TRUE(page.getTempPath().empty());
    page.registerModules("ventes", "");
    // Replacing an empty value logs nothing.
    page.registerModules("ventes", "v1"); // an empty value is replaced silently
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    // A second non-empty value logs E283 yet still replaces the first, as getModuleValue shows.
    page.registerModules("ventes", "v2");
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{wxS("E283 ventes est déjà ajouté")});
    EXPECT_EQ(page.getModuleValue("ventes"), "v2");
}
} // namespace
