/*
 * Generates a reproducible accounting year from a seeded splitmix64 generator: velEntryMaker
 * spreads compact velGenEntry records evenly over the year's days, sorts them into five journals,
 * or into one list when a journal count or the one-journal option is set, and orders each by value
 * date, then record date. velYearDates caches each day's dates and texts. velTexts makes each
 * shared string once, so entries hold pointers into it, and both must outlive the entries. The
 * same entries become entry objects in velGenerateJournals, or XML elements in velGenerateDocument
 * that match what those objects would write, next to a fixed chart and opening balance.
 * velDrawBooks separately draws balanced random books over the leaves of a given chart.
 */
#include "velDocGen.h"

#include "velConvert.h"
#include "velDocumentFile.h"
#include "velOpeningBalance.h"
#include "velXml.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnXml.h"

#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
class velRandom
{
public:
    // The seed is the whole initial state, so equal seeds give equal sequences and equal options
    // give equal documents.
    explicit velRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        // The state only advances by a fixed increment, and the returned value is a mixed copy of
        // it. Each result therefore depends only on the seed and on how many numbers were drawn
        // before.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A number from 0 to count - 1.
    long below(long count) { return long(next() % std::uint64_t(count)); }
    // N comes from the array's type, so the index drawn by below(N) always lies inside the array;
    // it costs one draw like any other.
    template <typename T, size_t N> const T& pick(const T (&items)[N])
    {
        return items[below(long(N))];
    }

private:
    // The generator's only state, so a copied velRandom repeats the same future sequence.
    std::uint64_t m_state;
};

// Decodes this file's UTF-8 literals, such as accented names and labels, into wxString without
// going through the current locale.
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

// Parties for purchases and supplier payments. Entries point into the decoded copies that velTexts
// keeps, not into these literals.
const char* const velSuppliers[] = {"Sodeci", "Senelec", "Orange Business", "Papeterie du Port",
                                    "Grands Moulins", "Transports Diallo", "Cimenterie du Sahel",
                                    "Quincaillerie Ndiaye"};
// Parties for sales and customer settlements.
const char* const velCustomers[] = {"Boutique Awa",        "Hôtel de la Plage",
                                    "Supermarché Teranga", "Clinique Pasteur",
                                    "Lycée Blaise Diagne", "Restaurant Le Baobab",
                                    "Mairie de Thiès",     "Pharmacie Centrale"};
// Cost drivers that purchase() gives to about one purchase in four.
const char* const velCostDrivers[] = {"Magasin", "Atelier", "Administration"};

// The journals of the document, with the voucher prefix of their entries.
enum velJournalIndex
{
    // The enumerators index the journal names, the voucher prefixes, the per-journal voucher
    // counters and velEntryMaker's journal lists.
    velPurchases,
    velSales,
    velBank,
    velCash,
    velMisc,
    // Count of real journals, which sizes every array indexed by velJournalIndex.
    velJournalCount
};
// Used as journal names only when no journal count is asked for; otherwise velDealJournals numbers
// the journals.
const char* const velJournalNames[velJournalCount] = {
    "Journal des achats", "Journal des ventes", "Journal de banque", "Journal de caisse",
    "Journal des opérations diverses"};
// Voucher texts join the prefix and a six-digit number, as in "FA-000012".
const char* const velVoucherPrefixes[velJournalCount] = {"FA", "FV", "BQ", "CA", "OD"};

// Applied by vatOf to whole net amounts and rounded to whole units.
const double velVatRate = 0.18;

// Appends a number of zero or more, with leading zeros up to the width, as "%0*ld" writes it.
void velAppendNumber(wxString& text, long value, int width = 0)
{
    // Digits are written backwards from the end of the buffer, and 24 places hold the 19 digits of
    // the largest long.
    wchar_t digits[24];
    wchar_t* end = digits + 24;
    wchar_t* begin = end;
    // A do-while, so that zero still writes a single '0'.
    do
    {
        *--begin = wchar_t(L'0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Leading zeros pad up to the width: value 12 with width 6 gives "000012". A width of 0 adds
    // none.
    while (end - begin < width)
        *--begin = L'0';
    text.append(begin, size_t(end - begin));
}

// The dates of the generated year, computed once per day rather than once per entry (each
// local date computation asks the C library for the time zone). Every date is made by the
// same steps as one entry alone would make it, so the values stay the same in any time zone.
class velYearDates
{
public:
    /// The most days an entry's record date follows its value date.
    static const int maxRecordShift = 5;

    // Both caches are sized up front and filled lazily: one velDay per day, and one velRecordDay
    // per day and shift. A 366-day year needs 366 * 6 = 2196 record days.
    explicit velYearDates(int year)
        : m_first(1, wxDateTime::Jan, year),
          m_opening(openingOf(year)),
          m_dayCount(wxDateTime::GetNumberOfDays(year)),
          m_days(size_t(m_dayCount)), m_recordDays(size_t(m_dayCount) * (maxRecordShift + 1))
    {
    }

    long dayCount() const { return m_dayCount; }

    // The value date is the opening-balance moment of the day, not its midnight.
    const wxDateTime& valueDate(long day) { return this->day(day).value; }
    const wxString& valueText(long day) { return this->day(day).valueText; }
    /// Payments fall due 30 days after the value date.
    const wxDateTime& dueDate(long day) { return this->day(day).due; }
    const wxString& dueText(long day) { return this->day(day).dueText; }

    /// The value date plus the days, plus the milliseconds.
    wxDateTime recordDate(long day, int shift, long milliseconds)
    {
        // Adds the milliseconds to the cached start of the shifted day, so only the first request
        // for a (day, shift) pair does calendar work.
        return recordDay(day, shift).start + wxTimeSpan::Milliseconds(milliseconds);
    }
    wxString recordText(long day, int shift, long milliseconds)
    {
        const velRecordDay& record = recordDay(day, shift);
        // When a day does not start at midnight or does not run 24 hours on one clock offset, the
        // full conversion is used so the text still matches velDateTimeToString.
        if (!record.plainDay)
            return velDateTimeToString(record.start + wxTimeSpan::Milliseconds(milliseconds));
        // Fast path: the cached date part plus hours, minutes, seconds and milliseconds. For
        // 45296789 ms this gives seconds 45296, then 12 hours, 34 minutes and 56 seconds, so
        // "…12:34:56:789".
        wxString text = record.datePart;
        const long seconds = milliseconds / 1000;
        velAppendNumber(text, seconds / 3600, 2);
        text += ':';
        velAppendNumber(text, seconds / 60 % 60, 2);
        text += ':';
        velAppendNumber(text, seconds % 60, 2);
        text += ':';
        velAppendNumber(text, milliseconds % 1000, 3);
        return text;
    }

private:
    // The opening balance of 1 January, as the program reads the one the document stores.
    static velOpeningBalance openingOf(int year)
    {
        // Builds a balance element that carries only the date, so velOpeningBalance::read sees the
        // same opening balance the document stores.
        wxXmlNode balance(wxXML_ELEMENT_NODE, "balance");
        // Same date text as velBalancesElement writes, so both refer to the same moment.
        balance.AddAttribute("date", wxString::Format("%d-01-01 00:00:00:000", year));
        return velOpeningBalance::read(balance);
    }

    // One day's dates and texts, filled on first use; made tells a filled slot from a fresh one.
    struct velDay
    {
        bool made = false;
        wxDateTime midnight, value, due;
        wxString valueText, dueText;
    };
    // The start of a day shifted by 0 to maxRecordShift days, with what recordText needs for its
    // fast path.
    struct velRecordDay
    {
        bool made = false;
        wxDateTime start;      // the value date plus the shift
        bool plainDay = false; // starts at midnight and lasts 24 hours of one clock offset
        wxString datePart;     // "2016-03-07 "
    };

    // The index must lie in [0, dayCount()). The slot is filled once and then returned from the
    // cache.
    velDay& day(long index)
    {
        velDay& found = m_days[size_t(index)];
        if (!found.made)
        {
            // Adds calendar days rather than a fixed number of hours, so each value stays a local
            // midnight across clock changes.
            found.midnight = m_first + wxDateSpan::Days(int(index));
            // The opening balance's day: its entries stand just after the balance, at the
            // moment the program gives a new entry of that day, so that they count.
            found.value = m_opening.dayMoment(found.midnight);
            // The due date counts 30 calendar days from midnight, not from the value moment.
            found.due = found.midnight + wxDateSpan::Days(30);
            found.valueText = velDateTimeToString(found.value);
            // Texts are formatted here once, so every entry of the day reuses them.
            found.dueText = velDateTimeToString(found.due);
            found.made = true;
        }
        return found;
    }

    // Slots are laid out day by day, maxRecordShift + 1 per day: day 10 with shift 3 sits at 10 *
    // 6 + 3 = 63. The shift may carry the start past the year's last day.
    velRecordDay& recordDay(long dayIndex, int shift)
    {
        velRecordDay& found =
            m_recordDays[size_t(dayIndex) * (maxRecordShift + 1) + size_t(shift)];
        if (!found.made)
        {
            found.start = day(dayIndex).midnight + wxDateSpan::Days(shift);
            const wxString startText = velDateTimeToString(found.start);
            const wxString midnight = " 00:00:00:000";
            // Only a start that prints as midnight can take the fast path. EndsWith leaves the
            // text before " 00:00:00:000" in datePart.
            if (startText.EndsWith(midnight, &found.datePart))
            {
                found.datePart += ' ';
                // Adding the day's last millisecond must give 23:59:59:999 on the same date;
                // otherwise a clock change falls inside the day and plainDay stays false.
                const wxDateTime last = found.start + wxTimeSpan::Milliseconds(86399999);
                found.plainDay = velDateTimeToString(last) == found.datePart + "23:59:59:999";
            }
            found.made = true;
        }
        return found;
    }

    const wxDateTime m_first;
    const velOpeningBalance m_opening;
    const long m_dayCount;
    std::vector<velDay> m_days;
    std::vector<velRecordDay> m_recordDays;
};

// A reference text around the voucher number: "Facture fournisseur n°" 12 " – Sodeci".
struct velReferenceText
{
    // velReferenceOf writes the voucher number between head and tail.
    wxString head, tail;
};

// One debit or credit line of a generated entry.
struct velGenLine
{
    // Points into velTexts' account texts, so velTexts must outlive the line.
    const wxString* number = nullptr;
    // A whole amount with no fraction, written by velAmountText.
    long amount = 0;
    const wxString* label = nullptr; // none: empty
    int lettrage = 0;                // none: 0
    int type = 0;                    // 0 debit, 1 credit
    bool due = false;                // falls due 30 days after the value date
};

// One generated entry, kept small until it is turned into an entry object or an element.
struct velGenEntry
{
    // Index of the value day in velYearDates, from 0.
    long day = 0;
    // Days from the value day to the record day, from 0 to maxRecordShift.
    int recordShift = 0;
    long recordMilliseconds = 0;
    wxLongLong valueKey, recordKey; // the dates' values, for the date order
    const wxString* prefix = nullptr; // of the voucher
    // Numbered per journal kind, starting at 1.
    int number = 0;
    const velReferenceText* reference = nullptr;
    bool expanded = false;
    bool autoCosting = false;
    const wxString* costDriver = nullptr; // none: empty
    int costDriverUserType = 0;
    // The number of filled slots in lines. The salary entry fills all four.
    int lineCount = 0;
    velGenLine lines[4];
};

// Journal pages keep their entries in date order: value date, then record date.
bool velEarlier(const velGenEntry& a, const velGenEntry& b)
{
    // Value keys decide first, and record keys only break ties. std::sort does not keep the order
    // of entries whose two keys are both equal.
    if (a.valueKey != b.valueKey)
        return a.valueKey < b.valueKey;
    return a.recordKey < b.recordKey;
}

// The texts every entry shares, made once.
class velTexts
{
public:
    // Decodes every party and cost-driver name once, so the entries can share them by pointer.
    velTexts()
    {
        for (size_t i = 0; i < WXSIZEOF(velSuppliers); ++i)
            m_suppliers.push_back(velUtf8(velSuppliers[i]));
        for (size_t i = 0; i < WXSIZEOF(velCustomers); ++i)
            m_customers.push_back(velUtf8(velCustomers[i]));
        for (size_t i = 0; i < WXSIZEOF(velCostDrivers); ++i)
            m_costDrivers.push_back(velUtf8(velCostDrivers[i]));
        for (int i = 0; i < velJournalCount; ++i)
            m_prefixes[i] = velVoucherPrefixes[i];
    }
    const std::vector<wxString>& suppliers() const { return m_suppliers; }
    const std::vector<wxString>& customers() const { return m_customers; }
    const std::vector<wxString>& costDrivers() const { return m_costDrivers; }
    const wxString& landlord() const { return m_landlord; }
    const wxString& voucherPrefix(int journal) const { return m_prefixes[journal]; }

    /// The text of the account number.
    const wxString& account(const char* number)
    {
        // A newly inserted map value has no text, so the number's text is made on the first
        // request and reused after that. The key is the literal's address.
        wxString& found = m_accounts[number];
        if (found.empty())
            found = number;
        return found;
    }

    /// The reference text of the format (one "%d") followed by the party.
    const velReferenceText* reference(const char* format, const wxString* party = nullptr)
    {
        // The key pairs the format's address with the party's address, so each supplier or
        // customer gets its own reference text.
        velReferenceText& found = m_references[{format, party}];
        if (found.head.empty())
        {
            const wxString text = velUtf8(format) + (party ? *party : wxString());
            // The text is split around "%d", and Mid skips those two characters. "Facture client
            // n°%d – " with a customer gives head "Facture client n°" and tail " – " followed by
            // the customer.
            const int at = text.Find("%d");
            found.head = text.Left(size_t(at));
            found.tail = text.Mid(size_t(at) + 2);
        }
        return &found;
    }

private:
    std::vector<wxString> m_suppliers, m_customers, m_costDrivers;
    // Label of the supplier line of every rent entry.
    const wxString m_landlord = velUtf8("Bailleur");
    wxString m_prefixes[velJournalCount];
    // Made once each, by the address of their literal.
    std::map<const char*, wxString> m_accounts;
    // Values stay where they are inside std::map, so the pointers handed out by reference() remain
    // valid as new keys are added.
    std::map<std::pair<const char*, const wxString*>, velReferenceText> m_references;
};

// The entries of one generated year, in the journal each goes to, in date order.
class velEntryMaker
{
public:
    // With the one-journal option or a journal count, every entry goes to a single list, but it
    // keeps its own voucher prefix and counter.
    velEntryMaker(const velDocGenOptions& options, velYearDates& dates, velTexts& texts)
        : m_random(options.seed), m_dates(dates), m_texts(texts),
          m_oneJournal(options.oneJournal || options.journalCount > 0)
    {
    }

    /// Makes every entry: days spread evenly over the year; each journal sorted by date.
    void makeAll(size_t count)
    {
        // Day i is floor(i * days / count), which never decreases. For 1000 entries in a 365-day
        // year, entry 500 falls on day 182.
        const long days = m_dates.dayCount();
        for (size_t i = 0; i < count; ++i)
            make(long(double(i) * days / double(count)));
        // Record shifts can put entries of one day out of record order, hence the sort after all
        // entries are made.
        for (std::vector<velGenEntry>& journal : m_journals)
            std::sort(journal.begin(), journal.end(), velEarlier);
    }

    // velDealJournals moves the list out of here, so it is empty or unspecified afterwards.
    std::vector<velGenEntry>& journal(int index) { return m_journals[index]; }

private:
    /// One more entry, on the day of the year given (from 0); days must not decrease, so that
    /// vouchers are numbered in date order.
    void make(long day)
    {
        // The clamp keeps a day rounded up by floating point inside the year.
        m_day = std::min(day, m_dates.dayCount() - 1);
        // Shares of kinds: 30 % purchases, 30 % sales, 25 % bank, 10 % cash and 5 % miscellaneous.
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

    velGenEntry& start(velJournalIndex journal, const velReferenceText* reference)
    {
        // All entries go to the purchases slot in one-journal mode, while the counter below still
        // follows the entry's own kind.
        std::vector<velGenEntry>& entries = m_journals[m_oneJournal ? velPurchases : journal];
        entries.emplace_back();
        velGenEntry& entry = entries.back();
        entry.prefix = &m_texts.voucherPrefix(journal);
        // Each kind counts on by itself, so vouchers are numbered in the order the entries are
        // made, which is date order.
        entry.number = ++m_counters[journal];
        entry.reference = reference;
        entry.day = m_day;
        // Drawn in this order since the first documents.
        entry.recordMilliseconds = m_random.below(86400000L);
        entry.recordShift = int(m_random.below(velYearDates::maxRecordShift + 1));
        // The keys are computed once here, so velEarlier compares plain numbers while sorting.
        entry.valueKey = m_dates.valueDate(m_day).GetValue();
        entry.recordKey =
            m_dates.recordDate(m_day, entry.recordShift, entry.recordMilliseconds).GetValue();
        // About one entry in ten is marked expanded.
        entry.expanded = m_random.below(10) == 0;
        return entry;
    }

    velGenLine& line(velGenEntry& entry, int type, const char* number, long amount)
    {
        // Uses the next free slot; each entry kind adds at most four lines.
        velGenLine& added = entry.lines[entry.lineCount++];
        added.type = type;
        added.number = &m_texts.account(number);
        added.amount = amount;
        return added;
    }

    // Both ends are included: (1, 2000) gives 1 to 2000.
    long amountBetween(long low, long high) { return low + m_random.below(high - low + 1); }
    // Rounds to the nearest whole unit: 1234000 * 0.18 gives 222120.
    static long vatOf(long amount) { return std::lround(double(amount) * velVatRate); }
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[size_t(m_random.below(long(items.size())))];
    }

    void purchase()
    {
        const wxString& supplier = pick(m_texts.suppliers());
        velGenEntry& entry =
            start(velPurchases, m_texts.reference("Facture fournisseur n°%d – ", &supplier));
        // Net of 1000 to 2000000 in steps of 1000. Goods and VAT are debited, and the supplier is
        // credited with the sum, so the entry balances: net 150000, VAT 27000, credit 177000.
        const long net = 1000 * amountBetween(1, 2000);
        line(entry, 0, "6011", net);
        line(entry, 0, "4452", vatOf(net));
        velGenLine& debt = line(entry, 1, "4011", net + vatOf(net));
        debt.label = &supplier;
        debt.due = true;
        // Drawn after the lines, so it does not change the amounts of this entry, only the draws
        // of later ones.
        if (m_random.below(4) == 0)
        {
            entry.autoCosting = true;
            entry.costDriver = &pick(m_texts.costDrivers());
            entry.costDriverUserType = int(m_random.below(2));
        }
    }

    void sale()
    {
        const wxString& customer = pick(m_texts.customers());
        velGenEntry& entry =
            start(velSales, m_texts.reference("Facture client n°%d – ", &customer));
        // Net up to 3000000. One sale in three goes to services, the rest to goods; the customer
        // is debited with net plus VAT.
        const long net = 1000 * amountBetween(1, 3000);
        const char* const product = m_random.below(3) == 0 ? "7061" : "7011";
        velGenLine& claim = line(entry, 0, "4111", net + vatOf(net));
        claim.label = &customer;
        claim.due = true;
        line(entry, 1, product, net);
        line(entry, 1, "4431", vatOf(net));
    }

    void bank()
    {
        // Every bank entry gets a new lettrage number, which only its third-party line carries.
        const int lettrage = ++m_lettrage;
        // Amounts of 10000 to 2500000, the same on both lines.
        const long amount = 1000 * amountBetween(10, 2500);
        if (m_random.below(2) == 0)
        {
            const wxString& customer = pick(m_texts.customers());
            velGenEntry& entry =
                start(velBank, m_texts.reference("Règlement client n°%d – ", &customer));
            line(entry, 0, "5211", amount);
            velGenLine& settled = line(entry, 1, "4111", amount);
            settled.label = &customer;
            settled.lettrage = lettrage;
        }
        else
        {
            const wxString& supplier = pick(m_texts.suppliers());
            velGenEntry& entry =
                start(velBank, m_texts.reference("Paiement fournisseur n°%d – ", &supplier));
            velGenLine& settled = line(entry, 0, "4011", amount);
            settled.label = &supplier;
            settled.lettrage = lettrage;
            line(entry, 1, "5211", amount);
        }
    }

    void cash()
    {
        // Each pair is an expense account and the reference format of its cash payment.
        static const char* const expenses[][2] = {
            {"6055", "Achat de fournitures de bureau n°%d"},
            {"6051", "Facture d'eau n°%d"},
            {"6052", "Facture d'électricité n°%d"},
            {"6281", "Recharge téléphonique n°%d"},
        };
        const auto& expense = m_random.pick(expenses);
        velGenEntry& entry = start(velCash, m_texts.reference(expense[1]));
        // Amounts of 500 to 200000 in steps of 500, paid from cash.
        const long amount = 500 * amountBetween(1, 400);
        line(entry, 0, expense[0], amount);
        line(entry, 1, "5711", amount);
    }

    void misc()
    {
        if (m_random.below(2) == 0)
        {
            velGenEntry& entry =
                start(velMisc, m_texts.reference("Salaires du mois, pièce n°%d"));
            // Debits are gross plus social charges; credits are the net pay and twice the social
            // charges, which is the same total. Gross 1000000 gives social 70000, so 930000 +
            // 140000 = 1070000 on each side.
            const long gross = 10000 * amountBetween(50, 400);
            const long social = std::lround(double(gross) * 0.07);
            line(entry, 0, "6611", gross);
            line(entry, 0, "6641", social);
            line(entry, 1, "422", gross - social);
            line(entry, 1, "4311", 2 * social);
        }
        else
        {
            velGenEntry& entry =
                start(velMisc, m_texts.reference("Loyer des locaux, pièce n°%d"));
            // Rent of 200000 to 1000000, owed to the landlord on the supplier account.
            const long rent = 50000 * amountBetween(4, 20);
            line(entry, 0, "6222", rent);
            line(entry, 1, "4011", rent).label = &m_texts.landlord();
        }
    }

    velRandom m_random;
    velYearDates& m_dates;
    velTexts& m_texts;
    const bool m_oneJournal;
    // One list per journal kind; only the first is used in one-journal mode.
    std::vector<velGenEntry> m_journals[velJournalCount];
    int m_counters[velJournalCount] = {};
    int m_lettrage = 0;
    // Day of the entry being made, set by make() and read by start().
    long m_day = 0;
};

// The texts of an entry's fields, as the entry objects store them.
wxString velVoucherText(const velGenEntry& entry)
{
    // The prefix and the number padded to six digits, as in "FA-000012".
    wxString text = *entry.prefix;
    text += '-';
    velAppendNumber(text, entry.number, 6);
    return text;
}

wxString velReferenceOf(const velGenEntry& entry)
{
    // The number has no padding here: head "Facture client n°", number 12, then the tail.
    wxString text = entry.reference->head;
    velAppendNumber(text, entry.number);
    return text + entry.reference->tail;
}

wxString velLettrageText(int lettrage)
{
    // Lines without lettrage get no text; 7 gives "L00007".
    if (lettrage == 0)
        return wxString();
    wxString text = wxS("L");
    velAppendNumber(text, lettrage, 5);
    return text;
}

// A whole amount, as velDoubleToString writes it.
wxString velAmountText(long amount)
{
    wxString text;
    velAppendNumber(text, amount);
    return text;
}

const wxString& velTextOf(const wxString* text)
{
    // A missing text reads as one shared empty string, which lives as long as the program.
    static const wxString none;
    return text ? *text : none;
}

// The entry object, as journal pages hold it.
velArticle* velEntryObject(const velGenEntry& made, velYearDates& dates)
{
    const wxString voucher = velVoucherText(made);
    // The caller takes the new object. Both dates and the voucher come from the same caches as
    // velEntryElement, so the object and the element agree.
    velArticle* entry = new velArticle(
        dates.valueDate(made.day),
        dates.recordDate(made.day, made.recordShift, made.recordMilliseconds),
        voucher, velReferenceOf(made), velTextOf(made.costDriver), made.costDriverUserType,
        velMouvementObjContainer(), true, false, made.autoCosting, made.expanded);
    for (int i = 0; i < made.lineCount; ++i)
    {
        const velGenLine& line = made.lines[i];
        // Each line repeats the voucher as its reference, and only lines flagged due get a due
        // date.
        entry->mouvements.Add(velMouvement(
            -1, line.type, *line.number, velAmountText(line.amount), velTextOf(line.label), voucher,
            velLettrageText(line.lettrage), wxArrayString(),
            line.due ? dates.dueDate(made.day) : wxDateTime()));
    }
    return entry;
}

// The "article" element of the entry, as its entry object would write it.
wxXmlNode* velEntryElement(const velGenEntry& made, velYearDates& dates)
{
    using namespace velJrnName;
    const wxString voucher = velVoucherText(made);
    // The entry itself has no lettrage and is always written validated and not deleted.
    wxXmlNode* element =
        velAttributeList()
            .add(label, voucher)
            .add(reference, velReferenceOf(made))
            .add(lettrage, wxString())
            .add(deleted, falseText)
            .add(recordDate, dates.recordText(made.day, made.recordShift, made.recordMilliseconds))
            .add(valueDate, dates.valueText(made.day))
            .add(validated, trueText)
            .add(expanded, boolText(made.expanded))
            .add(autoCosting, boolText(made.autoCosting))
            .add(costDriver, velTextOf(made.costDriver))
            .add(costDriverUserType, sideText(made.costDriverUserType))
            .element(article);
    velChildAppender lines(element);
    for (int i = 0; i < made.lineCount; ++i)
    {
        const velGenLine& line = made.lines[i];
        // Line attributes are written in the same order as the entry object's own lines would
        // write them.
        lines.append(velAttributeList()
                         .add(label, velTextOf(line.label))
                         .add(reference, voucher)
                         .add(lettrage, velLettrageText(line.lettrage))
                         .add(echeance, line.due ? dates.dueText(made.day) : wxString())
                         .add(type, sideText(line.type))
                         .add(number, *line.number)
                         .add(deleted, falseText)
                         .add(value, velAmountText(line.amount))
                         .element(mouvement));
    }
    return element;
}

wxXmlNode* velElement(const wxString& name,
                      std::initializer_list<std::pair<const char*, wxString>> attributes)
{
    // Attributes are added in the order given.
    velAttributeList element;
    for (const auto& attribute : attributes)
        element.add(attribute.first, attribute.second);
    return element.element(name);
}

wxXmlNode* velChartElement()
{
    // Builds the nested chart from the flat list: the stack holds the open branch, and each
    // account goes under the deepest open account whose number starts its own.
    wxXmlNode* chart = new wxXmlNode(wxXML_ELEMENT_NODE, "plan_comptable");
    std::vector<wxXmlNode*> path; // the open accounts, outermost first
    for (const auto& account : velChart)
    {
        const wxString number = account[0];
        // After "1013", the account "16" pops 1013, 101 and 10, and then nests under "1".
        while (!path.empty() && !number.StartsWith(path.back()->GetAttribute("num")))
            path.pop_back();
        wxXmlNode* parent = path.empty() ? chart : path.back();
        wxXmlNode* element =
            velElement("compt", {{"num", number}, {"nom", velUtf8(account[1])}});
        // Children are few: AddChild's walk costs nothing here.
        parent->AddChild(element);
        // Every account is pushed, since any one of them may become a parent.
        path.push_back(element);
    }
    return chart;
}

wxXmlNode* velBalancesElement(int year)
{
    // Same date text as the opening balance that velYearDates reads.
    const wxString date = wxString::Format("%d-01-01 00:00:00:000", year);
    wxXmlNode* balances = new wxXmlNode(wxXML_ELEMENT_NODE, "balances");
    velChildAppender children(balances);
    // The realised opening balance debits the bank and credits capital with the same amount, so it
    // balances.
    wxXmlNode* realised = children.append(
        velElement("balance", {{"realisation", "true"}, {"date", date}}));
    velChildAppender opening(realised);
    opening.append(velElement("debit", {{"num", "5211"}, {"solde", "10000000"}}));
    opening.append(velElement("credit", {{"num", "1013"}, {"solde", "10000000"}}));
    // A non-realised balance of the same date, with no lines.
    children.append(velElement("balance", {{"realisation", "false"}, {"date", date}}));
    return balances;
}
} // namespace

namespace
{
// The document's journals: the usual ones, or the entries dealt in turn to many numbered ones.
struct velJournalEntries
{
    // Either a usual journal name or a numbered one such as "Journal 00001".
    wxString name;
    std::vector<velGenEntry> entries;
};

std::vector<velJournalEntries> velDealJournals(const velDocGenOptions& options,
                                               velEntryMaker& maker)
{
    // With no journal count, the maker's five lists are moved out under their usual names. In
    // one-journal mode the first list holds every entry and the others are empty.
    std::vector<velJournalEntries> journals;
    if (options.journalCount == 0)
    {
        for (int i = 0; i < velJournalCount; ++i)
            journals.push_back({velUtf8(velJournalNames[i]), std::move(maker.journal(i))});
        return journals;
    }
    journals.resize(options.journalCount);
    for (size_t i = 0; i < journals.size(); ++i)
    {
        journals[i].name = "Journal ";
        velAppendNumber(journals[i].name, long(i + 1), 5);
    }
    // Dealt from a list in date order, each journal stays in date order.
    std::vector<velGenEntry>& all = maker.journal(velPurchases);
    // Round robin: with 3 journals, entries 0, 3 and 6 go to the first one.
    for (size_t i = 0; i < all.size(); ++i)
        journals[i % journals.size()].entries.push_back(all[i]);
    // Swapping with an empty vector frees the single list's memory.
    std::vector<velGenEntry>().swap(all);
    return journals;
}
} // namespace

std::vector<velGeneratedJournal> velGenerateJournals(const velDocGenOptions& options)
{
    // dates and texts must outlive the entry objects' construction, since the entries point into
    // texts.
    velYearDates dates(options.year);
    velTexts texts;
    velEntryMaker maker(options, dates, texts);
    maker.makeAll(options.entryCount);
    std::vector<velJournalEntries> dealt = velDealJournals(options, maker);
    std::vector<velGeneratedJournal> journals(dealt.size());
    for (size_t i = 0; i < dealt.size(); ++i)
    {
        journals[i].name = dealt[i].name;
        // Reserves room for every entry object first.
        journals[i].articles.Alloc(dealt[i].entries.size());
        for (const velGenEntry& entry : dealt[i].entries)
            journals[i].articles.Add(velEntryObject(entry, dates));
    }
    return journals;
}

std::unique_ptr<wxXmlDocument> velGenerateDocument(const velDocGenOptions& options)
{
    // Root, then the financial year with chart, journal book and balances, appended in that order.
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

    // The elements are built straight from the small entries, without entry objects.
    velYearDates dates(options.year);
    velTexts texts;
    velEntryMaker maker(options, dates, texts);
    maker.makeAll(options.entryCount);
    // Each journal element is written empty by velJournalToXml, then filled with the entries'
    // elements.
    for (velJournalEntries& dealt : velDealJournals(options, maker))
    {
        wxXmlNode* journal =
            journals.append(velJournalToXml(dealt.name, false, velArticlePtrArray()));
        velChildAppender children(journal);
        for (const velGenEntry& entry : dealt.entries)
            children.append(velEntryElement(entry, dates));
        // Frees each journal's entries once written, so only one copy of the entries is held at a
        // time.
        std::vector<velGenEntry>().swap(dealt.entries);
    }
    parts.append(velBalancesElement(options.year));

    // The document takes the root and the whole tree under it.
    std::unique_ptr<wxXmlDocument> document(new wxXmlDocument);
    document->SetRoot(root);
    return document;
}

namespace
{
void velChartLeaves(const wxXmlNode& node, std::vector<wxString>& leaves)
{
    // Walks the chart depth first. Only "compt" elements count, and any other child is skipped.
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
    {
        if (!velIsElement(child, "compt"))
            continue;
        const size_t before = leaves.size();
        velChartLeaves(*child, leaves);
        const wxString number = child->GetAttribute("num");
        // An account with no account below it is a leaf. Text comparison keeps numbers from "1" up
        // to those starting with "8" and drops classes 9 and up.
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
    // Its own generator with the options' seed, so the draws do not depend on velEntryMaker.
    velRandom random(options.seed);
    std::vector<wxString> leaves;
    velChartLeaves(chart, leaves);
    // The result accounts 13 move only by the closings.
    leaves.erase(std::remove_if(leaves.begin(), leaves.end(),
                                [](const wxString& leaf) { return leaf.StartsWith("13"); }),
                 leaves.end());
    std::vector<wxString> opened, closed;
    // Classes 1 to 5 get opening amounts, and classes 6 and up can be closed into the result.
    for (const wxString& leaf : leaves)
    {
        if (leaf[0] <= '5')
            opened.push_back(leaf);
        if (leaf[0] >= '6')
            closed.push_back(leaf);
    }
    velDrawnBooks books;
    // An empty chart returns empty books, before any balance document is made.
    if (leaves.empty())
        return books;
    const wxDateTime first(1, wxDateTime::Jan, options.year);
    const long days = wxDateTime::GetNumberOfDays(options.year);
    // Value and record date are the same midnight; the entry has no voucher and only the reference
    // "Drawn".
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
    // Up to 40 opening lines, each on a random side. difference adds debits and subtracts credits,
    // in cents.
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
    // Account 571 takes the difference on the other side: 500.00 of debits against 300.00 of
    // credits leaves +20000 cents, written as a 200.00 credit.
    if (difference != 0)
        openingLines.append(velElement(difference > 0 ? "credit" : "debit",
                                       {{"num", "571"},
                                        {"solde", velDoubleToString(double(std::labs(difference)) / 100)}}));

    // Entries: one to three debit lines against one credit line, or the reverse.
    for (size_t i = 0; i < options.entryCount; ++i)
    {
        // Days are spread over the year the same way makeAll spreads them.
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
        // The opposite side takes the total of the drawn lines, so every entry balances.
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
        // Class 6 accounts are always charges, class 8 ones are charges half of the time, and the
        // rest are income.
        const bool charge = account[0] == '6' || (account[0] == '8' && random.below(2) == 0);
        line(entry, charge ? 1 : 0, account, amount);
        // Charges are credited and moved to 139, and income is debited and moved to 131, on the
        // same amount.
        line(entry, charge ? 0 : 1, charge ? "139" : "131", amount);
        books.entries.push_back(entry);
    }
    return books;
}

wxString velDocumentToText(const wxXmlDocument& document)
{
    // The UTF-8 bytes first, decoded once: a string stream decodes every small write.
    wxMemoryOutputStream out;
    // An empty text means the tree could not be written.
    if (!velSaveXmlTree(document, out, 2))
        return wxString();
    // The bytes and their count come straight from the memory stream's buffer and are decoded in
    // one call.
    const auto* bytes = static_cast<const char*>(out.GetOutputStreamBuffer()->GetBufferStart());
    return wxString::FromUTF8(bytes, size_t(out.GetLength()));
}

bool velWriteDocumentFile(const wxXmlDocument& document, const wxString& path)
{
    // Writes the tree to the path through velWriteDocumentTree and returns its result.
    return velWriteDocumentTree(document, path);
}
