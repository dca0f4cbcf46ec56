/*
 * Supplies what sets the demineralization pages apart on the shared detail-page framework, and
 * builds those pages by number. VEPageModule bundles a style with callbacks that take the project
 * as an argument, so one constant object can serve every page and project. CreateLinePage picks
 * the factory for a page number, adds frame and wrapper where needed, and turns an exception into
 * a reported error and a null result. The remaining helpers cover column titles, number formatting
 * that survives a bad translation, and bold headings.
 */
#include "VEPages.h"

#include <vnbase/environment/IPaths.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/panels/PageFrame.h>

#include <wx/intl.h>
#include <wx/toplevel.h>

#include <algorithm>

// A null project counts as a design, not a check.
bool IsCheckProject(const Project* project)
{
    return project && project->GetModuleType() == "VEC";
}

namespace iex::ve
{

namespace
{
DetailPageStyle Style()
{
    DetailPageStyle style;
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

// The callbacks cast the project without a check, so the module may only be used with projects
// derived from VEBaseProject.
const DetailPageModule& VEPageModule()
{
    // Built on the first call and shared afterwards; nothing that belongs to one project may be
    // stored in it.
    static const DetailPageModule module = [] {
        DetailPageModule m;
        m.style = Style();
        m.messages = [](Project* p, const std::vector<int>& groups) {
            // Only the first group is asked for its messages; an empty list passes -1 instead of a
            // group.
            return static_cast<VEBaseProject*>(p)->GetPageMessages(groups.empty() ? -1 : groups.front());
        };
        // The pages' own Calculate steps end in Recalculate, which runs the line's design.
        m.designOnRecalculate = true;
        // Titles are pushed in enum order, so that a title's index equals its position.
        for (int p = POS_WAC; p <= POS_POLISHER; ++p)
            m.positionTitles.push_back(PositionTitle(p));
        m.hasPosition = [](Project* project, int position) {
            // A multistep line has its strong cation, strong anion and polisher chambers.
            auto* ve = static_cast<VEBaseProject*>(project);
            switch (position)
            {
            case POS_WAC:
                return ve->HasWAC();
            case POS_SAC:
                return ve->HasSAC();
            case POS_WBA:
                return ve->HasWBA();
            case POS_SBA:
                return ve->HasSBA();
            case POS_POLISHER:
                return ve->HasPolisher();
            default:
                return false;
            }
        };
        m.indicesOf = [](Project* project, int position, Level level, int& step, int& filter, int& compartment,
                         int& component) {
            auto* ve = static_cast<VEBaseProject*>(project);
            // GetIndex takes the position plus an offset per data group: 0 step, 10 filter, 20
            // compartment, 30 component. The strong anion (3) at Component level thus asks for 3,
            // 13, 23 and 33; at StepComponent it asks for 3 and 33, and filter and compartment
            // become -1.
            step = ve->GetIndex(position);
            filter = (level == Level::Step || level == Level::StepComponent) ? -1 : ve->GetIndex(10 + position);
            compartment =
                (level == Level::Compartment || level == Level::Component) ? ve->GetIndex(20 + position) : -1;
            component =
                (level == Level::Component || level == Level::StepComponent) ? ve->GetIndex(30 + position) : -1;
        };
        return m;
    }();
    return module;
}

wxString PositionTitle(int position)
{
    // The order must match the Position enum, whose values index this array; any other number
    // yields an empty title.
    static const char* titles[] = {"WAC", "SAC", "WBA", "SBA", "Polisher"};
    return position >= 0 && position <= 4 ? wxString(titles[position]) : wxString();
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
        // Skips flags, width and precision up to the conversion letter, so "%.2f %s" gives
        // "%.2f|%s|". A lone "%" at the end is kept as "%|" and so still makes the texts differ.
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
    // Precision counts in the comparison too: "%.1f" against "%.2f" falls back to English. The
    // English text must itself take a double and then a string, as nothing checks it here.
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
        // Pages 0 and 6 are returned without the wrapper. The cast relies on the analysis page
        // being a VtPanel, although its factory returns a plain wxWindow.
        if (page == 0)
            return WithFrame(static_cast<VtPanel*>(CreateAnalysisPage(project, parent, help)), kPageStartSize,
                             kFramedPageStyle);
        if (page == 6)
            return CreateCostPage(project, parent);
        // The module pages live in a wrapper, which the project window handles like any page.
        DetailPageWrapper* wrapped = DetailPageWrapper::Wrap(
            parent,
            [&](DetailPageWrapper* wrapper) -> ModulePanelBase*
            {
                switch (page)
                {
                case 1:
                    return WithFrame(CreateArrangementPage(project, wrapper), kPageStartSize,
                                     kFramedPageStyle);
                case 2:
                    return WithFrame(CreateResinsPage(project, wrapper), wxSize(152, 92),
                                     kResizablePageStyle);
                case 3:
                {
                    ModulePanelBase* plant =
                        WithFrame(CreatePlantPage(project, wrapper), kPageStartSize, kFramedPageStyle);
                    // The page may be null here, so it is named only when it exists.
                    if (plant)
                        plant->SetName("Plant Parameter");
                    return plant;
                }
                case 4:
                    return WithFrame(CreateFilterPage(project, wrapper), kPageStartSize, kFramedPageStyle);
                case 5:
                    return WithFrame(CreateRegenerationSequencePage(project, wrapper), kPageStartSize,
                                     kSequencePageStyle);
                // Page 7 lands here, as does any number without a case of its own.
                default:
                    return CreatePlantOverviewPage(project, wrapper, wxString::FromUTF8(paths.GetDataPath()));
                }
            });
        return page == 7 ? AsViewInWrapper(wrapped) : wrapped;
    }
    catch (const std::exception& e)
    {
        // The caller gets null after the report and has to cope with having no page.
        gui_utils::ReportHandlerError(name, wxString::FromUTF8(e.what()));
        return nullptr;
    }
}

wxStaticText* AddBoldText(wxWindow* parent, wxSizer* sizer, const wxString& text, int id, int flags, int alignment)
{
    // wxALIGN_LEFT is zero and cannot be seen in the flags, so a caller asking for left still gets
    // `alignment`.
    if (!(flags & (wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL)))
        flags |= alignment;
    // A vertical box sizer stacks its items, so vertical centring has no meaning there and
    // wxWidgets may assert on the flag; it is removed for that case only.
    if (auto* box = dynamic_cast<wxBoxSizer*>(sizer); box && box->GetOrientation() == wxVERTICAL)
        flags &= ~wxALIGN_CENTER_VERTICAL;
    wxStaticText* label = NewStaticTextInFont(parent, id, VtStaticText::BoldFontOn(*parent));
    label->SetLabel(text);
    sizer->Add(label, 0, wxALL | flags, 3);
    return label;
}

} // namespace iex::ve
