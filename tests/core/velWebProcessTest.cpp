// The web processes behind the main window's pages: the views share one, which the browser
// runtime's start starts before the document is read, not one per page at the window's making.
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velBalance/velBalance.h"
#include "velBalance/velBalanceAge.h"
#include "velGL/velGrandLivreBook.h"
#include "velBrowser/velBrowserRuntime.h"
#include "velReport/velReportBase.h"
#include "webview_chromium3.h"

#include <wx/dir.h>

#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>
#include <vector>

namespace
{
// WebKit's web content processes among this process's descendants.
int velWebProcesses()
{
    std::map<long, long> parents;
    std::map<long, wxString> names;
    wxDir proc("/proc");
    wxString entry;
    for (bool more = proc.GetFirst(&entry, wxString(), wxDIR_DIRS); more;
         more = proc.GetNext(&entry))
    {
        long pid = 0;
        if (!entry.ToLong(&pid))
            continue;
        // The kernel's files report no length: read as a stream.
        std::ifstream stat(("/proc/" + entry + "/stat").utf8_string());
        std::string line;
        if (!std::getline(stat, line))
            continue;
        const wxString text = wxString::FromUTF8(line);
        // pid (comm) state ppid ...: the name may hold blanks, the parent follows its ')'.
        const wxString name = text.AfterFirst('(').BeforeLast(')');
        long parent = 0;
        text.AfterLast(')').Trim(false).AfterFirst(' ').BeforeFirst(' ').ToLong(&parent);
        parents[pid] = parent;
        names[pid] = name;
    }
    int count = 0;
    for (const auto& [pid, name] : names)
    {
        if (!name.StartsWith("WebKitWebProces"))
            continue;
        for (long up = parents[pid]; up > 1; up = parents[up])
            if (up == getpid())
            {
                ++count;
                break;
            }
    }
    return count;
}

class velWebProcessTest : public velDemonstrationWindow
{
protected:
    velValueScope<bool> started{velCefStarted, false};
    int beforeTheDocument = -1;

    // As the program starts: the runtime, then the document and its window.
    void SetUp() override
    {
        ASSERT_TRUE(initCef());
        beforeTheDocument = velWebProcesses();
        velDemonstrationWindow::SetUp();
    }

    void TearDown() override
    {
        velDemonstrationWindow::TearDown();
        velShutdownBrowserRuntime();
    }
};

TEST_F(velWebProcessTest, ThePagesShareTheWebProcessThatTheRuntimeStarted)
{
    EXPECT_EQ(beforeTheDocument, 1);
    // The window's views exist, and the first has made its browser at the first idle.
    velRunFor(3000);
    EXPECT_EQ(velWebProcesses(), 1);

    // Each page as a user opens it, one after the other.
    const std::vector<std::function<velReportBase*()>> openers = {
        [&] {
            module->openGL("GL", false);
            return static_cast<velReportBase*>(module->getGrandLivre());
        },
        [&] {
            module->openBal("BAL", false);
            return static_cast<velReportBase*>(module->getBalance());
        },
        [&] {
            module->openBalAge("AGE", false);
            return static_cast<velReportBase*>(module->getBalanceAge());
        },
    };
    for (const auto& open : openers)
    {
        velReportBase* page = open();
        // The page's window is still its web view, and it shows its data.
        auto* view = dynamic_cast<wxWebViewChromium*>(page->getWebView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(frame->getPage(view), page);
        EXPECT_TRUE(velRunUntil([&] { return !view->GetPageText().empty(); }, 60000));
        EXPECT_EQ(velWebProcesses(), 1);
    }
    EXPECT_EQ(velWebProcesses(), 1);
}
} // namespace
