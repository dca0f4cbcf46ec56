#pragma once

#include <vnbase/projectwindow/ModuleImageContainer.h>

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/validate.h>

#include <memory>
#include <string>
#include <vector>

// Where in the combined project a component is: layer -1 is the place in front of the first
// step, 0 the first step, one more per product-water step; a waste-water place has the layer
// of the step it hangs on.
struct ComponentLocation {
    bool wasteOut = false;
    int layer = 0;
    wxString moduleName;
    wxString moduleDescription;
    int projectId = 0;
};

class vtProjectEvent : public wxEvent {
public:
    vtProjectEvent(wxEventType type, const ComponentLocation& location);
    wxEvent* Clone() const override { return new vtProjectEvent(*this); }
    bool IsWasteOut() const { return m_location.wasteOut; }
    int GetLayer() const { return m_location.layer; }
    const wxString& GetModuleName() const { return m_location.moduleName; }
    const wxString& GetModuleDescription() const { return m_location.moduleDescription; }
    int GetProjectId() const { return m_location.projectId; }
    const ComponentLocation& GetLocation() const { return m_location; }

private:
    ComponentLocation m_location;
};

class vtMoveProjectEvent : public wxEvent {
public:
    vtMoveProjectEvent(wxEventType type, const ComponentLocation& source, const ComponentLocation& target);
    wxEvent* Clone() const override { return new vtMoveProjectEvent(*this); }
    const ComponentLocation& GetSource() const { return m_source; }
    const ComponentLocation& GetTarget() const { return m_target; }

private:
    ComponentLocation m_source;
    ComponentLocation m_target;
};

wxDECLARE_EXPORTED_EVENT(, vtADDPROJECT_EVENT, vtProjectEvent);
wxDECLARE_EXPORTED_EVENT(, vtDELETEPROJECT_EVENT, vtProjectEvent);
wxDECLARE_EXPORTED_EVENT(, vtMOVEPROJECT_EVENT, vtMoveProjectEvent);

// The model behind the component diagram: the tile tree under a root text tile, the canvas
// size and its background colour.
class ModuleCombineDiagram {
public:
    ModuleCombineDiagram(int width, int height);
    void SetRootText(const wxPoint& origin, const wxString& text, const wxSize& minSize);
    void InsertRootText(const wxPoint& origin, const wxString& text, const wxSize& minSize);
    ModuleImageContainer* GetRoot() const { return m_root.get(); }
    void SetBackgroundColour(unsigned char red, unsigned char green, unsigned char blue);
    void SetSize(int width, int height);
    wxSize GetSize() const { return wxSize(m_width, m_height); }
    wxSize GetExtent() const;
    ModuleImageContainer* FindTileAt(const wxPoint& p) const;
    ModuleImageContainer* FindFreeProductPlace() const;
    ModuleImageContainer* FindWasteOutForLayer(int layer) const;
    // The tile at a place of the diagram (product chain by layer, or a waste-water place).
    ModuleImageContainer* FindTile(bool wasteOut, int layer) const;
    std::vector<std::string> AvailableModules() const;
    // The canvas with all tiles; the arrows between them are added to the path.
    wxImage Render(wxGraphicsPath& arrows) const;
    // Root text tile taken over by the caller's replacement (used when the first step goes).
    std::unique_ptr<ModuleImageContainer>& RootOwner() { return m_root; }

private:
    int m_width;
    int m_height;
    unsigned char m_background[3] = {0, 0, 0};
    std::unique_ptr<ModuleImageContainer> m_root;
};

// What a drag of a module carries, in the format "ModuleImageContainerDataFormat": the dragged
// tile's fields by value (origin, picture, size, layer, whether it holds a module, type,
// description, waste-out flag). A tile of the diagram holds its module, so its drop is a move; a
// palette tile holds none and adds a new module.
class ModuleTileDataObject : public wxDataObjectSimple {
public:
    static wxDataFormat Format();
    ModuleTileDataObject();
    void SetTile(const ModuleImageContainer& tile);
    // The dropped tile, with the fields the dragged one had.
    const ModuleImageContainer& GetTile() const { return m_tile; }

    size_t GetDataSize() const override { return m_bytes.size(); }
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t length, const void* buffer) override;

private:
    // Fills the tile from the record; false for a record that cannot be read.
    bool Decode();

    std::string m_bytes;
    ModuleImageContainer m_tile;
};

// The scrolled window in which the user builds a combined project from module tiles. It never
// changes the project: it posts add, delete and move events to its parent.
class ModuleCombineWidget : public wxScrolled<wxWindow> {
public:
    // The validator is taken as every window's is, and not used: the diagram holds no value.
    ModuleCombineWidget(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxValidator& validator, const wxString& name);

    void AddProductModule(const ModuleImageContainer* tile, int projectId);
    void AddWasteModule(const ModuleImageContainer* tile, int projectId);
    // Draws the text tiles ("Feed treatment", the empty places) again in the current language.
    void Localize();
    std::vector<std::string> GetAvailableModules() const;
    std::vector<std::string> GetAvailableModules(const ModuleImageContainer* tile) const;
    ComponentLocation PlaceModule(const ModuleImageContainer* module, ModuleImageContainer* place, int projectId);
    void PlaceModuleAndNotify(const ModuleImageContainer* module, ModuleImageContainer* place, int projectId);
    ComponentLocation RemoveTile(ModuleImageContainer* tile);
    // Removes a module tile as the context menu does and posts the delete event.
    void DeleteModuleTile(ModuleImageContainer* tile);
    // Takes back a placement whose project could not be created; posts nothing.
    void DiscardPlacement(const ComponentLocation& location);
    static ComponentLocation DescribeTile(const ModuleImageContainer* tile);
    // A module dropped at a window point (what the drop target hands on): placed as a new
    // component, moved there, or refused (wxDragNone).
    wxDragResult DropTile(int x, int y, const ModuleTileDataObject& data);
    // After a drag of a diagram tile: a move takes the tile from its old place.
    void CompleteTileDrag(ModuleImageContainer* dragged, wxDragResult result);
    void MoveModule(int x, int y, const ModuleImageContainer* dropped);
    void Relayout();
    void Draw(wxDC& dc);
    ModuleCombineDiagram& GetDiagram() { return m_diagram; }

protected:
    wxSize DoGetBestSize() const override { return GetSize(); }
    wxSize DoGetBestClientSize() const override { return m_diagram.GetSize(); }

private:
    void AddSuccessorPlaceholders(ModuleImageContainer* tile);
    void AddProductPlaceholder(ModuleImageContainer* tile);
    std::unique_ptr<ModuleImageContainer> MakePlaceholder(const wxPoint& origin, const wxString& text, int layer,
                                                          bool wasteOut) const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // The "Delete" entry of the context menu, for the tile the menu was opened on.
    void OnDeleteComponent(wxCommandEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxSize m_textTileSize{32, 32};
    wxImage m_image;
    // The tile the context menu was opened on, while the menu is shown.
    ModuleImageContainer* m_menuTile = nullptr;
    ModuleCombineDiagram m_diagram;
};

// A module of the palette: shows the module's icon; greyed while it cannot be placed.
class DroppableModuleImage : public wxStaticBitmap {
public:
    // Keeps a copy of the tile (the module's icon, type and description).
    DroppableModuleImage(wxWindow* parent, wxWindowID id, const ModuleImageContainer& tile,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                         const wxString& name = wxStaticBitmapNameStr);
    void Activate();
    void Deactivate();
    bool IsActive() const { return !m_inactive; }
    const wxString& GetModuleName() const { return m_tile.GetModuleName(); }
    // What dragging the item carries (a new module of its type).
    void FillDragData(ModuleTileDataObject& data) const;

private:
    void OnLeftDown(wxMouseEvent& event);

    ModuleImageContainer m_tile;
    bool m_inactive = false;
};
