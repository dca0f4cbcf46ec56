// The two water-composition boxes of the post-treatment page: the water before the selected step
// and the water after the final step, each bound to the stream values of its treatment.
#include "ROPostTreatmentPanel.h"

#include "ROPageSupport.h"

#include <vnmod_ro/ROProject.h>

#include <vnproject/groups/ROProjectData.h>

#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <stdexcept>
#include <string>

using namespace ropages;

namespace {

// A value of a water-composition box: label word (translated unless plain), suffix, detail key,
// unit text (empty: none), decimals, whether a value below 0 is flagged.
struct BoxRow {
    const char* word;
    bool translated;
    // Appended to the word as it stands, never translated; Localize adds it again behind the new
    // word.
    const char* suffix;
    const char* key;
    // Must be an empty string, not null, where there is no unit: the first character is read to
    // decide.
    const char* unit;
    int decimals;
    bool minimumCheck;
};

// The order of the values of a box (and of their bindings).
const BoxRow kGeneralRows[] = {
    {"TDS", true, ":", "stream/tds", "mg/l", 3, true},
    {"Conductivity", true, ":", "stream/cond", "uS/cm", 3, true},
    {"Conductivity", true, " @ 25 \u00B0C:", "stream/cond25", "uS/cm", 3, true},
    {"Temperature", true, ":", "stream/temp", "\u00B0C", 2, true},
    {"pH:", false, "", "stream/ph", "", 1, true},
    {"CO2:", false, "", "stream/co2.mgl", "mg/l", 3, true},
};
// These may rightly be negative, so the check against 0 is off.
const BoxRow kIndexRows[] = {
    {"LSI:", false, "", "stream/lsi.perm", "", 3, false},
    {"RI:", false, "", "stream/ri.perm", "", 3, false},
    {"CCPP:", false, "", "stream/ccpp.perm", "", 3, false},
};
// The unit is left empty because the ion grid shows it once above each column of fields.
const BoxRow kIonRows[] = {
    {"Na:", false, "", "stream/na.mgl", "", 3, true},    {"Ca:", false, "", "stream/ca.mgl", "", 3, true},
    {"Mg:", false, "", "stream/mg.mgl", "", 3, true},    {"K:", false, "", "stream/k.mgl", "", 3, true},
    {"Sr:", false, "", "stream/sr.mgl", "", 3, true},    {"Ba:", false, "", "stream/ba.mgl", "", 3, true},
    {"NH4:", false, "", "stream/nh4.mgl", "", 3, true},  {"Fe(II):", false, "", "stream/fe2.mgl", "", 3, true},
    {"Mn:", false, "", "stream/mn.mgl", "", 3, true},    {"Al:", false, "", "stream/al.mgl", "", 3, true},
    {"Cl:", false, "", "stream/cl.mgl", "", 3, true},    {"SO4:", false, "", "stream/so4.mgl", "", 3, true},
    {"CO3:", false, "", "stream/co3.mgl", "", 3, true},  {"HCO3:", false, "", "stream/hco3.mgl", "", 3, true},
    {"NO3:", false, "", "stream/no3.mgl", "", 3, true},  {"F:", false, "", "stream/f.mgl", "", 3, true},
    {"SiO2:", false, "", "stream/sio2.mgl", "", 3, true}, {"B:", false, "", "stream/b.mgl", "", 3, true},
    {"PO4:", false, "", "stream/po4.mgl", "", 3, true},  {"Br:", false, "", "stream/br.mgl", "", 3, true},
    {"As(III):", false, "", "stream/as3.mgl", "", 3, true}, {"As(V):", false, "", "stream/as5.mgl", "", 3, true},
};
// 6 general values and 3 indices put the first ion at 9.
constexpr std::size_t kIonStart = std::size(kGeneralRows) + std::size(kIndexRows);
static_assert(kIonStart + std::size(kIonRows) == 31);
// The ion grid, row by row: cation pairs on the left, anion pairs on the right (indices into
// kIonRows, -1 for an empty cell).
const int kIonLayout[6][4] = {{0, 5, 10, 15}, {1, 6, 11, 16}, {2, 7, 12, 17},
                              {3, 8, 13, 18}, {4, 9, 14, 19}, {-1, -1, 20, 21}};

// Maps the running index of a box value to its row: 0 to 5 general, 6 to 8 indices, 9 to 30 ions.
// Index 14, for instance, is ion 14 - 9 = 5, Ba. There is no upper check, so the index must stay
// below 31.
const BoxRow& RowOf(std::size_t index)
{
    if (index < std::size(kGeneralRows))
        return kGeneralRows[index];
    if (index < kIonStart)
        return kIndexRows[index - std::size(kGeneralRows)];
    return kIonRows[index - kIonStart];
}

} // namespace

// Builds one box and records its controls in the Composition, whose fields stay empty until
// BindComposition ties them to data. The caller adds the returned sizer to its layout. The box is
// told apart by its address, so it must be m_before or m_after itself and not a copy.
wxSizer* ROPostTreatmentPanel::CreateComposition(wxWindow* parent, const char* title, Composition& box, int width)
{
    auto* sizer = new wxStaticBoxSizer(wxHORIZONTAL, parent, Tr(title));
    box.box = sizer->GetStaticBox();
    m_texts.emplace_back(box.box, title);
    wxWindow* owner = box.box;
    // Sized up front because the fields are stored by index while the ion grid creates them out of
    // order: 9, 14, 19, 24, then 10.
    box.fields.assign(Composition::kValues, nullptr);
    const auto spacer = [](wxSizer* grid) { grid->Add(5, 5); };
    const auto label = [&](std::size_t index) {
        const BoxRow& row = RowOf(index);
        auto* text = Label(owner, (row.translated ? Tr(row.word) : wxString(row.word)) + wxString::FromUTF8(row.suffix));
        // Labels and words grow together, since Localize pairs them by position. Chemical symbols
        // and the like are not recorded and keep their text.
        if (row.translated)
            box.labels.emplace_back(text, row.suffix), box.words.push_back(row.word);
        return text;
    };
    const auto field = [&](std::size_t index) {
        VtTextCtrl* f = ResultField(owner, wxID_ANY, width);
        f->SetName(wxString(&box == &m_before ? "before." : "after.") + RowOf(index).key);
        box.fields[index] = f;
        return f;
    };
    const auto unit = [&](const char* text) {
        auto* u = Label(owner, UnitLabel(*m_project, text));
        // Kept with the untranslated quantity so that UpdateUnits can work out the label again for
        // another unit system.
        box.units.emplace_back(u, text);
        return u;
    };
    // General values; in the box "after" the copy button stands before the TDS label.
    auto* general = new wxFlexGridSizer(3, 2, 4);
    for (std::size_t i = 0; i < std::size(kGeneralRows); ++i) {
        const BoxRow& row = kGeneralRows[i];
        wxStaticText* text = label(i);
        if (i == 0 && &box == &m_after) {
            auto* first = new wxBoxSizer(wxHORIZONTAL);
            // The click travels up to the page, whose event table handles id 10358.
            auto* copy = new wxBitmapButton(owner, 10358, PageBitmap("/icons/i16/wa-copy.png"));
            copy->SetToolTip(Tr("Copy water analysis of final product"));
            first->Add(copy, 0, wxALIGN_CENTER_VERTICAL);
            first->AddStretchSpacer();
            first->Add(text, 0, wxALIGN_CENTER_VERTICAL);
            // The cell must expand, or the stretch spacer would have no room with which to push
            // the label to the right edge.
            general->Add(first, 0, wxEXPAND);
        } else {
            general->Add(text, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        }
        VtTextCtrl* f = field(i);
        general->Add(f, 0, wxALIGN_CENTER_VERTICAL);
        wxStaticText* u = nullptr;
        if (row.unit[0]) {
            u = unit(row.unit);
            general->Add(u, 0, wxALIGN_CENTER_VERTICAL);
        } else {
            // The grid fills its cells in order, so a row without a unit still needs a third item;
            // otherwise the next label would slide into this row.
            spacer(general);
        }
        // The conductivity at 25 degrees is kept current but not shown.
        if (std::string(row.key) == "stream/cond25") {
            // All three cells are hidden so that the row closes up. The unit label exists here
            // because this row has a unit text.
            text->Hide();
            f->Hide();
            u->Hide();
        }
    }
    sizer->Add(general, 0, wxALL, 3);
    sizer->Add(new wxStaticLine(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
               wxEXPAND | wxLEFT | wxRIGHT, 3);
    auto* indices = new wxFlexGridSizer(3, 2, 4);
    for (std::size_t i = std::size(kGeneralRows); i < kIonStart; ++i) {
        indices->Add(label(i), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        indices->Add(field(i), 0, wxALIGN_CENTER_VERTICAL);
        spacer(indices);
    }
    sizer->Add(indices, 0, wxALL, 3);
    sizer->Add(new wxStaticLine(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
               wxEXPAND | wxLEFT | wxRIGHT, 3);
    // Nine columns: two pairs of label and field, a gap, and two more pairs. The fields stand in
    // columns 1, 3, 6 and 8, which is where the header row puts the unit.
    auto* ions = new wxFlexGridSizer(9, 2, 4);
    for (int c = 0; c < 9; ++c) {
        if (c == 1 || c == 3 || c == 6 || c == 8)
            ions->Add(unit("mg/l"), 0, wxALIGN_CENTER);
        else
            spacer(ions);
    }
    for (const auto& row : kIonLayout)
        for (int c = 0; c < 4; ++c) {
            if (c == 2)
                spacer(ions);
            // An empty cell takes two spacers, one for the label and one for the field. It must be
            // caught before the index is computed: -1 would wrap around to 9 - 1 = 8 and replace
            // the CCPP field.
            if (row[c] < 0) {
                spacer(ions);
                spacer(ions);
                continue;
            }
            // Layout entry 10 becomes 9 + 10 = 19, the Cl row.
            const std::size_t index = kIonStart + static_cast<std::size_t>(row[c]);
            ions->Add(label(index), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            ions->Add(field(index), 0, wxALIGN_CENTER_VERTICAL);
        }
    sizer->Add(ions, 0, wxALL, 3);
    return sizer;
}

// Ties each field of a box to its number and to the stored detail of the box's treatment, -1
// before the selected step and -2 after the last. The fields and the treatment number must be set
// beforehand. Each call appends to m_transfers, so it is meant to run once per box. A missing
// detail throws.
void ROPostTreatmentPanel::BindComposition(Composition& box, std::array<double, Composition::kValues>& values)
{
    auto* data = dynamic_cast<ROProjectData*>(m_project->GetProjectData());
    for (std::size_t i = 0; i < Composition::kValues; ++i) {
        const BoxRow& row = RowOf(i);
        DetailData* detail = data ? data->FindTreatmentDetail(row.key, box.treatment) : nullptr;
        if (!detail)
            throw std::out_of_range("The post-treatment has no value " + std::string(row.key) + " of treatment " +
                                    std::to_string(box.treatment) + ".");
        // The transfer and the validator share the address of the same number, so the array must
        // stay in place as long as either is used.
        m_transfers.push_back(std::make_unique<TransferDetail>(0, &values[i], box.fields[i], detail));
        // The window keeps its own clone of the validator, so a temporary will do.
        box.fields[i]->SetValidator(
            DoubleValidator(&values[i], Fixed, row.decimals, row.minimumCheck ? 1 : 0, 0.0, 999999.0, 0.0));
    }
}

// Brings both boxes up to date from the stored stream values, so the treatments -1 and -2 must be
// saved first, as ApplySequence does. Both boxes must be bound, because a field without a
// validator would be a null access here.
void ROPostTreatmentPanel::ShowCompositions()
{
    // One call serves both boxes, as their bindings share the list. It runs before the validators,
    // which write the bound numbers into the fields in the row's decimals.
    TransferDetail::TransferToWindow(m_transfers, m_project->GetUnitSystemDisplay(), 1.0);
    for (Composition* box : {&m_before, &m_after})
        for (VtTextCtrl* field : box->fields)
            field->GetValidator()->TransferToWindow();
    TransferDetail::TransferRangeFlags(m_transfers);
}
