/*
 * Builds the ultrafiltration design screen and carries each edit made on it to the project. The
 * screen keeps no design values of its own: its rows work on DetailData objects that the project
 * hands out. An edited field sends vtCHANGE_EVENT with its row's id, the handler bound to that id
 * wraps an apply operation in ApplyChange, and the operation reads the detail back from the
 * project and passes it to the matching Update function. Results return through
 * TransferDetailsToWindow, which the notebook holding the screen also calls when the event reaches
 * it. The base constructor builds all the controls; the two derived constructors run after it and
 * do the first filling.
 */
#include <vnmod_uf/UFPages.h>
#include <vncore/KeptMasterCatalogue.h>

#include <vnbase/environment/UiHooks.h>
#include <vndb/MasterDatabase.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/app/Events.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/wupdlock.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

namespace uf
{

namespace
{
// Declared without a general body on purpose of use: only the double and long forms below exist,
// so reading a detail as another type does not build. The type must be the one the detail is kept
// in, such as long for the module count.
template <typename T>
T Read(const DetailData* detail);
template <>
double Read<double>(const DetailData* detail)
{
    // The check comes before the value is read, so an apply operation with a null detail throws
    // before it calls any Update function and the project stays as it was.
    if (!detail)
        throw std::runtime_error("Ultrafiltration: a design detail is missing");
    return detail->GetDoubleValue();
}
template <>
long Read<long>(const DetailData* detail)
{
    if (!detail)
        throw std::runtime_error("Ultrafiltration: a design detail is missing");
    return detail->GetLongValue();
}

} // namespace

const char* UFDesignScreenPanelBase::HomepageAddress()
{
    return "https://www.zuvuvuz.example/membranes";
}

// The order of the steps matters: the parameter rows must be registered before the flow panel is
// inserted among them, and the output rows come after both. A missing detail throws out of the
// constructor, so no half-filled screen is left standing.
UFDesignScreenPanelBase::UFDesignScreenPanelBase(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : UFScreenBase(project, parent, id, pos, size, style)
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_gridSizer = new wxFlexGridSizer(2, 0, 0);
    // Both columns share what width the screen has beyond their least.
    m_gridSizer->AddGrowableCol(0, 1);
    m_gridSizer->AddGrowableCol(1, 1);
    // Proportion 0 keeps the two columns at the height they need; the graph box is added with
    // proportion 1 and takes what height is left.
    m_mainSizer->Add(m_gridSizer, 0, wxEXPAND);

    // The first grid column: "Water flow" above the parameter column with "System parameters".
    auto* parameterColumn = new wxBoxSizer(wxVERTICAL);
    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    // The box is placed now, so that it stands above the parameters, but stays empty until the
    // flow panel is made further down.
    VtStaticBoxSizer* waterFlow = AddGroup("Water flow", leftColumn, 1, wxEXPAND);
    // The fill function runs inside this call. When it returns, the element type and the five
    // inputs are registered, six rows in all, which is the position used below for the flow panel.
    // A further parameter row needs that number raised as well.
    CreateGroupBox("System parameters", parameterColumn, [this](wxSizer* grid) { CreateSystemParameterCtrls(grid); });
    leftColumn->Add(parameterColumn, 1, wxEXPAND);
    m_gridSizer->Add(leftColumn, 1, wxEXPAND);

    std::vector<WaterInputPanel::Entry> entries{
        {"Raw flow", project->GetRawFlow(0), "m3/h", ID_RAW_FLOW_RADIO, ID_RAW_FLOW},
        {"Feed flow", project->GetFeedFlow(), "m3/h", ID_FEED_FLOW_RADIO, ID_FEED_FLOW},
        {"Net flow", project->GetNetFlow(), "m3/h", ID_NET_FLOW_RADIO, ID_NET_FLOW}};
    // Checked before the panel is made, so that WaterInputPanel is never handed an entry without a
    // detail.
    for (const auto& entry : entries)
        if (!entry.detail)
            throw std::runtime_error("Ultrafiltration: a flow detail is missing");
    // The screen is the panel's parent window and destroys it with its other children; the member
    // is only a pointer to it.
    m_waterInputPanel =
        new WaterInputPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS, entries);
    waterFlow->Add(m_waterInputPanel, 1, wxEXPAND);
    // The rows live inside the flow panel, which is registered as one row after the parameters.
    m_detailCtrls.insert(m_detailCtrls.begin() + static_cast<long>(std::min<std::size_t>(6, m_detailCtrls.size())),
                         m_waterInputPanel);

    // The flow fields lie inside the flow panel, but command events climb from a child to its
    // parent windows, so the screen can handle them here by id.
    Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnNetFlowChanged, this, ID_NET_FLOW);
    Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnFeedFlowChanged, this, ID_FEED_FLOW);
    Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnRawFlowChanged, this, ID_RAW_FLOW);
    m_waterInputPanel->Bind(wxEVT_RADIOBUTTON, &UFDesignScreenPanelBase::OnDesignFlowSelected, this);
    // The radio buttons start on the flow the project holds fixed.
    const int radios[] = {ID_RAW_FLOW_RADIO, ID_FEED_FLOW_RADIO, ID_NET_FLOW_RADIO};
    // The flow type is used as an index, so the array must follow the order of the enumerators: 0
    // selects raw, 1 feed, 2 net. The clamp keeps a value outside that range from reading past the
    // array: -1 would select raw and 5 would select net.
    m_waterInputPanel->Select(radios[std::clamp(static_cast<int>(project->GetDesignFlowType()), 0, 2)]);

    CreateGroupBox("System information", m_gridSizer, [this](wxSizer* grid) { CreateSystemInformationCtrls(grid); });

    m_graphPanel = new UFDesignGraphPanel(project, this);
    VtStaticBoxSizer* graphBox = AddGroup("", m_mainSizer, 1, wxEXPAND | wxALL);
    graphBox->Add(m_graphPanel, 1, wxEXPAND);
    SetSizer(m_mainSizer);
    // FitInside sets the size of the scrollable interior from the sizer and leaves the window's
    // own size alone. It comes last because it measures the finished layout.
    FitInside();
}

// The fill function is called before this returns and is not kept, so a caller may pass a lambda
// that captures by reference. Rows appear in the order in which it adds them.
void UFDesignScreenPanelBase::CreateGroupBox(const wxString& title, wxSizer* parent, std::function<void(wxSizer*)> fill)
{
    VtStaticBoxSizer* group = AddGroup(title, parent, 1, wxEXPAND);
    // The design screen's grids have no gaps: the rows space themselves; a few pixels inside
    // the boxes keep the labels and units off their borders.
    fill(AddRowGrid(group, wxEXPAND | wxLEFT | wxRIGHT, 0, 0, 4));
}

// Asks the catalogue for the element names first and then for each membrane's properties by name.
// The result is all or nothing: if the third of five lookups throws, the two membranes already
// read are dropped too. The caller then gets an empty list and goes on building the screen.
std::vector<DBObjects::UFMembrane> UFDesignScreenPanelBase::LoadUFMembranes()
{
    std::vector<DBObjects::UFMembrane> membranes;
    try
    {
        for (const auto& element : KeptMasterCatalogue::GetUFElements())
            membranes.push_back(KeptMasterCatalogue::UF_GetMembraneProperties(element.elementname));
    }
    catch (const std::exception&)
    {
        // One box says it; the list stays empty even when some membranes were read.
        membranes.clear();
        ui::MessageBox(_("Zuvuvuz couldn't find UF membranes"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
    }
    return membranes;
}

// The row is made first, then the logo, then the list entries, and the widths are fitted last
// because they depend on the entries.
void UFDesignScreenPanelBase::CreateModuleTypeCtrl(wxSizer* grid)
{
    // Register takes the row over and returns a plain pointer, which is kept here because the list
    // still has to be filled. The pointer must not be deleted.
    m_elementTypeCtrl = Register(std::make_unique<ComboCombination>(this, ID_ELEMENT_TYPE, "Element Type",
                                                                    m_project->GetMembraneType(), grid));
    Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnMembraneTypeChanged, this, ID_ELEMENT_TYPE);

    wxBitmap logo = GetBitmapResource("/logos/uf-membranes.png");
    // Without the resource, a stock information icon takes the logo's place, so the grid cell is
    // filled and the link can still be clicked.
    if (!logo.IsOk())
        logo = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER, wxSize(24, 24));
    m_logoBitmap = new wxStaticBitmap(this, ID_LOGO, logo);
    m_logoBitmap->SetToolTip(HomepageAddress());
    // Bound on the bitmap itself, since mouse events, unlike command events, do not climb to the
    // parent window.
    m_logoBitmap->Bind(wxEVT_LEFT_UP, &UFDesignScreenPanelBase::OnLogoClicked, this);
    // The grid fills its cells in the order of adding. The logo closes the element type's row, and
    // leaving it out would shift every row below by one cell.
    grid->Add(m_logoBitmap, 0, 0, 0);

    // The order of these columns fixes the numbers used with SetItem below: the name is column 0,
    // the filter area 1, the dead volume 2, the backwash flow 3 and the air scour 4.
    m_elementTypeCtrl->AppendColumn("Membrane type");
    m_elementTypeCtrl->AppendColumn("Filter area", wxLIST_FORMAT_LEFT, -1, "m2");
    m_elementTypeCtrl->AppendColumn("Dead volume", wxLIST_FORMAT_LEFT, -1, "l");
    m_elementTypeCtrl->AppendColumn("Backwash flow", wxLIST_FORMAT_LEFT, -1, "m3/h");
    m_elementTypeCtrl->AppendColumn("Air scour", wxLIST_FORMAT_LEFT, -1, "Nm3/h");
    const std::vector<DBObjects::UFMembrane> membranes = LoadUFMembranes();
    for (std::size_t i = 0; i < membranes.size(); ++i)
    {
        const auto& m = membranes[i];
        // The cells are set through the row number InsertItem returns, not through the loop
        // counter, so they stay with their name wherever the control puts the row.
        const long row = m_elementTypeCtrl->InsertItem(static_cast<long>(i), wxString::FromUTF8(m.name));
        // The cast drops any fraction, while the "%.0f" of the last two columns rounds: 77.9 shows
        // as 77 here and as 78 there.
        m_elementTypeCtrl->SetItem(row, 1, wxString::Format("%ld", static_cast<long>(m.area)));
        m_elementTypeCtrl->SetItem(row, 2, wxString::Format("%ld", static_cast<long>(m.deadVolume)));
        m_elementTypeCtrl->SetItem(row, 3, wxString::Format("%.0f", m.backwashFlow));
        m_elementTypeCtrl->SetItem(row, 4, wxString::Format("%.0f", m.airScour));
    }
    // The text comes from the project, not from the list, so the chosen type is shown even when
    // the catalogue could not be read and the list is empty.
    if (const DetailData* type = m_project->GetMembraneType())
        m_elementTypeCtrl->SetComboPopUpText(type->GetStringValue());
    // Wide enough for each module name of the catalogue, the field's width as the least.
    m_elementTypeCtrl->GetCombo()->SetMinSize(wxSize(125, -1));
    drop_down::FitToEntries(m_elementTypeCtrl->GetCombo());
    m_elementTypeCtrl->AdjustColumnsWidth();
}

void UFDesignScreenPanelBase::CreateSystemParameterCtrls(wxSizer* grid)
{
    CreateModuleTypeCtrl(grid);
    // A blank row between the element type and the inputs.
    for (int i = 0; i < 3; ++i)
        grid->AddSpacer(10);
    // This copy only supplies the limits of the temperature field; the value the field edits is
    // the detail from GetDesignTemperature.
    const DetailData temperature = m_project->GetTemperatureSetting();
    struct Row
    {
        const char* label;
        const char* unit;
        DetailData* detail;
        int id;
        double min, max;
        int flags;
        VtTextCtrlFormat format;
        int precision;
    };
    UFProject& p = *m_project;
    // The rows appear in the order of this table. The degree sign and the "C" are separate
    // literals because C is also a hexadecimal digit: written together, the escape would run on
    // and take it in.
    const Row rows[] = {
        {"Net daily volume", "m3", p.GetDailyFlow(), ID_NET_DAILY_VOLUME, 0, 999999, 21, Fixed, 3},
        {"Daily production duration", "h", p.GetDailyProductionDuration(), ID_PRODUCTION_DURATION, 0.25, 24, 22,
         Significant, 4},
        {"Design temperature", "\xc2\xb0" "C", p.GetDesignTemperature(), ID_DESIGN_TEMPERATURE,
         temperature.GetMinValue(), temperature.GetMaxValue(), 21, Significant, 4},
        {"Backwash frequency", "min", p.GetBackwashFrequency(), ID_BACKWASH_FREQUENCY, 0.01, 999999, 21, Fixed, 4},
        {"Chemical storage interval", "d", p.GetChemicalStorageInterval(), ID_CHEMICAL_STORAGE_INTERVAL, 1, 999999,
         21, Significant, 4},
    };
    for (const Row& row : rows)
    {
        // Checked row by row, so the message can name the label whose detail is missing.
        if (!row.detail)
            throw std::runtime_error(std::string("Ultrafiltration: the detail of \"") + row.label + "\" is missing");
        // Every row's field is 80 pixels wide, the daily volume's as wide as its largest figure.
        const DataCombinationConfig config = Config(grid, row.min, row.max, row.flags, row.format, row.precision);
        auto* input = Register(std::make_unique<InputCombination<double>>(
            row.id, wxString::FromUTF8(row.label), wxString::FromUTF8(row.unit), row.detail, config));
        if (row.id == ID_NET_DAILY_VOLUME)
            WidenToLargestFigure(input->GetValueField(), row.unit, row.max, row.precision);
    }
    Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnDailyFlowChanged, this, ID_NET_DAILY_VOLUME);
    Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnProductionDurationChanged, this, ID_PRODUCTION_DURATION);
    Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnDesignTemperatureChanged, this, ID_DESIGN_TEMPERATURE);
    // The storage interval has no change of its own: re-applying the backwash frequency
    // recalculates the design, tank sizes included.
    for (int id : {ID_BACKWASH_FREQUENCY, ID_CHEMICAL_STORAGE_INTERVAL})
        Bind(vtCHANGE_EVENT, &UFDesignScreenPanelBase::OnBackwashFrequencyChanged, this, id);
}

// Takes the widest of the field's present width and the widths needed in each unit system, so the
// field can grow but never shrink. In ISO units the maximum of 999999 with three decimals is
// "999999.000", ten characters, to which the spare one is added.
void UFDesignScreenPanelBase::WidenToLargestFigure(wxTextCtrl* field, const char* unit, double maximum,
                                                   int decimals)
{
    // The largest volume the field takes is some 264 million US gallons, thirteen characters with
    // its decimals: the field shows all of it in every unit system the project may switch to,
    // with room for one character more, where the cursor stands after the figure.
    if (!field)
        return;
    int width = field->GetSize().x;
    const std::string current = m_project->GetUnitSystemDisplay().utf8_string();
    // The current system is often "iso" or "us" itself; measuring it twice does no harm, as only
    // the maximum counts. Naming it separately covers a project shown in any other system.
    for (const std::string& system : {std::string("iso"), std::string("us"), current})
    {
        const double largest = UnitSystemManager::FromISO(std::string(unit), system, maximum);
        const wxString text = wxString::Format("%.*f", decimals, largest) + "0";
        // GetTextExtent measures the text alone; GetSizeFromTextSize adds the borders and margins
        // the control needs around it.
        width = std::max(width, field->GetSizeFromTextSize(field->GetTextExtent(text).x).x);
    }
    // The minimum size makes the sizer keep this width in later layouts, while SetSize applies it
    // at once. The height is passed through unchanged in both.
    field->SetMinSize(wxSize(width, field->GetMinSize().y));
    field->SetSize(wxSize(width, field->GetSize().y));
}

// Adds output rows only, so nothing is bound here. The two helper lambdas capture the grid by
// reference and are used only until this function returns.
void UFDesignScreenPanelBase::CreateSystemInformationCtrls(wxSizer* grid)
{
    // Long labels (the tank sizes, in German above all) break onto a second line, so that both
    // boxes keep their fields and units in a 1280 pixel window.
    const auto Wrapped = [](DataCombinationConfig config) {
        config.labelWrapWidth = 220;
        return config;
    };
    UFProject& p = *m_project;
    const auto output = [&](int id, const wxString& label, const char* unit, DetailData* detail) {
        if (!detail)
            throw std::runtime_error("Ultrafiltration: the detail of \"" + label.utf8_string() + "\" is missing");
        return Register(std::make_unique<OutputCombination<double>>(id, label, wxString::FromUTF8(unit), detail,
                                                                     Wrapped(Config(grid, 0, 0, 0, Fixed, 2))));
    };
    // For details held as whole numbers; the value type of the row must match that of the detail,
    // as with Read. The zeros for limits and flags are the ones the other output rows pass too.
    const auto whole = [&](int id, const wxString& label, const char* unit, DetailData* detail) {
        if (!detail)
            throw std::runtime_error("Ultrafiltration: the detail of \"" + label.utf8_string() + "\" is missing");
        return Register(std::make_unique<OutputCombination<long>>(id, label, wxString::FromUTF8(unit), detail,
                                                                   Wrapped(Config(grid, 0, 0, 0, Significant, 6))));
    };
    whole(ID_MODULE_COUNT, "Elements", "", p.GetModuleCount());
    whole(ID_FILTER_SURFACE, "Total filter surface", "m2", p.GetFilterArea());
    output(ID_FLUX, "Flux", "l/m2/h", p.GetFlux());
    output(ID_NORMALIZED_FLUX, wxString("Normalized flux") + " @20 " + wxString::FromUTF8("\xc2\xb0" "C"), "l/m2/h",
           p.GetNormalizedFlux());
    output(ID_AIR_SCOUR, "Air scour", "Nm3/h", p.GetAirScourFlowRate());
    output(ID_PRODUCTION_DURATION_EFFECTIVE, "Daily production duration effective", "h",
           p.GetDailyProductionDurationEffective());
    output(ID_RECOVERY, "Recovery", "%", p.GetRecovery());
    // The acid and base rows are kept in members because the seawater screen hides them
    // afterwards; the other rows are reached only through the list of registered rows.
    m_acidTankCtrl = output(ID_ACID_TANK, "Acid tank size for storage interval", "l", p.GetAcidTankSize());
    m_baseTankCtrl = output(ID_BASE_TANK, "Base tank size for storage interval", "l", p.GetBaseTankSize());
    output(ID_HYPO_TANK, "Hypochlorite tank size for storage interval", "l", p.GetHypoTankSize());
    output(ID_WASTE_WATER, "Waste water", "m3/d", p.GetRejectedWater());
}

// ---- handlers: each applies its value, under its own caption

void UFDesignScreenPanelBase::OnMembraneTypeChanged(wxCommandEvent& event)
{
    // The value is not taken from the event: the apply operation reads it from the project, so the
    // row must have written its detail before it sends the event. The other change handlers work
    // the same way.
    ApplyChange(event, "Error while changing membrane type", [this] { ApplyMembraneType(); });
}

void UFDesignScreenPanelBase::OnRawFlowChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing raw flow", [this] { ApplyRawFlow(); });
}

void UFDesignScreenPanelBase::OnFeedFlowChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing feed flow", [this] { ApplyFeedFlow(); });
}

void UFDesignScreenPanelBase::OnNetFlowChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing net flow", [this] { ApplyNetFlow(); });
}

void UFDesignScreenPanelBase::OnDailyFlowChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing daily feed flow", [this] { ApplyDailyFlow(); });
}

// No control of this screen sends these two ("Elements" is an output and the backwash lines are
// set on the backwash screen); they apply the count or the lines the project holds.
void UFDesignScreenPanelBase::OnModuleCountChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing number of elements", [this] { ApplyModuleCount(); });
}

void UFDesignScreenPanelBase::OnBackwashLinesChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing number of lines", [this] { ApplyBackwashLines(); });
}

void UFDesignScreenPanelBase::OnProductionDurationChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing the production duration", [this] { ApplyProductionDuration(); });
}

void UFDesignScreenPanelBase::OnDesignTemperatureChanged(wxCommandEvent& event)
{
    ApplyChange(event, "Error while changing the design temperature", [this] { ApplyDesignTemperature(); });
}

void UFDesignScreenPanelBase::OnBackwashFrequencyChanged(wxCommandEvent& event)
{
    // Bound to the chemical storage interval as well, so a failure after a change of that field is
    // shown under this caption too.
    ApplyChange(event, "Error while changing the backwash frequency", [this] { ApplyBackwashFrequency(); });
}

// ---- apply operations: the detail's value as the project holds it now

void UFDesignScreenPanelBase::ApplyMembraneType()
{
    const DetailData* type = m_project->GetMembraneType();
    if (!type)
        throw std::runtime_error("Ultrafiltration: the membrane type detail is missing");
    // The flow type passed along is the basis chosen with the radio buttons. The changes of
    // duration, temperature, backwash frequency and lines pass it too, whereas the flow, daily
    // volume and module count updates take the value alone.
    m_project->UpdateMembraneType(type->GetStringValue(), m_project->GetDesignFlowType());
}

void UFDesignScreenPanelBase::ApplyModuleCount()
{
    m_project->UpdateModuleCount(Read<long>(m_project->GetModuleCount()));
}

void UFDesignScreenPanelBase::ApplyRawFlow()
{
    // Index 0 is the same raw flow detail that the constructor gave to the flow panel, so this
    // reads what the user typed there.
    m_project->UpdateRawFlow(Read<double>(m_project->GetRawFlow(0)));
}

void UFDesignScreenPanelBase::ApplyFeedFlow()
{
    m_project->UpdateFeedFlow(Read<double>(m_project->GetFeedFlow()));
}

void UFDesignScreenPanelBase::ApplyNetFlow()
{
    m_project->UpdateNetFlow(Read<double>(m_project->GetNetFlow()));
}

void UFDesignScreenPanelBase::ApplyDailyFlow()
{
    m_project->UpdateDailyFLow(Read<double>(m_project->GetDailyFlow()));
}

void UFDesignScreenPanelBase::ApplyProductionDuration()
{
    m_project->UpdateProductionDuration(Read<double>(m_project->GetDailyProductionDuration()),
                                        m_project->GetDesignFlowType());
}

void UFDesignScreenPanelBase::ApplyDesignTemperature()
{
    m_project->UpdateDesignTemperature(Read<double>(m_project->GetDesignTemperature()), m_project->GetDesignFlowType());
}

void UFDesignScreenPanelBase::ApplyBackwashFrequency()
{
    m_project->UpdateBackwashFrequency(Read<double>(m_project->GetBackwashFrequency()), m_project->GetDesignFlowType());
}

void UFDesignScreenPanelBase::ApplyBackwashLines()
{
    m_project->UpdateBackwashLines(Read<long>(m_project->GetBackwashLines()), m_project->GetDesignFlowType());
}

void UFDesignScreenPanelBase::ReapplyMembraneType()
{
    // Runs without ApplyChange, so no caption is added here and an exception goes on to the
    // caller.
    ApplyMembraneType();
}

// Stores which flow is the basis and calls no Update function itself; later apply operations read
// the choice through GetDesignFlowType. The event is not skipped, so it ends at the flow panel.
void UFDesignScreenPanelBase::OnDesignFlowSelected(wxCommandEvent& event)
{
    try
    {
        // The panel is asked for its selection instead of reading the event; an id other than the
        // three leaves the stored basis as it is.
        switch (m_waterInputPanel->GetSelection())
        {
        case ID_RAW_FLOW_RADIO:
            m_project->SetDesignFlowType(uf::DesignBase::RAW_FLOW);
            break;
        case ID_FEED_FLOW_RADIO:
            m_project->SetDesignFlowType(uf::DesignBase::FEED_FLOW);
            break;
        case ID_NET_FLOW_RADIO:
            m_project->SetDesignFlowType(uf::DesignBase::NET_FLOW);
            break;
        default:
            break;
        }
    }
    catch (const std::exception& e)
    {
        ShowChangeError(this, "Error while changing the water flow for the calculation basis ",
                        wxString::FromUTF8(e.what()));
    }
    (void)event;
}

void UFDesignScreenPanelBase::OnLogoClicked(wxMouseEvent& event)
{
    if (!wxLaunchDefaultBrowser(HomepageAddress(), 0))
        ui::MessageBox(_("The default browser could not be launched to display the requested homepage."),
                       "Error displaying homepage", wxOK, this);
    // Skipping lets the bitmap's normal mouse handling go on after the click.
    event.Skip();
}

UFDesignScreenPanel::UFDesignScreenPanel(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : UFDesignScreenPanelBase(project, parent, id, pos, size, style)
{
    // Called here and not in the base constructor, so that a derived screen can first adjust its
    // rows, as the seawater screen does.
    TransferDetailsToWindow();
}

// Hides the acid and base tank sizes: the seawater cleaning page offers only hypochlorite, so
// nothing on it sets an acid or a base. The rows are hidden, not removed, and stay registered with
// the screen.
UFDesignScreenPanelSeaWater::UFDesignScreenPanelSeaWater(UFProject* project, wxWindow* parent, int id,
                                                         const wxPoint& pos, const wxSize& size, long style)
    : UFDesignScreenPanelBase(project, parent, id, pos, size, style)
{
    // The label, unit and field are reached through the concrete output type. A null pointer or a
    // row of another type fails the cast and is passed over.
    for (DataBaseCombination* row : {m_acidTankCtrl, m_baseTankCtrl})
        if (auto* c = dynamic_cast<OutputCombination<double>*>(row))
        {
            c->GetLabel()->Show(false);
            c->GetUnitLabel()->Show(false);
            c->GetValueField()->Show(false);
        }
    TransferDetailsToWindow();
}

} // namespace uf
