// The general ledger of one accounting module, realised or forecast, without its window: the
// six account lists filled by each posting run (reset, one proceed per entry in date order,
// refresh), their six views sorted by account number, the opening amounts of the last opening
// balance, the ledger's XML fragment "gl", and sums over the accounts by number prefix.
//
// Opening balances are the "balance" elements of the document's "balances" whose
// "realisation" is "false" for the forecast ledger and anything else for the realised one.
// Each becomes the ledger's opening (its day at 23:00), the one holder of the moment from which
// entries count (the module answers its opening-balance date from it), and files one record per
// "debit" or "credit" line (in the lists velOpeningBalance::lists names: a balance-sheet
// opening is the position at the start of the exercise it opens); an account with lines on both sides gets two records, and postings go to
// the later one.
#pragma once

#include "velOpeningBalance.h"
#include "velOperation.h"
#include "velXml.h"

#include <wx/datetime.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <unordered_map>
#include <vector>

class velArticle;

using velAccountView = std::vector<velAccount*>;

/// Whether an entry of that value date is posted: neither before the opening-balance date nor
/// after the working date's day.
bool velIsPostedDate(const wxDateTime& valueDate, const wxDateTime& firstBalanceDate);

/// The "balance" children of "balances" that a ledger of that kind counts, in document order:
/// "realisation" "false" for the forecast ledger, any other text for the realised one. The
/// walk ends at a "balance" without "realisation". With log, E363a is logged for each
/// "balance" without "date" on the way, and E363b where the walk ends.
std::vector<const wxXmlNode*> velCountedBalances(const wxXmlNode* balances, bool budget,
                                                 bool log);
/// The lists besides the list of every operation that a date is filed in: the "before" lists
/// of the bounds it is before, and with exerciseLists the one of exercise N, N-1 or N-2 it
/// falls in (the program-wide exercise starts).
velAccountLists::ListSet velFileByExercise(const wxDateTime& date, bool exerciseLists);

class velGrandLivre
{
public:
    /// The name of an account of the chart; empty when the chart has none.
    using NameLookup = std::function<wxString(const wxString& number)>;

    /// An empty ledger; names come from the chart given to reset.
    explicit velGrandLivre(bool budget);
    velGrandLivre(const velGrandLivre&) = delete;
    velGrandLivre& operator=(const velGrandLivre&) = delete;

    bool isBudget() const { return m_budget; }
    /// Replaces the chart lookup that names the accounts (tests, or the main window's).
    void setNameLookup(NameLookup lookup) { m_lookup = std::move(lookup); }

    /// Empties the lists, views and maps, then files the opening balances of the ledger's kind
    /// read from the "balances" element (E373b when null). Each opening balance of that kind
    /// becomes the ledger's opening; one whose date does not read keeps the moment of the
    /// opening before it. Without any, the opening stays as it was.
    void reset(const wxXmlNode* chart, const wxXmlNode* balances);
    /// Before a posting run of these entries: makes room in each account for the operations
    /// that proceed will post to it, so that its operations grow once.
    void expect(const std::vector<const velArticle*>& entries);
    /// Posts the entry's lines when its value date is neither before the opening's moment nor
    /// after the working date's day; writes the entry's displayed totals, and tags a two-line
    /// entry "virement" or "reevaluation" before its operations are built.
    void proceed(velArticle& entry);
    /// Takes the entry's operations out of the ledger, then posts it again as proceed does,
    /// its operations put in date order among the others'.
    void repost(velArticle& entry);
    /// Takes the entry's operations out of the accounts it was posted to; an account that was
    /// made for journal lines goes with its last operation. False when nothing was posted.
    bool unpost(const velArticle* entry);
    /// Whether accounts came or went since the views were last built.
    bool accountsChanged() const { return m_accountsChanged; }
    /// Builds the six views, each sorted by account number (ordinal, stable). The ledger's
    /// XML is built by toXml when asked, not here.
    void refresh();

    /// One of the six views (velAccountLists::all to velAccountLists::old2).
    const velAccountView& getView(size_t list) const { return m_views[list]; }
    const velAccountView& sortedAll() const { return m_views[velAccountLists::all]; }
    const velAccountLists& getLists() const { return m_lists; }
    /// Copies of the opening amounts (current-locale text) of the last opening balance read.
    wxStringToStringHashMap getDebitSoldeANouveauMap() const { return m_debitOpening; }
    wxStringToStringHashMap getCreditSoldeANouveauMap() const { return m_creditOpening; }
    /// The last opening balance of the ledger's kind read by reset (none before): its moment is
    /// the moment from which entries count.
    const velOpeningBalance& opening() const { return m_opening; }

    /// A new element "gl" (owned by the caller): the accounts of sortedAll active in the period
    /// or with a balance at its start, and their operations from the period start. A filter
    /// keeps the accounts whose number starts with it or whose name contains it (any case).
    wxXmlNode* toXml(const wxString& filter) const;
    /// The children of that element, written as they come.
    void writeXml(const wxString& filter, velXmlElementWriter& out) const;

    /// Names the accounts posted from now on from that chart (may be null).
    void setChart(const wxXmlNode* chart);
    /// Names the accounts from that chart (may be null), those posted already included; what
    /// is posted stays as it is.
    void renameAccounts(const wxXmlNode* chart);

    // Aggregates over the posted accounts whose number starts with a prefix. Each account's
    // figure is a whole number of cents; the sums are made in cents and given as doubles,
    // debit positive and credit negative.

    /// The operations of the period: from its start to the end of the working day, both bounds
    /// included.
    static wxArrayString getPeriodFluxCriteria();
    /// Everything before the period start (stock up to the instant before it).
    static wxArrayString getStartStockCriteria();
    /// Everything up to the end of the working day.
    static wxArrayString getEndStockCriteria();

    /// Final balances over the list of every account.
    double sumSoldeFinal(const wxString& prefix, const wxArrayString& criteria) const;
    double sumSoldeFinal(const wxArrayString& prefixes, const wxArrayString& criteria) const;
    /// Net movements of exercise N over the list of every account.
    double sumSoldeMouvements(const wxString& prefix, const wxArrayString& criteria) const;
    double sumSoldeMouvements(const wxArrayString& prefixes,
                              const wxArrayString& criteria) const;
    /// Credit totals (negative) over sortedAll.
    double sumCredit(const wxString& prefix, const wxArrayString& criteria) const;
    /// Debit totals over sortedAll.
    double sumDebit(const wxString& prefix, const wxArrayString& criteria) const;
    /// The account's credit total of exercise N, negative; 0 and "Compte non trouvé" logged
    /// without an account.
    static double getCredit(const velAccount* account, const wxArrayString& criteria);
    /// The account's debit total of exercise N; 0 and "Compte non trouvé" logged without one.
    static double getDebit(const velAccount* account, const wxArrayString& criteria);

    // Turnover and VAT of the period, and VAT balances at its start (positive for the usual
    // sides).
    double getChiffreAffairesTTC() const;
    double getChiffreAffairesHT() const;
    double getChiffreAffairesHorsRegion() const;
    double getTvaFacturee() const;
    double getTvaDueDebutPeriode() const;
    double getTvaRecuperable() const;
    double getCreditTvaDebutPeriode() const;

private:
    using Figure = double (velAccount::*)(const wxArrayString&) const;
    // The cents of the figure summed over the list of every account (allList) or over
    // sortedAll, for the accounts of the prefix.
    std::int64_t sumCents(const wxString& prefix, bool allList, Figure figure,
                          const wxArrayString& criteria) const;
    std::int64_t sumCents(const wxArrayString& prefixes, Figure figure,
                          const wxArrayString& criteria) const;

    void load(const wxXmlNode* balances);
    const wxString& accountName(const wxString& number);

    bool m_budget;
    const wxXmlNode* m_chart = nullptr;
    NameLookup m_lookup;
    std::unordered_map<wxString, wxString, wxStringHash, wxStringEqual> m_names;
    velAccountLists m_lists;
    velAccountView m_views[velAccountLists::s_listCount];
    wxStringToStringHashMap m_debitOpening;
    wxStringToStringHashMap m_creditOpening;
    velOpeningBalance m_opening;
    // Where each posted entry's operations went, so that they can be taken back: its run of
    // posting accounts (offset, count) in m_placeAccounts. The run of an entry taken back
    // stays unused until the next reset.
    std::unordered_map<const velArticle*, std::pair<std::uint32_t, std::uint32_t>> m_postedTo;
    std::vector<velAccount*> m_placeAccounts;
    bool m_inOrder = false; // a single entry is posted among others: keep the date order
    bool m_accountsChanged = true;
};

/// Whether an account passes a report's text filter: the filter is keywords separated by blanks,
/// and the account passes when its number starts with one of them or its name contains one,
/// compared in lower case. An empty or blank filter passes every account.
bool velAccountMatchesFilter(const velAccount& account, const wxString& lowerFilter);

/// The side text of a balance side code: "SOLDE_DEBITEUR", "SOLDE_CREDITEUR" or "SOLDE_NUL".
wxString velSoldeTypeText(int side);

/// The ledger's accounts as the children of one element of a document being written (the "gl"
/// element of the statements data), written as they come rather than held as a tree. The
/// ledger and the filter must outlive the source.
class velLedgerXmlSource : public velXmlChildSource
{
public:
    velLedgerXmlSource(const wxXmlNode* element, const velGrandLivre* ledger,
                       const wxString& filter)
        : m_element(element), m_ledger(ledger), m_filter(filter)
    {
    }
    bool provides(const wxXmlNode& element) const override { return &element == m_element; }
    void write(const wxXmlNode&, velXmlElementWriter& out) const override
    {
        m_ledger->writeXml(m_filter, out);
    }

private:
    const wxXmlNode* m_element;
    const velGrandLivre* m_ledger;
    const wxString& m_filter;
};
