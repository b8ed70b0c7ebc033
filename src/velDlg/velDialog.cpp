/*
 * Edits the chart of accounts in a modal dialog. The constructor copies the document's chart into
 * a velChartDraft, builds the tree list and the add box, fills the tree from the draft, and runs
 * the dialog itself. On OK with changes, apply writes the draft back into the document and reposts
 * the journals if lines moved. Selecting an account refills the choice of free sub-numbers. Add,
 * rename and delete change the draft's XML nodes and the tree items together, mark the dialog
 * modified, and send a matching query through sendQuery. Before a change that touches lines or
 * opening balances, the user is asked, with counts from linesOn, journalLinesOn and openingUseOn.
 */
#include "velDlg/velPlanSetupDialog.h"

#include "velDlg/velDialogParts.h"

#include "velAccountTree.h"
#include "velAccounting.h"
#include "velAmount.h"
#include "velChart.h"
#include "velChartDraft.h"
#include "velChartImport.h"
#include "velChartMove.h"
#include "velChartRules.h"
#include "velConvert.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGL/velFirstBalanceSheet.h"
#include "velGL/velGrandLivreBook.h"
#include "velReferentiel.h"
#include "velTranslate.h"
#include "velXQGenerator.h"
#include "velXml.h"
#include "veljournal/velJournal.h"

#include <wx/bannerwindow.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

// Either kind of tree event, wrapped for the handler that serves both.
template <class E> void velPlanSetupDialog::onTreeSelection(E& event)
{
    velTreeEvent wrapped(event);
    onChangeSelection(wrapped);
}

// The same wrapping for the context-menu events of either kind of tree.
template <class E> void velPlanSetupDialog::onTreeMenu(E& event)
{
    velTreeEvent wrapped(event);
    onContextMenu(wrapped);
}

// Each tree event is routed for both the wxTreeListCtrl and the wxTreeCtrl kind. Enter in the
// label field and the Add button both go to onAdd. Rename and Delete come from the popup menu that
// build fills.
wxBEGIN_EVENT_TABLE(velPlanSetupDialog, wxDialog)
    EVT_TREELIST_SELECTION_CHANGED(velPlanSetupDialog::treeId,
                                   velPlanSetupDialog::onTreeSelection<wxTreeListEvent>)
    EVT_TREE_SEL_CHANGING(velPlanSetupDialog::treeId,
                          velPlanSetupDialog::onTreeSelection<wxTreeEvent>)
    EVT_TREELIST_ITEM_CONTEXT_MENU(velPlanSetupDialog::treeId,
                                   velPlanSetupDialog::onTreeMenu<wxTreeListEvent>)
    EVT_TREE_ITEM_RIGHT_CLICK(velPlanSetupDialog::treeId,
                              velPlanSetupDialog::onTreeMenu<wxTreeEvent>)
    EVT_TEXT_ENTER(velPlanSetupDialog::labelId, velPlanSetupDialog::onAdd)
    EVT_BUTTON(velPlanSetupDialog::addId, velPlanSetupDialog::onAdd)
    EVT_MENU(velPlanSetupDialog::deleteId, velPlanSetupDialog::onDelete)
    EVT_MENU(velPlanSetupDialog::renameId, velPlanSetupDialog::onRename)
wxEND_EVENT_TABLE()

namespace
{
// dynamic_cast yields null when the item has no data or data of another type; every caller here
// checks for null.
velAccountData* velItemAccount(velTreeCtrlBase& tree, const velTreeItem& item)
{
    return dynamic_cast<velAccountData*>(tree.getItemData(item));
}

// A null node is never an account, so callers can pass a parent without checking it first.
bool velIsAccount(const wxXmlNode* element)
{
    return element && element->GetName() == velChartName::account;
}

// What uses the account: the kinds of lines that do, and its sub-accounts only when it has some.
wxString velAccountUse(const wxXmlNode* account, size_t journal, size_t opening)
{
    const wxString number = account->GetAttribute(velChartName::number);
    const wxString name = account->GetAttribute(velChartName::name);
    const bool below = velFirstElementChild(account) != nullptr;
    // There are three texts: both counts, openings only, and journals only. With both counts at
    // zero it falls through to the journal text with 0, e.g. journal 3 and opening 0 gives "used
    // by 3 line(s) of the journals".
    if (journal > 0 && opening > 0)
        // TRANSLATORS: the account's number and name, then how many journal lines and how
        // many lines of the opening balances use it.
        return wxString::Format(
            below ? velTranslate("The account %s - %s is used by %d line(s) of the journals and "
                                 "%d line(s) of the opening balances, its sub-accounts included.")
                  : velTranslate("The account %s - %s is used by %d line(s) of the journals and "
                                 "%d line(s) of the opening balances."),
            number, name, int(journal), int(opening));
    if (opening > 0)
        // TRANSLATORS: the account's number and name, then how many lines of the opening
        // balances use it.
        return wxString::Format(
            below ? velTranslate("The account %s - %s is used by %d line(s) of the opening "
                                 "balances, its sub-accounts included.")
                  : velTranslate("The account %s - %s is used by %d line(s) of the opening "
                                 "balances."),
            number, name, int(opening));
    // TRANSLATORS: the account's number and name, then how many journal lines use it.
    return wxString::Format(below ? velTranslate("The account %s - %s is used by %d line(s) of "
                                                 "the journals, its sub-accounts included.")
                                  : velTranslate("The account %s - %s is used by %d line(s) of "
                                                 "the journals."),
                            number, name, int(journal));
}

void velReplaceAttribute(wxXmlNode* element, const wxString& name, const wxString& value)
{
    // wxXmlNode::AddAttribute appends without replacing, so every existing copy is deleted first
    // to leave exactly one.
    while (element->HasAttribute(name))
        element->DeleteAttribute(name);
    element->AddAttribute(name, value);
}
} // namespace

velPlanSetupDialog::velPlanSetupDialog(wxWindow* parent, velDocument* document)
    : m_document(document)
{
    // The editor works on a draft: the document changes on OK only.
    if (m_document)
        m_draft = std::make_unique<velChartDraft>(m_document->getFileFormat().getDocument(),
                                                  m_document->getPlanComptableNode());
    // Built and filled before the modal run, which the toolkit's test hooks stand in for.
    build(parent);
    initialize();
    SetSizerAndFit(m_mainSizer);
    // The fitted width becomes the minimum width, and half the fitted height the minimum height.
    SetMinSize(wxSize(GetSize().x, GetSize().y / 2));
    Centre(wxBOTH);
    // While m_modified is set, pressing Cancel asks before the edits are dropped.
    velAskBeforeDropping(this, [this] { return m_modified; },
                         "The changes made to the chart of accounts in this dialog have not been "
                         "applied. Close the dialog and lose them?");
    // Only OK with changes applies the draft; any other end clears the flag, since nothing was
    // applied.
    if (ShowModal() == wxID_OK && m_modified)
        apply();
    else
        m_modified = false;
}

void velPlanSetupDialog::apply()
{
    if (!m_document || !m_draft)
        return;
    // Read before apply writes the draft into the document.
    const bool moved = m_draft->movesLines();
    m_draft->apply(m_document->getFileFormat().getDocument(), m_document->getJournalStore(),
                   m_document->getPlanComptableNode());
    // The tree's items named the draft's accounts, now the chart's.
    m_chart = m_document->getPlanComptableNode();
    // Reposting runs only when lines moved to a new number, so ledgers and journal pages match the
    // changed chart.
    if (moved)
        repost();
}

velPlanSetupDialog::~velPlanSetupDialog()
{
    // The tree list draws with the image list until it is gone.
    DestroyChildren();
}

// The constructor leaves the dialog uncreated, so Create runs here before any child window is
// made.
void velPlanSetupDialog::build(wxWindow* parent)
{
    const wxString title = velTranslate("Setup Chart Of Accounts");
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");

    auto* banner = new wxBannerWindow(this, wxTOP);
    banner->SetText(title + ".", velTranslate("You can edit the Chart Of Accounts by adding, "
                                              "renaming, disabling and/or deleting accounts."));
    banner->SetGradient(*wxWHITE, wxTheColourDatabase->Find("LIGHT BLUE"));

    // About twenty rows of accounts, as far as the screen allows.
    const int rowHeight = std::max(GetCharHeight(), 16) + 10;
    const int screenHeight = wxGetDisplaySize().y;
    // Example: a character height of 13 gives a rowHeight of 26 and 520 for twenty rows. On a
    // 768-pixel-high screen, 768 - 300 = 468 is used instead, and 190 is the floor.
    const int treeHeight = std::max(190, std::min(20 * rowHeight, screenHeight - 300));
    auto* treeList = new wxTreeListCtrl(this, treeId, wxDefaultPosition, wxSize(-1, treeHeight),
                                        wxTL_DEFAULT_STYLE, "wxTreeListCtrl");
    treeList->AppendColumn(velTranslate("Accounts"), wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                           wxCOL_RESIZABLE);
    m_tree = std::make_unique<velTreeCtrlBase>(treeList);

    // Filled from m_freeNumbers as it stands when built; showFreeNumbers refills it on each
    // selection.
    m_numberChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  m_freeNumbers, 0, wxDefaultValidator, "choice");
    m_renameMenuItem = m_menu.Append(renameId, velTranslate("Rename"));
    m_deleteMenuItem = m_menu.Append(deleteId, velTranslate("Delete"));
    // Enter in the label adds the account rather than closing the dialog.
    m_labelField = new wxTextCtrl(this, labelId, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    m_addButton = new wxButton(this, addId, velTranslate("Add"), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "button");

    m_addBox = new wxStaticBoxSizer(wxHORIZONTAL, this,
                                    velTranslate("Add a sub-account to the selected one"));
    m_addBox->Add(m_numberChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    m_addBox->Add(m_labelField, 1, wxALL | wxEXPAND, 4);
    m_addBox->Add(m_addButton, 0, wxALL, 4);

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(banner, 0, wxEXPAND);
    m_mainSizer->Add(treeList, 1, wxEXPAND | wxALL, 6);
    m_mainSizer->Add(m_addBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    m_mainSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0,
                     wxALIGN_RIGHT | wxALL, 6);

    // m_images owns the image list and the tree only uses it, which is why the destructor destroys
    // the children first.
    m_images.reset(velCreateAccountImages());
    m_tree->setImageList(m_images.get());
}

// Clears the tree and fills it from the draft's chart. Without a draft, as when there is no
// document, it logs error 601 and leaves the tree empty. m_chart then points into the draft, not
// the document.
void velPlanSetupDialog::initialize()
{
    m_tree->deleteAllItems();
    wxXmlNode* chart = m_draft ? m_draft->chart() : nullptr;
    if (!chart)
    {
        wxLogError("%s", _(wxS("Erreur n°601: Plan invalide")));
        return;
    }
    const velTreeItem top = velAppendChartTop(*m_tree, chart);
    m_chart = chart;
    velBuildChartItems(*m_tree, chart, top);
}

// Both checks run on the document's chart before the draft's copy takes its place. Only the top
// item and its images are set here; no account items are built.
void velPlanSetupDialog::reload()
{
    wxXmlNode* chart = m_document ? m_document->getPlanComptableNode() : nullptr;
    if (!chart)
    {
        wxLogError("%s", _(wxS("Erreur n°601: Plan invalide")));
        return;
    }
    if (!chart->GetParent() || chart->GetParent()->GetType() != wxXML_ELEMENT_NODE)
    {
        wxLogError("%s", _("Erreur interne: Plan invalide"));
        return;
    }
    // The draft's copy stands in the chart's place until OK.
    if (m_draft && m_draft->chart())
        chart = m_draft->chart();
    m_chart = chart;
    // The modification date is stamped on the chart chosen just above, which is the draft's when
    // there is one.
    velReplaceAttribute(chart, "date_modification",
                        wxDateTime::Now().Format(velDateTimeFormat));
    velAppendChartTop(*m_tree, chart);
    const velTreeItem root = m_tree->getRootItem();
    bool hasAccount = false;
    // The loop stops at the first account element. Each non-account element before it logs error
    // 600, e.g. a foreign tag followed by an account gives one error and hasAccount true.
    for (wxXmlNode* child = velFirstElementChild(chart); child && !hasAccount;
         child = velNextElement(child))
    {
        if (child->GetName() == velChartName::account)
            hasAccount = true;
        else
            wxLogError("%s", _(wxS("Erreur n°600: Balise non attendu")));
    }
    // Each call replaces the images: the last pair stays.
    m_tree->setItemImage(root, hasAccount ? velNodeNormal : velSheetNormal, velNodeNormal);
    m_tree->setItemImage(root, hasAccount ? velNodeSelected : velSheetSelected, velNodeSelected);
    m_tree->setItemImage(root, velNodeExpanded, velNodeExpanded);
    m_tree->setItemImage(root, velNodeSelectedExpanded, velNodeSelectedExpanded);
}

// Refills the number choice with the sub-numbers still free under the given account, and records
// that account's number. After Clear and Append nothing is selected, so onAdd refuses until the
// user picks a number.
void velPlanSetupDialog::showFreeNumbers(const velTreeItem& item)
{
    if (!m_document)
    {
        wxLogError("Erreur: Document invalide");
        return;
    }
    if (!item.IsOk())
        return; // the selection went away with a deleted item
    velAccountData* data = velItemAccount(*m_tree, item);
    if (!data)
    {
        wxLogError("Problem");
        return;
    }
    if (!data->getElement())
        return;
    m_freeNumbers = velFreeSubNumbers(data->getElement());
    m_selectedNumber = data->getElement()->GetAttribute(velChartName::number);
    m_numberChoice->Clear();
    if (!m_freeNumbers.empty())
        m_numberChoice->Append(m_freeNumbers);
}

void velPlanSetupDialog::onChangeSelection(velTreeEvent& event)
{
    showFreeNumbers(event.getItem());
}

// Re-reads the current selection after an addition or a deletion changes which numbers are free.
void velPlanSetupDialog::updateAccountList()
{
    showFreeNumbers(m_tree->getSelection());
}

void velPlanSetupDialog::markModified()
{
    m_modified = true;
}

// The checks run in order: a number is chosen, the label can be stored and is not empty, an item
// is selected, and that item holds an element. Each failure logs and returns before anything
// changes.
void velPlanSetupDialog::onAdd(wxCommandEvent&)
{
    if (m_numberChoice->GetSelection() == wxNOT_FOUND)
    {
        wxLogMessage(wxS("Impossible de créer un compte sans numéro. Veillez choisir le numéro du "
                         "compte dans la liste puis cliquez sur ajouter."));
        return;
    }
    const wxString label = m_labelField->GetValue();
    if (!velCheckStorableText(label))
        return;
    if (label.empty())
    {
        wxLogError(wxS("Erreur: Impossible de créer un compte sans intitullé. Veillez devez "
                       "saisir l'intitulé du compte puis cliquez sur ajouter."));
        return;
    }
    const velTreeItem selected = m_tree->getSelection();
    if (!selected.IsOk())
    {
        wxLogError(wxS("Vous n'avez sélectionné aucun compte pour accueillir le nouveau. Veillez "
                       "réessayez svp."));
        return;
    }
    velAccountData* data = velItemAccount(*m_tree, selected);
    wxXmlNode* parent = data ? data->getElement() : nullptr;
    if (!parent)
        return;
    const wxString number = m_numberChoice->GetStringSelection();
    const wxString parentNumber = parent->GetAttribute(velChartName::number);
    // The new number must be the parent's number plus one trailing character: parent "41" accepts
    // "411" but not "4110". Because of the ||, confirmAddition is only asked once that prefix
    // check passes.
    if (number.Left(number.length() - 1) != parentNumber || !confirmAddition(parent, number))
        return;
    wxXmlNode* account = velNewAccount(number, label);
    // The draft's XML gets the account in number order; the tree item is then appended under the
    // selected item.
    velInsertAccountSorted(parent, account);
    m_tree->appendItem(selected, number + " - " + label, -1, -1, new velAccountData(account));
    updateAccountList();
    m_tree->expand(selected);
    markModified();
    // The query mirrors the addition after the draft and the tree already hold it.
    addAccount(number, label, parentNumber);
}

void velPlanSetupDialog::onRename(wxCommandEvent&)
{
    const velTreeItem selected = m_tree->getSelection();
    if (!selected.IsOk())
    {
        wxLogError("%s", velTranslate("Unable to rename. No account selected."));
        return;
    }
    velAccountData* data = velItemAccount(*m_tree, selected);
    if (!data)
    {
        wxLogError("Error 568e: Noeud invalide");
        return;
    }
    wxXmlNode* account = data->getElement();
    if (!velIsAccount(account))
        return;
    const wxString answer =
        wxGetTextFromUser(velTranslate("Please type account's name."),
                          velTranslate("Rename account"), data->getNom(), this);
    // wxGetTextFromUser returns an empty string on Cancel, so an empty answer ends the rename, as
    // does an unchanged name.
    if (answer.empty() || answer == data->getNom() || !velCheckStorableText(answer))
        return;
    // The draft's attribute changes and the dialog is marked modified before the query. The tree
    // text and the item's cached name change only when the query succeeds.
    velReplaceAttribute(account, velChartName::name, answer);
    markModified();
    if (renameAccount(data->getNum(), answer))
    {
        m_tree->setItemText(selected, data->getNum() + " - " + answer);
        data->setNom(answer);
    }
}

// Deletes the selected account and everything below it from the draft and the tree, after the
// permission, line and group checks pass.
void velPlanSetupDialog::onDelete(wxCommandEvent&)
{
    const velTreeItem selected = m_tree->getSelection();
    if (!selected.IsOk())
    {
        wxLogError("%s", velTranslate("Unable to delete. No account selected."));
        return;
    }
    velAccountData* data = velItemAccount(*m_tree, selected);
    wxXmlNode* account = data ? data->getElement() : nullptr;
    if (!velIsAccount(account))
        return;
    wxString number;
    if (!account->GetAttribute(velChartName::number, &number))
    {
        wxLogMessage("Erreur 736: Erreur interne");
        return;
    }
    // The configuration and model code decide whether this number may be deleted at all.
    if (!canSuppress(number))
        return;
    const std::set<wxString> numbers = velNumbersBelow(account);
    const velAccountLines lines = linesOn(numbers);
    // With lines on the account or below it, confirmDeletion is the only question asked. Without
    // lines, a group asks separately and a leaf goes without any question.
    if (!lines.empty() && !confirmDeletion(account, lines))
        return;
    // A group goes with all its sub-accounts: not on one click.
    // TRANSLATORS: the account's number and name, then how many sub-accounts go with it.
    const size_t below = velCountAccounts(account);
    if (lines.empty() && below > 0 &&
        !ask(wxString::Format(velTranslate("Delete the account %s - %s and its %d "
                                           "sub-account(s)?"),
                              number, account->GetAttribute(velChartName::name), int(below))))
        return;
    // The query runs before any change to the XML; if it fails, the draft and the tree stay as
    // they were.
    if (!deleteAccount(number))
        return;
    // The lines go to the parent with the account: nothing stays on a number the chart no
    // longer has.
    if (!lines.empty())
        moveLines(numbers, account->GetParent()->GetAttribute(velChartName::number));
    // The tree item's data still points at this node until deleteItem removes the item a few steps
    // later.
    account->GetParent()->RemoveChild(account);
    delete account;
    markModified();
    // The parent item is taken while the selected item still exists.
    const velTreeItem parent = m_tree->getItemParent(selected);
    m_tree->deleteItem(selected);
    // Selecting the parent makes updateAccountList show the numbers freed by the deletion.
    m_tree->selectItem(parent);
    updateAccountList();
}

// Returns no lines without a document or a draft. Otherwise the draft counts against the
// document's XML and journal store, so moves and deletions made in the dialog are included.
velAccountLines velPlanSetupDialog::linesOn(const std::set<wxString>& numbers) const
{
    if (!m_document || !m_draft)
        return velAccountLines();
    return m_draft->linesOn(m_document->getFileFormat().getDocument(),
                            m_document->getJournalStore(), numbers);
}

void velPlanSetupDialog::moveLines(const std::set<wxString>& numbers, const wxString& target)
{
    if (m_draft)
        m_draft->moveLines(numbers, target);
}

// Runs for both accounting modules, the regular one (false) and the budget one (true). It does
// nothing when the document has no frame.
void velPlanSetupDialog::repost()
{
    velFrame* frame = m_document ? m_document->getFrame() : nullptr;
    if (!frame)
        return;
    for (bool budget : {false, true})
        if (velAccounting* module = frame->getCompta(budget))
        {
            // The ledger reads the opening lines from the tree again, then takes every entry.
            if (velGrandLivreBook* ledger = module->getGrandLivre())
                ledger->reset();
            module->initJournal(true);
        }
    // The pages show the lines' new number.
    frame->rebuildJournalPagesLater();
}

// Adds up the journal lines on the number in both modules, then applies the draft's shift. The
// draft exists only with a document, so m_document is set whenever the shift is asked for.
size_t velPlanSetupDialog::journalLinesOn(const wxString& number) const
{
    velFrame* frame = m_document ? m_document->getFrame() : nullptr;
    size_t lines = 0;
    for (bool budget : {false, true})
    {
        velAccounting* module = frame ? frame->getCompta(budget) : nullptr;
        if (velJournal* book = module ? module->getJournal() : nullptr)
            lines += book->countLinesOn(number);
    }
    // As the deletions made in the dialog leave them.
    const long shift = m_draft ? m_draft->journalShiftBelow(m_document->getFileFormat()
                                                                .getDocument(),
                                                            m_document->getJournalStore(), number)
                               : 0;
    // Clamps at zero: with 3 lines, a shift of -5 gives 0, a shift of -1 gives 2, and a positive
    // shift adds to the count.
    return shift < 0 && size_t(-shift) > lines ? 0 : size_t(long(lines) + shift);
}

velOpeningUse velPlanSetupDialog::openingUseOn(const wxString& number) const
{
    // Opening amounts left on an account out of the chart still count in the ledger, under the
    // name of a parent still in it.
    return m_draft ? m_draft->openingUseOn(number) : velOpeningUse();
}

// No is the default button, so Enter alone never confirms.
bool velPlanSetupDialog::ask(const wxString& question)
{
    wxMessageDialog box(this, question, velTranslate("Setup Chart Of Accounts"),
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return box.ShowModal() == wxID_YES;
}

bool velPlanSetupDialog::confirmDeletion(const wxXmlNode* account, const velAccountLines& lines)
{
    // The lines can go only to a parent that is a numbered account and has no other sub-account.
    // Otherwise the user is told why and the deletion is refused.
    const wxXmlNode* parent = account->GetParent();
    const bool parentTakes = velIsAccount(parent) && parent->HasAttribute(velChartName::number);
    // The account is not alone when it is not the first child or has a next sibling: deleting B
    // from the children A and B finds A first, so the parent keeps others.
    const bool parentKeepsOthers =
        parentTakes && (velFirstElementChild(parent) != account || velNextElement(account));
    wxString text = velAccountUse(account, lines.journal, lines.opening);
    if (!parentTakes)
    {
        wxLogMessage("%s %s", text,
                     velTranslate("No parent account can take them: move them to another "
                                  "account first, then delete it."));
        return false;
    }
    const wxString parentNumber = parent->GetAttribute(velChartName::number);
    const wxString parentName = parent->GetAttribute(velChartName::name);
    if (parentKeepsOthers)
    {
        // An account with sub-accounts takes no lines.
        // TRANSLATORS: the number and name of the parent account.
        wxLogMessage("%s %s", text,
                     wxString::Format(velTranslate("The account %s - %s keeps other "
                                                   "sub-accounts and takes no lines: move these "
                                                   "lines to another account first, then "
                                                   "delete it."),
                                      parentNumber, parentName));
        return false;
    }
    // TRANSLATORS: the number and name of the parent account, which takes the lines.
    text << " "
         << wxString::Format(velTranslate("Its lines move to the account %s - %s."),
                             parentNumber, parentName)
         << " " << velTranslate("Delete it all the same?");
    return ask(text);
}

// Asks only when the parent is an account without sub-accounts that still carries journal lines or
// opening lines. In every other case the addition goes ahead without a question.
bool velPlanSetupDialog::confirmAddition(const wxXmlNode* parent, const wxString& number)
{
    // Only an account without sub-accounts stops taking new lines once it has one.
    if (!velIsAccount(parent) || velFirstElementChild(parent))
        return true;
    const wxString parentNumber = parent->GetAttribute(velChartName::number);
    const wxString name = parent->GetAttribute(velChartName::name);
    const size_t lines = journalLinesOn(parentNumber);
    const velOpeningUse opening = openingUseOn(parentNumber);
    if (lines == 0 && opening.lines == 0)
        return true;
    wxString balance;
    if (opening.lines > 0)
    {
        // The side is the larger total, with debit winning a tie. For example, debit 15000 and
        // credit 5000 cents gives 10000 cents on the debit side, and equal totals give 0 on the
        // debit side.
        const bool debit = opening.debitCents >= opening.creditCents;
        const std::int64_t cents = debit ? opening.debitCents - opening.creditCents
                                         : opening.creditCents - opening.debitCents;
        // TRANSLATORS: %s is an amount.
        balance = wxString::Format(debit ? velTranslate("%s (debit)") : velTranslate("%s (credit)"),
                                   velCentsToCurrentLocale(cents));
    }
    wxString question;
    // There are three openings to the question: journal lines only, opening balance only, or both.
    // The shared warning about the account no longer taking entries follows.
    if (opening.lines == 0)
        question = velAccountUse(parent, lines, 0);
    else if (lines == 0)
        // TRANSLATORS: the account's number and name, then its opening balance and side.
        question = wxString::Format(velTranslate("The account %s - %s holds an opening balance "
                                                 "of %s."),
                                    parentNumber, name, balance);
    else
        // TRANSLATORS: the account's number and name, how many journal lines use it, then its
        // opening balance and side.
        question = wxString::Format(velTranslate("The account %s - %s is used by %d line(s) of "
                                                 "the journals and holds an opening balance of "
                                                 "%s."),
                                    parentNumber, name, int(lines), balance);
    // TRANSLATORS: the number of the sub-account to add.
    question << " "
             << wxString::Format(velTranslate("Once it has a sub-account, no new entry can use it "
                                              "and its balance can no longer be moved by an "
                                              "entry: what it holds stays on it. Add the "
                                              "sub-account %s all the same?"),
                                 number);
    return ask(question);
}

// Selecting the clicked item first matters because Rename and Delete act on the current selection.
void velPlanSetupDialog::onContextMenu(velTreeEvent& event)
{
    if (!event.isTreeEvent() && !event.isTreeListEvent())
        return;
    const velTreeItem item = event.getItem();
    if (!item.IsOk())
        return;
    m_tree->selectItem(item);
    PopupMenu(&m_menu);
}

// Without a document nothing may be deleted.
bool velPlanSetupDialog::canSuppress(const wxString& number)
{
    if (!m_document)
        return false;
    return velCanSuppress(m_document->getFileFormat().getConfig(),
                          velCurrentSystem.getModelCode(), number);
}

// Builds the text from the "accounts" group under the given name and runs it. A failure logs error
// 377 and returns false.
bool velPlanSetupDialog::sendQuery(const wxString& name, const velStringMap& variables)
{
    wxString answer;
    const wxString text = velQueryGenerator.getQuery("accounts", name, variables, false);
    if (!query(text, &answer, 1))
    {
        wxLogError(wxS("Erreur n°377"));
        return false;
    }
    return true;
}

bool velPlanSetupDialog::addAccount(const wxString& number, const wxString& name,
                                    const wxString& parentNumber)
{
    velStringMap variables;
    // #doc is empty when the dialog has no document.
    variables["#doc"] = m_document ? m_document->GetFilename() : wxString();
    variables["#num"] = number;
    variables["#nom"] = name;
    variables["#parentNum"] = parentNumber;
    return sendQuery("add", variables);
}

bool velPlanSetupDialog::renameAccount(const wxString& number, const wxString& name)
{
    velStringMap variables;
    variables["#doc"] = m_document ? m_document->GetFilename() : wxString();
    variables["#num"] = number;
    variables["#nom"] = name;
    return sendQuery("rename", variables);
}

bool velPlanSetupDialog::deleteAccount(const wxString& number)
{
    velStringMap variables;
    variables["#doc"] = m_document ? m_document->GetFilename() : wxString();
    variables["#num"] = number;
    return sendQuery("delete", variables);
}
