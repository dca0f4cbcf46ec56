#include <vngui/controls/VtPanel.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>

#include <wx/frame.h>

// --- VtPanel -----------------------------------------------------------------------------

VtPanel::VtPanel()
{
    BindEvents();
}

VtPanel::VtPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    BindEvents();
}

void VtPanel::BindEvents()
{
    Bind(vtCHANGEUNITSYSTEM_EVENT, &VtPanel::DispatchChangeUnitSystem, this);
    Bind(vtLOCALIZE_EVENT, &VtPanel::OnLocalize, this);
}

void VtPanel::DispatchChangeUnitSystem(wxCommandEvent& event)
{
    gui_utils::GuardHandler("VtPanel::OnChangeUnitSystem", [&] { OnChangeUnitSystem(event); });
}

void VtPanel::OnChangeUnitSystem(wxCommandEvent&)
{
    UpdateUnits(true);
}

void VtPanel::OnLocalize(wxCommandEvent&)
{
    gui_utils::GuardHandler("VtPanel::OnLocalize", [&] { Localize(); });
}

void VtPanel::AddStatusBar(wxWindow* window, wxStatusBar* statusBar)
{
    if (!window || !statusBar)
        return;
    if (auto* validator = dynamic_cast<Validator*>(window->GetValidator()))
        validator->SetStatusBar(statusBar);
}

wxStatusBar* VtPanel::GetTopLevelStatusBar()
{
    wxWindow* w = this;
    while (w && !w->IsTopLevel())
        w = w->GetParent();
    auto* frame = wxDynamicCast(w, wxFrame);
    return frame ? frame->GetStatusBar() : nullptr;
}

wxBitmap VtPanel::GetBitmapResource(const wxString& name)
{
    return ImageLoader::LoadPageBitmap(name);
}

// --- VtNotebook --------------------------------------------------------------------------

namespace {
VtNotebook::PageLocalizer& PageLocalizerHook()
{
    static VtNotebook::PageLocalizer hook = nullptr;
    return hook;
}
} // namespace

void VtNotebook::SetPageLocalizer(PageLocalizer localizer)
{
    PageLocalizerHook() = localizer;
}

VtNotebook::VtNotebook(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxNotebook(parent, id, pos, size, style, name), m_label(label)
{
    Localize("iso");
}

bool VtNotebook::AddPage(wxWindow* page, const wxString& text, bool select, int imageId)
{
    m_titles.push_back(text);
    return wxNotebook::AddPage(page, text, select, imageId);
}

bool VtNotebook::DeletePage(size_t page)
{
    if (page >= m_titles.size())
        return false;
    m_titles.erase(m_titles.begin() + static_cast<long>(page));
    return wxNotebook::DeletePage(page);
}

bool VtNotebook::RemovePage(size_t page)
{
    if (page >= m_titles.size())
        return false;
    m_titles.erase(m_titles.begin() + static_cast<long>(page));
    return wxNotebook::RemovePage(page);
}

bool VtNotebook::DeleteAllPages()
{
    m_titles.clear();
    return wxNotebook::DeleteAllPages();
}

void VtNotebook::Localize(const std::string&)
{
    // Only a text that changes is set: the same tab title set again makes the toolkit size the
    // tab row anew.
    const wxString label = gui_utils::Translate(m_label);
    if (GetLabel() != label)
        SetLabel(label);
    for (size_t i = 0; i < m_titles.size() && i < GetPageCount(); ++i) {
        const wxString title = gui_utils::Translate(m_titles[i]);
        if (GetPageText(i) != title)
            SetPageText(i, title);
    }
    if (PageLocalizer hook = PageLocalizerHook())
        for (size_t i = 0; i < GetPageCount(); ++i)
            hook(GetPage(i));
}
