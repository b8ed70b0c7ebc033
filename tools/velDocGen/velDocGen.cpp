#include "velDocGen.h"

#include "velConvert.h"
#include "velDocumentFile.h"
#include "velXml.h"
#include "veljournal/velJrnXml.h"

#include <wx/sstream.h>

#include <algorithm>
#include <cmath>

namespace
{
// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
class velRandom
{
public:
    explicit velRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A number from 0 to count - 1.
    long below(long count) { return long(next() % std::uint64_t(count)); }
    template <typename T, size_t N> const T& pick(const T (&items)[N])
    {
        return items[below(long(N))];
    }

private:
    std::uint64_t m_state;
};

wxString velUtf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// The chart, depth first; an account sits under the nearest earlier account whose number
// begins its own.
const char* const velChart[][2] = {
    {"1", "Comptes de ressources durables"},
    {"10", "Capital"},
    {"101", "Capital social"},
    {"1013", "Capital souscrit, appelé, versé, non amorti"},
    {"16", "Emprunts et dettes assimilées"},
    {"162", "Emprunts et dettes auprès des établissements de crédit"},
    {"2", "Comptes d'actif immobilisé"},
    {"24", "Matériel, mobilier et actifs biologiques"},
    {"244", "Matériel et mobilier"},
    {"2441", "Matériel de bureau"},
    {"4", "Comptes de tiers"},
    {"40", "Fournisseurs et comptes rattachés"},
    {"401", "Fournisseurs, dettes en compte"},
    {"4011", "Fournisseurs"},
    {"41", "Clients et comptes rattachés"},
    {"411", "Clients"},
    {"4111", "Clients"},
    {"42", "Personnel"},
    {"422", "Personnel, rémunérations dues"},
    {"43", "Organismes sociaux"},
    {"431", "Sécurité sociale"},
    {"4311", "Prestations familiales"},
    {"44", "État et collectivités publiques"},
    {"443", "État, T.V.A. facturée"},
    {"4431", "T.V.A. facturée sur ventes"},
    {"445", "État, T.V.A. récupérable"},
    {"4452", "T.V.A. récupérable sur achats"},
    {"5", "Comptes de trésorerie"},
    {"52", "Banques"},
    {"521", "Banques locales"},
    {"5211", "Banques en monnaie nationale"},
    {"57", "Caisse"},
    {"571", "Caisse siège social"},
    {"5711", "Caisse en monnaie nationale"},
    {"6", "Comptes de charges des activités ordinaires"},
    {"60", "Achats et variations de stocks"},
    {"601", "Achats de marchandises"},
    {"6011", "Dans la Région"},
    {"605", "Autres achats"},
    {"6051", "Fournitures non stockables – eau"},
    {"6052", "Fournitures non stockables – électricité"},
    {"6055", "Fournitures de bureau non stockables"},
    {"62", "Services extérieurs"},
    {"622", "Locations, charges locatives"},
    {"6222", "Locations de bâtiments"},
    {"628", "Frais de télécommunications"},
    {"6281", "Frais de téléphone"},
    {"66", "Charges de personnel"},
    {"661", "Rémunérations directes versées au personnel national"},
    {"6611", "Appointements salaires et commissions"},
    {"664", "Charges sociales"},
    {"6641", "Charges sociales sur rémunération du personnel national"},
    {"7", "Comptes de produits des activités ordinaires"},
    {"70", "Ventes"},
    {"701", "Ventes de marchandises"},
    {"7011", "Dans la Région"},
    {"706", "Services vendus"},
    {"7061", "Dans la Région"},
};

const char* const velSuppliers[] = {"Sodeci", "Senelec", "Orange Business", "Papeterie du Port",
                                    "Grands Moulins", "Transports Diallo", "Cimenterie du Sahel",
                                    "Quincaillerie Ndiaye"};
const char* const velCustomers[] = {"Boutique Awa",        "Hôtel de la Plage",
                                    "Supermarché Teranga", "Clinique Pasteur",
                                    "Lycée Blaise Diagne", "Restaurant Le Baobab",
                                    "Mairie de Thiès",     "Pharmacie Centrale"};
const char* const velCostDrivers[] = {"Magasin", "Atelier", "Administration"};

// The journals of the document, with the voucher prefix of their entries.
enum velJournalIndex
{
    velPurchases,
    velSales,
    velBank,
    velCash,
    velMisc,
    velJournalCount
};
const char* const velJournalNames[velJournalCount] = {
    "Journal des achats", "Journal des ventes", "Journal de banque", "Journal de caisse",
    "Journal des opérations diverses"};
const char* const velVoucherPrefixes[velJournalCount] = {"FA", "FV", "BQ", "CA", "OD"};

const double velVatRate = 0.18;

// Builds the entries of one generated year.
class velEntryMaker
{
public:
    velEntryMaker(const velDocGenOptions& options, std::vector<velGeneratedJournal>& journals)
        : m_random(options.seed), m_journals(journals), m_oneJournal(options.oneJournal),
          m_firstDay(wxDateTime(1, wxDateTime::Jan, options.year)),
          m_dayCount(wxDateTime::GetNumberOfDays(options.year))
    {
    }

    /// One more entry, on the day of the year given (from 0); days must not decrease, so that
    /// vouchers are numbered in date order.
    void make(long day)
    {
        m_day = std::min(day, m_dayCount - 1);
        const long kind = m_random.below(100);
        if (kind < 30)
            purchase();
        else if (kind < 60)
            sale();
        else if (kind < 85)
            bank();
        else if (kind < 95)
            cash();
        else
            misc();
    }

private:
    velArticle& start(velJournalIndex journal, const wxString& reference)
    {
        const int number = ++m_counters[journal];
        velArticle* entry = new velArticle(-1, wxString(), wxString(), wxString());
        entry->label = wxString::Format("%s-%06d", velVoucherPrefixes[journal], number);
        entry->reference = wxString::Format(reference, number);
        entry->valueDate = m_firstDay + wxDateSpan::Days(int(m_day));
        entry->recordDate = entry->valueDate + wxDateSpan::Days(int(m_random.below(6))) +
                            wxTimeSpan::Milliseconds(m_random.below(86400000L));
        entry->validated = true;
        entry->expanded = m_random.below(10) == 0;
        m_journals[m_oneJournal ? velPurchases : journal].articles.Add(entry);
        return *entry;
    }

    void line(velArticle& entry, int type, const char* number, long amount,
              const wxString& label = wxString(), const wxString& lettrage = wxString(),
              const wxDateTime& echeance = wxDateTime())
    {
        entry.mouvements.Add(velMouvement(-1, type, number, velDoubleToString(double(amount)),
                                          label, entry.label, lettrage, wxArrayString(),
                                          echeance));
    }

    long amountBetween(long low, long high) { return low + m_random.below(high - low + 1); }
    static long vatOf(long amount) { return std::lround(double(amount) * velVatRate); }
    wxDateTime dueDate(const velArticle& entry) const
    {
        return entry.valueDate + wxDateSpan::Days(30);
    }

    void purchase()
    {
        const wxString supplier = velUtf8(m_random.pick(velSuppliers));
        velArticle& entry =
            start(velPurchases, velUtf8("Facture fournisseur n°%d – ") + supplier);
        const long net = 1000 * amountBetween(1, 2000);
        line(entry, 0, "6011", net);
        line(entry, 0, "4452", vatOf(net));
        line(entry, 1, "4011", net + vatOf(net), supplier, wxString(), dueDate(entry));
        if (m_random.below(4) == 0)
        {
            entry.autoCosting = true;
            entry.costDriver = velUtf8(m_random.pick(velCostDrivers));
            entry.costDriverUserType = int(m_random.below(2));
        }
    }

    void sale()
    {
        const wxString customer = velUtf8(m_random.pick(velCustomers));
        velArticle& entry = start(velSales, velUtf8("Facture client n°%d – ") + customer);
        const long net = 1000 * amountBetween(1, 3000);
        const char* const product = m_random.below(3) == 0 ? "7061" : "7011";
        line(entry, 0, "4111", net + vatOf(net), customer, wxString(), dueDate(entry));
        line(entry, 1, product, net);
        line(entry, 1, "4431", vatOf(net));
    }

    void bank()
    {
        const wxString lettrage = wxString::Format("L%05d", ++m_lettrage);
        const long amount = 1000 * amountBetween(10, 2500);
        if (m_random.below(2) == 0)
        {
            const wxString customer = velUtf8(m_random.pick(velCustomers));
            velArticle& entry = start(velBank, velUtf8("Règlement client n°%d – ") + customer);
            line(entry, 0, "5211", amount);
            line(entry, 1, "4111", amount, customer, lettrage);
        }
        else
        {
            const wxString supplier = velUtf8(m_random.pick(velSuppliers));
            velArticle& entry =
                start(velBank, velUtf8("Paiement fournisseur n°%d – ") + supplier);
            line(entry, 0, "4011", amount, supplier, lettrage);
            line(entry, 1, "5211", amount);
        }
    }

    void cash()
    {
        static const char* const expenses[][2] = {
            {"6055", "Achat de fournitures de bureau n°%d"},
            {"6051", "Facture d'eau n°%d"},
            {"6052", "Facture d'électricité n°%d"},
            {"6281", "Recharge téléphonique n°%d"},
        };
        const auto& expense = m_random.pick(expenses);
        velArticle& entry = start(velCash, velUtf8(expense[1]));
        const long amount = 500 * amountBetween(1, 400);
        line(entry, 0, expense[0], amount);
        line(entry, 1, "5711", amount);
    }

    void misc()
    {
        if (m_random.below(2) == 0)
        {
            velArticle& entry = start(velMisc, velUtf8("Salaires du mois, pièce n°%d"));
            const long gross = 10000 * amountBetween(50, 400);
            const long social = std::lround(double(gross) * 0.07);
            line(entry, 0, "6611", gross);
            line(entry, 0, "6641", social);
            line(entry, 1, "422", gross - social);
            line(entry, 1, "4311", 2 * social);
        }
        else
        {
            velArticle& entry = start(velMisc, velUtf8("Loyer des locaux, pièce n°%d"));
            const long rent = 50000 * amountBetween(4, 20);
            line(entry, 0, "6222", rent);
            line(entry, 1, "4011", rent, velUtf8("Bailleur"));
        }
    }

    velRandom m_random;
    std::vector<velGeneratedJournal>& m_journals;
    const bool m_oneJournal;
    const wxDateTime m_firstDay;
    const long m_dayCount;
    int m_counters[velJournalCount] = {};
    int m_lettrage = 0;
    long m_day = 0;
};

wxXmlNode* velElement(const wxString& name,
                      std::initializer_list<std::pair<const char*, wxString>> attributes)
{
    wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    for (const auto& attribute : attributes)
        element->AddAttribute(attribute.first, attribute.second);
    return element;
}

wxXmlNode* velChartElement()
{
    wxXmlNode* chart = new wxXmlNode(wxXML_ELEMENT_NODE, "plan_comptable");
    std::vector<wxXmlNode*> path; // the open accounts, outermost first
    for (const auto& account : velChart)
    {
        const wxString number = account[0];
        while (!path.empty() && !number.StartsWith(path.back()->GetAttribute("num")))
            path.pop_back();
        wxXmlNode* parent = path.empty() ? chart : path.back();
        wxXmlNode* element =
            velElement("compt", {{"num", number}, {"nom", velUtf8(account[1])}});
        // Children are few: AddChild's walk costs nothing here.
        parent->AddChild(element);
        path.push_back(element);
    }
    return chart;
}

wxXmlNode* velBalancesElement(int year)
{
    const wxString date = wxString::Format("%d-01-01 00:00:00:000", year);
    wxXmlNode* balances = new wxXmlNode(wxXML_ELEMENT_NODE, "balances");
    velChildAppender children(balances);
    wxXmlNode* realised = children.append(
        velElement("balance", {{"realisation", "true"}, {"date", date}}));
    velChildAppender opening(realised);
    opening.append(velElement("debit", {{"num", "5211"}, {"solde", "10000000"}}));
    opening.append(velElement("credit", {{"num", "1013"}, {"solde", "10000000"}}));
    children.append(velElement("balance", {{"realisation", "false"}, {"date", date}}));
    return balances;
}
} // namespace

std::vector<velGeneratedJournal> velGenerateJournals(const velDocGenOptions& options)
{
    std::vector<velGeneratedJournal> journals(velJournalCount);
    for (int i = 0; i < velJournalCount; ++i)
        journals[i].name = velUtf8(velJournalNames[i]);
    velEntryMaker maker(options, journals);
    const long days = wxDateTime::GetNumberOfDays(options.year);
    for (size_t i = 0; i < options.entryCount; ++i)
        maker.make(long(double(i) * days / double(options.entryCount)));
    // Journal pages keep their entries in date order; the array sort does it in place.
    for (velGeneratedJournal& journal : journals)
    {
        velArticlePtrArray sorted;
        sorted.Alloc(journal.articles.GetCount());
        for (size_t i = 0; i < journal.articles.GetCount(); ++i)
            sorted.Add(&journal.articles[i]);
        sorted.Sort(velCompareArticles);
        velArticleObjContainer ordered;
        ordered.Alloc(sorted.GetCount());
        for (size_t i = 0; i < sorted.GetCount(); ++i)
            ordered.Add(*sorted[i]);
        journal.articles = ordered;
    }
    return journals;
}

std::unique_ptr<wxXmlDocument> velGenerateDocument(const velDocGenOptions& options)
{
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    wxXmlNode* exercice = velElement(
        "exercice", {{"plan", "SYSCOHADA_CG"},
                     {"model", "SYSCOHADA_SN"},
                     {"designation_entreprise", velUtf8("Comptoir de Démonstration SARL")},
                     {"addresse", velUtf8("12, avenue Léopold Sédar Senghor, Dakar")},
                     {"numero_identification", "SN-DKR-2016-B-01234"},
                     {"date_cloture", wxString::Format("%d-12-31 00:00:00:000", options.year)}});
    root->AddChild(exercice);
    velChildAppender parts(exercice);
    parts.append(velChartElement());
    wxXmlNode* book = parts.append(new wxXmlNode(wxXML_ELEMENT_NODE, "livre_journal"));
    velChildAppender journals(book);
    for (velGeneratedJournal& journal : velGenerateJournals(options))
    {
        velArticlePtrArray entries;
        entries.Alloc(journal.articles.GetCount());
        for (size_t i = 0; i < journal.articles.GetCount(); ++i)
            entries.Add(&journal.articles[i]);
        journals.append(velJournalToXml(journal.name, false, entries));
    }
    parts.append(velBalancesElement(options.year));

    std::unique_ptr<wxXmlDocument> document(new wxXmlDocument);
    document->SetRoot(root);
    return document;
}

namespace
{
void velChartLeaves(const wxXmlNode& node, std::vector<wxString>& leaves)
{
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
    {
        if (!velIsElement(child, "compt"))
            continue;
        const size_t before = leaves.size();
        velChartLeaves(*child, leaves);
        const wxString number = child->GetAttribute("num");
        if (leaves.size() == before && number >= "1" && number < "9")
            leaves.push_back(number);
    }
}

// An amount of 0.01 to 100 000.00, written as the journals store it.
wxString velDrawnAmount(velRandom& random, long* cents)
{
    *cents = 1 + random.below(10000000);
    return velDoubleToString(double(*cents) / 100);
}
} // namespace

velDrawnBooks velDrawBooks(const velDocGenOptions& options, const wxXmlNode& chart)
{
    velRandom random(options.seed);
    std::vector<wxString> leaves;
    velChartLeaves(chart, leaves);
    // The result accounts 13 move only by the closings.
    leaves.erase(std::remove_if(leaves.begin(), leaves.end(),
                                [](const wxString& leaf) { return leaf.StartsWith("13"); }),
                 leaves.end());
    std::vector<wxString> opened, closed;
    for (const wxString& leaf : leaves)
    {
        if (leaf[0] <= '5')
            opened.push_back(leaf);
        if (leaf[0] >= '6')
            closed.push_back(leaf);
    }
    velDrawnBooks books;
    if (leaves.empty())
        return books;
    const wxDateTime first(1, wxDateTime::Jan, options.year);
    const long days = wxDateTime::GetNumberOfDays(options.year);
    const auto entryAt = [&](long day) {
        velArticle entry(first + wxDateSpan::Days(day), first + wxDateSpan::Days(day), "",
                         "Drawn", "", 0, velMouvementObjContainer(), true, false, false, false);
        return entry;
    };
    const auto line = [](velArticle& entry, int type, const wxString& number,
                         const wxString& amount) {
        entry.mouvements.Add(velMouvement(-1, type, number, amount, "", "", "", wxArrayString(),
                                          wxDateTime()));
    };

    // Opening: each drawn leaf on a drawn side; the cash account takes the difference.
    books.balances = std::make_unique<wxXmlDocument>();
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "balances");
    books.balances->SetRoot(root);
    wxXmlNode* opening = velElement("balance", {{"realisation", "true"},
                                                {"date", first.Format("%Y-%m-%d 00:00:00:000")}});
    root->AddChild(opening);
    velChildAppender openingLines(opening);
    long difference = 0;
    for (size_t i = 0; !opened.empty() && i < 40; ++i)
    {
        long cents;
        const wxString amount = velDrawnAmount(random, &cents);
        const bool debit = random.below(2) == 0;
        difference += debit ? cents : -cents;
        openingLines.append(velElement(debit ? "debit" : "credit",
                                       {{"num", opened[size_t(random.below(long(opened.size())))]},
                                        {"solde", amount}}));
    }
    if (difference != 0)
        openingLines.append(velElement(difference > 0 ? "credit" : "debit",
                                       {{"num", "571"},
                                        {"solde", velDoubleToString(double(std::labs(difference)) / 100)}}));

    // Entries: one to three debit lines against one credit line, or the reverse.
    for (size_t i = 0; i < options.entryCount; ++i)
    {
        velArticle entry = entryAt(long(double(i) * double(days) / double(options.entryCount)));
        const int side = int(random.below(2));
        long total = 0;
        const long count = 1 + random.below(3);
        for (long j = 0; j < count; ++j)
        {
            long cents;
            const wxString amount = velDrawnAmount(random, &cents);
            total += cents;
            line(entry, side, leaves[size_t(random.below(long(leaves.size())))], amount);
        }
        line(entry, 1 - side, leaves[size_t(random.below(long(leaves.size())))],
             velDoubleToString(double(total) / 100));
        books.entries.push_back(entry);
    }

    // The year's end: some closings of charges and income into the result.
    for (size_t i = 0; !closed.empty() && i < 1 + options.entryCount / 50; ++i)
    {
        velArticle entry = entryAt(days - 1);
        entry.sigMark = true;
        long cents;
        const wxString amount = velDrawnAmount(random, &cents);
        const wxString account = closed[size_t(random.below(long(closed.size())))];
        const bool charge = account[0] == '6' || (account[0] == '8' && random.below(2) == 0);
        line(entry, charge ? 1 : 0, account, amount);
        line(entry, charge ? 0 : 1, charge ? "139" : "131", amount);
        books.entries.push_back(entry);
    }
    return books;
}

wxString velDocumentToText(const wxXmlDocument& document)
{
    wxStringOutputStream out(nullptr, wxConvUTF8);
    if (!document.Save(out, 2))
        return wxString();
    return out.GetString();
}

bool velWriteDocumentFile(const wxXmlDocument& document, const wxString& path)
{
    if (velDocumentFileKindOf(path) == velDocumentFileKind::none)
        return false;
    return velWriteDocumentTree(document, path);
}
