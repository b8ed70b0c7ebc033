// Journal entries (velArticle) and their debit and credit lines (velMouvement): plain value
// records, their texts held compactly, since a book holds them by the hundred thousand; amounts
// are C-locale text, kept as stored beside their cents. Both containers hold their elements by address, so an
// entry or a line keeps its address while it stays in its container (pages, the ledger and
// the program-wide selection hold pointers to them).
#pragma once

#include "velOperation.h"
#include "velSharedText.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <memory>

/// One debit or credit line of an entry. The texts are held compactly: the account number,
/// label, reference and lettrage shared with every equal text, the amount text beside its
/// cents, the free attributes as a shared list.
class velMouvement
{
public:
    /// Stores each value unchanged; the first argument is not used (callers pass -1).
    velMouvement(int unused, int type, const wxString& number, const wxString& value,
                 const wxString& label, const wxString& reference, const wxString& lettrage,
                 const wxArrayString& attributes, const wxDateTime& echeance);

    /// The signed amount: positive for a debit line, negative for a credit line; an empty
    /// amount is 0, one that is not an amount logs E27k and is 0. Any other type logs an
    /// error and gives 0.
    double getValueAsDouble() const;

    /// The account number.
    wxString getNumber() const { return m_number.str(); }
    void setNumber(const wxString& number) { m_number = velSharedText(number); }
    /// The amount text, as stored.
    wxString getValue() const { return m_value.str(); }
    /// Whether an amount text is stored, without making a copy of it.
    bool hasValue() const { return !m_value.empty(); }
    /// Sets the amount text, kept as given, and its cents.
    void setValue(const wxString& value);
    /// Whether the amount text reads as an amount (velReadStoredCents; the empty text is 0).
    bool isAmountRead() const { return m_amountRead; }
    /// The amount in cents, unsigned by the side; 0 when the text does not read.
    std::int64_t getCents() const { return m_cents; }
    /// The same cents; logs E27k when the text does not read.
    std::int64_t getLoggedCents() const;
    /// The label, as stored.
    wxString getLabel() const { return m_label.str(); }
    void setLabel(const wxString& label) { m_label = velSharedText(label); }
    /// The reference through the translation table.
    wxString getReference() const;
    /// The reference, as stored.
    wxString getStoredReference() const { return m_reference.str(); }
    void setReference(const wxString& reference) { m_reference = velSharedText(reference); }
    /// The lettrage, as stored.
    wxString getLettrage() const { return m_lettrage.str(); }
    void setLettrage(const wxString& lettrage) { m_lettrage = velSharedText(lettrage); }
    /// A copy of the free attributes.
    wxArrayString getAttributes() const { return m_attributes.list(); }
    /// The free attributes, shared with every line that has the same.
    const velAttributeSet& attributeSet() const { return m_attributes; }
    void setAttributes(const wxArrayString& attributes)
    {
        m_attributes = velAttributeSet(attributes);
    }

    /// Sets the field of that name ("number", "value", "label", "reference", "lettrage",
    /// "echeance", "type"); logs and changes nothing for another name or an unreadable value.
    void setAttribute(const wxString& name, const wxString& value);
    /// Negates the amount, keeping the side; an unreadable amount logs E27k and becomes -0.
    void reverse();
    /// A copy whose number and amount, when they start with "~", are replaced by their value
    /// in the map (empty when the map has none).
    velMouvement instantiate(wxStringToStringHashMap variables) const;
    /// A new "mouvement" element; the caller owns it.
    wxXmlNode* toXml() const;

    std::int8_t type;    // 0 debit, 1 credit
    wxDateTime echeance; // due date; invalid when not given

private:
    bool m_amountRead;
    velSharedText m_number;
    velCompactText m_value; // C-locale text
    std::int64_t m_cents;
    velSharedText m_label;
    velSharedText m_reference;
    velSharedText m_lettrage;
    velAttributeSet m_attributes; // in memory only
};

WX_DECLARE_OBJARRAY(velMouvement, velMouvementObjContainer);

/// A number that no other entry of the process gets, even one made at the address of an entry
/// destroyed: a copy is another entry with a number of its own; an assignment keeps the
/// entry's number.
class velEntrySerial
{
public:
    velEntrySerial() : m_value(next()) {}
    velEntrySerial(const velEntrySerial&) : m_value(next()) {}
    velEntrySerial& operator=(const velEntrySerial&) { return *this; }
    std::uint64_t value() const { return m_value; }

private:
    static std::uint64_t next();
    std::uint64_t m_value;
};

/// One journal entry.
class velArticle
{
public:
    /// A new entry recorded now, expanded, without lines; its value date is the working date
    /// (the period's end). The first argument is not used (callers pass -1).
    velArticle(int unused, const wxString& journal, const wxString& extraText,
               const wxString& dateText);
    /// The same new entry, with its voucher.
    velArticle(const wxString& voucher, const wxString& journal, const wxString& extraText,
               const wxString& dateText);
    /// An entry read from a document; every field not given is empty, false or 0.
    velArticle(const wxDateTime& valueDate, const wxDateTime& recordDate, const wxString& label,
               const wxString& reference, const wxString& costDriver, int costDriverUserType,
               const velMouvementObjContainer& mouvements, bool validated, bool deleted,
               bool autoCosting, bool expanded);

    /// Whether the entry was made by the program and cannot be edited in a journal page.
    bool isAutogenerated() const { return autogenerated; }
    /// Marks the entry as made by the program, or not.
    void setAutogenerated(bool value) { autogenerated = value; }
    /// The text shown for the entry and posted to the ledger: the reference, translated.
    wxString getLabel() const;
    /// The same text, held: the stored reference itself when no translation changes it.
    velSharedText getPostedLabel() const;
    /// The label, translated.
    wxString getTranslatedLabel() const;
    /// The label (voucher number typed by the user, or an import's reference column), as
    /// stored.
    wxString getStoredLabel() const { return m_label.str(); }
    void setLabel(const wxString& label) { m_label = velSharedText(label); }
    /// The entry's description, as stored: shown, required and posted.
    wxString getStoredReference() const { return m_reference.str(); }
    void setReference(const wxString& reference) { m_reference = velSharedText(reference); }

    /// The rarely set texts, as stored; empty when not set.
    wxString getCostDriver() const { return rare().costDriver; }
    void setCostDriver(const wxString& text) { setRare(&velRareTexts::costDriver, text); }
    /// Counterpart account of an imported entry.
    wxString getCounterpart() const { return rare().counterpart; }
    void setCounterpart(const wxString& text) { setRare(&velRareTexts::counterpart, text); }
    /// Voucher of a dialog-made or imported entry.
    wxString getVoucher() const { return rare().voucher; }
    void setVoucher(const wxString& text) { setRare(&velRareTexts::voucher, text); }
    wxString getLettrage() const { return rare().lettrage; }
    void setLettrage(const wxString& text) { setRare(&velRareTexts::lettrage, text); }
    /// The journal the entry was made for.
    wxString getJournal() const { return rare().journal; }
    void setJournal(const wxString& text) { setRare(&velRareTexts::journal, text); }
    wxString getExtraText() const { return rare().extraText; }
    /// Date text of a template.
    wxString getDateText() const { return rare().dateText; }

    /// The debit total as last displayed, in the user's locale; empty before the first display
    /// or when no line has an amount on that side.
    wxString getDebitText() const;
    /// The credit total as last displayed, likewise.
    wxString getCreditText() const;
    /// Records the totals displayed: a side's total, or none (shown empty).
    void setDisplayedTotals(bool hasDebit, std::int64_t debit, bool hasCredit, std::int64_t credit);
    /// Whether the entry has at least one line.
    bool hasMouvements() const { return !mouvements.IsEmpty(); }
    /// The entry's number, which no other entry of the process has (velEntrySerial).
    std::uint64_t getSerial() const { return m_serial.value(); }
    /// Sets the validated flag.
    void setValidated(bool value) { validated = value; }

    /// Sets the field of that name ("valueDate", "label", "reference", "lettrage",
    /// "costDriver", "autoCosting", "costDriverUserType"); logs and changes nothing for another
    /// name or an unreadable value.
    void setAttribute(const wxString& name, const wxString& value);
    /// Appends a copy of the line.
    void addMouvement(velMouvement mouvement);
    /// Removes and destroys that very line (not an equal one); false, logged, when the entry
    /// does not hold it.
    bool removeMouvement(velMouvement* mouvement);
    /// Turns the entry into its reversal: amounts negated, dated now and at the working date
    /// (after the opening balance when on its day, velNewEntryDate), not validated, the
    /// reference prefixed with "Annulation : ".
    void reverse(const wxDateTime& openingBalance);
    /// Whether some line's number, amount text or label contains the text (case-sensitive).
    bool findText(const wxString& text) const;
    /// Appends copies of the other entry's lines when both have the value date on the same
    /// day, the same reference, label and journal; false and nothing changed otherwise.
    bool merge(const velArticle& other);
    /// A copy whose reference, label, lines and date text are filled from the map where they
    /// name a variable ("~name").
    velArticle instantiate(wxStringToStringHashMap variables) const;
    /// Sets the value date from a free-form text; false, with a warning and today's date,
    /// when no parser reads it.
    bool setDateFromString(wxString text);
    /// A new "article" element with its lines; the caller owns it.
    wxXmlNode* toXml() const;

    /// Adds one tabular entry line (see velJrnImport.h) and, when the entry names a
    /// counterpart, balances it as balanceOnCounterpart does; logs and skips a line it cannot use.
    void proceedMvt(const wxArrayString& line);
    /// Appends one tabular entry line as proceedMvt does, without balancing; false, logged,
    /// when the line is refused.
    bool appendTabularLine(const wxArrayString& line);
    /// Appends the line on the counterpart account that balances the entry (amount to the
    /// cent), when it does not balance to the cent, then removes opposite pairs. A balance past
    /// the largest amount takes as many lines of the largest amount as needed and one of the
    /// rest. Sums in cents over the whole entry: an import balances line by line in its own way.
    void balanceOnCounterpart();
    /// Removes, pair by pair, lines on the same account with the same amount on both sides.
    void removeOppositePairs();
    /// Gives every line the free attribute, once: a line that carries it already keeps one.
    void addMvtAttribute(const wxString& attribute);

    bool validated;
    bool deleted;
    bool expanded;         // the entry's row is shown expanded
    bool autoCosting;
    bool hasCounterpart;   // an imported line named a counterpart account
    bool sigMark;          // the entry belongs to the journal of intermediate management balances
    bool writtenBySIG = false; // a SIG run wrote it; kept only in that journal
    bool autogenerated;
    int costDriverUserType; // 0 debit, 1 credit
    wxDateTime recordDate;  // when the entry was recorded
    wxDateTime valueDate;   // the entry's accounting date, the key of the date order
    velMouvementObjContainer mouvements;

private:
    // Texts that almost every entry leaves empty, allocated when one of them is set.
    struct velRareTexts
    {
        wxString counterpart;
        wxString costDriver;
        wxString voucher;
        wxString lettrage;
        wxString journal;
        wxString extraText;
        wxString dateText;
    };
    // Copies its block with the entry.
    class velRareBlock
    {
    public:
        velRareBlock() = default;
        velRareBlock(const velRareBlock& other)
            : m_texts(other.m_texts ? new velRareTexts(*other.m_texts) : nullptr)
        {
        }
        velRareBlock(velRareBlock&&) noexcept = default;
        velRareBlock& operator=(velRareBlock other) noexcept
        {
            m_texts.swap(other.m_texts);
            return *this;
        }

        std::unique_ptr<velRareTexts> m_texts;
    };

    const velRareTexts& rare() const;
    void setRare(wxString velRareTexts::*field, const wxString& text);

    velEntrySerial m_serial;
    velSharedText m_label;
    velSharedText m_reference;
    velRareBlock m_rare;
    bool m_hasDebit = false;
    bool m_hasCredit = false;
    std::int64_t m_debit = 0;
    std::int64_t m_credit = 0;
};

WX_DECLARE_OBJARRAY(velArticle, velArticleObjContainer);
/// Entries held elsewhere, in display or posting order.
WX_DEFINE_ARRAY_PTR(velArticle*, velArticlePtrArray);

/// Date order of entries: value date, then record date; -1, 0 or 1. An invalid date comes
/// before every valid one. Takes pointers to entry pointers, as an array sort passes them.
int velCompareArticles(velArticle** a, velArticle** b);
