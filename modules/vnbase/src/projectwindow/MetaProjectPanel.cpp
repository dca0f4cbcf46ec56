/*
 * Shows a project as a diagram of treatment steps, a tree of their pages and the page chosen,
 * above a list of messages. Steps live in m_metaProject and are addressed by a route: one 0 for
 * each move along the product water and a closing 1 for the waste outlet. Diagram events add,
 * delete or move a step, and step, tree item and diagram must stay in agreement. A tree selection
 * normally runs through CreateChosenPanel and ShowChosenPage to ShowModulePage. m_currentItem and
 * m_currentPage record what is shown; the information page is hidden rather than destroyed.
 */
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/environment/IPaths.h>
#include <vnbase/messaging/MessageBuilder.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/projectwindow/SplitterSash.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/VTLocale.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/BusyCursor.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/WindowTeardown.h>
#include <vngui/controls/LabelLines.h>
#include <vnproject/FileValidator.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>
#include <wx/zstream.h>

#include <algorithm>
#include <functional>

namespace {
// Used when the hint is made and again in Localize, so that both wrap it alike.
constexpr int kHintWidth = 195;
constexpr int kRenameId = 6210;
constexpr int kTakeOverAgainId = 6215;

// Skips text and comment nodes, which a formatted XML file has between its elements. Null in gives
// null out, so calls can be nested without checks.
wxXmlNode* FirstElement(const wxXmlNode* node)
{
    wxXmlNode* c = node ? node->GetChildren() : nullptr;
    while (c && c->GetType() != wxXML_ELEMENT_NODE)
        c = c->GetNext();
    return c;
}

// Like FirstElement, but along the siblings that follow the node.
wxXmlNode* NextElement(const wxXmlNode* node)
{
    wxXmlNode* c = node ? node->GetNext() : nullptr;
    while (c && c->GetType() != wxXML_ELEMENT_NODE)
        c = c->GetNext();
    return c;
}

// The index must be 0 to 2 and is not checked. The table holds the untranslated texts, and the
// lookup happens at each call, so the result follows a language switch.
wxString UnitChoiceText(int index)
{
    static const char* texts[] = {wxTRANSLATE("International"), wxTRANSLATE("U.S. American"),
                                  wxTRANSLATE("User defined")};
    return wxGetTranslation(texts[index]);
}
} // namespace

// The numbers are the rows of UnitChoiceText. An unknown or empty system falls to 0, the
// international one.
int ZuvuvuzMetaProjectPanel::UnitSystemIndex(const wxString& system)
{
    return system == "user" ? 2 : system == "us" ? 1 : 0;
}

// The way back from UnitSystemIndex. An index outside 1 and 2, such as the -1 of a choice with no
// selection, gives "iso".
wxString ZuvuvuzMetaProjectPanel::UnitSystemText(int index)
{
    return index == 1 ? "us" : index == 2 ? "user" : "iso";
}

ZuvuvuzMetaProjectPanel::ZuvuvuzMetaProjectPanel(const IPaths& paths, LoggerRef logger,
                                                 const ModuleInformation& moduleInformation,
                                                 const ProjectAllocator& projectAllocator,
                                                 const IFileValidator& fileValidator,
                                                 std::unique_ptr<IMessageBuilder> messageBuilder,
                                                 const VTHelpFileProvider& helpProvider, wxWindow* parent,
                                                 wxWindowID windowId, const wxPoint& pos, const wxSize& size,
                                                 long style, const wxString& name)
    : VtPanel(parent, windowId, pos, size, style, name),
      m_metaProject(paths, logger, moduleInformation, projectAllocator), m_messageBuilder(std::move(messageBuilder)),
      m_paths(paths), m_logger(logger), m_fileValidator(fileValidator), m_helpProvider(helpProvider)
{
    // Holds back painting of the parent while the many child windows are made; it ends with the
    // constructor.
    wxWindowUpdateLocker freeze(parent);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_outerSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "splitter");
    m_outerSplitter->SetMinimumPaneSize(128);
    top->Add(m_outerSplitter, 1, wxEXPAND | wxALL, 5);
    m_chooser = CreateComponentChooser(m_outerSplitter);
    m_workArea = CreateWorkArea(m_outerSplitter);
    m_outerSplitter->SplitVertically(m_chooser, m_workArea, 225);
    splitter_sash::PaintOnlyWhereReached(m_outerSplitter);
    // The root stands for the information page, which CreatePageSide has just made the current
    // one; the two must agree from the start.
    m_currentItem = m_treeCtrl->GetRootItem();
    // Comes after all controls exist, because it binds on the choices and the page host directly.
    // Selecting the tree's root during the build therefore reaches no handler of this panel.
    BindEvents();
    UpdateModulePalette();
    try {
        // Reads the databases. If that fails, the panel still opens, only without its printout
        // languages.
        FillPrintoutLanguages();
    } catch (const std::exception& e) {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}

ZuvuvuzMetaProjectPanel::~ZuvuvuzMetaProjectPanel()
{
    // The module pages and the tree's page factories belong to the module libraries; they go
    // before the module projects they show.
    if (m_currentPage && m_currentPage != m_infoPage)
        m_currentPage->Destroy();
    m_currentPage = nullptr;
    // Deleting the items deletes their data too, and with it the page factories.
    if (m_treeCtrl)
        m_treeCtrl->DeleteAllItems();
}

// The palette is built before the diagram because its best size is taken as the diagram's starting
// size. The palette has a fixed place at the top, and the diagram takes the height that remains.
wxWindow* ZuvuvuzMetaProjectPanel::CreateComponentChooser(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    m_chooseBox = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("Choose components"));
    sizer->Add(m_chooseBox, 0, wxALIGN_CENTER | wxALL, 5);
    // Controls inside a static box sizer are made children of the box itself, not of the panel
    // around it.
    wxWindow* palette = CreateModulePalette(m_chooseBox->GetStaticBox());
    m_chooseBox->Add(palette, 0, wxALIGN_CENTER | wxALL, 5);
    m_hint = new wxStaticText(panel, wxID_STATIC,
                              _("Drag a component to the corresponding \nplaceholder to add it to the project."));
    // Wrapped to the pane's width, so that the sizer gives the hint all of its lines.
    m_hint->Wrap(kHintWidth);
    sizer->Add(m_hint, 0, wxEXPAND | wxALL, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_combineWidget = new ModuleCombineWidget(panel, wxID_ANY, wxDefaultPosition, palette->GetBestSize(),
                                              wxBORDER_NONE, wxDefaultValidator, "ZuvuvuzPOCWidget");
    row->Add(m_combineWidget, 1, wxEXPAND | wxALL, 5);
    sizer->Add(row, 1, wxEXPAND);
    panel->Fit();
    return panel;
}

// Makes one tile for each selectable module of the database, installed or not, in rows of three.
// UpdateModulePalette decides later which of them can be dragged. A module without a tile is left
// out.
wxWindow* ZuvuvuzMetaProjectPanel::CreateModulePalette(wxWindow* parent)
{
    auto* palette = new wxPanel(parent);
    palette->SetBackgroundColour(*wxWHITE);
    auto* grid = new wxGridSizer(3, 16, 16);
    palette->SetSizer(grid);
    for (const auto& m : MasterDatabase::GetModules(true)) {
        const wxString type = wxString::FromUTF8(m.mtype);
        std::unique_ptr<ModuleImageContainer> tile = MakeModuleTile(type);
        if (!tile)
            continue;
        auto* image = new DroppableModuleImage(palette, wxID_ANY, *tile);
        // Plain pointers for switching the tiles on and off; the palette window owns the images as
        // its children.
        m_paletteImages.push_back(image);
        grid->Add(image, 0, wxALIGN_CENTER | wxALL, 5);
    }
    return palette;
}

// Both sides are created as children of the splitter before it is split, since a splitter can
// manage only its own children.
wxWindow* ZuvuvuzMetaProjectPanel::CreateWorkArea(wxWindow* parent)
{
    auto* panel = new wxPanel(parent);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    auto* splitter = new wxSplitterWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3DSASH | wxBORDER_SUNKEN, "splitter");
    splitter->SetMinimumPaneSize(75);
    sizer->Add(splitter, 1, wxEXPAND | wxALL, 5);
    wxWindow* treeSide = CreateTreeSide(splitter);
    wxWindow* pageSide = CreatePageSide(splitter);
    splitter->SplitVertically(treeSide, pageSide);
    splitter_sash::PaintOnlyWhereReached(splitter);
    // Kept for FitTreeLabels, which moves this sash when the page labels need more room.
    m_treeSplitter = splitter;
    return panel;
}

// Puts the tree above the unit and language choices. The choices start from the user's settings;
// Load replaces their selection with what the project holds.
wxWindow* ZuvuvuzMetaProjectPanel::CreateTreeSide(wxWindow* parent)
{
    auto* treeSide = new wxPanel(parent);
    treeSide->SetMinSize(wxSize(100, 100));
    auto* treeSizer = new wxBoxSizer(wxVERTICAL);
    treeSide->SetSizer(treeSizer);
    m_treeCtrl = new MetaProjectTreeCtrl(treeSide, wxID_ANY, wxDefaultPosition, wxSize(100, -1),
                                         wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS);
    m_treeCtrl->SelectItem(m_treeCtrl->AddRoot(_("Project")));
    treeSizer->Add(m_treeCtrl, 1, wxEXPAND);
    std::string unitSystem;
    // "iso" is used when the user has stored no unit system. The same value preselects both the
    // display and the printout units.
    ProjectDatabase::GetUserParameter("/Settings/UnitSystem", unitSystem, "iso");
    auto label = [&](const char* text) {
        auto* l = new wxStaticText(treeSide, 5105, wxGetTranslation(text));
        l->SetFont(l->GetFont().Bold());
        // The untranslated text is kept beside its control, so that Localize can translate it
        // afresh.
        m_labels.emplace_back(l, text);
        treeSizer->Add(l, 0, wxLEFT | wxRIGHT | wxTOP, 3);
    };
    auto unitChoice = [&](int id) {
        wxArrayString items;
        for (int i = 0; i < 3; ++i)
            items.Add(UnitChoiceText(i));
        auto* choice = new wxChoice(treeSide, id, wxDefaultPosition, wxDefaultSize, items);
        choice->SetSelection(UnitSystemIndex(wxString::FromUTF8(unitSystem)));
        treeSizer->Add(choice, 0, wxEXPAND | wxALL, 3);
        return choice;
    };
    label(wxTRANSLATE("Display units:"));
    m_displayUnitsChoice = unitChoice(6200);
    label(wxTRANSLATE("Printout units:"));
    m_printoutUnitsChoice = unitChoice(6201);
    label(wxTRANSLATE("Printout language:"));
    // Starts without entries; FillPrintoutLanguages supplies them and binds the detail again, as
    // loading can replace the project data.
    m_printoutLanguageChoice = new vtChoiceT<wxString, ChoiceDetail>(
        {}, treeSide, 6203, m_metaProject.GetProjectData()->FindDetail("project/printout.language"));
    treeSizer->Add(m_printoutLanguageChoice, 0, wxEXPAND | wxALL, 3);
    return treeSide;
}

// The notice is added to m_pageSizer before any page, which is why it stands above each page that
// is added later. It stays hidden until ShowHandoverNotice has something to say.
wxWindow* ZuvuvuzMetaProjectPanel::CreatePageSide(wxWindow* parent)
{
    auto* pageSide = new wxPanel(parent);
    auto* pageSideSizer = new wxBoxSizer(wxVERTICAL);
    pageSide->SetSizer(pageSideSizer);
    m_pageSplitter = new wxSplitterWindow(pageSide, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3DSASH | wxBORDER_NONE, "splitter");
    pageSideSizer->Add(m_pageSplitter, 1, wxEXPAND);
    m_pageHost = new wxPanel(m_pageSplitter);
    // The arrow a splitter sets on itself once the pointer leaves its sash, set on the pages'
    // host from the start: the toolkit looks for the cursor of a window under the pointer from
    // that window up to the first one with a cursor of its own, asking the display server for
    // each one's position on the way; the pages' windows find it here.
    m_pageHost->SetCursor(*wxSTANDARD_CURSOR);
    m_pageSizer = new wxBoxSizer(wxVERTICAL);
    m_pageHost->SetSizer(m_pageSizer);
    m_handoverNotice = new wxPanel(m_pageHost, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    m_handoverNotice->SetBackgroundColour(wxColour(255, 248, 208));
    auto* noticeSizer = new wxBoxSizer(wxHORIZONTAL);
    m_handoverNotice->SetSizer(noticeSizer);
    m_handoverText = new wxStaticText(m_handoverNotice, wxID_STATIC, wxString());
    noticeSizer->Add(m_handoverText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_handoverButton = new wxButton(m_handoverNotice, kTakeOverAgainId, wxString());
    noticeSizer->Add(m_handoverButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_pageSizer->Add(m_handoverNotice, 0, wxEXPAND | wxBOTTOM, 3);
    m_handoverNotice->Hide();
    m_handoverButton->Bind(wxEVT_BUTTON, &ZuvuvuzMetaProjectPanel::OnTakeOverWaterAgain, this);
    m_messagePane = CreateMessagePane(m_pageSplitter);
    m_pageSplitter->SetMinimumPaneSize(50);
    // All extra height goes to the page when the window grows, and the message pane keeps its own.
    m_pageSplitter->SetSashGravity(1.0);
    // A negative sash position counts from the lower edge, so the message pane starts 100 pixels
    // high.
    m_pageSplitter->SplitHorizontally(m_pageHost, m_messagePane, -100);
    splitter_sash::PaintOnlyWhereReached(m_pageSplitter);
    // This page lives as long as the page host. Code that closes a page compares it with
    // m_infoPage first and destroys only module pages.
    m_infoPage = new ProjectInformationPanel(&m_metaProject, m_pageHost, wxID_ANY, wxDefaultPosition,
                                             wxSize(400, 300), wxTAB_TRAVERSAL);
    m_pageSizer->Add(m_infoPage, 1, wxEXPAND);
    m_currentPage = m_infoPage;
    return pageSide;
}

// The list sits in a panel of its own, so that ShowHideMessages can take the whole pane out of the
// splitter.
wxWindow* ZuvuvuzMetaProjectPanel::CreateMessagePane(wxWindow* parent)
{
    auto* pane = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC);
    auto* messageSizer = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(messageSizer);
    m_messageList = new MessageListBox(pane, 6202);
    messageSizer->Add(m_messageList, 1, wxEXPAND);
    return pane;
}

// Widens the tree until its page labels fit, and leaves a sash alone that already stands far
// enough to the right.
void ZuvuvuzMetaProjectPanel::FitTreeLabels()
{
    if (!m_treeSplitter || !m_treeSplitter->IsSplit())
        return;
    int right = 0;
    // The page labels only: a component's title is the user's text, of any length.
    std::function<void(const wxTreeItemId&)> measure = [&](const wxTreeItemId& item) {
        wxRect rect;
        // The rectangle covers the label only. An item that is not visible, for instance under a
        // collapsed parent, has none and does not count.
        if (m_treeCtrl->IsPageItem(item) && m_treeCtrl->GetBoundingRect(item, rect, true))
            right = std::max(right, rect.GetRight());
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_treeCtrl->GetFirstChild(item, cookie); child.IsOk();
             child = m_treeCtrl->GetNextChild(item, cookie))
            measure(child);
    };
    measure(m_treeCtrl->GetRootItem());
    // The tree's own margin and the space the pane gives it besides its client area.
    const int frame = m_treeSplitter->GetSashPosition() - m_treeCtrl->GetClientSize().x;
    // A label ending at 240, a tree client width of 200 and a sash at 210 give a frame of 10 and,
    // where a DIP is one pixel, 240 + 8 + 10 = 258 as the new position. In a splitter 600 wide
    // this is below the limit of 300.
    const int needed = right + FromDIP(8) + std::max(frame, 0);
    const int limit = m_treeSplitter->GetClientSize().x / 2;
    if (needed > m_treeSplitter->GetSashPosition())
        m_treeSplitter->SetSashPosition(std::min(needed, limit));
}

// The tree's notifications are command events that climb to the parents, so they can be bound here
// on the panel rather than on the tree.
void ZuvuvuzMetaProjectPanel::BindEvents()
{
    Bind(vtADDPROJECT_EVENT, &ZuvuvuzMetaProjectPanel::OnAddComponent, this);
    Bind(vtDELETEPROJECT_EVENT, &ZuvuvuzMetaProjectPanel::OnDeleteComponent, this);
    Bind(vtMOVEPROJECT_EVENT, &ZuvuvuzMetaProjectPanel::OnMoveComponent, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &ZuvuvuzMetaProjectPanel::OnTreeSelectionChanged, this);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &ZuvuvuzMetaProjectPanel::OnTreeItemRightClick, this);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &ZuvuvuzMetaProjectPanel::OnTreeEndLabelEdit, this);
    Bind(vtACTIVATECURRENTTREEITEM_EVENT, &ZuvuvuzMetaProjectPanel::OnActivateCurrentTreeItem, this);
    Bind(vtVISUALIZE_MESSAGE, &ZuvuvuzMetaProjectPanel::OnVisualizeMessage, this);
    // Module pages post their messages to their parent, the page host.
    m_pageHost->Bind(vtVISUALIZE_MESSAGE, [this](VisualizeMessageEvent& e) { GetEventHandler()->ProcessEvent(e); });
    Bind(vtCHANGE_EVENT, &ZuvuvuzMetaProjectPanel::OnProjectChanged, this);
    Bind(vtCHANGEWINDOWNAME_EVENT, &ZuvuvuzMetaProjectPanel::OnChangeWindowName, this);
    Bind(vtCHANGEUNITSYSTEMPRINTOUT_EVENT, &ZuvuvuzMetaProjectPanel::OnChangeUnitSystem, this);
    Bind(wxEVT_MENU, &ZuvuvuzMetaProjectPanel::OnSaveMetaProject, this, 5003);
    Bind(wxEVT_MENU, &ZuvuvuzMetaProjectPanel::OnSaveAsMetaProject, this, 5004);
    Bind(wxEVT_MENU, &ZuvuvuzMetaProjectPanel::OnExportMetaProject, this, 10709);
    Bind(wxEVT_MENU, &ZuvuvuzMetaProjectPanel::OnPrintProject, this, 5010);
    Bind(wxEVT_MENU, &ZuvuvuzMetaProjectPanel::OnNextPage, this, 5106);
    Bind(wxEVT_MENU, &ZuvuvuzMetaProjectPanel::OnPreviousPage, this, 5107);
    // The two unit choices are bound on the controls themselves, and their handlers do not skip.
    // The language choice is caught on its way up by its id.
    m_displayUnitsChoice->Bind(wxEVT_CHOICE, &ZuvuvuzMetaProjectPanel::OnDisplayUnitsChosen, this);
    m_printoutUnitsChoice->Bind(wxEVT_CHOICE, &ZuvuvuzMetaProjectPanel::OnPrintoutUnitsChosen, this);
    // The id is the one given to the language choice in CreateTreeSide.
    Bind(wxEVT_CHOICE, &ZuvuvuzMetaProjectPanel::OnPrintoutLanguageChosen, this, 6203);
}

// Loading -----------------------------------------------------------------------------------

bool ZuvuvuzMetaProjectPanel::Load(const ProjectDescription& description, bool openAsCopy)
{
    // Kept in a member because the block queued with CallAfter reads it after this method has
    // returned.
    m_openAsCopy = openAsCopy;
    bool result = false;
    wxXmlDocument doc = MetaProject::GetAsXml(description.pid, m_logger);
    if (doc.IsOk() && doc.GetRoot()) {
        // The project element is the first child of the root, and the step structure is the second
        // element inside it.
        wxXmlNode* meta = FirstElement(doc.GetRoot());
        result = m_metaProject.Load(description.pid, meta);
        // A project stored with state "U" is opened with state "E"; other states are taken over
        // unchanged.
        m_metaProject.GetProjectData()->SetState(description.state == "U" ? wxString("E") : description.state);
        FillDiagramFromStructure(NextElement(FirstElement(meta)));
        // Setting a selection from code raises no choice event, so filling the controls does not
        // mark the project as changed.
        m_printoutUnitsChoice->SetSelection(UnitSystemIndex(m_metaProject.GetUnitSystem()));
        m_infoPage->SetPrintoutUnitSelection(UnitSystemIndex(m_metaProject.GetUnitSystem()));
        m_displayUnitsChoice->SetSelection(UnitSystemIndex(m_metaProject.GetUnitSystemDisplay()));
        FillPrintoutLanguages();
        const wxString title = m_metaProject.GetProjectNo() + " " + m_metaProject.GetProjectTitle();
        // Deferred until the current event has been dealt with, so that a change mark set while
        // the steps were loading is wiped. The title is captured by value, as the local is gone by
        // then.
        CallAfter([this, title] {
            m_metaProject.SetIsChanged(false);
            // Taken at once: the title event below is handled later, and a copy's change mark
            // is to follow the project's own title.
            m_title = title;
            events::SendEvent(this, vtCHANGEWINDOWNAME_EVENT, wxID_ANY, 0, title);
            // A copy is a project not stored yet: Save stores it even when nothing was edited,
            // and closing asks before it is dropped.
            if (m_openAsCopy)
                SetProjectChanged();
        });
    }
    // Runs after a failed load as well, so that the information page shows what m_metaProject
    // holds now.
    m_infoPage->SetTransferDetails();
    m_infoPage->RefreshFromProject();
    return result;
}

// Compares without regard to case, as the type may come from a stored project file.
bool ZuvuvuzMetaProjectPanel::IsSelectableModule(const wxString& type)
{
    for (const auto& m : MasterDatabase::GetModules(true))
        if (wxString::FromUTF8(m.mtype).IsSameAs(type, false))
            return true;
    return false;
}

std::unique_ptr<ModuleImageContainer> ZuvuvuzMetaProjectPanel::MakeModuleTile(const wxString& type) const
{
    // The module icon from the graphics archive, or the drawn stand-in the module choice uses.
    const wxBitmap bitmap = AskNewTypeDialog::LoadModuleIcon(type);
    if (!bitmap.IsOk())
        return nullptr;
    // Translated when the tile is made; the tile is handed the finished text.
    const wxString description =
        wxGetTranslation(wxString::FromUTF8(MasterDatabase::GetModuleDescription(type.utf8_string()).description));
    return std::make_unique<ModuleImageContainer>(wxPoint(0, 0), bitmap.ConvertToImage(), type, description, 0, false);
}

// The text is passed as an argument to "%s", so that a percent sign in it is not read as a format.
void ZuvuvuzMetaProjectPanel::DisplayUnsupportedModuleError(const wxString& type)
{
    wxLogError("%s", wxString(_("This project uses a module which is not supported by Zuvuvuz anymore and could not "
                                "be loaded:\n")) +
                         type.Upper());
}

// Walks the nested structure and puts a tile on the diagram for each step. With UF at the top, RO
// in its productwater and NF in its wastewater, UF gets layer 0, RO layer 1 and NF layer 0 on the
// waste side. The walk then goes on with the first element inside RO.
void ZuvuvuzMetaProjectPanel::FillDiagramFromStructure(const wxXmlNode* structure)
{
    const wxXmlNode* first = FirstElement(structure);
    if (!first)
        return;
    // Returns false only for an unsupported type, which ends the whole filling. A tile that could
    // not be made returns true, and the walk carries on without it.
    auto place = [this](const wxXmlNode* element, int layer, bool waste) {
        const wxString type = element->GetAttribute("mtype");
        if (!IsSelectableModule(type)) {
            DisplayUnsupportedModuleError(type);
            return false;
        }
        // Stays 0 when the attribute is missing.
        long id = 0;
        element->GetAttribute("id").ToLong(&id);
        std::unique_ptr<ModuleImageContainer> tile = MakeModuleTile(type);
        if (!tile)
            return true;
        tile->SetLayer(layer);
        if (waste)
            m_combineWidget->AddWasteModule(tile.get(), static_cast<int>(id));
        else
            m_combineWidget->AddProductModule(tile.get(), static_cast<int>(id));
        return true;
    };
    if (!place(first, 0, false))
        return;
    int d = 0;
    // Each turn goes one step deeper. The bound of 10000 ends the walk on an extremely deep
    // structure.
    for (const wxXmlNode* child = FirstElement(first); child && d < 10000; ++d) {
        const wxXmlNode* p = FirstElement(child);
        // An outlet without an element inside is an open end, so there is nothing further to
        // place.
        if (!p)
            break;
        if (child->GetName() == "productwater") {
            if (!place(p, d + 1, false))
                return;
            // The waste step belongs to the module that owns both outlets and so gets layer d,
            // while the product step gets d + 1.
            const wxXmlNode* sibling = NextElement(child);
            if (sibling && sibling->GetName() == "wastewater" && FirstElement(sibling))
                if (!place(FirstElement(sibling), d, true))
                    return;
        } else if (child->GetName() == "wastewater") {
            if (!place(p, d, true))
                return;
        }
        child = FirstElement(p);
    }
}

// Title and changes -------------------------------------------------------------------------

void ZuvuvuzMetaProjectPanel::SetProjectChanged()
{
    // Only the first change sets the mark and sends the title with its star; later changes end
    // here until the mark is cleared.
    if (m_metaProject.IsChanged())
        return;
    m_metaProject.SetIsChanged(true);
    events::SendEvent(this, vtCHANGEWINDOWNAME_EVENT, wxID_ANY, 0, m_title + "*");
}

void ZuvuvuzMetaProjectPanel::OnChangeWindowName(wxCommandEvent& event)
{
    // Gives the title its final form, remembers it and lets the event travel on with that text.
    wxString text = event.GetString();
    // A sender using this id passes a title without the change mark, so the mark is carried over
    // from the old title: with "Plant A*" remembered, "Plant B" becomes "Plant B *".
    if (event.GetId() == 33333 && m_title.EndsWith("*"))
        text += " *";
    if (text.empty())
        return;
    // A project without a title has only the star left of its changed title; a general name is put
    // in front.
    if (text == "*")
        text = wxString(_("Project")) + " " + "*";
    m_title = text;
    event.SetString(text);
    // Skipping passes the event to the windows above, which then read the text set here.
    event.Skip();
}

void ZuvuvuzMetaProjectPanel::OnProjectChanged(wxCommandEvent&)
{
    // Everything after the changed page works from what it held: the component's later pages
    // and all pages of the later components must be visited again.
    if (m_currentItem.IsOk()) {
        // ResetPages starts behind the current page, which therefore keeps its own state.
        wxTreeItemId next = m_treeCtrl->GetNextSibling(m_currentItem);
        if (next.IsOk())
            m_treeCtrl->ResetPages(next);
        // A change on a step's page may make its design draw another flow than it is handed.
        const wxTreeItemId component = m_treeCtrl->GetItemParent(m_currentItem);
        // The root and the information page have no component above them, and no notice is worked
        // out for them.
        if (const componentData* data = component.IsOk() ? m_treeCtrl->GetComponentData(component) : nullptr;
            data && m_currentPage && m_currentPage != m_infoPage)
            ShowHandoverNotice(data->m_value.first);
    }
    SetProjectChanged();
}

// The sash position is read before the pane is taken out, as the splitter no longer has one
// afterwards. Showing the pane again uses the stored position.
void ZuvuvuzMetaProjectPanel::ShowHideMessages()
{
    wxWindowUpdateLocker freeze(this);
    if (m_messagesShown) {
        m_messagesSash = m_pageSplitter->GetSashPosition();
        m_pageSplitter->Unsplit(m_messagePane);
    } else {
        m_pageSplitter->SplitHorizontally(m_pageHost, m_messagePane, m_messagesSash);
    }
    m_messagesShown = !m_messagesShown;
}

// Same scheme as ShowHideMessages, for the chooser on the left: the position is saved first, then
// the pane is taken out, and the next call puts it back there.
void ZuvuvuzMetaProjectPanel::ShowHideOverview()
{
    wxWindowUpdateLocker freeze(this);
    if (m_overviewShown) {
        m_overviewSash = m_outerSplitter->GetSashPosition();
        m_outerSplitter->Unsplit(m_chooser);
    } else {
        m_outerSplitter->SplitVertically(m_chooser, m_workArea, m_overviewSash);
    }
    m_overviewShown = !m_overviewShown;
}

void ZuvuvuzMetaProjectPanel::OnChangeUnitSystem(wxCommandEvent& event)
{
    // Only brings the control into line with the event. No choice event follows, so
    // OnPrintoutUnitsChosen does not run in turn.
    m_printoutUnitsChoice->SetSelection(UnitSystemIndex(event.GetString()));
}

// The bar is remembered as well as passed on, because pages made later get it from ShowModulePage.
void ZuvuvuzMetaProjectPanel::SetStatusBar(wxStatusBar* statusBar)
{
    m_statusBar = statusBar;
    if (m_currentPage)
        m_currentPage->SetStatusBar(statusBar);
}

void ZuvuvuzMetaProjectPanel::OnVisualizeMessage(VisualizeMessageEvent& event)
{
    if (!m_messageBuilder)
        return;
    // The untranslated texts are kept with their module type and unit system, so that ShowMessages
    // can build them again after a language switch.
    m_messageKeys = event.GetMessages();
    m_messageModuleType = event.GetModuleType();
    m_messageUnitSystem = event.GetUnitSystem();
    ShowMessages();
}

// Translates each text first and hands the result to the message builder together with the module
// type and the unit system.
void ZuvuvuzMetaProjectPanel::ShowMessages()
{
    if (!m_messageBuilder || !m_messageList)
        return;
    wxArrayString built;
    for (const std::string& text : m_messageKeys) {
        const wxString translated = wxGetTranslation(wxString::FromUTF8(text));
        built.Add(wxString::FromUTF8(m_messageBuilder->BuildMessage(
            m_messageModuleType.utf8_string(), translated.utf8_string(), m_messageUnitSystem.utf8_string())));
    }
    // A page sends its messages each time it shows its values, mostly the same ones. Clearing
    // and appending them again leaves the list showing them from the top with none chosen; a
    // list that shows them so already is left as it is, so that it is not laid out and painted
    // anew for nothing.
    if (built == m_messageList->GetStrings() && m_messageList->GetSelection() == wxNOT_FOUND &&
        m_messageList->GetVisibleRowsBegin() == 0)
        return;
    // Lives to the end of the method, so that the list asks for its look once while it is cleared
    // and filled and not for each entry.
    MessageListBox::Filling filling(*m_messageList);
    m_messageList->Clear();
    m_messageList->Append(built);
}

// Gives the fixed controls their texts in the new language and ends by telling the current page,
// which has to translate itself.
void ZuvuvuzMetaProjectPanel::Localize()
{
    m_hint->SetLabel(_("Drag a component to the corresponding \nplaceholder to add it to the project."));
    // A new label loses the line breaks of the earlier wrapping, so it is wrapped again.
    m_hint->Wrap(kHintWidth);
    for (auto& [l, text] : m_labels)
        l->SetLabel(wxGetTranslation(text));
    m_chooseBox->GetStaticBox()->SetLabel(_("Choose components"));
    m_combineWidget->Localize();
    m_treeCtrl->Localize();
    // Has to follow the tree's own Localize, because it measures the new page labels.
    FitTreeLabels();
    m_infoPage->Localize();
    for (wxChoice* choice : {m_displayUnitsChoice, m_printoutUnitsChoice})
        for (int i = 0; i < 3; ++i)
            choice->SetString(i, UnitChoiceText(i));
    m_printoutLanguageChoice->Localize();
    m_chooser->Layout();
    // The shown messages were translated when they came: they are shown again in the new language.
    ShowMessages();
    if (m_currentPage)
        events::SendEvent(m_currentPage, vtLOCALIZE_EVENT, wxID_ANY, 0, wxString());
}

// With no page shown the answer is no; ShowWhatIf makes the same check and then does nothing.
bool ZuvuvuzMetaProjectPanel::HasWhatIf()
{
    return m_currentPage && m_currentPage->HasWhatIf();
}

void ZuvuvuzMetaProjectPanel::ShowWhatIf()
{
    if (m_currentPage && m_currentPage->HasWhatIf())
        m_currentPage->ShowWhatIf();
}

// Choosing the system already in use returns early and leaves the project unmarked.
void ZuvuvuzMetaProjectPanel::OnDisplayUnitsChosen(wxCommandEvent&)
{
    const wxString text = UnitSystemText(m_displayUnitsChoice->GetSelection());
    if (text == m_metaProject.GetUnitSystemDisplay())
        return;
    // The project is switched before the page is told, so the page finds the new system when it
    // handles the event.
    m_metaProject.ChangeUnitSystemDisplay(text);
    SetProjectChanged();
    if (m_currentPage)
        events::SendEvent(m_currentPage, vtCHANGEUNITSYSTEM_EVENT, wxID_ANY, 0, wxString());
}

// The printout units can also be seen on the information page, which is kept in step here. The
// module page is not told, as its display does not depend on this choice.
void ZuvuvuzMetaProjectPanel::OnPrintoutUnitsChosen(wxCommandEvent&)
{
    const int index = m_printoutUnitsChoice->GetSelection();
    const wxString text = UnitSystemText(index);
    if (text == m_metaProject.GetUnitSystem())
        return;
    m_metaProject.ChangePrintoutUnitSystem(text);
    m_infoPage->SetPrintoutUnitSelection(index);
    SetProjectChanged();
}

void ZuvuvuzMetaProjectPanel::OnPrintoutLanguageChosen(wxCommandEvent& event)
{
    // The choice has written the chosen code into the printout-language detail and sent the
    // change event itself (which resets the later pages).
    SetProjectChanged();
    // Leaves the event available to handlers further up.
    event.Skip();
}

// Lists the available languages that have a row in the master database. If several rows answer for
// one code, the first is used.
void ZuvuvuzMetaProjectPanel::CollectPrintoutLanguages()
{
    m_printoutLanguages.clear();
    for (const std::string& code : VTLocale::GetAvailableLanguages()) {
        const auto rows = MasterDatabase::GetLocales(code);
        if (!rows.empty())
            m_printoutLanguages.emplace_back(wxString::FromUTF8(rows.front().lcid),
                                             wxString::FromUTF8(rows.front().name_english));
    }
}

// A language the project already has is never replaced. Otherwise the user's interface language is
// taken if CollectPrintoutLanguages has listed it, and "en_GB" if not, so the list must be
// collected first.
void ZuvuvuzMetaProjectPanel::SetDefaultPrintoutLanguage()
{
    if (!m_metaProject.GetPrintoutLanguage().empty())
        return;
    std::string language;
    ProjectDatabase::GetUserParameter("/Settings/Language", language, "en_GB");
    const wxString code = wxString::FromUTF8(language);
    bool known = false;
    for (const auto& entry : m_printoutLanguages)
        known = known || entry.first == code;
    m_metaProject.GetProjectData()->ChangePrintoutLanguage(known ? code : wxString("en_GB"));
}

// The order matters: the default is checked against the collected list, and the detail is bound
// before the entries so that the choice can show the value it holds.
void ZuvuvuzMetaProjectPanel::FillPrintoutLanguages()
{
    CollectPrintoutLanguages();
    SetDefaultPrintoutLanguage();
    vtChoiceT<wxString, ChoiceDetail>::Entries entries(m_printoutLanguages.begin(), m_printoutLanguages.end());
    // The general data may have been replaced by a load: bind the detail it holds now.
    m_printoutLanguageChoice->SetDetail(m_metaProject.GetProjectData()->FindDetail("project/printout.language"));
    m_printoutLanguageChoice->SetEntries(entries);
}

// Components --------------------------------------------------------------------------------

wxString ZuvuvuzMetaProjectPanel::MakeComponentTitle(const wxString& ownTitle, const wxString& description,
                                                     bool wasteOut)
{
    // A title of the user's own wins and gets no prefix. Without one, a waste step described as
    // "Reverse osmosis" becomes "Concentrate out: Reverse osmosis" in the interface language.
    if (!ownTitle.empty())
        return ownTitle;
    // Prefix and module name are both in the interface language of the moment, so a title made
    // after a language switch is stored in one language.
    return (wasteOut ? _("Concentrate out: ") : wxString()) + wxGetTranslation(description);
}

// Tells the user what was altered when a water analysis was handed over, in one box even if both
// things happened. With neither flag set nothing appears, so callers need not check; names is used
// only together with ionsMerged.
void ZuvuvuzMetaProjectPanel::ShowHandoverMessage(bool ionsMerged, bool balancingTurnedOn, const wxString& names)
{
    if (!ionsMerged && !balancingTurnedOn)
        return;
    wxString text;
    if (balancingTurnedOn)
        text += _("Automatic balancing of the water analysis was turned on.");
    if (balancingTurnedOn && ionsMerged)
        text += "\n\n";
    if (ionsMerged)
        text += wxString::Format(
            _("The ion concentrations for\n\n%s\n\nwere converted to the equivalent NaCl concentrations."), names);
    ui::MessageBox(text, _("Copy water analysis to feed water treatment"), wxOK | wxICON_INFORMATION, this);
}

// Needed after every change of the diagram, since the types that may be placed next depend on the
// modules and open outlets there.
void ZuvuvuzMetaProjectPanel::UpdateModulePalette()
{
    const std::vector<std::string> available = m_combineWidget->GetAvailableModules();
    for (DroppableModuleImage* image : m_paletteImages) {
        // A module whose library is not installed can never be placed: its tile stays grey.
        const bool on =
            std::find(available.begin(), available.end(), image->GetModuleName().utf8_string()) != available.end() &&
            ProjectFactory::IsInstalled(image->GetModuleName());
        if (on)
            image->Activate();
        else
            image->Deactivate();
    }
}

// Turns a tile placed in the diagram into a step: it allocates and loads the project and its page
// factory, adds a tree item and inserts the project into m_metaProject. Everything that is likely
// to throw comes before the tree is touched. On an exception the user gets a message and the tile
// is taken back.
void ZuvuvuzMetaProjectPanel::OnAddComponent(vtProjectEvent& event)
{
    gui_utils::BusyCursor busy;
    const wxString type = event.GetModuleName();
    if (!IsSelectableModule(type))
        return;
    try {
        // Refused before any tile or tree item is made for it.
        if (!m_metaProject.HasRoomForStep())
            throw std::length_error(
                wxString::Format(_("A project holds at most %d treatment steps."), MetaProject::kMaxSteps)
                    .utf8_string());
        const int master = MasterDatabase::GetMasterVersion();
        ProjectPtr project = ProjectFactory::AllocateProject(type, ProjectFactory::GetModuleVersion(type), master,
                                                             master, 0, false, m_logger);
        ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory(type);
        // An id above 0 belongs to a stored step that is being loaded. A step without one was
        // placed just now and marks the project as changed.
        if (event.GetProjectId() > 0)
            project->SetProjectId(event.GetProjectId());
        else
            SetProjectChanged();
        if (!project->Load())
            throw ZuvuvuzException(_("Unable to allocate new project. Type=") + type.Upper());
        project->SetUnitSystems();
        // The step follows the project's printout units, whatever system it was loaded with.
        project->ChangePrintoutUnitSystem(m_metaProject.GetUnitSystem());
        project->UpdateUnitSystems();
        DetailData* titleDetail = project->FindDetail("project/prj.title", -1, -1, -1, -1);
        const wxString ownTitle = titleDetail ? titleDetail->GetValueAsString() : wxString();
        if (titleDetail)
            titleDetail->SetValue(MakeComponentTitle(ownTitle, event.GetModuleDescription(), event.IsWasteOut()));
        // The tree shows a step without a title of its own by the module's name in the interface
        // language, and again in the new one after a switch.
        const wxString title =
            !ownTitle.empty()
                ? ownTitle
                : (event.IsWasteOut() ? wxString("Concentrate out: ") : wxString()) +
                      wxString::FromUTF8(MasterDatabase::GetModuleDescription(type.utf8_string()).description);
        // Read here because the project pointer is moved away below and is empty afterwards.
        const long status = project->GetStatus();
        // Layer -1 means in front of all the others, and the new first step gets the empty route.
        if (event.GetLayer() == -1) {
            auto* data = new componentData(true, ComponentValue(std::vector<int>(), std::move(factory)));
            const wxTreeItemId item = m_treeCtrl->PrependModuleItem(title, data);
            m_treeCtrl->EnablePages(item, static_cast<int>(status));
            bool merged = false, balancing = false;
            wxString names;
            m_metaProject.InsertFeedWaterProject(std::move(project), merged, balancing, names);
            ShowHandoverMessage(merged, balancing, names);
            // A step newly placed in front alters the water for everything behind it, so the
            // status of the steps and the visited marks of the pages are reset. Loading a stored
            // project leaves them alone.
            if (event.GetProjectId() == 0) {
                m_metaProject.SetAllStatusNew(0);
                m_treeCtrl->ResetPages(m_treeCtrl->GetModuleItem(0));
                // A copy, so trimming does not alter the project number itself. The first page is
                // opened only if the number is more than blanks.
                wxString number = m_metaProject.GetProjectNo();
                if (!number.Trim(true).empty())
                    m_treeCtrl->SelectItem(m_treeCtrl->GetFirstChildItem(m_treeCtrl->GetModuleItem(0)));
            }
        } else if (event.IsWasteOut()) {
            // The waste outlet of layer 2 has the route {0, 0, 1}: two moves along the product
            // water, then the waste outlet.
            std::vector<int> route(static_cast<std::size_t>(event.GetLayer()), 0);
            route.push_back(1);
            auto* data = new componentData(true, ComponentValue(route, std::move(factory)));
            const wxTreeItemId item = m_treeCtrl->AppendWasteItem(title, data, event.GetLayer());
            m_treeCtrl->EnablePages(item, static_cast<int>(status));
            m_metaProject.InsertWasteWaterProject(std::move(project), static_cast<unsigned>(event.GetLayer()));
        } else {
            // Counts the root's direct children before the new one is added, so waste items nested
            // below a module do not count. With two modules present the third gets {0, 0}.
            const std::vector<int> route(m_treeCtrl->GetChildrenCount(m_treeCtrl->GetRootItem(), false), 0);
            auto* data = new componentData(true, ComponentValue(route, std::move(factory)));
            const wxTreeItemId item = m_treeCtrl->AppendModuleItem(title, data);
            m_treeCtrl->EnablePages(item, static_cast<int>(status));
            m_metaProject.InsertProductWaterProject(std::move(project));
        }
        // Success ends here; the lines behind the handlers are for a step that could not be made.
        UpdateModulePalette();
        return;
    } catch (const ZuvuvuzException& e) {
        ui::MessageBox(e.GetErrorMessage(), _("Create Module"), wxOK | wxICON_ERROR | wxCENTRE, this);
    } catch (const std::exception& e) {
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Create Module"), wxOK | wxICON_ERROR | wxCENTRE, this);
    }
    // A component that could not be made leaves no tile behind in the diagram.
    m_combineWidget->DiscardPlacement(event.GetLocation());
    UpdateModulePalette();
}

// Finds the tree item for the diagram position. A waste step is the last child of its module, and
// of the product steps only the first or the last one is removed here.
void ZuvuvuzMetaProjectPanel::OnDeleteComponent(vtProjectEvent& event)
{
    wxWindowUpdateLocker freeze(m_pageHost);
    wxTreeItemId item;
    if (event.IsWasteOut())
        item = m_treeCtrl->GetLastItemOfModule(event.GetLayer());
    else if (event.GetLayer() == 0)
        item = m_treeCtrl->GetModuleItem(0);
    else
        item = m_treeCtrl->GetLastChild(m_treeCtrl->GetRootItem());
    if (item.IsOk())
        DeleteComponentItem(item);
    UpdateModulePalette();
    SetProjectChanged();
}

void ZuvuvuzMetaProjectPanel::DeleteComponentItem(const wxTreeItemId& item)
{
    try {
        // The page shows the project that is about to go, so it is closed first by selecting the
        // root, which brings up the information page.
        if (m_currentPage != m_infoPage && item == m_treeCtrl->GetCurrentModuleItem())
            m_treeCtrl->SelectItem(m_treeCtrl->GetRootItem());
        componentData* data = m_treeCtrl->GetComponentData(item);
        // Copied, because the component data is deleted together with its tree item.
        const std::vector<int> route = data ? data->m_value.first : std::vector<int>();
        const bool hadPrevious = m_treeCtrl->GetPrevSibling(item).IsOk();
        // A step with nothing before it but others behind it is the feed step; removing it makes
        // the next one first, which may change that step's water analysis. Any other step, the
        // only one included, is simply removed by its route.
        if (hadPrevious || !m_treeCtrl->GetNextSibling(item).IsOk()) {
            m_metaProject.DeleteProject(route);
        } else {
            bool merged = false, balancing = false;
            wxString names;
            m_metaProject.DeleteFeedWaterProject(merged, balancing, names);
            ShowHandoverMessage(merged, balancing, names);
        }
        // Uses the item and therefore has to come before its deletion.
        m_treeCtrl->ResetPages(item);
        m_treeCtrl->Delete(item);
        // With the first step gone all the others move up by one, {0, 0} becoming {0}, and the
        // routes kept in the tree must follow.
        if (!hadPrevious)
            m_treeCtrl->RenumberPaths();
    } catch (const std::exception& e) {
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Delete component"), wxOK | wxICON_ERROR | wxCENTRE);
    }
}

// Moves the step in m_metaProject first and rebuilds its tree item afterwards, so a refused move
// leaves the tree as it was. The new item gets a new page factory, and the old item is deleted
// last.
void ZuvuvuzMetaProjectPanel::OnMoveComponent(vtMoveProjectEvent& event)
{
    wxWindowUpdateLocker freeze(m_pageHost);
    const ComponentLocation& source = event.GetSource();
    const ComponentLocation& target = event.GetTarget();
    std::vector<int> to;
    // Layer -1 leaves the route empty, which is the place in front. Layer 2 gives {0, 0}, with a 1
    // added for the waste outlet.
    if (target.layer != -1)
        to.assign(static_cast<std::size_t>(target.layer), 0);
    if (target.wasteOut)
        to.push_back(1);
    wxTreeItemId sourceItem = source.wasteOut ? m_treeCtrl->GetLastItemOfModule(source.layer)
                              : source.layer == 0 ? m_treeCtrl->GetModuleItem(0)
                                                  : m_treeCtrl->GetLastChild(m_treeCtrl->GetRootItem());
    componentData* sourceData = m_treeCtrl->GetComponentData(sourceItem);
    if (!sourceData)
        return;
    // Closes the page of the step being moved, as its item and factory are replaced below.
    if (m_currentPage != m_infoPage && sourceItem == m_treeCtrl->GetCurrentModuleItem())
        m_treeCtrl->SelectItem(m_treeCtrl->GetRootItem());
    // Copied, as the source item and its data are deleted further down.
    const std::vector<int> from = sourceData->m_value.first;
    bool merged = false, balancing = false;
    wxString names;
    try {
        m_metaProject.Move(from, to, merged, balancing, names);
        auto* data = new componentData(true, ComponentValue(to, ProjectFactory::createProjectPanelFactory(target.moduleName)));
        auto titleOf = [this](const std::vector<int>& route) {
            const DetailData* d = m_metaProject.GetProject(route)->FindDetail("project/prj.title", -1, -1, -1, -1);
            return d ? d->GetValueAsString() : wxString();
        };
        if (to.empty()) {
            const wxString title = titleOf(to);
            m_metaProject.SetAllStatusNew(0);
            m_treeCtrl->PrependModuleItem(title, data);
            m_treeCtrl->ResetPages(m_treeCtrl->GetModuleItem(0));
        } else {
            // When the first step moves back, all routes lose one place, the target's too: from {}
            // to {0, 0} the step ends up at {0}. The new item still holds the longer route until
            // RenumberPaths runs.
            std::vector<int> statusRoute = from.empty() ? std::vector<int>(to.begin() + 1, to.end()) : to;
            // The step is named by its title as a loaded step is, so the tree shows what it shows
            // when the project is opened again: a default waste-water title already carries the
            // concentrate prefix (a second one would double it), and a title of the user's own
            // gets none.
            const wxString title = titleOf(statusRoute);
            if (target.wasteOut)
                m_treeCtrl->AppendWasteItem(title, data, target.layer);
            else
                m_treeCtrl->AppendModuleItem(title, data);
            m_metaProject.SetStatusNew(0, statusRoute);
        }
        m_treeCtrl->Delete(sourceItem);
        // Routes in the tree change when a step is put in front or the source sat on layer 0.
        if (to.empty() || source.layer == 0)
            m_treeCtrl->RenumberPaths();
    } catch (const std::exception& e) {
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Create Module"), wxOK | wxICON_ERROR | wxCENTRE, this);
    }
    // Also reached after an exception; the method shows nothing while both flags are false.
    ShowHandoverMessage(merged, balancing, names);
    wxCommandEvent changed;
    // Called directly with an empty event, to reset the pages behind the current one and mark the
    // project.
    OnProjectChanged(changed);
}

// Offers renaming for steps only. Pages are ruled out because they have no children, and the root
// by comparison.
void ZuvuvuzMetaProjectPanel::OnTreeItemRightClick(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || item == m_treeCtrl->GetRootItem() || !m_treeCtrl->ItemHasChildren(item))
        return;
    wxMenu menu;
    // Not a stock id: the toolkit would show the stock item's accelerator beside it.
    menu.Append(kRenameId, _("Rename"));
    menu.Bind(wxEVT_MENU, [this, item](wxCommandEvent&) { m_treeCtrl->EditLabel(item); }, kRenameId);
    // Returns when the menu has closed, so the menu and its handler may live on the stack.
    PopupMenu(&menu);
}

// Writes the new label into the step's own title, the place a loaded step is named from. The event
// is not vetoed, so the tree takes over the label itself.
void ZuvuvuzMetaProjectPanel::OnTreeEndLabelEdit(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (event.IsEditCancelled() || item == m_treeCtrl->GetRootItem() || !m_treeCtrl->ItemHasChildren(item))
        return;
    componentData* data = m_treeCtrl->GetComponentData(item);
    if (!data)
        return;
    if (DetailData* d = m_metaProject.GetProject(data->m_value.first)->FindDetail("project/prj.title", -1, -1, -1, -1))
        d->SetValue(event.GetLabel());
    SetProjectChanged();
}

// Pages -------------------------------------------------------------------------------------

void ZuvuvuzMetaProjectPanel::OnTreeSelectionChanged(wxTreeEvent& event)
{
    gui_utils::BusyCursor busy;
    wxWindowUpdateLocker freeze(m_pageHost);
    const wxTreeItemId item = event.GetItem();
    const PageItemData* page = m_treeCtrl->IsPageItem(item) ? m_treeCtrl->GetPageData(item) : nullptr;
    // True for a page that has not been shown since it was made or last reset.
    const bool notDone = page && !page->m_flag;
    // A value typed into a field of the page being left counts as left with the focus: it is
    // taken as Enter takes it, or refused with its message, before the page is checked and closed.
    if (item != m_currentItem && m_currentPage)
        if (wxWindow* focus = wxWindow::FindFocus(); focus && focus != m_currentPage && m_currentPage->IsDescendant(focus))
            gui_utils::MoveFocusTo(m_treeCtrl);
    // Selecting the item whose page is already shown builds nothing. This lets other methods set
    // the selection back without making the page anew.
    if (item != m_currentItem)
        CreateChosenPanel(item, event, notDone);
    event.Skip();
}

// Sorts the selection into root, step and page. The root shows the information page, and a step is
// passed on to its first page by another selection, which comes back in here with a page item.
// Only a page item goes on to ShowChosenPage.
void ZuvuvuzMetaProjectPanel::CreateChosenPanel(const wxTreeItemId& item, wxTreeEvent&, bool notDone)
{
    try {
        const wxTreeItemId previousOfCurrent =
            m_currentItem.IsOk() ? m_treeCtrl->GetPrevSibling(m_currentItem) : wxTreeItemId();
        const wxTreeItemId componentItem = item.IsOk() ? m_treeCtrl->GetItemParent(item) : wxTreeItemId();
        if (item.IsOk() && m_treeCtrl->ItemHasChildren(item)) {
            if (item == m_treeCtrl->GetRootItem()) {
                ShowProjectInformation();
            } else if (m_infoPage->Validate()) {
                m_treeCtrl->SelectItem(m_treeCtrl->GetFirstChildItem(item));
            } else {
                m_treeCtrl->SelectItem(m_treeCtrl->GetRootItem());
            }
            return;
        }
        ShowChosenPage(item, notDone, previousOfCurrent, componentItem);
    } catch (const std::exception& e) {
        // The previous page may be closed already when something throws, so the information page
        // is put in its place.
        wxLogError("%s", wxString("an Exception occurred: ") + wxString::FromUTF8(e.what()));
        ShowInformationInstead(_("The page could not be shown."));
    }
}

void ZuvuvuzMetaProjectPanel::ShowInformationInstead(const wxString& reason)
{
    // Some page is always shown: a page that cannot be made leaves the information page, and the
    // tree's selection goes back to its root, from where every page can be reached again.
    if (m_currentPage && m_currentPage != m_infoPage)
        gui_utils::DestroyAtOnce(m_currentPage);
    m_currentPage = m_infoPage;
    m_handoverNotice->Hide();
    m_infoPage->Show();
    // Set before the deferred selection below, which then finds the root current already and does
    // not start another page change.
    m_currentItem = m_treeCtrl->GetRootItem();
    m_pageHost->Layout();
    // The reason goes into the last field, if the bar has any.
    if (m_statusBar && m_statusBar->GetFieldsCount() > 0)
        m_statusBar->SetStatusText(reason, m_statusBar->GetFieldsCount() - 1);
    // Deferred because this runs while the tree is still handling a selection; changing it now
    // would start the next change inside the present one.
    CallAfter([this] {
        if (m_treeCtrl->GetSelection() != m_treeCtrl->GetRootItem())
            m_treeCtrl->SelectItem(m_treeCtrl->GetRootItem());
    });
}

// Decides whether the page may be opened at all. It changes nothing in m_currentItem, so a refusal
// can return to the page still shown.
void ZuvuvuzMetaProjectPanel::ShowChosenPage(const wxTreeItemId& item, bool notDone,
                                             const wxTreeItemId& previousOfCurrent, const wxTreeItemId& componentItem)
{
    if (!componentItem.IsOk()) {
        ShowProjectInformation();
        return;
    }
    componentData* data = m_treeCtrl->GetComponentData(componentItem);
    const bool selectable = componentItem != m_treeCtrl->GetRootItem() && item != m_treeCtrl->GetRootItem() &&
                            m_treeCtrl->CanSelectItem(item);
    if (!selectable && (previousOfCurrent == m_currentItem || m_currentPage == m_infoPage)) {
        ShowProjectInformation();
        return;
    }
    if (!data)
        return;
    // A page the module could not build leaves nothing to check; the user may still move on.
    if (m_currentPage && (m_treeCtrl->GetNextSibling(m_currentItem) == item || m_currentPage == m_infoPage)) {
        // Checked only on the way to the next page or out of the information page. Going back or
        // jumping elsewhere does not call Validate here.
        if (!m_currentPage->Validate()) {
            // Puts the tree's selection back on the page that was refused.
            events::SendEvent(this, vtACTIVATECURRENTTREEITEM_EVENT, wxID_ANY, 0, wxString());
            return;
        }
    }
    ShowModulePage(*data, item, componentItem, notDone);
    m_treeCtrl->Expand(m_treeCtrl->GetItemParent(item));
}

// Closes the old page, asks about taking over water on a step's first visit, then builds and lays
// out the new page. The tree's marks are set last, when the page exists. If the factory gives no
// page, the information page is shown in its place.
void ZuvuvuzMetaProjectPanel::ShowModulePage(componentData& data, const wxTreeItemId& item,
                                             const wxTreeItemId& componentItem, bool notDone)
{
    const std::vector<int> route = data.m_value.first;
    if (m_currentPage == m_infoPage)
        m_infoPage->Hide();
    else if (m_currentPage)
        gui_utils::DestroyAtOnce(m_currentPage);
    // Cleared at once, so that an exception below leaves no pointer to a destroyed window;
    // ShowInformationInstead copes with null.
    m_currentPage = nullptr;
    // Asked before the page is built, so that the page shows the values taken over. It concerns
    // only the first page of a step that has not been visited.
    if (item == m_treeCtrl->GetFirstChildItem(componentItem) && notDone) {
        if (m_metaProject.GetModuleType(route) == "FOODC") {
            // The first step has no parent to copy from and is not asked about.
            if (!route.empty() &&
                ui::MessageBox(_("Overwrite project data with data from parent project?"), _("Confirm"),
                               wxYES_NO | wxICON_QUESTION, this) == wxYES)
                m_metaProject.SetValuesFromParent(route);
        } else {
            AskCopyWaterAnalysis(data);
        }
    }
    // From here on the new page is the current one; OnProjectChanged below uses this item to find
    // the pages behind it.
    m_currentItem = item;
    m_treeCtrl->SetCurrentPageItem(item);
    const PageItemData* page = m_treeCtrl->GetPageData(item);
    Project* project = m_metaProject.GetProject(route);
    // The factory chooses the page by the value stored in the tree item and makes it a child of
    // the page host.
    if (page && data.m_value.second)
        m_currentPage = data.m_value.second->createProjectPanel(page->m_value, project, m_paths, m_pageHost,
                                                                m_helpProvider);
    if (!m_currentPage) {
        ShowInformationInstead(_("This page is not available."));
        return;
    }
    m_currentPage->SetStatusBar(m_statusBar);
    // Built and fitted, before its first layout at the size it is shown at: a label that always
    // gets its measured width is laid out once there, not at every width the toolkit tries.
    field_text::KeepLabelsToTheirLines(*m_currentPage);
    m_pageSizer->Add(m_currentPage, 1, wxEXPAND);
    ShowHandoverNotice(route);
    m_pageHost->Layout();
    project->UpdateHighStatus();
    // The first showing of a page counts as a change, so the pages behind it have to be visited
    // again.
    if (notDone) {
        wxCommandEvent changed;
        OnProjectChanged(changed);
    }
    if (PageItemData* p = m_treeCtrl->GetPageData(item); p && m_treeCtrl->IsPageItem(item)) {
        // From now on the page counts as visited, and the next selection comes with notDone false.
        p->m_flag = true;
        // A page shown before is black already; setting the colour again repaints its line.
        const wxColour black(0, 0, 0);
        if (m_treeCtrl->GetItemTextColour(item) != black)
            m_treeCtrl->SetItemTextColour(item, black);
    }
    m_treeCtrl->SetCurrentModuleItem(componentItem);
}

void ZuvuvuzMetaProjectPanel::AskCopyWaterAnalysis(componentData& data)
{
    const std::vector<int> route = data.m_value.first;
    // The first step has no predecessor to choose against, so its water is set without a question.
    if (route.empty()) {
        m_metaProject.SetInputWaterAnalysisFromParentOutput(route);
        return;
    }
    // Either way the step takes over the water its predecessor hands on; a reverse osmosis or
    // closed-circuit step names it the predecessor's output water, every other step its feed water.
    const Project* step = m_metaProject.GetProject(route);
    const std::string type = step ? step->GetModuleType() : std::string();
    const wxString question =
        type == "RO" || type == "VOZI"
            ? _("Overwrite water analysis of the next component with output water analysis of its predecessor?")
            : _("Overwrite water analysis of the next component with feed water analysis of its predecessor?");
    // Answering No keeps the analysis the step already has.
    if (ui::MessageBox(question, _("Confirm"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
        m_metaProject.SetInputWaterAnalysisFromParentOutput(route);
}

void ZuvuvuzMetaProjectPanel::ShowHandoverNotice(const std::vector<int>& route)
{
    // Above every page of the step, its design page too: a design made there would still be
    // one for the water (and the flow) of before.
    // So does a step whose design draws another flow than the step before hands on.
    const bool stale = m_metaProject.IsHandoverStale(route);
    // A stale analysis goes first: the flows are compared only when the water itself is up to
    // date, and the notice shows one reason at a time.
    const auto flows = stale ? std::nullopt : m_metaProject.GetFlowDisagreement(route);
    if (stale || flows) {
        const Project* step = m_metaProject.GetProject(route);
        m_handoverText->SetLabel(
            stale ? wxString(_("The water of the step before has changed since its output water analysis was taken over."))
                  : MetaProject::DescribeFlowDisagreement(*flows, step ? step->GetUnitSystemDisplay() : wxString()));
        m_handoverButton->SetLabel(_("Take over again"));
        // The new text may need another width beside the button.
        m_handoverNotice->Layout();
    }
    // The page host is laid out only when the notice appears or disappears, since only then does
    // the page gain or lose height.
    if (m_handoverNotice->IsShown() != (stale || flows.has_value())) {
        m_handoverNotice->Show(stale || flows.has_value());
        m_pageHost->Layout();
    }
}

// Takes the predecessor's water again for the step whose page is shown. Without a step, as on the
// information page, nothing happens.
void ZuvuvuzMetaProjectPanel::OnTakeOverWaterAgain(wxCommandEvent&)
{
    gui_utils::GuardHandler("ZuvuvuzMetaProjectPanel::OnTakeOverWaterAgain", [&] {
        const wxTreeItemId item = m_currentItem;
        const wxTreeItemId componentItem = item.IsOk() ? m_treeCtrl->GetItemParent(item) : wxTreeItemId();
        componentData* data = componentItem.IsOk() ? m_treeCtrl->GetComponentData(componentItem) : nullptr;
        if (!data)
            return;
        gui_utils::BusyCursor busy;
        wxWindowUpdateLocker frozen(m_pageHost);
        m_metaProject.TakeOverWaterAgain(data->m_value.first);
        // The page is built again on the water taken over; what the later pages showed no
        // longer holds.
        ShowModulePage(*data, item, componentItem, false);
        wxCommandEvent changed;
        OnProjectChanged(changed);
    });
}

// Returns to the information page and destroys a module page that was open. The current item is
// set even when the page is already visible, as the two must agree.
void ZuvuvuzMetaProjectPanel::ShowProjectInformation()
{
    m_currentItem = m_treeCtrl->GetRootItem();
    if (m_currentPage == m_infoPage && m_infoPage->IsShown())
        return;
    // Also after a module page that could not be built: the information page comes back.
    if (m_currentPage && m_currentPage != m_infoPage)
        gui_utils::DestroyAtOnce(m_currentPage);
    m_currentPage = m_infoPage;
    // The notice speaks for a step's pages; the project information belongs to no step.
    m_handoverNotice->Hide();
    m_infoPage->Show();
    m_pageHost->Layout();
    // Two calls cancel each other out: the message pane ends as it was, shown or hidden, while the
    // splitter is split anew in between.
    ShowHideMessages();
    ShowHideMessages();
}

void ZuvuvuzMetaProjectPanel::OnActivateCurrentTreeItem(wxCommandEvent&)
{
    // Reselects the page still shown after a change was refused; OnTreeSelectionChanged finds it
    // current and does not rebuild it.
    m_treeCtrl->SelectItem(m_currentItem);
}

// Follows the order of the tree and returns an invalid item at the end. With pages p1 and p2 and a
// waste step holding w1 under module A, the way is p1, p2, w1 and then the first page of module B.
wxTreeItemId ZuvuvuzMetaProjectPanel::GetNextPageItem() const
{
    const wxTreeItemId root = m_treeCtrl->GetRootItem();
    if (m_currentItem == root) {
        const wxTreeItemId first = m_treeCtrl->GetModuleItem(0);
        return first.IsOk() && m_treeCtrl->ItemHasChildren(first) ? m_treeCtrl->GetFirstChildItem(first)
                                                                  : wxTreeItemId();
    }
    if (m_treeCtrl->IsPageItem(m_currentItem)) {
        const wxTreeItemId next = m_treeCtrl->GetNextSibling(m_currentItem);
        // The sibling behind the last page can be the module's waste step, which is entered at its
        // first page.
        if (next.IsOk())
            return m_treeCtrl->IsPageItem(next) ? next : m_treeCtrl->GetFirstChildItem(next);
        const wxTreeItemId component = m_treeCtrl->GetItemParent(m_currentItem);
        const wxTreeItemId owner = m_treeCtrl->GetItemParent(component);
        // From a waste step the way on leads past the module that owns it, and from a module to
        // the module behind it.
        const wxTreeItemId nextComponent =
            owner == root ? m_treeCtrl->GetNextSibling(component) : m_treeCtrl->GetNextSibling(owner);
        return nextComponent.IsOk() ? m_treeCtrl->GetFirstChildItem(nextComponent) : wxTreeItemId();
    }
    return m_treeCtrl->GetFirstChildItem(m_currentItem);
}

void ZuvuvuzMetaProjectPanel::OnNextPage(wxCommandEvent&)
{
    gui_utils::BusyCursor busy;
    wxWindowUpdateLocker freeze(m_pageHost);
    const wxTreeItemId next = GetNextPageItem();
    // Goes through the tree's selection, so the page being left is checked just as after a click.
    if (next.IsOk())
        m_treeCtrl->SelectItem(next);
}

// The reverse of the way taken by GetNextPageItem; again only the selection is set, and the tree's
// event does the rest.
void ZuvuvuzMetaProjectPanel::OnPreviousPage(wxCommandEvent&)
{
    gui_utils::BusyCursor busy;
    wxWindowUpdateLocker freeze(m_pageHost);
    const wxTreeItemId root = m_treeCtrl->GetRootItem();
    const wxTreeItemId previous = m_treeCtrl->GetPrevSibling(m_currentItem);
    if (previous.IsOk()) {
        if (m_treeCtrl->IsPageItem(previous))
            m_treeCtrl->SelectItem(previous);
        return;
    }
    const wxTreeItemId parent = m_treeCtrl->GetItemParent(m_currentItem);
    // The root has no parent, so the information page is where going back ends.
    if (!parent.IsOk())
        return;
    const wxTreeItemId parentPrevious = m_treeCtrl->GetPrevSibling(parent);
    // The first page of the first module leads back to the project information.
    if (!parentPrevious.IsOk()) {
        m_treeCtrl->SelectItem(root);
        return;
    }
    // Coming from a module, the page before is the last child of the preceding module, or the last
    // page of its waste step if it has one.
    if (m_treeCtrl->GetItemParent(parent) == root) {
        wxTreeItemId last = m_treeCtrl->GetLastChild(parentPrevious);
        if (m_treeCtrl->ItemHasChildren(last))
            last = m_treeCtrl->GetLastChild(last);
        m_treeCtrl->SelectItem(last);
    } else {
        // Coming from a waste step, the sibling before it is the last page of the module that owns
        // it.
        m_treeCtrl->SelectItem(parentPrevious);
    }
}
