// The main window's tool panel: the period pickers, the search field and the page buttons.
// Its controls send their events on to the main window, which handles them all.
#pragma once

#include <wx/aui/auibar.h>

#include <memory>

class velDocument;
class velTypedDate;
class wxComboBox;
class wxDatePickerCtrl;
class wxSearchCtrl;

/// Control ids of the tool panel and of its search menu.
enum velCageControlId
{
    velIdCostDriverCombo = 2161,
    velIdEndDatePicker = 2117,
    velIdStartDatePicker = 2118,
    velIdRefreshButton = 2180,
    velIdCloseButton = 2181,
    velIdCloseAllButton = 2182,
    velIdPreviousButton = 2185,
    velIdNextButton = 2186,
    velIdBalancingChoice = 3104,
    velIdSearchCtrl = 3106,
    velIdSearchAccountItem = 3107,
    velIdPeriodCombo = 3108
};

class velCageControl : public wxAuiToolBar
{
public:
    /// Builds the panel's controls on the parent (the main window), laid out and ready to dock.
    velCageControl(wxWindow* parent, velDocument* document);
    ~velCageControl() override;

    /// Does nothing; the constructor calls it last.
    void init();

    // The controls, children of the panel. The pickers show velUserStartDate and
    // velUserLimitDate as they stood when the panel was made; the three combos stay hidden.
    wxDatePickerCtrl* startDatePicker = nullptr;
    wxDatePickerCtrl* endDatePicker = nullptr;
    wxComboBox* periodCombo = nullptr;
    wxComboBox* costDriverCombo = nullptr;
    wxComboBox* balancingChoice = nullptr;
    wxSearchCtrl* searchCtrl = nullptr;
    /// The window's document; the panel does not use it.
    velDocument* document = nullptr;

    /// A date typed in either picker becomes the period's, as Enter makes it; an emptied
    /// picker shows the period's date again. False, the user told, when a typed text is no
    /// date: it stays in its field.
    bool commitTyping();

private:
    std::shared_ptr<velTypedDate> m_typedStart;
    std::shared_ptr<velTypedDate> m_typedEnd;
};
