// The period of the benchmarks' generated documents.
#pragma once

#include "velConvert.h"
#include "velPeriodForTests.h"

/// The whole year 2016 of the generated documents, worked on 31 December at noon.
inline void velSetBenchPeriod()
{
    velPeriodValues period = velCurrentPeriodValues();
    period.userStartDate = velStringToDate("2016-01-01 00:00:00:000");
    period.userLimitDate = velStringToDate("2016-12-31 12:00:00:000");
    period.exerciseStart = velStringToDate("2016-01-01 00:00:00:000");
    period.previousExerciseStart = velStringToDate("2015-01-01 00:00:00:000");
    period.previousExercise2Start = velStringToDate("2014-01-01 00:00:00:000");
    period.currentExercise = "2016";
    velSetPeriodForTests(period);
}
