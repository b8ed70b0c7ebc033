// What the trial balance and the general ledger pages must show: the book as it stands, posted
// from scratch into a ledger of the test's own (copies of the entries, so that the module's
// entries and its own ledger stay as they are), written as a statements data file and rendered
// with the model's stylesheet in a hidden view of the test's own.
#pragma once


#include "velAccounting.h"
#include "velBalance/velBalanceXml.h"
#include "velBrowser/velBrowser.h"
#include "velDocument.h"
#include "velFileFormat.h"
#include "velGL/velGrandLivre.h"
#include "velGuiWait.h"
#include "velReport/velReportText.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"
#include "webview_chromium3.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/sstream.h>
#include <wx/stopwatch.h>
#include <wx/webview.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

/// The module's book as it stands, posted from scratch: every entry of its journals that has
/// lines and is not deleted, in date order.
class velSessionBook
{
public:
    velSessionBook(velAccounting& module, const velDocument& document)
    {
        velArticlePtrArray entries;
        for (velJrnCore* page : module.getJournal()->getPages())
            for (size_t i = 0; i < page->getArticles().GetCount(); ++i)
            {
                const velArticle& entry = page->getArticles()[i];
                if (entry.deleted || !entry.hasMouvements())
                    continue;
                m_copies.push_back(std::make_unique<velArticle>(entry));
                entries.Add(m_copies.back().get());
            }
        velSortArticles(entries);
        m_ledger.reset(document.getPlanComptableNode(), document.getBalancesNode());
        for (velArticle* entry : entries)
            m_ledger.proceed(*entry);
        m_ledger.refresh();
    }
    velSessionBook(const velSessionBook&) = delete;
    velSessionBook& operator=(const velSessionBook&) = delete;

    const velGrandLivre& ledger() const { return m_ledger; }

private:
    std::vector<std::unique_ptr<velArticle>> m_copies;
    velGrandLivre m_ledger{false};
};

/// Reads the text that a view renders now: its page's script is asked each time, so that the
/// answer is never the one of an earlier state of the page.
class velRenderedText
{
public:
    explicit velRenderedText(wxWebView* view) : m_view(view) {}

    /// Runs the event loop until the view renders a text for which done() holds, or timeoutMs
    /// have passed; answers whether it did. last() is the text read last.
    bool waitFor(const std::function<bool(const wxString&)>& done, long timeoutMs)
    {
        std::shared_ptr<Reading> reading;
        wxStopWatch asked;
        bool matched = false;
        velRunUntil(
            [&] {
                if (matched)
                    return true;
                if (reading && reading->arrived)
                {
                    m_last = reading->text;
                    reading.reset();
                    matched = done(m_last);
                    if (matched)
                        return true;
                }
                // A page being loaded is read once it is there; an answer that never comes
                // is asked again.
                auto* browser = static_cast<velBrowser*>(m_view->GetNativeBackend());
                if ((reading && asked.Time() < 1000) || !browser || browser->IsLoading() ||
                    !browser->GetMainFrame())
                    return false;
                reading = std::make_shared<Reading>();
                asked.Start();
                browser->GetMainFrame()->GetText(std::make_shared<Visitor>(reading));
                return false;
            },
            timeoutMs);
        return matched;
    }

    const wxString& last() const { return m_last; }

private:
    struct Reading
    {
        bool arrived = false;
        wxString text;
    };
    class Visitor : public velStringVisitor
    {
    public:
        explicit Visitor(std::shared_ptr<Reading> reading) : m_reading(std::move(reading)) {}
        void Visit(const wxString& text) override
        {
            m_reading->text = text;
            m_reading->arrived = true;
        }

    private:
        std::shared_ptr<Reading> m_reading;
    };

    wxWebView* m_view;
    wxString m_last;
};

/// The text with each run of lines that start with the same day (a day, a tab) put in one
/// order. A whole posting files a day's operations in book order, a posting of edits after
/// those it finds there; both give the same figures.
inline wxString velDayOrderFree(const wxString& text)
{
    const auto day = [](const wxString& line) {
        const wxString first = line.BeforeFirst('\t');
        return first.length() < line.length() && first.length() <= 10 && first.Freq('/') == 2
                   ? first
                   : wxString();
    };
    wxArrayString lines = wxSplit(text, '\n', '\0');
    for (size_t i = 0; i < lines.size();)
    {
        const wxString first = day(lines[i]);
        size_t end = i + 1;
        while (!first.empty() && end < lines.size() && day(lines[end]) == first)
            ++end;
        std::sort(lines.begin() + long(i), lines.begin() + long(end));
        i = end;
    }
    return wxJoin(lines, '\n', '\0');
}

/// The lines where two texts part, with a little of what comes before, for a failure message.
inline wxString velTextDiff(const wxString& expected, const wxString& shown)
{
    const wxArrayString a = wxSplit(expected, '\n', '\0');
    const wxArrayString b = wxSplit(shown, '\n', '\0');
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    size_t tail = 0;
    while (tail + head < a.size() && tail + head < b.size() &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    wxString out = wxString::Format("%zu lines expected, %zu shown; first difference at line "
                                    "%zu\n",
                                    a.size(), b.size(), head + 1);
    for (size_t i = head >= 3 ? head - 3 : 0; i < head; ++i)
        out << "    " << a[i] << "\n";
    const size_t most = 12;
    for (size_t i = head; i < a.size() - tail && i < head + most; ++i)
        out << "  - " << a[i] << "\n";
    for (size_t i = head; i < b.size() - tail && i < head + most; ++i)
        out << "  + " << b[i] << "\n";
    return out;
}

/// Renders the reports of a posted book in a hidden view, through the model's stylesheet.
class velSessionReference
{
public:
    /// The view is a hidden child of the parent; files are written into the folder.
    velSessionReference(wxWindow* parent, const wxString& folder, const wxString& modelFolder,
                        velDocument& document)
        : m_folder(folder), m_modelFolder(modelFolder)
    {
        const wxXmlNode* root = document.getFileFormat().getDocument().GetRoot();
        for (const wxXmlNode* child = root ? root->GetChildren() : nullptr; child;
             child = child->GetNext())
            if (child->GetName() == "exercice")
            {
                m_enterprise = child->GetAttribute("designation_entreprise");
                m_address = child->GetAttribute("addresse");
                m_id = child->GetAttribute("numero_identification");
            }
        m_view = wxWebView::New(parent, wxID_ANY, "about:blank", wxDefaultPosition,
                                wxSize(900, 600), wxWebViewBackendChromium);
        velAllowFileAccessFromFileUrls(m_view);
        if (auto* view = dynamic_cast<wxWebViewChromium*>(m_view))
            view->MakeBrowser();
        m_view->Hide();
        m_view->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
            event.Skip();
            ++m_loads;
        });
    }
    ~velSessionReference() { m_view->Destroy(); }
    velSessionReference(const velSessionReference&) = delete;
    velSessionReference& operator=(const velSessionReference&) = delete;

    /// The text of the report of the type ("balance" or "gl") for the book, under the heading of
    /// the exercise and the period's days as the heading writes them; "" when it did not
    /// render in time.
    wxString render(const wxString& type, const velSessionBook& book, const wxString& year,
                    const wxString& start, const wxString& end)
    {
        const wxString data = dataText(book, start, end);
        const wxString report = reportText(type, year);
        Rendered& last = m_rendered[type];
        if (last.data == data && last.report == report && !last.text.empty())
            return last.text;
        const wxString name = wxString::Format("%s/reference-%d", m_folder, ++m_count);
        wxString filled = report;
        filled.Replace("@data", velFileNameToUrl(name + "-data.xml"));
        if (!write(name + "-data.xml", data) || !write(name + ".xml", filled))
            return wxString();
        const int loads = m_loads;
        m_view->LoadURL(velFileNameToUrl(name + ".xml"));
        // Read once the page is loaded and the stylesheet has made its heading.
        const wxString heading = wxString::Format(wxS("%s \u2014 "), year);
        velRenderedText text(m_view);
        const bool loaded =
            velRunUntil([&] { return m_loads > loads; }) &&
            text.waitFor([&](const wxString& shown) { return shown.Contains(heading); }, 20000);
        wxRemoveFile(name + "-data.xml");
        wxRemoveFile(name + ".xml");
        last = {data, report, loaded ? text.last() : wxString()};
        return last.text;
    }

private:
    struct Rendered
    {
        wxString data;
        wxString report;
        wxString text;
    };

    static wxString escaped(wxString text)
    {
        text.Replace("&", "&amp;");
        text.Replace("<", "&lt;");
        text.Replace(">", "&gt;");
        text.Replace("\"", "&quot;");
        return text;
    }

    // The statements data of the book: the period's days and the two reports' elements.
    static wxString dataText(const velSessionBook& book, const wxString& start,
                             const wxString& end)
    {
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "xbrl");
        root->AddAttribute("velUserStartDate", start);
        root->AddAttribute("velUserLimitDate", end);
        root->AddChild(book.ledger().toXml(wxString()));
        root->AddChild(velBalanceToXml(book.ledger().sortedAll(), wxString()));
        wxXmlDocument document;
        document.SetRoot(root);
        wxStringOutputStream out;
        document.Save(out, 2);
        return out.GetString();
    }

    // The model's report file as the page fills it: its enterprise, its exercise, its data.
    wxString reportText(const wxString& type, const wxString& year) const
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet href=\"" +
               velFileNameToUrl(m_modelFolder + "style.xsl") +
               "\" type=\"text/xsl\"?>\n<report type=\"" + type +
               "\" data=\"@data\" enterprise=\"" + escaped(m_enterprise) +
               "\" enterpriseAddress=\"" + escaped(m_address) + "\" enterpriseID=\"" +
               escaped(m_id) + "\" currentYear=\"" + year + "\" date=\"\"/>\n";
    }

    static bool write(const wxString& path, const wxString& text)
    {
        wxFFile file(path, "wb");
        return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
    }

    wxString m_folder;
    wxString m_modelFolder;
    wxString m_enterprise;
    wxString m_address;
    wxString m_id;
    wxWebView* m_view = nullptr;
    int m_loads = 0;
    int m_count = 0;
    std::map<wxString, Rendered> m_rendered;
};
