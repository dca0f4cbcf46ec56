/*
 * Keeps a feed composition, its panel and the project's stored details in step, and runs the
 * compound library the panel offers. A grid edit arrives as a panel event, is written into the
 * FeedComposition, pushed back to the panel and saved to the project, after which a change event
 * goes out. Library events go to ProjectDatabase instead: records are read, turned into Compound
 * objects and shown as a filtered list, or written back after editing or import. The composition
 * and the list of elements are the state the handlers share. Loading has a fixed order, base
 * values first, then medium, then compounds, because the first step replaces the whole
 * composition.
 */
#include <vngui/feed/FeedCompositionPanelController.h>

#include <vngui/feed/CompoundEditorDialog.h>
#include <vngui/feed/CompoundLibraryFile.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/FieldText.h>
#include <vngui/feed/OrganicsInputPanel.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/CompoundsImporter.h>
#include <vnproject/IEXProject.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <wx/log.h>
#include <wx/srchctrl.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <map>

namespace
{
// The literal is read as UTF-8 and looked up at the time of the call, so a text fetched after a
// language switch comes out in the new language.
wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// Whether `text` matches `pattern` as the database's pattern match does ("%" any run of
// characters, "_" any one), letters compared without regard to case.
bool MatchesPattern(const wxString& text, std::size_t t, const wxString& pattern, std::size_t p)
{
    // Outside a "%" run, pattern and text advance together, one character each. With text "nacl"
    // and pattern "%cl%", the leading "%" is skipped, the rest is tried at positions 0 and 1
    // without success, matches "cl" at 2, and the closing "%" accepts whatever is left.
    for (; p < pattern.length(); ++p, ++t) {
        if (pattern[p] == '%') {
            // Neighbouring "%" signs count as one, so the recursion below starts at a character
            // that has to be compared. A pattern of nothing but "%" accepts any text, the empty
            // one included.
            while (p < pattern.length() && pattern[p] == '%')
                ++p;
            if (p == pattern.length())
                return true;
            // The run may swallow any number of characters, none included, so the rest of the
            // pattern is tried from each remaining position until one fits.
            for (; t <= text.length(); ++t)
                if (MatchesPattern(text, t, pattern, p))
                    return true;
            return false;
        }
        // "_" still needs a character to stand for, so the end of the text is tested first; that
        // test also keeps text[t] within range.
        if (t >= text.length() || (pattern[p] != '_' && pattern[p] != text[t]))
            return false;
    }
    // A pattern that does not end in "%" has to use up the whole text: "na" does not match "nacl".
    return t == text.length();
}

// The search of the compound list finds a compound by the name the list shows (its
// translation), by its stored name or by its formula containing the typed text.
bool MatchesSearch(const DBObjects::Compound& c, const wxString& typed)
{
    // Wrapping the text in "%" turns the match into a "contains" test: "Cl" becomes "%cl%". A "%"
    // or "_" typed by the user keeps its wildcard meaning, so "h_o" also finds "h2o".
    const wxString pattern = "%" + typed.Lower() + "%";
    const wxString name = wxString::FromUTF8(c.name);
    for (const wxString& text : {wxGetTranslation(name), name, wxString::FromUTF8(c.formula)})
        if (MatchesPattern(text.Lower(), 0, pattern, 0))
            return true;
    return false;
}
} // namespace

// Takes ownership of the composition and starts an empty one if none is given. The project may be
// null; loading and saving then do nothing. The panel is used without a check and has to outlive
// the controller, because the destructor unbinds from it.
FeedCompositionPanelController::FeedCompositionPanelController(iex::IEXProject* project,
                                                               std::unique_ptr<FeedComposition> composition,
                                                               FeedCompositionPanel* panel)
    : m_composition(std::move(composition)), m_panel(panel), m_project(project)
{
    if (!m_composition)
        m_composition = std::make_unique<FeedComposition>();
    // Comes before the steps below because the element filter is filled from this list and the
    // formula parser of every compound loaded is built with it.
    m_periodicSystem = KeptMasterCatalogue::GetElementsFromPeriodicSystem();
    RegisterCallbacks();
    InitElementSelection();
    InitMediumSelection();
    InitTemperatureUnitSelection();
    LoadCompositionFromDetails();
    // UpdateFeedMedium reads the medium back from the panel, so the loaded composition has to be
    // on show before it runs. The second transfer at the end then shows the medium as
    // CompleteFeedMedium returned it.
    TransferCompositionToView();
    UpdateFeedMedium();
    InitCategorySelection();
    TransferCompositionToView();
}

FeedCompositionPanelController::~FeedCompositionPanelController()
{
    // The handlers are bound with a plain pointer to this object; left bound, the panel would call
    // into a destroyed controller at its next event.
    UnregisterCallbacks();
}

// Each binding needs its twin in UnregisterCallbacks with the same event type, method, object and
// id, since Unbind finds a handler by matching these. The standard wx events are tied to a
// control's id, because those of other child controls reach the panel too.
void FeedCompositionPanelController::RegisterCallbacks()
{
    m_panel->Bind(vtCOMPOUNDREMOVED_EVENT, &FeedCompositionPanelController::CallbackCompoundRemovedFromComposition, this);
    m_panel->Bind(wxEVT_CHOICE, &FeedCompositionPanelController::CallbackElementSelected, this,
                  FeedCompositionPanel::ID_FILTER);
    m_panel->Bind(vtCOMPOUNDSELECTED_EVENT, &FeedCompositionPanelController::CallbackCompoundSelected, this);
    m_panel->Bind(vtCOMPOUNDADDED_EVENT, &FeedCompositionPanelController::CallbackCompoundAddedToComposition, this);
    m_panel->Bind(vtFEEDCOMPOSITIONCHANGED_EVENT, &FeedCompositionPanelController::CallbackFeedCompositionChanged, this);
    m_panel->Bind(vtEFFLUENTCOMPOSITIONCHANGED_EVENT,
                  &FeedCompositionPanelController::CallbackEffluentCompositionChanged, this);
    m_panel->Bind(wxEVT_BUTTON, &FeedCompositionPanelController::CallbackAddCompound, this, FeedCompositionPanel::ID_NEW);
    m_panel->Bind(vtCOMPOUNDEDIT_EVENT, &FeedCompositionPanelController::CallbackEditCompound, this);
    m_panel->Bind(vtCOMPOUNDDELETE_EVENT, &FeedCompositionPanelController::CallbackDeleteCompound, this);
    m_panel->Bind(wxEVT_LIST_ITEM_DESELECTED, &FeedCompositionPanelController::CallbackCompoundListDeselected, this,
                  FeedCompositionPanel::ID_COMPOUND_LIST);
    m_panel->Bind(wxEVT_BUTTON, &FeedCompositionPanelController::ExportCompoundsCallback, this,
                  FeedCompositionPanel::ID_EXPORT);
    m_panel->Bind(wxEVT_BUTTON, &FeedCompositionPanelController::ImportCompoundsCallback, this,
                  FeedCompositionPanel::ID_IMPORT);
    m_panel->Bind(vtIMPORTCOMPOUND_EVENT, &FeedCompositionPanelController::ImportCompoundFromProjectCallback, this);
    m_panel->Bind(wxEVT_SEARCH, &FeedCompositionPanelController::ElementSearchCallback, this,
                  FeedCompositionPanel::ID_SEARCH);
    m_panel->Bind(wxEVT_SEARCH_CANCEL, &FeedCompositionPanelController::ElementSearchCancelCallback, this,
                  FeedCompositionPanel::ID_SEARCH);
}

// Mirrors RegisterCallbacks entry by entry. A handler added there and not here would stay bound
// after the controller is gone.
void FeedCompositionPanelController::UnregisterCallbacks()
{
    m_panel->Unbind(vtCOMPOUNDREMOVED_EVENT, &FeedCompositionPanelController::CallbackCompoundRemovedFromComposition, this);
    m_panel->Unbind(wxEVT_CHOICE, &FeedCompositionPanelController::CallbackElementSelected, this,
                    FeedCompositionPanel::ID_FILTER);
    m_panel->Unbind(vtCOMPOUNDSELECTED_EVENT, &FeedCompositionPanelController::CallbackCompoundSelected, this);
    m_panel->Unbind(vtCOMPOUNDADDED_EVENT, &FeedCompositionPanelController::CallbackCompoundAddedToComposition, this);
    m_panel->Unbind(vtFEEDCOMPOSITIONCHANGED_EVENT, &FeedCompositionPanelController::CallbackFeedCompositionChanged, this);
    m_panel->Unbind(vtEFFLUENTCOMPOSITIONCHANGED_EVENT,
                    &FeedCompositionPanelController::CallbackEffluentCompositionChanged, this);
    m_panel->Unbind(wxEVT_BUTTON, &FeedCompositionPanelController::CallbackAddCompound, this,
                    FeedCompositionPanel::ID_NEW);
    m_panel->Unbind(vtCOMPOUNDEDIT_EVENT, &FeedCompositionPanelController::CallbackEditCompound, this);
    m_panel->Unbind(vtCOMPOUNDDELETE_EVENT, &FeedCompositionPanelController::CallbackDeleteCompound, this);
    m_panel->Unbind(wxEVT_LIST_ITEM_DESELECTED, &FeedCompositionPanelController::CallbackCompoundListDeselected, this,
                    FeedCompositionPanel::ID_COMPOUND_LIST);
    m_panel->Unbind(wxEVT_BUTTON, &FeedCompositionPanelController::ExportCompoundsCallback, this,
                    FeedCompositionPanel::ID_EXPORT);
    m_panel->Unbind(wxEVT_BUTTON, &FeedCompositionPanelController::ImportCompoundsCallback, this,
                    FeedCompositionPanel::ID_IMPORT);
    m_panel->Unbind(vtIMPORTCOMPOUND_EVENT, &FeedCompositionPanelController::ImportCompoundFromProjectCallback, this);
    m_panel->Unbind(wxEVT_SEARCH, &FeedCompositionPanelController::ElementSearchCallback, this,
                    FeedCompositionPanel::ID_SEARCH);
    m_panel->Unbind(wxEVT_SEARCH_CANCEL, &FeedCompositionPanelController::ElementSearchCancelCallback, this,
                    FeedCompositionPanel::ID_SEARCH);
}

// ---- choices ------------------------------------------------------------------------------------

void FeedCompositionPanelController::InitElementSelection()
{
    // The filter translates its entries itself (again on a language change).
    vtChoice::Entries entries{{-1, "All elements"}};
    // The atomic number serves as the entry's id. It starts at 1, so no element can be mistaken
    // for the -1 of "All elements", which UpdateCompoundSelectionFiltered turns into an empty
    // element name.
    for (const Element& e : m_periodicSystem)
        entries.emplace_back(e.atomicnumber, wxString::FromUTF8(e.element));
    m_panel->SetElementSelection(entries);
}

// The ids are running positions in the list as fetched, not lasting keys: once a category appears
// or vanishes, the same number may stand for another one. The selection is therefore built anew
// after the library changes.
void FeedCompositionPanelController::InitCategorySelection()
{
    vtChoice::Entries entries{{-1, "All categories"}};
    long position = 0;
    for (const std::string& category : ProjectDatabase::GetCompoundCategories())
        entries.emplace_back(position++, wxString::FromUTF8(category));
    m_panel->SetCategorySelection(entries);
}

void FeedCompositionPanelController::InitMediumSelection()
{
    vtChoice::Entries entries;
    for (const DBObjects::FeedMedium& m : GetFeedMediums())
        // The choice translates its entries itself, again at each language switch.
        entries.emplace_back(m.rowid, wxString::FromUTF8(m.name));
    m_panel->SetMediumSelection(entries);
}

void FeedCompositionPanelController::InitTemperatureUnitSelection()
{
    // The Temperature constants are the entry ids. The degree sign is not ASCII, so these texts go
    // through FromUTF8 instead of the implicit conversion, which depends on the locale.
    m_panel->SetTemperatureUnitSelection({{Temperature::Kelvin, "K"},
                                          {Temperature::Celsius, wxString::FromUTF8("°C")},
                                          {Temperature::Fahrenheit, wxString::FromUTF8("°F")}});
}

// ---- composition --------------------------------------------------------------------------------

Compound FeedCompositionPanelController::MakeCompound(const DBObjects::Compound& r) const
{
    // Each compound owns a parser of its own, built with the shared element list. The record's
    // base element is not handed over; SaveCompoundToDB takes it from the parsed elements again.
    return Compound(std::make_unique<ChemicalFormulaParser>(m_periodicSystem), r.rowid, r.name, r.formula, r.pka,
                    r.valency, r.oxidationNrCommon, r.conjugate, r.ionicCharge, r.category);
}

void FeedCompositionPanelController::LoadCompositionFromDetails()
{
    // This step assigns a whole new composition, so a medium or compounds loaded before it would
    // be lost.
    LoadCompositionBaseFromDetails();
    LoadFeedMediumFromDetails();
    LoadFeedCompoundsFromDetails();
}

void FeedCompositionPanelController::LoadCompositionBaseFromDetails()
{
    // The stored values replace the whole composition, its entries included.
    if (m_project)
        *m_composition = m_project->LoadFeedCompositionFromDetails();
}

void FeedCompositionPanelController::LoadFeedMediumFromDetails()
{
    // Without a project the composition keeps the medium it came with.
    if (m_project)
        m_composition->SetMedium(m_project->LoadFeedMediumFromDetails());
}

void FeedCompositionPanelController::LoadFeedCompoundsFromDetails()
{
    if (!m_project)
        return;
    // The key of the stored group becomes the compound's id. It belongs to the project and need
    // not match a row of the compound library, which matters when such a compound is copied there.
    for (const auto& [id, group] : m_project->GetProjectData()->GetFeedCompounds())
    {
        // LoadGroup is called on a local copy of the group's details, not on the list the project
        // data holds.
        DetailList details = *group.GetDetails();
        details.LoadGroup(wxString::FromUTF8(m_project->GetModuleType()), "feedcompound");
        // Stored groups of older projects may hold a value in another form (a number as text,
        // an integer where a real is expected): each is read in the form it has.
        auto text = [&](const char* key) {
            // A missing detail and one whose conversion throws both read as empty text, which
            // number() below turns into 0, so one bad value does not stop the loading of the rest.
            const DetailData* d = details.TryGetDetail(wxString(key));
            try {
                return d ? d->GetValueAsString().utf8_string() : std::string();
            } catch (const std::exception&) {
                return std::string();
            }
        };
        auto number = [&](const char* key) {
            double v = 0.0;
            const std::string t = text(key);
            // ToCDouble expects a decimal point whatever the user's language and has to consume
            // the entire text: "7.5" gives 7.5, while "7,5", an empty text, infinity and NaN give
            // 0.
            return wxString::FromUTF8(t).ToCDouble(&v) && std::isfinite(v) ? v : 0.0;
        };
        // Rounds instead of cutting off, so a whole number stored as a real just below its value,
        // such as 1.9999999, still reads as 2. Halves go away from zero.
        auto whole = [&](const char* key) { return static_cast<int>(std::lround(number(key))); };
        m_composition->AddCompound(Compound(
            std::make_unique<ChemicalFormulaParser>(m_periodicSystem), static_cast<int>(id),
            text("feedcompound/name"), text("feedcompound/formula"), number("feedcompound/pka"),
            whole("feedcompound/valency"), whole("feedcompound/oxidationNrCommon"), whole("feedcompound/acid_base"),
            whole("feedcompound/ioniccharge"), text("feedcompound/category")));
        // Takes the compound just added to be the last entry, so the row has to be worked out
        // after AddCompound. The stored concentrations are in meq/l and are set through the
        // setters of that unit.
        const int row = static_cast<int>(m_composition->GetEntries().size()) - 1;
        m_composition->SetFeedMeql(row, number("feedcompound/conc.meql"));
        m_composition->SetEffluentMeql(row, number("feedcompound/conc.effluent.meql"));
    }
}

// Refreshes only the effluent switch, the pH values and the medium from the project and then the
// view. The compound entries of the current composition stay as they are, unlike in
// LoadCompositionFromDetails, which replaces them.
void FeedCompositionPanelController::TakeStoredValues()
{
    if (!m_project)
        return;
    const FeedComposition stored = m_project->LoadFeedCompositionFromDetails();
    m_composition->SetUseEffluentInput(stored.UsesEffluentInput());
    m_composition->SetPh(stored.GetPh());
    m_composition->SetPhAdjusted(stored.IsPhAdjusted());
    m_composition->SetMedium(m_project->LoadFeedMediumFromDetails());
    TransferCompositionToView();
}

void FeedCompositionPanelController::SaveFeedCompositionToDetails()
{
    if (m_project)
        m_project->SaveFeedCompositionToDetails(m_composition.get());
}

void FeedCompositionPanelController::TransferCompositionToView()
{
    m_panel->SetComposition(*m_composition);
}

void FeedCompositionPanelController::SendVtChangeEventToView()
{
    events::SendEvent(m_panel, static_cast<wxEventType>(vtCHANGE_EVENT), -1, 0, wxString());
}

void FeedCompositionPanelController::UpdateFeedMedium()
{
    // The panel is the source here, so it has to show the current composition first; otherwise an
    // outdated choice would overwrite the model's medium.
    m_composition->SetMedium(CompleteFeedMedium(m_panel->GetData().medium));
}

void FeedCompositionPanelController::UpdatePhAdjustment()
{
    const FeedCompositionPanel::Data data = m_panel->GetData();
    m_composition->SetPh(data.ph);
    m_composition->SetPhAdjusted(data.adjustPh);
}

void FeedCompositionPanelController::UpdateUseEffluentInput()
{
    m_composition->SetUseEffluentInput(m_panel->GetData().useEffluent);
}

// Writes one edited grid cell into the composition: the row picks the entry, the column picks the
// unit, and `feed` picks the feed or the effluent setters. Both composition handlers come through
// here and transfer the result to the view afterwards.
void FeedCompositionPanelController::UpdateCompoundConcentration(const wxGridEvent& event, bool feed)
{
    double value = 0.0;
    const int row = event.GetRow();
    // The grid took the text as typed in the user's notation ("1,0" or "1.0" in German); it is
    // read here the same way.
    if (!field_text::ParseTypedNumber(event.GetString(), value) || row < 0 ||
        static_cast<std::size_t>(row) >= m_composition->GetEntries().size())
    {
        // Text that is no number, or a row without an entry, sets no concentration. The caller's
        // transfer then fills the view from the composition again.
        m_composition->RecalculateFeedFromMgl();
        return;
    }
    // The grids' concentration columns 5 to 11, in the unit order of the composition.
    using Setter = void (FeedComposition::*)(int, double);
    // The position in the table is the grid column minus 5, so this table and the effluent one
    // have to list their units in the same order as the columns. A further unit needs an entry in
    // both and a wider range in the check below.
    static constexpr Setter feedSetters[] = {&FeedComposition::SetFeedMgl,  &FeedComposition::SetFeedMmoll,
                                             &FeedComposition::SetFeedMeql, &FeedComposition::SetFeedMgkg,
                                             &FeedComposition::SetFeedUeql, &FeedComposition::SetFeedPpb,
                                             &FeedComposition::SetFeedPpt};
    static constexpr Setter effluentSetters[] = {
        &FeedComposition::SetEffluentMgl,  &FeedComposition::SetEffluentMmoll, &FeedComposition::SetEffluentMeql,
        &FeedComposition::SetEffluentMgkg, &FeedComposition::SetEffluentUeql,  &FeedComposition::SetEffluentPpb,
        &FeedComposition::SetEffluentPpt};
    const int column = event.GetCol();
    // Also guards the array access: column 12 would give index 7 in a table whose last index is 6.
    // Edits in other columns change no concentration.
    if (column < 5 || column > 11)
        return;
    // An edit in column 7 of the effluent grid gives index 2 and so calls SetEffluentMeql; the
    // same column in the feed grid calls SetFeedMeql.
    const Setter set = (feed ? feedSetters : effluentSetters)[column - 5];
    (m_composition.get()->*set)(row, value);
}

void FeedCompositionPanelController::UpdateCompoundFeedConcentration(const wxGridEvent& event)
{
    UpdateCompoundConcentration(event, true);
}

void FeedCompositionPanelController::UpdateCompoundEffluentConcentration(const wxGridEvent& event)
{
    UpdateCompoundConcentration(event, false);
}

void FeedCompositionPanelController::CallbackFeedCompositionChanged(wxGridEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackFeedCompositionChanged", [&] {
        // The panel's own fields are read before the transfer, which fills the panel from the
        // composition and would otherwise put old values over new ones. Saving comes before the
        // change event, so whoever reacts to it finds the details up to date. An exception in one
        // step skips those after it.
        UpdateFeedMedium();
        UpdatePhAdjustment();
        UpdateUseEffluentInput();
        UpdateCompoundFeedConcentration(event);
        TransferCompositionToView();
        SaveFeedCompositionToDetails();
        SendVtChangeEventToView();
    });
}

void FeedCompositionPanelController::CallbackEffluentCompositionChanged(wxGridEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackEffluentCompositionChanged", [&] {
        // Only the edited cell is taken over here; medium, pH and the effluent switch keep the
        // values the composition already has.
        UpdateCompoundEffluentConcentration(event);
        TransferCompositionToView();
        SaveFeedCompositionToDetails();
        SendVtChangeEventToView();
    });
}

void FeedCompositionPanelController::CallbackCompoundAddedToComposition(wxCommandEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackCompoundAddedToComposition", [&] {
        // The event carries a library id. A record without a name adds nothing, and the view is
        // left alone.
        const Compound compound = GetCompoundFromDB(event.GetInt());
        if (!compound.HasName())
            return;
        m_composition->AddCompound(compound);
        TransferCompositionToView();
    });
}

void FeedCompositionPanelController::CallbackCompoundRemovedFromComposition(wxCommandEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackCompoundRemovedFromComposition", [&] {
        // The sign is tested before the cast, which would turn -1 into a huge row number. The view
        // is refreshed either way.
        if (event.GetInt() >= 0)
            m_composition->RemoveCompound(static_cast<unsigned>(event.GetInt()));
        TransferCompositionToView();
    });
}

// ---- compound library ---------------------------------------------------------------------------

Compound FeedCompositionPanelController::GetCompoundFromDB(int id) const
{
    return MakeCompound(ProjectDatabase::GetCompound(id));
}

void FeedCompositionPanelController::UpdateCompoundSelectionFiltered()
{
    // Element and category narrow the database query, while the search text is applied to its
    // result in ShowCompoundSelection. The "All elements" entry has the id -1 and therefore passes
    // an empty name.
    const wxString element = m_panel->GetSelectedElementID() <= 0 ? wxString() : m_panel->GetSelectedElement();
    const wxString category = m_panel->GetSelectedCategoryID() <= 0 ? wxString() : m_panel->GetSelectedCategory();
    ShowCompoundSelection(
        ProjectDatabase::GetCompounds(element.utf8_string(), std::string(), category.utf8_string()),
        m_panel->GetElementSearchString());
}

// Ignores the filters and the search text the panel currently holds, without resetting them.
void FeedCompositionPanelController::UpdateCompoundSelectionShowAll()
{
    ShowCompoundSelection(ProjectDatabase::GetCompounds(), wxString());
}

void FeedCompositionPanelController::ShowCompoundSelection(const std::vector<DBObjects::Compound>& records,
                                                           const wxString& search)
{
    // The search runs here rather than in the library: the list shows names translated.
    std::vector<Compound> compounds;
    // The search looks at the plain record, so a formula parser is built only for compounds that
    // will be listed.
    for (const DBObjects::Compound& r : records)
        if (search.empty() || MatchesSearch(r, search))
            compounds.push_back(MakeCompound(r));
    m_panel->SetCompoundSelection(compounds);
}

std::vector<DBObjects::FeedMedium> FeedCompositionPanelController::GetFeedMediums() const
{
    // Without a project the catalogue is asked with an empty module type.
    const std::string type = m_project ? m_project->GetModuleType() : std::string();
    return KeptMasterCatalogue::GetFeedMediums(type, "INPUT_FULL");
}

void FeedCompositionPanelController::CallbackElementSelected(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackElementSelected",
                            [&] { UpdateCompoundSelectionFiltered(); });
}

void FeedCompositionPanelController::ElementSearchCallback(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::ElementSearchCallback",
                            [&] { UpdateCompoundSelectionFiltered(); });
}

void FeedCompositionPanelController::ElementSearchCancelCallback(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::ElementSearchCancelCallback", [&] {
        // The list is filled without the text the search was cancelled for.
        m_panel->CancelTextSearch();
        UpdateCompoundSelectionFiltered();
    });
}

void FeedCompositionPanelController::CallbackCompoundSelected(wxCommandEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackCompoundSelected", [&] {
        // The record is read again by its id. MakeCompound passes in pKa, valency, charge and the
        // like, while ka, pKb, kb, the molar weight and the base element values are worked out by
        // Compound itself.
        const Compound c = GetCompoundFromDB(event.GetInt());
        FeedCompositionPanel::CompoundDetails d;
        d.name = wxGetTranslation(wxString::FromUTF8(c.name));
        d.formula = wxString::FromUTF8(c.formula);
        d.oxidationNumber = c.oxidationNrCommon;
        d.valency = c.valency;
        d.pKa = c.pKa;
        d.ka = c.ka;
        d.pKb = c.pKb;
        d.kb = c.kb;
        d.acidBase = wxGetTranslation(wxString::FromUTF8(c.GetConjugateAsString()));
        d.ionicCharge = wxGetTranslation(wxString::FromUTF8(c.GetIonicChargeAsString()));
        d.molWeight = c.molarWeight;
        d.baseElementFraction = c.baseElementFraction;
        d.baseElementOxidationNumbers = wxString::FromUTF8(c.baseElementOxidationNumbers);
        d.category = wxString::FromUTF8(c.category);
        m_panel->ShowCompoundDetails(d);
    });
}

void FeedCompositionPanelController::CallbackCompoundListDeselected(wxCommandEvent& event)
{
    m_panel->UnSelectedCompound();
    // Skip lets wxWidgets go on looking for other handlers of the deselection; without it the
    // event would end here.
    event.Skip();
}

void FeedCompositionPanelController::EditInDialog(Compound& compound)
{
    CompoundEditorDialog dialog(compound, m_panel, wxID_ANY, Tr("Compound editor"), wxDefaultPosition,
                                wxSize(1200, 500), wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX);
    gui_utils::ShowModal(dialog);
    // The dialog's result is not looked at. What counts is the state of `compound` after closing:
    // SaveCompoundToDB ignores one without a name, so a new compound left unnamed never reaches
    // the library.
    SaveCompoundToDB(compound);
    // The edited compound may bring a new category or have been the last of its old one, so the
    // choice is rebuilt. This precedes SelectElement, which fills the list under the category
    // filter.
    InitCategorySelection();
    // Also without a formula (the editor closed unsaved): the element filter keeps its entry and
    // the list is filled again under the category filter just reset to "All categories".
    m_panel->SelectElement(wxString::FromUTF8(compound.GetBaseElement().element));
}

void FeedCompositionPanelController::CallbackAddCompound(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackAddCompound", [&] {
        // The new compound has no library row yet, hence the id -1, as for a compound copied from
        // the project.
        Compound compound(std::make_unique<ChemicalFormulaParser>(m_periodicSystem), -1);
        EditInDialog(compound);
    });
}

void FeedCompositionPanelController::CallbackEditCompound(wxCommandEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackEditCompound", [&] {
        // The library id stays in the compound throughout editing, so saving addresses the row it
        // was read from.
        Compound compound = GetCompoundFromDB(event.GetInt());
        EditInDialog(compound);
    });
}

void FeedCompositionPanelController::CallbackDeleteCompound(wxCommandEvent& event)
{
    // Takes over the id list the sender put into the event, so the sender must allocate it with
    // new and not delete it. This happens outside the guarded body, which frees the list even if a
    // deletion throws. Without a list, the handler just refreshes the view.
    std::unique_ptr<std::vector<int>> ids(static_cast<std::vector<int>*>(event.GetClientData()));
    gui_utils::GuardHandler("FeedCompositionPanelController::CallbackDeleteCompound", [&] {
        if (ids)
            for (int id : *ids)
                ProjectDatabase::DeleteCompound(id);
        // Deleting the last compound of a category can remove that category, so the choice is
        // rebuilt before the list is filtered by it. Entries in the feed composition are not
        // touched.
        InitCategorySelection();
        UpdateCompoundSelectionFiltered();
    });
}

void FeedCompositionPanelController::SaveCompoundToDB(const Compound& compound)
{
    if (!compound.HasName())
        return;
    DBObjects::Compound r;
    r.rowid = compound.id;
    // A formula that gave no elements leaves the base element empty. Values Compound derives, such
    // as molar weight and kb, are not stored, as they arise anew when the record is read.
    r.baseElement = compound.elements.empty() ? std::string() : compound.GetBaseElement().element;
    r.name = compound.name;
    r.formula = compound.formula;
    r.pka = compound.pKa;
    r.valency = compound.valency;
    r.oxidationNrCommon = compound.oxidationNrCommon;
    r.conjugate = compound.conjugate;
    r.ionicCharge = compound.ionicCharge;
    r.category = compound.category;
    ProjectDatabase::InsertOrReplaceCompound(r);
}

void FeedCompositionPanelController::ImportCompoundFromProjectCallback(wxCommandEvent& event)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::ImportCompoundFromProjectCallback", [&] {
        if (event.GetInt() < 0)
            return;
        // The event's number is the position of an entry in the feed composition, not a library
        // id.
        const auto entry = m_composition->GetCompoundEntry(static_cast<unsigned>(event.GetInt()));
        if (!entry)
            return;
        // The library's compounds as the feed holds them, their formulas read: a stored formula
        // that gives no element is the empty one the feed's entry carries.
        const auto key = [](const Compound& c) { return compoundKey(c.name, c.formula); };
        std::map<std::string, Compound> library;
        for (const DBObjects::Compound& record : ProjectDatabase::GetCompounds())
        {
            // A later compound of the same key replaces an earlier one.
            Compound compound = MakeCompound(record);
            const std::string k = key(compound);
            // emplace leaves an existing key untouched, so the earlier compound has to be erased
            // first. The key is computed beforehand because the compound is moved from in the next
            // line.
            library.erase(k);
            library.emplace(k, std::move(compound));
        }
        // Duplicates are found by name and formula. Ids would not do, since an entry loaded from
        // the project carries the key of its stored group.
        const auto it = library.find(key(entry->compound));
        if (it != library.end())
        {
            gui_utils::ShowMessage(Tr("This compound already exists: ") + wxString::FromUTF8(it->second.name) + " (" +
                                       wxString::FromUTF8(it->second.formula) + ")",
                                   Tr("Duplicate Compound"), wxOK | wxICON_INFORMATION);
            return;
        }
        Compound compound = entry->compound;
        // The change is made to a copy, so the feed's entry keeps its id. An entry with the id 5
        // from the project's groups would otherwise be saved under library row 5, which may hold
        // an unrelated compound.
        compound.id = -1;
        SaveCompoundToDB(compound);
        m_panel->SelectElement(wxString::FromUTF8(compound.GetBaseElement().element));
    });
}

// ---- library files ------------------------------------------------------------------------------

void FeedCompositionPanelController::ExportCompoundsCallback(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::ExportCompoundsCallback", [&] {
        const std::vector<DBObjects::Compound> compounds = ProjectDatabase::GetCompounds();
        if (compounds.empty())
        {
            m_panel->ShowErrorMessage("There are no compounds in your list which can be exported.");
            return;
        }
        // The names stay in the order of `compounds`, because the dialog returns positions and
        // Export uses them as indexes into that same list.
        wxArrayString names;
        for (const DBObjects::Compound& c : compounds)
            names.Add(wxString::FromUTF8(c.name));
        const auto [positions, path] = m_panel->ShowExportCompoundDialog(static_cast<int>(names.size()), names);
        if (positions.empty() || path.empty())
            return;
        Export(std::vector<int>(positions.begin(), positions.end()), compounds, path);
    });
}

void FeedCompositionPanelController::Export(const std::vector<int>& positions,
                                            const std::vector<DBObjects::Compound>& compounds, const wxString& path)
{
    // An empty text means success; otherwise it is the message to show.
    const std::string problem = WriteCompoundLibrary(positions, compounds, path.utf8_string());
    if (!problem.empty())
    {
        m_panel->ShowErrorMessage(wxString::FromUTF8(problem));
        return;
    }
    m_panel->ShowInfoMessage("Compounds exported to:\n " + path);
}

void FeedCompositionPanelController::ImportCompoundsCallback(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedCompositionPanelController::ImportCompoundsCallback", [&] {
        const auto [result, path] = m_panel->ShowImportFileDialog();
        if (result != wxID_OK)
            return;
        // Mutes wxWidgets' own log messages until the handler ends, including those from reading
        // the XML, so that a failure is reported once, by the messages below.
        wxLogNull quiet;
        wxFileInputStream file(path);
        if (!file.IsOk())
        {
            m_panel->ShowErrorMessage("Couldn't open file to read: " + path);
            return;
        }
        std::vector<std::unique_ptr<wxXmlDocument>> documents;
        // One file may yield several documents. They are all read before the first is imported, so
        // a file that fails to read changes nothing in the library.
        const CompoundLibraryReadResult read = ReadCompoundLibrary("compounds", file, documents);
        if (!read.ok)
        {
            m_panel->ShowErrorMessage("An error occurred during reading the file: " + wxString::FromUTF8(read.error));
            return;
        }
        // Each document brings up its own choice; leaving one without a selection moves on to the
        // next. The categories are rebuilt once, after the last.
        for (const auto& document : documents)
            Import(*document);
        InitCategorySelection();
    });
}

void FeedCompositionPanelController::Import(const wxXmlDocument& document)
{
    if (!document.GetRoot())
        return;
    const std::vector<DBObjects::Compound> incoming = CompoundsImporter::Import(document.GetRoot());
    wxArrayString choices;
    for (const DBObjects::Compound& c : incoming)
        choices.Add(wxString::FromUTF8(c.name) + " (" + wxString::FromUTF8(c.formula) + ")");
    // The result holds positions in `choices`, which has the order of `incoming`, so they select
    // the records to import directly.
    const wxArrayInt chosen = m_panel->ShowImportCompoundDialog(static_cast<int>(choices.size()), choices);
    if (chosen.empty())
        return;
    // The merging works on what it is handed: the incoming records, the chosen positions, the
    // library as it is now, a function that asks the user about duplicates and one that stores a
    // record. The first function only converts between the types of the library code and those of
    // the panel. A false result ends the import of this document without the completion message.
    const bool stored = ImportChosenCompounds(
        incoming, std::vector<int>(chosen.begin(), chosen.end()), ProjectDatabase::GetCompounds(),
        [this](const std::vector<CompoundDuplicate>& duplicates) {
            std::vector<FeedCompositionPanel::DuplicateEntry> entries;
            for (const CompoundDuplicate& d : duplicates)
                entries.push_back({d.incoming, d.existing, d.index});
            const FeedCompositionPanel::DuplicateResolutionResult r = m_panel->ShowDuplicateResolutionDialog(entries);
            return CompoundDuplicateResolution{r.cancelled, r.applyToAll, r.decisionForAll, r.decisions};
        },
        [](const DBObjects::Compound& c) { ProjectDatabase::InsertOrReplaceCompound(c); });
    if (!stored)
        return;
    m_panel->ShowInfoMessage(Tr("Compound import complete"));
    InitElementSelection();
}
