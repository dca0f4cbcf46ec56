// "Water analysis": up to three feed analyses and, with more than one feed, their blend, each
// with the shared analysis input, a comment of its own and the summary of the water the plant
// takes in.
#include "VEPageBase.h"

#include <vngui/CommentEntryDialog.h>
#include <vngui/Events.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/WaterAnalysisPanel.h>

#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

namespace iex::ve
{

namespace
{

constexpr int kAnalysisChanged = 11250;
constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;
constexpr int kCalculateBlend = 12102;
constexpr int kComment = 12103;
constexpr int kMaxFeeds = 3;

class VEAnalysisPanel : public VtPanel
{
public:
    VEAnalysisPanel(VEBaseProject* project, wxWindow* parent, const VTHelpFileProvider& help)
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
        m_comment = new wxButton(this, kComment, wxGetTranslation("Comment"));
        for (wxButton* b : {m_add, m_remove, m_blend, m_comment})
            buttons->Add(b, 0, wxALL, 3);
        sizer->Add(buttons, 0, wxALL, 2);
        m_notebook = new wxNotebook(this, 10111);
        sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 2);
        m_summary = new wxStaticText(this, wxID_ANY, wxString());
        sizer->Add(m_summary, 0, wxEXPAND | wxALL, 6);
        m_messages = new wxStaticText(this, wxID_ANY, wxString());
        m_messages->SetForegroundColour(wxColour(160, 32, 0));
        sizer->Add(m_messages, 0, wxEXPAND | wxALL, 6);
        SetSizer(sizer);
        BuildPages();
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { Guard("OnAddFeed", [&] { AddFeed(); }); e.Skip(false); },
             kAddFeed);
        Bind(wxEVT_BUTTON,
             [this](wxCommandEvent& e) { Guard("OnRemoveFeed", [&] { RemoveFeed(); }); e.Skip(false); }, kRemoveFeed);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Guard("OnCalculateBlend", [&] { CalculateBlend(); }); },
             kCalculateBlend);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Guard("OnComment", [&] { EditComment(); }); }, kComment);
        Bind(wxEVT_BUTTON,
             [this](wxCommandEvent& e) { Guard("OnAnalysisChanged", [&] { AnalysisChanged(); }); e.Skip(false); },
             kAnalysisChanged);
        UpdateSummary();
    }

    void UpdateUnits(bool showValues) override
    {
        for (WaterAnalysisPanel* p : m_pages)
            p->UpdateUnits(showValues);
        UpdateSummary();
        Layout();
    }

    void Localize() override
    {
        m_add->SetLabel(wxGetTranslation("Add feed"));
        m_remove->SetLabel(wxGetTranslation("Remove feed"));
        m_blend->SetLabel(wxGetTranslation("Calculate blend"));
        m_comment->SetLabel(wxGetTranslation("Comment"));
        for (std::size_t i = 0; i < m_pages.size(); ++i)
        {
            m_notebook->SetPageText(i, PageTitle(static_cast<int>(i)));
            m_pages[i]->Localize();
        }
        UpdateSummary();
        Layout();
    }

    void TransferDetailsToWindow() override
    {
        for (WaterAnalysisPanel* p : m_pages)
            p->TransferDetailsToWindow();
        UpdateSummary();
    }

    // Before the user moves on: the water the plant takes in must be within the rated
    // temperatures and hold ions at all.
    bool Validate() override
    {
        bool ok = true;
        gui_utils::GuardHandler("Water analysis", [&] {
            for (WaterAnalysisPanel* p : m_pages)
                p->TransferDetailsFromWindow();
            const DetailData range = Settings::GetSetting("VE", "temp.init", "-", "-", "-");
            const double t = Water("liquid/temp");
            if (range.IsOk() && (t < range.GetMinValue() || t > range.GetMaxValue()))
            {
                gui_utils::ShowMessage(wxGetTranslation("Raw feed water temperature is out of range.\n\nPlease "
                                                        "adjust the temperature."),
                                       wxGetTranslation("Water analysis"), wxOK | wxICON_ERROR, this);
                ok = false;
                return;
            }
            if (Water("liquid/sum.c.meql") <= 0.0 && Water("liquid/sum.a.meql") <= 0.0)
            {
                gui_utils::ShowMessage(wxGetTranslation("No ion concentrations were entered.\n\nPlease specify ion "
                                                        "concentrations."),
                                       wxGetTranslation("Water analysis"), wxOK | wxICON_ERROR, this);
                ok = false;
            }
        });
        return ok;
    }

    // The liquid whose analysis the selected tab shows (0: the blend).
    int SelectedLiquid() const
    {
        const int selected = m_notebook->GetSelection();
        if (selected < 0 || selected >= static_cast<int>(m_liquids.size()))
            return m_liquids.empty() ? 1 : m_liquids.front();
        return m_liquids[static_cast<std::size_t>(selected)];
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
        // A stored count outside 1 to 3 (a damaged or foreign project) names feeds the project
        // does not have and no calculation could read: it is taken as the nearest count allowed.
        if (DetailData* count = m_project->FindDetail("arrangement/feed.count"); count &&
            count->GetLongValue() != FeedCount())
            count->SetValue(static_cast<long>(FeedCount()));
        m_notebook->DeleteAllPages();
        m_pages.clear();
        m_liquids.clear();
        const int feeds = FeedCount();
        for (int i = 1; i <= feeds; ++i)
            AddPage(i, i == 1 ? 1 : 1 | 8);
        if (feeds > 1)
            AddPage(0, 9);
        m_remove->Enable(feeds > 1);
        m_add->Enable(feeds < kMaxFeeds);
        m_blend->Enable(feeds > 1);
    }

    // Each analysis in a scrolled frame: the panel keeps its natural size in a narrow window
    // and the rest is reached by scrolling.
    void AddPage(int liquid, int options)
    {
        auto* frame = new wxScrolledWindow(m_notebook, wxID_ANY);
        auto* page = new WaterAnalysisPanel(m_project, liquid, options, frame, m_help);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 0, wxALL, 0);
        frame->SetSizer(sizer);
        frame->SetScrollRate(10, 10);
        frame->FitInside();
        m_pages.push_back(page);
        m_liquids.push_back(liquid);
        m_notebook->AddPage(frame, PageTitle(static_cast<int>(m_pages.size()) - 1));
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
        Recalculate();
        TransferDetailsToWindow();
    }

    // The comment of the shown water: the dialog starts from the stored text, and only a saved
    // dialog changes it.
    void EditComment()
    {
        DetailData* comment = m_project->FindLiquidDetail("liquid/comments", SelectedLiquid());
        if (!comment)
        {
            gui_utils::ReportHandlerError("Water analysis",
                                          wxGetTranslation("The water has no comment in this project."));
            return;
        }
        CommentEntryDialog dialog(this, wxID_ANY, wxGetTranslation("Comment"));
        dialog.SetComment(comment->GetStringValue());
        if (gui_utils::ShowModal(dialog) != wxID_SAVE)
            return;
        if (dialog.GetComment() == comment->GetStringValue())
            return;
        comment->SetValue(dialog.GetComment());
        Changed();
    }

    // The water the plant takes in (liquid 0) is mixed from the feeds as they are now, and the
    // feeds show what the calculation made of them (salinity, calculated CO2): the page, the
    // design and the printout then read one water.
    void AnalysisChanged()
    {
        if (DetailData* blend = m_project->FindDetail("arrangement/calculate.blend"))
            blend->SetValue(true);
        m_project->CalculateFeed();
        m_project->SetStatus(1);
        Changed();
        for (WaterAnalysisPanel* p : m_pages)
            p->TransferDetailsToWindow();
        UpdateSummary();
        // The page's messages say whether the line can be calculated with the water as it is
        // now (a line without its flow cannot): no box for it.
        Recalculate();
    }

    void Recalculate()
    {
        // A line not yet complete (no flow entered) cannot be calculated: the page says so and
        // the user goes on entering the water.
        try
        {
            m_project->CalculateDesign();
            m_calculationError.clear();
        }
        catch (const std::exception& e)
        {
            m_calculationError = wxString::FromUTF8(e.what());
        }
        UpdateSummary();
    }

    void Changed()
    {
        m_project->SetChanged(true);
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    }

    double Water(const char* key) const
    {
        const DetailData* d = m_project->FindLiquidDetail(key, 0);
        return d ? d->GetDoubleValue() : 0.0;
    }

    // What the plant takes in, in the loads the exchangers see: total cations, strong-acid
    // anions, carbon dioxide and silica of the blend (liquid 0).
    void UpdateSummary()
    {
        const std::string system = m_project->GetUnitSystemDisplay().utf8_string();
        auto shown = [&](double meql) {
            return wxString::Format("%.3f %s", UnitSystemManager::FromISO("meq/l", system, meql),
                                    wxString::FromUTF8(UnitSystemManager::GetUnit("meq/l", system, false)));
        };
        const double cations = Water("liquid/ca.meql") + Water("liquid/mg.meql") + Water("liquid/na.meql") +
                               Water("liquid/k.meql") + Water("liquid/nh4.meql");
        const double fma = Water("liquid/cl.meql") + Water("liquid/so4.meql") + Water("liquid/no3.meql");
        wxString text = wxGetTranslation("Water entering the plant") + ":\n" + wxGetTranslation("Total cations") +
                        " " + shown(cations) + ",  " + wxGetTranslation("Strong-acid anions") + " " + shown(fma) +
                        ",  " + wxGetTranslation("Alkalinity") + " " + shown(Water("liquid/hco3.meql")) + ",  " +
                        wxGetTranslation("Silica") + " " + shown(Water("liquid/sio2.meql"));
        m_summary->SetLabel(text);
        wxString messages;
        if (!m_calculationError.empty())
            messages = wxGetTranslation("The line could not be calculated:") + " " + m_calculationError + "\n";
        for (const std::string& m : m_project->GetPageMessages(VEG_WATER_ANALYSIS))
            messages += wxGetTranslation(wxString::FromUTF8(m)) + "\n";
        messages.Trim();
        m_messages->SetLabel(messages);
        Layout();
    }

    VEBaseProject* m_project;
    const VTHelpFileProvider& m_help;
    wxNotebook* m_notebook = nullptr;
    wxButton *m_add = nullptr, *m_remove = nullptr, *m_blend = nullptr, *m_comment = nullptr;
    wxStaticText* m_summary = nullptr;
    wxStaticText* m_messages = nullptr;
    std::vector<WaterAnalysisPanel*> m_pages;
    std::vector<int> m_liquids;
    wxString m_calculationError;
};

} // namespace

wxWindow* CreateAnalysisPage(VEBaseProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    return new VEAnalysisPanel(project, parent, help);
}

} // namespace iex::ve
