// The arrangement page of the chlor-alkali module: the one resin type of the cation step (a weak
// acid cation exchanger), its process from the catalogue, and the filter arrangement (two filters
// in lead/lag or three in merry-go-round).
#include "CAPages.h"

#include <vngui/app/Events.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/controls/VtOptionCheckBox.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

namespace iex::ca
{

namespace
{

// The window id of the resin-type button ("WAC"), which the step always shows selected.
constexpr int kWacButtonId = 6101;

class CAArrangementPanel : public DetailPage
{
public:
    CAArrangementPanel(CAProject* p, wxWindow* parent) : DetailPage(p, parent, 2, CAPageModule(), CAG_ARRANGEMENT, {})
    {
        SetName(wxString()); // the page's window has no name
    }

protected:
    void AddOwnControls(wxSizer* top) override
    {
        auto* step = new VtStaticBoxSizer(wxVERTICAL, this, "Cation step");
        AddLocalizeableCtrl(step);
        top->Add(step, 0, wxEXPAND);
        auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
        step->Add(grid, 0, wxALL, 5);
        wxBitmap picture = GetBitmapResource("/processes/wac32.xpm");
        if (!picture.IsOk())
            picture = wxBitmap(32, 32);
        auto* resinType = new wxBitmapButton(this, wxID_ANY, picture, wxDefaultPosition, FromDIP(wxSize(32, 32)),
                                             wxBORDER_NONE);
        const wxBitmap disabled = GetBitmapResource("/processes/dwac32.xpm");
        if (disabled.IsOk())
            resinType->SetBitmapDisabled(disabled);
        grid->Add(resinType, wxSizerFlags(0).Center().Border(wxALL, 5));
        m_wac = new VtRadioButton(this, kWacButtonId, "WAC");
        m_wac->SetValue(true);
        AddLocalizeableCtrl(m_wac);
        grid->Add(m_wac, wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL));

        auto* processes = new wxBoxSizer(wxVERTICAL);
        step->Add(processes, 0, wxTOP, 5);
        processes->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxTOP, 5);
        m_process = new vtChoiceT<wxString, ChoiceDetail>({}, this, wxID_ANY,
                                                          ProjectAs<CAProject>()->FindDetail("step/process", 1));
        m_process->SetName("step/process");
        processes->Add(m_process, 0, wxTOP, 5);
        FillProcesses();
        // The choice stores the chosen process itself; the page recalculates once the selection
        // has reached the page, so that the design runs on the process just chosen.
        BindControlToOnFieldUpdate(wxEVT_CHOICE, m_process->GetId(), m_process->GetId());

        top->AddSpacer(10);
        auto* arrangement = new VtStaticBoxSizer(wxVERTICAL, this, "Filter arrangement");
        AddLocalizeableCtrl(arrangement);
        top->Add(arrangement, 0, wxEXPAND);
        m_arrangement = std::make_unique<VtRadioButtonGroupT<long>>(ProjectAs<CAProject>()->FindDetail("step/filter.config", 1));
        const wxSizerFlags flags = wxSizerFlags(0).Border(wxALL, 5);
        m_arrangement->AddButtons({{wxTRANSLATE("Lead / Lag - Two filter"), 0, this, arrangement, flags, wxID_ANY},
                                   {wxTRANSLATE("Merry-go-round - Three filter"), 1, this, arrangement, flags,
                                    wxID_ANY}});
        AddToDetailContainerWindows(m_arrangement.get());
        AddLocalizeableCtrl(m_arrangement.get());
        for (auto* button : m_arrangement->GetButtons())
            BindControlToOnFieldUpdate(button, vtCHANGE_EVENT);
    }

    void ShowOwnControls() override { m_arrangement->TransferDetailToWindow(); }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        m_process->Localize();
        Layout();
    }

private:
    // The processes the catalogue offers for the step's configuration, in their order; the stored
    // process is selected when it is among them, otherwise none is.
    void FillProcesses()
    {
        vtChoiceT<wxString, ChoiceDetail>::Entries entries;
        const std::string config = ProjectAs<CAProject>()->GetText("arrangement/ca.config.c").utf8_string();
        for (const auto& row : CatalogueCationProcesses(ProjectAs<CAProject>()->GetModuleType(), config))
            entries.emplace_back(wxString::FromUTF8(row.processid), wxString::FromUTF8(row.description));
        m_process->SetEntries(entries);
    }

    VtRadioButton* m_wac = nullptr;
    vtChoiceT<wxString, ChoiceDetail>* m_process = nullptr;
    std::unique_ptr<VtRadioButtonGroupT<long>> m_arrangement;
};

} // namespace

DetailPage* CreateCAArrangementPanel(CAProject* project, wxWindow* parent)
{
    return new CAArrangementPanel(project, parent);
}

} // namespace iex::ca
