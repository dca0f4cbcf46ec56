#pragma once
// The overview tab of a membrane design notebook, shared by the reverse-osmosis and the
// closed-circuit modules: element types and counts, the plant's flow sheet, recovery rates, the
// pressures of each pass, flow/TDS/conductivity/pH at every numbered position of each pass and the
// scaling of each pass's concentrate. Read-only: it writes nothing into the project but the range
// flags that its fields' validators find.
//
// A module derives its page, hands the constructor its pressure keys and calls Build from its own
// constructor; the hooks say how the module's project gives the flow sheet and the second pass.

#include <vngui/charts/DiagramCanvas.h>
#include <vngui/controls/VtPanel.h>

#include <wx/scrolwin.h>

#include <array>
#include <memory>
#include <vector>

class Project;
class ROOverviewDiagram;
struct ROOverviewInitConfig;
class VtTextCtrl;
class wxListCtrl;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;

// The flow sheet canvas of the overview; its preferred width follows the number of passes.
class DesignOverviewCanvas : public DiagramCanvas {
public:
    DesignOverviewCanvas(BaseDiagram* diagram, wxWindow* parent);
    void SetTwoPasses(bool on) { m_twoPasses = on; }
    bool HasTwoPasses() const { return m_twoPasses; }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    bool m_twoPasses = false;
    int m_widthOnePass = 300;
    int m_widthTwoPasses = 540;
    int m_height = 200;
};

class DesignOverviewPanel : public wxScrolled<VtPanel> {
public:
    struct Options {
        // The feed and concentrate pressure of a pass shown in the pass box.
        const char* feedPressureKey;
        const char* concentratePressureKey;
        // Element types above the recovery rates, both beside the flow sheet (room for two
        // passes), instead of the three side by side.
        bool stackListsBesideDiagram;
        // The feed of the first stage (F1.2) differs from the raw feed with permeate blending as
        // well, not only with recirculation.
        bool blendingChangesStageFeed;
        // The recovery shown for a pass: a module whose failed run leaves the entered target in
        // the pass's recovery names the result of its last successful design here.
        const char* passRecoveryKey = "pass/recovery.rate";
        // The element type list: its height in type names (or in pixels when elementListHeight
        // is set), the width it has beyond a type name and a recovery field, and the border
        // around its box.
        int elementListLines = 5;
        int elementTypesBorder = 3;
        int elementListHeight = 0;
        int elementListExtraWidth = 60;
        // The element type box takes the height of its row (else its own).
        bool elementTypesExpand = true;
        // The scaling grid of a pass: the size of its empty cells; whether magnesium hydroxide
        // (second pass) is marked above 100 % like the saturations (else shown unchecked); and
        // whether the cells are made row by row down the index column (Ca3(PO4)2, LSI, SDSI), then
        // the two "[% Sat.]" headers, then the saturations (else the headers first).
        wxSize scalingEmptyCell = wxSize(4, 9);
        bool magnesiumHydroxideMarked = true;
        bool saturationHeadersAfterIndices = false;
        // The flow of the second pass's bypass row (P2.3) is a pair whose second cell stays
        // hidden, as in the first pass's paired rows; its quality cells are single.
        bool secondPassBypassFlowPair = false;
    };

    ~DesignOverviewPanel() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // Sets the flow sheet up again from the project's arrangement, then shows the values.
    void UpdateDiagram();

    ROOverviewDiagram* GetDiagram() const { return m_diagram.get(); }
    wxListCtrl* GetElementList() const { return m_elementList; }
    DesignOverviewCanvas* GetCanvas() const { return m_canvas; }
    // A stream-table row by its position name ("F1.2", "P2.3", ...); null for an unknown name.
    struct StreamRow {
        wxString name;
        wxStaticText* label = nullptr;
        VtTextCtrl* main[4] = {};
        VtTextCtrl* alternate[4] = {};
        double mainValue[4] = {};
        double alternateValue[4] = {};
    };
    const StreamRow* Row(const wxString& name) const;
    VtTextCtrl* ScalingField(int pass, const char* key) const;
    VtTextCtrl* RecoveryField(int index) const { return m_recovery[static_cast<std::size_t>(index)].field; }
    VtTextCtrl* PressureField(int pass, bool feed) const;
    wxStaticBox* GetPassBox(int pass) const { return m_passBox[pass - 1]; }
    // The line under the passes that explains empty fields; shown while a shown value could not
    // be formed.
    wxStaticText* GetNote() const { return m_note; }
    // The page's bindings, in the order the module made them.
    const TransferDetail::List& GetBindings() const { return m_transfers; }

protected:
    DesignOverviewPanel(Project* project, const Options& options);
    // Creates the window and its controls and shows the values; the derived page's constructor
    // calls it, so that the hooks below are the derived page's. Given a title, the page joins its
    // parent book under it before its controls are made: the toolkit styles a page's whole
    // content anew when it is added, and an empty page costs nothing to style.
    void Build(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& bookTitle = wxString());

    // The set-up of the flow sheet from the module's project.
    virtual ROOverviewInitConfig DiagramConfig() = 0;
    // The passes the page shows: the project's pass count.
    virtual long PassCount();
    // Binds the fields of the second pass (the recovery rows, the stream table, pressures and
    // scaling of pass 2); the page has bound those of pass 1 and of the plant before.
    virtual void BindSecondPass() = 0;
    // The fields in the order the module binds them; empty keeps the order they were bound in.
    // (Only the order of the bindings follows; what each field shows does not depend on it.)
    virtual std::vector<const wxWindow*> BindingOrder() { return {}; }

    // Binds a numeric field to a detail (display only) with the page's quantity validator.
    void BindField(VtTextCtrl* field, double* value, const char* key, int pass, int stream = -1);
    void BindPressures(int pass);
    void BindScaling(int pass);
    StreamRow& RowAt(int pass, int index) { return m_tables[pass - 1].rows[static_cast<std::size_t>(index)]; }
    double* RecoveryValue(int index) { return &m_recovery[static_cast<std::size_t>(index)].value; }
    Project& ProjectRef() { return *m_project; }

private:
    struct Value {
        VtTextCtrl* field = nullptr;
        double value = 0.0;
    };
    struct Scaling {
        const char* key;
        VtTextCtrl* field = nullptr;
        double value = 0.0;
    };
    struct PassTable {
        std::array<StreamRow, 8> rows; // F.1 F.2 P.1 P.2 P.3 C.1 C.2 C.3
        wxStaticText* headers[4] = {};
        wxStaticText* position = nullptr;
        wxStaticText* units[3] = {};
        wxStaticText* groups[3] = {};
        wxStaticText* pressureLabels[2] = {};
        wxStaticText* pressureUnits[2] = {};
        Value pressure[2];
        wxStaticText* scalingTitle = nullptr;
        std::vector<Scaling> scaling;
    };
    struct Bound {
        VtTextCtrl* field;
        const double* value;
    };

    // A row of the page whose parts go on to further lines where the page is narrower than the
    // row, and come back once it fits again.
    struct FlowRow {
        struct Part {
            wxSizer* sizer = nullptr;
            wxWindow* window = nullptr;
            int flags = 0;
            int border = 0;
        };
        wxSizer* lines = nullptr; // vertical: one horizontal box per line
        int lineFlags = 0;
        std::vector<Part> parts;
        std::vector<std::size_t> breaks; // where each line ends: the index after its last part
    };
    void CreateControls();
    // Puts the bindings into the order `BindingOrder` gives.
    void OrderBindings();
    void BuildTopRow(wxSizer* column);
    void BuildPassBox(int pass, FlowRow& row);
    void BuildScaling(int pass);
    void FillElementList();
    void UpdateVisibility();
    // Element list, rows, values and range flags from the project.
    void ShowValues();
    // The bound values only, without the element list and the visibility of the parts.
    void ShowFieldValues();
    // Fields whose value could not be formed (no finite number) say why; the note under the
    // passes shows while one of them is on screen.
    void ExplainEmptyFields();
    // Breaks the note into lines within the page's width; says whether its text changed.
    bool WrapNote();
    // Lays the content out again and sizes the scrolled area to it. While the controls are being
    // made the layout waits for the whole content: they lay it out once, at their end.
    void Relayout();
    void AddToRow(FlowRow& row, wxSizer* sizer, wxWindow* window, int flags, int border);
    // Lays each row out in as few lines as the page's width allows; the content is laid out again
    // when a line changed or `layOutAnyway` asks for it.
    void FlowRows(bool layOutAnyway = false);
    void OnSize(wxSizeEvent& event);
    // Shown again (its notebook tab chosen), the page catches up with a refresh asked for while it
    // was hidden.
    void OnIdle(wxIdleEvent& event);
    bool PassFlag(const char* key, int pass);

    Project* m_project;
    Options m_options;
    std::unique_ptr<ROOverviewDiagram> m_diagram;
    wxPanel* m_content = nullptr;
    DesignOverviewCanvas* m_canvas = nullptr;
    wxStaticBox* m_typesBox = nullptr;
    wxListCtrl* m_elementList = nullptr;
    wxStaticBox* m_recoveryBox = nullptr;
    FlowRow m_rows[2];
    std::array<Value, 5> m_recovery;
    wxStaticText* m_recoveryLabels[8] = {}; // Pass 1, Recovery, Hydraulic, Pass 2, Recovery, Hydraulic, System, Recovery
    wxStaticBox* m_passBox[2] = {};
    wxStaticBoxSizer* m_passSizer[2] = {};
    PassTable m_tables[2];
    wxStaticText* m_note = nullptr;
    wxString m_noteText;
    wxString m_wrappedNote; // the text the note was last broken into lines for
    int m_noteWidth = 0;
    std::vector<Bound> m_bound;
    // A refresh asked for while the page was hidden (a notebook page in the background) is done
    // when the page is shown.
    bool m_stale = false;
    // The controls are being made; a layout asked for meanwhile waits for their end.
    bool m_building = false;
    bool m_layoutWaiting = false;
    int m_valueWidth = 80;
    int m_recoveryWidth = 60;
};
