#include <vngui/controls/FieldText.h>
#include <vngui/iex/DetailPage.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/detail/InputCombinationUnitChoice.h>
#include <vngui/controls/Validator.h>
#include <vngui/panels/WhatIfDialog.h>
#include <vngui/panels/WhatIfGridPairLoader.h>

#include <wx/log.h>

#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

// ---- wrapper ----------------------------------------------------------------------------------

DetailPageWrapper::DetailPageWrapper(wxWindow* parent, long style)
    : VtPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style)
{
}

DetailPageWrapper* DetailPageWrapper::Wrap(wxWindow* parent,
                                           const std::function<ModulePanelBase*(DetailPageWrapper*)>& make, long style)
{
    auto* wrapper = new DetailPageWrapper(parent, style);
    // The page is made while its wrapper is hidden: its windows are not put on screen one by one as
    // they are made but all at once when the wrapper is shown, at the end.
    wrapper->Hide();
    try
    {
        ModulePanelBase* page = make(wrapper);
        wrapper->SetPage(page);
        page->UpdateProjectStatus();
        wrapper->Show();
    }
    catch (...)
    {
        wrapper->Destroy();
        throw;
    }
    return wrapper;
}

void DetailPageWrapper::SetPage(ModulePanelBase* page)
{
    m_page = page;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(page, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // The page scrolls inside the area it is given rather than forcing its full size on it.
    page->SetMinSize(FromDIP(wxSize(200, 150)));
    // Not laid out here: the wrapper still has the toolkit's small first size, and the page would
    // be laid out there, with both scroll bars, only to be laid out again in the area it is put
    // in (and once more when those scroll bars go). Being given its area lays the wrapper out.
}

void DetailPageWrapper::UpdateUnits(bool showValues)
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::UpdateUnits", [&] { m_page->UpdateUnits(showValues); });
}

void DetailPageWrapper::Localize()
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::Localize", [&] { m_page->Localize("iso"); });
}

void DetailPageWrapper::TransferDetailsToWindow()
{
    if (m_page)
        gui_utils::GuardHandler("DetailPageWrapper::TransferDetailsToWindow", [&] { m_page->TransferDetailsToWindow(); });
}

void DetailPageWrapper::SetStatusBar(wxStatusBar* statusBar)
{
    if (m_page)
        m_page->SetStatusBar(statusBar);
}

void DetailPageWrapper::ShowWhatIf()
{
    if (!m_page)
        return;
    if (!m_whatIfTable)
    {
        gui_utils::GuardHandler("ShowWhatIf", [&] { m_page->ShowWhatIf(); });
        return;
    }
    if (!m_help)
        return;
    try
    {
        Project* project = m_page->GetProject();
        const WhatIfGridPairLoader::WifTable table = WhatIfGridPairLoader::GetTable(project, m_whatIfTable, {});
        WhatIfDialog dialog(table, project, this, wxID_ANY, wxGetTranslation("What if"), *m_help);
        gui_utils::ShowModal(dialog);
        // Whatever the user applied in the dialog is in the details already.
        m_page->TransferDetailsToWindow();
    }
    catch (const std::exception& e)
    {
        // Translated now, not when the page was made: the language may have changed since.
        wxLogger(wxLOG_Error, __FILE__, __LINE__, "ShowWhatIf", wxLOG_COMPONENT)
            .Log("%s: %s", wxGetTranslation(m_whatIfFailureText), wxString::FromUTF8(e.what()));
    }
}
