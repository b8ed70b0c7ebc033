// Included once per program by the mains of the sanitizer build (the program's, the tests', the
// probes' and the fuzz targets'). The leak check stays on; the allocations that the toolkits
// keep until the process ends are skipped by the names listed in one suppression file.
#pragma once

#include "velSanitizer.h"

#if defined(VEL_ADDRESS_SANITIZER) && defined(VEL_LEAK_SUPPRESSIONS)
extern "C" __attribute__((used)) const char* __lsan_default_options()
{
    return "suppressions=" VEL_LEAK_SUPPRESSIONS ":print_suppressions=0";
}
#endif
