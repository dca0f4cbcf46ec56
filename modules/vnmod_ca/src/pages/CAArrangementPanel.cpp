// The arrangement page of the chlor-alkali module: the one resin type of the cation step (a weak
// acid cation exchanger), its process from the catalogue, and the filter arrangement (two filters
// in lead/lag or three in merry-go-round).
#include "CAPages.h"

#include <vndb/MasterDatabase.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtOptionCheckBox.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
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
    CAArrangementPanel(CAProject* p, wxWindow* parent) : DetailPage(p, parent, 2, CAPageModule(), CAG_ARRANGEMENT, {}) {}

protected:
    void AddOwnControls(wxSizer* top) override
    {
        auto* step = new VtStaticBoxSizer(wxVERTICAL, this, "Cation step");
        AddLocalizeableCtrl(step);
        top->Add(step, 0, wxEXPAND);
        wxWindow* box = step->GetStaticBox();
        auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
        step->Add(grid, 0, wxALL, 5);
        wxBitmap picture = GetBitmapResource("/processes/wac32.xpm");
        if (!picture.IsOk())
            picture = wxBitmap(32, 32);
        auto* resinType = new wxBitmapButton(box, wxID_ANY, picture, wxDefaultPosition, FromDIP(wxSize(32, 32)),
                                             wxBORDER_NONE);
        const wxBitmap disabled = GetBitmapResource("/processes/dwac32.xpm");
        if (disabled.IsOk())
            resinType->SetBitmapDisabled(disabled);
        grid->Add(resinType, wxSizerFlags(0).Center().Border(wxALL, 5));
        m_wac = new VtRadioButton(box, kWacButtonId, "WAC");
        m_wac->SetValue(true);
        AddLocalizeableCtrl(m_wac);
        grid->Add(m_wac, wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL));

        auto* processes = new wxBoxSizer(wxVERTICAL);
        step->Add(processes, 0, wxEXPAND | wxTOP, 5);
        processes->Add(new wxStaticLine(box, wxID_ANY), 0, wxEXPAND | wxTOP, 5);
        m_process = new wxChoice(box, wxID_ANY);
        m_process->SetName("step/process");
        processes->Add(m_process, 0, wxTOP, 5);
        FillProcesses();
        m_process->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
            gui_utils::GuardHandler("CAArrangementPanel::OnProcessChoice", [&] { OnProcessChoice(); });
            e.Skip();
        });

        top->AddSpacer(10);
        auto* arrangement = new VtStaticBoxSizer(wxVERTICAL, this, "Filter arrangement");
        AddLocalizeableCtrl(arrangement);
        top->Add(arrangement, 0, wxEXPAND);
        m_arrangement = std::make_unique<VtRadioButtonGroupT<long>>(ProjectAs<CAProject>()->FindDetail("step/filter.config", 1));
        const wxSizerFlags flags = wxSizerFlags(0).Border(wxALL, 5);
        wxWindow* parent = arrangement->GetStaticBox();
        m_arrangement->AddButtons({{wxTRANSLATE("Lead / Lag - Two filter"), 0, parent, arrangement, flags, wxID_ANY},
                                   {wxTRANSLATE("Merry-go-round - Three filter"), 1, parent, arrangement, flags,
                                    wxID_ANY}});
        for (auto* button : m_arrangement->GetButtons())
            BindControlToOnFieldUpdate(button, vtCHANGE_EVENT);
        AddToDetailContainerWindows(m_arrangement.get());
        AddLocalizeableCtrl(m_arrangement.get());
    }

    void ShowOwnControls() override { m_arrangement->TransferDetailToWindow(); }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        FillProcesses();
        Layout();
    }

private:
    // The processes the catalogue offers for the step's configuration, in their order; the stored
    // process is selected when it is among them, otherwise none is.
    void FillProcesses()
    {
        m_process->Clear();
        m_codes.clear();
        const std::string config = ProjectAs<CAProject>()->GetText("arrangement/ca.config.c").utf8_string();
        for (const auto& row : MasterDatabase::GetProcesses(ProjectAs<CAProject>()->GetModuleType(), config, "C", "-"))
        {
            m_codes.push_back(wxString::FromUTF8(row.processid));
            m_process->Append(wxGetTranslation(wxString::FromUTF8(row.description)));
        }
        const wxString current = ProjectAs<CAProject>()->GetText("step/process", 1);
        for (std::size_t i = 0; i < m_codes.size(); ++i)
            if (m_codes[i] == current)
                m_process->SetSelection(static_cast<int>(i));
    }

    void OnProcessChoice()
    {
        const int n = m_process->GetSelection();
        if (n < 0 || n >= static_cast<int>(m_codes.size()))
            return;
        DetailData* process = ProjectAs<CAProject>()->FindDetail("step/process", 1);
        if (!process)
            return;
        process->SetValue(m_codes[static_cast<std::size_t>(n)]);
        SynchronizeProject();
        SendChangeEvent();
    }

    VtRadioButton* m_wac = nullptr;
    wxChoice* m_process = nullptr;
    std::vector<wxString> m_codes;
    std::unique_ptr<VtRadioButtonGroupT<long>> m_arrangement;
};

} // namespace

DetailPage* CreateCAArrangementPanel(CAProject* project, wxWindow* parent)
{
    return new CAArrangementPanel(project, parent);
}

} // namespace iex::ca
