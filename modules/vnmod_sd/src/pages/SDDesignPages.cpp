// "Arrangement"; the other design pages have files of their own.
#include "SDPages.h"

#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>

#include <vndb/MasterDatabase.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>

#include <algorithm>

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
        : DetailPage(project, parent, 2, SDEnteredChangesPageModule(), SDG_RESINS)
    {
        Create();
        m_opening = LaidOut();
    }

    wxChoice* ProcessChoice(bool dealkalization) const { return dealkalization ? m_processD : m_processS; }
    wxCheckBox* StepBox(bool dealkalization) const { return dealkalization ? m_dealk : m_soft; }

protected:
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
        m_familyDS = new wxRadioButton(this, 10310, wxGetTranslation("Dealkalization / Softening"),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        wxFont bold = m_familyDS->GetFont();
        bold.SetWeight(wxFONTWEIGHT_BOLD);
        m_familyDS->SetFont(bold);
        m_familyDS->SetValue(!special);
        top->Add(m_familyDS, 0, wxALL, 5);
        auto* columns = new wxBoxSizer(wxHORIZONTAL);

        wxStaticBoxSizer* d = NewBox(this, wxTRANSLATE("Dealkalization"));
        m_dealk = new wxCheckBox(this, 10311, wxGetTranslation("Dealkalization"));
        d->Add(m_dealk, 0, wxALL, 3);
        AddText(this, d, wxTRANSLATE("WAC"));
        m_processD = new wxChoice(this, 10313);
        d->Add(m_processD, 0, wxALL, 3);
        columns->Add(d, 0, wxALL | wxEXPAND, 4);

        wxStaticBoxSizer* s = NewBox(this, wxTRANSLATE("Softening"));
        m_soft = new wxCheckBox(this, 10317, wxGetTranslation("Softening"));
        s->Add(m_soft, 0, wxALL, 3);
        AddText(this, s, wxTRANSLATE("SAC"));
        m_processS = new wxChoice(this, 10319);
        s->Add(m_processS, 0, wxALL, 3);
        columns->Add(s, 0, wxALL | wxEXPAND, 4);
        top->Add(columns, 0, wxALL | wxEXPAND, 4);

        // The decarbonator between or after the steps, below them.
        wxStaticBoxSizer* c = NewBox(this, wxTRANSLATE("Decarbonator"));
        m_decarb = new wxCheckBox(this, 10314, wxGetTranslation("Decarbonator"));
        m_downstream = new wxCheckBox(this, 10315, wxGetTranslation("downstream"));
        m_layered = new wxCheckBox(this, 10316, wxGetTranslation("Layered bed"));
        c->Add(m_decarb, 0, wxALL, 3);
        c->Add(m_downstream, 0, wxALL, 3);
        wxFlexGridSizer* co2 = NewGrid();
        // Any CO2 from 0 up: the water decides what remains, not a fixed ceiling.
        m_co2 = AddNumber(this, co2, "CO2 after decarbonator", "arrangement/ds.co2after", -1, -1, -1, -1, true, 2,
                          0.0, 999999.0);
        c->Add(co2, 0, wxALL, 2);
        c->Add(m_layered, 0, wxALL, 3);
        top->Add(c, 0, wxALL, 8);

        // Special softening of produced water: part of the page, kept hidden and refused on
        // leaving the page while the module does not calculate it.
        top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxALL | wxEXPAND, 5);
        m_familySP = new wxRadioButton(this, 10330, wxGetTranslation("Special softening (produced water)"));
        m_familySP->SetFont(bold);
        m_familySP->SetValue(special);
        m_familySP->Hide();
        m_familySP->Disable();
        top->Add(m_familySP, 0, wxALL, 5);
        m_specialPanel = new wxPanel(this, wxID_ANY);
        auto* sp = new wxFlexGridSizer(0, 4, 0, 0);
        const std::pair<int, const char*> configs[] = {
            {10331, "SAC"}, {10332, "SAC - SAC"}, {10335, "SAC - WAC"}, {10333, "WAC"}, {10334, "WAC - WAC"}};
        for (const auto& [id, label] : configs)
        {
            auto* button = new wxRadioButton(m_specialPanel, id, label, wxDefaultPosition, wxDefaultSize,
                                             id == 10331 ? wxRB_GROUP : 0);
            wxString config(label);
            config.Replace(" ", "");
            button->SetValue(Text("arrangement/sp.config") == config);
            sp->Add(button, 0, wxALL, 3);
        }
        m_primary = new wxChoice(m_specialPanel, 10336);
        m_polisher = new wxChoice(m_specialPanel, 10337);
        sp->Add(new wxStaticText(m_specialPanel, wxID_STATIC, wxGetTranslation("Primary") + ":"), 0, wxALL, 3);
        sp->Add(m_primary, 0, wxALL, 3);
        sp->Add(new wxStaticText(m_specialPanel, wxID_STATIC, wxGetTranslation("Polisher") + ":"), 0, wxALL, 3);
        sp->Add(m_polisher, 0, wxALL, 3);
        FillProcess(m_primary, "SP", Text("arrangement/sp.config"), Text("arrangement/sp.process1"), m_idsPrimary);
        FillProcess(m_polisher, "SP", Text("arrangement/sp.config"), Text("arrangement/sp.process2"), m_idsPolisher);
        m_specialPanel->SetSizer(sp);
        m_specialPanel->Hide();
        top->Add(m_specialPanel, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);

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
        m_familyDS->SetLabel(wxGetTranslation("Dealkalization / Softening"));
        m_familySP->SetLabel(wxGetTranslation("Special softening (produced water)"));
        FillProcesses();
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

    void FillProcess(wxChoice* choice, const wxString& stepType, const wxString& config, const wxString& current,
                     std::vector<wxString>& ids)
    {
        choice->Clear();
        ids.clear();
        for (const auto& row : MasterDatabase::GetProcesses("SD", config.ToStdString(), stepType.ToStdString(), "-"))
        {
            ids.push_back(wxString::FromUTF8(row.processid));
            choice->Append(wxGetTranslation(wxString::FromUTF8(row.description)));
        }
        int index = 0;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == current)
                index = static_cast<int>(i);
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
        int width = FromDIP(kProcessWidth);
        for (wxChoice* choice : {m_processD, m_processS})
        {
            choice->SetMinSize(wxDefaultSize);
            choice->InvalidateBestSize();
            width = std::max(width, choice->GetBestSize().x);
        }
        for (wxChoice* choice : {m_processD, m_processS})
            choice->SetMinSize(wxSize(width, -1));
        Layout();
    }

    void ShowArrangement()
    {
        const wxString type = Text("arrangement/ds.type");
        const bool dealk = type == "DG" || type == "DS", soft = type == "SG" || type == "DS";
        m_dealk->SetValue(dealk);
        m_soft->SetValue(soft);
        // At least one step stays: the box of the only step cannot be cleared.
        m_dealk->Enable(soft);
        m_soft->Enable(dealk);
        m_processD->Enable(dealk);
        m_processS->Enable(soft);
        const bool layered = ProjectAs<SDProject>()->GetBool("arrangement/ds.layered.bed") && type == "DS";
        const bool decarb = ProjectAs<SDProject>()->GetBool("arrangement/ds.use.decarbonator");
        m_layered->SetValue(layered);
        m_layered->Enable(false);
        m_decarb->SetValue(decarb);
        m_decarb->Enable(type == "DG" || (type == "DS" && layered));
        m_downstream->SetValue(ProjectAs<SDProject>()->GetBool("arrangement/ds.downstream.decarb"));
        m_downstream->Enable(decarb && type == "DS" && !layered);
        m_co2->Enable(decarb);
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
    void Changed()
    {
        SendChangeEvent();
        ProjectAs<SDProject>()->SetStatus(2);
        ProjectAs<SDProject>()->ResetMessages(2);
        ShowArrangement();
        StoreProcesses();
        Refresh();
    }

    void OnCheck(wxCommandEvent& e)
    {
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
                FillProcess(m_primary, "SP", config, Text("arrangement/sp.process1"), m_idsPrimary);
                FillProcess(m_polisher, "SP", config, Text("arrangement/sp.process2"), m_idsPolisher);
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
