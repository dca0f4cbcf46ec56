#pragma once
// Shared fixtures of the control tests: a wx application, a fake unit catalogue, a frame to
// put controls in, a recorder of posted events, in-memory translations and locale switching.

#include <vnproject/DetailData.h>

#include <wx/frame.h>
#include <wx/panel.h>

#include <gtest/gtest.h>
#include <guitest/TestCatalogue.h>

#include <map>
#include <string>
#include <vector>

namespace guitest {

inline const wxString kDegC = wxString::FromUTF8("\xC2\xB0" "C");
inline const wxString kDegF = wxString::FromUTF8("\xC2\xB0" "F");

// Runs queued events.
void Pump();

// The message boxes the controls showed ("text"), in order; no box opens in the tests.
std::vector<wxString>& ShownMessages();

// Switches the numeric locale of the C library for a scope.
class NumericLocale {
public:
    explicit NumericLocale(const char* name);
    ~NumericLocale();
    bool Ok() const { return m_ok; }

private:
    std::string m_saved;
    bool m_ok = false;
};

// A frame with a panel, and the command events of one type that reached the panel.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void RecordEvents(int eventType);
    // Hands a row's own sizer (made when the row was given none) to the panel, which deletes it.
    void KeepSizer(wxSizer* sizer);

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    struct Received {
        int type;
        int id;
        int value;
        wxString text;
    };
    std::vector<Received> received;
};

DetailData MakeDouble(const wxString& name, const wxString& unit, double value);
DetailData MakeString(const wxString& name, const wxString& value);

} // namespace guitest
