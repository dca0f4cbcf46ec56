#pragma once

#include <vnproject/Project.h>
#include <vnproject/groups/IEXProjectData.h>

#include <optional>
#include <string>
#include <vector>

// One selectable entry of a choice column of the regeneration-sequence page.
struct SelectionChoice
{
    wxString identifier;
    wxString label;
    std::string status;
};

// Everything the regeneration-sequence page shows and edits.
struct RegSeqUIData
{
    std::vector<SelectionChoice> typeChoices;
    std::vector<SelectionChoice> mediumChoices;
    std::vector<SelectionChoice> directionChoices;
    std::vector<RegSeqStep> steps;
    wxString remarks;
    std::vector<unsigned int> selectedRows;
};

namespace iex
{

// Common base of the ion-exchange module projects.
class IEXProject : public Project
{
public:
    IEXProject(int moduleVersion, int moduleMasterVersion, int masterDatabaseVersion, int projectId,
               bool copy, const LoggerRef& logger);
    IEXProject(int moduleVersion, int moduleMasterVersion, int masterDatabaseVersion, int projectId,
               bool copy, std::unique_ptr<ProjectData> data, const LoggerRef& logger);
    IEXProject(const IEXProject&) = default;
    ~IEXProject() override = default;

    void Init() override {}
    void Create() override {}
    const IEXProjectData* GetProjectData() const override;
    IEXProjectData* GetProjectData() override;
    virtual long GetRegSeqPanelStatus() { return 0; }
    // Feed 1 takes the flow handed on, and so does the gross flow the plant is laid out for.
    void SetInputWaterFlow(double flow) override;

    void InitializeLiquid(LiquidData* liquid) const;
    void ResetFeed(int liquidId);
    void CalculateSummary(int liquidId);
    void CalculateNkParameters();
    void CopyLiquidToProject();
    void Specification();
    void ClearCondCostDetails();
    // The cost page prices each regenerant as supplied, on a line named "<name> (<percent>%)",
    // per tonne of that product; the calculations count kg of the pure chemical, of which a
    // tonne of product holds percent x 10. Returns the price of one kg of pure `regenerant`
    // from its line (a line of the same chemical at another strength when the page lists it so),
    // else from line `fallbackLine` supplied at `percent`; none when no line prices it.
    std::optional<double> RegenerantPricePerKg(const wxString& regenerant, double percent,
                                               int fallbackLine = 0) const;
    int DetermineFirstComponentId(unsigned int step);
    bool HasConditioning();
    bool StepHasConditioning(unsigned int step);
    void SetEndpointSilicaToAllowedValue(int step);
    void SetEnpointConductivityResistivityToAllowedValues(int step);
    RegSeqUIData GetRegSeqData() const;
    void SaveRegSeqData(const RegSeqUIData& data);
    wxString GetRegSeqRemarks() const;
    void SaveRegSeqRemarks(const wxString& remarks);
    void SaveRegSeqSteps(const std::vector<RegSeqStep>& steps);
    std::vector<MediumSumsData> GetRegSeqSums(int step, int filter, int compartment, int component);

    using Project::InitializeLiquid;
    using Project::ResetFeed;
};

} // namespace iex

namespace WaterProject
{
// Tells the next design calculation whether a feed flow was edited since the last one
// ("arrangement/calculate.qbrutto") and takes the edit: the feeds' flow marks are cleared and,
// where a flow was edited, the sum of the feeds' flows (the water the plant receives) becomes
// its gross flow "project/qbrutto" at once, without an entry mark, so that the edit reaches the
// plant even when the design that follows is refused.
void InitCalculateQBrutto(iex::IEXProject* project);
// The water the plant receives, the sum of the feeds' flows, becomes its gross flow
// "project/qbrutto", without an entry mark; a sum that is not a number above 0 changes nothing.
void TakeFeedFlowAsGrossFlow(iex::IEXProject* project);
} // namespace WaterProject
