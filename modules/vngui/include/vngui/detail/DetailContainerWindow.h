#pragma once
// Interface of every control bound to a project detail, through which a page refreshes it.

#include <string>

class wxStatusBar;

class DetailContainerWindow {
public:
    virtual ~DetailContainerWindow() = default;
    // Shows the detail's value.
    virtual void TransferDetailToWindow() = 0;
    // Shows value and unit in the given display unit system.
    virtual void UpdateUnit(const std::string& unitSystem) = 0;
};

// Base of the label-plus-control rows.
class DataBaseCombination : public DetailContainerWindow {
public:
    ~DataBaseCombination() override = default;
    virtual void Localize(const std::string& unitSystem) = 0;
    virtual void EnableCtrl(bool enable) = 0;
    virtual void SetStatusBar(wxStatusBar* statusBar) = 0;
    virtual long GetId() = 0;
};
