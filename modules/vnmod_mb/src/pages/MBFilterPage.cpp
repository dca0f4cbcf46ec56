// The filter page of the mixed-bed modules: the vessel and the beds.
#include "MBFilterPanel.h"

#include <vngui/controls/FieldText.h>

namespace iex::mb
{

std::vector<int> MBFilterPanel::ShownGroupsOf(MBProject& project)
{
    if (project.GetArrangementType() == "RTUMB")
        return {MBG_RESIN_RATIO, MBG_DIMENSIONING, MBG_FILTER_LIMITS};
    return {MBG_FILTER_LIMITS, MBG_DIMENSIONING};
}

MBFilterPanel::Shown MBFilterPanel::ShownFor(const char* key, Shown shown) const
{
    for (const RowFormat& f : KindFormats())
        if (f.key == key)
            return Shown(f.format, f.precision, f.anionPrecision, f.anionFormat);
    return shown;
}

const std::vector<MBFilterPanel::RowFormat>& MBFilterPanel::KindFormats() const
{
    static const std::vector<RowFormat> none;
    static const std::vector<RowFormat> check = {
        {"compcomp/ik", Fixed, 0, 0},        {"compcomp/vol", Significant, 6},
        {"filter/d", Significant, 4},        {"filter/ds", Significant, 2}};
    static const std::vector<RowFormat> rental = {{"filter/d", Significant, 4},
                                                                       {"filter/fa", Fixed, 4}};
    return IsKind("MBCHECK") ? check : IsKind("RTUMB") ? rental : none;
}

const char* MBFilterPanel::RowUnit(const std::string& key)
{
    if (key == "compartment/svb")
        return "BV/h";
    if (key == "compcomp/sio2spec" || key == "compcomp/tocspec")
        return "g/l SBA";
    return nullptr;
}

void MBFilterPanel::Made(VtTextCtrl* field, const std::string& key, bool input)
{
    if (field && !input)
        m_results.emplace_back(field, key);
}

void MBFilterPanel::UnitCell(wxFlexGridSizer* grid, const char* key, int compartment, int component)
{
    const char* shownAs = RowUnit(key);
    DetailData* d = Find(key, 1, 1, compartment, component);
    if (shownAs || d)
        AddUnitLabel(Body(), grid, shownAs ? wxString(shownAs) : d->GetUnit());
    else
        EmptyCell(grid);
}

void MBFilterPanel::EmptyCell(wxSizer* grid)
{
    grid->Add(5, 5, 0, m_cellSides | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL, kCellBorder);
}

wxSizer* MBFilterPanel::ResinCells(wxFlexGridSizer* grid)
{
    auto* cells = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(cells, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    return cells;
}

VtTextCtrl* MBFilterPanel::ValueField(wxSizer* cells, const char* key, int compartment, int component, bool input,
                                      int precision, VtTextCtrlFormat format, double hi)
{
    VtTextCtrl* field = AddCell(Body(), cells, key, 1, 1, compartment, component, input, precision, 0.0, hi, format, 0,
                                FieldId(key, component));
    if (!field)
        ReportMissing(key);
    return field;
}

void MBFilterPanel::Row(wxFlexGridSizer* grid, const char* label, const char* key, bool perResin, bool input, Shown shown,
         double hi, const char* remark, bool openEnd)
{
    shown = ShownFor(key, shown);
    const bool compartment = wxString(key).StartsWith("compartment/") || wxString(key).StartsWith("compcomp/");
    const int c = compartment ? 1 : -1, k = perResin ? 1 : -1;
    AddText(Body(), grid, label);
    UnitCell(grid, key, c, k);
    if (perResin && m_resins > 1)
    {
        // One figure per resin: the cation's left of the anion's, under their headings.
        wxSizer* cells = ResinCells(grid);
        Made(ValueField(cells, key, c, 1, input, shown.precision, shown.format, hi), key, input);
        Made(ValueField(cells, key, c, 2, input, shown.Anion(), shown.AnionFormat(), hi), key, input);
    }
    else
    {
        // A figure of the filter or the bed alone stands between the resins' columns; an
        // installed bed's total depths stand under the cation's.
        VtTextCtrl* field = ValueField(grid, key, c, k, input, shown.precision, shown.format, hi);
        Made(field, key, input);
        const std::string name(key);
        const bool underCation =
            IsKind("MBCHECK") && (name == "compartment/sh.min.total" || name == "compartment/sh.max.total");
        if (wxSizerItem* item = field && m_resins > 1 && !underCation ? grid->GetItem(field) : nullptr)
            item->SetFlag(item->GetFlag() | wxALIGN_CENTER_HORIZONTAL);
    }
    // The last column: the row's remark, or what the caller puts there.
    if (!openEnd)
        EndRow(grid, remark);
}

void MBFilterPanel::EndRow(wxFlexGridSizer* grid, const char* remark)
{
    if (remark)
        AtCellStart(grid, AddText(Body(), grid, remark));
    else
        EmptyCell(grid);
}

wxStaticText* MBFilterPanel::AtCellStart(wxSizer* grid, wxStaticText* text)
{
    if (wxSizerItem* item = text ? grid->GetItem(text) : nullptr)
        item->SetFlag(item->GetFlag() & ~wxALIGN_RIGHT);
    return text;
}

void MBFilterPanel::DoCreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const bool check = IsKind("MBCHECK"), rtu = IsKind("RTUMB");
    m_rtu = rtu;
    m_resins = rtu ? 1 : 2;
    m_style.fieldWidth = ResinFieldWidth();
    // A rental unit's sheet scrolls, a pixel at a time, in a sunken window of its own that fills
    // the page above the messages, on one panel 3 pixels inside it; its cells stand 3 pixels
    // apart on every side. A design's and a check's grid is the page itself, its rows closed up.
    if (rtu)
    {
        m_body = NewScrolledFrame(m_frame);
        m_cellSides = wxALL;
    }

    auto* plantBox = NewBox(Body(), "Project specification");
    auto* g = Grid();
    // The plant's demand may be changed here as on the arrangement page; an installed bed's
    // cycle is what its resins give.
    // Six significant digits, as the plant's figures are stated; a rental unit's cycle in
    // hundredths of an hour. The figures are held at 0 or more and, on a mixed bed's own page, to no
    // maximum, their labels ending in a colon (a polisher's bed keeps its own labels and limits).
    const bool ownModule = ProjectAs<MBProject>()->GetModuleType() == "MB";
    const double plantMaximum = ownModule ? 1e9 : 999999.0;
    const wxString suffix = m_style.labelSuffix;
    if (ownModule)
        m_style.labelSuffix = ":";
    const int labelAlignment = m_style.labelAlignment;
    if (rtu)
        m_style.labelAlignment = wxALIGN_RIGHT;
    // A rental unit's result sheet frames every figure it only shows, in rich text like its
    // plant entries; its inner diameter is a plain entry.
    const DetailPageStyle unframed = m_style;
    if (rtu)
    {
        m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
        m_style.textCellStyle = NameStyle();
        m_style.numberFieldStyle = wxTE_RICH2;
    }
    AddNumber(Body(), g, "Gross flow rate", "project/qbrutto", -1, -1, -1, -1, true, 6, 0.0, plantMaximum, -1,
              Significant);
    if (!check)
    {
        if (rtu)
            AddNumber(Body(), g, "Cycle time", ProjectAs<MBProject>()->RunTimeKey(),
                      ProjectAs<MBProject>()->RunTimeStep(), -1, -1, -1, true, 2, 0.0, plantMaximum);
        else
            AddNumber(Body(), g, "Cycle time", ProjectAs<MBProject>()->RunTimeKey(),
                      ProjectAs<MBProject>()->RunTimeStep(), -1, -1, -1, true, 6, 0.0, plantMaximum, -1,
                      Significant);
        AddNumber(Body(), g, "Gross capacity", "project/wbrutto", -1, -1, -1, -1, false, 6, 0.0, 1e9, -1,
                  Significant);
    }
    m_style.labelSuffix = suffix;
    m_style.labelAlignment = labelAlignment;
    m_style.numberFieldStyle = unframed.numberFieldStyle;
    // Without a maximum of its own the plant's flow and cycle name none while they have the
    // focus (the status bar would read "Max: 1000000000").
    if (ownModule)
        for (VtTextCtrl* field : {FindField("project/qbrutto"), FindField(ProjectAs<MBProject>()->RunTimeKey(),
                                                                           ProjectAs<MBProject>()->RunTimeStep())})
            if (auto* v = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr)
                v->SetFlags(v->GetFlags() & ~Validator::MaxCheck);
    // A rental unit's plant figures are short: their fields stay 80 pixels wide whatever its
    // resin's name asks of the others.
    if (rtu)
        for (const char* key : {"project/qbrutto", "project/wbrutto"})
            SpecificationWidth(FindField(key));
    if (rtu)
        SpecificationWidth(FindField(ProjectAs<MBProject>()->RunTimeKey(), ProjectAs<MBProject>()->RunTimeStep()));
    // A rental unit's gross capacity is judged as its other figures are: below 0 it is marked,
    // and the mark reaches the report.
    if (VtTextCtrl* capacity = rtu ? FindField("project/wbrutto") : nullptr)
        if (auto* v = dynamic_cast<Validator*>(capacity->GetValidator()))
            v->SetFlags(v->GetFlags() | Validator::MinCheck);
    // The rows stand 3 pixels apart side by side and close up under each other; a rental unit's
    // stand apart on every side, its labels at the right of their column.
    for (wxSizerItem* item : g->GetChildren())
    {
        if (rtu)
            item->SetFlag(item->GetFlag() | wxALL | wxALIGN_CENTER_VERTICAL);
        else
            item->SetFlag((item->GetFlag() & ~wxALL) | wxLEFT | wxRIGHT);
        item->SetBorder(3);
    }
    plantBox->Add(g, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 3);

    // The grid stands on the page by itself, beside the plant's figures. Its row labels stand at
    // the right of their column, next to their units and figures; broken onto two lines they keep
    // to the right as well.
    m_style.labelAlignment = wxALIGN_RIGHT;
    // The grid's figures close up row under row: their borders leave the bottom out, and its
    // units stand a little apart from their labels and figures.
    const DetailPageStyle plain = m_style;
    m_style.cellBorderSides = m_cellSides;
    m_style.cellBorder = kCellBorder;
    m_style.unitBorder = kCellBorder;
    // A design's figures, entered or shown, stand framed; a check's in framed rich text, its
    // resins' names as its results (read-only, at the right of the field).
    if (!rtu)
        m_style.numberFieldStyle |= wxBORDER_STATIC | (check ? wxTE_RICH2 : 0);
    if (check)
        m_style.textCellStyle = NameStyle();
    wxSizer* box = new wxBoxSizer(wxVERTICAL);
    // Label, unit, the figures (the cation's and the anion's side by side), a remark.
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    if (m_resins > 1)
    {
        // The bed's step over both columns, the two resins' kinds and their names.
        AddText(Body(), grid, "Step");
        EmptyCell(grid);
        // The head is made bold from the start: a font given once a label stands is styled anew.
        if (m_style.labelSuffix.empty())
            AddTranslated(AddTableLabel(Body(), grid, m_style.labelId, wxGetTranslation("Mixbed step"),
                                        wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL, GetFont().Bold()),
                          "Mixbed step");
        else
            AddText(Body(), grid, "Mixbed step", wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL)
                ->SetFont(GetFont().Bold());
        EndRow(grid);
        AddText(Body(), grid, "Component");
        EmptyCell(grid);
        wxSizer* headings = ResinCells(grid);
        HeaderCell(headings, "SAC");
        HeaderCell(headings, "SBA");
        EndRow(grid);
        AddText(Body(), grid, "Resin type");
        EmptyCell(grid);
        wxSizer* names = ResinCells(grid);
        for (int k = 1; k <= 2; ++k)
            ResinNameCell(names, k);
        EndRow(grid);
    }
    else
    {
        // A rental unit's one charge: the step, and its resin under it.
        AddText(Body(), grid, "Step");
        EmptyCell(grid);
        if (m_style.labelSuffix.empty())
            AddTranslated(AtCellStart(grid, AddTableLabel(Body(), grid, m_style.labelId, wxGetTranslation("Mixbed step"),
                                                          wxALIGN_CENTER_VERTICAL | m_style.labelAlignment,
                                                          GetFont().Bold())),
                          "Mixbed step");
        else
            AtCellStart(grid, AddText(Body(), grid, "Mixbed step"))->SetFont(GetFont().Bold());
        EndRow(grid);
        AddText(Body(), grid, "Resin type");
        EmptyCell(grid);
        ResinNameCell(grid, 1);
        EndRow(grid);
    }
    Row(grid, "Ionic load", "compcomp/ia", true, false, {Significant, 3});
    Row(grid, "Ionic load per cycle", "compcomp/il", true, false, 0);
    Row(grid, "Installed capacity", "compcomp/ik", true, false, {Fixed, 0, 3});
    // The operating capacities may be stated by the engineer, for every kind of bed.
    // The fields are open only while "Manual input" is ticked.
    m_manualAllowed = true;
    // A rental unit's capacity is a framed result until it is stated by hand.
    const long gridNumbers = m_style.numberFieldStyle;
    if (rtu)
        m_style.numberFieldStyle = m_style.shownFieldStyle;
    // The switch ends the row.
    Row(grid, "Operating capacity", "compcomp/nk", true, m_manualAllowed, {Significant, 3}, 999999.0, nullptr,
        true);
    m_style.numberFieldStyle = gridNumbers;
    if (wxCheckBox* manual = AddCheckAt(Body(), grid, "Manual input", "project/nk.manual.overwrite", -1, -1, -1,
                                        kManualInputId))
    {
        manual->SetName("manual.input");
        // The switch keeps the label it was made with when the language changes.
        KeepLabel(manual);
        // The switch stands in its cell as an empty cell would.
        if (wxSizerItem* item = grid->GetItem(manual))
        {
            item->SetFlag(m_cellSides | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL);
            item->SetBorder(kCellBorder);
        }
    }
    // An installed bed is rated by what it holds, and a ready-to-use charge reports neither
    // a theoretical capacity nor a swelling of its own.
    if (!check && !rtu)
        Row(grid, "Theoretical capacity", "compcomp/nk.theoretical", true, false, {Significant, 3});
    if (m_resins > 1 && ProjectAs<MBProject>()->GetBool("project/nk.use.sio2capacity"))
    {
        AnionRow(grid, "Operating capacity A3-SiO2", "compcomp/nk.a3sio2", {Significant, 6}, m_manualAllowed);
        AnionRow(grid, "Operating capacity SiO2", "compcomp/nk.sio2", {Significant, 3}, m_manualAllowed);
    }
    Row(grid, "Specific flow rate", "compartment/svb", false, false, 2);
    if (m_resins > 1)
    {
        AnionRow(grid, "Spec. silica load", "compcomp/sio2spec", 6);
        AnionRow(grid, "Spec. organic load", "compcomp/tocspec", {Significant, 6});
    }
    // An installed bed's volumes are entered with its resins.
    Row(grid, "Resin volume (as supplied)", "compcomp/vol", true, false, 0);
    Row(grid, "Swelling rate", "compcomp/sr", true, false, 2);
    Row(grid, "Min. resin volume", "compcomp/vol.min", true, false, 0);
    Row(grid, "Max. resin volume", "compcomp/vol.max", true, false, 0);
    Row(grid, "Linear velocity", "filter/v", false, false, 2);
    Row(grid, rtu ? "Inner filter diameter" : "Filter diameter", "filter/d", false, true, 2);
    // A ready-to-use unit comes as it is: neither its wall nor a lining is chosen here.
    if (!rtu)
    {
        Row(grid, "Wall thickness", "filter/ds", false, true, 2);
        Row(grid, "Thickness of rubber lining", "filter/ds.gum", false, true, {Significant, 2});
    }
    Row(grid, "Filter area", "filter/fa", false, false, 2);
    Row(grid, "Min. bed depth", "compcomp/sh.min", true, false, 0);
    // One charge has no total beside its own depth.
    if (!rtu)
        Row(grid, "Min. total bed depth", "compartment/sh.min.total", false, false, 0);
    Row(grid, "Max. bed depth", "compcomp/sh.max", true, false, 0);
    if (!rtu)
        Row(grid, "Max. total bed depth", "compartment/sh.max.total", false, false, 0);
    if (!rtu && !check)
    {
        Row(grid, "Freeboard ratio", "compartment/h.fb.ratio.in", false, true, {Significant, 4});
        // The ratio the rounded vessel gives, named in a remark beside it.
        Row(grid, "Freeboard ratio", "compartment/h.fb.ratio", false, false, 2, 1e9, "(after rounding)");
    }
    // An installed vessel's freeboard is what its height leaves; it is judged by the
    // catalogue's range.
    if (check)
        Row(grid, "Freeboard ratio", "compartment/h.fb.ratio", false, false, 2);
    if (!rtu)
        Row(grid, "Freeboard", "compartment/h.fb", false, false, 0);
    Row(grid, "Pressure loss", "compcomp/dp", true, false, 2);
    // A design gives the height the vessel needs; a check takes the installed vessel's.
    if (check)
        Row(grid, "Total cylindrical height", "compartment/h.cyl", false, true, 0, 999999.0);
    else
        Row(grid, "Required min. cyl. height", "compartment/h.cyl", false, false, 0);
    if (check)
        Row(grid, "Running time", "compcomp/lz", true, false, 2);
    m_style.labelAlignment = 0;
    m_style.cellBorderSides = plain.cellBorderSides;
    m_style.cellBorder = plain.cellBorder;
    m_style.unitBorder = plain.unitBorder;
    m_style.numberFieldStyle = plain.numberFieldStyle;
    m_style.textCellStyle = plain.textCellStyle;
    box->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    // The plant's figures stand right of the bed's grid where the page is wide enough, below
    // it where not.
    auto* row = new BlockRowSizer(Body());
    row->Add(box, 0);
    row->Add(plantBox, 0, wxALL, 3);
    // Long row labels (German ones above all) take two lines, so that the bed's columns and
    // the manual switch fit beside the project tree.
    WrapLabels(grid, kFilterLabelWidth);
    if (m_frame)
    {
        auto* content = new wxBoxSizer(wxVERTICAL);
        content->Add(row, 0, wxEXPAND | wxALL, 3);
        m_body->SetSizer(content);
        sizer->Add(m_frame, 1, wxEXPAND);
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        m_frame->FitInside();
        return;
    }
    sizer->Add(row, 0, wxEXPAND);
    AddMessageArea(this, sizer);
    SetSizer(sizer);
    // The page scrolls pixel by pixel.
    SetScrollRate(1, 1);
}

int MBFilterPanel::ClearGivenCapacities(bool leavingManual)
{
    int fields = 0;
    auto clear = [&](const std::string& key, int step, int component, bool field) {
        DetailData* d = nullptr;
        try
        {
            d = ProjectAs<MBProject>()->FindDetail(key, step, 1, 1, component);
        }
        catch (const std::out_of_range&)
        {
            d = nullptr; // a layout without that filter or resin
        }
        if (d)
        {
            d->SetValue(0.0);
            fields += field ? 1 : 0;
        }
    };
    // Only the capacities the page has a field for: the silica capacities stated for an anion
    // resin stay while the page shows no rows for them. Leaving manual mode is the exception:
    // silica capacities typed while their rows were shown, hidden since, would otherwise reach
    // the design as soon as the silica capacity is asked for again, with manual input off.
    for (const ManualCapacity& m : kManualCapacities)
    {
        if (m.component > m_resins)
            continue;
        const bool field = FindField(m.shown, 1, m.component) != nullptr;
        if (field || leavingManual)
            clear(m.given, 1, m.component, field);
    }
    return fields;
}

void MBFilterPanel::DoPrepare()
{
    DetailPage::DoPrepare();
    // Without manual input every capacity field's manual value is reset, each followed by a
    // design calculation; a rental unit is calculated on every opening.
    const int cleared = m_manualAllowed && !Manual() ? ClearGivenCapacities() : 0;
    for (int n = 0; n < cleared; ++n)
        Recalculate();
    if (cleared == 0 && IsKind("RTUMB"))
        Recalculate();
}

void MBFilterPanel::Calculate()
{
    // A check's gross flow entered anew: the throughput per cycle is that flow times the run time
    // the project holds, before the check rates the bed at it.
    if (IsKind("MBCHECK") && EnteredField() && EnteredField() == FindField("project/qbrutto"))
    {
        MBProject& p = *ProjectAs<MBProject>();
        if (DetailData* throughput = p.FindDetail("project/wbrutto"))
            throughput->SetValue(p.GetDouble(p.RunTimeKey(), p.RunTimeStep()) * p.GetDouble("project/qbrutto"));
    }
    const bool manual = Manual();
    if (manual && !m_wasManual)
    {
        // Ticked: the stated capacities hold the margin, the safety factors go to 1.
        for (int k = 1; k <= m_resins; ++k)
            if (DetailData* sf = ProjectAs<MBProject>()->FindDetail("compcomp/sf", 1, 1, 1, k))
                sf->SetValue(1.0);
    }
    else if (!manual)
        ClearGivenCapacities(m_wasManual);
    else if (manual)
        for (const ManualCapacity& m : kManualCapacities)
        {
            if (m.component > m_resins)
                continue;
            DetailData* shown = ProjectAs<MBProject>()->FindDetail(m.shown, 1, 1, 1, m.component);
            DetailData* given = ProjectAs<MBProject>()->FindDetail(m.given, 1, 1, 1, m.component);
            if (!given)
                continue;
            // A capacity typed is taken as the field took it, with its own Enter or another's.
            auto before = m_shownCapacities.find(m.shown + std::to_string(m.component));
            if (shown && before != m_shownCapacities.end() &&
                std::abs(shown->GetDoubleValue() - before->second) > 5e-7)
                given->SetValue(std::max(0.0, shown->GetDoubleValue()));
            // Enter in a capacity field left as it stands states the capacity as the field shows
            // it, in the display unit of "eq/l".
            else if (VtTextCtrl* field = FindField(m.shown, 1, m.component); field && field == EnteredField())
            {
                double number = 0.0;
                field_text::ParseTypedNumber(field->GetValue(), number);
                const double stated =
                    std::max(0.0, UnitSystemManager::ToISO("eq/l", GetCurrentDisplayUnitSystem(), number));
                // A rental unit's Enter marks only what changed: a capacity stated anew is an
                // entry all the same, and the project is to be saved with it. (Every Enter of a
                // design or a check marks the project.)
                if (m_style.calculateOnlyWhenChanged && std::abs(given->GetDoubleValue() - stated) > 5e-7 &&
                    !GetProject()->GetChanged())
                {
                    GetProject()->SetChanged(true);
                    SendChangeEvent();
                }
                given->SetValue(stated);
            }
        }
    DetailPage::Calculate();
}

bool MBFilterPanel::EnterStatesValue(const VtTextCtrl* field) const
{
    if (!field || !Manual())
        return false;
    for (const ManualCapacity& m : kManualCapacities)
        if (m.component <= m_resins && FindField(m.shown, 1, m.component) == field)
            return true;
    return false;
}

void MBFilterPanel::DoTransferDetailsToWindows()
{
    DetailPage::DoTransferDetailsToWindows();
    m_wasManual = Manual();
    m_shownCapacities.clear();
    for (const ManualCapacity& m : kManualCapacities)
    {
        // A ready-to-use unit has one charge: no second component to look up.
        if (m.component > m_resins)
            continue;
        if (DetailData* shown = ProjectAs<MBProject>()->FindDetail(m.shown, 1, 1, 1, m.component))
            m_shownCapacities[m.shown + std::to_string(m.component)] = shown->GetDoubleValue();
        VtTextCtrl* field = m_manualAllowed ? FindField(m.shown, 1, m.component) : nullptr;
        if (field)
        {
            // A capacity is a result like the others until it is stated by hand: read-only
            // and in the results' colour, never greyed out; open, it takes the inputs' colour.
            field->Enable(true);
            field->SetEditable(Manual());
            // The colour just set is the field's own from now on; a capacity out of range is
            // marked again over it.
            if (auto* v = dynamic_cast<Validator*>(field->GetValidator()))
            {
                v->SetDefaultColor(field->GetBackgroundColour());
                v->TransferToWindow();
            }
            field->Refresh();
        }
    }
}

long MBFilterPanel::NameStyle() const
{
    if (IsKind("MBCHECK"))
        return wxBORDER_STATIC | wxTE_RICH2 | wxTE_RIGHT;
    return IsKind("RTUMB") ? wxTE_RICH2 | wxBORDER_STATIC : 0;
}

int MBFilterPanel::ResinFieldWidth()
{
    // Measured in a field like the names' own (its look changes its padding).
    auto* probe =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY | NameStyle());
    probe->SetBackgroundColour(vt_colours::ReadOnly());
    std::vector<wxString> names;
    for (int k = 1; k <= m_resins; ++k)
        names.push_back(ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, k));
    int width = FromDIP(100);
    // A field not yet shown does not know its frame's width: a margin that holds it either way.
    for (const wxString& name : names)
    {
        const int text = probe->GetTextExtent(name).x;
        width = std::max({width, probe->GetSizeFromTextSize(text).x, text + FromDIP(26)});
    }
    probe->Destroy();
    return ToDIP(width);
}

void MBFilterPanel::SpecificationWidth(VtTextCtrl* field)
{
    if (!field)
        return;
    field->SetMinSize(FromDIP(wxSize(80, -1)));
    field->SetSize(wxSize(FromDIP(80), field->GetSize().y));
}

void MBFilterPanel::HeaderCell(wxSizer* grid, const wxString& text)
{
    // A check's headings are framed in rich text like its figures.
    const long framed = IsKind("MBCHECK") ? wxBORDER_STATIC | wxTE_RICH2 : 0;
    auto* cell = new wxTextCtrl(Body(), wxID_ANY, text, wxDefaultPosition, FieldSize(), wxTE_READONLY | framed);
    cell->SetBackgroundColour(vt_colours::ReadOnly());
    grid->Add(cell, 0, kCellSides | wxALIGN_CENTER_VERTICAL, kCellBorder);
}

void MBFilterPanel::ResinNameCell(wxSizer* grid, int component)
{
    DetailData* name = Find("compcomp/resin.name", 1, 1, 1, component);
    if (!name)
    {
        ReportMissing("compcomp/resin.name");
        grid->AddSpacer(1);
        return;
    }
    wxTextCtrl* field = AddTextField(Body(), grid, name);
    field->SetName(wxString::Format("resin.name.%d", component));
    field->SetMinSize(FieldSize());
    field->SetSize(FieldSize());
}

void MBFilterPanel::AnionRow(wxFlexGridSizer* grid, const char* label, const char* key, Shown shown, bool input)
{
    shown = ShownFor(key, shown);
    AddText(Body(), grid, label);
    UnitCell(grid, key, 1, 2);
    // Under the anion's heading, at the right of the resins' columns.
    Made(ValueField(ResinCells(grid), key, 1, 2, input, shown.Anion(), shown.AnionFormat(), 999999.0), key, input);
    EndRow(grid);
}

int MBFilterPanel::FieldId(const std::string& key, int component) const
{
    if (key == "compcomp/nk")
        return component == 2 ? 10507 : 10506;
    if (key == "compcomp/nk.a3sio2")
        return 10508;
    if (key == "compcomp/nk.sio2")
        return 10509;
    if (key == "filter/d" && m_rtu)
        return 10102;
    return wxID_ANY;
}

void MBFilterPanel::DoUpdateUnits()
{
    DetailPage::DoUpdateUnits();
    UpdateLimits();
    // New unit or language texts change what the rental unit's sheet scrolls over.
    if (m_frame)
    {
        m_body->InvalidateBestSize();
        m_body->Layout();
        m_frame->FitInside();
    }
}

void MBFilterPanel::UpdateLimits()
{
    const wxString process = IsKind("RTUMB") ? "RTUMB" : "-";
    const int bed = 1;
    // Every result first against the range of results of its kind: below 0 is out of range
    // on every page, above 999999 on a design's and a check's. Their swelling may shrink a
    // resin (down to -9999 %); a rental unit's swelling is not judged. The rows with limits
    // of their own take them below.
    const bool bounded = !IsKind("RTUMB");
    for (const auto& [field, key] : m_results)
    {
        if (key == "compcomp/sr")
        {
            if (bounded)
                SetFieldLimits(field, -9999.0, 999999.0);
            continue;
        }
        SetFieldLimits(field, 0.0, bounded ? 999999.0 : 1e9);
        // A rental unit's result sheet judges such a figure only below 0.
        if (auto* v = bounded ? nullptr : dynamic_cast<Validator*>(field->GetValidator()))
            v->SetFlags(v->GetFlags() & ~Validator::MaxCheck);
    }
    // A polisher's vessel may be larger than the catalogue's range: above it the design only
    // warns (its own limit), so only the least diameter holds.
    const SettingLimits diameter = SettingRange("d.limit", process);
    SetFieldLimits(FindField("filter/d", bed), diameter.minimum,
                   ProjectAs<MBProject>()->GetModuleType() == "CP" ? 1e9 : diameter.maximum);
    // The vessel stands as stored; a diameter cleared (0) lets the design size it again.
    if (!IsKind("MBCHECK"))
        SetEmptiedValue(FindField("filter/d", bed), 0.0);
    if (VtTextCtrl* wall = FindField("filter/ds", bed))
        LimitBySetting(wall, "ds.limit", process);
    if (VtTextCtrl* lining = FindField("filter/ds.gum", bed))
        LimitBySetting(lining, "ds.gum.init", process);
    LimitBySetting(FindField("filter/v", bed), "v.max.init", process);
    LimitBySettingValues(FindField("compartment/svb", bed), "", "svb.max", process);
    for (const char* depth : {"compcomp/sh.min", "compcomp/sh.max"})
        for (int k = 1; k <= m_resins; ++k)
            LimitBySettingValues(FindField(depth, bed, k), "sh.min.limit", "sh.max.limit", process);
    for (const char* depth : {"compartment/sh.min.total", "compartment/sh.max.total"})
        LimitBySettingValues(FindField(depth, bed), "sh.min.limit", "sh.max.limit", process);
    if (VtTextCtrl* ratio = FindField(IsKind("MBCHECK") ? "compartment/h.fb.ratio" : "compartment/h.fb.ratio.in", bed))
        LimitBySetting(ratio, "h.fb.ratio.limit", process);
    // A rental unit's specific flow rate is judged against its maximum only, its operating
    // capacity (stated by hand or not) against its minimum only.
    if (VtTextCtrl* rate = m_rtu ? FindField("compartment/svb", bed) : nullptr)
        if (auto* v = dynamic_cast<Validator*>(rate->GetValidator()))
            v->SetFlags(v->GetFlags() & ~Validator::MinCheck);
    if (VtTextCtrl* capacity = m_rtu ? FindField("compcomp/nk", bed, 1) : nullptr)
        if (auto* v = dynamic_cast<Validator*>(capacity->GetValidator()))
            v->SetFlags(v->GetFlags() & ~Validator::MaxCheck);
    if (m_resins > 1)
    {
        const wxString anion = ProjectAs<MBProject>()->GetText("compcomp/resin.name", bed, 1, 1, 2);
        LimitBySettingValues(FindField("compcomp/sio2spec", bed, 2), "", "sio2spec.limit2", process);
        LimitBySettingValues(FindField("compcomp/tocspec", bed, 2), "", "toc.limit", process, anion);
    }
}

} // namespace iex::mb
