#include "vngui/charts/ChartViewerPanel.h"

#include "vngui/app/Events.h"
#include "vngui/app/FileDialogFolder.h"
#include "vngui/app/ImageLoader.h"
#include "vngui/controls/Validator.h"
#include "vngui/controls/VtButton.h"
#include "vngui/controls/VtStaticText.h"
#include "vngui/controls/VtTextCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/sizer.h>


namespace {
constexpr int kStartFieldId = 6001;
constexpr int kEndFieldId = 6002;
constexpr int kExportButtonId = 6006;

Temperature Celsius(double v)
{
    return Temperature(v, Temperature::Celsius);
}

// label, field, unit of one row with a 3-pixel border.
// The label keeps its untranslated word and shows it translated, followed by the suffix.
VtStaticText* AddRow(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& suffix,
                     const wxValidator& validator, const wxString& unit, VtUnitLabel** unitOut = nullptr, int id = -1)
{
    auto* text = new VtStaticText(parent, wxID_STATIC, label, suffix);
    sizer->Add(text, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    sizer->Add(new VtTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, validator), 0,
               wxALIGN_CENTER | wxALL, 3);
    auto* unitLabel = new VtUnitLabel(parent, unit, false, false);
    sizer->Add(unitLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    if (unitOut)
        *unitOut = unitLabel;
    return text;
}

wxString RowSuffix(size_t n)
{
    return wxString::Format(" %zu:", n);
}
} // namespace

// ---- ChartView -----------------------------------------------------------------------------

ChartView::ChartView(wxWindow* parent, int id, long style) : wxPanel(parent, id, wxDefaultPosition, wxSize(750, 590), style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(750, 590));
    Bind(wxEVT_PAINT, &ChartView::OnPaint, this);
    Bind(wxEVT_MOTION, &ChartView::OnMotion, this);
}

void ChartView::SetChart(vnchart::BaseChart* chart)
{
    m_chart = chart;
    Refresh();
}

void ChartView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_chart)
        m_chart->DrawOnDC(dc);
}

void ChartView::OnMotion(wxMouseEvent& event)
{
    const wxString tip = m_chart ? m_chart->HitTest(event.GetX(), event.GetY()) : wxString();
    if (tip != m_tip)
    {
        m_tip = tip;
        SetToolTip(tip);
    }
    event.Skip();
}

// ---- parameter panels ----------------------------------------------------------------------

ChartViewerWaterParameterPdPanel::ChartViewerWaterParameterPdPanel(wxWindow* parent, int id, const wxPoint& pos,
                                                                   const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style), m_temperatures{Celsius(10), Celsius(15), Celsius(20)}
{
    auto* grid = new wxFlexGridSizer(6, 3, 3);
    SetSizer(grid);
    for (size_t i = 0; i < m_temperatures.size(); ++i)
    {
        LocalizeableCtrl::Add(
            m_localizeable,
            AddRow(this, grid, "Temperature", RowSuffix(i + 1),
                   TemperatureValidator(&m_temperatures[i], Significant, 6, 53, Celsius(0), Celsius(100), Celsius(0)),
                   wxString::FromUTF8("°C")));
        for (int k = 0; k < 3; ++k)
            grid->Add(3, 3);
    }
}

ChartViewerNonWaterParameterPdPanel::ChartViewerNonWaterParameterPdPanel(wxWindow* parent, int id,
                                                                         const wxPoint& pos, const wxSize& size,
                                                                         long style)
    : wxPanel(parent, id, pos, size, style), m_sets{{Celsius(10), 20.0}, {Celsius(15), 20.0}, {Celsius(20), 20.0}}
{
    auto* grid = new wxFlexGridSizer(7, 3, 3);
    SetSizer(grid);
    for (size_t i = 0; i < m_sets.size(); ++i)
    {
        VtUnitLabel* unit = nullptr;
        m_labels.push_back(AddRow(this, grid, "Viscosity", RowSuffix(i + 1),
                                  DoubleValidator(&m_sets[i].second, Significant, 6, 49, 0, 999999, 0), "cP", &unit));
        m_unitLabels.push_back(unit);
        LocalizeableCtrl::Add(m_localizeable, m_labels.back());
        grid->Add(30, 3);
        m_labels.push_back(AddRow(
            this, grid, "Temperature", RowSuffix(i + 1),
            TemperatureValidator(&m_sets[i].first, Significant, 6, 53, Celsius(0), Celsius(100), Celsius(0)),
            wxString::FromUTF8("°C"), &unit));
        m_unitLabels.push_back(unit);
        LocalizeableCtrl::Add(m_localizeable, m_labels.back());
    }
}

// ---- ChartViewerPanel ----------------------------------------------------------------------

ChartViewerPanel::ChartViewerPanel(const Entries& diagramTypes, const Entries& resins, const Entries& mediums,
                                   wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolled<wxPanel>(parent, id, pos, size, style, wxPanelNameStr)
{
    // The program's own mark (as in the about box) on the left, the resin maker's on the right.
    const wxImage product = ImageLoader::LoadImageResource("/logos/zuvuvuz-logo.png");
    const wxImage maker = ImageLoader::LoadImageResource("/logos/korvane-logo.png");
    ChartBuilder::SetLogo(product, m_builder.GetLeftLogo());
    ChartBuilder::SetLogo(maker, m_builder.GetRightLogo());
    CreateControls(diagramTypes, resins, mediums);
    BindEvents();
    TransferDataToWindow();
    SetScrollRate(1, 1);
}

ChartViewerPanel::~ChartViewerPanel()
{
    if (m_view)
        m_view->SetChart(nullptr); // the chart dies with the builder
}

void ChartViewerPanel::CreateControls(const Entries& diagramTypes, const Entries& resins, const Entries& mediums)
{
    auto* top = new wxStaticBoxSizer(wxVERTICAL, this, _("Chart"));
    SetSizer(top);
    m_view = new ChartView(this, wxID_ANY, wxTAB_TRAVERSAL);
    top->Add(m_view, 0, wxEXPAND);
    top->Add(20, 20, 0, wxEXPAND);

    auto* selection = new wxStaticBoxSizer(wxVERTICAL, this, _("Selection"));
    auto* grid = new wxFlexGridSizer(4, 3, 3);
    selection->Add(grid);
    const int border = 3 * wxSizerFlags::GetDefaultBorder();
    auto cell = [&](wxWindow* w) { grid->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, border); };
    cell(new VtStaticText(this, wxID_STATIC, "Resin", ":"));
    m_resinChoice = new vtChoice(resins, this, wxID_ANY);
    cell(m_resinChoice);
    cell(new VtStaticText(this, wxID_STATIC, "Diagram Type", ":"));
    m_diagramTypeChoice = new vtChoice(diagramTypes, this, wxID_ANY);
    cell(m_diagramTypeChoice);
    cell(new VtStaticText(this, wxID_STATIC, "Medium", ":"));
    m_mediumChoice = new vtChoice(mediums, this, wxID_ANY);
    cell(m_mediumChoice);
    for (vtChoice* c : {m_resinChoice, m_diagramTypeChoice, m_mediumChoice})
        if (c->GetCount() > 0)
            c->SetSelection(0);
    top->Add(selection, 0, wxEXPAND);

    auto* range = new wxStaticBoxSizer(wxVERTICAL, this, _("Abscissa range"));
    auto* rangeGrid = new wxFlexGridSizer(7, 3, 3);
    range->Add(rangeGrid);
    VtUnitLabel* unit = nullptr;
    m_labels.push_back(AddRow(this, rangeGrid, "Start value:", wxString(),
                              DoubleValidator(&m_startValue, Significant, 6, 32, 0, 999999, 0), "m/h", &unit,
                              kStartFieldId));
    m_unitLabels.push_back(unit);
    rangeGrid->Add(40, 3);
    m_labels.push_back(AddRow(this, rangeGrid, "End value:", wxString(),
                              DoubleValidator(&m_endValue, Significant, 6, 32, 0, 999999, 0), "m/h", &unit,
                              kEndFieldId));
    m_unitLabels.push_back(unit);
    for (VtStaticText* label : m_labels)
        LocalizeableCtrl::Add(m_localizeable, label);
    top->Add(range, 0, wxEXPAND);

    auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, _("Parameter"));
    m_waterPanel = new ChartViewerWaterParameterPdPanel(this);
    m_nonWaterPanel = new ChartViewerNonWaterParameterPdPanel(this);
    parameters->Add(m_waterPanel);
    parameters->Add(m_nonWaterPanel);
    m_nonWaterPanel->Hide();
    top->Add(parameters, 0, wxEXPAND);

    auto* exportBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Export"));
    auto* exportButton = new VtButton(this, kExportButtonId, "Export Chart");
    exportBox->Add(exportButton);
    LocalizeableCtrl::Add(m_localizeable, exportButton);
    top->Add(exportBox, 0, wxEXPAND);
}

void ChartViewerPanel::Post(const wxEventType& type)
{
    auto* event = new wxCommandEvent(type, GetId());
    event->SetEventObject(this);
    QueueEvent(event);
}

void ChartViewerPanel::BindEvents()
{
    m_resinChoice->Bind(wxEVT_CHOICE, &ChartViewerPanel::OnResinChoice, this);
    m_diagramTypeChoice->Bind(wxEVT_CHOICE, &ChartViewerPanel::OnDiagramTypeChoice, this);
    m_mediumChoice->Bind(wxEVT_CHOICE, &ChartViewerPanel::OnMediumChoice, this);
    m_waterPanel->Bind(wxEVT_TEXT_ENTER, &ChartViewerPanel::OnParameterEnter, this);
    m_nonWaterPanel->Bind(wxEVT_TEXT_ENTER, &ChartViewerPanel::OnParameterEnter, this);
    Bind(wxEVT_TEXT_ENTER, &ChartViewerPanel::OnStartValueEnter, this, kStartFieldId);
    Bind(wxEVT_TEXT_ENTER, &ChartViewerPanel::OnEndValueEnter, this, kEndFieldId);
    Bind(vtLOCALIZE_EVENT, &ChartViewerPanel::OnLocalize, this);
    Bind(wxEVT_BUTTON, &ChartViewerPanel::OnExportChart, this, kExportButtonId);
}

void ChartViewerPanel::OnResinChoice(wxCommandEvent& event)
{
    Post(UICallbackUpdateChart);
    event.Skip();
}

void ChartViewerPanel::OnDiagramTypeChoice(wxCommandEvent& event)
{
    Post(UIUpdateDiagramType);
    event.Skip();
}

void ChartViewerPanel::OnMediumChoice(wxCommandEvent& event)
{
    Post(UIUpdateMedium);
    event.Skip();
}

void ChartViewerPanel::OnParameterEnter(wxCommandEvent& event)
{
    TakeAllFields();
    Post(UIUpdateSetParameter);
    event.Skip();
}

void ChartViewerPanel::OnStartValueEnter(wxCommandEvent& event)
{
    TakeAllFields();
    Post(UIUpdateStartValue);
    event.Skip();
}

void ChartViewerPanel::OnEndValueEnter(wxCommandEvent& event)
{
    TakeAllFields();
    Post(UIUpdateEndValue);
    event.Skip();
}

void ChartViewerPanel::TakeAllFields()
{
    TransferDataFromWindow();
    m_waterPanel->TransferDataFromWindow();
    m_nonWaterPanel->TransferDataFromWindow();
}

// A new language: the registered labels and the export button show their texts translated
// again, and the chart is drawn again in that language. The event ends here.
void ChartViewerPanel::OnLocalize(wxCommandEvent&)
{
    LocalizeableCtrl::LocalizeAll(m_localizeable, std::string());
    LocalizeableCtrl::LocalizeAll(m_waterPanel->m_localizeable, std::string());
    LocalizeableCtrl::LocalizeAll(m_nonWaterPanel->m_localizeable, std::string());
    Layout();
    Post(UICallbackUpdateChart);
}

DIAGRAM_TYPE ChartViewerPanel::DoGetDiagramTypeSelection() const
{
    return static_cast<DIAGRAM_TYPE>(m_diagramTypeChoice->GetID());
}

MEDIUM ChartViewerPanel::DoGetMediumSelection() const
{
    return static_cast<MEDIUM>(m_mediumChoice->GetID());
}

std::string ChartViewerPanel::DoGetResinSelection() const
{
    return std::string(m_resinChoice->GetStringUnlocalized().mb_str());
}

void ChartViewerPanel::DoSetStartValue(double value)
{
    m_startValue = value;
    TransferDataToWindow();
}

void ChartViewerPanel::DoSetEndValue(double value)
{
    m_endValue = value;
    TransferDataToWindow();
}

void ChartViewerPanel::DoEnableMediumSelection(bool enable)
{
    m_mediumChoice->Enable(enable);
}

void ChartViewerPanel::DoSetMediumSelection(MEDIUM medium)
{
    m_mediumChoice->SetSelection(static_cast<int>(medium));
}

ParameterSet ChartViewerPanel::DoGetSetParameter() const
{
    ParameterSet sets;
    const long medium = m_mediumChoice->GetID(), diagram = m_diagramTypeChoice->GetID();
    if (medium == WATER || diagram == BED_EXPANSION)
        for (const Temperature& t : m_waterPanel->m_temperatures)
            sets.emplace_back(t);
    if (medium == NON_WATER && diagram == PRESSURE_DROP)
        for (const auto& p : m_nonWaterPanel->m_sets)
            sets.emplace_back(p);
    return sets;
}

void ChartViewerPanel::DoUseTemperaturePanel()
{
    m_waterPanel->Show();
    m_nonWaterPanel->Hide();
    Layout();
}

void ChartViewerPanel::DoUseViscosityAndTemperaturePanel()
{
    m_nonWaterPanel->Show();
    m_waterPanel->Hide();
    Layout();
}

void ChartViewerPanel::DoUpdateSetLabels(const wxString& word)
{
    // The first two labels belong to the abscissa range; the parameter rows follow.
    int counter = 1;
    if (m_labels.size() > 2)
        NumberRowLabels(m_labels.begin() + 2, m_labels.end(), word, counter);
}

void ChartViewerPanel::DoUpdateSetUnits(const wxString& unit)
{
    for (size_t i = 2; i < m_unitLabels.size(); ++i)
        m_unitLabels[i]->SetLabel(unit);
}

void ChartViewerPanel::DoShowErrorMessage(const std::string& message)
{
    wxLogError("%s", wxString(message.c_str(), wxConvLibc));
}

bool ChartViewerPanel::ExportChart(const wxString& path)
{
    vnchart::XYChart* chart = m_builder.GetChart();
    if (!chart)
        return false;
    if (!chart->makeChart(std::string(path.mb_str())))
    {
        wxLogError(_("Cannot save current contents in file '%s'."), path);
        return false;
    }
    return true;
}

void ChartViewerPanel::OnExportChart(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Save Chart"), gui_utils::FileDialogStartFolder(wxString()), "export_chart",
                        "png files (*.png)|*.png |JPG files(*.jpg; *.jpeg)|*.jpg;*.jpeg|BMP files(*.bmp)|*.bmp|GIF "
                        "files(*.gif)|*.gif",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    gui_utils::RememberFileDialogChoice(dialog.GetPath());
    ExportChart(dialog.GetPath());
}
