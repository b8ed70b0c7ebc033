// The wx application object.
#pragma once

#include <wx/app.h>

class velProjectApp : public wxApp
{
public:
    bool OnInit() override;
    int OnRun() override;
};

wxDECLARE_APP(velProjectApp);

/// Sets the values that need the started toolkits: the system language and the screen sizes.
void velInitToolkitValues();
