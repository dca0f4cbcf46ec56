// The pages of the mixed-bed module: the feed water, the design kind with flow and run time, the
// resins and regeneration, the filter, the regeneration programme, the costs and the plant
// drawing. The number pages are detail pages bound to the project; every accepted edit runs the
// project's design calculation and shows what it wrote back.
#include "MBPages.h"
#include "MBPageModule.h"

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBModule.h>

#include <vngui/iex/vtResinChoice.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vngui/iex/StackedLabel.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vngui/feed/WaterLibDialog.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/iex/VtWasteWaterAndComposition.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/BlockRowSizer.h>

#include <vncore/NumberConverter.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/wrapsizer.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>
#include <wx/utils.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <set>
#include <array>
#include <map>
#include <string>
#include <cmath>
#include <tuple>

namespace iex::mb
{

namespace
{

constexpr int kAnalysisChanged = 11250;
constexpr double kNoMaximum = 99999.0;

// ---- Water analysis -------------------------------------------------------------------------

constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;
constexpr int kCalculateBlend = 12102;
constexpr int kMaxFeeds = 3;

// The pictures of the water-analysis buttons, paths in the graphics archive.
constexpr const char* kIconAddFeed = "/icons/i16/list-add.xpm";
constexpr const char* kIconAddFeedDisabled = "/icons/i16/list-add-dis.png";
constexpr const char* kIconRemoveFeed = "/icons/i16/delete.xpm";
constexpr const char* kIconRemoveFeedDisabled = "/icons/i16/delete-dis.png";
constexpr const char* kIconRecalculate = "/icons/i16/calculator.xpm";
constexpr const char* kIconCopy = "/icons/i16/wa-copy.png";
constexpr const char* kIconPaste = "/icons/i16/wa-paste.png";
constexpr const char* kIconLibrarySelect = "/icons/i16/folder.png";
constexpr const char* kIconLibraryStore = "/icons/i16/floppy.xpm";
constexpr const char* kIconComment = "/icons/i16/gtk-edit.png";
constexpr const char* kIconCommentWritten = "/icons/i16/gtk-edit-mark.png";
constexpr const char* kIconProductInfo = "/icons/i16/info.png";

// A picture button: its meaning is in the tooltip, which follows the language. A picture missing
// from the archive leaves the button empty but working.
VtBitmapButton* IconButton(wxWindow* parent, int id, const char* icon, const char* tooltip, const wxString& name,
                           const char* disabledIcon = nullptr, wxSize size = wxDefaultSize)
{
    auto* button = new VtBitmapButton(parent, id, ImageLoader::LoadPageBitmap(icon), nullptr, wxDefaultPosition, size,
                                      wxBU_AUTODRAW, wxDefaultValidator, name, tooltip);
    if (disabledIcon)
    {
        const wxBitmap disabled = ImageLoader::LoadPageBitmap(disabledIcon);
        if (disabled.IsOk())
            button->SetBitmapDisabled(disabled);
    }
    return button;
}

// The sampling fields of one feed, with the catalogue codes behind its two choices.
struct Sample
{
    int liquid = 0;
    wxTextCtrl* source = nullptr;
    wxChoice* type = nullptr;
    std::vector<wxString> typeCodes, typeNames;
    wxChoice* country = nullptr;
    std::vector<wxString> countryCodes, countryNames;
    wxTextCtrl* place = nullptr;
    wxDatePickerCtrl* date = nullptr;
};

// ---- detail pages ---------------------------------------------------------------------------

// The design kind: three buttons and nothing else (the plant's flow and run time are given
// with the resins and on the filter page).
class MBArrangementPanel : public DetailPage
{
public:
    MBArrangementPanel(MBProject* project, wxWindow* parent) : DetailPage(project, parent, 2, MBPageModule(), {})
    {
        Create();
    }

protected:
    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* kindBox = NewBox(this, "Design selection");
        for (std::size_t i = 0; i < std::size(kKinds); ++i)
        {
            // Siblings without a group style: the three make one group.
            auto* button = new wxRadioButton(kindBox->GetStaticBox(), wxID_ANY, wxGetTranslation(kKindLabels[i]));
            button->SetName(wxString("kind.") + kKinds[i]);
            button->SetFont(button->GetFont().Bold());
            // The new kind is laid out once the toolkit has finished with the click: the
            // change is queued, and dropped with the page if it goes first or its window is
            // closing (a closed window's project is not changed behind the user's back).
            button->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent& event) {
                CallAfter([this, i] {
                    if (IsClosing())
                        return;
                    gui_utils::GuardHandler("MBArrangementPanel::OnKindChosen", [&] { ChangeKind(kKinds[i]); });
                });
                event.Skip();
            });
            kindBox->Add(button, 0, wxALL, 5);
            m_kinds.push_back(button);
        }
        sizer->Add(kindBox, 0, wxALL | wxEXPAND, 6);
        SetSizer(sizer);
        SetScrollRate(10, 10);
    }

    // Whenever the page shows the project's details, the buttons show its kind.
    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        ShowKind();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (std::size_t i = 0; i < m_kinds.size(); ++i)
            m_kinds[i]->SetLabel(wxGetTranslation(kKindLabels[i]));
    }
    // The page shows no module messages.
    void DoSendVisualizeMessageEvent() override {}

private:
    static constexpr const char* kKinds[] = {"MB", "RTUMB", "MBCHECK"};
    static constexpr const char* kKindLabels[] = {"Mixed bed", "Ready to use mixed bed", "Mixed bed check"};

    // The page, or the window it stands in, is on its way out.
    bool IsClosing()
    {
        wxWindow* top = wxGetTopLevelParent(this);
        return IsBeingDeleted() || (top && wxTheApp && wxTheApp->IsScheduledForDestruction(top));
    }
    // A stored kind the module does not know checks no button where the toolkit lets a group
    // have none checked (GTK keeps the last one checked).
    void ShowKind()
    {
        for (std::size_t i = 0; i < m_kinds.size(); ++i)
            m_kinds[i]->SetValue(ProjectAs<MBProject>()->GetArrangementType() == kKinds[i]);
    }
    // The kind already set is kept as it is: laying it out anew would throw away the resins and
    // factors entered for it.
    void ChangeKind(const char* kind)
    {
        if (ProjectAs<MBProject>()->GetArrangementType() == kind)
            return;
        TransferDataFromWindow();
        ProjectAs<MBProject>()->Detail("arrangement/type").SetValue(wxString(kind));
        ProjectAs<MBProject>()->ChangeArrangement();
        ProjectAs<MBProject>()->SetChanged(true);
        // Another kind is another design, calculated by the later pages from the kind's
        // defaults; this page runs none.
        ProjectAs<MBProject>()->ResetStatus(2);
        ProjectAs<MBProject>()->SetStatus(2);
        SendChangeEvent();
        DoTransferDetailsToWindows();
    }

    std::vector<wxRadioButton*> m_kinds;
};

// ---- Resins and regenerants: one page per design kind --------------------------------------

// The status icons of the end points, paths in the graphics archive; loaded in this order.
const char* const kStatusIcons[] = {"/icons/i16/status-ok.xpm", "/icons/i16/status-attention.xpm",
                                    "/icons/i16/status-warning.xpm", "/icons/i16/status-error.xpm"};

enum class EndPointStatus
{
    Ok,
    Attention,
    Error
};

// A requested end point against the permissible one: clear of it (by more than 1 %) is ok, on it
// needs attention, beyond it (a purer water than the resins give) is an error.
EndPointStatus JudgeEndPoint(double requested, double permissible)
{
    if (requested > permissible * 1.01)
        return EndPointStatus::Ok;
    if (permissible > requested)
        return EndPointStatus::Error;
    return EndPointStatus::Attention;
}

// Whether a requested end point (conductivity, resistivity, silica) is one the resins give: a
// purer water than the permissible one is accepted within 1 %.
bool WithinEndPointTolerance(double conductivity, double permissibleConductivity, double resistivity,
                             double permissibleResistivity, double silica, double permissibleSilica)
{
    return conductivity * 1.01 > permissibleConductivity && permissibleResistivity > resistivity / 1.01 &&
           silica * 1.01 > permissibleSilica;
}

// What the three kinds share: the resin choice with its capacity and safety factor, the end
// points with their permissible values, status lamps and adopt buttons, and the check before the
// design goes on.
// One page for the three kinds, laid out as the kind asks: a new design's tables of both resins
// and their regeneration (with a filter ahead of the bed where the polisher has one), an installed
// bed's resins with their volumes, or a ready-to-use unit's charge.
class MBRegParmPanel : public DetailPage
{
public:
    enum class Layout
    {
        Design,
        Check,
        ReadyToUse
    };

protected:
    // With a feed temperature the choice offers the resins of the process that stand that water,
    // and a resin never chosen becomes the catalogue's default of them; such a choice stands
    // alone in its cell.
    void AddResinChoice(wxSizer* box, int k, const char* process, const char* type, const char* kind,
                        bool table = false, std::optional<double> temperature = {})
    {
        auto* choice = new wxChoice(this, wxID_ANY);
        choice->SetName(wxString::Format("resin%d", k));
        const auto polisher = m_polisherResins.find(k);
        const std::vector<DBObjects::Resin> resins = temperature ? OfferedResins(process, type, kind, *temperature)
                                                     : polisher != m_polisherResins.end()
                                                         ? polisher->second
                                                         : MasterDatabase::GetResins("MB", process, type, kind);
        for (const auto& r : resins)
            choice->Append(wxString::FromUTF8(r.resin));
        if (temperature)
            if (DetailData* name = ProjectAs<MBProject>()->FindDetail("compcomp/resin.name", 1, 1, 1, k))
            {
                // A ready-to-use unit keeps its charge only while it is offered for the water;
                // otherwise it takes the catalogue's default, with that resin's swelling.
                const bool rental = m_layout == Layout::ReadyToUse;
                const auto offered = std::find_if(resins.begin(), resins.end(), [&](const DBObjects::Resin& r) {
                    return wxString::FromUTF8(r.resin) == name->GetStringValue();
                });
                if (name->GetStringValue().empty() || (rental && offered == resins.end()))
                {
                    wxString chosen;
                    for (const auto& r : resins)
                        if (r.status == "D")
                        {
                            chosen = wxString::FromUTF8(r.resin);
                            break;
                        }
                    name->SetValue(chosen);
                }
                if (rental)
                    if (DetailData* swelling = ProjectAs<MBProject>()->FindDetail("compcomp/sr", 1, 1, 1, k))
                        if (const DetailData sr = ProjectAs<MBProject>()->GetSetting("sr", "-", name->GetStringValue().ToStdString());
                            sr.IsOk())
                            swelling->SetValue(sr.GetDoubleValue());
            }
        choice->SetStringSelection(ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, k));
        choice->Bind(wxEVT_CHOICE, [this, choice, k](wxCommandEvent&) {
            gui_utils::GuardHandler("MBRegParmPanel::OnResinChosen", [&] {
                // The resin chosen again is no new one: its safety factor stays.
                DetailData& name = ProjectAs<MBProject>()->Detail("compcomp/resin.name", 1, 1, 1, k);
                if (name.GetStringValue() == choice->GetStringSelection())
                    return;
                name.SetValue(choice->GetStringSelection());
                // A new resin starts from its catalogue capacity.
                ProjectAs<MBProject>()->Detail("compcomp/sf", 1, 1, 1, k).SetValue(1.0);
                ResinChosen(1, k, choice->GetStringSelection());
                ProjectAs<MBProject>()->SetChanged(true);
                // The later pages' figures no longer hold for this resin; what they were set
                // up with stays.
                ProjectAs<MBProject>()->SetStatus(GetPanelProjectStatus());
                Recalculate();
                DoTransferDetailsToWindows();
            });
        });
        if (temperature)
        {
            // Centred across a row of cells; a box of rows lets it take its width.
            const auto* boxSizer = dynamic_cast<wxBoxSizer*>(box);
            const bool column = boxSizer && boxSizer->GetOrientation() == wxVERTICAL;
            box->Add(choice, 0, column ? wxALL : wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT, column ? 4 : 3);
            return;
        }
        // The chosen resin in the product information, asked first: it opens another window.
        auto* info = IconButton(this, wxID_ANY, kIconProductInfo, "Show product information in Prodivo",
                                wxString::Format("product.info.%d", k));
        m_productButtons.push_back(info);
        info->Bind(wxEVT_BUTTON, [this, choice](wxCommandEvent&) {
            gui_utils::GuardHandler("MBRegParmPanel::OnResinInfo", [&] { AskShowProduct(choice); });
        });
        if (table)
        {
            // In a table the choice takes the value's cell and the button the unit's.
            FitLongestName(choice);
            box->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            box->Add(info, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            return;
        }
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(choice, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(info, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        box->Add(row, 0, wxALL, 4);
    }
    // The resins of a process that stand the feed's temperature, by name; "-" as the type and the
    // kind offers every resin of the process.
    static std::vector<DBObjects::Resin> OfferedResins(const char* process, const char* type, const char* kind,
                                                       double temperature)
    {
        if (std::string(type) != "-" || std::string(kind) != "-")
            return MasterDatabase::GetResins("MB", process, type, kind, temperature);
        std::set<std::pair<std::string, std::string>> classes;
        for (const DBObjects::Resin& r : MasterDatabase::GetResins("MB"))
            if (r.processid == process)
                classes.emplace(r.resintype, r.resinkind);
        std::vector<DBObjects::Resin> offered;
        for (const auto& [resinType, resinKind] : classes)
            for (DBObjects::Resin& r : MasterDatabase::GetResins("MB", process, resinType, resinKind, temperature))
                offered.push_back(std::move(r));
        std::sort(offered.begin(), offered.end(),
                  [](const DBObjects::Resin& a, const DBObjects::Resin& b) { return a.resin < b.resin; });
        return offered;
    }
    static constexpr int kTableChoiceWidth = 105;
    // A resin choice of a table is wide enough for the longest name it offers: a resin is told
    // from its neighbours by the end of its name ("... gel 1", "... macro 1").
    void FitLongestName(wxChoice* choice)
    {
        int text = 0;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            text = std::max(text, choice->GetTextExtent(choice->GetString(i)).x);
        choice->SetMinSize(wxSize(std::max(FromDIP(kTableChoiceWidth), choice->GetSizeFromTextSize(text).x), -1));
    }
    // The resin chosen there in the product information, asked first: it opens another window.
    void AskShowProduct(wxChoice* choice)
    {
        const wxString product = choice->GetStringSelection();
        if (product.empty() ||
            gui_utils::ShowMessage(_("Do you want to open the Prodivo window?"), _("Product information"),
                                   wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
        events::SendEvent(GetParent(), vtSHOWPRODUCTINPRODIVO_EVENT, -1, 0, product);
    }

    // A capacity the engineer states is typed on the filter page, in manual mode.
    void AddCapacityRows(wxSizer* grid, int k)
    {
        AddNumber(this, grid, "Safety factor", "compcomp/sf", 1, 1, 1, k, true, 2);
    }

    // The regenerant of a resin (from the catalogue's regenerants of its kind); the cation's
    // sulphuric acid may be injected progressively in two dilutions.
    // In a table (progressive given) the choice takes a cell and the check box goes to that sizer.
    void AddRegenerantChoice(wxSizer* box, int k, wxSizer* progressive = nullptr)
    {
        auto* row = progressive ? box : new wxBoxSizer(wxHORIZONTAL);
        auto* choice = new wxChoice(this, wxID_ANY);
        if (progressive)
            choice->SetMinSize(wxSize(kTableChoiceWidth, -1));
        choice->SetName(wxString::Format("regenerant%d", k));
        // The regenerants of the project's own module (a polisher's are its own catalogue's).
        for (const auto& r : MasterDatabase::GetRegenerants(ProjectAs<MBProject>()->GetModuleType(), k == 1 ? "C" : "A"))
            choice->Append(wxString::FromUTF8(r.regid));
        choice->SetStringSelection(ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, k));
        row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        (k == 1 ? m_acidChoice : m_causticChoice) = choice;
        if (k == 1)
        {
            m_progressive = new wxCheckBox(this, wxID_ANY, _("Progressive"));
            m_progressive->SetName("progressive");
            m_progressiveLabel = "Progressive";
            (progressive ? progressive : row)->Add(m_progressive, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
            m_progressive->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
                gui_utils::GuardHandler("MBRegParmPanel::OnProgressiveChanged", [&] {
                    ProjectAs<MBProject>()->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(m_progressive->GetValue());
                    ProjectAs<MBProject>()->SetChanged(true);
                    ProjectAs<MBProject>()->ResetStatus(3);
                    ProjectAs<MBProject>()->UpdateCationDilution(false, true);
                    Recalculate();
                    DoTransferDetailsToWindows();
                });
            });
        }
        choice->Bind(wxEVT_CHOICE, [this, choice, k](wxCommandEvent&) {
            gui_utils::GuardHandler("MBRegParmPanel::OnRegenerantChanged", [&] {
                if (m_layout == Layout::Check)
                {
                    // An installed bed keeps its regeneration data; either regenerant chosen
                    // sets the acid's dilutions anew (two of them for sulphuric acid).
                    ProjectAs<MBProject>()->Detail("stepcomp/rm", 1, -1, -1, k).SetValue(choice->GetStringSelection());
                    ProjectAs<MBProject>()->UpdateCationDilution(true, true);
                }
                else if (k == 1)
                {
                    // A filter ahead of the bed takes the same acid with its catalogue values.
                    if (m_lead.step > 0 && m_lead.chooseAcid)
                        m_lead.chooseAcid(choice->GetStringSelection());
                    ProjectAs<MBProject>()->ChangeCationRegenerant(choice->GetStringSelection(),
                                                                   std::max(m_lead.step, 0));
                }
                else
                {
                    DetailData& caustic = ProjectAs<MBProject>()->Detail("stepcomp/rm", 1, -1, -1, k);
                    const bool other = caustic.GetStringValue() != choice->GetStringSelection();
                    caustic.SetValue(choice->GetStringSelection());
                    if (other)
                        AnionRegenerantChanged();
                }
                ProjectAs<MBProject>()->SetChanged(true);
                Recalculate();
                ProjectAs<MBProject>()->SetStatus(3);
                DoTransferDetailsToWindows();
            });
        });
        if (!progressive)
            box->Add(row, 0, wxALL, 0);
    }

    wxChoice* m_acidChoice = nullptr;
    wxChoice* m_causticChoice = nullptr;

    // The backwash water's temperature within the catalogue's range (open above where it has none).
    std::pair<double, double> BackwashTemperatureRange() const
    {
        const DetailData limit = ProjectAs<MBProject>()->GetSetting("bw.temp.limit");
        return {limit.HasMinValue() ? limit.GetMinValue() : 0.0,
                limit.HasMaxValue() && limit.GetMaxValue() > 0.0 ? limit.GetMaxValue() : kNoMaximum};
    }

    // The water the bed treats. A design relates flow, running time and volume; a check rates
    // the installed bed for its flow alone.
    void AddFeedWater(wxSizer* sizer, bool flowOnly)
    {
        auto* box = NewBox(this, "Feed water specification");
        const bool stepRunTime = !flowOnly && ProjectAs<MBProject>()->RunTimeStep() >= 0;
        m_feedWater = new FeedWaterSpecification(ProjectAs<MBProject>(), 0, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxTAB_TRAVERSAL, flowOnly || stepRunTime);
        // A run time kept at a step is entered with the resins, as each step's cycle time: the
        // block then shows the flow alone.
        box->Add(m_feedWater, 0, wxALL, 5);
        sizer->Add(box, 0, wxALL | wxEXPAND, 6);
        AddToDetailContainerWindows(m_feedWater);
    }
    // Both resins at once or one after the other, and the neutralisation: a change puts the
    // later pages back to be calculated anew.
    void AddRegenerationType(wxSizer* sizer)
    {
        // A polisher's page numbers the buttons and the switch among its own controls.
        MBRegenerationType::WindowIds ids;
        if (m_lead.step > 0)
            ids = {kPolisherParallel, kPolisherSerialAcidFirst, kPolisherSerialCausticFirst, kPolisherNeutralization};
        m_regenerationType = new MBRegenerationType(ProjectAs<MBProject>()->FindDetail("step/neutral", 1),
                                                    ProjectAs<MBProject>()->FindDetail("step/reg.type", 1), this, ids);
        m_regenerationType->SetName("reg.type");
        sizer->Add(m_regenerationType, 0, wxEXPAND | wxALL, 3);
        auto changed = [this](wxCommandEvent& event) {
            event.Skip();
            gui_utils::GuardHandler("MBRegParmPanel::OnRegenerationTypeChanged", [&] {
                ProjectAs<MBProject>()->SetChanged(true);
                if (m_lead.step > 0)
                    return PolisherRegenerationTypeChanged(event.GetId());
                if (ProjectAs<MBProject>()->GetHighStatus() > ProjectAs<MBProject>()->PageStatus(4))
                    ProjectAs<MBProject>()->ResetStatus(ProjectAs<MBProject>()->PageStatus(4));
                ProjectAs<MBProject>()->SetStatus(ProjectAs<MBProject>()->PageStatus(3));
            });
        };
        m_regenerationType->Bind(wxEVT_RADIOBUTTON, changed);
        m_regenerationType->Bind(wxEVT_CHECKBOX, changed);
    }
    // A polisher's later pages: a new neutralisation or a parallel regeneration is calculated
    // again from this page on, a serial one from the filter page on (where later pages were
    // reached); the regeneration type alone leaves an earlier status as it is.
    void PolisherRegenerationTypeChanged(int control)
    {
        MBProject* project = ProjectAs<MBProject>();
        const long resins = project->PageStatus(3), filter = project->PageStatus(4);
        const MBRegenerationType::WindowIds& ids = m_regenerationType->GetIds();
        if (control == ids.neutralization)
            project->ResetStatus(resins);
        else if (project->GetHighStatus() > filter)
            project->ResetStatus(control == ids.parallel ? resins : filter);
    }
    bool CheckFeedWater()
    {
        if (!m_feedWater || m_feedWater->Check())
            return true;
        gui_utils::ShowMessage(_("Feed water specification is missing.\n\nPlease provide source flow rate and running "
                                 "time!"),
                               _("Check end point"), wxOK, this);
        return false;
    }

    // Requested end point, permissible end point, and the button that takes the permissible one
    // over, showing by its icon whether the request can be met.
    void AddEndPoints(wxSizer* sizer)
    {
        // The warning icon is loaded with the others but no end point shows it.
        m_icons.clear();
        for (const char* path : kStatusIcons)
            m_icons.push_back(GetBitmapResource(path));
        auto* end = NewBox(this, "End point");
        // Label, the permissible value, the button that adopts it, the requested value and its unit.
        auto* grid = new wxFlexGridSizer(5, 2, 6);
        grid->AddSpacer(1);
        AddText(this, grid, "Permissible limit");
        grid->AddSpacer(1);
        AddText(this, grid, "Requested");
        grid->AddSpacer(1);
        auto row = [&](const char* label, const char* requested, const char* permissible, const char* unit,
                       int precision, wxBitmapButton*& button, const char* name) {
            const bool silica = &button == &m_silicaAdopt;
            // The end point in six significant digits: a pure water's figures are far below what
            // fixed decimals show.
            const VtTextCtrlFormat format = Significant;
            precision = 6;
            WithColon(AddText(this, grid, label), label);
            AddCell(this, grid, permissible, 1, -1, -1, -1, false, precision, 0.0, 1e9, -1, -1, format);
            button = new VtBitmapButton(this, wxID_ANY, m_icons[1], nullptr, wxDefaultPosition, wxDefaultSize,
                                        wxBU_AUTODRAW, wxDefaultValidator, wxButtonNameStr,
                                        "Adopt permissible limit");
            button->SetName(name);
            button->Bind(wxEVT_BUTTON, [this, silica](wxCommandEvent&) {
                gui_utils::GuardHandler("MBRegParmPanel::OnAdopt", [&] {
                    if (silica)
                        ProjectAs<MBProject>()->SetEndpointSilicaToAllowedValue(1);
                    else
                        ProjectAs<MBProject>()->SetEnpointConductivityResistivityToAllowedValues(1);
                    // Both forms adopted together: neither is an entry to carry into the other.
                    RememberEndPoint();
                    ProjectAs<MBProject>()->SetChanged(true);
                    Recalculate();
                    DoTransferDetailsToWindows();
                });
            });
            grid->Add(button, 0, wxALIGN_CENTER | wxALL, 5);
            AddCell(this, grid, requested, 1, -1, -1, -1, true, precision, 0.0, kNoMaximum, -1, -1, format);
            AddUnit(this, grid, unit);
        };
        // Conductivity and resistivity are the same end point, each the other's reciprocal.
        row("Conductivity", "step/wqlf", "step/wqlf.info", "uS/cm", 3, m_conductivityAdopt, "adopt.conductivity");
        row("Resistivity", "step/wqws", "step/wqws.info", "MOhm cm", 2, m_resistivityAdopt, "adopt.resistivity");
        row("Silica", "step/wqsio2", "step/wqsio2.info", "ppb SiO2", 3, m_silicaAdopt, "adopt.silica");
        RememberEndPoint();
        end->Add(grid, 0, wxALL, 4);
        sizer->Add(end, 0, wxALL | wxEXPAND, 6);
    }

    // The icon of each adopt button: ok clear of the permissible value, error beyond it,
    // attention on it.
    void UpdateAdoptButtons()
    {
        // A resistivity is clear of its limit below it, a conductivity or silica above it.
        auto show = [&](wxBitmapButton* button, const char* requested, const char* permissible, bool higherIsPurer) {
            if (!button)
                return;
            const double r = ProjectAs<MBProject>()->GetDouble(requested, 1), p = ProjectAs<MBProject>()->GetDouble(permissible, 1);
            const EndPointStatus s = higherIsPurer ? JudgeEndPoint(p, r) : JudgeEndPoint(r, p);
            const wxBitmap& icon = m_icons[s == EndPointStatus::Ok ? 0 : s == EndPointStatus::Attention ? 1 : 3];
            button->SetBitmapLabel(icon);
        };
        show(m_conductivityAdopt, "step/wqlf", "step/wqlf.info", false);
        show(m_resistivityAdopt, "step/wqws", "step/wqws.info", true);
        show(m_silicaAdopt, "step/wqsio2", "step/wqsio2.info", false);
    }

    // The requested end point as last shown: an entry in one of its two forms is taken into the
    // other before the design runs, whose resin capacity follows the resistivity.
    void RememberEndPoint()
    {
        m_shownConductivity = ProjectAs<MBProject>()->GetDouble("step/wqlf", 1);
        m_shownResistivity = ProjectAs<MBProject>()->GetDouble("step/wqws", 1);
    }
    void Calculate() override
    {
        DetailData* lf = ProjectAs<MBProject>()->FindDetail("step/wqlf", 1);
        DetailData* ws = ProjectAs<MBProject>()->FindDetail("step/wqws", 1);
        if (m_layout == Layout::ReadyToUse)
            return TakeReadyToUseEndPoint(lf, ws);
        // The bed's cycle time shown for the leading step and taken back as it was shown is no
        // entry: the step goes on running with the bed's.
        if (VtTextCtrl* own = m_lead.step > 0 ? FindField("step/lz", m_lead.step) : nullptr; own && m_leadRunTimeShown)
            if (DetailData* d = ProjectAs<MBProject>()->FindDetail("step/lz", m_lead.step);
                d && own->GetValue() == *m_leadRunTimeShown)
                d->SetValue(0.0);
        if (lf && ws && m_resistivityAdopt)
        {
            // A field shows its value rounded (3 and 2 decimals); taken back unchanged it differs
            // from the stored value by less than that rounding and is no entry.
            const double conductivity = lf->GetDoubleValue(), resistivity = ws->GetDoubleValue();
            if (std::abs(conductivity - m_shownConductivity) > 0.0005 && conductivity > 0.0)
                ws->SetValue(1.0 / conductivity);
            else if (std::abs(resistivity - m_shownResistivity) > 0.005 && resistivity > 0.0)
                lf->SetValue(1.0 / resistivity);
            else
            {
                lf->SetValue(m_shownConductivity);
                ws->SetValue(m_shownResistivity);
            }
        }
        // The engineer gives the first dilution's portion; the second takes the rest.
        for (int step : m_resinSteps)
            if (const DetailData* first = ProjectAs<MBProject>()->FindDetail("stepcomp/konz.a1.portion", step, -1, -1, 1))
                if (DetailData* second = ProjectAs<MBProject>()->FindDetail("stepcomp/konz.a2.portion", step, -1, -1, 1))
                    second->SetValue(100.0 - first->GetDoubleValue());
        DetailPage::Calculate();
        RememberEndPoint();
    }

    // A ready-to-use unit's page designs nothing: the unit is sized on its filter page. Enter in
    // the requested conductivity gives the resistivity as its reciprocal and the reverse, 0 for
    // a value that is not above 0.
    void TakeReadyToUseEndPoint(DetailData* lf, DetailData* ws)
    {
        VtTextCtrl* entered = EnteredField();
        auto reciprocal = [](double v) { return v > 0.0 ? 1.0 / v : 0.0; };
        if (lf && ws && entered && entered == FindField("step/wqlf", 1))
            ws->SetValue(reciprocal(lf->GetDoubleValue()));
        else if (lf && ws && entered && entered == FindField("step/wqws", 1))
            lf->SetValue(reciprocal(ws->GetDoubleValue()));
        RememberEndPoint();
    }

    // What every kind shows after the details: the end point's icons, the regeneration type,
    // the safety factors, the ratio and the dilutions open as the project has them.
    void ShowSharedDetails()
    {
        DetailPage::DoTransferDetailsToWindows();
        RememberEndPoint();
        UpdateAdoptButtons();
        // The control starts with neutralisation on; it shows what the project holds.
        if (m_regenerationType)
            if (auto* neutral = dynamic_cast<wxCheckBox*>(
                    m_regenerationType->FindWindow(m_regenerationType->GetIds().neutralization)))
                neutral->SetValue(ProjectAs<MBProject>()->GetBool("step/neutral", 1));
        // Capacities stated by hand already hold the engineer's margin: no safety factor on top.
        for (int k = 1; k <= 2; ++k)
            if (VtTextCtrl* sf = FindField("compcomp/sf", 1, k))
                sf->Enable(!ProjectAs<MBProject>()->GetBool("project/nk.manual.overwrite"));
        // The ratio is the design's own until the engineer fixes it; a polisher's is always typed.
        if (m_ratioField)
            m_ratioField->Enable(m_lead.step > 0 || ProjectAs<MBProject>()->GetBool("step/use.manual.ratio", 1));
        // Two dilutions only for sulphuric acid, and only when chosen.
        if (m_progressive)
        {
            const bool sulphuric = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 1) == "H2SO4";
            const bool progressive = ProjectAs<MBProject>()->GetBool("stepcomp/progressive", 1, -1, -1, 1);
            m_progressive->Enable(sulphuric);
            m_progressive->SetValue(progressive);
            for (VtTextCtrl* f : {m_secondConcentration, m_firstPortion})
                if (f)
                    f->Enable(progressive);
        }
    }
    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        if (m_feedWater)
        {
            const wxString system = ProjectAs<MBProject>()->GetUnitSystemDisplay();
            m_feedWater->UpdateUnit(system.empty() ? std::string("iso") : system.utf8_string());
        }
        if (m_cycleTimeUnit)
        {
            const wxString system = ProjectAs<MBProject>()->GetUnitSystemDisplay();
            m_cycleTimeUnit->Localize(system.empty() ? std::string("iso") : system.utf8_string());
        }
        LimitResinInputs();
    }

    // The catalogue's limits of the resins' inputs, read again with each change of units: the
    // safety factors from the least the catalogue allows, the requested end point within its
    // ranges, a leading filter's permitted leakage within its range, and the resin ratio within
    // the range of `m_ratioSetting` where one is named.
    void LimitResinInputs()
    {
        // An installed bed's safety factors start at 1.
        const std::optional<SettingLimits> safety = ReadSetting("sf.init");
        for (int step : m_layout == Layout::Check ? std::vector<int>() : m_resinSteps)
            for (int k = 1; k <= 2; ++k)
                if (VtTextCtrl* sf = FindField("compcomp/sf", step, k))
                    SetFieldLimits(sf, safety ? safety->minimum : 0.0, kNoMaximum);
        LimitBySetting(FindField("step/wqlf", 1), "wqlf.limit");
        LimitBySetting(FindField("step/wqws", 1), "wqws.limit");
        LimitBySetting(FindField("step/wqsio2", 1), "wqsio2.limit");
        if (VtTextCtrl* leakage = FindField("step/leakage.max"))
            LimitBySetting(leakage, "cation.leakage");
        if (VtTextCtrl* ratio = m_ratioSetting.empty() ? nullptr : FindField("step/ratio.sac.sba", 1))
            LimitBySetting(ratio, m_ratioSetting);
    }

    // The steps whose resins the page shows (a leading filter's besides the bed's).
    std::vector<int> m_resinSteps{1};
    wxString m_ratioSetting;
    void LocalizeShared()
    {
        DetailPage::DoLocalize();
        if (m_feedWater)
            m_feedWater->Localize();
        if (m_regenerationType)
            m_regenerationType->Localize(std::string());
        for (auto* button : {m_conductivityAdopt, m_resistivityAdopt, m_silicaAdopt})
            if (auto* adopt = dynamic_cast<VtBitmapButton*>(button))
                adopt->Localize(std::string());
        for (VtBitmapButton* info : m_productButtons)
            info->Localize(std::string());
        if (m_progressive)
            m_progressive->SetLabel(wxGetTranslation(m_progressiveLabel));
    }

    // Before the design goes on: an end point the resins can reach.
    bool DoValidate() override
    {
        // A check that fails (a calculation that cannot run) keeps the engineer on the page
        // with the reason, as any other objection does.
        bool ok = false;
        gui_utils::GuardHandler("MBRegParmPanel::Validate", [&] {
            // A feed value typed without Enter counts as well, before anything calculates.
            if (m_feedWater)
                m_feedWater->TransferDetailsFromWindow();
            // So do the installed bed's and the rental unit's own entries (a safety factor, an
            // installed volume, an end point): they are judged, and kept, as they were typed.
            if (m_layout != Layout::Design && TransferDetailsFromWindow())
            {
                ProjectAs<MBProject>()->SetChanged(true);
                ProjectAs<MBProject>()->SetStatus(GetPanelProjectStatus());
            }
            ok = CheckInputs();
            if (ok)
                ReleaseDerivedBackwash();
        });
        return ok;
    }
    // Left with the resins set anew (the status no further than this page): the backwash
    // velocities follow the resins again, the bed's and the filter ahead's, derived at once; a
    // velocity typed on the regeneration sequence afterwards is kept.
    void ReleaseDerivedBackwash()
    {
        if (m_layout != Layout::Design || ProjectAs<MBProject>()->GetStatus() > GetPanelProjectStatus())
            return;
        for (int step : {1, m_lead.step})
        {
            DetailData* v = nullptr;
            try
            {
                v = step > 0 ? ProjectAs<MBProject>()->FindDetail("step/v.bw", step) : nullptr;
            }
            catch (const std::out_of_range&)
            {
                v = nullptr; // no filter ahead laid out
            }
            if (v)
                v->SetValue(0.0);
        }
        // The pages after this one show the velocities the design derives now.
        Recalculate();
    }
    bool CheckSharedInputs()
    {
        const bool achievable = ProjectAs<MBProject>()->GetDouble("step/wqlf", 1) >= ProjectAs<MBProject>()->GetDouble("step/wqlf.info", 1) &&
                                ProjectAs<MBProject>()->GetDouble("step/wqws", 1) <= ProjectAs<MBProject>()->GetDouble("step/wqws.info", 1) &&
                                ProjectAs<MBProject>()->GetDouble("step/wqsio2", 1) >= ProjectAs<MBProject>()->GetDouble("step/wqsio2.info", 1);
        // The feed is asked for before anything calculates: the design would fill an emptied
        // flow or volume from its defaults and hide that the engineer left them open.
        if (achievable)
            return CheckFeedWater();
        return RejectEndPoint();
    }
    // Says that the requested end point cannot be reached and takes the engineer to it.
    bool RejectEndPoint()
    {
        gui_utils::ShowMessage(_("The requested end point is not within the permissible limits.\n\nPlease check "
                                 "and adjust the end point before proceeding!"),
                               _("Check end point"), wxOK, this);
        if (VtTextCtrl* field = FindField("step/wqlf", 1))
            field->SetFocus();
        return false;
    }

    void Finish(wxBoxSizer* sizer)
    {
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(10, 10);
    }

    VtTextCtrl* m_ratioField = nullptr;
    std::vector<VtBitmapButton*> m_productButtons;
    wxCheckBox* m_progressive = nullptr;
    VtTextCtrl* m_secondConcentration = nullptr;
    VtTextCtrl* m_firstPortion = nullptr;

private:
    Layout m_layout = Layout::Design;
    FeedWaterSpecification* m_feedWater = nullptr;
    MBRegenerationType* m_regenerationType = nullptr;
    std::vector<wxBitmap> m_icons;
    wxBitmapButton* m_conductivityAdopt = nullptr;
    wxBitmapButton* m_resistivityAdopt = nullptr;
    double m_shownConductivity = 0.0, m_shownResistivity = 0.0;
    wxBitmapButton* m_silicaAdopt = nullptr;
    wxString m_progressiveLabel;

public:
    MBRegParmPanel(MBProject* project, wxWindow* parent, Layout layout, LeadingResinColumn lead = {})
        : DetailPage(project, parent, 3, MBPageModule(), {MBG_RESINS}), m_layout(layout), m_lead(std::move(lead))
    {
        // A design's first opening starts it here; later openings keep what the engineer set.
        m_startsDesign = layout == Layout::Design && m_firstOpening;
        if (m_lead.step > 0)
            m_resinSteps.push_back(m_lead.step);
        m_ratioSetting = wxString::FromUTF8(m_lead.ratioSetting);
        // Silica is held in mg/l and shown, as its row's unit says, in ppb.
        for (const char* key : {"step/wqsio2", "step/wqsio2.info"})
            if (const DetailData* d = Find(key, 1); d && d->GetUnit() == "mg/l")
                ShowDetailInUnit(key, "ppb SiO2", 1000.0);
        Create();
    }

protected:
    std::vector<std::string> ActiveMessages() const override
    {
        std::vector<std::string> texts = m_lead.messages ? m_lead.messages() : std::vector<std::string>();
        for (const std::string& t : DetailPage::ActiveMessages())
            texts.push_back(t);
        return texts;
    }

    // A choice of the leading column: what it offers, what it holds, and what choosing does.
    wxChoice* AddLeadChoice(wxSizer* grid, const char* name, const std::vector<wxString>& items,
                            const std::function<wxString()>& current,
                            const std::function<void(const wxString&)>& choose)
    {
        auto* choice = new wxChoice(this, wxID_ANY);
        choice->SetName(name);
        for (const wxString& item : items)
            choice->Append(item);
        FitLongestName(choice);
        if (current)
            choice->SetStringSelection(current());
        choice->Bind(wxEVT_CHOICE, [this, choice, choose](wxCommandEvent&) {
            gui_utils::GuardHandler("MBRegParmPanel::OnLeadChosen", [&] {
                if (choose)
                    choose(choice->GetStringSelection());
                ProjectAs<MBProject>()->SetStatus(GetPanelProjectStatus());
                Recalculate();
                DoTransferDetailsToWindows();
                events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
            });
        });
        grid->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        m_leadControls.push_back(choice);
        // The chosen resin in the product information, as the bed's resins.
        auto* info = IconButton(this, wxID_ANY, kIconProductInfo, "Show product information in Prodivo",
                                "product.info.lead");
        m_productButtons.push_back(info);
        info->Bind(wxEVT_BUTTON, [this, choice](wxCommandEvent&) {
            gui_utils::GuardHandler("MBRegParmPanel::OnLeadResinInfo", [&] { AskShowProduct(choice); });
        });
        // It stays usable while the filter is off: its resin can be looked at before it is taken.
        grid->Add(info, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return choice;
    }
    // A cell of the table: the detail's field and unit, or an empty cell. Without a leading
    // filter its column is left out.
    // The page's numbers show six significant digits unless a row states its own format.
    VtTextCtrl* Cell(wxSizer* grid, const char* key, int step, int component, bool input, int precision, double lo,
                     double hi, VtTextCtrlFormat format = Significant)
    {
        if (format == Significant)
            precision = 6;
        if (step <= 0 && step == m_lead.step)
            return nullptr;
        if (!key)
        {
            grid->AddSpacer(1);
            grid->AddSpacer(1);
            return nullptr;
        }
        const wxString detail(key);
        const bool resin = detail.StartsWith("compcomp/");
        const bool perComponent = resin || detail.StartsWith("stepcomp/");
        const int f = resin ? 1 : -1, k = perComponent ? component : -1;
        VtTextCtrl* field = AddCell(this, grid, detail, step, f, f, k, input, precision, lo, hi, -1, -1, format);
        const DetailData* d = ProjectAs<MBProject>()->FindDetail(detail, step, f, f, k);
        // Rinse volumes are counted in bed volumes.
        const wxString isoUnit = d && !d->GetUnit().empty() && d->GetUnit() != "-" ? d->GetUnit()
                                 : detail.Contains("/bv.")                         ? wxString("BV")
                                                                                    : wxString();
        wxStaticText* unit = AddUnit(this, grid, isoUnit);
        if (step == m_lead.step)
        {
            m_leadControls.push_back(field);
            m_leadControls.push_back(unit);
        }
        return field;
    }
    // A row label of the design's tables: its text and a colon (or another fixed ending), again
    // after a language switch.
    wxStaticText* WithColon(wxStaticText* label, const wxString& english, const wxString& suffix = ":")
    {
        if (!label)
            return label;
        label->SetLabel(wxGetTranslation(english) + suffix);
        m_colonLabels.push_back({label, english, suffix});
        return label;
    }
    // A row of the table: the leading column's detail (or none), then the bed's resins' (or none).
    void Row(wxSizer* grid, const char* label, const char* lead, const char* cation, const char* anion, bool input,
             int precision, double lo = 0.0, double hi = 1e9, VtTextCtrlFormat format = Significant)
    {
        WithColon(AddText(this, grid, label), label);
        Cell(grid, lead, m_lead.step, 1, input, precision, lo, hi, format);
        Cell(grid, cation, 1, 1, input, precision, lo, hi, format);
        Cell(grid, anion, 1, 2, input, precision, lo, hi, format);
    }
    // A row of the regeneration table, whose column between the resins holds the bed's own step
    // values and the portions of the cation resin's dilutions.
    void Row(wxSizer* grid, const char* label, const char* lead, const char* cation, const char* bed,
             const char* anion, bool input, int precision, double lo = 0.0, double hi = 1e9)
    {
        AddText(this, grid, label);
        Cell(grid, lead, m_lead.step, 1, input, precision, lo, hi);
        Cell(grid, cation, 1, 1, input, precision, lo, hi);
        Cell(grid, bed, 1, 1, input, precision, lo, hi);
        Cell(grid, anion, 1, 2, input, precision, lo, hi);
    }
    void Headings(wxSizer* grid, std::initializer_list<const char*> texts, const char* lead)
    {
        grid->AddSpacer(1);
        // The leading column's heading comes first.
        std::vector<const char*> all;
        if (m_lead.step > 0)
            all.push_back(lead);
        all.insert(all.end(), texts.begin(), texts.end());
        for (const char* text : all)
        {
            if (!*text)
            {
                grid->AddSpacer(1);
                grid->AddSpacer(1);
                continue;
            }
            wxStaticText* heading = AddText(this, grid, text);
            heading->SetFont(heading->GetFont().Bold());
            m_boldTexts.push_back(heading);
            grid->AddSpacer(1);
            if (text == lead)
                m_leadControls.push_back(heading);
        }
    }
    // A cell of the regeneration table: a detail's field with its unit, a text, a control, or
    // nothing.
    struct Item
    {
        const char* key = nullptr;
        bool input = true;
        int precision = 2;
        double lo = 0.0, hi = kNoMaximum;
        const char* text = nullptr;
        bool bold = false;
        int wrap = 0; // the width a text is broken to, 0: one line
        wxWindow* window = nullptr;
        wxSizer* sizer = nullptr;
    };
    // One cell of the regeneration table per item: a field stands in a box with its unit, so that a
    // column is as wide as its widest heading or entry, not a field's and a unit's column apart.
    void PlaceItem(wxSizer* grid, const Item& item, int step, int component, bool leading)
    {
        if (item.key)
        {
            // Narrow fields: the table has up to five columns of values. The portions' unit
            // stands in their heading.
            const bool portion = wxString(item.key).Contains("portion");
            VtTextCtrl* field = nullptr;
            if (portion)
            {
                field = AddCell(this, grid, item.key, step, -1, -1, component, item.input, 6, item.lo, item.hi, -1,
                                -1, Significant);
                if (leading)
                    m_leadControls.push_back(field);
            }
            else
            {
                auto* box = new wxBoxSizer(wxHORIZONTAL);
                field = Cell(box, item.key, step, component, item.input, item.precision, item.lo, item.hi);
                grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
            }
            if (field)
                field->SetMinSize(FromDIP(wxSize(58, -1)));
            return;
        }
        if (item.text)
        {
            wxStaticText* t = AddText(this, grid, item.text);
            if (item.bold)
            {
                t->SetFont(t->GetFont().Bold());
                m_boldTexts.push_back(t);
            }
            if (item.wrap > 0)
            {
                // Broken to the width at the spaces; a word longer than that keeps its own width.
                m_wrappedTexts.emplace_back(t, item.wrap);
                t->Wrap(FromDIP(item.wrap));
            }
            if (leading)
                m_leadControls.push_back(t);
        }
        else if (item.window)
            grid->Add(item.window, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        else if (item.sizer)
            grid->Add(item.sizer, 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->AddSpacer(1);
    }
    int Columns(int bedColumns) const { return 1 + 2 * (bedColumns + (m_lead.step > 0 ? 1 : 0)); }

    // The resins' table laid out again with each resin's choice across its value's and its unit's
    // cells (its product information beside the resin's heading, where the heading has an empty
    // cell) and the ratio's text across the empty cells before its field: three resins' full names
    // fit the page beside each other. The flexible grid is emptied and deleted.
    wxGridBagSizer* SpanResinCells(wxFlexGridSizer* flex)
    {
        const int columns = flex->GetCols();
        std::vector<wxSizerItem*> items(flex->GetChildren().begin(), flex->GetChildren().end());
        const int n = static_cast<int>(items.size());
        auto isChoice = [&](int i) {
            return i < n && items[i]->GetWindow() && dynamic_cast<wxChoice*>(items[i]->GetWindow()) &&
                   i % columns != 0 && i + 1 < n && items[i + 1]->GetWindow() &&
                   dynamic_cast<wxBitmapButton*>(items[i + 1]->GetWindow());
        };
        auto isSpacer = [&](int i) { return i >= 0 && i < n && items[i]->IsSpacer(); };
        struct Place
        {
            int item;
            wxGBPosition at;
            wxGBSpan span;
        };
        std::vector<Place> places;
        std::vector<bool> dropped(static_cast<std::size_t>(n), false);
        for (int i = 0; i < n; ++i)
        {
            const int row = i / columns, column = i % columns;
            if (dropped[i])
                continue;
            if (isChoice(i) && isSpacer(column + 1))
            {
                places.push_back({i, {row, column}, {1, 2}});
                places.push_back({i + 1, {0, column + 1}, {1, 1}});
                dropped[i + 1] = dropped[column + 1] = true;
                continue;
            }
            if (m_ratioText && items[i]->GetWindow() == m_ratioText && isSpacer(i + 1))
            {
                int first = column;
                while (first > 0 && isSpacer(row * columns + first - 1))
                    --first;
                for (int c = first; c < column; ++c)
                    dropped[row * columns + c] = true;
                dropped[i + 1] = true;
                places.push_back({i, {row, first}, {1, column - first + 2}});
                continue;
            }
            places.push_back({i, {row, column}, {1, 1}});
        }
        // Dropped cells and those placed before their turn (the buttons) are left out here.
        std::vector<bool> placedEarly(static_cast<std::size_t>(n), false);
        for (const Place& p : places)
            if (p.at.GetRow() == 0 && p.at.GetCol() > 0 && p.item >= columns)
                placedEarly[p.item] = true;
        auto* bag = new wxGridBagSizer(flex->GetVGap(), flex->GetHGap());
        for (const Place& p : places)
        {
            if (dropped[p.item] && !placedEarly[p.item])
                continue;
            // Detaching deletes the grid's item: what it says is read first.
            wxSizerItem* item = items[p.item];
            const int flag = item->GetFlag(), border = item->GetBorder();
            if (wxWindow* w = item->GetWindow())
            {
                flex->Detach(w);
                bag->Add(w, p.at, p.span, flag, border);
            }
            else if (wxSizer* child = item->GetSizer())
            {
                flex->Detach(child);
                bag->Add(child, p.at, p.span, flag, border);
            }
            else
                bag->Add(item->GetSize().x, item->GetSize().y, p.at, p.span, flag, border);
        }
        delete flex;
        return bag;
    }

    // The window numbers of a polisher's resins page: its switches, choices, dilutions and end
    // points (the regeneration type's buttons and switch are numbered when they are made).
    static constexpr wxWindowID kPolisherParallel = 10060, kPolisherSerialAcidFirst = 10061,
                                kPolisherSerialCausticFirst = 10062, kPolisherNeutralization = 10072;
    void NumberPolisherControls()
    {
        const std::pair<const char*, wxWindowID> named[] = {
            {"use.lead", 10050},    {"primary.resin", 10051}, {"resin1", 10052},     {"resin2", 10053},
            {"regenerant1", 10054}, {"regenerant2", 10055},   {"progressive.lead", 10070}, {"progressive", 10071},
            {"cyclerinse", 10073},  {"bwsep.demi", 10074},    {"adopt.conductivity", 10110},
            {"adopt.resistivity", 10111}, {"adopt.silica", 10112}};
        for (const auto& [name, id] : named)
            if (wxWindow* w = FindWindowByName(name, this))
                w->SetId(id);
        struct Numbered
        {
            const char* key;
            int step, component;
            wxWindowID id;
        };
        const int lead = m_lead.step;
        const Numbered fields[] = {
            {"stepcomp/konz.a1", lead, 1, 10080},        {"stepcomp/konz.a1.portion", lead, 1, 10081},
            {"stepcomp/konz.a2", lead, 1, 10082},        {"stepcomp/konz.a2.portion", lead, 1, 10083},
            {"stepcomp/konz.a1", 1, 1, 10084},           {"stepcomp/konz.a1.portion", 1, 1, 10085},
            {"stepcomp/konz.a2", 1, 1, 10086},           {"stepcomp/konz.a2.portion", 1, 1, 10087},
            {"step/wqlf", 1, -1, 10090},                 {"step/wqws", 1, -1, 10091},
            {"step/wqlf.info", 1, -1, 10100},            {"step/wqws.info", 1, -1, 10101},
            {"step/wqsio2.info", 1, -1, 10102}};
        for (const Numbered& f : fields)
            if (VtTextCtrl* field = FindField(f.key, f.step, f.component))
                field->SetId(f.id);
    }

    // The resins (and the leading filter's before them) in one table, their regeneration in a
    // second one whose middle column holds the bed's own steps.
    wxSizer* CreateResinSelection(wxSizer* sizer)
    {
        if (m_lead.step > 0)
            return CreatePolisherResinSelection(sizer);
        auto* selection = NewBox(this, "Resin selection");
        AddCheck(this, selection, "Calculate and use SiO2 capacity", "project/nk.use.sio2capacity")->SetName("use.sio2");
        auto* resins = new wxFlexGridSizer(Columns(2), 2, 2);
        Headings(resins, {"SAC", "SBA"}, "Primary SAC");
        WithColon(AddText(this, resins, "Resin"), "Resin");
        for (int k = 1; k <= 2; ++k)
            AddResinChoice(resins, k, "MB", k == 1 ? "SAC" : "SBA", k == 1 ? "C" : "A", true);
        Row(resins, "Safety factor", "compcomp/sf", "compcomp/sf", "compcomp/sf", true, 2, 0.0, 1e9, Fixed);
        AddRatio(resins);
        wxSizer* table = SpanResinCells(resins);
        selection->Add(table, 0, wxALL, 4);
        sizer->Add(selection, 0, wxALL | wxEXPAND, 3);
        return table;
    }
    // A polisher's resins: the primary filter's resin beside the bed's two, one column each after
    // the row labels. Each resin's choice has its product information beside it; the primary
    // filter's permitted leakage and the bed's resin ratio share a row, and so do the cycle times
    // of both steps, whose unit stands in the row's label.
    wxSizer* CreatePolisherResinSelection(wxSizer* sizer)
    {
        auto* selection = NewBox(this, "Resin selection");
        AddCheck(this, selection, m_lead.useLabel, wxString::FromUTF8(m_lead.useKey))->SetName("use.lead");
        AddCheck(this, selection, "Calculate and use SiO2 capacity", "project/nk.use.sio2capacity")->SetName("use.sio2");
        auto* bag = new wxGridBagSizer(0, 0);
        // Every cell is a box of its own: the helpers add to a box, the table places the box.
        auto place = [&](int row, int column, int flags = wxALIGN_CENTER_VERTICAL, int columns = 1) {
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            bag->Add(cell, wxGBPosition(row, column), wxGBSpan(1, columns), flags);
            return cell;
        };
        auto label = [&](int row, const char* english, const wxString& suffix = ":") {
            wxSizer* cell = place(row, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
            m_rowLabelCells.push_back(cell);
            return WithColon(AddText(this, cell, english), english, suffix);
        };
        auto field = [&](wxSizer* cell, const char* key, int step, int component, int precision, double lo, double hi,
                         VtTextCtrlFormat format) {
            const bool resin = wxString(key).StartsWith("compcomp/");
            VtTextCtrl* f = AddCell(this, cell, key, step, resin ? 1 : -1, resin ? 1 : -1, resin ? component : -1,
                                    true, precision, lo, hi, -1, -1, format);
            if (step == m_lead.step && wxString(key) != "compcomp/sf")
                m_leadControls.push_back(f);
            return f;
        };
        // An empty bold heading over the row labels, the resins' headings centred over them.
        auto* corner = new wxStaticText(this, wxID_STATIC, wxString());
        corner->SetFont(corner->GetFont().Bold());
        place(0, 0)->Add(corner, 0, wxALL, 3);
        const char* headings[] = {"Primary SAC", "Mixbed (SAC)", "Mixbed (SBA)"};
        for (int c = 0; c < 3; ++c)
        {
            wxStaticText* heading = AddText(this, place(0, c + 1, wxALIGN_CENTER), headings[c]);
            heading->SetFont(heading->GetFont().Bold());
            m_boldTexts.push_back(heading);
            if (c == 0)
                m_leadControls.push_back(heading);
        }
        label(1, "Resin");
        wxChoice* primary = AddLeadChoice(place(1, 1, wxEXPAND), "primary.resin", m_lead.resins,
                                          m_lead.resin, [this](const wxString& resin) {
                                              if (resin == (m_lead.resin ? m_lead.resin() : wxString()))
                                                  return;
                                              if (m_lead.chooseResin)
                                                  m_lead.chooseResin(resin);
                                              // A new resin starts from its catalogue capacity.
                                              if (DetailData* sf = ProjectAs<MBProject>()->FindDetail(
                                                      "compcomp/sf", m_lead.step, 1, 1, 1))
                                                  sf->SetValue(1.0);
                                              ResinChosen(m_lead.step, 1, resin);
                                          });
        std::vector<wxChoice*> choices{primary};
        for (int k = 1; k <= 2; ++k)
        {
            wxSizer* cell = place(1, k + 1, wxEXPAND);
            AddResinChoice(cell, k, "MB", k == 1 ? "SAC" : "SBA", k == 1 ? "C" : "A", true);
            choices.push_back(dynamic_cast<wxChoice*>(cell->GetItem(size_t{0})->GetWindow()));
        }
        // The choices take the width their cell gives them, the button beside stays as it is.
        for (wxChoice* choice : choices)
            if (wxSizerItem* item = choice ? choice->GetContainingSizer()->GetItem(choice) : nullptr)
                item->SetProportion(1);
        label(2, "Safety factor");
        field(place(2, 1), "compcomp/sf", m_lead.step, 1, 2, 0.0, 1e9, Fixed);
        for (int k = 1; k <= 2; ++k)
            field(place(2, k + 1), "compcomp/sf", 1, k, 2, 0.0, 1e9, Fixed);
        label(3, "Max. leakage", " [%]:");
        field(place(3, 1), "step/leakage.max", m_lead.step, -1, 2, 0.0, 1e9, Fixed);
        m_ratioText = AddText(this, place(3, 2, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT), "Ratio");
        ShowRatioText();
        m_ratioField = field(place(3, 3), "step/ratio.sac.sba", 1, -1, 2, 0.0, 1e9, Fixed);
        // "Cycle time [h]:"; each step's cycle time: 0 lets the primary filter run as long as the
        // bed (and it shows the bed's cycle time). The bed's is the plant's.
        wxSizer* cycle = place(4, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        wxStaticText* cycleLabel = AddText(this, cycle, "Cycle time");
        cycle->GetItem(cycleLabel)->SetFlag(wxTOP | wxBOTTOM | wxLEFT | wxALIGN_CENTER_VERTICAL);
        m_cycleTimeUnit = new VtUnitLabel(this, "h", true, true, ":");
        cycle->Add(m_cycleTimeUnit, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        field(place(4, 1), "step/lz", m_lead.step, -1, 6, 0.0, 1e5, Significant);
        field(place(4, 2, wxALIGN_CENTER_VERTICAL, 2), "step/lz", 1, -1, 6, 0.0, 1e5, Significant)->SetName("plant.lz");
        selection->Add(bag, 0, wxALL, 4);
        sizer->Add(selection, 0, wxALL | wxEXPAND, 3);
        return bag;
    }
    // The regeneration of both resins (and of the leading filter's), in a table whose middle
    // column holds the bed's own steps; `amounts` adds the regenerant each regeneration takes.
    wxSizer* CreateRegenerationTable(wxBoxSizer* sizer, bool amounts)
    {
        const bool lead = m_lead.step > 0;
        auto* parameters = NewBox(this, "Regeneration parameter");
        // Columns: [the leading filter's cation resin, its portions,] the bed's cation resin, the
        // cation resin's portions and the bed's own steps, the bed's anion resin.
        auto* grid = new wxFlexGridSizer(lead ? 6 : 4, 2, 1);
        const int leadStep = m_lead.step;
        auto row = [&](const char* label, std::initializer_list<Item> cells) {
            // Every row label but the rinse water's heading ends with a colon.
            wxStaticText* text = label ? AddText(this, grid, label) : nullptr;
            if (text && wxString(label) != "Rinse water consumption")
                WithColon(text, label);
            if (!label)
                grid->AddSpacer(1);
            int column = 0;
            for (const Item& item : cells)
            {
                const int c = column++;
                if (!lead && c < 2)
                    continue;
                PlaceItem(grid, item, c < 2 ? leadStep : 1, c == 4 ? 2 : 1, c < 2);
            }
            return text;
        };
        const Item empty{};
        auto text = [](const char* english, bool bold = false) {
            Item i;
            i.text = english;
            i.bold = bold;
            return i;
        };
        auto in = [](const char* key, int precision, double lo = 0.0, double hi = kNoMaximum) {
            Item i;
            i.key = key;
            i.precision = precision;
            i.lo = lo;
            i.hi = hi;
            return i;
        };
        auto out = [&](const char* key, int precision) {
            Item i = in(key, precision);
            i.input = false;
            return i;
        };
        auto window = [](wxWindow* w) {
            Item i;
            i.window = w;
            return i;
        };
        // The headings take two lines where they are wider than the column's values.
        auto heading = [&](const char* english) {
            Item i = text(english, true);
            i.wrap = kHeadingWidth;
            return i;
        };
        row(nullptr, {heading("Cation step"), empty, heading("Mixbed (Cation)"), empty, heading("Mixbed (Anion)")});
        // One acid for both cation resins: the filter ahead of the bed takes the bed's.
        auto* choices = new wxBoxSizer(wxHORIZONTAL);
        auto* kind = new wxBoxSizer(wxHORIZONTAL);
        AddRegenerantChoice(choices, 1, kind);
        wxChoice* acid = m_acidChoice;
        AddRegenerantChoice(choices, 2, kind);
        wxChoice* caustic = m_causticChoice;
        choices->Detach(acid);
        choices->Detach(caustic);
        delete choices;
        kind->Detach(m_progressive);
        delete kind;
        Item asInBed = text("(as in mixbed step)");
        asInBed.wrap = 95;
        row("Regenerant", {asInBed, empty, window(acid), empty, window(caustic)});
        // Every figure of the table in six significant digits.
        constexpr int consumption = 6, supplied = 6, rinse = 6, whole = 6;
        row("Specific consumption", {in("stepcomp/rmb", consumption), empty, in("stepcomp/rmb", consumption), empty,
                                     in("stepcomp/rmb", consumption)});
        // The filter ahead regenerates with the bed's acid as supplied: one field for both.
        Item suppliedAsInBed = text("(as in mixbed step)");
        suppliedAsInBed.wrap = 95;
        row("Concentration as supplied", {suppliedAsInBed, empty, in("stepcomp/konz.d", supplied, 0.0, 100.0), empty,
                                          in("stepcomp/konz.d", supplied, 0.0, 100.0)});
        wxCheckBox* leadProgressive = nullptr;
        if (lead)
        {
            leadProgressive = new wxCheckBox(this, wxID_ANY, _("Progressive"));
            leadProgressive->SetName("progressive.lead");
            m_leadControls.push_back(leadProgressive);
            m_leadProgressive = leadProgressive;
            leadProgressive->Bind(wxEVT_CHECKBOX, [this, leadProgressive](wxCommandEvent&) {
                gui_utils::GuardHandler("MBRegParmPanel::OnProgressiveCationStep", [&] {
                    ProjectAs<MBProject>()->Detail("stepcomp/progressive", m_lead.step, -1, -1, 1).SetValue(leadProgressive->GetValue());
                    ProjectAs<MBProject>()->SetChanged(true);
                    ProjectAs<MBProject>()->ResetStatus(ProjectAs<MBProject>()->PageStatus(3));
                    ProjectAs<MBProject>()->UpdateCationDilution(false, true, m_lead.step);
                    Recalculate();
                    DoTransferDetailsToWindows();
                });
            });
        }
        row("Kind of regeneration", {window(leadProgressive), empty, window(m_progressive), empty, empty});
        row("Concentration as applied", {empty, text("Portion [%]"), empty, text("Portion [%]"), empty});
        row("1. Dilution", {in("stepcomp/konz.a1", 2, 0.0, 100.0), in("stepcomp/konz.a1.portion", 2, 0.0, 100.0),
                            in("stepcomp/konz.a1", 2, 0.0, 100.0), in("stepcomp/konz.a1.portion", 2, 0.0, 100.0),
                            in("stepcomp/konz.a1", 2, 0.0, 100.0)});
        row("2. Dilution", {in("stepcomp/konz.a2", 2, 0.0, 100.0), out("stepcomp/konz.a2.portion", 2),
                            in("stepcomp/konz.a2", 2, 0.0, 100.0), out("stepcomp/konz.a2.portion", 2), empty});
        m_firstPortion = FindField("stepcomp/konz.a1.portion", 1, 1);
        m_secondConcentration = FindField("stepcomp/konz.a2", 1, 1);
        m_secondPortion = FindField("stepcomp/konz.a2.portion", 1, 1);
        // The second portion reads like the first one typed beside it: 70, not 70.00.
        for (int step : {1, leadStep})
            if (VtTextCtrl* f = step > 0 ? FindField("stepcomp/konz.a2.portion", step, 1) : nullptr)
                if (auto* v = dynamic_cast<Validator*>(f->GetValidator()))
                    v->SetFlags(v->GetFlags() | Validator::TrimZeros);
        row("Temperature (Regenerant)", {empty, empty, empty, empty, in("stepcomp/reg.temp", whole)});
        row("Rinse water consumption", {empty, empty, empty, empty, empty})
            ->SetFont(GetFont().Underlined());
        {
            // The plant's one cycle-rinse switch: the bed's, which a leading filter follows.
            auto* label = new wxBoxSizer(wxHORIZONTAL);
            wxCheckBox* cycle = AddCheck(this, label, "Cycle rinse", "step/cyclerinse", 1);
            cycle->SetName("cyclerinse");
            // On a polisher's page the switch gives the bed and the filter ahead of it the
            // catalogue's fast rinse with, resp. without, cycle rinse; the page's own handling of
            // the switch (bound before, so run after this) takes the shown volumes in.
            if (lead)
                cycle->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
                    event.Skip();
                    gui_utils::GuardHandler("MBRegParmPanel::OnCycleRinse", [&] {
                        TransferDetailsFromWindow();
                        MBProject* project = ProjectAs<MBProject>();
                        const bool on = event.IsChecked();
                        project->Detail("step/cyclerinse", 1).SetValue(on);
                        const double volume = project->Setting(on ? "bv.fast.cycle.init" : "bv.fast.init");
                        for (int step : {1, m_lead.step})
                            if (DetailData* d = project->FindDetail("step/bv.fast.in", step))
                                d->SetValue(volume);
                        DoTransferDetailsToWindows();
                    });
                });
            WithColon(AddText(this, label, "Slow rinse"), "Slow rinse");
            grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            m_slowRinseLabel = label;
            int column = 0;
            for (const Item& item : {in("stepcomp/bv.ww.in", rinse), empty, in("stepcomp/bv.ww.in", rinse), empty,
                                     in("stepcomp/bv.ww.in", rinse)})
            {
                const int c = column++;
                if (!lead && c < 2)
                    continue;
                PlaceItem(grid, item, c < 2 ? leadStep : 1, c == 4 ? 2 : 1, c < 2);
            }
        }
        row("Fast rinse", {in("step/bv.fast.in", rinse), empty, empty, in("step/bv.fast.in", rinse), empty});
        // Separating with demineralised water costs service water, and its backwash no longer
        // dilutes the waste water.
        auto* demi = new wxBoxSizer(wxHORIZONTAL);
        AddCheck(this, demi, "with DEMI water", "step/bwsep.demi", 1)->SetName("bwsep.demi");
        Item demiItem;
        demiItem.sizer = demi;
        row("Backwash separation", {in("step/t.bw", whole), empty, empty, in("step/t.bw", whole), demiItem});
        const auto [coldest, warmest] = BackwashTemperatureRange();
        row("Backwash water temperature",
            {empty, empty, empty, in("step/bw.temp", whole, coldest, warmest), empty});
        if (amounts)
            row("Regenerant per regeneration",
                {out("stepcomp/rb.neutral", 1), empty, out("stepcomp/rb.ges", 1), empty, out("stepcomp/rb.ges", 1)});
        parameters->Add(grid, 0, wxALL, 2);
        sizer->Add(parameters, 0, wxALL | wxEXPAND, 6);
        return grid;
    }
    void WrapRowLabels()
    {
        // With a filter ahead of the bed three resins stand beside each other, each choice as wide
        // as its longest name: the resins' labels take the lines they need for that.
        for (wxSizer* grid : m_labelledGrids)
            WrapLabels(grid, m_lead.step > 0 && grid == m_labelledGrids.front() ? kNarrowRowLabelWidth
                                                                                  : kRowLabelWidth);
        for (wxSizer* cell : m_rowLabelCells)
            WrapLabels(cell, kNarrowRowLabelWidth);
        for (const auto& [text, width] : m_wrappedTexts)
            text->Wrap(FromDIP(width));
        ShowRatioText(); // the ratio reads as one, on one line
        // The cycle-rinse switch stands before the slow rinse's label, or above it.
        iex::StackWhenWider(m_slowRinseLabel, FromDIP(kRowLabelWidth + 40));
    }

    // The limits of the regeneration's inputs follow the chosen regenerants, those of the
    // permissible end point the chosen resins.
    void UpdateRegenerantLimits()
    {
        auto limits = [&](VtTextCtrl* field, const DetailData& setting, double lo = 0.0, double hi = kNoMaximum) {
            if (!field)
                return;
            SetFieldLimits(field, setting.HasMinValue() ? setting.GetMinValue() : lo,
                           setting.HasMaxValue() && setting.GetMaxValue() > 0.0 ? setting.GetMaxValue() : hi);
        };
        const std::string acid = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 1).ToStdString();
        const std::string caustic = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 2).ToStdString();
        for (int k = 1; k <= 2; ++k)
        {
            const std::string& rm = k == 1 ? acid : caustic;
            limits(FindField("stepcomp/rmb", 1, k), ProjectAs<MBProject>()->GetSetting("rmb.init", rm));
            limits(FindField("stepcomp/konz.d", 1, k), ProjectAs<MBProject>()->GetSetting("konzd.init", rm), 0.0, 100.0);
        }
        // A filter ahead of the bed takes the bed's acid within the same limits; the slow rinses
        // stay within the catalogue's range for the acid, resp. the caustic.
        if (m_lead.step > 0)
        {
            limits(FindField("stepcomp/rmb", m_lead.step, 1), ProjectAs<MBProject>()->GetSetting("rmb.init", acid));
            for (int step : {1, m_lead.step})
                limits(FindField("stepcomp/bv.ww.in", step, 1), ProjectAs<MBProject>()->GetSetting("bv.ww.c.init", acid));
            limits(FindField("stepcomp/bv.ww.in", 1, 2), ProjectAs<MBProject>()->GetSetting("bv.ww.a.init", caustic));
        }
        // The caustic's temperature stays within the catalogue's range for the anion resin; a
        // polisher's bed takes it from freezing point upwards, though never warmer than that range.
        const DetailData temperature = ProjectAs<MBProject>()->GetSetting("reg.temp.init", caustic);
        limits(FindField("stepcomp/reg.temp", 1, 2), temperature);
        if (m_lead.step > 0)
            limits(FindField("stepcomp/reg.temp", 1, 2), DetailData(), 0.0,
                   temperature.HasMaxValue() && temperature.GetMaxValue() > 0.0 ? temperature.GetMaxValue() : kNoMaximum);
        limits(FindField("stepcomp/konz.a1", 1, 2), ProjectAs<MBProject>()->GetSetting("konza1.init", caustic), 0.0, 100.0);
        // One dilution takes the second dilution's concentration; the bed's cation resin and a
        // filter ahead of it, each by its own kind of regeneration.
        std::vector<int> cationSteps{1};
        if (m_lead.step > 0)
            cationSteps.push_back(m_lead.step);
        for (int step : cationSteps)
        {
            if (ProjectAs<MBProject>()->GetBool("stepcomp/progressive", step, -1, -1, 1))
            {
                limits(FindField("stepcomp/konz.a1", step, 1), ProjectAs<MBProject>()->GetSetting("konza1.init", acid), 0.0, 100.0);
                limits(FindField("stepcomp/konz.a2", step, 1), ProjectAs<MBProject>()->GetSetting("konza2.init", acid), 0.0, 100.0);
            }
            else
            {
                limits(FindField("stepcomp/konz.a1", step, 1), ProjectAs<MBProject>()->GetSetting("konza2.init", acid), 0.0, 100.0);
                if (VtTextCtrl* f = FindField("stepcomp/konz.a2", step, 1))
                    SetFieldLimits(f, 0.0, 100.0);
            }
            if (VtTextCtrl* f = FindField("stepcomp/konz.a1.portion", step, 1))
                SetFieldLimits(f, std::max(0.0, ProjectAs<MBProject>()->Setting("konza1.portion.min")), 100.0);
        }
        UpdateEndPointLimits();
    }

    // The purest water the resins give: no resistivity above the cation resin's, no silica below
    // the anion resin's.
    void UpdateEndPointLimits()
    {
        const std::string cation = EndPointCationResin();
        // A ready-to-use unit holds one (mixed) resin.
        std::string anion = cation;
        if (m_layout != Layout::ReadyToUse)
            anion = ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, 2).ToStdString();
        if (m_layout == Layout::ReadyToUse)
        {
            // A rental charge's purest water is its own for the kind: no resistivity above it,
            // no conductivity below its inverse.
            const DetailData own = ProjectAs<MBProject>()->GetSetting(
                "wqws.init", "-", cation, ProjectAs<MBProject>()->GetArrangementType().ToStdString());
            const double r = own.IsOk() ? own.GetDoubleValue() : 0.0;
            if (VtTextCtrl* f = FindField("step/wqws.info", 1))
                SetFieldLimits(f, 0.0, r > 0.0 ? r : kNoMaximum);
            if (VtTextCtrl* f = FindField("step/wqlf.info", 1))
                SetFieldLimits(f, r > 0.0 ? 1.0 / r : 0.0, kNoMaximum);
            if (VtTextCtrl* f = FindField("step/wqsio2.info", 1))
                SetFieldLimits(f, 0.0, kNoMaximum);
            return;
        }
        const DetailData resistivity = ProjectAs<MBProject>()->GetSetting("wqws.init", "-", cation);
        const double purest = resistivity.IsOk() ? resistivity.GetDoubleValue() : 0.0;
        // A polisher's permissible values follow the resin chosen last, the primary filter's as
        // well as the bed's: they are bounded on the side of the bed's purest water only.
        const bool polisher = m_lead.step > 0;
        if (VtTextCtrl* f = FindField("step/wqws.info", 1))
            SetFieldLimits(f,
                           !polisher && resistivity.IsOk() && resistivity.HasMinValue()
                               ? std::max(0.0, resistivity.GetMinValue())
                               : 0.0,
                           purest > 0.0 ? purest : kNoMaximum);
        // The permissible conductivity is that resistivity's inverse, no more and no less (0 when
        // the resin gives none); a polisher's no less.
        if (VtTextCtrl* f = FindField("step/wqlf.info", 1))
        {
            const double lf = purest > 0.0 ? 1.0 / purest : 0.0;
            SetFieldLimits(f, lf, polisher ? kNoMaximum : lf);
        }
        if (VtTextCtrl* f = FindField("step/wqsio2.info", 1))
            SetFieldLimits(f, std::max(0.0, ProjectAs<MBProject>()->Setting("wqsio2.init", "-", anion)), kNoMaximum);
    }

    void DoTransferDetailsToWindows() override
    {
        if (m_layout != Layout::ReadyToUse)
            UpdateRegenerantLimits();
        else
            UpdateEndPointLimits();
        // A leading step without a cycle time of its own (0) runs with the bed's: its field
        // shows the cycle time the step runs with.
        DetailData* leadTime = m_lead.step > 0 ? ProjectAs<MBProject>()->FindDetail("step/lz", m_lead.step) : nullptr;
        const bool followsBed = leadTime && !(leadTime->GetDoubleValue() > 0.0);
        const bool leadChanged = leadTime && leadTime->HasChanged();
        if (followsBed)
            leadTime->SetValue(ProjectAs<MBProject>()->GetDouble("step/lz", 1));
        ShowSharedDetails();
        m_leadRunTimeShown.reset();
        if (followsBed)
        {
            leadTime->SetValue(0.0);
            leadTime->SetChanged(leadChanged);
            if (VtTextCtrl* field = FindField("step/lz", m_lead.step))
                m_leadRunTimeShown = field->GetValue();
        }
        if (m_secondPortion)
            m_secondPortion->Enable(ProjectAs<MBProject>()->GetBool("stepcomp/progressive", 1, -1, -1, 1));
        if (m_lead.useKey.empty())
            return;
        // The leading column stays in its place but takes no entries while its filter is off.
        const bool on = ProjectAs<MBProject>()->GetBool(m_lead.useKey);
        for (wxWindow* control : m_leadControls)
            control->Enable(on);
        if (VtTextCtrl* sf = FindField("compcomp/sf", m_lead.step, 1))
            sf->Enable(on && !ProjectAs<MBProject>()->GetBool("project/nk.manual.overwrite"));
        // Its two dilutions as the bed's: only for sulphuric acid, and only when chosen.
        const bool sulphuric = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 1) == "H2SO4";
        const bool progressive = ProjectAs<MBProject>()->GetBool("stepcomp/progressive", m_lead.step, -1, -1, 1);
        if (m_leadProgressive)
        {
            m_leadProgressive->SetValue(progressive);
            m_leadProgressive->Enable(on && sulphuric);
        }
        for (const char* key : {"stepcomp/konz.a1.portion", "stepcomp/konz.a2", "stepcomp/konz.a2.portion"})
            if (VtTextCtrl* f = FindField(key, m_lead.step, 1))
                f->Enable(on && progressive);
        for (const auto& [choice, text] : {std::pair{"primary.resin", m_lead.resin}})
            if (auto* c = dynamic_cast<wxChoice*>(FindWindowByName(choice, this)); c && text)
                c->SetStringSelection(text());
    }
    void DoLocalize() override
    {
        LocalizeShared();
        for (const auto& [label, english, suffix] : m_colonLabels)
            label->SetLabel(wxGetTranslation(english) + suffix);
        if (m_layout == Layout::ReadyToUse)
            return;
        if (m_leadProgressive)
            m_leadProgressive->SetLabel(_("Progressive"));
        WrapRowLabels();
        // The toolkit measures a label in the font it had when it was made: a bold heading takes
        // the width of its widest line in bold.
        for (wxStaticText* t : m_boldTexts)
        {
            int widest = 0;
            for (const wxString& line : wxSplit(t->GetLabel(), '\n', '\0'))
                widest = std::max(widest, t->GetTextExtent(line).x);
            t->SetMinSize(wxSize(widest + 2, -1));
        }
    }
    // A polisher's bed takes a newly chosen caustic at the catalogue's specific consumption,
    // concentrations and temperature for it (their limits follow the caustic at every showing).
    void AnionRegenerantChanged()
    {
        if (m_lead.step <= 0)
            return;
        const std::string caustic = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 2).ToStdString();
        for (const auto& [key, setting] : {std::pair{"stepcomp/rmb", "rmb.init"}, std::pair{"stepcomp/konz.d", "konzd.init"},
                                           std::pair{"stepcomp/konz.a1", "konza1.init"},
                                           std::pair{"stepcomp/reg.temp", "reg.temp.init"}})
        {
            const DetailData value = ProjectAs<MBProject>()->GetSetting(setting, caustic);
            if (DetailData* d = ProjectAs<MBProject>()->FindDetail(key, 1, -1, -1, 2); d && value.IsOk())
                d->SetValue(value.GetDoubleValue());
        }
    }
    // The cation resin whose purest water bounds the permissible end point: the bed's.
    std::string EndPointCationResin() const
    {
        return ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, 1).ToStdString();
    }
    // The permissible end point a resin gives: the silica an anion resin's (k 2), the
    // conductivity and resistivity a cation resin's. A resin the catalogue gives no end point for
    // leaves the permissible one as it was, rather than taking 0 for it.
    void TakePermissibleEndPoint(int k, const std::string& resin)
    {
        MBProject* project = ProjectAs<MBProject>();
        auto put = [project](const char* key, double value) {
            if (DetailData* d = project->FindDetail(key, 1); d && d->GetDoubleValue() != value)
                d->SetValue(value);
        };
        if (k == 2)
        {
            if (const DetailData silica = project->GetSetting("wqsio2.init", "-", resin); silica.IsOk())
                put("step/wqsio2.info", silica.GetDoubleValue());
            return;
        }
        if (const DetailData purest = project->GetSetting("wqws.init", "-", resin); purest.IsOk())
        {
            const double ws = purest.GetDoubleValue();
            put("step/wqws.info", ws);
            put("step/wqlf.info", ws > 0.0 ? 1.0 / ws : 0.0);
        }
    }
    // On a polisher's page a newly chosen resin brings its swelling rate from the catalogue, and
    // the permissible end point follows the resins that set it: the silica the anion resin's, the
    // conductivity and resistivity the primary filter's resin's, and the bed's cation resin's
    // while no filter runs ahead of the bed.
    void ResinChosen(int step, int k, const wxString& resin)
    {
        MBProject* project = ProjectAs<MBProject>();
        const std::string name = resin.ToStdString();
        if (m_layout == Layout::ReadyToUse)
        {
            // A rental unit's charge brings its own swelling and the purest water it gives.
            if (DetailData* swelling = project->FindDetail("compcomp/sr", 1, 1, 1, 1))
                if (const DetailData sr = project->GetSetting("sr", "-", name); sr.IsOk())
                    swelling->SetValue(sr.GetDoubleValue());
            const std::string kind = project->GetArrangementType().ToStdString();
            if (const DetailData purest = project->GetSetting("wqws.init", "-", name, kind); purest.IsOk())
            {
                const double ws = purest.GetDoubleValue();
                project->Detail("step/wqws.info", 1).SetValue(ws);
                project->Detail("step/wqlf.info", 1).SetValue(ws > 0.0 ? 1.0 / ws : 0.0);
            }
            return;
        }
        if (m_lead.step <= 0)
            return;
        if (DetailData* swelling = project->FindDetail("compcomp/sr", step, 1, 1, k))
            if (const DetailData sr = project->GetSetting("sr", "-", name); sr.IsOk())
                swelling->SetValue(sr.GetDoubleValue());
        if (step == 1 && k == 1 && !m_lead.useKey.empty() && project->GetBool(m_lead.useKey))
            return;
        TakePermissibleEndPoint(k, name);
    }
    // A polisher's column offers the resins of its process, type and kind that stand the feed
    // water's temperature, by name. The column keeps its resin while it is offered, else takes the
    // first default one offered, else none: a resin not rated for the water is never kept.
    std::vector<DBObjects::Resin> PolisherResins(int step, int k, const std::string& process, const char* type,
                                                 const char* kind, double feedTemperature)
    {
        MBProject* project = ProjectAs<MBProject>();
        std::vector<DBObjects::Resin> offered =
            MasterDatabase::GetResins(project->GetModuleType(), process, type, kind, feedTemperature);
        DetailData* name = project->FindDetail("compcomp/resin.name", step, 1, 1, k);
        const wxString current = name ? name->GetStringValue() : wxString();
        wxString chosen;
        for (const DBObjects::Resin& r : offered)
        {
            const wxString resin = wxString::FromUTF8(r.resin);
            if (resin == current || (r.status == "D" && chosen.empty()))
                chosen = resin;
        }
        if (name && name->GetStringValue() != chosen)
            name->SetValue(chosen);
        return offered;
    }

    void DoCreateControls() override
    {
        if (m_layout == Layout::Check)
            return CreateCheckControls();
        if (m_layout == Layout::ReadyToUse)
            return CreateReadyToUseControls();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        PrepareRegeneration();
        // The resins beside the end point where the page is wide enough, the end point below
        // them where it is not; then the feed water, the kind of regeneration and its figures.
        auto* top = new wxWrapSizer(wxHORIZONTAL);
        sizer->Add(top, 0, wxEXPAND | wxALL, 3);
        wxSizer* table = CreateResinSelection(top);
        AddEndPoints(top);
        AddFeedWater(sizer, false);
        AddRegenerationType(sizer);
        // A polisher's table states no amounts: those stand on its regeneration sequence.
        wxSizer* grid = CreateRegenerationTable(sizer, m_lead.step <= 0);
        if (m_lead.step > 0)
            NumberPolisherControls();
        // Long row labels (German ones above all) take two lines, so that both tables with the
        // filter ahead of the bed fit the page beside the project tree.
        m_labelledGrids = {table, grid};
        WrapRowLabels();
        Finish(sizer);
    }
    // What the regeneration table shows, set before it is built: the regenerants, the backwash
    // separation's time and the dilutions of both resins.
    void PrepareRegeneration()
    {
        // A regenerant never chosen is the catalogue's first of its kind; a polisher's acid is
        // hydrochloric acid. A stored one is taken without trailing blanks.
        for (int k = 1; k <= 2; ++k)
            if (DetailData* rm = ProjectAs<MBProject>()->FindDetail("stepcomp/rm", 1, -1, -1, k))
            {
                if (m_lead.step > 0 && rm->GetStringValue() != wxString(rm->GetStringValue()).Trim())
                    rm->SetValue(wxString(rm->GetStringValue()).Trim());
                if (!rm->GetStringValue().empty())
                    continue;
                const std::vector<std::string> ids =
                    MasterDatabase::GetRegIds(ProjectAs<MBProject>()->GetModuleType(), k == 1 ? "C" : "A");
                if (m_lead.step > 0 && k == 1 && std::find(ids.begin(), ids.end(), "HCl") != ids.end())
                    rm->SetValue(wxString("HCl"));
                else if (!ids.empty())
                    rm->SetValue(wxString::FromUTF8(ids.front()));
            }
        // A polisher's resins are of the types their columns hold (a stored type is compared
        // without trailing blanks), each with the catalogue's swelling for it.
        // Each column's resin is then one offered for the feed water's temperature.
        if (m_lead.step > 0)
        {
            MBProject* project = ProjectAs<MBProject>();
            const DetailData* feed = project->FindLiquidDetail("liquid/temp", 0);
            const double feedTemperature = feed ? feed->GetDoubleValue() : 0.0;
            for (const auto& [step, k, type, kind] :
                 {std::tuple{m_lead.step, 1, "SAC", "C"}, {1, 1, "SAC", "C"}, {1, 2, "SBA", "A"}})
            {
                if (DetailData* d = project->FindDetail("compcomp/resin.type", step, 1, 1, k);
                    d && wxString(d->GetStringValue()).Trim() != type)
                    d->SetValue(wxString(type));
                const bool lead = step == m_lead.step;
                if (!lead || !m_lead.process.empty())
                {
                    std::vector<DBObjects::Resin> offered =
                        PolisherResins(step, k, lead ? m_lead.process : std::string("MB"), type, kind, feedTemperature);
                    if (lead)
                    {
                        m_lead.resins.clear();
                        for (const DBObjects::Resin& r : offered)
                            m_lead.resins.push_back(wxString::FromUTF8(r.resin));
                    }
                    else
                        m_polisherResins[k] = std::move(offered);
                }
                const std::string resin = project->GetText("compcomp/resin.name", step, 1, 1, k).ToStdString();
                if (DetailData* swelling = project->FindDetail("compcomp/sr", step, 1, 1, k))
                    if (const DetailData sr = project->GetSetting("sr", "-", resin);
                        sr.IsOk() && swelling->GetDoubleValue() != sr.GetDoubleValue())
                        swelling->SetValue(sr.GetDoubleValue());
            }
            // The permissible end point opens as the bed's resins give it.
            for (int k = 1; k <= 2; ++k)
                TakePermissibleEndPoint(k, project->GetText("compcomp/resin.name", 1, 1, 1, k).ToStdString());
        }
        // A backwash separation without a time takes the catalogue's, each time the page is built:
        // the bed's, and then the filter ahead's as well.
        if (DetailData* t = ProjectAs<MBProject>()->FindDetail("step/t.bw", 1); t && !(t->GetDoubleValue() > 0.0))
        {
            const double initial = ProjectAs<MBProject>()->Setting("bwsep.time.init");
            t->SetValue(initial);
            if (m_lead.step > 0)
                if (DetailData* lead = ProjectAs<MBProject>()->FindDetail("step/t.bw", m_lead.step))
                    lead->SetValue(initial);
        }
        // The cation resin's dilutions as its acid allows (the stored ones kept), for a filter
        // ahead of the bed that takes the same acid, then for the bed.
        if (m_lead.step > 0)
            ProjectAs<MBProject>()->UpdateCationDilution(false, false, m_lead.step);
        ProjectAs<MBProject>()->UpdateCationDilution(false, false);
        // The anion resin is regenerated in one dilution.
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 2))
            d->SetValue(100.0);
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail("stepcomp/konz.a2.portion", 1, -1, -1, 2))
            d->SetValue(0.0);
    }
    // A new design's backwash water is the feed at its temperature until the engineer says else.
    void DoPrepare() override
    {
        DetailPage::DoPrepare();
        // An installed bed's backwash water is the feed at its temperature while the project
        // is still to be calculated up to this page.
        if (m_startsDesign || (m_layout == Layout::Check && ProjectAs<MBProject>()->NeedsInitialization()))
            if (DetailData* t = ProjectAs<MBProject>()->FindDetail("step/bw.temp", 1))
                if (const DetailData* feed = ProjectAs<MBProject>()->FindLiquidDetail("liquid/temp", 0))
                {
                    t->SetValue(feed->GetDoubleValue());
                    DoTransferDetailsToWindows();
                }
    }
    // The resin volume ratio in the resins' table: its text under the cation resin, the field
    // under the anion resin, and below it the switch that lets the engineer fix it.
    void AddRatio(wxSizer* grid)
    {
        auto skip = [&](int cells) {
            for (int i = 0; i < cells; ++i)
                grid->AddSpacer(1);
        };
        const int leadCells = m_lead.step > 0 ? 2 : 0;
        skip(1 + leadCells);
        m_ratioText = AddText(this, grid, "Ratio");
        if (wxSizerItem* item = grid->GetItem(m_ratioText))
            item->SetFlag(wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        ShowRatioText();
        skip(1);
        const double lo = ProjectAs<MBProject>()->Setting("ratio.min"), hi = ProjectAs<MBProject>()->Setting("ratio.max");
        m_ratioField = AddField(this, grid, "step/ratio.sac.sba", 1, -1, -1, -1, true, 2, lo > 0.0 ? lo : 0.0,
                                hi > 0.0 ? hi : 5.0);
        skip(1);
        skip(1 + leadCells + 2);
        AddCheck(this, grid, "Manual ratio input", "step/use.manual.ratio", 1)->SetName("manual.ratio");
        skip(1);
    }
    // "Ratio" in the interface language, then the fixed notation of the two resins.
    void ShowRatioText()
    {
        if (m_ratioText)
            m_ratioText->SetLabel(_("Ratio") + " SAC : SBA = 1 :");
    }

    // ... and the resin volume ratio within its recommended band, with a proposed safety factor
    // where one brings it there.
    bool CheckInputs()
    {
        if (m_layout == Layout::Check)
            return CheckInstalledBed();
        if (!CheckSharedInputs())
            return false;
        // A polisher's ratio is the engineer's entry: nothing is proposed for it.
        if (m_layout == Layout::ReadyToUse || m_lead.step > 0 || ProjectAs<MBProject>()->GetStatus() > 3)
            return true;
        const auto p = ProjectAs<MBProject>()->ProposeRatioSafetyFactor(ProjectAs<MBProject>()->Setting("ratio.min"), ProjectAs<MBProject>()->Setting("ratio.max"));
        if (!p.outside)
            return true;
        const wxString caption = _("Cation / anion resin volume ratio");
        wxString text = wxString::Format(_("The ratio of cation / anion should be within the range %.2f and %.2f."),
                                         p.minimum, p.maximum) +
                        "\n" + wxString::Format(_("Current ratio: %.2f."), p.ratio) + "\n\n";
        if (!p.reachable)
        {
            // The bed's volume balance keeps the ratio where it is: no safety factor changes it.
            text += _("No safety factor brings the ratio into this range; adjust the volume ratio of the resins.");
            gui_utils::ShowMessage(text, caption, wxOK | wxICON_INFORMATION, this);
            DoTransferDetailsToWindows();
            return true;
        }
        text += wxString::Format(p.component == 1 ? _("Adjust cation volume by increasing the safety factor to %.2f.")
                                                  : _("Adjust anion volume by increasing the safety factor to %.2f."),
                                 p.proposedFactor) +
                "\n\n" + _("Do you accept the recommended safety factor?") + "\n- " +
                _("Yes, continue with the recommended safety factor") + "\n- " +
                _("No, continue with the current safety factor") + "\n- " +
                _("Cancel, adjust the safety factor manually");
        const int answer = gui_utils::ShowMessage(text, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        if (answer == wxYES)
        {
            ProjectAs<MBProject>()->Detail("compcomp/sf", 1, 1, 1, p.component).SetValue(p.proposedFactor);
            ProjectAs<MBProject>()->SetChanged(true);
            Recalculate();
            DoTransferDetailsToWindows();
        }
        return answer != wxCANCEL;
    }

private:
    LeadingResinColumn m_lead;
    // The text of the leading step's cycle time while it shows the bed's.
    std::optional<wxString> m_leadRunTimeShown;
    std::vector<wxWindow*> m_leadControls;
    VtTextCtrl* m_secondPortion = nullptr;
    wxCheckBox* m_leadProgressive = nullptr;
    wxStaticText* m_ratioText = nullptr;
    // A polisher's bed resins offered for the feed water's temperature, by component.
    std::map<int, std::vector<DBObjects::Resin>> m_polisherResins;
    // The unit in the polisher's "Cycle time [h]:" label.
    VtUnitLabel* m_cycleTimeUnit = nullptr;
    // The cells of the row labels of a polisher's resins' table, one label each.
    std::vector<wxSizer*> m_rowLabelCells;
    bool m_startsDesign = false;
    std::vector<wxStaticText*> m_boldTexts;
    // Row labels shown with a colon (or another fixed ending) after their translated text.
    struct SuffixedLabel
    {
        wxStaticText* label;
        wxString english, suffix;
    };
    std::vector<SuffixedLabel> m_colonLabels;
    // The widest a row label of the two tables stands on one line.
    static constexpr int kRowLabelWidth = 150;
    static constexpr int kNarrowRowLabelWidth = 105;
    static constexpr int kHeadingWidth = 100;
    std::vector<wxSizer*> m_labelledGrids;
    wxBoxSizer* m_slowRinseLabel = nullptr;
    std::vector<std::pair<wxStaticText*, int>> m_wrappedTexts;

    // The check of an installed bed: what it holds (resins, installed volumes, safety factors)
    // beside the end points it is rated for, the flow it treats, and how it is regenerated.
    void CreateCheckControls()
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        PrepareRegeneration();
        // The resins beside the end point where the page is wide enough, the end point below
        // them where it is not.
        auto* top = new wxWrapSizer(wxHORIZONTAL);
        sizer->Add(top, 0, wxEXPAND | wxALL, 3);
        auto* selection = NewBox(this, "Resin selection");
        AddCheck(this, selection, "Calculate and use SiO2 capacity", "project/nk.use.sio2capacity")->SetName("use.sio2");
        auto* resins = new wxFlexGridSizer(3, 0, 0);
        resins->AddSpacer(1);
        for (const char* heading : {"SAC", "SBA"})
            if (wxSizerItem* item = resins->GetItem(AddText(this, resins, heading)))
                item->SetFlag(wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM);
        WithColon(AddText(this, resins, "Resin"), "Resin");
        double temperature = 0.0;
        if (const DetailData* feed = ProjectAs<MBProject>()->FindLiquidDetail("liquid/temp", 0))
            temperature = feed->GetDoubleValue();
        for (int k = 1; k <= 2; ++k)
            AddResinChoice(resins, k, "MBCHECK", k == 1 ? "SAC" : "SBA", k == 1 ? "C" : "A", false, temperature);
        // The installed volumes and the safety factors keep only their least value.
        constexpr int kMinimumOnly = Validator::MinCheck | Validator::Clamp | 128;
        WithColon(AddText(this, resins, "Resin volume"), "Resin volume");
        for (int k = 1; k <= 2; ++k)
            AddCell(this, resins, "compcomp/vol", 1, 1, 1, k, true, 6, 0.0, kNoMaximum, -1, kMinimumOnly, Significant);
        WithColon(AddText(this, resins, "Safety factor"), "Safety factor");
        for (int k = 1; k <= 2; ++k)
            AddCell(this, resins, "compcomp/sf", 1, 1, 1, k, true, 2, 1.0, kNoMaximum, -1, kMinimumOnly, Fixed);
        selection->Add(resins, 0, wxALL, 0);
        top->Add(selection, 0, wxEXPAND | wxALL, 3);
        AddEndPoints(top);
        AddFeedWater(sizer, true);
        AddRegenerationType(sizer);
        wxSizer* grid = CreateRegenerationTable(sizer, false);
        m_labelledGrids = {resins, grid};
        WrapRowLabels();
        Finish(sizer);
        UpdateAdoptButtons();
        if (GetProjectStatus() <= GetPanelProjectStatus())
            SynchronizeOnOpening();
    }
    // Opened with nothing calculated beyond it, the installed bed is rated at once for what the
    // page shows, and the later pages' results count as no longer current (both status levels
    // put to this page's). A rating that cannot run yet (no installed volumes) is logged: the
    // check on leaving the page says what is missing.
    void SynchronizeOnOpening()
    {
        // The fields show the project first, so that nothing is taken from an empty control.
        DoTransferDetailsToWindows();
        const DetailPageStyle::Failure failure = m_style.calculationFailure;
        m_style.calculationFailure = DetailPageStyle::Failure::Log;
        SynchronizeProject();
        m_style.calculationFailure = failure;
    }

    // ... and resin in both beds, a check rates what is installed; an installed volume ratio
    // outside its band is the engineer's to accept.
    bool CheckInstalledBed()
    {
        if (!IsEndPointWithinLimits())
            return RejectEndPoint();
        for (int k = 1; k <= 2; ++k)
            if (!(ProjectAs<MBProject>()->GetDouble("compcomp/vol", 1, 1, 1, k) > 0.0))
            {
                gui_utils::ShowMessage(_("One or more resin volumes are not specified!\n\nPlease specify ALL resin "
                                         "volumes!"),
                                       _("Resin volumes missing"), wxOK | wxICON_ERROR, this);
                if (VtTextCtrl* field = FindField("compcomp/vol", 1, k))
                    field->SetFocus();
                return false;
            }
        // The ratio comes from a calculation of the bed, which needs the flow it treats: without
        // one the feed water's message below says what is missing.
        if (ProjectAs<MBProject>()->GetStatus() <= 3 && (!m_feedWater || m_feedWater->Check()) &&
            !AcceptInstalledRatio())
            return false;
        return CheckFeedWater();
    }
    bool AcceptInstalledRatio()
    {
        const double minimum = ProjectAs<MBProject>()->Setting("ratio.min"), maximum = ProjectAs<MBProject>()->Setting("ratio.max");
        // The band is one of anion resin per cation resin (1 : ratio.min .. ratio.max), as on the
        // resins page of a new bed; the design gives the volumes as cation per anion.
        const double perAnion = ProjectAs<MBProject>()->CalculateRatio();
        const double ratio = std::isfinite(perAnion) && perAnion > 0.0 ? 1.0 / perAnion : 0.0;
        DoTransferDetailsToWindows();
        if (!(ratio > 0.0) || (ratio >= minimum && ratio <= maximum) || ProjectAs<MBProject>()->GetBool("project/nk.manual.overwrite"))
            return true;
        const wxString text =
            wxString::Format(_("The ratio of cation / anion should be within the range %.2f and %.2f."), minimum,
                             maximum) +
            "\n" + wxString::Format(_("Current ratio: %.2f."), ratio) + "\n\n" + _("Do you want to proceed?");
        return gui_utils::ShowMessage(text, _("Cation / anion resin volume ratio"), wxYES_NO | wxICON_QUESTION,
                                      this) == wxYES;
    }
    // The requested end point may be better than the permissible one (lower conductivity and
    // silica, higher resistivity) by up to 1 %.
    bool IsEndPointWithinLimits() const
    {
        const MBProject* p = ProjectAs<MBProject>();
        return WithinEndPointTolerance(p->GetDouble("step/wqlf", 1), p->GetDouble("step/wqlf.info", 1),
                                       p->GetDouble("step/wqws", 1), p->GetDouble("step/wqws.info", 1),
                                       p->GetDouble("step/wqsio2", 1), p->GetDouble("step/wqsio2.info", 1));
    }

    // A ready-to-use unit: its resin charge and the end points it is exchanged at.
    void CreateReadyToUseControls()
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The charge beside its end point where the page is wide enough, the end point below it
        // where it is not; the feed water below both.
        auto* boxes = new wxWrapSizer(wxHORIZONTAL);
        auto* box = NewBox(this, "Resin selection");
        auto* grid = Grid();
        // An empty bold heading over the rows, as the other resin pages have their step's.
        auto* heading = new wxStaticText(this, wxID_ANY, wxEmptyString);
        heading->SetFont(GetFont().Bold());
        grid->Add(heading, 0, wxALL, 2);
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        // Every resin of the kind that stands the feed's temperature.
        double temperature = 0.0;
        if (const DetailData* feed = ProjectAs<MBProject>()->FindLiquidDetail("liquid/temp", 0))
            temperature = feed->GetDoubleValue();
        WithColon(AddText(this, grid, "Resin"), "Resin");
        auto* cell = new wxBoxSizer(wxVERTICAL);
        AddResinChoice(cell, 1, "RTUMB", "-", "-", false, temperature);
        grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL);
        grid->AddSpacer(1);
        AddCapacityRows(grid, 1);
        // The safety factor's label is the third cell from the end of its row.
        if (grid->GetItemCount() >= 3)
            if (auto* label = dynamic_cast<wxStaticText*>(grid->GetItem(grid->GetItemCount() - 3)->GetWindow()))
                WithColon(label, "Safety factor");
        box->Add(grid, 0, wxALL, 4);
        boxes->Add(box, 0, wxALL | wxEXPAND, 6);
        AddEndPoints(boxes);
        sizer->Add(boxes, 0, wxEXPAND);
        // The window numbers of the page's controls.
        if (wxWindow* choice = FindWindowByName("resin1", this))
            choice->SetId(10051);
        const std::pair<const char*, wxWindowID> fields[] = {{"compcomp/sf", 10055},      {"step/wqlf", 10090},
                                                             {"step/wqws", 10091},        {"step/wqlf.info", 10100},
                                                             {"step/wqws.info", 10101},   {"step/wqsio2.info", 10102}};
        for (const auto& [key, id] : fields)
            if (VtTextCtrl* field = FindField(key, 1))
                field->SetId(id);
        for (const auto& [button, id] : {std::pair{m_conductivityAdopt, 10110}, std::pair{m_resistivityAdopt, 10111},
                                         std::pair{m_silicaAdopt, 10112}})
            if (button)
                button->SetId(id);
        AddFeedWater(sizer, false);
        Finish(sizer);
    }
};

// The vessel and the beds; a check takes the installed vessel and resin volumes.
class MBFilterPanel : public DetailPage
{
public:
    MBFilterPanel(MBProject* project, wxWindow* parent)
        : DetailPage(project, parent, 4, MBPageModule(), ShownGroupsOf(*project))
    {
        // The vessel's inputs keep within their limits: a typed value outside is taken as the
        // limit it passes.
        m_style.typedToLimit = true;
        // A rental unit's page is its result sheet: an Enter that changes no value leaves the
        // design uncalculated and the project unchanged, and shows the page again.
        if (IsKind("RTUMB"))
        {
            m_style.changeOnlyWhenChanged = true;
            m_style.calculateOnlyWhenChanged = true;
        }
        Create();
        // A rental unit's and a polisher's filters have been dimensioned on this page.
        if (IsKind("RTUMB") || project->GetModuleType() == "CP")
            if (DetailData* checked = project->FindDetail("project/ds.check"))
                checked->SetValue(true);
    }

protected:
    // The bed's limits first, then its dimensioning; a rental unit's resin ratio before both.
    static std::vector<int> ShownGroupsOf(MBProject& project)
    {
        if (project.GetArrangementType() == "RTUMB")
            return {MBG_RESIN_RATIO, MBG_DIMENSIONING, MBG_FILTER_LIMITS};
        return {MBG_FILTER_LIMITS, MBG_DIMENSIONING};
    }
    // How a row of the dimensioning table shows its numbers: in decimals or in significant digits,
    // their count, and the anion resin's count where it differs (-1: the same).
    struct Shown
    {
        Shown(int decimals) : precision(decimals) {}
        Shown(VtTextCtrlFormat f, int p, int anion = -1, int anionShownAs = -1)
            : format(f), precision(p), anionPrecision(anion), anionFormat(anionShownAs)
        {
        }
        VtTextCtrlFormat format = Fixed;
        int precision = 0;
        int anionPrecision = -1;
        int anionFormat = -1; // a VtTextCtrlFormat where the anion resin's differs
        int Anion() const { return anionPrecision >= 0 ? anionPrecision : precision; }
        VtTextCtrlFormat AnionFormat() const
        {
            return anionFormat >= 0 ? static_cast<VtTextCtrlFormat>(anionFormat) : format;
        }
    };
    // A row shown in a format of its own, by the row's detail: decimals or significant digits,
    // their count, and the anion resin's count (-1: the same).
    struct RowFormat
    {
        std::string key;
        VtTextCtrlFormat format = Fixed;
        int precision = 0;
        int anionPrecision = -1;
        int anionFormat = -1; // a VtTextCtrlFormat where the anion resin's differs
    };
    // The format of a bed's row on this page: an installed bed and a rental unit show a few rows
    // otherwise.
    Shown ShownFor(const char* key, Shown shown) const
    {
        for (const RowFormat& f : KindFormats())
            if (f.key == key)
                return Shown(f.format, f.precision, f.anionPrecision, f.anionFormat);
        return shown;
    }
    // The rows an installed bed or a ready-to-use unit shows otherwise than a design: an
    // installed bed's vessel and volumes as they were built (significant digits), its capacities
    // in whole equivalents; a rental unit's vessel as its
    // catalogue size and its small area in four decimals.
    const std::vector<RowFormat>& KindFormats() const
    {
        static const std::vector<RowFormat> none;
        static const std::vector<RowFormat> check = {
            {"compcomp/ik", Fixed, 0, 0},        {"compcomp/vol", Significant, 6},
            {"filter/d", Significant, 4},        {"filter/ds", Significant, 2}};
        static const std::vector<RowFormat> rental = {{"filter/d", Significant, 4},
                                                                           {"filter/fa", Fixed, 4}};
        return IsKind("MBCHECK") ? check : IsKind("RTUMB") ? rental : none;
    }
    // The unit a row of a detail the page shows names (ISO): the detail's, or for a few rows the
    // same measure under the name the bed's figures are stated in.
    static const char* RowUnit(const std::string& key)
    {
        if (key == "compartment/svb")
            return "BV/h";
        if (key == "compcomp/sio2spec" || key == "compcomp/tocspec")
            return "g/l SBA";
        return nullptr;
    }
    // A number row's field: its unit named as the row states it, and a result judged against the
    // range every result of its row has.
    void Made(VtTextCtrl* field, const std::string& key, bool input)
    {
        if (!field)
            return;
        if (const char* unit = RowUnit(key))
            ShowUnitAs(field, unit);
        if (!input)
            m_results.emplace_back(field, key);
    }

    // A row of the dimensioning table: one value (of the filter or the bed) or one per resin,
    // ending in a column of remarks (openEnd: the caller fills it).
    void Row(wxFlexGridSizer* grid, const char* label, const char* key, bool perResin, bool input, Shown shown,
             double hi = 1e9, const char* remark = nullptr, bool openEnd = false)
    {
        shown = ShownFor(key, shown);
        const int step = 1, filter = 1;
        const bool compartment = wxString(key).StartsWith("compartment/") || wxString(key).StartsWith("compcomp/");
        const int c = compartment ? 1 : -1, k = perResin ? 1 : -1;
        Made(AddNumber(this, grid, label, key, step, filter, c, k, input, shown.precision, 0.0, hi, -1, shown.format,
                       FieldId(key, k)),
             key, input);
        if (perResin && m_resins > 1)
            Made(AddNumber(this, grid, wxString(), key, step, filter, 1, 2, input, shown.Anion(), 0.0, hi, -1,
                           shown.AnionFormat(), FieldId(key, 2)),
                 key, input);
        else if (m_resins > 1)
            for (int i = 0; i < 3; ++i)
                grid->AddSpacer(1);
        // The last column: the row's remark, or what the caller puts there.
        if (!openEnd)
            EndRow(grid, remark);
    }
    // The last cell of a row of the bed alone: a remark on the row, or nothing.
    void EndRow(wxFlexGridSizer* grid, const char* remark = nullptr)
    {
        if (remark)
            AddText(this, grid, remark);
        else
            grid->AddSpacer(1);
    }

    void DoCreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        const bool check = IsKind("MBCHECK"), rtu = IsKind("RTUMB");
        m_rtu = rtu;
        m_resins = rtu ? 1 : 2;
        m_style.fieldWidth = ResinFieldWidth();

        auto* plantBox = NewBox(this, "Project specification");
        auto* g = Grid();
        // The plant's demand may be changed here as on the arrangement page; an installed bed's
        // cycle is what its resins give.
        // Six significant digits, as the plant's figures are stated; a rental unit's cycle in
        // hundredths of an hour.
        AddNumber(this, g, "Gross flow rate", "project/qbrutto", -1, -1, -1, -1, true, 6, 0.0, 999999.0, -1,
                  Significant);
        if (!check)
        {
            if (rtu)
                AddNumber(this, g, "Cycle time", ProjectAs<MBProject>()->RunTimeKey(),
                          ProjectAs<MBProject>()->RunTimeStep(), -1, -1, -1, true, 2, 0.0, 999999.0);
            else
                AddNumber(this, g, "Cycle time", ProjectAs<MBProject>()->RunTimeKey(),
                          ProjectAs<MBProject>()->RunTimeStep(), -1, -1, -1, true, 6, 0.0, 999999.0, -1, Significant);
            AddNumber(this, g, "Gross capacity", "project/wbrutto", -1, -1, -1, -1, false, 6, 0.0, 1e9, -1,
                      Significant);
        }
        // A rental unit's plant figures are short: their fields stay 80 pixels wide whatever its
        // resin's name asks of the others.
        if (rtu)
            for (const char* key : {"project/qbrutto", "project/wbrutto"})
                SpecificationWidth(FindField(key));
        if (rtu)
            SpecificationWidth(FindField(ProjectAs<MBProject>()->RunTimeKey(), ProjectAs<MBProject>()->RunTimeStep()));
        plantBox->Add(g, 0, wxALL, 4);

        // A rental unit's grid stands on the page by itself; a bed's is framed as "Mixed bed".
        wxSizer* box = rtu ? static_cast<wxSizer*>(new wxBoxSizer(wxVERTICAL)) : NewBox(this, "Mixed bed");
        auto* grid = new wxFlexGridSizer(3 * m_resins + 1, 2, 0);
        if (m_resins > 1)
        {
            // The bed's step over both columns, the two resins' kinds and their names.
            AddText(this, grid, "Step");
            AddText(this, grid, "Mixbed step")->SetFont(GetFont().Bold());
            for (int i = 0; i < 5; ++i)
                grid->AddSpacer(1);
            // Label, the resin's cell and its unit's, then the second resin's.
            auto row = [&](const char* label, const std::function<void(int)>& cell) {
                AddText(this, grid, label);
                for (int k = 1; k <= 2; ++k)
                {
                    if (k == 2)
                        grid->AddSpacer(1);
                    cell(k);
                    grid->AddSpacer(1);
                }
                EndRow(grid);
            };
            row("Component", [&](int k) { HeaderCell(grid, k == 1 ? "SAC" : "SBA"); });
            row("Resin type", [&](int k) { ResinNameCell(grid, k); });
        }
        else
        {
            // A rental unit's one charge: the step, and its resin under it.
            AddText(this, grid, "Step");
            AddText(this, grid, "Mixbed step")->SetFont(GetFont().Bold());
            grid->AddSpacer(1);
            EndRow(grid);
            AddText(this, grid, "Resin type");
            ResinNameCell(grid, 1);
            grid->AddSpacer(1);
            EndRow(grid);
        }
        Row(grid, "Ionic load", "compcomp/ia", true, false, {Significant, 3});
        Row(grid, "Ionic load per cycle", "compcomp/il", true, false, 0);
        Row(grid, "Installed capacity", "compcomp/ik", true, false, {Fixed, 0, 3});
        // The operating capacities may be stated by the engineer, for every kind of bed.
        // The fields are open only while "Manual input" is ticked.
        m_manualAllowed = true;
        // The switch ends the row.
        Row(grid, "Operating capacity", "compcomp/nk", true, m_manualAllowed, {Significant, 3}, 999999.0, nullptr,
            true);
        if (wxCheckBox* manual = AddCheckAt(this, grid, "Manual input", "project/nk.manual.overwrite", -1, -1, -1,
                                            kManualInputId))
            manual->SetName("manual.input");
        // An installed bed is rated by what it holds, and a ready-to-use charge reports neither
        // a theoretical capacity nor a swelling of its own.
        if (!check && !rtu)
            Row(grid, "Theoretical capacity", "compcomp/nk.theoretical", true, false, {Significant, 3});
        if (m_resins > 1 && ProjectAs<MBProject>()->GetBool("project/nk.use.sio2capacity"))
        {
            AnionRow(grid, "Operating capacity A3-SiO2", "compcomp/nk.a3sio2", {Significant, 6}, m_manualAllowed);
            AnionRow(grid, "Operating capacity SiO2", "compcomp/nk.sio2", {Significant, 3}, m_manualAllowed);
        }
        Row(grid, "Specific flow rate", "compartment/svb", false, false, 2);
        if (m_resins > 1)
        {
            AnionRow(grid, "Spec. silica load", "compcomp/sio2spec", 6);
            AnionRow(grid, "Spec. organic load", "compcomp/tocspec", {Significant, 6});
        }
        // An installed bed's volumes are entered with its resins.
        Row(grid, "Resin volume (as supplied)", "compcomp/vol", true, false, 0);
        Row(grid, "Swelling rate", "compcomp/sr", true, false, 2);
        Row(grid, "Min. resin volume", "compcomp/vol.min", true, false, 0);
        Row(grid, "Max. resin volume", "compcomp/vol.max", true, false, 0);
        Row(grid, "Linear velocity", "filter/v", false, false, 2);
        Row(grid, rtu ? "Inner filter diameter" : "Filter diameter", "filter/d", false, true, 2);
        // A ready-to-use unit comes as it is: neither its wall nor a lining is chosen here.
        if (!rtu)
        {
            Row(grid, "Wall thickness", "filter/ds", false, true, 2);
            Row(grid, "Thickness of rubber lining", "filter/ds.gum", false, true, {Significant, 2});
        }
        Row(grid, "Filter area", "filter/fa", false, false, 2);
        Row(grid, "Min. bed depth", "compcomp/sh.min", true, false, 0);
        // One charge has no total beside its own depth.
        if (!rtu)
            Row(grid, "Min. total bed depth", "compartment/sh.min.total", false, false, 0);
        Row(grid, "Max. bed depth", "compcomp/sh.max", true, false, 0);
        if (!rtu)
            Row(grid, "Max. total bed depth", "compartment/sh.max.total", false, false, 0);
        if (!rtu && !check)
        {
            Row(grid, "Freeboard ratio", "compartment/h.fb.ratio.in", false, true, {Significant, 4});
            // The ratio the rounded vessel gives, named in a remark beside it.
            Row(grid, "Freeboard ratio", "compartment/h.fb.ratio", false, false, 2, 1e9, "(after rounding)");
        }
        // An installed vessel's freeboard is what its height leaves; it is judged by the
        // catalogue's range.
        if (check)
            Row(grid, "Freeboard ratio", "compartment/h.fb.ratio", false, false, 2);
        if (!rtu)
            Row(grid, "Freeboard", "compartment/h.fb", false, false, 0);
        Row(grid, "Pressure loss", "compcomp/dp", true, false, 2);
        // A design gives the height the vessel needs; a check takes the installed vessel's.
        if (check)
            Row(grid, "Total cylindrical height", "compartment/h.cyl", false, true, 0, 999999.0);
        else
            Row(grid, "Required min. cyl. height", "compartment/h.cyl", false, false, 0);
        if (check)
            Row(grid, "Running time", "compcomp/lz", true, false, 2);
        box->Add(grid, 0, wxALL, 4);
        // The plant's figures stand right of the bed's grid where the page is wide enough, below
        // it where not.
        auto* row = new BlockRowSizer(this);
        row->Add(box, 0, wxALL, 6);
        row->Add(plantBox, 0, wxALL, 6);
        sizer->Add(row, 0, wxEXPAND);
        // Long row labels (German ones above all) take two lines, so that the bed's columns and
        // the manual switch fit beside the project tree.
        WrapLabels(grid, kFilterLabelWidth);
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(10, 10);
    }

    // Out of manual mode the operating capacities are the design's: a capacity stated before is
    // given up whenever the page opens or calculates, so that what the page shows unticked is
    // what the design gives. True where one was given.
    bool ClearGivenCapacities()
    {
        bool cleared = false;
        auto clear = [&](const std::string& key, int step, int component) {
            DetailData* d = nullptr;
            try
            {
                d = ProjectAs<MBProject>()->FindDetail(key, step, 1, 1, component);
            }
            catch (const std::out_of_range&)
            {
                d = nullptr; // a layout without that filter or resin
            }
            if (d && d->GetDoubleValue() != 0.0)
            {
                d->SetValue(0.0);
                cleared = true;
            }
        };
        for (const ManualCapacity& m : kManualCapacities)
            if (m.component <= m_resins)
                clear(m.given, 1, m.component);
        return cleared;
    }

    // Opening the page: unticked, the capacities the design gives, calculated before the page
    // shows them. A rental unit's page is its result sheet and is calculated on every opening.
    void DoPrepare() override
    {
        DetailPage::DoPrepare();
        const bool cleared = m_manualAllowed && !Manual() && ClearGivenCapacities();
        if (cleared || IsKind("RTUMB"))
            Recalculate();
    }

    // A capacity typed in manual mode is the engineer's: it is kept as the given capacity,
    // which the design takes instead of its own, for as long as "Manual input" stays ticked.
    void Calculate() override
    {
        const bool manual = Manual();
        if (manual && !m_wasManual)
        {
            // Ticked: the stated capacities hold the margin, the safety factors go to 1.
            for (int k = 1; k <= m_resins; ++k)
                if (DetailData* sf = ProjectAs<MBProject>()->FindDetail("compcomp/sf", 1, 1, 1, k))
                    sf->SetValue(1.0);
        }
        else if (!manual)
            ClearGivenCapacities();
        else if (manual)
            for (const ManualCapacity& m : kManualCapacities)
            {
                if (m.component > m_resins)
                    continue;
                DetailData* shown = ProjectAs<MBProject>()->FindDetail(m.shown, 1, 1, 1, m.component);
                DetailData* given = ProjectAs<MBProject>()->FindDetail(m.given, 1, 1, 1, m.component);
                auto before = m_shownCapacities.find(m.shown + std::to_string(m.component));
                if (shown && given && before != m_shownCapacities.end() &&
                    std::abs(shown->GetDoubleValue() - before->second) > 5e-7)
                    given->SetValue(std::max(0.0, shown->GetDoubleValue()));
            }
        DetailPage::Calculate();
    }
    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        m_wasManual = Manual();
        m_shownCapacities.clear();
        for (const ManualCapacity& m : kManualCapacities)
        {
            // A ready-to-use unit has one charge: no second component to look up.
            if (m.component > m_resins)
                continue;
            if (DetailData* shown = ProjectAs<MBProject>()->FindDetail(m.shown, 1, 1, 1, m.component))
                m_shownCapacities[m.shown + std::to_string(m.component)] = shown->GetDoubleValue();
            VtTextCtrl* field = m_manualAllowed ? FindField(m.shown, 1, m.component) : nullptr;
            if (field)
            {
                // A capacity is a result like the others until it is stated by hand: read-only
                // and in the results' colour, never greyed out; open, it takes the inputs' colour.
                field->Enable(true);
                field->SetEditable(Manual());
                field->Refresh();
            }
        }
    }

private:
    struct ManualCapacity
    {
        std::string shown, given;
        int component;
    };
    inline static const ManualCapacity kManualCapacities[] = {{"compcomp/nk", "compcomp/nk.init", 1},
                                                              {"compcomp/nk", "compcomp/nk.init", 2},
                                                              {"compcomp/nk.a3sio2", "compcomp/nk.a3sio2.init", 2},
                                                              {"compcomp/nk.sio2", "compcomp/nk.sio2.init", 2}};

    // Every value field is as wide as the widest resin name needs to stand whole in a field (at
    // least 100 pixels), so that the names and the columns under them line up.
    int ResinFieldWidth()
    {
        // Measured in a field like the names' own (its look changes its padding).
        auto* probe = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        probe->SetBackgroundColour(vt_colours::ReadOnly());
        std::vector<wxString> names;
        for (int k = 1; k <= m_resins; ++k)
            names.push_back(ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, k));
        int width = FromDIP(100);
        // A field not yet shown does not know its frame's width: a margin that holds it either way.
        for (const wxString& name : names)
        {
            const int text = probe->GetTextExtent(name).x;
            width = std::max({width, probe->GetSizeFromTextSize(text).x, text + FromDIP(26)});
        }
        probe->Destroy();
        return ToDIP(width);
    }
    wxSize FieldSize() const { return FromDIP(wxSize(m_style.fieldWidth, -1)); }
    void SpecificationWidth(VtTextCtrl* field)
    {
        if (!field)
            return;
        field->SetMinSize(FromDIP(wxSize(80, -1)));
        field->SetSize(wxSize(FromDIP(80), field->GetSize().y));
    }
    // A column heading of the resins, in a read-only field as wide as their values.
    void HeaderCell(wxSizer* grid, const wxString& text)
    {
        auto* cell = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, FieldSize(), wxTE_READONLY);
        cell->SetBackgroundColour(vt_colours::ReadOnly());
        grid->Add(cell, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    }
    // The resin's name in a read-only field, shown again with the values.
    void ResinNameCell(wxSizer* grid, int component)
    {
        DetailData* name = Find("compcomp/resin.name", 1, 1, 1, component);
        if (!name)
        {
            ReportMissing("compcomp/resin.name");
            grid->AddSpacer(1);
            return;
        }
        wxTextCtrl* field = AddTextField(this, grid, name);
        field->SetName(wxString::Format("resin.name.%d", component));
        field->SetMinSize(FieldSize());
        field->SetSize(FieldSize());
    }

    // A value of the anion resin alone, in its column.
    void AnionRow(wxFlexGridSizer* grid, const char* label, const char* key, Shown shown, bool input = false)
    {
        shown = ShownFor(key, shown);
        AddText(this, grid, label);
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        Made(AddNumber(this, grid, wxString(), key, 1, 1, 1, 2, input, shown.Anion(), 0.0, 999999.0, -1,
                       shown.AnionFormat(), FieldId(key, 2)),
             key, input);
        EndRow(grid);
    }

    bool Manual() const { return m_manualAllowed && ProjectAs<MBProject>()->GetBool("project/nk.manual.overwrite"); }

    // The window ids the page's fields are made with: "Manual input", the capacities that may be
    // stated by hand, and a rental unit's inner diameter; every other field takes one of its own.
    static constexpr int kManualInputId = 10505;
    int FieldId(const std::string& key, int component) const
    {
        if (key == "compcomp/nk")
            return component == 2 ? 10507 : 10506;
        if (key == "compcomp/nk.a3sio2")
            return 10508;
        if (key == "compcomp/nk.sio2")
            return 10509;
        if (key == "filter/d" && m_rtu)
            return 10102;
        return wxID_ANY;
    }

    // The limits come from the catalogue each time the units change, so that they follow the
    // unit system, and a changed catalogue shows on the next switch as on the next opening.
    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        UpdateLimits();
    }

    // The bed's vessel, velocities and bed depths against the catalogue's limits; a ready-to-use
    // unit has its own. Inputs keep their entries within them, results outside are coloured.
    void UpdateLimits()
    {
        const wxString process = IsKind("RTUMB") ? "RTUMB" : "-";
        const int bed = 1;
        // Every result first against the range of results of its kind: below 0 is out of range
        // on every page, above 999999 on a design's and a check's. Their swelling may shrink a
        // resin (down to -9999 %); a rental unit's swelling is not judged. The rows with limits
        // of their own take them below.
        const bool bounded = !IsKind("RTUMB");
        for (const auto& [field, key] : m_results)
        {
            if (key == "compcomp/sr")
            {
                if (bounded)
                    SetFieldLimits(field, -9999.0, 999999.0);
                continue;
            }
            SetFieldLimits(field, 0.0, bounded ? 999999.0 : 1e9);
        }
        // A polisher's vessel may be larger than the catalogue's range: above it the design only
        // warns (its own limit), so only the least diameter holds.
        const SettingLimits diameter = SettingRange("d.limit", process);
        SetFieldLimits(FindField("filter/d", bed), diameter.minimum,
                       ProjectAs<MBProject>()->GetModuleType() == "CP" ? 1e9 : diameter.maximum);
        // The vessel stands as stored; a diameter cleared (0) lets the design size it again.
        if (!IsKind("MBCHECK"))
            SetEmptiedValue(FindField("filter/d", bed), 0.0);
        if (VtTextCtrl* wall = FindField("filter/ds", bed))
            LimitBySetting(wall, "ds.limit", process);
        if (VtTextCtrl* lining = FindField("filter/ds.gum", bed))
            LimitBySetting(lining, "ds.gum.init", process);
        LimitBySetting(FindField("filter/v", bed), "v.max.init", process);
        LimitBySettingValues(FindField("compartment/svb", bed), "", "svb.max", process);
        for (const char* depth : {"compcomp/sh.min", "compcomp/sh.max"})
            for (int k = 1; k <= m_resins; ++k)
                LimitBySettingValues(FindField(depth, bed, k), "sh.min.limit", "sh.max.limit", process);
        for (const char* depth : {"compartment/sh.min.total", "compartment/sh.max.total"})
            LimitBySettingValues(FindField(depth, bed), "sh.min.limit", "sh.max.limit", process);
        if (VtTextCtrl* ratio = FindField(IsKind("MBCHECK") ? "compartment/h.fb.ratio" : "compartment/h.fb.ratio.in", bed))
            LimitBySetting(ratio, "h.fb.ratio.limit", process);
        if (m_resins > 1)
        {
            const wxString anion = ProjectAs<MBProject>()->GetText("compcomp/resin.name", bed, 1, 1, 2);
            LimitBySettingValues(FindField("compcomp/sio2spec", bed, 2), "", "sio2spec.limit2", process);
            LimitBySettingValues(FindField("compcomp/tocspec", bed, 2), "", "toc.limit", process, anion);
        }
    }

    static constexpr int kFilterLabelWidth = 150;
    // The page's results with their detail.
    std::vector<std::pair<VtTextCtrl*, std::string>> m_results;
    bool m_manualAllowed = false;
    bool m_wasManual = false;
    bool m_rtu = false; // a ready-to-use unit's page
    std::map<std::string, double> m_shownCapacities;

    int m_resins = 2;
};

// The regeneration programme of both resins: the order of the two regenerations, a table of the
// phases of the bed (velocity, flow, time, volume; the engineer's inputs editable) and one of each
// resin's regenerant, with the totals of the programme.
// ---- Cost calculations and plant overview: the shared ion-exchange pages ------------------------

class MBCostsPanel : public iex::IEXCostsPage
{
public:
    MBCostsPanel(MBProject* project, wxWindow* parent)
        : IEXCostsPage(project, parent, project->PageStatus(6),
                       [project] { return project->GetPageMessages(MBG_COSTS); }),
          m_mb(project)
    {
        Build(parent);
    }

    void CheckProjectArrangement() override
    {
        AddMixedBedResins();
        m_hasInertResin1 = m_mb->GetDouble("compartment/vol.inert", 1, 1, 1) != 0.0;
    }

private:
    MBProject* m_mb;
};

} // namespace

VtWasteWaterAndComposition* CreateMixedBedWasteWater(MBProject* project, wxWindow* parent, int id, int netStep)
{
    const wxString group = netStep > 0 ? "step/" : "project/";
    return new VtWasteWaterAndComposition(
        project, parent,
        {{"Cation / Anion", project->FindDetail(group + "wnetto", netStep), project->FindDetail(group + "qnetto", netStep)}},
        "Waste water and neutralisation", 1, TWO_REGENERANTS, id);
}

VtPanel* CreateMixedBedResinsPage(MBProject* project, wxWindow* parent, LeadingResinColumn lead)
{
    return DetailPageWrapper::Wrap<MBRegParmPanel>(parent, project, MBRegParmPanel::Layout::Design, std::move(lead));
}

VtPanel* CreateMixedBedSequence(MBProject* project, wxWindow* parent, std::function<void()> onReset,
                                std::optional<bool> firstOpening)
{
    return project->GetArrangementType() == "RTUMB" ? nullptr
                                                    : NewSequencePage(project, parent, true, std::move(onReset), firstOpening);
}

VtPanel* CreateMixedBedPage(int index, MBProject* project, const IPaths& paths, wxWindow* parent,
                            const VTHelpFileProvider& help)
{
    if (index == 0)
        return CreateMixedBedAnalysisPage(project, parent, help);
    if (index == 1)
        return DetailPageWrapper::Wrap<MBArrangementPanel>(parent, project);
    if (index < 0)
        return nullptr;
    auto factory = MakeProcessPanelFactory(project->GetArrangementType());
    const auto& names = factory->GetPageNames();
    if (static_cast<std::size_t>(index - 2) >= names.size())
        return nullptr;
    return factory->CreateProcessPanel(names[index - 2], project, paths, parent);
}

namespace
{
VtPanel* NotForThisKind(MBProject* project, wxWindow* parent)
{
    return new PanelNotExist(project, parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0x80040);
}
} // namespace

MBProcessPanelFactory::MBProcessPanelFactory()
    : m_pages{"Resins and regenerants", "Filter dimensioning", "Regeneration sequence", "Cost calculations",
              "Plant overview"}
{
}

int MBProcessPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* MBProcessPanelFactory::CreatePlantOverview(MBProject* project, const IPaths& paths, wxWindow* parent) const
{
    // The bed's drawings one above the other; its messages are sent again when they are reset.
    return DetailPageWrapper::Wrap<iex::IEXPlantOverviewPage>(
        parent, project, wxString::FromUTF8(paths.GetDataPath()), project->PageStatus(7), wxVERTICAL,
        [project] { return project->GetPageMessages(MBG_PLANT_OVERVIEW); }, true);
}

namespace
{
// The process pages of a regenerated bed, designed anew or checked: they differ only in the
// layout of the resins page. Null for an index outside the list.
VtPanel* RegeneratedBedPage(int index, MBRegParmPanel::Layout layout, MBProject* project, wxWindow* parent)
{
    switch (index)
    {
    case 0:
        return DetailPageWrapper::Wrap<MBRegParmPanel>(parent, project, layout);
    case 1:
        return DetailPageWrapper::Wrap<MBFilterPanel>(parent, project);
    case 2:
        return NewSequencePage(project, parent, false, {});
    case 3:
        return new MBCostsPanel(project, parent);
    default:
        return nullptr;
    }
}
} // namespace

VtPanel* MBProcessPanelFactoryStandard::CreateProcessPanel(const wxString& name, MBProject* project,
                                                           const IPaths& paths, wxWindow* parent)
{
    if (!project)
        return nullptr;
    const int index = FindPage(name);
    if (index == 4)
        return CreatePlantOverview(project, paths, parent);
    return RegeneratedBedPage(index, MBRegParmPanel::Layout::Design, project, parent);
}

VtPanel* MBProcessPanelFactoryCheck::CreateProcessPanel(const wxString& name, MBProject* project, const IPaths& paths,
                                                        wxWindow* parent)
{
    if (!project)
        return nullptr;
    const int index = FindPage(name);
    if (index == 4)
        return CreatePlantOverview(project, paths, parent);
    if (index < 0)
        return NotForThisKind(project, parent);
    return RegeneratedBedPage(index, MBRegParmPanel::Layout::Check, project, parent);
}

VtPanel* MBProcessPanelFactoryRTU::CreateProcessPanel(const wxString& name, MBProject* project, const IPaths& paths,
                                                      wxWindow* parent)
{
    if (!project)
        return nullptr;
    switch (FindPage(name))
    {
    case 0:
        return DetailPageWrapper::Wrap<MBRegParmPanel>(parent, project, MBRegParmPanel::Layout::ReadyToUse);
    case 1:
        return DetailPageWrapper::Wrap<MBFilterPanel>(parent, project);
    case 4:
        return CreatePlantOverview(project, paths, parent);
    default:
        // A ready-to-use unit is regenerated elsewhere and costs nothing here: its tree still
        // lists the sequence and cost pages, which then say that they do not exist for this kind.
        return NotForThisKind(project, parent);
    }
}

std::unique_ptr<MBProcessPanelFactory> MakeProcessPanelFactory(const wxString& arrangementType)
{
    if (arrangementType == "RTUMB")
        return std::make_unique<MBProcessPanelFactoryRTU>();
    if (arrangementType == "MBCHECK")
        return std::make_unique<MBProcessPanelFactoryCheck>();
    return std::make_unique<MBProcessPanelFactoryStandard>();
}

} // namespace iex::mb
