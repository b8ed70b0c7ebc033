// The web view on our browser layer, in real windows: loads and their events, history, local
// report files with their stylesheet and data, scripts, zoom and print to PDF.
#include "velAnswerModal.h"
#include "webview_chromium3.h"

#include "velAssertScope.h"
#include "velGuiWait.h"
#include "velReport/velReportText.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace
{
struct velSeenEvent
{
    wxEventType type;
    wxString url;
    int kind;
    wxString text;
};

const char* velEventName(wxEventType type)
{
    if (type == wxEVT_WEBVIEW_NAVIGATING)
        return "NAVIGATING";
    if (type == wxEVT_WEBVIEW_NAVIGATED)
        return "NAVIGATED";
    if (type == wxEVT_WEBVIEW_LOADED)
        return "LOADED";
    if (type == wxEVT_WEBVIEW_ERROR)
        return "ERROR";
    if (type == wxEVT_WEBVIEW_TITLE_CHANGED)
        return "TITLE_CHANGED";
    if (type == wxEVT_WEBVIEW_NEWWINDOW)
        return "NEWWINDOW";
    return "?";
}

// A frame holding one view of a registered back-end; records the view's events as its parent
// sees them.
class velViewFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        velRegisterWebViewBackends();
        m_frame = new wxFrame(nullptr, wxID_ANY, "web view test", wxDefaultPosition,
                              wxSize(900, 700));
        m_frame->Show();
        makeView(wxWebViewBackendChromium);
    }

    void TearDown() override
    {
        m_frame->Destroy();
        velRunFor(50);
    }

    void makeView(const char* backend)
    {
        if (m_view)
            m_view->Destroy();
        m_view = wxWebView::New(m_frame, wxID_ANY, "about:blank", wxDefaultPosition,
                                m_frame->GetClientSize(), backend);
        ASSERT_NE(m_view, nullptr);
        m_frame->Layout();
        // Events climb to the parent: the frame sees them as the main window would.
        for (const auto& type : {wxEVT_WEBVIEW_NAVIGATING, wxEVT_WEBVIEW_NAVIGATED,
                                 wxEVT_WEBVIEW_LOADED, wxEVT_WEBVIEW_ERROR,
                                 wxEVT_WEBVIEW_TITLE_CHANGED, wxEVT_WEBVIEW_NEWWINDOW})
            m_frame->Bind(type, [this](wxWebViewEvent& event) {
                // The handler is bound on the frame, yet it checks that each event came from the
                // current view and carries that view's id. m_view is read when the event arrives,
                // so after makeView replaces the view the checks apply to the new one.
                EXPECT_EQ(event.GetEventObject(), m_view);
                EXPECT_EQ(event.GetId(), m_view->GetId());
                m_events.push_back(
                    {event.GetEventType(), event.GetURL(), event.GetInt(), event.GetString()});
            });
        // The first page, "about:blank", has loaded once it is in the history.
        ASSERT_TRUE(velRunUntil([this] { return loadedCount() > 0; }));
        // Dropping the start-up events means loadEvents() and loadedCount() see only what the test
        // itself triggers.
        m_events.clear();
    }

    // Counts the LOADED events recorded so far. KeepsItsOwnHistory clears the list before two
    // GoBack calls, so the count reads 1 after the first and 2 after the second.
    int loadedCount() const
    {
        int count = 0;
        for (const auto& e : m_events)
            count += e.type == wxEVT_WEBVIEW_LOADED;
        return count;
    }

    /// Loads the address and waits for its LOADED or ERROR event.
    bool load(const wxString& url)
    {
        // Clearing before LoadURL keeps a LOADED or ERROR left from an earlier page from ending
        // the wait early.
        m_events.clear();
        m_view->LoadURL(url);
        // The result is velRunUntil's: true once any LOADED or ERROR has been recorded. An ERROR
        // also counts as finished, so tests that need success check the events themselves.
        return velRunUntil([&] {
            for (const auto& e : m_events)
                if (e.type == wxEVT_WEBVIEW_LOADED || e.type == wxEVT_WEBVIEW_ERROR)
                    return true;
            return false;
        });
    }

    // Builds "NAME url" strings and leaves out TITLE_CHANGED so that only the load sequence
    // remains. A clean load of u gives {"NAVIGATING u", "NAVIGATED u", "LOADED u"}.
    std::vector<wxString> loadEvents() const
    {
        std::vector<wxString> names;
        for (const auto& e : m_events)
            if (e.type != wxEVT_WEBVIEW_TITLE_CHANGED)
                names.push_back(wxString(velEventName(e.type)) + " " + e.url);
        return names;
    }

    // True once any TITLE_CHANGED event carried exactly this title. The title arrives after the
    // load, so tests wait on this to stay in step with the engine.
    bool titled(const wxString& title) const
    {
        for (const auto& e : m_events)
            if (e.type == wxEVT_WEBVIEW_TITLE_CHANGED && e.text == title)
                return true;
        return false;
    }

    // Null whenever the view is not a wxWebViewChromium. The PDF helpers and the context-menu test
    // reach the view's extra members through it.
    wxWebViewChromium* chromium() const { return dynamic_cast<wxWebViewChromium*>(m_view); }

    velScratchDir m_dir;
    wxFrame* m_frame = nullptr;
    wxWebView* m_view = nullptr;
    std::vector<velSeenEvent> m_events;
};

// Wraps the title and body in a minimal page, with both inserted unescaped. For example,
// velPage("A") gives "<html><head><title>A</title></head><body></body></html>".
std::string velPage(const char* title, const char* body = "")
{
    return std::string("<html><head><title>") + title + "</title></head><body>" + body
           + "</body></html>";
}

// A report as the program makes one: an XML page whose stylesheet reads the data file beside
// it; the folder's name holds a blank, "#" and "%".
const char velReportXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="style.xsl"?>
<report data="data.xml"><title>Bilan de test</title></report>
)";
// Turns the report element into HTML: its title goes into both <title> and <h1>. Then
// document(@data) reads the file named by the data attribute, and each of its line elements
// becomes one table row holding the account attribute and the line's text.
const char velReportXsl[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/report">
<html><head><title><xsl:value-of select="title"/></title></head>
<body style="font-family: sans-serif">
<h1><xsl:value-of select="title"/></h1>
<table border="1" style="background: #ffd0d0">
<xsl:for-each select="document(@data)/data/line">
<tr><td><xsl:value-of select="@account"/></td><td><xsl:value-of select="."/></td></tr>
</xsl:for-each>
</table>
</body></html>
</xsl:template>
</xsl:stylesheet>
)";
// The two line texts appear only in this file, so finding one in the page text shows that the
// stylesheet really read it.
const char velReportData[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<data><line account="411">Client Zanzibar-7Q</line><line account="512">Banque 1 250 000</line></data>
)";

TEST_F(velViewFixture, OneLoadRaisesItsEventsInOrder)
{
    // The file name holds a blank, so the encoded URL from velFileNameToUrl must match the events'
    // URLs and GetCurrentURL character for character.
    const wxString url = velFileNameToUrl(m_dir.write("a page.html", velPage("Page A")));
    ASSERT_TRUE(load(url));
    // The engine names the page after its load.
    ASSERT_TRUE(velRunUntil([&] { return titled("Page A"); }));
    EXPECT_EQ(m_view->GetCurrentTitle(), "Page A");
    // Exactly these three events, all with the same URL, with nothing before, between or after
    // them apart from titles.
    const std::vector<wxString> expected = {"NAVIGATING " + url, "NAVIGATED " + url,
                                            "LOADED " + url};
    EXPECT_EQ(loadEvents(), expected);
    EXPECT_EQ(m_view->GetCurrentURL(), url);

    for (const auto& e : m_events)
    {
        if (e.type == wxEVT_WEBVIEW_TITLE_CHANGED)
        {
            EXPECT_TRUE(e.url.empty()) << e.url;
        }
    }
    // Once LOADED has been seen, the view no longer reports itself busy.
    EXPECT_FALSE(m_view->IsBusy());
    ASSERT_TRUE(velRunUntil([&] { return m_view->GetPageSource().Contains("<title>Page A"); }));
}

TEST_F(velViewFixture, AMissingFileRaisesTheErrorEventOnly)
{
    const wxString url = velFileNameToUrl(m_dir.path() + "/missing.html");
    // Taken before the load, so the check at the end shows that the failed load added no history
    // entry.
    const size_t entries = m_view->GetBackwardHistory().size();
    ASSERT_TRUE(load(url));
    // The extra 200 ms give any late LOADED event time to arrive before the checks that none did.
    velRunFor(200);
    ASSERT_FALSE(m_events.empty());
    const velSeenEvent& last = m_events.back();
    EXPECT_EQ(last.type, wxEVT_WEBVIEW_ERROR) << velEventName(last.type);
    EXPECT_EQ(last.url, url);
    // kind holds GetInt(), which for an ERROR event is the navigation error code; a missing file
    // must give NOT_FOUND. A non-empty text means the engine supplied a message.
    EXPECT_EQ(last.kind, wxWEBVIEW_NAV_ERR_NOT_FOUND);
    EXPECT_FALSE(last.text.empty());
    EXPECT_EQ(loadedCount(), 0);
    EXPECT_EQ(m_view->GetBackwardHistory().size(), entries);
    EXPECT_FALSE(m_view->CanGoBack());
}

TEST_F(velViewFixture, KeepsItsOwnHistory)
{
    // Emptied first so that the about:blank load made by makeView is not an entry to go back to.
    m_view->ClearHistory();
    std::vector<wxString> urls;
    for (const char* name : {"A", "B", "C", "D"})
        urls.push_back(velFileNameToUrl(m_dir.write(wxString(name) + ".html", velPage(name))));
    // A fresh history cannot go back: "prec" on a new page does nothing.
    EXPECT_FALSE(m_view->CanGoBack());
    // Each page's title comes after its load: waiting for it keeps the test in step.
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(load(urls[i]));
        // For i = 0, 1, 2 the awaited titles are "A", "B" and "C", the names velPage gave the
        // pages.
        ASSERT_TRUE(velRunUntil([&] { return titled(wxString(wxUniChar('A' + i))); }));
    }
    ASSERT_TRUE(m_view->CanGoBack());

    // Cleared so that loadedCount counts only the loads made by the two GoBack calls.
    m_events.clear();
    m_view->GoBack();
    ASSERT_TRUE(velRunUntil([&] { return loadedCount() == 1; }));
    m_view->GoBack();
    ASSERT_TRUE(velRunUntil([&] { return loadedCount() == 2; }));
    // After loading A, B and C and going back twice, the view is on A, with B and C as the two
    // forward entries.
    EXPECT_EQ(m_view->GetCurrentURL(), urls[0]);
    EXPECT_FALSE(m_view->CanGoBack());
    EXPECT_TRUE(m_view->CanGoForward());
    EXPECT_EQ(m_view->GetForwardHistory().size(), 2u);

    // Loading D from A discards the forward entries B and C. The backward history then holds A
    // alone, still with its title.
    ASSERT_TRUE(load(urls[3]));
    const auto back = m_view->GetBackwardHistory();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->GetUrl(), urls[0]);
    EXPECT_EQ(back[0]->GetTitle(), "A");
    EXPECT_TRUE(m_view->GetForwardHistory().empty());
    EXPECT_FALSE(m_view->CanGoForward());

    // With history off, CanGoBack is false even though A was loaded earlier. Loading B adds no
    // entry, so once history is enabled again the back list still has the single entry A.
    m_view->EnableHistory(false);
    EXPECT_FALSE(m_view->CanGoBack());
    ASSERT_TRUE(load(urls[1]));
    m_view->EnableHistory(true);
    EXPECT_EQ(m_view->GetBackwardHistory().size(), 1u);
}

TEST_F(velViewFixture, RendersAReportWithItsStylesheetAndData)
{
    // A blank, "#" and "%" all need percent-encoding in a file URL. The stylesheet's relative href
    // and document(@data) are resolved against that encoded address.
    const wxString folder = "report #1 100%";
    const wxString page = m_dir.write(folder + "/report.xml", velReportXml);
    m_dir.write(folder + "/style.xsl", velReportXsl);
    m_dir.write(folder + "/data.xml", velReportData);
    // Called before the load; without it the stylesheet cannot read data.xml, as the next test
    // shows.
    velAllowFileAccessFromFileUrls(m_view);

    ASSERT_TRUE(load(velFileNameToUrl(page)));
    // load cleared the list first, so exactly one LOADED means the XML page with its stylesheet
    // counts as a single load.
    EXPECT_EQ(loadedCount(), 1);
    // The text is only in the data file: the stylesheet read it into the page.
    ASSERT_TRUE(velRunUntil([&] { return m_view->GetPageText().Contains("Zanzibar-7Q"); }))
        << m_view->GetPageText();
    EXPECT_TRUE(m_view->GetPageText().Contains("Bilan de test"));
}

TEST_F(velViewFixture, RemotePagesGetNoLocalFileAccess)
{
    // Without the report's permission, the stylesheet cannot read the data beside it.
    const wxString page = m_dir.write("r/report.xml", velReportXml);
    m_dir.write("r/style.xsl", velReportXsl);
    m_dir.write("r/data.xml", velReportData);
    // The same three files as before, but velAllowFileAccessFromFileUrls is not called on the
    // view.
    ASSERT_TRUE(load(velFileNameToUrl(page)));
    // The absence of text cannot be waited for, so a fixed 500 ms stands in for the time a
    // rendering would take.
    velRunFor(500);
    EXPECT_FALSE(m_view->GetPageText().Contains("Zanzibar-7Q"));
}

TEST_F(velViewFixture, RunsScriptsAndEdits)
{
    ASSERT_TRUE(load(velFileNameToUrl(m_dir.write("s.html", velPage("before", "<p>x</p>")))));
    // Preset to "stale" so that the empty check below shows RunScript wrote its result over the
    // value instead of leaving it.
    wxString output = "stale";
    EXPECT_TRUE(m_view->RunScript("document.title = 'after ' + (1 + 1)", &output));
    EXPECT_TRUE(output.empty());
    // The title changes through the engine, so it is polled rather than read once.
    ASSERT_TRUE(velRunUntil([&] { return m_view->GetCurrentTitle() == "after 2"; }));

    // After SetEditable(true), IsEditable still answers false, while the page's designMode reads
    // "on". The script copies designMode into the title, where it can be read back.
    m_view->SetEditable(true);
    EXPECT_FALSE(m_view->IsEditable());
    m_view->RunScript("document.title = document.designMode");
    ASSERT_TRUE(velRunUntil([&] { return m_view->GetCurrentTitle() == "on"; }));

    // Clipboard and selection commands are always offered.
    EXPECT_TRUE(m_view->CanCut() && m_view->CanCopy() && m_view->CanPaste());
    EXPECT_FALSE(m_view->HasSelection());
    // Find answers wxNOT_FOUND for "x" even though the body holds <p>x</p>.
    EXPECT_EQ(m_view->Find("x"), wxNOT_FOUND);
}

TEST_F(velViewFixture, ZoomsTheLayout)
{
    // The native back-end is a velBrowser; its host's window handle is the engine's own wxWebView,
    // whose zoom factor the layout zoom sets.
    auto* inner = static_cast<velBrowser*>(m_view->GetNativeBackend());
    ASSERT_NE(inner, nullptr);
    auto* engineView = dynamic_cast<wxWebView*>(inner->GetHost()->GetWindowHandle());
    ASSERT_NE(engineView, nullptr);

    m_view->SetZoom(wxWEBVIEW_ZOOM_LARGE);
    EXPECT_EQ(m_view->GetZoom(), wxWEBVIEW_ZOOM_LARGE);
    EXPECT_NEAR(engineView->GetZoomFactor(), 1.0954, 1e-3);
    m_view->SetZoom(wxWEBVIEW_ZOOM_TINY);
    // TINY gives 1/1.2, about 0.833, within 1e-3; LARGE gives the factor checked just above.
    EXPECT_NEAR(engineView->GetZoomFactor(), 1 / 1.2, 1e-3);

    EXPECT_TRUE(m_view->CanSetZoomType(wxWEBVIEW_ZOOM_TYPE_LAYOUT));
    EXPECT_FALSE(m_view->CanSetZoomType(wxWEBVIEW_ZOOM_TYPE_TEXT));
    // velAssertScope counts wx asserts while it is in scope. Each of the two calls below must
    // raise exactly one: text zoom is not supported, and 7 is outside wxWebViewZoom. The zoom type
    // must stay LAYOUT.
    velAssertScope asserts;
    m_view->SetZoomType(wxWEBVIEW_ZOOM_TYPE_TEXT);
    m_view->SetZoom(static_cast<wxWebViewZoom>(7));
    EXPECT_EQ(asserts.count(), 2);
    EXPECT_EQ(m_view->GetZoomType(), wxWEBVIEW_ZOOM_TYPE_LAYOUT);
}

TEST_F(velViewFixture, AContextMenuIsClearedWhenDisabled)
{
    // A menu model that starts with three items, where Clear sets the count to zero, so GetCount
    // shows whether the client cleared the menu.
    class Menu : public velContextMenuModel
    {
    public:
        void Clear() override { m_count = 0; }
        int GetCount() const override { return m_count; }
        int m_count = 3;
    };
    auto* browser = static_cast<velBrowser*>(m_view->GetNativeBackend());
    ASSERT_NE(browser, nullptr);
    // A client of the view, told of the view's browser as the layer tells it.
    const velBrowserRef held(browser, [](velBrowser*) {});
    ClientHandler client;
    client.setView(chromium());
    client.OnAfterCreated(held);
    Menu menu;
    client.OnBeforeContextMenu(held, browser->GetMainFrame(), menu);
    EXPECT_EQ(menu.GetCount(), 3);
    // The menu keeps its three items until the context menu is disabled; the next
    // OnBeforeContextMenu call then clears it.
    m_view->EnableContextMenu(false);
    client.OnBeforeContextMenu(held, browser->GetMainFrame(), menu);
    EXPECT_EQ(menu.GetCount(), 0);
}

TEST_F(velViewFixture, APageOpensItsWindowsApart)
{
    const wxString second = velFileNameToUrl(m_dir.write("second.html", velPage("Second")));
    const wxString first = velFileNameToUrl(m_dir.write(
        "first.html", velPage("First", "<a id='a' href='second.html' target='_blank'>go</a>")));
    ASSERT_TRUE(load(first));
    ASSERT_TRUE(velRunUntil([&] { return titled("First"); }));
    // Counted before the click, so a larger count identifies the popup as the newest top-level
    // window.
    const size_t windows = wxTopLevelWindows.size();
    m_events.clear();
    m_view->RunScript("document.getElementById('a').click()");
    ASSERT_TRUE(velRunUntil([&] { return wxTopLevelWindows.size() > windows; }));
    // The last top-level window is taken as the popup; the cast gives null if that window is not a
    // wxFrame.
    auto* popup = dynamic_cast<wxFrame*>(wxTopLevelWindows.GetLast()->GetData());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(velRunUntil([&] { return popup->GetTitle() == "Second"; }));
    // Nothing of the new window reaches the view.
    for (const auto& e : m_events)
        ADD_FAILURE() << velEventName(e.type) << " " << e.url << " " << e.text;
    // The click leaves the view on First, at its own address.
    EXPECT_EQ(m_view->GetCurrentTitle(), "First");
    EXPECT_EQ(m_view->GetCurrentURL(), first);
    popup->Destroy();
}

TEST_F(velViewFixture, AViewDestroyedWhileLoadingTakesItsEventsAlong)
{
    // The load is started and the view destroyed at once, before any of the load's events can be
    // dispatched.
    m_view->LoadURL(velFileNameToUrl(m_dir.write("late.html", velPage("Late"))));
    m_view->Destroy();
    // Cleared so that nothing later touches the destroyed view; TearDown then destroys only the
    // frame.
    m_view = nullptr;
    // 300 ms gives any late event time to arrive; not one may be recorded.
    velRunFor(300);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(velViewFixture, OperationsWithoutABrowserDoNothing)
{
    wxWebViewChromium empty; // never made: no control, no browser
    // On a view with no browser, each getter gives an empty or false value. LoadURL, Reload and
    // PrintToPdf just return.
    EXPECT_EQ(empty.GetCurrentURL(), "");
    EXPECT_FALSE(empty.IsBusy());
    EXPECT_EQ(empty.GetNativeBackend(), nullptr);
    EXPECT_EQ(empty.GetPageSource(), "");
    empty.LoadURL("about:blank");
    empty.Reload();
    empty.PrintToPdf();
    EXPECT_FALSE(empty.CanGoBack());
    EXPECT_FALSE(empty.CanGoForward());
}

// PDF output goes through the save dialog, which the test answers.
class velFileDialogAnswer : public wxExpectModalBase<wxFileDialog, velFileDialogAnswer>
{
public:
    // path is set into the dialog as the user's choice and answer becomes the modal result. shown
    // is set when the dialog is invoked, so the caller can wait on it.
    velFileDialogAnswer(const wxString& path, int answer, bool* shown)
        : m_path(path), m_answer(answer), m_shown(shown)
    {
    }

protected:
    // Checks the save dialog's flags and wildcard, fills in the path and returns the answer in
    // place of showing the dialog.
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *m_shown = true;
        EXPECT_TRUE(dialog->HasFlag(wxFD_SAVE));
        EXPECT_TRUE(dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
        EXPECT_EQ(dialog->GetWildcard(), "*.pdf|*.pdf");
        dialog->SetPath(m_path);
        return m_answer;
    }

private:
    wxString m_path;
    int m_answer;
    bool* m_shown;
};

class velPdfFixture : public velViewFixture
{
protected:
    /// Prints the shown page to PDF, answering the dialog; true once the dialog was shown.
    bool printToPdf(const wxString& path, int answer)
    {
        // The hook answers modal dialogs while it lives; the expectation is added before
        // PrintToPdf so that the save dialog is caught.
        velDialogHook hook;
        bool shown = false;
        const velFileDialogAnswer expectation(path, answer, &shown);
        hook.AddExpectation(expectation);
        chromium()->PrintToPdf();
        // The dialog may come after PrintToPdf returns, so the wait is on shown.
        // CheckUnmetExpectations then fails the test if the dialog never appeared.
        const bool ok = velRunUntil([&] { return shown; });
        hook.CheckUnmetExpectations();
        return ok;
    }

    // True once m_log has captured any wxLOG_Message record; the PDF outcome is reported that way.
    bool messageLogged() const { return !m_log.texts(wxLOG_Message).empty(); }

    void showReport()
    {
        // Returns only after the data text is in the page, so the printed PDF holds the full
        // table.
        const wxString page = m_dir.write("report/report.xml", velReportXml);
        m_dir.write("report/style.xsl", velReportXsl);
        m_dir.write("report/data.xml", velReportData);
        velAllowFileAccessFromFileUrls(m_view);
        ASSERT_TRUE(load(velFileNameToUrl(page)));
        ASSERT_TRUE(velRunUntil([&] { return m_view->GetPageText().Contains("Zanzibar"); }));
    }

    velTestLog m_log;
};

TEST_F(velPdfFixture, WritesThePdfAndSaysSo)
{
    showReport();
    // A name without ".pdf" gets it, in a folder with a blank and "#".
    const wxString path = m_dir.path() + "/out #1/bilan 2015.pdf";
    // The folder must already exist; the dialog answer only names the file.
    wxFileName::Mkdir(m_dir.path() + "/out #1");
    ASSERT_TRUE(printToPdf(m_dir.path() + "/out #1/bilan 2015", wxID_OK));
    ASSERT_TRUE(velRunUntil([&] { return messageLogged(); }));
    EXPECT_EQ(m_log.texts(wxLOG_Message),
              std::vector<wxString>{"The file \"" + path + "\" is saved."});

    wxFFile pdf(path, "rb");
    ASSERT_TRUE(pdf.IsOpened());
    char head[4] = {};
    ASSERT_EQ(pdf.Read(head, 4), 4u);
    EXPECT_EQ(std::string(head, 4), "%PDF");
    pdf.Close();

    const wxString png = m_dir.path() + "/page";
    wxArrayString output;
    // Renders page 1 alone at 40 dpi, with output names starting with "page". Exactly one
    // page*.png afterwards shows that the PDF could be read.
    const long rc = wxExecute("pdftoppm -png -r 40 -f 1 -l 1 \"" + path + "\" \"" + png + "\"",
                              output, output, wxEXEC_SYNC);
    EXPECT_EQ(rc, 0);
    wxArrayString pages;
    EXPECT_EQ(wxDir::GetAllFiles(m_dir.path(), &pages, "page*.png", wxDIR_FILES), 1u);
    // When VEL_KEEP_PDF is set, its value is the path the PDF is copied to.
    if (const char* keep = wxGetenv("VEL_KEEP_PDF"))
        wxCopyFile(path, keep);
}

TEST_F(velPdfFixture, ACancelledDialogWritesNothing)
{
    showReport();
    const wxString path = m_dir.path() + "/cancelled.pdf";
    ASSERT_TRUE(printToPdf(path, wxID_CANCEL));
    // Nothing being written cannot be waited for, so the test waits a fixed 500 ms before
    // checking.
    velRunFor(500);
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_FALSE(messageLogged());
}

TEST_F(velPdfFixture, AFileThatCannotBeWrittenIsReported)
{
    showReport();
    // This folder is never made, so the write fails; the message quotes the path exactly as
    // chosen.
    const wxString path = m_dir.path() + "/no such folder/r.pdf";
    ASSERT_TRUE(printToPdf(path, wxID_OK));
    ASSERT_TRUE(velRunUntil([&] { return messageLogged(); }));
    EXPECT_EQ(m_log.texts(wxLOG_Message),
              std::vector<wxString>{"The file \"" + path + "\" could not be saved."});
}

TEST_F(velPdfFixture, TheJournalBackEndMakesPdfsToo)
{
    // The view made for wxWebViewBackendIE is still a wxWebViewChromium, with class name
    // velWebViewIE, so chromium()->PrintToPdf reaches it.
    makeView(wxWebViewBackendIE);
    ASSERT_NE(chromium(), nullptr);
    EXPECT_STREQ(m_view->GetClassInfo()->GetClassName(), L"velWebViewIE");
    showReport();
    const wxString path = m_dir.path() + "/journal.pdf";
    ASSERT_TRUE(printToPdf(path, wxID_OK));
    ASSERT_TRUE(velRunUntil([&] { return messageLogged(); }));
    EXPECT_EQ(m_log.texts(wxLOG_Message),
              std::vector<wxString>{"The file \"" + path + "\" is saved."});
}
} // namespace
