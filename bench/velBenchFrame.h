// A main window for journal books in benchmarks: every account may be debited and credited,
// and notices and the modified mark go nowhere. The module is the benchmark's own.
#pragma once

#include "veljournal/velJrnServices.h"

template <class Module> class velBenchFrame : public velJrnFrame
{
public:
    velJrnModule* getModule(bool forecast) override { return forecast ? nullptr : &module; }
    bool isDebitPossible(const wxString&) override { return true; }
    bool isCreditPossible(const wxString&) override { return true; }
    wxArrayString getLeafAccounts() override { return wxArrayString(); }
    velChartPlace chartPlace(const wxString&) override { return velChartPlace::leaf; }
    void Modify(bool) override {}
    void displayNonEqInfo() override {}
    void resetEqInfo() override {}
    void displayNoCommentInfo() override {}
    void resetCommentInfo() override {}
    wxString getDocumentName() override { return "bench"; }

    Module module;
};
