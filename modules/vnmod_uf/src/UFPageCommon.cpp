#include <vnmod_uf/UFPages.h>
#include <vncore/KeptMasterCatalogue.h>

#include <vncommon/report/UFGraphs.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/MasterDatabase.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/FieldText.h>
#include <vnproject/UnitSystemManager.h>
#include <vncore/NumberConverter.h>

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/wupdlock.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <cmath>

namespace uf
{

void ShowChangeError(wxWindow* parent, const wxString& caption, const wxString& message)
{
    ui::MessageBox(message, caption, wxOK | wxICON_ERROR, parent);
}

// --- Flow input panel ----------------------------------------------------------------------

WaterInputPanel::WaterInputPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                                 std::vector<Entry> entries)
    : wxPanel(parent, id, pos, size, style), m_entries(std::move(entries))
{
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    bool first = true;
    for (const Entry& entry : m_entries)
    {
        auto* radio = new wxRadioButton(this, entry.radioId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        first ? wxRB_GROUP : 0);
        first = false;
        radio->Bind(wxEVT_RADIOBUTTON, &WaterInputPanel::OnRadioButton, this);
        grid->Add(radio, wxSizerFlags().Center().Border(wxRIGHT));
        m_radioButtons.push_back(radio);
        DataCombinationConfig config;
        config.parent = this;
        config.sizer = grid;
        config.minimum = 0.0;
        config.validatorFlags = 17;
        config.format = Significant;
        config.precision = 4;
        // As in every row of the screens, the label stands against its field.
        config.labelAlignment = wxALIGN_RIGHT;
        m_inputs.push_back(
            std::make_unique<InputCombination<double>>(entry.inputId, entry.label, entry.unit, entry.detail, config));
    }
    if (!m_entries.empty())
        Select(m_entries.front().radioId);
    SetSizerAndFit(grid);
}

WaterInputPanel::~WaterInputPanel() = default;

void WaterInputPanel::Select(int radioId)
{
    m_selectedId = radioId;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const bool selected = m_entries[i].radioId == radioId;
        m_inputs[i]->EnableCtrl(selected);
        // The buttons show the choice also when it is made from outside.
        if (selected && !m_radioButtons[i]->GetValue())
            m_radioButtons[i]->SetValue(true);
    }
}

void WaterInputPanel::OnRadioButton(wxCommandEvent& event)
{
    Select(event.GetId());
    event.Skip();
}

void WaterInputPanel::TransferDetailToWindow()
{
    for (auto& input : m_inputs)
        input->TransferDetailToWindow();
}

void WaterInputPanel::UpdateUnit(const std::string& unitSystem)
{
    for (auto& input : m_inputs)
        input->UpdateUnit(unitSystem);
}

void WaterInputPanel::Localize(const std::string& unitSystem)
{
    for (auto& input : m_inputs)
        input->Localize(unitSystem);
    // Labels and units of another language or unit system need another width: the panel's
    // smallest size follows them, so the screen's layout gives it room.
    if (wxSizer* sizer = GetSizer())
    {
        InvalidateBestSize();
        sizer->SetSizeHints(this);
    }
}

void WaterInputPanel::EnableCtrl(bool enable)
{
    for (auto& input : m_inputs)
        input->EnableCtrl(enable);
}

void WaterInputPanel::SetStatusBar(wxStatusBar* statusBar)
{
    for (auto& input : m_inputs)
        input->SetStatusBar(statusBar);
}

// --- Graph panels ----------------------------------------------------------------------------

GraphPanelBase::GraphPanelBase(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style, bool limitToCanvas)
    : m_project(project), m_limitToCanvas(limitToCanvas)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, wxPanelNameStr);
    // The overview is the design notebook's last tab: it joins the notebook before its scroll
    // bars are set, as the screens do.
    if (auto* book = dynamic_cast<UFDesignNotebook*>(parent))
        book->AddMadePage(this);
    // The overview scrolls pixel by pixel; the backwash and design graphs set no scroll rate.
    if (!m_limitToCanvas)
        SetScrollbars(1, 1, 0, 0, 0, 0, false);
    Bind(wxEVT_PAINT, &GraphPanelBase::OnPaint, this);
    Bind(wxEVT_SIZE, &GraphPanelBase::OnSize, this);
}

GraphPanelBase::~GraphPanelBase() = default;

void GraphPanelBase::Localize()
{
    Update();
    Refresh(true);
}

wxSize GraphPanelBase::GraphSizeFor(const wxSize& client) const
{
    const int w = client.GetWidth();
    const int h = client.GetHeight();
    if (w < m_minWidth || h < m_minHeight)
        return wxSize(m_minWidth, m_minHeight);
    if (m_limitToCanvas && w > 2 * m_minWidth && h > 2 * m_minHeight)
        return wxSize(2 * m_minWidth, 2 * m_minHeight);
    return wxSize(w, h);
}

wxSize GraphPanelBase::DoGetBestSize() const
{
    return wxSize(static_cast<int>(std::lround(m_graphWidth)), static_cast<int>(std::lround(m_graphHeight)));
}

wxSize GraphPanelBase::DoGetBestClientSize() const
{
    return DoGetBestSize();
}

namespace
{
// A figure of a drawing in the display unit, as the page's fields write numbers: the decimal
// mark of the language and never an exponent ("102,16 m3/h" beside the field "102,16", not
// "1.02e+02 m3/h").
NumberConverter PageNumbers()
{
    return NumberConverter(false, gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
}

double ShownValue(const DetailData& detail, const wxString& system)
{
    const double iso = detail.IsLong() ? static_cast<double>(detail.GetLongValue()) : detail.GetDoubleValue();
    return UnitSystemManager::FromISO(detail.GetUnit().utf8_string(), system.utf8_string(), iso);
}
} // namespace

wxString GraphPanelBase::FlowText(const DetailData* detail, int decimals, int) const
{
    if (!detail)
        return wxString();
    // Fixed decimals in the display unit: a picture label reads "185.00 m3/h".
    const wxString system = m_project->GetUnitSystemDisplay();
    return wxString::FromUTF8(PageNumbers().FormatFixed(ShownValue(*detail, system), decimals, false)) + " " +
           detail->GetDisplayUnit(system);
}

wxString GraphPanelBase::DetailText(const DetailData* detail, int precision, int maxLength) const
{
    // Significant digits, fewer for a large value so that the label keeps to maxLength digits.
    if (!detail)
        return wxString();
    const wxString system = m_project->GetUnitSystemDisplay();
    // The digits as the detail's own display text counts them (on the stored value).
    int digits = precision;
    const double magnitude = std::log10(detail->GetDoubleValue());
    if (maxLength > 0 && std::isfinite(magnitude))
    {
        const int n = static_cast<int>(std::floor(magnitude)) + 1;
        if (n > maxLength - precision)
            digits = maxLength - n;
        digits = std::clamp(digits, 0, maxLength);
    }
    return wxString::FromUTF8(PageNumbers().FormatSignificant(ShownValue(*detail, system), digits)) + " " +
           detail->GetDisplayUnit(system);
}

void GraphPanelBase::Draw(wxDC& dc)
{
    const wxSize size = GraphSizeFor(GetClientSize());
    m_graphWidth = size.GetWidth();
    m_graphHeight = size.GetHeight();
    dc.SetBackground(wxBrush(wxColour(255, 255, 255)));
    dc.Clear();
    try
    {
        std::unique_ptr<wxGraphicsContext> gc;
        if (auto* window = dynamic_cast<wxWindowDC*>(&dc))
            gc.reset(wxGraphicsContext::Create(*window));
        else if (auto* memory = dynamic_cast<wxMemoryDC*>(&dc))
            gc.reset(wxGraphicsContext::Create(*memory));
        if (!gc)
            return;
        std::vector<wxString> texts = MakeTexts();
        std::unique_ptr<GraphBase> graph = MakeGraph(gc.get(), m_graphWidth, m_graphHeight, texts);
        m_graph = std::move(graph);
        m_texts = std::move(texts);
    }
    catch (const std::exception& e)
    {
        // A box from a paint handler would come back with every repaint: it is shown once, and
        // nothing goes to the error log, whose window would show it again at every repaint.
        if (!m_errorShown)
        {
            m_errorShown = true;
            ui::MessageBox(wxString::FromUTF8(e.what()), m_translateErrorCaption ? _("Error") : wxString("Error"),
                           wxOK | wxICON_ERROR, nullptr);
        }
    }
}

void GraphPanelBase::OnPaint(wxPaintEvent& event)
{
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    Draw(dc);
    event.Skip();
}

void GraphPanelBase::OnSize(wxSizeEvent& event)
{
    if (m_graph)
    {
        const int w = event.GetSize().GetWidth();
        const int h = event.GetSize().GetHeight();
        if (w > m_minWidth && h > m_minHeight)
        {
            m_graph->SetSize(w, h);
            SetVirtualSize(w, h);
        }
        else if (w > m_minWidth)
        {
            SetVirtualSize(w, m_graph->GetHeight());
            m_graph->SetSize(w, m_graph->GetHeight());
        }
        else if (h <= m_minHeight)
        {
            m_graph->SetSize(m_minWidth, m_minHeight);
            SetVirtualSize(m_minWidth, m_minHeight);
        }
        else
        {
            SetVirtualSize(m_graph->GetWidth(), m_graph->GetHeight());
            m_graph->SetSize(m_graph->GetWidth(), h);
        }
        if (m_refreshOnSize)
            Refresh(true);
        Update();
    }
    event.Skip();
}

UFBackwashGraphPanel::UFBackwashGraphPanel(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : GraphPanelBase(project, parent, id, pos, size, style, true)
{
    m_refreshOnSize = false;
}

std::vector<wxString> UFBackwashGraphPanel::MakeTexts() const
{
    return {_("Feed"), _("BW") + ": " + FlowText(m_project->GetBackwashFlow(), 2, 0)};
}

std::unique_ptr<GraphBase> UFBackwashGraphPanel::MakeGraph(wxGraphicsContext* gc, double w, double h,
                                                           const std::vector<wxString>& t) const
{
    return std::make_unique<BackwashGraph>(gc, w, h, t[0], t[1]);
}

UFDesignGraphPanel::UFDesignGraphPanel(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : GraphPanelBase(project, parent, id, pos, size, style, true)
{
}

std::vector<wxString> UFDesignGraphPanel::MakeTexts() const
{
    return {_("Feed") + ": " + FlowText(m_project->GetFeedFlow(), 2, 0)};
}

std::unique_ptr<GraphBase> UFDesignGraphPanel::MakeGraph(wxGraphicsContext* gc, double w, double h,
                                                         const std::vector<wxString>& t) const
{
    return std::make_unique<DesignGraph>(gc, w, h, t[0]);
}

namespace
{
wxString ShortChemicalName(const DetailData* nameDetail)
{
    if (!nameDetail)
        return wxString();
    const std::string shortName =
        KeptMasterCatalogue::UF_GetChemicalDisplaynameShortByDisplayName(nameDetail->GetStdStringValue());
    return wxGetTranslation(wxString::FromUTF8(shortName));
}
} // namespace

UFGraphPanel::UFGraphPanel(UFProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           long style)
    : GraphPanelBase(project, parent, id, pos, size, style, false)
{
    m_translateErrorCaption = false;
}

std::vector<wxString> UFGraphPanel::MakeTexts() const
{
    UFProject& p = *m_project;
    return {_("Feed") + ": " + FlowText(p.GetFeedFlow(), 2, 0),
            _("BW"),
            _("Permeate") + ": " + FlowText(p.GetNetFlow(), 2, 0),
            _("Air scour") + ":\n" + FlowText(p.GetAirScourFlowRate(), 2, 0),
            ShortChemicalName(p.GetMCAcidName()) + ":\n" + DetailText(p.GetAcidTankSize(), 5, 6),
            DetailText(p.GetMCAcidFlow(), 5, 6),
            ShortChemicalName(p.GetMCBaseName()) + ":\n" + DetailText(p.GetBaseTankSize(), 5, 6),
            DetailText(p.GetMCBaseFlow(), 5, 6),
            ShortChemicalName(p.GetMCHypoName()) + ":\n" + DetailText(p.GetHypoTankSize(), 5, 6),
            DetailText(p.GetMCHypoFlow(), 5, 6)};
}

std::unique_ptr<GraphBase> UFGraphPanel::MakeGraph(wxGraphicsContext* gc, double w, double h,
                                                   const std::vector<wxString>& t) const
{
    return std::make_unique<OverviewGraph>(gc, w, h, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
}

UFGraphPanelSeaWater::UFGraphPanelSeaWater(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : GraphPanelBase(project, parent, id, pos, size, style, false)
{
}

std::vector<wxString> UFGraphPanelSeaWater::MakeTexts() const
{
    UFProject& p = *m_project;
    return {_("Feed") + ": " + FlowText(p.GetRawFlow(0), 2, 0),
            _("BW"),
            _("Permeate") + ": " + FlowText(p.GetNetFlow(), 2, 0),
            _("Air scour") + ":\n" + FlowText(p.GetAirScourFlowRate(), 2, 0),
            ShortChemicalName(p.GetMCHypoName()) + ":\n" + DetailText(p.GetHypoTankSize(), 5, 6),
            DetailText(p.GetMCHypoFlow(), 5, 6)};
}

std::unique_ptr<GraphBase> UFGraphPanelSeaWater::MakeGraph(wxGraphicsContext* gc, double w, double h,
                                                           const std::vector<wxString>& t) const
{
    return std::make_unique<OverviewGraphSeawater>(gc, w, h, t[0], t[1], t[2], t[3], t[4], t[5]);
}

// --- Screens ---------------------------------------------------------------------------------

UFScreenBase::UFScreenBase(UFProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           long style)
    : m_project(project)
{
    Create(parent, id, pos, size, style, wxPanelNameStr);
    // A tab of the design notebook is added before its controls are made, and before its scroll
    // bars are set: bars of a window already in the shown notebook take their settings for less.
    if (auto* book = dynamic_cast<UFDesignNotebook*>(parent))
        book->AddMadePage(this);
    SetScrollbars(1, 1, 0, 0, 0, 0, false);
}

UFScreenBase::~UFScreenBase()
{
    // Only a screen whose making failed is still a page here: the notebook takes its pages out
    // before it deletes them.
    if (auto* book = dynamic_cast<UFDesignNotebook*>(GetParent()))
        book->ForgetPage(this);
    while (!m_owned.empty())
        m_owned.pop_back();
}

VtStaticBoxSizer* UFScreenBase::AddGroup(const wxString& title, wxSizer* parent, int proportion, int flags)
{
    // Every box of the screen, and of all the tabs of one design notebook, shows the same font:
    // the one a box made on the screen shows without a font of its own, in bold. It is taken
    // once, before the first box, from where the program's labels and boxes take their fonts,
    // and every box is made in it (styled and measured once).
    auto* book = dynamic_cast<UFDesignNotebook*>(GetParent());
    wxFont& font = book ? book->GroupFont() : m_groupFont;
    if (!font.IsOk())
    {
        const wxStaticBox kind; // not made: the font is asked of the kind of window
        font = field_text::FontOn(*this, kind, true, false);
    }
    VtStaticBoxSizer* group = nullptr;
    if (font.IsOk())
        group = new VtStaticBoxSizer(font, wxVERTICAL, this, title);
    else
    {
        // No font known: the box's own font, in bold.
        group = new VtStaticBoxSizer(wxVERTICAL, this, title);
        font = group->GetStaticBox()->GetFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        group->GetStaticBox()->SetFont(font);
    }
    if (parent)
        parent->Add(group, proportion, flags, 0);
    m_staticBoxSizers.push_back(group);
    return group;
}

wxFlexGridSizer* UFScreenBase::AddRowGrid(VtStaticBoxSizer* group, int flags, int rowGap, int columnGap, int border)
{
    auto* grid = new wxFlexGridSizer(3, rowGap, columnGap);
    group->Add(grid, 1, flags, border);
    return grid;
}

DataCombinationConfig UFScreenBase::Config(wxSizer* grid, double minimum, double maximum, int flags,
                                           VtTextCtrlFormat format, int precision)
{
    DataCombinationConfig config;
    config.parent = this;
    config.sizer = grid;
    config.minimum = minimum;
    config.maximum = maximum;
    config.validatorFlags = flags;
    config.format = format;
    config.precision = precision;
    config.labelAlignment = wxALIGN_RIGHT;
    // A long label (the German pump and concentration rows) breaks onto a second line, so that
    // two groups side by side keep their fields and units within a 1280 pixel window.
    config.labelWrapWidth = 200;
    return config;
}

DataBaseCombination* UFScreenBase::FindRow(int id) const
{
    for (DataBaseCombination* row : m_detailCtrls)
        if (row->GetId() == id)
            return row;
    return nullptr;
}

void UFScreenBase::SetStatusBar(wxStatusBar* bar)
{
    for (DataBaseCombination* row : m_detailCtrls)
        row->SetStatusBar(bar);
}

void UFScreenBase::TransferDetailsToWindow()
{
    for (DataBaseCombination* row : m_detailCtrls)
        row->TransferDetailToWindow();
    TransferDataToWindow();
}

void UFScreenBase::UpdateUnits(bool)
{
    const std::string system = m_project->GetUnitSystemDisplay().ToStdString();
    for (DataBaseCombination* row : m_detailCtrls)
        row->UpdateUnit(system);
}

void UFScreenBase::Localize()
{
    if (m_project)
    {
        const std::string system = m_project->GetUnitSystemDisplay().ToStdString();
        for (DataBaseCombination* row : m_detailCtrls)
            row->Localize(system);
        for (VtStaticBoxSizer* group : m_staticBoxSizers)
            group->Localize(system);
    }
    Layout();
}

void UFScreenBase::ApplyChange(wxCommandEvent& event, const wxString& caption, const std::function<void()>& change)
{
    try
    {
        change();
        event.Skip();
    }
    catch (const std::exception& e)
    {
        ShowChangeError(this, caption, wxString::FromUTF8(e.what()));
    }
}

void UFScreenBase::SendVisualizeMessageEvent()
{
    VisualizeMessageEvent message(vtVISUALIZE_MESSAGE, 0, wxString::FromUTF8(m_project->GetModuleType()),
                                  m_project->GetUnitSystemDisplay(),
                                  m_project->GetActiveMessagesFromGroup(UFMG_DESIGN));
    if (wxWindow* parent = GetParent())
        wxQueueEvent(parent, message.Clone());
}

} // namespace uf
