#include <vngui/controls/AuiNotebook.h>

#include <algorithm>

namespace {

// The tab-group window of the notebook. The notebook's own code treats every docked group as
// its internal tab frame, so this class keeps exactly that shape: the same data members in the
// same order, and the same replaced operations.
class TabFrame : public wxWindow {
public:
    TabFrame()
    {
        m_tabs = nullptr;
        m_rect = wxRect(wxPoint(0, 0), FromDIP(wxSize(200, 200)));
        m_tabCtrlHeight = FromDIP(20);
    }
    ~TabFrame() override { delete m_tabs; }

    void SetTabCtrlHeight(int height) { m_tabCtrlHeight = height; }

    bool Show(bool = true) override { return false; }
    // The frame has no window of its own: nothing to update.
    void Update() override {}

    void DoSizing()
    {
        if (!m_tabs || m_tabs->IsFrozen() || m_tabs->GetParent()->IsFrozen())
            return;
        const bool bottom = (m_tabs->GetFlags() & wxAUI_NB_BOTTOM) != 0;
        const int tabY = bottom ? m_rect.y + m_rect.height - m_tabCtrlHeight : m_rect.y;
        m_tab_rect = wxRect(m_rect.x, tabY, m_rect.width, m_tabCtrlHeight);
        m_tabs->SetSize(m_rect.x, tabY, m_rect.width, m_tabCtrlHeight);
        m_tabs->SetRect(wxRect(0, 0, m_rect.width, m_tabCtrlHeight));
        m_tabs->Refresh(true);
        m_tabs->Update();
        wxAuiNotebookPageArray& pages = m_tabs->GetPages();
        for (size_t i = 0; i < pages.GetCount(); ++i) {
            wxAuiNotebookPage& page = pages.Item(i);
            const int border = m_tabs->GetArtProvider()->GetAdditionalBorderSpace(page.window);
            const int width = std::max(0, m_rect.width - 2 * border);
            const int height = std::max(0, m_rect.height - m_tabCtrlHeight - border);
            const int y = bottom ? m_rect.y + border : m_rect.y + m_tabCtrlHeight;
            page.window->SetSize(m_rect.x + border, y, width, height);
        }
    }

protected:
    void DoSetSize(int x, int y, int width, int height, int = wxSIZE_AUTO) override
    {
        m_rect = wxRect(x, y, width, height);
        DoSizing();
    }
    void DoGetClientSize(int* x, int* y) const override
    {
        if (x)
            *x = m_rect.width;
        if (y)
            *y = m_rect.height;
    }
    void DoGetSize(int* x, int* y) const override
    {
        if (x)
            *x = m_rect.width;
        if (y)
            *y = m_rect.height;
    }

public:
    wxRect m_rect;
    wxRect m_tab_rect;
    wxAuiTabCtrl* m_tabs;
    int m_tabCtrlHeight;
};

} // namespace

AuiNotebook::AuiNotebook() = default;

AuiNotebook::AuiNotebook(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxAuiNotebook(parent, id, pos, size, style)
{
}

AuiNotebook::~AuiNotebook()
{
    // The base destruction removes page after page from its group; a page that a layout left out
    // of every group could never be removed and the destruction would not end.
    DeleteOrphanPages();
}

void AuiNotebook::DeleteOrphanPages()
{
    for (size_t i = m_tabs.GetPageCount(); i-- > 0;) {
        wxWindow* page = m_tabs.GetWindowFromIdx(i);
        wxAuiTabCtrl* ctrl = nullptr;
        int idx = 0;
        if (FindTab(page, &ctrl, &idx))
            continue;
        m_tabs.RemovePage(page);
        page->Destroy();
    }
}

wxAuiTabCtrl* AuiNotebook::TabCtrlOfFrame(wxWindow* frame)
{
    for (wxWindow* child : GetChildren()) {
        auto* ctrl = wxDynamicCast(child, wxAuiTabCtrl);
        if (ctrl && GetTabFrameFromTabCtrl(ctrl) == frame)
            return ctrl;
    }
    return nullptr;
}

wxAuiTabCtrl* AuiNotebook::GetTabCtrlOfPage(wxWindow* page)
{
    wxAuiTabCtrl* ctrl = nullptr;
    int idx = 0;
    return FindTab(page, &ctrl, &idx) ? ctrl : nullptr;
}

wxString AuiNotebook::SavePerspective()
{
    wxString tabs;
    const wxAuiPaneInfoArray& panes = m_mgr.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes.Item(i);
        if (pane.name == "dummy")
            continue;
        wxAuiTabCtrl* ctrl = TabCtrlOfFrame(pane.window);
        if (!ctrl)
            continue;
        if (!tabs.empty())
            tabs += "|";
        tabs += pane.name + "=";
        const int active = ctrl->GetActivePage();
        for (size_t p = 0; p < ctrl->GetPageCount(); ++p) {
            const size_t index = static_cast<size_t>(m_tabs.GetIdxFromWindow(ctrl->GetWindowFromIdx(p)));
            if (p > 0)
                tabs += ",";
            if (static_cast<int>(index) == GetSelection())
                tabs += "*";
            else if (static_cast<int>(p) == active)
                tabs += "+";
            tabs += wxString::Format("%zu", index);
        }
    }
    return tabs + "@" + m_mgr.SavePerspective();
}

bool AuiNotebook::LoadPerspective(const wxString& layout)
{
    const size_t pageCount = m_tabs.GetPageCount();
    for (size_t i = 0; i < pageCount; ++i) {
        wxWindow* page = m_tabs.GetWindowFromIdx(i);
        wxAuiTabCtrl* ctrl = nullptr;
        int idx = 0;
        if (!FindTab(page, &ctrl, &idx) || !ctrl->RemovePage(page))
            return false;
    }
    RemoveEmptyTabFrames();

    size_t selected = 0;
    wxString groups = layout.BeforeFirst('@');
    // Each round consumes one group of the text, so the loop ends with the text.
    while (!groups.BeforeFirst('|').empty()) {
        const wxString group = groups.BeforeFirst('|');
        groups = groups.AfterFirst('|');
        const wxString paneName = group.BeforeFirst('=');

        auto* frame = new TabFrame;
        frame->m_tabs = new wxAuiTabCtrl(this, m_tabIdCounter++, wxDefaultPosition, wxDefaultSize,
                                         wxNO_BORDER | wxWANTS_CHARS);
        frame->m_tabs->SetArtProvider(m_tabs.GetArtProvider()->Clone());
        frame->SetTabCtrlHeight(m_tabCtrlHeight);
        frame->m_tabs->SetFlags(m_flags);
        m_mgr.AddPane(frame, wxAuiPaneInfo().Name(paneName).Bottom().CaptionVisible(false));

        wxString entries = group.AfterFirst('=');
        while (!entries.empty()) {
            wxString entry = entries.BeforeFirst(',');
            entries = entries.AfterFirst(',');
            wxUniChar mark = 0;
            if (!entry.empty() && (entry[0] == '+' || entry[0] == '*')) {
                mark = entry[0];
                entry = entry.Mid(1);
            }
            long index = -1;
            if (!entry.ToLong(&index) || index < 0 || static_cast<size_t>(index) >= pageCount)
                continue;
            wxAuiNotebookPage page = m_tabs.GetPage(static_cast<size_t>(index));
            page.active = false; // the layout names the active page of each group
            const size_t position = frame->m_tabs->GetPageCount();
            frame->m_tabs->InsertPage(page.window, page, position);
            if (mark == '+')
                frame->m_tabs->SetActivePage(position);
            else if (mark == '*')
                selected = static_cast<size_t>(index);
        }
        frame->m_tabs->DoShowHide();
    }

    m_mgr.LoadPerspective(layout.AfterFirst('@'), true);
    // Forget the former selection so that the page is made active in its new group.
    m_curPage = -1;
    if (selected < pageCount)
        SetSelection(selected);
    return true;
}
