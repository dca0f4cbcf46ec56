// "Regeneration sequence": the regenerant quantities of each step, one table of the regeneration
// steps per ion-exchange step (the only inputs of the page: velocities and times, each Enter
// calculates again), the net production with the waste water of a regeneration, and the final
// water.
#include "SDPages.h"

#include <vngui/app/FilledPageFocus.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/feed/WaterClipboard.h>

#include <vncore/KeptMasterCatalogue.h>

#include <algorithm>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>

namespace iex::sd
{

namespace
{

constexpr int kCopyFinalWater = 10790;
constexpr int kShownMarked = Validator::MinCheck | Validator::MaxCheck;
// A result of the regeneration below 0 is shown as it is, and marked.
constexpr int kResultMarked = Validator::MinCheck;
// A regeneration cannot run below these velocities and times: a smaller typed value is taken as
// the minimum, where the other inputs refuse what lies outside their limits.
constexpr int kTypedToMinimum = Validator::MinCheck | Validator::ClampTyped;

bool TakesTypedMinimum(const wxString& key)
{
    for (const char* k : {"stepcomp/v.bw", "stepcomp/t.set", "stepcomp/v.comp", "stepcomp/v.in1", "step/t.cyc"})
        if (key == k)
            return true;
    return false;
}

class SDRegSeqPanel : public DetailPage
{
public:
    // Unattached, for creation by class name.
    SDRegSeqPanel() : DetailPage(SDPageModule()) {}
    SDRegSeqPanel(SDProject* project, wxWindow* parent)
        : DetailPage(project, parent, 6, SDPageModule(), SDG_REGENERATION_SEQUENCE), m_setUp(project)
    {
        // Velocities, rates and times are typed and shown in the decimals of their column.
        m_style.trimInputZeros = false;
        // Every figure, typed or shown, is right-aligned rich text.
        m_style.numberFieldStyle |= wxTE_RICH2;
        // Every Enter calculates and shows the tabs again; only a changed value marks the
        // project changed and sets its status to this page's.
        m_style.changeOnlyWhenChanged = true;
        // An Enter that changed nothing leaves no calculation pending: the page has just run it.
        m_style.clearChangedWhenUnchanged = true;
        // Fields take Enter only in a window whose status bar shows their limits.
        m_style.enterOnlyWithStatusBar = true;
        // What the page's own controls send stops at the page: it handles them itself.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        Create();
    }

    wxNotebook* GetNotebook() const { return m_book; }

protected:
    // Setting the status back to this page's level keeps how far the project was set up.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    // The injection times are results, yet their limits are named in the status bar like an
    // input's, so that a marked time can be read against them.
    void DoConnectVtTextCtrlsToStatusbar() override
    {
        DetailPage::DoConnectVtTextCtrlsToStatusbar();
        if (m_style.fieldHelpOnStatusBar)
            for (VtTextCtrl* time : m_injectionTimes)
                ConnectControlToStatusBar(time);
    }

    void DoCreateControls() override
    {
        // A project whose sequence was never shown starts it from the catalogue's defaults.
        if (m_firstOpening)
        {
            ProjectAs<SDProject>()->ResetMessageGroup(SDG_REGENERATION_SEQUENCE);
            ProjectAs<SDProject>()->InitializeRegenerationSequence();
        }
        m_tInMin = ProjectAs<SDProject>()->Setting("t.in.min");
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_book = new wxNotebook(this, wxID_ANY);
        Filled(
            CreateRegenerationParameterPage(Tab(10710, wxGetTranslation("Regeneration parameter"), kFlush)));
        m_titles.push_back("Regeneration parameter");
        if (ProjectAs<SDProject>()->IsDsLayeredBed())
        {
            const wxString title = wxGetTranslation("Regeneration sequence");
            Filled(CreateRegenerationStepPage(Tab(10720, title, kFlush), 1, title));
            m_titles.push_back("Regeneration sequence");
        }
        else
            for (unsigned n = 1; n <= ProjectAs<SDProject>()->GetStepInfos().size(); ++n)
            {
                const wxString title = wxGetTranslation("Regeneration") + " " + ProjectAs<SDProject>()->GetStepTitle(n);
                Filled(CreateRegenerationStepPage(Tab(n == 1 ? 10720 : 10721, title, kFlush), n, title));
                m_titles.push_back(wxString());
            }
        Filled(
            CreateNetProductionPage(Tab(10730, wxGetTranslation("Net production and waste water"), kInset)));
        m_titles.push_back("Net production and waste water");
        const wxString type = ProjectAs<SDProject>()->GetText("arrangement/ds.type");
        if (type == "SG" || type == "DG" || type == "DS")
        {
            Filled(CreateFinalWaterAnalysisPage(Tab(10730, wxGetTranslation("Final water analysis"), kInset)));
            m_titles.push_back("Final water analysis");
        }
        top->Add(m_book, 1, wxTOP | wxBOTTOM | wxRIGHT | wxEXPAND, 3);
        AddMessageArea(this, top);
        SetSizer(top);
        // Shown with the results of the current input.
        Recalculate();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (size_t i = 0; i < m_book->GetPageCount() && i < m_titles.size(); ++i)
        {
            if (!m_titles[i].empty())
                m_book->SetPageText(i, wxGetTranslation(m_titles[i]));
            else
                m_book->SetPageText(i, wxGetTranslation("Regeneration") + " " + ProjectAs<SDProject>()->GetStepTitle(static_cast<unsigned>(i)));
        }
        // A bold title takes the width of its new text in its own font. The step tabs keep the
        // language they were built in: the page is built in the new one when it is chosen again.
        for (auto& [text, step] : m_stepTitles)
        {
            const wxString title = ProjectAs<SDProject>()->GetStepTitle(step);
            text->SetLabel(title);
            text->SetMinSize(wxSize(text->GetTextExtent(title).x + FromDIP(4), -1));
        }
        for (const BoldLabel& b : m_boldLabels)
            ShowBold(b.label, wxGetTranslation(b.english) + b.suffix);
        if (m_copyButton)
            m_copyButton->SetToolTip(wxGetTranslation("Copy water analysis of final product"));
        Layout();
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        for (auto& [field, text] : m_texts)
            field->ChangeValue(text());
        // The cycle rinse is entered only where the first step runs it.
        const bool cycle = ProjectAs<SDProject>()->GetBool("step/cyclerinse", ProjectAs<SDProject>()->GetStepInfo(1u).stepNo);
        for (VtTextCtrl* f : m_cycleInputs)
            f->Enable(cycle);
        for (Alias& a : m_aliases)
            a.shown = a.result ? a.result->GetDoubleValue() : 0.0;
    }

    // A velocity typed over a calculated one becomes the step's own input before the design runs.
    void DoUpdateValues() override
    {
        for (Alias& a : m_aliases)
            if (a.result && a.input && a.result->GetDoubleValue() != a.shown)
                a.input->SetValue(a.result->GetDoubleValue());
        DetailPage::DoUpdateValues();
    }

private:
    // A field that shows the calculated value but whose edit goes to the input the calculation reads.
    struct Alias
    {
        DetailData* result = nullptr;
        DetailData* input = nullptr;
        double shown = 0.0;
    };

    // A tab: a panel holding a window that scrolls where the content is larger than the notebook
    // gives it (the page itself then never has to), and the content inside that (returned). The
    // tab goes into the notebook empty and its content is filled there (Filled ends it): the
    // toolkit takes a page off the notebook it was made in and puts it back as a page, and
    // moving a page costs for every control it holds (each is taken off the screen, styled and
    // put back). The scrolled window stands flush with the tab (the regeneration parameter and
    // step tabs) or inset by 3 pixels (net production, final water).
    static constexpr int kFlush = 0;
    static constexpr int kInset = 3;
    wxPanel* Tab(int id, const wxString& title, int scrolledBorder)
    {
        auto* tab = new wxPanel(m_book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        auto* scrolled = new wxScrolledWindow(tab, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                              wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
        scrolled->SetScrollRate(1, 1);
        auto* content = new wxPanel(scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        tab->SetId(id);
        auto* inner = new wxBoxSizer(wxVERTICAL);
        inner->Add(content, 0, wxEXPAND | wxALL, 3);
        scrolled->SetSizer(inner);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        outer->Add(scrolled, 1, scrolledBorder > 0 ? wxEXPAND | wxALL : wxEXPAND, scrolledBorder);
        tab->SetSizer(outer);
        gui_utils::KeepTheFocusOffAnEmptyPage(m_book, content);
        m_book->AddPage(tab, title);
        return content;
    }

    // The content of a tab is filled: scroll bars wherever it is larger than the window gives
    // it. The focus the notebook gives the first tab as it goes in passes through the tab and
    // its scrolled window to the content, where, the content kept from taking it while empty, it
    // waits: handed on to the content's first control, where it went with the tab put in filled.
    void Filled(wxPanel* content)
    {
        content->GetParent()->FitInside();
        gui_utils::HandOnTheFocusOfAFilledPage(content);
    }

    // A text shown as it is stored: a step's detail, or with step -1 and a "liquid/" detail the
    // final water's. In rich text unless it is a plain one (rich false).
    wxTextCtrl* TextField(wxWindow* parent, const wxString& detail, int step, int filter = -1, int compartment = -1,
                          int component = -1, int width = 110, bool rich = true)
    {
        auto* t = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(width, -1)),
                                 wxTE_READONLY | (rich ? wxTE_RICH2 : 0));
        t->SetBackgroundColour(vt_colours::ReadOnly());
        m_texts.emplace_back(t, [this, detail, step, filter, compartment, component] {
            const DetailData* d = detail.StartsWith("liquid/")
                                      ? ProjectAs<SDProject>()->FindLiquidDetail(detail, 20)
                                      : ProjectAs<SDProject>()->FindDetail(detail, step, filter, compartment, component);
            return d ? d->GetStringValue() : wxString();
        });
        return t;
    }

    // A bold label, measured in its bold font.
    wxStaticText* Bold(wxWindow* parent, const wxString& text, const wxColour& colour = wxNullColour)
    {
        // Made in the bold font: set once made, it would have the page sized once more.
        wxStaticText* label = NewStaticTextInFont(parent, wxID_STATIC, VtStaticText::BoldFontOn(*parent));
        if (colour.IsOk())
            label->SetForegroundColour(colour);
        ShowBold(label, text);
        return label;
    }

    // Measured in the bold font itself: the label's own size still follows the plain one.
    void ShowBold(wxStaticText* label, const wxString& text)
    {
        label->SetLabel(text);
        const wxSize extent = label->GetTextExtent(text);
        label->SetMinSize(wxSize(extent.x + FromDIP(4), -1));
    }

    // A bold label translated again after a language switch, with what follows its text.
    wxStaticText* TranslatedBold(wxWindow* parent, const char* english, const char* suffix = "")
    {
        wxStaticText* label = Bold(parent, wxGetTranslation(english) + suffix);
        m_boldLabels.push_back({label, english, suffix});
        return label;
    }

    // A table cell at its own width; a tab wider than the page scrolls.
    void Narrow(VtTextCtrl* field, int width)
    {
        if (!field) // a detail the project lacks has a spacer instead
            return;
        field->SetMinSize(FromDIP(wxSize(width, -1)));
        field->SetSize(FromDIP(wxSize(width, -1)));
    }

    // A concentration's field is given its narrow width unless a concentration of up to 100 with
    // its two decimals would not fit in it: the toolkit's entry margins leave too little of 50
    // pixels for "10,00", and a cut figure cannot be read.
    void NarrowToFigure(VtTextCtrl* field, int width)
    {
        if (!field)
            return;
        const int fits = field->GetSizeFromTextSize(field->GetTextExtent("100,00")).x;
        const int narrow = FromDIP(wxSize(width, -1)).x;
        field->SetMinSize(wxSize(std::max(narrow, fits), -1));
        field->SetSize(wxSize(std::max(narrow, fits), -1));
    }

    // ---- Regeneration parameter ----------------------------------------------------------------

    // Every border of the grid is 3 pixels wide, on the sides each kind of cell has it: a row
    // label above and beside it, a unit above and after it, a spacer all round, a step's cell
    // after it and, inside the cell, each field and heading above and before it; a field standing
    // in a step's column itself (regenerant, specific consumption, concentration as supplied) above
    // and before it, the stretched regenerant also after it.
    static void PlaceRegenerationParameterCells(wxFlexGridSizer* grid)
    {
        const int columns = grid->GetCols();
        int index = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            const int column = index++ % columns;
            item->SetBorder(3);
            if (item->IsSpacer())
                item->SetFlag(wxALL | wxALIGN_CENTER);
            else if (item->IsWindow() && column >= 2)
                // A field standing in a step's column itself; the stretched one fills it.
                item->SetFlag(wxTOP | wxLEFT |
                              (item->GetProportion() > 0 ? wxRIGHT | wxEXPAND : static_cast<int>(wxALIGN_CENTER_VERTICAL)));
            else if (item->IsWindow())
                item->SetFlag(column == 0 ? wxTOP | wxLEFT | wxRIGHT | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL
                                          : wxTOP | wxRIGHT | wxALIGN_CENTER_VERTICAL);
            else if (wxSizer* cell = item->GetSizer())
            {
                item->SetFlag(wxRIGHT | ((item->GetFlag() & wxEXPAND) ? static_cast<int>(wxEXPAND)
                                                                        : static_cast<int>(wxALIGN_CENTER_VERTICAL)));
                for (wxSizerItem* inner : cell->GetChildren())
                    if (inner->IsWindow())
                    {
                        inner->SetBorder(3);
                        inner->SetFlag(wxTOP | wxLEFT | (inner->GetProportion() > 0 && dynamic_cast<wxTextCtrl*>(inner->GetWindow())
                                                             ? wxRIGHT
                                                             : 0) |
                                       wxALIGN_CENTER_VERTICAL);
                    }
            }
        }
    }

    wxPanel* CreateRegenerationParameterPage(wxPanel* panel)
    {
        const std::vector<SDProject::SDStepInfo> steps = ProjectAs<SDProject>()->GetStepInfos();
        wxStaticBoxSizer* box = NewBox(panel, wxTRANSLATE("Resins and regenerants"), wxHORIZONTAL);
        // Label, unit, then the steps' columns with a gap between them; no gaps between the cells.
        auto* grid = new wxFlexGridSizer(2 + 2 * static_cast<int>(steps.size()) - 1, 0, 0);
        auto label = [&](const wxString& english) { AddText(panel, grid, english, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL); };
        // A cell per step: a row of fields, one stretched over the whole width of its column, or
        // a single field standing in the grid itself.
        enum class Cell
        {
            Row,
            StretchedRow,
            Direct
        };
        auto perStep = [&](const std::function<void(const SDProject::SDStepInfo&, wxSizer*)>& cell,
                           Cell kind = Cell::Row) {
            for (const SDProject::SDStepInfo& i : steps)
            {
                if (&i != &steps.front())
                    grid->AddSpacer(5);
                if (kind == Cell::Direct)
                {
                    cell(i, grid);
                    continue;
                }
                auto* row = new wxBoxSizer(wxHORIZONTAL);
                cell(i, row);
                grid->Add(row, 0, kind == Cell::StretchedRow ? static_cast<int>(wxEXPAND) : wxALIGN_CENTER_VERTICAL);
            }
        };
        // The dilution-2 fields exist for every step and take part only in a progressive one.
        auto pair = [&](const char* first, const char* second, int precision) {
            perStep([&](const SDProject::SDStepInfo& i, wxSizer* row) {
                AddCell(panel, row, first, i.stepNo, -1, -1, -1, false, precision, 0.0, 999999.0, Fixed, kResultMarked);
                VtTextCtrl* two =
                    AddCell(panel, row, second, i.stepNo, -1, -1, -1, false, precision, 0.0, 999999.0, Fixed, kResultMarked);
                two->Enable(ProjectAs<SDProject>()->GetBool("step/progressive", i.stepNo));
            });
        };
        label(wxTRANSLATE("Resin type"));
        grid->AddSpacer(5);
        perStep([&](const SDProject::SDStepInfo& i, wxSizer* row) {
            row->Add(TextField(panel, "compcomp/resin.name", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo, 200), 0, wxALL, 2);
        });
        label(wxTRANSLATE("Volume"));
        AddUnitLabel(panel, grid, "l");
        perStep([&](const SDProject::SDStepInfo& i, wxSizer* row) {
            // The first step's volume in significant digits, the second's in whole litres.
            if (&i == &steps.front())
                AddCell(panel, row, "compcomp/vol.total", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo, false, 6,
                        0.0, 999999.0, Significant, kResultMarked);
            else
                AddCell(panel, row, "compcomp/vol.total", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo, false, 0, 0.0,
                        999999.0, Fixed, kResultMarked);
        });
        label(wxTRANSLATE("Regenerant"));
        grid->AddSpacer(5);
        perStep([&](const SDProject::SDStepInfo& i, wxSizer* cell)
                { cell->Add(TextField(panel, "step/rm", i.stepNo), 1, wxALL | wxEXPAND, 2); },
                Cell::Direct);
        label(wxTRANSLATE("Specific consumption"));
        AddUnitLabel(panel, grid, "g/l");
        perStep(
            [&](const SDProject::SDStepInfo& i, wxSizer* cell) {
                AddCell(panel, cell, "step/rmb", i.stepNo, -1, -1, -1, false, 3, 0.0, 999999.0, Fixed, kResultMarked);
            },
            Cell::Direct);
        label(wxTRANSLATE("Concentration as supplied"));
        grid->Add(new wxStaticText(panel, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        perStep(
            [&](const SDProject::SDStepInfo& i, wxSizer* cell) {
                AddCell(panel, cell, "step/konz.d", i.stepNo, -1, -1, -1, false, 2, 0.0, 999999.0, Fixed, kResultMarked);
            },
            Cell::Direct);
        grid->AddSpacer(5);
        grid->AddSpacer(5);
        // The two heads share the cell, each over its own field.
        perStep(
            [&](const SDProject::SDStepInfo&, wxSizer* row) {
                for (const char* head : {wxTRANSLATE("1. Dilution"), wxTRANSLATE("2. Dilution")})
                    if (wxSizerItem* item = row->GetItem(AddText(panel, row, head)))
                        item->SetProportion(1);
            },
            Cell::StretchedRow);
        label(wxTRANSLATE("Concentration as applied"));
        grid->Add(new wxStaticText(panel, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        pair("step/konz.a1", "step/konz.a2", 2);
        label(wxTRANSLATE("Portion"));
        grid->Add(new wxStaticText(panel, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        pair("step/konz.a1.portion", "step/konz.a2.portion", 2);
        label(wxTRANSLATE("Amount"));
        AddUnitLabel(panel, grid, "kg 100%");
        pair("step/rb1", "step/rb2", 3);
        label(wxTRANSLATE("Volume as supplied"));
        AddUnitLabel(panel, grid, "l");
        pair("step/vol.d1", "step/vol.d2", 0);
        // Brine only where salt regenerates.
        bool salt = false;
        for (const SDProject::SDStepInfo& i : steps)
            salt = salt || ProjectAs<SDProject>()->GetText("step/rm", i.stepNo) == "NaCl";
        if (salt)
        {
            label(wxTRANSLATE("Brine volume"));
            AddUnitLabel(panel, grid, "l");
            for (const SDProject::SDStepInfo& i : steps)
            {
                if (&i != &steps.front())
                    grid->AddSpacer(5);
                auto* row = new wxBoxSizer(wxHORIZONTAL);
                if (ProjectAs<SDProject>()->GetText("step/rm", i.stepNo) == "NaCl")
                {
                    AddCell(panel, row, "step/vol.brine1", i.stepNo, -1, -1, -1, false, 0, 0.0, 999999.0, Fixed,
                            kResultMarked);
                    VtTextCtrl* two = AddCell(panel, row, "step/vol.brine2", i.stepNo, -1, -1, -1, false, 0, 0.0,
                                              999999.0, Fixed, kResultMarked);
                    two->Enable(ProjectAs<SDProject>()->GetBool("step/progressive", i.stepNo));
                }
                else
                    row->AddSpacer(5);
                grid->Add(row, 0, wxALIGN_CENTER_VERTICAL);
            }
        }
        label(wxTRANSLATE("Volume as applied"));
        AddUnitLabel(panel, grid, "l");
        pair("step/vol.a1", "step/vol.a2", 0);
        // Every field as wide as the widest of 110 pixels, the first step's resin name and the
        // second step's resin type need in a text field.
        int width = FromDIP(110);
        {
            auto* probe = new wxTextCtrl(panel, wxID_ANY);
            for (std::size_t n = 0; n < steps.size() && n < 2; ++n)
            {
                const SDProject::SDStepInfo& i = steps[n];
                const wxString text = ProjectAs<SDProject>()->GetText(n == 0 ? "compcomp/resin.name" : "compcomp/resin.type",
                                                                      i.stepNo, i.filterNo, i.compartmentNo, i.componentNo);
                width = std::max(width, probe->GetSizeFromTextSize(probe->GetTextExtent(text).x).x);
            }
            probe->Destroy();
        }
        for (wxWindow* child : panel->GetChildren())
            if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            {
                field->SetMinSize(wxSize(width, -1));
                field->SetSize(wxSize(width, -1));
            }
        PlaceRegenerationParameterCells(grid);
        box->Add(grid, 0, wxALL | wxEXPAND, 3);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(box, 0, wxALL | wxEXPAND, 3);
        panel->SetSizer(sizer);
        return panel;
    }

    // ---- Regeneration steps ---------------------------------------------------------------------

    // The figures of the step tables, and the regenerant's concentration beside its name
    // (device-independent pixels).
    static constexpr int kCellWidth = 80;
    static constexpr int kConcentrationWidth = 50;

    wxPanel* CreateRegenerationStepPage(wxPanel* panel, unsigned step, const wxString& title)
    {
        const SDProject::SDStepInfo info = ProjectAs<SDProject>()->GetStepInfo(step);
        const wxString description =
            wxGetTranslation(wxString::FromUTF8(KeptMasterCatalogue::GetProcessDescription("SD", info.process.ToStdString())));
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, title + " (" + description + ")");
        // The eight columns stand without gaps between the cells.
        auto* grid = new wxFlexGridSizer(8, 0, 0);
        if (ProjectAs<SDProject>()->IsDsLayeredBed())
            for (unsigned n = 1; n <= ProjectAs<SDProject>()->GetStepInfos().size(); ++n)
                ComponentRows(panel, grid, ProjectAs<SDProject>()->GetStepInfo(n));
        else
            ComponentRows(panel, grid, info);
        // Cycle rinse and totals of the step.
        const int s = info.stepNo;
        StepLabel(panel, grid, wxTRANSLATE("Cycle rinse"));
        grid->AddSpacer(5);
        grid->AddSpacer(5);
        const bool cycleInput = ProjectAs<SDProject>()->IsDsConfig() && step == 1;
        TableCell(panel, grid, "step/v.cyc", s, false, 2);
        VtTextCtrl* q = TableCell(panel, grid, "step/q.cyc", s, cycleInput, 3);
        VtTextCtrl* t = TableCell(panel, grid, "step/t.cyc", s, cycleInput, 0);
        if (cycleInput)
        {
            m_cycleInputs.push_back(q);
            m_cycleInputs.push_back(t);
        }
        TableCell(panel, grid, "step/vol.cyc", s, false, 2);
        TableCell(panel, grid, "step/bv.cyc", s, false, 2);
        TotalLabel(panel, grid, wxTRANSLATE("Total service water"));
        for (int i = 0; i < 4; ++i)
            grid->AddSpacer(5);
        TableCell(panel, grid, "step/t.serv", s, false, 0);
        TableCell(panel, grid, "step/vol.serv", s, false, 2);
        TableCell(panel, grid, "step/bv.serv", s, false, 2);
        TotalLabel(panel, grid, wxTRANSLATE("Total waste water"));
        for (int i = 0; i < 5; ++i)
            grid->AddSpacer(5);
        TableCell(panel, grid, "step/vol.waste", s, false, 2);
        TableCell(panel, grid, "step/bv.waste", s, false, 2);
        box->Add(grid, 1, wxALL, 3);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(box, 0, wxALL | wxEXPAND, 3);
        panel->SetSizer(sizer);
        return panel;
    }

    // A total's label: the translated text followed by ":".
    void TotalLabel(wxWindow* panel, wxSizer* grid, const char* english)
    {
        auto* label = new wxStaticText(panel, wxID_STATIC, wxGetTranslation(english) + ":");
        grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }

    // A row label of a step tab, in the language the tab is built in (not re-translated).
    wxStaticText* StepLabel(wxWindow* panel, wxSizer* grid, const wxString& english)
    {
        auto* label = new wxStaticText(panel, m_style.labelId, wxGetTranslation(english) + m_style.labelSuffix);
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        return label;
    }

    VtTextCtrl* TableCell(wxWindow* panel, wxSizer* grid, const char* key, int step, bool input, int decimals)
    {
        VtTextCtrl* f = nullptr;
        if (input && TakesTypedMinimum(key))
            f = AddCell(panel, grid, key, step, -1, -1, -1, true, decimals, 0.0, 999999.0, -1, kTypedToMinimum, Fixed);
        else if (input)
            f = AddCell(panel, grid, key, step, -1, -1, -1, true, decimals, 0.0, 999999.0);
        else
            f = AddCell(panel, grid, key, step, -1, -1, -1, false, decimals, 0.0, 999999.0, Fixed, kResultMarked);
        Narrow(f, kCellWidth);
        return f;
    }

    // One row of the table: label, two leading cells, then velocity, rate, time, volume, bed volumes.
    struct Row
    {
        const char* v;
        const char* q;
        const char* t;
        const char* vol;
        const char* bv;
        bool velocityInput = false, timeInput = false;
    };

    // The check flags of a table cell: an injection time is marked outside both limits, a
    // velocity by its own flags, any other shown figure below its lower limit.
    static int ShownFlags(bool input, bool injectionTime, int ownFlags)
    {
        if (injectionTime)
            return kShownMarked;
        if (ownFlags != 0)
            return ownFlags;
        return input ? 0 : kResultMarked;
    }

    void Cells(wxWindow* panel, wxSizer* grid, const SDProject::SDStepInfo& i, const Row& r, double vMin = 0.0,
               double tMin = 0.0, double tMax = 999999.0, int velocityFlags = 0)
    {
        const int s = i.stepNo, k = i.componentNo;
        const char* keys[] = {r.v, r.q, r.t, r.vol, r.bv};
        const int decimals[] = {2, 3, 0, 2, 2};
        for (int c = 0; c < 5; ++c)
        {
            if (!keys[c])
            {
                grid->AddSpacer(5);
                continue;
            }
            const bool input = (c == 0 && r.velocityInput) || (c == 2 && r.timeInput);
            const bool injectionTime = c == 2 && tMax < 999999.0;
            // Only the velocity and the time have lower limits of their own.
            const double lower = c == 0 ? vMin : (c == 2 ? tMin : 0.0);
            VtTextCtrl* f = input && TakesTypedMinimum(keys[c])
                                ? AddCell(panel, grid, keys[c], s, -1, -1, k, true, decimals[c], lower, 999999.0, -1,
                                          kTypedToMinimum, Fixed)
                                : AddCell(panel, grid, keys[c], s, -1, -1, k, input, decimals[c], lower,
                                          injectionTime ? tMax : 999999.0, Fixed,
                                          ShownFlags(input, injectionTime, c == 0 ? velocityFlags : 0));
            if (injectionTime)
                m_injectionTimes.push_back(f);
            Narrow(f, kCellWidth);
        }
    }

    void ComponentRows(wxWindow* panel, wxFlexGridSizer* grid, const SDProject::SDStepInfo& i)
    {
        const int s = i.stepNo, k = i.componentNo;
        const wxString process = i.process;
        auto* title = Bold(panel, ProjectAs<SDProject>()->GetStepTitle(static_cast<unsigned>(s)));
        grid->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        grid->AddSpacer(5);
        grid->AddSpacer(5);
        for (const char* head : {wxTRANSLATE("Velocity"), wxTRANSLATE("Rate"), wxTRANSLATE("Time"), wxTRANSLATE("Volume"),
                                 wxTRANSLATE("Volume")})
        {
            grid->Add(Bold(panel, wxGetTranslation(head)), 0, wxALIGN_CENTER | wxALL, 3);
        }
        // The resin's name and type are those of the tab's making: the tab is built again for
        // another resin. The name's field is as wide as its text needs.
        const wxString resin = ProjectAs<SDProject>()->GetText("compcomp/resin.name", s, i.filterNo, i.compartmentNo, k);
        auto* name = new wxTextCtrl(panel, wxID_ANY, resin, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        name->SetBackgroundColour(vt_colours::ReadOnly());
        // Measured in a plain field, as every text width of the page is.
        auto* probe = new wxTextCtrl(panel, wxID_ANY);
        const wxSize fitted(probe->GetSizeFromTextSize(probe->GetTextExtent(resin).x).x, -1);
        probe->Destroy();
        name->SetMinSize(fitted);
        name->SetSize(fitted);
        grid->Add(name, 0, wxALL | wxALIGN_CENTER, 2);
        auto* type = new wxTextCtrl(panel, wxID_ANY, ProjectAs<SDProject>()->GetText("compcomp/resin.type", s, i.filterNo, i.compartmentNo, k),
                                    wxDefaultPosition, FromDIP(wxSize(50, -1)), wxTE_READONLY);
        type->SetBackgroundColour(vt_colours::ReadOnly());
        grid->Add(type, 0, wxALL | wxALIGN_CENTER, 2);
        grid->AddSpacer(5);
        for (const char* unit : {"m/h", "m3/h", "min", "m3", "BV"})
            AddUnitLabel(panel, grid, unit);

        auto label = [&](const wxString& english, bool marked = false) {
            if (marked)
                grid->Add(Bold(panel, wxGetTranslation(english), wxColour(204, 34, 0)), 0,
                          wxALIGN_CENTER_VERTICAL | wxALL, 3);
            else
                StepLabel(panel, grid, english);
        };
        auto spacers = [&](int n) {
            for (int c = 0; c < n; ++c)
                grid->AddSpacer(5);
        };
        auto settling = [&] {
            label(wxTRANSLATE("Settling"));
            spacers(4);
            Narrow(AddCell(panel, grid, "stepcomp/t.set", s, -1, -1, k, true, 0, 0.0, 999999.0, -1, kTypedToMinimum, Fixed),
                   kCellWidth);
            spacers(2);
        };
        const bool layeredDownstream =
            ProjectAs<SDProject>()->HasTwoSteps() && ProjectAs<SDProject>()->IsLayered() && ProjectAs<SDProject>()->HasDecarbonatorDownStream() && s == 1;
        if (process == "GS" && !layeredDownstream)
        {
            label(wxTRANSLATE("Backwash"));
            spacers(2);
            Cells(panel, grid, i, {"stepcomp/v.bw", "stepcomp/q.bw", "stepcomp/t.bw", "stepcomp/vol.bw", "stepcomp/bv.bw", true, true});
            AddAlias(s, k, "stepcomp/v.bw", "stepcomp/v.bw.in");
            settling();
        }
        if (process == "UC")
        {
            label(wxTRANSLATE("Compaction"));
            spacers(2);
            Cells(panel, grid, i,
                  {"stepcomp/v.comp", "stepcomp/q.comp", "stepcomp/t.comp", "stepcomp/vol.comp", "stepcomp/bv.comp", true, true});
        }
        // The injections: the velocity is entered, not below the catalogue's smallest; the
        // contact time is marked outside its limits.
        DetailData velocity = ProjectAs<SDProject>()->GetSetting("v.in.init", "-", "-", process.empty() || process == "-" ? "GS" : process.ToStdString());
        const double vMin = velocity.IsOk() ? velocity.GetMinValue() : 0.0;
        const double tMax = ProjectAs<SDProject>()->GetMaxInjectionTime(ProjectAs<SDProject>()->GetText("step/rm", s).ToStdString());
        const bool progressive = ProjectAs<SDProject>()->GetBool("step/progressive", s);
        label(progressive ? wxTRANSLATE("Injection (1. dilution)") : wxTRANSLATE("Injection"), true);
        grid->Add(TextField(panel, "step/rm", s, -1, -1, -1, 50, false), 0, wxALL | wxALIGN_CENTER, 2);
        NarrowToFigure(AddCell(panel, grid, "step/konz.a1", s, -1, -1, -1, false, 2, 0.0, 999999.0, Fixed, kResultMarked),
               kConcentrationWidth);
        Cells(panel, grid, i, {"stepcomp/v.in1", "stepcomp/q.in1", "stepcomp/t.in1", "stepcomp/vol.in1", "stepcomp/bv.in1", true, false},
              vMin, m_tInMin, tMax);
        if (progressive)
        {
            label(wxTRANSLATE("Injection (2. dilution)"), true);
            grid->AddSpacer(5);
            NarrowToFigure(AddCell(panel, grid, "step/konz.a2", s, -1, -1, -1, false, 2, 0.0, 999999.0, Fixed, kResultMarked),
                   kConcentrationWidth);
            // Its velocity is marked only below the smallest injection velocity.
            Cells(panel, grid, i, {"stepcomp/v.in2", "stepcomp/q.in2", "stepcomp/t.in2", "stepcomp/vol.in2", "stepcomp/bv.in2"},
                  vMin, m_tInMin, 9999.0, kResultMarked);
        }
        label(wxTRANSLATE("Displacing"), true);
        spacers(2);
        Cells(panel, grid, i, {"stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww", "stepcomp/bv.ww"});
        if (process == "UC")
            settling();
        label(wxTRANSLATE("Fast rinse"));
        spacers(2);
        Cells(panel, grid, i, {"stepcomp/v.fast", "stepcomp/q.fast", "stepcomp/t.fast", "stepcomp/vol.fast", "stepcomp/bv.fast", true});
        AddAlias(s, k, "stepcomp/v.fast", "stepcomp/v.fast.in");
        spacers(8);
    }

    void AddAlias(int step, int component, const char* result, const char* input)
    {
        Alias a;
        a.result = ProjectAs<SDProject>()->FindDetail(result, step, -1, -1, component);
        a.input = ProjectAs<SDProject>()->FindDetail(input, step, -1, -1, component);
        if (a.result && a.input)
            m_aliases.push_back(a);
    }

    // ---- Net production and waste water ---------------------------------------------------------

    // The net production in its own wider fields; the waste water and the regenerants in narrower
    // ones (device-independent pixels).
    static constexpr int kNetProductionWidth = 110;
    static constexpr int kWasteWaterWidth = 80;

    // A waste-water or regenerant figure has six significant digits: below 0.1 (a specific
    // consumption in lb/ft3, "0.0238007") it needs more than 80 pixels of the toolkit's text
    // field, whose frame and padding take their share. The digits are written out down to
    // 0.00001, so the longest figure is one like "0.0000123456" (a soft feed's specific
    // consumption reads "0.000390175"; smaller ones are written with a power of ten, which is
    // shorter). The field is widened to what that figure needs, so that no digit is cut off.
    static constexpr const char* kLongestFigure = "0.0000123456";

    void AtLeastAFigure(VtTextCtrl* field, int width, int figure)
    {
        if (field) // a detail the project lacks has a spacer instead
            AtWidth(field, std::max(FromDIP(width), figure));
    }

    wxPanel* CreateNetProductionPage(wxPanel* panel)
    {
        const std::vector<SDProject::SDStepInfo> steps = ProjectAs<SDProject>()->GetStepInfos();
        const bool two = steps.size() == 2;
        const int figure = FigureFieldWidth(panel, kLongestFigure);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* net = NewBox(panel, wxTRANSLATE("Net production"), wxHORIZONTAL);
        // Label, unit, the first column and, with two steps, a gap and the second step's column.
        auto* grid = new wxFlexGridSizer(two ? 5 : 3, 0, 0);
        grid->Add(5, 5);
        grid->Add(5, 5);
        for (const SDProject::SDStepInfo& i : steps)
        {
            if (i.stepNo == 2)
                grid->Add(5, 5);
            auto* t = Bold(panel, ProjectAs<SDProject>()->GetStepTitle(static_cast<unsigned>(i.stepNo)));
            m_stepTitles.emplace_back(t, i.stepNo);
            grid->Add(t, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        }
        const std::pair<const char*, const char*> rows[] = {{wxTRANSLATE("Net capacity"), "wnetto"},
                                                            {wxTRANSLATE("Net flow rate"), "qnetto"}};
        for (const auto& [text, key] : rows)
        {
            AddText(panel, grid, text, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            AddUnitLabel(panel, grid, key == std::string("wnetto") ? "m3" : "m3/h");
            // The plant's net production, and the second step's own.
            Narrow(AddCell(panel, grid, wxString("project/") + key, -1, -1, -1, -1, false, 2, 0.0, 999999.0, Fixed,
                           kResultMarked),
                   kNetProductionWidth);
            if (two)
            {
                grid->Add(5, 5);
                Narrow(AddCell(panel, grid, wxString("step/") + key, 2, -1, -1, -1, false, 2, 0.0, 999999.0, Fixed,
                               kResultMarked),
                       kNetProductionWidth);
            }
        }
        net->Add(grid, 0, wxALL, 3);
        sizer->Add(net, 0, wxALL | wxEXPAND, 3);

        wxStaticBoxSizer* waste = NewBox(panel, wxTRANSLATE("Waste water"), wxHORIZONTAL);
        auto* tables = new wxBoxSizer(wxHORIZONTAL);
        const std::pair<const char*, const char*> cations[] = {
            {wxTRANSLATE("TH:"), "th"}, {"Na, K, NH4:", "na_k_nh4"}, {wxTRANSLATE("Other cations:"), "other.c"}};
        const std::pair<const char*, const char*> anions[] = {{"Cl:", "cl"},   {"SO4:", "so4"}, {"HCO3:", "hco3"},
                                                              {"SiO2:", "sio2"}, {wxTRANSLATE("Other anions:"), "other.a"}};
        auto table = [&](const char* head, const auto& ions) {
            auto* t = NewGrid(3);
            t->Add(TranslatedBold(panel, head), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            AddUnitLabel(panel, t, "eq");
            AddUnitLabel(panel, t, "meq/l");
            for (const auto& [text, ion] : ions)
            {
                AddText(panel, t, text, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
                for (const char* kind : {"step/m.", "step/c."})
                    AtLeastAFigure(AddCell(panel, t, wxString(kind) + ion, 1, -1, -1, -1, false, 6, 0.0, 999999.0,
                                           Significant, kResultMarked),
                                   kWasteWaterWidth, figure);
            }
            return t;
        };
        // The cation table stands over two spacers, beside the longer anion table.
        auto* cationColumn = new wxBoxSizer(wxVERTICAL);
        cationColumn->Add(table(wxTRANSLATE("Cations"), cations), 0, wxALL, 3);
        cationColumn->Add(5, 5);
        cationColumn->Add(5, 5);
        tables->Add(cationColumn, 0);
        tables->Add(table(wxTRANSLATE("Anions"), anions), 0, wxALL, 3);
        auto* box = new wxBoxSizer(wxVERTICAL);
        box->Add(tables, 0, wxALL, 0);
        box->Add(5, 5);
        auto* note = new wxBoxSizer(wxHORIZONTAL);
        note->Add(TranslatedBold(panel, wxTRANSLATE("Note"), ": "), 0, wxALL, 3);
        AddText(panel, note, wxTRANSLATE("The waste water composition depends on the reliability of the water analysis."));
        box->Add(note, 0, wxALL, 3);
        auto* regenerants = NewGrid(4);
        // The head's second cell and the unit row's first hold empty texts.
        const auto empty = [&] {
            regenerants->Add(new wxStaticText(panel, wxID_STATIC, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        };
        regenerants->Add(TranslatedBold(panel, wxTRANSLATE("Regenerants")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        empty();
        AddText(panel, regenerants, wxTRANSLATE("Total"));
        AddText(panel, regenerants, wxTRANSLATE("Spec. consumption"));
        empty();
        AddUnitLabel(panel, regenerants, "eq");
        AddUnitLabel(panel, regenerants, "kg 100%");
        AddUnitLabel(panel, regenerants, "kg/m3");
        for (const SDProject::SDStepInfo& i : steps)
        {
            // The regenerant's name in a text field of the toolkit's own size.
            regenerants->Add(TextField(panel, "step/rm", i.stepNo, -1, -1, -1, wxDefaultCoord), 0, wxALL, 2);
            for (const char* key : {"step/m.neutral", "step/rb.neutral", "step/rb.spec"})
                AtLeastAFigure(AddCell(panel, regenerants, key, i.stepNo, -1, -1, -1, false, 6, 0.0, 999999.0,
                                       Significant, kResultMarked),
                               kWasteWaterWidth, figure);
        }
        box->Add(regenerants, 0, wxALL, 3);
        box->Add(5, 5);
        waste->Add(box, 0, wxALL, 3);
        sizer->Add(waste, 0, wxALL | wxEXPAND, 3);
        panel->SetSizer(sizer);
        // The tab's figures carry no window name: they are found through their bindings.
        for (wxWindow* child : panel->GetChildren())
            if (auto* figureField = dynamic_cast<VtTextCtrl*>(child))
                figureField->SetName(wxString());
        return panel;
    }

    // ---- Final water analysis -------------------------------------------------------------------

    void OnCopyWaterAnalysis(wxCommandEvent&)
    {
        gui_utils::GuardHandler("SDRegSeqPanel::OnCopyWaterAnalysis", [&] { CopyFinalWater(); });
    }

    // The treated water goes to the clipboard with its pH to be balanced where it is pasted.
    void CopyFinalWater()
    {
        LiquidData* product = ProjectAs<SDProject>()->GetProjectData()->GetLiquid(20);
        if (!product)
            return;
        if (DetailData* balance = ProjectAs<SDProject>()->FindLiquidDetail("liquid/balance.ph", 20))
            balance->SetValue(true);
        WaterClipboard::PutLiquid(product);
        gui_utils::ShowMessage(wxGetTranslation("Water analysis of final product copied to Zuvuvuz clipboard."),
                               wxGetTranslation("Copy water analysis"), wxOK | wxICON_INFORMATION, this);
    }

    // A field as wide as the figure (by default "0.12345678", at which the final water's figures
    // stand) in a text control's font, measured on a control made for it and dropped at once; the
    // control's own frame is added, so that the figure is not clipped by the padding the toolkit
    // draws inside the field.
    static int FigureFieldWidth(wxWindow* panel, const char* figure = "0.12345678")
    {
        auto* measure = new wxTextCtrl(panel, wxID_ANY);
        const int width = measure->GetSizeFromTextSize(measure->GetTextExtent(figure).x).x;
        measure->Destroy();
        return width;
    }

    // A figure at a measured width (in pixels, not scaled again).
    static void AtWidth(VtTextCtrl* field, int width)
    {
        field->SetMinSize(wxSize(width, -1));
        field->SetSize(wxSize(width, -1));
    }

    wxPanel* CreateFinalWaterAnalysisPage(wxPanel* panel)
    {
        // The final water's figures are rich text of either kind.
        const long numbers = m_style.numberFieldStyle;
        m_style.numberFieldStyle |= wxTE_RICH;
        const int width = FigureFieldWidth(panel);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* box = NewBox(panel, wxTRANSLATE("Water composition of final product"));
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        auto* general = new wxFlexGridSizer(3, 0, 0);
        wxBitmap icon = ImageLoader::LoadBitmapResource("/icons/i16/wa-copy.png");
        if (!icon.IsOk())
            icon = wxArtProvider::GetBitmap(wxART_COPY, wxART_BUTTON, wxSize(16, 16));
        auto* copy = new wxBitmapButton(panel, kCopyFinalWater, icon);
        m_copyButton = copy;
        copy->SetToolTip(wxGetTranslation("Copy water analysis of final product"));
        auto* first = new wxBoxSizer(wxHORIZONTAL);
        first->Add(copy, 0, wxALIGN_CENTER_VERTICAL);
        first->Add(5, 5, 1);
        AddText(panel, first, wxTRANSLATE("TDS:"));
        general->Add(first, 0, wxEXPAND);
        AtWidth(AddCell(panel, general, "liquid/tds", 20, -1, -1, -1, false, 4, 0.0, 999999.0, Fixed, Validator::MinCheck),
                width);
        AddUnitLabel(panel, general, "mg/l");
        const struct
        {
            const char* label;
            const char* key;
            int decimals;
            const char* unit;
        } rows[] = {{wxTRANSLATE("Conductivity:"), "liquid/cond", 4, "uS/cm"},
                    {wxTRANSLATE("Temperature:"), "liquid/temp", 2, "°C"},
                    {"pH:", "liquid/ph", 3, nullptr},
                    {"CO2:", "liquid/co2.mgl", 5, "mg/l"}};
        for (const auto& r : rows)
        {
            AddText(panel, general, r.label, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            AtWidth(AddCell(panel, general, r.key, 20, -1, -1, -1, false, r.decimals, 0.0, 999999.0, Fixed,
                            Validator::MinCheck),
                    width);
            if (r.unit)
                AddUnitLabel(panel, general, r.unit);
            else
                general->AddSpacer(5);
        }
        columns->Add(general, 0, wxALL, 3);
        columns->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                     wxEXPAND | wxLEFT | wxRIGHT, 3);
        auto* ions = new wxFlexGridSizer(9, 0, 0);
        auto spacer = [&] { ions->AddSpacer(5); };
        spacer();
        AddUnitLabel(panel, ions, "meq/l");
        spacer();
        AddUnitLabel(panel, ions, "meq/l");
        spacer();
        spacer();
        AddUnitLabel(panel, ions, "meq/l");
        spacer();
        AddUnitLabel(panel, ions, "meq/l");
        auto ion = [&](const char* label, const char* key) {
            if (!label)
            {
                spacer();
                spacer();
                return;
            }
            ions->Add(new wxStaticText(panel, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            AtWidth(AddCell(panel, ions, wxString("liquid/") + key + ".meql", 20, -1, -1, -1, false, 5, 0.0, 999999.0,
                            Fixed, Validator::MinCheck),
                    width);
        };
        const std::pair<const char*, const char*> table[6][4] = {
            {{"Na:", "na"}, {"Ba:", "ba"}, {"Cl:", "cl"}, {"F:", "f"}},
            {{"Ca:", "ca"}, {"NH4:", "nh4"}, {"SO4:", "so4"}, {"SiO2:", "sio2"}},
            {{"Mg:", "mg"}, {"Fe(II):", "fe2"}, {"CO3:", "co3"}, {"B:", "b"}},
            {{"K:", "k"}, {"Mn:", "mn"}, {"HCO3:", "hco3"}, {"PO4:", "po4"}},
            {{"Sr:", "sr"}, {"Al:", "al"}, {"NO3:", "no3"}, {"Br:", "br"}},
            {{nullptr, nullptr}, {nullptr, nullptr}, {"As(III):", "as3"}, {"As(V):", "as5"}}};
        for (const auto& row : table)
        {
            ion(row[0].first, row[0].second);
            ion(row[1].first, row[1].second);
            spacer();
            ion(row[2].first, row[2].second);
            ion(row[3].first, row[3].second);
        }
        // The two other cations and anions the analysis names.
        for (const char* other : {"x1", "x2", "", "y1", "y2"})
        {
            if (!*other)
            {
                spacer();
                continue;
            }
            wxTextCtrl* name = TextField(panel, wxString("liquid/") + other + ".name", -1, -1, -1, -1, 49, false);
            name->SetName(wxString("liquid/") + other + ".name");
            ions->Add(name, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            AtWidth(AddCell(panel, ions, wxString("liquid/") + other + ".meql", 20, -1, -1, -1, false, 5, 0.0, 999999.0,
                            Fixed, Validator::MinCheck),
                    width);
        }
        columns->Add(ions, 0, wxLEFT | wxRIGHT | wxBOTTOM, 3);
        // Every cell of both grids stands vertically centred in a border of 3, the labels of the
        // general grid at the right of theirs.
        for (wxFlexGridSizer* grid : {general, ions})
        {
            int index = 0;
            for (wxSizerItem* item : grid->GetChildren())
            {
                const bool label = grid == general && index++ % 3 == 0;
                item->SetBorder(3);
                if (item->GetFlag() & wxEXPAND) // the copy button's row
                    item->SetFlag(wxALL | wxEXPAND);
                else
                    item->SetFlag(wxALL | wxALIGN_CENTER_VERTICAL | (label ? wxALIGN_RIGHT : 0));
            }
        }
        box->Add(columns, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 3);
        auto note = [&](const char* text) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(TranslatedBold(panel, wxTRANSLATE("Note"), ": "), 0, wxALL, 3);
            wxStaticText* t = AddText(panel, row, text);
            return std::make_pair(row, t);
        };
        box->Add(note(wxTRANSLATE("The accuracy of the final water analysis depends mainly on the reliability of the feed "
                                  "water analysis.")).first,
                 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 3);
        // The hardness leakage of a co-current softener follows the salt's quality.
        if (ProjectAs<SDProject>()->HasSoftening() && ProjectAs<SDProject>()->GetStepProcess(SDProject::STEP_SOFTENING) != "GS")
            box->Add(note(wxTRANSLATE("The hardness leakage depends on the NaCl quality (please refer to DIN 19604).")).first,
                     0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 3);
        sizer->Add(box, 0, wxALL | wxEXPAND, 3);
        panel->SetSizer(sizer);
        m_style.numberFieldStyle = numbers;
        return panel;
    }

    wxNotebook* m_book = nullptr;
    std::vector<wxString> m_titles; // empty: a step tab
    double m_tInMin = 0.0;
    std::vector<std::pair<wxTextCtrl*, std::function<wxString()>>> m_texts;
    std::vector<std::pair<wxStaticText*, int>> m_stepTitles;
    struct BoldLabel
    {
        wxStaticText* label;
        const char* english;
        const char* suffix;
    };
    std::vector<BoldLabel> m_boldLabels;
    wxBitmapButton* m_copyButton = nullptr;
    std::vector<VtTextCtrl*> m_cycleInputs;
    std::vector<VtTextCtrl*> m_injectionTimes;
    std::vector<Alias> m_aliases;
    SetUpStatus m_setUp{nullptr};

    wxDECLARE_DYNAMIC_CLASS(SDRegSeqPanel);
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(SDRegSeqPanel, DetailPage)
    EVT_BUTTON(kCopyFinalWater, SDRegSeqPanel::OnCopyWaterAnalysis)
wxEND_EVENT_TABLE()

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDRegSeqPanel, wxPanel);

} // namespace

ModulePanelBase* CreateRegenerationSequencePage(SDProject* project, wxWindow* parent)
{
    return new SDRegSeqPanel(project, parent);
}

} // namespace iex::sd
