// A page of the main window's centre notebook that records the date changes the window tells it
// of.
#pragma once

#include "velPageBase.h"

#include <wx/panel.h>

#include <string>
#include <vector>

class velDatePage : public wxPanel, public velPageBase
{
public:
    explicit velDatePage(wxWindow* parent) : wxPanel(parent) {}
    void onDateChanged() override { calls.push_back("end"); }
    void onStartDateChanged() override { calls.push_back("start"); }
    std::vector<std::string> calls;
};
