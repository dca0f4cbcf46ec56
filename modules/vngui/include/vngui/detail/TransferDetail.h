/*
 * Moves values along the path control, variable, detail and back, behind one interface that hides
 * the value's type. TransferDetail keeps its variable as an untyped pointer, while TransferDetailT
 * knows the type at compile time. TransferContainer owns a mixed set of bindings and is called
 * with one unit system and factor for the whole set. Bindings only borrow the variable, window and
 * detail they connect.
 */
#pragma once
// Bindings between control variables and project detail values: shown in the page's unit
// system, written back in internal (ISO) units with change detection and range flags.

#include <vngui/detail/DetailContainerWindow.h>

#include <vnproject/DetailData.h>

#include <wx/bmpbuttn.h>
#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/window.h>

#include <memory>
#include <vector>

class TransferDetailBase {
public:
    // The values are single bits meant to be combined: Input | AlwaysIso is 1 | 4 = 5. A further
    // flag would have to take the next free bit, 8.
    enum Flags : int { Input = 1, ReportChange = 2, AlwaysIso = 4 };

    // The change report travels in `changed`, by reference, apart from the returned success, so
    // one variable can serve a whole list of bindings.
    virtual bool TransferFromWindow(const wxString& unitSystem, bool& changed, double factor) = 0;
    virtual void TransferToWindow(const wxString& unitSystem, double factor) = 0;
    virtual void TransferRangeFlags() = 0;
    // The detail the binding moves (null where it has none), so that a page's bindings can be
    // listed in their order.
    virtual const DetailData* BoundDetail() const { return nullptr; }
    // TransferContainer deletes bindings through this base type, which is undefined behaviour
    // without a virtual destructor.
    virtual ~TransferDetailBase() = default;
};

class TransferDetail : public TransferDetailBase {
public:
    using List = std::vector<std::unique_ptr<TransferDetail>>;

    // The compiler cannot compare the variable's type with the window or detail here; a pointer to
    // the wrong type still compiles. TransferDetailT at least fixes the type of the variable.
    TransferDetail(int flags, void* variable, wxWindow* window, DetailData* detail);

    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double factor) override;
    void TransferToWindow(const wxString& unitSystem, double factor) override;
    void TransferRangeFlags() override;
    const DetailData* BoundDetail() const override { return m_detail; }

    // The static overloads serve an owner that keeps a plain List instead of a TransferContainer,
    // as AlkalizationDialog does.
    static bool TransferFromWindow(List& list, const wxString& unitSystem, bool& changed, double factor);
    static void TransferToWindow(List& list, const wxString& unitSystem, double factor);
    static void TransferRangeFlags(const List& list);

    int GetFlags() const { return m_flags; }
    wxWindow* GetWindow() const { return m_window; }
    DetailData* GetDetail() const { return m_detail; }

private:
    int m_flags;
    void* m_variable;
    wxWindow* m_window;
    DetailData* m_detail;
};

namespace transfer_detail {
// The shared steps of the bindings (double conversion, range flag of a numeric validator).
wxString EffectiveUnitSystem(int flags, const wxString& unitSystem);
// ToDisplay and FromDisplay are counterparts: call them with the same unit system and factor, or
// an untouched field comes back as a different value.
double ToDisplay(const DetailData& detail, const wxString& unitSystem, double factor);
double FromDisplay(const DetailData& detail, const wxString& unitSystem, double value, double factor);
bool CopyRangeFlag(wxWindow* window, DetailData& detail);
constexpr double kChangeTolerance = 1e-8;
} // namespace transfer_detail

template <typename T>
class TransferDetailT : public TransferDetailBase {
public:
    TransferDetailT(int flags, T* variable, wxWindow* window, DetailData* detail)
        : m_flags(flags), m_variable(variable), m_window(window), m_detail(detail)
    {
    }

    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double factor) override;
    void TransferToWindow(const wxString& unitSystem, double factor) override;
    void TransferRangeFlags() override;
    const DetailData* BoundDetail() const override { return m_detail; }

    int GetFlags() const { return m_flags; }
    DetailData* GetDetail() const { return m_detail; }
    // Only swaps the pointer. The variable and control keep the old detail's value until
    // TransferToWindow is called.
    void SetDetail(DetailData* detail) { m_detail = detail; }

private:
    bool HasChanged() const;

    int m_flags;
    T* m_variable;
    wxWindow* m_window;
    DetailData* m_detail;
};

// The member bodies are not in this header, so only these instantiated types link. Using another T
// needs an explicit instantiation beside the existing ones.
extern template class TransferDetailT<double>;
extern template class TransferDetailT<long>;
extern template class TransferDetailT<bool>;
extern template class TransferDetailT<wxString>;
extern template class TransferDetailT<wxDateTime>;

class TransferContainer {
public:
    TransferContainer() = default;
    // Declaring the copy operations deleted also suppresses the implicit moves, so a container
    // stays where it was made.
    TransferContainer(const TransferContainer&) = delete;
    TransferContainer& operator=(const TransferContainer&) = delete;

    void AddTransfer(std::unique_ptr<TransferDetailBase> transfer);
    // Destroys the owned bindings, so raw pointers to them dangle afterwards; the controls and
    // details they connected are left alone.
    void Clear() { m_transfers.clear(); }
    size_t Size() const { return m_transfers.size(); }
    // The bound details in the order the bindings run.
    std::vector<const DetailData*> BoundDetails() const;

    bool TransferFromWindow(const wxString& unitSystem, bool& changed, double factor);
    void TransferToWindow(const wxString& unitSystem, double factor);
    void TransferRangeFlags();

private:
    std::vector<std::unique_ptr<TransferDetailBase>> m_transfers;
};

// A bitmap button that shows one of two pictures by a boolean detail.
class TwoStateBitmapButton : public wxBitmapButton, public DetailContainerWindow {
public:
    struct StateBitmaps {
        wxBitmap trueState;
        wxBitmap falseState;
    };

    TwoStateBitmapButton(wxWindow* parent, int id, DetailData* detail, const StateBitmaps& bitmaps,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void TransferDetailToWindow() override;
    // A boolean has no unit, so there is nothing to convert.
    void UpdateUnit(const std::string&) override {}
    void UpdateBitmap();
    void DoTransferDetailToWindow();
    bool GetState() const { return m_state; }

private:
    StateBitmaps m_bitmaps;
    bool m_state = false;
    TransferDetailT<bool> m_transfer;
};
