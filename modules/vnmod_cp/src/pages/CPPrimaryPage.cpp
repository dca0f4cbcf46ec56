// The primary cation filter: whether it runs, its resin, permitted slip and run time, and what
// the design gives for it (throughput, cation load, resin volume and capacity, acid). Every
// accepted edit runs the polisher's design and shows what it wrote back.
#include "CPPrimaryPage.h"

#include <vngui/DetailPage.h>
#include <vngui/HandlerGuard.h>

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <memory>

namespace iex::cp
{

namespace
{

class CPPrimaryPanel : public DetailPage
{
public:
    CPPrimaryPanel(CPProject* project, wxWindow* parent) : DetailPage(project, parent, 4), m_cp(project) { Create(); }

protected:
    void Calculate() override { m_cp->CalculateDesign(); }
    std::vector<std::string> ActiveMessages() const override { return m_cp->GetPolisherMessages(); }

    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* input = NewBox(this, "Primary cation filter");
        AddCheck(this, input, "Primary cation filter ahead of the mixed bed", "arrangement/use.primary.cation");
        auto* grid = new wxFlexGridSizer(3, 2, 6);
        AddNumber(this, grid, "Permitted cation leakage", "arrangement/prim.leakage.max", -1, -1, -1, -1, true, 1, 0.0,
                  99.0);
        AddNumber(this, grid, "Run time (0: that of the mixed bed)", "arrangement/prim.lz", -1, -1, -1, -1, true, 1,
                  0.0, 1e5);
        input->Add(grid, 0, wxALL, 4);
        sizer->Add(input, 0, wxALL | wxEXPAND, 6);

        auto* result = NewBox(this, "Design of the primary filter");
        auto* out = new wxFlexGridSizer(3, 2, 6);
        AddNumber(this, out, "Throughput per cycle", "arrangement/prim.wbrutto", -1, -1, -1, -1, false, 0);
        AddNumber(this, out, "Cation load per cycle", "arrangement/prim.ia", -1, -1, -1, -1, false, 2);
        AddNumber(this, out, "Resin volume", "arrangement/prim.vol", -1, -1, -1, -1, false, 0);
        AddNumber(this, out, "Operating capacity", "arrangement/prim.nk", -1, -1, -1, -1, false, 3);
        AddNumber(this, out, "Installed capacity", "arrangement/prim.ik", -1, -1, -1, -1, false, 1);
        AddNumber(this, out, "Cation leakage to the mixed bed", "arrangement/prim.leakage", -1, -1, -1, -1, false, 5);
        AddNumber(this, out, "Hydrochloric acid per regeneration", "arrangement/prim.rb", -1, -1, -1, -1, false, 1);
        result->Add(out, 0, wxALL, 4);
        sizer->Add(result, 0, wxALL | wxEXPAND, 6);
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(10, 10);
    }

private:
    CPProject* m_cp;
};

} // namespace

VtPanel* CreatePrimaryCationPage(CPProject* project, wxWindow* parent)
{
    auto* wrapper = new DetailPageWrapper(parent);
    try
    {
        auto* page = new CPPrimaryPanel(project, wrapper);
        wrapper->SetPage(page);
        page->UpdateProjectStatus();
    }
    catch (...)
    {
        wrapper->Destroy();
        throw;
    }
    return wrapper;
}

} // namespace iex::cp
