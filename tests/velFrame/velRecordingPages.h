// Pages and web views for the main window's tests that record what the window asks of them.
#pragma once

#include "velFrame/velFrame.h"
#include "velPageBase.h"
#include "velReport/velReportBase.h"
#include "webview_chromium3.h"

#include <wx/panel.h>

#include <string>
#include <vector>

using velCalls = std::vector<std::string>;

inline std::string velText(const wxString& text)
{
    return text.utf8_string();
}

// A page window that is itself a page, as a journal page is; it records what it is asked.
class velRecordingPage : public wxPanel, public velPageBase
{
public:
    velRecordingPage(wxWindow* parent, velCalls& calls) : wxPanel(parent), m_calls(calls) {}

    void mooveLeft() override { m_calls.push_back("mooveLeft"); }
    void mooveRight() override { m_calls.push_back("mooveRight"); }
    void zoom(bool in) override { m_calls.push_back(in ? "zoom(in)" : "zoom(out)"); }
    void scroll(bool up) override { m_calls.push_back(up ? "scroll(up)" : "scroll(down)"); }
    void navigate(const wxString& direction) override
    {
        m_calls.push_back("navigate(" + velText(direction) + ")");
    }
    void setCaption(const wxString& caption) override
    {
        m_calls.push_back("setCaption(" + velText(caption) + ")");
    }
    void print(bool toPdf) override { m_calls.push_back(toPdf ? "print(pdf)" : "print"); }
    void onPageSetup() override { m_calls.push_back("onPageSetup"); }
    void onDelete() override { m_calls.push_back("onDelete"); }
    void cut() override { m_calls.push_back("cut"); }
    void copy() override { m_calls.push_back("copy"); }
    void paste() override { m_calls.push_back("paste"); }
    void onSource() override { m_calls.push_back("onSource"); }
    void showProperties() override { m_calls.push_back("showProperties"); }
    void showRightPanel() override { m_calls.push_back("showRightPanel"); }
    void showAccounts() override { m_calls.push_back("showAccounts"); }

private:
    velCalls& m_calls;
};

// A web view that records its searches and prints instead of asking the browser.
inline velCalls* velViewCalls = nullptr;

class velRecordingView : public wxWebViewChromium
{
public:
    void Print() override { velViewCalls->push_back("view.Print"); }
    long Find(const wxString& text, int flags) override
    {
        velViewCalls->push_back("view.Find(" + velText(text) + "," + std::to_string(flags) + ")");
        return wxNOT_FOUND;
    }
};

class velRecordingViewFactory : public wxWebViewFactory
{
public:
    wxWebView* Create() override { return new velRecordingView; }
    wxWebView* Create(wxWindow* parent, wxWindowID id, const wxString& url, const wxPoint& pos,
                      const wxSize& size, long style, const wxString& name) override
    {
        auto* view = new velRecordingView;
        if (!view->Create(parent, id, url, pos, size, style, name))
        {
            delete view;
            return nullptr;
        }
        return view;
    }
};

inline const char velRecordingBackend[] = "velRecordingView";

// A report page over a recording view; it records its updates and prints.
class velRecordingReport : public velReportBase
{
public:
    velRecordingReport(wxWindow* parent, velCalls& calls)
        : velReportBase(parent, false, wxString(), false, velRecordingBackend), m_calls(calls)
    {
    }
    void update(const wxString& anchor) override
    {
        m_calls.push_back("update(" + velText(anchor) + ")");
    }
    void setCaption(const wxString& caption) override
    {
        m_calls.push_back("report.setCaption(" + velText(caption) + ")");
    }
    void print(bool toPdf) override
    {
        m_calls.push_back(toPdf ? "report.print(pdf)" : "report.print");
    }

protected:
    velAccounting* getAccounting() const override { return nullptr; }

private:
    velCalls& m_calls;
};

/// Registers the recording views' back-end and sends their records to the calls.
inline void velRecordViews(velCalls* calls)
{
    velRegisterWebViewBackends();
    wxWebView::RegisterFactory(velRecordingBackend,
                               wxSharedPtr<wxWebViewFactory>(new velRecordingViewFactory));
    velViewCalls = calls;
}

/// A key of the frame as GTK sends an accelerator: a menu event, then, when nobody handled it,
/// a button event of the same id.
inline void velPressKey(velFrame& frame, int id)
{
    wxCommandEvent menu(wxEVT_MENU, id);
    menu.SetEventObject(&frame);
    if (!frame.ProcessWindowEvent(menu))
    {
        wxCommandEvent button(wxEVT_BUTTON, id);
        button.SetEventObject(&frame);
        frame.ProcessWindowEvent(button);
    }
}
