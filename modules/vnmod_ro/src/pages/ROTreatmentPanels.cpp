/*
 * Builds the parameter page of a single treatment step and a book control that shows such pages by
 * title. A page keeps its value as a whole slider position or, for blends, as flows in ISO units
 * from which the displayed flows and shares are derived. Values set from outside go through the
 * setters; a user's edit first updates the members and then goes out as a button event with a
 * private id, which climbs to the enclosing windows. The book supplies the hooks that
 * wxBookCtrlBase calls while it changes selection, and keeps its list of titles index for index
 * with the pages.
 */
#include "ROTreatmentPanels.h"

#include "ROPageSupport.h"

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace ropages;

// The book sends its own pair of types: the first before a selection changes, when a handler can
// still veto it, the second once it has changed.
wxDEFINE_EVENT(EVT_ROTREATMENTBOOK_PAGE_CHANGING, ROTreatmentBookEvent);
wxDEFINE_EVENT(EVT_ROTREATMENTBOOK_PAGE_CHANGED, ROTreatmentBookEvent);

namespace {

constexpr int kChoiceId = 10381;
constexpr int kSliderId = 10382;
constexpr int kFeedFlowId = 10383;
constexpr int kReportId = 10384;
constexpr int kOtherWaterId = 10385;
constexpr int kTitleWrap = 250;

// Takes a flow from m3/h to the project's display system. FlowToIso is the way back and must name
// the same unit, or a flow would change by being shown and entered again.
double FlowFromIso(const Project& project, double value)
{
    return UnitSystemManager::FromISO(std::string("m3/h"), project.GetUnitSystemDisplay().utf8_string(), value);
}

double FlowToIso(const Project& project, double value)
{
    return UnitSystemManager::ToISO(std::string("m3/h"), project.GetUnitSystemDisplay().utf8_string(), value);
}

} // namespace

// --- Parameter page ------------------------------------------------------------------------------

// VtPanel carries no class information of its own: the toolkit knows the step panel as a panel.
wxIMPLEMENT_DYNAMIC_CLASS(ChemicalTreatmentPanel, wxPanel);

// The slider's own thumb and its end of scroll, the choice, the box and the feed flow's Enter
// all come up from the panel's children; the button for another water's analysis is the page's.
wxBEGIN_EVENT_TABLE(ChemicalTreatmentPanel, VtPanel)
    EVT_CHOICE(kChoiceId, ChemicalTreatmentPanel::OnChemicalChoice)
    EVT_SLIDER(kSliderId, ChemicalTreatmentPanel::OnSliderTrack)
    EVT_COMMAND_SCROLL_CHANGED(kSliderId, ChemicalTreatmentPanel::OnSliderChanged)
    EVT_TEXT_ENTER(kFeedFlowId, ChemicalTreatmentPanel::OnFeedFlowEnter)
    EVT_CHECKBOX(kReportId, ChemicalTreatmentPanel::OnIncludeInReport)
wxEND_EVENT_TABLE()

wxIMPLEMENT_DYNAMIC_CLASS(ROTreatmentBookEvent, wxBookCtrlEvent);
wxIMPLEMENT_DYNAMIC_CLASS(ROTreatmentBook, wxBookCtrlBase);

wxBEGIN_EVENT_TABLE(ROTreatmentBook, wxBookCtrlBase)
wxEND_EVENT_TABLE()

ChemicalTreatmentPanel::ChemicalTreatmentPanel() = default;

// The members are filled before the window exists because CreateControls reads the kind, title,
// choices and project. The project must not be null for the chemical and blend kinds, whose unit
// labels dereference it.
ChemicalTreatmentPanel::ChemicalTreatmentPanel(unsigned kind, const wxString& title, const wxArrayString& choices,
                                               const wxString& unit, Project* project, wxWindow* parent, int id,
                                               const wxPoint& pos, const wxSize& size, long style)
    : m_kind(kind), m_project(project), m_title(title), m_choices(choices), m_unit(unit)
{
    Create(parent, id, pos, size, style);
    // The page's command events must reach the book and the post-treatment page.
    SetExtraStyle(0);
    CreateControls();
    Centre();
}

// Lower-cases the entry and drops its brackets, so "Ca(OH)2" becomes "caoh2". Entries that differ
// only in case or brackets get the same key.
wxString ChemicalTreatmentPanel::ChemicalKey(const wxString& entry)
{
    wxString key = entry.Lower();
    key.Replace("(", "");
    key.Replace(")", "");
    return key;
}

// Builds only the controls its kind needs, so the other methods test a pointer or the kind before
// they touch a control. The composition label and the report box are made for every kind.
void ChemicalTreatmentPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    if (m_kind != NoParameters) {
        m_titleLabel = new wxStaticText(this, wxID_STATIC, Tr(m_title.utf8_str()));
        m_titleLabel->Wrap(kTitleWrap);
        top->Add(m_titleLabel, 0, wxALL, 3);
    }
    // Here a slider position is a whole percent: 25 means 25 %. The range 1 to 99 leaves some
    // water on both sides. The position members repeat the slider's start values, so GetFraction
    // answers correctly before the thumb has moved.
    if (m_kind == Fraction) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_fractionLabel = new wxStaticText(this, wxID_STATIC, Tr("Fraction") + ":");
        row->Add(m_fractionLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        m_slider = new VtDoubleSlider(this, kSliderId, 0, 25, 1, 99, wxDefaultPosition, wxSize(180, -1),
                                      wxSL_HORIZONTAL | wxSL_MIN_MAX_LABELS | wxSL_VALUE_LABEL | wxSL_TOP);
        row->Add(m_slider, 1, wxEXPAND | wxALL, 3);
        row->Add(new wxStaticText(this, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        top->Add(row, 0, wxEXPAND);
        m_minPosition = 1;
        m_maxPosition = 99;
        m_position = 25;
    } else if (m_kind == Chemical) {
        m_choice = new wxChoice(this, kChoiceId);
        for (const wxString& entry : m_choices)
            m_choice->Append(entry);
        // This selects in the control only. m_chemical follows in SelectFirstChemical,
        // SelectChemical or the choice handler.
        if (!m_choices.empty())
            m_choice->SetSelection(0);
        // The chemical, its dose and the dose's unit read as one line.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(m_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        // Here a position is a tenth of the dose unit: the range 0 to 10000 stands for 0 to
        // 1000.0, and the page step of 250 for 25.0.
        m_slider = new VtDoubleSlider(this, kSliderId, 1, 0, 0, 10000, wxDefaultPosition, wxSize(180, -1),
                                      wxSL_HORIZONTAL | wxSL_MIN_MAX_LABELS | wxSL_VALUE_LABEL | wxSL_TOP);
        m_slider->SetPageSize(250);
        m_maxPosition = 10000;
        row->Add(m_slider, 1, wxEXPAND | wxALL, 3);
        m_unitLabel = new wxStaticText(this, wxID_STATIC, UnitLabel(*m_project, "mg/l"));
        row->Add(m_unitLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        top->Add(row, 0, wxEXPAND);
    } else if (m_kind == BlendFeed || m_kind == BlendOther) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* grid = new wxFlexGridSizer(3, 2, 4);
        // Each label is remembered with its untranslated text and its suffix, so that Localize can
        // translate it afresh; a label made without this helper keeps its text.
        const auto text = [&](const char* t, const char* suffix, bool bold = false) {
            auto* label = new wxStaticText(this, wxID_STATIC, Tr(t) + suffix);
            if (bold) {
                wxFont font = label->GetFont();
                font.SetWeight(wxFONTWEIGHT_BOLD);
                label->SetFont(font);
            }
            m_texts.push_back({label, t, suffix});
            return label;
        };
        const int width = TextWidth(this, "00000.00");
        // Every field of the grid is a rich-text field, the feed flow as well as the results.
        const auto field = [&](double* value, bool editable, int format, int precision, const char* name) {
            // The validator holds the address of a member, which serves as the buffer between
            // field and calculation: TransferToWindow prints it and TransferFromWindow fills it.
            // Format 0 counts significant digits, any other value fixed decimals.
            VtTextCtrl* f = editable ? InputField(this, kFeedFlowId, width, wxTE_RICH | wxTE_RICH2)
                                     : ResultField(this, wxID_ANY, width);
            f->SetName(name);
            f->SetValidator(DoubleValidator(value, format == 0 ? Significant : Fixed, precision, 1 | 16, 0.0,
                                            999999.0, 0.0));
            return f;
        };
        // The grid has three columns, name, flow and share, and fills row by row in the order of
        // the Add calls. The spacers hold the empty corner cells; without them every later cell
        // would move one column to the left.
        grid->AddSpacer(5);
        grid->Add(text("Flow rate", ""), 0, wxALIGN_CENTER);
        grid->Add(text("Fraction", ""), 0, wxALIGN_CENTER);
        grid->AddSpacer(5);
        m_flowUnit = new wxStaticText(this, wxID_STATIC, UnitLabel(*m_project, "m3/h"));
        grid->Add(m_flowUnit, 0, wxALIGN_CENTER);
        grid->Add(new wxStaticText(this, wxID_STATIC, "[%]"), 0, wxALIGN_CENTER);
        grid->Add(text("Permeate", ":"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        m_permeateField = field(&m_permeateFlow, false, 1, 2, "blend.permeate.flow");
        grid->Add(m_permeateField);
        m_permeateShareField = field(&m_permeateShare, false, 1, 2, "blend.permeate.fraction");
        grid->Add(m_permeateShareField);
        grid->Add(text("Feed", ":"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        // The feed flow is the only editable field; permeate comes from SetFlows, and the blend
        // and the shares from ComputeBlend.
        m_feedField = field(&m_feedFlow, true, 0, 6, "blend.feed.flow");
        grid->Add(m_feedField);
        m_feedShareField = field(&m_feedShare, false, 1, 2, "blend.feed.fraction");
        grid->Add(m_feedShareField);
        grid->Add(text("Blend", ":", true), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        m_blendField = field(&m_blendFlow, false, 1, 2, "blend.flow");
        grid->Add(m_blendField);
        m_blendShareField = field(&m_blendShare, false, 1, 2, "blend.fraction");
        grid->Add(m_blendShareField);
        row->Add(grid, 0, wxALL, 3);
        if (m_kind == BlendOther) {
            m_otherWater = new wxButton(this, kOtherWaterId, Tr("Enter other water analysis"));
            row->Add(m_otherWater, 0, wxALIGN_TOP | wxALL, 3);
        }
        top->Add(row, 0, wxEXPAND);
    }
    // Takes up the spare height, so the composition label and the report box stay at the bottom
    // whatever the kind puts above them.
    top->AddStretchSpacer();
    m_compositionLabel = new wxStaticText(this, wxID_STATIC, Tr("Water composition after this treatment step") + ":");
    top->Add(m_compositionLabel, 0, wxALL, 3);
    m_report = new wxCheckBox(this, kReportId, Tr("Include in report"));
    // For a fraction the box stays disabled and unchecked, as SetIncludeInReport leaves that kind
    // alone.
    m_report->Enable(m_kind != Fraction);
    top->Add(m_report, 0, wxALL, 3);
}

// Returns the key of the first entry. Without a choice, or with an empty one, m_chemical is
// returned as it stands. Selecting from code sends no choice event, so no change is reported.
wxString ChemicalTreatmentPanel::SelectFirstChemical()
{
    if (m_choice && m_choice->GetCount() > 0) {
        m_choice->SetSelection(0);
        m_chemical = ChemicalKey(m_choice->GetString(0));
    }
    return m_chemical;
}

// The search is case-sensitive. An entry that is not in the list leaves the selection alone, and
// the key is then taken from what is selected, so m_chemical agrees with the control.
void ChemicalTreatmentPanel::SelectChemical(const wxString& entry)
{
    if (!m_choice)
        return;
    const int index = m_choice->FindString(entry, true);
    if (index != wxNOT_FOUND)
        m_choice->SetSelection(index);
    if (m_choice->GetSelection() != wxNOT_FOUND)
        m_chemical = ChemicalKey(m_choice->GetStringSelection());
}

// Valid for the chemical kind only, where position 125 means a dose of 12.5.
double ChemicalTreatmentPanel::GetDosing() const
{
    return m_position / 10.0;
}

// Adding 0.5 before the cut rounds a non-negative dose to the nearest tenth: 12.34 gives 123.9,
// position 123, and reads back as 12.3. The position is not read back from the slider here, so the
// range should be set first.
void ChemicalTreatmentPanel::SetDosing(double amount)
{
    m_position = static_cast<int>(amount * 10.0 + 0.5);
    if (m_slider)
        m_slider->SetValue(m_position);
}

// The lower end is cut down to a tenth and the upper one rounded: 0.57 to 3.07 becomes 5 to 31.
// The upper end is never let below the lower, so the slider does not get a reversed range.
void ChemicalTreatmentPanel::SetDosingRange(double minimum, double maximum)
{
    m_minPosition = static_cast<int>(minimum * 10.0);
    m_maxPosition = std::max(m_minPosition, static_cast<int>(maximum * 10.0 + 0.5));
    if (m_slider) {
        m_slider->SetRange(m_minPosition, m_maxPosition);
        // The toolkit keeps the thumb inside the new range; the page reads what it shows.
        m_position = m_slider->GetValue();
    }
}

// Reads the same m_position as GetDosing but as whole percent, not tenths; the page's kind decides
// which of the two applies.
double ChemicalTreatmentPanel::GetFraction() const
{
    return static_cast<double>(m_position);
}

void ChemicalTreatmentPanel::SetFraction(double percent)
{
    m_position = static_cast<int>(percent + 0.5);
    if (m_slider)
        m_slider->SetValue(m_position);
}

// Permeate 60 and feed 20 give a blend of 80 with shares of 75 % and 25 %. With no flow at all the
// division is skipped and the two shares keep their last values.
void ChemicalTreatmentPanel::ComputeBlend()
{
    m_blendFlow = m_permeateFlow + m_feedFlow;
    if (m_blendFlow > 0.0) {
        m_permeateShare = m_permeateFlow / m_blendFlow * 100.0;
        m_feedShare = m_feedFlow / m_blendFlow * 100.0;
    }
    m_blendShare = 100.0;
}

// Prints the members through their validators; the fields exist only on blend pages, hence the
// test. The feed text is remembered after printing because OnFeedFlowEnter compares against it to
// tell a real edit from an untouched field.
void ChemicalTreatmentPanel::ShowFlows()
{
    for (VtTextCtrl* f : {m_permeateField, m_permeateShareField, m_feedField, m_feedShareField, m_blendField,
                          m_blendShareField})
        if (f)
            f->GetValidator()->TransferToWindow();
    if (m_feedField)
        m_shownFeed = m_feedField->GetValue();
}

// Takes both flows in ISO units and keeps them unrounded for any kind; only blend pages go on to
// convert and show them.
void ChemicalTreatmentPanel::SetFlows(double permeateFlow, double feedFlow)
{
    m_permeateFlowIso = permeateFlow;
    m_feedFlowIso = feedFlow;
    if (m_kind != BlendFeed && m_kind != BlendOther)
        return;
    m_permeateFlow = FlowFromIso(*m_project, permeateFlow);
    m_feedFlow = FlowFromIso(*m_project, feedFlow);
    ComputeBlend();
    ShowFlows();
}

void ChemicalTreatmentPanel::SetIncludeInReport(bool checked, bool enabled)
{
    if (m_kind == Fraction)
        return;
    m_report->SetValue(checked);
    m_report->Enable(enabled);
}

// Converts again from the kept ISO flows, not from the displayed text, so switching units back and
// forth adds no rounding.
void ChemicalTreatmentPanel::UpdateUnits(bool)
{
    if (m_kind != BlendFeed && m_kind != BlendOther)
        return;
    m_flowUnit->SetLabel(UnitLabel(*m_project, "m3/h"));
    SetFlows(m_permeateFlowIso, m_feedFlowIso);
}

// m_title holds the untranslated title, so it can be translated any number of times. Setting a
// label discards its line breaks, which is why the title is wrapped again, and the final Layout
// makes room for texts of another length.
void ChemicalTreatmentPanel::Localize()
{
    if (m_titleLabel) {
        m_titleLabel->SetLabel(Tr(m_title.utf8_str()));
        m_titleLabel->Wrap(kTitleWrap);
    }
    if (m_fractionLabel)
        m_fractionLabel->SetLabel(Tr("Fraction") + ":");
    if (m_otherWater)
        m_otherWater->SetLabel(Tr("Enter other water analysis"));
    for (const Text& t : m_texts)
        t.label->SetLabel(Tr(t.text) + t.suffix);
    m_compositionLabel->SetLabel(Tr("Water composition after this treatment step") + ":");
    m_report->SetLabel(Tr("Include in report"));
    Layout();
}

void ChemicalTreatmentPanel::SendChanged()
{
    // A page the book has just put away (its field losing the focus as the page is hidden)
    // no longer speaks for the selected step.
    if (!IsShown())
        return;
    // A command event climbs to the parent windows by itself. ProcessEvent runs the handlers
    // before it returns, so callers must have updated their members first; the event carries no
    // value.
    wxCommandEvent changed(wxEVT_BUTTON, kTreatmentParameterChangedId);
    GetEventHandler()->ProcessEvent(changed);
}

// With a single entry the user cannot change anything, so picking it again updates the key but
// reports nothing.
void ChemicalTreatmentPanel::OnChemicalChoice(wxCommandEvent&)
{
    m_chemical = ChemicalKey(m_choice->GetStringSelection());
    if (m_choice->GetCount() > 1)
        SendChanged();
}

// While the thumb is dragged only the position and its label follow. The change is reported by
// OnSliderChanged when scrolling ends, so one drag does not report every position it passes.
void ChemicalTreatmentPanel::OnSliderTrack(wxCommandEvent& event)
{
    m_position = m_slider->GetSlider()->GetValue();
    // The value label of the slider follows the thumb.
    m_slider->SetValue(m_position);
    event.Skip();
}

void ChemicalTreatmentPanel::OnSliderChanged(wxScrollEvent& event)
{
    m_position = m_slider->GetSlider()->GetValue();
    m_slider->SetValue(m_position);
    event.Skip();
    SendChanged();
}

void ChemicalTreatmentPanel::OnFeedFlowEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("ChemicalTreatmentPanel::OnFeedFlowEnter", [&] {
        // The field shows the flow rounded in the display units; taking that text back without
        // an edit (Enter again, focus leaving, a unit switch) would move the stored flow.
        if (m_feedField->GetValue() == m_shownFeed)
            return;
        // An entry that fails either step leaves the ISO flow and the shares alone, and nothing is
        // reported.
        if (!m_feedField->GetValidator()->Validate(this) || !m_feedField->GetValidator()->TransferFromWindow())
            return;
        // The ISO flow is taken from the fresh entry before anything is reprinted. ShowFlows then
        // renews m_shownFeed, so pressing Enter a second time counts as no edit.
        m_feedFlowIso = FlowToIso(*m_project, m_feedFlow);
        ComputeBlend();
        ShowFlows();
        SendChanged();
    });
}

// Sends +1 for a box just checked and -1 for one just cleared. OnIncludeInReportChanged adds this
// number to its count of marked steps and takes the mark from its sign, so exactly one event must
// go out per toggle.
void ChemicalTreatmentPanel::OnIncludeInReport(wxCommandEvent&)
{
    wxCommandEvent toggled(wxEVT_BUTTON, kTreatmentReportToggledId);
    toggled.SetExtraLong(m_report->GetValue() ? 1 : -1);
    GetEventHandler()->ProcessEvent(toggled);
}

// --- Book ----------------------------------------------------------------------------------------

bool ROTreatmentBook::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
{
    // A style without a side gets the controller on top. Border bits are always replaced by none,
    // whatever the caller passed.
    if (!(style & wxBK_ALIGN_MASK))
        style |= wxBK_TOP;
    style &= ~wxBORDER_MASK;
    style |= wxBORDER_NONE;
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    // A read-only text field stands where other books have tabs and shows the title of the
    // selected page; the user cannot change pages with it.
    m_bookctrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* main = new wxBoxSizer(IsVertical() ? wxVERTICAL : wxHORIZONTAL);
    // On the right or at the bottom the spacer comes first and pushes the controller to the far
    // edge.
    if (style & (wxBK_RIGHT | wxBK_BOTTOM))
        main->AddStretchSpacer();
    m_controlSizer = new wxBoxSizer(IsVertical() ? wxHORIZONTAL : wxVERTICAL);
    m_controlSizer->Add(m_bookctrl, wxSizerFlags(1).Expand());
    wxSizerFlags flags;
    if (IsVertical())
        flags.Expand();
    else
        flags.CentreVertical();
    main->Add(m_controlSizer, flags.Border(wxALL, m_controlMargin));
    SetSizer(main);
    return true;
}

wxTextCtrl* ROTreatmentBook::GetController() const
{
    // The cast holds because Create stores a wxTextCtrl in the base class's pointer; before Create
    // there is no controller to return.
    return static_cast<wxTextCtrl*>(m_bookctrl);
}

bool ROTreatmentBook::SetPageText(size_t n, const wxString& text)
{
    if (n >= m_texts.size())
        return false;
    m_texts[n] = text;
    return true;
}

wxString ROTreatmentBook::GetPageText(size_t n) const
{
    return n < m_texts.size() ? m_texts[n] : wxString();
}

// Pages carry no images: both image methods assert in debug builds and otherwise just answer that
// there is none.
int ROTreatmentBook::GetPageImage(size_t) const
{
    wxFAIL_MSG("ROTreatmentBook::GetPageImage() not implemented");
    return wxNOT_FOUND;
}

bool ROTreatmentBook::SetPageImage(size_t, int)
{
    wxFAIL_MSG("ROTreatmentBook::SetPageImage() not implemented");
    return false;
}

// Along its own direction the controller takes the whole client area, across it only the minimum
// its sizer asks for.
wxSize ROTreatmentBook::GetControllerSize() const
{
    const wxSize client = GetClientSize();
    const wxSize controller = m_controlSizer ? m_controlSizer->CalcMin() : wxSize();
    return IsVertical() ? wxSize(client.x, controller.y) : wxSize(controller.x, client.y);
}

// With the controller on top, 24 high, and an internal border of 5, a page 200 high needs 229; the
// width is the larger of page and controller.
wxSize ROTreatmentBook::CalcSizeFromPage(const wxSize& sizePage) const
{
    const wxSize controller = GetControllerSize();
    wxSize size = sizePage;
    if (IsVertical()) {
        size.x = std::max(size.x, controller.x);
        size.y += controller.y + GetInternalBorder();
    } else {
        size.x += controller.x + GetInternalBorder();
        size.y = std::max(size.y, controller.y);
    }
    return size;
}

bool ROTreatmentBook::InsertPage(size_t n, wxWindow* page, const wxString& text, bool select, int imageId)
{
    if (!wxBookCtrlBase::InsertPage(n, page, text, select, imageId))
        return false;
    m_texts.insert(m_texts.begin() + static_cast<long>(n), text);
    // A page put in at or before the selected one moves it up by one: with page 1 selected,
    // inserting at 0 makes it 2, and the same page stays in view.
    if (m_selection != wxNOT_FOUND && static_cast<size_t>(m_selection) >= n) {
        ++m_selection;
        GetController()->ChangeValue(m_texts[static_cast<size_t>(m_selection)]);
    }
    // The first page of a book without a selection is selected even if the caller did not ask for
    // it.
    int target = wxNOT_FOUND;
    if (select)
        target = static_cast<int>(n);
    else if (m_selection == wxNOT_FOUND)
        target = 0;
    // The page is hidden until SetSelection brings it up, so two pages never show on top of each
    // other.
    if (target != m_selection)
        page->Hide();
    if (target != wxNOT_FOUND)
        SetSelection(static_cast<size_t>(target));
    DoInvalidateBestSize();
    return true;
}

// Takes the page out without destroying it, so the caller owns what is returned. With page 2
// selected, removing page 0 only renumbers the selection to 1; removing page 2 selects page 1. If
// page 0 is selected and removed, the page that moves into its place is selected.
wxWindow* ROTreatmentBook::DoRemovePage(size_t page)
{
    const size_t count = GetPageCount();
    wxWindow* removed = wxBookCtrlBase::DoRemovePage(page);
    if (!removed)
        return nullptr;
    m_texts.erase(m_texts.begin() + static_cast<long>(page));
    if (m_selection < static_cast<int>(page))
        return removed;
    int target = wxNOT_FOUND;
    if (count > 1)
        target = m_selection == 0 ? 0 : m_selection - 1;
    // The selection is cleared before the next SetSelection, which would otherwise take the old
    // index for a page still in the book and hide the wrong one.
    if (m_selection == static_cast<int>(page))
        m_selection = wxNOT_FOUND;
    else
        --m_selection;
    if (target != wxNOT_FOUND && target != m_selection)
        SetSelection(static_cast<size_t>(target));
    if (GetPageCount() == 0)
        GetController()->ChangeValue(wxEmptyString);
    return removed;
}

// Selection, title and texts are reset before the base class destroys the pages, so none of them
// refers to a page that is gone.
bool ROTreatmentBook::DeleteAllPages()
{
    m_selection = wxNOT_FOUND;
    GetController()->ChangeValue(wxEmptyString);
    m_texts.clear();
    return wxBookCtrlBase::DeleteAllPages();
}

void ROTreatmentBook::UpdateSelectedPage(size_t newSelection)
{
    m_selection = static_cast<int>(newSelection);
    // ChangeValue, unlike SetValue, sends no text event, so a change of page does not look like
    // typing.
    GetController()->ChangeValue(GetPageText(newSelection));
}

// The base class takes ownership of this event and deletes it. It carries the book's id so that
// handlers bound to that id receive it.
wxBookCtrlEvent* ROTreatmentBook::CreatePageChangingEvent() const
{
    return new ROTreatmentBookEvent(EVT_ROTREATMENTBOOK_PAGE_CHANGING, GetId());
}

// The base class reuses the changing event once the new page is selected; only its type is
// switched here.
void ROTreatmentBook::MakeChangedEvent(wxBookCtrlEvent& event)
{
    event.SetEventType(EVT_ROTREATMENTBOOK_PAGE_CHANGED);
}
