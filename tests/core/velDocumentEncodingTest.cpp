// Documents declared in other encodings than UTF-8, opened and saved through the document
// manager with their main window, as a user opens and saves them.
#include "velAccounting.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velInstalledProgram.h"
#include "velModelDocuments.h"
#include "velTranslate.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/strconv.h>

#include <string>
#include <vector>

namespace
{
using velDocumentEncoding = velModelDocuments;

// What the main window shows of a document: the enterprise, the first account's name, and
// the journal of that name with the label of its first entry's first line.
struct velShownTexts
{
    wxString enterprise;
    wxString account;
    wxString journal;
    wxString label;
};

// The texts of the document open in its window; the journal is found by its name.
velShownTexts velShown(velDocument& doc, const wxString& journal)
{
    velShownTexts shown;
    shown.enterprise = velTheEnterpriseName;
    const wxXmlNode* chart = doc.getPlanComptableNode();
    if (chart && chart->GetChildren())
        shown.account = chart->GetChildren()->GetAttribute("nom");
    velAccounting* module = doc.getFrame() ? doc.getFrame()->getCompta(false) : nullptr;
    velJrnCore* page = module ? module->getJrn(journal) : nullptr;
    if (page)
    {
        shown.journal = page->getName();
        if (!page->getArticles().IsEmpty() && !page->getArticles()[0].mouvements.IsEmpty())
            shown.label = page->getArticles()[0].mouvements[0].getLabel();
    }
    return shown;
}

// The document, in UTF-8, with its texts in place of the markers E, A, J and L.
std::string velDocumentXml(const velShownTexts& texts)
{
    std::string xml =
        "<velmora><exercice plan='P' model='M' designation_entreprise='E' addresse=''"
        " numero_identification=''>"
        "<plan_comptable><compt num='5' nom='A'><compt num='521' nom='Banque'/></compt>"
        "</plan_comptable>"
        "<livre_journal><journal_auxiliaire budget='false' id='' deleted='false' nom='J'>"
        "<article label='V1' reference='Loyer' lettrage='' deleted='false'"
        " recordDate='2016-03-01 10:00:00:000' valueDate='2016-03-01 00:00:00:000'"
        " validated='true' expanded='false'>"
        "<mouvement label='L' reference='' lettrage='' echeance='' type='debit' number='622'"
        " deleted='false' value='150000'><attributs/></mouvement>"
        "<mouvement label='' reference='' lettrage='' echeance='' type='credit' number='521'"
        " deleted='false' value='150000'><attributs/></mouvement>"
        "</article></journal_auxiliaire></livre_journal><balances/><instances/></exercice>"
        "</velmora>\n";
    const std::pair<const char*, const wxString*> marks[] = {
        {"'E'", &texts.enterprise}, {"'A'", &texts.account},
        {"'J'", &texts.journal},    {"'L'", &texts.label}};
    for (const auto& [mark, text] : marks)
        xml.replace(xml.find(mark), 3, "'" + std::string(text->utf8_str()) + "'");
    return xml;
}

// The text in the encoding, through the system's converter; empty when it cannot hold it.
std::string velEncoded(const std::string& utf8, const char* encoding)
{
    const wxWCharBuffer wide = wxString::FromUTF8(utf8.c_str()).wc_str();
    const wxCharBuffer bytes = wxCSConv(encoding).cWC2MB(wide.data());
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

// The names of the folder's files, hidden ones included.
std::vector<wxString> velFolderFiles(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    files.Sort();
    return std::vector<wxString>(files.begin(), files.end());
}

// Which messages opening the fixture's model gives, whatever the document.
const std::vector<wxString> velModelErrors = {
    wxS("E392 Impossible d'initialiser le gestionnaire de référence"),
    "E457 Cannot initialize reportings for: M"};

// Documents that other tools wrote in an encoding of several bytes per character, the texts as
// characters of it: each opens with its texts exactly, and the Save command writes a file that
// opens again with the same texts.
TEST_F(velDocumentEncoding, OpensADocumentOfSeveralBytesPerCharacterWithItsTexts)
{
    const struct
    {
        const char* encoding;
        velShownTexts texts;
    } cases[] = {
        // Half-width katakana take one byte, others two.
        {"Shift_JIS",
         {wxString::FromUTF8("株式会社さくら"), wxString::FromUTF8("普通預金"),
          wxString::FromUTF8("売上帳"), wxString::FromUTF8("ｶﾀｶﾅ 電気代")}},
        {"EUC-JP",
         {wxString::FromUTF8("有限会社ひかり"), wxString::FromUTF8("当座預金"),
          wxString::FromUTF8("仕入帳"), wxString::FromUTF8("ﾊﾝｶｸ 水道光熱費")}},
        {"EUC-KR",
         {wxString::FromUTF8("주식회사 한빛"), wxString::FromUTF8("보통예금"),
          wxString::FromUTF8("매출장"), wxString::FromUTF8("전기 요금")}},
        // The en dash is A1 56: its second byte is "V".
        {"Big5",
         {wxString::FromUTF8("台北股份有限公司"), wxString::FromUTF8("銀行存款"),
          wxString::FromUTF8("現金日記簿"), wxString::FromUTF8("水電費 – 台電")}},
        {"GB2312",
         {wxString::FromUTF8("北京有限公司"), wxString::FromUTF8("银行存款"),
          wxString::FromUTF8("现金日记账"), wxString::FromUTF8("电费、水费 ＃1")}},
        {"GBK",
         {wxString::FromUTF8("深圳喆有限公司"), wxString::FromUTF8("應收賬款"),
          wxString::FromUTF8("银行日记账"), wxString::FromUTF8("电费 喆")}},
        // "É" takes four bytes, and so does a character beyond U+FFFF.
        {"GB18030",
         {wxString::FromUTF8("Électricité 𠀀 公司"), wxString::FromUTF8("Société Générale"),
          wxString::FromUTF8("日记账"), wxString::FromUTF8("Électricité 𠀀")}},
    };
    for (const auto& c : cases)
        for (const char* suffix : {".kadu", ".vel"})
        {
            const wxString name = wxString(c.encoding) + suffix;
            const std::string bytes = velEncoded(
                std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>\n" +
                    velDocumentXml(c.texts),
                c.encoding);
            ASSERT_FALSE(bytes.empty()) << name;
            const wxString path = writeFile(name, bytes);
            for (const char* round : {"opened", "reopened after a save"})
            {
                log.clear();
                velDocument* doc = open(path);
                ASSERT_NE(doc, nullptr) << name;
                EXPECT_EQ(log.texts(wxLOG_Error), velModelErrors) << name << " " << round;
                const velShownTexts shown = velShown(*doc, c.texts.journal);
                EXPECT_EQ(shown.enterprise, c.texts.enterprise) << name << " " << round;
                EXPECT_EQ(shown.account, c.texts.account) << name << " " << round;
                EXPECT_EQ(shown.journal, c.texts.journal) << name << " " << round;
                EXPECT_EQ(shown.label, c.texts.label) << name << " " << round;
                doc->Modify(true);
                doc->getFrame()->saveDocument();
                EXPECT_FALSE(doc->IsModified()) << name << " is saved";
                ASSERT_TRUE(manager->CloseDocuments(true));
                flush();
            }
            // Saved in UTF-8, declared so.
            velDocumentBytes saved;
            ASSERT_TRUE(velReadDocumentXml(path, saved)) << name;
            EXPECT_EQ(std::string(saved.data(), std::min<size_t>(saved.size(), 38)),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                << name;
        }
}

// A document with the byte-order mark of UTF-8 whose declaration names another encoding: over
// UTF-8 bytes the mark wins (an editor converted the text and left the declaration), so it
// opens with its texts and the Save command writes them back in UTF-8, declared so; over other
// bytes the declaration is followed, as it was before the mark counted.
TEST_F(velDocumentEncoding, AUtf8ByteOrderMarkOutweighsTheDeclaredEncoding)
{
    const velShownTexts accents{wxString::FromUTF8("Soc é"), wxString::FromUTF8("Caisse é"),
                                wxString::FromUTF8("Banque é"), wxString::FromUTF8("Loyer é")};
    // Their bytes of Shift_JIS form no UTF-8 sequence by chance.
    const velShownTexts japanese{wxString::FromUTF8("株式会社"), wxString::FromUTF8("現金"),
                                 wxString::FromUTF8("仕入帳"), wxString::FromUTF8("ｶﾀｶﾅ")};
    // French typography in 8-bit bytes: "É" before a no-break space, "»" or "°" forms a UTF-8
    // pair, among bytes that form none.
    const velShownTexts french{wxString::FromUTF8("SOCIÉTÉ\u00A0: caisse"),
                               wxString::FromUTF8("«CAISSE»"), wxString::FromUTF8("«ACHATS»"),
                               wxString::FromUTF8("RELEVÉ° «SOCIÉTÉ»")};
    const struct
    {
        const char* encoding;
        const velShownTexts* texts;
        bool asDeclared;   // the bytes of the encoding declared, else of UTF-8
        const char* saved; // the encoding the Save command declares
    } cases[] = {
        {"ISO-8859-1", &accents, false, "UTF-8"},
        {"Shift_JIS", &accents, false, "UTF-8"},
        {"windows-1252", &accents, false, "UTF-8"},
        {"ISO-8859-1", &accents, true, "ISO-8859-1"},
        {"windows-1252", &accents, true, "windows-1252"},
        {"Shift_JIS", &japanese, true, "UTF-8"},
        {"ISO-8859-1", &french, true, "ISO-8859-1"},
        {"windows-1252", &french, true, "windows-1252"},
    };
    for (const auto& c : cases)
        for (const char* suffix : {".kadu", ".vel"})
        {
            const wxString name =
                wxString(c.encoding) + (c.asDeclared ? "-declared" : "-utf8") + suffix;
            const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"") +
                                    c.encoding + "\"?>\n" + velDocumentXml(*c.texts);
            const std::string bytes = c.asDeclared ? velEncoded(xml, c.encoding) : xml;
            ASSERT_FALSE(bytes.empty()) << name;
            const wxString path = writeFile(name, "\xEF\xBB\xBF" + bytes);
            for (const char* round : {"opened", "reopened after a save"})
            {
                log.clear();
                velDocument* doc = open(path);
                ASSERT_NE(doc, nullptr) << name;
                EXPECT_EQ(log.texts(wxLOG_Error), velModelErrors) << name << " " << round;
                const velShownTexts shown = velShown(*doc, c.texts->journal);
                EXPECT_EQ(shown.enterprise, c.texts->enterprise) << name << " " << round;
                EXPECT_EQ(shown.account, c.texts->account) << name << " " << round;
                EXPECT_EQ(shown.journal, c.texts->journal) << name << " " << round;
                EXPECT_EQ(shown.label, c.texts->label) << name << " " << round;
                doc->Modify(true);
                doc->getFrame()->saveDocument();
                EXPECT_FALSE(doc->IsModified()) << name << " is saved";
                ASSERT_TRUE(manager->CloseDocuments(true));
                flush();
            }
            velDocumentBytes saved;
            ASSERT_TRUE(velReadDocumentXml(path, saved)) << name;
            const std::string declaration =
                std::string("<?xml version=\"1.0\" encoding=\"") + c.saved + "\"?>";
            EXPECT_EQ(std::string(saved.data(), std::min(saved.size(), declaration.size())),
                      declaration)
                << name;
        }
}

// Text decoded from another encoding is held to the limit of every document's text, and
// refused with its message; the file is never saved over.
TEST_F(velDocumentEncoding, RefusesADocumentWhoseDecodedTextPassesTheLimit)
{
    const velValueScope<size_t> limit(velMaxDecodedBytes, size_t(1) << 20);
    // Two bytes of GB18030 make three of UTF-8: 700 KB of bytes, more than 1 MiB of text.
    std::string chinese;
    while (chinese.size() < 700000)
        chinese += "\xD6\xD0";
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"GB18030\"?>\n" +
                              velDocumentXml({"Soc", "Caisse", "Banque", "L"});
    for (const char* suffix : {".kadu", ".vel"})
    {
        std::string xml = bytes;
        xml.replace(xml.find("label='L'") + 7, 1, chinese);
        const wxString path = writeFile(wxString("large") + suffix, xml);
        const std::string before = velFileBytes(path);
        log.clear();
        velDocument* doc = open(path);
        ASSERT_NE(doc, nullptr) << suffix;
        EXPECT_EQ(log.texts(wxLOG_Error),
                  (std::vector<wxString>{"The document \"" + path +
                                             "\" holds more than 512 MiB of text: it cannot be "
                                             "read.",
                                         wxS("Erreur n°403b: Document invalide")}))
            << suffix;
        log.clear();
        EXPECT_FALSE(doc->OnSaveDocument(path)) << suffix;
        EXPECT_EQ(velFileBytes(path), before) << suffix;
        ASSERT_TRUE(manager->CloseDocuments(true));
        flush();
    }
}

// A document that the system's converter cannot read as its declaration says is refused at
// opening, naming the encoding, and never saved over.
TEST_F(velDocumentEncoding, RefusesADocumentItsEncodingCannotRead)
{
    const std::string body = velDocumentXml({"Soc", "Caisse", "Banque", "@@"});
    const auto labelled = [&body](const std::string& label) {
        std::string xml = body;
        return xml.replace(xml.find("@@"), 2, label);
    };
    const struct
    {
        const char* label;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"unknown", "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?>\n" + body,
         "The document is declared in the encoding \"x-no-such-encoding\", which this system "
         "does not know: it cannot be read."},
        // A blank is no second byte of a character of Shift_JIS.
        {"undecodable", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n" + labelled("\x81 "),
         "The document is declared in the encoding \"Shift_JIS\", but its bytes are no text in "
         "that encoding: it cannot be read."},
        // A character of four bytes cut short at the end of the bytes.
        {"cut short",
         "<?xml version=\"1.0\" encoding=\"GB18030\"?>\n" + body.substr(0, body.size() - 1) +
             "\x81\x30",
         "The document is declared in the encoding \"GB18030\", but its bytes are no text in "
         "that encoding: it cannot be read."},
        // Units of two bytes, declared in bytes of one.
        {"wide", "<?xml version=\"1.0\" encoding=\"UCS-2\"?>\n" + body,
         "The document is declared in the encoding \"UCS-2\", but its bytes are no text in that "
         "encoding: it cannot be read."},
        // Damaged UTF-8 after the byte-order mark of UTF-8 (a character of it, then a byte
        // of none) that the encoding declared does not read either: 0x81 is no character of
        // windows-1252.
        {"marked", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" +
                       labelled("Soc \xC3\xA9 \x81"),
         "The document starts with the byte-order mark of UTF-8 and is declared in the encoding "
         "\"windows-1252\", but its bytes are no text in UTF-8 nor in that encoding: it cannot "
         "be read."},
        // UTF-8 but for one byte after the mark, which ISO-8859-1 reads whole as well: two
        // texts, neither of which can be told the one meant.
        {"both ways", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" +
                          labelled("Soci\xC3\xA9t\xC3\xA9 g\xC3\xA9n\xC3\xA9rale, M\xE9" "dina"),
         "The document starts with the byte-order mark of UTF-8 and is declared in the encoding "
         "\"ISO-8859-1\": its bytes read both as UTF-8, all but a few, and as ISO-8859-1, which "
         "give two different texts, so it cannot be read."},
        // The same UTF-8 with a byte that the encoding declared does not read either.
        {"stray", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"EUC-KR\"?>\n" +
                      labelled("\xED\x95\x9C\xEA\xB5\xAD \xED\x9A\x8C\xEA\xB3\x84 \xC7"),
         "The document starts with the byte-order mark of UTF-8 and is declared in the encoding "
         "\"EUC-KR\", but its text is UTF-8 except for a few bytes that are not: it cannot be "
         "read."},
    };
    for (const auto& c : cases)
        for (const char* suffix : {".kadu", ".vel"})
        {
            const wxString name = wxString(c.label) + suffix;
            const wxString path = writeFile(name, c.bytes);
            const std::string before = velFileBytes(path);
            log.clear();
            velDocument* doc = open(path);
            ASSERT_NE(doc, nullptr) << name;
            EXPECT_EQ(log.texts(wxLOG_Error),
                      (std::vector<wxString>{c.message, wxS("Erreur n°403b: Document invalide")}))
                << name;
            log.clear();
            EXPECT_FALSE(doc->OnSaveDocument(path)) << name;
            EXPECT_EQ(velFileBytes(path), before) << name;
            ASSERT_TRUE(manager->CloseDocuments(true));
            flush();
        }
}
// The parser takes "ª", "µ" and "º" in names read from UTF-16 and refuses them in names read
// from UTF-8, which the document is written in: XML has no escape for a character of a name, so
// the save is refused with its reason and the file stays as it was. "·" is a name character
// in both: it saves, and the document opens again.
TEST_F(velDocumentEncoding, RefusesToSaveANameThatTheEncodingWrittenDoesNotRead)
{
    const struct
    {
        const char* character;
        bool saves;
    } cases[] = {{"ª", false}, {"µ", false}, {"º", false}, {"·", true}};
    // Where the name stands; a document in UTF-16 need not declare it.
    const struct
    {
        const char* file;
        bool attribute;
        bool declared;
    } forms[] = {{"element", false, true}, {"attribute", true, true}, {"undeclared", false, false}};
    for (const auto& c : cases)
        for (const auto& form : forms)
            for (const char* suffix : {".kadu", ".vel"})
            {
                const wxString name = wxString::FromUTF8(std::string("x") + c.character);
                const wxString file = form.file + wxString(suffix);
                const wxString label = name + " " + file;
                std::string xml = velDocumentXml({"Soc", "Caisse", "Banque", "Loyer"});
                const std::string inserted = form.attribute
                                                 ? " " + std::string(name.utf8_str()) + "='1'"
                                                 : "<" + std::string(name.utf8_str()) + "/>";
                xml.insert(form.attribute ? xml.find("<exercice") + 9 : xml.find("<instances"),
                           inserted);
                // UTF-16 with its byte-order mark, as the toolkit's converter writes it.
                const wxString text =
                    (form.declared ? "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" : "") +
                    wxString::FromUTF8(xml);
                const wxCharBuffer utf16 = wxMBConvUTF16LE().cWC2MB(text.wc_str());
                const wxString path = writeFile(
                    file, "\xFF\xFE" + std::string(utf16.data(), utf16.length()));
                const std::string before = velFileBytes(path);

                velDocument* doc = open(path);
                ASSERT_NE(doc, nullptr) << label;
                ASSERT_NE(doc->getFrame(), nullptr) << label;
                ASSERT_NE(doc->getFrame()->getCompta(false), nullptr) << label << " opens";
                const std::vector<wxString> filesBefore = velFolderFiles(dir.path());
                log.clear();
                doc->Modify(true);
                doc->getFrame()->saveDocument();
                if (c.saves)
                {
                    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << label;
                    EXPECT_FALSE(doc->IsModified()) << label;
                }
                else
                {
                    const wxString reason = "The document holds the name \"" + name +
                                            "\", which a file in UTF-8 cannot hold.";
                    const wxString message =
                        wxString(suffix) == ".kadu"
                            ? "Cannot save " + path + "\n" + reason
                            : "The file \"" + path + "\" could not be written.\n" + reason;
                    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{message}) << label;
                    EXPECT_TRUE(doc->IsModified()) << label;
                    EXPECT_EQ(velFileBytes(path), before) << label;
                    EXPECT_EQ(velFolderFiles(dir.path()), filesBefore)
                        << label << ": no temporary file is left";
                }
                doc->Modify(false);
                ASSERT_TRUE(manager->CloseDocuments(true));
                flush();

                log.clear();
                velDocument* again = open(path);
                ASSERT_NE(again, nullptr) << label;
                EXPECT_EQ(log.texts(wxLOG_Error), velModelErrors) << label << " opens again";
                ASSERT_TRUE(manager->CloseDocuments(true));
                flush();
                wxRemoveFile(path);
            }
}

// The installed program in French, and the demonstration book's XML.
class velDemonstrationEncoding : public velInstalledProgram
{
protected:
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velValueScope<wxString> address{velTheEnterpriseAddress, velTheEnterpriseAddress};
    velTestLog log;

    void SetUp() override
    {
        velInstalledProgram::SetUp();
        updateTranslations();
    }

    static void flushEvents()
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    static std::string demonstrationXml()
    {
        velDocumentBytes xml;
        EXPECT_TRUE(velReadDocumentXml(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", xml));
        return std::string(xml.data(), xml.size());
    }

    // The XML with the byte-order mark of UTF-8, declared in the encoding, the enterprise's
    // address replaced by the bytes, as a ".kadu" archive.
    wxString writeMarked(const wxString& name, std::string xml, const char* encoding,
                         const std::string& addressBytes)
    {
        const std::string declared = "encoding=\"UTF-8\"";
        const std::string shipped = "addresse=\"12, avenue Blaise Diagne, Dakar\"";
        xml.replace(xml.find(declared), declared.size(),
                    std::string("encoding=\"") + encoding + "\"");
        xml.replace(xml.find(shipped), shipped.size(), "addresse=\"" + addressBytes + "\"");
        const wxString path = dir.path() + "/" + name;
        wxFFileOutputStream file(path);
        wxZipOutputStream zip(file);
        zip.PutNextEntry("zivur.xml");
        const std::string bytes = "\xEF\xBB\xBF" + xml;
        zip.Write(bytes.data(), bytes.size());
        EXPECT_TRUE(zip.Close() && file.Close());
        return path;
    }

    // The name of the chart's account of the number; empty without a chart or that account.
    static wxString accountName(velDocument& doc, const wxString& number)
    {
        const wxXmlNode* chart = doc.getPlanComptableNode();
        for (const wxXmlNode* account = chart ? chart->GetChildren() : nullptr; account;
             account = account->GetNext())
            if (account->GetAttribute("num") == number)
                return account->GetAttribute("nom");
        return wxString();
    }
};

// The demonstration book in UTF-8 behind the byte-order mark and a declaration of ISO-8859-1,
// its address typed in Latin-1 ("M\xE9dina"): read either way its text is garbled, so it is
// refused, in the interface's language and naming both encodings, and a save never writes over
// it. The book in an 8-bit encoding throughout still opens with its texts.
TEST_F(velDemonstrationEncoding, RefusesUtf8WithAStrayLatin1ByteAfterAByteOrderMark)
{
    const std::string xml = demonstrationXml();
    ASSERT_FALSE(xml.empty());
    const wxString path = writeMarked("Sahel.kadu", xml, "ISO-8859-1", "M\xE9" "dina");
    const std::string before = velFileBytes(path);
    velDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{
                  wxString::FromUTF8("Le document commence par la marque d'ordre des octets de "
                                     "l'UTF-8 et est déclaré dans l'encodage « ISO-8859-1 » : ses "
                                     "octets se lisent à la fois en UTF-8, sauf quelques-uns, et en "
                                     "ISO-8859-1, ce qui donne deux textes différents : il ne peut "
                                     "pas être lu."),
                  wxS("Erreur n°403b: Document invalide")}));
    ASSERT_NE(doc->getFrame(), nullptr);
    EXPECT_EQ(doc->getFrame()->getCompta(false), nullptr) << "no journal is shown";
    EXPECT_EQ(accountName(*doc, "5"), "") << "no account is shown";
    log.clear();
    EXPECT_FALSE(doc->OnSaveDocument(path));
    EXPECT_TRUE(velFileBytes(path) == before) << "the file is written over";
    ASSERT_TRUE(manager->CloseDocuments(true));
    flushEvents();

    const std::string eightBit = velEncoded(xml, "windows-1252");
    ASSERT_FALSE(eightBit.empty());
    log.clear();
    velDocument* french =
        open(writeMarked("Sahel-1252.kadu", eightBit, "windows-1252", "M\xE9" "dina"));
    ASSERT_NE(french, nullptr);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_EQ(accountName(*french, "5"), wxString::FromUTF8("Comptes de trésorerie"));
    EXPECT_EQ(velTheEnterpriseAddress, wxString::FromUTF8("Médina"));
    ASSERT_TRUE(manager->CloseDocuments(true));
    flushEvents();
}
} // namespace
