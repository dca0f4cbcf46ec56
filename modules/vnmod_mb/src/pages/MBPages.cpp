// The pages of the mixed-bed module: the feed water, the design kind with flow and run time, the
// resins and regeneration, the filter, the regeneration programme, the costs and the plant
// drawing. The number pages are detail pages bound to the project; every accepted edit runs the
// project's design calculation and shows what it wrote back.
#include "MBPages.h"

#include <vngui/panels/PageFrame.h>

#include <vngui/controls/VtStaticText.h>

#include <wx/stattext.h>
#include "MBRegParmPanel.h"
#include "MBFilterPanel.h"
#include "MBPageModule.h"

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBModule.h>

#include <vngui/iex/vtResinChoice.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vngui/iex/StackedLabel.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vngui/feed/WaterLibDialog.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/iex/VtWasteWaterAndComposition.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/BlockRowSizer.h>
#include <vngui/controls/FieldText.h>

#include <vncore/NumberConverter.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/wrapsizer.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>
#include <wx/utils.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <set>
#include <array>
#include <map>
#include <string>
#include <cmath>
#include <tuple>

namespace iex::mb
{

namespace
{
// ---- detail pages ---------------------------------------------------------------------------

// The design kind: three buttons and nothing else (the plant's flow and run time are given
// with the resins and on the filter page).
class MBArrangementPanel : public DetailPage
{
public:
    MBArrangementPanel(MBProject* project, wxWindow* parent) : DetailPage(project, parent, 2, MBPageModule(), {})
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        // The choice stands on a panel in a sunken scrolled window of its own, scrolled a pixel
        // at a time.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        wxScrolledWindow* scrolled = nullptr;
        wxPanel* content = NewScrolledFrame(scrolled, 1);
        auto* contentSizer = new wxBoxSizer(wxVERTICAL);
        content->SetSizer(contentSizer);
        auto* kindBox = NewBox(content, "Design selection");
        for (std::size_t i = 0; i < std::size(kKinds); ++i)
        {
            // Siblings without a group style: the three make one group.
            // Bold from the start: a font given to a button already made is styled and measured again.
            auto* button = new wxRadioButton;
            field_text::BeginBold(button, *kindBox->GetStaticBox());
            button->Create(kindBox->GetStaticBox(), wxID_ANY, wxGetTranslation(kKindLabels[i]));
            button->SetName(wxString("kind.") + kKinds[i]);
            field_text::EndBold(button);
            // The new kind is laid out once the toolkit has finished with the click: the
            // change is queued, and dropped with the page if it goes first or its window is
            // closing (a closed window's project is not changed behind the user's back).
            button->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent& event) {
                CallAfter([this, i] {
                    if (IsClosing())
                        return;
                    gui_utils::GuardHandler("MBArrangementPanel::OnKindChosen", [&] { ChangeKind(kKinds[i]); });
                });
                event.Skip();
            });
            kindBox->Add(button, 0, wxALL, 5);
            m_kinds.push_back(button);
        }
        contentSizer->Add(kindBox, 0, wxEXPAND, 0);
        sizer->Add(scrolled, 1, wxEXPAND | wxALL, 3);
        SetSizer(sizer);
        SetScrollRate(1, 1);
    }

    // Whenever the page shows the project's details, the buttons show its kind.
    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        ShowKind();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (std::size_t i = 0; i < m_kinds.size(); ++i)
            field_text::RelabelBox(m_kinds[i], wxGetTranslation(kKindLabels[i]));
    }
    // The page shows no module messages.
    void DoSendVisualizeMessageEvent() override {}

private:
    static constexpr const char* kKinds[] = {"MB", "RTUMB", "MBCHECK"};
    static constexpr const char* kKindLabels[] = {"Mixed bed", "Ready to use mixed bed", "Mixed bed check"};

    // The page, or the window it stands in, is on its way out.
    bool IsClosing()
    {
        wxWindow* top = wxGetTopLevelParent(this);
        return IsBeingDeleted() || (top && wxTheApp && wxTheApp->IsScheduledForDestruction(top));
    }
    // A stored kind the module does not know checks no button where the toolkit lets a group
    // have none checked (GTK keeps the last one checked).
    void ShowKind()
    {
        for (std::size_t i = 0; i < m_kinds.size(); ++i)
            m_kinds[i]->SetValue(ProjectAs<MBProject>()->GetArrangementType() == kKinds[i]);
    }
    // The kind already set is kept as it is: laying it out anew would throw away the resins and
    // factors entered for it.
    void ChangeKind(const char* kind)
    {
        if (ProjectAs<MBProject>()->GetArrangementType() == kind)
            return;
        TransferDataFromWindow();
        ProjectAs<MBProject>()->Detail("arrangement/type").SetValue(wxString(kind));
        ProjectAs<MBProject>()->ChangeArrangement();
        ProjectAs<MBProject>()->SetChanged(true);
        // Another kind is another design, calculated by the later pages from the kind's
        // defaults; this page runs none.
        ProjectAs<MBProject>()->ResetStatus(2);
        ProjectAs<MBProject>()->SetStatus(2);
        SendChangeEvent();
        DoTransferDetailsToWindows();
    }

    std::vector<wxRadioButton*> m_kinds;
};

// The regeneration programme of both resins: the order of the two regenerations, a table of the
// phases of the bed (velocity, flow, time, volume; the engineer's inputs editable) and one of each
// resin's regenerant, with the totals of the programme.
// ---- Cost calculations and plant overview: the shared ion-exchange pages ------------------------

class MBCostsPanel : public iex::IEXCostsPage
{
public:
    MBCostsPanel(MBProject* project, wxWindow* parent)
        : IEXCostsPage(project, parent, project->PageStatus(6),
                       [project] { return project->GetPageMessages(MBG_COSTS); }),
          m_mb(project)
    {
        Build(parent);
    }

    void CheckProjectArrangement() override
    {
        AddMixedBedResins();
        m_hasInertResin1 = m_mb->GetDouble("compartment/vol.inert", 1, 1, 1) != 0.0;
    }

protected:
    // Opening the page raises the status to the page's; a cost entry leaves it where it is.
    void DoResetProjectStatus() override {}
    // The bed's inert layer, which the bed's capital cost prices, is kept with its compartment:
    // the row shows the volume that is priced.
    DetailData* InertVolumeDetail(int k) const override
    {
        return k == 0 ? m_mb->FindDetail("compartment/vol.inert", 1, 1, 1) : nullptr;
    }

private:
    MBProject* m_mb;
};

} // namespace

VtWasteWaterAndComposition* CreateMixedBedWasteWater(MBProject* project, wxWindow* parent, int id, int netStep)
{
    const wxString group = netStep > 0 ? "step/" : "project/";
    return new VtWasteWaterAndComposition(
        project, parent,
        {{"Cation / Anion", project->FindDetail(group + "wnetto", netStep), project->FindDetail(group + "qnetto", netStep)}},
        "Waste water and neutralisation", 1, TWO_REGENERANTS, id);
}

wxStaticText* NewSequenceLabel(wxWindow* parent, bool bold)
{
    if (bold)
        return NewStaticTextInFont(parent, wxID_STATIC, VtStaticText::BoldFontOn(*parent));
    return new wxStaticText(parent, wxID_STATIC, wxString());
}

wxStaticText* AddTableLabel(wxWindow* parent, wxSizer* sizer, int id, const wxString& text, int flags,
                            const wxFont& font)
{
    const long style = flags & wxALIGN_RIGHT ? wxALIGN_RIGHT : 0;
    wxStaticText* label = nullptr;
    if (font.IsOk())
    {
        label = new wxStaticText;
        label->wxWindowBase::SetFont(font);
        label->Create(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
    }
    else
        label = new wxStaticText(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
    label->SetLabel(text);
    if (font.IsOk() && font.GetUnderlined())
        field_text::ShowUnderlined(label);
    // A box aligns its items across its direction only; the text keeps its alignment as style.
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (box && box->GetOrientation() == wxVERTICAL)
        flags &= ~wxALIGN_CENTER_VERTICAL;
    else if (box)
        flags &= ~(wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL);
    sizer->Add(label, 0, wxALL | flags, 3);
    return label;
}

VtPanel* CreateMixedBedResinsPage(MBProject* project, wxWindow* parent, LeadingResinColumn lead, const wxSize& size,
                                  long style)
{
    return DetailPageWrapper::Wrap(
        parent,
        [&](DetailPageWrapper* wrapper) -> ModulePanelBase*
        { return WithFrame(new MBRegParmPanel(project, wrapper, MBRegParmPanel::Layout::Design, std::move(lead)), size, style); });
}

VtPanel* CreateMixedBedSequence(MBProject* project, wxWindow* parent, std::function<void()> onReset,
                                std::optional<bool> firstOpening)
{
    return project->GetArrangementType() == "RTUMB" ? nullptr
                                                    : NewSequencePage(project, parent, true, std::move(onReset), firstOpening);
}

VtPanel* CreateMixedBedPage(int index, MBProject* project, const IPaths& paths, wxWindow* parent,
                            const VTHelpFileProvider& help)
{
    if (index == 0)
        return WithFrame(CreateMixedBedAnalysisPage(project, parent, help), kPageStartSize, kFramedPageStyle);
    if (index == 1)
    {
        // The arrangement page takes its size from its contents: only its style is set.
        return DetailPageWrapper::Wrap(
            parent,
            [&](DetailPageWrapper* wrapper) -> ModulePanelBase*
            { return WithStyle(new MBArrangementPanel(project, wrapper), kResizablePageStyle); });
    }
    if (index < 0)
        return nullptr;
    auto factory = MakeProcessPanelFactory(project->GetArrangementType());
    const auto& names = factory->GetPageNames();
    if (static_cast<std::size_t>(index - 2) >= names.size())
        return nullptr;
    return factory->CreatePanel(names[index - 2], project, paths, parent);
}

namespace
{
VtPanel* NotForThisKind(MBProject* project, wxWindow* parent)
{
    return new PanelNotExist(project, parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0x80040);
}
} // namespace

MBProcessPanelFactory::MBProcessPanelFactory()
    : m_pages{"Resins and regenerants", "Filter dimensioning", "Regeneration sequence", "Cost calculations",
              "Plant overview"}
{
}

int MBProcessPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* MBProcessPanelFactory::CreatePlantOverview(MBProject* project, const IPaths& paths, wxWindow* parent) const
{
    // The bed's drawings one above the other; its messages are sent again when they are reset.
    return AsViewInWrapper(DetailPageWrapper::Wrap<iex::IEXPlantOverviewPage>(
        parent, project, wxString::FromUTF8(paths.GetDataPath()), project->PageStatus(7), wxVERTICAL,
        [project] { return project->GetPageMessages(MBG_PLANT_OVERVIEW); }, true));
}

namespace
{
// The process pages of a regenerated bed, designed anew or checked: they differ only in the
// layout of the resins page. Null for an index outside the list.
VtPanel* RegeneratedBedPage(int index, MBRegParmPanel::Layout layout, MBProject* project, wxWindow* parent)
{
    switch (index)
    {
    case 0:
        return DetailPageWrapper::Wrap<MBRegParmPanel>(parent, project, layout);
    case 1:
        return DetailPageWrapper::Wrap<MBFilterPanel>(parent, project);
    case 2:
        return NewSequencePage(project, parent, false, {}, {},
                               [](ModulePanelBase* page)
                               { WithFrame(page, kPageStartSize, kSequencePageStyle); });
    case 3:
        return new MBCostsPanel(project, parent);
    default:
        return nullptr;
    }
}
} // namespace

VtPanel* MBProcessPanelFactoryStandard::CreatePanel(const wxString& name, MBProject* project,
                                                    const IPaths& paths, wxWindow* parent)
{
    if (!project)
        return nullptr;
    const int index = FindPage(name);
    if (index == 4)
        return CreatePlantOverview(project, paths, parent);
    return RegeneratedBedPage(index, MBRegParmPanel::Layout::Design, project, parent);
}

VtPanel* MBProcessPanelFactoryCheck::CreatePanel(const wxString& name, MBProject* project, const IPaths& paths,
                                                 wxWindow* parent)
{
    if (!project)
        return nullptr;
    const int index = FindPage(name);
    if (index == 4)
        return CreatePlantOverview(project, paths, parent);
    if (index < 0)
        return NotForThisKind(project, parent);
    return RegeneratedBedPage(index, MBRegParmPanel::Layout::Check, project, parent);
}

VtPanel* MBProcessPanelFactoryRTU::CreatePanel(const wxString& name, MBProject* project, const IPaths& paths,
                                               wxWindow* parent)
{
    if (!project)
        return nullptr;
    // The unit's own resins and filter pages start at the sizes and with the styles of its page
    // table, as the sequence page of the other kinds does.
    switch (FindPage(name))
    {
    case 0:
        return DetailPageWrapper::Wrap(parent,
                                       [&](DetailPageWrapper* wrapper) -> ModulePanelBase*
                                       {
                                           return WithFrame(new MBRegParmPanel(project, wrapper,
                                                                               MBRegParmPanel::Layout::ReadyToUse),
                                                            wxSize(342, 243), 0x80040);
                                       });
    case 1:
        return DetailPageWrapper::Wrap(parent,
                                       [&](DetailPageWrapper* wrapper) -> ModulePanelBase* {
                                           return WithFrame(new MBFilterPanel(project, wrapper), wxSize(399, 300),
                                                            0x80020);
                                       });
    case 4:
        return CreatePlantOverview(project, paths, parent);
    default:
        // A ready-to-use unit is regenerated elsewhere and costs nothing here: its tree still
        // lists the sequence and cost pages, which then say that they do not exist for this kind.
        return NotForThisKind(project, parent);
    }
}

std::unique_ptr<MBProcessPanelFactory> MakeProcessPanelFactory(const wxString& arrangementType)
{
    if (arrangementType == "RTUMB")
        return std::make_unique<MBProcessPanelFactoryRTU>();
    if (arrangementType == "MBCHECK")
        return std::make_unique<MBProcessPanelFactoryCheck>();
    return std::make_unique<MBProcessPanelFactoryStandard>();
}

} // namespace iex::mb
