// "Arrangement"; the other design pages have files of their own.
#include "SDPages.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/ChoiceSize.h>
#include <vngui/controls/FieldText.h>

#include <vncore/KeptMasterCatalogue.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/statbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <initializer_list>

namespace iex::sd
{

namespace
{

// ---- Arrangement --------------------------------------------------------------------------

class SDArrangePanel : public DetailPage
{
public:
    // Unattached, for creation by class name.
    SDArrangePanel() : DetailPage(SDEnteredChangesPageModule()) {}
    SDArrangePanel(SDProject* project, wxWindow* parent)
        : DetailPage(project, parent, 2, SDEnteredChangesPageModule(), SDG_RESINS), m_setUp(project)
    {
        // What the page's own controls send stops at the page: it handles them itself.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        Create();
        m_opening = LaidOut();
    }

    wxChoice* ProcessChoice(bool dealkalization) const { return dealkalization ? m_processD : m_processS; }
    wxCheckBox* StepBox(bool dealkalization) const { return dealkalization ? m_dealk : m_soft; }

protected:
    // An entry on the page (the CO2 after the decarbonator) sets the status back to this page's
    // level and keeps what the later pages were set up with: only a new arrangement, laid out
    // when the page is left, sets them up again.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    void DoCreateControls() override
    {
        if (m_firstOpening)
        {
            // A line laid out for the first time: nothing the later pages said of an earlier
            // arrangement holds any more; what the water analysis said stays.
            for (int group = SDG_RESINS; group <= SDG_REGENERATION_SEQUENCE; ++group)
                ProjectAs<SDProject>()->ResetMessageGroup(group);
            if (const DetailData co2 = ProjectAs<SDProject>()->GetSetting("co2nr.init"); co2.IsOk())
                ProjectAs<SDProject>()->Detail("arrangement/ds.co2after").SetValue(co2.GetDoubleValue());
        }
        auto* top = new wxBoxSizer(wxVERTICAL);
        const bool special = Text("arrangement/type") == "SP";
        // The line families' buttons are made bold from the start: a font given to a button
        // already made is styled and measured again.
        m_familyDS = new wxRadioButton;
        field_text::BeginBold(m_familyDS, *this);
        m_familyDS->Create(this, 10310, wxGetTranslation("Dealkalization / Softening"), wxDefaultPosition,
                           wxDefaultSize, wxRB_GROUP);
        field_text::EndBold(m_familyDS);
        m_familyDS->SetValue(!special);
        top->Add(m_familyDS, 0, wxALL, 5);
        // Made next to the line family's button so that the two form one group (the steps'
        // resin buttons, made in between on the page, would otherwise split them).
        m_familySP = new wxRadioButton;
        field_text::BeginBold(m_familySP, *this);
        m_familySP->Create(this, 10330, wxGetTranslation("Special softening (produced water)"));
        field_text::EndBold(m_familySP);
        m_familySP->SetValue(special);
        // The dealkalization step, the decarbonator and the softening step in one row, each step's
        // resin and process in a frame of its own. Where the page is too narrow for the three
        // (beside the project tree, with the longest process names shown whole) the softening
        // step wraps below the others instead of running off the page.
        auto* options = new wxWrapSizer(wxHORIZONTAL, 0);
        options->Add(StepColumn(10311, wxTRANSLATE("Dealkalization"), 10312, "WAC", "wac32", 10313, &m_dealk,
                                &m_processD, m_dealkParts),
                     0, wxEXPAND);
        auto* decarbonator = new wxBoxSizer(wxVERTICAL);
        m_decarb = new wxCheckBox(this, 10314, wxGetTranslation("Decarbonator"));
        m_downstream = new wxCheckBox(this, 10315, wxGetTranslation("downstream"));
        decarbonator->Add(m_decarb, 0, wxALL, 3);
        decarbonator->Add(m_downstream, 0, wxALL, 3);
        auto* co2 = new wxStaticBoxSizer(wxVERTICAL, this);
        m_co2Label = new wxStaticText(this, wxID_STATIC, wxGetTranslation("CO2 after decarbonator"));
        co2->Add(m_co2Label, 0, wxALL, 3);
        auto* co2Row = new wxBoxSizer(wxHORIZONTAL);
        // Any CO2 from 0 up: the water decides what remains, not a fixed ceiling; a typed
        // negative value is taken as 0.
        m_co2 = AddCell(this, co2Row, "arrangement/ds.co2after", -1, -1, -1, -1, true, 6, 0.0, 999999.0, -1,
                        Validator::MinCheck | Validator::ClampTyped, Significant);
        m_co2->SetMinSize(FromDIP(wxSize(77, -1)));
        m_co2Unit = AddUnitLabel(this, co2Row, "meq/l");
        co2->Add(co2Row, 0, wxALL, 3);
        decarbonator->Add(co2, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
        decarbonator->AddStretchSpacer();
        m_layered = new wxCheckBox(this, 10316, wxGetTranslation("Layered bed"), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT);
        decarbonator->Add(m_layered, 0, wxALL, 3);
        options->Add(decarbonator, 0, wxEXPAND);
        options->Add(StepColumn(10317, wxTRANSLATE("Softening"), 10318, "SAC", "sac32", 10319, &m_soft, &m_processS,
                                m_softParts),
                     0, wxEXPAND);
        // Indented under the family's button; the wrapping row takes the page's width.
        top->Add(options, 0, wxLEFT | wxEXPAND, 3 + 15);

        // Special softening of produced water: part of the page, kept hidden and refused on
        // leaving the page while the module does not calculate it.
        top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxALL | wxEXPAND, 5);
        m_familySP->Hide();
        m_familySP->Disable();
        top->Add(m_familySP, 0, wxALL, 5);
        m_specialPanel = new wxPanel(this, wxID_ANY);
        auto* spFrame = new wxStaticBoxSizer(wxVERTICAL, m_specialPanel);
        auto* sp = new wxGridBagSizer(0, 0);
        sp->SetEmptyCellSize(wxSize(10, 20));
        struct Config
        {
            int id;
            const char* label;
            int row, column;
            const char* picture; // the resins of the configuration, primary first
        };
        const Config configs[] = {{10331, "SAC", 0, 0, "sac32"},          {10332, "SAC - SAC", 0, 3, "sac-sac32"},
                                  {10335, "SAC - WAC", 1, 3, "sac-wac32"}, {10333, "WAC", 2, 0, "wac32"},
                                  {10334, "WAC - WAC", 2, 3, "wac-wac32"}};
        for (const Config& c : configs)
        {
            sp->Add(ResinPicture(m_specialPanel, c.picture), wxGBPosition(c.row, c.column));
            auto* button = new wxRadioButton(m_specialPanel, c.id, c.label, wxDefaultPosition, wxDefaultSize,
                                             c.id == 10331 ? wxRB_GROUP : 0);
            wxString config(c.label);
            config.Replace(" ", "");
            button->SetValue(Text("arrangement/sp.config") == config);
            sp->Add(button, wxGBPosition(c.row, c.column + 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        }
        sp->Add(2, 2, wxGBPosition(0, 2));
        sp->Add(new wxStaticLine(m_specialPanel, wxID_STATIC), wxGBPosition(3, 0), wxGBSpan(1, 5), wxEXPAND);
        m_primaryLabel = new wxStaticText(m_specialPanel, wxID_STATIC, wxGetTranslation("Primary") + ":");
        m_polisherLabel = new wxStaticText(m_specialPanel, wxID_STATIC, wxGetTranslation("Polisher") + ":");
        m_primary = new wxChoice(m_specialPanel, 10336);
        m_polisher = new wxChoice(m_specialPanel, 10337);
        for (wxChoice* choice : {m_primary, m_polisher})
            choice->SetBackgroundColour(wxColour(255, 248, 208));
        sp->Add(m_primaryLabel, wxGBPosition(4, 0), wxGBSpan(1, 2));
        sp->Add(m_polisherLabel, wxGBPosition(4, 3), wxGBSpan(1, 2));
        sp->Add(m_primary, wxGBPosition(5, 0), wxGBSpan(1, 2));
        sp->Add(m_polisher, wxGBPosition(5, 3), wxGBSpan(1, 2));
        // The primary step's resin is the configuration's first, the polisher's its second
        // (strong acid where there is none).
        FillSpecialProcesses(Text("arrangement/sp.config"), true);
        spFrame->Add(sp, 0, wxALL, 3);
        auto* spGrid = new wxFlexGridSizer(4, 0, 0);
        spGrid->Add(spFrame, 0, wxALL, 3);
        m_specialPanel->SetSizer(spGrid);
        m_specialPanel->Hide();
        auto* specialRow = new wxBoxSizer(wxHORIZONTAL);
        specialRow->Add(15, 5);
        specialRow->Add(m_specialPanel, 0);
        top->Add(specialRow, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);

        AddMessageArea(this, top);
        SetSizer(top);
        for (int id : {10310, 10330})
            Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { Guarded([&] { OnArrangementType(e); }); }, id);
        for (int id : {10331, 10332, 10333, 10334, 10335})
            Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { Guarded([&] { OnSpecialConfig(e); }); }, id);
        for (int id : {10336, 10337})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded([&] { OnSpecialProcess(e); }); }, id);
        for (int id : {10311, 10314, 10315, 10316, 10317})
            Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Guarded([&] { OnCheck(e); }); }, id);
        for (int id : {10313, 10319})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded([&] { OnProcess(e); }); }, id);
        ShowArrangement();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        m_dealk->SetLabel(wxGetTranslation("Dealkalization"));
        m_soft->SetLabel(wxGetTranslation("Softening"));
        m_decarb->SetLabel(wxGetTranslation("Decarbonator"));
        m_downstream->SetLabel(wxGetTranslation("downstream"));
        m_layered->SetLabel(wxGetTranslation("Layered bed"));
        field_text::RelabelBox(m_familyDS, wxGetTranslation("Dealkalization / Softening"));
        field_text::RelabelBox(m_familySP, wxGetTranslation("Special softening (produced water)"));
        m_co2Label->SetLabel(wxGetTranslation("CO2 after decarbonator"));
        m_primaryLabel->SetLabel(wxGetTranslation("Primary") + ":");
        m_polisherLabel->SetLabel(wxGetTranslation("Polisher") + ":");
        // The process choices keep the language they were filled in until they are filled again
        // (a step switched on or off, the page opened anew).
        Layout();
    }

    // Leaving the page lays the line out: anew, after the status and the later pages' messages
    // were set back, where the arrangement changed since the page was opened; otherwise over the
    // steps it has. Leaving with the special-softening family chosen is refused; nothing is laid
    // out.
    bool DoValidate() override
    {
        if (m_familySP && m_familySP->GetValue())
        {
            wxLogError("%s", wxGetTranslation("The feature 'Special Softening' is currently not supported."));
            return false;
        }
        StoreProcesses();
        const Arrangement now = Chosen();
        const bool changed = Differs(now, m_opening);
        if (changed)
        {
            ProjectAs<SDProject>()->ResetStatus(2);
            ProjectAs<SDProject>()->ResetMessages(2);
        }
        ProjectAs<SDProject>()->AllocateArrangement(changed);
        // Asked again before the page goes, the line is laid out already.
        m_opening = now;
        return true;
    }

    // A change of the entry sets back the later pages' messages, not this page's own.
    void ClearMessages() override { ProjectAs<SDProject>()->ResetMessages(2); }

    // Nothing to calculate before the line is laid out: that happens, and the next pages
    // calculate it, when the page is left.
    void DoUpdateValues() override {}

private:
    template <typename F> void Guarded(F&& work) { gui_utils::GuardHandler("SDArrangePanel", work); }

    wxString Text(const char* key) const { return ProjectAs<SDProject>()->GetText(key); }

    // A step's column: its switch above a frame with the picture and the name of its resin, a
    // line, and its process. The frame's controls are enabled together.
    wxSizer* StepColumn(int switchId, const char* english, int resinId, const char* resin, const char* picture,
                        int choiceId, wxCheckBox** box, wxChoice** choice, std::vector<wxWindow*>& parts)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        *box = new wxCheckBox(this, switchId, wxGetTranslation(english));
        column->Add(*box, 0, wxALL, 3);
        auto* frame = new wxStaticBoxSizer(wxVERTICAL, this);
        auto* resinRow = new wxFlexGridSizer(2, 0, 0);
        wxWindow* image = ResinPicture(this, picture);
        resinRow->Add(image, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        // The step's one resin: always chosen, nothing to switch.
        auto* radio = new wxRadioButton(this, resinId, resin, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        radio->SetValue(true);
        resinRow->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        frame->Add(resinRow, 0, wxALL, 3);
        frame->Add(5, 2, 1);
        frame->Add(new wxStaticLine(this, wxID_STATIC), 0, wxALL | wxEXPAND, 3);
        *choice = new wxChoice(this, choiceId);
        (*choice)->SetBackgroundColour(wxColour(255, 248, 208));
        frame->Add(*choice, 0, wxALL, 3);
        column->Add(frame, 1, wxALL | wxEXPAND, 3);
        parts = {frame->GetStaticBox(), image, radio, *choice};
        return column;
    }

    // The picture of a resin: a button that does nothing and greys with its step.
    wxWindow* ResinPicture(wxWindow* parent, const char* name)
    {
        wxBitmap picture = GetBitmapResource(wxString::Format("/processes/%s.xpm", name));
        if (!picture.IsOk())
            picture = wxBitmap(32, 32);
        auto* button = new wxBitmapButton(parent, wxID_ANY, picture, wxDefaultPosition, FromDIP(wxSize(32, 32)),
                                          wxBORDER_NONE);
        const wxBitmap greyed = GetBitmapResource(wxString::Format("/processes/d%s.xpm", name));
        button->SetBitmapDisabled(greyed.IsOk() ? greyed : picture.ConvertToDisabled());
        button->SetName(wxString("picture ") + name);
        return button;
    }

    // The special-softening steps' processes: the primary step's from the configuration's first
    // resin, the polisher's from its second (strong acid where the configuration has one step).
    void FillSpecialProcesses(const wxString& config, bool polisherToo)
    {
        FillProcess(m_primary, "SP", config.Left(3), Text("arrangement/sp.process1"), m_idsPrimary);
        if (polisherToo)
            FillProcess(m_polisher, "SP", config.length() >= 4 ? config.Mid(4, 3) : wxString("SAC"),
                        Text("arrangement/sp.process2"), m_idsPolisher);
    }

    void FillProcess(wxChoice* choice, const wxString& stepType, const wxString& config, const wxString& current,
                     std::vector<wxString>& ids)
    {
        choice->Clear();
        ids.clear();
        for (const auto& row : KeptMasterCatalogue::GetProcesses("SD", config.ToStdString(), stepType.ToStdString(), "-"))
        {
            ids.push_back(wxString::FromUTF8(row.processid));
            choice->Append(wxGetTranslation(wxString::FromUTF8(row.description)));
        }
        // The first entry of the stored process; the first entry when it is not listed.
        int index = 0;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == current)
            {
                index = static_cast<int>(i);
                break;
            }
        if (!ids.empty())
            choice->SetSelection(index);
    }

    void FillProcesses()
    {
        const wxString type = Text("arrangement/ds.type");
        FillProcess(m_processD, type == "SG" ? wxString("DG") : type, Text("arrangement/ds.config.d"),
                    Text("arrangement/ds.process.d"), m_idsD);
        FillProcess(m_processS, type == "DG" ? wxString("SG") : type, Text("arrangement/ds.config.s"),
                    Text("arrangement/ds.process.s"), m_idsS);
        // Both choices as wide as the longest process they offer (in the language shown), so that
        // a name shows whole; both steps' boxes alike.
        drop_down::FitToWidest({m_processD, m_processS}, FromDIP(kProcessWidth));
        Layout();
    }

    void ShowArrangement()
    {
        const wxString type = Text("arrangement/ds.type");
        const bool family = Text("arrangement/type") == "DS";
        const bool dealk = type == "DG" || type == "DS", soft = type == "SG" || type == "DS";
        m_dealk->SetValue(dealk);
        m_soft->SetValue(soft);
        // At least one step stays: the box of the only step cannot be cleared.
        m_dealk->Enable(family && soft);
        m_soft->Enable(family && dealk);
        for (wxWindow* part : m_dealkParts)
            part->Enable(family && dealk);
        for (wxWindow* part : m_softParts)
            part->Enable(family && soft);
        const bool layered = ProjectAs<SDProject>()->GetBool("arrangement/ds.layered.bed") && type == "DS";
        const bool decarb = ProjectAs<SDProject>()->GetBool("arrangement/ds.use.decarbonator");
        m_layered->SetValue(layered);
        m_layered->Enable(false);
        m_decarb->SetValue(decarb);
        m_decarb->Enable(family && (type == "DG" || (type == "DS" && layered)));
        m_downstream->SetValue(ProjectAs<SDProject>()->GetBool("arrangement/ds.downstream.decarb"));
        m_downstream->Enable(family && decarb && type == "DS" && !layered);
        for (wxWindow* co2 : std::initializer_list<wxWindow*>{m_co2Label, m_co2, m_co2Unit})
            co2->Enable(family && decarb);
        // The special family: a polisher only for a configuration of two steps.
        const wxString special = Text("arrangement/sp.config");
        const bool polisher = special != "SAC" && special != "WAC";
        m_specialPanel->Enable(Text("arrangement/type") == "SP");
        m_polisherLabel->Enable(polisher);
        m_polisher->Enable(polisher);
        FillProcesses();
    }

    // What the comparison on leaving looks at: the family, the steps, the layered bed and the
    // processes (the decarbonator and the CO2 after it are laid out without a new start).
    struct Arrangement
    {
        wxString type, dsType, processD, processS, special, primary, polisher;
        bool layered = false;
    };

    static bool Differs(const Arrangement& a, const Arrangement& b)
    {
        if (a.type != b.type)
            return true;
        if (a.type == "DS")
            return a.dsType != b.dsType || (a.dsType == "DS" && a.layered != b.layered) ||
                   a.processD != b.processD || a.processS != b.processS;
        if (a.type == "SP")
            return a.special != b.special || a.primary != b.primary || a.polisher != b.polisher;
        return false;
    }

    // The arrangement the project's steps were laid out for: a new project has none yet, and a
    // change left without being laid out (the user went back) is still to be laid out.
    Arrangement LaidOut() const
    {
        Arrangement a;
        if (m_firstOpening)
            return a;
        const SDProject& project = *ProjectAs<SDProject>();
        const SDProject::ArrangementInfo info = project.GetArrangementInfo();
        a.type = info.arrangementType;
        a.dsType = info.dsType == 1 ? "DG" : (info.dsType == 2 ? "SG" : "DS");
        a.layered = info.isDsLayeredBed;
        auto process = [&](SDProject::StepType type, const char* key) {
            return project.GetStepInfo(type).stepType == type ? project.GetStepProcess(type) : project.GetText(key);
        };
        a.processD = process(SDProject::STEP_DEALKALIZATION, "arrangement/ds.process.d");
        a.processS = process(SDProject::STEP_SOFTENING, "arrangement/ds.process.s");
        a.special = Text("arrangement/sp.config");
        a.primary = Text("arrangement/sp.process1");
        a.polisher = Text("arrangement/sp.process2");
        return a;
    }

    // The arrangement as chosen on the page.
    Arrangement Chosen() const
    {
        Arrangement a;
        a.type = Text("arrangement/type");
        a.dsType = Text("arrangement/ds.type");
        a.layered = ProjectAs<SDProject>()->GetBool("arrangement/ds.layered.bed");
        a.processD = Text("arrangement/ds.process.d");
        a.processS = Text("arrangement/ds.process.s");
        a.special = Text("arrangement/sp.config");
        a.primary = Text("arrangement/sp.process1");
        a.polisher = Text("arrangement/sp.process2");
        return a;
    }

    // The processes the choices show: a stored one the catalogue does not list shows (and
    // becomes) the first one listed.
    void StoreProcesses()
    {
        auto store = [this](wxChoice* choice, const std::vector<wxString>& ids, const char* key) {
            const int n = choice->GetSelection();
            if (n >= 0 && static_cast<size_t>(n) < ids.size())
                ProjectAs<SDProject>()->Detail(key).SetValue(ids[static_cast<size_t>(n)]);
        };
        store(m_processD, m_idsD, "arrangement/ds.process.d");
        store(m_processS, m_idsS, "arrangement/ds.process.s");
        store(m_primary, m_idsPrimary, "arrangement/sp.process1");
        store(m_polisher, m_idsPolisher, "arrangement/sp.process2");
    }

    // Every change of the arrangement: the project is marked changed, its status and the later
    // pages' messages are set back, and the page shows the arrangement. The line is laid out
    // when the page is left.
    // Only both steps in one vessel can be a layered bed: a change on the page stores what the
    // page shows for any other arrangement.
    void ClearLayeredBedOutsideBothSteps()
    {
        if (Text("arrangement/ds.type") != "DS")
            if (DetailData* layered = ProjectAs<SDProject>()->FindDetail("arrangement/ds.layered.bed");
                layered && layered->GetBoolValue())
                layered->SetValue(false);
    }

    void Changed()
    {
        ClearLayeredBedOutsideBothSteps();
        SendChangeEvent();
        ProjectAs<SDProject>()->SetStatus(2);
        ProjectAs<SDProject>()->ResetMessages(2);
        ShowArrangement();
        StoreProcesses();
        Refresh();
    }

    void OnCheck(wxCommandEvent& e)
    {
        ClearLayeredBedOutsideBothSteps();
        wxString type = Text("arrangement/ds.type");
        const bool dealk = m_dealk->GetValue(), soft = m_soft->GetValue();
        switch (e.GetId())
        {
        case 10311:
        case 10317:
        {
            const wxString next = dealk && soft ? "DS" : (dealk ? "DG" : "SG");
            if (next == type)
                return;
            ProjectAs<SDProject>()->Detail("arrangement/ds.type").SetValue(next);
            if (next != "DS")
                ProjectAs<SDProject>()->Detail("arrangement/ds.layered.bed").SetValue(false);
            if (next == "SG")
                ProjectAs<SDProject>()->Detail("arrangement/ds.use.decarbonator").SetValue(false);
            if (next == "DS" && !ProjectAs<SDProject>()->GetBool("arrangement/ds.layered.bed"))
            {
                ProjectAs<SDProject>()->Detail("arrangement/ds.use.decarbonator").SetValue(true);
                ProjectAs<SDProject>()->Detail("arrangement/ds.downstream.decarb").SetValue(false);
            }
            if (next != "DS")
                ProjectAs<SDProject>()->Detail("arrangement/ds.downstream.decarb").SetValue(false);
            // Both steps: the conductivity of the water follows the sodium the softener lets pass.
            if (next == "DS")
                ProjectAs<SDProject>()->SetMessage(SDM_RESINS_4);
            else
                ProjectAs<SDProject>()->ClearMessage(SDM_RESINS_4);
            FillProcesses();
            Changed();
            // The arrangement's messages as the switch left them.
            DoSendVisualizeMessageEvent();
            return;
        }
        case 10314:
            if (m_decarb->GetValue() == ProjectAs<SDProject>()->GetBool("arrangement/ds.use.decarbonator"))
                return;
            ProjectAs<SDProject>()->Detail("arrangement/ds.use.decarbonator").SetValue(m_decarb->GetValue());
            break;
        case 10315:
            if (m_downstream->GetValue() == ProjectAs<SDProject>()->GetBool("arrangement/ds.downstream.decarb"))
                return;
            ProjectAs<SDProject>()->Detail("arrangement/ds.downstream.decarb").SetValue(m_downstream->GetValue());
            break;
        case 10316:
            // A layered bed's decarbonator stands after both resins.
            if (m_layered->GetValue() == ProjectAs<SDProject>()->GetBool("arrangement/ds.layered.bed"))
                return;
            ProjectAs<SDProject>()->Detail("arrangement/ds.layered.bed").SetValue(m_layered->GetValue());
            ProjectAs<SDProject>()->Detail("arrangement/ds.downstream.decarb").SetValue(m_layered->GetValue());
            break;
        default:
            return;
        }
        Changed();
    }

    // The family chosen (the special one is refused when the page is left).
    void OnArrangementType(wxCommandEvent& e)
    {
        const wxString next = e.GetId() == 10330 ? "SP" : "DS";
        if (Text("arrangement/type") == next)
            return;
        m_familyDS->SetValue(next == "DS");
        m_familySP->SetValue(next == "SP");
        ProjectAs<SDProject>()->Detail("arrangement/type").SetValue(next);
        Changed();
    }

    void OnSpecialConfig(wxCommandEvent& e)
    {
        static const std::pair<int, const char*> configs[] = {
            {10331, "SAC"}, {10332, "SAC-SAC"}, {10333, "WAC"}, {10334, "WAC-WAC"}, {10335, "SAC-WAC"}};
        for (const auto& [id, config] : configs)
            if (id == e.GetId() && Text("arrangement/sp.config") != config)
            {
                ProjectAs<SDProject>()->Detail("arrangement/sp.config").SetValue(wxString(config));
                FillSpecialProcesses(config, wxString(config).length() > 3);
                Changed();
            }
    }

    void OnSpecialProcess(wxCommandEvent& e)
    {
        const bool primary = e.GetId() == 10336;
        const std::vector<wxString>& ids = primary ? m_idsPrimary : m_idsPolisher;
        const int n = (primary ? m_primary : m_polisher)->GetSelection();
        if (n < 0 || static_cast<size_t>(n) >= ids.size())
            return;
        const char* key = primary ? "arrangement/sp.process1" : "arrangement/sp.process2";
        if (Text(key) == ids[static_cast<size_t>(n)])
            return;
        ProjectAs<SDProject>()->Detail(key).SetValue(ids[static_cast<size_t>(n)]);
        Changed();
    }

    void OnProcess(wxCommandEvent& e)
    {
        const bool dealk = e.GetId() == 10313;
        const std::vector<wxString>& ids = dealk ? m_idsD : m_idsS;
        const int n = (dealk ? m_processD : m_processS)->GetSelection();
        if (n < 0 || static_cast<size_t>(n) >= ids.size())
            return;
        const char* key = dealk ? "arrangement/ds.process.d" : "arrangement/ds.process.s";
        if (Text(key) == ids[static_cast<size_t>(n)])
            return;
        ProjectAs<SDProject>()->Detail(key).SetValue(ids[static_cast<size_t>(n)]);
        Changed();
    }

    wxCheckBox *m_dealk = nullptr, *m_soft = nullptr, *m_decarb = nullptr, *m_downstream = nullptr,
               *m_layered = nullptr;
    wxRadioButton *m_familyDS = nullptr, *m_familySP = nullptr;
    wxPanel* m_specialPanel = nullptr;
    wxChoice *m_primary = nullptr, *m_polisher = nullptr;
    std::vector<wxString> m_idsPrimary, m_idsPolisher;
    // The process choices' least width (device-independent pixels).
    static constexpr int kProcessWidth = 270;
    wxChoice *m_processD = nullptr, *m_processS = nullptr;
    VtTextCtrl* m_co2 = nullptr;
    SetUpStatus m_setUp{nullptr};
    wxStaticText *m_co2Label = nullptr, *m_co2Unit = nullptr, *m_primaryLabel = nullptr, *m_polisherLabel = nullptr;
    // The frame, picture, resin and process of each step, enabled with the step.
    std::vector<wxWindow*> m_dealkParts, m_softParts;
    std::vector<wxString> m_idsD, m_idsS;
    // The arrangement the line was laid out for when the page opened (see LaidOut).
    Arrangement m_opening;

    wxDECLARE_DYNAMIC_CLASS(SDArrangePanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDArrangePanel, wxPanel);

} // namespace

ModulePanelBase* CreateArrangementPage(SDProject* project, wxWindow* parent)
{
    return new SDArrangePanel(project, parent);
}


} // namespace iex::sd
