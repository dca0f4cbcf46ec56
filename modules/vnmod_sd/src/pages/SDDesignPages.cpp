// "Arrangement" and "Resins and regenerants".
#include "SDPageBase.h"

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

class SDArrangePanel : public SDPageBase
{
public:
    // Unattached, for creation by class name.
    SDArrangePanel() {}
    SDArrangePanel(SDProject* project, wxWindow* parent) : SDPageBase(project, parent, 2, SDG_RESINS) { Create(); }

    wxChoice* ProcessChoice(bool dealkalization) const { return dealkalization ? m_processD : m_processS; }
    wxCheckBox* StepBox(bool dealkalization) const { return dealkalization ? m_dealk : m_soft; }

protected:
    void DoCreateControls() override
    {
        if (m_sd->NeedsInitialization())
            if (const DetailData co2 = m_sd->GetSetting("co2nr.init"); co2.IsOk())
                m_sd->Detail("arrangement/ds.co2after").SetValue(co2.GetDoubleValue());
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
        m_processD = new wxChoice(this, 10313, wxDefaultPosition, FromDIP(wxSize(270, -1)));
        d->Add(m_processD, 0, wxALL, 3);
        columns->Add(d, 0, wxALL | wxEXPAND, 4);

        wxStaticBoxSizer* s = NewBox(this, wxTRANSLATE("Softening"));
        m_soft = new wxCheckBox(this, 10317, wxGetTranslation("Softening"));
        s->Add(m_soft, 0, wxALL, 3);
        AddText(this, s, wxTRANSLATE("SAC"));
        m_processS = new wxChoice(this, 10319, wxDefaultPosition, FromDIP(wxSize(270, -1)));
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
        SDPageBase::DoLocalize();
        m_dealk->SetLabel(wxGetTranslation("Dealkalization"));
        m_soft->SetLabel(wxGetTranslation("Softening"));
        m_decarb->SetLabel(wxGetTranslation("Decarbonator"));
        m_downstream->SetLabel(wxGetTranslation("downstream"));
        m_layered->SetLabel(wxGetTranslation("Layered bed"));
        m_familyDS->SetLabel(wxGetTranslation("Dealkalization / Softening"));
        m_familySP->SetLabel(wxGetTranslation("Special softening (produced water)"));
        FillProcesses();
    }

    // Leaving the page with the special-softening family chosen is refused; nothing is laid out.
    bool DoValidate() override
    {
        if (m_familySP && m_familySP->GetValue())
        {
            wxLogError("%s", wxGetTranslation("The feature 'Special Softening' is currently not supported."));
            return false;
        }
        return true;
    }

private:
    template <typename F> void Guarded(F&& work) { gui_utils::GuardHandler("SDArrangePanel", work); }

    wxString Text(const char* key) const { return m_sd->GetText(key); }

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
        const bool layered = m_sd->GetBool("arrangement/ds.layered.bed") && type == "DS";
        const bool decarb = m_sd->GetBool("arrangement/ds.use.decarbonator");
        m_layered->SetValue(layered);
        m_layered->Enable(false);
        m_decarb->SetValue(decarb);
        m_decarb->Enable(type == "DG" || (type == "DS" && layered));
        m_downstream->SetValue(m_sd->GetBool("arrangement/ds.downstream.decarb"));
        m_downstream->Enable(decarb && type == "DS" && !layered);
        m_co2->Enable(decarb);
        FillProcesses();
    }

    // Lays the project out for the new arrangement and recalculates.
    void Apply(bool structureChanged)
    {
        const wxString type = Text("arrangement/ds.type");
        if (!m_idsD.empty() && m_processD->GetSelection() >= 0)
            m_sd->Detail("arrangement/ds.process.d").SetValue(m_idsD[static_cast<size_t>(m_processD->GetSelection())]);
        if (!m_idsS.empty() && m_processS->GetSelection() >= 0)
            m_sd->Detail("arrangement/ds.process.s").SetValue(m_idsS[static_cast<size_t>(m_processS->GetSelection())]);
        m_sd->AllocateArrangement(structureChanged);
        if (type == "DS")
            m_sd->SetMessage(SDM_RESINS_4);
        else
            m_sd->ClearMessage(SDM_RESINS_4);
        m_sd->SetStatus(2);
        m_sd->ResetMessages(2);
        SendChangeEvent();
        Recalculate();
        ShowArrangement();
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
            m_sd->Detail("arrangement/ds.type").SetValue(next);
            if (next != "DS")
                m_sd->Detail("arrangement/ds.layered.bed").SetValue(false);
            if (next == "SG")
                m_sd->Detail("arrangement/ds.use.decarbonator").SetValue(false);
            if (next == "DS" && !m_sd->GetBool("arrangement/ds.layered.bed"))
            {
                m_sd->Detail("arrangement/ds.use.decarbonator").SetValue(true);
                m_sd->Detail("arrangement/ds.downstream.decarb").SetValue(false);
            }
            if (next != "DS")
                m_sd->Detail("arrangement/ds.downstream.decarb").SetValue(false);
            FillProcesses();
            Apply(true);
            return;
        }
        case 10314:
            if (m_decarb->GetValue() == m_sd->GetBool("arrangement/ds.use.decarbonator"))
                return;
            m_sd->Detail("arrangement/ds.use.decarbonator").SetValue(m_decarb->GetValue());
            break;
        case 10315:
            if (m_downstream->GetValue() == m_sd->GetBool("arrangement/ds.downstream.decarb"))
                return;
            m_sd->Detail("arrangement/ds.downstream.decarb").SetValue(m_downstream->GetValue());
            break;
        default:
            return;
        }
        Apply(false);
    }

    // The family chosen: the dealkalization and softening line is laid out at once; the special
    // family is only recorded (and refused when the page is left).
    void OnArrangementType(wxCommandEvent& e)
    {
        const wxString next = e.GetId() == 10330 ? "SP" : "DS";
        if (Text("arrangement/type") == next)
            return;
        m_familyDS->SetValue(next == "DS");
        m_familySP->SetValue(next == "SP");
        m_sd->Detail("arrangement/type").SetValue(next);
        m_sd->SetChanged(true);
        SendChangeEvent();
        m_sd->SetStatus(2);
        if (next == "DS")
            Apply(true);
    }

    void OnSpecialConfig(wxCommandEvent& e)
    {
        static const std::pair<int, const char*> configs[] = {
            {10331, "SAC"}, {10332, "SAC-SAC"}, {10333, "WAC"}, {10334, "WAC-WAC"}, {10335, "SAC-WAC"}};
        for (const auto& [id, config] : configs)
            if (id == e.GetId() && Text("arrangement/sp.config") != config)
            {
                m_sd->Detail("arrangement/sp.config").SetValue(wxString(config));
                FillProcess(m_primary, "SP", config, Text("arrangement/sp.process1"), m_idsPrimary);
                FillProcess(m_polisher, "SP", config, Text("arrangement/sp.process2"), m_idsPolisher);
                m_sd->SetChanged(true);
                SendChangeEvent();
                m_sd->SetStatus(2);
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
        m_sd->Detail(key).SetValue(ids[static_cast<size_t>(n)]);
        m_sd->SetChanged(true);
        SendChangeEvent();
        m_sd->SetStatus(2);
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
        m_sd->Detail(key).SetValue(ids[static_cast<size_t>(n)]);
        Apply(true);
    }

    wxCheckBox *m_dealk = nullptr, *m_soft = nullptr, *m_decarb = nullptr, *m_downstream = nullptr,
               *m_layered = nullptr;
    wxRadioButton *m_familyDS = nullptr, *m_familySP = nullptr;
    wxPanel* m_specialPanel = nullptr;
    wxChoice *m_primary = nullptr, *m_polisher = nullptr;
    std::vector<wxString> m_idsPrimary, m_idsPolisher;
    wxChoice *m_processD = nullptr, *m_processS = nullptr;
    VtTextCtrl* m_co2 = nullptr;
    std::vector<wxString> m_idsD, m_idsS;

    wxDECLARE_DYNAMIC_CLASS(SDArrangePanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDArrangePanel, wxPanel);

// ---- Resins and regenerants ----------------------------------------------------------------

class SDRegParmPanel : public SDPageBase
{
public:
    // Unattached, for creation by class name.
    SDRegParmPanel() {}
    SDRegParmPanel(SDProject* project, wxWindow* parent)
        : SDPageBase(project, parent, 3, SDG_REGENERATION_PARAMETERS)
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxVERTICAL);
        const double temperature = m_sd->FindLiquidDetail("liquid/temp", 0)
                                       ? m_sd->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue()
                                       : 0.0;
        // The permitted hardness leakage, smaller bound first.
        auto limits = m_sd->CalculateHardnessLeakageLimits();
        if (limits.first > limits.second)
            std::swap(limits.first, limits.second);
        for (const SDProject::SDStepInfo& info : m_sd->GetStepInfos())
        {
            const int s = info.stepNo, f = info.filterNo, c = info.compartmentNo, k = info.componentNo;
            wxStaticBoxSizer* box = NewBox(this, info.stepType == SDProject::STEP_DEALKALIZATION ? wxTRANSLATE("Dealkalization")
                                                                                                  : wxTRANSLATE("Softening"));
            auto* columns = new wxBoxSizer(wxHORIZONTAL);
            auto* left = new wxBoxSizer(wxVERTICAL);
            auto* right = new wxBoxSizer(wxVERTICAL);
            wxFlexGridSizer* choices = NewGrid(2);
            wxFlexGridSizer* grid = choices;
            AddText(this, grid, wxTRANSLATE("Resin"));
            auto* resin = new wxChoice(this, s == 1 ? 10401 : 10402);
            Step st;
            st.info = info;
            for (const auto& r : MasterDatabase::GetResins("SD", info.process.ToStdString(),
                                                           info.config.ToStdString(), "C", temperature))
            {
                st.resins.push_back(wxString::FromUTF8(r.resin));
                resin->Append(st.resins.back());
            }
            const wxString current = m_sd->GetText("compcomp/resin.name", s, f, c, k);
            for (std::size_t i = 0; i < st.resins.size(); ++i)
                if (st.resins[i] == current)
                    resin->SetSelection(static_cast<int>(i));
            grid->Add(resin, 0, wxALL | wxEXPAND, 2);
            AddText(this, grid, wxTRANSLATE("Regenerant"));
            auto* regenerant = new wxChoice(this, s == 1 ? 10410 : 10411);
            for (const std::string& id : MasterDatabase::GetRegIds("SD", "C"))
            {
                // Salt regenerates the strong-acid softener, acid the weak-acid dealkalizer.
                const bool salt = id == "NaCl";
                if (salt == (info.stepType == SDProject::STEP_SOFTENING))
                {
                    st.regenerants.push_back(wxString::FromUTF8(id));
                    regenerant->Append(st.regenerants.back());
                }
            }
            for (std::size_t i = 0; i < st.regenerants.size(); ++i)
                if (st.regenerants[i] == m_sd->GetText("step/rm", s))
                    regenerant->SetSelection(static_cast<int>(i));
            grid->Add(regenerant, 0, wxALL | wxEXPAND, 2);
            left->Add(choices, 0, wxALL, 2);
            grid = NewGrid();
            const bool softening = info.stepType == SDProject::STEP_SOFTENING;
            if (softening)
            {
                st.byLevel = new wxRadioButton(this, 10404, wxGetTranslation("Regeneration level given"),
                                               wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
                st.byLeakage = new wxRadioButton(this, 10405, wxGetTranslation("Hardness leakage given"));
                left->Add(st.byLevel, 0, wxALL, 3);
                left->Add(st.byLeakage, 0, wxALL, 3);
                st.level = AddNumber(this, grid, wxTRANSLATE("Regeneration level"), "step/rmb", s, -1, -1, -1, true, 1, 40.0, 400.0);
                st.leakage = AddNumber(this, grid, wxTRANSLATE("Hardness leakage"), "step/th.leakage", s, -1, -1, -1, true, 4,
                                       limits.first, limits.second > 0.0 ? limits.second : 1.0);
                AddNumber(this, grid, wxTRANSLATE("Brine concentration"), "step/konz.brine", s, -1, -1, -1, true, 1, 5.0, 26.4);
            }
            else
            {
                AddNumber(this, grid, wxTRANSLATE("Regeneration ratio"), "step/rb.th.init", s, -1, -1, -1, true, 1, 90.0, 150.0);
                AddNumber(this, grid, wxTRANSLATE("Delivered concentration"), "step/konz.d", s, -1, -1, -1, true, 1, 1.0, 100.0);
            }
            AddNumber(this, grid, wxTRANSLATE("Injection concentration"), "step/konz.a1", s, -1, -1, -1, true, 2, 0.1, 30.0);
            AddNumber(this, grid, wxTRANSLATE("Regenerant temperature"), "step/reg.temp", s, -1, -1, -1, true, 1, 1.0, 60.0);
            left->Add(grid, 0, wxALL, 2);
            st.progressive = AddCheck(this, left, wxTRANSLATE("Progressive"), "step/progressive", s);
            wxFlexGridSizer* two = NewGrid();
            st.portion = AddNumber(this, two, wxTRANSLATE("Portion of the first injection"), "step/konz.a1.portion", s, -1, -1, -1,
                                   true, 1, 5.0, 95.0);
            st.second = AddNumber(this, two, wxTRANSLATE("Second injection concentration"), "step/konz.a2", s, -1, -1, -1, true, 2,
                                  0.1, 30.0);
            left->Add(two, 0, wxALL, 2);
            AddCheck(this, right, wxTRANSLATE("Dilution and rinsing with treated water"), "step/dilution.treated", s);
            AddCheck(this, right, wxTRANSLATE("Backwash with treated water"), "step/bwsep.treated", s);
            if (s == 1)
                AddCheck(this, right, wxTRANSLATE("Cycle rinse"), "step/cyclerinse", s);
            wxFlexGridSizer* results = NewGrid();
            AddNumber(this, results, wxTRANSLATE("Displacement"), "step/bv.ww.in", s, -1, -1, -1, true, 1, 0.0, 20.0);
            AddNumber(this, results, wxTRANSLATE("Fast rinse"), "step/bv.fast.in", s, -1, -1, -1, true, 1, 0.0, 30.0);
            AddNumber(this, results, wxTRANSLATE("Backwash temperature"), "step/bw.temp", s, -1, -1, -1, true, 1, 1.0, 60.0);
            AddNumber(this, results, wxTRANSLATE("Backwash velocity (0: calculated)"), "stepcomp/v.bw.in", s, -1, -1,
                      info.componentNo, true, 1, 0.0, 60.0);
            AddNumber(this, results, wxTRANSLATE("Regenerant per regeneration"), "step/rb.ges", s, -1, -1, -1, false, 1);
            AddNumber(this, results, wxTRANSLATE("Regeneration ratio achieved"), "step/rb.th", s, -1, -1, -1, false, 1);
            if (softening)
                AddNumber(this, results, wxTRANSLATE("Regeneration level used"), "step/rmb", s, -1, -1, -1, false, 1);
            right->Add(results, 0, wxALL, 2);
            columns->Add(left, 0, wxALL, 2);
            columns->Add(right, 0, wxALL, 2);
            box->Add(columns, 0, wxALL, 2);
            row->Add(box, 0, wxALL | wxEXPAND, 4);
            st.resin = resin;
            st.regenerant = regenerant;
            m_steps.push_back(st);
        }
        top->Add(row, 0, wxALL, 2);
        AddMessageArea(this, top);
        SetSizer(top);
        for (int id : {10401, 10402})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded([&] { OnResin(e); }); }, id);
        for (int id : {10410, 10411})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded([&] { OnRegenerant(e); }); }, id);
        for (int id : {10404, 10405})
            Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { Guarded([&] { OnLeakageOption(e); }); }, id);
        ShowOptions();
    }

    void DoTransferDetailsToWindows() override
    {
        SDPageBase::DoTransferDetailsToWindows();
        ShowOptions();
    }

    // Inputs taken over from the page: what follows from them is set before the design runs.
    void DoUpdateValues() override
    {
        ApplyDependentInputs();
        SDPageBase::DoUpdateValues();
    }

private:
    void ApplyDependentInputs()
    {
        bool rawWater = false;
        for (Step& s : m_steps)
        {
            const int n = s.info.stepNo;
            // The second injection takes the rest of the regenerant.
            if (DetailData* second = m_sd->FindDetail("step/konz.a2.portion", n))
                second->SetValue(100.0 - m_sd->GetDouble("step/konz.a1.portion", n));
            // Switching the cycle rinse starts the fast rinse again from its default for the new way.
            const bool cycle = m_sd->GetBool("step/cyclerinse", n);
            if (cycle != s.cycleRinse)
            {
                s.cycleRinse = cycle;
                m_sd->Detail("step/bv.fast.in", n)
                    .SetValue(m_sd->Setting(cycle ? "bv.fast.cycle.init" : "bv.fast.init"));
            }
            rawWater = rawWater || !m_sd->GetBool("step/dilution.treated", n);
        }
        if (rawWater)
            m_sd->SetMessage(SDM_REGENERATION_20);
        else
            m_sd->ClearMessage(SDM_REGENERATION_20);
    }

    struct Step
    {
        SDProject::SDStepInfo info;
        bool cycleRinse = false; // as last shown
        wxChoice *resin = nullptr, *regenerant = nullptr;
        wxRadioButton *byLevel = nullptr, *byLeakage = nullptr;
        VtTextCtrl *level = nullptr, *leakage = nullptr, *portion = nullptr, *second = nullptr;
        wxCheckBox* progressive = nullptr;
        std::vector<wxString> resins, regenerants;
    };

    template <typename F> void Guarded(F&& work) { gui_utils::GuardHandler("SDRegParmPanel", work); }

    // A step of the page by the step number of the control that sent the event; none when the
    // arrangement has no such step (a stale event must not reach a step that is not there).
    Step* StepOf(int id, int first, int second)
    {
        const int n = id == first ? 1 : (id == second ? 2 : 0);
        for (Step& s : m_steps)
            if (s.info.stepNo == n)
                return &s;
        return nullptr;
    }

    void ShowOptions()
    {
        for (Step& s : m_steps)
        {
            s.cycleRinse = m_sd->GetBool("step/cyclerinse", s.info.stepNo);
            const bool progressive = m_sd->GetBool("step/progressive", s.info.stepNo);
            if (s.portion)
                s.portion->Enable(progressive);
            if (s.second)
                s.second->Enable(progressive);
            if (!s.byLevel)
                continue;
            const bool byLevel = m_sd->GetBool("step/use.rmb", s.info.stepNo);
            s.byLevel->SetValue(byLevel);
            s.byLeakage->SetValue(!byLevel);
            s.level->Enable(byLevel);
            s.leakage->Enable(!byLevel);
        }
    }

    void Changed()
    {
        m_sd->SetStatus(3);
        m_sd->ResetMessages(3);
        SendChangeEvent();
        Recalculate();
        Refresh();
    }

    void OnResin(wxCommandEvent& e)
    {
        Step* s = StepOf(e.GetId(), 10401, 10402);
        if (!s || s->resin->GetSelection() < 0)
            return;
        const wxString name = s->resins[static_cast<size_t>(s->resin->GetSelection())];
        const SDProject::SDStepInfo& i = s->info;
        DetailData& resin = m_sd->Detail("compcomp/resin.name", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo);
        if (resin.GetStringValue() == name)
            return;
        resin.SetValue(name);
        m_sd->Detail("compcomp/sr", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo)
            .SetValue(m_sd->Setting("sr", "-", name.ToStdString()));
        TransferDetailsFromWindow();
        Changed();
    }

    void OnRegenerant(wxCommandEvent& e)
    {
        Step* s = StepOf(e.GetId(), 10410, 10411);
        if (!s || s->regenerant->GetSelection() < 0)
            return;
        const wxString rm = s->regenerants[static_cast<size_t>(s->regenerant->GetSelection())];
        const int n = s->info.stepNo;
        if (m_sd->GetText("step/rm", n) == rm)
            return;
        // The values that depend on the regenerant start again from its settings.
        for (const char* key : {"step/konz.d", "step/konz.a1", "step/konz.a2", "step/konz.a3", "step/reg.temp"})
            m_sd->Detail(key, n).SetValue(0.0);
        SDProject::SDStepInfo info = s->info;
        info.regenerant = rm;
        m_sd->InitStepDefaults(info);
        Changed();
    }

    void OnLeakageOption(wxCommandEvent& e)
    {
        for (Step& s : m_steps)
            if (s.byLevel)
                m_sd->Detail("step/use.rmb", s.info.stepNo).SetValue(e.GetId() == 10404);
        TransferDetailsFromWindow();
        Changed();
    }

    std::vector<Step> m_steps;

    wxDECLARE_DYNAMIC_CLASS(SDRegParmPanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDRegParmPanel, wxPanel);

} // namespace

ModulePanelBase* CreateArrangementPage(SDProject* project, wxWindow* parent)
{
    return new SDArrangePanel(project, parent);
}

ModulePanelBase* CreateRegenerationParameterPage(SDProject* project, wxWindow* parent)
{
    return new SDRegParmPanel(project, parent);
}

} // namespace iex::sd
