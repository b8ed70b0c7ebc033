// Amount conversions run for every line of every report: keep them cheap.
#include "velAmount.h"
#include "velConvert.h"
#include "velStartup.h"
#include "velStoredDate.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

static void BM_StoredAmountRead(benchmark::State& state)
{
    const wxString text = "1234567.89";
    for (auto _ : state)
        benchmark::DoNotOptimize(velDoubleFromCLocale(text));
}
BENCHMARK(BM_StoredAmountRead);

// The reading of every line's amount when a document opens.
static void BM_StoredCentsRead(benchmark::State& state)
{
    const wxString text = "1234567.89";
    std::int64_t cents = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(velReadStoredCents(text, &cents));
        benchmark::DoNotOptimize(cents);
    }
}
BENCHMARK(BM_StoredCentsRead);

// The reading of every entry's dates when a document opens.
static void BM_StoredDateRead(benchmark::State& state)
{
    const wxString text = "2024-03-15 10:20:30:456";
    wxDateTime date;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(velParseStoredDateTime(text, &date));
        benchmark::DoNotOptimize(date);
    }
}
BENCHMARK(BM_StoredDateRead);

static void BM_StoredAmountWrite(benchmark::State& state)
{
    double value = 1234567.89;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(velDoubleToString(value));
        value += 0.01;
    }
}
BENCHMARK(BM_StoredAmountWrite);

int main(int argc, char** argv)
{
    wxInitializer wx;
    velKeepLocalTimeZone(); // as the program starts: dates would read the zone file each time
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
