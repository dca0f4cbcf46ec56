/*
 * Builds a panel for the dosing and dilution of one chemical as a grid of four columns, filled
 * cell by cell, with its inputs tied to the DetailData objects given to the constructor. Whether
 * the progressive detail is present decides the layout: without it there is no check box, second
 * dilution or portion field, and the member pointers to them are tested before use. When the box
 * exists, its state enables or disables those dilution fields. Value rows are stored beside their
 * details so that limits and values can be renewed later. Two factory functions make the
 * conditioning and regeneration variants, which differ in their titles.
 */
#include <vngui/iex/VtChemicalDiliutionPanel.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/detail/RowLabel.h>

namespace {

const wxSizerFlags kControlFlags = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxALL, 3);
const wxSizerFlags kLabelFlags = wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
constexpr long kPanelStyle = 0x80040;
// The text is split in two because a hex escape takes in every hex digit after it, and C is one.
// Joined as a single literal, the C would become part of the escape.
const wxString kDegreesCelsius = wxString::FromUTF8("\xC2\xB0" "C");

// A null detail or one without a lower limit gives 0, so the result alone does not tell a missing
// limit from a limit of 0.
double Minimum(const DetailData* detail)
{
    return detail && detail->HasMinValue() ? detail->GetMinValue() : 0.0;
}

// Falls back to 0 as Minimum does, so a detail with neither limit yields the range 0 to 0.
double Maximum(const DetailData* detail)
{
    return detail && detail->HasMaxValue() ? detail->GetMaxValue() : 0.0;
}

} // namespace

// The panel's translation of a label it breaks: as the label's own (its text translated, the
// suffix after it), the text then broken at the width again.
void VtChemicalDiliutionPanel::BrokenLabelText::Localize(const std::string&)
{
    // Translation starts from the untranslated text, not from the broken lines on display, so
    // repeated language changes do not build on each other. The colon has to match the suffix
    // AddLabel gives the label.
    row.Show(label, gui_utils::Translate(label->GetUntranslatedLabel()) + ":", width);
}

// Nine details of the same type follow each other, so the compiler does not notice two that are
// swapped. With a null progressive detail the second dilution and both portions are stored but get
// no controls.
VtChemicalDiliutionPanel::VtChemicalDiliutionPanel(DetailData* chemical, DetailData* consumption,
                                                   DetailData* suppliedConcentration, DetailData* progressive,
                                                   DetailData* firstDilution, DetailData* firstPortion,
                                                   DetailData* secondDilution, DetailData* secondPortion,
                                                   DetailData* temperature, const Choices& choices, Project* project,
                                                   wxWindow* parent, wxString chemicalTitle, wxString processTitle,
                                                   int id, const wxPoint& pos, const wxSize& size, long style,
                                                   const wxString& name, int labelWrapWidth)
    : ModulePanelBase(project, parent, id, pos, size, style, name), m_labelWrapWidth(labelWrapWidth),
      m_project(project), m_chemical(chemical),
      m_consumption(consumption), m_suppliedConcentration(suppliedConcentration), m_progressive(progressive),
      m_firstDilution(firstDilution), m_firstPortion(firstPortion), m_secondDilution(secondDilution),
      m_secondPortion(secondPortion), m_temperature(temperature), m_chemicalTitle(std::move(chemicalTitle)),
      m_processTitle(std::move(processTitle)), m_choices(choices)
{
    // Called from the body, when the initializer list has already stored the details, titles and
    // wrap width that the controls are built from.
    Create();
}

void VtChemicalDiliutionPanel::AddLabel(wxGridSizer* sizer, VtChemicalDiliutionPanel* parent, const wxString& text,
                                        const wxSizerFlags& flags)
{
    // A label set to the right of its cell keeps its lines to the right as well where a page
    // breaks it onto two.
    const long style = flags.GetFlags() & wxALIGN_RIGHT ? wxALIGN_RIGHT : 0;
    // A wrap width of 0 or less keeps the label on one line, and the label is then registered for
    // translation itself. A wrapped label is registered through its BrokenLabelText instead, so
    // that it is broken again after each translation.
    if (m_labelWrapWidth > 0) {
        // Made showing its lines, the label is measured once (made showing its one-line text and
        // broken after, it would be measured for both).
        auto* label = new VtStaticText(parent, wxID_ANY, text, wxDefaultPosition, RowLabel::Unmeasured(), style,
                                       wxStaticTextNameStr, ":", wxEmptyString);
        const wxString shown = label->GetLabel(); // translated, with its suffix
        RowLabel::ShowBroken(label, shown, m_labelWrapWidth, style);
        auto broken = std::make_unique<BrokenLabelText>();
        broken->label = label;
        broken->width = m_labelWrapWidth;
        broken->row.Start(label, shown, m_labelWrapWidth);
        m_brokenLabels.push_back(std::move(broken));
        // The registration holds a raw pointer to the heap object, whose address stays the same
        // while m_brokenLabels grows. The entry must therefore stay in the list as long as the
        // panel may be translated.
        AddLocalizeableCtrl(m_brokenLabels.back().get());
        sizer->Add(label, flags);
        return;
    }
    auto* label = new VtStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style,
                                   wxStaticTextNameStr, ":", wxEmptyString);
    AddLocalizeableCtrl(label);
    sizer->Add(label, flags);
}

// The grid places its items in the order they are added, so an empty cell needs an item of its
// own; leaving one out would shift everything after it by a column. The chemical's row has a label
// and a choice, so a count of 2 completes its four cells.
void VtChemicalDiliutionPanel::AddSpacer(wxSizer* sizer, int count)
{
    for (int i = 0; i < count; ++i)
        sizer->Add(1, 1);
}

InputCombination<double>* VtChemicalDiliutionPanel::AddValueRow(const DataCombinationConfig& base,
                                                                const wxString& label, const wxString& unit,
                                                                DetailData* detail)
{
    // The shared settings are copied, so one row's limits do not carry over to the next.
    DataCombinationConfig config = base;
    config.minimum = Minimum(detail);
    config.maximum = Maximum(detail);
    auto* row = new InputCombination<double>(wxID_ANY, label, unit, detail, config);
    m_ownedRows.emplace_back(row);
    // m_rows and m_rowDetails grow together: index i names a row and its detail in both, and
    // DoUpdateValidators relies on this.
    m_rows.push_back(row);
    m_rowDetails.push_back(detail);
    AddLocalizeableCtrl(row);
    AddToDetailContainerWindows(row);
    ConnectControlToStatusBar(row);
    return row;
}

// The field is made as a child of the panel but not placed: the caller adds it to the grid as the
// fourth cell, right after the dilution row it belongs to.
VtValidatedDoubleTextCtrl* VtChemicalDiliutionPanel::MakePortionField(DetailData* detail, long style)
{
    ValidatedDoubleTextCtrlConfig config;
    config.parent = this;
    // A height of -1 leaves the height to the control's default.
    config.size = wxSize(80, -1);
    config.style = style;
    config.statusBar = GetStatusBar();
    config.detail = detail;
    config.validatorConfig.min = Minimum(detail);
    config.validatorConfig.max = Maximum(detail);
    auto* field = new VtValidatedDoubleTextCtrl(config);
    AddToDetailContainerWindows(field);
    return field;
}

void VtChemicalDiliutionPanel::DoCreateControls()
{
    auto* main = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(main);
    // Zero rows with four columns lets the grid grow by a row for every four items, so the order
    // and number of the items added below decide the whole layout.
    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    main->Add(grid, 1, wxEXPAND);

    // Settings shared by the value rows. AddValueRow adds the limits of each row's own detail.
    DataCombinationConfig base;
    base.parent = this;
    base.sizer = grid;
    base.labelSuffix = ":";
    base.valueFieldSizerFlags = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxALL, 3);
    base.validatorFlags = 21;
    base.labelWrapWidth = m_labelWrapWidth;

    // Row 1: the chemical.
    AddLabel(grid, this, m_chemicalTitle, kLabelFlags);
    auto* choice = new vtChoice(m_choices, m_chemical, this, wxID_ANY);
    AddLocalizeableCtrl(choice);
    grid->Add(choice, kControlFlags);
    AddSpacer(grid, 2);

    // Rows 2 and 3: consumption and supplied concentration.
    AddValueRow(base, "Specific consumption", "g/l", m_consumption);
    // A value row takes up label, field and unit, so one more cell completes its line. The
    // temperature row comes last and needs no filler.
    AddSpacer(grid, 1);
    AddValueRow(base, "Concentration as supplied", "%", m_suppliedConcentration);
    AddSpacer(grid, 1);

    // Row 4: progressive dilution.
    if (m_progressive) {
        // The title is joined in before translation, so the text looked up is the whole phrase,
        // such as "Kind of regeneration". A new process title needs a translation of that phrase,
        // and the temperature label below works the same way.
        AddLabel(grid, this, "Kind of " + m_processTitle, kLabelFlags);
        m_progressiveBox = new VtCheckBox(this, wxID_ANY, "Progressive", wxDefaultPosition, wxDefaultSize, 0,
                                          wxDefaultValidator, wxCheckBoxNameStr, m_progressive);
        AddToDetailContainerWindows(m_progressiveBox);
        AddLocalizeableCtrl(m_progressiveBox);
        grid->Add(m_progressiveBox, kControlFlags);
        AddSpacer(grid, 2);
    }

    // Rows 5 to 7: the dilutions.
    AddLabel(grid, this, "Concentration as applied", kLabelFlags);
    // The label, two empty cells and the portion heading or a filler make four, which puts the
    // heading in the last column, above the portion fields.
    AddSpacer(grid, 2);
    if (m_progressive)
        AddLabel(grid, this, "Portion [%]", wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL));
    else
        AddSpacer(grid, 1);

    InputCombination<double>* first = AddValueRow(base, "1. Dilution", "%", m_firstDilution);
    BindControlToOnFieldUpdate(first, vtCHANGE_EVENT);
    if (m_progressive) {
        // wxTE_PROCESS_ENTER is needed for the field to send wxEVT_TEXT_ENTER; without it the
        // update bound below would not run. The portion is thus taken up on Enter, not at each
        // keystroke.
        auto* portion = MakePortionField(m_firstPortion, wxTE_RIGHT | wxTE_PROCESS_ENTER);
        BindControlToOnFieldUpdate(portion, wxEVT_TEXT_ENTER);
        ConnectControlToStatusBar(portion);
        m_firstPortionField = portion;
        grid->Add(portion, kControlFlags);

        InputCombination<double>* second = AddValueRow(base, "2. Dilution", "%", m_secondDilution);
        BindControlToOnFieldUpdate(second, vtCHANGE_EVENT);
        // Kept so that EnableSecondDilution can reach the row later; it stays null when there is
        // no progressive detail.
        m_secondDilutionRow = second;
        // The second portion is read-only: the user cannot type into it, so it gets no update
        // binding.
        auto* secondPortion = MakePortionField(m_secondPortion, wxTE_RIGHT | wxTE_READONLY);
        m_secondPortionField = secondPortion;
        grid->Add(secondPortion, kControlFlags);
    } else {
        AddSpacer(grid, 1);
    }

    // Row 8: the temperature of the chemical.
    InputCombination<double>* temperature =
        AddValueRow(base, "Temperature (" + m_chemicalTitle + ")", kDegreesCelsius, m_temperature);
    BindControlToOnFieldUpdate(temperature, vtCHANGE_EVENT);

    // wxEVT_CHECKBOX comes from a user's click, not from the value the box starts with, so the
    // initial state is applied here. This has to follow the creation of the fields it switches.
    if (m_progressive)
        EnableSecondDilution(m_progressive->GetBoolValue());
}

void VtChemicalDiliutionPanel::DoBindEvents()
{
    // The box exists only when a progressive detail was given, so this must run after the controls
    // are made.
    if (m_progressiveBox)
        m_progressiveBox->Bind(wxEVT_CHECKBOX, &VtChemicalDiliutionPanel::OnProgressiveChanged, this);
}

void VtChemicalDiliutionPanel::OnProgressiveChanged(wxCommandEvent& event)
{
    // The new state is read from the event, so it does not matter whether the detail has already
    // taken over the click.
    gui_utils::GuardHandler("VtChemicalDiliutionPanel::OnProgressiveChanged",
                            [&] { EnableSecondDilution(event.IsChecked()); });
    // Without Skip, the event would stop here and not reach the other handlers of the box or its
    // parent windows.
    event.Skip();
}

// The first portion is switched along with the second dilution, since a split only has meaning
// with two dilutions. The first dilution itself stays enabled.
void VtChemicalDiliutionPanel::EnableSecondDilution(bool enable) const
{
    // The cast gives null for a null row as well as for one of another type, so one test covers
    // both.
    if (auto* row = dynamic_cast<DataBaseCombination*>(m_secondDilutionRow))
        row->EnableCtrl(enable);
    if (m_firstPortionField)
        m_firstPortionField->Enable(enable);
    if (m_secondPortionField)
        m_secondPortionField->Enable(enable);
}

void VtChemicalDiliutionPanel::DoUpdateValidators()
{
    // The rows take the limits their details have now (the project may have moved them since the
    // panel was built, e.g. for another chemical), converted into the unit system the rows show
    // (the translation pass before gave them the page's), and show their details again. Labels
    // and units stand as that pass left them.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // The limits are read from the detail again at each call; one that has lost a limit since
        // gets 0 for it, as at construction.
        m_rows[i]->SetLimits(Minimum(m_rowDetails[i]), Maximum(m_rowDetails[i]));
        m_rows[i]->TransferDetailToWindow();
    }
}

// The unnamed parameters are accepted but not used: id, position, size, style and name are fixed
// in the call below. The parent window owns the panel and deletes it.
VtChemicalDiliutionPanel* MakeConditioningPanel(DetailData* chemical, DetailData* consumption,
                                                DetailData* suppliedConcentration, DetailData* progressive,
                                                DetailData* firstDilution, DetailData* firstPortion,
                                                DetailData* secondDilution, DetailData* secondPortion,
                                                DetailData* temperature,
                                                const VtChemicalDiliutionPanel::Choices& choices, Project* project,
                                                wxWindow* parent, int, const wxPoint&, const wxSize&, long,
                                                const wxString&, int labelWrapWidth)
{
    return new VtChemicalDiliutionPanel(chemical, consumption, suppliedConcentration, progressive, firstDilution,
                                        firstPortion, secondDilution, secondPortion, temperature, choices, project,
                                        parent, "Conditioner", "conditioning", wxID_ANY, wxDefaultPosition,
                                        wxDefaultSize, kPanelStyle, wxEmptyString, labelWrapWidth);
}

// Same as MakeConditioningPanel apart from the two titles, so a change to the constructor's
// arguments has to be made in both.
VtChemicalDiliutionPanel* MakeRegenerationPanel(DetailData* chemical, DetailData* consumption,
                                                DetailData* suppliedConcentration, DetailData* progressive,
                                                DetailData* firstDilution, DetailData* firstPortion,
                                                DetailData* secondDilution, DetailData* secondPortion,
                                                DetailData* temperature,
                                                const VtChemicalDiliutionPanel::Choices& choices, Project* project,
                                                wxWindow* parent, int, const wxPoint&, const wxSize&, long,
                                                const wxString&, int labelWrapWidth)
{
    return new VtChemicalDiliutionPanel(chemical, consumption, suppliedConcentration, progressive, firstDilution,
                                        firstPortion, secondDilution, secondPortion, temperature, choices, project,
                                        parent, "Regenerant", "regeneration", wxID_ANY, wxDefaultPosition,
                                        wxDefaultSize, kPanelStyle, wxEmptyString, labelWrapWidth);
}
