// Included once per program by the mains that start the window toolkits (the program's and
// the window tests'): GTK, Qt's platform plugins, fontconfig and D-Bus keep allocations until
// the process ends, which the leak check of a sanitizer build would report as the program's.
// The sanitizers' other checks stay on.
#pragma once

#ifdef __SANITIZE_ADDRESS__
extern "C" __attribute__((used)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif
