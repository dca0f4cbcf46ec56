#include "CAPages.h"

#include <vndb/MasterDatabase.h>
#include <vngui/iex/vtResinChoice.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedMetaInformation.h>
#include <vngui/dialogs/FileNameCreator.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/iex/VtChemicalDiliutionPanel.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/controls/Validator.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/feed/IonConcentrationCtrl.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/iex/VTRegSeqSubPanel.h>
#include <vngui/iex/VTRegenerationMediumsSubpanel.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include <algorithm>
#include <cmath>

namespace iex::ca
{

// ---- page frame ---------------------------------------------------------------------------

const DetailPageModule& CAPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m;
        m.style.messageWrap = 760;
        m.style.calculationFailure = DetailPageStyle::Failure::Log;
        m.style.resetsStatus = false;
        m.messages = [](Project* p, const std::vector<int>& groups) {
            auto* ca = static_cast<CAProject*>(p);
            return ca->GetActiveMessagesFromGroup(groups.empty() ? -1 : groups.front());
        };
        m.leadingRemarks = [](Project* p) {
            std::vector<wxString> lines;
            for (const std::string& r : static_cast<CAProject*>(p)->GetRemarks())
                lines.push_back(wxGetTranslation(wxString::FromUTF8(r)));
            return lines;
        };
        return m;
    }();
    return module;
}

// ---- the pages ----------------------------------------------------------------------------

namespace
{

CARow In(const char* label, const char* detail, int s, int f, int c, int k, double lo, double hi, int precision = 4)
{
    return CARow{label, detail, s, f, c, k, 0, true, precision, lo, hi};
}
CARow Out(const char* label, const char* detail, int s = -1, int f = -1, int c = -1, int k = -1, int precision = 4)
{
    return CARow{label, detail, s, f, c, k, 0, false, precision, 0.0, 1e9};
}
CARow Liquid(const char* label, const char* detail, bool input, double lo = 0.0, double hi = 1e9)
{
    return CARow{label, detail, -1, -1, -1, -1, 1, input, 4, lo, hi};
}
// An ion of the brine, entered in mg/l.
CARow Ion(const char* label, const char* detail, double hi, int precision = 4)
{
    return CARow{label, detail, -1, -1, -1, -1, 1, true, precision, 0.0, hi, "mg/l"};
}

// A cation of the brine in a unit of the user's choice. Once the page has taken an entry and shows
// the stored value again, the field counts as unedited: leaving it later (saving, say) must not
// hand in the same value a second time and mark a just-saved project changed.
class CationLine : public DynamicLimitIonInputCtrl
{
public:
    CationLine(wxWindow* parent, const wxString& label, DetailData* orig, DetailData* unit, DetailData* meql,
               wxSizer* grid, const std::vector<wxString>& units, wxStatusBar* statusBar)
        : DynamicLimitIonInputCtrl(parent, wxID_ANY, label, ":", orig, unit, meql, grid, units,
                                   std::make_unique<IonUnitConverter>(), statusBar, 0.0, 99999.0)
    {
    }
    void TransferDetailToWindow() override
    {
        DynamicLimitIonInputCtrl::TransferDetailToWindow();
        if (VtValidatedDoubleTextCtrl* input = GetInputControl())
            input->DiscardEdits();
    }
};

// The brine analysis: the alkaline-earth cations in a unit of the user's choice, whose input
// limits follow that unit, with their sum in meq/l; sodium, chloride, temperature and the
// brine's properties below.
class CAFeedAnalysisPanel : public DetailPage
{
public:
    CAFeedAnalysisPanel(CAProject* p, wxWindow* parent)
        : DetailPage(p, parent, 1, CAPageModule(), CAG_FEED_ANALYSIS, {})
    {
    }
    const std::vector<DynamicLimitIonInputCtrl*>& GetCationLines() const { return m_lines; }

protected:
    void AddOwnControls(wxSizer* page) override
    {
        // One notebook tab "Feed", scrolled: the description row above the brine analysis.
        m_notebook = new VtNotebook(this, wxID_ANY, wxString());
        m_tab = new wxScrolledWindow(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL);
        m_tab->SetScrollRate(1, 1);
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_tab->SetSizer(top);
        m_notebook->AddPage(m_tab, wxGetTranslation("Feed"));
        page->Add(m_notebook, 1, wxEXPAND);
        top->AddSpacer(FromDIP(48));
        AddFeedDescription(top);
        // A line across, then the cations on the left, a line down and the brine's other
        // figures on the right.
        top->Add(new wxStaticLine(m_tab, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                 wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
        columns->Add(grid, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        // Header: what each column holds; the button beside "Unit" gives every cation the unit of
        // calcium.
        auto* cations = new VtStaticText(m_tab, kLabelId, "Cations");
        cations->SetFontWeight(wxFONTWEIGHT_BOLD);
        grid->Add(cations, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        auto* original = new VtStaticText(m_tab, kLabelId, "Original");
        grid->Add(original, 0, wxALL | wxALIGN_CENTER, 3);
        auto* unitHeader = new wxBoxSizer(wxHORIZONTAL);
        auto* unitLabel = new VtStaticText(m_tab, kLabelId, "Unit");
        unitHeader->Add(unitLabel, 1, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER, 0);
        m_defaultUnit = new wxBitmapButton(m_tab, wxID_ANY, DefaultUnitBitmap(), wxDefaultPosition, wxDefaultSize,
                                           wxBU_EXACTFIT);
        m_defaultUnit->SetName("default unit");
        m_defaultUnit->SetToolTip(wxGetTranslation(kDefaultUnitTip));
        unitHeader->Add(m_defaultUnit, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 3);
        grid->Add(unitHeader, 0, wxALL | wxEXPAND, 3);
        auto* meql = new VtUnitLabel(m_tab, "meq/l", false, false);
        meql->SetId(kLabelId);
        grid->Add(meql, 0, wxALL | wxALIGN_CENTER, 3);
        for (auto* text : {cations, original, unitLabel})
            AddLocalizeableCtrl(text);
        AddLocalizeableCtrl(meql);
        m_defaultUnit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("CAFeedAnalysisPanel::OnDefaultUnit", [&] { OnDefaultUnit(); });
        });
        static const std::vector<wxString> units = {"meq/l", "mg/l", "g/l", "ppm", "ppb", "ppm CaCO3",
                                                    wxString::FromUTF8("°d"), wxString::FromUTF8("°f"),
                                                    wxString::FromUTF8("°a"), wxString::FromUTF8("°e")};
        const std::pair<const char*, const char*> ions[] = {{"Ca", "ca"}, {"Mg", "mg"}, {"Sr", "sr"}, {"Ba", "ba"}};
        for (const auto& [label, ion] : ions)
        {
            const wxString key = wxString("liquid/") + ion;
            DetailData* orig = ProjectAs<CAProject>()->FindLiquidDetail(key + ".orig", 1);
            DetailData* unit = ProjectAs<CAProject>()->FindLiquidDetail(key + ".unit", 1);
            DetailData* meqlDetail = ProjectAs<CAProject>()->FindLiquidDetail(key + ".meql", 1);
            if (!orig || !unit || !meqlDetail)
                continue;
            auto* line = new CationLine(m_tab, label, orig, unit, meqlDetail, grid, units, GetStatusBarUnchecked());
            line->SetName(key);
            m_lines.push_back(line);
            AddToDetailContainerWindows(line);
            AddLocalizeableCtrl(line);
            BindControlToOnFieldUpdate(line, vtCHANGE_EVENT);
        }
        // The sum of the cations, in the meq/l column.
        if (DetailData* sum = ProjectAs<CAProject>()->FindLiquidDetail("liquid/sum.c.meql", 1))
        {
            auto* sumLabel = new VtStaticText(m_tab, kLabelId, "Sum C", ":");
            AddLocalizeableCtrl(sumLabel);
            ValidatedDoubleTextCtrlConfig c;
            c.parent = m_tab;
            c.size = FromDIP(wxSize(63, -1));
            c.style = wxTE_READONLY | wxTE_RIGHT | wxBORDER_STATIC;
            c.name = "liquid/sum.c.meql";
            c.detail = sum;
            c.validatorConfig.min = 0.0;
            c.validatorConfig.max = 999999.0;
            c.validatorConfig.format = Significant;
            c.validatorConfig.precision = 4;
            c.validatorConfig.flags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp;
            c.statusBar = GetStatusBarUnchecked();
            m_sum = new VtValidatedDoubleTextCtrl(c);
            m_sum->SetName("liquid/sum.c.meql");
            AddLocalizeableCtrl(m_sum);
            AddToDetailContainerWindows(m_sum);
            grid->Add(sumLabel, 0, wxLEFT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 3);
            grid->AddSpacer(10);
            grid->AddSpacer(10);
            grid->Add(m_sum, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        }
        columns->Add(new wxStaticLine(m_tab, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                     wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        auto* right = new wxBoxSizer(wxVERTICAL);
        columns->Add(right, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        auto* grid2 = new wxFlexGridSizer(0, 5, 0, 0);
        right->Add(grid2, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        auto* othersHeader = new VtStaticText(m_tab, kLabelId, "Others");
        othersHeader->SetFontWeight(wxFONTWEIGHT_BOLD);
        AddLocalizeableCtrl(othersHeader);
        grid2->Add(othersHeader, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        for (int i = 0; i < 4; ++i)
            grid2->AddSpacer(1);
        // The brine itself first: its temperature in a unit of the user's choice (with the value
        // in degrees Celsius the design uses), pH and its salt as analysed, then the density and
        // viscosity the design worked out for it.
        DetailData* tOrig = ProjectAs<CAProject>()->FindLiquidDetail("liquid/temp.orig", 1);
        DetailData* tUnit = ProjectAs<CAProject>()->FindLiquidDetail("liquid/temp.unit", 1);
        DetailData* tCelsius = ProjectAs<CAProject>()->FindLiquidDetail("liquid/temp", 1);
        if (tOrig && tUnit && tCelsius)
        {
            static const std::vector<wxString> temperatureUnits = {wxString::FromUTF8("°C"),
                                                                   wxString::FromUTF8("°F"), "K"};
            m_temperature = new InputCombinationIonConcentrationCtrl(
                m_tab, wxID_ANY, "Temperature", ":", tOrig, tUnit, tCelsius, grid2, temperatureUnits,
                GetStatusBarUnchecked(), -273.15, 99999.0);
            m_temperature->SetName("liquid/temp.orig");
            auto* celsius = new VtUnitLabel(m_tab, wxString::FromUTF8("°C"), false, true);
            celsius->SetId(kLabelId);
            grid2->Add(celsius, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
            AddLocalizeableCtrl(m_temperature);
            AddLocalizeableCtrl(celsius);
            AddToDetailContainerWindows(m_temperature);
            BindControlToOnFieldUpdate(m_temperature, vtCHANGE_EVENT);
            // Bound after the page's handler, so it runs first: a new temperature asks the design
            // for the viscosity at that temperature.
            m_temperature->Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
                if (DetailData* manual = ProjectAs<CAProject>()->FindLiquidDetail("liquid/viscosity.manual", 1))
                    manual->SetValue(true);
                e.Skip();
            });
        }
        else
            m_missingRows.push_back("liquid/temp.orig");
        // Each figure in two significant digits, held within its detail's range: a typed value
        // beyond it is taken as the limit it passes; density and viscosity only have a floor.
        const auto property = [](CARow row, bool ceiling) {
            row.marked = true;
            row.adjust = [ceiling](DataCombinationConfig& c) {
                c.format = Significant;
                c.precision = 2;
                c.valueFieldSize = wxSize(63, -1);
                c.labelSuffix = ":";
                c.labelSizerFlags = wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3);
                c.valueFieldSizerFlags = wxSizerFlags(0).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3);
                c.validatorFlags = Validator::MinCheck | Validator::ClampTyped | (ceiling ? Validator::MaxCheck : 0);
            };
            return row;
        };
        // Sodium and chloride make up the brine's salt, which its viscosity and density follow:
        // entered in mg/l with all their digits.
        const auto salt = [](CARow row) {
            row.adjust = [](DataCombinationConfig& c) { c.labelSuffix = ":"; };
            return row;
        };
        for (const CARow& brine :
             {property(Liquid("pH", "liquid/ph", true), true), salt(Ion("Sodium", "liquid/na.orig", 200000, 7)),
              salt(Ion("Chloride", "liquid/cl.orig", 300000, 7)), property(Liquid("Density", "liquid/density", true), false),
              property(Liquid("Viscosity", "liquid/viscosity", true), false)})
            if (DataCombination<double>* row = AddRow(brine, m_tab, grid2))
            {
                grid2->AddSpacer(1);
                grid2->AddSpacer(1);
                // A viscosity entered by the user is the one the design uses (until the
                // temperature changes); bound after the page's handler, so it runs first.
                if (std::string(brine.detail) == "liquid/viscosity")
                    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
                        if (DetailData* manual = ProjectAs<CAProject>()->FindLiquidDetail("liquid/viscosity.manual", 1))
                            manual->SetValue(false);
                        e.Skip();
                    }, static_cast<int>(row->GetId()));
                // A measured density entered by the user is the one the design uses; 0 leaves
                // it to the design again.
                if (std::string(brine.detail) == "liquid/density")
                    Bind(vtCHANGE_EVENT, [this](wxCommandEvent& e) {
                        const DetailData* density = ProjectAs<CAProject>()->FindLiquidDetail("liquid/density", 1);
                        if (DetailData* entered = ProjectAs<CAProject>()->FindLiquidDetail("liquid/density.entered", 1))
                            entered->SetValue(density && density->GetDoubleValue() > 0.0);
                        e.Skip();
                    }, static_cast<int>(row->GetId()));
            }
        // Impurities the feed checks judge; each counts only while its box is ticked (a row
        // without such a setting always counts).
        const std::pair<const char*, const char*> impurities[] = {
            {"Hg", "liquid/hg"}, {"Fe(II)/Fe(III)", "liquid/fe2fe3"}, {"Heavy metals", "liquid/heavymetals"},
            {"TSS", "liquid/tss"}, {"Free chlorine", "liquid/cl.free"}, {"H2O2", "liquid/h2o2"}};
        for (const auto& [label, key] : impurities)
        {
            DataCombination<double>* row = AddRow(property(Liquid(label, key, true), true), m_tab, grid2);
            if (!row)
                continue;
            row->GetValueField()->SetName(key);
            DetailData* enabled = ProjectAs<CAProject>()->FindLiquidDetail(wxString(key) + ".enabled", 1);
            if (!enabled)
                continue;
            auto* group = new VtEnablingGroup(m_tab, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                              wxDefaultValidator, wxString(key) + ".enabled", enabled);
            group->Add(row->GetValueField());
            grid2->Add(group, 0, wxALIGN_CENTER_VERTICAL);
            grid2->AddSpacer(1);
            AddToDetailContainerWindows(group);
            BindControlToOnFieldUpdate(group, vtCHANGE_EVENT);
            m_enabling.push_back({group, row->GetValueField()});
        }
        top->Add(columns, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        m_tab->FitInside();
    }
    void ShowOwnControls() override
    {
        // With a total of dissolved solids given, the units stay as the user set them one by one.
        if (m_defaultUnit)
            m_defaultUnit->Enable(!ProjectAs<CAProject>()->HasFeedTds());
        // An impurity's figure is edited only while its box is ticked.
        for (const auto& [group, field] : m_enabling)
            field->Enable(group->IsChecked());
    }
    // Name, brine type, country and plant of the feed with a comment, above the analysis.
    void AddFeedDescription(wxSizer* top)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(15);
        FeedMetaInformationConfig c;
        c.sourceDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/source", 1);
        c.commentsDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/comments", 1);
        c.typeDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/type", 1);
        c.countryDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/country", 1);
        c.placeDetail = ProjectAs<CAProject>()->FindLiquidDetail("liquid/place", 1);
        if (!c.sourceDetail || !c.commentsDetail || !c.typeDetail || !c.countryDetail || !c.placeDetail)
            return; // a catalogue without the description details: the analysis stands alone
        c.sourceLabel = "Feed";
        c.commentsText = "Edit comments";
        c.typeLabel = "Brine type";
        c.countryLabel = "Country";
        c.placeLabel = "Plant";
        c.dateLabel = "Analysis date";
        c.sourceId = 6101;
        c.commentsId = 6104;
        c.typeId = 6100;
        c.countryId = 6102;
        c.placeId = 6103;
        c.dateId = 6105;
        c.noCommentBitmap = Bitmap("/icons/i16/gtk-edit.png", wxART_EDIT);
        c.commentBitmap = Bitmap("/icons/i16/gtk-edit-mark.png", wxART_EDIT);
        c.parent = m_tab;
        c.sizer = row;
        for (const auto& [id, text] : MasterDatabase::GetApplicationTypes(ProjectAs<CAProject>()->GetModuleType()))
            c.types.emplace_back(static_cast<long>(id), wxString::FromUTF8(text));
        c.countries = gui_utils::GetCountries();
        m_description = std::make_unique<FeedMetaInformation>(c);
        AddToDetailContainerWindows(m_description.get());
        top->Add(row, 0, 0, 0);
        // The block stores a confirmed comment without telling anyone; the project must still
        // count as changed, or closing it would drop the comment unasked. This handler runs
        // before the block's own (bound later): it hands the click on to the block and looks at
        // the comment once the block is done with it.
        wxBitmapButton* button = m_description->GetCommentsButton();
        button->Bind(wxEVT_BUTTON, [this, button](wxCommandEvent& e) {
            if (m_editingComment)
            {
                e.Skip();
                return;
            }
            const auto comment = [this] {
                const DetailData* d = ProjectAs<CAProject>()->FindLiquidDetail("liquid/comments", 1);
                return d ? d->GetStringValue() : wxString();
            };
            const wxString before = comment();
            m_editingComment = true;
            try
            {
                button->GetEventHandler()->ProcessEvent(e);
            }
            catch (...)
            {
                m_editingComment = false;
                throw;
            }
            m_editingComment = false;
            if (comment() != before)
                SendChangeEvent();
        });
    }
    static wxBitmap Bitmap(const wxString& path, const wxArtID& stock)
    {
        wxBitmap bitmap;
        {
            wxLogNull quiet;
            bitmap = ImageLoader::LoadBitmapResource(path);
        }
        return bitmap.IsOk() ? bitmap : wxArtProvider::GetBitmap(stock, wxART_BUTTON, wxSize(16, 16));
    }
    // The archive's arrow, else a plain dark arrow pointing down the unit column.
    static wxBitmap DefaultUnitBitmap()
    {
        wxBitmap bitmap;
        {
            wxLogNull quiet;
            bitmap = ImageLoader::LoadBitmapResource("/icons/arrowdown.xpm");
        }
        if (bitmap.IsOk())
            return bitmap;
        wxImage image(12, 12);
        image.InitAlpha();
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
            {
                // A shaft above a triangle.
                const bool shaft = y < 6 && x >= 4 && x <= 7;
                const bool head = y >= 5 && y <= 10 && std::abs(2 * x - 11) <= 2 * (10 - y) + 1;
                image.SetRGB(x, y, 40, 40, 40);
                image.SetAlpha(x, y, shaft || head ? 255 : 0);
            }
        return wxBitmap(image);
    }
    // Every cation line takes the unit of the calcium line.
    void OnDefaultUnit()
    {
        // Chosen as the user chooses a unit: the line's choice stores it in the line's detail.
        const wxString unit = ProjectAs<CAProject>()->GetCalciumUnit();
        for (DynamicLimitIonInputCtrl* line : m_lines)
            if (vtUnitChoice* choice = line->GetUnitChoice())
                choice->SetStringSelectionFromUnlocalized(unit);
        SynchronizeProject();
        SendChangeEvent();
    }
    static constexpr const char* kDefaultUnitTip = "Set default unit (based on 'Na' unit)";

    // The design needs a brine with cations; until one is entered the user stays on this page.
    bool DoValidate() override
    {
        if (ProjectAs<CAProject>()->HasFeedCations())
            return true;
        wxLogError("%s", wxGetTranslation("No ion concentrations were entered.\n\nPlease specify ion concentrations."));
        return false;
    }
    void DoUpdateValidators() override
    {
        // The limits are kept in the catalogue's unit and shown in the unit each line has chosen.
        const std::string system = GetCurrentDisplayUnitSystem();
        if (m_temperature)
            m_temperature->UpdateValidator(system);
        for (DynamicLimitIonInputCtrl* line : m_lines)
            line->UpdateValidator(system);
    }
    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        if (m_notebook && m_notebook->GetPageCount() > 0)
            m_notebook->SetPageText(0, wxGetTranslation("Feed"));
        if (m_description)
            m_description->Localize(GetCurrentDisplayUnitSystem());
        if (m_defaultUnit)
            m_defaultUnit->SetToolTip(wxGetTranslation(kDefaultUnitTip));
        ShowOwnControls();
    }

private:
    // The window id of the panel's own texts and unit labels.
    static constexpr int kLabelId = 5105;
    std::vector<DynamicLimitIonInputCtrl*> m_lines;
    std::unique_ptr<FeedMetaInformation> m_description;
    InputCombinationIonConcentrationCtrl* m_temperature = nullptr;
    wxBitmapButton* m_defaultUnit = nullptr;
    bool m_editingComment = false;
    std::vector<std::pair<VtEnablingGroup*, wxWindow*>> m_enabling;
    VtNotebook* m_notebook = nullptr;
    wxScrolledWindow* m_tab = nullptr;
    VtValidatedDoubleTextCtrl* m_sum = nullptr;
};

// Plant and filter dimensioning: flows, cycle times, throughputs and loads for Ca + Mg and, when
// the brine carries them, strontium and barium; the operating capacities come from the
// catalogue's models unless the engineer enters them ("Manual input"); then the filter and its
// compartment. One grid of five columns: label, value, unit, the "Manual input" box, an empty
// cell; an empty row above the capacities and above each heading.
class CAPlantFilterPanel : public DetailPage
{
public:
    CAPlantFilterPanel(CAProject* p, wxWindow* parent) : DetailPage(p, parent, 4, CAPageModule(), CAG_PLANT_DESIGN, {}) {}

protected:
    void DoCreateControls() override
    {
        DetailPage::DoCreateControls();
        // The page opens on a calculated design.
        CalculateDesign();
        DoTransferDetailsToWindows();
    }

    void AddOwnControls(wxSizer* top) override
    {
        CAProject* project = ProjectAs<CAProject>();
        const bool sr = project->HasFeedStrontium(), ba = project->HasFeedBarium();
        wxStaticBoxSizer* box = NewBox(this, wxTRANSLATE("Plant and filter dimensioning"));
        m_grid = new wxFlexGridSizer(0, 5, 5, 0);
        box->Add(m_grid, 0, wxALL, 3);
        top->Add(box, 0, 0, 0);
        AddEmpty(5);

        // Label suffix, number format and precision, and whether value and unit stay in ISO
        // units whatever the user's unit system.
        struct Line
        {
            const char* label;
            const char* suffix;
            const char* detail;
            int step, filter, compartment, component;
            bool input;
            VtTextCtrlFormat format;
            int precision;
            bool iso = false;
            bool ranged = false;
            bool statusBar = false;
        };
        const auto add = [&](const Line& l) -> DataCombination<double>* {
            CARow row{l.label, l.detail, l.step, l.filter, l.compartment, l.component, 0, l.input, l.precision, 0.0, 1e9};
            row.marked = l.ranged;
            row.adjust = [l](DataCombinationConfig& c) {
                c.format = l.format;
                c.precision = l.precision;
                c.labelSuffix = l.suffix;
                c.labelAlignment = wxALIGN_RIGHT;
                c.convertUnits = !l.iso;
                c.valueFieldSize = wxSize(80, -1);
            };
            DataCombination<double>* line = AddRow(row, this, m_grid);
            if (!line)
            {
                AddEmpty(3); // the row's place stays, so that the grid keeps its columns
                return nullptr;
            }
            if (l.statusBar)
                ConnectControlToStatusBar(line);
            return line;
        };
        const auto row = [&](const Line& l) {
            DataCombination<double>* line = add(l);
            AddEmpty(2);
            return line;
        };
        constexpr VtTextCtrlFormat sig = Significant, fixed = Fixed;
        m_specificFlow = nullptr;
        row({"Flow rate", ":", "project/qbrutto", -1, -1, -1, -1, true, sig, 6, false, false, true});
        m_specificFlow = row({"Specific flow rate", ":", "project/qbrutto.bv", -1, -1, -1, -1, true, sig, 3, false, false, true});
        row({"Cycle time", " (Ca + Mg):", "project/lz.ca.mg", -1, -1, -1, -1, false, fixed, 2});
        if (sr)
            row({"Cycle time", " (Sr):", "project/lz.sr", -1, -1, -1, -1, false, fixed, 2});
        if (ba)
            row({"Cycle time", " (Ba):", "project/lz.ba", -1, -1, -1, -1, false, fixed, 2});
        row({"Throughput per cycle", " (Ca + Mg):", "project/wbrutto.ca.mg", -1, -1, -1, -1, false, fixed, 2});
        row({"Throughput per cycle", " (Ca + Mg):", "project/wbrutto.bv.ca.mg", -1, -1, -1, -1, false, fixed, 2});
        if (sr)
        {
            row({"Throughput per cycle", " (Sr):", "project/wbrutto.sr", -1, -1, -1, -1, false, fixed, 2});
            row({"Throughput per cycle", " (Sr):", "project/wbrutto.bv.sr", -1, -1, -1, -1, false, fixed, 2});
        }
        if (ba)
        {
            row({"Throughput per cycle", " (Ba):", "project/wbrutto.ba", -1, -1, -1, -1, false, fixed, 2});
            row({"Throughput per cycle", " (Ba):", "project/wbrutto.bv.ba", -1, -1, -1, -1, false, fixed, 2});
        }
        row({"Load per cycle", " (Ca + Mg):", "compcomp/ilg.ca.mg", 1, 1, 1, 1, false, sig, 6, true});
        if (sr)
            row({"Load per cycle", " (Sr):", "compcomp/ilg.sr", 1, 1, 1, 1, false, sig, 6, true});
        if (ba)
            row({"Load per cycle", " (Ba):", "compcomp/ilg.ba", 1, 1, 1, 1, false, sig, 6, true});

        // The operating capacities: each row begins with the empty cell that completes the row
        // before it and ends with its "Manual input" box.
        AddEmpty(4);
        struct Capacity
        {
            const char* suffix;
            const char* detail;
            const char* flag;
            bool shown;
        };
        const Capacity capacities[] = {{" (Ca + Mg) :", "compcomp/nk.ca.mg", "project/nk.ca.mg.manual.overwrite", true},
                                       {" (Sr) :", "compcomp/nk.sr", "project/nk.sr.manual.overwrite", sr},
                                       {" (Ba) :", "compcomp/nk.ba", "project/nk.ba.manual.overwrite", ba}};
        m_capacities.clear();
        for (const Capacity& c : capacities)
        {
            if (!c.shown)
                continue;
            AddEmpty(1);
            DataCombination<double>* line =
                add({"Operating capacity", c.suffix, c.detail, 1, 1, 1, 1, true, sig, 3, true, false, true});
            wxCheckBox* check = nullptr;
            if (Find(c.flag))
            {
                check = AddCheckAt(this, m_grid, wxTRANSLATE("Manual input"), c.flag, -1, -1, -1);
                check->SetName(c.flag);
                // Centred vertically, without a border.
                if (wxSizerItem* item = m_grid->GetItem(check))
                {
                    item->SetFlag(wxALIGN_CENTER_VERTICAL);
                    item->SetBorder(0);
                }
            }
            else
            {
                ReportMissing(c.flag);
                AddEmpty(1);
            }
            if (line)
                line->GetValueField()->SetName(c.detail);
            m_capacities.push_back({line, c.flag});
        }
        AddEmpty(5);

        AddHeading("Filter");
        row({"Inner filter diameter", ":", "filter/d", 1, 1, -1, -1, true, sig, 6, false, true, true});
        row({"Resin volume", ":", "compcomp/vol", 1, 1, 1, 1, false, sig, 6});
        row({"Filter area", ":", "filter/fa", 1, 1, -1, -1, false, sig, 3});
        row({"Minimum cylindrical filter height", ":", "filter/h.cyl", 1, 1, -1, -1, false, sig, 5});
        row({"Pressure loss", ":", "filter/dp", 1, 1, -1, -1, false, sig, 3, false, true});
        row({"Cross flow velocity", ":", "filter/v", 1, 1, -1, -1, false, sig, 3, false, true});
        AddEmpty(4);
        AddHeading("Filter compartment");
        row({"Freeboard ratio", ":", "compartment/h.fb.ratio.in", 1, 1, 1, -1, true, sig, 6, false, true, true});
        row({"Freeboard", ":", "compartment/h.fb", 1, 1, 1, -1, false, sig, 6});
        row({"Bed depth (as delivered)", ":", "compartment/sh.max.total", 1, 1, 1, -1, false, sig, 6, false, true});
    }

    void DoPrepare() override
    {
        DetailPage::DoPrepare();
        ApplyEditability();
    }

    void DoUpdateValues() override
    {
        DetailPage::DoUpdateValues();
        ApplyEditability();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (auto& [heading, english] : m_headings)
            heading->SetLabel(wxGetTranslation(english));
    }

private:
    struct CapacityRow
    {
        DataCombination<double>* line = nullptr;
        const char* flag = nullptr;
    };

    // An empty cell of the grid: a small spacer, centred, with a border below and at the sides.
    void AddEmpty(int n)
    {
        for (int i = 0; i < n; ++i)
            m_grid->Add(4, 4, wxSizerFlags(0).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3));
    }

    // A bold heading in the label column; its row filled with empty cells.
    void AddHeading(const char* english)
    {
        AddEmpty(1);
        auto* text = new wxStaticText(this, wxID_ANY, wxGetTranslation(english));
        text->SetFont(text->GetFont().Bold());
        m_grid->Add(text, 0, 0, 0);
        m_headings.emplace_back(text, english);
        m_grid->Add(4, 4);
        m_grid->Add(4, 4);
        AddEmpty(2);
    }

    // The specific flow is given unless the cycle time is ("CALC_BY_LZ"); an unknown mode leaves
    // it as it is. A capacity is edited only while its "Manual input" is ticked.
    void ApplyEditability()
    {
        if (m_specificFlow)
        {
            const wxString mode = ProjectAs<CAProject>()->GetText("project/plant.design.inputmode");
            if (auto* input = dynamic_cast<InputCombination<double>*>(m_specificFlow))
            {
                if (mode == "CALC_BY_FLOWRATE_BV")
                    input->SetReadOnly(false);
                else if (mode == "CALC_BY_LZ")
                    input->SetReadOnly(true);
            }
        }
        for (const CapacityRow& row : m_capacities)
            if (row.line)
            {
                const DetailData* flag = Find(row.flag);
                row.line->GetValueField()->SetEditable(flag && flag->GetBoolValue());
            }
    }

    wxFlexGridSizer* m_grid = nullptr;
    DataCombination<double>* m_specificFlow = nullptr;
    std::vector<CapacityRow> m_capacities;
    std::vector<std::pair<wxStaticText*, const char*>> m_headings;
};

// The project status the regeneration sequence stands for (its sub-panels carry the same).
constexpr long kRegenerationSequenceStatus = 6;

// The regeneration sequence: what the design worked out for the regenerant and the conditioning
// chemical, the sequence editor shared by the ion-exchange modules (its steps are the project's
// own: cells and remarks are edited, no step is added, removed or moved) and the media the
// sequence uses.
class CARegSeqPanel : public DetailPage
{
public:
    CARegSeqPanel(CAProject* p, wxWindow* parent)
        : DetailPage(p, parent, kRegenerationSequenceStatus, CAPageModule(), CAG_REGENERATION_SEQUENCE, {})
    {
    }

protected:
    // An edit of the sequence sets the project back to the sequence's level.
    void DoResetProjectStatus() override { ProjectAs<CAProject>()->SetStatus(kRegenerationSequenceStatus); }

    void AddOwnControls(wxSizer* top) override
    {
        m_notebook = new wxNotebook(this, wxID_ANY);
        m_notebook->SetName("sequence notebook");
        const bool progressive = ProjectAs<CAProject>()->GetBool("stepcomp/progressive", 1, -1, -1, 1);
        const bool condProgressive = ProjectAs<CAProject>()->GetBool("stepcomp/cond.progressive", 1, -1, -1, 1);
        for (bool conditioning : {false, true})
        {
            const bool twoDilutions = conditioning ? condProgressive : progressive;
            DetailPage* sub = CreateChemicalParametersSubpanel((conditioning ? 2 : 0) + (twoDilutions ? 1 : 0), ProjectAs<CAProject>(),
                                                           m_notebook);
            sub->Build();
            m_subPanels.push_back(sub);
            AddPage(sub, conditioning ? "Conditioning parameters" : "Regeneration parameters");
        }
        m_sequence = new VTRegSeqSubPanel(ProjectAs<CAProject>(), m_notebook, static_cast<int>(GetPanelProjectStatus()), wxID_ANY,
                                          wxDefaultPosition, FromDIP(wxSize(400, 300)));
        m_sequence->EnableButtons(false);
        // The grid scrolls inside the page rather than widening it beyond the window.
        m_sequence->SetMinSize(FromDIP(wxSize(300, 200)));
        if (m_sequence->GetGrid())
            m_sequence->GetGrid()->SetMinSize(FromDIP(wxSize(300, 200)));
        m_controller = std::make_unique<VTRegSeqSubPanelController>(m_sequence, ProjectAs<CAProject>());
        m_subPanels.push_back(m_sequence);
        AddPage(m_sequence, "Regeneration sequence");
        m_mediums = new VTRegenerationMediumsSubpanel(ProjectAs<CAProject>(), m_notebook);
        m_mediums->SetProjectStatusValue(static_cast<int>(GetPanelProjectStatus()));
        AddPage(m_mediums, "Used mediums");
        top->Add(m_notebook, 1, wxALL | wxEXPAND, 5);
        // The editor's controller has stored the edited sequence and recalculated.
        Bind(VTRegSeqChangedEvent, [this](wxCommandEvent&) {
            gui_utils::GuardHandler("CARegSeqPanel::OnRegSeqChanged", [&] {
                m_mediums->UpdateGrid();
                DoSendVisualizeMessageEvent();
                DoTransferDetailsToWindows();
            });
        });
    }
    void ShowOwnControls() override
    {
        if (m_sequence && m_sequence->GetGrid())
            m_sequence->GetGrid()->FitColumns();
        if (m_mediums)
            m_mediums->UpdateGrid();
        for (ModulePanelBase* sub : m_subPanels)
            if (sub != m_sequence)
                sub->TransferDetailsToWindow();
    }
    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (ModulePanelBase* sub : m_subPanels)
            sub->Localize(std::string());
        for (std::size_t i = 0; i < m_titles.size() && i < m_notebook->GetPageCount(); ++i)
            m_notebook->SetPageText(i, wxGetTranslation(m_titles[i]));
    }
    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        for (ModulePanelBase* sub : m_subPanels)
            sub->UpdateUnits(true);
    }

private:
    void AddPage(wxWindow* page, const char* title)
    {
        m_notebook->AddPage(page, wxGetTranslation(title));
        m_titles.push_back(title);
    }

    wxNotebook* m_notebook = nullptr;
    std::vector<wxString> m_titles;
    std::vector<ModulePanelBase*> m_subPanels;
    VTRegSeqSubPanel* m_sequence = nullptr;
    VTRegenerationMediumsSubpanel* m_mediums = nullptr;
    std::unique_ptr<VTRegSeqSubPanelController> m_controller;
};

// The overview lists the messages of its own group; a reset clears those of the design pages.
class CAPlantOverviewPage : public IEXPlantOverviewPage
{
public:
    CAPlantOverviewPage(CAProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPage(project, parent, dataFolder, 8, wxHORIZONTAL,
                               [project] { return project->GetActiveMessagesFromGroup(CAG_PLANT_OVERVIEW); }),
          m_caProject(project)
    {
    }

protected:
    void DoResetMessages() override
    {
        for (int group : {CAG_ARRANGEMENT, CAG_RESINS_REGENERANTS, CAG_PLANT_DESIGN, CAG_REGENERATION_SEQUENCE,
                          CAG_PLANT_OVERVIEW})
            m_caProject->ResetMessageGroup(group);
        DoSendVisualizeMessageEvent();
    }

private:
    CAProject* m_caProject;
};

} // namespace

ModulePanelBase* CreateCAPlantOverviewPage(CAProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new CAPlantOverviewPage(project, parent, dataFolder);
}

DetailPage* CreateCAPage(int index, CAProject* p, wxWindow* parent)
{
    switch (index)
    {
    case 0:
        return new CAFeedAnalysisPanel(p, parent);
    case 1:
        return CreateCAArrangementPanel(p, parent);
    case 2:
        return CreateCARegParmPanel(p, parent);
    case 3:
        return new CAPlantFilterPanel(p, parent);
    case 4:
        return new CARegSeqPanel(p, parent);
    default:
        return new DetailPage(p, parent, 6, CAPageModule(), CAG_PLANT_OVERVIEW,
                          {{wxTRANSLATE("Plant"),
                            {Out("Gross flow", "project/qbrutto"), Out("Filter diameter", "filter/d", 1, 1),
                             Out("Resin volume", "compcomp/vol", 1, 1, 1, 1), Out("Pressure drop", "filter/dp", 1, 1)}},
                           {wxTRANSLATE("Cycle"),
                            {Out("Governing cycle time", "project/lz"), Out("Cycle time Ca+Mg", "project/lz.ca.mg"),
                             Out("Throughput Ca+Mg", "project/wbrutto.ca.mg"),
                             Out("Regenerant per regeneration", "stepcomp/rb.ges", 1, -1, -1, 1),
                             Out("Conditioning chemical per regeneration", "stepcomp/cond.rb.ges", 1, -1, -1, 1)}}});
    }
}

} // namespace iex::ca
