// "Water analysis": up to three feed analyses and, with more than one feed, their blend.
#include "SDPageBase.h"

#include <vngui/CommentEntryDialog.h>
#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/WaterAnalysisPanel.h>
#include <vngui/WaterAnalysisSummaryPanel.h>
#include <vngui/WaterClipboard.h>
#include <vngui/WaterLibDialog.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace iex::sd
{

namespace
{

constexpr int kAnalysisChanged = 11250;
constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;
constexpr int kCalculateBlend = 12102;
constexpr int kMaxFeeds = 3;
constexpr int kCopyWater = 6027;
constexpr int kPasteWater = 6028;
constexpr int kCountry = 6031;
constexpr int kSamplingDate = 6032;
constexpr int kComment = 6035;
constexpr int kPlace = 6039;

// Where and when a water was sampled and what the user noted about it: shown beside each
// analysis and kept in the liquid's own details.
struct SampleControls
{
    int liquid = 0;
    wxChoice* country = nullptr;
    wxTextCtrl* place = nullptr; // feeds only: a blend has no place of its own
    wxDatePickerCtrl* date = nullptr;
    wxButton* comment = nullptr;
};

// The characteristic quantities of one water as the softening engineer reads them, with the
// share of all monovalent cations named as such.
class SDWaterAnalysisSummaryPanel : public WaterAnalysisSummaryPanel
{
public:
    // Unattached, for creation by class name.
    SDWaterAnalysisSummaryPanel() {}
    SDWaterAnalysisSummaryPanel(SDProject* project, int liquid, wxWindow* parent)
        : WaterAnalysisSummaryPanel(project, liquid, parent, "(Na+K+NH4)/TSc:")
    {
    }

private:
    wxDECLARE_DYNAMIC_CLASS(SDWaterAnalysisSummaryPanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDWaterAnalysisSummaryPanel, wxPanel);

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
        for (SDWaterAnalysisSummaryPanel* p : m_summaries)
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
        for (SDWaterAnalysisSummaryPanel* p : m_summaries)
            p->Localize();
        UpdateMessages();
        Layout();
    }

    void TransferDetailsToWindow() override
    {
        for (WaterAnalysisPanel* p : m_pages)
            p->TransferDetailsToWindow();
        for (const SampleControls& c : m_samples)
            ShowSample(c);
        for (SDWaterAnalysisSummaryPanel* p : m_summaries)
            p->TransferDetailsToWindow();
    }

    bool Validate() override
    {
        for (WaterAnalysisPanel* p : m_pages)
            p->TransferDetailsFromWindow();
        for (const SampleControls& c : m_samples)
            TakePlace(c);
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
        m_samples.clear();
        m_summaries.clear();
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
        wxSizer* header = liquid > 0 ? FeedHeader(frame, liquid) : nullptr;
        if (header)
            sizer->Add(header, 0, wxALL, 3);
        sizer->Add(SampleRow(frame, liquid, header), 0, wxALL, 3);
        auto* page = new WaterAnalysisPanel(m_project, liquid, 0, frame, m_help);
        sizer->Add(page, 0, wxALL, 0);
        // The summary shows what the last calculation stored: showing the page changes nothing.
        m_summaries.push_back(new SDWaterAnalysisSummaryPanel(m_project, liquid, frame));
        sizer->Add(m_summaries.back(), 0, wxEXPAND | wxALL, 3);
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
        auto* type = new wxChoice(frame, wxID_ANY, wxDefaultPosition, wxSize(220, -1));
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

    wxString Text(const char* key, int liquid) const
    {
        const DetailData* d = m_project->FindLiquidDetail(key, liquid);
        return d ? d->GetStringValue() : wxString();
    }

    // Country, place (feeds), date of sampling, comment and, for feeds, the water clipboard
    // (beside the water library, on the feed's header).
    wxSizer* SampleRow(wxWindow* frame, int liquid, wxSizer* header)
    {
        SampleControls c;
        c.liquid = liquid;
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto label = [&](const char* text) {
            row->Add(new wxStaticText(frame, wxID_STATIC, wxGetTranslation(text)), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        };
        label("Country");
        c.country = new wxChoice(frame, kCountry, wxDefaultPosition, wxSize(160, -1));
        for (const auto& r : MasterDatabase::GetCountries())
            c.country->Append(wxGetTranslation(wxString::FromUTF8(r.name)),
                              new wxStringClientData(wxString::FromUTF8(r.cc2)));
        row->Add(c.country, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
        if (liquid > 0)
        {
            label("Place");
            c.place = new wxTextCtrl(frame, kPlace, wxString(), wxDefaultPosition, wxSize(150, -1), wxTE_PROCESS_ENTER);
            row->Add(c.place, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
        }
        label("Date of sampling");
        c.date = new wxDatePickerCtrl(frame, kSamplingDate, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_ALLOWNONE);
        row->Add(c.date, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
        c.comment = new wxButton(frame, kComment, wxString());
        row->Add(c.comment, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        if (header)
        {
            auto* copy = new wxButton(frame, kCopyWater, wxGetTranslation("Copy"));
            auto* paste = new wxButton(frame, kPasteWater, wxGetTranslation("Paste"));
            copy->SetToolTip(wxGetTranslation("Copy water analysis"));
            paste->SetToolTip(wxGetTranslation("Paste water analysis"));
            header->Add(copy, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
            header->Add(paste, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
            copy->Bind(wxEVT_BUTTON, [this, liquid](wxCommandEvent&) { Guard("OnCopyWater", [&] { CopyWater(liquid); }); });
            paste->Bind(wxEVT_BUTTON, [this, liquid](wxCommandEvent&) { Guard("OnPasteWater", [&] { PasteWater(liquid); }); });
            auto take = [this, c](wxEvent& e) {
                Guard("OnPlace", [&] { TakePlace(c); });
                e.Skip();
            };
            c.place->Bind(wxEVT_TEXT_ENTER, take);
            c.place->Bind(wxEVT_KILL_FOCUS, take);
        }
        c.country->Bind(wxEVT_CHOICE, [this, c](wxCommandEvent&) {
            Guard("OnCountrySelected", [&] {
                const int n = c.country->GetSelection();
                auto* code = n < 0 ? nullptr : dynamic_cast<wxStringClientData*>(c.country->GetClientObject(static_cast<unsigned>(n)));
                DetailData* d = m_project->FindLiquidDetail("liquid/country", c.liquid);
                if (!code || !d || d->GetStringValue() == code->GetData())
                    return;
                d->SetValue(code->GetData());
                Changed();
            });
        });
        c.date->Bind(wxEVT_DATE_CHANGED, [this, c](wxDateEvent& e) {
            Guard("OnSamplingDateChanged", [&] {
                if (DetailData* d = m_project->FindLiquidDetail("liquid/sampling.date", c.liquid))
                {
                    d->SetValue(e.GetDate());
                    Changed();
                }
            });
        });
        c.comment->Bind(wxEVT_BUTTON, [this, c](wxCommandEvent&) { Guard("OnEditComments", [&] { EditComment(c); }); });
        ShowSample(c);
        m_samples.push_back(c);
        return row;
    }

    void ShowSample(const SampleControls& c)
    {
        const wxString country = Text("liquid/country", c.liquid);
        c.country->SetSelection(wxNOT_FOUND);
        for (unsigned i = 0; i < c.country->GetCount(); ++i)
            if (auto* code = dynamic_cast<wxStringClientData*>(c.country->GetClientObject(i)); code && code->GetData() == country)
                c.country->SetSelection(static_cast<int>(i));
        if (c.place)
            c.place->ChangeValue(Text("liquid/place", c.liquid));
        const DetailData* date = m_project->FindLiquidDetail("liquid/sampling.date", c.liquid);
        const wxDateTime when = date ? date->GetDateValue() : wxDateTime();
        c.date->SetValue(when.IsValid() ? when : wxDefaultDateTime);
        c.comment->SetLabel(Text("liquid/comments", c.liquid).empty() ? wxGetTranslation("Add comment")
                                                                      : wxGetTranslation("Edit comment"));
    }

    void TakePlace(const SampleControls& c)
    {
        DetailData* d = c.place ? m_project->FindLiquidDetail("liquid/place", c.liquid) : nullptr;
        if (!d || d->GetStringValue() == c.place->GetValue())
            return;
        d->SetValue(c.place->GetValue());
        Changed();
    }

    void EditComment(const SampleControls& c)
    {
        DetailData* comments = m_project->FindLiquidDetail("liquid/comments", c.liquid);
        if (!comments)
            return;
        CommentEntryDialog dialog(this, wxID_ANY, wxGetTranslation("Edit comments"), c.comment->GetScreenPosition(),
                                  wxSize(225, 100));
        dialog.SetComment(comments->GetStringValue());
        if (gui_utils::ShowModal(dialog) == wxID_CANCEL)
            return;
        if (dialog.GetComment() != comments->GetStringValue())
        {
            comments->SetValue(dialog.GetComment());
            Changed();
        }
        ShowSample(c);
    }

    void CopyWater(int liquid)
    {
        Validate();
        WaterClipboard::PutLiquid(m_project->GetProjectData()->GetLiquid(liquid));
        gui_utils::ShowMessage(wxGetTranslation("Water analysis copied to Zuvuvuz clipboard."),
                       wxGetTranslation("Copy water analysis"), wxOK | wxICON_INFORMATION, this);
    }

    void PasteWater(int liquid)
    {
        if (!WaterClipboard::LiquidAvailable())
        {
            gui_utils::ShowMessage(wxGetTranslation("There is no water analysis in the clipboard."),
                           wxGetTranslation("Paste water analysis"), wxOK | wxICON_INFORMATION, this);
            return;
        }
        if (gui_utils::ShowMessage(wxGetTranslation("Do you really want to replace your water analysis?"),
                           wxGetTranslation("Paste water analysis"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                           this) != wxYES)
            return;
        // The feed keeps its own flow: the copied water brings its composition, not its share.
        DetailData* flow = m_project->FindLiquidDetail("liquid/flow.rate", liquid);
        const double keptFlow = flow ? flow->GetDoubleValue() : 0.0;
        WaterClipboard::GetLiquid(m_project->GetProjectData()->GetLiquid(liquid));
        if (flow)
            flow->SetValue(keptFlow);
        TransferDetailsToWindow();
        AnalysisChanged();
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
        for (int liquid = 1; liquid <= FeedCount(); ++liquid)
            m_project->CalculateSummary(liquid);
        m_project->SetMessagesAnalysis(0);
        for (SDWaterAnalysisSummaryPanel* p : m_summaries)
            p->TransferDetailsToWindow();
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
    std::vector<SampleControls> m_samples;
    std::vector<SDWaterAnalysisSummaryPanel*> m_summaries;
};

} // namespace

wxWindow* CreateAnalysisPage(SDProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    return new SDAnalysisPanel(project, parent, help);
}

} // namespace iex::sd
