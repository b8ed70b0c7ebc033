// Fakes of the journal book's neighbours (ledger, module, main window, prompts, gateway) that
// record what they are asked, and a fixture that pins the period and the shared selection.
#pragma once

#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velStoredDate.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "veljournal/velJournal.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <string>
#include <vector>

class velFakeLedger : public velJrnLedger
{
public:
    void reset() override { calls.push_back("reset"); }
    void proceed(velArticle* entry, bool, bool) override
    {
        calls.push_back("proceed " + entry->getStoredReference().ToStdString());
    }
    void refresh(const wxString& filter) override
    {
        calls.push_back("refresh " + filter.ToStdString());
    }
    bool unpost(const velArticle* entry) override
    {
        calls.push_back("unpost " + entry->getStoredReference().ToStdString());
        return true;
    }
    void refreshAfterChanges() override { calls.push_back("refresh changes"); }
    std::vector<std::string> calls;
};

class velFakeModule : public velJrnModule
{
public:
    velJournal* getJournal() override { return journal; }
    velJrnLedger* getLedger() override { return ledger; }
    void initJournal(bool force) override
    {
        if (!journal)
            return;
        if (force)
            journal->init(true, wxString());
        else
            journal->sync();
    }
    void setShouldUpdate() override
    {
        ++staleMarks;
        if (journal)
            journal->setShouldUpdate(true);
    }
    bool integriteBilan() override
    {
        initJournal(true);
        const size_t call = integrityCalls++;
        return call < integrity.size() ? integrity[call] : true;
    }
    wxDateTime getOpeningBalanceDate() const override { return opening; }
    void bookChanged() override {}
    const velSIGRules* getSIGRules() override { return sigRules; }
    wxArrayString sigRunLabels() const override { return sigLabels; }

    velJournal* journal = nullptr;
    velJrnLedger* ledger = nullptr;
    int staleMarks = 0;
    std::vector<bool> integrity; // answers of the integrity test, in order; then true
    size_t integrityCalls = 0;
    wxDateTime opening;
    const velSIGRules* sigRules = nullptr; // none: the module has no SIG
    wxArrayString sigLabels; // the labels of the model's SIG lines
};

class velFakeFrame : public velJrnFrame
{
public:
    velJrnModule* getModule(bool forecast) override { return forecast ? forecastModule : module; }
    bool isDebitPossible(const wxString& number) override
    {
        return leaves.Index(number) != wxNOT_FOUND;
    }
    bool isCreditPossible(const wxString& number) override
    {
        return leaves.Index(number) != wxNOT_FOUND;
    }
    wxArrayString getLeafAccounts() override { return leaves; }
    velChartPlace chartPlace(const wxString& number) override
    {
        if (leaves.Index(number) != wxNOT_FOUND)
            return velChartPlace::leaf;
        return totals.Index(number) != wxNOT_FOUND ? velChartPlace::total : velChartPlace::absent;
    }
    void Modify(bool value) override { modified = value; }
    void displayNonEqInfo() override { notBalanced = true; }
    void resetEqInfo() override
    {
        notBalanced = false;
        ++resets;
    }
    void displayNoCommentInfo() override { notDescribed = true; }
    void resetCommentInfo() override
    {
        notDescribed = false;
        ++resets;
    }
    wxString getDocumentName() override { return "demo.kadu"; }
    velJrnCore* getCurrentJournal() override { return current; }
    void showStaleClosing(int year) override { staleClosings.push_back(year); }

    velJrnModule* module = nullptr;
    velJrnCore* current = nullptr; // the journal of the current tab
    velJrnModule* forecastModule = nullptr;
    wxArrayString leaves;
    wxArrayString totals; // accounts of the chart with sub-accounts
    bool modified = false;
    bool notBalanced = false;
    bool notDescribed = false;
    int resets = 0;
    std::vector<int> staleClosings; // the years said stale, 0 when the notice went
};

class velFakePrompts : public velJrnPrompts
{
public:
    int askYesNoCancel(const wxString& caption, const wxString& text) override
    {
        asked.push_back(caption + "|" + text);
        return next < answers.size() ? answers[next++] : answer;
    }
    int askYesNo(const wxString& caption, const wxString& text) override
    {
        const int given = askYesNoCancel(caption, text);
        return given == wxYES ? wxYES : wxNO;
    }
    bool askText(const wxString& message, const wxString&, wxString* value) override
    {
        asked.push_back(message);
        if (cancelText)
            return false;
        *value = typed;
        return true;
    }
    int answer = wxYES;
    std::vector<int> answers; // the answers to give first, in order; then answer
    size_t next = 0;
    bool cancelText = false; // the text prompt is cancelled
    wxString typed;
    std::vector<wxString> asked;
};

class velFakeGateway : public velJrnGateway
{
public:
    bool query(const wxString& text, int mode) override
    {
        texts.push_back(text);
        modes.push_back(mode);
        return answer;
    }
    bool answer = true;
    std::vector<wxString> texts;
    std::vector<int> modes;
};

/// The neighbours wired together: the frame's realised module has the ledger.
struct velJrnWorld
{
    velJrnWorld()
    {
        module.ledger = &ledger;
        frame.module = &module;
        frame.forecastModule = &forecastModule;
        services.frame = &frame;
        services.prompts = &prompts;
        services.gateway = &gateway;
    }
    velFakeLedger ledger;
    velFakeModule module;
    velFakeModule forecastModule;
    velFakeFrame frame;
    velFakePrompts prompts;
    velFakeGateway gateway;
    velJrnServices services;
    velJournalStore store; // the entries of the books' journals
};

/// The texts as a toolkit list.
inline wxArrayString velStrings(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxString::FromUTF8(text));
    return list;
}

/// The date of a text in the program's format.
inline wxDateTime velDate(const char* text)
{
    wxDateTime date;
    velParseStoredDateTime(text, &date);
    return date;
}

/// One line of a test entry.
struct velLineSpec
{
    int type;
    const char* number;
    const char* value;
    const char* label = "";
};

/// An entry of that value date (recorded a second later) and reference with those lines.
inline velArticle velEntry(const char* valueDate, const char* reference,
                           std::initializer_list<velLineSpec> lines)
{
    velArticle entry(-1, wxString(), wxString(), wxString());
    entry.valueDate = velDate(valueDate);
    entry.recordDate = entry.valueDate + wxTimeSpan::Seconds(1);
    entry.setReference(wxString::FromUTF8(reference));
    for (const velLineSpec& line : lines)
        entry.addMouvement(velMouvement(-1, line.type, line.number, line.value,
                                        wxString::FromUTF8(line.label), wxString(), wxString(),
                                        wxArrayString(), wxDateTime()));
    return entry;
}

/// The period of 2016 with the working date at noon on 30 June, the installed query templates,
/// no translations and no selection; all restored afterwards.
class velJrnFixture : public testing::Test
{
protected:
    velTestLog log;
    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    velValueScope<velArticle> clipboard{velClipboardArticle,
                                        velArticle(-1, wxString(), wxString(), wxString())};
    velPeriodValueScope<wxDateTime> exercise{&velPeriodValues::exerciseStart,
                                             velDate("2016-01-01 00:00:00:000")};
    velPeriodValueScope<wxDateTime> start{&velPeriodValues::userStartDate,
                                          velDate("2016-01-01 00:00:00:000")};
    velPeriodValueScope<wxDateTime> limit{&velPeriodValues::userLimitDate,
                                          velDate("2016-06-30 12:00:00:000")};
    velJrnWorld world;
};
