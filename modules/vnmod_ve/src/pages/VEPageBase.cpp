#include "VEPageBase.h"

#include <vnbase/IPaths.h>
#include <vngui/HandlerGuard.h>

#include <wx/intl.h>

#include <algorithm>

namespace iex::ve
{

namespace
{
DetailPageStyle Style()
{
    DetailPageStyle style;
    // Input fields mark a stored value outside their limits rather than replace it: a replacement
    // made while showing would be written back with the next edit of any field of the page. What
    // the user types outside them is refused.
    style.clampInputs = false;
    style.refuseOnStatusBar = false;
    style.openEndedMaximum = true;
    style.fieldWidth = 80;
    style.reportMissingDetails = true;
    style.integerFields = true;
    style.writeOnlyEditedFields = false;
    style.changeOnlyWhenChanged = true;
    style.calculationFailure = DetailPageStyle::Failure::Page;
    style.labelId = 5105;
    style.messageWrap = 900;
    return style;
}
} // namespace

VEPageBase::VEPageBase(VEBaseProject* project, wxWindow* parent, long status, VEMessageGroups group)
    : DetailPage(project, parent, status, Style(), group), m_ve(project)
{
}

std::vector<wxString> VEPageBase::TrailingRemarks() const
{
    std::vector<wxString> lines;
    for (const std::string& t : ActiveMessages())
        lines.push_back(wxGetTranslation(wxString::FromUTF8(t)));
    return lines;
}

std::vector<int> VEPageBase::Positions() const
{
    std::vector<int> positions;
    for (int p = POS_WAC; p <= POS_POLISHER; ++p)
        if (HasPosition(p))
            positions.push_back(p);
    return positions;
}

bool VEPageBase::HasPosition(int position) const
{
    // A multistep line has its strong cation, strong anion and polisher chambers.
    switch (position)
    {
    case POS_WAC:
        return m_ve->HasWAC();
    case POS_SAC:
        return m_ve->HasSAC();
    case POS_WBA:
        return m_ve->HasWBA();
    case POS_SBA:
        return m_ve->HasSBA();
    case POS_POLISHER:
        return m_ve->HasPolisher();
    default:
        return false;
    }
}

void VEPageBase::IndicesOf(int position, Level level, int& step, int& filter, int& compartment,
                           int& component) const
{
    step = m_ve->GetIndex(position);
    filter = (level == Level::Step || level == Level::StepComponent) ? -1 : m_ve->GetIndex(10 + position);
    compartment = (level == Level::Compartment || level == Level::Component) ? m_ve->GetIndex(20 + position) : -1;
    component = (level == Level::Component || level == Level::StepComponent) ? m_ve->GetIndex(30 + position) : -1;
}

wxString VEPageBase::PositionTitle(int position)
{
    static const char* titles[] = {"WAC", "SAC", "WBA", "SBA", "Polisher"};
    return position >= 0 && position <= 4 ? wxString(titles[position]) : wxString();
}

void VEPageBase::AddPositionHeader(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns)
{
    grid->AddSpacer(1);
    grid->AddSpacer(1);
    for (int p : columns)
    {
        auto* title = new wxStaticText(parent, wxID_STATIC, wxGetTranslation(PositionTitle(p)));
        title->SetFont(title->GetFont().Bold());
        AddTranslated(title, PositionTitle(p));
        grid->Add(title, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 3);
    }
}

void VEPageBase::AddPositionRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                                const wxString& label, const wxString& detail, Level level, bool input,
                                int precision, double isoMin, double isoMax, const std::function<bool(int)>& include)
{
    // A row meant for some positions only is left out where the line has none of them.
    if (include && std::none_of(columns.begin(), columns.end(), include))
        return;
    AddText(parent, grid, label);
    wxString unit;
    std::vector<const DetailData*> shown;
    std::vector<std::pair<int, DetailData*>> cells;
    for (int p : columns)
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        const bool wanted = !include || include(p);
        DetailData* d = (!wanted || s < 0 || (level != Level::Step && level != Level::StepComponent && f < 0)) ? nullptr : Find(detail, s, f, c, k);
        if (d && std::find(shown.begin(), shown.end(), d) != shown.end())
            d = nullptr;
        if (d)
        {
            shown.push_back(d);
            unit = d->GetUnit();
        }
        cells.emplace_back(p, d);
    }
    AddUnitLabel(parent, grid, unit);
    for (const auto& [p, d] : cells)
    {
        if (!d)
        {
            grid->AddSpacer(1);
            continue;
        }
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        AddCell(parent, grid, detail, s, f, c, k, input, precision, isoMin, isoMax, p);
    }
}

void VEPageBase::AddPositionTextRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                                    const wxString& label, const wxString& detail, Level level)
{
    AddText(parent, grid, label);
    grid->AddSpacer(1);
    for (int p : columns)
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, level, s, f, c, k);
        DetailData* d = s < 0 ? nullptr : Find(detail, s, f, c, k);
        if (!d)
            grid->AddSpacer(1);
        else
            AddTextField(parent, grid, d);
    }
}

namespace
{
// The conversions of a format text in order ("%.2f|%s|"); "%%" is none.
wxString Conversions(const wxString& text)
{
    wxString found;
    for (std::size_t i = 0; i < text.length(); ++i)
    {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.length() && text[i + 1] == '%')
        {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.length() && wxString("0123456789.-+ #").Find(text[j]) != wxNOT_FOUND)
            ++j;
        found += text.Mid(i, j - i + 1) + "|";
        i = j;
    }
    return found;
}
} // namespace

wxString FormatChecked(const wxString& english, const wxString& translated, double value, const wxString& unit)
{
    const wxString& format = Conversions(translated) == Conversions(english) ? translated : english;
    return wxString::Format(format, value, unit);
}

VtPanel* CreateLinePage(int page, VEBaseProject* project, const wxString& name, const IPaths& paths,
                        wxWindow* parent, const VTHelpFileProvider& help)
{
    // A page that cannot be built says why and leaves nothing half-made behind; the project
    // window stays usable and the user may choose another page.
    try
    {
        if (page == 0)
            return static_cast<VtPanel*>(CreateAnalysisPage(project, parent, help));
        if (page == 6)
            return CreateCostPage(project, parent);
        // The module pages live in a wrapper, which the project window handles like any page.
        return DetailPageWrapper::Wrap(parent, [&](DetailPageWrapper* wrapper) -> ModulePanelBase* {
            switch (page)
            {
            case 1:
                return CreateArrangementPage(project, wrapper);
            case 2:
                return CreateResinsPage(project, wrapper);
            case 3:
                return CreatePlantPage(project, wrapper);
            case 4:
                return CreateFilterPage(project, wrapper);
            case 5:
                return CreateRegenerationSequencePage(project, wrapper);
            default:
                return CreatePlantOverviewPage(project, wrapper, wxString::FromUTF8(paths.GetDataPath()));
            }
        });
    }
    catch (const std::exception& e)
    {
        gui_utils::ReportHandlerError(name, wxString::FromUTF8(e.what()));
        return nullptr;
    }
}

} // namespace iex::ve
