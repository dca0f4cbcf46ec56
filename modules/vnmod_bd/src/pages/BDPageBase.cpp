/*
 * Gives the design pages their common controls and keeps them in step with the project's details.
 * The Add methods create a control, tie it to a detail and record it in a member list; the unit,
 * language and transfer methods later walk these lists, so a control left out of them is not
 * refreshed. An accepted edit goes through OnFieldUpdate, and DoUpdateValues runs the design
 * calculation. Sub-panels are refreshed along with their page. The wrapper at the end holds one
 * page and forwards calls to it, doing nothing while it has none.
 */
#include "BDPageBase.h"

#include <vngui/Events.h>
#include <vngui/HandlerGuard.h>
#include <vngui/Validator.h>
#include <vngui/WhatIfDialog.h>
#include <vngui/WhatIfGridPairLoader.h>

#include <algorithm>
#include <cmath>

#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

namespace bd
{

namespace
{
// Shared by the number and integer fields that take input; read-only number fields get no flags,
// so their calculated values are not clamped.
constexpr int kInputFlags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;

// Vertical centring only where the sizer lays its items out side by side.
int Centred(wxSizer* sizer, int flags)
{
    // wxWidgets asserts on vertical centring inside a vertical box sizer, so the flag is removed
    // there. A static box sizer is a box sizer too and is covered by the cast; grids keep the
    // flag.
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (box && box->GetOrientation() == wxVERTICAL)
        flags &= ~wxALIGN_CENTER_VERTICAL;
    return flags;
}
} // namespace

BDPageBase::BDPageBase(BDProject* project, wxWindow* parent, long status, int group)
    : ModulePanelBase(project, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxPanelNameStr),
      m_bd(project), m_status(status), m_group(group)
{
}

// Creates the control, its validator and its transfer for one number, but does not place it in a
// sizer: AddNumber and AddCell do that. The limits are given in the detail's ISO unit, and
// DoUpdateUnits converts them for display.
BDPageBase::NumberField& BDPageBase::MakeField(wxWindow* parent, const wxString& detail, int step, int filter,
                                               int compartment, int component, bool input, int precision,
                                               double isoMin, double isoMax)
{
    // Water details are found by the liquid's number, which such fields pass as their step.
    const bool water = detail.StartsWith("liquid/") || detail.StartsWith("summary/");
    // For a liquid the filter, compartment and component are not used in the search.
    DetailData* d = water ? m_bd->FindLiquidDetail(detail, step)
                          : m_bd->FindDetail(detail, step, filter, compartment, component);
    if (!d)
    {
        // A detail the project lacks (an older project, a catalogue row missing): the field
        // stays empty and disabled, the page names what is missing and stays usable.
        m_missing.emplace_back("missing", detail.AfterFirst('/'), "double", "", "0", 0L, "0");
        // The substitute belongs to the page, so nothing of it reaches the project. Its address is
        // kept by the field and the transfer, so elements of m_missing must stay in place when
        // more are added.
        d = &m_missing.back();
        m_missingNames.push_back(detail);
    }
    m_numbers.emplace_back();
    // The validator, the transfer and the Enter handler keep pointers into this element. The
    // container must therefore not move its elements while further fields are added.
    NumberField& f = m_numbers.back();
    f.detail = d;
    f.name = detail;
    f.step = step;
    f.input = input;
    f.isoMin = isoMin;
    f.isoMax = isoMax;
    f.precision = precision;
    // The class name marks the substitute made above. Input is switched off for it before the
    // style, validator flags and transfer flags are chosen, so it is built like a read-only field.
    const bool missing = d->GetClass() == "missing";
    input = input && !missing;
    f.input = input;
    const long style = wxTE_RIGHT | (input ? wxTE_PROCESS_ENTER : wxTE_READONLY);
    f.control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)), style,
                               DoubleValidator(&f.value, Fixed, precision, input ? kInputFlags : 0, isoMin, isoMax,
                                               0.0));
    AddTransfer(TransferDetail(input ? TransferDetailBase::Input | TransferDetailBase::ReportChange : 0, &f.value,
                               f.control, d));
    // Named after the detail, so that a field can be found by what it holds.
    f.control->SetName(detail);
    if (missing)
        f.control->Enable(false);
    if (input)
    {
        // Enter first checks the typed text: what is no number or lies outside the field's
        // limits is refused the common way; a number within them goes on to the project.
        ConnectControlToStatusBar(f.control);
        f.control->SetBackgroundColour(wxColour(255, 248, 208));
        VtTextCtrl* control = f.control;
        NumberField* field = &f;
        f.control->Bind(wxEVT_TEXT_ENTER, [this, control, field](wxCommandEvent& event) {
            if (!AcceptTypedText(control))
                return;
            // The typed number is compared with the held value to within half a unit of the last
            // decimal shown. With precision 2 the tolerance is 0.005: a held 1.234 is shown as
            // 1.23, differs by 0.004 and counts as unchanged, while 1.24 differs by 0.006 and is
            // taken. The tiny factor absorbs floating-point error when the difference is exactly
            // half a unit.
            double number = 0.0;
            wxString text = control->GetValue();
            text.Trim().Trim(false);
            // ToCDouble expects a point as decimal separator, so "45,425" is read as 45.425
            // whatever the language.
            text.Replace(",", ".");
            // Enter on the value as shown changes nothing and starts no calculation.
            if (!text.empty() && text.ToCDouble(&number) &&
                std::abs(number - field->value) <= 0.5 * std::pow(10.0, -field->precision) * (1.0 + 1e-9))
                return;
            OnFieldUpdate(event);
        });
    }
    else
        f.control->SetBackgroundColour(vt_colours::ReadOnly());
    return f;
}

// Adds three items, label, field and unit, so a grid made for these rows needs three columns.
VtTextCtrl* BDPageBase::AddNumber(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                  int step, int filter, int compartment, int component, bool input, int precision,
                                  double isoMin, double isoMax)
{
    AddText(parent, grid, label);
    NumberField& f =
        MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax);
    grid->Add(f.control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    f.unit = AddUnitLabel(parent, grid, f.detail->GetUnit());
    return f.control;
}

// Adds the bare field without label or unit, for tables that carry those elsewhere. DoUpdateUnits
// still converts the limits of an input cell.
VtTextCtrl* BDPageBase::AddCell(wxWindow* parent, wxSizer* sizer, const wxString& detail, int step, int filter,
                                int compartment, int component, bool input, int precision, double isoMin,
                                double isoMax)
{
    NumberField& f =
        MakeField(parent, detail, step, filter, compartment, component, input, precision, isoMin, isoMax);
    sizer->Add(f.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    return f.control;
}

VtTextCtrl* BDPageBase::AddInteger(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                   int step, int filter, long minimum, long maximum)
{
    AddText(parent, grid, label);
    DetailData* d = m_bd->FindDetail(detail, step, filter);
    // The validator and the transfer keep this address, so elements of m_integers must not move
    // when another is added.
    m_integers.push_back(0);
    long* value = &m_integers.back();
    auto* control = new VtTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)),
                                   wxTE_RIGHT | (d ? wxTE_PROCESS_ENTER : wxTE_READONLY),
                                   IntegerValidator(value, Fixed, kInputFlags, minimum, maximum, 0));
    control->SetName(detail);
    grid->Add(control, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    // Fills the third cell, where AddNumber puts its unit, so that the next row starts in the
    // first column.
    grid->AddSpacer(1);
    // The transfer works through a pointer to long, so a detail of another type is treated like a
    // missing one. The return comes before the transfer and the Enter handler are set up.
    if (!d || d->GetType() != "long")
    {
        // Without its detail the row stays empty and disabled; the page names what is missing.
        control->Enable(false);
        m_missingNames.push_back(detail);
        return control;
    }
    control->SetBackgroundColour(wxColour(255, 248, 208));
    ConnectControlToStatusBar(control);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, value, control, d));
    control->Bind(wxEVT_TEXT_ENTER, [this, control, value](wxCommandEvent& event) {
        if (!AcceptTypedText(control))
            return;
        // Whole numbers are compared exactly, without the tolerance the decimal fields need.
        long number = 0;
        wxString text = control->GetValue();
        text.Trim().Trim(false);
        // Enter on the value as shown changes nothing and starts no calculation.
        if (!text.empty() && text.ToLong(&number) && number == *value)
            return;
        OnFieldUpdate(event);
    });
    return control;
}

InputCombinationUnitChoice* BDPageBase::AddValueWithUnitChoice(wxWindow* parent, wxSizer* grid, int id,
                                                               const wxString& label, const wxString& valueDetail,
                                                               const wxString& unitDetail, int step, int filter,
                                                               int compartment, int component,
                                                               const std::vector<wxString>& units)
{
    vtChoice::Entries entries;
    // A unit's key is its position in the list: two units get 0 and 1. Changing the order of the
    // list therefore changes what a key means.
    for (const wxString& unit : units)
        entries.emplace_back(static_cast<long>(entries.size()), unit);
    const wxSizerFlags flags = wxSizerFlags(0).Border(wxALL, 2).Align(wxALIGN_CENTER_VERTICAL);
    // Both details are taken by reference with no check for a missing one, so the caller has to
    // name details the project holds.
    m_unitChoices.push_back(std::make_unique<InputCombinationUnitChoice>(
        parent, id, label, entries, &m_bd->Detail(valueDetail, step, filter, compartment, component),
        &m_bd->Detail(unitDetail, step, filter, compartment, component), grid, 0.0, 0.0, 0, Significant, 4,
        FromDIP(wxSize(80, -1)), wxColour(255, 248, 208), 0, TransferDetailBase::Input | TransferDetailBase::ReportChange,
        wxString(), flags, wxSizerFlags(0).Border(wxALL, 3).Align(wxALIGN_CENTER_VERTICAL), flags));
    // The page owns the line through m_unitChoices; the pointer handed out is for use, not for
    // deletion.
    InputCombinationUnitChoice* line = m_unitChoices.back().get();
    line->GetField()->SetName(valueDetail);
    line->GetUnitChoice()->SetName(unitDetail);
    AddToDetailContainerWindows(line);
    AddLocalizeableCtrl(line);
    BindControlToOnFieldUpdate(line, vtCHANGE_EVENT);
    return line;
}

// The label starts empty. Its text comes from DoUpdateUnits, which translates the ISO unit
// recorded here into the display system.
wxStaticText* BDPageBase::AddUnitLabel(wxWindow* parent, wxSizer* sizer, const wxString& isoUnit)
{
    auto* unit = new wxStaticText(parent, wxID_STATIC, wxString());
    sizer->Add(unit, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    m_units.emplace_back(unit, isoUnit);
    return unit;
}

wxCheckBox* BDPageBase::AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                                 int step, int filter)
{
    DetailData* d = m_bd->FindDetail(detail, step, filter);
    if (!d)
    {
        // The box then works on a substitute kept by the page, which starts as false, and the name
        // goes to the message area.
        m_missing.emplace_back("missing", detail.AfterFirst('/'), "bool", "", "false", 0L, "false");
        d = &m_missing.back();
        m_missingNames.push_back(detail);
    }
    m_bools.emplace_back();
    // The generic validator and the transfer point at b.value, so this element too must keep its
    // address.
    BoolField& b = m_bools.back();
    b.detail = d;
    b.control = new wxCheckBox(parent, wxID_ANY, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 0,
                               wxGenericValidator(&b.value));
    m_labels.emplace_back(b.control, label);
    AddTransfer(TransferDetail(TransferDetailBase::Input | TransferDetailBase::ReportChange, &b.value, b.control, d));
    b.control->SetName(detail);
    BindControlToOnFieldUpdate(b.control, wxEVT_CHECKBOX);
    sizer->Add(b.control, 0, Centred(sizer, wxALL | wxALIGN_CENTER_VERTICAL), 3);
    return b.control;
}

wxChoice* BDPageBase::AddTextChoice(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& detail,
                                    int step, int filter, int compartment, int component,
                                    const std::vector<std::pair<wxString, wxString>>& entries)
{
    AddText(parent, grid, label);
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(110, -1)));
    choice->SetName(detail);
    for (const auto& [value, english] : entries)
        choice->Append(wxGetTranslation(english));
    grid->Add(choice, 0, Centred(grid, wxALL | wxALIGN_CENTER_VERTICAL), 2);
    grid->AddSpacer(1);
    // No transfer is registered for a text choice. The handler below writes the detail, and
    // ShowChoices reads it back.
    m_choices.push_back({choice, detail, step, filter, compartment, component, entries});
    choice->Bind(wxEVT_CHOICE, [this, choice](wxCommandEvent& event) {
        gui_utils::GuardHandler("BDPageBase::OnChoice", [&] {
            // The entries are looked up at the time of the event, since SetTextChoiceEntries may
            // have replaced them after the handler was bound. What is stored is the first part of
            // the entry, which does not depend on the language, and it is stored before
            // OnFieldUpdate runs.
            for (const TextChoice& c : m_choices)
                if (c.control == choice && choice->GetSelection() >= 0 &&
                    choice->GetSelection() < static_cast<int>(c.entries.size()))
                    if (DetailData* d = m_bd->FindDetail(c.detail, c.step, c.filter, c.compartment, c.component))
                    {
                        d->SetValue(c.entries[static_cast<std::size_t>(choice->GetSelection())].first);
                        d->SetChanged(true);
                    }
            OnFieldUpdate(event);
        });
    });
    return choice;
}

// Selects the entry whose stored value equals the detail. A missing detail or a value not in the
// list leaves the choice blank and the detail untouched. SetSelection sends no choice event, so
// showing a value does not start an update.
void BDPageBase::ShowChoices()
{
    for (const TextChoice& c : m_choices)
    {
        const DetailData* d = m_bd->FindDetail(c.detail, c.step, c.filter, c.compartment, c.component);
        const wxString value = d ? d->GetStringValue() : wxString();
        int selection = wxNOT_FOUND;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            if (c.entries[i].first == value)
                selection = static_cast<int>(i);
        c.control->SetSelection(selection);
    }
}

void BDPageBase::SetTextChoiceEntries(wxChoice* choice, const std::vector<std::pair<wxString, wxString>>& entries)
{
    for (TextChoice& c : m_choices)
        if (c.control == choice)
        {
            // The recorded entries and the control's items are replaced together, because the
            // handler uses the selected index to find the stored value. ShowChoices then restores
            // the selection that Clear removed.
            c.entries = entries;
            choice->Clear();
            for (const auto& [value, english] : entries)
                choice->Append(wxGetTranslation(english));
        }
    ShowChoices();
}

void BDPageBase::AddSubPanel(ModulePanelBase* panel)
{
    m_subPanels.push_back(panel);
    // One handler serves all sub-panels; binding it again for the next one would repeat the
    // refresh for a single change.
    if (m_subPanelEventBound)
        return;
    m_subPanelEventBound = true;
    // A sub-panel reports its edits to its parent, after it has recalculated the project.
    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("BDPageBase::OnSubPanelChange", [&] {
            // The design is not calculated again here; the page and its sub-panels just read the
            // new details, and the messages are sent anew.
            DoTransferDetailsToWindows();
            DoSendVisualizeMessageEvent();
        });
        event.Skip();
    });
}

// Takes the panel out of the list without destroying it. Call it before the panel's window goes
// away, since unit changes, localization and transfers call through these pointers. The event
// handler stays bound.
void BDPageBase::RemoveSubPanel(ModulePanelBase* panel)
{
    m_subPanels.erase(std::remove(m_subPanels.begin(), m_subPanels.end(), panel), m_subPanels.end());
}

wxStaticText* BDPageBase::AddText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags)
{
    auto* text = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(english));
    // The English text is kept as the key for DoLocalize. The wxID_STATIC identifier is what
    // WrapLabels looks for.
    m_labels.emplace_back(text, english);
    sizer->Add(text, 0, Centred(sizer, wxALL | flags), 3);
    return text;
}

void BDPageBase::WrapLabels(wxSizer* grid, int width)
{
    // The grid and width are remembered once, so that DoLocalize can wrap the new texts as well.
    // The grid must therefore live as long as the page is localized.
    if (std::find(m_wrapped.begin(), m_wrapped.end(), std::make_pair(grid, width)) == m_wrapped.end())
        m_wrapped.emplace_back(grid, width);
    for (wxSizerItem* item : grid->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(item->GetWindow()))
            if (label->GetId() == wxID_STATIC && label->GetBestSize().x > FromDIP(width))
                label->Wrap(FromDIP(width));
}

wxFlexGridSizer* BDPageBase::NewGrid(int columns)
{
    // The arguments after the columns are the gaps: 2 pixels between rows and 6 between columns.
    auto* grid = new wxFlexGridSizer(columns, 2, 6);
    return grid;
}

wxStaticBoxSizer* BDPageBase::NewBox(wxWindow* parent, const wxString& english)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxGetTranslation(english));
    m_boxes.emplace_back(box->GetStaticBox(), english);
    return box;
}

// Optional: a page without this area still sends its messages, but does not list the missing
// details itself.
void BDPageBase::AddMessageArea(wxWindow* parent, wxSizer* sizer)
{
    m_messages = new wxStaticText(parent, wxID_ANY, wxString());
    m_messages->SetForegroundColour(wxColour(160, 32, 0));
    sizer->Add(m_messages, 0, wxALL | wxEXPAND, 6);
}

VtTextCtrl* BDPageBase::FindField(const wxString& detail, int step) const
{
    // A negative step matches any step, and the first field added wins. Integer fields, checks and
    // choices are not searched.
    for (const NumberField& f : m_numbers)
        if (f.name == detail && (step < 0 || f.step == step))
            return f.control;
    return nullptr;
}

wxString BDPageBase::GetMessageText() const
{
    return m_messages ? m_messages->GetLabel() : wxString();
}

void BDPageBase::TakeOfferedChemical(const wxString& key, const std::vector<std::string>& offered)
{
    DetailData* d = m_bd->FindDetail(key, 1);
    // A stored chemical that is still offered is kept, and an empty offer changes nothing.
    // Otherwise the first one offered is taken: a stored A with B and C on offer becomes B. The
    // design is not calculated here.
    if (!d || offered.empty() ||
        std::find(offered.begin(), offered.end(), d->GetStringValue().utf8_string()) != offered.end())
        return;
    d->SetValue(wxString::FromUTF8(offered.front()));
    d->SetChanged(true);
}

// A standard exception from the calculation is reported and turned into false, so the page stays
// open with whatever details the run left.
bool BDPageBase::Recalculate()
{
    try
    {
        m_bd->CalculateDesign();
        return true;
    }
    catch (const std::exception& e)
    {
        gui_utils::ReportHandlerError("Calculation", wxString::FromUTF8(e.what()));
        return false;
    }
}

// Shows the details as they stand, without a calculation.
void BDPageBase::Refresh()
{
    DoTransferDetailsToWindows();
}

void BDPageBase::DoResetProjectStatus()
{
    m_bd->SetStatus(m_status);
}

void BDPageBase::DoResetMessages()
{
    // The design resets its own messages on every run.
}

void BDPageBase::DoUpdateValues()
{
    Recalculate();
}

void BDPageBase::DoUpdateUnits()
{
    for (ModulePanelBase* sub : m_subPanels)
        sub->UpdateUnits(false);
    const std::string system = GetCurrentDisplayUnitSystem();
    for (auto& [label, unit] : m_units)
    {
        // An empty unit or a dash means a number without dimension and shows nothing; a percentage
        // is the same in every system and skips the lookup.
        if (unit.empty() || unit == "-")
            label->SetLabel(wxString());
        else if (unit == "%")
            label->SetLabel("[%]");
        else
            label->SetLabel("[" + wxString::FromUTF8(UnitSystemManager::GetUnit(unit.utf8_string(), system, false)) +
                            "]");
    }
    for (NumberField& f : m_numbers)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(f.control->GetValidator());
        if (!validator || !f.input)
            continue;
        const std::string unit = f.detail->GetUnit().utf8_string();
        // The limits are converted from the stored ISO values each time, not from those last
        // shown, so switching systems back and forth adds no rounding error.
        validator->SetMinValue(UnitSystemManager::FromISO(unit, system, f.isoMin));
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, f.isoMax));
    }
}

void BDPageBase::DoLocalize()
{
    for (ModulePanelBase* sub : m_subPanels)
        sub->Localize(std::string());
    // Setting the whole text again also removes the line breaks of an earlier wrapping, so this
    // has to come before WrapLabels.
    for (auto& [window, english] : m_labels)
        window->SetLabel(wxGetTranslation(english));
    for (auto& [box, english] : m_boxes)
        box->SetLabel(wxGetTranslation(english));
    // The loop runs over a copy because WrapLabels can append to m_wrapped, which would invalidate
    // the iteration.
    for (const auto& [grid, width] : std::vector<std::pair<wxSizer*, int>>(m_wrapped))
        WrapLabels(grid, width);
    for (TextChoice& c : m_choices)
        for (std::size_t i = 0; i < c.entries.size() && i < c.control->GetCount(); ++i)
            c.control->SetString(static_cast<unsigned>(i), wxGetTranslation(c.entries[i].second));
    DoUpdateUnits();
    // The numbers are shown again in the new language's format at once: a field still showing
    // "45,425" would otherwise be read back as 45425 by the next transfer.
    DoTransferDetailsToWindows();
    DoSendVisualizeMessageEvent();
}

void BDPageBase::DoConnectVtTextCtrlsToStatusbar()
{
    for (NumberField& f : m_numbers)
        if (f.input)
            ConnectControlToStatusBar(f.control);
}

void BDPageBase::DoSendVisualizeMessageEvent()
{
    // The texts are gathered in the order of ShownGroups and sent even when there are none, so
    // that messages no longer active can disappear.
    std::vector<std::string> texts;
    for (int group : ShownGroups())
        for (const std::string& t : m_bd->GetActiveMessagesFromGroup(group))
            texts.push_back(t);
    SendVisualizeMessageEvent(texts);
    if (!m_messages)
        return;
    // The window's message list shows the catalogue's messages; the page adds what only this
    // calculation can say.
    wxString shown;
    for (const wxString& name : m_missingNames)
        shown += wxString::Format(wxGetTranslation("The project has no value %s; its field stays empty."), name) + "\n";
    // Removes the line break after the last name, so that the comparison and the label hold the
    // bare text.
    shown.Trim();
    // The page is laid out again just when the text differs, since this runs after every sub-panel
    // change and localization.
    if (m_messages->GetLabel() != shown)
    {
        m_messages->SetLabel(shown);
        Layout();
    }
}

void BDPageBase::DoTransferDetailsToWindows()
{
    // The base class handles the registered transfers; the text choices and sub-panels are outside
    // them and follow here.
    ModulePanelBase::DoTransferDetailsToWindows();
    ShowChoices();
    for (ModulePanelBase* sub : m_subPanels)
        sub->TransferDetailsToWindow();
}

// ---- wrapper --------------------------------------------------------------------------------

BDPageWrapper::BDPageWrapper(wxWindow* parent) : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
{
}

void BDPageWrapper::SetPage(ModulePanelBase* page)
{
    // The page has to be a child of this wrapper, as a sizer manages children of its window. Until
    // this call the other methods have nothing to forward to.
    m_page = page;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(page, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // The page scrolls inside the area it is given rather than forcing its full size on it.
    page->SetMinSize(FromDIP(wxSize(200, 150)));
    Layout();
}

void BDPageWrapper::UpdateUnits(bool showValues)
{
    if (m_page)
        gui_utils::GuardHandler("BDPageWrapper::UpdateUnits", [&] { m_page->UpdateUnits(showValues); });
}

void BDPageWrapper::Localize()
{
    if (m_page)
        gui_utils::GuardHandler("BDPageWrapper::Localize", [&] { m_page->Localize(std::string()); });
}

void BDPageWrapper::TransferDetailsToWindow()
{
    if (m_page)
        m_page->TransferDetailsToWindow();
}

void BDPageWrapper::SetStatusBar(wxStatusBar* statusBar)
{
    if (m_page)
        m_page->SetStatusBar(statusBar);
}

void BDPageWrapper::ShowWhatIf()
{
    // The dialog needs all three: the page for its project, the table to load, and the help
    // object, which is dereferenced below.
    if (!m_page || !m_whatIfTable || !m_help)
        return;
    gui_utils::GuardHandler("ShowWhatIf", [&] {
        Project* project = m_page->GetProject();
        const WhatIfGridPairLoader::WifTable table = WhatIfGridPairLoader::GetTable(project, m_whatIfTable, {});
        WhatIfDialog dialog(table, project, this, wxID_ANY, wxGetTranslation("What if"), *m_help);
        gui_utils::ShowModal(dialog);
    });
    // Whatever the user applied in the dialog is in the details already.
    m_page->TransferDetailsToWindow();
}

bool BDPageWrapper::Validate()
{
    // A wrapper without a page counts as valid, so it does not hold up leaving it.
    return !m_page || m_page->Validate();
}

} // namespace bd
