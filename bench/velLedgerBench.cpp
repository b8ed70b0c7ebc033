// The ledger's figures are recomputed from every operation at each call: posting a year of
// entries and computing every account's opening, movements and final balance must stay quick,
// and one account's figures must cost in proportion to its own operations only.
#include "velConvert.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velOperation.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{
const size_t velAccountCount = 2000;

// Three exercises of days, 2014 to 2016, and a period from 1 March to 30 September 2016.
struct velBenchCalendar
{
    std::vector<wxDateTime> days;
    velBenchCalendar()
    {
        const wxDateTime first = velStringToDate("2014-01-01 00:00:00:000");
        for (int day = 0; day < 3 * 365; ++day)
            days.push_back(first + wxDateSpan::Days(day));
        velPeriodValues period = velCurrentPeriodValues();
        period.userStartDate = velStringToDate("2016-03-01 00:00:00:000");
        period.userLimitDate = velStringToDate("2016-09-30 23:59:59:999");
        period.exerciseStart = velStringToDate("2016-01-01 00:00:00:000");
        period.previousExerciseStart = velStringToDate("2015-01-01 00:00:00:000");
        period.previousExercise2Start = velStringToDate("2014-01-01 00:00:00:000");
        velSetPeriodForTests(period);
    }
};

const velBenchCalendar& velCalendar()
{
    static const velBenchCalendar calendar;
    return calendar;
}

wxString velAccountNumber(size_t index)
{
    return wxString::Format("4%05zu", index);
}

// Posts the operations round-robin over the accounts, dated through the three years.
void velPost(velAccountLists& lists, size_t operations, size_t accounts)
{
    const std::vector<wxDateTime>& days = velCalendar().days;
    std::vector<velAccount> models;
    for (size_t i = 0; i < accounts; ++i)
        models.emplace_back(velAccountNumber(i), "Compte", i % 3 ? "" : "1500.25", i % 2,
                            i % 3 ? "" : "2014-01-01 00:00:00:000");
    const wxArrayString none;
    for (size_t i = 0; i < operations; ++i)
    {
        const wxDateTime& date = days[(i / accounts) * days.size() / (operations / accounts + 1)];
        lists.addOperation(velOperation(int(i % 2), date, "Facture", "123.45", date, none),
                           models[i % accounts]);
    }
}

// Files the operation in the list of every operation and in the lists its date chooses, as
// the ledger does.
void velFile(velAccountLists& lists, const velOperation& operation, const velAccount& account)
{
    lists.addOperation(operation, account, velFileByExercise(operation.date, true));
}

// As velPost, each operation filed in the lists of its date.
void velPostFiled(velAccountLists& lists, size_t operations, size_t accounts)
{
    const std::vector<wxDateTime>& days = velCalendar().days;
    std::vector<velAccount> models;
    for (size_t i = 0; i < accounts; ++i)
        models.emplace_back(velAccountNumber(i), "Compte", "", 2, "");
    const wxArrayString none;
    for (size_t i = 0; i < operations; ++i)
    {
        const wxDateTime& date = days[(i / accounts) * days.size() / (operations / accounts + 1)];
        velFile(lists, velOperation(int(i % 2), date, "Facture", "123.45", date, none),
                models[i % accounts]);
    }
}

const wxString velBankNumber = "512000";

// One ledger per size, built once and kept for the runs that follow; besides the round-robin
// accounts it holds a bank account of exactly 500 operations.
const velAccountLists& velLedger(size_t operations)
{
    static std::map<size_t, std::unique_ptr<velAccountLists>> ledgers;
    std::unique_ptr<velAccountLists>& ledger = ledgers[operations];
    if (!ledger)
    {
        ledger.reset(new velAccountLists);
        velPost(*ledger, operations, velAccountCount);
        const velAccount bank(velBankNumber, "Banque", "", 2, "");
        const std::vector<wxDateTime>& days = velCalendar().days;
        for (size_t i = 0; i < 500; ++i)
            ledger->addOperation(velOperation(int(i % 2), days[i * 2], "Virement", "10.5",
                                              days[i * 2], wxArrayString()),
                                 bank);
    }
    return *ledger;
}

wxArrayString velPeriodCriteria()
{
    wxArrayString criteria;
    criteria.Add("min-date:" + velDateTimeToString(velUserStartDate()));
    criteria.Add("max-date:" + velDateTimeToString(velUserLimitDate()));
    criteria.Add("flux:true");
    return criteria;
}

void BM_PostOperations(benchmark::State& state)
{
    const size_t operations = size_t(state.range(0));
    for (auto _ : state)
    {
        velAccountLists lists;
        velPost(lists, operations, velAccountCount);
        benchmark::DoNotOptimize(lists.getList(0).GetCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations() * operations));
}
BENCHMARK(BM_PostOperations)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PostOperationsFiledByExercise(benchmark::State& state)
{
    const size_t operations = size_t(state.range(0));
    for (auto _ : state)
    {
        velAccountLists lists;
        velPostFiled(lists, operations, velAccountCount);
        benchmark::DoNotOptimize(lists.getList(0).GetCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations() * operations));
}
BENCHMARK(BM_PostOperationsFiledByExercise)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// Each account of the lists of exercises N, N-1 and N-2: its debit total and final balance
// of that exercise, as the statements read them.
void BM_ExerciseListsFigures(benchmark::State& state)
{
    using Figure = double (velAccount::*)(const wxArrayString&) const;
    struct Exercise
    {
        size_t list;
        Figure debit, final;
    };
    static const Exercise exercises[] = {
        {velAccountLists::current, &velAccount::getTotalDebitAsDouble,
         &velAccount::getSoldeFinalAsDouble},
        {velAccountLists::old, &velAccount::getOldTotalDebitAsDouble,
         &velAccount::getOldSoldeFinalAsDouble},
        {velAccountLists::old2, &velAccount::getOld2TotalDebitAsDouble,
         &velAccount::getOld2SoldeFinalAsDouble}};
    const size_t operations = size_t(state.range(0));
    velAccountLists lists;
    velPostFiled(lists, operations, velAccountCount);
    const wxArrayString none;
    for (auto _ : state)
    {
        double sum = 0;
        for (const Exercise& exercise : exercises)
        {
            const velAccountObjContainer& accounts = lists.getList(exercise.list);
            for (size_t i = 0; i < accounts.GetCount(); ++i)
                sum += (accounts[i].*exercise.debit)(none) + (accounts[i].*exercise.final)(none);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * operations));
}
BENCHMARK(BM_ExerciseListsFigures)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Opening at the period start, movements and final balance of every account.
void velEveryAccountFigures(benchmark::State& state, const wxArrayString& criteria)
{
    const size_t operations = size_t(state.range(0));
    const velAccountObjContainer& accounts = velLedger(operations).getList(0);
    for (auto _ : state)
    {
        double sum = 0;
        for (size_t i = 0; i < accounts.GetCount(); ++i)
        {
            const velAccount& account = accounts[i];
            sum += account.getSoldeDebutPeriodeAsDouble(criteria);
            sum += account.getSoldeMouvementsAsDouble(criteria);
            sum += account.getSoldeFinalAsDouble(criteria);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * operations));
}

void BM_EveryAccountFigures(benchmark::State& state)
{
    velEveryAccountFigures(state, wxArrayString());
}
BENCHMARK(BM_EveryAccountFigures)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EveryAccountFiguresInPeriod(benchmark::State& state)
{
    velEveryAccountFigures(state, velPeriodCriteria());
}
BENCHMARK(BM_EveryAccountFiguresInPeriod)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The ledger's bank account of 500 operations, in ledgers of 100,000 and 1,000,000 operations:
// the same cost.
void BM_OneAccountFigures(benchmark::State& state)
{
    const velAccountObjContainer& accounts = velLedger(size_t(state.range(0))).getList(0);
    const velAccount* bank = nullptr;
    for (size_t i = 0; i < accounts.GetCount() && !bank; ++i)
        if (accounts[i].number == velBankNumber)
            bank = &accounts[i];
    const wxArrayString criteria = velPeriodCriteria();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bank->getSoldeDebutPeriodeAsDouble(criteria));
        benchmark::DoNotOptimize(bank->getSoldeMouvementsAsDouble(criteria));
        benchmark::DoNotOptimize(bank->getSoldeFinalAsDouble(criteria));
    }
    state.counters["operations"] = double(bank->operations.size());
}
BENCHMARK(BM_OneAccountFigures)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
} // namespace
