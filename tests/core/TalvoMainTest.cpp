// The web ERP shell against a loopback ERP server that the test runs: its pages report every
// call of their functions back to the server, which records what it was asked.
#include "TalvoMain.h"

#include "velGlobals.h"
#include "velGuiWait.h"
#include "velProjectApp.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <QHash>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

namespace
{
// Served as /client-d.xml. The page with ui is built and the "Hidden" one is not; "nothere"
// exercises the image fallback, and the drop button's url is not a command. The Hostile panel's
// attributes are XML-escaped, so once parsed its commands carry a double quote, a newline, script
// tags and a single quote.
const char* const velRibbonXml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<client><main><ui>
  <page label="ERP" img="x16home" ui="">
    <panel label="Sales" img="x16facture" s_id="/sales">
      <button label="Page A" img="x16book" sid="/a"/>
      <button label="Dialog" img="x16infos" sid="#dlg"/>
      <button label="No picture" img="nothere" sid="/nothere"/>
      <dropButton label="More" img="x16tools" url="/ignored">
        <button label="Item B" img="x16book" sid="/b"/>
      </dropButton>
    </panel>
    <panel label="Hostile">
      <button label="&lt;b&gt;x" img="../../x" sid="/x&quot;);evil();//"/>
      <button label="nl" img="x" sid="/y&#10;evil()"/>
      <button label="tag" img="x" sid="/&lt;/script&gt;&lt;script&gt;evil()&lt;/script&gt;"/>
      <button label="dlg" img="x" sid="#a'),alert(1)//"/>
    </panel>
  </page>
  <page label="Hidden" img="x16home"><panel label="never"/></page>
</ui></main></client>)xml";

// Served for every page path. It defines each function the shell's scripts call and makes each one
// report its name and argument to /call/<name>. The request is synchronous, so reports reach the
// server in call order. evil and alert both report as evil, so a run of either shows up in
// calls(); $ returns an object whose not and modal chain back to it.
const char* const velPageHtml = R"html(<!DOCTYPE html><html><head><title>ERP</title><script>
function report(name, arg) {
  var x = new XMLHttpRequest();
  x.open('GET', '/call/' + name + '?' + encodeURIComponent(arg === undefined ? '' : arg), false);
  x.send();
}
function getPage(p) { report('getPage', p); }
function getDialogIfNotExists(id, f) { report('getDialogIfNotExists', id + ',' + f); }
function hideBanner() { report('hideBanner'); }
function showBanner() { report('showBanner'); }
function evil() { report('evil'); }
function alert(x) { report('evil', 'alert ' + x); }
function $(s) {
  report('$', s);
  var o = { not: function(x) { report('not', x); return o; },
            modal: function(m) { report('modal', m); return o; } };
  return o;
}
</script></head><body style="font-family:sans-serif;background:#eef4ff">
<h1>TALVO ERP</h1><p>Start page of the test server.</p></body></html>)html";

// A tiny one-page PDF.
const char* const velPdf = "%PDF-1.1\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 144]>>endobj\n"
                           "trailer<</Root 1 0 R>>\n%%EOF\n";

// The ERP server on 127.0.0.1 and an ephemeral port; it serves while the GUI loop runs.
class velErpServer
{
public:
    // Port 0 lets the system choose a free port, which url() reads back. Each new socket's
    // readyRead is routed to serve, with the socket as the connection's context.
    velErpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket]() { serve(socket); });
        });
    }
    ~velErpServer() { m_server.close(); }

    wxString url() const
    {
        return wxString::Format("http://127.0.0.1:%d", static_cast<int>(m_server.serverPort()));
    }
    /// The paths asked for, pages and calls, in order.
    const QStringList& paths() const { return m_paths; }
    /// The calls the pages reported, as name(argument).
    QStringList calls() const
    {
        // Each /call/ path becomes name(argument). mid(6) skips the six characters of "/call/",
        // the name ends at '?', and the rest is percent-decoded. So "/call/getPage?%2Fa" gives
        // "getPage(/a)", and a report without an argument gives "hideBanner()".
        QStringList out;
        for (const QString& path : m_paths)
            if (path.startsWith("/call/"))
            {
                const int mark = path.indexOf('?');
                out << path.mid(6, mark - 6) + "("
                           + QUrl::fromPercentEncoding(path.mid(mark + 1).toUtf8()) + ")";
            }
        return out;
    }
    // Matches the whole path, query included.
    int count(const QString& path) const { return m_paths.count(path); }
    void clear() { m_paths.clear(); }

private:
    // Bytes build up per socket until the blank line ending the headers, and only the request
    // line's second field, the path with its query, is used. The ribbon XML, any .pdf path and all
    // other page paths get bodies, while /call/ and /favicon.ico get an empty one. Each answer
    // closes the connection.
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
        m_paths << path;
        QByteArray type = "text/html; charset=utf-8";
        QByteArray body;
        if (path == "/client-d.xml")
        {
            type = "text/xml";
            body = velRibbonXml;
        }
        else if (path.endsWith(".pdf"))
        {
            type = "application/pdf";
            body = velPdf;
        }
        else if (!path.startsWith("/call/") && path != "/favicon.ico")
            body = velPageHtml;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_paths;
};

// Members are built in declaration order, so server listens before baseUrl reads its url. For each
// test, the scopes point the shell's globals at this server, the program directory, an empty
// configuration and a control counter of 20000.
class TalvoShellTest : public testing::Test
{
protected:
    velErpServer server;
    velTestLog log;
    velValueScope<wxString> baseUrl{velServerBaseUrl, server.url()};
    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velValueScope<wxXmlDocument> config{velConfigDocument, wxXmlDocument()};
    velValueScope<int> counter{velNextControlId, 20000};
    TalvoFrame* frame = nullptr;

    // Waits for the start page's hideBanner report, which shows the page loaded and its load
    // script ran, before any test body starts.
    void SetUp() override
    {
        ASSERT_TRUE(velStartWebErp());
        frame = dynamic_cast<TalvoFrame*>(wxTheApp->GetTopWindow());
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(velRunUntil([&] { return calls().contains("hideBanner()"); }));
    }

    // Runs the loop briefly so the close goes through, then clears the top window so the next
    // SetUp does not find this frame.
    void TearDown() override
    {
        if (frame)
            frame->Close();
        velRunFor(100);
        wxTheApp->SetTopWindow(nullptr);
    }

    QStringList calls() const { return server.calls(); }
    int tabs() const { return int(frame->getNotebook()->GetPageCount()); }
    // Looks up the id the ribbon gave a command; returns -1 when no element carries it.
    int idOf(const wxString& command) const
    {
        for (const auto& [id, name] : frame->getCommandNames())
            if (name == command)
                return id;
        return -1;
    }
    wxRibbonButtonBar* barOf(int id) const
    {
        wxWindow* found = frame->FindWindow(id); // the panel
        return found ? dynamic_cast<wxRibbonButtonBar*>(found->GetChildren().GetFirst()->GetData())
                     : nullptr;
    }
    // A click on a ribbon button, as its bar sends it.
    void click(const wxString& command)
    {
        // ASSERT_GT fails the test when idOf gives -1, that is, when no ribbon element carries the
        // command.
        const int id = idOf(command);
        ASSERT_GT(id, 20000) << command;
        wxRibbonButtonBarEvent event(wxEVT_RIBBONBUTTONBAR_CLICKED, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    void key(int keyCode, int modifiers)
    {
        // Raising and focusing first lets the simulated key reach the frame. The waits let focus
        // settle and then let the shortcut's handler run.
        frame->Raise();
        frame->SetFocus();
        velRunFor(100);
        wxUIActionSimulator simulator;
        simulator.Char(keyCode, modifiers);
        velRunFor(200);
    }
    // The server only answers while the GUI loop runs, so waiting means running the loop until the
    // call shows up or ms run out.
    bool waitForCall(const QString& call, long ms = 10000)
    {
        return velRunUntil([&] { return calls().contains(call); }, ms);
    }
    // Waits for the last asked page or call to be answered and run.
    void settle() { velRunFor(600); }
};

TEST_F(TalvoShellTest, StartsOnTheServersStartPageUnderItsRibbon)
{
    // The ribbon description is fetched before the start page, so the ribbon exists before the
    // first tab loads.
    ASSERT_GE(server.paths().size(), 3);
    EXPECT_EQ(server.paths()[0], "/client-d.xml");
    EXPECT_EQ(server.paths()[1], "/");
    EXPECT_EQ(calls().first(), "hideBanner()");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->IsMaximized());
    EXPECT_EQ(frame->GetTitle(), velAppName);
    ASSERT_EQ(tabs(), 1);
    EXPECT_EQ(frame->getNotebook()->GetPageText(0), "TALVO ERP");
    EXPECT_NE(dynamic_cast<wxWebView*>(frame->getNotebook()->GetPage(0)), nullptr);
    // One page: the one without "ui" is not built.
    EXPECT_EQ(frame->getRibbon()->GetPageCount(), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Message).empty());
}

TEST_F(TalvoShellTest, PageAndDialogCommandsCallThePagesFunctions)
{
    server.clear();
    click("/a");
    ASSERT_TRUE(waitForCall("getPage(/a)"));
    click("#dlg");
    ASSERT_TRUE(waitForCall("modal(toggle)"));
    // The dialog script's statements report in the order they run, matching TalvoDialogScript's
    // output.
    EXPECT_EQ(calls(), (QStringList{"getPage(/a)", "getDialogIfNotExists(#dlg,false)",
                                    "$(.modal)", "not(#dlg)", "modal(hide)", "$(#dlg)",
                                    "modal(toggle)"}));
    // A drop button's item reaches the dispatcher as a menu event.
    server.clear();
    wxCommandEvent item(wxEVT_MENU, idOf("/b"));
    frame->GetEventHandler()->ProcessEvent(item);
    ASSERT_TRUE(waitForCall("getPage(/b)"));
    // The panel's extension button.
    wxRibbonPanelEvent ext(wxEVT_RIBBONPANEL_EXTBUTTON_ACTIVATED, idOf("/sales"));
    // The extension button runs the panel's s_id command.
    frame->GetEventHandler()->ProcessEvent(ext);
    ASSERT_TRUE(waitForCall("getPage(/sales)"));
    EXPECT_EQ(calls(), (QStringList{"getPage(/b)", "getPage(/sales)"}));
}

TEST_F(TalvoShellTest, HostileCommandsReachThePageAsInertText)
{
    server.clear();
    click("/x\");evil();//");
    click("/y\nevil()");
    click("/</script><script>evil()</script>");
    // The wait covers only the last page command, and settle then gives the invalid dialog id time
    // to run anything. The exact list shows that each command arrived as one argument, that
    // neither evil nor alert ran, and that the dialog id ran nothing.
    ASSERT_TRUE(waitForCall("getPage(/</script><script>evil()</script>)"));
    click("#a'),alert(1)//");
    settle();
    EXPECT_EQ(calls(), (QStringList{"getPage(/x\");evil();//)", "getPage(/y\nevil())",
                                    "getPage(/</script><script>evil()</script>)"}));
}

TEST_F(TalvoShellTest, KeysAddAndCloseTabsAndRunOnce)
{
    // Requests for "/" are counted from here, since the start page already asked once; after
    // settling, one Ctrl+N gives exactly one more.
    const int before = server.count("/");
    key('N', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return server.count("/") > before; }));
    settle();
    EXPECT_EQ(server.count("/"), before + 1);
    EXPECT_EQ(tabs(), 2);
    EXPECT_EQ(frame->getNotebook()->GetPageText(1), "TALVO ERP");
    key('W', wxMOD_CONTROL);
    EXPECT_EQ(tabs(), 1);
    key('N', wxMOD_CONTROL);
    key('N', wxMOD_CONTROL);
    EXPECT_EQ(tabs(), 3);
    // Ctrl+Shift+W closes every tab, while Ctrl+W closes only the current one.
    key('W', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(tabs(), 0);
    // With no tab the commands that need one do nothing.
    server.clear();
    click("/a");
    click("#dlg");
    wxCommandEvent close(wxEVT_MENU, TalvoFrame::idCloseCurrentTab);
    frame->GetEventHandler()->ProcessEvent(close);
    settle();
    EXPECT_TRUE(server.paths().empty());
}

TEST_F(TalvoShellTest, HelpOpensTheManualAndAPageCommandThereNavigates)
{
    // F1 and the ribbon's help button each open the manual in a new tab titled "Prise en main",
    // and the newest tab is selected.
    const QString manual = "/bundles/talvoerp/docs/manuel/prise_en_main.pdf";
    key(WXK_F1, wxMOD_NONE);
    ASSERT_TRUE(velRunUntil([&] { return server.count(manual) == 1; }));
    wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, frame->getRibbon()->GetId());
    frame->getRibbon()->GetEventHandler()->ProcessEvent(help);
    ASSERT_TRUE(velRunUntil([&] { return server.count(manual) == 2; }));
    ASSERT_EQ(tabs(), 3);
    EXPECT_EQ(frame->getNotebook()->GetPageText(1), "Prise en main");
    EXPECT_EQ(frame->getNotebook()->GetPageText(2), "Prise en main");
    EXPECT_EQ(frame->getNotebook()->GetSelection(), 2);
    settle();

    server.clear();
    // In the selected PDF tab, a page command navigates the view to the path on the server instead
    // of reporting getPage.
    click("/a");
    ASSERT_TRUE(velRunUntil([&] { return server.count("/a") == 1; }));
    settle();
    EXPECT_FALSE(calls().contains("getPage(/a)"));
    EXPECT_EQ(frame->getCurrentView()->GetCurrentURL(), server.url() + "/a");
}

TEST_F(TalvoShellTest, AFinishedLoadRunsTheBannerScriptInTheSelectedTab)
{
    // With the ribbon's panels hidden, the new tab's finished load runs showBanner instead of
    // hideBanner, and only that one tab runs a banner script.
    frame->getRibbon()->ShowPanels(false);
    server.clear();
    wxCommandEvent add(wxEVT_MENU, TalvoFrame::idAddTab);
    frame->GetEventHandler()->ProcessEvent(add);
    ASSERT_TRUE(waitForCall("showBanner()"));
    settle();
    EXPECT_EQ(calls(), QStringList{"showBanner()"});
}

TEST_F(TalvoShellTest, AMissingImageShowsA)
{
    // A missing name draws the same pixels as "a": the RGB data, three bytes per pixel, is
    // compared byte for byte.
    const wxImage missing = getBitmap("nothere").ConvertToImage();
    const wxImage a = getBitmap("a").ConvertToImage();
    ASSERT_TRUE(a.IsOk());
    ASSERT_EQ(missing.GetSize(), a.GetSize());
    EXPECT_EQ(0, memcmp(missing.GetData(), a.GetData(), size_t(a.GetWidth() * a.GetHeight() * 3)));
    // A name with a parent step still gives a usable icon.
    EXPECT_TRUE(getIcon("../x").IsOk());
}
} // namespace
