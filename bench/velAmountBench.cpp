// Amount conversions run for every line of every report: keep them cheap.
#include "velAmount.h"
#include "velConvert.h"
#include "velStartup.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

static void BM_StoredAmountRead(benchmark::State& state)
{
    const wxString text = "1234567.89";
    for (auto _ : state)
        benchmark::DoNotOptimize(velDoubleFromCLocale(text));
}
BENCHMARK(BM_StoredAmountRead);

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
