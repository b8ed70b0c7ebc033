// A period lies within one exercise, its start not after its end: a date typed in the tool
// panel's pickers that would break this takes the other date with it, and the trial balance,
// the general ledger and the journals then agree on the period the pickers show.
#include "velNewCompanyWindow.h"

namespace
{
// The README's first step on a window opened on today's period: "From:" typed into 2025 takes
// "to:" to 31/12/2025 at once, and the 2025 page is there before "to:" is typed.
TEST_F(velPeriodExercise, AStartTypedIntoAnEarlierYearTakesTheEndToItsLastDay)
{
    EXPECT_EQ(startPicker()->GetValue(), wxDateTime::Today());
    EXPECT_TRUE(endPicker()->GetValue().IsSameDate(wxDateTime::Today()));
    ASSERT_NE(wxDateTime::Today().GetYear(), 2025) << "the test needs today after 2025";
    statementsPage()->setTemplateStale(false);
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Jan, 2025),
                                         velDay(31, wxDateTime::Dec, 2025));
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"}) << "the page drawn once";
    EXPECT_TRUE(statementsPage()->isTemplateStale()) << "another exercise";

    // The README's second step changes nothing more.
    page->calls.clear();
    type(endPicker(), velDay(31, wxDateTime::Dec, 2025));
    EXPECT_EQ(velUserStartDate(), velDay(1, wxDateTime::Jan, 2025));
    EXPECT_TRUE(log.records().empty());
}

// From March to January by editing "to:" first: "From:" follows to 1 January.
TEST_F(velPeriodExercise, AnEndTypedBeforeTheStartTakesTheStartToItsExercisesFirstDay)
{
    type(startPicker(), velDay(1, wxDateTime::Mar, 2025));
    type(endPicker(), velDay(31, wxDateTime::Mar, 2025));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Mar, 2025),
                                         velDay(31, wxDateTime::Mar, 2025));
    page->calls.clear();
    type(endPicker(), velDay(31, wxDateTime::Jan, 2025));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Jan, 2025),
                                         velDay(31, wxDateTime::Jan, 2025));
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(log.records().empty());
}

// December 2025, then "to:" typed into January 2026: "From:" follows to 1 January 2026.
TEST_F(velPeriodExercise, AnEndTypedIntoTheNextYearTakesTheStartToItsFirstDay)
{
    type(startPicker(), velDay(1, wxDateTime::Dec, 2025));
    type(endPicker(), velDay(31, wxDateTime::Dec, 2025));
    statementsPage()->setTemplateStale(false);
    page->calls.clear();
    type(endPicker(), velDay(31, wxDateTime::Jan, 2026));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Jan, 2026),
                                         velDay(31, wxDateTime::Jan, 2026));
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(statementsPage()->isTemplateStale());
    EXPECT_TRUE(log.records().empty());
}

// An entry's value date changed into the next year: the period stays where the user put it, and
// the message says the entry left it.
TEST_F(velPeriodExercise, AnEntryMovedIntoTheNextYearLeavesThePeriodAndSaysSo)
{
    type(startPicker(), velDay(1, wxDateTime::Dec, 2025));
    type(endPicker(), velDay(31, wxDateTime::Dec, 2025));
    // An entry of December in the first journal that has one.
    velJrn* journal = nullptr;
    velArticle* entry = nullptr;
    for (velJrn* each : module->getJournalPages())
        for (size_t i = 0; !entry && i < each->getCore()->getArticles().GetCount(); ++i)
        {
            velArticle& candidate = each->getCore()->getArticles()[i];
            if (candidate.valueDate.GetYear() == 2025 &&
                candidate.valueDate.GetMonth() == wxDateTime::Dec && candidate.hasMouvements())
            {
                journal = each;
                entry = &candidate;
            }
        }
    ASSERT_NE(entry, nullptr);
    const wxDateTime moved = velDay(15, wxDateTime::Jan, 2026);
    wxTEST_DIALOG(
        journal->changeValueDate(entry),
        velAnswerModal<velJrn::velDateModifyDialog>([&](velJrn::velDateModifyDialog* dialog) {
            // Shown in front, as the toolkit shows a modal dialog.
            dialog->Show();
            dialog->Raise();
            EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
            wxTextCtrl* text = velTextPart(dialog->getPicker());
            text->SetFocus();
            velRunUntil([&] { return text->HasFocus(); }, 3000);
            text->SelectAll();
            simulator.Text(velDateAsShown(moved).utf8_str());
            simulator.Char(WXK_TAB);
            velRunUntil([&] { return !text->HasFocus(); }, 3000);
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            const wxPoint centre = ok->GetScreenRect().GetPosition() + ok->GetSize() / 2;
            simulator.MouseMove(centre);
            velRunFor(100);
            simulator.MouseClick();
            const bool accepted = velRunUntil([&] { return !dialog->IsShown(); }, 3000);
            EXPECT_TRUE(accepted);
            return accepted ? wxID_OK : wxID_CANCEL;
        }));
    EXPECT_EQ(entry->valueDate, moved);
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Dec, 2025),
                                         velDay(31, wxDateTime::Dec, 2025));
    ASSERT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Warning)[0].Contains(velDateAsShown(moved)))
        << log.texts(wxLOG_Warning)[0];
}
} // namespace

namespace
{
// The README's first step, then a document dropped on the window: the window that opens it keeps
// the period of 2025, and its trial balance counts 2025's movements.
TEST_F(velPeriodNewWindow, ADroppedDocumentOpensOnThePeriodOfTheWindowBefore)
{
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    ASSERT_EQ(endPicker()->GetValue(), velDay(31, wxDateTime::Dec, 2025));
    log.clear();
    drop(copy("Dropped.kadu", wxString()));
    EXPECT_EQ(frame->GetTitle(), dir.path() + "/Dropped.kadu - Norsalis");
    expectOnePeriod(velDay(1, wxDateTime::Jan, 2025), velDay(31, wxDateTime::Dec, 2025));
    EXPECT_TRUE(log.records().empty()) << "a new window says nothing of its period";
}

// A dropped document whose books start after the period in force: its window starts on today,
// as the program's start does, and says nothing.
TEST_F(velPeriodNewWindow, ADroppedDocumentStartingLaterOpensOnToday)
{
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    log.clear();
    drop(copy("Later.kadu", "2025-02-01"));
    EXPECT_EQ(module->firstBalanceDate().GetMonth(), wxDateTime::Feb);
    const wxDateTime today = wxDateTime::Today();
    EXPECT_TRUE(endPicker()->GetValue().IsSameDate(today));
    expectOnePeriod(today, velUserLimitDate());
    EXPECT_EQ(velExerciseStart(), wxDateTime(1, wxDateTime::Jan, today.GetYear()));
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}

// The revert command opens the saved file in a new window: on the period of the window before.
TEST_F(velPeriodNewWindow, ARevertOpensOnThePeriodOfTheWindowBefore)
{
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    type(endPicker(), velDay(30, wxDateTime::Jun, 2025));
    // Only a changed document is reverted.
    frame->getDocument()->Modify(true);
    log.clear();
    velAnswerModal<wxMessageDialog> discard([](wxMessageDialog*) { return wxID_NO; });
    wxCommandEvent revert(wxEVT_MENU, wxID_REVERT);
    revert.SetEventObject(frame);
    wxTEST_DIALOG(frame->ProcessWindowEvent(revert), discard);
    followNewWindow();
    EXPECT_FALSE(frame->getDocument()->IsModified());
    expectOnePeriod(velDay(1, wxDateTime::Jan, 2025), velDay(30, wxDateTime::Jun, 2025));
    EXPECT_TRUE(log.records().empty());
}

// The opening balance moved into February through "Entries > Opening balances": the period
// that began on 1 January starts on its day, which the pickers show at once, and the reports
// count February to December.
TEST_F(velPeriodNewWindow, AnOpeningBalanceMovedLaterTakesThePeriodsStartWithIt)
{
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    statementsPage()->setTemplateStale(false);
    log.clear();
    const wxDateTime opening = velDay(1, wxDateTime::Feb, 2025);
    moveOpeningBalance(opening);
    // The entries of January are no longer counted, as the message says.
    EXPECT_EQ(log.texts(wxLOG_Message).size(), 1u);
    EXPECT_EQ(startPicker()->GetValue(), opening) << "shown at once";
    EXPECT_EQ(velExerciseStart(), module->firstBalanceDate());
    expectOnePeriod(opening, velDay(31, wxDateTime::Dec, 2025));
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}

// The opening balance moved into August with the cash journal shown and the purchases journal
// in a tab behind it: the page shown lists August to December and offers its input row, dated
// in that period; so does the page behind once its tab is clicked.
TEST_F(velPeriodNewWindow, TheJournalPagesFollowAnOpeningBalanceMovedLater)
{
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    const wxDateTime end = velDay(31, wxDateTime::Dec, 2025);
    velJrn* purchases = showJournal("Journal des achats");
    velJrn* cash = showJournal("Journal de caisse");
    ASSERT_NE(purchases, nullptr);
    ASSERT_NE(cash, nullptr);
    ASSERT_EQ(rowDays(*cash), expectedRows(*cash, velDay(1, wxDateTime::Jan, 2025), end));
    const wxDateTime opening = velDay(1, wxDateTime::Aug, 2025);
    moveOpeningBalance(opening);
    ASSERT_EQ(startPicker()->GetValue(), opening);
    ASSERT_EQ(endPicker()->GetValue(), end);

    velRunUntil([&] { return rowDays(*cash) == expectedRows(*cash, opening, end); }, 3000);
    EXPECT_EQ(rowDays(*cash), expectedRows(*cash, opening, end));
    clickTab(purchases);
    velRunUntil([&] { return rowDays(*purchases) == expectedRows(*purchases, opening, end); },
                3000);
    EXPECT_EQ(rowDays(*purchases), expectedRows(*purchases, opening, end));
}

// The dialog of the opening balances cancelled: the journal page shown keeps its rows and its
// input row, although the ledger was posted again.
TEST_F(velPeriodNewWindow, TheJournalPageKeepsItsInputRowWhenTheOpeningBalancesAreCancelled)
{
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    const wxDateTime first = velDay(1, wxDateTime::Jan, 2025);
    const wxDateTime end = velDay(31, wxDateTime::Dec, 2025);
    velJrn* cash = showJournal("Journal de caisse");
    ASSERT_NE(cash, nullptr);
    ASSERT_EQ(rowDays(*cash), expectedRows(*cash, first, end));
    answerOpeningBalances(wxDateTime(), wxID_CANCEL);
    EXPECT_TRUE(module->firstBalanceDate().IsSameDate(first));
    velRunUntil([&] { return rowDays(*cash) == expectedRows(*cash, first, end); }, 3000);
    EXPECT_EQ(rowDays(*cash), expectedRows(*cash, first, end));
    EXPECT_EQ(startPicker()->GetValue(), first);
}
} // namespace

namespace
{
// "Opening balances" clicked in the ribbon, the company's capital typed as paid into the bank
// on 1 March 2025 and OK clicked, "From:" typed to that day: the statements page shows a
// TAFIRE whose uses equal its resources, the change from the opening.
TEST_F(velNewCompanyStatements, TheTafireOfTheFirstYearStartsFromTheOpeningTyped)
{
    const wxDateTime opening = velDay(1, wxDateTime::Mar, 2025);
    ASSERT_NO_FATAL_FAILURE(typeOpening(opening, {{"5211", "10000000"}}, {{"1013", "10000000"}}));
    type(startPicker(), opening);
    EXPECT_EQ(endPicker()->GetValue(), velDay(31, wxDateTime::Dec, 2025));

    wxWebView* view = showStatements();
    ASSERT_NE(view, nullptr);
    const wxString row = "document.querySelector('#TAFIRE tr#control')";
    const wxString uses = evaluate(view, row + ".cells[3].textContent");
    const wxString resources = evaluate(view, row + ".cells[4].textContent");
    EXPECT_EQ(uses, velDoubleToCurrentLocale(4810000));
    EXPECT_EQ(resources, velDoubleToCurrentLocale(4810000));
    // The year before the first has no books: the N-1 column of every row is empty, the total
    // row's too.
    EXPECT_EQ(evaluate(view, "Array.from(document.querySelectorAll('#TAFIRE tr[id]'))"
                             ".map(r => r.cells[5].textContent + r.cells[6].textContent)"
                             ".join('')"),
              "");
    EXPECT_EQ(evaluate(view, "document.querySelectorAll('#TAFIRE tr[id]').length"), "18");
    // The balance sheet's N-1 column shows the opening.
    EXPECT_EQ(evaluate(view, "document.querySelector('#BILAN tr#BT').cells[6].textContent"),
              velDoubleToCurrentLocale(10000000));

    // "To:" typed into the next year: its N-1 total row shows this year's uses and resources.
    type(endPicker(), velDay(31, wxDateTime::Dec, 2026));
    const wxString oldTotals = row + ".cells[5].textContent + '|' + " + row + ".cells[6].textContent";
    const wxString expected =
        velDoubleToCurrentLocale(4810000) + "|" + velDoubleToCurrentLocale(4810000);
    EXPECT_TRUE(velRunUntil([&] {
        return evaluate(view, row + " === null ? '' : " + oldTotals) == expected;
    }, 30000)) << evaluate(view, oldTotals);
    // 2026 moves nothing: its total row writes its zeros rather than look missing.
    EXPECT_EQ(evaluate(view, row + ".cells[3].textContent + '|' + " + row + ".cells[4].textContent"),
              "0|0");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// A first year on a loss, its opening typed on 15 June 2026: the page's TAFIRE of 2026 shows
// the loss as a negative resource, and the next year's N-1 column shows, cell by cell, what
// 2026's N column showed, its total row the sum of the lines above it.
class velNewCompanyOnALoss : public velNewCompanyStatements,
                             public ::testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override { return GetParam(); }
    std::vector<velArticle> firstYear() const override { return velCompanyFirstYearOnALoss(); }

    // The sum of a column's amounts as the page shows them, in cents, the total row left out.
    static std::int64_t columnSum(const TafireRows& rows, wxString TafireRow::*column)
    {
        std::int64_t sum = 0;
        for (const auto& [ref, row] : rows)
            if (ref != "control" && !(row.*column).empty())
                sum += velRoundToCents(velDoubleFromCurrentLocale(row.*column));
        return sum;
    }
    static std::int64_t cents(const wxString& shown)
    {
        return shown.empty() ? 0 : velRoundToCents(velDoubleFromCurrentLocale(shown));
    }
};

TEST_P(velNewCompanyOnALoss, TheNextYearsN1ColumnIsTheYearsNColumn)
{
    const wxDateTime opening = velDay(15, wxDateTime::Jun, 2026);
    ASSERT_NO_FATAL_FAILURE(typeOpening(opening, {{"5211", "10000"}}, {{"1013", "10000"}}));
    type(startPicker(), opening);
    type(endPicker(), velDay(31, wxDateTime::Dec, 2026));
    wxWebView* view = showStatements();
    ASSERT_NE(view, nullptr);
    const TafireRows year = tafire(view);
    ASSERT_EQ(year.size(), 18u);

    // The N column as the page has shown it: the cash grown by 44 000, the capital increase,
    // the purchase left unpaid, the loss as a negative capacity; each side 44 000.
    const auto amount = [](double value) { return velDoubleToCurrentLocale(value); };
    const std::map<wxString, std::pair<wxString, wxString>> shown = {
        {"GK", {amount(44000), ""}},        {"GO", {"", amount(50000)}},
        {"GJ", {"", amount(5000)}},         {"GL", {"", amount(-11000)}},
        {"control", {amount(44000), amount(44000)}}};
    for (const auto& [ref, row] : year)
    {
        const auto expected = shown.find(ref);
        const std::pair<wxString, wxString> cells =
            expected == shown.end() ? std::make_pair(wxString(), wxString()) : expected->second;
        EXPECT_EQ(row.uses, cells.first) << ref;
        EXPECT_EQ(row.resources, cells.second) << ref;
        EXPECT_EQ(row.oldUses + row.oldResources, "") << ref << ": the year before the books";
    }
    EXPECT_EQ(columnSum(year, &TafireRow::uses), cents(year.at("control").uses));
    EXPECT_EQ(columnSum(year, &TafireRow::resources), cents(year.at("control").resources));
    // A first exercise: nothing to say of its empty N-1 column.
    EXPECT_EQ(texts(view, "p.takeover"), "");

    // "to:" typed into 2027: its N-1 column, cell by cell, is what 2026's N column showed.
    type(endPicker(), velDay(31, wxDateTime::Dec, 2027));
    ASSERT_TRUE(velRunUntil([&] {
        const TafireRows rows = tafire(view);
        return rows.count("control") && !rows.at("control").oldUses.empty();
    }, 30000));
    const TafireRows next = tafire(view);
    ASSERT_EQ(next.size(), year.size());
    for (const auto& [ref, row] : year)
    {
        EXPECT_EQ(next.at(ref).oldUses, row.uses) << ref << " in 2027";
        EXPECT_EQ(next.at(ref).oldResources, row.resources) << ref << " in 2027";
    }
    EXPECT_EQ(columnSum(next, &TafireRow::oldUses), cents(next.at("control").oldUses));
    EXPECT_EQ(columnSum(next, &TafireRow::oldResources), cents(next.at("control").oldResources));
    EXPECT_EQ(texts(view, "p.takeover"), "");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// Books taken over on 30 June 2025 with the half-year's income accounts: the page says, naming
// that day, why the TAFIRE of 2025 is not drawn up, and so does 2026's for its N-1 column; the
// fixed-asset and depreciation annexes of 2025 open "at" that day and say what their opening
// holds. No figure changes: the empty columns stay empty.
class velTakenOverCompany : public velNewCompanyStatements,
                            public ::testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override { return GetParam(); }
    std::vector<velArticle> firstYear() const override { return velTakeoverHalfYear(); }
    void addOpening(wxXmlNode& balances) const override
    {
        for (const char* kind : {"true", "false"})
        {
            const wxString lines = wxString(kind) == "true" ? velTakeoverLines : "";
            auto tree = velParseXml("<balance date='2025-06-30 00:00:00:000' realisation='" +
                                    wxString(kind) + "'>" + lines + "</balance>");
            balances.AddChild(tree->DetachRoot());
        }
    }
};

TEST_P(velTakenOverCompany, ThePagesSayWhyTheTafireIsNotDrawnUp)
{
    const wxDateTime opening = velDay(30, wxDateTime::Jun, 2025);
    ASSERT_TRUE(module->firstBalanceDate().IsSameDate(opening));
    ASSERT_TRUE(module->opening().takesOver());
    type(startPicker(), opening);
    ASSERT_EQ(endPicker()->GetValue(), velDay(31, wxDateTime::Dec, 2025));
    wxWebView* view = showStatements();
    ASSERT_NE(view, nullptr);
    const wxString day = opening.Format("%x");
    for (const auto& [ref, row] : tafire(view))
        EXPECT_EQ(row.uses + row.resources + row.oldUses + row.oldResources, "") << ref;
    // One line for the N column, naming the day and the year.
    const wxString note = texts(view, "#TAFIRE p.takeover");
    EXPECT_TRUE(note.Contains(day) && note.Contains("2025") && !note.Contains("\n")) << note;
    EXPECT_EQ(evaluate(view, "document.querySelector('#TAFIRE p.takeover').id"), "takeover-N");
    // The annexes' opening columns are named after that day, and a line says what they hold.
    for (const char* annex : {"A1", "A2"})
    {
        const wxString headings = texts(view, wxString("#") + annex + " th");
        EXPECT_TRUE(headings.Contains(day)) << annex << ": " << headings;
        const wxString line = texts(view, wxString("#") + annex + " p.takeover");
        EXPECT_TRUE(line.Contains(day) && !line.Contains("\n")) << annex << ": " << line;
    }
    EXPECT_EQ(texts(view, "#A3 p.takeover"), "");

    // The next year: its N column is drawn; the line says why its N-1 column is empty, and
    // the annexes open as any year does.
    type(endPicker(), velDay(31, wxDateTime::Dec, 2026));
    ASSERT_TRUE(velRunUntil([&] {
        return evaluate(view, "document.querySelector('#TAFIRE p.takeover') === null ? '' : "
                              "document.querySelector('#TAFIRE p.takeover').id") == "takeover-N1";
    }, 30000));
    const wxString before = texts(view, "#TAFIRE p.takeover");
    EXPECT_EQ(before, note) << "the same words for the same exercise";
    for (const auto& [ref, row] : tafire(view))
        EXPECT_EQ(row.oldUses + row.oldResources, "") << ref;
    for (const char* annex : {"A1", "A2"})
    {
        EXPECT_FALSE(texts(view, wxString("#") + annex + " th").Contains(day)) << annex;
        EXPECT_EQ(texts(view, wxString("#") + annex + " p.takeover"), "") << annex;
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

INSTANTIATE_TEST_SUITE_P(Languages, velNewCompanyOnALoss, ::testing::Values("fr_FR", "en_US"));
INSTANTIATE_TEST_SUITE_P(Languages, velTakenOverCompany, ::testing::Values("fr_FR", "en_US"));
} // namespace
