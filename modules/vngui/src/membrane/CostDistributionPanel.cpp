/*
 * Splits the capital cost among eleven categories by sliders, with one chosen category absorbing
 * what the others gain or lose. CreateControls has to run first, then LoadCostDistribution, which
 * fills shares, fields and sliders from the project or from the defaults. From then on a slider
 * move changes the moved share and the balancing share together, in memory only. Applying writes
 * the slider positions to the project and then calls the owner's callbacks. The percentages in
 * m_shares feed the text fields through their validators, while the sliders hold the shares
 * rounded to tenths.
 */
#include <vngui/membrane/CostDistributionPanel.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <stdexcept>

namespace {

const char* const kLabels[] = {"Cartridge filters",       "RO trains",
                               "Pressure vessels",        "RO membranes",
                               "High pressure pumps and ERDs", "Interconnecting piping",
                               "Post-treatment",          "Membrane cleaning unit",
                               "Electric system",         "Instrumentation and controls",
                               "Contingency"};
// What the page shows until the project's shares are loaded: a distribution that adds up to 100 %.
const double kStartShares[] = {4.7, 24.2, 2.4, 5.0, 26.5, 9.0, 0.5, 8.7, 4.5, 4.5, 10.0};

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// A slider position is the share in tenths of a percent.
int Position(double share)
{
    // The cast truncates, so adding 0.5 rounds a share of 0 or more to the nearest tenth: 24.26
    // becomes 243.1 and then 243. Without it a product a hair below a whole number would lose a
    // tenth.
    return static_cast<int>(share * 10.0 + 0.5);
}

// Row 0 looks up "cost/dist.cartridges". A missing detail throws instead of giving null, so
// callers use the reference unchecked; the row itself is not checked and must be a valid category
// index.
DetailData& ShareDetail(Project& project, int row)
{
    const wxString key = wxString("cost/dist.") + CostDistributionPanel::Categories()[static_cast<size_t>(row)];
    DetailData* detail = project.FindDetail(key, -1, -1, -1, -1);
    if (!detail)
        throw std::runtime_error("cost distribution: the project has no detail " + key.utf8_string());
    return *detail;
}

VtTextCtrl* ShareField(wxWindow* parent, int width, bool plain)
{
    return new VtTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          wxTE_READONLY | wxTE_RIGHT | (plain ? 0 : wxTE_RICH | wxTE_RICH2));
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<const char*>& CostDistributionPanel::Categories()
{
    static const std::vector<const char*> keys = {"cartridges", "rotrains", "vessels",   "membranes",
                                                  "pumps",      "piping",   "posttreat", "cleaning",
                                                  "electric",   "controls", "contingency"};
    return keys;
}

// Only stores its arguments; the controls come with CreateControls, which lets the owner add the
// still empty page to its notebook first. The project is held by reference and must outlive the
// panel.
CostDistributionPanel::CostDistributionPanel(Project& project, wxWindow* parent, int id,
                                             std::function<double(const std::string&)> defaultShare,
                                             std::function<void()> changed, std::function<void()> recalculate)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER), m_project(project),
      m_defaultShare(std::move(defaultShare)), m_changed(std::move(changed)), m_recalculate(std::move(recalculate))
{
}

void CostDistributionPanel::CreateControls()
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(pageSizer);
    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    grid->AddGrowableCol(3);
    pageSizer->Add(grid, 0, wxEXPAND | wxALL, 3);
    wxFont bold = GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, 3);
    // The headings are made in bold: each is styled and measured once, in the font it shows.
    const auto heading = [this, &bold](const wxString& text) {
        auto* label = new wxStaticText;
        // The qualified call takes the base class version, because the native control does not
        // exist until Create.
        label->wxWindowBase::SetFont(bold);
        label->Create(this, wxID_STATIC, text);
        return label;
    };
    auto* head = heading(Tr("Cost category"));
    m_texts.emplace_back(head, "Cost category");
    grid->Add(head, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    auto* percent = heading("[%]");
    grid->Add(percent, 0, wxALL | wxALIGN_CENTER, 3);
    m_headings = {head, percent};
    FitHeadings();
    grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, 3);
    // Wide enough for "50.0" and "100.0" beside the padding GTK draws around a text field.
    const int width = FromDIP(50);
    for (int row = 0; row < kCategories; ++row) {
        // wxRB_GROUP on the first button alone puts all rows into one group, so choosing a
        // balancing category clears the previous one.
        auto* radio = new wxRadioButton(this, ID_BALANCE_FIRST + row, wxEmptyString, wxDefaultPosition,
                                        wxDefaultSize, row == 0 ? wxRB_GROUP : 0);
        radio->SetValue(row == kCategories - 1);
        grid->Add(radio, 0, wxALL | wxALIGN_CENTER, 3);
        auto* label = new wxStaticText(this, wxID_STATIC, Tr(kLabels[row]));
        m_texts.emplace_back(label, kLabels[row]);
        grid->Add(label, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 3);
        m_shareFields[row] = ShareField(this, width, m_plain);
        m_shareFields[row]->SetName(wxString("cost/dist.") + Categories()[static_cast<size_t>(row)]);
        // A share outside what a slider holds (0 to 50 %) is marked.
        m_shareFields[row]->SetValidator(DoubleValidator(&m_shares[row], Fixed, 1, 5, 0.0, 50.0, 0.0));
        // Changes the text only, not m_shares. The slider handler takes a share's old position
        // from m_shares, so LoadCostDistribution has to run before the user can move anything.
        m_shareFields[row]->ChangeValue(wxString::Format("%.1f", kStartShares[row]));
        grid->Add(m_shareFields[row], 0, wxBOTTOM | wxALIGN_CENTER, 3);
        m_sliders[row] = new VtDoubleSlider(this, ID_SLIDER_FIRST + row, 1, Position(kStartShares[row]), 0, 500,
                                            wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL | wxSL_TOP,
                                            wxDefaultValidator, m_unnamedSliders ? wxString() : wxString(wxSliderNameStr));
        // The balancing category's slider is locked, as its share follows from the others; at the
        // start that is the last row, matching the radio button set above.
        m_sliders[row]->Enable(row != kCategories - 1);
        grid->Add(m_sliders[row], 0, wxEXPAND | wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 3);
    }
    grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER, 3);
    auto* restore = new wxButton(this, ID_RESTORE, Tr("Restore default distribution"));
    m_texts.emplace_back(restore, "Restore default distribution");
    grid->Add(restore, 0, wxALL | wxALIGN_CENTER, 3);
    m_totalField = ShareField(this, FromDIP(60), m_plain);
    m_totalField->ChangeValue("100.0");
    m_totalField->SetValidator(DoubleValidator(&m_total, Fixed, 1, 5, 0.0, 100.0, 0.0));
    grid->Add(m_totalField, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER, 3);
    auto* totals = new wxBoxSizer(wxHORIZONTAL);
    auto* total = new wxStaticText(this, wxID_STATIC, Tr("Total"));
    m_texts.emplace_back(total, "Total");
    totals->Add(total, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    totals->Add(5, 5, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    m_apply = new wxButton(this, ID_APPLY, Tr("Apply distribution"));
    m_texts.emplace_back(m_apply, "Apply distribution");
    totals->Add(m_apply, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    grid->Add(totals, 0, wxEXPAND | wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 3);

    // With m_commandsInPage set nothing is bound here, and the command events travel up to the
    // parent windows.
    if (m_commandsInPage)
        return;
    Bind(wxEVT_RADIOBUTTON, &CostDistributionPanel::OnBalanceCategorySelected, this, ID_BALANCE_FIRST,
         ID_BALANCE_FIRST + kCategories - 1);
    Bind(wxEVT_SLIDER, &CostDistributionPanel::OnDistributionSliderChanged, this, ID_SLIDER_FIRST,
         ID_SLIDER_FIRST + kCategories - 1);
    Bind(wxEVT_BUTTON, &CostDistributionPanel::OnRestoreDistributionClick, this, ID_RESTORE);
    Bind(wxEVT_BUTTON, &CostDistributionPanel::OnApplyDistributionClick, this, ID_APPLY);
}

void CostDistributionPanel::FitHeadings()
{
    // The size a label takes when it is made is that of the normal font.
    for (wxStaticText* heading : m_headings) {
        heading->InvalidateBestSize();
        heading->SetMinSize(wxSize(heading->GetTextExtent(heading->GetLabel()).x + 2, -1));
    }
}

void CostDistributionPanel::Localize()
{
    for (auto& [window, text] : m_texts)
        window->SetLabel(Tr(text));
    // The minimum widths still belong to the old language's texts, so they are measured again
    // before the layout.
    FitHeadings();
    Layout();
}

void CostDistributionPanel::ShowShare(int row)
{
    // The validator writes what its pointer into m_shares finds, so the share must be stored
    // before this call.
    m_shareFields[row]->GetValidator()->TransferToWindow();
}

// The total is the 100 % the shares are meant to make, whatever the stored shares add up to.
void CostDistributionPanel::LoadCostDistribution(bool fromDefaults)
{
    for (int row = 0; row < kCategories; ++row) {
        const std::string key = std::string("dist.") + Categories()[static_cast<size_t>(row)];
        // Defaults are read under names such as "dist.pumps.init" and also written to the project
        // within this loop, without waiting for Apply.
        const double value = fromDefaults ? m_defaultShare(key + ".init") : ShareDetail(m_project, row).GetDoubleValue();
        m_shares[row] = value;
        // A stored share of 60 % puts the slider at its end, 500, while m_shares and the field
        // keep 60.0 for the validator to mark.
        m_sliders[row]->SetValue(std::clamp(Position(value), 0, 500));
        ShowShare(row);
        if (fromDefaults)
            ShareDetail(m_project, row).SetValue(value);
    }
    m_total = 100.0;
    m_totalField->GetValidator()->TransferToWindow();
    m_apply->Disable();
}

void CostDistributionPanel::OnBalanceCategorySelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("CostDistributionPanel::OnBalanceCategorySelected", [&] {
        const int row = event.GetId() - ID_BALANCE_FIRST;
        if (row < 0 || row >= kCategories)
            return;
        // The old slider is released before m_balanceId changes, since that is the only record of
        // which one was locked. Choosing the same row again still ends with it disabled.
        m_sliders[m_balanceId - ID_BALANCE_FIRST]->Enable();
        m_balanceId = event.GetId();
        m_sliders[row]->Disable();
    });
}

// A moved share is balanced by the balancing category, in whole tenths, so that the sum of the
// shares stays; a move the balancing share cannot follow (below 0 or above 50 %) is cut there.
void CostDistributionPanel::OnDistributionSliderChanged(wxCommandEvent& event)
{
    const int c = event.GetId() - ID_SLIDER_FIRST, d = m_balanceId - ID_BALANCE_FIRST;
    if (c < 0 || c >= kCategories || c == d) {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("CostDistributionPanel::OnDistributionSliderChanged", [&] {
        const int v = m_sliders[d]->GetValue();
        // The slider already stands at its new position when the event arrives, so the old one
        // comes from m_shares.
        const int g = Position(m_shares[c]);
        int p = event.GetInt();
        int delta = p - g;
        // Upward the balancing share can give no more than it has: with v = 100, a move from 47 to
        // 200 asks for 153, is cut to 100 and ends at 147, leaving the balance at 0.
        if (delta > 0 && delta > v) {
            delta = v;
            p = g + v;
            m_sliders[c]->SetValue(p);
        } else if (delta <= 0 && -delta > 500 - v) {
            // Downward the balancing share can take only 500 - v: with v = 450, a move from 100 to
            // 20 is cut to -50, so the slider returns to 50 and the balance reaches 500.
            delta = v - 500;
            p = g + v - 500;
            m_sliders[c]->SetValue(p);
        }
        m_shares[c] = p / 10.0;
        ShowShare(c);
        m_sliders[d]->SetValue(v - delta);
        m_shares[d] = (v - delta) / 10.0;
        ShowShare(d);
        m_apply->Enable();
    });
}

void CostDistributionPanel::OnRestoreDistributionClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("CostDistributionPanel::OnRestoreDistributionClick", [&] {
        LoadCostDistribution(true);
        // Loading has just disabled the button. It is enabled again because m_changed and
        // m_recalculate run only with Apply.
        m_apply->Enable();
    });
}

// The shares go into the project in whole tenths, as the sliders hold them.
void CostDistributionPanel::ApplyCostDistribution()
{
    // Reads the sliders, not m_shares, so a loaded share of 4.73 is stored as 4.7.
    for (int row = 0; row < kCategories; ++row)
        ShareDetail(m_project, row).SetValue(m_sliders[row]->GetValue() / 10.0);
}

void CostDistributionPanel::OnApplyDistributionClick(wxCommandEvent&)
{
    gui_utils::GuardHandler("CostDistributionPanel::OnApplyDistributionClick", [&] {
        // The shares must be in the project before the callbacks run, as the owner recalculates
        // its costs from there. Either callback may be empty, and calling an empty std::function
        // would throw.
        ApplyCostDistribution();
        if (m_changed)
            m_changed();
        m_apply->Disable();
        if (m_recalculate)
            m_recalculate();
    });
}
