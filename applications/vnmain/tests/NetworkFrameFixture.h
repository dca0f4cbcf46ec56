#pragma once
// What the main window's network and product-information tests share: the fixture with its
// pictures, the user's clicks and typing on a dialog's controls, the download dialog, the tests'
// proxy, and the error records a test reads.

#include "FrameFixture.h"

#include "NetTestSupport.h"
#include "UpdateSigning.h"

#include <vnbase/curves/CurveCalculations.h>
#include <vnbase/updates/DownloadDialog.h>
#include <vnbase/curves/GraphFrame.h>
#include <vnbase/support/NetworkConnectivityProtocol.h>
#include <vnbase/settings/Preferences.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/support/SupportRequest.h>
#include <vnbase/updates/UpdateInformation.h>
#include <vndb/MasterDatabase.h>
#include <vngui/charts/ChartViewerPanel.h>
#include <vngui/controls/CheckTreeCtrl.h>
#include <vngui/net/AuthenticationEntryDialog.h>
#include <vnnet/Network.h>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/time.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace networkframe {

using namespace frametest;

class FrameShots : public FrameFixture {
public:
    using FrameFixture::Pump;
    using FrameFixture::Shot;
};

inline void Click(wxWindow* parent, int id)
{
    wxWindow* button = parent->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no control " << id;
    ASSERT_TRUE(button->IsEnabled()) << "control " << id << " is disabled";
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

inline void Tick(wxWindow* parent, int id, bool checked)
{
    auto* box = dynamic_cast<wxCheckBox*>(parent->FindWindow(id));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsEnabled()) << "check box " << id << " is disabled";
    box->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(checked ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// Replaces the text of a field as typing does: the field changes and sends its events.
inline void Retype(wxWindow* parent, int id, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(parent->FindWindow(id));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsEnabled()) << "field " << id << " is disabled";
    field->SetFocus();
    field->SelectAll();
    field->WriteText(text);
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `step` from inside the next modal loop the program enters (the download dialog runs its
// own): queued, so it starts once that loop is turning.
inline void WhenWindowShows(std::function<bool()> found, std::function<void()> step, int tries = 2000,
                     std::function<void()> giveUp = {})
{
    wxTheApp->CallAfter([found, step, tries, giveUp] {
        if (found()) {
            step();
            return;
        }
        if (tries <= 0) {
            if (giveUp)
                giveUp();
            return;
        }
        wxMilliSleep(5);
        WhenWindowShows(found, step, tries - 1, giveUp);
    });
}

// Runs `step` once `found` holds, polling on a timer: a dialog being built may yield, and a
// poll through the queue of pending events would then spend all its tries inside that yield,
// before the dialog's modal loop has begun. Gives up after ten seconds.
inline void WhenModalOnTimer(std::function<bool()> found, std::function<void()> step, std::function<void()> giveUp)
{
    auto* timer = new wxTimer();
    const auto deadline = wxGetLocalTimeMillis() + 10000;
    timer->Bind(wxEVT_TIMER, [timer, found, step, giveUp, deadline](wxTimerEvent&) {
        const bool now = found();
        if (!now && wxGetLocalTimeMillis() < deadline)
            return;
        timer->Stop();
        // The step may yield, and the timer (with this handler) goes once it has run.
        const std::function<void()> run = now ? step : giveUp;
        wxTheApp->CallAfter([timer] { delete timer; });
        if (run)
            run();
    });
    timer->Start(5);
}

inline DownloadDialog* OpenDownloadDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<DownloadDialog*>(w); d && d->IsModal())
            return d;
    return nullptr;
}

// The proxy of the tests: lets "anna" / "s3cret" through and asks everyone else.
inline nettest::Response ProxyAnswer(const nettest::Request& r)
{
    const auto auth = r.headers.find("proxy-authorization");
    if (auth != r.headers.end() && auth->second == "Basic " + nettest::Base64("anna:s3cret"))
        return {200, "ok", {}};
    return {407, "auth", {"Proxy-Authenticate: Basic realm=\"test\""}};
}

// Keeps the error records (the toolkit would show them in a box).
class ErrorRecords : public wxLog {
public:
    ErrorRecords() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~ErrorRecords() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;
    std::vector<std::string> functions; // the function each error record names
    bool Contains(const wxString& part) const
    {
        for (const wxString& e : errors)
            if (e.find(part) != wxString::npos)
                return true;
        return false;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        if (level <= wxLOG_Error)
            functions.push_back(info.func ? info.func : "");
        wxLog::DoLogRecord(level, msg, info);
    }
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level <= wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* m_previous;
};

} // namespace networkframe

class NetworkFrame : public networkframe::FrameShots {
protected:
    // A dialog answered in place of its modal loop is not on screen yet: it is shown for its
    // picture.
    static void ShowAndShot(wxDialog* dialog, const std::string& name)
    {
        dialog->Show();
        Pump(5);
        Shot(dialog, name);
    }

    void TearDown() override
    {
        ui::SetProgramRunner({});
        Network::SetConnectionTestAddress("");
        networkframe::FrameShots::TearDown();
    }
};
