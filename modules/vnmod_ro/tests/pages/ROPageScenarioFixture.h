#pragma once
// The fixture of the reverse-osmosis page scenarios (ROPageScenario*Test.cpp), which drive the
// pages as a user works with them: a new project, the feed water typed into
// the water-analysis page, a design of one and then two passes with permeate blending and pH
// adjustment entered on the design page, undo and redo, save, close and reopen, unit system and
// language switches; screenshots of the pages and dialogs go to the test-artifacts folder.

#include <pagesupport/PageScenario.h>
#include <pagesupport/PrintedWords.h>
#include <pagesupport/StandardErrorCapture.h>

#include "PageGeometry.h"

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/membrane/RunComparisonPage.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/ROProjectData.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/combo.h>
#include <wx/choice.h>
#include <wx/bookctrl.h>
#include <wx/choicebk.h>
#include <wx/dialog.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/tooltip.h>
#include <wx/spinctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <memory>
#include <optional>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace rotest {

using namespace pagetest;

class RoPages : public PageScenario {
protected:
    RoPages() : PageScenario("vnmod_ro") {}

    DetailData* Detail(const char* key, int pass = -1, int stage = -1, int element = -1, int stream = -1)
    {
        return ModuleProject()->FindDetail(key, pass, stage, element, stream);
    }
    double Value(const char* key, int pass = -1, int stage = -1)
    {
        DetailData* d = Detail(key, pass, stage);
        return d ? d->GetDoubleValue() : std::nan("");
    }
    wxString Text(const char* key, int pass = -1, int stage = -1)
    {
        DetailData* d = Detail(key, pass, stage);
        return d ? d->GetValueAsString() : wxString("<none>");
    }
    double LiquidValue(const char* key, long liquid)
    {
        DetailData* d = ModuleProject()->FindLiquidDetail(key, liquid);
        return d ? d->GetDoubleValue() : std::nan("");
    }

    // Types a brackish well water into feed 1: ions in mg/l, temperature, pH, flow and type.
    void EnterFeedWater(VtPanel* page)
    {
        EnterWater(page, {{"na", "550"}, {"ca", "120"}, {"mg", "45"}, {"k", "10"}, {"cl", "780"},
                          {"so4", "320"}, {"hco3", "350"}, {"sio2", "20"}, {"no3", "10"}},
                   "20", "7.6");
    }
    // Types a well water of the given ions (mg/l), temperature and pH into the page's feed, with
    // 20 m3/h.
    void EnterWater(VtPanel* page, const std::map<std::string, const char*>& ions, const char* temperature,
                    const char* ph)
    {
        auto* analysis = FindAll<WaterAnalysisPanel>(page).front();
        for (const auto* rows : {&analysis->GetCationRows(), &analysis->GetAnionRows()})
            for (const auto& row : *rows)
                if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                    Choose(row.unit, "mg/l");
                    TypeAndEnter(row.input, it->second);
                }
        TypeAndEnter(FindById(analysis, 11219), temperature);
        TypeAndEnter(FindById(analysis, 11222), ph);
        TypeAndEnter(FindByName(page, "flow.rate"), "20");
        ASSERT_TRUE(Choose(FindById(page, 12111), "Well water, SDI < 3"));
    }

    // On the water-analysis page: "Add feed" on feed 1, the new feed 2 typed in by typeFeed2 when
    // one is given, and the blend tab opened as a user opens it. The blend page, or null.
    wxWindow* AddFeedAndOpenBlend(VtPanel* page, const std::function<void(VtPanel* feed2)>& typeFeed2 = nullptr)
    {
        Click(FindById(FindById(page, 10121), 12100));
        if (typeFeed2)
            typeFeed2(dynamic_cast<VtPanel*>(FindById(page, 10122)));
        auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
        if (!book)
            return nullptr;
        book->SetSelection(2); // sends the page-change events
        Idle();
        return FindById(page, 10124);
    }

    // A new project with the feed water entered, showing the design page.
    VtPanel* NewDesign()
    {
        NewProject("RO", "Brackish well");
        VtPanel* analysis = ChoosePage("Water analysis");
        if (!analysis)
            return nullptr;
        EnterFeedWater(analysis);
        return ChoosePage("Design");
    }

    // A new design whose post-treatment page is shown (the pages before it opened in turn).
    VtPanel* NewPostTreatment()
    {
        if (!NewDesign())
            return nullptr;
        ChoosePage("Power consumption");
        return ChoosePage("Post-treatment");
    }

    // Chooses a step in the post-treatment page's step list and adds it after the current one.
    void AddTreatmentStep(VtPanel* page, const char* step)
    {
        ASSERT_TRUE(Choose(FindById(page, 10303), step)) << step;
        Click(FindById(page, 10304));
    }

    // The slider of the parameter page the post-treatment page shows for the selected step.
    static wxSlider* StepSlider(wxWindow* page)
    {
        auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
        if (!book || !book->GetCurrentPage())
            return nullptr;
        const auto sliders = FindAll<wxSlider>(book->GetCurrentPage());
        return sliders.empty() ? nullptr : sliders.front();
    }

    // The default configuration of pass 2 recirculates its concentrate locally when its last
    // stage's vessels would otherwise get less than the least concentrate flow; the user takes
    // it off with its box.
    void TakeOffLocalRecirculationOfPassTwo()
    {
        if (Detail("pass/recirculation.conc.local", 2)->GetBoolValue())
            SetChecked(FindById(PassPage(2), 13352), false);
        EXPECT_FALSE(Detail("pass/recirculation.conc", 2)->GetBoolValue());
    }

    wxNotebook* DesignBook() { return dynamic_cast<wxNotebook*>(FindById(CurrentPage(), 13101)); }
    wxWindow* PassPage(int pass) { return FindById(CurrentPage(), 13101 + pass); }
    wxWindow* PassField(int pass, const char* key) { return FindByName(PassPage(pass), key); }

    // The report as the print command writes it after saving, with every page the print dialog
    // offers, read back with pdftotext ("" when no file was written).
    std::string PrintedReport(const std::string& name)
    {
        namespace fs = std::filesystem;
        // The print command prints the project as saved.
        if (!Save())
            return std::string();
        // The print starts a new record: what the handlers failed at before it is told first.
        ExpectNoHandlerErrors();
        const fs::path target = PrintReport(name, [](wxDialog& dialog) {
            for (wxCheckBox* box : FindAll<wxCheckBox>(&dialog))
                SetChecked(box, true);
        });
        if (!fs::exists(target))
            return std::string();
        // No printed word of any report these scenarios print stands over another.
        EXPECT_EQ(OverlapsOf({target}), "") << name;
        return ReadPdfText(target);
    }
    // The first shown, enabled and editable text field of the page holding a value.
    static wxWindow* FirstEditableField(wxWindow* page)
    {
        for (wxTextCtrl* field : FindAll<wxTextCtrl>(page))
            if (field->IsShownOnScreen() && field->IsEnabled() && field->IsEditable() && !field->GetValue().empty())
                return field;
        return nullptr;
    }
    // The printed line that starts with the label ("" when there is none).
    static std::string PrintedLine(const std::string& text, const std::string& label)
    {
        size_t at = text.find("\n" + label + " ");
        if (at == std::string::npos)
            return std::string();
        ++at;
        return text.substr(at, text.find('\n', at) - at);
    }

    // The ids of a pass page's stage count, pH adjustment and booster controls.
    struct BoosterIds {
        int pass, stages, ph, first, second, secondStage;
    };
    static constexpr BoosterIds kBoosterIds[2] = {{1, 13301, 13318, 13341, 13344, 13345},
                                                  {2, 13326, 13344, 13361, 13364, 13365}};
    // The pass's page with four stages and booster pumps chosen; null where that fails.
    wxWindow* FourStagesWithBoosters(const BoosterIds& ids)
    {
        wxWindow* page = PassPage(ids.pass);
        auto* book = page ? dynamic_cast<wxChoicebook*>(FindByName(page, "erd")) : nullptr;
        if (!book)
            return nullptr;
        SetSpin(FindById(page, ids.stages), 4);
        wxTheApp->ProcessPendingEvents();
        if (Detail("pass/stage.count", ids.pass)->GetLongValue() != 4 || !Choose(book->GetChoiceCtrl(), "Booster pump"))
            return nullptr;
        wxTheApp->ProcessPendingEvents();
        return page;
    }

    // The history as the "Undo history" dialog lists it.
    std::vector<wxString> HistoryRows(int pass = 1, const std::string& screenshot = std::string())
    {
        std::vector<wxString> rows;
        OnModalDialogs([&](wxDialog& dialog) {
            if (auto* list = dynamic_cast<wxListCtrl*>(FindById(&dialog, 13201)))
                for (long r = 0; r < list->GetItemCount(); ++r)
                    rows.push_back(list->GetItemText(r, 1));
            if (!screenshot.empty())
                Screenshot(&dialog, screenshot);
            return wxID_CANCEL;
        });
        Click(FindById(PassPage(pass), 13410));
        OnModalDialogs({});
        return rows;
    }

    // Every number and text of the design of both passes and their stages.
    std::map<std::string, wxString> DesignState()
    {
        std::map<std::string, wxString> state;
        const char* passKeys[] = {"pass/flow.feed",   "pass/flow.perm",    "pass/recovery.rate", "pass/ph.adjusted",
                                  "pass/chemical",    "pass/dosing",       "pass/blending.perm", "pass/blending.perm.flow",
                                  "pass/stage.count", "pass/flow.total",   "pass/adjust.ph",     "pass/flux.perm.avg"};
        const char* stageKeys[] = {"stage/vessel.count", "stage/element.count", "stage/pressure.feed",
                                   "stage/flow.conc",    "stage/element.type"};
        state["passes"] = Text("arrangement/pass.count");
        for (int p = 1; p <= 2; ++p) {
            for (const char* k : passKeys)
                if (DetailData* d = Detail(k, p))
                    state[std::string(k) + "." + std::to_string(p)] = d->GetValueAsString();
            for (int s = 1; s <= 4; ++s)
                for (const char* k : stageKeys)
                    if (DetailData* d = Detail(k, p, s))
                        state[std::string(k) + "." + std::to_string(p) + "." + std::to_string(s)] = d->GetValueAsString();
        }
        return state;
    }

    // The entries in which two design states differ, for the failure message.
    // With a tolerance, numbers that differ only in their last digits count as equal (a design
    // calculated again from stored inputs).
    static std::string Differences(const std::map<std::string, wxString>& a, const std::map<std::string, wxString>& b,
                                   double tolerance = 0.0)
    {
        auto same = [tolerance](const wxString& x, const wxString& y) {
            double u = 0, v = 0;
            if (tolerance > 0 && x.ToCDouble(&u) && y.ToCDouble(&v))
                return std::fabs(u - v) <= tolerance * std::max(1.0, std::fabs(u));
            return x == y;
        };
        std::string out;
        for (const auto& [key, value] : a)
            if (auto it = b.find(key); it == b.end() || !same(it->second, value))
                out += key + ": " + value.utf8_string() + " / " + (it == b.end() ? "-" : it->second.utf8_string()) + "\n";
        return out;
    }

    void ExpectNoHandlerErrors()
    {
        for (const wxString& e : Record().handlerErrors)
            ADD_FAILURE() << "handler error: " << e;
        Record().handlerErrors.clear();
    }
    // No message box or log line told of a setting or value the program failed to read.
    static void ExpectNoReadFailureTold()
    {
        for (const wxString& m : Record().messages)
            EXPECT_FALSE(m.Contains("catalogue has no") || m.Contains("is not from type") ||
                         m.Contains("master data hold no"))
                << m;
    }
};

// Counts the change notifications the pages post, whichever window receives them.
class ChangeNotificationCounter : public wxEventFilter {
public:
    ChangeNotificationCounter() { wxEvtHandler::AddFilter(this); }
    ~ChangeNotificationCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == vtCHANGE_EVENT)
            ++count;
        return Event_Skip;
    }
    int count = 0;
};

} // namespace rotest
