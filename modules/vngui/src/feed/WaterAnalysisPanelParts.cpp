/*
 * Builds the parts of the water analysis page: the two ion grids with their balance options, the
 * panel of other values and the summary. Each panel builder makes a new panel under the given
 * parent, fills it with controls, fits it to its sizer and returns it for the caller to place.
 * CreateIonPanel joins the two grid builders and BalancePanel, and both grids go through
 * AddIonRow, so m_cations and m_anions must hold their rows beforehand. Control pointers stay in
 * those rows and in members, where the page's event handlers read them. An exception in a panel
 * builder is logged and passed on to the caller.
 */
#include <vngui/feed/WaterAnalysisPanel.h>
#include "KeptEntriesWidth.h"
#include <vngui/controls/KeptGridBagSizer.h>
#include "WaterAnalysisPanelSupport.h"

#include <vngui/feed/AlkalizationDialog.h>

#include <vnproject/Alkalization.h>

#include <algorithm>

#include <wx/log.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/UpdateUiMode.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/Project.h>
#include <vncore/IonTable.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/valgen.h>
#include <wx/wupdlock.h>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace water_analysis_panel;

// Adds exactly four cells (label, input, unit, result) to a four-column grid and stores the new
// controls in the row. The grid fills from left to right, so the calls must follow the order of
// display and a skipped cell would shift everything after it. A labelOverride must already be a
// child of the same parent, and it has no effect on a free ion, whose label is its name field.
void WaterAnalysisPanel::AddIonRow(wxWindow* parent, wxFlexGridSizer* grid, IonRow& row,
                                   const std::vector<wxString>& units, const wxString& defaultUnit,
                                   wxWindow* labelOverride)
{
    // A free ion is named by the user, so an edit field stands in the label's place. OnNameUpdate
    // and OnNameChange look that field up as ID_NAME_X1 plus the last digit of the event's id: an
    // id ending in 2 leads to ID_NAME_X1 + 2. The nameId values must keep to that sequence.
    if (row.freeIon) {
        row.name = new wxTextCtrl(parent, row.nameId, wxEmptyString, wxDefaultPosition, wxSize(49, -1),
                                  wxTE_PROCESS_ENTER);
        row.name->SetBackgroundColour(m_inputColour);
        row.labelWindow = row.name;
    } else if (labelOverride) {
        row.labelWindow = labelOverride;
    } else {
        row.labelWindow = field_text::StaticText(parent, kStaticId, row.label);
    }
    grid->Add(row.labelWindow, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row.input = MakeInput(parent, row.inputId, m_inputFieldSize);
    grid->Add(row.input, 0, wxALL, 1);
    if (row.name) {
        // The field is named after the ion as typed, for the message that refuses a value.
        auto rename = [this, &row](wxEvent& event) {
            NameIonField(row);
            event.Skip();
        };
        // The handler holds the row by reference, so the IonRow must stay at its address for as
        // long as these controls live; a row container that moves its elements after the page is
        // built would leave it dangling. Binding the focus event as well brings the name up to
        // date on entry, even if it was set without a text event. The Skip in the handler lets
        // normal focus and text handling go on.
        row.name->Bind(wxEVT_TEXT, rename);
        row.input->Bind(wxEVT_SET_FOCUS, rename);
    }
    wxArrayString items;
    wxString kind = "choice";
    // The entries are joined into a key for the size store: the units "meq/l" and "mg/l" give
    // "choice", "meq/l" and "mg/l" separated by line feeds. Rows with the same list therefore
    // share one measured size, while a row with the shorter equivalent list gets its own.
    for (const wxString& u : units) {
        items.Add(u);
        kind << '\n' << u;
    }
    // wxDefaultSize serves as the answer for a list not measured yet: the first choice then sizes
    // itself and its size is kept, and later choices with the same list are created at that size
    // straight away.
    const wxSize known = m_measured.For(parent, kind, wxDefaultSize);
    row.unit = ChoiceInColour(parent, row.unitId, known, items, m_inputColour);
    if (known == wxDefaultSize)
        m_measured.Keep(parent, kind, row.unit);
    else
        field_text::StandsAtItsKnownSize(row.unit);
    // SetStringSelection changes nothing when the text is not among the entries, so a row whose
    // list lacks the default unit keeps the selection it had.
    row.unit->SetStringSelection(defaultUnit);
    grid->Add(row.unit, 0, wxALL, 1);
    // The free ions' fields follow their names, H+ and OH- each other (the panel's update handlers).
    if (row.freeIon || row.inputId == ID_HPLUS || row.inputId == ID_OHMINUS) {
        gui_utils::AskForIdleUpdates(row.input);
        gui_utils::AskForIdleUpdates(row.unit);
    }
    row.result = MakeResult(parent, wxID_ANY, m_resultFieldSize, true);
    grid->Add(row.result, 0, wxALL, 1);
}

// Stacks a horizontal line of cation grid, vertical rule and anion grid above the balance check
// boxes. The two unnamed int parameters have no influence on the layout.
wxPanel* WaterAnalysisPanel::CreateIonPanel(wxWindow* parent, const std::string& unitSystem,
                                            const std::vector<wxString>& fullUnits,
                                            const std::vector<wxString>& equivalentUnits,
                                            const wxString& defaultUnit, int, int, wxFont headerFont)
{
    try {
        auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* grids = new wxBoxSizer(wxHORIZONTAL);
        m_ionGrids = grids;
        sizer->Add(grids, 0, wxFIXED_MINSIZE | wxLEFT | wxRIGHT, 3);
        // wxFIXED_MINSIZE takes the window's size at the moment it is added as its minimum. That
        // is why each builder fits its panel before returning it; a panel added unfitted would be
        // held to the wrong size.
        grids->Add(CreateCationGrid(panel, unitSystem, fullUnits, equivalentUnits, defaultUnit, headerFont), 0,
                   wxFIXED_MINSIZE | wxLEFT | wxRIGHT, 3);
        m_ionLine = new wxStaticLine(panel, kStaticId, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
        grids->Add(m_ionLine, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
        grids->Add(CreateAnionGrid(panel, unitSystem, fullUnits, equivalentUnits, defaultUnit, headerFont), 0,
                   wxFIXED_MINSIZE | wxLEFT | wxRIGHT, 3);
        sizer->Add(BalancePanel(panel), 0, wxFIXED_MINSIZE | wxLEFT | wxRIGHT, 3);
        sizer->AddSpacer(10);
        panel->SetSizer(sizer);
        sizer->Fit(panel);
        return panel;
    } catch (const std::exception& e) {
        // The throw after the logging helper makes sure the function ends in an exception here, so
        // the caller never receives a missing panel. What was created up to that point is a child
        // window and stays owned by its parent.
        LogAndRethrow("CreateIonPanel", e);
        throw;
    }
}

// Lays out a header line, one line per entry of m_cations and two closing lines for the sums, all
// four cells wide. m_isCondensatePolishing must be settled before the call, because it decides how
// the nh4 row is built.
wxPanel* WaterAnalysisPanel::CreateCationGrid(wxWindow* parent, const std::string& unitSystem,
                                              const std::vector<wxString>& fullUnits,
                                              const std::vector<wxString>& equivalentUnits,
                                              const wxString& defaultUnit, const wxFont& headerFont)
{
    try {
        auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        m_cationGrid = new wxFlexGridSizer(4, 0, 0);
        auto* header = HeaderText(panel, Tr("Cations"), headerFont);
        // Each entry pairs a control with its untranslated text and a suffix, so the label can be
        // put together again as Tr(text) + suffix. The suffix is kept apart because it is not part
        // of the text to translate: "Sum C" is looked up without its colon.
        m_textLabels.push_back({header, "Cations", ""});
        m_cationGrid->Add(header, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        auto* original = field_text::StaticText(panel, kStaticId, Tr("Original"));
        m_textLabels.push_back({original, "Original", ""});
        m_cationGrid->Add(original, 0, wxALIGN_CENTER);
        auto* unitHeader = new wxBoxSizer(wxHORIZONTAL);
        auto* unitText = field_text::StaticText(panel, kStaticId, Tr("Unit"));
        m_textLabels.push_back({unitText, "Unit", ""});
        unitHeader->Add(unitText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        wxBitmap arrow = GetBitmapResource("/icons/arrowdown.xpm");
        // If the icon cannot be loaded, a 16 by 16 bitmap takes its place, so that the button is
        // still created from a valid bitmap.
        if (!arrow.IsOk())
            arrow = wxBitmap(16, 16);
        m_defaultUnitButton = new wxBitmapButton(panel, ID_DEFAULT_UNIT, arrow);
        m_defaultUnitButton->SetToolTip(Tr("Set default unit (based on 'Na' unit)"));
        // The handler takes the unit chosen in the "na" row and sets it in the rows of
        // kDefaultUnitRows, using meq/l where a row's list lacks that unit. It uses the "na" row
        // without testing for it, so a row with that key has to exist.
        m_defaultUnitButton->Bind(wxEVT_BUTTON, &WaterAnalysisPanel::OnDefaultUnitClicked, this);
        unitHeader->Add(m_defaultUnitButton, 0, wxALIGN_CENTER_VERTICAL);
        m_cationGrid->Add(unitHeader, 0, wxALIGN_CENTER);
        m_cationGrid->Add(MakeUnitLabel(panel, unitSystem, "meq/l"), 0, wxALIGN_CENTER);

        for (IonRow& row : m_cations) {
            wxWindow* labelOverride = nullptr;
            // In condensate polishing a button replaces the ion's name. It has to exist before
            // AddIonRow runs, since the label is the first cell the row adds.
            if (row.key == "nh4" && m_isCondensatePolishing) {
                m_alkalizeButton = new VtButton(panel, ID_ALKALIZE, "Alkalize", wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT);
                m_alkalizeButton->SetToolTip("Specify alkalizing agent");
                labelOverride = m_alkalizeButton;
            }
            AddIonRow(panel, m_cationGrid, row, row.equivalentOnly ? equivalentUnits : fullUnits, defaultUnit,
                      labelOverride);
            // The input and unit exist only once AddIonRow has returned, so they are disabled here
            // and not together with the button above. The user cannot type an nh4 value in this
            // mode.
            if (row.key == "nh4" && m_isCondensatePolishing) {
                row.input->Disable();
                row.unit->Disable();
            }
            if (row.key == "al") {
                // Two empty rows keep the lower rows level with the anion grid.
                const int h = row.unit->GetSize().GetHeight();
                // Each pass adds 1 + 3 = 4 cells, a complete grid line whose height comes from its
                // tallest cell, h. With any other number of cells the following ions would start
                // in the wrong column. The height is read from the unit choice just created for
                // the al row.
                for (int i = 0; i < 2; ++i) {
                    m_cationGrid->Add(1, h);
                    for (int c = 0; c < 3; ++c)
                        m_cationGrid->Add(1, 4);
                }
            }
        }
        auto* sumLabel = field_text::StaticText(panel, kStaticId, Tr("Sum C") + ":");
        m_textLabels.push_back({sumLabel, "Sum C", ":"});
        m_cationGrid->Add(sumLabel, 0, wxALIGN_CENTER_VERTICAL);
        // Empty spacers fill the input and unit columns, so that the sum lands in the fourth
        // column, under the results of the ions. The "+ Na:" line below is padded in the same way.
        m_cationGrid->AddSpacer(0);
        m_cationGrid->AddSpacer(0);
        m_sumCationsCtrl = MakeResult(panel, wxID_ANY, m_resultFieldSize, true);
        m_cationGrid->Add(m_sumCationsCtrl, 0, wxALL, 1);
        m_cationGrid->Add(field_text::StaticText(panel, kStaticId, "+ Na:"), 0, wxALIGN_CENTER_VERTICAL);
        m_cationGrid->AddSpacer(0);
        m_cationGrid->AddSpacer(0);
        m_naPlusCtrl = MakeResult(panel, wxID_ANY, m_resultFieldSize, true);
        m_cationGrid->Add(m_naPlusCtrl, 0, wxALL, 1);
        panel->SetSizer(m_cationGrid);
        m_cationGrid->Fit(panel);
        return panel;
    } catch (const std::exception& e) {
        LogAndRethrow("CreateCationGrid", e);
        throw;
    }
}

// Counterpart of CreateCationGrid with the same four columns, filled from m_anions. It has no
// default-unit button, no replaced label and no filler lines: the fillers in the cation grid are
// there to match this one.
wxPanel* WaterAnalysisPanel::CreateAnionGrid(wxWindow* parent, const std::string& unitSystem,
                                             const std::vector<wxString>& fullUnits,
                                             const std::vector<wxString>& equivalentUnits,
                                             const wxString& defaultUnit, wxFont headerFont)
{
    try {
        auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        m_anionGrid = new wxFlexGridSizer(4, 0, 0);
        auto* header = HeaderText(panel, Tr("Anions"), headerFont);
        m_textLabels.push_back({header, "Anions", ""});
        m_anionGrid->Add(header, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        auto* original = field_text::StaticText(panel, kStaticId, Tr("Original"));
        m_textLabels.push_back({original, "Original", ""});
        m_anionGrid->Add(original, 0, wxALIGN_CENTER);
        auto* unitHeader = new wxBoxSizer(wxHORIZONTAL);
        auto* unitText = field_text::StaticText(panel, kStaticId, Tr("Unit"));
        m_textLabels.push_back({unitText, "Unit", ""});
        unitHeader->Add(unitText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        // Blank space where the cation header has its default-unit button, so that the two headers
        // are built alike.
        unitHeader->Add(18, 21);
        m_anionGrid->Add(unitHeader, 0, wxALIGN_CENTER);
        m_anionGrid->Add(MakeUnitLabel(panel, unitSystem, "meq/l"), 0, wxALIGN_CENTER);
        for (IonRow& row : m_anions)
            AddIonRow(panel, m_anionGrid, row, row.equivalentOnly ? equivalentUnits : fullUnits, defaultUnit,
                      nullptr);
        auto* sumLabel = field_text::StaticText(panel, kStaticId, Tr("Sum A") + ":");
        m_textLabels.push_back({sumLabel, "Sum A", ":"});
        m_anionGrid->Add(sumLabel, 0, wxALIGN_CENTER_VERTICAL);
        m_anionGrid->AddSpacer(0);
        m_anionGrid->AddSpacer(0);
        m_sumAnionsCtrl = MakeResult(panel, wxID_ANY, m_resultFieldSize, true);
        m_anionGrid->Add(m_sumAnionsCtrl, 0, wxALL, 1);
        m_anionGrid->Add(field_text::StaticText(panel, kStaticId, "+ Cl:"), 0, wxALIGN_CENTER_VERTICAL);
        m_anionGrid->AddSpacer(0);
        m_anionGrid->AddSpacer(0);
        m_clPlusCtrl = MakeResult(panel, wxID_ANY, m_resultFieldSize, true);
        m_anionGrid->Add(m_clPlusCtrl, 0, wxALL, 1);
        panel->SetSizer(m_anionGrid);
        m_anionGrid->Fit(panel);
        return panel;
    } catch (const std::exception& e) {
        LogAndRethrow("CreateAnionGrid", e);
        throw;
    }
}

// Creates the two balance check boxes and sets both the members and the boxes from the liquid,
// which holds the actual state.
wxPanel* WaterAnalysisPanel::BalancePanel(wxPanel* parent)
{
    try {
        auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        m_balanceSizer = sizer;
        m_balanceAuto = RequireLiquid("liquid/balance.auto")->GetBoolValue();
        m_balanceAutoCheck = new wxCheckBox(panel, ID_BALANCE_AUTO, Tr("Automatic balancing"));
        // The box must start out showing the liquid's value, because the click handlers ignore a
        // value the liquid already holds. With true stored and an unchecked box, the first click
        // would send true and do nothing. SetValue itself sends no click event, so filling the
        // boxes does not start an analysis.
        m_balanceAutoCheck->SetValue(m_balanceAuto);
        m_textLabels.push_back({m_balanceAutoCheck, "Automatic balancing", ""});
        m_balancePh = RequireLiquid("liquid/balance.ph")->GetBoolValue();
        m_balancePhCheck = new wxCheckBox(panel, ID_BALANCE_PH, Tr("Include H+ and OH- in automatic balancing"));
        m_balancePhCheck->SetValue(m_balancePh);
        m_textLabels.push_back({m_balancePhCheck, "Include H+ and OH- in automatic balancing", ""});
        sizer->Add(m_balanceAutoCheck, 0, wxLEFT | wxRIGHT, 3);
        sizer->Add(m_balancePhCheck, 0, wxLEFT | wxRIGHT, 3);
        panel->SetSizer(sizer);
        sizer->Fit(panel);
        return panel;
    } catch (const std::exception& e) {
        LogAndRethrow("BalancePanel", e);
        throw;
    }
}

// Places its controls by explicit grid position: labels in column 0, inputs in 1, units in 2, and
// for temperature and CO2 the converted value and its unit in 3 and 4. A new line needs a free row
// number here and in the table of other values below.
wxPanel* WaterAnalysisPanel::CreateOthersPanel(wxWindow* parent, const std::string& unitSystem,
                                               const std::vector<wxString>& fullUnits, int fullUnitCount,
                                               int zeroWidth, const wxFont& headerFont)
{
    try {
        auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        auto* grid = new KeptGridBagSizer(0, 0);
        grid->SetEmptyCellSize(wxSize(10, 20));
        const wxSize fieldSize(8 * zeroWidth, -1);
        // Choices are a tenth wider than the fields. The multiplication comes first because the
        // division is in integers: a zeroWidth of 7 gives a field of 56 and a choice of 8 * 7 * 11
        // / 10 = 61.
        const wxSize choiceSize(8 * zeroWidth * 11 / 10, -1);
        auto label = [&](const wxString& text, const wxString& suffix, int row) {
            auto* l = field_text::StaticText(panel, kStaticId, Tr(text) + suffix);
            m_textLabels.push_back({l, text, suffix});
            grid->Add(l, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
            return l;
        };
        auto* header = HeaderText(panel, Tr("Others"), headerFont);
        m_textLabels.push_back({header, "Others", ""});
        grid->Add(header, wxGBPosition(0, 0));

        label("Temperature", ":", 1);
        m_tempOrigCtrl = MakeInput(panel, ID_TEMP_ORIG, fieldSize);
        grid->Add(m_tempOrigCtrl, wxGBPosition(1, 1), wxDefaultSpan, wxALL, 1);
        DetailData* tempUnit = RequireLiquid("liquid/temp.unit");
        m_tempUnit = tempUnit->GetStringValue();
        // The stored unit must be one of the three entries offered below. Anything else, an empty
        // text included, is replaced by degrees Celsius in both the member and the liquid, so that
        // the choice, the member and the liquid agree.
        if (m_tempUnit != kDegC && m_tempUnit != kDegF && m_tempUnit != "K") {
            m_tempUnit = kDegC;
            tempUnit->SetValue(kDegC);
        }
        wxArrayString tempUnits;
        tempUnits.Add(kDegC);
        tempUnits.Add(kDegF);
        tempUnits.Add("K");
        m_tempUnitChoice = ChoiceInColour(panel, ID_TEMP_UNIT, choiceSize, tempUnits, m_inputColour);
        m_tempUnitChoice->SetStringSelection(m_tempUnit);
        int tempUnitLeast = -1;
        water_pages::FitToKeptEntries(m_tempUnitChoice, tempUnitLeast);
        grid->Add(m_tempUnitChoice, wxGBPosition(1, 2), wxDefaultSpan, wxALL, 1);
        m_tempCtrl = MakeResult(panel, ID_TEMP, fieldSize, false);
        grid->Add(m_tempCtrl, wxGBPosition(1, 3), wxDefaultSpan, wxALL, 1);
        // The literal is split because C is also a hexadecimal digit: written together, the
        // compiler would read \xB0C as a single escape. The two bytes before it are the degree
        // sign in UTF-8.
        grid->Add(MakeUnitLabel(panel, unitSystem, "\xC2\xB0"
                                                   "C"),
                  wxGBPosition(1, 4), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);

        label("pH", ":", 2);
        m_phCtrl = MakeInput(panel, ID_PH, fieldSize);
        gui_utils::AskForIdleUpdates(m_phCtrl); // follows H+ and OH- (the panel's update handler)
        grid->Add(m_phCtrl, wxGBPosition(2, 1), wxDefaultSpan, wxALL, 1);
        auto* co2Row = new wxBoxSizer(wxHORIZONTAL);
        m_calculateCo2Check = new wxCheckBox(panel, ID_CALC_CO2, Tr("Calculate CO2"), wxDefaultPosition,
                                             wxDefaultSize, wxALIGN_RIGHT);
        m_textLabels.push_back({m_calculateCo2Check, "Calculate CO2", ""});
        co2Row->Add(m_calculateCo2Check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        m_co2CalculatorButton = new VtButton(panel, ID_CO2_CALCULATOR, "CO2 Calculator", wxDefaultPosition,
                                             wxDefaultSize, wxBU_EXACTFIT);
        m_co2CalculatorButton->SetToolTip("Open CO2 Calculator");
        co2Row->Add(m_co2CalculatorButton, 0, wxALIGN_CENTER_VERTICAL);
        // The check box and button share one cell spanning columns 2 to 4, which the pH line does
        // not need for a unit or a result.
        grid->Add(co2Row, wxGBPosition(2, 2), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL);

        grid->Add(field_text::StaticText(panel, kStaticId, "CO2:"), wxGBPosition(3, 0), wxDefaultSpan,
                  wxALIGN_CENTER_VERTICAL);
        m_co2OrigCtrl = MakeInput(panel, wxID_ANY, fieldSize);
        grid->Add(m_co2OrigCtrl, wxGBPosition(3, 1), wxDefaultSpan, wxALL, 1);
        wxArrayString co2Units;
        // The list ends at whichever limit comes first: with 7 units, a count of 5 offers five
        // entries and a count of 9 offers seven. A count of zero or less leaves the list empty.
        for (int i = 0; i < fullUnitCount && i < static_cast<int>(fullUnits.size()); ++i)
            co2Units.Add(fullUnits[static_cast<size_t>(i)]);
        m_co2Unit = RequireLiquid("liquid/co2.unit")->GetStringValue();
        m_co2UnitChoice = ChoiceInColour(panel, ID_TEMP_UNIT, choiceSize, co2Units, m_inputColour);
        m_co2UnitChoice->SetStringSelection(m_co2Unit);
        // The field's width is the least; "ppm CaCO3" needs more.
        int co2UnitLeast = -1;
        water_pages::FitToKeptEntries(m_co2UnitChoice, co2UnitLeast);
        grid->Add(m_co2UnitChoice, wxGBPosition(3, 2), wxDefaultSpan, wxALL, 1);
        m_co2MglCtrl = MakeResult(panel, wxID_ANY, fieldSize, false);
        grid->Add(m_co2MglCtrl, wxGBPosition(3, 3), wxDefaultSpan, wxALL, 1);
        grid->Add(MakeUnitLabel(panel, unitSystem, "mg/l"), wxGBPosition(3, 4), wxDefaultSpan,
                  wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        for (int c = 0; c < 3; ++c)
            grid->Add(1, 4, wxGBPosition(4, c));

        struct Other {
            const char* key;
            const char* label;
            const char* unit; // null: empty label
            bool upper;
            int row;
        };
        // The last number is the grid row. Rows 0 to 4 are taken by the lines above, and 9 is left
        // out because fillers occupy it as a gap between TOC and total iron; two controls must not
        // be given the same cell.
        const Other others[] = {{"turbidity", "Turbidity", "NTU", false, 5}, {"sdi", "SDI", nullptr, false, 6},
                                {"tss", "TSS", "ppm", false, 7},            {"toc", "TOC", "ppm", false, 8},
                                {"fe.total", "Fe (total)", "ppm", false, 10}, {"cl.free", "Free chlorine", "ppm", false, 11},
                                {"h2s", "H2S", "ppm", false, 12}};
        for (int c = 0; c < 3; ++c)
            grid->Add(1, 4, wxGBPosition(9, c));
        // Emptied first, so that building the panel again does not keep pointers to the controls
        // of an earlier one.
        m_otherValues.clear();
        m_otherValues.reserve(std::size(others));
        for (const Other& o : others) {
            label(o.label, ":", o.row);
            ValueField f;
            // The key is the path of the value in the liquid: "fe.total" becomes
            // "liquid/fe.total".
            f.key = wxString("liquid/") + o.key;
            f.ctrl = MakeInput(panel, wxID_ANY, fieldSize);
            grid->Add(f.ctrl, wxGBPosition(o.row, 1), wxDefaultSpan, wxALL, 1);
            if (o.unit)
                grid->Add(MakeUnitLabel(panel, unitSystem, o.unit), wxGBPosition(o.row, 2), wxDefaultSpan,
                          wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
            else
                grid->Add(field_text::StaticText(panel, kStaticId, wxEmptyString), wxGBPosition(o.row, 2));
            m_otherValues.push_back(f);
        }
        panel->SetSizer(grid);
        grid->Fit(panel);
        return panel;
    } catch (const std::exception& e) {
        LogAndRethrow("CreateOthersPanel", e);
        throw;
    }
}

// Builds a sunken, tinted panel with three columns: label, value and unit. Its fields come from
// MakeResult, and their keys are collected in m_summaryValues under the same "liquid/" prefix as
// the other values. The unnamed int parameter is not used.
wxPanel* WaterAnalysisPanel::CreateSummaryPanel(wxPanel* parent, const std::string& unitSystem, int,
                                                wxFont headerFont)
{
    try {
        auto* panel = new wxPanel(parent, ID_SUMMARY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
        panel->SetBackgroundColour(wxColour(254, 244, 231));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* header = HeaderText(panel, Tr("Summary"), headerFont);
        m_textLabels.push_back({header, "Summary", ""});
        sizer->Add(header, 0, wxALL, 5);
        auto* grid = new wxFlexGridSizer(3, 0, 0);
        struct Row {
            const char* key;
            const char* label;
            const char* suffix;
            const char* unit;
        };
        // The two conductivity rows share one translated text and differ only in key and suffix,
        // so the temperature of 25 degrees appears on the label without a translation of its own.
        std::vector<Row> rows = {{"tds", "TDS", ":", "mg/l"},
                                 {"cond", "Conductivity", ":", "uS/cm"},
                                 {"cond25", "Conductivity",
                                  " @ 25 \xC2\xB0"
                                  "C:",
                                  "uS/cm"}};
        // Osmotic pressure and ionic strength are added only when the page was given this option,
        // which makes five rows in place of three. The rows must be complete before the reserve
        // and the loop below.
        if (m_options & MembraneSummary) {
            rows.push_back({"p.osmotic", "Osmotic pressure", ":", "kPa"});
            rows.push_back({"ionic.strength", "Ionic strength", ":", nullptr});
        }
        m_summaryValues.clear();
        m_summaryValues.reserve(rows.size());
        for (const Row& r : rows) {
            // The suffix can contain the degree sign as UTF-8 bytes, so it is decoded explicitly;
            // the plain conversion from char depends on the current locale and could garble it.
            const wxString suffix = wxString::FromUTF8(r.suffix);
            auto* l = field_text::StaticText(panel, kStaticId, Tr(r.label) + suffix);
            m_textLabels.push_back({l, r.label, suffix});
            grid->Add(l, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
            ValueField f;
            f.key = wxString("liquid/") + r.key;
            // Marks the entry as a value that is shown, not entered, in keeping with its result
            // control.
            f.input = false;
            f.ctrl = MakeResult(panel, wxID_ANY, m_inputFieldSize, true);
            grid->Add(f.ctrl, 0, wxALL, 1);
            // Ionic strength has no unit, yet its third cell must be filled: this sizer places
            // items in sequence, and without the filler the next label would move up into the unit
            // column.
            if (r.unit)
                grid->Add(MakeUnitLabel(panel, unitSystem, r.unit), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
            else
                grid->Add(1, 4);
            m_summaryValues.push_back(f);
        }
        sizer->Add(grid, 0, wxEXPAND | wxFIXED_MINSIZE | wxLEFT | wxRIGHT | wxBOTTOM, 3);
        panel->SetSizer(sizer);
        sizer->Fit(panel);
        return panel;
    } catch (const std::exception& e) {
        LogAndRethrow("CreateSummaryPanel", e);
        throw;
    }
}
