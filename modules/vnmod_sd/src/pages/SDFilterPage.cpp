// "Filter dimensioning": one column per step (or per filter), every limit from the catalogue's
// settings, values outside them shown in the range colours.
#include <vngui/controls/VtStaticText.h>
#include "SDPages.h"
#include "SDStepColumns.h"

#include <vngui/controls/Validator.h>

#include <wx/intl.h>
#include <wx/textctrl.h>

#include <algorithm>

#include <vector>

namespace iex::sd
{

namespace
{

class SDFilterPanel : public DetailPage
{
public:
    // Unattached, for creation by class name.
    SDFilterPanel() : DetailPage(SDEnteredChangesPageModule()) {}
    SDFilterPanel(SDProject* project, wxWindow* parent) : DetailPage(project, parent, 5, SDEnteredChangesPageModule(), SDG_FILTER), m_setUp(project)
    {
        if (m_firstOpening)
        {
            ProjectAs<SDProject>()->ResetMessages(4);
            ProjectAs<SDProject>()->ResetMessages(5);
            ProjectAs<SDProject>()->AllocateArrangement(false);
        }
        Recalculate();
        // What the page's own controls send stops at the page: it handles them itself.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        Create();
    }

protected:
    // Setting the status back to this page's level keeps the sequence the engineer set up.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxFlexGridSizer* grid = NewGrid(3);
        const std::vector<SDProject::SDStepInfo> steps = ProjectAs<SDProject>()->GetStepInfos();
        const bool twoSteps = steps.size() == 2;
        const size_t stepCount = twoSteps ? 2 : 1;
        const size_t filterCount = twoSteps && ProjectAs<SDProject>()->HasTwoFilters() && !ProjectAs<SDProject>()->IsLayered() ? 2 : 1;
        std::vector<wxString> process;
        for (const SDProject::SDStepInfo& i : steps)
            process.push_back(i.process);

        MeasureTextColumn(ColumnTexts(*ProjectAs<SDProject>(), steps));
        m_numberWidth = FigureWidth(this);
        auto textRow = [&](const wxString& label, auto&& make) {
            wxBoxSizer* cells = BeginRow(this, grid, label, wxString());
            for (size_t n = 0; n < stepCount; ++n)
                make(cells, steps[n]);
        };
        textRow(wxTRANSLATE("Step"), [&](wxSizer* s, const auto& i) { AddTextCell(this, s, "", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo, wxGetTranslation(i.title)); });
        // The steps' titles and processes keep the language the page was built in.
        textRow(wxTRANSLATE("Process"), [&](wxSizer* s, const auto& i) {
            AddTextCell(this, s, "", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo,
                        wxGetTranslation(ProcessText(i.process)));
        });
        textRow(wxTRANSLATE("Component"), [&](wxSizer* s, const auto& i) { AddTextCell(this, s, "compcomp/resin.type", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo); });
        textRow(wxTRANSLATE("Resin type"), [&](wxSizer* s, const auto& i) { AddTextCell(this, s, "compcomp/resin.name", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo); });

        enum Level { Component, Filter, Compartment };
        // which(n): whether column n has a field; a row without any field is left out.
        auto row = [&](const wxString& label, const wxString& unit, const wxString& detail, Level level, size_t count,
                       bool input, int precision, int flags, Range limits, auto&& which) {
            std::vector<VtTextCtrl*> made(2, nullptr);
            bool any = false;
            for (size_t n = 0; n < count; ++n)
                any = any || which(n);
            if (!any)
                return made;
            wxBoxSizer* cells = BeginRow(this, grid, label, unit);
            bool gap = false;
            for (size_t n = 0; n < count; ++n)
            {
                if (!which(n))
                {
                    // An empty space that stretches with the other filter's field keeps that
                    // field in its column.
                    cells->Add(m_numberWidth + 4, 0, 1);
                    gap = true;
                    continue;
                }
                const SDProject::SDStepInfo& i = steps[n];
                const int c = level == Filter ? -1 : i.compartmentNo;
                const int k = level == Component ? i.componentNo : -1;
                // Inputs take six significant digits; outputs show their decimals (the second
                // step's swelling rate two).
                const int digits = input ? 6 : (detail == "compcomp/sr" && n == 1 ? 2 : precision);
                made[n] = AddCell(this, cells, detail, i.stepNo, i.filterNo, c, k, input, digits, limits.minimum,
                                  limits.maximum, -1, flags == 0 ? -1 : flags, input ? Significant : Fixed);
                made[n]->SetMinSize(wxSize(m_numberWidth, -1));
            }
            if (gap)
                for (VtTextCtrl* field : made)
                    if (wxSizerItem* item = field ? cells->GetItem(field) : nullptr)
                        item->SetProportion(1);
            return made;
        };
        const auto all = [](size_t) { return true; };
        const Range open;
        row(wxTRANSLATE("Total resin volume (as delivered)"), "l", "compcomp/vol.delivered", Component, stepCount, false,
            0, kBelow, open, all);
        row(wxTRANSLATE("Swelling rate"), "%", "compcomp/sr", Component, stepCount, false, 0, 0, open, all);
        const auto inert = [&](size_t n) { return process[n] == "WS" || process[n] == "UC"; };
        const bool anyInert = inert(0) || (filterCount == 2 && inert(1));
        if (anyInert)
        {
            // The totals follow both steps' processes, on one filter (a layered bed) as on two.
            const bool allUc = process[0] == "UC" && (process.size() == 1 || process[1] == "UC");
            const bool anyUc = process[0] == "UC" || (process.size() == 2 && process[1] == "UC");
            wxBoxSizer* cells = BeginRow(this, grid, wxTRANSLATE("Total resin volume (inert)"), "l");
            // Each inert resin's total after its bold name; with both, the second on a row of its
            // own below the first.
            auto total = [&](wxSizer* sizer, const char* name, const char* detail) {
                wxStaticText* label = NewStaticTextInFont(this, wxID_STATIC, VtStaticText::BoldFontOn(*this));
                label->SetLabel(name);
                sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
                VtTextCtrl* field =
                    AddCell(this, sizer, detail, -1, -1, -1, -1, false, 0, 0.0, kNoMaximum, Fixed, kBelow);
                if (!field)
                    return;
                field->SetMinSize(FromDIP(wxSize(80, -1)));
                if (wxSizerItem* item = sizer->GetItem(field))
                    item->SetProportion(1);
            };
            if (!allUc)
                total(cells, " QT61", "project/vol.inert.total");
            if (anyUc && !allUc)
            {
                grid->AddSpacer(5);
                grid->AddSpacer(5);
                cells = new wxBoxSizer(wxHORIZONTAL);
                grid->Add(cells, 0, wxALIGN_CENTER_VERTICAL);
            }
            if (anyUc)
                total(cells, " QT69", "project/vol.inert.total.uc");
        }
        AddHeading(grid, wxTRANSLATE("Filter geometry"));
        row(wxTRANSLATE("Filter area"), "m2", "filter/fa", Filter, filterCount, false, 2, kBelow, open, all);
        row(wxTRANSLATE("Minimum cylindric filter height"), "mm", "filter/h.cyl", Filter, filterCount, false, 0, kBelow,
            open, all);
        row(wxTRANSLATE("Total pressure loss"), "kPa", "filter/dpmax", Filter, filterCount, false, 2, kBelow, open, all);
        // The first filter's velocity stands in a field of 110 pixels, whatever the other figures take.
        if (VtTextCtrl* velocity =
                row(wxTRANSLATE("Cross flow velocity"), "m/h", "filter/v", Filter, filterCount, false, 2, kBelow, open, all)[0])
            velocity->SetMinSize(wxSize(FromDIP(110), -1));
        AddHeading(grid, wxTRANSLATE("Filter compartment"));
        row(wxTRANSLATE("Pressure loss"), "kPa", "compartment/dpmax", Compartment, filterCount, false, 2, kBelow, open,
            all);
        const auto inertIn = [&](size_t n) { return n < filterCount && inert(n); };
        row(wxTRANSLATE("Resin volume (inert)"), "l", "compartment/vol.inert", Compartment, filterCount, false, 0, kBelow,
            open, inertIn);
        row(wxTRANSLATE("Resin volume (as delivered)"), "l", "compcomp/vol.deliver", Component, stepCount, false, 0,
            kBelow, open, all);
        const auto ratioIn = [&](size_t n) { return process[n] == "GS"; };
        const auto heightIn = [&](size_t n) { return process[n] != "GS"; };
        const Range ratio = SettingRange("h.fb.ratio.limit", "GS");
        // A typed freeboard or inert layer outside its range is taken as the limit it passes.
        const int typedToLimit = kBelow | kAbove | Validator::ClampTyped;
        m_ratios = row(wxTRANSLATE("Freeboard ratio"), "%", "compartment/h.fb.ratio.in", Compartment, filterCount, true, 1,
                       typedToLimit, ratio, ratioIn);
        row(wxTRANSLATE("Freeboard ratio (after rounding)"), "%", "compartment/h.fb.ratio", Compartment, filterCount, false,
            2, kBelow, open, all);
        m_heights = row(wxTRANSLATE("Freeboard"), "mm", "compartment/h.fb.in", Compartment, filterCount, true, 0,
                        typedToLimit, open, heightIn);
        row(wxTRANSLATE("Freeboard (after rounding)"), "mm", "compartment/h.fb", Compartment, filterCount, false, 0, kBelow,
            open, all);
        m_inert = row(wxTRANSLATE("Bed depth (inert)"), "mm", "compartment/sh.inert", Compartment, filterCount, true, 0,
                      kBelow | Validator::ClampTyped, Range{0.0, kNoMaximum, 0.0}, inertIn);
        for (const char* depth : {"compcomp/sh.deliver", "compcomp/sh.regen", "compcomp/sh.exhaust"})
        {
            const wxString label = wxString(depth) == "compcomp/sh.deliver"  ? wxTRANSLATE("Bed depth (resin as delivered)")
                                   : wxString(depth) == "compcomp/sh.regen" ? wxTRANSLATE("Bed depth (resin regenerated)")
                                                                             : wxTRANSLATE("Bed depth (resin exhausted)");
            for (VtTextCtrl* f : row(label, "mm", depth, Component, stepCount, false, 0, kBelow | kAbove, open, all))
                if (f)
                    m_bedDepths.push_back(f);
        }
        row(wxTRANSLATE("Minimum cylindric height"), "mm", "compartment/h.cyl", Compartment, filterCount, false, 0, kBelow,
            open, all);
        top->Add(grid, 0, wxALL, 3);
        AddMessageArea(this, top);
        SetSizer(top);
        UpdateLimits();
    }

    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        UpdateLimits();
    }

private:
    SetUpStatus m_setUp{nullptr};
    void AddHeading(wxSizer* grid, const wxString& english)
    {
        // Bold from the start: a font given to a label already made is styled and measured again.
        auto* heading = new wxStaticText;
        heading->wxWindowBase::SetFont(VtStaticText::BoldFontOn(*this));
        heading->Create(this, m_style.labelId, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        heading->SetLabel(wxGetTranslation(english) + m_style.labelSuffix);
        AddTranslated(heading, english);
        // A heading stands in a wider border than the rows it heads.
        grid->Add(heading, 0, wxALL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, 5);
        grid->AddSpacer(5);
        grid->AddSpacer(5);
    }

    // Freeboard limits: by the process for a bed of its own kind, else by the resin.
    Range FreeboardLimits(const SDProject::SDStepInfo& i)
    {
        const bool byProcess = i.process == "GS" || i.process == "GG" || i.process == "RB" ||
                               (i.process == "UC" && ProjectAs<SDProject>()->IsLayered());
        return SettingRange(byProcess ? wxString("h.fb.ratio.limit") : "h.fb.ratio.limit." + i.config.Lower(), i.process);
    }

    // The lowest inert layer grows with the filter diameter in three classes; a diameter on a
    // class limit belongs to the middle class.
    double MinInertBedDepth(const SDProject::SDStepInfo& i)
    {
        const double d = ProjectAs<SDProject>()->GetDouble("filter/d", i.stepNo, i.filterNo);
        const auto limit1 = ReadSetting("d.inert.limit.1");
        const auto limit2 = ReadSetting("d.inert.limit.2");
        int n = 2;
        if (limit1 && d < limit1->value)
            n = 1;
        else if (limit2 && d > limit2->value)
            n = 3;
        const auto depth = ReadSetting(wxString::Format("sh.inert.init.%d", n), i.process);
        return depth ? depth->minimum : 0.0;
    }

    void UpdateLimits()
    {
        const std::vector<SDProject::SDStepInfo> steps = ProjectAs<SDProject>()->GetStepInfos();
        for (size_t n = 0; n < steps.size() && n < 2; ++n)
        {
            if (m_heights[n])
            {
                const Range r = FreeboardLimits(steps[n]);
                SetFieldLimits(m_heights[n], r.minimum, r.maximum);
            }
            if (m_inert[n])
                SetFieldLimits(m_inert[n], MinInertBedDepth(steps[n]), kNoMaximum);
            if (m_ratios[n])
            {
                const Range r = SettingRange("h.fb.ratio.limit", "GS");
                SetFieldLimits(m_ratios[n], r.minimum, r.maximum);
            }
        }
        const auto low = ReadSetting("sh.min.limit");
        const auto high = ReadSetting("sh.max.limit");
        for (VtTextCtrl* f : m_bedDepths)
            SetFieldLimits(f, low ? low->value : 0.0, high ? high->value : 1e9);
    }

    std::vector<VtTextCtrl*> m_ratios = std::vector<VtTextCtrl*>(2, nullptr);
    std::vector<VtTextCtrl*> m_heights = m_ratios, m_inert = m_ratios;
    std::vector<VtTextCtrl*> m_bedDepths;
    int m_numberWidth = 110; // pixels of every figure's field

    wxDECLARE_DYNAMIC_CLASS(SDFilterPanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDFilterPanel, wxPanel);

} // namespace

ModulePanelBase* CreateFilterPage(SDProject* project, wxWindow* parent)
{
    return new SDFilterPanel(project, parent);
}

} // namespace iex::sd
