// The four pages of the basic design: the feed, the plant design with its filter, the
// regenerant and conditioner quantities, and the overview of the designed filter.
#include "BDPageBase.h"

#include <vncommon/messages/BDMessages.h>

#include <vngui/Events.h>
#include <vngui/FeedCompositionPanel.h>
#include <vngui/FeedCompositionPanelController.h>

#include <wx/scrolwin.h>

namespace bd
{

namespace
{

const std::vector<std::pair<wxString, wxString>> kFeedModes = {{"INPUT_FULL", wxTRANSLATE("Ionic load (full input)")},
                                                               {"INPUT_ORGANICS", wxTRANSLATE("Organics")}};
const std::vector<std::pair<wxString, wxString>> kDesignModes = {
    {"CALC_BY_FLOWRATE_BV", wxTRANSLATE("Specific flow rate")}, {"CALC_BY_LZ", wxTRANSLATE("Cycle time")}};
const std::vector<std::pair<wxString, wxString>> kCapacityUnits = {
    {"eq/l", "eq/l"}, {"g/l", "g/l"}, {"mg/l", "mg/l"}};
const std::vector<std::pair<wxString, wxString>> kRegenerants = {{"NaCl", wxTRANSLATE("Sodium chloride (NaCl)")},
                                                                 {"HCl", wxTRANSLATE("Hydrochloric acid (HCl)")},
                                                                 {"H2SO4", wxTRANSLATE("Sulphuric acid (H2SO4)")},
                                                                 {"NaOH", wxTRANSLATE("Sodium hydroxide (NaOH)")},
                                                                 {"NaCl/NaOH", wxTRANSLATE("NaCl with NaOH")}};
const std::vector<std::pair<wxString, wxString>> kDoseUnits = {{"g/l", "g/l"}, {"BV", "BV"}};
const std::vector<std::pair<wxString, wxString>> kDirections = {{"Down", wxTRANSLATE("Down-flow")},
                                                                {"Up", wxTRANSLATE("Up-flow")}};

class FeedAnalysisPage : public BDPageBase
{
public:
    FeedAnalysisPage(BDProject* project, wxWindow* parent) : BDPageBase(project, parent, 1, BD_MSGGROUP_FEED_ANALYSIS)
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* feed = NewBox(this, wxTRANSLATE("Feed"));
        wxFlexGridSizer* grid = NewGrid(3);
        AddTextChoice(this, grid, wxTRANSLATE("Feed input"), "project/feed.input.mode", -1, -1, -1, -1, kFeedModes);
        AddNumber(this, grid, wxTRANSLATE("Feed concentration"), "feedcomposition/conc.meql", -1, -1, -1, -1, true, 3, 0.0, 1e5);
        AddNumber(this, grid, wxTRANSLATE("Feed concentration"), "feedcomposition/conc.mgl", -1, -1, -1, -1, true, 2, 0.0, 1e6);
        AddNumber(this, grid, wxTRANSLATE("Effluent limit"), "feedcomposition/conc.effluent.meql", -1, -1, -1, -1, true, 3, 0.0, 1e5);
        AddNumber(this, grid, wxTRANSLATE("Effluent limit"), "feedcomposition/conc.effluent.mgl", -1, -1, -1, -1, true, 2, 0.0, 1e6);
        AddNumber(this, grid, wxTRANSLATE("Organics"), "feedcomposition/organics.value", -1, -1, -1, -1, true, 2, 0.0, 1e5);
        AddNumber(this, grid, wxTRANSLATE("pH"), "feedcomposition/ph", -1, -1, -1, -1, true, 2, 0.0, 14.0);
        feed->Add(grid, 0, wxALL, 2);
        // Feed and medium side by side, so that the compound composition below has room.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        top->Add(row, 0);
        row->Add(feed, 0, wxALL, 4);
        wxStaticBoxSizer* medium = NewBox(this, wxTRANSLATE("Feed medium"));
        wxFlexGridSizer* m = NewGrid(3);
        AddNumber(this, m, wxTRANSLATE("Temperature"), "feedcomposition/temp", -1, -1, -1, -1, true, 1, 0.0, 100.0);
        AddNumber(this, m, wxTRANSLATE("Density"), "feedcomposition/density", -1, -1, -1, -1, true, 3, 0.5, 2.0);
        AddNumber(this, m, wxTRANSLATE("Relative viscosity"), "feedcomposition/viscosity", -1, -1, -1, -1, true, 3, 0.1, 100.0);
        medium->Add(m, 0, wxALL, 2);
        row->Add(medium, 0, wxALL, 4);
        AddCompositionPanel(top);
        AddMessageArea(this, top);
        SetSizer(top);
    }

    void DoLocalize() override
    {
        BDPageBase::DoLocalize();
        if (m_composition)
            m_composition->Localize(std::string());
    }

private:
    // The feed as a solution of compounds: the shared feed-composition page with its controller;
    // every stored change of the composition recalculates the design and refreshes this page.
    void AddCompositionPanel(wxSizer* top)
    {
        m_composition = new FeedCompositionPanel(this, wxID_ANY, GetStatusBarUnchecked());
        top->Add(m_composition, 1, wxEXPAND | wxALL, 4);
        m_compositionController = std::make_unique<FeedCompositionPanelController>(
            m_bd, std::make_unique<FeedComposition>(), m_composition);
        m_composition->Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
            if (event.GetEventObject() == nullptr || event.GetEventObject() == m_composition)
            {
                Recalculate();
                Refresh();
            }
            event.Skip();
        });
    }

    FeedCompositionPanel* m_composition = nullptr;
    std::unique_ptr<FeedCompositionPanelController> m_compositionController;
};

class PlantDesignPage : public BDPageBase
{
public:
    PlantDesignPage(BDProject* project, wxWindow* parent) : BDPageBase(project, parent, 2, BD_MSGGROUP_PLANT_DESIGN)
    {
        m_bd->AllocateArrangement();
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        wxStaticBoxSizer* plant = NewBox(this, wxTRANSLATE("Plant"));
        wxFlexGridSizer* g = NewGrid(3);
        AddTextChoice(this, g, wxTRANSLATE("Given"), "project/plant.design.inputmode", -1, -1, -1, -1, kDesignModes);
        AddNumber(this, g, wxTRANSLATE("Flow rate"), "project/qbrutto", -1, -1, -1, -1, true, 3, 0.0, 1e5);
        AddNumber(this, g, wxTRANSLATE("Specific flow rate"), "project/qbrutto.bv", -1, -1, -1, -1, true, 2, 0.0, 200.0);
        AddNumber(this, g, wxTRANSLATE("Cycle time"), "project/lz", -1, -1, -1, -1, true, 2, 0.0, 1e4);
        AddNumber(this, g, wxTRANSLATE("Cycle time"), "project/lz.days", -1, -1, -1, -1, true, 3, 0.0, 500.0);
        AddNumber(this, g, wxTRANSLATE("Throughput"), "project/wbrutto", -1, -1, -1, -1, false, 1);
        AddNumber(this, g, wxTRANSLATE("Specific throughput"), "project/wbrutto.bv", -1, -1, -1, -1, false, 1);
        plant->Add(g, 0, wxALL, 2);
        auto* left = new wxBoxSizer(wxVERTICAL);
        left->Add(plant, 0, wxALL | wxEXPAND, 4);

        wxStaticBoxSizer* resin = NewBox(this, wxTRANSLATE("Resin"));
        wxFlexGridSizer* r = NewGrid(3);
        AddNumber(this, r, wxTRANSLATE("Operating capacity"), "compcomp/nk", 1, 1, 1, 1, true, 3, 0.0, 1e6);
        AddTextChoice(this, r, wxTRANSLATE("Capacity unit"), "compcomp/nk.unit", 1, 1, 1, 1, kCapacityUnits);
        AddNumber(this, r, wxTRANSLATE("Pressure drop coefficient"), "compcomp/dp.coef", 1, 1, 1, 1, true, 2, 0.0, 10.0);
        AddNumber(this, r, wxTRANSLATE("Resin volume"), "compcomp/vol", 1, 1, 1, 1, false, 0);
        AddNumber(this, r, wxTRANSLATE("Bed depth"), "compcomp/sh.deliver", 1, 1, 1, 1, false, 0);
        resin->Add(r, 0, wxALL, 2);
        left->Add(resin, 0, wxALL | wxEXPAND, 4);
        columns->Add(left, 0, wxALL, 0);

        wxStaticBoxSizer* filter = NewBox(this, wxTRANSLATE("Filter"));
        wxFlexGridSizer* f = NewGrid(3);
        AddTextChoice(this, f, wxTRANSLATE("Flow direction"), "filter/flow.direction", 1, 1, -1, -1, kDirections);
        AddNumber(this, f, wxTRANSLATE("Filter diameter"), "filter/d", 1, 1, -1, -1, true, 1, 0.0, 6000.0);
        AddNumber(this, f, wxTRANSLATE("Freeboard"), "compartment/h.fb.ratio.in", 1, 1, 1, -1, true, 0, 0.0, 300.0);
        AddNumber(this, f, wxTRANSLATE("Filter area"), "filter/fa", 1, 1, -1, -1, false, 3);
        AddNumber(this, f, wxTRANSLATE("Velocity"), "filter/v", 1, 1, -1, -1, false, 1);
        AddNumber(this, f, wxTRANSLATE("Contact time"), "filter/contact.time", 1, 1, -1, -1, false, 2);
        AddNumber(this, f, wxTRANSLATE("Freeboard height"), "compartment/h.fb", 1, 1, 1, -1, false, 0);
        AddNumber(this, f, wxTRANSLATE("Cylindrical height"), "filter/h.cyl", 1, 1, -1, -1, false, 0);
        AddNumber(this, f, wxTRANSLATE("Pressure drop"), "filter/dp", 1, 1, -1, -1, false, 2);
        filter->Add(f, 0, wxALL, 2);
        columns->Add(filter, 0, wxALL, 4);
        top->Add(columns, 0, wxALL, 2);
        AddMessageArea(this, top);
        SetSizer(top);
    }
};

class RegenerationSequencePage : public BDPageBase
{
public:
    RegenerationSequencePage(BDProject* project, wxWindow* parent)
        : BDPageBase(project, parent, 4, BD_MSGGROUP_REGENERATION_SEQUENCE)
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        wxStaticBoxSizer* reg = NewBox(this, wxTRANSLATE("Regeneration"));
        wxFlexGridSizer* g = NewGrid(3);
        AddTextChoice(this, g, wxTRANSLATE("Regenerant"), "step/rm", 1, -1, -1, -1, kRegenerants);
        AddNumber(this, g, wxTRANSLATE("Specific consumption"), "step/rmb", 1, -1, -1, -1, true, 2, 0.0, 1000.0);
        AddTextChoice(this, g, wxTRANSLATE("Dose unit"), "step/rmb.unit", 1, -1, -1, -1, kDoseUnits);
        AddNumber(this, g, wxTRANSLATE("Concentration as applied"), "step/konz.a", 1, -1, -1, -1, true, 1, 0.0, 100.0);
        AddNumber(this, g, wxTRANSLATE("Concentration as supplied"), "step/konz.d", 1, -1, -1, -1, true, 1, 0.0, 100.0);
        AddNumber(this, g, wxTRANSLATE("Regenerant (100 %)"), "step/reg.rb", 1, -1, -1, -1, false, 1);
        AddNumber(this, g, wxTRANSLATE("Volume as applied"), "step/vol.reg.a", 1, -1, -1, -1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Volume as supplied"), "step/vol.reg.d", 1, -1, -1, -1, false, 0);
        reg->Add(g, 0, wxALL, 2);
        columns->Add(reg, 0, wxALL | wxEXPAND, 4);

        wxStaticBoxSizer* cond = NewBox(this, wxTRANSLATE("Conditioning"));
        AddCheck(this, cond, wxTRANSLATE("Conditioning"), "step/use.conditioning", 1);
        wxFlexGridSizer* c = NewGrid(3);
        AddNumber(this, c, wxTRANSLATE("Specific consumption"), "step/cond.consumption", 1, -1, -1, -1, true, 1, 0.0, 1000.0);
        AddNumber(this, c, wxTRANSLATE("Conditioner (100 %)"), "step/cond.rb", 1, -1, -1, -1, false, 1);
        AddNumber(this, c, wxTRANSLATE("Volume as applied"), "step/vol.cond.a", 1, -1, -1, -1, false, 0);
        cond->Add(c, 0, wxALL, 2);
        columns->Add(cond, 0, wxALL | wxEXPAND, 4);
        top->Add(columns, 0, wxALL, 2);
        AddMessageArea(this, top);
        SetSizer(top);
    }
};

class PlantOverviewPage : public BDPageBase
{
public:
    PlantOverviewPage(BDProject* project, wxWindow* parent) : BDPageBase(project, parent, 6, BD_MSGGROUP_PLANT_OVERVIEW)
    {
        Create();
    }

protected:
    std::vector<int> ShownGroups() const override
    {
        return {BD_MSGGROUP_PLANT_DESIGN, BD_MSGGROUP_REGENERATION_SEQUENCE};
    }

    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* box = NewBox(this, wxTRANSLATE("Designed filter"));
        wxFlexGridSizer* g = NewGrid(3);
        AddNumber(this, g, wxTRANSLATE("Flow rate"), "project/qbrutto", -1, -1, -1, -1, false, 2);
        AddNumber(this, g, wxTRANSLATE("Cycle time"), "project/lz", -1, -1, -1, -1, false, 2);
        AddNumber(this, g, wxTRANSLATE("Throughput"), "project/wbrutto", -1, -1, -1, -1, false, 1);
        AddNumber(this, g, wxTRANSLATE("Filter diameter"), "filter/d", 1, 1, -1, -1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Resin volume"), "filter/vol.resin", 1, 1, -1, -1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Cylindrical height"), "filter/h.cyl", 1, 1, -1, -1, false, 0);
        AddNumber(this, g, wxTRANSLATE("Pressure drop"), "filter/dp", 1, 1, -1, -1, false, 2);
        AddNumber(this, g, wxTRANSLATE("Regenerant (100 %)"), "step/reg.rb", 1, -1, -1, -1, false, 1);
        box->Add(g, 0, wxALL, 2);
        top->Add(box, 0, wxALL, 4);
        AddMessageArea(this, top);
        SetSizer(top);
    }
};

} // namespace

ModulePanelBase* CreateFeedAnalysisPage(BDProject* project, wxWindow* parent)
{
    return new FeedAnalysisPage(project, parent);
}

ModulePanelBase* CreatePlantDesignPage(BDProject* project, wxWindow* parent)
{
    return new PlantDesignPage(project, parent);
}

ModulePanelBase* CreateRegenerationSequencePage(BDProject* project, wxWindow* parent)
{
    return new RegenerationSequencePage(project, parent);
}

ModulePanelBase* CreatePlantOverviewPage(BDProject* project, wxWindow* parent)
{
    return new PlantOverviewPage(project, parent);
}

} // namespace bd
