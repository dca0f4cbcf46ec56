#include <vngui/membrane/MembraneList.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vngui/app/HandlerGuard.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/clntdata.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

wxString Tr(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

double FromIso(const std::string& unit, const std::string& system, double value)
{
    try {
        return UnitSystemManager::FromISO(unit, system, value);
    } catch (const std::exception&) {
        return value;
    }
}

std::string Unit(const std::string& unit, const std::string& system, bool brackets)
{
    try {
        return UnitSystemManager::GetUnit(unit, system, brackets);
    } catch (const std::exception&) {
        return brackets ? "[" + unit + "]" : unit;
    }
}

} // namespace

void MembraneListPopup::Init()
{
    m_current = -1;
    m_hot = -1;
}

bool MembraneListPopup::Create(wxWindow* parent)
{
    if (!wxListView::Create(parent, 1, wxPoint(0, 0), wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_SORT_ASCENDING | wxBORDER_SIMPLE))
        return false;
    Bind(wxEVT_MOTION, &MembraneListPopup::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &MembraneListPopup::OnMouseClick, this);
    return true;
}

void MembraneListPopup::SetStringValue(const wxString& name)
{
    // The first row whose whole name is the text: letter for letter, or as the toolkit's search
    // finds it, whatever the letter case.
    long found = wxNOT_FOUND;
    if (m_caseBlind) {
        found = wxListView::FindItem(-1, name);
    } else {
        for (long i = 0; i < GetItemCount() && found == wxNOT_FOUND; ++i)
            if (GetItemText(i) == name)
                found = i;
    }
    if (found == wxNOT_FOUND || found >= GetItemCount())
        return;
    m_current = found;
    Select(found);
}

wxString MembraneListPopup::GetStringValue() const
{
    return m_current >= 0 && m_current < GetItemCount() ? GetItemText(m_current) : wxString();
}

wxSize MembraneListPopup::GetAdjustedSize(int, int prefHeight, int)
{
    wxRect rect;
    const int row = GetItemCount() > 0 && GetItemRect(0, rect) && rect.height > 0 ? rect.height : 20;
    const int needed = (GetItemCount() + 2) * row;
    int width = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        width += GetColumnWidth(c);
    if (needed > prefHeight)
        return wxSize(width + 20, prefHeight);
    return wxSize(width, needed);
}

void MembraneListPopup::Pick(long index, bool sameAgain)
{
    const bool row = index >= 0 && index < GetItemCount();
    if (!row && !m_tellEveryPick)
        return;
    m_current = row ? index : -1;
    const wxString text = row ? GetItemText(index) : wxString();
    if (wxComboCtrl* combo = GetComboCtrl()) {
        combo->SetValue(text);
        m_pickedAgain = sameAgain;
        NotifyComboSelection();
    }
}

void MembraneListPopup::NotifyComboSelection()
{
    wxComboCtrl* combo = GetComboCtrl();
    if (!combo)
        return;
    wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
    picked.SetEventObject(combo);
    picked.SetString(GetStringValue());
    picked.SetInt(m_pickedAgain ? kSameRowAgain : 0);
    combo->GetEventHandler()->AddPendingEvent(picked);
}

void MembraneListPopup::OnComboKeyEvent(wxKeyEvent& event)
{
    const long last = GetItemCount() - 1;
    const int key = event.GetKeyCode();
    if (key != WXK_UP && key != WXK_DOWN) {
        event.Skip();
        return;
    }
    // At the end of the list the row stays and is told again as such; Up with no row picked
    // picks none (told to an owner that hears every pick alone).
    long row = m_current;
    if (key == WXK_UP && m_current > 0)
        --row;
    else if (key == WXK_DOWN && m_current < last)
        ++row;
    Pick(row, row == m_current && row >= 0);
}

void MembraneListPopup::OnComboDoubleClick()
{
    if (GetItemCount() > 0)
        Pick(m_current + 1 < GetItemCount() ? m_current + 1 : 0);
}

void MembraneListPopup::OnMouseMove(wxMouseEvent& event)
{
    int flags = 0;
    const long item = HitTest(event.GetPosition(), flags);
    if (item >= 0) {
        Select(item);
        m_hot = item;
    }
    event.Skip();
}

void MembraneListPopup::OnMouseClick(wxMouseEvent&)
{
    gui_utils::GuardHandler("MembraneListPopup::OnMouseClick", [&] {
        Pick(m_hot);
        Dismiss();
    });
}

void FillMembraneList(const std::string& moduleType, const Project& project, wxListCtrl* list, wxString& name,
                      DiameterConstraint constraint, const char* hiddenStatus)
{
    // The catalogue's answers are kept while its session lasts (KeptMasterCatalogue.h): every
    // element field of every design page fills a list, and reading the element catalogue anew for
    // each was a query per field and showing.
    name = wxString::FromUTF8(KeptMasterCatalogue::GetROElementMapping(moduleType, name.utf8_string()));
    const std::string system = project.GetUnitSystemDisplay().utf8_string();
    const bool us = Unit("m3/d", system, false) == "gpd";
    // The closed-circuit list names an element by what it delivers (nominal flow and
    // rejection); the reverse-osmosis one by its build (feed spacer and area).
    const bool nominal = moduleType == "VOZI";
    wxString headers[6] = {Tr("Element name"), Tr("Type"),
                           Tr("Diameter") + " " + wxString::FromUTF8(Unit("mm", system, true)), wxString(),
                           wxString(), Tr("Remarks")};
    if (nominal) {
        headers[3] = Tr("Permeate flow") + " " + wxString::FromUTF8(Unit("m3/d", system, true));
        headers[4] = Tr("Salt rejection") + " [%]";
    } else {
        headers[3] = Tr("Feed Spacer") + " " + (us ? "[mil]" : "[mm]");
        headers[4] = Tr("Membrane Area") + " " + wxString::FromUTF8(Unit("m2", system, true));
    }
    // The catalogue stays as it is while the program runs: a list filled for the same module,
    // constraint, element shown, unit system and language (its translated headings) holds what
    // filling it again would give. Refilling (a catalogue query and every cell measured) was most
    // of restoring a design.
    wxString key = wxString::FromUTF8(moduleType) + '\n' + wxString::Format("%d", static_cast<int>(constraint)) +
                   '\n' + wxString::FromUTF8(hiddenStatus) + '\n' + name + '\n' + wxString::FromUTF8(system);
    for (const wxString& header : headers)
        key += '\n' + header;
    // A list emptied since is filled again.
    if (const auto* filled = dynamic_cast<const wxStringClientData*>(list->GetClientObject());
        filled && filled->GetData() == key && list->GetItemCount() > 0)
        return;
    list->SetClientObject(nullptr);
    list->ClearAll();
    for (int c = 0; c < 6; ++c)
        list->InsertColumn(c, headers[c], c == 0 || c == 1 || c == 5 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT);
    // Every text the list shows, with its font: lists that show the same texts in the same font
    // take the same column widths, which are measured once (each measure reads every cell).
    wxString shown = list->GetFont().GetNativeFontInfoDesc();
    for (const wxString& header : headers)
        shown += '\n' + header;
    const auto setItem = [&](long item, int column, const wxString& text) {
        list->SetItem(item, column, text);
        shown += '\t' + text;
    };
    long n = 0;
    for (const auto& row : KeptMasterCatalogue::GetROElements(moduleType, constraint)) {
        const wxString element = wxString::FromUTF8(row.elementname);
        if (row.status == hiddenStatus && element != name)
            continue;
        double diameter = FromIso("mm", system, row.diameter);
        const long item = list->InsertItem(n, element);
        list->SetItemData(item, n++);
        shown += '\n' + element;
        setItem(item, 1, Tr(row.elementtype.c_str()));
        if (nominal) {
            double flow = FromIso("m3/d", system, row.permeateflow);
            if (us)
                flow = 100.0 * std::floor((flow + 50.0) / 100.0);
            setItem(item, 2, wxString::Format("%.1f", diameter));
            setItem(item, 3, wxString::Format(us ? "%.0f" : "%.1f", flow));
            setItem(item, 4, wxString::Format("%.1f", row.saltrejection));
        } else {
            double area = FromIso("m2", system, row.area);
            // The catalogue gives the feed spacer in mil (its "feed.spacer" setting's unit).
            const double spacer = us ? row.feedspacer : row.feedspacer / 39.3701;
            if (us) {
                diameter = std::ceil(diameter);
                area = std::ceil(area);
            }
            setItem(item, 2, wxString::Format(us ? "%.0f" : "%.1f", diameter));
            setItem(item, 3, wxString::Format(us ? "%.0f" : "%.2f", spacer));
            setItem(item, 4, wxString::Format(us ? "%.0f" : "%.1f", area));
        }
        setItem(item, 5, Tr(row.comment.c_str()));
    }
    static std::map<wxString, std::vector<int>> measured;
    if (const auto known = measured.find(shown); known != measured.end()) {
        for (int c = 0; c < list->GetColumnCount() && c < static_cast<int>(known->second.size()); ++c)
            list->SetColumnWidth(c, known->second[static_cast<std::size_t>(c)]);
    } else {
        std::vector<int> widths;
        for (int c = 0; c < list->GetColumnCount(); ++c) {
            list->SetColumnWidth(c, wxLIST_AUTOSIZE);
            const int contents = list->GetColumnWidth(c);
            list->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
            list->SetColumnWidth(c, std::min(200, std::max(contents, list->GetColumnWidth(c))));
            widths.push_back(list->GetColumnWidth(c));
        }
        // A few lists are shown at a time; the widths of lists no longer shown are let go.
        if (measured.size() >= 32)
            measured.clear();
        measured.emplace(shown, std::move(widths));
    }
    list->SetClientObject(new wxStringClientData(key));
}
