#pragma once
// Run comparison of the reverse-osmosis design page: the shared comparison page over runs the
// project keeps, so that a page built again (after reopening the design) shows them too.

#include <vngui/membrane/RunComparisonPage.h>

class ROProject;

class RODesignComparison : public RunComparisonPage {
public:
    RODesignComparison() = default; // made by class name: no project, no window
    RODesignComparison(ROProject* project, wxWindow* parent, const wxString& styleSheetFolder, int id = 13105,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxNO_BORDER);

protected:
    // One row per run the project holds, in stored order.
    void LoadStoredRuns();
    void SaveDesign(wxMemoryOutputStream& stream) override;
    bool LoadDesign(const wxMemoryOutputStream& stream) override;
    int MessageLevel(Project& source) const override;
    wxString ChooseExportFile(const wxString& title, const wxString& folder, const wxString& file,
                              const wxString& wildcard) override;
    void KeepRun(const wxString& description, std::unique_ptr<wxMemoryOutputStream> snapshot) override;
    const wxMemoryOutputStream& RunSnapshot(int run) const override;
    void ForgetRun(int run) override;
    void RenameRun(int run, const wxString& description) override;
    void Reverted() override;

private:
    ROProject* m_project = nullptr;

    wxDECLARE_DYNAMIC_CLASS(RODesignComparison);
};
