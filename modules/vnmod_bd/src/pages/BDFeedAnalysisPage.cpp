// The feed page of the basic design: the feed as a composition of compounds or by its organic
// load, and a remark kept with it.
#include "BDPages.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/feed/FeedCompositionPanelController.h>
#include <vngui/feed/FeedMediumBox.h>
#include <vngui/feed/OrganicsInputPanel.h>

#include <vncommon/messages/BDMessages.h>

#include <wx/wupdlock.h>

namespace bd
{

namespace
{

const std::vector<std::pair<wxString, wxString>> kFeedModes = {{"INPUT_FULL", wxTRANSLATE("Free composition")},
                                                               {"INPUT_ORGANICS", wxTRANSLATE("Organics")}};

class FeedAnalysisPage : public DetailPage
{
public:
    FeedAnalysisPage(BDProject* project, wxWindow* parent) : DetailPage(project, parent, 1, BDPageModule(), BD_MSGGROUP_FEED_ANALYSIS)
    {
        SetName(wxString()); // the page's window has no name
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        // How the feed is described: by its compounds or by its organic load.
        auto* modes = new VtStaticBoxSizer(wxHORIZONTAL, this, wxTRANSLATE("Input mode"));
        AddLocalizeableCtrl(modes);
        m_mode = std::make_unique<VtRadioButtonGroupT<wxString>>(ProjectAs<BDProject>()->FindDetail("project/feed.input.mode"));
        m_mode->AddButtons({{kFeedModes[0].second, kFeedModes[0].first, this, modes, wxSizerFlags(0), wxID_ANY},
                            {kFeedModes[1].second, kFeedModes[1].first, this, modes, wxSizerFlags(0), wxID_ANY}});
        for (auto* button : m_mode->GetButtons())
        {
            button->SetName(button->GetButtonValue());
            BindControlToOnFieldUpdate(button, vtCHANGE_EVENT);
        }
        AddToDetailContainerWindows(m_mode.get());
        AddLocalizeableCtrl(m_mode.get());
        top->Add(modes, 0, wxEXPAND | wxALL, 5);
        AddCompositionPanel(top);
        // A free-text remark kept with the composition.
        auto* remarks = new VtStaticBoxSizer(wxHORIZONTAL, this, wxTRANSLATE("Remarks"));
        AddLocalizeableCtrl(remarks);
        // The remark field writes its detail itself whenever the page takes its windows' values.
        // A project without the detail (an older or imported file) still opens the page: its
        // field is shown but keeps nothing.
        if (DetailData* detail = ProjectAs<BDProject>()->FindDetail("feedcomposition/remarks"))
        {
            ValidatedTextCtrlConfig config;
            config.parent = this;
            config.style = wxTE_MULTILINE;
            config.detail = detail;
            auto* remarksField = new VtValidatedTextCtrl(config);
            m_remarks = remarksField;
            BindControlToOnFieldUpdate(remarksField, wxEVT_TEXT_ENTER);
            AddToDetailContainerWindows(remarksField);
            AddLocalizeableCtrl(remarksField);
        }
        else
            m_remarks = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        m_remarks->SetName("feedcomposition/remarks");
        m_remarks->SetHint(wxGetTranslation("Remarks"));
        // Below the composition, across the page, 300 pixels high; the page scrolls to it.
        m_remarks->SetMinSize(wxSize(-1, FromDIP(300)));
        // A multi-line field has no Enter of its own: the remark is taken when the field is left.
        m_remarks->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            event.Skip();
            const DetailData* detail = ProjectAs<BDProject>()->FindDetail("feedcomposition/remarks");
            if (detail && m_remarks->GetValue() != detail->GetStringValue())
            {
                wxCommandEvent update(wxEVT_TEXT_ENTER, m_remarks->GetId());
                OnFieldUpdate(update);
            }
        });
        remarks->Add(m_remarks, 1, wxEXPAND | wxALL, 3);
        top->Add(remarks, 0, wxEXPAND | wxALL, 5);
        SetScrollRate(1, 1);
        SetSizer(top);
        // The page opens with the messages of a design of the feed as it stands.
        CalculateDesign();
    }

    void DoPrepare() override { ShowFeedInput(); }

    // A change of the input mode or of the remark shows the panel of the mode; the design is
    // calculated when the page opens and by the pages that show its results, never here.
    void DoUpdateValues() override
    {
        // Each panel keeps its own copy of the feed medium and stores it when shown: the one
        // about to be shown takes what the other stored.
        if (m_compositionController)
            m_compositionController->TakeStoredValues();
        if (m_organics && m_organicsController)
            m_organics->SetMedium(static_cast<Project*>(ProjectAs<BDProject>())->LoadFeedMediumFromDetails());
        // The regenerant offered for the new mode is taken by the plant page when it opens.
        ShowFeedInput();
    }

    // Setting the remark's text clears a multi-line field's hint on this toolkit: an empty
    // remark shows it again after every transfer.
    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        ShowRemarksHint();
    }

    void ShowRemarksHint()
    {
        if (m_remarks && m_remarks->IsEmpty())
            m_remarks->SetHint(wxGetTranslation("Remarks"));
    }

    // A feed without any load is allowed but asked about, since a design for it is meaningless.
    bool Validate() override
    {
        const wxString mode = ProjectAs<BDProject>()->GetText("project/feed.input.mode");
        if (mode == "INPUT_FULL" && !(ProjectAs<BDProject>()->GetDouble("feedcomposition/conc.meql") > 0.0))
            return Ask("The ion concentration is zero. Do you want to continue anyway?");
        if (mode == "INPUT_ORGANICS" && !(ProjectAs<BDProject>()->GetDouble("feedcomposition/organics.value") > 0.0))
            return Ask("The TOC concentration is zero. Do you want to continue anyway?");
        return true;
    }

    bool Ask(const char* question)
    {
        return gui_utils::ShowMessage(wxGetTranslation(question), wxGetTranslation("Warning"), wxYES_NO, this) == wxYES;
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        ShowRemarksHint();
        // The composition's unit labels are named in the page's display unit system.
        if (m_composition)
            m_composition->Localize(GetCurrentDisplayUnitSystem());
        if (m_organics)
            m_organics->Localize(GetCurrentDisplayUnitSystem());
    }

private:
    // The feed as a solution of compounds: the shared feed-composition page with its controller.
    // Edits are stored by the controllers; the pages that show the design calculate it.
    void AddCompositionPanel(wxSizer* top)
    {
        // The two inputs stand in a panel of their own that does not scroll: the page, scrolled,
        // would move the hidden one with the rest, and the toolkit refuses to move a hidden window.
        m_inputs = new wxPanel(this, wxID_ANY);
        auto* inputs = new wxBoxSizer(wxVERTICAL);
        m_inputs->SetSizer(inputs);
        top->Add(m_inputs, 1, wxEXPAND);
        m_composition = new FeedCompositionPanel(m_inputs, wxID_ANY, GetStatusBar());
        // Tall enough for the compound list and the feed table below it: the page scrolls
        // rather than squeezing the table away. (The panel scrolls itself, so the best height the
        // toolkit gives it is that of its scroll bar alone, never more than this.)
        m_composition->SetMinSize(wxSize(-1, FromDIP(860)));
        MarkMediumTemperatureOutsideItsRange(m_composition);
        inputs->Add(m_composition, 1, wxEXPAND);
        // A stored composition that cannot be read leaves the page usable without it.
        gui_utils::GuardHandler("FeedAnalysisPage::AddCompositionPanel", [this] {
            m_compositionController = std::make_unique<FeedCompositionPanelController>(
                ProjectAs<BDProject>(), std::make_unique<FeedComposition>(), m_composition);
        });

        // A feed given by its organic load instead.
        m_organics = new OrganicsInputPanel(&ProjectAs<BDProject>()->Detail("feedcomposition/organics.inputtype"),
                                            &ProjectAs<BDProject>()->Detail("feedcomposition/organics.value"), m_inputs,
                                            GetStatusBar());
        MarkMediumTemperatureOutsideItsRange(m_organics);
        inputs->Add(m_organics, 1, wxEXPAND);
        gui_utils::GuardHandler("FeedAnalysisPage::AddCompositionPanel", [this] {
            m_organicsController = std::make_unique<OrganicsInputPanelController>(ProjectAs<BDProject>(), m_organics);
        });
        // Hiding the organics panel stores its completed medium; the composition shown instead
        // then shows that medium too, not the one it took before. Bound after the controller, so
        // it runs first: the composition takes the medium once the controller has stored it.
        m_organics->Bind(vtORGANICSMEDIUMCHANGED_EVENT, [this](wxCommandEvent& event) {
            event.Skip();
            if (!m_organics->IsShown())
                CallAfter([this] {
                    if (m_compositionController)
                        m_compositionController->TakeStoredValues();
                });
        });
        // Only the panel of the mode is shown: the page is laid out whole once it has its sizer
        // (laying out the inputs here would size every control of the composition for the
        // inputs panel's small first size, and again at once for the page).
        ShowPanelOfMode();
    }

    // A medium box shows the feed temperature as stored: one outside the medium's range is
    // coloured there, not shown as the end of the range (which the box would then hand back as
    // the feed's temperature on the next entry in it). A temperature typed outside still becomes
    // the end it passes. Set before the box is first given the medium.
    static void MarkMediumTemperatureOutsideItsRange(wxWindow* root)
    {
        if (auto* box = dynamic_cast<FeedMediumBox*>(root))
        {
            if (wxWindow* field = box->FindWindow(FeedMediumBox::ID_TEMPERATURE))
                if (auto* validator = dynamic_cast<Validator*>(field->GetValidator()))
                    validator->SetFlags((validator->GetFlags() & ~Validator::Clamp) | Validator::ClampTyped);
            return;
        }
        for (wxWindow* child : root->GetChildren())
            MarkMediumTemperatureOutsideItsRange(child);
    }

    // The panel of the feed input mode; an unknown mode leaves both as they are.
    void ShowFeedInput()
    {
        if (!NeedsOtherPanel())
            return;
        wxWindowUpdateLocker freeze(this);
        ShowPanelOfMode();
        m_inputs->Layout();
        Layout();
    }

    // Whether the panel shown is not the one of the stored mode (false for an unknown mode).
    bool NeedsOtherPanel()
    {
        const wxString mode = ProjectAs<BDProject>()->GetText("project/feed.input.mode");
        if (mode != "INPUT_FULL" && mode != "INPUT_ORGANICS")
            return false;
        const bool organics = mode == "INPUT_ORGANICS";
        return m_composition->IsShown() == organics || m_organics->IsShown() != organics;
    }

    // Shows the panel of the stored mode and hides the other (an unknown mode changes nothing).
    void ShowPanelOfMode()
    {
        if (!NeedsOtherPanel())
            return;
        const bool organics = ProjectAs<BDProject>()->GetText("project/feed.input.mode") == "INPUT_ORGANICS";
        m_composition->Show(!organics);
        m_organics->Show(organics);
    }

    std::unique_ptr<VtRadioButtonGroupT<wxString>> m_mode;
    wxTextCtrl* m_remarks = nullptr;
    wxPanel* m_inputs = nullptr;
    FeedCompositionPanel* m_composition = nullptr;
    std::unique_ptr<FeedCompositionPanelController> m_compositionController;
    OrganicsInputPanel* m_organics = nullptr;
    std::unique_ptr<OrganicsInputPanelController> m_organicsController;
};

} // namespace

ModulePanelBase* CreateFeedAnalysisPage(BDProject* project, wxWindow* parent)
{
    return new FeedAnalysisPage(project, parent);
}

} // namespace bd
