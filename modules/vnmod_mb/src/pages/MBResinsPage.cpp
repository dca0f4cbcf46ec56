// The resins and regenerants page of the mixed-bed modules: the resin choices, end points and
// regenerants the three design kinds share, and what the page shows.
#include "MBRegParmPanel.h"
#include <vncore/KeptMasterCatalogue.h>
#include <vngui/app/ProductInformation.h>
#include <vngui/app/ShownUnitSystem.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/panels/OfferedName.h>

#include <wx/scopeguard.h>

#include <utility>

namespace iex::mb
{

void MBRegParmPanel::AddResinChoice(wxSizer* box, int k, const char* process, const char* type, const char* kind,
                    bool table, std::optional<double> temperature)
{
    wxChoice* choice = NewChoice(wxString::Format("resin%d", k));
    const auto polisher = m_polisherResins.find(k);
    // A new design, too, is offered only the resins that stand the feed's temperature.
    const std::vector<DBObjects::Resin> resins = temperature ? OfferedResins(process, type, kind, *temperature)
                                                 : polisher != m_polisherResins.end()
                                                     ? polisher->second
                                                     : OfferedResins(process, type, kind, FeedTemperature());
    for (const auto& r : resins)
        choice->Append(wxString::FromUTF8(r.resin));
    // A new design's bed (not the polisher's, which lists its resins itself) keeps its resin only
    // while it stands the feed, as a ready-to-use unit keeps its charge.
    const bool design = !temperature && polisher == m_polisherResins.end();
    if (temperature || design)
        if (DetailData* name = ProjectAs<MBProject>()->FindDetail("compcomp/resin.name", 1, 1, 1, k))
        {
            // A resin not offered for the water gives way to the catalogue's default of those
            // offered (none when none is), with that resin's swelling.
            const bool rental = m_layout == Layout::ReadyToUse;
            const auto offered = std::find_if(resins.begin(), resins.end(), [&](const DBObjects::Resin& r) {
                return wxString::FromUTF8(r.resin) == name->GetStringValue();
            });
            const bool replaced = (rental || design) && offered == resins.end();
            if (name->GetStringValue().empty() || replaced)
            {
                wxString chosen;
                for (const auto& r : resins)
                    if (r.status == "D")
                    {
                        chosen = wxString::FromUTF8(r.resin);
                        break;
                    }
                if (design && replaced && !name->GetStringValue().empty())
                    NoteResinTooWarm(name->GetStringValue(), chosen);
                name->SetValue(chosen);
            }
            if (rental || replaced)
                if (DetailData* swelling = ProjectAs<MBProject>()->FindDetail("compcomp/sr", 1, 1, 1, k))
                    if (const DetailData sr = ProjectAs<MBProject>()->GetSetting("sr", "-", name->GetStringValue().ToStdString());
                        sr.IsOk())
                        swelling->SetValue(sr.GetDoubleValue());
        }
    choice->SetStringSelection(ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, k));
    choice->Bind(wxEVT_CHOICE, [this, choice, k](wxCommandEvent& event) {
        gui_utils::GuardHandler("MBRegParmPanel::OnResinChosen", [&] {
            ResetDimensioningMessages();
            // The resin chosen again is no new one: its safety factor stays. A rental unit's
            // page still tells the project window of the choice.
            DetailData& name = ProjectAs<MBProject>()->Detail("compcomp/resin.name", 1, 1, 1, k);
            if (name.GetStringValue() == choice->GetStringSelection())
            {
                // It also takes in what the page's fields hold, typed without Enter as well
                // (an end point, the safety factor), as an entry does, and shows the end point's
                // icons for what it took.
                if (m_layout == Layout::ReadyToUse)
                {
                    if (TransferDetailsFromWindow())
                        DoResetProjectStatus();
                    DoTransferDetailsToWindows();
                    events::SendEvent(GetParent(), vtCHANGE_EVENT, -1, 0, wxString());
                }
                // A polisher's page is only shown again, as after its primary filter's resin
                // chosen again: nothing is taken in or written.
                else if (m_lead.step > 0)
                    DoTransferDetailsToWindows();
                return;
            }
            TakeEntriesBeforeChoice();
            name.SetValue(choice->GetStringSelection());
            // A new resin starts from its catalogue capacity.
            ProjectAs<MBProject>()->Detail("compcomp/sf", 1, 1, 1, k).SetValue(1.0);
            ResinChosen(1, k, choice->GetStringSelection());
            if (k == 2)
                m_anionResinChosen = true;
            // The later pages' figures no longer hold for this resin; what they were set
            // up with stays. Set back to this page, leaving it gives up the backwash velocity
            // derived for the old resin, whose expansion the new one does not share. A bed's
            // results, designed or installed, whatever level they had reached, are rated anew
            // for it, as after any entry on this page. A polisher's resin is only taken: its
            // status follows with the next entry, which sets the page back.
            if (m_layout == Layout::Check || (m_layout == Layout::Design && m_lead.step <= 0))
                ProjectAs<MBProject>()->ResetStatus(GetPanelProjectStatus());
            else if (m_lead.step <= 0)
                ProjectAs<MBProject>()->SetStatus(GetPanelProjectStatus());
            else
                m_resinChanged = true;
            // A mixed bed designs at once with its new resin; a polisher's choice only takes
            // the resin and its catalogue values, the design follows with the next entry.
            if (m_lead.step <= 0)
                Recalculate();
            DoTransferDetailsToWindows();
            // The project window marks the project changed (Save, Close) on this event only.
            SendChangeEvent();
        });
        // A polisher's choice, new or the same, goes on to the windows around the page.
        if (m_lead.step > 0)
            event.Skip();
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
    auto* info = IconButton(Body(), wxID_ANY, kIconProductInfo, ProductInfoTip(),
                            wxString::Format("product.info.%d", k));
    m_productButtons.push_back(info);
    info->Bind(wxEVT_BUTTON, [this, choice](wxCommandEvent&) {
        gui_utils::GuardHandler("MBRegParmPanel::OnResinInfo",
                                [&] { AskShowProductInProdivo(this, choice->GetStringSelection()); });
    });
    if (table)
    {
        // In a table the choice takes the value's cell and the button the unit's.
        FitLongestName(choice);
        box->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        box->Add(info, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        return;
    }
    // The choice and its button side by side in the resin's cell, expanded in its height, each
    // 3 pixels from what stands at its left.
    FitLongestName(choice);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(choice, 0, wxEXPAND | wxLEFT, 3);
    row->Add(info, 0, wxEXPAND | wxLEFT, 3);
    box->Add(row, 0, wxEXPAND | wxLEFT, 3);
    if (wxSizerItem* item = box->GetItem(row))
        item->SetFlag(wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT);
}

void MBRegParmPanel::NoteResinTooWarm(const wxString& stored, const wxString& chosen)
{
    // Only a resin the feed is too warm for is named: one the catalogue no longer holds gives way
    // as before.
    const DetailData limit = ProjectAs<MBProject>()->GetSetting("temp.max", "-", stored.ToStdString());
    const double feed = FeedTemperature();
    if (!limit.IsOk() || limit.GetDoubleValue() >= feed)
        return;
    const wxString text =
        chosen.empty()
            ? wxString::Format(_("The resin %s stands up to %g °C, the feed has %g °C: no resin of its kind stands it."),
                               stored, limit.GetDoubleValue(), feed)
            : wxString::Format(_("The resin %s stands up to %g °C, the feed has %g °C: %s is used instead."), stored,
                               limit.GetDoubleValue(), feed, chosen);
    m_resinNotes.push_back(text.utf8_string());
}

double MBRegParmPanel::FeedTemperature() const
{
    const DetailData* feed = ProjectAs<MBProject>()->FindLiquidDetail("liquid/temp", 0);
    return feed ? feed->GetDoubleValue() : 0.0;
}

std::vector<DBObjects::Resin> MBRegParmPanel::OfferedResins(const char* process, const char* type, const char* kind,
                                                   double temperature)
{
    if (std::string(type) != "-" || std::string(kind) != "-")
        return KeptMasterCatalogue::GetResins("MB", process, type, kind, temperature);
    std::set<std::pair<std::string, std::string>> classes;
    for (const DBObjects::Resin& r : KeptMasterCatalogue::GetResins("MB"))
        if (r.processid == process)
            classes.emplace(r.resintype, r.resinkind);
    std::vector<DBObjects::Resin> offered;
    for (const auto& [resinType, resinKind] : classes)
        for (DBObjects::Resin& r : KeptMasterCatalogue::GetResins("MB", process, resinType, resinKind, temperature))
            offered.push_back(std::move(r));
    std::sort(offered.begin(), offered.end(),
              [](const DBObjects::Resin& a, const DBObjects::Resin& b) { return a.resin < b.resin; });
    return offered;
}

void MBRegParmPanel::FitLongestName(wxChoice* choice)
{
    int text = 0;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        text = std::max(text, choice->GetTextExtent(choice->GetString(i)).x);
    choice->SetMinSize(wxSize(std::max(FromDIP(kTableChoiceWidth), choice->GetSizeFromTextSize(text).x), -1));
}

wxChoice* MBRegParmPanel::NewChoice(const wxString& name)
{
    auto* choice = new wxChoice(Body(), wxID_ANY);
    choice->SetName(name);
    if (m_layout != Layout::Design || m_lead.step > 0)
        choice->SetBackgroundColour(vt_colours::Editable());
    return choice;
}

void MBRegParmPanel::AddRegenerantChoice(wxSizer* box, int k, wxSizer* progressive)
{
    auto* row = progressive ? box : new wxBoxSizer(wxHORIZONTAL);
    wxChoice* choice = NewChoice(wxString::Format("regenerant%d", k));
    if (progressive)
        choice->SetMinSize(wxSize(kTableChoiceWidth, -1));
    // The regenerants of the project's own module (a polisher's are its own catalogue's).
    std::vector<wxString> offered;
    for (const auto& r : KeptMasterCatalogue::GetRegenerants(ProjectAs<MBProject>()->GetModuleType(), k == 1 ? "C" : "A"))
    {
        offered.push_back(wxString::FromUTF8(r.regid));
        choice->Append(offered.back());
    }
    // A mixed bed without a regenerant of this kind takes the first the catalogue lists.
    if (DetailData* rm = ProjectAs<MBProject>()->FindDetail("stepcomp/rm", 1, -1, -1, k);
        rm && m_lead.step <= 0 && ProjectAs<MBProject>()->GetModuleType() == "MB" && rm->GetStringValue().empty() &&
        choice->GetCount() > 0)
        rm->SetValue(choice->GetString(0));
    SelectStoredRegenerant(choice, offered, k);
    row->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    (k == 1 ? m_acidChoice : m_causticChoice) = choice;
    if (k == 1)
    {
        m_progressive = new wxCheckBox(Body(), wxID_ANY, _("Progressive"));
        m_progressive->SetName("progressive");
        m_progressiveLabel = "Progressive";
        (progressive ? progressive : row)->Add(m_progressive, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        m_progressive->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            gui_utils::GuardHandler("MBRegParmPanel::OnProgressiveChanged", [&] {
                ResetDimensioningMessages();
                TakePolisherEntries();
                ProjectAs<MBProject>()->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(m_progressive->GetValue());
                ProjectAs<MBProject>()->ResetStatus(ProjectAs<MBProject>()->PageStatus(3));
                ProjectAs<MBProject>()->UpdateCationDilution(false, true);
                // The new dilutions are designed with the next entry; an installed bed is rated
                // for them at once.
                if (m_layout == Layout::Check)
                    Recalculate();
                DoTransferDetailsToWindows();
                SendChangeEvent();
            });
            // On a polisher's page the switch goes on to the windows around the page.
            if (m_lead.step > 0)
                event.Skip();
        });
    }
    choice->Bind(wxEVT_CHOICE, [this, choice, k](wxCommandEvent& event) {
        gui_utils::GuardHandler("MBRegParmPanel::OnRegenerantChanged", [&] {
            TakeEntriesBeforeChoice();
            if (m_lead.step <= 0)
            {
                // A bed keeps its regeneration data (level, strength as supplied, temperature);
                // either regenerant chosen sets the acid's dilutions anew: sulphuric acid in
                // two, at the catalogue's concentrations and the table's first portion, any
                // other acid in one.
                ProjectAs<MBProject>()->Detail("stepcomp/rm", 1, -1, -1, k).SetValue(choice->GetStringSelection());
                ProjectAs<MBProject>()->UpdateCationDilution(true, true);
            }
            else if (k == 1)
            {
                // A polisher's acid chosen again is no new one: the levels and strengths given
                // for it stay.
                const bool again =
                    ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 1) == choice->GetStringSelection();
                // A filter ahead of the bed takes the same acid with its catalogue values.
                if (!again && m_lead.chooseAcid)
                    m_lead.chooseAcid(choice->GetStringSelection());
                if (!again)
                    ProjectAs<MBProject>()->ChangeCationRegenerant(choice->GetStringSelection(), m_lead.step);
            }
            else
            {
                // A polisher's caustic brings its own catalogue values; the acid's dilutions stay.
                DetailData& caustic = ProjectAs<MBProject>()->Detail("stepcomp/rm", 1, -1, -1, k);
                const bool other = caustic.GetStringValue() != choice->GetStringSelection();
                caustic.SetValue(choice->GetStringSelection());
                if (other)
                    AnionRegenerantChanged();
            }
            // A mixed bed designs with its regenerant at once; a polisher's page only takes it
            // with the page's values, the design follows with the next entry.
            if (m_lead.step <= 0)
                Recalculate();
            // A polisher's or an installed bed's regenerant, chosen anew or again, sets the project
            // back to this page, both status levels. A designed bed has just been designed with it:
            // the later pages show that design as they stand, so only the status goes back.
            if (m_lead.step > 0 || m_layout == Layout::Check)
                ProjectAs<MBProject>()->ResetStatus(GetPanelProjectStatus());
            else
                ProjectAs<MBProject>()->SetStatus(3);
            DoTransferDetailsToWindows();
            SendChangeEvent();
        });
        // A polisher's regenerant, new or the same, goes on to the windows around the page; a
        // mixed bed's ends here.
        if (m_lead.step > 0)
            event.Skip();
    });
    if (!progressive)
        box->Add(row, 0, wxALL, 0);
}

void MBRegParmPanel::SelectStoredRegenerant(wxChoice* choice, const std::vector<wxString>& offered, int k)
{
    DetailData* rm = ProjectAs<MBProject>()->FindDetail("stepcomp/rm", 1, -1, -1, k);
    if (!rm)
        return;
    // A polisher's page reads its stored name without trailing blanks.
    wxString stored = rm->GetStringValue();
    if (m_lead.step > 0)
        stored.Trim();
    // The step's settings are found under the catalogue's spelling alone (the choice's own search
    // ignores case), so a name spelled otherwise takes the catalogue's. A name not offered at all
    // gives way to the first regenerant listed; on a polisher's page it stays unselected until a
    // regenerant is chosen, which brings its catalogue values.
    const int shown = offered_name::Pick(offered, stored,
                                         m_lead.step > 0 ? offered_name::Unlisted::Keep : offered_name::Unlisted::First);
    if (shown < 0)
        return;
    choice->SetSelection(shown);
    if (offered[shown] != stored)
        rm->SetValue(offered[shown]);
}

std::pair<double, double> MBRegParmPanel::BackwashTemperatureRange() const
{
    const DetailData limit = ProjectAs<MBProject>()->GetSetting("bw.temp.limit");
    return {limit.HasMinValue() ? limit.GetMinValue() : 0.0,
            limit.HasMaxValue() && limit.GetMaxValue() > 0.0 ? limit.GetMaxValue() : kNoMaximum};
}

void MBRegParmPanel::AddFeedWater(wxSizer* sizer, bool flowOnly)
{
    auto* box = NewBox(Body(), "Feed water specification", wxHORIZONTAL);
    const bool stepRunTime = !flowOnly && ProjectAs<MBProject>()->RunTimeStep() >= 0;
    m_feedWater = new FeedWaterSpecification(ProjectAs<MBProject>(), 0, Body(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL, flowOnly || stepRunTime);
    // A run time kept at a step is entered with the resins, as each step's cycle time: the
    // block then shows the flow alone.
    // Centred in the box's height; a polisher's with the border of 3 its other items have.
    box->Add(m_feedWater, 0, wxALL | wxALIGN_CENTER_VERTICAL, m_lead.step > 0 ? 3 : 5);
    sizer->Add(box, 0, wxALL | wxEXPAND, 3);
    AddToDetailContainerWindows(m_feedWater);
}

void MBRegParmPanel::AddRegenerationType(wxSizer* sizer)
{
    // A polisher's page numbers the buttons and the switch among its own controls.
    MBRegenerationType::WindowIds ids;
    if (m_lead.step > 0)
        ids = {kPolisherParallel, kPolisherSerialAcidFirst, kPolisherSerialCausticFirst, kPolisherNeutralization};
    m_regenerationType = new MBRegenerationType(ProjectAs<MBProject>()->FindDetail("step/neutral", 1),
                                                ProjectAs<MBProject>()->FindDetail("step/reg.type", 1), Body(), ids);
    m_regenerationType->SetName("reg.type");
    sizer->Add(m_regenerationType, 0, wxEXPAND | wxALL, 3);
    auto changed = [this](wxCommandEvent& event) {
        gui_utils::GuardHandler("MBRegParmPanel::OnRegenerationTypeChanged", [&] {
            SendChangeEvent();
            ResetDimensioningMessages();
            TakePolisherEntries();
            if (m_lead.step > 0)
                return PolisherRegenerationTypeChanged(event.GetId());
            if (ProjectAs<MBProject>()->GetHighStatus() > ProjectAs<MBProject>()->PageStatus(4))
                ProjectAs<MBProject>()->ResetStatus(ProjectAs<MBProject>()->PageStatus(4));
            ProjectAs<MBProject>()->SetStatus(ProjectAs<MBProject>()->PageStatus(3));
        });
        // The button or switch goes on to the windows around the page.
        event.Skip();
    };
    m_regenerationType->Bind(wxEVT_RADIOBUTTON, changed);
    m_regenerationType->Bind(wxEVT_CHECKBOX, changed);
}

void MBRegParmPanel::PolisherRegenerationTypeChanged(int control)
{
    MBProject* project = ProjectAs<MBProject>();
    const long resins = project->PageStatus(3), filter = project->PageStatus(4);
    const MBRegenerationType::WindowIds& ids = m_regenerationType->GetIds();
    if (control == ids.neutralization)
        project->ResetStatus(resins);
    else if (project->GetHighStatus() > filter)
        project->ResetStatus(control == ids.parallel ? resins : filter);
}

bool MBRegParmPanel::CheckFeedWater()
{
    if (!m_feedWater || m_feedWater->Check())
        return true;
    gui_utils::ShowMessage(_("Feed water specification is missing.\n\nPlease provide source flow rate and running "
                             "time!"),
                           _("Check end point"), wxOK, this);
    return false;
}

void MBRegParmPanel::AddEndPoints(wxSizer* sizer)
{
    // A bed's page loads the warning icon with the others, though no end point shows it; a
    // polisher's loads only the three its end points show.
    m_icons.clear();
    for (const char* path : kStatusIcons)
        m_icons.push_back(m_lead.step > 0 && path == kStatusIcons[kWarningIcon] ? wxBitmap() : GetBitmapResource(path));
    // A polisher's and a rental unit's end point is a row with its grid centred in the box's
    // height; a bed's stands at the top of its box.
    const bool across = m_lead.step > 0 || m_layout == Layout::ReadyToUse;
    auto* end = NewBox(Body(), "End point", across ? wxHORIZONTAL : wxVERTICAL);
    // Label, the permissible value, the button that adopts it, the requested value and its unit.
    // An installed bed's grid has no gaps: its texts stand centred between borders at the sides,
    // its figures with a border at the left and below, its empty cells 5 x 5. A polisher's and a
    // rental unit's have none either.
    const bool check = m_layout == Layout::Check;
    auto* grid = check || across ? new wxFlexGridSizer(5, 0, 0) : new wxFlexGridSizer(5, 2, 6);
    auto place = [&](wxWindow* w, int flags) {
        if (wxSizerItem* item = check && w ? grid->GetItem(w) : nullptr)
        {
            item->SetFlag(flags);
            item->SetBorder(3);
        }
    };
    const int textFlags = wxLEFT | wxRIGHT | wxALIGN_CENTER;
    const int fieldFlags = wxLEFT | wxBOTTOM | wxALIGN_CENTER_VERTICAL;
    // The empty cells of every kind's grid are 5 x 5.
    auto spacer = [&] { grid->Add(5, 5); };
    spacer();
    place(AddText(Body(), grid, "Permissible limit"), textFlags);
    spacer();
    place(AddText(Body(), grid, "Requested"), textFlags);
    spacer();
    auto row = [&](const char* label, const char* requested, const char* permissible, const char* unit,
                   int precision, wxBitmapButton*& button, const char* name) {
        const bool silica = &button == &m_silicaAdopt;
        // The end point in six significant digits: a pure water's figures are far below what
        // fixed decimals show.
        const VtTextCtrlFormat format = Significant;
        precision = 6;
        // A rental unit's silica closes up to its figures, at the right of the labels' column; a
        // polisher's labels all stand there, its silica's text set to the right as well.
        const bool right = silica && (m_layout == Layout::ReadyToUse || m_lead.step > 0);
        wxStaticText* text = AddTableText(Body(), grid, label,
                                          right ? wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT : wxALIGN_CENTER_VERTICAL, ":");
        place(text, textFlags);
        if (wxSizerItem* item = m_lead.step > 0 ? grid->GetItem(text) : nullptr)
            item->SetFlag(wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        place(AddCell(Body(), grid, permissible, 1, -1, -1, -1, false, precision, 0.0, 1e9, -1, -1, format), fieldFlags);
        button = new VtBitmapButton(Body(), wxID_ANY, m_icons[1], nullptr, wxDefaultPosition, wxDefaultSize,
                                    wxBU_AUTODRAW, wxDefaultValidator, wxButtonNameStr,
                                    "Adopt permissible limit");
        button->SetName(name);
        button->Bind(wxEVT_BUTTON, [this, silica](wxCommandEvent&) {
            gui_utils::GuardHandler("MBRegParmPanel::OnAdopt", [&] {
                // A polisher's page takes in what its fields hold; its last design's
                // dimensioning messages no longer hold.
                TakePolisherEntries();
                ResetDimensioningMessages();
                const char* const keys[] = {"step/wqlf", "step/wqws", "step/wqsio2"};
                std::vector<double> before;
                for (const char* key : keys)
                    before.push_back(ProjectAs<MBProject>()->GetDouble(key, 1));
                if (silica)
                    ProjectAs<MBProject>()->SetEndpointSilicaToAllowedValue(1);
                else
                    ProjectAs<MBProject>()->SetEnpointConductivityResistivityToAllowedValues(1);
                // Both forms adopted together: neither is an entry to carry into the other.
                RememberEndPoint();
                // The adopted end point is designed with the next entry; a rental unit's page
                // takes it in its own way, and an end point it changes sets the status back to
                // this page's, as an entry does.
                if (m_layout == Layout::ReadyToUse)
                {
                    Recalculate();
                    bool changed = false;
                    for (std::size_t i = 0; i < before.size(); ++i)
                        changed = changed || ProjectAs<MBProject>()->GetDouble(keys[i], 1) != before[i];
                    if (changed)
                        DoResetProjectStatus();
                }
                DoTransferDetailsToWindows();
                SendChangeEvent();
            });
        });
        // A polisher's resistivity button has no border above it.
        const bool open = m_lead.step > 0 && &button == &m_resistivityAdopt;
        grid->Add(button, 0, wxALIGN_CENTER | (open ? wxLEFT | wxRIGHT | wxBOTTOM : wxALL), 5);
        place(AddCell(Body(), grid, requested, 1, -1, -1, -1, true, precision, 0.0, kNoMaximum, -1, -1, format),
              fieldFlags);
        AddUnit(Body(), grid, unit);
    };
    // Conductivity and resistivity are the same end point, each the other's reciprocal.
    row("Conductivity", "step/wqlf", "step/wqlf.info", "uS/cm", 3, m_conductivityAdopt, "adopt.conductivity");
    row("Resistivity", "step/wqws", "step/wqws.info", "MOhm cm", 2, m_resistivityAdopt, "adopt.resistivity");
    row("Silica", "step/wqsio2", "step/wqsio2.info", "ppb SiO2", 3, m_silicaAdopt, "adopt.silica");
    RememberEndPoint();
    if (check)
        end->Add(grid, 0, 0, 0);
    else
        end->Add(grid, 0, across ? wxALL | wxALIGN_CENTER_VERTICAL : wxALL, m_lead.step > 0 ? 3 : 5);
    // The end point takes what width its row leaves beside the resins.
    sizer->Add(end, 1, wxALL | wxEXPAND, 3);
}

void MBRegParmPanel::UpdateAdoptButtons()
{
    // A resistivity is clear of its limit below it, a conductivity or silica above it.
    auto show = [&](wxBitmapButton* button, const char* requested, const char* permissible, bool higherIsPurer) {
        if (!button)
            return;
        const double r = ProjectAs<MBProject>()->GetDouble(requested, 1), p = ProjectAs<MBProject>()->GetDouble(permissible, 1);
        const EndPointStatus s = higherIsPurer ? JudgeEndPoint(p, r) : JudgeEndPoint(r, p);
        const wxBitmap& icon = m_icons[s == EndPointStatus::Ok ? 0 : s == EndPointStatus::Attention ? 1 : kErrorIcon];
        button->SetBitmapLabel(icon);
    };
    show(m_conductivityAdopt, "step/wqlf", "step/wqlf.info", false);
    show(m_resistivityAdopt, "step/wqws", "step/wqws.info", true);
    show(m_silicaAdopt, "step/wqsio2", "step/wqsio2.info", false);
}

void MBRegParmPanel::RememberEndPoint()
{
    m_shownConductivity = ProjectAs<MBProject>()->GetDouble("step/wqlf", 1);
    m_shownResistivity = ProjectAs<MBProject>()->GetDouble("step/wqws", 1);
}

void MBRegParmPanel::Calculate()
{
    TakeEntries();
    if (m_layout == Layout::ReadyToUse)
        return;
    DetailPage::Calculate();
    RememberEndPoint();
}

void MBRegParmPanel::DoUpdateValues()
{
    // A polisher's resins and regenerants are designed on the pages after this one: an entry
    // here is taken and shown with what the chosen resins let the end point reach.
    if (m_layout == Layout::Design && m_lead.step > 0)
    {
        TakeEntries();
        RememberEndPoint();
        if (m_feedWater)
            m_feedWater->TransferDetailToWindow();
        UpdateAdoptButtons();
        return;
    }
    DetailPage::DoUpdateValues();
}

void MBRegParmPanel::TakeEntries()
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
}

void MBRegParmPanel::TakeReadyToUseEndPoint(DetailData* lf, DetailData* ws)
{
    VtTextCtrl* entered = EnteredField();
    auto reciprocal = [](double v) { return v > 0.0 ? 1.0 / v : 0.0; };
    if (lf && ws && entered && entered == FindField("step/wqlf", 1))
        ws->SetValue(reciprocal(lf->GetDoubleValue()));
    else if (lf && ws && entered && entered == FindField("step/wqws", 1))
        lf->SetValue(reciprocal(ws->GetDoubleValue()));
    RememberEndPoint();
}

void MBRegParmPanel::ShowSharedDetails()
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
        m_ratioField->Enable(RatioTakesEntries());
    // Two dilutions only for sulphuric acid, and only when chosen.
    if (m_progressive)
    {
        const bool sulphuric = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 1) == "H2SO4";
        const bool progressive = ProjectAs<MBProject>()->GetBool("stepcomp/progressive", 1, -1, -1, 1);
        m_progressive->Enable(sulphuric);
        m_progressive->SetValue(progressive);
        for (VtTextCtrl* f : {m_secondConcentration, m_firstPortion})
            if (f)
                f->Enable(DilutionFieldState(f == m_firstPortion ? "stepcomp/konz.a1.portion" : "stepcomp/konz.a2", 1)
                              .value_or(true));
    }
}

void MBRegParmPanel::DoUpdateUnits()
{
    DetailPage::DoUpdateUnits();
    const std::string system = gui_utils::ShownUnitSystem(ProjectAs<MBProject>()->GetUnitSystemDisplay());
    if (m_feedWater)
        m_feedWater->UpdateUnit(system);
    if (m_cycleTimeUnit)
        m_cycleTimeUnit->Localize(system);
    LimitResinInputs();
}

void MBRegParmPanel::LimitResinInputs()
{
    // An installed bed's safety factors start at 1.
    const std::optional<SettingLimits> safety = ReadSetting("sf.init");
    for (int step : m_layout == Layout::Check ? std::vector<int>() : m_resinSteps)
        for (int k = 1; k <= 2; ++k)
            if (VtTextCtrl* sf = FindField("compcomp/sf", step, k))
            {
                SetFieldLimits(sf, safety ? safety->minimum : 0.0,
                               m_layout == Layout::ReadyToUse || m_lead.step > 0 ? kWideMaximum : kNoMaximum);
                // A safety factor is held to its least value only: it neither checks nor names
                // a maximum, a polisher's no more than a mixed bed's.
                UncheckLimit(sf, Validator::MaxCheck);
            }
    LimitBySetting(FindField("step/wqlf", 1), "wqlf.limit");
    LimitBySetting(FindField("step/wqws", 1), "wqws.limit");
    LimitBySetting(FindField("step/wqsio2", 1), "wqsio2.limit");
    if (VtTextCtrl* leakage = FindField("step/leakage.max"))
        LimitBySetting(leakage, "cation.leakage");
    if (VtTextCtrl* ratio = m_ratioSetting.empty() ? nullptr : FindField("step/ratio.sac.sba", 1))
        LimitBySetting(ratio, m_ratioSetting);
}

void MBRegParmPanel::LocalizeShared()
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

bool MBRegParmPanel::DoValidate()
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
            SendChangeEvent();
            ProjectAs<MBProject>()->SetStatus(GetPanelProjectStatus());
        }
        // The derived backwash velocities are given up once the end point holds, before the
        // feed water is judged: a page kept for a missing flow has let them go.
        ok = CheckEndPointInputs();
        if (ok)
        {
            ReleaseDerivedBackwash();
            ok = CheckFeedWater();
        }
    });
    return ok;
}

void MBRegParmPanel::ReleaseDerivedBackwash()
{
    // A polisher's new resin keeps the status it found, yet the velocity derived for the old
    // resin, whose expansion the new one does not share, is given up all the same.
    const bool resinChanged = std::exchange(m_resinChanged, false);
    if (m_layout != Layout::Design ||
        (ProjectAs<MBProject>()->GetStatus() > GetPanelProjectStatus() && !resinChanged))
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
    // The pages after this one show the velocities the design derives now. Without its feed
    // water a new bed cannot be designed yet: the feed water's message that follows says what
    // is missing, so the design's own objection is only logged.
    // The page's own way of reporting failures comes back however the design ends.
    wxON_BLOCK_EXIT_SET(m_style.calculationFailure, m_style.calculationFailure);
    if (m_feedWater && !m_feedWater->Check())
        m_style.calculationFailure = DetailPageStyle::Failure::Log;
    Recalculate();
}

bool MBRegParmPanel::CheckSharedInputs()
{
    const bool achievable = ProjectAs<MBProject>()->GetDouble("step/wqlf", 1) >= ProjectAs<MBProject>()->GetDouble("step/wqlf.info", 1) &&
                            ProjectAs<MBProject>()->GetDouble("step/wqws", 1) <= ProjectAs<MBProject>()->GetDouble("step/wqws.info", 1) &&
                            ProjectAs<MBProject>()->GetDouble("step/wqsio2", 1) >= ProjectAs<MBProject>()->GetDouble("step/wqsio2.info", 1);
    return achievable || RejectEndPoint();
}

bool MBRegParmPanel::RejectEndPoint()
{
    gui_utils::ShowMessage(_("The requested end point is not within the permissible limits.\n\nPlease check "
                             "and adjust the end point before proceeding!"),
                           _("Check end point"), wxOK, this);
    if (VtTextCtrl* field = FindField("step/wqlf", 1))
        field->SetFocus();
    return false;
}

wxBoxSizer* MBRegParmPanel::NewContentSizer()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (m_layout == Layout::Check || (m_layout == Layout::Design && m_lead.step <= 0))
        return sizer;
    // A polisher's and a rental unit's boxes scroll, a pixel at a time in both directions, in a
    // sunken window that fills the page above the messages, on one panel 3 pixels inside it.
    m_body = NewScrolledFrame(m_frame);
    return sizer;
}

void MBRegParmPanel::Finish(wxBoxSizer* sizer)
{
    if (!m_frame)
    {
        AddMessageArea(this, sizer);
        SetSizer(sizer);
        SetScrollRate(1, 1);
        return;
    }
    m_body->SetSizer(sizer);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(m_frame, 1, wxEXPAND);
    AddMessageArea(this, page);
    SetSizer(page);
    m_frame->FitInside();
}

std::vector<std::string> MBRegParmPanel::ActiveMessages() const
{
    std::vector<std::string> texts = m_lead.messages ? m_lead.messages() : std::vector<std::string>();
    for (const std::string& t : DetailPage::ActiveMessages())
        texts.push_back(t);
    // A stored resin the feed was too warm for stays named while the page stands.
    texts.insert(texts.end(), m_resinNotes.begin(), m_resinNotes.end());
    return texts;
}

wxChoice* MBRegParmPanel::AddLeadChoice(wxSizer* grid, const char* name, const std::vector<wxString>& items,
                        const std::function<wxString()>& current,
                        const std::function<void(const wxString&)>& choose)
{
    wxChoice* choice = NewChoice(name);
    for (const wxString& item : items)
        choice->Append(item);
    FitLongestName(choice);
    if (current)
        choice->SetStringSelection(current());
    choice->Bind(wxEVT_CHOICE, [this, choice, choose, current](wxCommandEvent& event) {
        gui_utils::GuardHandler("MBRegParmPanel::OnLeadChosen", [&] {
            // The resin chosen again is no new one: nothing is written and the project stays
            // as it was, the page is only shown again.
            if (current && current() == choice->GetStringSelection())
            {
                DoTransferDetailsToWindows();
                return;
            }
            // The page's fields first, as typed: the page is shown again below.
            TakePolisherEntries();
            if (choose)
                choose(choice->GetStringSelection());
            // Taken only, as the bed's resins on this page: the status and the design follow
            // with the next entry.
            m_resinChanged = true;
            DoTransferDetailsToWindows();
            SendChangeEvent();
        });
        // The choice, new or the same, goes on to the windows around the page, as the bed's.
        event.Skip();
    });
    grid->Add(choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    AddLeadControl(choice);
    // The chosen resin in the product information, as the bed's resins.
    auto* info = IconButton(Body(), wxID_ANY, kIconProductInfo, ProductInfoTip(), "product.info.lead");
    m_productButtons.push_back(info);
    info->Bind(wxEVT_BUTTON, [this, choice](wxCommandEvent&) {
        gui_utils::GuardHandler("MBRegParmPanel::OnLeadResinInfo",
                                [&] { AskShowProductInProdivo(this, choice->GetStringSelection()); });
    });
    // It stays usable while the filter is off: its resin can be looked at before it is taken.
    grid->Add(info, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return choice;
}

VtTextCtrl* MBRegParmPanel::Cell(wxSizer* grid, const char* key, int step, int component, bool input, int precision, double lo,
                 double hi, VtTextCtrlFormat format)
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
    VtTextCtrl* field = AddCell(Body(), grid, detail, step, f, f, k, input, precision, lo, hi, -1, -1, format);
    const DetailData* d = ProjectAs<MBProject>()->FindDetail(detail, step, f, f, k);
    // Rinse volumes are counted in bed volumes.
    const wxString isoUnit = d && !d->GetUnit().empty() && d->GetUnit() != "-" ? d->GetUnit()
                             : detail.Contains("/bv.")                         ? wxString("BV")
                                                                                : wxString();
    wxStaticText* unit = AddUnit(Body(), grid, isoUnit);
    if (step == m_lead.step)
    {
        AddLeadControl(field);
        AddLeadControl(unit);
    }
    return field;
}

void MBRegParmPanel::AddLeadControl(wxWindow* control)
{
    if (!control)
        return;
    m_leadControls.push_back(control);
    if (!m_lead.useKey.empty())
        control->Enable(ProjectAs<MBProject>()->GetBool(m_lead.useKey));
}

wxStaticText* MBRegParmPanel::WithColon(wxStaticText* label, const wxString& english, const wxString& suffix)
{
    if (!label)
        return label;
    label->SetLabel(wxGetTranslation(english) + suffix);
    m_colonLabels.push_back({label, english, suffix});
    return label;
}

void MBRegParmPanel::KeepDecimals(VtTextCtrl* field)
{
    if (auto* v = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr)
        v->SetFlags(v->GetFlags() & ~Validator::TrimZeros);
}

int MBRegParmPanel::RegenerationFieldWidth(wxWindow* field, bool portion) const
{
    // Wide enough for the longest figure the table's formats give ("999.99", "48.765",
    // "80.1235"): a narrower field cuts the figure it shows. The polisher's fields are as wide
    // as every other field of its page (the page scrolls sideways where the window is
    // narrower); a portion takes seven digits.
    if (m_lead.step <= 0)
        return FromDIP(80);
    if (portion)
        return 7 * field->GetTextExtent("0").x;
    return FromDIP(m_style.fieldWidth);
}

void MBRegParmPanel::PlaceItem(wxSizer* grid, const Item& item, int step, int component, bool leading)
{
    if (item.key)
    {
        // The portions' unit stands in their heading.
        const bool portion = wxString(item.key).Contains("portion");
        VtTextCtrl* field = nullptr;
        if (portion)
        {
            // The second portion is the rest of the first: one outside 0 to 100 % is marked, on
            // every kind's page.
            const bool share = !item.input;
            field = AddCell(Body(), grid, item.key, step, -1, -1, component, item.input,
                            item.format == Significant ? 6 : item.precision, share ? 0.0 : item.lo,
                            share ? 100.0 : item.hi, -1, share ? Validator::MinCheck | Validator::MaxCheck : -1,
                            item.format);
            if (leading)
                AddLeadControl(field);
        }
        else
        {
            auto* box = new wxBoxSizer(wxHORIZONTAL);
            field = Cell(box, item.key, step, component, item.input, item.precision, item.lo, item.hi, item.format);
            grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
        }
        if (field)
            if (const std::optional<bool> on = DilutionFieldState(item.key, step))
                field->Enable(*on);
        // A fixed figure keeps its decimals unless it is to drop trailing zeros.
        if (field && item.format == Fixed)
            if (auto* v = dynamic_cast<Validator*>(field->GetValidator()))
                v->SetFlags(item.trimmed ? v->GetFlags() | Validator::TrimZeros : v->GetFlags() & ~Validator::TrimZeros);
        if (field)
            field->SetMinSize(wxSize(RegenerationFieldWidth(field, portion), -1));
        return;
    }
    if (item.text)
    {
        wxStaticText* t = AddTableText(Body(), grid, item.text, wxALIGN_CENTER_VERTICAL, wxString(), item.bold);
        if (item.bold)
            m_boldTexts.push_back(t);
        if (item.wrap > 0)
        {
            // Broken to the width at the spaces; a word longer than that keeps its own width.
            m_wrappedTexts.emplace_back(t, item.wrap);
            gui_utils::WrapLabel(t, FromDIP(item.wrap));
        }
        if (leading)
            AddLeadControl(t);
    }
    else if (item.window)
    {
        // A bed's regenerant choices, designed or installed, have their borders above and below.
        const bool bedChoice = m_lead.step <= 0 && dynamic_cast<wxChoice*>(item.window);
        grid->Add(item.window, 0, (bedChoice ? wxTOP | wxBOTTOM : wxALL) | wxALIGN_CENTER_VERTICAL, 3);
    }
    else if (item.sizer)
        grid->Add(item.sizer, 0, wxALIGN_CENTER_VERTICAL);
    else
        grid->Add(5, 5); // an empty cell
}

void MBRegParmPanel::NumberPolisherControls()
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
    // Enter in a first portion or in the requested end point ends at the page once the field has
    // taken it in, designed and shown the page; that of every other field goes on to the window.
    for (const wxWindowID id : {10081, 10085, 10090, 10091})
        Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {}, id);
}

wxSizer* MBRegParmPanel::CreateResinSelection(wxSizer* sizer)
{
    if (m_lead.step > 0)
        return CreatePolisherResinSelection(sizer);
    auto* selection = NewBox(Body(), "Resin selection");
    wxCheckBox* silica =
        AddCheck(Body(), selection, "Calculate and use SiO2 capacity", "project/nk.use.sio2capacity");
    silica->SetName("use.sio2");
    // The switch keeps the label it was made with when the language changes.
    KeepLabel(silica);
    // Three columns without gaps: the row labels, the cation resin's and the anion resin's.
    auto* resins = new wxFlexGridSizer(3, 0, 0);
    resins->AddSpacer(1);
    for (const char* heading : {"SAC", "SBA"})
    {
        wxStaticText* text = AddTableText(Body(), resins, heading, wxALIGN_CENTER, wxString(), true);
        m_boldTexts.push_back(text);
    }
    // The resins' label closes up to their choices, at the right of the labels' column.
    AddTableText(Body(), resins, "Resin", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, ":");
    for (int k = 1; k <= 2; ++k)
        AddResinChoice(resins, k, "MB", k == 1 ? "SAC" : "SBA", k == 1 ? "C" : "A", false);
    AddTableText(Body(), resins, "Safety factor", wxALIGN_CENTER_VERTICAL, ":");
    for (int k = 1; k <= 2; ++k)
        KeepDecimals(AddCell(Body(), resins, "compcomp/sf", 1, 1, 1, k, true, 2, 0.0, 1e9, -1, -1, Fixed));
    AddRatio(resins);
    KeepDecimals(m_ratioField);
    selection->Add(resins, 0, wxALL, 3);
    sizer->Add(selection, 0, wxALL | wxEXPAND, 3);
    return resins;
}

wxSizer* MBRegParmPanel::CreatePolisherResinSelection(wxSizer* sizer)
{
    auto* selection = NewBox(Body(), "Resin selection");
    // The switch takes the filter in or out: the project is set back to this page and the
    // column opens or closes; the design follows with the next entry.
    wxCheckBox* use = AddCheckAt(Body(), selection, m_lead.useLabel, wxString::FromUTF8(m_lead.useKey), -1, -1, -1,
                                 kPolisherUseLead);
    use->SetName("use.lead");
    use->Bind(wxEVT_CHECKBOX, [this, use](wxCommandEvent&) {
        gui_utils::GuardHandler("MBRegParmPanel::OnUseLead", [&] {
            ResetDimensioningMessages();
            // The switch is judged against what the project held before the page is taken in.
            DetailData& on = ProjectAs<MBProject>()->Detail(wxString::FromUTF8(m_lead.useKey));
            const bool switched = on.GetBoolValue() != use->GetValue();
            TakePolisherEntries();
            if (switched)
            {
                on.SetValue(use->GetValue());
                ProjectAs<MBProject>()->ResetStatus(GetPanelProjectStatus());
            }
            DoTransferDetailsToWindows();
            SendChangeEvent();
        });
    });
    AddCheck(Body(), selection, "Calculate and use SiO2 capacity", "project/nk.use.sio2capacity")->SetName("use.sio2");
    auto* bag = new wxGridBagSizer(0, 0);
    // Every cell is a box of its own: the helpers add to a box, the table places the box.
    auto place = [&](int row, int column, int flags = wxALIGN_CENTER_VERTICAL, int columns = 1) {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        bag->Add(cell, wxGBPosition(row, column), wxGBSpan(1, columns), flags);
        return cell;
    };
    // Each row's label stands at the right of its cell; a right-aligned one also keeps its
    // lines to the right where it is broken onto two.
    auto label = [&](int row, const char* english, const wxString& suffix = ":", bool right = false) {
        wxSizer* cell = place(row, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        m_rowLabelCells.push_back(cell);
        return AddTableText(Body(), cell, english, wxALIGN_CENTER_VERTICAL | (right ? wxALIGN_RIGHT : 0), suffix);
    };
    auto field = [&](wxSizer* cell, const char* key, int step, int component, int precision, double lo, double hi,
                     VtTextCtrlFormat format) {
        const bool resin = wxString(key).StartsWith("compcomp/");
        VtTextCtrl* f = AddCell(Body(), cell, key, step, resin ? 1 : -1, resin ? 1 : -1, resin ? component : -1,
                                true, precision, lo, hi, -1, -1, format);
        if (step == m_lead.step && wxString(key) != "compcomp/sf")
            AddLeadControl(f);
        return f;
    };
    // An empty bold heading over the row labels, the resins' headings centred over them.
    auto* corner = NewStaticTextInFont(Body(), wxID_STATIC, VtStaticText::BoldFontOn(*this));
    place(0, 0)->Add(corner, 0, wxALL, 3);
    const char* headings[] = {"Primary SAC", "Mixbed (SAC)", "Mixbed (SBA)"};
    for (int c = 0; c < 3; ++c)
    {
        wxStaticText* heading =
            AddTableText(Body(), place(0, c + 1, wxALIGN_CENTER), headings[c], wxALIGN_CENTER_VERTICAL, wxString(), true);
        m_boldTexts.push_back(heading);
        if (c == 0)
            AddLeadControl(heading);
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
    label(2, "Safety factor", ":", true);
    field(place(2, 1), "compcomp/sf", m_lead.step, 1, 2, 0.0, 1e9, Fixed);
    for (int k = 1; k <= 2; ++k)
        field(place(2, k + 1), "compcomp/sf", 1, k, 2, 0.0, 1e9, Fixed);
    label(3, "Max. leakage", " [%]:", true);
    field(place(3, 1), "step/leakage.max", m_lead.step, -1, 2, 0.0, 1e9, Fixed);
    m_ratioText = AddText(Body(), place(3, 2, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT), "Ratio",
                          wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    ShowRatioText();
    m_ratioField = field(place(3, 3), "step/ratio.sac.sba", 1, -1, 2, 0.0, 1e9, Fixed);
    if (m_ratioField)
        m_ratioField->Enable(RatioTakesEntries());
    // The safety factors, the leakage and the ratio are stated in hundredths: "1.00", "2.00".
    KeepDecimals(FindField("compcomp/sf", m_lead.step, 1));
    for (int k = 1; k <= 2; ++k)
        KeepDecimals(FindField("compcomp/sf", 1, k));
    KeepDecimals(FindField("step/leakage.max", m_lead.step));
    KeepDecimals(m_ratioField);
    // "Cycle time" and its unit "[h]:", each 3 pixels round; each step's cycle time: 0 lets the
    // primary filter run as long as the bed (and it shows the bed's cycle time). The bed's is the
    // plant's.
    wxSizer* cycle = place(4, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    wxStaticText* cycleLabel = AddText(Body(), cycle, "Cycle time");
    cycle->GetItem(cycleLabel)->SetFlag(wxALL | wxALIGN_CENTER_VERTICAL);
    m_cycleTimeUnit = new VtUnitLabel(Body(), "h", true, true, ":");
    cycle->Add(m_cycleTimeUnit, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    field(place(4, 1), "step/lz", m_lead.step, -1, 6, 0.0, 1e5, Significant);
    field(place(4, 2, wxALIGN_CENTER_VERTICAL, 2), "step/lz", 1, -1, 6, 0.0, 1e5, Significant)->SetName("plant.lz");
    // The table stands in its box without a border of its own.
    selection->Add(bag, 0, 0, 0);
    sizer->Add(selection, 0, wxALL | wxEXPAND, 3);
    return bag;
}

} // namespace iex::mb
