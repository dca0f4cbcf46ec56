// The regeneration programme of the mixed bed: one table of its steps (velocity, rate, time,
// volume, bed volumes and the bed they refer to) in the order the regeneration runs them, with the
// regeneration of both resins between settling and draining; beside it a summary of both resins'
// regenerants and the waste water of a regeneration.
#include "MBPageModule.h"
#include "MBPages.h"

#include <vngui/app/Events.h>
#include <vngui/app/FilledPageFocus.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtButton.h>
#include <vngui/iex/SetUpStatus.h>
#include <vngui/iex/VtWasteWaterAndComposition.h>

#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace iex::mb
{

namespace
{

constexpr int kResetToDefault = 10302;
// The window ids of the three tabs.
constexpr int kParameterTab = 10101;
constexpr int kSequenceTab = 10102;
constexpr int kWasteWaterTab = 10103;
constexpr double kNoMaximum = 999999.0;
// The upper limit an input without a maximum is given.
constexpr double kOpenMaximum = 1e9;
constexpr int kFieldWidth = 80;

// The two resins of the bed: the regenerant word, the resin's tag, the flow of its regenerant and
// the colour of its rows.
struct ComponentLook
{
    const char* regenerant;
    const char* tag;
    const char* flow;
    wxColour colour;
};
const ComponentLook& Look(int component)
{
    static const ComponentLook looks[] = {{"Acid", "SAC", "(u)", wxColour(204, 34, 0)},
                                          {"Caustic", "SBA", "(d)", wxColour(0, 51, 153)}};
    return looks[component == 1 ? 0 : 1];
}

class MBRegSeqPanel : public DetailPage
{
public:
    // alone: the sequence only, for a page that shows the parameters and the waste water itself.
    // firstOpening: the answer of the page this one is a part of, asked before its first part
    // raised the status (empty: this page asks itself).
    MBRegSeqPanel(MBProject* project, wxWindow* parent, bool alone, std::function<void()> onReset,
                  std::optional<bool> firstOpening = {})
        : DetailPage(project, parent, 5, MBPageModule(), {MBG_REGENERATION}), m_alone(alone), m_onReset(std::move(onReset)),
          m_setUp(project)
    {
        if (firstOpening)
            m_firstOpening = *firstOpening;
        // Every Enter calculates the bed's sequence again and shows it; only a value that changed
        // marks the project and sends the later pages back to this one; one that changed nothing
        // leaves no calculation pending.
        m_style.changeOnlyWhenChanged = true;
        m_style.clearChangedWhenUnchanged = true;
        // An input is held to its minimum only: it neither checks nor names a maximum.
        m_style.openEndedMaximum = true;
        // Velocities and rates are typed and shown in the decimals of their table.
        m_style.trimInputZeros = false;
        // The inputs take Enter only in a window with a status bar, where they name their
        // limits; so do the polisher's.
        m_style.enterOnlyWithStatusBar = true;
        // A polisher's table is rich text in every field, its inputs as its results.
        if (alone)
            m_style.numberFieldStyle = wxTE_RICH2;
        if (!alone)
        {
            // The bed's own tables frame what they only show apart from what is typed: results
            // are framed rich text, inputs stand at the left.
            m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
            m_style.inputAlignment = 0;
        }
        Create();
    }

protected:
    // A changed value sets the status back to this page's level; how far the project was set up
    // stays.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    // A label of words translated one by one and joined as they stand.
    wxStaticText* Label(wxWindow* parent, wxSizer* grid, std::function<wxString()> text, int flags, bool bold = false)
    {
        // The font first: the label takes the width of its text in it.
        wxStaticText* label = NewSequenceLabel(parent, bold);
        ShowText(label, text());
        grid->Add(label, 0, flags | wxALIGN_CENTER_VERTICAL, 3);
        m_composed.emplace_back(label, std::move(text));
        return label;
    }
    // The toolkit measures a label in the font it had when it was made: the width of its text in
    // its own font is set here.
    static void ShowText(wxStaticText* label, const wxString& text)
    {
        label->SetLabel(text);
        label->SetMinSize(wxSize(label->GetTextExtent(text).x + 2, -1));
    }
    static wxString Words(std::initializer_list<const char*> words)
    {
        wxString text;
        for (const char* w : words)
        {
            if (!text.empty())
                text += " ";
            text += wxGetTranslation(w);
        }
        return text;
    }
    void Spacer(wxSizer* grid, int size = 5) { grid->Add(size, size, 0, wxALL | wxALIGN_CENTER, 3); }

    // A figure only shown keeps its value: one below its least sensible value (a negative one)
    // is shown in the below-minimum colour.
    int ShownFlags() const { return Validator::MinCheck | (m_style.trimShownZeros ? Validator::TrimZeros : 0); }

    struct Cell
    {
        const char* key = nullptr;
        bool input = false;
        double isoMin = 0.0;
    };
    // Velocity, rate, time, volume and bed volumes of a row; their decimals by column.
    // sides: the borders of the fields.
    void Numbers(wxWindow* parent, wxSizer* grid, const std::array<Cell, 5>& cells, int component, int step = 1,
                 int gap = 5, int sides = wxLEFT | wxRIGHT | wxTOP)
    {
        static constexpr int decimals[] = {2, 3, 0, 2, 2};
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            const Cell& c = cells[i];
            if (!c.key)
            {
                Spacer(grid, gap);
                continue;
            }
            VtTextCtrl* field = AddCell(parent, grid, c.key, step, -1, -1, component, c.input, decimals[i], c.isoMin,
                                        c.input ? kOpenMaximum : kNoMaximum, -1, c.input ? -1 : ShownFlags(), Fixed);
            field->SetMinSize(FromDIP(wxSize(kFieldWidth, -1)));
            if (wxSizerItem* item = grid->GetItem(field))
            {
                item->SetFlag(sides | wxALIGN_CENTER);
                item->SetBorder(3);
            }
            // A result below its least sensible value is shown in the out-of-range colour; it has
            // no highest value.
            if (!c.input && c.isoMin > 0.0)
            {
                SetFieldLimits(field, c.isoMin, kNoMaximum);
                if (auto* v = dynamic_cast<Validator*>(field->GetValidator()))
                    v->SetFlags(v->GetFlags() & ~Validator::MaxCheck);
            }
        }
    }
    void Tag(wxWindow* parent, wxSizer* grid, const char* tag, int sides = wxLEFT | wxRIGHT)
    {
        grid->Add(new wxStaticText(parent, wxID_STATIC, tag), 0, sides | wxALIGN_CENTER, 3);
    }
    // The borders of the cells of the bed's own rows: a polisher's have them on all sides.
    int FixedRowSides(int sides) const { return m_alone ? wxALL : sides; }

    // A fixed step of the bed: its label (with its flow where it has one), five cells and the bed
    // its bed volumes refer to.
    // gap: the side of the empty cells' spacers.
    // open: the label without a border below (a polisher's labels have one on all sides);
    // lastGap: the side of the last cell's spacer; flowAsIs: the flow marker untranslated.
    void StepRow(wxWindow* parent, wxSizer* grid, const char* word, const char* flow, const std::array<Cell, 5>& cells,
                 bool refersToBed = true, int gap = 5, bool open = false, int lastGap = 0, bool flowAsIs = false)
    {
        Label(parent, grid,
              [word, flow, flowAsIs] {
                  if (!flow)
                      return Words({word});
                  return flowAsIs ? Words({word}) + " " + flow : Words({word, flow});
              },
              open ? FixedRowSides(wxLEFT | wxRIGHT | wxTOP) : wxALL);
        Numbers(parent, grid, cells, -1, 1, gap, FixedRowSides(wxLEFT | wxRIGHT | wxTOP));
        if (refersToBed)
            Tag(parent, grid, "MB", FixedRowSides(wxLEFT | wxRIGHT));
        else
            Spacer(grid, gap);
        Spacer(grid, lastGap > 0 ? lastGap : gap);
    }

    // The rows of one resin's regeneration: blocking water ahead of it where the other resin was
    // regenerated first, the injection (in two dilutions where progressive), the displacement,
    // and the blocking water through the other resin. A regeneration the line does not do has
    // no row.
    void ComponentSteps(wxWindow* parent, wxSizer* grid, int c)
    {
        const ComponentLook& look = Look(c);
        const ComponentLook& other = Look(3 - c);
        const bool progressive = ProjectAs<MBProject>()->GetBool("stepcomp/progressive", 1, -1, -1, c);
        const wxString type = ProjectAs<MBProject>()->GetText("step/reg.type", 1);
        const bool leading = (c == 1 && type == "serial1") || (c == 2 && type == "serial2");
        const double injectionMinimum = ProjectAs<MBProject>()->Setting("t.in.min");
        auto row = [&](std::function<wxString()> text, const char* suffix, int component, bool injection) {
            wxStaticText* label = Label(parent, grid, std::move(text), wxLEFT | wxRIGHT | wxTOP, true);
            label->SetForegroundColour(look.colour);
            label->SetName(wxString::Format("row.%d.%s", c, suffix));
            const wxString v = wxString("stepcomp/v.") + suffix, q = wxString("stepcomp/q.") + suffix,
                           t = wxString("stepcomp/t.") + suffix, vol = wxString("stepcomp/vol.") + suffix,
                           bv = wxString("stepcomp/bv.") + suffix;
            const std::string keys[] = {v.ToStdString(), q.ToStdString(), t.ToStdString(), vol.ToStdString(),
                                        bv.ToStdString()};
            Numbers(parent, grid,
                    {Cell{keys[0].c_str(), injection}, Cell{keys[1].c_str()},
                     Cell{keys[2].c_str(), false, injection ? injectionMinimum : 0.0}, Cell{keys[3].c_str()},
                     Cell{keys[4].c_str()}},
                    component);
            Tag(parent, grid, look.tag);
            Spacer(grid);
        };
        const char* regenerant = look.regenerant;
        const char* flow = look.flow;
        const char* otherFlow = other.flow;
        if (leading)
            row([=] { return Words({regenerant, "Blocking water", otherFlow}); }, "block1", 3 - c, false);
        row([=] { return Words({regenerant, progressive ? "Injection (1. dilution)" : "Injection", flow}); }, "in1", c,
            true);
        if (progressive)
            row([=] { return Words({regenerant, "Injection (2. dilution)", flow}); }, "in2", c, false);
        row([=] { return Words({regenerant, "Displacing", flow}); }, "ww", c, false);
        row([=] { return Words({regenerant, "Blocking water", otherFlow}); }, "block2", 3 - c, false);
    }

    // The sequence table with its heads and the footnote on the flow markers.
    void SequenceTable(wxWindow* parent, wxSizer* sizer)
    {
        const wxString type = ProjectAs<MBProject>()->GetText("step/reg.type", 1);
        auto* grid = new wxFlexGridSizer(8, 0, 0);
        // The heads stand centred in their columns.
        const int head = m_alone ? wxALL | wxALIGN_CENTER_HORIZONTAL : wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL;
        const int unitHead = m_alone ? head : head | wxBOTTOM;
        m_title = Label(parent, grid,
                        [type] {
                            return wxGetTranslation(type == "parallel" ? "Parallel regeneration" : "Serial regeneration");
                        },
                        head, true);
        m_title->SetName("regseq.title");
        for (const char* text : {"Velocity", "Rate", "Time", "Volume", "Volume"})
            Label(parent, grid, [text] { return wxGetTranslation(text); }, head, true);
        Spacer(grid);
        Label(parent, grid, [] { return wxString(" "); }, head, true)->SetName("regseq.blank");
        Label(parent, grid, [] { return wxGetTranslation("Flow") + " *)"; }, unitHead, true);
        for (const char* unit : {"m/h", "m3/h", "min", "m3", "BV"})
        {
            wxStaticText* label = AddUnit(parent, grid, unit);
            // The units stand centred under their heads, on the border of the row's other heads.
            if (wxSizerItem* item = grid->GetItem(label))
            {
                item->SetFlag(unitHead | wxALIGN_CENTER_VERTICAL);
                item->SetBorder(3);
            }
        }
        Label(parent, grid, [] { return wxGetTranslation("refers to"); }, unitHead);
        Spacer(grid);

        StepRow(parent, grid, "Backwash separation", "(u)",
                {Cell{"step/v.bw", true}, Cell{"step/q.bw"}, Cell{"step/t.bw"}, Cell{"step/vol.bw"}, Cell{"step/bv.bw"}},
                true, 5, true);
        // The tag and the button take the two last cells of the row.
        grid->Remove(static_cast<int>(grid->GetItemCount()) - 1);
        m_reset = new VtButton(parent, kResetToDefault, "Reset to default");
        m_reset->SetName("reset.default");
        grid->Add(m_reset, 0, FixedRowSides(wxLEFT | wxRIGHT) | wxALIGN_CENTER, 3);
        m_reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("MBRegSeqPanel::OnResetToDefault", [&] { ResetToDefault(); });
        });
        StepRow(parent, grid, "Settling", "(u)", {Cell{}, Cell{}, Cell{"step/t.set", true}, Cell{}, Cell{}}, false, 5,
                true);
        // Parallel or acid first: the cation resin's rows first.
        const bool acidFirst = type == "parallel" || type == "serial1";
        ComponentSteps(parent, grid, acidFirst ? 1 : 2);
        ComponentSteps(parent, grid, acidFirst ? 2 : 1);
        const DetailData drain = ProjectAs<MBProject>()->GetSetting("t.drain.init");
        StepRow(parent, grid, "Draining", nullptr,
                {Cell{"step/v.drain"}, Cell{"step/q.drain"},
                 Cell{"step/t.drain", true, drain.HasMinValue() ? std::max(0.0, drain.GetMinValue()) : 0.0},
                 Cell{"step/vol.drain"}, Cell{"step/bv.drain"}});
        StepRow(parent, grid, "Mixing (air)", "(u)",
                {Cell{"step/v.mix", true}, Cell{"step/q.mix"}, Cell{"step/t.mix", true}, Cell{"step/vol.mix"}, Cell{}},
                false, 3, false, m_alone ? 5 : 3, m_alone);
        StepRow(parent, grid, "Filling", "(d)",
                {Cell{"step/v.fill"}, Cell{"step/q.fill", true}, Cell{"step/t.fill"}, Cell{"step/vol.fill"},
                 Cell{"step/bv.fill"}});
        StepRow(parent, grid, "Fast rinse", "(d)",
                {Cell{"step/v.fast"}, Cell{"step/q.fast", true}, Cell{"step/t.fast"}, Cell{"step/vol.fast"},
                 Cell{"step/bv.fast"}});
        // A polisher's bed gives the cycle rinse's water as well, in the bed's volumes.
        if (m_alone)
            StepRow(parent, grid, "Cycle rinse", "(d)",
                    {Cell{"step/v.cyc"}, Cell{"step/q.cyc", true}, Cell{"step/t.cyc", true}, Cell{"step/vol.cyc"},
                     Cell{"step/bv.cyc"}});
        else
            StepRow(parent, grid, "Cycle rinse", "(d)",
                    {Cell{"step/v.cyc"}, Cell{"step/q.cyc", true}, Cell{"step/t.cyc", true}, Cell{}, Cell{}}, false, 5,
                    true);
        m_cycleRate = FindField("step/q.cyc", 1);
        m_cycleTime = FindField("step/t.cyc", 1);
        // A polisher's totals stand at the left like its other rows; the waste water's figures
        // have a border all round.
        auto total = [&](const char* word, const std::array<Cell, 5>& cells, int sides) {
            Label(parent, grid, [word] { return wxGetTranslation(word) + ":"; }, m_alone ? wxALL : wxALL | wxALIGN_RIGHT);
            Numbers(parent, grid, cells, -1, 1, 5, FixedRowSides(sides));
            Tag(parent, grid, "MB", FixedRowSides(wxLEFT | wxRIGHT));
            Spacer(grid);
        };
        total("Total service water",
              {Cell{}, Cell{}, Cell{"step/t.serv"}, Cell{"step/vol.serv"}, Cell{"step/bv.serv"}}, wxLEFT | wxRIGHT | wxTOP);
        total("Total waste water", {Cell{}, Cell{}, Cell{}, Cell{"step/vol.waste"}, Cell{"step/bv.waste"}}, wxALL);
        sizer->Add(grid, 1, wxALL, 3);
        wxStaticText* footnote = Label(
            parent, sizer, [] { return "*) " + wxGetTranslation("(u) - upflow") + ", " + wxGetTranslation("(d) - downflow"); },
            wxALL | wxALIGN_CENTER_HORIZONTAL, true);
        footnote->SetName("regseq.footnote");
    }

    // A tab of the notebook, scrolled on its own: the tab holds a scrolled window, which holds
    // the panel the tab's controls sit on (returned).
    wxPanel* Tab(wxNotebook* book, int id, const char* title, long style)
    {
        auto* tab = new wxPanel(book, id, wxDefaultPosition, wxDefaultSize, style);
        auto* scrolled = new wxScrolledWindow(tab, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                              wxVSCROLL | wxHSCROLL | wxBORDER_NONE);
        scrolled->SetScrollRate(1, 1);
        auto* tabSizer = new wxBoxSizer(wxVERTICAL);
        tabSizer->Add(scrolled, 1, wxEXPAND);
        tab->SetSizer(tabSizer);
        auto* inner = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
        scrolledSizer->Add(inner, 0, wxEXPAND | wxALL, 3);
        scrolled->SetSizer(scrolledSizer);
        gui_utils::KeepTheFocusOffAnEmptyPage(book, inner);
        book->AddPage(tab, wxGetTranslation(title));
        m_tabTitles.push_back(title);
        return inner;
    }

    // What a regeneration takes of each resin, cation beside anion; nothing to enter here. Each
    // row: its word, the cation resin's values (both dilutions side by side), the anion resin's
    // (one dilution) and the row's unit.
    void ParameterSummary(wxWindow* tab)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* grid = new wxFlexGridSizer(4, 0, 0);
        auto rowLabel = [&](const char* word) {
            Label(tab, grid, [word] { return wxGetTranslation(word) + ":"; }, wxTOP | wxRIGHT | wxALIGN_RIGHT);
        };
        auto text = [&](const char* label, const char* key, bool perStep) {
            rowLabel(label);
            for (int k = 1; k <= 2; ++k)
            {
                // The anion resin's regenerant reads caustic soda until the project's is shown.
                const wxString start = k == 2 && wxString(key) == "stepcomp/rm" ? wxString("NaOH") : wxString();
                auto* field = new wxTextCtrl(tab, wxID_ANY, start, wxDefaultPosition, wxSize(FromDIP(80), -1),
                                             wxTE_READONLY | wxTE_RICH | wxTE_LEFT | wxBORDER_STATIC);
                field->SetName(wxString::Format("%s.%d", key, k));
                m_summaryTexts.push_back({field, {key, perStep, k}});
                grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            }
            grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, 3);
        };
        // A row of numbers: the anion resin has one dilution, the cation resin up to two.
        auto numbers = [&](const char* label, const char* first, const char* second, bool perStep, int precision,
                           VtTextCtrlFormat format = Fixed) {
            rowLabel(label);
            const int filter = perStep ? -1 : 1;
            for (int k = 1; k <= 2; ++k)
            {
                auto* cell = new wxBoxSizer(wxHORIZONTAL);
                for (const char* key : {first, k == 1 ? second : nullptr})
                    if (key)
                        if (VtTextCtrl* field =
                                AddCell(tab, cell, key, 1, filter, filter, k, false, precision, 0.0, kNoMaximum, -1,
                                        ShownFlags(), format))
                            field->SetMinSize(FromDIP(wxSize(kFieldWidth, -1)));
                grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL);
            }
            // Regenerant amounts count as 100 % chemical, whatever mass unit they are stored in.
            const DetailData* d = ProjectAs<MBProject>()->FindDetail(first, 1, filter, filter, 1);
            if (d)
                AddUnitLabel(tab, grid, wxString(first) == "stepcomp/rb1" ? wxString("kg 100%") : d->GetUnit())
                    ->SetName(wxString::Format("unit.%s", first));
            else
                grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, 3);
        };
        text("Resin type", "compcomp/resin.name", false);
        // From the resin volumes to the amounts in six significant digits; the regenerant
        // volumes in whole litres.
        numbers("Volume", "compcomp/vol", nullptr, false, 6, Significant);
        text("Regenerant", "stepcomp/rm", true);
        numbers("Specific consumption", "stepcomp/rmb", nullptr, true, 6, Significant);
        numbers("Concentration as supplied", "stepcomp/konz.d", nullptr, true, 6, Significant);
        numbers("Concentration as applied", "stepcomp/konz.a1", "stepcomp/konz.a2", true, 6, Significant);
        numbers("Portion", "stepcomp/konz.a1.portion", "stepcomp/konz.a2.portion", true, 6, Significant);
        numbers("Amount", "stepcomp/rb1", "stepcomp/rb2", true, 6, Significant);
        numbers("Volume as supplied", "stepcomp/vol.d1", "stepcomp/vol.d2", true, 0);
        numbers("Volume as applied", "stepcomp/vol.a1", "stepcomp/vol.a2", true, 0);
        sizer->Add(grid, 0, wxEXPAND | wxALL, 3);
        tab->SetSizer(sizer);
    }

    void DoCreateControls() override
    {
        auto* page = new wxBoxSizer(wxVERTICAL);
        m_tabTitles.clear();
        wxNotebook* book = nullptr;
        wxWindow* seq = this;
        if (!m_alone)
        {
            book = new wxNotebook(this, wxID_ANY);
            book->SetName("regseq.tabs");
            // The notebook gives its first tab the focus as the tab goes in; empty then, the tab's
            // panel has it waiting: handed on to its first field, where it went with the tab put in
            // filled.
            wxWindow* parameters = Tab(book, kParameterTab, "Regeneration parameter", wxTAB_TRAVERSAL);
            ParameterSummary(parameters);
            gui_utils::HandOnTheFocusOfAFilledPage(parameters);
            seq = Tab(book, kSequenceTab, "Regeneration sequence", wxTAB_TRAVERSAL | wxBORDER_NONE);
        }
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        if (!book)
        {
            // Alone, the page is the window that scrolls; its table stands on a panel of its own.
            auto* inner = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
            inner->SetName("regseq.inner");
            SequenceTable(inner, sizer);
            inner->SetSizer(sizer);
            page->Add(inner, 0, wxEXPAND | wxALL, 3);
            AddMessageArea(this, page);
            SetSizer(page);
            SetScrollRate(1, 1);
            return;
        }
        SequenceTable(seq, sizer);
        seq->SetSizer(sizer);

        // What the bed gives net of its own water, and what a regeneration sends to the drain
        // with the regenerants of both resins.
        m_waste = CreateMixedBedWasteWater(ProjectAs<MBProject>(), book, kWasteWaterTab);
        book->AddPage(m_waste, wxGetTranslation("Net production and waste water"));
        m_tabTitles.push_back("Net production and waste water");
        page->Add(book, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 3);
        AddMessageArea(this, page);
        SetSizer(page);
        m_book = book;
    }

    // The bed's own page completes a new design's sequence and designs the bed on every opening,
    // so that it shows the design of what it holds; a part of another page leaves the design to
    // that page, once all its parts are completed.
    void DoPrepare() override
    {
        if (m_firstOpening)
            CompleteSequence();
        if (!m_alone)
            Recalculate();
    }

    // The defaults of a new design's sequence from the catalogue and the plant's flow: an open
    // step takes its setting, the cycle rinse follows its switch.
    void CompleteSequence()
    {
        // An open filling or fast-rinse rate starts from the plant flow's share (later the
        // design follows the flow for a rate left open).
        const double flow = ProjectAs<MBProject>()->GetDouble("project/qbrutto");
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail("step/q.fill", 1); d && !(d->GetDoubleValue() > 0.0))
            d->SetValue(0.1 * flow);
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail("step/q.fast", 1); d && !(d->GetDoubleValue() > 0.0))
            d->SetValue(flow);
        for (const auto& [key, setting] : {std::pair{"step/t.set", "t.set.init"}, {"step/t.drain", "t.drain.init"},
                                           {"step/v.mix", "v.mix.init"}, {"step/t.mix", "t.mix.init"}})
            // A setting the catalogue lacks leaves the stored value, never a time of 0.
            if (DetailData* d = ProjectAs<MBProject>()->FindDetail(key, 1); d && !(d->GetDoubleValue() > 0.0))
                if (const DetailData s = ProjectAs<MBProject>()->GetSetting(setting); s.IsOk())
                    d->SetValue(s.GetDoubleValue());
        const bool cycle = ProjectAs<MBProject>()->GetBool("step/cyclerinse", 1);
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail("step/q.cyc", 1))
            d->SetValue(cycle ? flow : 0.0);
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail("step/t.cyc", 1))
            d->SetValue(cycle ? ProjectAs<MBProject>()->Setting("t.cyc.init") : 0.0);
        const double velocity = ProjectAs<MBProject>()->Setting("v.in.init");
        for (int k = 1; k <= 2; ++k)
            if (DetailData* d = ProjectAs<MBProject>()->FindDetail("stepcomp/v.in1", 1, -1, -1, k); d && !(d->GetDoubleValue() > 0.0))
                d->SetValue(velocity);
    }

    // The backwash velocity the design finds for the bed replaces the one entered.
    void ResetToDefault()
    {
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail("step/v.bw", 1))
            d->SetNeedsInit(true);
        if (m_onReset)
            m_onReset();
        ProjectAs<MBProject>()->SetChanged(true);
        Recalculate();
        DoTransferDetailsToWindows();
        events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
    }

    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        if (m_waste)
            m_waste->UpdateUnits(true);
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        if (m_waste)
            m_waste->TransferDetailsToWindow();
        // The resins' and regenerants' names share one width, that of the longer resin name (80
        // at least); a longer regenerant name scrolls in its field.
        int width = FromDIP(80);
        for (auto& [field, source] : m_summaryTexts)
        {
            field->ChangeValue(source.perStep ? ProjectAs<MBProject>()->GetText(source.key, 1, -1, -1, source.component)
                                              : ProjectAs<MBProject>()->GetText(source.key, 1, 1, 1, source.component));
            if (source.perStep)
                continue;
            // The frame's own width is not yet known while the tab has not been shown: a margin
            // that holds it in either case.
            const int text = field->GetTextExtent(field->GetValue()).x;
            width = std::max({width, field->GetSizeFromTextSize(text).x, text + FromDIP(26)});
        }
        bool wider = false;
        for (auto& [field, source] : m_summaryTexts)
            if (field->GetMinSize().x != width)
            {
                field->SetMinSize(wxSize(width, -1));
                wider = true;
            }
        if (wider)
        {
            wxWindow* inner = m_summaryTexts.front().first->GetParent();
            inner->Layout();
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(inner->GetParent()))
            {
                scrolled->Layout();
                scrolled->FitInside();
            }
        }
        // The cycle rinse's rate and time are entered only while the bed is rinsed in a cycle.
        const bool cycle = ProjectAs<MBProject>()->GetBool("step/cyclerinse", 1);
        for (VtTextCtrl* f : {m_cycleRate, m_cycleTime})
            if (f)
                f->Enable(cycle);
    }
    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (auto& [label, text] : m_composed)
            ShowText(label, text());
        if (m_reset)
            m_reset->Localize(std::string());
        if (m_waste)
            m_waste->Localize(std::string());
        if (m_book)
            for (std::size_t i = 0; i < m_tabTitles.size() && i < m_book->GetPageCount(); ++i)
                m_book->SetPageText(i, wxGetTranslation(m_tabTitles[i]));
        Layout();
    }

private:
    struct SummaryText
    {
        const char* key;
        bool perStep;
        int component;
    };
    bool m_alone = false;
    std::function<void()> m_onReset;
    SetUpStatus m_setUp{nullptr};
    wxNotebook* m_book = nullptr;
    std::vector<const char*> m_tabTitles;
    std::vector<std::pair<wxTextCtrl*, SummaryText>> m_summaryTexts;
    std::vector<std::pair<wxStaticText*, std::function<wxString()>>> m_composed;
    VtWasteWaterAndComposition* m_waste = nullptr;
    wxStaticText* m_title = nullptr;
    VtButton* m_reset = nullptr;
    VtTextCtrl* m_cycleRate = nullptr;
    VtTextCtrl* m_cycleTime = nullptr;
};

} // namespace

VtPanel* NewSequencePage(MBProject* project, wxWindow* parent, bool alone, std::function<void()> onReset,
                         std::optional<bool> firstOpening, const std::function<void(ModulePanelBase*)>& frame)
{
    return DetailPageWrapper::Wrap(parent, [&](DetailPageWrapper* wrapper) -> ModulePanelBase* {
        auto* page = new MBRegSeqPanel(project, wrapper, alone, std::move(onReset), firstOpening);
        if (frame)
            frame(page);
        return page;
    });
}

} // namespace iex::mb
