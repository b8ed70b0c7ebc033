// The statement records and their texts, the sums over the ledger's accounts, the lookups of
// computed lines and the four result elements.
#include "velReferenceManager.h"

#include "velAmount.h"
#include "velPeriodDates.h"
#include "velResultGap.h"
#include "velXml.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace
{
// Sums of cent amounts in doubles carry binary residues (5.55e-17 for a nil sum): figures
// are taken to the cent before they are kept, tested or written.
double velToCent(double value)
{
    return double(velRoundToCents(value)) / 100;
}

// The display text of an amount; nil to the cent gives the empty text.
wxString velAmountText(double value)
{
    const std::int64_t cents = velRoundToCents(value);
    return cents == 0 ? wxString() : velCentsToCurrentLocale(cents);
}

// A line's figure as its page shows it, in cents.
std::int64_t velShownCents(const velReference& line, double value)
{
    // Credit lines are negated, so a credit line's -250.00 shows as 25000 cents.
    return velRoundToCents(line.soldeType == SOLDE_DEBITEUR ? value : -value);
}

// The lines of the books on 13 and on the income accounts, as the ledger holds them: the
// opening's amounts (on 13, the result of the exercise before the opening) and the operations.
std::vector<velBookLine> velResultLines(const velAccountView& accounts,
                                        const velOpeningBalance& opening,
                                        const std::unordered_set<const void*>& runClosings)
{
    // Only accounts beginning with 13, 6, 7 or 8 are kept; all other accounts are skipped.
    std::vector<velBookLine> lines;
    const wxDateTime& moment = opening.moment();
    const int opened = opening.openedExercise();
    for (const velAccount* account : accounts)
    {
        const wxString& number = account->number;
        const bool thirteen = number.StartsWith("13");
        if (!thirteen && !number.StartsWith("6") && !number.StartsWith("7") &&
            !number.StartsWith("8"))
            continue;
        // The opening amount becomes a line only when the opening moment is valid, the side is 0
        // or 1 and the stored amount reads as non-zero cents. Side 0 keeps the sign and side 1
        // negates it.
        std::int64_t cents = 0;
        if (moment.IsValid() && (account->openingSide == 0 || account->openingSide == 1) &&
            velReadStoredCents(account->openingAmount, &cents) && cents != 0)
        {
            // On 13, the opening's amount is filed under the year before the opened exercise, or
            // before the opening's own year when no exercise is recorded; an opened exercise N
            // gives N-1. Other accounts take the opening's year.
            const int year = thirteen ? (opened ? opened : moment.GetYear()) - 1
                                      : moment.GetYear();
            lines.push_back({year, moment, number, account->openingSide == 0 ? cents : -cents,
                             nullptr, false});
        }
        // Operations of type 0 keep their sign and all others are negated. Each line records its
        // source and whether that source is among the run's closings.
        account->forEachOperation([&](const velOperation& operation) {
            lines.push_back({operation.date.GetYear(), operation.date, number,
                             operation.type == 0 ? operation.cents : -operation.cents,
                             operation.source(), runClosings.count(operation.source()) > 0});
        });
    }
    return lines;
}

// An element named "element" with the attributes in order.
wxXmlNode* velResultElement(std::initializer_list<std::pair<const char*, wxString>> attributes)
{
    // Attributes are added in list order, so the written XML keeps that order; the caller owns the
    // returned node.
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "element");
    for (const auto& attribute : attributes)
        element->AddAttribute(attribute.first, attribute.second);
    return element;
}

const char* const velMissingBilan =
    u8"Erreur 601: Référence manquante lors de l'édition du bilan.";
const char* const velMissingAmort = u8"Erreur 602: Référence manquante.";
const char* const velMissing = u8"Erreur 601: Référence manquante.";
const char* const velMissingTafire =
    u8"Erreur 601: Référence manquante lors de l'édition du tafire.";
} // namespace

// Every stored figure is rounded to the cent. The N-2 uses and resources are set to zero here.
velReference::velReference(const wxString& ref_, velSoldeType soldeType_, const double& brut_,
                           const double& oldBrut_, const double& old2Brut_, const double& amort_,
                           const double& oldAmort_, const double& old2Amort_,
                           const double& emplois_, const double& oldEmplois_,
                           const double& ressources_, const double& oldRessources_)
    : ref(ref_), soldeType(soldeType_), brut(velToCent(brut_)), oldBrut(velToCent(oldBrut_)),
      old2Brut(velToCent(old2Brut_)), amort(velToCent(amort_)), oldAmort(velToCent(oldAmort_)),
      old2Amort(velToCent(old2Amort_)), emplois(velToCent(emplois_)),
      oldEmplois(velToCent(oldEmplois_)), old2Emplois(0), ressources(velToCent(ressources_)),
      oldRessources(velToCent(oldRessources_)), old2Ressources(0)
{
}

// A net amount in the line's side sense: credit lines show credit amounts as positive.
wxString velReference::sided(double value) const
{
    return velAmountText(soldeType == SOLDE_DEBITEUR ? value : -value);
}

wxString velReference::getBrutAsString() const
{
    return sided(brut);
}

wxString velReference::getAmortAsString() const
{
    // On debit lines, depreciation is shown with its sign reversed: a debit line with amort -400
    // shows 400, and a credit line shows amort as stored.
    return velAmountText(soldeType == SOLDE_DEBITEUR ? -amort : amort);
}

wxString velReference::getNetAsString() const
{
    return sided(brut + amort);
}

wxString velReference::getOldAsString() const
{
    return sided(oldBrut + oldAmort);
}

wxString velReference::getOld2AsString() const
{
    return sided(old2Brut + old2Amort);
}

wxString velReference::getVar1AsString() const
{
    const double net = brut + amort;
    // var1 shows only a positive net and var2 only a negative one, and lines with a nil side show
    // neither. For example, a net of 150 gives var1 150 and an empty var2.
    return velRoundToCents(net) > 0 && soldeType != SOLDE_NUL ? sided(net) : wxString();
}

wxString velReference::getVar2AsString() const
{
    const double net = brut + amort;
    return velRoundToCents(net) < 0 && soldeType != SOLDE_NUL ? sided(net) : wxString();
}

wxString velReference::getEmploisAsString() const
{
    return velAmountText(emplois);
}

wxString velReference::getRessourcesAsString() const
{
    // Resources are kept as negative amounts, so the text negates them: -300 shows as 300.
    return velAmountText(-ressources);
}

wxString velReference::getOldTafireAsString() const
{
    // The previous exercise's TAFIRE column combines uses and resources into one figure.
    return velAmountText(oldEmplois + oldRessources);
}

wxString velReference::getOldEmploisAsString() const
{
    return velAmountText(oldEmplois);
}

wxString velReference::getOldRessourcesAsString() const
{
    return velAmountText(-oldRessources);
}

// The closing gross is worked out from the unrounded inputs and only then rounded, rather than
// from the rounded columns.
velAnnexeImmoLine::velAnnexeImmoLine(const wxString& ref_, double brutOuverture_,
                                     double augmentation1_, double augmentation2_,
                                     double augmentation3_, double diminution1_,
                                     double diminution2_)
    : ref(ref_), brutOuverture(velToCent(brutOuverture_)), augmentation1(velToCent(augmentation1_)),
      augmentation2(velToCent(augmentation2_)), augmentation3(velToCent(augmentation3_)),
      diminution1(velToCent(diminution1_)), diminution2(velToCent(diminution2_)),
      brutCloture(velToCent(augmentation1_ + brutOuverture_ + augmentation2_ + augmentation3_ -
                            diminution1_ - diminution2_))
{
}

wxString velAnnexeImmoLine::getBrutOuvertureAsString() const
{
    return velAmountText(brutOuverture);
}
wxString velAnnexeImmoLine::getAugmentation1AsString() const
{
    return velAmountText(augmentation1);
}
wxString velAnnexeImmoLine::getAugmentation2AsString() const
{
    return velAmountText(augmentation2);
}
wxString velAnnexeImmoLine::getAugmentation3AsString() const
{
    return velAmountText(augmentation3);
}
wxString velAnnexeImmoLine::getDiminution1AsString() const
{
    return velAmountText(diminution1);
}
wxString velAnnexeImmoLine::getDiminution2AsString() const
{
    return velAmountText(diminution2);
}
wxString velAnnexeImmoLine::getBrutClotureAsString() const
{
    return velAmountText(brutCloture);
}

// Closing = opening + charge - reversal; for example, 1 000 + 200 - 50 = 1 150.
velAnnexeAmortLine::velAnnexeAmortLine(const wxString& ref_, double ouverture_, double dotation_,
                                       double reprise_)
    : ref(ref_), ouverture(velToCent(ouverture_)), dotation(velToCent(dotation_)),
      reprise(velToCent(reprise_)), cloture(velToCent(dotation_ + ouverture_ - reprise_))
{
}

wxString velAnnexeAmortLine::getOuvertureAsString() const
{
    return velAmountText(ouverture);
}
wxString velAnnexeAmortLine::getDotationAsString() const
{
    return velAmountText(dotation);
}
wxString velAnnexeAmortLine::getRepriseAsString() const
{
    return velAmountText(reprise);
}
wxString velAnnexeAmortLine::getClotureAsString() const
{
    return velAmountText(cloture);
}

// Book value = gross - depreciation, and gain = price - book value. For example, gross 5 000,
// depreciation 3 000 and price 2 500 give a book value of 2 000 and a gain of 500.
velAnnexePMVCLine::velAnnexePMVCLine(const wxString& ref_, double brut_, double amort_,
                                     double prix_)
    : ref(ref_), brut(velToCent(brut_)), amort(velToCent(amort_)), vnc(velToCent(brut_ - amort_)),
      prix(velToCent(prix_)), pmvalue(velToCent(prix_ - (brut_ - amort_)))
{
}

wxString velAnnexePMVCLine::getBrutAsString() const
{
    return velAmountText(brut);
}
wxString velAnnexePMVCLine::getAmortAsString() const
{
    return velAmountText(amort);
}
wxString velAnnexePMVCLine::getVncAsString() const
{
    return velAmountText(vnc);
}
wxString velAnnexePMVCLine::getPrixAsString() const
{
    return velAmountText(prix);
}
wxString velAnnexePMVCLine::getPmvalueAsString() const
{
    return velAmountText(pmvalue);
}

// ---- Sums over accounts ----

velReferenceManager::~velReferenceManager()
{
    references.clear();
    annexeImmoLines.clear();
    annexeAmortLines.clear();
    annexePMVCLines.clear();
}

// Without a ledger the views keep their earlier content. Otherwise all six are fetched again, so
// later sums see the ledger's current accounts.
void velReferenceManager::takeViews()
{
    if (!grandLivre)
        return;
    accounts = grandLivre->getView(velAccountLists::all);
    accountsBeforeN = grandLivre->getView(velAccountLists::before);
    accountsBeforeN1 = grandLivre->getView(velAccountLists::oldBefore);
    accountsN = grandLivre->getView(velAccountLists::current);
    accountsN1 = grandLivre->getView(velAccountLists::old);
    accountsN2 = grandLivre->getView(velAccountLists::old2);
}

bool velReferenceManager::holdsStart(int exercise) const
{
    // Without a ledger every exercise counts as held. Exercise 0 is N and 1 is N-1, counted back
    // from the year the exercise starts.
    return !grandLivre ||
           grandLivre->opening().holdsExerciseStart(velExerciseStart().GetYear() - exercise);
}

double velReferenceManager::getStartSoldeByNums(const wxArrayString& nums)
{
    // The balances before N, and the opening lines filed within N (books taken over, an
    // opening seen in its own one-day year): they too are the position N starts from.
    std::int64_t sum = velRoundToCents(getOldSoldeByNums(nums, wxArrayString(), false));
    // Only accounts under one of the prefixes whose opening amount is not empty add their opening
    // balance.
    for (const wxString& num : nums)
        for (const velAccount* account : accountsN)
            if (account->number.StartsWith(num) && !account->openingAmount.empty())
                sum += velRoundToCents(account->getSoldeANouveauAsDouble(wxArrayString()));
    return double(sum) / 100;
}

const velAccountView& velReferenceManager::view(int exercise, bool flux) const
{
    // With flux, the exercise's own accounts are used; without it, N uses every account, N-1 the
    // accounts before N and N-2 those before N-1. Any exercise above 1 falls to the N-2 views.
    switch (exercise)
    {
    case 0:
        return flux ? accountsN : accounts;
    case 1:
        return flux ? accountsN1 : accountsBeforeN;
    default:
        return flux ? accountsN2 : accountsBeforeN1;
    }
}

double velReferenceManager::sumByNum(int exercise, bool flux, const wxString& num, Kind kind,
                                     velSoldeType wanted, const wxArrayString& criteria)
{
    using Amount = double (velAccount::*)(const wxArrayString&) const;
    // Indexed by kind first (debit total, credit total, final balance) and exercise second, so the
    // Kind values must follow that order from zero.
    static const Amount amounts[3][3] = {
        {&velAccount::getTotalDebitAsDouble, &velAccount::getOldTotalDebitAsDouble,
         &velAccount::getOld2TotalDebitAsDouble},
        {&velAccount::getTotalCreditAsDouble, &velAccount::getOldTotalCreditAsDouble,
         &velAccount::getOld2TotalCreditAsDouble},
        {&velAccount::getSoldeFinalAsDouble, &velAccount::getOldSoldeFinalAsDouble,
         &velAccount::getOld2SoldeFinalAsDouble}};

    // Ids 0 to 5 tell the six views apart in the cache keys.
    const int viewId = exercise * 2 + (flux ? 1 : 0);
    // The criteria are joined with newlines into one key part, so the same criteria given in
    // another order are cached separately.
    const wxString joined = caching ? wxJoin(criteria, '\n') : wxString();
    std::tuple<int, int, int, wxString, wxString> key;
    if (caching)
    {
        // The key holds the view, the kind, the wanted side, the prefix and the criteria; during
        // generate, the same sum asked for twice is computed only once.
        key = std::make_tuple(viewId, int(kind), int(wanted), num, joined);
        const auto found = cache.find(key);
        if (found != cache.end())
            return found->second;
    }
    // Each account's amount walks its operations: within a computation it is worked out once,
    // kept under the account's address (the side marker -1 sets these keys apart).
    const auto amountOf = [&](const velAccount& account, Kind which) {
        if (!caching)
            return (account.*amounts[which][exercise])(criteria);
        const auto accountKey = std::make_tuple(viewId, int(which), -1,
                                                wxString::Format("%p", (const void*)&account), joined);
        const auto found = cache.find(accountKey);
        if (found != cache.end())
            return found->second;
        const double value = (account.*amounts[which][exercise])(criteria);
        cache.emplace(accountKey, value);
        return value;
    };
    // The views are sorted by number, a prefix first: the accounts under a prefix follow one
    // another from the first number not below it.
    const velAccountView& list = view(exercise, flux);
    // A binary search finds the first number not below the prefix. For prefix 21 it starts at 21
    // or 2100, and the loop stops at the first number that does not begin with 21, such as 22.
    auto it = std::lower_bound(list.begin(), list.end(), num,
                               [](const velAccount* account, const wxString& prefix)
                               { return account->number.compare(prefix) < 0; });
    // The accounts' figures are cents: summed as such, exactly.
    std::int64_t sum = 0;
    for (; it != list.end() && (*it)->number.StartsWith(num); ++it)
    {
        const velAccount& account = **it;
        // The side of a final balance is the balance's own.
        if (wanted != SOLDE_NUL && velSideOf(amountOf(account, solde)) != wanted)
            continue;
        // Each account's amount is rounded to cents before it is added.
        sum += velRoundToCents(amountOf(account, kind));
    }
    const double total = double(sum) / 100;
    if (caching)
        cache[key] = total;
    return total;
}

double velReferenceManager::sumByNums(int exercise, bool flux, const wxArrayString& nums, Kind kind,
                                      const wxArrayString& criteria)
{
    // Each prefix is summed on its own and the results are added, so overlapping prefixes such as
    // 2 and 21 count the accounts under 21 twice.
    std::int64_t sum = 0;
    for (const wxString& num : nums)
        sum += velRoundToCents(sumByNum(exercise, flux, num, kind, SOLDE_NUL, criteria));
    return double(sum) / 100;
}

double velReferenceManager::sumBySides(int exercise, bool flux, const wxArrayString& nums,
                                       const velSoldeTypes& soldeTypes,
                                       const wxArrayString& criteria)
{
    // Prefixes and sides must pair up one to one; a mismatch is logged and gives zero.
    if (nums.size() != soldeTypes.size())
    {
        wxLogError("%s", _("Erreur fatale 567"));
        return 0;
    }
    std::int64_t sum = 0;
    // Each prefix keeps only the accounts whose final balance lies on that prefix's own side.
    for (size_t i = 0; i < nums.size(); ++i)
        sum += velRoundToCents(sumByNum(exercise, flux, nums[i], solde, soldeTypes[i], criteria));
    return double(sum) / 100;
}

double velReferenceManager::getTotalDebitByNum(const wxString& num, const wxArrayString& criteria,
                                               bool flux)
{
    return sumByNum(0, flux, num, totalDebit, SOLDE_NUL, criteria);
}
double velReferenceManager::getTotalCreditByNum(const wxString& num, const wxArrayString& criteria,
                                                bool flux)
{
    return sumByNum(0, flux, num, totalCredit, SOLDE_NUL, criteria);
}
double velReferenceManager::getOldTotalDebitByNum(const wxString& num,
                                                  const wxArrayString& criteria, bool flux)
{
    return sumByNum(1, flux, num, totalDebit, SOLDE_NUL, criteria);
}
double velReferenceManager::getOldTotalCreditByNum(const wxString& num,
                                                   const wxArrayString& criteria, bool flux)
{
    return sumByNum(1, flux, num, totalCredit, SOLDE_NUL, criteria);
}
double velReferenceManager::getSoldeByNum(const wxString& num, const wxArrayString& criteria,
                                          bool flux)
{
    return sumByNum(0, flux, num, solde, SOLDE_NUL, criteria);
}
double velReferenceManager::getOldSoldeByNum(const wxString& num, const wxArrayString& criteria,
                                             bool flux)
{
    return sumByNum(1, flux, num, solde, SOLDE_NUL, criteria);
}
double velReferenceManager::getOld2SoldeByNum(const wxString& num, const wxArrayString& criteria,
                                              bool flux)
{
    return sumByNum(2, flux, num, solde, SOLDE_NUL, criteria);
}
double velReferenceManager::getTotalDebitByNums(const wxArrayString& nums,
                                                const wxArrayString& criteria, bool flux)
{
    return sumByNums(0, flux, nums, totalDebit, criteria);
}
double velReferenceManager::getTotalCreditByNums(const wxArrayString& nums,
                                                 const wxArrayString& criteria, bool flux)
{
    return sumByNums(0, flux, nums, totalCredit, criteria);
}
double velReferenceManager::getOldTotalDebitByNums(const wxArrayString& nums,
                                                   const wxArrayString& criteria, bool flux)
{
    return sumByNums(1, flux, nums, totalDebit, criteria);
}
double velReferenceManager::getOldTotalCreditByNums(const wxArrayString& nums,
                                                    const wxArrayString& criteria, bool flux)
{
    return sumByNums(1, flux, nums, totalCredit, criteria);
}
double velReferenceManager::getSoldeByNums(const wxArrayString& nums, const wxArrayString& criteria,
                                           bool flux)
{
    return sumByNums(0, flux, nums, solde, criteria);
}
double velReferenceManager::getOldSoldeByNums(const wxArrayString& nums,
                                              const wxArrayString& criteria, bool flux)
{
    return sumByNums(1, flux, nums, solde, criteria);
}
double velReferenceManager::getOld2SoldeByNums(const wxArrayString& nums,
                                               const wxArrayString& criteria, bool flux)
{
    return sumByNums(2, flux, nums, solde, criteria);
}
double velReferenceManager::getSoldeByNumAndType(const wxString& num, velSoldeType side,
                                                 const wxArrayString& criteria, bool flux)
{
    return sumByNum(0, flux, num, solde, side, criteria);
}
double velReferenceManager::getOldSoldeByNumAndType(const wxString& num, velSoldeType side,
                                                    const wxArrayString& criteria, bool flux)
{
    return sumByNum(1, flux, num, solde, side, criteria);
}
double velReferenceManager::getOld2SoldeByNumAndType(const wxString& num, velSoldeType side,
                                                     const wxArrayString& criteria, bool flux)
{
    return sumByNum(2, flux, num, solde, side, criteria);
}
double velReferenceManager::getSolde(const wxArrayString& nums, const velSoldeTypes& soldeTypes,
                                     const wxArrayString& criteria, bool flux)
{
    return sumBySides(0, flux, nums, soldeTypes, criteria);
}
double velReferenceManager::getOldSolde(const wxArrayString& nums, const velSoldeTypes& soldeTypes,
                                        const wxArrayString& criteria, bool flux)
{
    return sumBySides(1, flux, nums, soldeTypes, criteria);
}
double velReferenceManager::getOld2Solde(const wxArrayString& nums, const velSoldeTypes& soldeTypes,
                                         const wxArrayString& criteria, bool flux)
{
    return sumBySides(2, flux, nums, soldeTypes, criteria);
}
double velReferenceManager::getDividendes()
{
    // Credits on prefix 465 over the whole-ledger view of N, with no criteria.
    return getTotalCreditByNum("465", wxArrayString(), false);
}
double velReferenceManager::getOldDividendes()
{
    return getOldTotalCreditByNum("465", wxArrayString(), false);
}

// ---- Lookups ----

const velReference* velReferenceManager::find(const wxString& code, const char* message) const
{
    // The first line with the code is returned. A missing code logs the translated message
    // followed by the code, and gives null.
    for (const velReference& reference : references)
        if (reference.ref == code)
            return &reference;
    wxLogError("%s", wxGetTranslation(wxString::FromUTF8(message)) + code);
    return nullptr;
}

double velReferenceManager::lookup(const wxString& code, const char* message, Field first,
                                   Field second) const
{
    const velReference* found = find(code, message);
    if (!found)
        return 0;
    // A missing code gives 0. With two fields, their sum is rounded to the cent; a single field is
    // returned as stored, already rounded by velReference.
    return second ? velToCent(found->*first + found->*second) : found->*first;
}

double velReferenceManager::lookups(const wxArrayString& codes, const char* message, Field first,
                                    Field second) const
{
    // Each code is looked up separately, so each missing one is logged and adds nothing.
    std::int64_t sum = 0;
    for (const wxString& code : codes)
        sum += velRoundToCents(lookup(code, message, first, second));
    return double(sum) / 100;
}

double velReferenceManager::getBrutByReference(const wxString& code) const
{
    return lookup(code, velMissingBilan, &velReference::brut);
}
double velReferenceManager::getAmortByReference(const wxString& code) const
{
    return lookup(code, velMissingAmort, &velReference::amort);
}
double velReferenceManager::getOldAmortByReference(const wxString& code) const
{
    return lookup(code, velMissingAmort, &velReference::oldAmort);
}
double velReferenceManager::getOld2AmortByReference(const wxString& code) const
{
    return lookup(code, velMissingAmort, &velReference::old2Amort);
}
double velReferenceManager::getOldAmountByReference(const wxString& code) const
{
    // The previous amounts are gross plus depreciation, which is the net that getOldAsString
    // shows.
    return lookup(code, velMissingBilan, &velReference::oldBrut, &velReference::oldAmort);
}
double velReferenceManager::getOld2AmountByReference(const wxString& code) const
{
    return lookup(code, velMissing, &velReference::old2Brut, &velReference::old2Amort);
}
double velReferenceManager::getEmploisByReference(const wxString& code) const
{
    return lookup(code, velMissingTafire, &velReference::emplois);
}
double velReferenceManager::getOldEmploisByReference(const wxString& code) const
{
    return lookup(code, velMissingTafire, &velReference::oldEmplois);
}
double velReferenceManager::getOld2EmploisByReference(const wxString& code) const
{
    // Lines are constructed with zero N-2 uses and resources, so these lookups find the line but
    // return its zero.
    return lookup(code, velMissingTafire, &velReference::old2Emplois);
}
double velReferenceManager::getRessourcesByReference(const wxString& code) const
{
    return lookup(code, velMissingTafire, &velReference::ressources);
}
double velReferenceManager::getOldRessourcesByReference(const wxString& code) const
{
    return lookup(code, velMissingTafire, &velReference::oldRessources);
}
double velReferenceManager::getOld2RessourcesByReference(const wxString& code) const
{
    return lookup(code, velMissingTafire, &velReference::old2Ressources);
}
double velReferenceManager::getBrutByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingBilan, &velReference::brut);
}
double velReferenceManager::getAmortByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingAmort, &velReference::amort);
}
double velReferenceManager::getOldAmortByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingAmort, &velReference::oldAmort);
}
double velReferenceManager::getOld2AmortByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingAmort, &velReference::old2Amort);
}
double velReferenceManager::getOldAmountByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingBilan, &velReference::oldBrut, &velReference::oldAmort);
}
double velReferenceManager::getOld2AmountByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissing, &velReference::old2Brut, &velReference::old2Amort);
}
double velReferenceManager::getEmploisByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingTafire, &velReference::emplois);
}
double velReferenceManager::getOldEmploisByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingTafire, &velReference::oldEmplois);
}
double velReferenceManager::getOld2EmploisByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingTafire, &velReference::old2Emplois);
}
double velReferenceManager::getRessourcesByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingTafire, &velReference::ressources);
}
double velReferenceManager::getOldRessourcesByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingTafire, &velReference::oldRessources);
}
double velReferenceManager::getOld2RessourcesByReferences(const wxArrayString& codes) const
{
    return lookups(codes, velMissingTafire, &velReference::old2Ressources);
}

// ---- Result elements ----

wxString velReferenceManager::resultGapText() const
{
    // Only the first CJ and the first XI lines are compared, in their shown sense. A note is built
    // from the ledger's result lines only when they differ.
    const velReference* cj = nullptr;
    const velReference* xi = nullptr;
    for (const velReference& line : references)
    {
        if (line.ref == "CJ" && !cj)
            cj = &line;
        else if (line.ref == "XI" && !xi)
            xi = &line;
    }
    if (!cj || !xi || !grandLivre)
        return wxString();
    const std::int64_t shownCj = velShownCents(*cj, cj->brut + cj->amort);
    const std::int64_t shownXi = velShownCents(*xi, xi->brut + xi->amort);
    if (shownCj == shownXi)
        return wxString();
    // The run's closings come from the optional callback; without it, no operation is marked as a
    // closing.
    const std::unordered_set<const void*> closings =
        runClosings ? runClosings() : std::unordered_set<const void*>();
    return velResultGapNote(
        velFindResultGap(shownCj, shownXi, velExerciseStart().GetYear(),
                         velResultLines(accounts, grandLivre->opening(), closings)));
}

wxXmlNode* velReferenceManager::referencesToXml() const
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "references");
    if (grandLivre)
    {
        const velOpeningBalance& opening = grandLivre->opening();
        // Turns the takeover kind of exercise N (0) or N-1 (1) into its attribute value; none
        // gives null, and then no attribute is written.
        const auto reason = [&](int exercise) -> const char* {
            switch (opening.takeoverOf(velExerciseStart().GetYear() - exercise))
            {
            case velOpeningBalance::Takeover::duringExercise:
                return "during";
            case velOpeningBalance::Takeover::onFirstDay:
                return "firstDay";
            case velOpeningBalance::Takeover::none:
                break;
            }
            return nullptr;
        };
        const char* const n = reason(0);
        const char* const n1 = reason(1);
        // The takeover moment is written in the locale's date format whenever either exercise was
        // taken over.
        if (n || n1)
            root->AddAttribute("takeover", opening.moment().Format("%x"));
        if (n)
            root->AddAttribute("takeoverN", n);
        if (n1)
            root->AddAttribute("takeoverN1", n1);
    }
    const wxString gap = resultGapText();
    if (!gap.empty())
        root->AddAttribute("resultGap", gap);
    // The TAFIRE's total row writes its zeros in a column whose exercise is drawn up: blank,
    // it would read as missing.
    const auto total = [this](const velReference& r, const wxString& text, int exercise) {
        return text.empty() && r.ref == "control" && holdsStart(exercise)
                   ? velCentsToCurrentLocale(0)
                   : text;
    };
    // Children are appended in the order of references, so the XML lists the lines in the order
    // they were evaluated.
    velChildAppender children(root);
    for (const velReference& r : references)
        children.append(velResultElement({{"ref", r.ref},
                                          {"brut", r.getBrutAsString()},
                                          {"amort", r.getAmortAsString()},
                                          {"net", r.getNetAsString()},
                                          {"old", r.getOldAsString()},
                                          {"old2", r.getOld2AsString()},
                                          {"var1", r.getVar1AsString()},
                                          {"var2", r.getVar2AsString()},
                                          {"emplois", total(r, r.getEmploisAsString(), 0)},
                                          {"ressources", total(r, r.getRessourcesAsString(), 0)},
                                          {"oldTafire", r.getOldTafireAsString()},
                                          {"oldEmplois", total(r, r.getOldEmploisAsString(), 1)},
                                          {"oldRessources", total(r, r.getOldRessourcesAsString(), 1)}}));
    return root;
}

wxXmlNode* velReferenceManager::immobilisationsToXml() const
{
    // One element per annex line, in the order generate built them; an empty text stands for a nil
    // figure.
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "immobilisations");
    velChildAppender children(root);
    for (const velAnnexeImmoLine& l : annexeImmoLines)
        children.append(velResultElement({{"ref", l.ref},
                                          {"brut_ouverture", l.getBrutOuvertureAsString()},
                                          {"augmentation1", l.getAugmentation1AsString()},
                                          {"augmentation2", l.getAugmentation2AsString()},
                                          {"augmentation3", l.getAugmentation3AsString()},
                                          {"diminution1", l.getDiminution1AsString()},
                                          {"diminution2", l.getDiminution2AsString()},
                                          {"brut_cloture", l.getBrutClotureAsString()}}));
    return root;
}

wxXmlNode* velReferenceManager::amortissementsToXml() const
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "amortissements");
    velChildAppender children(root);
    for (const velAnnexeAmortLine& l : annexeAmortLines)
        children.append(velResultElement({{"ref", l.ref},
                                          {"ouverture", l.getOuvertureAsString()},
                                          {"dotation", l.getDotationAsString()},
                                          {"reprise", l.getRepriseAsString()},
                                          {"cloture", l.getClotureAsString()}}));
    return root;
}

wxXmlNode* velReferenceManager::cessionsToXml() const
{
    // Disposal lines come from the pmvalues table and are written under cessions, one element
    // each, with book value and gain already worked out.
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "cessions");
    velChildAppender children(root);
    for (const velAnnexePMVCLine& l : annexePMVCLines)
        children.append(velResultElement({{"ref", l.ref},
                                          {"brut", l.getBrutAsString()},
                                          {"amort", l.getAmortAsString()},
                                          {"vnc", l.getVncAsString()},
                                          {"prix", l.getPrixAsString()},
                                          {"pmvalue", l.getPmvalueAsString()}}));
    return root;
}
