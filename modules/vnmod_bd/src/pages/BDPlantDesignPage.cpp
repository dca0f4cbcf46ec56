// The plant design page of the basic design: the resin, the plant and filter dimensioning, and
// the regeneration dilutions, the conditioning and the backwash beside them.
#include "BDSubPanels.h"
#include "BDChemicalRinsePanelFactory.h"
#include "DilutionNotebook.h"

#include <vngui/controls/FieldText.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/detail/DetailEditor.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/detail/InputCombinationUnitChoice.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ProductInformation.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/detail/TransferDetail.h>

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/aui/tabart.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>

#include <vncommon/messages/BDMessages.h>

#include <wx/wupdlock.h>

#include <algorithm>
#include <initializer_list>

namespace bd
{

namespace
{

const std::vector<std::pair<wxString, wxString>> kDesignModes = {
    {"CALC_BY_FLOWRATE_BV", wxTRANSLATE("Specific flow rate")}, {"CALC_BY_LZ", wxTRANSLATE("Cycle time")}};
const std::vector<std::pair<wxString, wxString>> kCapacityUnits = {
    {"eq/l", "eq/l"}, {"g/l", "g/l"}, {"mg/l", "mg/l"}};
const vtChoice::Entries kDirections = {{0, wxTRANSLATE("Down")}, {1, wxTRANSLATE("Up")}};
const vtChoice::Entries kInertChoices = {{0, wxTRANSLATE("No")}, {1, wxTRANSLATE("Yes")}};
// Labels wider than this (device-independent pixels) break onto lines, so that the page fits
// beside the project tree.
constexpr int kLabelWrap = 160;

// A picture of the graphics archive, or the toolkit's stock picture when the archive has none.
wxBitmap Icon(const wxString& path, const wxArtID& stock)
{
    wxBitmap bitmap = ImageLoader::LoadBitmapResource(path);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(stock, wxART_BUTTON, wxSize(16, 16));
    return bitmap;
}

// The edit button is marked while the resin's material data are the user's own.
wxBitmap EditBitmap(bool edited)
{
    if (!edited)
        return Icon("/icons/i16/gtk-edit.png", wxART_EDIT);
    wxBitmap bitmap = ImageLoader::LoadBitmapResource("/icons/i16/gtk-edit-mark.png");
    if (bitmap.IsOk())
        return bitmap;
    // Without the archive's marked picture: the stock one with a small orange corner.
    wxImage image = Icon("/icons/i16/gtk-edit.png", wxART_EDIT).ConvertToImage();
    if (!image.HasAlpha())
        image.InitAlpha();
    for (int x = image.GetWidth() - 6; x < image.GetWidth(); ++x)
        for (int y = image.GetHeight() - 6; y < image.GetHeight(); ++y)
            if (x >= 0 && y >= 0)
            {
                image.SetRGB(x, y, 230, 120, 0);
                image.SetAlpha(x, y, 255);
            }
    return wxBitmap(image);
}

// The plant page's fields give no help on the status bar, and its choices are narrow. Its inputs
// are held to 0 and above only: no ceiling of the page's own refuses a large plant.
const DetailPageModule& PlantDesignPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m = BDLabelledPageModule();
        m.style.fieldHelpOnStatusBar = false;
        m.style.choiceWidth = 80;
        m.style.openEndedMaximum = true;
        return m;
    }();
    return module;
}

class PlantDesignPage : public DetailPage
{
public:
    PlantDesignPage(BDProject* project, wxWindow* parent)
        : DetailPage(project, parent, 2, PlantDesignPageModule(), BD_MSGGROUP_PLANT_DESIGN, kBDEditPageSize,
                     kBDEditPageStyle)
    {
        SetName(wxString()); // the page's window has no name
        ProjectAs<BDProject>()->AllocateArrangement();
        Create();
    }

protected:
    void DoCreateControls() override
    {
        const bool full = ProjectAs<BDProject>()->IsFullInputMode();
        auto* top = new wxBoxSizer(wxVERTICAL);

        wxStaticBoxSizer* resin = NewBox(this, wxTRANSLATE("Resin/Adsorber selection"));
        auto* r = new wxFlexGridSizer(0, 3, 5, 0);
        // The grid's first row is empty.
        for (int i = 0; i < 3; ++i)
            r->Add(4, 4, layout::FlagsCentreLRBStretch());
        // The resin: picked from the catalogue's list, or a name of the user's own once the
        // material data were edited.
        // Its own label, which translates itself and keeps its ":" (the text stands alone in its
        // cell, at the right and centred on the combo).
        auto* resinLabel = new VtStaticText(this, wxID_STATIC, wxTRANSLATE("Resin/Adsorber"), wxDefaultPosition,
                                            wxDefaultSize, wxALIGN_RIGHT, wxStaticTextNameStr, ":", wxString());
        AddLocalizeableCtrl(resinLabel);
        r->Add(resinLabel, layout::FlagsRightLB());
        // Wide enough for the catalogue's longest name (the toolkit's default width cuts it).
        m_resin = new vtAutoComboBox({}, this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(200, -1)));
        m_resin->SetName("compcomp/resin.name");
        m_resin->SetBackgroundColour(wxColour(255, 248, 208));
        r->Add(m_resin, layout::FlagsCentreLRB());
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        // The edit button shows by itself whether the resin's material data are the user's own.
        m_edit = new TwoStateBitmapButton(this, 6007, Find("compcomp/edited", 1, 1, 1, 1),
                                          {EditBitmap(true), EditBitmap(false)});
        m_edit->UpdateBitmap();
        m_edit->SetName("edit material parameters");
        m_edit->SetToolTip(wxGetTranslation("Edit material parameters"));
        AddToDetailContainerWindows(m_edit);
        buttons->Add(m_edit, 0, wxALL, 3);
        // The tip names the product tool as it is called in every language.
        m_info = new VtBitmapButton(this, 6011, Icon("/icons/i16/info.png", wxART_INFORMATION), nullptr,
                                    wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                    "product information");
        m_info->SetToolTip("Show product information in Prodivo");
        buttons->Add(m_info, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 3);
        r->Add(buttons, 0, 0, 0);
        // The operating capacity in the unit chosen beside it (which the feed input mode offers).
        std::vector<wxString> units;
        for (const auto& [unit, english] : CapacityUnits())
            units.push_back(unit);
        InputCombinationUnitChoice* capacity = AddValueWithUnitChoice(
            this, r, 6009, wxTRANSLATE("Operating capacity"), "compcomp/nk", "compcomp/nk.unit", 1, 1, 1, 1, units);
        PlaceCapacityRow(r, capacity);
        resin->Add(r, 0, wxALL, 3);
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        // The resin across the page; below it the filter on the left and its treatment beside it.
        top->Add(resin, 0, wxALL | wxEXPAND, 5);
        wxStaticBoxSizer* plant = NewBox(this, wxTRANSLATE("Plant and filter dimensioning"));
        auto* g = new wxFlexGridSizer(0, 4, 5, 0);
        // Labels wider than 160 pixels break onto lines, so that the page fits beside the tree
        // (WrapLabels once the rows stand); the long ones are made so.
        WrapLabelsOfRows(g, kLabelWrap);
        // Which of specific flow rate and cycle time is given: a button beside each, whose pick
        // makes its fields editable and waits for the next entry to calculate.
        m_mode = std::make_unique<VtRadioButtonGroupT<wxString>>(ProjectAs<BDProject>()->FindDetail("project/plant.design.inputmode"));
        m_mode->AddButtons({{wxString(), kDesignModes[0].first, this, nullptr, wxSizerFlags(), 6008},
                            {wxString(), kDesignModes[1].first, this, nullptr, wxSizerFlags(), 6008}});
        for (auto* button : m_mode->GetButtons())
        {
            button->SetName(button->GetButtonValue());
            // Runs before the button stores its value: the fields follow once it has.
            button->Bind(wxEVT_RADIOBUTTON, &PlantDesignPage::OnInputModeSelected, this);
        }
        AddToDetailContainerWindows(m_mode.get());
        const auto radio = [&](std::size_t i) {
            g->Add(m_mode->GetButtons()[i], 0, wxALIGN_RIGHT, 0);
        };
        // The value fields of the numeric rows, placed as the shared value lines place theirs once
        // the grid stands.
        std::vector<wxWindow*> lines;
        // The rows' number formats: significant digits unless fixed decimals are said. Inputs
        // are held to 0 and above only. A row that is to stand disabled is made so, and shows its
        // disabled look at once.
        const auto number = [&](const char* label, const char* detail, int step, int filter, int compartment,
                                int component, bool input, int precision, VtTextCtrlFormat format = Significant,
                                int id = wxID_ANY, bool enabled = true) {
            VtTextCtrl* field = AddNumber(this, g, wxTRANSLATE(label), detail, step, filter, compartment, component,
                                          input, precision, 0.0, 1e9, -1, format, id, enabled);
            lines.push_back(field);
            return field;
        };
        // The grid's spacers: 4 x 4 pixels, each filling its cell.
        const auto spacer = [&] { g->Add(4, 4, layout::FlagsCentreLRBStretch()); };
        // The grid's first row is empty.
        for (int i = 0; i < 4; ++i)
            spacer();
        spacer();
        number("Flow rate", "project/qbrutto", -1, -1, -1, -1, true, 6, Significant, 6001);
        radio(0);
        number("Specific flow rate", "project/qbrutto.bv", -1, -1, -1, -1, true, 3, Significant, 6002);
        radio(1);
        number("Cycle time", "project/lz", -1, -1, -1, -1, true, 2, Fixed, 6003);
        spacer();
        number("Cycle time", "project/lz.days", -1, -1, -1, -1, true, 2, Fixed, 6010);
        spacer();
        HoldLargeFigure(number("Throughput per cycle", "project/wbrutto", -1, -1, -1, -1, false, 2, Fixed, 6006));
        spacer();
        number("Throughput per cycle", "project/wbrutto.bv", -1, -1, -1, -1, false, 2, Fixed);
        spacer();
        m_direction = AddChoiceRow(g, wxTRANSLATE("Flow direction (Operation)"), kDirections, "filter/flow.direction");
        // An inert layer or none.
        spacer();
        m_inert = AddChoiceRow(g, wxTRANSLATE("Inert resin"), kInertChoices, "filter/use.inert");
        if (full)
        {
            spacer();
            // The effluent counts only where the feed composition gives one.
            const bool effluent = ProjectAs<BDProject>()->GetBool("feedcomposition/use.effluent.input");
            number("Avg. effluent concentration", "feedcomposition/conc.effluent.meql", -1, -1, -1, -1, false, 5,
                   Significant, wxID_ANY, effluent);
            spacer();
            number("Avg. effluent concentration", "feedcomposition/conc.effluent.mgl", -1, -1, -1, -1, false, 5,
                   Significant, wxID_ANY, effluent);
            spacer();
            number("Load per cycle", "compcomp/il", 1, 1, 1, 1, false, 6);
        }
        spacer();
        HoldLargeFigure(number("Load per cycle", "compcomp/ilg", 1, 1, 1, 1, false, 2, Fixed));
        spacer();
        number("Contact time", "filter/contact.time", 1, 1, -1, -1, false, 2, Fixed);
        // An empty row above each heading.
        for (int i = 0; i < 4; ++i)
            spacer();
        spacer();
        AddHeading(g, wxTRANSLATE("Filter"));
        spacer();
        number("Inner filter diameter", "filter/d", 1, 1, -1, -1, true, 6);
        spacer();
        lines.push_back(AddInteger(this, g, wxTRANSLATE("Compartments per filter"), "filter/compartment.count", 1, 1, 1,
                   BDProject::kMaxCompartments));
        // The count's line ends in a unit label as every line does, an empty one, where the
        // shared count row leaves an empty cell.
        if (g->GetItemCount() > 0 && g->GetItem(g->GetItemCount() - 1)->IsSpacer())
        {
            g->Remove(static_cast<int>(g->GetItemCount() - 1));
            AddUnitLabel(this, g, wxString());
        }
        spacer();
        number("Resin/Adsorber volume", "filter/vol.resin", 1, 1, -1, -1, false, 5);
        spacer();
        number("Filter area", "filter/fa", 1, 1, -1, -1, false, 3);
        spacer();
        number("Minimum cylindrical filter height", "filter/h.cyl", 1, 1, -1, -1, false, 5);
        spacer();
        number("Pressure loss", "filter/dp", 1, 1, -1, -1, false, 3);
        spacer();
        number("Cross flow velocity", "filter/v", 1, 1, -1, -1, false, 3);
        for (int i = 0; i < 4; ++i)
            spacer();
        spacer();
        AddHeading(g, wxTRANSLATE("Filter compartment"));
        spacer();
        number("Resin/Adsorber volume per compartment", "compartment/vol.resin", 1, 1, 1, -1, false, 5);
        spacer();
        number("Freeboard ratio", "compartment/h.fb.ratio.in", 1, 1, 1, -1, true, 6);
        spacer();
        number("Freeboard ratio (after rounding)", "compartment/h.fb.ratio", 1, 1, 1, -1, false, 3);
        spacer();
        number("Freeboard (after rounding)", "compartment/h.fb", 1, 1, 1, -1, false, 4);
        spacer();
        number("Bed depth (as delivered)", "compcomp/sh.deliver", 1, 1, 1, 1, false, 5);
        spacer();
        // The inert rows are made as the inert choice stands; the page's state update follows
        // every change of it.
        const bool inert = ProjectAs<BDProject>()->GetBool("filter/use.inert", 1, 1);
        m_inertVolume = number("Resin volume (inert)", "compartment/vol.inert", 1, 1, 1, -1, true, 6, Significant,
                               wxID_ANY, inert);
        spacer();
        m_inertDepth = number("Bed depth (inert)", "compartment/sh.inert", 1, 1, 1, -1, false, 5, Significant,
                              wxID_ANY, inert);
        WrapLabels(g, kLabelWrap);
        for (wxWindow* field : lines)
            PlaceAsValueLine(g, field);
        plant->Add(g, 0, wxALL, 3);
        columns->Add(plant, 0, 0, 0);

        auto* right = new wxBoxSizer(wxVERTICAL);
        // The two switches stand 5 pixels from everything around them.
        const auto placeSwitch = [right](wxWindow* box) { layout::Place(right, box, wxSizerFlags(0).Border(wxALL, 5)); };
        placeSwitch(AddStepCheck(this, right, wxTRANSLATE("Use regeneration"), "step/use.regeneration", 1, 6004));
        m_dilutions = new DilutionNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
        m_dilutions->SetName("dilutions");
        // Disabled, when regeneration is not used, before its tabs are made: the tabs and their
        // lines then take their disabled look once.
        m_dilutions->Enable(ProjectAs<BDProject>()->IsRegenerationUsed());
        LayOutDilutionsOnNewSizesOnly();
        const long count = ProjectAs<BDProject>()->GetDilutionCount();
        // At most three dilution tabs: a stored count above three opens as three.
        for (int n = 1; n <= count && n <= 3; ++n)
            AddDilutionPage(n);
        right->Add(m_dilutions, 0, wxLEFT | wxEXPAND, 5);

        // Conditioning is offered for a feed of ions only.
        if (!full)
            ProjectAs<BDProject>()->Detail("step/use.conditioning", 1).SetValue(false);
        wxCheckBox* useConditioning =
            AddStepCheck(this, right, wxTRANSLATE("Use conditioning"), "step/use.conditioning", 1, 6005);
        useConditioning->Enable(full);
        placeSwitch(useConditioning);
        // Made disabled when it is to stand so: its lines then take their look once.
        const bool conditioning = ProjectAs<BDProject>()->GetBool("step/use.conditioning", 1);
        m_conditioning = BDChemicalRinsePanelFactory::MakePanel(BDChemicalRinsePanelFactory::RINSE_CONDITIONING, 1,
                                                                ProjectAs<BDProject>(), this, conditioning);
        m_conditioning->Enable(conditioning);
        AddSubPanel(m_conditioning);
        right->Add(m_conditioning, 0, wxLEFT | wxEXPAND, 5);

        m_backwash = new BDBackwashPanel(ProjectAs<BDProject>(), this, wxID_ANY, wxTRANSLATE("Backwash parameters"),
                                         wxTRANSLATE("Temperature (Backwash)"), "step/bw.temp");
        m_backwash->Enable(ProjectAs<BDProject>()->GetBool("step/use.backwash", 1));
        AddSubPanel(m_backwash);
        right->Add(m_backwash, 0, wxLEFT | wxEXPAND, 5);
        columns->Add(right, 0, wxALL | wxEXPAND, 5);
        top->Add(columns, 1, wxALL | wxEXPAND, 5);
        SetSizer(top);
        CalculateDesign();
    }

    void DoPrepare() override
    {
        m_resin->Set(ResinEntries());
        SelectResin(true);
        UpdateControlStates();
        // The page opens on a design of what it shows.
        CalculateDesign();
    }

    std::vector<std::pair<wxString, wxString>> CapacityUnits() const
    {
        const wxString mode = ProjectAs<BDProject>()->GetText("project/feed.input.mode");
        if (mode == "INPUT_FULL")
            return kCapacityUnits;
        if (mode == "INPUT_ORGANICS")
            return {{"g/l", "g/l"}, {"mg/l", "mg/l"}};
        return {};
    }

    vtAutoComboBox::Entries ResinEntries() const
    {
        vtAutoComboBox::Entries entries;
        for (const std::string& name : ProjectAs<BDProject>()->GetResinNames())
            entries.emplace_back(wxString::FromUTF8(name), wxString::FromUTF8(name));
        return entries;
    }

    // Shows the project's resin: an edited name as the box's own text, a catalogue resin as its
    // entry. A project without a resin takes the first one of the list (`pick`: on opening).
    void SelectResin(bool pick)
    {
        const wxString name = ProjectAs<BDProject>()->GetText("compcomp/resin.name", 1, 1, 1, 1);
        if (name.empty())
        {
            if (pick && m_resin->GetCount() > 0)
                m_resin->SelectWithEvent(0);
            return;
        }
        if (ProjectAs<BDProject>()->GetBool("compcomp/edited", 1, 1, 1, 1))
        {
            m_resin->SetSelection(wxNOT_FOUND);
            m_resin->ChangeValue(name);
            return;
        }
        const int index = m_resin->FindString(name, true);
        if (index != wxNOT_FOUND)
            m_resin->SetSelection(index);
    }

    // Every compartment takes the picked resin with its catalogue data.
    void OnResinSelected(wxCommandEvent& event)
    {
        const wxString name = m_resin->GetStringSelection();
        if (name.empty())
            return;
        const int count = ProjectAs<BDProject>()->GetCompartmentCount();
        for (int c = 1; c <= count && c <= BDProject::kMaxCompartments; ++c)
            if (ProjectAs<BDProject>()->FindDetail("compcomp/resin.name", 1, 1, c, 1))
            {
                ProjectAs<BDProject>()->Detail("compcomp/resin.name", 1, 1, c, 1).SetValue(name);
                ProjectAs<BDProject>()->Detail("compcomp/edited", 1, 1, c, 1).SetValue(false);
            }
        OnFieldUpdate(event);
    }

    // Every compartment holds the resin the page shows: the list's pick with its catalogue data,
    // or the resin whose name and pressure-drop coefficient the user edited, kept as edited (the
    // next pick from the list undoes it, not an entry elsewhere on the page).
    void HoldShownResinInEveryCompartment()
    {
        BDProject* project = ProjectAs<BDProject>();
        if (!project->FindDetail("compcomp/resin.name", 1, 1, 1, 1))
            return;
        const bool edited = project->GetBool("compcomp/edited", 1, 1, 1, 1);
        wxString name = edited ? wxString() : m_resin->GetStringSelection();
        if (name.empty())
            name = project->GetText("compcomp/resin.name", 1, 1, 1, 1);
        const double coefficient = project->GetDouble("compcomp/dp.coef", 1, 1, 1, 1);
        const int count = project->GetCompartmentCount();
        for (int c = 1; c <= count && c <= BDProject::kMaxCompartments; ++c)
        {
            if (!project->FindDetail("compcomp/resin.name", 1, 1, c, 1))
                continue;
            project->Detail("compcomp/resin.name", 1, 1, c, 1).SetValue(name);
            project->Detail("compcomp/edited", 1, 1, c, 1).SetValue(edited);
            if (edited)
                project->Detail("compcomp/dp.coef", 1, 1, c, 1).SetValue(coefficient);
        }
    }

    void OnDirectionSelected(wxCommandEvent& event)
    {
        DetailData& direction = ProjectAs<BDProject>()->Detail("filter/flow.direction", 1, 1);
        direction.SetValue(wxString(m_direction->GetSelection() != 0 ? "Up" : "Down"));
        direction.SetChanged(true);
        OnFieldUpdate(event);
    }

    void OnInertSelected(wxCommandEvent& event)
    {
        ProjectAs<BDProject>()->Detail("filter/use.inert", 1, 1).SetValue(m_inert->GetSelection() == 1);
        OnFieldUpdate(event);
    }

    // Inputs that depend on other inputs: which of specific flow rate and cycle time is given,
    // the inert layer, and the regeneration, conditioning and backwash panels.
    void UpdateControlStates()
    {
        wxWindowUpdateLocker freeze(this);
        UpdatePlantDesignInputMode();
        const bool inert = ProjectAs<BDProject>()->GetBool("filter/use.inert", 1, 1);
        m_inert->SetSelection(inert ? 1 : 0);
        m_inertVolume->Enable(inert);
        m_inertDepth->Enable(inert);
        m_dilutions->Enable(ProjectAs<BDProject>()->IsRegenerationUsed());
        m_conditioning->Enable(ProjectAs<BDProject>()->GetBool("step/use.conditioning", 1));
        m_backwash->Enable(ProjectAs<BDProject>()->GetBool("step/use.backwash", 1));
    }

    // The throughput and the load per cycle grow with the plant and show two decimals: their
    // fields hold eight digits before them. At 80 pixels the load of a small filter, "110467.74"
    // g, and its throughput in gallons, "410482.73", lost their last digit.
    static void HoldLargeFigure(VtTextCtrl* field) { field_text::HoldFigure(field, "12345678.12"); }

    // A numeric row as the shared value line lays one out: the label without a border, centred
    // vertically; the value against the right of its cell, 3 pixels from left, right and top; the
    // unit without a border, centred vertically.
    static void PlaceAsValueLine(wxSizer* grid, wxWindow* field)
    {
        if (!field)
            return;
        const wxSizerItemList& items = grid->GetChildren();
        for (auto it = items.begin(); it != items.end(); ++it)
        {
            if ((*it)->GetWindow() != field)
                continue;
            const wxSizerFlags centred = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL);
            if (it != items.begin())
                layout::Place(grid, (*std::prev(it))->GetWindow(), centred);
            layout::Place(grid, field, layout::FlagsRightLRT());
            if (std::next(it) != items.end())
                layout::Place(grid, (*std::next(it))->GetWindow(), centred);
            return;
        }
    }

    // The capacity row as the resin grid wants it: label and value against the right of their
    // cells, the unit choice beside them, each 3 pixels from left, right and top; the value field
    // 80 pixels wide.
    void PlaceCapacityRow(wxSizer* grid, InputCombinationUnitChoice* capacity)
    {
        wxWindow* field = capacity->GetField();
        field->SetMinSize(FromDIP(wxSize(80, -1)));
        field->SetSize(wxSize(field->GetMinSize().x, field->GetSize().y));
        wxWindow* label = nullptr;
        for (wxSizerItem* item : grid->GetChildren())
        {
            if (item->GetWindow() == field)
                break;
            label = item->GetWindow();
        }
        const auto place = [grid](wxWindow* window, const wxSizerFlags& flags) {
            if (wxSizerItem* item = window ? grid->GetItem(window) : nullptr)
            {
                item->SetFlag(flags.GetFlags());
                item->SetBorder(flags.GetBorderInPixels());
            }
        };
        place(label, layout::FlagsRightLRT());
        place(field, layout::FlagsRightLRT());
        place(capacity->GetUnitChoice(), layout::FlagsVCentreLRT());
    }

    // A choice row of the plant grid: the label, which translates itself with its ":", at the
    // right of its cell with 3 pixels all round; the choice, 80 pixels wide or as wide as its
    // longest entry, showing entry 0 until the project's value is shown, centred with 3 pixels
    // left, right and below; a spacer ends the row. The label breaks as the grid's labels do
    // (again after each translation pass, see DoUpdateUnits).
    vtChoice* AddChoiceRow(wxSizer* grid, const wxString& english, const vtChoice::Entries& entries,
                           const wxString& name)
    {
        auto* label = new VtStaticText(this, wxID_STATIC, english, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                       wxStaticTextNameStr, ":", wxString());
        AddLocalizeableCtrl(label);
        grid->Add(label, layout::FlagsRightAll());
        m_choiceLabels.push_back(label);
        auto* choice = new vtChoice(entries, this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(80, -1)));
        choice->SetName(name);
        choice->SetDefault(0);
        FitChoice(choice);
        AddLocalizeableCtrl(choice);
        grid->Add(choice, layout::FlagsCentreLRB());
        grid->Add(4, 4, layout::FlagsCentreLRBStretch());
        return choice;
    }

    // The translation pass shows the choice rows' labels whole again: they break again where they
    // are wider than the grid's labels may be.
    void WrapChoiceLabels()
    {
        for (wxStaticText* label : m_choiceLabels)
            if (label->GetBestSize().x > FromDIP(kLabelWrap))
                gui_utils::WrapLabel(label, FromDIP(kLabelWrap));
    }

    // A bold heading in the label column, a text of its own rather than a row label: no colon,
    // no window id of the labels, placed without flags or border.
    void AddHeading(wxSizer* grid, const wxString& english)
    {
        // Bold from the start: set once made, the font would have the page sized once more.
        auto* heading = new VtStaticText(VtStaticText::BoldFontOn(*this), this, wxID_ANY, english);
        AddLocalizeableCtrl(heading);
        grid->Add(heading, 0, 0, 0);
        grid->Add(4, 4);
        grid->Add(4, 4);
    }

    void UpdatePlantDesignInputMode()
    {
        const wxString mode = ProjectAs<BDProject>()->GetText("project/plant.design.inputmode");
        // A mode of neither kind leaves the three fields as they are.
        if (mode != "CALC_BY_LZ" && mode != "CALC_BY_FLOWRATE_BV")
            return;
        const bool byCycle = mode == "CALC_BY_LZ";
        const std::pair<const char*, bool> fields[] = {
            {"project/qbrutto.bv", !byCycle}, {"project/lz", byCycle}, {"project/lz.days", byCycle}};
        for (const auto& [name, editable] : fields)
            if (VtTextCtrl* field = FindField(name))
                SetFieldReadOnly(field, !editable);
    }

    void DoBindEvents() override
    {
        // Flow rate, specific flow rate and cycle time determine each other: the one entered last
        // is marked changed for the calculation, its partners are not. Bound after the field's own
        // Enter handler, so this runs first and the calculation sees the flags.
        const std::pair<const char*, void (PlantDesignPage::*)(wxCommandEvent&)> coupled[] = {
            {"project/qbrutto", &PlantDesignPage::OnFlowRateEnter},
            {"project/qbrutto.bv", &PlantDesignPage::OnSpecificFlowRateEnter},
            {"project/lz", &PlantDesignPage::OnCycleTimeEnter},
            {"project/lz.days", &PlantDesignPage::OnCycleTimeDaysEnter}};
        for (const auto& [name, handler] : coupled)
            if (VtTextCtrl* field = FindField(name))
                field->Bind(wxEVT_TEXT_ENTER, handler, this);
        Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
            gui_utils::GuardHandler("PlantDesignPage::OnResinSelected", [&] { OnResinSelected(event); });
        }, m_resin->GetId());
        m_direction->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
            gui_utils::GuardHandler("PlantDesignPage::OnDirectionSelected", [&] { OnDirectionSelected(event); });
        });
        m_inert->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
            gui_utils::GuardHandler("PlantDesignPage::OnInertSelected", [&] { OnInertSelected(event); });
        });
        m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("PlantDesignPage::OnEditMaterialParameters", [&] { OnEditMaterialParameters(); });
        });
        m_info->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("PlantDesignPage::OnShowProductInformation", [&] { OnShowProductInformation(); });
        });
        m_dilutions->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &PlantDesignPage::OnDilutionPageChanged, this);
        m_dilutions->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &PlantDesignPage::OnDilutionPageClose, this);
    }

    void DoUpdateValues() override
    {
        // A higher compartment count gets its compartments before the calculation.
        ProjectAs<BDProject>()->AllocateArrangement();
        HoldShownResinInEveryCompartment();
        // Conditioning is offered for a feed of ions only.
        if (!ProjectAs<BDProject>()->IsFullInputMode())
            ProjectAs<BDProject>()->Detail("step/use.conditioning", 1).SetValue(false);
        // Conditioning switched on designs with the conditioner its panel shows.
        if (m_conditioning && ProjectAs<BDProject>()->GetBool("step/use.conditioning", 1))
            m_conditioning->TakeShownChemical();
        // A design that cannot be calculated is said in the log, as on opening the page, not in
        // a box that takes the focus: the page shows its values as they are and takes the next
        // entry.
        CalculateDesign();
        UpdateControlStates();
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        // Any direction but "Down" is shown as up-flow.
        if (m_direction)
            m_direction->SetSelection(
                ProjectAs<BDProject>()->GetText("filter/flow.direction", 1, 1) == "Down" ? 0 : 1);
        if (m_resin)
            SelectResin(false);
        if (m_inert)
            UpdateControlStates();
    }

    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        WrapChoiceLabels();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        m_edit->SetToolTip(wxGetTranslation("Edit material parameters"));
        // The choices show their entries translated; a longer entry widens its choice.
        for (wxChoice* choice : {static_cast<wxChoice*>(m_direction), static_cast<wxChoice*>(m_inert)})
            FitChoice(choice);
        m_resin->Localize();
        SelectResin(false);
        FitDilutions();
        Layout();
        for (std::size_t i = 0; i < m_dilutionPages.size(); ++i)
            m_dilutions->SetPageText(m_dilutions->GetPageIndex(m_dilutionPages[i]), DilutionTitle(static_cast<int>(i + 1)));
    }

public:
    wxAuiNotebook* GetDilutionNotebook() const { return m_dilutions; }

private:
    void OnInputModeSelected(wxCommandEvent& event)
    {
        CallAfter([this] {
            gui_utils::GuardHandler("PlantDesignPage::OnInputModeSelected", [&] { UpdatePlantDesignInputMode(); });
        });
        event.Skip();
    }

    void OnFlowRateEnter(wxCommandEvent& event) { MarkEnteredLast(event, "project/qbrutto", {"project/qbrutto.bv", "project/lz"}); }
    void OnSpecificFlowRateEnter(wxCommandEvent& event)
    {
        MarkEnteredLast(event, "project/qbrutto.bv", {"project/qbrutto", "project/lz"});
    }
    void OnCycleTimeEnter(wxCommandEvent& event) { MarkEnteredLast(event, "project/lz", {"project/qbrutto.bv", "project/qbrutto"}); }
    void OnCycleTimeDaysEnter(wxCommandEvent& event)
    {
        MarkEnteredLast(event, "project/lz.days", {"project/lz", "project/qbrutto.bv", "project/qbrutto"});
    }

    // The coupled input entered in is marked changed, its partners not.
    void MarkEnteredLast(wxCommandEvent& event, const char* entered, std::initializer_list<const char*> partners)
    {
        // A read-only field's Enter changes nothing, so it marks nothing.
        const auto* field = dynamic_cast<const VtTextCtrl*>(event.GetEventObject());
        if (!field || field->IsEditable())
            gui_utils::GuardHandler("PlantDesignPage::OnCoupledEnter", [&] {
                if (DetailData* d = ProjectAs<BDProject>()->FindDetail(entered))
                    d->SetChanged(true);
                for (const char* partner : partners)
                    if (DetailData* d = ProjectAs<BDProject>()->FindDetail(partner))
                        d->SetChanged(false);
            });
        event.Skip();
    }

    // The resin's name and pressure-drop coefficient edited by hand for every compartment; the
    // resin then counts as edited until one is picked from the list again.
    void OnEditMaterialParameters()
    {
        // Copies named as the editor's rows are labelled.
        std::map<wxString, DetailData> details;
        for (const auto& [label, key] : {std::pair<const char*, const char*>{"Pressure drop coefficient", "compcomp/dp.coef"},
                                         {"Resin name", "compcomp/resin.name"}})
        {
            DetailData copy = ProjectAs<BDProject>()->Detail(key, 1, 1, 1, 1);
            copy.SetName(label);
            details.emplace(label, copy);
        }
        DetailEditor editor(details, ProjectAs<BDProject>()->GetUnitSystemDisplay(), this, wxID_ANY,
                            wxGetTranslation("Resin/Adsorber Editor"), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE);
        if (gui_utils::ShowModal(editor) != DetailEditor::Applied)
            return;
        const int count = ProjectAs<BDProject>()->GetCompartmentCount();
        for (int c = 1; c <= count && c <= BDProject::kMaxCompartments; ++c)
            if (ProjectAs<BDProject>()->FindDetail("compcomp/resin.name", 1, 1, c, 1))
            {
                ProjectAs<BDProject>()->Detail("compcomp/resin.name", 1, 1, c, 1).SetValue(details.at("Resin name").GetStringValue());
                ProjectAs<BDProject>()->Detail("compcomp/dp.coef", 1, 1, c, 1).SetValue(details.at("Pressure drop coefficient").GetDoubleValue());
                ProjectAs<BDProject>()->Detail("compcomp/edited", 1, 1, c, 1).SetValue(true);
            }
        SendChangeEvent();
        CalculateDesign();
        TransferDetailsToWindow();
        DoSendVisualizeMessageEvent();
    }

    // The selected resin in the product information, after the user agreed to leave for it.
    void OnShowProductInformation()
    {
        AskShowProductInProdivo(this, m_resin->GetStringSelection());
    }

    void AddDilutionPage(int n)
    {
        auto* page = new wxPanel(m_dilutions, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        const int kind = ProjectAs<BDProject>()->IsFullInputMode() ? BDChemicalRinsePanelFactory::RINSE_REGENERATION_FULL
                                                 : BDChemicalRinsePanelFactory::RINSE_REGENERATION_ORGANICS;
        BDChemicalRinsePanel* rinse = BDChemicalRinsePanelFactory::MakePanel(kind, n, ProjectAs<BDProject>(), page);
        m_rinsePanels.push_back(rinse);
        // An edit on the tab is an edit of this page as well: the page takes its own controls
        // into the project again and recalculates. Which update runs first depends on where the
        // edited control's change event is handled (a line's reaches the page first, the
        // regenerant choice's the rinse panel first); each calculates from the whole project, so
        // the design shown is the same either way.
        BindControlToOnFieldUpdate(static_cast<wxWindow*>(rinse), vtCHANGE_EVENT);
        AddSubPanel(rinse);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(rinse, 1, wxALL | wxEXPAND, 5);
        page->SetSizerAndFit(sizer);
        m_dilutionPages.push_back(page);
        m_dilutions->InsertPage(m_dilutionPages.size() - 1, page, DilutionTitle(n), true);
        FitDilutions();
        EnsureAddPageTab();
        // The project holds as many dilutions as the notebook shows.
        ProjectAs<BDProject>()->Detail("step/regen.dilution.count", 1).SetValue(static_cast<long>(m_dilutionPages.size()));
    }

    // The notebook takes the size its widest dilution needs and the width its tabs need, whichever
    // of them is the active one with its close button (again after a language switch): a strip
    // narrower than its tabs cuts the last dilution's title and hides the "+" tab. What a
    // dilution's contents need does not depend on where they stand, so the tabs are measured as
    // they are (each was laid out when its tab was fitted to it, and its rinse panel lays it out
    // again after a language switch).
    void FitDilutions()
    {
        wxSize size;
        for (wxWindow* page : m_dilutionPages)
            size.IncTo(page->GetSizer() ? page->GetSizer()->GetMinSize() : page->GetBestSize());
        // Room for the frame and the tab strip, as high as the strip really is (a taller strip
        // than 30 pixels leaves the page a scroll bar).
        size += wxSize(FromDIP(20), std::max(FromDIP(30), m_dilutions->GetTabCtrlHeight() + FromDIP(4)));
        if (wxAuiTabArt* art = m_dilutions->GetArtProvider())
        {
            wxClientDC dc(m_dilutions);
            int strip = art->GetIndentSize();
            int widest = 0;
            for (std::size_t i = 0; i <= m_dilutionPages.size(); ++i)
            {
                const bool add = i == m_dilutionPages.size();
                const wxString title = add ? wxString("+") : DilutionTitle(static_cast<int>(i + 1));
                int inactive = 0, active = 0;
                art->GetTabSize(dc, m_dilutions, title, wxBitmapBundle(), false, wxAUI_BUTTON_STATE_HIDDEN, &inactive);
                art->GetTabSize(dc, m_dilutions, title, wxBitmapBundle(), true,
                                add ? wxAUI_BUTTON_STATE_HIDDEN : wxAUI_BUTTON_STATE_NORMAL, &active);
                strip += inactive;
                widest = std::max(widest, active - inactive);
            }
            size.x = std::max(size.x, strip + widest + FromDIP(4));
        }
        m_dilutions->SetMinSize(size);
        if (HasItsSizer())
            m_dilutions->Layout();
    }

    // The page's sizer is set once all its controls are made. Until then a layout of the page
    // has nothing to place, and the notebook still has the toolkit's first size: the page's
    // first layout gives it its own, a size it has not had, at which it lays itself out.
    bool HasItsSizer() const { return GetSizer() != nullptr; }

    // The notebook's layout manager lays the tab strip out and paints it at once on every size
    // event, also on the many the page's own layouts send while it settles without changing the
    // notebook's size. A size it has laid out already is passed over: what the notebook shows
    // at a size changes only through its own calls (adding, closing, choosing, renaming a
    // tab), which lay it out and paint it themselves.
    void LayOutDilutionsOnNewSizesOnly()
    {
        // The manager is the notebook's first event handler, ahead of the notebook's own.
        auto& manager = const_cast<wxAuiManager&>(m_dilutions->GetAuiManager());
        manager.Bind(wxEVT_SIZE, [this, laidOut = wxSize()](wxSizeEvent& event) mutable {
            const wxSize now = m_dilutions->GetClientSize();
            if (now == laidOut)
                return;
            laidOut = now;
            event.Skip();
        });
    }

    static wxString DilutionTitle(int n) { return wxString::Format("%d. %s", n, wxGetTranslation("Dilution")); }

    bool IsAddPageTab(std::size_t index) const
    {
        return index < m_dilutions->GetPageCount() && m_dilutions->GetPageText(index) == "+";
    }

    void EnsureAddPageTab()
    {
        const std::size_t n = m_dilutions->GetPageCount();
        if (n == 0 || !IsAddPageTab(n - 1))
            m_dilutions->AddPage(new wxPanel(m_dilutions, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxBORDER_NONE),
                                 "+", false);
        if (HasItsSizer())
            Layout();
    }

    void OnDilutionPageChanged(wxAuiNotebookEvent& event)
    {
        gui_utils::GuardHandler("PlantDesignPage::OnDilutionPageChanged", [&] {
            static bool handling = false;
            if (handling)
                return;
            handling = true;
            const int index = event.GetSelection();
            if (index >= 0 && IsAddPageTab(static_cast<std::size_t>(index)))
            {
                if (m_dilutionPages.size() < 3)
                    AddDilutionPage(index + 1);
                m_dilutions->ChangeSelection(m_dilutionPages.size() - 1);
            }
            handling = false;
            for (BDChemicalRinsePanel* rinse : m_rinsePanels)
                rinse->TransferDetailsToWindow();
            SendChangeEvent();
        });
    }

    void OnDilutionPageClose(wxAuiNotebookEvent& event)
    {
        gui_utils::GuardHandler("PlantDesignPage::OnDilutionPageClose", [&] {
            const int index = event.GetSelection();
            const int pages = static_cast<int>(m_dilutions->GetPageCount());
            // Only the last dilution closes, never the first and never the "+" tab.
            if (index <= 0 || IsAddPageTab(static_cast<std::size_t>(index)) || index != pages - 2)
            {
                event.Veto();
                return;
            }
            m_dilutions->ChangeSelection(static_cast<std::size_t>(index - 1));
            RemoveSubPanel(m_rinsePanels[static_cast<std::size_t>(index)]);
            m_rinsePanels.erase(m_rinsePanels.begin() + index);
            m_dilutionPages.erase(m_dilutionPages.begin() + index);
            // The remaining tabs are numbered again, titled as when they were added (in the
            // user's language: an English title would stand on a German page).
            for (std::size_t i = 0; i < m_dilutionPages.size(); ++i)
                m_dilutions->SetPageText(m_dilutions->GetPageIndex(m_dilutionPages[i]),
                                         DilutionTitle(static_cast<int>(i + 1)));
            EnsureAddPageTab();
            ProjectAs<BDProject>()->Detail("step/regen.dilution.count", 1).SetValue(static_cast<long>(m_dilutionPages.size()));
        });
    }

    wxAuiNotebook* m_dilutions = nullptr;
    std::vector<wxWindow*> m_dilutionPages;
    std::vector<BDChemicalRinsePanel*> m_rinsePanels;
    BDChemicalRinsePanel* m_conditioning = nullptr;
    BDBackwashPanel* m_backwash = nullptr;
    vtAutoComboBox* m_resin = nullptr;
    TwoStateBitmapButton* m_edit = nullptr;
    VtBitmapButton* m_info = nullptr;
    vtChoice* m_inert = nullptr;
    vtChoice* m_direction = nullptr;
    std::vector<wxStaticText*> m_choiceLabels;
    VtTextCtrl* m_inertVolume = nullptr;
    VtTextCtrl* m_inertDepth = nullptr;
    std::unique_ptr<VtRadioButtonGroupT<wxString>> m_mode;
};

} // namespace

ModulePanelBase* CreatePlantDesignPage(BDProject* project, wxWindow* parent)
{
    return new PlantDesignPage(project, parent);
}

} // namespace bd
