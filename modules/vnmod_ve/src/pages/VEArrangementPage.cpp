// "Arrangement": the arrangement type, the resin configuration and process of the cation, anion
// and polisher steps, layered beds, the polisher and the decarbonator.
#include "VEPages.h"

#include <vncore/KeptMasterCatalogue.h>
#include <vngui/controls/BlockRowSizer.h>
#include <vngui/controls/ChoiceSize.h>
#include <vngui/controls/FieldText.h>
#include <vnproject/Settings.h>

#include <algorithm>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/bmpbuttn.h>

#include <map>

namespace iex::ve
{

namespace
{

constexpr int kTypeCap = 10301, kTypeMs = 10302;
constexpr int kDecarbonator = 10320, kAfterWba = 10321, kUsePolisher = 10340;
constexpr int kLayeredC = 10319, kLayeredA = 10329;
constexpr int kProcessC = 10351, kProcessA = 10352, kProcessP = 10353;

struct ConfigButton
{
    int id;
    char side; // 'C', 'A' or 'P'
    const char* code;
    const char* label;
};

const ConfigButton kConfigButtons[] = {
    {10311, 'C', "SAC", "SAC"},           {10312, 'C', "WAC-SAC", "WAC - SAC"}, {10313, 'C', "WAC/SAC", "WAC / SAC"},
    {10331, 'A', "SBA", "SBA"},           {10332, 'A', "WBA-SBA", "WBA - SBA"}, {10333, 'A', "WBA/SBA", "WBA / SBA"},
    {10334, 'A', "WBA", "WBA"},           {10341, 'P', "SAC", "SAC"},           {10342, 'P', "WAC", "WAC"}};

// The file of a configuration's picture in the graphics archive's "/processes/" folder:
// "WAC-SAC" -> "wac-sac32.xpm", "WAC/SAC" -> "wacsac32.xpm"; the greyed one starts with "d".
wxString PictureFile(const wxString& code, bool disabled)
{
    wxString file = code.Lower();
    file.Replace("/", "");
    return wxString("/processes/") + (disabled ? "d" : "") + file + "32.xpm";
}

class VEArrangePanel : public DetailPage
{
public:
    // Unattached, for creation by class name: no project and no window.
    VEArrangePanel() : DetailPage(VEPageModule()), m_setUp(nullptr) {}
    VE_DECLARE_PAGE_CLASS(VEArrangePanel);

    VEArrangePanel(VEBaseProject* project, wxWindow* parent) : DetailPage(project, parent, 2, VEPageModule(), VEG_ARRANGEMENT), m_setUp(project)
    {
        m_servesCheck = IsCheckProject(project);
        // The check's entries are typed from the left; the figures it shows stand framed, to the
        // right.
        if (m_servesCheck)
        {
            m_style.inputAlignment = 0;
            m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
        }
        // What the page's own controls send stops at the page: it handles them itself and tells
        // its parent of changes and messages directly.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        // An Enter in the CO2 field that changes nothing still calculates the line, and leaves
        // no calculation pending.
        m_style.clearChangedWhenUnchanged = true;
        Create();
    }

    // An installed line's changes are applied once, as the page is left: through the project
    // window's check of the page, or else when the page goes.
    ~VEArrangePanel() override
    {
        if (!m_applyPending)
            return;
        try
        {
            ApplyArrangement();
        }
        catch (const std::exception& e)
        {
            wxLogError("%s", wxString::FromUTF8(e.what()));
        }
    }

protected:
    void DoCreateControls() override
    {
        if (m_firstOpening)
            InitialiseCo2();
        ReadArrangement();
        RememberArrangement();

        // The page shows one scrolled window, sunken, with the arrangement on a panel inside it.
        auto* page = new wxBoxSizer(wxVERTICAL);
        wxScrolledWindow* scrolled = nullptr;
        wxPanel* inner = NewScrolledFrame(scrolled, 1);
        page->Add(scrolled, 1, wxEXPAND | wxALL, 3);

        auto* top = new wxBoxSizer(wxVERTICAL);
        // The two arrangement types are one group of the page; the configurations below have
        // their own groups on the panel that holds them.
        // The two types' buttons are made bold from the start: a font given to a button already
        // made is styled and measured again.
        m_cap = new wxRadioButton;
        field_text::BeginBold(m_cap, *inner);
        m_cap->Create(inner, kTypeCap, wxGetTranslation("Cation-Anion-[Polisher] process"), wxDefaultPosition,
                      wxDefaultSize, wxRB_GROUP);
        field_text::EndBold(m_cap);
        top->Add(m_cap, 0, wxALL, kBorder);

        auto* capRow = new wxBoxSizer(wxHORIZONTAL);
        m_capPanel = new wxPanel(inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        // The four columns (cation step, decarbonator, anion step, polisher) stand side by side
        // where the page is wide enough; the columns that do not fit go to the next line.
        auto* columns = new BlockRowSizer(m_capPanel);
        columns->Add(StepBox(m_capPanel, "Cation step", 'C', kProcessC, &m_processChoiceC, kLayeredC, &m_layeredC), 0,
                     wxALL | wxEXPAND, kBorder);

        auto* decarb = new wxBoxSizer(wxVERTICAL);
        m_decarb = new wxCheckBox(m_capPanel, kDecarbonator, wxGetTranslation("Decarbonator"));
        m_afterWba = new wxCheckBox(m_capPanel, kAfterWba, wxGetTranslation("after WBA"));
        decarb->Add(m_decarb, 0, wxALL, kBorder);
        decarb->Add(m_afterWba, 0, wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
        m_co2Label = AddText(m_capPanel, decarb, "CO2 after Decarbonator");
        LabelCo2();
        auto* co2 = new wxBoxSizer(wxHORIZONTAL);
        // Held to 0 from below only: the carbon dioxide left has no upper limit.
        m_co2 = AddCell(m_capPanel, co2, "arrangement/cap.co2after", -1, -1, -1, -1, true, 6, 0.0, 1e9, -1, -1,
                        Significant);
        // The CO2 field is a little narrower than the module's other fields.
        if (m_co2)
        {
            const wxSize narrow = FromDIP(wxSize(77, -1));
            m_co2->SetMinSize(wxSize(narrow.x, m_co2->GetMinSize().y));
            m_co2->SetSize(wxSize(narrow.x, m_co2->GetSize().y));
        }
        wxStaticText* co2Unit = AddUnitLabel(m_capPanel, co2, "meq/l");
        // The label stands five pixels above and beside the check boxes; the field keeps five
        // pixels round it, its unit five to the right.
        auto border = [](wxWindow* control, int sides)
        {
            if (wxSizer* holder = control ? control->GetContainingSizer() : nullptr)
                if (wxSizerItem* item = holder->GetItem(control))
                {
                    item->SetFlag((item->GetFlag() & ~wxALL) | sides);
                    item->SetBorder(kBorder);
                }
        };
        border(m_co2Label, wxLEFT | wxRIGHT | wxTOP);
        border(m_co2, wxALL);
        border(co2Unit, wxRIGHT);
        decarb->Add(co2, 0, wxALL, kBorder);
        columns->Add(decarb, 0, wxALL, kBorder);

        columns->Add(StepBox(m_capPanel, "Anion step", 'A', kProcessA, &m_processChoiceA, kLayeredA, &m_layeredA), 0,
                     wxALL | wxEXPAND, kBorder);
        auto* polisher = new wxBoxSizer(wxVERTICAL);
        m_usePolisher = new wxCheckBox(m_capPanel, kUsePolisher, wxGetTranslation("Use Polisher"));
        polisher->Add(m_usePolisher, 0, wxALL, kBorder);
        // The polisher's step stands on a panel of its own, so that it greys as a whole (box,
        // pictures, buttons, line and choice) without a polisher.
        m_polisherPanel = new wxPanel(m_capPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTAB_TRAVERSAL | wxBORDER_NONE);
        m_polisherPanel->SetSizer(
            StepBox(m_polisherPanel, "Polisher step", 'P', kProcessP, &m_processChoiceP, 0, nullptr));
        polisher->Add(m_polisherPanel, 0, wxLEFT | wxRIGHT, kBorder);
        columns->Add(polisher, 0, wxEXPAND);
        m_capPanel->SetSizer(columns);
        capRow->AddSpacer(5);
        capRow->Add(m_capPanel, 1, wxALIGN_CENTER_VERTICAL);
        top->Add(capRow, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);

        top->Add(new wxStaticLine(inner), 0, wxALL | wxEXPAND, kBorder);
        m_ms = new wxRadioButton;
        field_text::BeginBold(m_ms, *inner);
        m_ms->Create(inner, kTypeMs, wxGetTranslation("Multistep process"));
        field_text::EndBold(m_ms);
        top->Add(m_ms, 0, wxALL, kBorder);
        // A radio group always has one button checked; this hidden last one of the group is
        // checked for a stored type that is neither of the two, so that neither shows ticked.
        m_noType = new wxRadioButton(inner, wxID_ANY, wxEmptyString);
        m_noType->Hide();
        // The multistep step, too, stands on a panel of its own that greys as a whole.
        auto* msRow = new wxBoxSizer(wxHORIZONTAL);
        m_msPanel = new wxPanel(inner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
        auto* msGrid = new wxFlexGridSizer(2, 0, 0);
        auto* msBox = NewBox(m_msPanel, "Multistep step", wxHORIZONTAL);
        msBox->Add(Picture(m_msPanel, "MS"), 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
        msBox->Add(new wxStaticText(m_msPanel, wxID_STATIC, "SAC / SBA / SAC"), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                   kBorder);
        msGrid->Add(msBox, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
        m_msPanel->SetSizer(msGrid);
        msRow->AddSpacer(5);
        msRow->Add(m_msPanel, 0, wxALIGN_CENTER_VERTICAL);
        top->Add(msRow, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
        inner->SetSizer(top);

        AddMessageArea(this, page);
        SetSizer(page);

        // The radio buttons and check boxes reach the page through its event table, the process
        // choices through this binding.
        for (int id : {kProcessC, kProcessA, kProcessP})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded(ProcessChoiceHandler(), [&] { OnProcess(e); }); }, id);
        ShowState();
    }

    void DoPrepare() override
    {
        // Last step of opening: a new project without carbon dioxide in its water needs no
        // decarbonator, which the page shows at once by its enabling rules; then the line is
        // calculated once. Everything else the controls show stands as they were built with it.
        if (m_firstOpening)
        {
            InitialiseCo2();
            const DetailData* co2 = ProjectAs<VEBaseProject>()->FindLiquidDetail("liquid/co2.meql", 0);
            if (co2 && co2->GetDoubleValue() < 0.2 && m_useDecarbonator)
            {
                m_useDecarbonator = false;
                ProjectAs<VEBaseProject>()->Detail("arrangement/cap.use.decarbonater").SetValue(false);
                UpdateLayeredBedControls();
            }
        }
        if (!Installed())
            Calculate();
    }

    // An installed line is rated by the pages after this one, once its arrangement is applied:
    // the page itself rates nothing.
    void RunCalculation() override
    {
        if (!Installed())
            DetailPage::RunCalculation();
    }

    // A changed carbon dioxide after the decarbonator (and opening the page) sets the status back
    // to the arrangement's and leaves what the data were set up for: the pages after this one
    // keep what was entered on them.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    bool DoValidate() override
    {
        if (m_applyPending)
            ApplyArrangement();
        return true;
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        field_text::RelabelBox(m_cap, wxGetTranslation("Cation-Anion-[Polisher] process"));
        field_text::RelabelBox(m_ms, wxGetTranslation("Multistep process"));
        m_decarb->SetLabel(wxGetTranslation("Decarbonator"));
        m_afterWba->SetLabel(wxGetTranslation("after WBA"));
        m_usePolisher->SetLabel(wxGetTranslation("Use Polisher"));
        for (wxCheckBox* layered : {m_layeredC, m_layeredA})
            layered->SetLabel(wxGetTranslation("Layered bed"));
        LabelCo2();
        FillProcesses();
        Layout();
    }

private:
    // A configuration's picture from the graphics archive, 32 x 32 pixels and doing nothing when
    // clicked; it greys with its step's panel. A picture the archive lacks leaves an empty place
    // of its size.
    wxBitmapButton* Picture(wxWindow* parent, const wxString& code)
    {
        auto load = [this](const wxString& file)
        {
            wxBitmap bitmap = GetBitmapResource(file);
            return bitmap.IsOk() ? bitmap : wxBitmap(32, 32);
        };
        auto* shown = new wxBitmapButton(parent, wxID_ANY, load(PictureFile(code, false)), wxDefaultPosition,
                                         FromDIP(wxSize(32, 32)), wxBORDER_NONE);
        shown->SetBitmapDisabled(load(PictureFile(code, true)));
        shown->SetName(wxString("picture ") + code);
        m_pictures.push_back(shown);
        return shown;
    }

    // A step's box: its configurations as a two-column grid of picture and radio button, centred
    // in the box, and under it a line and the process choice (with the layered bed of the cation
    // and anion steps). The three steps differ in their borders: the polisher's grid keeps its
    // space at the sides only, with a spacer row under its two configurations; only the cation's
    // line is stretched across its box.
    wxSizer* StepBox(wxWindow* parent, const char* title, char side, int choiceId, wxChoice** choice, int layeredId,
                     wxCheckBox** layered)
    {
        wxStaticBoxSizer* box = NewBox(parent, title);
        auto* grid = new wxFlexGridSizer(2, 0, 0);
        const int gridBorder = side == 'P' ? wxLEFT | wxRIGHT : wxALL;
        box->Add(grid, 0, gridBorder | wxALIGN_CENTER_HORIZONTAL, kBorder);
        const int pictureBorder = side == 'A' ? wxLEFT | wxRIGHT : wxALL;
        bool first = true;
        for (const ConfigButton& b : kConfigButtons)
        {
            if (b.side != side)
                continue;
            wxBitmapButton* shown = Picture(parent, b.code);
            grid->Add(shown, 0, pictureBorder | wxALIGN_CENTER, kBorder);
            // Made with a size of its own, so that it is measured only once it shows what the
            // project holds (ShowState): the toolkit styles a ticked button with a mark it loads
            // from the theme each time, and the first button of a group is ticked as it is made.
            auto* radio = new wxRadioButton(parent, b.id, b.label, wxDefaultPosition, wxSize(1, 1),
                                            first ? wxRB_GROUP : 0);
            first = false;
            m_configRadios.emplace_back(radio, b);
            grid->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
        }
        if (side == 'C')
            grid->Add(5, 2);
        else if (side == 'P')
            grid->Add(5, 26);
        auto* process = new wxBoxSizer(wxVERTICAL);
        box->Add(process, 0, wxTOP | (side == 'P' ? wxALIGN_CENTER_HORIZONTAL : wxEXPAND), kBorder);
        process->Add(new wxStaticLine(parent), 0, side == 'C' ? wxEXPAND : 0);
        *choice = new wxChoice(parent, choiceId, wxDefaultPosition, FromDIP(wxSize(kProcessWidth, -1)));
        (*choice)->SetBackgroundColour(wxColour(255, 248, 208));
        process->Add(*choice, 0, wxALL | wxEXPAND, kBorder);
        if (layered)
        {
            *layered = new wxCheckBox(parent, layeredId, wxGetTranslation("Layered bed"));
            process->Add(*layered, 0, wxALL, kBorder);
        }
        return box;
    }

    // The CO2 label introduces its field, the only label of the page that does.
    void LabelCo2()
    {
        if (m_co2Label)
            m_co2Label->SetLabel(wxGetTranslation("CO2 after Decarbonator") + ":");
    }

    void InitialiseCo2()
    {
        const DetailData setting = Settings::GetSetting(ProjectAs<VEBaseProject>()->GetModuleType(), "co2nr.init", "-", "-", "-");
        if (setting.GetName() != "?")
            ProjectAs<VEBaseProject>()->Detail("arrangement/cap.co2after").SetValue(setting.GetDoubleValue());
    }

    void ReadArrangement()
    {
        m_type = ProjectAs<VEBaseProject>()->GetText("arrangement/type");
        m_config['C'] = ProjectAs<VEBaseProject>()->GetText("arrangement/cap.config.c");
        m_config['A'] = ProjectAs<VEBaseProject>()->GetText("arrangement/cap.config.a");
        m_config['P'] = ProjectAs<VEBaseProject>()->GetText("arrangement/cap.config.p");
        m_process['C'] = ProjectAs<VEBaseProject>()->GetText("arrangement/cap.process.c");
        m_process['A'] = ProjectAs<VEBaseProject>()->GetText("arrangement/cap.process.a");
        m_process['P'] = ProjectAs<VEBaseProject>()->GetText("arrangement/cap.process.p");
        m_layeredBedC = ProjectAs<VEBaseProject>()->GetBool("arrangement/cap.layered.bed.c");
        m_layeredBedA = ProjectAs<VEBaseProject>()->GetBool("arrangement/cap.layered.bed.a");
        m_usePolisherFlag = ProjectAs<VEBaseProject>()->GetBool("arrangement/cap.use.polisher");
        m_useDecarbonator = ProjectAs<VEBaseProject>()->GetBool("arrangement/cap.use.decarbonater");
        m_afterWbaFlag = ProjectAs<VEBaseProject>()->GetBool("arrangement/cap.after.wba");
    }

    bool Installed() const { return ProjectAs<VEBaseProject>()->RatesInstalledLine(); }

    // The arrangement the page found when it opened, against which the changes of an installed
    // line are judged when the page is left. An installed line still to be set up remembers
    // none: it is built anew as the page is left, changed or not, and set up from its
    // arrangement again.
    void RememberArrangement()
    {
        m_applyPending = Installed();
        RememberCurrentArrangement();
        if (m_firstOpening && Installed())
            m_stored = {};
    }

    void RememberCurrentArrangement()
    {
        m_stored.type = m_type;
        m_stored.config = m_config;
        m_stored.process = m_process;
        m_stored.layeredC = m_layeredBedC;
        m_stored.layeredA = m_layeredBedA;
        m_stored.polisher = m_usePolisherFlag;
    }

    // The steps, filters and resins of an installed line are built anew only when the line's
    // shape differs from the one the page found; the polisher's configuration and process, the
    // decarbonator and its carbon dioxide keep everything the user entered.
    void ApplyArrangement()
    {
        m_applyPending = false;
        const bool unchanged = m_type == m_stored.type && m_type == "CAP" && m_layeredBedC == m_stored.layeredC &&
                               m_layeredBedA == m_stored.layeredA && m_usePolisherFlag == m_stored.polisher &&
                               m_config['C'] == m_stored.config['C'] && m_process['C'] == m_stored.process['C'] &&
                               m_config['A'] == m_stored.config['A'] && m_process['A'] == m_stored.process['A'];
        if (unchanged)
        {
            ProjectAs<VEBaseProject>()->AllocateArrangement(false, false);
            return;
        }
        m_setUp.Lower(2);
        ProjectAs<VEBaseProject>()->AllocateArrangement(true, false);
        // The project now holds this arrangement: a later change on the same page is judged
        // against it.
        RememberCurrentArrangement();
    }

    void SaveArrangement()
    {
        ProjectAs<VEBaseProject>()->Detail("arrangement/type").SetValue(m_type);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.config.c").SetValue(m_config['C']);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.config.a").SetValue(m_config['A']);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.config.p").SetValue(m_config['P']);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.process.c").SetValue(m_process['C']);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.process.a").SetValue(m_process['A']);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.process.p").SetValue(m_process['P']);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.layered.bed.c").SetValue(m_layeredBedC);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.layered.bed.a").SetValue(m_layeredBedA);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.use.polisher").SetValue(m_usePolisherFlag);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.use.decarbonater").SetValue(m_useDecarbonator);
        ProjectAs<VEBaseProject>()->Detail("arrangement/cap.after.wba").SetValue(m_afterWbaFlag);
    }

    wxChoice* ChoiceOf(char side) const
    {
        return side == 'C' ? m_processChoiceC : (side == 'A' ? m_processChoiceA : m_processChoiceP);
    }

    // Fills the process choice of a step; a stored code the list does not offer gives way to
    // the first one (in the page state, stored with the next change). Without any process for
    // the configuration the choice stays empty and the code as it is.
    void FillProcess(char side)
    {
        wxChoice* choice = ChoiceOf(side);
        std::vector<wxString>& codes = m_codes[side];
        choice->Clear();
        codes.clear();
        for (const auto& row : KeptMasterCatalogue::GetProcesses(ProjectAs<VEBaseProject>()->GetModuleType(), m_config[side].ToStdString(),
                                                            std::string(1, side), "-"))
        {
            codes.push_back(wxString::FromUTF8(row.processid));
            choice->Append(wxGetTranslation(wxString::FromUTF8(row.description)));
        }
        if (codes.empty())
        {
            // A configuration the catalogue offers no process for (a project from another
            // catalogue): the page stays usable and says so; another configuration helps.
            m_missingProcess[side] = true;
            choice->Enable(false);
            return;
        }
        m_missingProcess[side] = false;
        choice->Enable(true);
        std::size_t index = 0;
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == m_process[side])
            {
                index = i;
                break;
            }
        choice->SetSelection(static_cast<int>(index));
        m_process[side] = codes[index];
    }

    void FillProcesses()
    {
        for (char side : {'C', 'A', 'P'})
            FillProcess(side);
        // The three choices as wide as the longest process they offer (in the language shown),
        // so that a name shows whole; the three steps' boxes alike.
        drop_down::FitToWidest({ChoiceOf('C'), ChoiceOf('A'), ChoiceOf('P')}, FromDIP(kProcessWidth));
        ShowProcessNote();
    }

    // The enabling rules of the layered beds, "after WBA", the CO2 field and the two parts.
    void ShowProcessNote()
    {
        wxString note;
        for (char side : {'C', 'A', 'P'})
            if (m_missingProcess[side] && (side != 'P' || m_usePolisherFlag) && m_type == "CAP")
                note += (note.empty() ? "" : "\n") +
                        wxString::Format(wxGetTranslation("The catalogue offers no process for the configuration "
                                                          "\"%s\": choose another configuration."),
                                         m_config[side]);
        SetPageNote(note);
    }

    void UpdateLayeredBedControls()
    {
        auto layered = [](wxCheckBox* box, const wxString& config, const wxString& twoInOne, const wxString& process,
                          bool& flag) {
            if (config == twoInOne && (process == "GG" || process == "UC"))
            {
                if (process == "GG")
                    flag = true;
                box->Enable(process == "UC");
            }
            else
            {
                flag = false;
                box->Enable(false);
            }
            box->SetValue(flag);
        };
        layered(m_layeredC, m_config['C'], "WAC/SAC", m_process['C'], m_layeredBedC);
        layered(m_layeredA, m_config['A'], "WBA/SBA", m_process['A'], m_layeredBedA);
        const bool afterAllowed = m_useDecarbonator && m_config['A'].StartsWith("WBA") && m_config['A'] != "WBA/SBA";
        if (!afterAllowed)
            m_afterWbaFlag = false;
        m_afterWba->Enable(afterAllowed);
        m_afterWba->SetValue(m_afterWbaFlag);
        m_decarb->SetValue(m_useDecarbonator);
        m_usePolisher->SetValue(m_usePolisherFlag);
        if (m_co2)
            m_co2->Enable(m_useDecarbonator);
        m_polisherPanel->Enable(m_usePolisherFlag);
        m_capPanel->Enable(m_type == "CAP");
        m_msPanel->Enable(m_type == "MS");
        // The toolkit greys a disabled panel's pictures by fading them; a picture shows its own
        // grey look only while it is disabled itself, so each follows the panels that hold it.
        for (wxBitmapButton* picture : m_pictures)
        {
            bool panelsEnabled = true;
            for (wxWindow* holder = picture->GetParent(); holder && holder != this; holder = holder->GetParent())
                panelsEnabled = panelsEnabled && holder->IsThisEnabled();
            picture->Enable(panelsEnabled);
        }
    }

    void ShowState()
    {
        m_cap->SetValue(m_type == "CAP");
        m_ms->SetValue(m_type == "MS");
        m_noType->SetValue(m_type != "CAP" && m_type != "MS");
        for (auto& [radio, b] : m_configRadios)
            radio->SetValue(m_config[b.side] == b.code);
        FillProcesses();
        UpdateLayeredBedControls();
        // Ticked and greyed as they show, the configuration buttons take the size of their
        // labels, before anything is laid out by them.
        if (!m_configMeasured)
        {
            for (auto& [radio, b] : m_configRadios)
                radio->SetInitialSize();
            m_configMeasured = true;
        }
        Layout();
    }

    void Commit()
    {
        m_applyPending = Installed();
        ProjectAs<VEBaseProject>()->SetChanged(true);
        SendChangeEvent();
        ProjectAs<VEBaseProject>()->SetStatus(2);
        UpdateLayeredBedControls();
        SaveArrangement();
    }

    void Calculate()
    {
        Recalculate();
        Refresh();
    }

    void OnType(wxCommandEvent& e)
    {
        const wxString code = e.GetId() == kTypeCap ? "CAP" : "MS";
        const bool changed = m_type != code;
        if (changed)
        {
            m_type = code;
            Commit();
        }
        Reshape(changed);
    }

    // After a change: a design is re-allocated (rebuilt where the shape changed) and calculated
    // at once; an installed line only shows the change until the page is left.
    void Reshape(bool rebuild)
    {
        if (!Installed())
            ProjectAs<VEBaseProject>()->AllocateArrangement(rebuild, false);
        ShowState();
        if (!Installed())
            Calculate();
    }

    void OnConfiguration(wxCommandEvent& e)
    {
        const ConfigButton* button = nullptr;
        for (const ConfigButton& b : kConfigButtons)
            if (b.id == e.GetId())
                button = &b;
        if (!button)
            return;
        const bool changed = m_config[button->side] != button->code;
        if (changed)
        {
            m_config[button->side] = button->code;
            m_process[button->side].clear();
            FillProcess(button->side);
            ShowProcessNote();
            if (button->id == 10332 || button->id == 10334)
                m_afterWbaFlag = false;
            Commit();
        }
        Reshape(changed);
    }

    void OnProcess(wxCommandEvent& e)
    {
        const char side = e.GetId() == kProcessC ? 'C' : (e.GetId() == kProcessA ? 'A' : 'P');
        const int n = ChoiceOf(side)->GetSelection();
        const std::vector<wxString>& codes = m_codes[side];
        if (n < 0 || static_cast<std::size_t>(n) >= codes.size() || codes[static_cast<std::size_t>(n)] == m_process[side])
            return;
        m_process[side] = codes[static_cast<std::size_t>(n)];
        Commit();
        Reshape(true);
    }

    void OnCheck(wxCommandEvent& e)
    {
        bool* flag = nullptr;
        bool reallocate = true;
        wxCheckBox* box = nullptr;
        switch (e.GetId())
        {
        case kLayeredC:
            flag = &m_layeredBedC, box = m_layeredC;
            break;
        case kLayeredA:
            flag = &m_layeredBedA, box = m_layeredA;
            break;
        case kUsePolisher:
            flag = &m_usePolisherFlag, box = m_usePolisher;
            break;
        case kDecarbonator:
            flag = &m_useDecarbonator, box = m_decarb, reallocate = false;
            break;
        case kAfterWba:
            flag = &m_afterWbaFlag, box = m_afterWba, reallocate = false;
            break;
        default:
            return;
        }
        if (box->GetValue() == *flag)
            return;
        *flag = box->GetValue();
        Commit();
        if (reallocate)
            Reshape(true);
        else
        {
            ShowState();
            if (!Installed())
                Calculate();
        }
    }

    wxString m_type;
    std::map<char, wxString> m_config, m_process;
    std::map<char, std::vector<wxString>> m_codes;
    bool m_layeredBedC = false, m_layeredBedA = false, m_usePolisherFlag = false, m_useDecarbonator = false,
         m_afterWbaFlag = false;
    struct StoredArrangement
    {
        wxString type;
        std::map<char, wxString> config, process;
        bool layeredC = false, layeredA = false, polisher = false;
    } m_stored;
    bool m_applyPending = false;
    SetUpStatus m_setUp;

    wxRadioButton *m_cap = nullptr, *m_ms = nullptr, *m_noType = nullptr;
    // The options of the cation-anion line, its polisher step and the multistep step, each on
    // a panel that is enabled as a whole.
    wxPanel *m_capPanel = nullptr, *m_polisherPanel = nullptr, *m_msPanel = nullptr;
    std::vector<std::pair<wxRadioButton*, ConfigButton>> m_configRadios;
    std::vector<wxBitmapButton*> m_pictures;
    bool m_configMeasured = false;
    std::map<char, bool> m_missingProcess;
    static constexpr int kProcessWidth = 250;
    // The border around the page's controls.
    static constexpr int kBorder = 5;
    wxChoice *m_processChoiceC = nullptr, *m_processChoiceA = nullptr, *m_processChoiceP = nullptr;
    wxCheckBox *m_layeredC = nullptr, *m_layeredA = nullptr, *m_decarb = nullptr, *m_afterWba = nullptr,
               *m_usePolisher = nullptr;
    VtTextCtrl* m_co2 = nullptr;
    wxStaticText* m_co2Label = nullptr;

    // The event tables' handlers: the check's page knows them by its own names (first), the
    // design's by the design's.
    void OnProcessTypeSelected(wxCommandEvent& e) { Guarded("OnProcessTypeSelected", [&] { OnType(e); }); }
    void OnDecarbonatorToggled(wxCommandEvent& e) { Guarded("OnDecarbonatorToggled", [&] { OnCheck(e); }); }
    void OnAfterWbaToggled(wxCommandEvent& e) { Guarded("OnAfterWbaToggled", [&] { OnCheck(e); }); }
    void OnUsePolisherToggled(wxCommandEvent& e) { Guarded("OnUsePolisherToggled", [&] { OnCheck(e); }); }
    void OnLayeredBedToggled(wxCommandEvent& e) { Guarded("OnLayeredBedToggled", [&] { OnCheck(e); }); }
    // The design's handlers.
    void OnArrangementTypeSelected(wxCommandEvent& e) { Guarded("OnArrangementTypeSelected", [&] { OnType(e); }); }
    void OnDecarbonatorClicked(wxCommandEvent& e) { Guarded("OnDecarbonatorClicked", [&] { OnCheck(e); }); }
    void OnAfterWbaClicked(wxCommandEvent& e) { Guarded("OnAfterWbaClicked", [&] { OnCheck(e); }); }
    void OnUsePolisherClicked(wxCommandEvent& e) { Guarded("OnUsePolisherClicked", [&] { OnCheck(e); }); }
    void OnLayeredBedClicked(wxCommandEvent& e) { Guarded("OnLayeredBedClicked", [&] { OnCheck(e); }); }
    // The handler the process choices are bound to at run time, by the name each plug-in's page
    // knows it by.
    const char* ProcessChoiceHandler() const { return m_servesCheck ? "OnProcessChoice" : "OnProcessSelected"; }
    void OnConfigurationSelected(wxCommandEvent& e)
    {
        Guarded("OnConfigurationSelected", [&] { OnConfiguration(e); });
    }

    VE_DECLARE_EVENT_TABLES();
};

// The check's controls, by the check's handlers.
VE_BEGIN_EVENT_TABLE(VEArrangePanel, DetailPage, check)
    EVT_RADIOBUTTON(kTypeCap, VEArrangePanel::OnProcessTypeSelected)
    EVT_RADIOBUTTON(kTypeMs, VEArrangePanel::OnProcessTypeSelected)
    EVT_RADIOBUTTON(10311, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10312, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10313, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10331, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10332, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10333, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10334, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10341, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10342, VEArrangePanel::OnConfigurationSelected)
    EVT_CHECKBOX(kDecarbonator, VEArrangePanel::OnDecarbonatorToggled)
    EVT_CHECKBOX(kAfterWba, VEArrangePanel::OnAfterWbaToggled)
    EVT_CHECKBOX(kUsePolisher, VEArrangePanel::OnUsePolisherToggled)
    EVT_CHECKBOX(kLayeredC, VEArrangePanel::OnLayeredBedToggled)
    EVT_CHECKBOX(kLayeredA, VEArrangePanel::OnLayeredBedToggled)
wxEND_EVENT_TABLE()

// The design's controls.
VE_BEGIN_EVENT_TABLE(VEArrangePanel, DetailPage, design)
    EVT_RADIOBUTTON(kTypeCap, VEArrangePanel::OnArrangementTypeSelected)
    EVT_RADIOBUTTON(kTypeMs, VEArrangePanel::OnArrangementTypeSelected)
    EVT_RADIOBUTTON(10311, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10312, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10313, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10331, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10332, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10333, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10334, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10341, VEArrangePanel::OnConfigurationSelected)
    EVT_RADIOBUTTON(10342, VEArrangePanel::OnConfigurationSelected)
    EVT_CHECKBOX(kDecarbonator, VEArrangePanel::OnDecarbonatorClicked)
    EVT_CHECKBOX(kAfterWba, VEArrangePanel::OnAfterWbaClicked)
    EVT_CHECKBOX(kUsePolisher, VEArrangePanel::OnUsePolisherClicked)
    EVT_CHECKBOX(kLayeredC, VEArrangePanel::OnLayeredBedClicked)
    EVT_CHECKBOX(kLayeredA, VEArrangePanel::OnLayeredBedClicked)
wxEND_EVENT_TABLE()

VE_IMPLEMENT_EVENT_TABLES(VEArrangePanel)

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VEArrangePanel, "VEArrangePanel", "VECArrangePanel")

} // namespace

ModulePanelBase* CreateArrangementPage(VEBaseProject* project, wxWindow* parent)
{
    return new VEArrangePanel(project, parent);
}

} // namespace iex::ve
