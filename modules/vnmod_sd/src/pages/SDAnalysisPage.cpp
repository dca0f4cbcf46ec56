// "Water analysis": up to three feed analyses and, with more than one feed, their blend.
#include "SDPageBase.h"

#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/WaterAnalysisPanel.h>
#include <vngui/WaterLibDialog.h>

#include <vndb/MasterDatabase.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>

#include <algorithm>

namespace iex::sd
{

namespace
{

constexpr int kAnalysisChanged = 11250;
constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;
constexpr int kCalculateBlend = 12102;
constexpr int kMaxFeeds = 3;

class SDAnalysisPanel : public VtPanel
{
public:
    SDAnalysisPanel(SDProject* project, wxWindow* parent, const VTHelpFileProvider& help)
        : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL), m_project(project),
          m_help(help)
    {
        if (m_project->GetStatus() < 1)
            m_project->SetStatus(1);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        m_add = new wxButton(this, kAddFeed, wxGetTranslation("Add feed"));
        m_remove = new wxButton(this, kRemoveFeed, wxGetTranslation("Remove feed"));
        m_blend = new wxButton(this, kCalculateBlend, wxGetTranslation("Calculate blend"));
        for (wxButton* b : {m_add, m_remove, m_blend})
            buttons->Add(b, 0, wxALL, 3);
        sizer->Add(buttons, 0, wxALL, 2);
        m_notebook = new wxNotebook(this, 10111);
        sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 2);
        m_messages = new wxStaticText(this, wxID_ANY, wxString());
        m_messages->SetForegroundColour(wxColour(160, 32, 0));
        sizer->Add(m_messages, 0, wxEXPAND | wxALL, 6);
        SetSizer(sizer);
        BuildPages();
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { Guard("OnAddFeed", [&] { AddFeed(); }); e.Skip(false); },
             kAddFeed);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { Guard("OnRemoveFeed", [&] { RemoveFeed(); }); e.Skip(false); },
             kRemoveFeed);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Guard("OnCalculateBlend", [&] { CalculateBlend(); }); },
             kCalculateBlend);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { Guard("OnAnalysisChanged", [&] { AnalysisChanged(); }); e.Skip(); },
             kAnalysisChanged);
        UpdateMessages();
    }

    void UpdateUnits(bool showValues) override
    {
        for (WaterAnalysisPanel* p : m_pages)
            p->UpdateUnits(showValues);
        Layout();
    }

    void Localize() override
    {
        m_add->SetLabel(wxGetTranslation("Add feed"));
        m_remove->SetLabel(wxGetTranslation("Remove feed"));
        m_blend->SetLabel(wxGetTranslation("Calculate blend"));
        for (std::size_t i = 0; i < m_pages.size(); ++i)
        {
            m_notebook->SetPageText(i, PageTitle(static_cast<int>(i)));
            m_pages[i]->Localize();
        }
        UpdateMessages();
        Layout();
    }

    void TransferDetailsToWindow() override
    {
        for (WaterAnalysisPanel* p : m_pages)
            p->TransferDetailsToWindow();
    }

    bool Validate() override
    {
        for (WaterAnalysisPanel* p : m_pages)
            p->TransferDetailsFromWindow();
        return true;
    }

private:
    template <typename F> void Guard(const char* where, F&& work) { gui_utils::GuardHandler(where, work); }

    int FeedCount() const
    {
        const DetailData* d = m_project->FindDetail("arrangement/feed.count");
        const long n = d ? d->GetLongValue() : 1;
        return static_cast<int>(std::clamp<long>(n, 1, kMaxFeeds));
    }

    wxString PageTitle(int index) const
    {
        return index < FeedCount() ? wxString::Format(wxGetTranslation("Feed %d"), index + 1)
                                   : wxGetTranslation("Blend");
    }

    void BuildPages()
    {
        m_notebook->DeleteAllPages();
        m_pages.clear();
        const int feeds = FeedCount();
        for (int i = 1; i <= feeds; ++i)
            AddPage(i);
        if (feeds > 1)
            AddPage(0);
        m_remove->Enable(feeds > 1);
        m_add->Enable(feeds < kMaxFeeds);
        m_blend->Enable(feeds > 1);
    }

    // Each analysis in a scrolled frame: the panel keeps its natural size in a narrow window
    // and the rest is reached by scrolling. A feed names its water type and can be taken from
    // or stored in the user's water library.
    void AddPage(int liquid)
    {
        auto* frame = new wxScrolledWindow(m_notebook, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        if (liquid > 0)
            sizer->Add(FeedHeader(frame, liquid), 0, wxALL, 3);
        auto* page = new WaterAnalysisPanel(m_project, liquid, 0, frame, m_help);
        sizer->Add(page, 0, wxALL, 0);
        frame->SetSizer(sizer);
        frame->SetScrollRate(10, 10);
        frame->FitInside();
        m_pages.push_back(page);
        m_notebook->AddPage(frame, PageTitle(static_cast<int>(m_pages.size()) - 1));
    }

    wxSizer* FeedHeader(wxWindow* frame, int liquid)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(frame, wxID_STATIC, wxGetTranslation("Water type")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        auto* type = new wxChoice(frame, wxID_ANY);
        std::vector<wxString> codes;
        DetailData* detail = m_project->FindLiquidDetail("liquid/water.type", liquid);
        const wxString current = detail ? detail->GetStringValue() : wxString();
        for (const auto& r : MasterDatabase::GetWaterTypes("SD"))
        {
            codes.push_back(wxString::FromUTF8(r.watertype));
            type->Append(wxGetTranslation(wxString::FromUTF8(r.description.empty() ? r.watertype : r.description)));
            if (codes.back() == current)
                type->SetSelection(static_cast<int>(codes.size()) - 1);
        }
        row->Add(type, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
        type->Bind(wxEVT_CHOICE, [this, type, codes, liquid](wxCommandEvent&) {
            Guard("OnWaterTypeSelected", [&] {
                const int n = type->GetSelection();
                DetailData* d = m_project->FindLiquidDetail("liquid/water.type", liquid);
                if (!d || n < 0 || static_cast<size_t>(n) >= codes.size() || d->GetStringValue() == codes[n])
                    return;
                d->SetValue(codes[static_cast<size_t>(n)]);
                Changed();
            });
        });
        auto* select = new wxButton(frame, 12122, wxGetTranslation("From water library"));
        auto* store = new wxButton(frame, 12123, wxGetTranslation("Into water library"));
        row->Add(select, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        row->Add(store, 0, wxALIGN_CENTER_VERTICAL);
        select->Bind(wxEVT_BUTTON, [this, liquid](wxCommandEvent&) {
            Guard("OnSelectFromLibrary", [&] {
                WaterLibDialog dialog(m_project->GetLogger(), this, wxID_ANY);
                if (!dialog.SelectLiquidData(m_project->GetProjectData()->GetLiquid(liquid)))
                    return;
                TransferDetailsToWindow();
                AnalysisChanged();
            });
        });
        store->Bind(wxEVT_BUTTON, [this, liquid](wxCommandEvent&) {
            Guard("OnStoreToLibrary", [&] {
                Validate();
                WaterLibDialog::SaveLiquidData(m_project->GetProjectData()->GetLiquid(liquid));
            });
        });
        return row;
    }

    void AddFeed()
    {
        const int feeds = FeedCount();
        if (feeds >= kMaxFeeds)
            return;
        wxBusyCursor busy;
        Validate();
        m_project->Detail("arrangement/feed.count").SetValue(static_cast<long>(feeds + 1));
        m_project->ResetFeed(feeds + 1);
        if (DetailData* blend = m_project->FindDetail("arrangement/calculate.blend"))
            blend->SetValue(true);
        m_project->SetStatus(1);
        BuildPages();
        m_notebook->SetSelection(static_cast<size_t>(feeds));
        Changed();
    }

    void RemoveFeed()
    {
        const int feeds = FeedCount();
        if (feeds <= 1)
            return;
        const int selected = m_notebook->GetSelection();
        const int feed = selected >= 0 && selected < feeds ? selected + 1 : feeds;
        wxBusyCursor busy;
        m_project->ShiftLiquids(feed);
        m_project->Detail("arrangement/feed.count").SetValue(static_cast<long>(feeds - 1));
        m_project->SetStatus(1);
        BuildPages();
        Recalculate();
        Changed();
    }

    void CalculateBlend()
    {
        Validate();
        if (DetailData* blend = m_project->FindDetail("arrangement/calculate.blend"))
            blend->SetValue(true);
        // The blend is the feeds' own business: it is there before the plant is dimensioned.
        m_project->CalculateFeed();
        Recalculate();
        TransferDetailsToWindow();
    }

    void AnalysisChanged()
    {
        m_project->CalculateFeed();
        m_project->SetMessagesAnalysis(0);
        if (DetailData* blend = m_project->FindDetail("arrangement/calculate.blend"))
            blend->SetValue(true);
        m_project->SetStatus(1);
        Changed();
        UpdateMessages();
    }

    void Recalculate()
    {
        try
        {
            m_project->CalculateDesign();
            m_project->SetMessagesAnalysis(0);
        }
        catch (const std::exception& e)
        {
            gui_utils::ReportHandlerError("Calculation", wxString::FromUTF8(e.what()));
        }
        UpdateMessages();
    }

    void Changed()
    {
        m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    }

    void UpdateMessages()
    {
        wxString text;
        for (const std::string& m : m_project->GetActiveMessagesFromGroup(SDG_WATER_ANALYSIS))
            text += wxGetTranslation(wxString::FromUTF8(m)) + "\n";
        text.Trim();
        m_messages->SetLabel(text);
        Layout();
    }

    SDProject* m_project;
    const VTHelpFileProvider& m_help;
    wxNotebook* m_notebook = nullptr;
    wxButton *m_add = nullptr, *m_remove = nullptr, *m_blend = nullptr;
    wxStaticText* m_messages = nullptr;
    std::vector<WaterAnalysisPanel*> m_pages;
};

} // namespace

wxWindow* CreateAnalysisPage(SDProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    return new SDAnalysisPanel(project, parent, help);
}

} // namespace iex::sd
