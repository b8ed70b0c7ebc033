// The journal book's operations on the journal page of the main window's current tab: they
// need the page's window, so they live with the windows.
#include "veljournal/velJournal.h"

#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <wx/log.h>

namespace
{
// The current journal page; null, logged, when another page or none is current.
velJrn* velPageOrLog(const velJournal& book)
{
    velJrn* page = book.getCurrentJrn();
    // A current page without a core counts as no journal page, so every operation routed through
    // here is refused the same way.
    if (!page || !page->getCore())
    {
        wxLogMessage("%s", velTranslate("Please select a journal"));
        return nullptr;
    }
    return page;
}
} // namespace

wxXmlNode* velJournal::getPlanComptableNode() const
{
    // Null when there is no main frame or it holds no document, so callers must handle a null
    // node.
    velFrame* frame = velMainFrame();
    velDocument* owner = frame ? frame->getDocument() : nullptr;
    return owner ? owner->getPlanComptableNode() : nullptr;
}

// The call runs only when velPageOrLog finds a page; otherwise the message is logged and nothing
// else happens. Each use must stay a single statement, as the if has no braces.
#define VEL_CURRENT_PAGE(call)                                                                   \
    if (velJrn* page = velPageOrLog(*this))                                                      \
    page->call

void velJournal::onAddArticle()
{
    VEL_CURRENT_PAGE(onAddArticle());
}

void velJournal::onModifyCostDriver(const wxString& costDriver)
{
    // The core reached here has already been checked non-null by velPageOrLog.
    VEL_CURRENT_PAGE(getCore()->onModifyCostDriver(costDriver));
}

void velJournal::onModifyCostDriverUserType(int choice)
{
    VEL_CURRENT_PAGE(getCore()->onModifyCostDriverUserType(choice));
}

void velJournal::onDebit(const wxString& number)
{
    VEL_CURRENT_PAGE(onDebit(number));
}

void velJournal::onDebit(const wxArrayString& numbers)
{
    VEL_CURRENT_PAGE(onDebit(numbers));
}

void velJournal::onCredit(const wxString& number)
{
    VEL_CURRENT_PAGE(onCredit(number));
}

void velJournal::onCredit(const wxArrayString& numbers)
{
    VEL_CURRENT_PAGE(onCredit(numbers));
}

void velJournal::onContrePasser()
{
    VEL_CURRENT_PAGE(onContrePasser());
}

void velJournal::cutArticle()
{
    VEL_CURRENT_PAGE(cut());
}

void velJournal::copyArticle()
{
    VEL_CURRENT_PAGE(copy());
}

void velJournal::pasteArticle()
{
    VEL_CURRENT_PAGE(paste());
}

#undef VEL_CURRENT_PAGE

wxString velJournal::getCode()
{
    // When no journal page is current, the same message is logged and an empty string is returned.
    velJrn* page = velPageOrLog(*this);
    return page ? page->getCode() : wxString();
}

wxString velJournal::exporter()
{
    velJrn* page = velPageOrLog(*this);
    return page ? page->exporter() : wxString();
}
