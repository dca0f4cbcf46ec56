#pragma once

#include <vnbase/projectwindow/MessageListBox.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/ModuleImageContainer.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/project/ProjectDescription.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/controls/VtPanel.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/sizer.h>

class IFileValidator;
class IMessageBuilder;
class IPaths;
class ModuleCombineWidget;
class DroppableModuleImage;
class ProjectInformationPanel;
class VTHelpFileProvider;
class VisualizeMessageEvent;
class vtProjectEvent;
class vtMoveProjectEvent;
class wxButton;
class wxChoice;
class wxSplitterWindow;
class wxStaticText;
class wxStaticBoxSizer;

// The one panel of a project window: owns the combined project and shows the component diagram,
// the component tree with the unit choices, the page of the chosen tree item and the messages.
class ZuvuvuzMetaProjectPanel : public VtPanel {
public:
    ZuvuvuzMetaProjectPanel(const IPaths& paths, LoggerRef logger, const ModuleInformation& moduleInformation,
                            const ProjectAllocator& projectAllocator, const IFileValidator& fileValidator,
                            std::unique_ptr<IMessageBuilder> messageBuilder, const VTHelpFileProvider& helpProvider,
                            wxWindow* parent, wxWindowID windowId, const wxPoint& pos, const wxSize& size, long style,
                            const wxString& name);
    ~ZuvuvuzMetaProjectPanel() override;

    bool Load(const ProjectDescription& description, bool openAsCopy);
    bool IsProjectChanged() const { return m_metaProject.IsChanged(); }
    void SetProjectChanged();
    void ShowHideOverview();
    void ShowHideMessages();
    bool SaveMetaProject(int folderId);

    void OnChangeUnitSystem(wxCommandEvent& event) override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    void UpdateUnits(bool) override {}
    void Localize() override;
    // Widens the page tree so that its shown labels fit whole (longer ones in another language).
    void FitTreeLabels();
    bool HasWhatIf() override;
    void ShowWhatIf() override;

    MetaProject& GetMetaProject() { return m_metaProject; }
    MetaProjectTreeCtrl* GetTree() const { return m_treeCtrl; }
    ModuleCombineWidget* GetCombineWidget() const { return m_combineWidget; }
    ProjectInformationPanel* GetInfoPage() const { return m_infoPage; }
    VtPanel* GetCurrentPage() const { return m_currentPage; }
    wxTreeItemId GetCurrentItem() const { return m_currentItem; }
    const wxString& GetTitleText() const { return m_title; }
    const std::vector<DroppableModuleImage*>& GetPaletteImages() const { return m_paletteImages; }
    MessageListBox* GetMessageList() const { return m_messageList; }
    vtChoiceT<wxString, ChoiceDetail>* GetPrintoutLanguageChoice() const { return m_printoutLanguageChoice; }
    wxTreeItemId GetNextPageItem() const;
    static int UnitSystemIndex(const wxString& system);
    static wxString UnitSystemText(int index);
    static wxString MakeComponentTitle(const wxString& ownTitle, const wxString& description, bool wasteOut);

private:
    void BindEvents();
    wxWindow* CreateComponentChooser(wxWindow* parent);
    wxWindow* CreateModulePalette(wxWindow* parent);
    wxWindow* CreateWorkArea(wxWindow* parent);
    wxWindow* CreateTreeSide(wxWindow* parent);
    wxWindow* CreatePageSide(wxWindow* parent);
    wxWindow* CreateMessagePane(wxWindow* parent);
    std::unique_ptr<ModuleImageContainer> MakeModuleTile(const wxString& type) const;
    static bool IsSelectableModule(const wxString& type);
    void FillDiagramFromStructure(const wxXmlNode* structure);
    void DisplayUnsupportedModuleError(const wxString& type);
    void UpdateModulePalette();
    void ShowHandoverMessage(bool ionsMerged, bool balancingTurnedOn, const wxString& names);

    void OnAddComponent(vtProjectEvent& event);
    void OnDeleteComponent(vtProjectEvent& event);
    void OnMoveComponent(vtMoveProjectEvent& event);
    void DeleteComponentItem(const wxTreeItemId& item);
    void OnTreeSelectionChanged(wxTreeEvent& event);
    void OnTreeItemRightClick(wxTreeEvent& event);
    void OnTreeEndLabelEdit(wxTreeEvent& event);
    void OnActivateCurrentTreeItem(wxCommandEvent& event);
    void OnProjectChanged(wxCommandEvent& event);
    // The messages a page posts: kept and shown in the message pane.
    void OnVisualizeMessage(VisualizeMessageEvent& event);
    // Whether a change on this page leaves the later pages of its component open.
    void OnChangeWindowName(wxCommandEvent& event);
    void OnSaveMetaProject(wxCommandEvent& event);
    void OnSaveAsMetaProject(wxCommandEvent& event);
    void OnExportMetaProject(wxCommandEvent& event);
    void OnPrintProject(wxCommandEvent& event);
    void OnNextPage(wxCommandEvent& event);
    void OnPreviousPage(wxCommandEvent& event);
    void OnDisplayUnitsChosen(wxCommandEvent& event);
    void OnPrintoutUnitsChosen(wxCommandEvent& event);
    void OnPrintoutLanguageChosen(wxCommandEvent& event);
    // The printout languages: the offered languages that the master data know as locales, the
    // project's language set when it has none, and the choice filled and selected.
    void CollectPrintoutLanguages();
    void SetDefaultPrintoutLanguage();
    void FillPrintoutLanguages();

    // The selection event that chose the item comes along; the item alone decides the page.
    void CreateChosenPanel(const wxTreeItemId& item, wxTreeEvent& event, bool notDone);
    void ShowChosenPage(const wxTreeItemId& item, bool notDone, const wxTreeItemId& previousOfCurrent,
                        const wxTreeItemId& componentItem);
    void ShowModulePage(componentData& data, const wxTreeItemId& item, const wxTreeItemId& componentItem,
                        bool notDone);
    void ShowProjectInformation();
    // Shows the information page in place of a page that could not be made.
    void ShowInformationInstead(const wxString& reason);
    void AskCopyWaterAnalysis(componentData& data);
    // Above every page of a step: the notice that the predecessor's water changed after it was taken
    // over, with the button that takes it over again; hidden otherwise.
    void ShowHandoverNotice(const std::vector<int>& route);
    void OnTakeOverWaterAgain(wxCommandEvent& event);
    // Fills the message list with the messages last posted, in the language of the moment.
    void ShowMessages();

public:
    // The notice of a changed predecessor water and its button (hidden when there is none).
    wxWindow* GetHandoverNotice() const { return m_handoverNotice; }
    wxWindow* GetHandoverButton() const { return m_handoverButton; }

private:

    MetaProject m_metaProject;
    std::unique_ptr<IMessageBuilder> m_messageBuilder;
    const IPaths& m_paths;
    LoggerRef m_logger;
    const IFileValidator& m_fileValidator;
    const VTHelpFileProvider& m_helpProvider;
    MetaProjectTreeCtrl* m_treeCtrl = nullptr;
    ModuleCombineWidget* m_combineWidget = nullptr;
    std::vector<DroppableModuleImage*> m_paletteImages;
    ProjectInformationPanel* m_infoPage = nullptr;
    VtPanel* m_currentPage = nullptr;
    wxTreeItemId m_currentItem;
    wxPanel* m_pageHost = nullptr;
    wxBoxSizer* m_pageSizer = nullptr;
    wxPanel* m_handoverNotice = nullptr;
    wxStaticText* m_handoverText = nullptr;
    wxButton* m_handoverButton = nullptr;
    MessageListBox* m_messageList = nullptr;
    // The messages last posted by a page, kept untranslated so that a language change can show
    // them again in the new language.
    std::vector<std::string> m_messageKeys;
    wxString m_messageModuleType;
    wxString m_messageUnitSystem;
    wxChoice* m_displayUnitsChoice = nullptr;
    wxChoice* m_printoutUnitsChoice = nullptr;
    vtChoiceT<wxString, ChoiceDetail>* m_printoutLanguageChoice = nullptr;
    // (language code, English name) of each printout language, in the order offered.
    std::vector<std::pair<wxString, wxString>> m_printoutLanguages;
    wxString m_title;
    bool m_openAsCopy = false;
    bool m_overviewShown = true;
    bool m_messagesShown = true;
    int m_overviewSash = 0;
    int m_messagesSash = 0;
    wxStatusBar* m_statusBar = nullptr;
    wxString m_exportFolder;
    wxSplitterWindow* m_outerSplitter = nullptr;
    wxSplitterWindow* m_pageSplitter = nullptr;
    wxSplitterWindow* m_treeSplitter = nullptr; // the page tree beside the page area
    wxWindow* m_chooser = nullptr;
    wxWindow* m_workArea = nullptr;
    wxWindow* m_messagePane = nullptr;
    wxStaticText* m_hint = nullptr;
    wxStaticBoxSizer* m_chooseBox = nullptr;
    std::vector<std::pair<wxStaticText*, wxString>> m_labels;
};
