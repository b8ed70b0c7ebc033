// The statement reference manager of an accounting module: the lines of the balance sheet, the
// income statement and the TAFIRE, and the annexes of fixed assets, depreciation and disposals,
// computed from the model's definition tables ("references", "immobilisations",
// "amortissements", "pmvalues" in "conf.xml") over the six views of the module's ledger.
//
// Amounts are doubles signed as the ledger's: debit positive, credit negative. Depreciation is
// negative (credit balances), so a line's net is its gross plus its depreciation. TAFIRE uses
// are positive, resources negative.
#pragma once

#include "velGL/velGrandLivre.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/vector.h>
#include <wx/xml/xml.h>

#include <functional>
#include <map>
#include <tuple>
#include <unordered_set>
#include <vector>

/// The side of a balance; as a requested side of a sum, SOLDE_NUL filters nothing.
enum velSoldeType
{
    SOLDE_DEBITEUR = 0,
    SOLDE_CREDITEUR = 1,
    SOLDE_NUL = 2
};

/// One computed statement line.
class velReference
{
public:
    velReference(const wxString& ref, velSoldeType soldeType, const double& brut,
                 const double& oldBrut, const double& old2Brut, const double& amort,
                 const double& oldAmort, const double& old2Amort, const double& emplois,
                 const double& oldEmplois, const double& ressources, const double& oldRessources);

    wxString getRef() const { return ref; }

    // Display texts in the interface locale; the empty text for a nil amount.
    wxString getBrutAsString() const;
    wxString getAmortAsString() const;
    wxString getNetAsString() const;
    wxString getOldAsString() const;
    wxString getOld2AsString() const;
    wxString getVar1AsString() const;
    wxString getVar2AsString() const;
    wxString getEmploisAsString() const;
    wxString getRessourcesAsString() const;
    wxString getOldTafireAsString() const;
    /// The TAFIRE uses of N-1 and its resources as a positive amount: the N-1 total row.
    wxString getOldEmploisAsString() const;
    wxString getOldRessourcesAsString() const;

    wxString ref;
    velSoldeType soldeType;
    double brut, oldBrut, old2Brut;
    double amort, oldAmort, old2Amort;
    double emplois, oldEmplois, old2Emplois;
    double ressources, oldRessources, old2Ressources;

private:
    wxString sided(double value) const;
};

/// A line of the fixed-assets annex.
class velAnnexeImmoLine
{
public:
    velAnnexeImmoLine(const wxString& ref, double brutOuverture, double augmentation1,
                      double augmentation2, double augmentation3, double diminution1,
                      double diminution2);

    wxString getBrutOuvertureAsString() const;
    wxString getAugmentation1AsString() const;
    wxString getAugmentation2AsString() const;
    wxString getAugmentation3AsString() const;
    wxString getDiminution1AsString() const;
    wxString getDiminution2AsString() const;
    wxString getBrutClotureAsString() const;

    wxString ref;
    double brutOuverture, augmentation1, augmentation2, augmentation3, diminution1, diminution2,
        brutCloture;
};

/// A line of the depreciation annex.
class velAnnexeAmortLine
{
public:
    velAnnexeAmortLine(const wxString& ref, double ouverture, double dotation, double reprise);

    wxString getOuvertureAsString() const;
    wxString getDotationAsString() const;
    wxString getRepriseAsString() const;
    wxString getClotureAsString() const;

    wxString ref;
    double ouverture, dotation, reprise, cloture;
};

/// A line of the disposals annex.
class velAnnexePMVCLine
{
public:
    velAnnexePMVCLine(const wxString& ref, double brut, double amort, double prix);

    wxString getBrutAsString() const;
    wxString getAmortAsString() const;
    wxString getVncAsString() const;
    wxString getPrixAsString() const;
    wxString getPmvalueAsString() const;

    wxString ref;
    double brut, amort, vnc, prix, pmvalue;
};

using velSoldeTypes = std::vector<velSoldeType>;

class velReferenceManager
{
public:
    velReferenceManager() = default;
    ~velReferenceManager();
    velReferenceManager(const velReferenceManager&) = delete;
    velReferenceManager& operator=(const velReferenceManager&) = delete;

    /// Keeps the ledger and finds the four definition tables of the chosen model in the
    /// configuration tree; false (E392) unless all four were found.
    bool init(const wxXmlDocument* config, const velGrandLivre* ledger, bool budget);
    /// Computes every line and annex afresh and returns the elements "references",
    /// "immobilisations", "amortissements" and "cessions", in this order (owned by the caller).
    wxVector<wxXmlNode*> generate();
    /// Whether the assets total "CO" equals the liabilities total "EE" (to half a cent).
    bool integriteBilan();
    /// The entries SIG runs wrote (as the ledger's operations name their entry), asked each
    /// time the line under CJ and XI is written; without it no entry counts as a run's.
    void setRunClosings(std::function<std::unordered_set<const void*>()> closings)
    {
        runClosings = std::move(closings);
    }

    // The annex line of one child of its table.
    velAnnexeImmoLine generateAnnexeImmoLine(const wxXmlNode* node);
    velAnnexeAmortLine generateAnnexeAmortLine(const wxXmlNode* node);
    velAnnexePMVCLine generateAnnexePMVCLine(const wxXmlNode* node);

    // The four result elements of the last computation. "references" also says, for books
    // taken over, why a TAFIRE column stays empty: "takeover", the opening's day (the
    // interface's date format), and "takeoverN" and "takeoverN1", the reason of the column
    // of that exercise ("during": the books start during it; "firstDay": the opening of its
    // first day carries income accounts), each only when that exercise is the takeover's;
    // and "resultGap", the line that says why CJ is not XI, only when it is not.
    wxXmlNode* referencesToXml() const;
    wxXmlNode* immobilisationsToXml() const;
    wxXmlNode* amortissementsToXml() const;
    wxXmlNode* cessionsToXml() const;

    // Sums over the accounts whose number begins with a prefix. flux reads the exercise views
    // (postings of that exercise only), otherwise the cumulative views.
    double getTotalDebitByNum(const wxString& num, const wxArrayString& criteria, bool flux);
    double getTotalCreditByNum(const wxString& num, const wxArrayString& criteria, bool flux);
    double getOldTotalDebitByNum(const wxString& num, const wxArrayString& criteria, bool flux);
    double getOldTotalCreditByNum(const wxString& num, const wxArrayString& criteria, bool flux);
    double getSoldeByNum(const wxString& num, const wxArrayString& criteria, bool flux);
    double getOldSoldeByNum(const wxString& num, const wxArrayString& criteria, bool flux);
    double getOld2SoldeByNum(const wxString& num, const wxArrayString& criteria, bool flux);
    double getTotalDebitByNums(const wxArrayString& nums, const wxArrayString& criteria,
                               bool flux);
    double getTotalCreditByNums(const wxArrayString& nums, const wxArrayString& criteria,
                                bool flux);
    double getOldTotalDebitByNums(const wxArrayString& nums, const wxArrayString& criteria,
                                  bool flux);
    double getOldTotalCreditByNums(const wxArrayString& nums, const wxArrayString& criteria,
                                   bool flux);
    double getSoldeByNums(const wxArrayString& nums, const wxArrayString& criteria, bool flux);
    double getOldSoldeByNums(const wxArrayString& nums, const wxArrayString& criteria,
                             bool flux);
    double getOld2SoldeByNums(const wxArrayString& nums, const wxArrayString& criteria,
                              bool flux);
    // Final balances counted only on accounts of the requested side.
    double getSoldeByNumAndType(const wxString& num, velSoldeType side,
                                const wxArrayString& criteria, bool flux);
    double getOldSoldeByNumAndType(const wxString& num, velSoldeType side,
                                   const wxArrayString& criteria, bool flux);
    double getOld2SoldeByNumAndType(const wxString& num, velSoldeType side,
                                    const wxArrayString& criteria, bool flux);
    // Pairs prefixes and sides by position; "Erreur fatale 567" and 0 when the counts differ.
    double getSolde(const wxArrayString& nums, const velSoldeTypes& soldeTypes,
                    const wxArrayString& criteria, bool flux);
    double getOldSolde(const wxArrayString& nums, const velSoldeTypes& soldeTypes,
                       const wxArrayString& criteria, bool flux);
    double getOld2Solde(const wxArrayString& nums, const velSoldeTypes& soldeTypes,
                        const wxArrayString& criteria, bool flux);
    /// The credits of N (N-1) on the accounts 465: dividends declared, a negative total.
    double getDividendes();
    double getOldDividendes();

    // Lookups of the first line of that code computed so far; a missing one logs and gives 0.
    double getBrutByReference(const wxString& code) const;
    double getAmortByReference(const wxString& code) const;
    double getOldAmortByReference(const wxString& code) const;
    double getOld2AmortByReference(const wxString& code) const;
    double getOldAmountByReference(const wxString& code) const;
    double getOld2AmountByReference(const wxString& code) const;
    double getEmploisByReference(const wxString& code) const;
    double getOldEmploisByReference(const wxString& code) const;
    double getOld2EmploisByReference(const wxString& code) const;
    double getRessourcesByReference(const wxString& code) const;
    double getOldRessourcesByReference(const wxString& code) const;
    double getOld2RessourcesByReference(const wxString& code) const;
    double getBrutByReferences(const wxArrayString& codes) const;
    double getAmortByReferences(const wxArrayString& codes) const;
    double getOldAmortByReferences(const wxArrayString& codes) const;
    double getOld2AmortByReferences(const wxArrayString& codes) const;
    double getOldAmountByReferences(const wxArrayString& codes) const;
    double getOld2AmountByReferences(const wxArrayString& codes) const;
    double getEmploisByReferences(const wxArrayString& codes) const;
    double getOldEmploisByReferences(const wxArrayString& codes) const;
    double getOld2EmploisByReferences(const wxArrayString& codes) const;
    double getRessourcesByReferences(const wxArrayString& codes) const;
    double getOldRessourcesByReferences(const wxArrayString& codes) const;
    double getOld2RessourcesByReferences(const wxArrayString& codes) const;

    const wxVector<velReference>& getReferences() const { return references; }
    const wxVector<velAnnexeImmoLine>& getAnnexeImmoLines() const { return annexeImmoLines; }
    const wxVector<velAnnexeAmortLine>& getAnnexeAmortLines() const { return annexeAmortLines; }
    const wxVector<velAnnexePMVCLine>& getAnnexePMVCLines() const { return annexePMVCLines; }

private:
    // The account amount a sum adds.
    enum Kind
    {
        totalDebit,
        totalCredit,
        solde
    };
    using Field = double velReference::*;

    void takeViews();
    /// The line under CJ and XI when CJ holds more than the year's result; empty otherwise.
    wxString resultGapText() const;
    /// Whether the books hold the start of exercise N (0) or N-1 (1): the TAFIRE computes that
    /// exercise's column only then.
    bool holdsStart(int exercise) const;
    /// The balances of the accounts under the prefixes at the start of exercise N, the opening
    /// lines filed within N included: what the annexes open with.
    double getStartSoldeByNums(const wxArrayString& nums);
    const velAccountView& view(int exercise, bool flux) const;
    double sumByNum(int exercise, bool flux, const wxString& num, Kind kind,
                    velSoldeType wanted, const wxArrayString& criteria);
    double sumByNums(int exercise, bool flux, const wxArrayString& nums, Kind kind,
                     const wxArrayString& criteria);
    double sumBySides(int exercise, bool flux, const wxArrayString& nums,
                      const velSoldeTypes& soldeTypes, const wxArrayString& criteria);
    const velReference* find(const wxString& code, const char* message) const;
    double lookup(const wxString& code, const char* message, Field first,
                  Field second = nullptr) const;
    double lookups(const wxArrayString& codes, const char* message, Field first,
                   Field second = nullptr) const;
    void evaluateTable(const wxXmlNode& table);
    void evaluateElement(const wxXmlNode& element, velSoldeType side, bool tafire, bool debit,
                         bool* fromResultTable);

    wxXmlNode* referencesNode = nullptr;
    wxXmlNode* immobilisationsNode = nullptr;
    wxXmlNode* amortissementsNode = nullptr;
    wxXmlNode* pmvaluesNode = nullptr;
    velAccountView accounts, accountsBeforeN, accountsBeforeN1, accountsN, accountsN1,
        accountsN2;
    const velGrandLivre* grandLivre = nullptr;
    std::function<std::unordered_set<const void*>()> runClosings;
    wxVector<velReference> references;
    wxVector<velAnnexeImmoLine> annexeImmoLines;
    wxVector<velAnnexeAmortLine> annexeAmortLines;
    wxVector<velAnnexePMVCLine> annexePMVCLines;
    bool budget = false;
    // One-prefix sums of the computation under way (none outside it): the same prefix recurs
    // from line to line. Key: exercise and view family, kind, side, prefix, criteria.
    bool caching = false;
    std::map<std::tuple<int, int, int, wxString, wxString>, double> cache;
};
