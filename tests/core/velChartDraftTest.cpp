// The chart editor's draft: it counts the lines as its pending deletions leave them, touches
// nothing of the document until applied, and applied gives what moving the lines at once gave.
#include "velChartDraft.h"

#include "velChart.h"
#include "velTestXml.h"
#include "veljournal/velJournalStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The chart nests 5, 52, 521, 5211, 52111, 521111 and 4, 411. B1 debits 52111 and credits 411, and
// B2 debits 521111 and credits 5211. The opening balance debits 52111 by 70 and 5211 by 30 against
// 411 by 100.
const char* const velDraftDocument =
    "<velmora><exercice><plan_comptable>"
    "<compt num=\"5\" nom=\"T\"><compt num=\"52\" nom=\"B\"><compt num=\"521\" nom=\"BL\">"
    "<compt num=\"5211\" nom=\"BN\"><compt num=\"52111\" nom=\"A\">"
    "<compt num=\"521111\" nom=\"A1\"/></compt></compt></compt></compt></compt>"
    "<compt num=\"4\" nom=\"Tiers\"><compt num=\"411\" nom=\"Clients\"/></compt>"
    "</plan_comptable><livre_journal><journal_auxiliaire budget=\"false\" deleted=\"false\" "
    "nom=\"Banque\" special_type=\"\">"
    "<article label=\"B1\" deleted=\"false\"><mouvement type=\"debit\" number=\"52111\" "
    "deleted=\"false\" value=\"1\"/><mouvement type=\"credit\" number=\"411\" deleted=\"false\" "
    "value=\"1\"/></article>"
    "<article label=\"B2\" deleted=\"false\"><mouvement type=\"debit\" number=\"521111\" "
    "deleted=\"false\" value=\"1\"/><mouvement type=\"credit\" number=\"5211\" "
    "deleted=\"false\" value=\"1\"/></article>"
    "</journal_auxiliaire></livre_journal><balances>"
    "<balance date=\"2024-01-01 00:00:00:000\" realisation=\"true\">"
    "<debit num=\"52111\" solde=\"70\"/><debit num=\"5211\" solde=\"30\"/>"
    "<credit num=\"411\" solde=\"100\"/></balance></balances></exercice></velmora>";

// Takes the root, its first child exercice, then that one's first child plan_comptable, so it
// depends on that order in the document.
wxXmlNode* velChartIn(const wxXmlDocument& doc)
{
    return doc.GetRoot()->GetChildren()->GetChildren();
}

TEST(velChartDraft, CountsAsThePendingMovesLeaveThemAndAppliesThemInOrder)
{
    std::unique_ptr<wxXmlDocument> doc = velParseXml(velDraftDocument);
    // This second copy gets the same moves applied straight away, and serves as the reference the
    // draft must match.
    std::unique_ptr<wxXmlDocument> byHand = velParseXml(velDraftDocument);
    velJournalStore store, storeByHand;
    const wxString before = velXmlText(*doc->GetRoot());

    // The draft works on its own chart: removing 52111 from draft.chart() leaves the document's
    // text as before.
    velChartDraft draft(*doc, velChartIn(*doc));
    // 52111 and its 521111 go, their lines onto 5211; then 5211 itself, onto 521.
    wxXmlNode* bank = velFindAccountNode(draft.chart(), "52111", 0);
    ASSERT_NE(bank, nullptr);
    draft.moveLines(velNumbersBelow(bank), "5211");
    // RemoveChild only unlinks the node, so it is deleted here.
    bank->GetParent()->RemoveChild(bank);
    delete bank;
    EXPECT_EQ(velXmlText(*doc->GetRoot()), before);

    velMoveAccountLines(*byHand, storeByHand, {"52111", "521111"}, "5211");
    struct Case
    {
        std::set<wxString> numbers;
        size_t journal, opening;
    };
    // For 5211, three journal lines: its own credit in B2 plus the debits of 52111 and 521111
    // moved onto it. Its opening debits of 70 and 30 become one line.
    const Case cases[] = {
        {{"5211"}, 3, 1}, // the opening lines joined into one
        {{"52111"}, 0, 0},
        {{"411"}, 1, 1},
    };
    for (const Case& c : cases)
    {
        const velAccountLines lines = draft.linesOn(*doc, store, c.numbers);
        const velAccountLines moved = velCountAccountLines(*byHand, storeByHand, c.numbers);
        EXPECT_EQ(lines.journal, c.journal) << *c.numbers.begin();
        EXPECT_EQ(lines.opening, c.opening) << *c.numbers.begin();
        EXPECT_EQ(lines.journal, moved.journal) << *c.numbers.begin();
        EXPECT_EQ(lines.opening, moved.opening) << *c.numbers.begin();
    }
    // Below 5211 nothing leaves; below 52111 the two lines of 52111 and 521111 do.
    EXPECT_EQ(draft.journalShiftBelow(*doc, store, "5211"), 0);
    EXPECT_EQ(draft.journalShiftBelow(*doc, store, "52111"), -2);
    // The joined opening debit: 70 + 30 = 100, held as 10000 cents.
    EXPECT_EQ(draft.openingUseOn("5211").debitCents, 10000);

    draft.moveLines({"5211"}, "521");
    velMoveAccountLines(*byHand, storeByHand, {"5211"}, "521");
    EXPECT_EQ(draft.linesOn(*doc, store, {"521"}).journal, 3u);
    EXPECT_EQ(draft.linesOn(*doc, store, {"5211"}).journal, 0u);
    EXPECT_EQ(velXmlText(*doc->GetRoot()), before);

    draft.apply(*doc, store, velChartIn(*doc));
    // The by-hand path moves lines only, so 52111 is removed from its chart here to match the
    // draft, whose chart lost it earlier.
    wxXmlNode* gone = velFindAccountNode(velChartIn(*byHand), "52111", 0);
    gone->GetParent()->RemoveChild(gone);
    delete gone;
    EXPECT_EQ(velXmlText(*doc->GetRoot()), velXmlText(*byHand->GetRoot()));
}
} // namespace
