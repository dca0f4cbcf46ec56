// The primary cation filter: whether it runs, its permitted slip, run time, velocity and acid,
// and what the design gives for it (resin, vessel, bed); and the regeneration sequence of the
// primary filter beside the mixed bed's. Every accepted edit runs the polisher's design and shows
// what it wrote back.
#include "CPPrimaryPage.h"

#include "pages/MBPages.h"
#include <vngui/panels/PageFrame.h>

#include <vngui/panels/OnceRegisteredClass.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/iex/SetUpStatus.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/iex/VtWasteWaterAndComposition.h>

#include <vncore/KeptMasterCatalogue.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/toplevel.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/numformatter.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace iex::cp
{

namespace
{

// What the polisher's own pages share: the polisher's messages before those of their groups, and
// rows of the primary filter by their keys.
const DetailPageModule& CPPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m;
        m.messages = [](Project* p, const std::vector<int>& groups) {
            auto* cp = static_cast<CPProject*>(p);
            std::vector<std::string> texts = cp->GetPolisherMessages();
            for (int g : groups)
                for (const std::string& t : cp->GetActiveMessagesFromGroup(g))
                    texts.push_back(t);
            return texts;
        };
        m.indicesOfKey = &CPProject::PrimaryIndexes;
        return m;
    }();
    return module;
}

// The primary filter's regeneration in one table: backwash separation, settling, the acid's
// injection (in two dilutions where progressive) and displacement, fast rinse and cycle rinse,
// each with velocity, rate, time, volume and bed volumes, and the water the step takes and sends
// to waste. The acid's concentrations are set with the resins.
class CPCationSequencePanel : public DetailPage
{
public:
    CPCationSequencePanel(CPProject* project, wxWindow* parent, std::function<void()> onReset)
        : DetailPage(project, parent, project->PageStatus(5), CPPageModule(), {CPG_REGENERATION}), m_onReset(std::move(onReset)),
          m_setUp(project)
    {
        // Every Enter calculates the filter's sequence again and shows it; only a value that
        // changed marks the project and sets its status to this page's; one that changed nothing
        // leaves no calculation pending.
        m_style.changeOnlyWhenChanged = true;
        m_style.clearChangedWhenUnchanged = true;
        // Velocities are typed and shown in the decimals of their table.
        m_style.trimInputZeros = false;
        // No highest value is checked for the inputs.
        m_style.openEndedMaximum = true;
        // The inputs take Enter only in a window with a status bar, where they name their limits.
        m_style.enterOnlyWithStatusBar = true;
        // Every figure, input or result, is rich text.
        m_style.numberFieldStyle |= wxTE_RICH2;
        Create();
    }

protected:
    // The status only: how far the project was set up stays.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    struct Cell
    {
        const char* key = nullptr;
        bool input = false;
        double isoMin = 0.0, isoMax = 999999.0;
        // A result below its least value is shown as that value (otherwise as it is, marked).
        bool shownAtLeast = false;
    };
    // The upper end of an input no maximum is checked for.
    static constexpr double kOpenMaximum = 1e9;
    void Spacer(wxSizer* grid) { grid->Add(5, 5, 0, wxALL, 3); }
    wxStaticText* Label(wxSizer* grid, std::function<wxString()> text, bool coloured = false, bool bold = false)
    {
        // The font first: the label takes the width of its text in it.
        wxStaticText* label = iex::mb::NewSequenceLabel(m_panel, coloured || bold);
        if (coloured)
            label->SetForegroundColour(wxColour(204, 34, 0));
        ShowText(label, text());
        grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        m_composed.emplace_back(label, std::move(text));
        return label;
    }
    VtTextCtrl* Field(wxSizer* grid, const Cell& c, int precision, int width = 80)
    {
        if (!c.key)
        {
            Spacer(grid);
            return nullptr;
        }
        int step = 0, filter = 0, compartment = 0, component = 0;
        CPProject::PrimaryIndexes(c.key, step, filter, compartment, component);
        // Only the injection times have a highest value; a result outside its limits is shown
        // as it is, marked.
        const bool bounded = c.isoMax < 999999.0;
        const int shown = Validator::MinCheck | (bounded ? Validator::MaxCheck : 0) |
                          (c.shownAtLeast ? Validator::Clamp : 0);
        VtTextCtrl* field = AddCell(m_panel, grid, c.key, step, filter, compartment, component, c.input, precision,
                                    c.isoMin, bounded ? c.isoMax : kOpenMaximum, -1, c.input ? -1 : shown, Fixed);
        field->SetMinSize(FromDIP(wxSize(width, -1)));
        return field;
    }
    // The acid's concentration is 50 pixels wide unless a concentration of up to 100 with its two
    // decimals would not fit in it: the toolkit's entry margins leave too little of 50 pixels for
    // "10,00", and a cut figure cannot be read.
    void ConcentrationField(wxSizer* grid, const Cell& c)
    {
        VtTextCtrl* field = Field(grid, c, 2, 50);
        if (!field)
            return;
        const int fits = field->GetSizeFromTextSize(field->GetTextExtent("100,00")).x;
        field->SetMinSize(wxSize(std::max(FromDIP(50), fits), -1));
    }
    // A row: its label, the acid's concentration where it is injected, the five quantities and
    // the last cell.
    void Row(wxSizer* grid, std::function<wxString()> label, const Cell& concentration, const std::array<Cell, 5>& cells,
             bool acid = false)
    {
        static constexpr int decimals[] = {2, 3, 0, 2, 2};
        Label(grid, std::move(label), acid);
        ConcentrationField(grid, concentration);
        for (std::size_t i = 0; i < cells.size(); ++i)
            Field(grid, cells[i], decimals[i]);
        Spacer(grid);
    }
    // The toolkit measures a label in the font it had when it was made: the width of its text in
    // its own font is set here.
    static void ShowText(wxStaticText* label, const wxString& text)
    {
        label->SetLabel(text);
        label->SetMinSize(wxSize(label->GetTextExtent(text).x + 2, -1));
    }
    static std::function<wxString()> Words(std::initializer_list<const char*> words)
    {
        std::vector<const char*> list(words);
        return [list] {
            wxString text;
            for (const char* w : list)
                text += (text.empty() ? wxString() : wxString(" ")) + wxGetTranslation(w);
            return text;
        };
    }

    void DoCreateControls() override
    {
        // The sequence scrolls in a window standing 3 pixels in from the tab, on one panel 3
        // pixels inside it that every control of the tab stands on; the page itself fills its
        // tab and never scrolls.
        m_panel = NewScrolledFrame(m_scroll, 0, 3, wxBORDER_NONE);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* inner = new wxBoxSizer(wxVERTICAL);
        auto* box = NewBox(m_panel, "Regeneration sequence (Cation step)", wxHORIZONTAL);
        auto* grid = new wxFlexGridSizer(8, 0, 0);
        const wxString type = ProjectAs<CPProject>()->PrimaryText("compcomp/resin.type");
        auto bold = [&](const wxString& text) { Label(grid, [text] { return wxGetTranslation(text); }, false, true); };
        // The resin's type stands as stored; a change of language shows the catalogue's word
        // for it.
        wxStaticText* resinType = Label(
            grid, [type] { return type.empty() ? type : wxGetTranslation(type); }, false, true);
        ShowText(resinType, type);
        Spacer(grid);
        for (const char* head : {"Velocity", "Rate", "Time", "Volume", "Volume"})
            bold(head);
        Spacer(grid);
        // The resin under its type, in a field just wide enough for its name.
        const wxString resin = ProjectAs<CPProject>()->PrimaryText("compcomp/resin.name");
        auto* name = new wxTextCtrl(m_panel, wxID_ANY, resin, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        name->SetName("cation.resin");
        name->SetMinSize(name->GetSizeFromTextSize(name->GetTextExtent(resin.empty() ? wxString("M") : resin).x));
        grid->Add(name, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        Spacer(grid);
        for (const char* unit : {"m/h", "m3/h", "min", "m3", "BV"})
            AddUnit(m_panel, grid, unit);
        Spacer(grid);

        Row(grid, Words({"Backwash separation"}), {},
            {Cell{"step/v.bw", true}, Cell{"step/q.bw"}, Cell{"step/t.bw", true}, Cell{"step/vol.bw"},
             Cell{"step/bv.bw"}});
        grid->Remove(static_cast<int>(grid->GetItemCount()) - 1);
        auto* reset = new VtButton(m_panel, 10302, "Reset to default");
        reset->SetName("reset.default.cation");
        m_reset = reset;
        grid->Add(reset, 0, wxALL | wxALIGN_CENTER, 3);
        reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("CPCationSequencePanel::OnResetToDefault", [&] {
                if (m_onReset)
                    m_onReset();
                ProjectAs<CPProject>()->SetChanged(true);
                Recalculate();
                DoTransferDetailsToWindows();
                events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
            });
        });
        Row(grid, Words({"Settling"}), {}, {Cell{}, Cell{}, Cell{"step/t.set", true}, Cell{}, Cell{}});
        // The slowest injection the catalogue allows, the shortest and longest injection time.
        const DetailData velocity = ProjectAs<CPProject>()->GetSetting("v.in.init", "-", "-", "GS");
        const double vMin = velocity.HasMinValue() ? std::max(0.0, velocity.GetMinValue()) : 0.0;
        const double tMin = std::max(0.0, ProjectAs<CPProject>()->Setting("t.in.min"));
        const bool progressive = ProjectAs<CPProject>()->PrimaryBool("stepcomp/progressive");
        Row(grid, Words({"Acid", progressive ? "Injection (1. dilution)" : "Injection"}), Cell{"stepcomp/konz.a1"},
            {Cell{"stepcomp/v.in1", true, vMin}, Cell{"stepcomp/q.in1"}, Cell{"stepcomp/t.in1", false, tMin, 9999.0},
             Cell{"stepcomp/vol.in1"}, Cell{"stepcomp/bv.in1"}},
            true);
        if (progressive)
            Row(grid, Words({"Acid", "Injection (2. dilution)"}), Cell{"stepcomp/konz.a2"},
                {Cell{"stepcomp/v.in2", false, vMin}, Cell{"stepcomp/q.in2"},
                 Cell{"stepcomp/t.in2", false, tMin, 9999.0}, Cell{"stepcomp/vol.in2"}, Cell{"stepcomp/bv.in2"}},
                true);
        Row(grid, Words({"Acid", "Displacing"}), {},
            {Cell{"stepcomp/v.ww"}, Cell{"stepcomp/q.ww"}, Cell{"stepcomp/t.ww"}, Cell{"stepcomp/vol.ww"},
             Cell{"stepcomp/bv.ww"}},
            true);
        Row(grid, Words({"Fast rinse"}), {},
            {Cell{"step/v.fast", true}, Cell{"step/q.fast", false, 0.0, 999999.0, true}, Cell{"step/t.fast"},
             Cell{"step/vol.fast"}, Cell{"step/bv.fast"}});
        for (int i = 0; i < 8; ++i)
            Spacer(grid);
        // The cycle rinse follows the mixed bed's: its rate and time are the design's. Its velocity
        // and time, as the fast rinse's rate, show no figure below 0.
        Row(grid, Words({"Cycle rinse"}), {},
            {Cell{"step/v.cyc", false, 0.0, 999999.0, true}, Cell{"step/q.cyc"},
             Cell{"step/t.cyc", false, 0.0, 999999.0, true}, Cell{"step/vol.cyc"}, Cell{"step/bv.cyc"}});
        m_cycleFlow = FindField("step/q.cyc", CPProject::kPrimaryStep);
        m_cycleTime = FindField("step/t.cyc", CPProject::kPrimaryStep);
        m_cycleFlow->SetName("step/q.cyc");
        m_cycleTime->SetName("step/t.cyc");
        Label(grid, [] { return wxGetTranslation("Total service water") + ":"; });
        Spacer(grid);
        for (const Cell& c : {Cell{}, Cell{}, Cell{"step/t.serv"}, Cell{"step/vol.serv"}, Cell{"step/bv.serv"}})
            Field(grid, c, c.key && wxString(c.key) == "step/t.serv" ? 0 : 2);
        Spacer(grid);
        Label(grid, [] { return wxGetTranslation("Total waste water") + ":"; });
        Spacer(grid);
        for (const Cell& c : {Cell{}, Cell{}, Cell{}, Cell{"step/vol.waste"}, Cell{"step/bv.waste"}})
            Field(grid, c, 2);
        // Every cell has a border of 3; the figures and the column heads stand in the middle of
        // their cells.
        int index = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            const int row = index / 8, column = index % 8;
            ++index;
            item->SetBorder(3);
            if (dynamic_cast<VtTextCtrl*>(item->GetWindow()) || (row == 0 && column >= 2 && column <= 6))
                item->SetFlag(wxALL | wxALIGN_CENTER);
        }
        box->Add(grid, 1, wxALL, 3);
        inner->Add(box, 0, wxALL | wxEXPAND, 3);
        AddMessageArea(m_panel, inner);
        m_panel->SetSizer(inner);
        sizer->Add(m_scroll, 1, wxALL | wxEXPAND, 3);
        SetSizer(sizer);
        m_scroll->FitInside();
    }
    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        const bool on = ProjectAs<CPProject>()->GetBool("step/cyclerinse", 1);
        for (VtTextCtrl* field : {m_cycleFlow, m_cycleTime})
            if (field)
                field->Enable(on);
    }
    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (auto& [label, text] : m_composed)
            ShowText(label, text());
        if (m_reset)
            m_reset->Localize(std::string());
        m_panel->Layout();
        m_scroll->FitInside();
        Layout();
    }

private:
    std::function<void()> m_onReset;
    wxScrolledWindow* m_scroll = nullptr;
    wxPanel* m_panel = nullptr;
    SetUpStatus m_setUp{nullptr};
    std::vector<std::pair<wxStaticText*, std::function<wxString()>>> m_composed;
    VtButton* m_reset = nullptr;
    VtTextCtrl* m_cycleFlow = nullptr;
    VtTextCtrl* m_cycleTime = nullptr;
};

// The regeneration parameters of every resin side by side, as the resins page and the design
// left them: the primary filter's cation resin (when the plant has one), the bed's cation and
// anion resins, each with its regenerant and both dilutions (the caustic has one). Nothing here
// is edited.
class CPRegenerationParameterPanel : public DetailPage
{
public:
    CPRegenerationParameterPanel(CPProject* project, wxWindow* parent)
        : DetailPage(project, parent, project->PageStatus(5), CPPageModule(), {CPG_REGENERATION})
    {
        // The figures and the resin and regenerant texts are rich text.
        m_style.numberFieldStyle |= wxTE_RICH2;
        m_style.textCellStyle |= wxTE_RICH2;
        Create();
    }

protected:
    // A column of the table: the resin's step and component.
    struct Column
    {
        int step = 1;
        int component = 1;
        bool dilutions = true; // a second dilution beside the first
        bool primary = false;
    };

    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        std::vector<Column> columns;
        if (ProjectAs<CPProject>()->UsesPrimaryCation())
            columns.push_back({CPProject::kPrimaryStep, 1, true, true});
        columns.push_back({1, 1, true, false});
        columns.push_back({1, 2, false, false});
        // The anion resin's texts take the width of its name, at least 110 pixels.
        MeasureTextColumn({ProjectAs<CPProject>()->GetText("compcomp/resin.name", 1, 1, 1, 2)});
        auto* grid = new wxFlexGridSizer(2 + static_cast<int>(columns.size()), 0, 0);
        auto indices = [](const Column& c, const wxString& key, int& step, int& filter, int& compartment,
                          int& component) {
            if (c.primary)
                return CPProject::PrimaryIndexes(key, step, filter, compartment, component);
            const bool resin = key.StartsWith("compcomp/");
            step = c.step;
            filter = compartment = resin ? 1 : -1;
            component = c.component;
        };
        auto number = [&](wxSizer* cell, const Column& c, const wxString& key, bool significant) {
            int step = 0, filter = 0, compartment = 0, component = 0;
            indices(c, key, step, filter, compartment, component);
            VtTextCtrl* f = significant ? AddCell(this, cell, key, step, filter, compartment, component, false, 6, 0.0,
                                                  999999.0, Significant, Validator::MinCheck)
                                        : AddCell(this, cell, key, step, filter, compartment, component, false, 0, 0.0,
                                                  999999.0, Fixed, Validator::MinCheck);
            f->SetMinSize(FromDIP(wxSize(80, -1)));
        };
        auto row = [&](const char* label, const char* unit) {
            AddText(this, grid, label, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            if (!unit)
                grid->AddSpacer(5);
            else if (wxString(unit) == "%")
                grid->Add(new wxStaticText(this, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            else
                AddUnitLabel(this, grid, unit);
        };
        auto text = [&](const char* label, const char* key) {
            row(label, nullptr);
            for (const Column& c : columns)
            {
                int step = 0, filter = 0, compartment = 0, component = 0;
                indices(c, key, step, filter, compartment, component);
                // The anion resin's column takes the width of its name; the others are of the
                // toolkit's width, and every one fills its column.
                wxTextCtrl* field = AddTextCell(this, grid, key, step, filter, compartment, component);
                if (c.component == 1)
                    field->SetMinSize(wxDefaultSize);
            }
        };
        // One value per resin.
        auto single = [&](const char* label, const char* unit, const char* key, bool significant) {
            row(label, unit);
            for (const Column& c : columns)
                number(grid, c, key, significant);
        };
        // Both dilutions where the resin has two, the first alone for the caustic.
        auto both = [&](const char* label, const char* unit, const char* first, const char* second,
                        bool significant) {
            row(label, unit);
            for (const Column& c : columns)
            {
                if (!c.dilutions)
                {
                    number(grid, c, first, significant);
                    continue;
                }
                auto* cell = new wxBoxSizer(wxHORIZONTAL);
                number(cell, c, first, significant);
                number(cell, c, second, significant);
                grid->Add(cell, 0, wxALIGN_CENTER);
            }
        };
        text(wxTRANSLATE("Resin type"), "compcomp/resin.name");
        row(wxTRANSLATE("Volume"), "l");
        // The primary filter's volume in significant digits, the bed's in whole litres.
        for (const Column& c : columns)
            number(grid, c, "compcomp/vol", c.primary);
        text(wxTRANSLATE("Regenerant"), "stepcomp/rm");
        single(wxTRANSLATE("Specific consumption"), "g/l", "stepcomp/rmb", true);
        row(wxTRANSLATE("Concentration as supplied"), "%");
        for (const Column& c : columns)
        {
            if (!c.primary)
            {
                number(grid, c, "stepcomp/konz.d", true);
                continue;
            }
            // The primary filter's acid is supplied at the catalogue's strength.
            m_primarySupplied = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)),
                                               wxTE_READONLY | wxTE_RIGHT);
            m_primarySupplied->SetBackgroundColour(vt_colours::ReadOnly());
            m_primarySupplied->SetName("primary.konz.d");
            grid->Add(m_primarySupplied, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        }
        grid->AddSpacer(5);
        grid->AddSpacer(5);
        for (const Column& c : columns)
        {
            if (!c.dilutions)
            {
                grid->AddSpacer(5);
                continue;
            }
            // Each head over its field; a head wider than its field widens the column.
            auto* heads = new wxBoxSizer(wxHORIZONTAL);
            m_heads.push_back(AddText(this, heads, wxTRANSLATE("1. Dilution")));
            m_heads.push_back(AddText(this, heads, wxTRANSLATE("2. Dilution")));
            grid->Add(heads, 0, wxEXPAND);
        }
        both(wxTRANSLATE("Concentration as applied"), "%", "stepcomp/konz.a1", "stepcomp/konz.a2", true);
        both(wxTRANSLATE("Portion"), "%", "stepcomp/konz.a1.portion", "stepcomp/konz.a2.portion", true);
        both(wxTRANSLATE("Amount"), "kg 100%", "stepcomp/rb1", "stepcomp/rb2", true);
        both(wxTRANSLATE("Volume as supplied"), "l", "stepcomp/vol.d1", "stepcomp/vol.d2", false);
        both(wxTRANSLATE("Volume as applied"), "l", "stepcomp/vol.a1", "stepcomp/vol.a2", false);
        PlaceCells(grid, columns.front().primary);
        // The table stands 3 pixels in from its panel, which stands 3 pixels in from the tab's
        // scrolled area.
        sizer->Add(grid, 0, wxALL | wxEXPAND, 6);
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(1, 1);
        MeasureHeads();
    }
    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        MeasureHeads();
        Layout();
    }
    // Every border of the table is 3 pixels wide, on the sides each kind of cell has it: a row
    // label above and to the right (the volumes' also to the left), a unit above and to the
    // right, a spacer all round; a value above, the primary resin's also at both sides and the
    // anion resin's also to the left (in the dilution rows at both sides); the two dilutions'
    // box of a resin centred with the primary's border at both sides and the cation's to the
    // right, each field in it above and to the right; the dilution heads' box across its column
    // likewise, each head sharing it, above and to the left. The resin and regenerant texts
    // fill their columns.
    static void PlaceCells(wxFlexGridSizer* grid, bool primary)
    {
        const int columns = grid->GetCols();
        int index = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            const int row = index / columns + 1;
            const int column = index % columns;
            ++index;
            const bool isPrimary = primary && column == 2;
            const bool isAnion = column == columns - 1;
            const bool dilutionRow = row >= 7;
            item->SetBorder(3);
            if (item->IsSpacer())
                item->SetFlag(wxALL | wxALIGN_CENTER);
            else if (column == 0)
                item->SetFlag(wxTOP | wxRIGHT | (row == 2 || row == 10 || row == 11 ? wxLEFT : 0) | wxALIGN_RIGHT |
                              wxALIGN_CENTER_VERTICAL);
            else if (column == 1)
                item->SetFlag(wxTOP | wxRIGHT | wxALIGN_CENTER_VERTICAL);
            else if (wxSizer* cell = item->GetSizer())
            {
                const int sides = isPrimary ? wxLEFT | wxRIGHT : wxRIGHT;
                item->SetFlag(sides | (row == 6 ? static_cast<int>(wxEXPAND) : static_cast<int>(wxALIGN_CENTER)));
                for (wxSizerItem* inner : cell->GetChildren())
                {
                    inner->SetBorder(3);
                    if (row == 6)
                    {
                        inner->SetProportion(1);
                        inner->SetFlag(wxTOP | wxLEFT | wxALIGN_CENTER_VERTICAL);
                    }
                    else
                        inner->SetFlag(wxTOP | wxRIGHT | wxALIGN_CENTER_VERTICAL);
                }
            }
            else
            {
                int sides = wxTOP;
                if (isPrimary)
                    sides |= wxLEFT | wxRIGHT;
                else if (isAnion)
                    sides |= dilutionRow ? wxLEFT | wxRIGHT : wxLEFT;
                const bool text = row == 1 || row == 3;
                item->SetFlag(sides | (text ? static_cast<int>(wxEXPAND) : static_cast<int>(wxALIGN_CENTER_VERTICAL)));
            }
        }
    }
    // A head stands over its field: a longer one (in another language) breaks into lines.
    void MeasureHeads()
    {
        for (wxStaticText* head : m_heads)
        {
            head->SetMinSize(wxDefaultSize);
            gui_utils::WrapLabel(head, FromDIP(80));
            head->SetMinSize(wxSize(FromDIP(80), head->GetBestSize().y));
        }
    }
    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        if (!m_primarySupplied)
            return;
        // Six significant digits, as the other concentrations.
        const double percent = ProjectAs<CPProject>()->PrimaryAcidSupplyConcentration();
        const int whole = percent >= 1.0 ? static_cast<int>(std::floor(std::log10(percent))) + 1 : 1;
        m_primarySupplied->ChangeValue(
            wxNumberFormatter::ToString(percent, std::max(0, 6 - whole), wxNumberFormatter::Style_NoTrailingZeroes));
    }

private:
    wxTextCtrl* m_primarySupplied = nullptr;
    std::vector<wxStaticText*> m_heads;
};

// A page of tabs made of the primary cation step's panels and the mixed bed's: a tab shows what
// the other's edits calculated when it is chosen.
class CPCompositePanel : public VtPanel
{
public:
    explicit CPCompositePanel(wxWindow* parent)
        : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_notebook = new wxNotebook(this, wxID_ANY);
        // The tabs stand flush with the page's left edge.
        sizer->Add(m_notebook, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 3);
        // The chosen tab is filled while it is still hidden: a field filled on a shown tab
        // paints the window at once, before the toolkit has placed the tab strip for the
        // new choice, and a title scrolled into view is then drawn without a size.
        m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
            gui_utils::GuardHandler("CPCompositePanel::OnPageChanging", [&] {
                const int n = e.GetSelection();
                if (n >= 0 && static_cast<std::size_t>(n) < m_parts.size())
                    m_parts[static_cast<std::size_t>(n)].first->TransferDetailsToWindow();
                else if (n >= 0 && static_cast<std::size_t>(n) < m_parts.size() + m_wastes.size())
                    m_wastes[static_cast<std::size_t>(n) - m_parts.size()].first->TransferDetailsToWindow();
            });
            e.Skip();
        });
        SetSizer(sizer);
    }
    // The window a part is created in.
    wxWindow* PartParent() { return m_notebook; }
    // id: the part's window number (wxID_ANY keeps the one it was made with).
    void Add(VtPanel* part, const wxString& title, wxWindowID id = wxID_ANY)
    {
        if (!part)
            return;
        if (id != wxID_ANY)
            part->SetId(id);
        // The tab's page is given no size of its own here: its wrapper lays it out only when
        // the notebook gives it the tab's area, so it is laid out at no size it never shows.
        m_notebook->AddPage(part, wxGetTranslation(title));
        m_parts.emplace_back(part, title);
    }
    // A tab of net production and waste water, after the parts.
    void AddWaste(VtWasteWaterAndComposition* waste, const wxString& title, wxWindowID id = wxID_ANY)
    {
        if (id != wxID_ANY)
            waste->SetId(id);
        m_notebook->AddPage(waste, wxGetTranslation(title));
        m_wastes.emplace_back(waste, title);
    }
    void UpdateUnits(bool showValues) override
    {
        for (auto& [part, title] : m_parts)
            part->UpdateUnits(showValues);
        for (auto& [waste, title] : m_wastes)
            waste->UpdateUnits(true);
    }
    void Localize() override
    {
        for (std::size_t i = 0; i < m_parts.size(); ++i)
        {
            m_parts[i].first->Localize();
            m_notebook->SetPageText(i, wxGetTranslation(m_parts[i].second));
        }
        for (std::size_t i = 0; i < m_wastes.size(); ++i)
        {
            m_wastes[i].first->Localize(std::string());
            m_notebook->SetPageText(m_parts.size() + i, wxGetTranslation(m_wastes[i].second));
        }
        Layout();
    }
    // After building: the parts were translated as they were built; a waste-water tab is
    // translated once more, which gives its bold neutralisation box the size of its bold text
    // (without, the box is placed narrower than it needs).
    void LocalizeWastes()
    {
        for (std::size_t i = 0; i < m_wastes.size(); ++i)
            m_wastes[i].first->Localize(std::string());
        Layout();
    }
    void TransferDetailsToWindow() override
    {
        for (auto& [part, title] : m_parts)
            part->TransferDetailsToWindow();
        for (auto& [waste, title] : m_wastes)
            waste->TransferDetailsToWindow();
    }
    void SetStatusBar(wxStatusBar* bar) override
    {
        for (auto& [part, title] : m_parts)
            part->SetStatusBar(bar);
        for (auto& [waste, title] : m_wastes)
            waste->SetStatusBar(bar);
    }
    bool Validate() override
    {
        bool ok = true;
        for (auto& [part, title] : m_parts)
            ok = part->Validate() && ok;
        return ok;
    }

protected:
    // Unattached, for creation by class name.
    CPCompositePanel() = default;

private:
    wxNotebook* m_notebook = nullptr;
    std::vector<std::pair<VtPanel*, wxString>> m_parts;
    std::vector<std::pair<VtWasteWaterAndComposition*, wxString>> m_wastes;
};

// "Regeneration sequence": the tabs of the regeneration parameters, of each filter's sequence
// and of each filter's net production and waste water.
class CPRegSeqPanel : public CPCompositePanel
{
public:
    // Unattached, for creation by class name.
    CPRegSeqPanel() = default;
    explicit CPRegSeqPanel(wxWindow* parent) : CPCompositePanel(parent) {}

    // The window numbers of the tabs.
    static constexpr wxWindowID kParameterTab = 10101, kCationSequenceTab = 10102, kMixedBedSequenceTab = 10103,
                                kWasteWaterTabs = 10104;

    wxClassInfo* GetClassInfo() const override;
    static wxObject* Make() { return new CPRegSeqPanel; }
};

// Registered by class name, with the panel as base.
const vngui::OnceRegisteredClass kCPRegSeqPanelClass(wxT("CPRegSeqPanel"), wxCLASSINFO(wxPanel), sizeof(CPRegSeqPanel), &CPRegSeqPanel::Make);
wxClassInfo* CPRegSeqPanel::GetClassInfo() const { return kCPRegSeqPanelClass.Get(); }

// The primary filter's net production and the waste of its regeneration, shown as the mixed
// bed's: of the waste's ions only the cations it takes up and the acid's anion are known, and the
// acid beyond them; what the design leaves open stays empty.
VtWasteWaterAndComposition* PrimaryWasteWater(CPProject* project, wxWindow* parent)
{
    auto lookup = [project](const wxString& key, int component) -> DetailData* {
        static const wxString known[] = {"step/m.th", "step/m.na_k_nh4", "step/m.cl", "step/m.so4",
                                         "step/c.th", "step/c.na_k_nh4", "step/c.cl", "step/c.so4",
                                         "stepcomp/rm", "stepcomp/m.neutral",
                                         "stepcomp/rb.neutral", "stepcomp/rb.spec"};
        if (component > 1 || std::find(std::begin(known), std::end(known), key) == std::end(known))
            return nullptr;
        return project->PrimaryDetail(key);
    };
    return new VtWasteWaterAndComposition(
        project, parent,
        {{"Primary SAC", project->PrimaryDetail("step/wnetto"), project->PrimaryDetail("step/qnetto")}},
        "Waste water and neutralisation", CPProject::kPrimaryStep, ONE_REGENERANT, lookup);
}

// The polisher's cost page as the toolkit knows it by class name.
class CPCostPanelBase : public iex::IEXCostsPage
{
public:
    // Unattached, for creation by class name.
    CPCostPanelBase() = default;

protected:
    CPCostPanelBase(CPProject* project, wxWindow* parent)
        : IEXCostsPage(project, parent, project->PageStatus(6),
                       [project] { return project->GetActiveMessagesFromGroup(CPG_COSTS); }, wxTAB_TRAVERSAL)
    {
        // The buttons 6108, 6110 and 6112 the page's table names are answered and do nothing.
        for (const wxWindowID id : {6108, 6110, 6112})
            Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, id);
    }

public:
    wxClassInfo* GetClassInfo() const override;
    static wxObject* Make() { return new CPCostPanelBase; }
};

// Registered by class name, with the panel as base.
const vngui::OnceRegisteredClass kCPCostPanelBaseClass(wxT("CPCostPanelBase"), wxCLASSINFO(wxPanel), sizeof(CPCostPanelBase), &CPCostPanelBase::Make);
wxClassInfo* CPCostPanelBase::GetClassInfo() const { return kCPCostPanelBaseClass.Get(); }

// The plant's costs: the mixed bed's resins and the primary filter's resin, each with its price,
// and the acid of both regenerations.
class CPCostsPanel : public CPCostPanelBase
{
public:
    CPCostsPanel(CPProject* project, wxWindow* parent)
        : CPCostPanelBase(project, parent),
          m_cp(project)
    {
        // The polisher keeps its net water per day there, and its water of a year in the costs.
        m_netCapacityUnitKey = "m3/d";
        m_serviceWaterAmountKey = "cost/op.amount.servwater";
        m_wasteWaterAmountKey = "cost/op.amount.wastewater";
        m_yearlyAmounts = true;
        // The polisher's regenerants are listed in the box of its regeneration.
        m_regenerantBoxTitle = "Regeneration";
        // Its three regenerant rows stand as the resin and water rows do, their prices cost
        // entries of the page as the others; each row is named by its cost line's text as it is.
        m_regenerantRowsLayout = {.asCostPageRows = true, .priceId = ID_EDITABLE, .blocks = 3, .namesAsTheyAre = true};
        // The resins by name, rows and cost lines alike; the design prices each resin on the line
        // that lists it.
        m_resinRowsByName = true;
        // A regenerant's price is an entry of the page: only a changed one designs and marks.
        m_chemicalPricesArePageEntries = true;
        m_currencyLabelsAreStatic = true;
        m_scrolledBorder = 3;
        m_projectionSpacerInItsBox = true;
        m_ratesWithoutMaximum = true;
        Build(parent);
    }

    void CheckProjectArrangement() override
    {
        // The primary filter's resin (step 2) first, then the bed's, each listed by its name.
        if (m_cp->UsesPrimaryCation())
            AddToFilterarray(m_cp->PrimaryText("compcomp/resin.name"), CPProject::kPrimaryStep, 1, 1, 1);
        AddMixedBedResins();
        // The polisher prices no inert resin: its cost calculation has none.
    }
    // The regenerant lines are those of every step: the primary filter's acid at the strength its
    // step holds shares the bed's line of the same acid and strength, or has one of its own.
    // The polisher's costs come with its design calculation; its own cost calculation does
    // nothing. A failure of the design is reported by the page's guard, as on the other pages.
    void DoCalculateCost() override { m_cp->CalculateDesign(); }

protected:
    // Opening the page raises the status to the page's; a cost entry leaves it where it is.
    void DoResetProjectStatus() override {}

private:
    CPProject* m_cp;
};

} // namespace

VtPanel* CreateCostPage(CPProject* project, wxWindow* parent) { return new CPCostsPanel(project, parent); }

VtPanel* CreateResinsPage(CPProject* project, wxWindow* parent)
{
    // One page: the primary filter's column before the mixed bed's resins in the resins' table and
    // in the regeneration table. Whether it runs is chosen here, so its column always stands.
    iex::mb::LeadingResinColumn lead;
    lead.step = CPProject::kPrimaryStep;
    lead.useKey = "arrangement/use.primary.cation";
    lead.useLabel = "Use primary cation step";
    // The strong-acid cation resins the catalogue knows for the primary filter, offered by the
    // feed water's temperature.
    lead.process = "GS";
    lead.resin = [project] { return project->PrimaryText("compcomp/resin.name"); };
    lead.chooseResin = [project](const wxString& resin) {
        if (DetailData* d = project->PrimaryDetail("compcomp/resin.name"))
            d->SetValue(resin);
        project->SetChanged(true);
    };
    // The acids the catalogue offers; another acid brings its own catalogue values.
    for (const auto& r : KeptMasterCatalogue::GetRegenerants("CP", "C"))
        lead.acids.push_back(wxString::FromUTF8(r.regid));
    lead.acid = [project] { return wxString(project->PrimaryAcid()); };
    lead.chooseAcid = [project](const wxString& acid) { project->SetPrimaryAcid(acid); };
    lead.messages = [project] { return project->GetPolisherMessages(); };
    lead.resetDimensioningMessages = [project] { project->ResetMessages(2); };
    lead.ratioSetting = "ratio.mixbed";
    // The page starts at the size and with the style of the module's page table.
    return iex::mb::CreateMixedBedResinsPage(project, parent, std::move(lead), wxSize(342, 243), 0x80040);
}

namespace
{
// At the page's first opening the primary filter's settling time and fast-rinse rate take the
// catalogue's time and the plant's gross flow where none is given; the cycle rinse follows the
// bed's with every design.
void CompletePrimarySequence(CPProject& project)
{
    if (DetailData* d = project.PrimaryDetail("step/t.set"); d && !(d->GetDoubleValue() > 0.0))
        d->SetValue(project.Setting("t.set.init"));
    if (DetailData* d = project.PrimaryDetail("step/q.fast"); d && !(d->GetDoubleValue() > 0.0))
        d->SetValue(project.GetDouble("project/qbrutto"));
}
} // namespace

VtPanel* CreateRegenerationSequencePage(CPProject* project, wxWindow* parent)
{
    // One row of tabs: the parameters of every resin, the sequence of each filter, then the net
    // production and waste water of each filter.
    auto* page = new CPRegSeqPanel(parent);
    try
    {
        const bool primary = project->UsesPrimaryCation();
        // The first part raises the status: the later ones are told whether this opening is the
        // project's first.
        const bool firstOpening = DetailPage::IsFirstOpening(project, project->PageStatus(5));
        if (firstOpening && primary)
            CompletePrimarySequence(*project);
        // "Reset to default" on either sequence lets the design find both backwash velocities
        // (0: the primary filter's from its bed expansion).
        auto reset = [project] {
            if (DetailData* d = project->FindDetail("step/v.bw", 1))
                d->SetNeedsInit(true);
            if (DetailData* d = project->PrimaryDetail("step/v.bw"))
                d->SetValue(0.0);
        };
        page->Add(DetailPageWrapper::Wrap<CPRegenerationParameterPanel>(page->PartParent(), project), "Regeneration parameter",
                  CPRegSeqPanel::kParameterTab);
        if (primary)
            page->Add(DetailPageWrapper::Wrap<CPCationSequencePanel>(page->PartParent(), project, std::function<void()>(reset)),
                      "Reg. Seq. (Cation step)", CPRegSeqPanel::kCationSequenceTab);
        page->Add(iex::mb::CreateMixedBedSequence(project, page->PartParent(), reset, firstOpening),
                  "Reg. Seq. (Mixbed)", CPRegSeqPanel::kMixedBedSequenceTab);
        if (primary)
            page->AddWaste(PrimaryWasteWater(project, page->PartParent()),
                           "Net production and waste water (Cation Step)", CPRegSeqPanel::kWasteWaterTabs);
        // The plant's "project/wnetto" is its net water per day (the cost page's): the bed's
        // net water per run is its step's.
        page->AddWaste(iex::mb::CreateMixedBedWasteWater(project, page->PartParent(), wxID_ANY, 1),
                       "Net production and waste water (Mixedbed)", CPRegSeqPanel::kWasteWaterTabs);
    }
    catch (...)
    {
        page->Destroy();
        throw;
    }
    // With every step's sequence completed, the plant is designed once and shown as designed. A
    // design that fails is said, its filter and regeneration messages no longer hold, and the
    // page still opens with the figures it has (a design that runs sets its messages anew).
    gui_utils::GuardHandler("CPRegSeqPanel::InitializeValues", [project] {
        try
        {
            project->CalculateDesign();
        }
        catch (...)
        {
            project->ResetMsgGroup(CPG_FILTER);
            project->ResetMsgGroup(CPG_REGENERATION);
            throw;
        }
    });
    page->LocalizeWastes();
    page->TransferDetailsToWindow();
    WithFrame(page, kPageStartSize, kSequencePageStyle);
    return page;
}

} // namespace iex::cp
