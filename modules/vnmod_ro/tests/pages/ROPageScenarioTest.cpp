// The reverse-osmosis pages as a user works with them: a new project, the feed water typed into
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
#include <vnbase/environment/UiHooks.h>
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

namespace {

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
        const fs::path folder = ArtifactFolder("vnmod_ro");
        fs::create_directories(folder);
        const fs::path target = folder / (name + ".pdf");
        fs::remove(target);
        OnModalDialogs([&](wxDialog& dialog) {
            for (wxCheckBox* box : FindAll<wxCheckBox>(&dialog))
                SetChecked(box, true);
            return wxID_OK;
        });
        const auto previousFile = ui::SetFileDialogHandler(
            [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
                return wxString(target.string());
            });
        Record().answer = wxNO; // do not open the PDF
        Command(Window(), 5010);
        ui::SetFileDialogHandler(previousFile);
        OnModalDialogs({});
        std::string text;
        if (!fs::exists(target))
            return text;
        if (FILE* pipe = ::popen(("pdftotext -layout '" + target.string() + "' -").c_str(), "r")) {
            std::array<char, 4096> buffer{};
            for (size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
                text.append(buffer.data(), n);
            ::pclose(pipe);
        }
        return text;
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

// A three-stage brackish plant on a well water rich in silica and barium, designed through the
// pages as an engineer does: the water typed in, three stages at 80 %, hydrochloric acid to pH
// 5.8, CO2 removal and lime after the permeate. The printed report holds the concentrate's
// barium sulphate and silica saturation the overview shows, the final LSI and CCPP of the
// post-treatment page, the chemicals by name and a plant drawing of three stages.
TEST_F(RoPages, ThreeStageWellWaterPlantIsPrintedWithWhatTheScreenShows)
{
    namespace fs = std::filesystem;
    NewProject("RO", "Three-stage well water plant");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterWater(analysis,
               {{"na", "650"}, {"ca", "120"}, {"mg", "50"}, {"k", "10"}, {"sr", "2"}, {"ba", "0.1"}, {"cl", "899"},
                {"so4", "400"}, {"hco3", "300"}, {"no3", "5"}, {"sio2", "40"}},
               "20", "7.6");
    TypeAndEnter(FindByName(analysis, "flow.rate"), "100");
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 1), 100.0, 1e-9);
    EXPECT_NEAR(LiquidValue("liquid/ba.mgl", 1), 0.1, 1e-9);
    EXPECT_TRUE(Screenshot("three-stage-water-analysis"));

    ASSERT_NE(ChoosePage("Design"), nullptr);
    Command(Window(), 6150);
    // A new design starts from the feed flow entered and the catalogue's recovery, with the
    // array of the water type's stage count and no concentrate recirculation nobody asked for.
    EXPECT_NEAR(Value("pass/flow.feed", 1), 100.0, 1e-9);
    EXPECT_NEAR(Value("pass/flow.perm", 1), 80.0, 1e-9);
    EXPECT_FALSE(Detail("pass/recirculation.conc", 1)->GetBoolValue());
    EXPECT_EQ(Value("pass/recirculation.conc.flow", 1), 0.0);
    EXPECT_NEAR(Value("pass/recovery.hydraulic", 1), 80.0, 1e-9);
    SetSpin(FindById(PassPage(1), 13301), 3);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 3);
    // Each vessel of the last stage gets at least the element's least concentrate flow.
    const long lastVessels = Detail("stage/vessel.count", 1, 3)->GetLongValue();
    ASSERT_GT(lastVessels, 0);
    EXPECT_GE(Value("stage/flow.conc", 1, 3) / static_cast<double>(lastVessels),
              Settings::GetSetting("RO", "flow.conc.min", "-", Text("pass/element.type", 1).utf8_string(), "WT_WELL")
                  .GetDoubleValue());
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "80");
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 80.0, 1e-9);
    SetChecked(FindById(PassPage(1), 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "5.8");
    EXPECT_EQ(Text("pass/chemical", 1), "HCl");
    EXPECT_GT(Value("pass/dosing", 1), 0.0);
    EXPECT_TRUE(Screenshot("three-stage-design"));

    // The overview's concentrate scaling: far above saturation in barium sulphate and silica.
    DesignBook()->SetSelection(1);
    Idle();
    ASSERT_EQ(DesignBook()->GetPageText(1), "Overview");
    std::map<std::string, wxString> screen;
    for (const char* key : {"stream/baso4", "stream/sio2"}) {
        wxWindow* field = FindByName(DesignBook()->GetPage(1), wxString("scaling:1:") + key);
        ASSERT_NE(field, nullptr) << key;
        screen[key] = Shown(field);
        double shown = 0;
        ASSERT_TRUE(screen[key].ToCDouble(&shown)) << key << ": " << screen[key];
        EXPECT_GT(shown, 100.0) << key;
    }
    EXPECT_TRUE(Screenshot("three-stage-overview"));
    // The message list under the pages warns of the saturation and names the two values over
    // their limit; of them a moved pH does not lower the barium sulphate (the silica limit
    // moves with the pH).
    Idle();
    wxString warning;
    for (const wxString& line : Panel()->GetMessageList()->GetStrings())
        if (line.Contains("Saturation values exceeded"))
            warning = line;
    // The names a sentence of the warning lists, up to its full stop.
    const auto namedAfter = [](const std::string& text, const std::string& start) {
        const size_t at = text.find(start);
        return at == std::string::npos ? std::string() : text.substr(at + start.size(), text.find('.', at) - at - start.size());
    };
    for (const char* salt : {"BaSO4", "SiO2"})
        EXPECT_NE(namedAfter(warning.utf8_string(), "Above the limit:").find(salt), std::string::npos)
            << salt << " in " << warning;
    const std::string notByPh = namedAfter(warning.utf8_string(), "Adjusting the pH does not lower the saturation of");
    EXPECT_NE(notByPh.find("BaSO4"), std::string::npos) << warning;
    EXPECT_EQ(notByPh.find("SiO2"), std::string::npos) << warning;

    // After the permeate: CO2 stripped, then lime.
    ChoosePage("Power consumption");
    VtPanel* post = ChoosePage("Post-treatment");
    ASSERT_NE(post, nullptr);
    AddTreatmentStep(post, "Remove CO2");
    AddTreatmentStep(post, "Add Ca(OH)2");
    ASSERT_NE(StepSlider(post), nullptr);
    MoveSlider(StepSlider(post), 300);
    ASSERT_EQ(Text("arrangement/treat.count"), "2");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    std::map<std::string, double> final;
    for (const char* key : {"stream/lsi.perm", "stream/ccpp.perm"}) {
        double shown = 0;
        ASSERT_TRUE(Shown(FindByName(post, wxString("after.") + key)).ToCDouble(&shown)) << key;
        final[key] = data->FindTreatmentDetail(key, -2)->GetDoubleValue();
        EXPECT_NEAR(shown, final[key], 0.0005 + 1e-9) << key;
    }
    EXPECT_TRUE(Screenshot("three-stage-post-treatment"));
    ExpectNoHandlerErrors();

    // Printed with the scaling and post-treatment pages ticked.
    ASSERT_TRUE(Save());
    const fs::path folder = ArtifactFolder("vnmod_ro");
    fs::create_directories(folder);
    const fs::path target = folder / "report.pdf";
    fs::remove(target);
    OnModalDialogs([&](wxDialog& dialog) {
        for (const char* page : {"Initial scaling calculation for the concentrate", "Post-treatment"})
            if (wxWindow* box = FindByLabel(&dialog, page))
                SetChecked(box, true);
        return wxID_OK;
    });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    Record().Clear();
    Record().answer = wxNO; // do not open the PDF
    Command(Window(), 5010);
    ui::SetFileDialogHandler(previousFile);
    OnModalDialogs({});
    ASSERT_TRUE(fs::exists(target));
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + target.string() + "' -").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    const auto line = [&](size_t at) { return text.substr(at, text.find('\n', at) - at); };

    // The messages: the saturation warning, followed by the salts the screen names.
    const size_t saturation = text.find("Saturation values exceeded");
    ASSERT_NE(saturation, std::string::npos) << text;
    for (const char* label : {"Saturation values exceeded:", "Not lowered by adjusting the pH:"}) {
        const size_t at = text.find(label, saturation);
        ASSERT_NE(at, std::string::npos) << label << "\n" << text;
        const std::string named = line(at);
        EXPECT_NE(named.find("BaSO4"), std::string::npos) << named;
        EXPECT_EQ(named.find("SiO2") != std::string::npos, label[0] == 'S') << named;
    }

    // The scaling page: the overview's figures in the rows of the design's concentrate.
    const size_t scaling = text.find("Concentrate of the design");
    ASSERT_NE(scaling, std::string::npos) << text;
    for (const auto& [label, key] : {std::pair{"Barium sulfate saturation", "stream/baso4"},
                                     std::pair{"Silica saturation", "stream/sio2"}}) {
        const size_t at = text.find(label, scaling);
        ASSERT_NE(at, std::string::npos) << label;
        EXPECT_NE(line(at).find(screen[key].utf8_string()), std::string::npos) << line(at) << " / " << screen[key];
    }
    // The post-treatment page: both steps by name, the last with the final LSI and CCPP.
    const size_t removal = text.find("Carbon dioxide removal");
    const size_t lime = text.find("Lime dosing");
    ASSERT_NE(removal, std::string::npos);
    ASSERT_NE(lime, std::string::npos);
    for (const char* key : {"stream/lsi.perm", "stream/ccpp.perm"}) {
        const std::string figure = wxString::Format("%.2f", final[key]).utf8_string();
        EXPECT_NE(line(lime).find(figure), std::string::npos) << key << " " << figure << " in " << line(lime);
    }
    // No chemical by its code anywhere.
    for (const char* code : {" hcl", "co2 ", "caoh2", "h2so4", "naoh"})
        EXPECT_EQ(text.find(code), std::string::npos) << code;

    // The plant page: three stages, the acid by name, the two steps.
    const size_t plant = text.rfind("Plant overview");
    ASSERT_NE(plant, std::string::npos);
    const std::string drawing = text.substr(plant, text.find('\f', plant) - plant);
    for (const char* expected : {"Stage 1", "Stage 2", "Stage 3", "Hydrochloric acid", "Post-treatment",
                                 "Carbon dioxide removal", "Lime dosing"})
        EXPECT_NE(drawing.find(expected), std::string::npos) << expected << "\n" << drawing;
    EXPECT_EQ(drawing.find("Stage 4"), std::string::npos) << drawing;

    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("report-page", 0) == 0)
            fs::remove(entry.path());
    const std::string render = "pdftoppm -r 70 -png '" + target.string() + "' '" + (folder / "report-page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, TwoPassDesignWithBlendingAndPhAdjustmentIsEnteredUndoneRedoneAndKept)
{
    NewProject("RO", "Brackish well");
    const std::vector<wxString> expected = {"Water analysis", "Design", "Power consumption", "Post-treatment",
                                            "Cost calculations"};
    ASSERT_EQ(PageNames(), expected);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterFeedWater(analysis);
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 1), 20.0, 1e-9);
    EXPECT_NEAR(LiquidValue("liquid/na.mgl", 1), 550.0, 1e-6);
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), "WT_WELL");
    // Text in the flow field is refused; the stored flow stays and is shown again.
    TypeAndEnter(FindByName(analysis, "flow.rate"), "twenty");
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 1), 20.0, 1e-9);
    EXPECT_EQ(Shown(FindByName(analysis, "flow.rate")), "20");
    EXPECT_TRUE(Screenshot("water-analysis"));

    // The design page calculates the default design of the water at once.
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    Command(Window(), 6150); // more room for the page: the overview is hidden
    EXPECT_EQ(Text("pass/water.type", 1), "WT_WELL");
    // One pass page, then the overview and the run comparison.
    EXPECT_EQ(DesignBook()->GetPageCount(), 3u);
    EXPECT_EQ(DesignBook()->GetPageText(1), "Overview");
    EXPECT_GT(Value("pass/flow.perm", 1), 0.0);
    EXPECT_GT(Value("stage/pressure.feed", 1, 1), 0.0);
    EXPECT_EQ(HistoryRows(), std::vector<wxString>{"Initial design"});

    // Recovery typed and entered: the permeate follows the given feed... or the feed the permeate.
    const bool feedGiven = Detail("pass/feed.selected", 1)->GetBoolValue();
    const double feed = Value("pass/flow.feed", 1);
    const double permeate = Value("pass/flow.perm", 1);
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "75");
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 75.0, 1e-9);
    if (feedGiven)
        EXPECT_NEAR(Value("pass/flow.perm", 1), 0.75 * feed, 1e-6);
    else
        EXPECT_NEAR(Value("pass/flow.feed", 1), permeate / 0.75, 1e-6);

    // pH adjustment of pass 1 with acid.
    SetChecked(FindById(PassPage(1), 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "6.8");
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), 6.8, 1e-9);
    EXPECT_EQ(Text("pass/chemical", 1), "HCl");
    EXPECT_TRUE(Detail("pass/adjust.ph", 1)->GetBoolValue());
    EXPECT_GT(Value("pass/dosing", 1), 0.0);

    // A second pass, which takes the permeate of pass 1.
    SetChecked(FindById(PassPage(1), 13309), true);
    EXPECT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    ASSERT_EQ(DesignBook()->GetPageCount(), 4u);
    EXPECT_EQ(DesignBook()->GetPageText(1), "Pass 2");
    EXPECT_EQ(DesignBook()->GetPageText(2), "Overview");
    EXPECT_EQ(DesignBook()->GetSelection(), 1);
    EXPECT_GT(Value("pass/flow.perm", 2), 0.0);

    // Pass 2: caustic to raise the pH, and part of the pass-1 permeate blended past pass 2.
    SetChecked(FindById(PassPage(2), 13344), true);
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    EXPECT_EQ(Text("pass/chemical", 2), "NaOH");
    const double fullPermeate = Value("pass/flow.perm", 2);
    const double recovery2 = Value("pass/recovery.rate", 2) / 100.0;
    TypeAndEnter(PassField(2, "pass/flow.perm"), wxString::Format("%.2f", fullPermeate - 1.0));
    EXPECT_TRUE(Detail("pass/blending.perm", 2)->GetBoolValue());
    // The part of the pass-1 permeate that pass 2 no longer needs bypasses it.
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), 1.0 / recovery2, 0.02);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13343))->GetValue());
    EXPECT_GT(Value("pass/flow.total", 2), Value("pass/flow.perm", 2));
    EXPECT_TRUE(Screenshot("design"));
    // The stage table and diagram, further down the pass page.
    if (auto scrolled = FindAll<wxScrolledWindow>(PassPage(2)); !scrolled.empty()) {
        scrolled.front()->Scroll(0, 700);
        EXPECT_TRUE(Screenshot("design-stages"));
        scrolled.front()->Scroll(0, 0);
    }
    ExpectNoHandlerErrors();

    // Undo restores the design before the last change exactly; redo the design after it.
    const auto after = DesignState();
    const auto fieldTexts = [](wxWindow* page) {
        std::vector<wxString> texts;
        for (wxTextCtrl* field : FindAll<wxTextCtrl>(page))
            texts.push_back(field->GetValue());
        return texts;
    };
    const std::vector<wxString> pass2Texts = fieldTexts(PassPage(2));
    const std::vector<wxString> rows = HistoryRows(2, "undo-history");
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows.front(), "Initial design");
    // The bypass switched blending on: pass 2 was laid out anew for its smaller feed.
    EXPECT_EQ(rows.back(), "Pass 2: Restore default array");
    Click(FindById(PassPage(2), wxID_UNDO));
    Idle();
    const auto undone = DesignState();
    EXPECT_NE(undone, after);
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), 0.0, 1e-12);
    Click(FindById(PassPage(2), wxID_REDO));
    Idle();
    EXPECT_EQ(Differences(DesignState(), after), "");
    // Back to the one-pass design in one step from the history, and forward again.
    Click(FindById(PassPage(2), wxID_UNDO));
    Idle();
    EXPECT_EQ(Differences(DesignState(), undone), "");
    Click(FindById(PassPage(1), wxID_REDO));
    Idle();
    EXPECT_EQ(Differences(DesignState(), after), "");
    // Pass 2 was hidden while pass 1 restored the design: chosen, it shows the restored design.
    DesignBook()->SetSelection(static_cast<std::size_t>(DesignBook()->FindPage(PassPage(2))));
    Idle();
    EXPECT_EQ(fieldTexts(PassPage(2)), pass2Texts);
    EXPECT_EQ(Differences(DesignState(), after), "");
    ExpectNoHandlerErrors();

    // Save, close, reopen: the design page shows the same design.
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(Differences(DesignState(), after, 1e-12), "");
    EXPECT_EQ(DesignBook()->GetPageCount(), 4u);
    EXPECT_EQ(HistoryRows(), std::vector<wxString>{"Initial design"});
    for (int pass = 1; pass <= 2; ++pass) {
        EXPECT_EQ(Shown(FindByName(PassPage(pass), "vessels.1")), Text("stage/vessel.count", pass, 1)) << pass;
        EXPECT_EQ(Shown(FindByName(PassPage(pass), "elements.1")), Text("stage/element.count", pass, 1)) << pass;
    }

    // Units: US and back; the shown flow follows and returns to the same text.
    const wxString shownFlow = Shown(PassField(1, "pass/flow.feed"));
    SwitchUnits("us");
    EXPECT_NE(Shown(PassField(1, "pass/flow.feed")), shownFlow);
    EXPECT_TRUE(Screenshot("design-us"));
    SwitchUnits("iso");
    EXPECT_EQ(Shown(PassField(1, "pass/flow.feed")), shownFlow);
    EXPECT_EQ(Differences(DesignState(), after, 1e-12), "");
    // Language: German and back; the pages opened in German carry German texts, numbers take
    // the comma and return.
    SwitchLanguage("de_DE");
    const auto shows = [](wxWindow* page, const wxString& text) {
        for (wxControl* control : FindAll<wxControl>(page))
            if (control->GetLabel().StartsWith(text))
                return true;
        return false;
    };
    // The page on screen follows at once...
    EXPECT_TRUE(shows(CurrentPage(), "Anlagenparameter"));
    EXPECT_FALSE(shows(CurrentPage(), "System parameters"));
    // ...and every page opened in German carries German texts.
    VtPanel* german = ChoosePage(wxGetTranslation("Water analysis"));
    ASSERT_NE(german, nullptr);
    for (const char* text : {"Wasserquelle", "Probenahmedatum", "Ausbeute"})
        EXPECT_TRUE(shows(german, text)) << text;
    EXPECT_TRUE(Screenshot("water-analysis-de"));
    german = ChoosePage(wxGetTranslation("Design"));
    ASSERT_NE(german, nullptr);
    for (const char* text : {"Anlagenparameter", "Ausbeute", "Druckrohre", "Zulaufdruck", "Permeatdruck"})
        EXPECT_TRUE(shows(german, text)) << text;
    EXPECT_FALSE(shows(german, "System parameters"));
    EXPECT_TRUE(Screenshot("design-de"));
    ChoosePage(wxGetTranslation("Power consumption"));
    german = ChoosePage(wxGetTranslation("Post-treatment"));
    ASSERT_NE(german, nullptr);
    for (const char* text : {"Wasserbehandlung", "Angewandte Behandlungsfolge"})
        EXPECT_TRUE(shows(german, text)) << text;
    EXPECT_TRUE(Screenshot("post-treatment-de"));
    SwitchLanguage("en_GB");
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_TRUE(shows(Panel(), "System parameters"));
    EXPECT_EQ(Shown(PassField(1, "pass/flow.feed")), shownFlow);
    EXPECT_EQ(Differences(DesignState(), after, 1e-12), "");
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, LeavingTheWaterAnalysisIsRefusedAfterTheDesignWaterIsTakenOver)
{
    struct Case {
        const char* what;
        bool ions;
        const char* waterType;
    };
    const Case cases[] = {{"unknown water type", true, "Unknown water source"},
                          {"no ions entered", false, "Well water, SDI < 3"}};
    for (const Case& c : cases) {
        NewProject("RO", c.what);
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr) << c.what;
        if (c.ions)
            EnterFeedWater(analysis);
        TypeAndEnter(FindById(analysis, 11222), "7.9");
        ASSERT_TRUE(Choose(FindById(analysis, 12111), c.waterType)) << c.what;
        const wxString passType = Text("pass/water.type", 1);
        EXPECT_EQ(ChoosePage("Design"), nullptr) << c.what;
        EXPECT_EQ(CurrentLabel(), "Water analysis") << c.what;
        // The design water was taken over before the check refused: the blend is the feed's
        // copy; the pass takes the water type only when it is a known one.
        EXPECT_DOUBLE_EQ(LiquidValue("liquid/ph", 0), 7.9) << c.what;
        const auto waterType = [this](long liquid) {
            return ModuleProject()->FindLiquidDetail("liquid/water.type", liquid)->GetStringValue();
        };
        EXPECT_EQ(waterType(0), waterType(1)) << c.what;
        if (c.ions)
            EXPECT_EQ(Text("pass/water.type", 1), passType) << c.what;
        else
            EXPECT_EQ(Text("pass/water.type", 1), waterType(1)) << c.what;
        // The page stays usable: with a known water and ions the design opens.
        if (c.ions) {
            ASSERT_TRUE(Choose(FindById(CurrentPage(), 12111), "Well water, SDI < 3"));
            EXPECT_NE(ChoosePage("Design"), nullptr) << c.what;
        }
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, NavigationAlwaysKeepsAPageShown)
{
    ASSERT_NE(NewDesign(), nullptr);
    // From a module page (here: power consumption) the information page comes back, and next and
    // previous go on from it.
    EXPECT_NE(ChoosePage("Power consumption"), nullptr);
    ChooseInformation();
    EXPECT_TRUE(Panel()->GetInfoPage()->IsShown());
    EXPECT_EQ(CurrentLabel(), "Project");
    Command(Window(), 5106);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ASSERT_NE(CurrentPage(), nullptr);
    EXPECT_TRUE(CurrentPage()->IsShown());
    EXPECT_FALSE(Panel()->GetInfoPage()->IsShown());
    Command(Window(), 5106);
    EXPECT_EQ(CurrentLabel(), "Design");
    Command(Window(), 5107);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ExpectNoHandlerErrors();
}

// A change of the design resets the pages after it, as a change on any page of any step does:
// they are visited again, each showing the design as it now is.
TEST_F(RoPages, PagesAfterTheDesignAreResetAndShowTheChangedDesign)
{
    ASSERT_NE(NewDesign(), nullptr);
    const char* const later[] = {"Power consumption", "Post-treatment", "Cost calculations"};
    for (const char* page : later)
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ASSERT_NE(ChoosePage("Design"), nullptr);
    const double before = Detail("stream/tds", 1, -1, -1, 5)->GetDoubleValue();
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "60");
    ASSERT_NEAR(Value("pass/recovery.rate", 1), 60.0, 1e-9);
    const double tds = Detail("stream/tds", 1, -1, -1, 5)->GetDoubleValue();
    ASSERT_GT(std::fabs(tds - before), 1e-3 * before);
    for (const char* page : later) {
        const auto* data = Panel()->GetTree()->GetPageData(PageItem(page));
        ASSERT_NE(data, nullptr) << page;
        EXPECT_FALSE(data->m_flag) << page << " is to be visited again";
    }
    for (const char* page : later) {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        EXPECT_EQ(CurrentLabel(), page);
        if (std::string(page) == "Post-treatment") // the sequence starts from the changed permeate
            EXPECT_NEAR(LiquidValue("liquid/tds", 20), tds, 1e-3 * tds);
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, NominalSpecificationsDialogIsRegisteredByThePlugIn)
{
    // This program holds none of the module's code: only the loaded plug-in can know the class.
    NewProject("RO", "Nominal specifications");
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("RONominalElementSpecifications"));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(wxDialog)));
}

TEST_F(RoPages, PageAndDialogClassesAreCreatableByName)
{
    NewProject("RO", "Class names");
    const struct {
        const char* name;
        wxClassInfo* base;
    } classes[] = {{"ChemicalTreatmentPanel", wxCLASSINFO(wxPanel)},
                   {"ROTreatmentBook", wxCLASSINFO(wxBookCtrlBase)},
                   {"ROTreatmentBookEvent", wxCLASSINFO(wxNotifyEvent)},
                   {"VesselConfiguration", wxCLASSINFO(wxDialog)},
                   {"ROScalingPanel", wxCLASSINFO(wxPanel)},
                   {"ROCostsPanel", wxCLASSINFO(wxPanel)},
                   {"UndoRedoHistory", wxCLASSINFO(wxDialog)},
                   {"RODesignComparison", wxCLASSINFO(wxPanel)},
                   {"RODesignComposition", wxCLASSINFO(wxPanel)},
                   {"RODesignOverview", wxCLASSINFO(wxPanel)},
                   {"RODesignParamsPass1", wxCLASSINFO(wxPanel)},
                   {"RODesignParamsPass2", wxCLASSINFO(wxPanel)},
                   {"ROEnergyPanel", wxCLASSINFO(wxPanel)},
                   {"ROEnergyPassPanel", wxCLASSINFO(wxPanel)},
                   {"RONominalElementSpecifications", wxCLASSINFO(wxDialog)},
                   {"ROPostTreatmentPanel", wxCLASSINFO(wxPanel)}};
    for (const auto& c : classes) {
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(c.name));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->IsKindOf(c.base)) << c.name;
        EXPECT_EQ(object->GetClassInfo()->GetClassName(), wxString(c.name));
    }
    // The run grid tells its row labels' pointer events with event types of its own.
    EXPECT_NE(wxEVT_RCG_ROW_LABEL_MOTION, wxEVT_RCG_ROW_LABEL_LEAVE);
    EXPECT_NE(wxEVT_RCG_ROW_LABEL_MOTION, wxEVT_NULL);
}

TEST_F(RoPages, CommentOfAFeedIsEditedAndClearedThroughItsDialog)
{
    NewProject("RO", "Comments");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    auto edit = [&](const wxString& text, int button, const std::string& screenshot = std::string()) {
        wxString shownAtStart;
        OnModalDialogs([&](wxDialog& dialog) {
            auto* field = FindAll<wxTextCtrl>(&dialog).front();
            shownAtStart = field->GetValue();
            Type(field, text);
            if (!screenshot.empty())
                Screenshot(&dialog, screenshot);
            Click(FindById(&dialog, button));
            return wxID_CANCEL;
        });
        Click(FindById(analysis, 12117));
        OnModalDialogs({});
        return shownAtStart;
    };
    EXPECT_EQ(edit("Sampled at the well head", wxID_SAVE, "comments"), "");
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled at the well head");
    // Cancel keeps the stored comment; the dialog always starts from it.
    EXPECT_EQ(edit("something else", wxID_CANCEL), "Sampled at the well head");
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled at the well head");
    // Clearing the stored comment is stored too.
    EXPECT_EQ(edit("", wxID_SAVE), "Sampled at the well head");
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "");
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, PostTreatmentBoxesShowTheWholeCompositionOfTheirWaters)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Choose(FindById(page, 10303), "Add NaOH"));
    Click(FindById(page, 10304));
    MoveSlider(StepSlider(page), 40);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const char* keys[] = {"stream/tds",     "stream/cond",     "stream/cond25",   "stream/temp",    "stream/ph",
                          "stream/co2.mgl", "stream/lsi.perm", "stream/ri.perm",  "stream/ccpp.perm",
                          "stream/na.mgl",  "stream/ca.mgl",   "stream/mg.mgl",   "stream/k.mgl",   "stream/sr.mgl",
                          "stream/ba.mgl",  "stream/nh4.mgl",  "stream/fe2.mgl",  "stream/mn.mgl",  "stream/al.mgl",
                          "stream/cl.mgl",  "stream/so4.mgl",  "stream/co3.mgl",  "stream/hco3.mgl", "stream/no3.mgl",
                          "stream/f.mgl",   "stream/sio2.mgl", "stream/b.mgl",    "stream/po4.mgl", "stream/br.mgl",
                          "stream/as3.mgl", "stream/as5.mgl"};
    // Each box shows its own water: the one entering the selected step (the permeate, before
    // the caustic soda) and the final product; pH with one decimal, temperature with two, every
    // other value with three.
    for (const auto& [prefix, treatment] : {std::pair<const char*, long>{"before.", -1}, {"after.", -2}})
        for (const char* key : keys) {
            wxWindow* field = FindByName(page, wxString(prefix) + key);
            ASSERT_NE(field, nullptr) << prefix << key;
            const double stored = data->FindTreatmentDetail(key, treatment)->GetDoubleValue();
            const std::string k(key);
            const int decimals = k == "stream/ph" ? 1 : k == "stream/temp" ? 2 : 3;
            const wxString text = Shown(field);
            double shown = 0.0;
            ASSERT_TRUE(text.ToCDouble(&shown)) << prefix << key << ": " << text;
            EXPECT_NEAR(shown, stored, 0.5 * std::pow(10.0, -decimals) + 1e-9) << prefix << key;
            EXPECT_EQ(text.size() - text.find('.') - 1, static_cast<std::size_t>(decimals)) << prefix << key;
            EXPECT_EQ(field->IsShown(), k != "stream/cond25") << prefix << key;
        }
    const double phBefore = data->FindTreatmentDetail("stream/ph", -1)->GetDoubleValue();
    const double phAfter = data->FindTreatmentDetail("stream/ph", -2)->GetDoubleValue();
    EXPECT_GT(phAfter, phBefore);
    EXPECT_NEAR(phAfter, LiquidValue("liquid/ph", 20), 1e-9);
    // A negative saturation index is a result, not an input fault: it is not marked.
    wxWindow* lsi = FindByName(page, "before.stream/lsi.perm");
    EXPECT_LT(data->FindTreatmentDetail("stream/lsi.perm", -1)->GetDoubleValue(), 0.0);
    EXPECT_EQ(lsi->GetBackgroundColour(), FindByName(page, "before.stream/tds")->GetBackgroundColour());
    EXPECT_TRUE(Screenshot("post-treatment-composition-boxes"));
    // Taking the last mark off the report is allowed, and the user is warned.
    ASSERT_TRUE(Choose(FindById(page, 10305), 0));
    wxBookCtrlBase* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    Record().Clear();
    SetChecked(FindById(book->GetCurrentPage(), 10384), false);
    EXPECT_TRUE(Record().messages.empty());
    ASSERT_TRUE(Choose(FindById(page, 10305), 1));
    EXPECT_FALSE(FindById(book->GetCurrentPage(), 10384)->IsEnabled()); // the last step stays marked
    EXPECT_TRUE(data->GetTreatment(1)->GetDetails().TryGetDetail("treat/report")->GetBoolValue());
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, PostTreatmentStepPagesTakeTheParametersOfTheirKind)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    auto shownPage = [&] { return FindAll<wxTextCtrl>(book).front()->GetValue(); };
    auto stored = [&](long n, const char* key) { return data->GetTreatment(n)->GetDetails().TryGetDetail(key); };
    auto* steps = FindById(page, 10303);
    wxWindow* addButton = FindById(page, 10304);
    // Adds the step of a row of the step list; the book then shows the page of that kind.
    auto add = [&](const char* row, const char* kind) {
        ASSERT_TRUE(Choose(steps, row)) << row;
        ASSERT_TRUE(addButton->IsEnabled()) << row;
        Click(addButton);
        EXPECT_EQ(shownPage(), kind);
    };
    // The permeate alone taken off the report: allowed, with a warning.
    Record().Clear();
    SetChecked(FindById(book->GetCurrentPage(), 10384), false);
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages.front().Contains("No post-treatment water analysis selected for report."));
    EXPECT_FALSE(stored(0, "treat/report")->GetBoolValue());
    SetChecked(FindById(book->GetCurrentPage(), 10384), true);
    // A separator row cannot be added.
    ASSERT_TRUE(Choose(steps, wxString('-', 25)));
    EXPECT_FALSE(addButton->IsEnabled());

    // Blending with feed water: the feed flow typed, the blend and the shares follow.
    add("Blend with feed water", "Blend with feed water");
    wxWindow* feed = FindByName(book->GetCurrentPage(), "blend.feed.flow");
    ASSERT_NE(feed, nullptr);
    TypeAndEnter(feed, "2");
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 2.0, 1e-9);
    double permeateShare = 0.0, feedShare = 0.0;
    ASSERT_TRUE(Shown(FindByName(book->GetCurrentPage(), "blend.permeate.fraction")).ToCDouble(&permeateShare));
    ASSERT_TRUE(Shown(FindByName(book->GetCurrentPage(), "blend.feed.fraction")).ToCDouble(&feedShare));
    EXPECT_NEAR(permeateShare + feedShare, 100.0, 0.011);
    EXPECT_GT(feedShare, 0.0);
    EXPECT_EQ(Shown(FindByName(book->GetCurrentPage(), "blend.fraction")), "100.00");
    // With a blend in the sequence no split can be added.
    ASSERT_TRUE(Choose(steps, "Split / Combine permeate"));
    EXPECT_FALSE(addButton->IsEnabled());
    // US units and German, and back: the flows follow the unit system, the names the language,
    // and the stored blend flow stays as it is.
    const wxString temperature = Shown(FindByName(page, "after.stream/temp"));
    SwitchUnits("us");
    ASSERT_EQ(CurrentPage(), page);
    EXPECT_NE(Shown(feed), "2");
    EXPECT_NE(Shown(FindByName(page, "after.stream/temp")), temperature);
    SwitchLanguage("de_DE");
    EXPECT_EQ(shownPage(), wxGetTranslation("Blend with feed water"));
    EXPECT_NE(shownPage(), "Blend with feed water");
    EXPECT_TRUE(Shown(FindByName(page, "after.stream/tds")).Contains(",")); // German decimal comma
    EXPECT_TRUE(Screenshot("post-treatment-blend-step-us-de"));
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_EQ(shownPage(), "Blend with feed water");
    EXPECT_EQ(Shown(feed), "2");
    EXPECT_EQ(Shown(FindByName(page, "after.stream/temp")), temperature);
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 2.0, 1e-9);
    // A negative flow is refused: the blend flow stays.
    TypeAndEnter(feed, "-5");
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 2.0, 1e-9);
    Idle();
    Record().Clear();
    Click(FindById(page, 10306)); // the blend goes again

    // A split: the treated share in whole percent; its water is never marked for the report.
    add("Split / Combine permeate", "Split permeate");
    const double share = Settings::GetSetting("RO", "treat.split.perm.std", "-", "-", "-").GetDoubleValue();
    EXPECT_EQ(StepSlider(page)->GetValue(), static_cast<int>(share + 0.5));
    EXPECT_FALSE(FindById(book->GetCurrentPage(), 10384)->IsEnabled());
    MoveSlider(StepSlider(page), 60);
    EXPECT_NEAR(stored(1, "treat/amount")->GetDoubleValue(), 60.0, 1e-9);
    ASSERT_TRUE(Choose(steps, "Blend with feed water"));
    EXPECT_FALSE(addButton->IsEnabled());

    // The acid page: a new step doses hydrochloric acid; the choice switches to sulphuric acid.
    add("Add HCl or H2SO4", "Add HCl or H2SO4");
    EXPECT_EQ(stored(2, "treat/chemical")->GetStringValue(), "hcl");
    ASSERT_TRUE(Choose(FindById(book->GetCurrentPage(), 10381), "H2SO4"));
    EXPECT_EQ(stored(2, "treat/chemical")->GetStringValue(), "h2so4");
    // The last step (the split permeate combined again) is always reported; an earlier one may
    // be taken off the report.
    ASSERT_TRUE(Choose(FindById(page, 10305), 3));
    EXPECT_EQ(shownPage(), "Combine permeate");
    EXPECT_EQ(Shown(FindById(book->GetCurrentPage(), 10384)), "1");
    EXPECT_FALSE(FindById(book->GetCurrentPage(), 10384)->IsEnabled());
    ASSERT_TRUE(Choose(FindById(page, 10305), 2));
    EXPECT_EQ(shownPage(), "Add HCl or H2SO4");
    wxWindow* report = FindById(book->GetCurrentPage(), 10384);
    ASSERT_TRUE(report->IsEnabled());
    SetChecked(report, false);
    EXPECT_FALSE(stored(2, "treat/report")->GetBoolValue());
    SetChecked(report, true);
    EXPECT_TRUE(stored(2, "treat/report")->GetBoolValue());
    // The combining step moves up to the split but not above it.
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(Choose(applied, 3));
    Click(FindById(page, 10307));
    EXPECT_EQ(applied->GetItemText(2), "Combine permeate");
    Click(FindById(page, 10307));
    EXPECT_EQ(applied->GetItemText(1), "Split permeate");
    EXPECT_EQ(applied->GetItemText(2), "Combine permeate");
    EXPECT_TRUE(Screenshot("post-treatment-acid-step"));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, PostTreatmentSequenceTreatsThePermeateAndKeepsOnlyItsOwnResults)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(steps && applied);
    EXPECT_EQ(applied->GetItemCount(), 1);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const double permeatePh = LiquidValue("liquid/ph", 20);

    // Strip CO2, then dose caustic soda: the product water's pH rises step by step.
    ASSERT_TRUE(Choose(steps, "Remove CO2"));
    Click(FindById(page, 10304));
    ASSERT_TRUE(Choose(steps, "Add NaOH"));
    Click(FindById(page, 10304));
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(Text("arrangement/treat.count"), "2");
    // The caustic soda's page is shown, its dose set with the slider in steps of 0.1 mg/l.
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(FindAll<wxTextCtrl>(book).front())->GetValue(), "Add NaOH");
    ASSERT_NE(StepSlider(page), nullptr);
    EXPECT_EQ(StepSlider(page)->GetValue(), 0); // a new dose starts at 0
    MoveSlider(StepSlider(page), 40);
    EXPECT_NEAR(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), 4.0, 1e-9);
    const double treatedPh = LiquidValue("liquid/ph", 20);
    EXPECT_GT(treatedPh, permeatePh);
    // The slider ends at the chemical's limit, so no larger dose can be set.
    const double limit = StepSlider(page)->GetMax() / 10.0;
    MoveSlider(StepSlider(page), 1000000);
    EXPECT_NEAR(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), limit, 1e-9);
    EXPECT_LT(limit, 100000.0);
    MoveSlider(StepSlider(page), 40);
    // The sequence lists each step with its amount and unit; the permeate has none.
    EXPECT_EQ(applied->GetItemText(2, 1), "4.00");
    EXPECT_EQ(applied->GetItemText(2, 2), "mg/l");
    EXPECT_EQ(applied->GetItemText(0, 1), "");
    // The stripping step shows its own page: the residual CO2, between its limits.
    ASSERT_TRUE(Choose(applied, 1));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(FindAll<wxTextCtrl>(book).front())->GetValue(), "Remove CO2");
    EXPECT_GT(StepSlider(page)->GetValue(), StepSlider(page)->GetMin());
    EXPECT_LT(StepSlider(page)->GetValue(), StepSlider(page)->GetMax());
    // Less CO2 left: the caustic soda after it was set for another water and starts from 0.
    MoveSlider(StepSlider(page), StepSlider(page)->GetValue() - 10);
    EXPECT_EQ(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), 0.0);
    EXPECT_EQ(applied->GetItemText(2, 1), "0.00");
    ASSERT_TRUE(Choose(applied, 2));
    MoveSlider(StepSlider(page), 40);
    EXPECT_TRUE(Screenshot("post-treatment"));

    // Removing a step shortens the sequence; what the longer one wrote stays untouched but is
    // no longer part of it (and is not saved, see below).
    ASSERT_TRUE(Choose(applied, 2));
    Click(FindById(page, 10306));
    EXPECT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(Text("arrangement/treat.count"), "1");
    ASSERT_NE(data->GetTreatment(2), nullptr);
    EXPECT_EQ(data->GetTreatment(2)->GetDetails().TryGetDetail("treat/type")->GetStringValue(), "PTS_ADD_NAOH");
    EXPECT_LT(LiquidValue("liquid/ph", 20), treatedPh);

    // The default post-treatment replaces a sequence of the user's only when asked to: "No"
    // keeps it.
    Record().Clear();
    Record().answer = wxNO;
    Click(FindById(page, 10311));
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages.front().Contains(
        "Do you really want to reset the custom treatment and to apply the default treatment?"));
    EXPECT_EQ(applied->GetItemCount(), 2);
    // This very soft, acid permeate cannot reach the LSI target below the pH limit with either
    // recipe. Its pH lies below the potable range: the user is told so, and the proposal is
    // the degassing and as much caustic soda as keeps the pH below the limit.
    ASSERT_LT(permeatePh, Settings::GetSetting("RO", "treat.def.ph.min", "-", "-", "-").GetDoubleValue());
    Record().Clear();
    Record().answer = wxYES;
    Click(FindById(page, 10311));
    ASSERT_EQ(Record().messages.size(), 2u);
    EXPECT_TRUE(Record().messages.back().Contains("Permeate pH below the potable water range"));
    EXPECT_FALSE(Record().messages.back().Contains("pH reduction"));
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(Text("arrangement/treat.count"), "2");
    EXPECT_EQ(applied->GetItemText(1, 0), "Remove CO2");
    EXPECT_EQ(applied->GetItemText(2, 0), "Add NaOH");
    const double phLimit = Settings::GetSetting("RO", "treat.def.ph.limit", "-", "-", "-").GetDoubleValue();
    const double raised = LiquidValue("liquid/ph", 20);
    EXPECT_LT(raised, phLimit);
    EXPECT_GT(raised, phLimit - 0.1);
    // Back to the permeate alone for what follows.
    Click(FindById(page, 10309));
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_EQ(Text("arrangement/treat.count"), "0");
    ASSERT_TRUE(Choose(steps, "Remove CO2"));
    Click(FindById(page, 10304));

    // The sequence is kept with the project.
    // Leaving the amount field on saving must not store its rounded figure as a change.
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ASSERT_TRUE(Save()) << (Record().messages.empty() ? wxString() : Record().messages.back());
    ASSERT_NE(Reopen(), nullptr);
    auto* reopened = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(reopened->GetTreatment(1), nullptr);
    EXPECT_EQ(reopened->GetTreatment(1)->GetDetails().TryGetDetail("treat/type")->GetStringValue(), "PTS_REMOVE_CO2");
    EXPECT_EQ(reopened->GetTreatment(2), nullptr);
    ExpectNoHandlerErrors();
}

// The step list offers a blend with the feed water only; a blend with the other water comes
// with a stored or imported sequence. Reopened, such a step mixes in the project's other water
// (an empty one where the project never held it), not the feed water.
TEST_F(RoPages, AStoredBlendWithOtherWaterMixesInTheOtherWaterWhenReopened)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Choose(FindById(page, 10303), "Blend with other water"));
    AddTreatmentStep(page, "Blend with feed water");
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    TypeAndEnter(FindByName(book->GetCurrentPage(), "blend.feed.flow"), "5");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const DetailList& permeate = data->GetTreatment(0)->GetDetails();
    const double permeateFlow = permeate.TryGetDetail("stream/flow")->GetDoubleValue();
    const double permeateTds = permeate.TryGetDetail("stream/tds")->GetDoubleValue();
    const double calciumWithFeed = LiquidValue("liquid/ca.mgl", 20);
    EXPECT_GT(LiquidValue("liquid/tds", 20), permeateTds);
    ASSERT_EQ(data->GetLiquid(10), nullptr);

    // The step stored as a blend with the other water, in a project without that water.
    data->GetTreatment(1)->GetDetails().TryGetDetail("treat/type")->SetValue(wxString("PTS_BLEND_OTHER"));
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data->GetLiquid(10), nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(applied->GetItemText(1), "Blend with other water");
    EXPECT_TRUE(Detail("arrangement/treat.blend.other")->GetBoolValue());
    // The empty other water thins the permeate: more flow, less of everything.
    const DetailList& final = data->GetTreatment(-2)->GetDetails();
    EXPECT_NEAR(final.TryGetDetail("stream/flow")->GetDoubleValue(), permeateFlow + 5.0, 1e-6);
    EXPECT_LT(LiquidValue("liquid/tds", 20), permeateTds);
    EXPECT_LT(LiquidValue("liquid/ca.mgl", 20), calciumWithFeed);

    // The other water given a salt content, and another flow of it: the blend takes its sodium.
    const double permeateSodium = data->GetTreatment(0)->GetDetails().TryGetDetail("stream/na.mgl")->GetDoubleValue();
    DetailList& other = data->GetLiquid(10)->GetDetails();
    for (const auto& [key, value] : std::vector<std::pair<const char*, double>>{
             {"liquid/na.meql", 10.0}, {"liquid/na.mgl", 229.9}, {"liquid/cl.meql", 10.0}, {"liquid/cl.mgl", 354.5}})
        other.TryGetDetail(key)->SetValue(value);
    ASSERT_TRUE(Choose(applied, 1));
    book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(FindById(book->GetCurrentPage(), 10385), nullptr) << "the page of the other water is shown";
    TypeAndEnter(FindByName(book->GetCurrentPage(), "blend.feed.flow"), "6");
    EXPECT_NEAR(final.TryGetDetail("stream/flow")->GetDoubleValue(), permeateFlow + 6.0, 1e-6);
    const double mixed = (permeateFlow * permeateSodium + 6.0 * 229.9) / (permeateFlow + 6.0);
    EXPECT_NEAR(LiquidValue("liquid/na.mgl", 20), mixed, 0.02 * mixed);
    EXPECT_TRUE(Screenshot("post-treatment-blend-other-water"));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, NominalSpecificationsOfAStageAreEditedWithinTheirRanges)
{
    ASSERT_NE(NewDesign(), nullptr);
    const double pressure = Value("stage/pressure.feed", 1, 1);
    // Cancel changes nothing.
    OnModalDialogs([&](wxDialog& dialog) {
        TypeAndEnter(FindByName(&dialog, "Nominal salt rejection"), "99");
        Click(FindById(&dialog, wxID_CANCEL));
        return wxID_CANCEL;
    });
    Click(FindById(PassPage(1), 13445));
    EXPECT_FALSE(Detail("element/edited", 1, 1, 1)->GetBoolValue());
    EXPECT_EQ(Value("stage/pressure.feed", 1, 1), pressure);

    // An entry below the range is refused (the field shows the value it had); one within is
    // taken and its row marked; Apply stores it in the elements and the design is calculated
    // with it.
    wxString shown;
    wxString refused;
    wxString before;
    bool marked = false;
    OnModalDialogs([&](wxDialog& dialog) {
        wxWindow* nominalPressure = FindByName(&dialog, "Nominal feed pressure");
        before = Shown(FindByName(&dialog, "Nominal salt rejection"));
        TypeAndEnter(FindByName(&dialog, "Nominal salt rejection"), "80");
        refused = Shown(FindByName(&dialog, "Nominal salt rejection"));
        TypeAndEnter(FindByName(&dialog, "Nominal salt rejection"), "85");
        shown = Shown(FindByName(&dialog, "Nominal salt rejection"));
        TypeAndEnter(nominalPressure, wxString::Format("%.0f", 2.0 * Detail("element/nom.pressure.feed", 1, 1, 1)->GetDoubleValue()));
        marked = FindByLabel(&dialog, "Nominal salt rejection")->GetBackgroundColour() == *wxGREEN;
        Screenshot(&dialog, "nominal-element-specifications");
        Click(FindById(&dialog, wxID_APPLY));
        return wxID_APPLY;
    });
    Click(FindById(PassPage(1), 13445));
    OnModalDialogs({});
    EXPECT_EQ(refused, before);
    EXPECT_NE(refused, "80");
    EXPECT_EQ(shown, "85");
    EXPECT_TRUE(marked);
    EXPECT_TRUE(Detail("element/edited", 1, 1, 1)->GetBoolValue());
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 1)->GetDoubleValue(), 85.0, 1e-9);
    EXPECT_NE(Value("stage/pressure.feed", 1, 1), pressure);
    ExpectNoHandlerErrors();
}

// The vessel configuration dialog of a stage, reached through the stage button of a hybrid design.
class RoVessels : public RoPages {
protected:
    static constexpr int kDialogId = 17100;

    // Opens the vessel configuration of stage 1 of pass 1; `work` acts in it (and in the dialogs
    // it opens) and returns how the dialog ends when no button of it did.
    void InVesselDialog(std::function<int(wxDialog&)> work)
    {
        OnModalDialogs(std::move(work));
        Click(FindById(PassPage(1), 13451));
        OnModalDialogs({});
    }
    static wxSpinCtrl* Count(wxDialog& d, int group) { return dynamic_cast<wxSpinCtrl*>(FindById(&d, 17119 + group)); }
    static wxComboCtrl* Type(wxDialog& d, int group) { return dynamic_cast<wxComboCtrl*>(FindById(&d, 17109 + group)); }
    static wxListView* List(wxDialog& d, int group)
    {
        return dynamic_cast<wxListView*>(Type(d, group)->GetPopupControl()->GetControl());
    }
    static wxWindow* Age(wxDialog& d, int group) { return FindById(&d, 17129 + group); }
    // The diameters a group's list offers.
    static std::vector<double> Diameters(wxDialog& d, int group)
    {
        std::vector<double> sizes;
        wxListView* list = List(d, group);
        for (long i = 0; i < list->GetItemCount(); ++i) {
            double size = 0.0;
            list->GetItemText(i, 2).ToCDouble(&size);
            sizes.push_back(size);
        }
        return sizes;
    }
    // Picks the next element of a group's list with the arrow key in its field.
    static wxString PickNext(wxDialog& d, int group)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DOWN;
        Type(d, group)->GetPopupControl()->OnComboKeyEvent(key);
        Idle();
        return Type(d, group)->GetValue();
    }
    static bool SameBitmap(wxWindow* a, wxWindow* b)
    {
        const wxImage x = dynamic_cast<wxBitmapButton*>(a)->GetBitmap().ConvertToImage();
        const wxImage y = dynamic_cast<wxBitmapButton*>(b)->GetBitmap().ConvertToImage();
        return x.GetSize() == y.GetSize() &&
               std::equal(x.GetData(), x.GetData() + 3 * x.GetWidth() * x.GetHeight(), y.GetData());
    }
    void StartHybrid()
    {
        ASSERT_NE(NewDesign(), nullptr);
        SetChecked(FindById(PassPage(1), 13402), true); // hybrid: the stage buttons open the dialog
    }
};

TEST_F(RoVessels, VesselsOfAStageAreComposedOfElementGroups)
{
    StartHybrid();
    const wxString stageType = Text("stage/element.type", 1, 1);
    const wxString stageCount = Text("stage/element.count", 1, 1);
    // The stage button is black on a plain stage and green on a configured one.
    EXPECT_EQ(FindById(PassPage(1), 13451)->GetForegroundColour(), *wxBLACK);
    wxString thirdType;
    InVesselDialog([&](wxDialog& d) {
        // A plain stage opens as one group of its own element type and count.
        EXPECT_EQ(Type(d, 1)->GetValue(), stageType);
        EXPECT_EQ(wxString::Format("%d", Count(d, 1)->GetValue()), stageCount);
        double age = -1.0;
        EXPECT_TRUE(Shown(Age(d, 1)).ToCDouble(&age)) << Shown(Age(d, 1));
        EXPECT_NEAR(age, Value("pass/membrane.age", 1), 1e-3);
        EXPECT_FALSE(Count(d, 2)->IsShown());
        EXPECT_EQ(Shown(FindByName(&d, "pass")), "1");
        EXPECT_EQ(Shown(FindByName(&d, "stage")), "1");
        const std::size_t allElements = List(d, 1)->GetItemCount();
        Screenshot(&d, "vessel-configuration-one-group");

        SetSpin(Count(d, 1), 4);
        Click(FindById(&d, 17101));
        // The second group starts as the first: its element, one element, the first group's age;
        // both lists keep to the diameter class of the first group's (eight-inch) element.
        EXPECT_TRUE(Count(d, 2)->IsShown());
        EXPECT_EQ(Type(d, 2)->GetValue(), stageType);
        EXPECT_EQ(Count(d, 2)->GetValue(), 1);
        EXPECT_EQ(Shown(Age(d, 2)), Shown(Age(d, 1)));
        for (int g : {1, 2}) {
            EXPECT_LT(static_cast<std::size_t>(List(d, g)->GetItemCount()), allElements) << g;
            for (double size : Diameters(d, g))
                EXPECT_GT(size, 152.4) << g;
        }
        SetSpin(Count(d, 2), 5); // total 9: each count may still grow by one
        EXPECT_EQ(Count(d, 1)->GetMax(), 5);
        EXPECT_EQ(Count(d, 2)->GetMax(), 6);
        EXPECT_EQ(Shown(FindByName(&d, "total")), "9");
        Click(FindById(&d, 17101));
        EXPECT_EQ(Count(d, 3)->GetValue(), 1);
        EXPECT_EQ(Shown(FindByName(&d, "total")), "10");
        EXPECT_FALSE(FindById(&d, 17101)->IsEnabled());
        for (int g : {1, 2, 3})
            EXPECT_EQ(Count(d, g)->GetMax(), Count(d, g)->GetValue()) << g; // full: no count can grow
        SetSpin(Count(d, 2), 9); // more than the vessel has room for
        EXPECT_EQ(Count(d, 2)->GetValue(), 5);
        thirdType = PickNext(d, 3);
        EXPECT_NE(thirdType, stageType);
        Screenshot(&d, "vessel-configuration-three-groups-full");

        // Removing the second of three groups moves the third up as a whole.
        Click(FindById(&d, 17102));
        EXPECT_FALSE(Count(d, 3)->IsShown());
        EXPECT_EQ(Type(d, 2)->GetValue(), thirdType);
        EXPECT_EQ(Count(d, 2)->GetValue(), 1);
        EXPECT_EQ(Shown(FindByName(&d, "total")), "5");
        EXPECT_TRUE(FindById(&d, 17101)->IsEnabled());
        Screenshot(&d, "vessel-configuration-two-groups");
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    EXPECT_TRUE(Detail("stage/vessel.config", 1, 1)->GetBoolValue());
    EXPECT_EQ(Text("stage/vessel.element.types", 1, 1), "2");
    EXPECT_EQ(Text("stage/vessel.element.type.1", 1, 1), stageType);
    EXPECT_EQ(Text("stage/vessel.element.count.1", 1, 1), "4");
    EXPECT_EQ(Text("stage/vessel.element.type.2", 1, 1), thirdType);
    EXPECT_EQ(Text("stage/vessel.element.count.2", 1, 1), "1");
    EXPECT_EQ(Text("stage/element.count", 1, 1), "5");
    EXPECT_EQ(Shown(FindById(PassPage(1), 13451)), "1*");
    EXPECT_EQ(FindById(PassPage(1), 13451)->GetForegroundColour(), wxColour(32, 160, 0));
    EXPECT_FALSE(FindByName(PassPage(1), "elements.1")->IsEnabled());
    EXPECT_EQ(HistoryRows().back(), "Pass 1: Vessel configuration changed");
    ExpectNoHandlerErrors();
}

// Only the vessel dialog's title row is bold; the group grid's headings are plain.
TEST_F(RoVessels, OnlyTheTitleRowOfTheVesselDialogIsBold)
{
    StartHybrid();
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId)
            return wxID_CANCEL;
        const auto weight = [&](const wxString& label) {
            wxWindow* w = FindByLabel(&d, label);
            return w ? w->GetFont().GetWeight() : wxFONTWEIGHT_INVALID;
        };
        EXPECT_EQ(weight("Vessel configuration:"), wxFONTWEIGHT_BOLD);
        for (const char* heading : {"Group", "Element type", "Count", "Membrane age"})
            EXPECT_EQ(weight(heading), wxFONTWEIGHT_NORMAL) << heading;
        return wxID_CANCEL;
    });
}

// The vessel dialog lays out no spin below its least size: the toolkit writes nothing on
// standard error while it is shown and a group count is changed.
TEST_F(RoVessels, VesselDialogWritesNothingOnStandardError)
{
    pagetest::StandardErrorCapture capture;
    ASSERT_TRUE(capture.Capturing());
    std::string lines;
    StartHybrid();
    Idle();
    lines += pagetest::MessagesOf(capture.Take(), "new design");
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId)
            return wxID_CANCEL;
        Idle();
        lines += pagetest::MessagesOf(capture.Take(), "vessel dialog shown");
        Count(d, 1)->SetValue(Count(d, 1)->GetValue() - 1);
        wxSpinEvent spin(wxEVT_SPINCTRL, Count(d, 1)->GetId());
        spin.SetEventObject(Count(d, 1));
        spin.SetPosition(Count(d, 1)->GetValue());
        Count(d, 1)->GetEventHandler()->ProcessEvent(spin);
        Idle();
        lines += pagetest::MessagesOf(capture.Take(), "group count changed");
        return wxID_CANCEL;
    });
    lines += pagetest::MessagesOf(capture.Take(), "vessel dialog closed");
    EXPECT_TRUE(lines.empty()) << "written on standard error:\n" << lines;
}

TEST_F(RoVessels, OneGroupIsAVesselConfigurationOnlyWhenItDiffersFromThePlainStage)
{
    StartHybrid();
    const double passAge = Value("pass/membrane.age", 1);
    double ageMin = 0.0, ageMax = 0.0;
    {
        DetailData limits = Settings::GetSetting("RO", "membrane.age.init", "-", "-", "-");
        ageMax = limits.GetMaxValue();
    }
    struct Case {
        const char* what;
        wxString age;
        bool config;
        double stored;
    };
    const Case cases[] = {
        {"same age", wxString::Format("%.4f", passAge), false, passAge},
        {"within rounding", wxString::Format("%.4f", passAge + 0.004), false, passAge + 0.004},
        {"older", wxString::Format("%.4f", passAge + 0.01), true, passAge + 0.01},
        {"beyond the catalogue's limit: refused", "1000", false, passAge},
    };
    EXPECT_LT(ageMax, 1000.0);
    for (const Case& c : cases) {
        InVesselDialog([&](wxDialog& d) {
            if (d.GetId() != kDialogId)
                return wxID_CANCEL;
            TypeAndEnter(Age(d, 1), c.age);
            Click(FindById(&d, wxID_OK));
            return wxID_OK;
        });
        EXPECT_EQ(Detail("stage/vessel.config", 1, 1)->GetBoolValue(), c.config) << c.what;
        EXPECT_EQ(Text("stage/vessel.element.types", 1, 1), "1") << c.what;
        EXPECT_NEAR(Value("stage/vessel.membrane.age.1", 1, 1), c.stored, 1e-9) << c.what;
        // The default-age button brings the pass's age back, and the stage is plain again.
        InVesselDialog([&](wxDialog& d) {
            Click(FindById(&d, 17135));
            Click(FindById(&d, wxID_OK));
            return wxID_OK;
        });
        EXPECT_FALSE(Detail("stage/vessel.config", 1, 1)->GetBoolValue()) << c.what;
    }
    (void)ageMin;
    EXPECT_GT(ageMax, 0.0);
    ExpectNoHandlerErrors();
}

TEST_F(RoVessels, GroupListsFollowTheFirstGroupsDiameterAndStoredNamesAreRead)
{
    StartHybrid();
    // A stored count of five groups is read as three; a stage of small elements keeps small lists.
    Detail("stage/vessel.config", 1, 1)->SetValue(true);
    Detail("stage/vessel.element.types", 1, 1)->SetValue(5L);
    for (int g = 1; g <= 3; ++g) {
        const std::string n = std::to_string(g);
        Detail(("stage/vessel.element.type." + n).c_str(), 1, 1)->SetValue(wxString("BW element 4-40"));
        Detail(("stage/vessel.element.count." + n).c_str(), 1, 1)->SetValue(2L);
        Detail(("stage/vessel.membrane.age." + n).c_str(), 1, 1)->SetValue(1.0);
    }
    InVesselDialog([&](wxDialog& d) {
        for (int g : {1, 2, 3}) {
            EXPECT_TRUE(Count(d, g)->IsShown()) << g;
            EXPECT_EQ(Type(d, g)->GetValue(), "BW element 4-40") << g;
            for (double size : Diameters(d, g))
                EXPECT_LT(size, 152.4) << g;
        }
        EXPECT_EQ(Shown(FindByName(&d, "total")), "6");
        // Down to one group: any diameter again.
        Click(FindById(&d, 17103));
        Click(FindById(&d, 17102));
        EXPECT_FALSE(Count(d, 2)->IsShown());
        const std::vector<double> sizes = Diameters(d, 1);
        EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [](double s) { return s > 152.4; }));
        EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [](double s) { return s < 152.4; }));
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    // Age 1 differs from the pass's age, so one group is still a vessel configuration.
    EXPECT_EQ(Text("stage/vessel.element.types", 1, 1), "1");
    EXPECT_EQ(Text("stage/element.count", 1, 1), "2");
    EXPECT_EQ(Text("stage/element.type", 1, 1), "BW element 4-40");
    ExpectNoHandlerErrors();
}

TEST_F(RoVessels, NominalSpecificationsAreEditedPerGroup)
{
    StartHybrid();
    InVesselDialog([&](wxDialog& d) {
        SetSpin(Count(d, 1), 3);
        Click(FindById(&d, 17101));
        SetSpin(Count(d, 2), 4);
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    ASSERT_EQ(Text("stage/element.count", 1, 1), "7");
    bool markedBefore = true, markedAfter = false, unchanged = false;
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId) { // the element editor of group 2
            TypeAndEnter(FindByName(&d, "Nominal salt rejection"), "99");
            Click(FindById(&d, wxID_APPLY));
            return wxID_APPLY;
        }
        markedBefore = !SameBitmap(FindById(&d, 17138), FindById(&d, 17139));
        Click(FindById(&d, 17139));
        markedAfter = !SameBitmap(FindById(&d, 17138), FindById(&d, 17139));
        Screenshot(&d, "vessel-configuration-group-2-edited");
        return wxID_CANCEL; // closed without OK: the editor's values stay
    });
    EXPECT_FALSE(markedBefore);
    EXPECT_TRUE(markedAfter);
    for (int e = 1; e <= 7; ++e)
        EXPECT_EQ(Detail("element/edited", 1, 1, e)->GetBoolValue(), e >= 4) << e;
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 6)->GetDoubleValue(), 99.0, 1e-9);
    EXPECT_NE(Detail("element/nom.salt.rejection", 1, 1, 3)->GetDoubleValue(), 99.0);
    // Opened again, the dialog marks the group that holds the edited positions.
    InVesselDialog([&](wxDialog& d) {
        unchanged = !SameBitmap(FindById(&d, 17138), FindById(&d, 17139));
        return wxID_CANCEL;
    });
    EXPECT_TRUE(unchanged);
    // A group added in the dialog may get its own specifications before OK: its positions lie
    // beyond the stage's present elements.
    InVesselDialog([&](wxDialog& d) {
        if (d.GetId() != kDialogId) {
            TypeAndEnter(FindByName(&d, "Nominal salt rejection"), "98");
            Click(FindById(&d, wxID_APPLY));
            return wxID_APPLY;
        }
        Click(FindById(&d, 17101));
        Click(FindById(&d, 17140));
        Click(FindById(&d, wxID_OK));
        return wxID_OK;
    });
    EXPECT_EQ(Text("stage/element.count", 1, 1), "8");
    EXPECT_TRUE(Detail("element/edited", 1, 1, 8)->GetBoolValue());
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 8)->GetDoubleValue(), 98.0, 1e-9);
    EXPECT_NEAR(Detail("element/nom.salt.rejection", 1, 1, 7)->GetDoubleValue(), 99.0, 1e-9);
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, SecondFeedIsBlendedAndRemovedAgain)
{
    NewProject("RO", "Two wells");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    Click(FindById(FindById(page, 10121), 12100)); // "Add feed" on feed 1
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(2), "Blend");
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(Text("arrangement/feed.count"), "2");
    // Feed 2: a second well water, typed in as well.
    EnterFeedWater(dynamic_cast<VtPanel*>(FindById(page, 10122)));
    // The feeds' own flow fields stay open until the blend is looked at.
    const auto flowOpen = [&](int feedPage) { return FindByName(FindById(page, feedPage), "flow.rate")->IsEnabled(); };
    EXPECT_TRUE(flowOpen(10121));
    EXPECT_TRUE(flowOpen(10122));
    // Leaving before the blend was looked at is refused.
    EXPECT_EQ(ChoosePage("Design"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    page = CurrentPage();
    book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    book->SetSelection(2); // the blend page (sends the page-change events)
    Idle();
    // From there on the flows are entered on the blend page alone.
    EXPECT_FALSE(flowOpen(10121));
    EXPECT_FALSE(flowOpen(10122));
    wxWindow* blend = FindById(page, 10124);
    TypeAndEnter(FindByName(blend, "flow.rate.1"), "10");
    TypeAndEnter(FindByName(blend, "flow.rate.2"), "30");
    EXPECT_NEAR(LiquidValue("liquid/flow.rate", 0), 40.0, 1e-9);
    EXPECT_NEAR(LiquidValue("liquid/flow.fraction", 2), 75.0, 1e-9);
    // Two equal waters blend to the same water, in the units it was entered in.
    EXPECT_NEAR(LiquidValue("liquid/na.meql", 0), LiquidValue("liquid/na.meql", 1), 1e-6);
    EXPECT_NEAR(LiquidValue("liquid/na.orig", 0), 550.0, 1e-6);
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/na.unit", 0)->GetStringValue(), "mg/l");
    // The water type of the blend is the one the design is based on.
    ASSERT_TRUE(Choose(FindById(blend, 12111), "Well water, SDI < 3"));
    EXPECT_TRUE(Screenshot("water-analysis-blend"));
    Record().Clear();
    ASSERT_NE(ChoosePage("Design"), nullptr) << (Record().messages.empty() ? wxString() : Record().messages.back());
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    // Removing feed 2 (confirmed) leaves feed 1 alone without a blend page.
    page = CurrentPage();
    book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    Record().answer = wxYES;
    Click(FindById(FindById(page, 10122), 12101));
    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(Text("arrangement/feed.count"), "1");
    EXPECT_TRUE(flowOpen(10121));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, EnergyRecoveryIsChosenInItsBook)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetSelection(), 0);
    struct Case {
        const char* page;
        const char* type;
        const char* label;
    };
    const Case cases[] = {{"Isobaric ERD", "IB", "Pass 1: Isobaric ERD"},
                          {"Hydraulic turbocharger", "HT", "Pass 1: Hydraulic turbocharger"},
                          {"Booster pump", "BP", "Pass 1: Booster"},
                          {"No booster or ERD", "NO", "Pass 1: No booster or ERD"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Choose(book->GetChoiceCtrl(), c.page)) << c.page;
        EXPECT_EQ(Text("pass/erd.type", 1), c.type) << c.page;
        EXPECT_EQ(HistoryRows().back(), c.label);
        // Each pressure of a device enters the history under its own name.
        if (std::string(c.type) == "BP") {
            TypeAndEnter(PassField(1, "pass/erd.bp.pressure"), "150");
            EXPECT_EQ(HistoryRows().back(), "Pass 1: 1st booster pressure changed");
        }
    }
    // With one stage the booster page stands for a disabled one: choosing it changes nothing and
    // says nothing.
    SetSpin(FindById(PassPage(1), 13301), 1);
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 1);
    const std::vector<wxString> history = HistoryRows();
    Record().Clear();
    Choose(book->GetChoiceCtrl(), "Booster pump");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(Text("pass/erd.type", 1), "NO");
    EXPECT_EQ(HistoryRows(), history);
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    ExpectNoHandlerErrors();
}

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

// A sampling date picked on the feed page marks the project changed and tells the project window
// once (it told it twice: its own handler and again the transfer of the page's values); a value
// the design depends on tells it and sets the project back to the analysis.
TEST_F(RoPages, PickedSamplingDateTellsTheProjectWindowOnce)
{
    NewProject("RO", "Sampling date");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterFeedWater(analysis);
    auto* date = dynamic_cast<wxDatePickerCtrl*>(FindById(analysis, 12113));
    ASSERT_NE(date, nullptr);
    ModuleProject()->SetChanged(false);
    const long status = ModuleProject()->GetStatus();
    ChangeNotificationCounter counter;
    const wxDateTime picked = wxDateTime::Now() - wxDateSpan::Days(3);
    date->SetValue(picked);
    wxDateEvent event(date, picked, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(event);
    Idle();
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_EQ(ModuleProject()->GetStatus(), status);
    ExpectNoHandlerErrors();
}

// Taking a page's fields over marks the project changed when a value changed and never clears
// the mark: after an edit that is not saved yet, an Enter in a field left as it was (feed, stage
// table, power, cost and blend fields) leaves the project marked, so that closing still asks to
// save; a typed change marks it.
TEST_F(RoPages, AnUnchangedFieldKeepsTheMarkOfAnEditNotSaved)
{
    NewProject("RO", "Unsaved edit");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterFeedWater(analysis);
    ChoosePage("Design");
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    ChoosePage("Cost calculations");
    ASSERT_TRUE(Save());

    // The unsaved edit: a country picked on the feed page.
    analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    auto* country = dynamic_cast<wxComboBox*>(FindById(analysis, 12112));
    ASSERT_NE(country, nullptr);
    ASSERT_GT(country->GetCount(), 2u);
    ASSERT_TRUE(Choose(country, country->GetString(country->GetSelection() == 1 ? 2 : 1)));
    ASSERT_TRUE(ModuleProject()->GetChanged());
    TypeAndEnter(FindById(analysis, 12122), Shown(FindById(analysis, 12122)));
    EXPECT_TRUE(ModuleProject()->GetChanged()) << "place";

    struct Case {
        const char* page;
        std::function<wxWindow*(wxWindow*)> field;
    };
    const Case cases[] = {
        {"Water analysis", [](wxWindow* page) { return FindById(page, 12110); }},
        {"Water analysis", [](wxWindow* page) { return FindByName(page, "flow.rate"); }},
        {"Design", [this](wxWindow*) { return FindById(PassPage(1), 13421); }},
        {"Design", [this](wxWindow*) { return FindById(PassPage(1), 13431); }},
        {"Power consumption", [](wxWindow* page) { return FirstEditableField(page); }},
        {"Cost calculations", [](wxWindow* page) { return FirstEditableField(page); }},
    };
    for (const Case& c : cases) {
        // An Enter on the feed page takes the project back to the analysis: the cost page opens
        // again after the post-treatment page.
        if (std::string(c.page) == "Cost calculations")
            ChoosePage("Post-treatment");
        VtPanel* page = ChoosePage(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        wxWindow* field = c.field(page);
        ASSERT_NE(field, nullptr) << c.page;
        SCOPED_TRACE(std::string(c.page) + ": " + field->GetName().utf8_string());
        ModuleProject()->SetChanged(true);
        TypeAndEnter(field, Shown(field));
        EXPECT_TRUE(ModuleProject()->GetChanged());
    }
    ModuleProject()->SetChanged(false);
    TypeAndEnter(FindById(ChoosePage("Water analysis"), 12122), "Lower well");
    EXPECT_TRUE(ModuleProject()->GetChanged());

    // The blend page of two feeds: its flows as they stand.
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    Click(FindById(FindById(page, 10121), 12100)); // "Add feed"
    EnterFeedWater(dynamic_cast<VtPanel*>(FindById(page, 10122)));
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    book->SetSelection(2);
    Idle();
    wxWindow* blend = FindById(page, 10124);
    ASSERT_NE(blend, nullptr);
    TypeAndEnter(FindByName(blend, "flow.rate.1"), "10");
    for (const char* flow : {"flow.rate.1", "flow.rate.2"}) {
        SCOPED_TRACE(flow);
        ModuleProject()->SetChanged(true);
        TypeAndEnter(FindByName(blend, flow), Shown(FindByName(blend, flow)));
        EXPECT_TRUE(ModuleProject()->GetChanged());
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, FirstBoosterStageOfPassOneMarksTheProjectChangedWithoutANotification)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    ChangeNotificationCounter notifications;
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Booster pump"));
    wxTheApp->ProcessPendingEvents();
    // Choosing the device does post one: the filter sees what the pages send.
    EXPECT_EQ(notifications.count, 1);
    SetSpin(FindById(PassPage(1), 13301), 3);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 3);
    wxYield();
    ModuleProject()->SetChanged(false);
    notifications.count = 0;
    SetChecked(FindById(PassPage(1), 13342), true);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Detail("pass/erd.bp.stage", 1)->GetLongValue(), 3);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_EQ(notifications.count, 0);
    // (The history dialog's button posts one of its own.)
    EXPECT_EQ(HistoryRows().back(), "Pass 1: 1st booster stage changed");
    ExpectNoHandlerErrors();
}

// Moving either booster changes at once which stages the other one may take, on both passes.
TEST_F(RoPages, MovingABoosterUpdatesWhereTheOtherBoosterMayStand)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    for (const BoosterIds& ids : kBoosterIds) {
        SCOPED_TRACE(ids.pass);
        wxWindow* page = FourStagesWithBoosters(ids);
        ASSERT_NE(page, nullptr);
        const auto enabled = [&](int id) { return FindById(page, id)->IsEnabled(); };

        // First booster in front of stage 4: no stage is left behind it for a second one.
        SetChecked(FindById(page, ids.first + 2), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp.stage", ids.pass)->GetLongValue(), 4);
        EXPECT_FALSE(enabled(ids.second));
        // In front of stage 2 a second booster may follow.
        SetChecked(FindById(page, ids.first), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp.stage", ids.pass)->GetLongValue(), 2);
        EXPECT_TRUE(enabled(ids.second));

        // A second booster in front of stage 3 keeps the first one at stage 2; moved to stage 4,
        // it frees stage 3 for the first one.
        SetChecked(FindById(page, ids.second), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp2.stage", ids.pass)->GetLongValue(), 3);
        EXPECT_FALSE(enabled(ids.first + 1));
        SetChecked(FindById(page, ids.secondStage + 1), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp2.stage", ids.pass)->GetLongValue(), 4);
        EXPECT_TRUE(enabled(ids.first + 1));
        EXPECT_FALSE(enabled(ids.first + 2));
        // The first booster at stage 3 leaves the second one only stage 4.
        SetChecked(FindById(page, ids.first + 1), true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_EQ(Detail("pass/erd.bp.stage", ids.pass)->GetLongValue(), 3);
        EXPECT_FALSE(enabled(ids.secondStage));
        EXPECT_TRUE(enabled(ids.secondStage + 1));
    }
    ExpectNoHandlerErrors();
}

// A pH adjustment the user has just switched on (no target typed yet) stays on while the
// boosters, the stage count and the configuration options of the pass are changed: those
// handlers refresh their own controls only.
TEST_F(RoPages, ChangingTheConfigurationLeavesAPhAdjustmentJustSwitchedOn)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    // Pass 2 first: the last step of pass 1 removes it.
    for (const BoosterIds& ids : {kBoosterIds[1], kBoosterIds[0]}) {
        SCOPED_TRACE(ids.pass);
        wxWindow* page = FourStagesWithBoosters(ids);
        ASSERT_NE(page, nullptr);
        auto* ph = dynamic_cast<wxCheckBox*>(FindById(page, ids.ph));
        ASSERT_NE(ph, nullptr);
        SetChecked(ph, true);
        wxTheApp->ProcessPendingEvents();
        ASSERT_TRUE(PassField(ids.pass, "pass/ph.adjusted")->IsEnabled());
        struct Step {
            const char* what;
            std::function<void()> act;
        };
        const auto tick = [&](int id, bool on) { return [&page, id, on] { SetChecked(FindById(page, id), on); }; };
        std::vector<Step> steps = {{"first booster moved", tick(ids.first + 1, true)},
                                   {"first booster moved back", tick(ids.first, true)},
                                   {"second booster added", tick(ids.second, true)},
                                   {"second booster moved", tick(ids.secondStage + 1, true)},
                                   {"stage count lowered", [&] { SetSpin(FindById(page, ids.stages), 3); }}};
        if (ids.pass == 2) {
            // The device page and the recirculation targets refresh the pass's controls; the
            // recirculation itself switches the adjustment off, so it is ticked again after it.
            auto* book = dynamic_cast<wxChoicebook*>(FindByName(page, "erd"));
            ASSERT_NE(book, nullptr);
            const auto device = [book](const char* name) { return [book, name] { Choose(book->GetChoiceCtrl(), name); }; };
            steps.push_back({"turbocharger chosen", device("Hydraulic turbocharger")});
            steps.push_back({"booster pump chosen again", device("Booster pump")});
            steps.push_back({"concentrate recirculation on, pH adjustment ticked again", [&, ph] {
                                 SetChecked(FindById(page, 13328), true);
                                 wxTheApp->ProcessPendingEvents();
                                 EXPECT_FALSE(ph->GetValue());
                                 EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
                                 SetChecked(ph, true);
                             }});
            steps.push_back({"recirculated to pass 2 as well", tick(13352, true)});
            steps.push_back({"added to the feed of pass 1", tick(13351, true)});
            steps.push_back({"no longer to pass 2", tick(13352, false)});
        }
        if (ids.pass == 1) {
            steps.push_back({"throttling", tick(13305, true)});
            steps.push_back({"concentrate recirculation on", tick(13303, true)});
            steps.push_back({"concentrate recirculation off", tick(13303, false)});
            steps.push_back({"second pass removed", tick(13309, false)});
        }
        for (const Step& step : steps) {
            step.act();
            wxTheApp->ProcessPendingEvents();
            EXPECT_TRUE(ph->GetValue()) << step.what;
            EXPECT_TRUE(PassField(ids.pass, "pass/ph.adjusted")->IsEnabled()) << step.what;
        }
        // The second booster went with the fourth stage.
        EXPECT_FALSE(Detail("pass/erd.bp2.use", ids.pass)->GetBoolValue());
    }
    EXPECT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 1);
    ExpectNoHandlerErrors();
}

// In the program's window, which has a status bar, the value fields take Enter and show their
// limits there; the pH field has its own Enter handler and the same status bar.
TEST_F(RoPages, ValueFieldsTakeEnterInAWindowWithAStatusBar)
{
    ASSERT_NE(NewDesign(), nullptr);
    const auto statusBarOf = [](wxWindow* field) {
        auto* v = dynamic_cast<Validator*>(field ? field->GetValidator() : nullptr);
        return v ? v->GetStatusBar() : nullptr;
    };
    wxStatusBar* bar = Window()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    for (const char* key : {"pass/recovery.rate", "pass/flow.feed", "pass/ph.adjusted"})
        EXPECT_EQ(statusBarOf(PassField(1, key)), bar) << key;
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "71");
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 71, 1e-9);
    EXPECT_EQ(HistoryRows(1).back(), "Pass 1: Recovery changed");
    SetChecked(FindById(PassPage(1), 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "6.8");
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), 6.8, 1e-9);
    EXPECT_EQ(HistoryRows(1).back(), "Pass 1: pH adjusted");
    ExpectNoHandlerErrors();
}

// The chemical choice offers what the pH target calls for, also for a target brought back by
// undo; the pH adjustment of pass 2 is on exactly while its box is ticked.
TEST_F(RoPages, PhTargetOffersItsChemicalsAfterUndoAndTheBoxSwitchesTheAdjustment)
{
    ASSERT_NE(NewDesign(), nullptr);
    wxWindow* page = PassPage(1);
    auto* chemical = dynamic_cast<wxChoice*>(FindById(page, 13314));
    ASSERT_NE(chemical, nullptr);
    const auto entries = [&] {
        wxString out;
        for (unsigned i = 0; i < chemical->GetCount(); ++i)
            out += chemical->GetString(i) + ";";
        return out + "[" + chemical->GetStringSelection() + "]";
    };
    SetChecked(FindById(page, 13318), true);
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "8.2"); // above the feed's 7.6
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    TypeAndEnter(PassField(1, "pass/ph.adjusted"), "6.8");
    ASSERT_TRUE(Choose(chemical, "H2SO4"));
    EXPECT_EQ(Text("pass/chemical", 1), "H2SO4");
    EXPECT_EQ(entries(), "HCl;H2SO4;[H2SO4]");
    Click(FindById(page, wxID_UNDO)); // the chemical chosen
    Idle();
    EXPECT_EQ(entries(), "HCl;H2SO4;[HCl]");
    Click(FindById(page, wxID_UNDO)); // the target of 6.8
    Idle();
    EXPECT_NEAR(Value("pass/ph.adjusted", 1), 8.2, 1e-9);
    EXPECT_EQ(Text("pass/chemical", 1), "NaOH");
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    EXPECT_TRUE(chemical->IsEnabled());
    // The refreshes of the water type and of the device page leave the chemicals of a stored
    // adjustment on screen.
    ASSERT_TRUE(Choose(FindById(page, 13310), 1));
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    EXPECT_TRUE(chemical->IsEnabled());
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(page, "erd"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), 2));
    EXPECT_EQ(entries(), "NaOH;[NaOH]");
    EXPECT_TRUE(chemical->IsEnabled());
    EXPECT_TRUE(Detail("pass/adjust.ph", 1)->GetBoolValue());

    // Pass 2: ticking the box switches the adjustment on, clearing it off with the choice.
    SetChecked(FindById(page, 13309), true);
    ASSERT_NE(PassPage(2), nullptr);
    auto* box = FindById(PassPage(2), 13344);
    auto* chemical2 = dynamic_cast<wxChoice*>(FindById(PassPage(2), 13334));
    ASSERT_NE(chemical2, nullptr);
    SetChecked(box, true);
    EXPECT_TRUE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    EXPECT_TRUE(PassField(2, "pass/ph.adjusted")->IsEnabled());
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    EXPECT_TRUE(chemical2->IsEnabled());
    SetChecked(box, false);
    EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    EXPECT_FALSE(chemical2->IsEnabled());
    EXPECT_EQ(chemical2->GetCount(), 0u);
    EXPECT_EQ(Value("pass/dosing", 2), 0.0);
    ExpectNoHandlerErrors();
}

// The concentrate of pass 2 goes back to pass 1 whole; only the flow of a local recirculation is
// the user's. The flow field is opened for input (input colour) exactly then, and is read-only
// and white otherwise.
TEST_F(RoPages, ConcentrateOfPassTwoGoesBackAndOnlyALocalFlowIsEntered)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    auto* flow = dynamic_cast<wxTextCtrl*>(FindById(PassPage(2), 13359));
    ASSERT_EQ(flow, PassField(2, "pass/recirculation.conc.flow"));
    wxWindow* toPass = FindByLabel(PassPage(2), "to pass");
    ASSERT_NE(toPass, nullptr);
    const wxColour input(255, 248, 208);
    const auto whole = [&] {
        const double r = Value("pass/recovery.rate", 2) / 100.0;
        return (1.0 / r - 1.0) * Value("pass/flow.perm", 2);
    };
    struct State {
        bool enabled, editable;
    };
    const auto expectField = [&](const char* what, State s) {
        SCOPED_TRACE(what);
        EXPECT_EQ(flow->IsEnabled(), s.enabled);
        EXPECT_EQ(toPass->IsEnabled(), s.enabled);
        EXPECT_EQ(flow->IsEditable(), s.editable);
        EXPECT_EQ(flow->GetBackgroundColour() == input, s.editable);
    };
    TakeOffLocalRecirculationOfPassTwo();
    // Read-only with the default background, and closed while nothing is recirculated.
    expectField("no recirculation", {false, false});

    // Its pH adjustment is set anew with the recirculation.
    SetChecked(FindById(PassPage(2), 13344), true);
    EXPECT_TRUE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    ASSERT_TRUE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    SetChecked(FindById(PassPage(2), 13328), true);
    EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13344))->GetValue());
    EXPECT_FALSE(PassField(2, "pass/dosing")->IsEnabled());
    EXPECT_TRUE(Detail("pass/recirculation.conc", 2)->GetBoolValue());
    EXPECT_TRUE(Detail("pass/recirculation.interpass", 2)->GetBoolValue());
    Idle();
    EXPECT_TRUE(Detail("pass/recirculation.interpass", 1)->GetBoolValue()); // mirrored on pass 1
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);
    expectField("to pass 1", {true, false});
    EXPECT_EQ(flow->GetBackgroundColour(), *wxWHITE);
    // To pass 1 the flow follows the permeate of pass 2.
    TypeAndEnter(PassField(2, "pass/recovery.rate"), "80");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);

    // Back to pass 2 as well: the user enters the flow, and it stays.
    SetChecked(FindById(PassPage(2), 13352), true);
    EXPECT_TRUE(Detail("pass/recirculation.conc.local", 2)->GetBoolValue());
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Local concentrate recirculation");
    expectField("local", {true, true});
    TypeAndEnter(flow, "0.5");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), 0.5, 1e-9);
    // The pH rules of pass 2 take its feed's pH from the permeate of pass 1: with concentrate going
    // back to both passes that is still the pH stored for the feed of pass 2.
    const auto ph = [&](int pass, int stream) {
        return ModuleProject()->FindDetail("stream/ph", pass, -1, -1, stream)->GetDoubleValue();
    };
    EXPECT_GT(ph(1, 5), 0.0);
    EXPECT_EQ(ph(2, 0), ph(1, 5));
    TypeAndEnter(PassField(2, "pass/recovery.rate"), "75");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), 0.5, 1e-9);
    // A flow of 0 is no flow to recirculate: the whole concentrate goes.
    TypeAndEnter(flow, "0");
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);
    TypeAndEnter(flow, "0.5");

    // Pass 1 alone again: the whole concentrate, shown read-only.
    SetChecked(FindById(PassPage(2), 13352), false);
    EXPECT_NEAR(Value("pass/recirculation.conc.flow", 2), whole(), 1e-9);
    expectField("to pass 1 again", {true, false});
    SetChecked(FindById(PassPage(2), 13351), true);
    EXPECT_TRUE(Detail("pass/recirculation.conc.add", 2)->GetBoolValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13350))->GetValue());
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Interpass concentrate recirculation");
    // An isobaric device takes the concentrate: the recirculation shows off and closed.
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(2), "erd"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Isobaric ERD"));
    auto* recirculation = dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13328));
    EXPECT_FALSE(recirculation->GetValue());
    EXPECT_FALSE(recirculation->IsEnabled());
    expectField("isobaric", {false, false});
    for (int id = 13350; id <= 13352; ++id) {
        EXPECT_FALSE(FindById(PassPage(2), id)->IsEnabled()) << id;
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), id))->GetValue()) << id;
    }
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "No booster or ERD"));
    EXPECT_TRUE(recirculation->IsEnabled());
    if (!recirculation->GetValue())
        SetChecked(recirculation, true);
    // Switched off: no flow, and pass 1 no longer receives it.
    SetChecked(FindById(PassPage(2), 13328), false);
    EXPECT_EQ(Value("pass/recirculation.conc.flow", 2), 0.0);
    Idle();
    EXPECT_FALSE(Detail("pass/recirculation.interpass", 1)->GetBoolValue());
    EXPECT_FALSE(flow->IsEnabled());
    // The target pass 2 keeps stays shown, closed, so that ticking the recirculation again
    // visibly brings it back.
    ASSERT_TRUE(Detail("pass/recirculation.interpass", 2)->GetBoolValue());
    const bool add = Detail("pass/recirculation.conc.add", 2)->GetBoolValue();
    const bool local = Detail("pass/recirculation.conc.local", 2)->GetBoolValue();
    const bool shown[] = {!add, add, local};
    for (int i = 0; i < 3; ++i) {
        auto* target = dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13350 + i));
        ASSERT_NE(target, nullptr) << i;
        EXPECT_FALSE(target->IsEnabled()) << i;
        EXPECT_EQ(target->GetValue(), shown[i]) << i;
    }

    // Pass 1 likewise: its concentrate recirculation goes with the isobaric device.
    auto* recirculation1 = dynamic_cast<wxCheckBox*>(FindById(PassPage(1), 13303));
    ASSERT_NE(recirculation1, nullptr);
    SetChecked(recirculation1, true);
    ASSERT_TRUE(Detail("pass/recirculation.conc", 1)->GetBoolValue());
    auto* book1 = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_TRUE(Choose(book1->GetChoiceCtrl(), "Isobaric ERD"));
    EXPECT_FALSE(Detail("pass/recirculation.conc", 1)->GetBoolValue());
    EXPECT_FALSE(Detail("pass/recirculation.conc.local", 1)->GetBoolValue());
    EXPECT_FALSE(recirculation1->GetValue());
    EXPECT_FALSE(recirculation1->IsEnabled());
    EXPECT_FALSE(PassField(1, "pass/recirculation.conc.flow")->IsEnabled());
    ExpectNoHandlerErrors();
}

// Pass 2 gives either its own permeate flow or the system permeate flow; a bypass of the pass-1
// permeate above 0.01 m3/h makes it a partial pass with blending and lays its array out anew, and
// a permeate at R x S makes it a full pass again. The concentrate's Mg(OH)2 saturation is shown.
TEST_F(RoPages, PassTwoPermeateOrSystemFlowDecidesThePartialPass)
{
    ASSERT_NE(NewDesign(), nullptr);
    Command(Window(), 6150);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    wxWindow* page = PassPage(2);
    auto* permeateRadio = dynamic_cast<wxRadioButton*>(FindById(page, 13336));
    auto* systemRadio = dynamic_cast<wxRadioButton*>(FindById(page, 13337));
    ASSERT_NE(permeateRadio, nullptr);
    ASSERT_NE(systemRadio, nullptr);
    wxWindow* permeateField = FindById(page, 13341);
    wxWindow* systemField = FindById(page, 13342);
    ASSERT_EQ(permeateField, PassField(2, "pass/flow.perm"));
    ASSERT_EQ(systemField, PassField(2, "pass/flow.total"));
    // The permeate of pass 2 is the given flow at first.
    EXPECT_TRUE(permeateRadio->GetValue());
    EXPECT_TRUE(permeateField->IsEnabled());
    EXPECT_FALSE(systemField->IsEnabled());

    // The saturation row of the concentrate, shown with pH adjustment only.
    wxWindow* saturation = PassField(2, "stream/mgoh2");
    ASSERT_NE(saturation, nullptr);
    EXPECT_FALSE(saturation->IsEnabled());
    bool unitShown = false;
    for (auto* label : FindAll<wxStaticText>(page))
        unitShown = unitShown || label->GetLabel() == "[% Sat.]";
    EXPECT_TRUE(unitShown);
    SetChecked(FindById(page, 13344), true);
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "8.5");
    EXPECT_TRUE(saturation->IsEnabled());
    EXPECT_GE(ModuleProject()->FindDetail("stream/mgoh2", 2, -1, -1, 3)->GetDoubleValue(), 0.0);

    const double supply = ModuleProject()->FindDetail("stream/flow", 1, -1, -1, 5)->GetDoubleValue();
    const double r = Value("pass/recovery.rate", 2) / 100.0;
    ASSERT_GT(supply, 2.0);
    ASSERT_GT(r, 0.0);
    struct Case {
        const char* what;
        bool systemGiven;
        double typed; // m3/h
        bool partial;
        double permeate, bypass; // m3/h, from the hand rule
        const char* history;
    };
    // Permeate P gives the bypass B = S - P / R; a system flow T gives P = T - (T - R S) / (1 - R).
    const double p1 = r * supply - 1.0;
    const auto system = [&](double bypass) { return r * (supply - bypass) + bypass; };
    const auto permeateOf = [&](double total) { return total - (total - r * supply) / (1.0 - r); };
    const double t1 = system(1.0), t2 = system(1.5);
    const Case cases[] = {
        {"permeate 1 m3/h below R x S", false, p1, true, p1, supply - p1 / r, "Pass 2: Restore default array"},
        {"permeate at R x S", false, r * supply, false, r * supply, 0.0, "Pass 2: Restore default array"},
        {"system flow for a bypass of 1 m3/h", true, t1, true, permeateOf(t1), 1.0, "Pass 2: Restore default array"},
        {"system flow for a bypass of 1.5 m3/h", true, t2, true, permeateOf(t2), 1.5,
         "Pass 2: System permeate flow changed"},
        {"system flow at R x S", true, r * supply, false, r * supply, 0.0, "Pass 2: Restore default array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.systemGiven && !systemRadio->GetValue())
            SetChecked(systemRadio, true);
        EXPECT_EQ(Detail("pass/feed.selected", 2)->GetBoolValue(), !c.systemGiven);
        EXPECT_EQ(permeateField->IsEnabled(), !c.systemGiven);
        EXPECT_EQ(systemField->IsEnabled(), c.systemGiven);
        // Four decimals rounded into the field's range (the permeate's upper limit and the system
        // flow's lower limit are R x S): a text beyond a limit by its last digit would be refused.
        const double typed = c.systemGiven ? std::ceil(c.typed * 1e4) / 1e4 : std::floor(c.typed * 1e4) / 1e4;
        TypeAndEnter(c.systemGiven ? systemField : permeateField, wxString::Format("%.4f", typed));
        EXPECT_EQ(Detail("pass/partial", 2)->GetBoolValue(), c.partial);
        EXPECT_EQ(Detail("pass/blending.perm", 2)->GetBoolValue(), c.partial);
        EXPECT_NEAR(Value("pass/blending.perm.flow", 2), c.bypass, 0.01);
        EXPECT_NEAR(Value("pass/flow.perm", 2), c.permeate, 0.01);
        EXPECT_EQ(dynamic_cast<wxCheckBox*>(FindById(page, 13343))->GetValue(), c.partial);
        EXPECT_EQ(HistoryRows(2).back(), c.history);
        if (c.partial)
            EXPECT_GT(Value("pass/flow.total", 2), Value("pass/flow.perm", 2));
    }
    TypeAndEnter(systemField, wxString::Format("%.4f", t1));
    EXPECT_TRUE(Detail("pass/partial", 2)->GetBoolValue());
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), 1.0, 0.01);
    EXPECT_TRUE(Screenshot("design-pass-2-system-flow"));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, UndoHistoryKeepsTheFirstDesignAndAtMostThirtyTwoEntries)
{
    ASSERT_NE(NewDesign(), nullptr);
    for (int i = 0; i < 40; ++i)
        TypeAndEnter(PassField(1, "pass/recovery.rate"), i % 2 ? "74" : "76");
    const std::vector<wxString> rows = HistoryRows();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows.front(), "Initial design");
    EXPECT_EQ(rows.back(), "Pass 1: Recovery changed");
    // Clearing keeps the first design and the current one.
    Click(FindById(PassPage(1), 13411));
    EXPECT_EQ(HistoryRows(), (std::vector<wxString>{"Initial design", "Cleared undo history"}));
    ExpectNoHandlerErrors();
}

TEST_F(RoPages, SampleProjectOpensWithItsAnalysisAndDesign)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.front()), nullptr);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EXPECT_GT(LiquidValue("liquid/sum.c.meql", 1), 0.0);
    EXPECT_FALSE(Shown(FindByName(analysis, "flow.rate")).empty());
    const auto before = Value("pass/flow.perm", 1);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_NEAR(Value("pass/flow.perm", 1), before, 1e-6 * std::max(1.0, before));
    Command(Window(), 6150);
    EXPECT_TRUE(Screenshot("design-sample"));
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// A two-pass seawater plant with an isobaric energy-recovery device, designed from a new
// project in the order a user works: the water and its type, the first pass's flow, element
// and device, then the second pass.
class RoSeawater : public RoPages {
protected:
    void EnterSeawater(VtPanel* page)
    {
        auto* analysis = FindAll<WaterAnalysisPanel>(page).front();
        const std::map<std::string, const char*> ions = {
            {"na", "11000"}, {"ca", "420"},  {"mg", "1300"}, {"k", "400"}, {"sr", "8"},   {"cl", "19750"},
            {"so4", "2760"}, {"hco3", "145"}, {"br", "67"},  {"b", "4.5"}, {"sio2", "1"}};
        for (const auto* rows : {&analysis->GetCationRows(), &analysis->GetAnionRows()})
            for (const auto& row : *rows)
                if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                    Choose(row.unit, "mg/l");
                    TypeAndEnter(row.input, it->second);
                }
        TypeAndEnter(FindById(analysis, 11219), "25");
        TypeAndEnter(FindById(analysis, 11222), "8.1");
        TypeAndEnter(FindByName(page, "flow.rate"), "100");
        ASSERT_TRUE(Choose(FindById(page, 12111), "Seawater, MF/UF pretreatment"));
    }

    // Steps the element field of a stage through its catalogue list with the arrow keys, as a
    // user does, until it shows `model`.
    bool PickElement(int pass, int stage, const wxString& model)
    {
        auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(pass), 13460 + stage));
        auto* list = combo ? dynamic_cast<wxListView*>(combo->GetPopupControl()->GetControl()) : nullptr;
        if (!list)
            return false;
        long target = -1, current = -1;
        for (long i = 0; i < list->GetItemCount(); ++i) {
            if (list->GetItemText(i) == model)
                target = i;
            if (list->GetItemText(i) == combo->GetValue())
                current = i;
        }
        if (target < 0 || current < 0)
            return false;
        for (int step = 0; step < list->GetItemCount() && current != target; ++step) {
            wxKeyEvent key(wxEVT_KEY_DOWN);
            key.m_keyCode = target > current ? WXK_DOWN : WXK_UP;
            combo->GetPopupControl()->OnComboKeyEvent(key);
            Idle();
            current += target > current ? 1 : -1;
        }
        return combo->GetValue() == model;
    }

    // Every element position the design calculated: the nominal data it used against the
    // catalogue's data of its element type; the failures name pass, stage, position and value.
    std::string NominalDataDifferences(std::set<std::string>& models)
    {
        static const char* const keys[] = {"nom.salt.rejection", "nom.pressure.feed", "nom.salinity.feed",
                                           "nom.recovery.rate",  "nom.flow.perm",     "nom.membrane.area",
                                           "nom.temperature"};
        std::string out;
        const long passes = Detail("arrangement/pass.count")->GetLongValue();
        for (int p = 1; p <= passes; ++p)
            for (int s = 1; s <= Detail("pass/stage.count", p)->GetLongValue(); ++s)
                for (int e = 1; e <= Detail("stage/element.count", p, s)->GetLongValue(); ++e) {
                    const std::string model = Detail("element/element.type", p, s, e)->GetStdStringValue();
                    if (model != Text("stage/element.type", p, s).utf8_string())
                        out += "pass " + std::to_string(p) + " stage " + std::to_string(s) + " position " +
                               std::to_string(e) + " is " + model + "\n";
                    models.insert(model);
                    for (const char* key : keys) {
                        const double used = Detail((std::string("element/") + key).c_str(), p, s, e)->GetDoubleValue();
                        const double catalogue = Settings::GetSetting("RO", key, "-", model, "-").GetDoubleValue();
                        if (std::fabs(used - catalogue) > 1e-9 * std::max(1.0, std::fabs(catalogue)))
                            out += "pass " + std::to_string(p) + " stage " + std::to_string(s) + " position " +
                                   std::to_string(e) + " " + key + ": " + std::to_string(used) + " for " +
                                   std::to_string(catalogue) + "\n";
                    }
                }
        return out;
    }

    double Stream(const char* key, int pass, int stream)
    {
        DetailData* d = ModuleProject()->FindDetail(key, pass, -1, -1, stream);
        return d ? d->GetDoubleValue() : std::nan("");
    }
};

TEST_F(RoSeawater, TwoPassPlantIsDesignedWithEachElementsOwnDataAndPassTwoFollowsPassOne)
{
    NewProject("RO", "Seawater two-pass plant");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterSeawater(analysis);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Command(Window(), 6150);
    EXPECT_EQ(Text("pass/water.type", 1), "WT_SEA_MFUF");
    // The design the page opens with already uses the data of the element it proposes.
    std::set<std::string> proposed;
    EXPECT_EQ(NominalDataDifferences(proposed), "");
    EXPECT_EQ(proposed.size(), 1u);

    // Pass 1: its permeate flow, a seawater element of 8 inch and an isobaric device.
    TypeAndEnter(PassField(1, "pass/flow.perm"), "40");
    EXPECT_NEAR(Value("pass/flow.perm", 1), 40.0, 1e-9);
    ASSERT_TRUE(PickElement(1, 1, "SW element 8-400"));
    auto* erd = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(erd, nullptr);
    ASSERT_TRUE(Choose(erd->GetChoiceCtrl(), "Isobaric ERD"));
    EXPECT_EQ(Text("pass/erd.type", 1), "IB");
    // Then the second pass.
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    ASSERT_NE(PassPage(2), nullptr);

    // Every position was calculated with its own element's catalogue data: the seawater
    // element's test conditions on pass 1, the permeate element's on pass 2.
    std::set<std::string> models;
    EXPECT_EQ(NominalDataDifferences(models), "");
    EXPECT_TRUE(models.count("SW element 8-400")) << *models.begin();
    EXPECT_GE(models.size(), 2u);
    EXPECT_GT(Value("stage/pressure.feed", 1, 1), 5000.0); // kPa: a seawater pass
    EXPECT_TRUE(Screenshot("two-pass-seawater-design"));

    // A new pass-1 permeate flow: pass 2 treats all of it, shows the figures of that design,
    // and switches on neither partial operation nor pH adjustment by itself.
    DesignBook()->SetSelection(0);
    Idle();
    for (const char* typed : {"45", "36"}) {
        SCOPED_TRACE(typed);
        TypeAndEnter(PassField(1, "pass/flow.perm"), typed);
        DesignBook()->SetSelection(1);
        Idle();
        const double supply = Stream("stream/flow", 1, 5);
        const double r = Value("pass/recovery.rate", 2) / 100.0;
        EXPECT_NEAR(supply, Value("pass/flow.perm", 1), 1e-6);
        EXPECT_NEAR(Value("pass/flow.feed", 2), supply, 1e-6);
        EXPECT_NEAR(Value("pass/flow.perm", 2), r * supply, 1e-6);
        EXPECT_NEAR(Value("pass/flow.total", 2), r * supply, 1e-6);
        EXPECT_EQ(Value("pass/blending.perm.flow", 2), 0.0);
        EXPECT_FALSE(Detail("pass/partial", 2)->GetBoolValue());
        EXPECT_FALSE(Detail("pass/blending.perm", 2)->GetBoolValue());
        EXPECT_FALSE(Detail("pass/adjust.ph", 2)->GetBoolValue());
        EXPECT_EQ(Value("pass/dosing", 2), 0.0);
        for (const char* key : {"pass/flow.feed", "pass/flow.perm", "pass/flow.total"})
            EXPECT_NEAR(ShownNumber(PassField(2, key)), Value(key, 2), 0.01) << key;
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13343))->GetValue());
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13344))->GetValue());
        EXPECT_FALSE(PassField(2, "pass/dosing")->IsEnabled());
        DesignBook()->SetSelection(0);
        Idle();
    }
    std::set<std::string> after;
    EXPECT_EQ(NominalDataDifferences(after), "");
    // The permeate summary of pass 2 is seen whole, up to its last column (RI, CCPP), once the
    // page is scrolled to it.
    DesignBook()->SetSelection(1);
    Idle();
    for (const char* key : {"stream/ri.perm@5", "stream/ccpp.perm@5"}) {
        SCOPED_TRACE(key);
        wxWindow* field = FindByName(PassPage(2), key);
        ASSERT_NE(field, nullptr);
        ScrollToWhole(field);
        EXPECT_EQ(ClippedBy(field), "");
    }
    EXPECT_TRUE(Screenshot("two-pass-seawater-permeate-pass-2"));
    DesignBook()->SetSelection(2);
    Idle();
    EXPECT_EQ(DesignBook()->GetPageText(2), "Overview");
    EXPECT_TRUE(Screenshot("two-pass-seawater-overview"));
    ExpectNoHandlerErrors();
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    auto* passes = FindAll<wxNotebook>(power).front();
    ASSERT_EQ(passes->GetPageCount(), 2u);
    EXPECT_TRUE(Screenshot("two-pass-seawater-power-pass1"));
    passes->SetSelection(1);
    Idle();
    EXPECT_TRUE(Screenshot("two-pass-seawater-power-pass2"));
    // Pass 2 has no device: its pump follows the system parameters without the empty band of
    // half a page that the first pass's device sections had left there.
    {
        wxWindow* pass2 = passes->GetPage(1);
        wxWindow* system = FindByLabel(pass2, "System parameters");
        wxWindow* restore = FindByLabel(pass2, "Restore default values");
        ASSERT_NE(system, nullptr);
        ASSERT_NE(restore, nullptr);
        const int band = restore->GetScreenRect().GetTop() - system->GetScreenRect().GetBottom();
        EXPECT_LT(band, passes->GetParent()->GetParent()->GetClientSize().y / 2) << band;
    }
    Window()->SetSize(1600, 1200);
    Idle();
    ChoosePage("Water analysis");
    Idle();
    for (auto* sw : FindAll<wxScrolledWindow>(CurrentPage())) sw->Scroll(0, 400);
    Idle();
    EXPECT_TRUE(Screenshot("two-pass-seawater-analysis"));

    // Printed with the scaling and post-treatment pages ticked: both pages, the boron of the
    // feed and both passes are in the report.
    ASSERT_TRUE(Save());
    namespace fs = std::filesystem;
    const fs::path folder = ArtifactFolder("vnmod_ro");
    fs::create_directories(folder);
    const fs::path target = folder / "two-pass-seawater-report.pdf";
    fs::remove(target);
    std::vector<wxString> offered;
    OnModalDialogs([&](wxDialog& dialog) {
        for (const char* page : {"Initial scaling calculation for the concentrate", "Post-treatment"})
            if (wxWindow* box = FindByLabel(&dialog, page)) {
                SetChecked(box, true);
                offered.push_back(page);
            }
        return wxID_OK;
    });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    Record().Clear();
    Record().answer = wxNO; // do not open the PDF
    Command(Window(), 5010);
    ui::SetFileDialogHandler(previousFile);
    OnModalDialogs({});
    EXPECT_EQ(offered.size(), 2u);
    ASSERT_TRUE(fs::exists(target));
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + target.string() + "' -").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    for (const char* expected : {"Initial scaling calculation for the concentrate", "Post-treatment", "Pass 1", "Pass 2"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The feed of pass 1 on its report page is the overview's F1.1, before the isobaric device.
    const size_t pass1 = text.find("Streams");
    ASSERT_NE(pass1, std::string::npos);
    const size_t tds = text.find("Total dissolved solids", pass1);
    ASSERT_NE(tds, std::string::npos);
    const std::string feedTds = wxString::Format("%.1f", Stream("stream/tds", 1, 1)).utf8_string();
    EXPECT_NE(text.substr(tds, text.find('\n', tds) - tds).find(feedTds), std::string::npos) << feedTds;
    // Each pass's streams table prints the permeate pH the design stored (pass 2: the pH of the CO2
    // the first pass's permeate brought, with almost no bicarbonate beside it).
    for (size_t at = pass1, pass = 1; pass <= 2; ++pass, at = text.find("Streams", at + 1)) {
        SCOPED_TRACE(pass);
        ASSERT_NE(at, std::string::npos);
        const size_t row = text.find("\npH ", at);
        ASSERT_NE(row, std::string::npos);
        std::vector<std::string> figures;
        for (const wxString& word : wxSplit(wxString(text.substr(row + 4, text.find('\n', row + 1) - row - 4)), ' '))
            if (!word.empty())
                figures.push_back(word.utf8_string());
        ASSERT_EQ(figures.size(), 4u); // feed, concentrate, permeate, product
        const std::string permeate = wxString::Format("%.2f", Stream("stream/ph", static_cast<int>(pass), 5)).utf8_string();
        EXPECT_EQ(figures[2], permeate);
    }
    // The boron row of the feed analysis: its symbol, then the feed's mg/l.
    const size_t boron = text.find("\nB ");
    ASSERT_NE(boron, std::string::npos);
    EXPECT_NE(text.substr(boron, 60).find("4.500"), std::string::npos) << text.substr(boron, 60);
    // The project page names the project, not the step.
    const size_t title = text.find("Project title", text.find("Project information"));
    ASSERT_NE(title, std::string::npos);
    EXPECT_NE(text.substr(title, text.find('\n', title) - title).find("Seawater two-pass plant"), std::string::npos);
    // The plant drawing: two passes with a pump each, each named by its element, and the
    // isobaric device on the first pass's concentrate.
    const size_t plant = text.rfind("Plant overview");
    ASSERT_NE(plant, std::string::npos);
    const std::string drawing = text.substr(plant, text.find('\f', plant) - plant);
    for (const char* expected : {"Pass 1", "Pass 2", "Isobaric ERD", "SW element 8-400", "LE element 8-400"})
        EXPECT_NE(drawing.find(expected), std::string::npos) << expected << "\n" << drawing;
    size_t pumps = 0;
    for (size_t at = drawing.find("HP pump"); at != std::string::npos; at = drawing.find("HP pump", at + 1))
        ++pumps;
    EXPECT_EQ(pumps, 2u) << drawing;
    EXPECT_EQ(drawing.find("Stage 1"), std::string::npos) << drawing;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("two-pass-seawater-report-page", 0) == 0)
            fs::remove(entry.path());
    const std::string render =
        "pdftoppm -r 70 -png '" + target.string() + "' '" + (folder / "two-pass-seawater-report-page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
    // No word of the two-pass tables stands over another (the ion table's header names three
    // streams beside the feed).
    EXPECT_EQ(pagetest::OverlapsOf({target}), "");
    ExpectNoHandlerErrors();
}

// The seawater plant a new user tries: 35 000 mg/l at 28 degC and 200 m3/h, caustic soda before
// the second pass for the boron. The report holds the final permeate (the second pass's) with its
// ions, boron and TDS as the screen shows them, named apart from the first pass's permeate; the
// energy figures say what they are per; the pass-2 concentrate's Mg(OH)2 saturation is the
// catalogue's formula of its magnesium and the hydroxide of its pH at its temperature; a
// comparison run added from the design page is saved with the project and comes back.
TEST_F(RoSeawater, SeawaterWithCausticBeforePassTwoPrintsTheFinalPermeate)
{
    NewProject("RO", "Seawater 35 g/l, caustic before pass 2");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterSeawater(analysis);
    auto* water = FindAll<WaterAnalysisPanel>(analysis).front();
    TypeAndEnter(FindById(water, 11219), "28");
    TypeAndEnter(FindByName(analysis, "flow.rate"), "200");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Command(Window(), 6150);
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_NE(PassPage(2), nullptr);
    DesignBook()->SetSelection(1);
    Idle();
    SetChecked(FindById(PassPage(2), 13344), true);
    TypeAndEnter(PassField(2, "pass/ph.adjusted"), "10");
    EXPECT_EQ(Text("pass/chemical", 2), "NaOH");
    ASSERT_GT(Value("pass/dosing", 2), 0.0);
    const double boron = Stream("stream/b.mgl", 2, 5);
    const double tds = Stream("stream/tds", 2, 5);
    ASSERT_GT(boron, 0.0);
    ASSERT_LT(boron, Stream("stream/b.mgl", 1, 5));

    // Mg(OH)2 of the pass-2 concentrate: the catalogue's formula, OH (meq/l)^2 x Mg (mg/l) / 0.0126,
    // with the hydroxide of the concentrate's pH at its temperature and salinity.
    {
        const double ph = Stream("stream/ph", 2, 3);
        const double t = Stream("stream/temp", 2, 3) + 273.15;
        const double mg = Stream("stream/mg.mgl", 2, 3);
        const double s = Stream("stream/tds", 2, 3) / 1000.0;
        const double lnKw = 148.96502 - 13847.26 / t - 23.6521 * std::log(t) +
                            (118.67 / t - 5.977 + 1.0495 * std::log(t)) * std::sqrt(s) - 0.01615 * s;
        const double oh = 1000.0 * std::pow(10.0, ph + lnKw / std::log(10.0));
        EXPECT_NEAR(Stream("stream/mgoh2", 2, 3), 100.0 * oh * oh * mg / 0.0126, 1e-3 * Stream("stream/mgoh2", 2, 3));
        // By hand with activities (Davies) and the solubility product of brucite at the
        // temperature (log K 16.84 at 25 degC for Mg(OH)2 + 2 H+, dH -113.4 kJ/mol) the same
        // water is about a hundredth as saturated (735 % against 92 300 %): the inputs agree,
        // the difference is the formula's constant, a solubility product of 5.2e-13 without
        // activities. Recorded, not asserted.
        const double i = Stream("stream/ionic.strength", 2, 3);
        const double a = 0.5085;
        const double davies = std::sqrt(i) / (1.0 + std::sqrt(i)) - 0.3 * i;
        const double g1 = std::pow(10.0, -a * davies), g2 = std::pow(10.0, -4.0 * a * davies);
        const double logK = 16.84 + 113.4e3 / (std::log(10.0) * 8.314) * (1.0 / t - 1.0 / 298.15);
        const double ksp = std::pow(10.0, logK + 2.0 * lnKw / std::log(10.0));
        const double byHand = 100.0 * g2 * (mg / 24305.0) * std::pow(g1 * oh / 1000.0, 2.0) / ksp;
        RecordProperty("MgOH2Shown", std::to_string(Stream("stream/mgoh2", 2, 3)));
        RecordProperty("MgOH2ByHand", std::to_string(byHand));
        std::printf("Mg(OH)2 of the pass-2 concentrate: %.0f %% shown, %.0f %% by hand (Mg %.3f mg/l, pH %.3f, "
                    "%.1f degC, I %.5f)\n",
                    Stream("stream/mgoh2", 2, 3), byHand, mg, ph, t - 273.15, i);
    }

    // A comparison run from the design page.
    OnModalDialogs([](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
            entry->SetValue("Caustic to pH 10");
        return wxID_OK;
    });
    DesignBook()->SetSelection(0);
    Idle();
    Click(FindById(PassPage(1), 13409));
    OnModalDialogs({});

    // Printed with every page.
    ASSERT_TRUE(Save());
    namespace fs = std::filesystem;
    const fs::path folder = ArtifactFolder("vnmod_ro");
    fs::create_directories(folder);
    const fs::path target = folder / "seawater-caustic-report.pdf";
    fs::remove(target);
    OnModalDialogs([&](wxDialog& dialog) {
        for (const char* page : {"Initial scaling calculation for the concentrate", "Post-treatment"})
            if (wxWindow* box = FindByLabel(&dialog, page))
                SetChecked(box, true);
        return wxID_OK;
    });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    Record().Clear();
    Record().answer = wxNO;
    Command(Window(), 5010);
    ui::SetFileDialogHandler(previousFile);
    OnModalDialogs({});
    ASSERT_TRUE(fs::exists(target));
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + target.string() + "' -").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    const size_t table = text.find("Final permeate");
    ASSERT_NE(table, std::string::npos) << text.substr(0, 3000);
    EXPECT_NE(text.substr(table > 200 ? table - 200 : 0, 400).find("Permeate pass 1"), std::string::npos);
    const auto row = [&](const char* label) {
        const size_t at = text.find(std::string("\n") + label + " ", table);
        return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    };
    const auto last = [](const std::string& line) {
        const size_t end = line.find_last_not_of(' ');
        const size_t start = line.find_last_of(' ', end);
        return line.substr(start + 1, end - start);
    };
    EXPECT_EQ(last(row("B")), wxString::Format("%.3f", boron).utf8_string()) << row("B");
    EXPECT_EQ(last(row("TDS")), wxString::Format("%.3f", tds).utf8_string()) << row("TDS");
    EXPECT_EQ(last(row("Mg2+")), wxString::Format("%.3f", Stream("stream/mg.mgl", 2, 5)).utf8_string()) << row("Mg2+");
    EXPECT_NE(text.find("Specific energy of the pump per m3 of pump flow"), std::string::npos);
    EXPECT_NE(text.find("Specific energy consumption per m3 of product water"), std::string::npos);

    // The run is stored with the project and comes back.
    ASSERT_NE(Reopen(), nullptr);
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    wxWindow* comparison = FindById(CurrentPage(), 13105);
    ASSERT_NE(comparison, nullptr);
    auto* grid = dynamic_cast<wxGrid*>(FindById(comparison, 13607));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Caustic to pH 10");
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// The pass parameters take only what the catalogue allows: the isobaric device's unit size,
// leakage and overflow and the membrane age within their settings' ranges, the flux decline and
// the salt passage increase as shares of 0 to 100 %; a value outside is refused and the stored
// one stays, on both passes.
TEST_F(RoPages, PassParametersAreHeldToTheCatalogueRanges)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    // The dose is that of the pure chemical, as its label says on both passes.
    for (int pass = 1; pass <= 2; ++pass)
        EXPECT_NE(FindByLabel(PassPage(pass), "Dosing (100%):"), nullptr) << pass;
    struct Case {
        const char* key;
        const char* refused;
        const char* taken;
        double maximum; // as shown (international units)
    };
    const Case cases[] = {{"pass/erd.ib.leakage", "500", "5", 10.0},     {"pass/erd.ib.overflow", "12", "3", 10.0},
                          {"pass/erd.ib.size.in", "150", "60", 100.0},   {"pass/membrane.age", "11", "4", 10.0},
                          {"pass/flux.decline.ratio", "101", "7", 100.0}, {"pass/salt.passage.increase", "-1", "9", 100.0}};
    for (int pass = 1; pass <= 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " pass " + std::to_string(pass));
            wxWindow* field = PassField(pass, c.key);
            ASSERT_NE(field, nullptr);
            EXPECT_NEAR(MaximumOf(field), c.maximum, 1e-9);
            const double before = Value(c.key, pass);
            TypeAndEnter(field, c.refused);
            EXPECT_EQ(Value(c.key, pass), before);
            TypeAndEnter(field, c.taken);
            double taken = 0.0;
            ASSERT_TRUE(wxString(c.taken).ToCDouble(&taken));
            EXPECT_NEAR(Value(c.key, pass), taken, 1e-9);
        }
    Record().handlerErrors.clear();
}

} // namespace
namespace {

// Each pass parameter shows what was typed in its own precision: six significant digits for a
// share, four for the membrane age, and no trailing zeros on the temperature.
TEST_F(RoPages, PassParametersShowTheirOwnPrecision)
{
    ASSERT_NE(NewDesign(), nullptr);
    struct Case {
        const char* key;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"pass/flux.decline.ratio", "7.125", "7.125"},
                          {"pass/membrane.age", "2.5", "2.5"},
                          {"pass/temperature", "21", "21"},
                          {"pass/erd.ib.leakage", "1.375", "1.375"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        wxWindow* field = PassField(1, c.key);
        ASSERT_NE(field, nullptr);
        TypeAndEnter(field, c.typed);
        EXPECT_EQ(Shown(field), c.shown);
    }
    ExpectNoHandlerErrors();
}

// The pressures of the devices have a least value only: a large entry is taken as typed, where
// a share stops at its named maximum.
TEST_F(RoPages, DevicePressuresHaveALeastValueOnly)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    struct Case {
        const char* page; // the device page the field stands on
        const char* key;
        const char* typed;
        double stored;
    };
    const Case cases[] = {{"Hydraulic turbocharger", "pass/erd.ht.discharge", "1234567", 1234567.0},
                          {"Booster pump", "pass/erd.bp.pressure", "2000000", 2000000.0},
                          {"Booster pump", "pass/erd.bp.pressure", "999999.5", 999999.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.typed);
        ASSERT_TRUE(Choose(book->GetChoiceCtrl(), c.page));
        TypeAndEnter(PassField(1, c.key), c.typed);
        EXPECT_NEAR(Value(c.key, 1), c.stored, 1e-6);
    }
    // A share is held to its named maximum: 150 % never reaches the design.
    TypeAndEnter(PassField(1, "pass/flux.decline.ratio"), "150");
    EXPECT_LE(Value("pass/flux.decline.ratio", 1), 100.0);
    ExpectNoHandlerErrors();
}

// Pass 2 shows its membrane age to six digits and its permeate, bypass and concentrate
// recirculation flows with two fixed decimals, where pass 1 shows its membrane age to four
// digits; its recovery and recirculation fields carry their own ids; its Mg(OH)2 saturation
// and its bypass flow stop at 0.
TEST_F(RoPages, PassTwoParametersShowTheirOwnPrecisionAndIds)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    TakeOffLocalRecirculationOfPassTwo();
    struct Case {
        int pass;
        const char* key;
        const char* typed; // empty: the shown value as calculated
        const char* shown;
    };
    const Case cases[] = {{2, "pass/membrane.age", "2.12345", "2.12345"},
                          {1, "pass/membrane.age", "2.12345", "2.123"},
                          {2, "pass/blending.perm.flow", "", "0.00"},
                          {2, "pass/recirculation.conc.flow", "", "0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of pass " + std::to_string(c.pass));
        wxWindow* field = PassField(c.pass, c.key);
        ASSERT_NE(field, nullptr);
        if (c.typed[0])
            TypeAndEnter(field, c.typed);
        EXPECT_EQ(Shown(field), c.shown);
    }
    // The permeate flow of pass 2 keeps its trailing zeros.
    wxWindow* permeate = PassField(2, "pass/flow.perm");
    ASSERT_NE(permeate, nullptr);
    EXPECT_EQ(Shown(permeate), wxString::Format("%.2f", Value("pass/flow.perm", 2)));
    EXPECT_EQ(PassField(2, "pass/recovery.rate")->GetId(), 13340);
    EXPECT_EQ(PassField(2, "pass/recovery.hydraulic")->GetId(), 13340);
    EXPECT_EQ(PassField(2, "pass/recirculation.conc.flow")->GetId(), 13359);
    EXPECT_EQ(PassField(2, "pass/flow.perm")->GetId(), 13341);
    EXPECT_EQ(PassField(2, "pass/flow.total")->GetId(), 13342);
    EXPECT_EQ(PassField(2, "pass/ph.adjusted")->GetId(), 13333);
    // Pass 1 has its own ids; the recovery and the hydraulic recovery share one.
    const std::pair<const char*, int> pass1Ids[] = {{"pass/ph.adjusted", 13313},
                                                    {"pass/flow.feed", 13315},
                                                    {"pass/flow.perm", 13316},
                                                    {"pass/recovery.rate", 13317},
                                                    {"pass/recovery.hydraulic", 13317}};
    for (const auto& [key, id] : pass1Ids)
        EXPECT_EQ(PassField(1, key)->GetId(), id) << key;
    // The Mg(OH)2 saturation of stream 3 of pass 2 and the bypass flow of a partial pass: two
    // decimals, never shown below 0; the stored figure is only shown, not changed.
    const struct {
        const char* key;
        int stream;
        double value;
        const char* shown;
    } shownFigures[] = {{"stream/mgoh2", 3, 12.5, "12.50"},           {"stream/mgoh2", 3, 0.0, "0.00"},
                        {"stream/mgoh2", 3, -3.0, "0.00"},            {"pass/blending.perm.flow", -1, 1.25, "1.25"},
                        {"pass/blending.perm.flow", -1, -2.0, "0.00"}};
    for (const auto& c : shownFigures) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        wxWindow* field = PassField(2, c.key);
        ASSERT_NE(field, nullptr);
        auto* panel = dynamic_cast<VtPanel*>(field->GetParent());
        ASSERT_NE(panel, nullptr);
        DetailData* stored = Detail(c.key, 2, -1, -1, c.stream);
        ASSERT_NE(stored, nullptr);
        const double before = stored->GetDoubleValue();
        stored->SetValue(c.value);
        panel->TransferDetailsToWindow();
        EXPECT_EQ(Shown(field), c.shown);
        EXPECT_EQ(stored->GetDoubleValue(), c.value);
        stored->SetValue(before);
    }
    ExpectNoHandlerErrors();
}

// An average flux above the lead flux of the water type is shown as calculated and marked, on
// either pass; one within it is not marked.
TEST_F(RoPages, AverageFluxAboveTheLeadFluxIsMarkedOnBothPasses)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    const wxColour marked(255, 160, 144);
    struct Case {
        int pass;
        double overLead; // added to the lead flux
        bool marked;
    };
    const Case cases[] = {{1, 5.0, true}, {1, -5.0, false}, {2, 5.0, true}, {2, -5.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pass " + std::to_string(c.pass) + ", " + std::to_string(c.overLead) + " over the lead flux");
        wxWindow* flux = PassField(c.pass, "pass/flux.perm.avg");
        ASSERT_NE(flux, nullptr);
        const double lead = MaximumOf(flux);
        ASSERT_GT(lead, 10.0);
        ASSERT_LT(lead, 999999.0);
        Detail("pass/flux.perm.avg", c.pass)->SetValue(lead + c.overLead);
        auto* panel = dynamic_cast<VtPanel*>(flux->GetParent());
        ASSERT_NE(panel, nullptr);
        panel->TransferDetailsToWindow();
        EXPECT_EQ(Shown(flux), wxString::Format("%.2f", lead + c.overLead));
        EXPECT_EQ(flux->GetBackgroundColour() == marked, c.marked);
        EXPECT_EQ(Detail("pass/flux.perm.avg", c.pass)->GetRangeFlag(), c.marked ? 1 : 0);
    }
    ExpectNoHandlerErrors();
}

// The configuration of either pass ends with a line above the device book; the recirculation
// targets of pass 2 stand behind a 10 px indent.
TEST_F(RoPages, DeviceBookStandsBelowALineAndTheTargetsAreIndented)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    for (int pass : {1, 2}) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        wxWindow* book = FindByName(PassPage(pass), "erd");
        ASSERT_NE(book, nullptr);
        wxWindow* panel = book->GetParent();
        wxWindow* above = FindById(panel, pass == 1 ? 13303 : 13352); // last row of the configuration
        ASSERT_NE(above, nullptr);
        bool line = false;
        for (wxWindow* child : panel->GetChildren())
            if (auto* l = dynamic_cast<wxStaticLine*>(child))
                line = line || (l->GetPosition().y >= above->GetRect().GetBottom() &&
                                l->GetRect().GetBottom() <= book->GetPosition().y && l->GetSize().x >= book->GetSize().x / 2);
        EXPECT_TRUE(line);
    }
    // The targets row starts at the grid's first column, as the title of the configuration
    // does, and is indented by its 10 px spacer.
    wxWindow* panel = FindByName(PassPage(2), "erd")->GetParent();
    wxWindow* toPass = FindByLabel(panel, wxGetTranslation("to pass"));
    wxWindow* title = FindByLabel(panel, wxGetTranslation("System configuration"));
    ASSERT_NE(toPass, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(toPass->GetPosition().x, title->GetPosition().x + 10);
    for (wxWindow* w = panel; w; w = w->GetParent())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
            // The device book in the lower half of the view.
            const wxWindow* book = FindByName(PassPage(2), "erd");
            const int y = scrolled->CalcUnscrolledPosition(scrolled->ScreenToClient(book->GetScreenPosition())).y;
            int unitX = 1, unitY = 1;
            scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
            scrolled->Scroll(0, std::max(0, y - 300) / std::max(1, unitY));
            break;
        }
    EXPECT_TRUE(Screenshot("design-pass-2-configuration"));
    ExpectNoHandlerErrors();
}

// Each pass's parameters stand in one grid of label, field and unit columns, row by row; the
// titles, the lines, the option rows and the device book span the three columns, the chemical
// choice the field and the unit column.
TEST_F(RoPages, ParameterPanelsStandInOneGridRowByRow)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    struct Cell {
        const char* what; // "#id", "=label" or a field's detail key
        int row;
        int column;
        int columns;
    };
    const std::vector<Cell> pass1 = {
        {"=System parameters", 0, 0, 3}, {"#13310", 1, 0, 3},
        {"=Temperature:", 2, 0, 1}, {"pass/temperature", 2, 1, 1}, {"=[%]", 3, 2, 1},
        {"pass/recovery.rate", 3, 1, 1}, {"pass/recovery.hydraulic", 4, 1, 1},
        {"#13312", 5, 0, 1}, {"pass/flow.feed", 5, 1, 1}, {"pass/flow.feed.raw", 6, 1, 1},
        {"pass/flow.feed.stage1", 7, 1, 1}, {"#13311", 8, 0, 1}, {"pass/flow.perm", 8, 1, 1},
        {"pass/flow.total", 9, 1, 1}, {"#13318", 11, 0, 1}, {"pass/ph.adjusted", 11, 1, 1},
        {"=Chemical:", 12, 0, 1}, {"#13314", 12, 1, 2}, {"=Dosing (100%):", 13, 0, 1}, {"pass/dosing", 13, 1, 1},
        {"=Membrane parameters", 15, 0, 3}, {"pass/membrane.age", 16, 1, 1}, {"pass/flux.decline.ratio", 17, 1, 1},
        {"pass/salt.passage.increase", 18, 1, 1}, {"pass/flux.perm.avg", 19, 1, 1},
        {"=System configuration", 21, 0, 1}, {"#13301", 21, 1, 1}, {"=stages", 21, 2, 1},
        {"#13305", 22, 0, 3}, {"#13309", 22, 0, 3}, {"#13302", 23, 0, 1}, {"pass/blending.perm.flow", 23, 1, 1},
        {"#13304", 24, 0, 1}, {"pass/recirculation.perm.flow", 24, 1, 1}, {"#13303", 25, 0, 1},
        {"pass/recirculation.conc.flow", 25, 1, 1}, {"#13306", 27, 0, 3}};
    const std::vector<Cell> pass2 = {
        {"=System parameters", 0, 0, 3}, {"=Water type:", 1, 0, 3}, {"pass/temperature", 2, 1, 1},
        {"pass/recovery.rate", 3, 1, 1}, {"pass/recovery.hydraulic", 4, 1, 1}, {"=Feed flow pass 2:", 5, 0, 1},
        {"pass/flow.feed", 5, 1, 1}, {"pass/flow.feed.stage1", 6, 1, 1}, {"#13336", 7, 0, 1},
        {"pass/flow.perm", 7, 1, 1}, {"#13337", 8, 0, 1}, {"pass/flow.total", 8, 1, 1}, {"#13344", 10, 0, 1},
        {"pass/ph.adjusted", 10, 1, 1}, {"#13334", 11, 1, 2}, {"pass/dosing", 12, 1, 1}, {"=Mg(OH)2:", 13, 0, 1},
        {"stream/mgoh2", 13, 1, 1}, {"=[% Sat.]", 13, 2, 1}, {"=Membrane parameters", 15, 0, 3},
        {"pass/membrane.age", 16, 1, 1}, {"pass/flux.decline.ratio", 17, 1, 1},
        {"pass/salt.passage.increase", 18, 1, 1}, {"pass/flux.perm.avg", 19, 1, 1},
        {"=System configuration", 21, 0, 1}, {"#13326", 21, 1, 1}, {"=stages", 21, 2, 1}, {"#13332", 22, 0, 3},
        {"#13338", 22, 0, 3}, {"#13343", 23, 0, 1}, {"pass/blending.perm.flow", 23, 1, 1}, {"#13327", 24, 0, 1},
        {"#13328", 25, 0, 1}, {"pass/recirculation.conc.flow", 25, 1, 1}, {"#13350", 26, 0, 3},
        {"#13352", 26, 0, 3}, {"#13329", 28, 0, 3}};
    const std::set<int> lines[] = {{10, 14, 20, 26}, {9, 14, 20, 27}};
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        wxWindow* panel = PassField(pass, "pass/temperature")->GetParent();
        ASSERT_NE(panel->GetSizer(), nullptr);
        ASSERT_EQ(panel->GetSizer()->GetItemCount(), 1u);
        auto* grid = dynamic_cast<wxGridBagSizer*>(panel->GetSizer()->GetItem(std::size_t{0})->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEmptyCellSize(), wxSize(10, 20));
        EXPECT_EQ(grid->GetVGap(), 0);
        EXPECT_EQ(grid->GetHGap(), 0);
        for (const Cell& c : pass == 1 ? pass1 : pass2) {
            SCOPED_TRACE(c.what);
            wxWindow* w = c.what[0] == '#'   ? FindById(panel, std::atoi(c.what + 1))
                          : c.what[0] == '=' ? FindByLabel(panel, c.what + 1)
                                             : FindByName(panel, c.what);
            ASSERT_NE(w, nullptr);
            // A window of a box row: the box is the grid's item.
            wxGBSizerItem* item = grid->FindItem(w);
            if (!item && w->GetContainingSizer())
                item = grid->FindItem(w->GetContainingSizer());
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetPos(), wxGBPosition(c.row, c.column));
            EXPECT_EQ(item->GetSpan(), wxGBSpan(1, c.columns));
        }
        std::set<int> lineRows;
        for (wxWindow* child : panel->GetChildren())
            if (dynamic_cast<wxStaticLine*>(child))
                if (wxGBSizerItem* item = grid->FindItem(child)) {
                    lineRows.insert(item->GetPos().GetRow());
                    EXPECT_EQ(item->GetSpan(), wxGBSpan(1, 3));
                }
        EXPECT_EQ(lineRows, lines[pass - 1]);
        // The option of the other pass stands at the right end of the throttling row, and no
        // control of the grid reaches beyond the panel.
        wxWindow* throttling = FindById(panel, pass == 1 ? 13305 : 13332);
        wxWindow* other = FindById(panel, pass == 1 ? 13309 : 13338);
        EXPECT_GT(other->GetPosition().x, throttling->GetRect().GetRight());
        EXPECT_GE(other->GetRect().GetRight() + 10, FindByName(panel, "erd")->GetRect().GetRight());
        // The stage count is at least as wide as the value fields and ends before its unit.
        wxWindow* spin = FindById(panel, pass == 1 ? 13301 : 13326);
        EXPECT_GE(spin->GetSize().x, PassField(pass, "pass/temperature")->GetSize().x);
        EXPECT_LT(spin->GetRect().GetRight(), FindByLabel(panel, "stages")->GetPosition().x);
        for (wxWindow* child : panel->GetChildren())
            if (child->IsShown())
                EXPECT_LE(child->GetRect().GetRight(), panel->GetClientSize().x) << child->GetName();
    }
    // Both passes in both languages, the top of the panel and its configuration; in German too no
    // control of the grid reaches beyond the panel.
    for (const char* language : {"en_GB", "de_DE"}) {
        if (std::string(language) != "en_GB")
            SwitchLanguage(language);
        for (int pass = 1; pass <= 2; ++pass) {
            DesignBook()->SetSelection(static_cast<std::size_t>(DesignBook()->FindPage(PassPage(pass))));
            wxWindow* panel = PassField(pass, "pass/temperature")->GetParent();
            for (wxWindow* child : panel->GetChildren())
                if (child->IsShown())
                    EXPECT_LE(child->GetRect().GetRight(), panel->GetClientSize().x)
                        << language << " pass " << pass << " " << child->GetName();
            // The captions in the page's language, the targets' one without a colon.
            const bool german = std::string(language) == "de_DE";
            EXPECT_NE(FindByLabel(panel, german ? "Stufen" : "stages"), nullptr) << language << " pass " << pass;
            if (pass == 2) {
                EXPECT_NE(FindByLabel(panel, german ? "zu Durchgang" : "to pass"), nullptr) << language;
                EXPECT_EQ(FindById(panel, 13350)->GetLabel(), german ? "1 (Ersatz)" : "1 (substitute)");
                EXPECT_EQ(FindById(panel, 13351)->GetToolTipText(),
                          german ? "Dem Zulauf von Durchgang 1 zugeben" : "Add to feed of pass 1");
            }
            // The stage table's bold headers are as wide as their text in this language.
            for (const char* header : {"Stage", "Element type", "Edit"}) {
                wxWindow* label = FindByLabel(PassPage(pass), wxGetTranslation(header));
                ASSERT_NE(label, nullptr) << language << " " << header;
                EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x)
                    << language << " pass " << pass << " " << label->GetLabel();
            }
            const std::string name = std::string("design-grid-pass-") + std::to_string(pass) + "-" + language;
            auto* scrolled = dynamic_cast<wxScrolledWindow*>(panel->GetParent()->GetParent());
            ASSERT_NE(scrolled, nullptr);
            scrolled->Scroll(0, 0);
            EXPECT_TRUE(SaveScreenshot(PassPage(pass), "vnmod_ro", name));
            scrolled->Scroll(0, scrolled->CalcUnscrolledPosition(FindById(panel, pass == 1 ? 13301 : 13326)
                                                                     ->GetScreenPosition() -
                                                                 scrolled->GetScreenPosition())
                                    .y);
            EXPECT_TRUE(SaveScreenshot(PassPage(pass), "vnmod_ro", name + "-configuration"));
            scrolled->Scroll(0, 0);
        }
    }
    SwitchLanguage("en_GB");
    EXPECT_NE(FindByLabel(PassField(2, "pass/temperature")->GetParent(), "to pass"), nullptr);
    EXPECT_EQ(FindById(PassPage(2), 13350)->GetLabel(), "1 (substitute)");
    EXPECT_EQ(FindById(PassPage(2), 13352)->GetToolTipText(), "Add to feed of pass 2");
    ExpectNoHandlerErrors();
}

// A partial pass 2 with or without its bypass mixed into the product: "Permeate blending" is a
// box of its own, usable while the pass is partial; clearing "Partial pass" makes the pass full
// again, fed with all the permeate of pass 1.
TEST_F(RoPages, PartialPassTwoBlendsItsBypassOnlyWhenAsked)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    wxWindow* page = PassPage(2);
    ASSERT_NE(page, nullptr);
    TakeOffLocalRecirculationOfPassTwo();
    auto* partial = dynamic_cast<wxCheckBox*>(FindById(page, 13343));
    auto* blending = dynamic_cast<wxCheckBox*>(FindById(page, 13327));
    ASSERT_NE(partial, nullptr);
    ASSERT_NE(blending, nullptr);
    EXPECT_EQ(blending->GetLabel(), "Permeate blending");
    EXPECT_FALSE(blending->IsEnabled());
    EXPECT_FALSE(partial->IsEnabled());

    const double supply = ModuleProject()->FindDetail("stream/flow", 1, -1, -1, 5)->GetDoubleValue();
    const double r = Value("pass/recovery.rate", 2) / 100.0;
    TypeAndEnter(PassField(2, "pass/flow.perm"), wxString::Format("%.4f", std::floor((r * supply - 1.0) * 1e4) / 1e4));
    ASSERT_TRUE(Detail("pass/partial", 2)->GetBoolValue());
    const double bypass = Value("pass/blending.perm.flow", 2);
    EXPECT_GT(bypass, 0.5);
    EXPECT_TRUE(partial->GetValue());
    EXPECT_TRUE(blending->IsEnabled());
    EXPECT_TRUE(blending->GetValue());

    // Without blending the pass stays partial and keeps its bypass.
    SetChecked(blending, false);
    EXPECT_FALSE(Detail("pass/blending.perm", 2)->GetBoolValue());
    EXPECT_TRUE(Detail("pass/partial", 2)->GetBoolValue());
    EXPECT_NEAR(Value("pass/blending.perm.flow", 2), bypass, 1e-9);
    EXPECT_TRUE(partial->GetValue());
    EXPECT_FALSE(blending->GetValue());
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Permeate blending");
    SetChecked(blending, true);
    EXPECT_TRUE(Detail("pass/blending.perm", 2)->GetBoolValue());

    // Clearing "Partial pass": a full pass of all the pass-1 permeate.
    SetChecked(partial, false);
    EXPECT_FALSE(Detail("pass/partial", 2)->GetBoolValue());
    EXPECT_FALSE(Detail("pass/blending.perm", 2)->GetBoolValue());
    EXPECT_EQ(Value("pass/blending.perm.flow", 2), 0.0);
    EXPECT_NEAR(Value("pass/flow.feed.stage1", 2), supply, 1e-6);
    EXPECT_NEAR(Value("pass/flow.perm", 2), r * supply, 1e-6);
    EXPECT_FALSE(blending->IsEnabled());
    EXPECT_FALSE(partial->IsEnabled());
    // The full pass is laid out anew for its larger feed.
    EXPECT_EQ(HistoryRows(2).back(), "Pass 2: Restore default array");
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// Remove, up, down and reset offer only what they can do on the current step: the permeate
// stays first, the last step cannot move down, and reset clears a sequence at once.
TEST_F(RoPages, PostTreatmentButtonsFollowTheCurrentStep)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(steps && applied);
    const auto states = [&] {
        std::string out;
        for (int id : {10306, 10307, 10308, 10309})
            out += FindById(page, id)->IsEnabled() ? '1' : '0';
        return out; // remove, up, down, reset
    };
    EXPECT_EQ(states(), "0000") << "the permeate alone";
    const auto add = [&](const char* step) { AddTreatmentStep(page, step); };
    add("Remove CO2");
    EXPECT_EQ(states(), "1001");
    add("Add NaOH");
    EXPECT_EQ(states(), "1101");
    struct Case {
        int row;
        const char* expected;
    };
    for (const Case& c : {Case{1, "1011"}, Case{0, "0001"}, Case{2, "1101"}}) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(Choose(applied, c.row));
        EXPECT_EQ(states(), c.expected);
    }
    ASSERT_TRUE(Choose(applied, 1));
    Click(FindById(page, 10308)); // down: the stripping goes last
    EXPECT_EQ(applied->GetItemText(2), "Remove CO2");
    EXPECT_EQ(states(), "1101");
    Click(FindById(page, 10306));
    EXPECT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(states(), "1001");
    Record().Clear();
    Click(FindById(page, 10309));
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_EQ(states(), "0000");
    ExpectNoHandlerErrors();
}

// The treated product handed on to a following step is a permeate of the plant's country,
// sampled when the page opened (it had kept the catalogue's unknown type).
TEST_F(RoPages, PostTreatedProductIsAPermeateOfThePlantsCountry)
{
    ASSERT_NE(NewDesign(), nullptr);
    ModuleProject()->FindLiquidDetail("liquid/country", 0)->SetValue(wxString("NO"));
    ChoosePage("Power consumption");
    const wxDateTime opened = wxDateTime::Now();
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    const LiquidData product = ModuleProject()->GetProductWater();
    const auto text = [&](const char* key) {
        const DetailData* d = product.GetDetails().TryGetDetail(key);
        return d ? d->GetStdStringValue() : std::string("(missing)");
    };
    EXPECT_EQ(text("liquid/water.type"), "WT_PERMEATE");
    EXPECT_EQ(text("liquid/country"), "NO");
    const DetailData* sampled = product.GetDetails().TryGetDetail("liquid/sampling.date");
    ASSERT_NE(sampled, nullptr);
    const wxDateTime date = sampled->GetDateValue();
    ASSERT_TRUE(date.IsValid());
    EXPECT_LE(std::fabs((date - opened).GetSeconds().ToDouble()), 120.0);
    ExpectNoHandlerErrors();
}

// After a change of language the post-treatment page's first box names the step it shows the
// water before, without "selected".
TEST_F(RoPages, PostTreatmentBoxTitleFollowsTheLanguage)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    const auto titles = [&] {
        std::vector<wxString> out;
        for (wxStaticBox* box : FindAll<wxStaticBox>(CurrentPage()))
            out.push_back(box->GetLabel());
        return out;
    };
    const auto has = [](const std::vector<wxString>& all, const wxString& title) {
        return std::find(all.begin(), all.end(), title) != all.end();
    };
    EXPECT_TRUE(has(titles(), "Water composition before selected treatment step"));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(has(titles(), wxString::FromUTF8("Wasserzusammensetzung vor dem Behandlungsschritt")));
    // The picture buttons' tips follow the language too.
    ASSERT_NE(FindById(CurrentPage(), 10309)->GetToolTip(), nullptr);
    EXPECT_EQ(FindById(CurrentPage(), 10309)->GetToolTip()->GetTip(), wxString::FromUTF8("Behandlungsfolge zurücksetzen"));
    EXPECT_EQ(FindById(CurrentPage(), 10358)->GetToolTip()->GetTip(),
              wxString::FromUTF8("Wasseranalyse des Endprodukts kopieren"));
    SwitchLanguage("en_GB");
    EXPECT_TRUE(has(titles(), "Water composition before treatment step"));
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// The parameter panels of both passes: every value field is as wide as the widest chemical
// name shown in a drop-down, the pass-2 feed caption takes the room of the pass-1 water type,
// each booster is one row of stage and pressure, and the controls of pass 2 carry ids of their
// own (its booster radios are not mistaken for its permeate-flow field).
TEST_F(RoPages, ParameterPanelsShareTheirWidthsAndLayTheBoostersOutInRows)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    auto* probe = new wxChoice(PassPage(1), wxID_ANY);
    int chemicalWidth = 0;
    for (const char* name : {"HCl", "H2SO4", "NaOH"}) {
        probe->Clear();
        probe->Append(name);
        probe->InvalidateBestSize();
        chemicalWidth = std::max(chemicalWidth, probe->GetBestSize().x);
    }
    probe->Destroy();
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        wxWindow* chemical = FindById(PassPage(pass), pass == 1 ? 13314 : 13334);
        ASSERT_NE(chemical, nullptr);
        EXPECT_GE(chemical->GetSize().x, chemicalWidth);
        for (const char* key : {"pass/temperature", "pass/dosing", "pass/erd.bp.pressure", "pass/erd.ib.leakage"})
            EXPECT_EQ(PassField(pass, key)->GetSize().x, chemical->GetSize().x) << key;
    }

    // Row 1 of pass 2 is at least as large as the water-type choice of pass 1.
    wxWindow* waterType = FindById(PassPage(1), 13310);
    wxWindow* caption = FindByLabel(PassPage(2), "RO permeate Pass 1");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->GetContainingSizer(), nullptr);
    EXPECT_GE(caption->GetContainingSizer()->GetSize().x, waterType->GetSize().x);
    EXPECT_GE(caption->GetContainingSizer()->GetSize().y, waterType->GetSize().y);

    // The booster page: a header row, then one row per booster; its captions have no ":".
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(pass), "erd"));
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Booster pump"));
        wxWindow* booster = book->GetCurrentPage();
        for (const char* text : {"In front of stage", "Booster pressure", "1st booster"})
            EXPECT_NE(FindByLabel(booster, text), nullptr) << text;
        EXPECT_EQ(FindByLabel(booster, "Booster pressure:"), nullptr);
        auto middle = [](wxWindow* w) { return w->GetScreenPosition().y + w->GetSize().y / 2; };
        EXPECT_NEAR(middle(FindByLabel(booster, "1st booster")), middle(PassField(pass, "pass/erd.bp.pressure")), 4);
        EXPECT_NEAR(middle(FindById(booster, pass == 1 ? 13344 : 13364)),
                    middle(PassField(pass, "pass/erd.bp2.pressure")), 4);
        EXPECT_LT(middle(FindByLabel(booster, "Booster pressure")), middle(PassField(pass, "pass/erd.bp.pressure")));
    }

    // Pass 2's own ids: stage radios 13361-13363, the turbocharger stage 13331.
    wxWindow* page = PassPage(2);
    EXPECT_EQ(FindById(page, 13341)->GetName(), "pass/flow.perm");
    EXPECT_NE(dynamic_cast<wxCheckBox*>(FindById(page, 13343)), nullptr);
    EXPECT_NE(dynamic_cast<wxSpinCtrl*>(FindById(page, 13331)), nullptr);
    EXPECT_EQ(FindById(page, 13308), nullptr);
    SetSpin(FindById(page, 13326), 3);
    ASSERT_EQ(Detail("pass/stage.count", 2)->GetLongValue(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* radio = dynamic_cast<wxRadioButton*>(FindById(page, 13361 + i));
        ASSERT_NE(radio, nullptr) << i;
        EXPECT_EQ(radio->GetLabel(), wxString::Format("%d", i + 2));
    }
    SetChecked(FindById(page, 13362), true);
    EXPECT_EQ(Detail("pass/erd.bp.stage", 2)->GetLongValue(), 3);
    EXPECT_EQ(Detail("pass/erd.bp.stage", 1)->GetLongValue(), 2);
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// The water-type choice lists the catalogue's types in the page's language and keeps the
// selected type through a language switch; the device pages and their captions are renamed
// with the language.
TEST_F(RoPages, WaterTypeChoiceAndDevicePagesFollowTheLanguage)
{
    ASSERT_NE(NewDesign(), nullptr);
    auto* choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    ASSERT_NE(choice, nullptr);
    const wxString type = Text("pass/water.type", 1);
    const wxString shown = choice->GetStringSelection();
    const unsigned count = choice->GetCount();
    ASSERT_GT(count, 2u);
    // The device book shows the isobaric device; the language switch measures the book again
    // without choosing another device.
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Isobaric ERD"));
    const std::size_t historyRows = HistoryRows().size();
    SwitchLanguage("de_DE");
    choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    EXPECT_EQ(choice->GetCount(), count);
    EXPECT_EQ(choice->GetStringSelection(), wxGetTranslation(shown));
    book = dynamic_cast<wxChoicebook*>(FindByName(PassPage(1), "erd"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetSelection(), 3);
    EXPECT_EQ(Text("pass/erd.type", 1), "IB");
    EXPECT_EQ(HistoryRows().size(), historyRows);
    EXPECT_EQ(book->GetMinSize(), wxDefaultSize);
    for (std::size_t i = 0; i < book->GetPageCount(); ++i)
        EXPECT_GE(book->GetSize().x, book->GetPage(i)->GetBestSize().x) << i;
    EXPECT_EQ(book->GetPageText(1), wxGetTranslation("Booster pump"));
    EXPECT_NE(FindByLabel(PassPage(1), wxGetTranslation("In front of stage")), nullptr);
    SwitchLanguage("en_GB");
    choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    EXPECT_EQ(choice->GetStringSelection(), shown);
    EXPECT_EQ(Text("pass/water.type", 1), type);
    // The option boxes of pass 1 that name a flow end in ":", the others do not.
    EXPECT_EQ(FindById(PassPage(1), 13302)->GetLabel(), "Permeate blending:");
    EXPECT_EQ(FindById(PassPage(1), 13303)->GetLabel(), "Concentrate recirculation:");
    EXPECT_EQ(FindById(PassPage(1), 13304)->GetLabel(), "Permeate recirculation:");
    EXPECT_EQ(FindById(PassPage(1), 13305)->GetLabel(), "Permeate throttling");
    EXPECT_EQ(FindById(PassPage(1), 13309)->GetLabel(), "Add 2nd pass");

    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// Pass 2 is held to the catalogue's least permeate flow and to the lead flux of a permeate feed,
// whatever water type pass 1 treats.
TEST_F(RoPages, PassTwoIsHeldToTheLeastPermeateFlowAndThePermeateFlux)
{
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_NE(PassPage(2), nullptr);
    const double r = Value("pass/recovery.rate", 2) / 100.0;
    ASSERT_GT(r, 0.0);
    EXPECT_NEAR(MinimumOf(PassField(2, "pass/flow.perm")), 0.1, 1e-9);
    EXPECT_NEAR(MinimumOf(PassField(2, "pass/flow.feed")), 0.1 / r, 1e-9);
    EXPECT_NEAR(MaximumOf(PassField(2, "pass/flux.perm.avg")), 45.0, 1e-9);
    EXPECT_NEAR(MaximumOf(PassField(1, "pass/flux.perm.avg")), 34.0, 1e-9); // well water
    const double before = Value("pass/flow.perm", 2);
    TypeAndEnter(PassField(2, "pass/flow.perm"), "0.05");
    EXPECT_EQ(Value("pass/flow.perm", 2), before);
    Record().handlerErrors.clear();
}

// Steps are marked for the report as they are added (never the split-off share), at most five
// waters are; removing a step makes the one before it current, a pair the one before its split.
TEST_F(RoPages, PostTreatmentStepsAreMarkedAndRemovedAsTheSequenceRulesSay)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(page, 10303));
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_TRUE(steps && applied);
    // Both lists are as wide as their longest entries.
    EXPECT_GE(steps->GetMinSize().x, steps->GetTextExtent("Split / Combine permeate").x + 20);
    EXPECT_GE(applied->GetMinSize().x, applied->GetTextExtent("Blend with feed water").x +
                                           2 * applied->GetTextExtent("12345.12").x);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const auto reported = [&](long n) {
        return data->GetTreatment(n)->GetDetails().TryGetDetail("treat/report")->GetBoolValue();
    };
    const auto marks = [&] {
        std::string out;
        for (long n = 1; n <= ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(); ++n)
            out += reported(n) ? '1' : '0';
        return out;
    };
    const auto add = [&](const char* step) { AddTreatmentStep(page, step); };
    const auto current = [&] { return applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); };

    add("Split / Combine permeate");
    ASSERT_EQ(applied->GetItemCount(), 3);
    EXPECT_EQ(marks(), "01") << "the split-off share is not printed, the recombined water is";
    EXPECT_FALSE(FindById(page, 10304)->IsEnabled());
    add("Add CaCl2"); // treats the split-off share
    ASSERT_EQ(applied->GetItemCount(), 4);
    EXPECT_EQ(applied->GetItemText(2), "Add CaCl2");
    EXPECT_EQ(marks(), "011");
    Click(FindById(page, 10306));
    EXPECT_EQ(current(), 1) << "the step before the removed one is current";
    EXPECT_EQ(applied->GetItemText(1), "Split permeate");
    ASSERT_TRUE(Choose(applied, 2));
    Click(FindById(page, 10306)); // the combine step takes its split along
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_EQ(current(), 0);
    EXPECT_FALSE(ModuleProject()->FindDetail("arrangement/treat.blend.other")->GetBoolValue());

    // Five waters at most: the fifth step takes the mark off the first; a step added first of
    // all gives up its own mark.
    for (int n = 0; n < 5; ++n)
        add("Add CaCl2");
    EXPECT_EQ(marks(), "01111");
    ASSERT_TRUE(Choose(applied, 0));
    add("Add CaCl2");
    EXPECT_EQ(marks(), "001111");

    // A blend takes the flow the user sets, even above the plant's raw water.
    ASSERT_TRUE(Choose(applied, 0));
    add("Blend with feed water");
    const double raw = LiquidValue("liquid/flow.rate", 0);
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    VtTextCtrl* flow = nullptr;
    for (VtTextCtrl* field : FindAll<VtTextCtrl>(book->GetCurrentPage()))
        if (field->IsEditable() && !flow)
            flow = field;
    ASSERT_NE(flow, nullptr);
    TypeAndEnter(flow, wxString::Format("%g", raw + 5.0));
    EXPECT_NEAR(data->GetTreatment(1)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue(), raw + 5.0, 1e-6);
    ExpectNoHandlerErrors();
}

// A changed step starts every later chemical step again from 0: the doses and the stripping
// step alike, which then leaves a tenth of the CO2 it receives.
TEST_F(RoPages, PostTreatmentChangeClearsTheDosesAndStrippingTargetsAfterIt)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    const auto amount = [&](long n) {
        return data->GetTreatment(n)->GetDetails().TryGetDetail("treat/amount")->GetDoubleValue();
    };
    const auto co2 = [&](long n) {
        return data->GetTreatment(n)->GetDetails().TryGetDetail("stream/co2.mgl")->GetDoubleValue();
    };
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    AddTreatmentStep(page, "Remove CO2");
    AddTreatmentStep(page, "Add NaOH");
    MoveSlider(StepSlider(page), 30);
    ASSERT_EQ(applied->GetItemCount(), 4);
    ASSERT_GT(co2(1), 0.0);
    // A new stripping step keeps its standard share of the CO2 it receives.
    const double standard = amount(2);
    EXPECT_GT(standard, 0.5 * co2(1));
    EXPECT_NEAR(amount(3), 3.0, 1e-9);

    // The dose of the first step changes: both steps after it start again.
    ASSERT_TRUE(Choose(applied, 1));
    MoveSlider(StepSlider(page), 80);
    EXPECT_NEAR(amount(1), 8.0, 1e-9);
    EXPECT_EQ(amount(3), 0.0);
    EXPECT_NEAR(amount(2), 0.1 * co2(1), 1e-6 * std::max(1.0, co2(1)));
    EXPECT_LT(amount(2), standard);
    EXPECT_EQ(applied->GetItemText(3, 1), "0.00");
    ExpectNoHandlerErrors();
}

// The cost page holds the chemicals of the post-treatment it was calculated with: a change of
// the post-treatment after the cost page was opened takes the project back to the post-treatment
// status, so that a report printed now marks the costs as not calculated rather than printing
// those of the earlier sequence; the cost page, opened again, calculates them anew. Opening the
// post-treatment page alone changes nothing.
TEST_F(RoPages, APostTreatmentChangeLeavesTheCostsToBeCalculatedAgain)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    ASSERT_EQ(ModuleProject()->GetStatus(), 5);
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    EXPECT_EQ(ModuleProject()->GetStatus(), 4);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    ExpectNoHandlerErrors();
}

// A report printed after a change of the post-treatment holds no costs of the sequence before it:
// the cost page is marked as not calculated (it printed post-treatment chemicals of 0.000 for a
// sequence that doses calcium chloride) until the cost page has calculated the costs again, and
// then it prints the page's figure.
TEST_F(RoPages, AReportAfterAPostTreatmentChangePrintsNoCostsOfTheSequenceBefore)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const double before = Value("cost/op.posttreat.cost");
    const char* stale = "The costs have not been calculated for the current design.";
    {
        const std::string text = PrintedReport("costs-calculated");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find(stale), std::string::npos);
        EXPECT_NE(PrintedLine(text, "Post-treatment chemicals").find(wxString::Format("%.3f", before).utf8_string()),
                  std::string::npos);
    }
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    {
        const std::string text = PrintedReport("post-treatment-changed");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(PrintedLine(text, "Post-treatment chemicals"), "") << PrintedLine(text, "Post-treatment chemicals");
        EXPECT_NE(text.find(stale), std::string::npos);
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const double after = Value("cost/op.posttreat.cost");
    EXPECT_GT(after, before);
    {
        const std::string text = PrintedReport("costs-calculated-again");
        EXPECT_EQ(text.find(stale), std::string::npos);
        const std::string line = PrintedLine(text, "Post-treatment chemicals");
        EXPECT_NE(line.find(wxString::Format("%.3f", after).utf8_string()), std::string::npos) << line;
    }
    ExpectNoHandlerErrors();
}

// Each edit of the sequence rebuilds the applied list while the page is frozen, so that the lists
// and the water boxes repaint once; the recalculation shows a busy cursor. The default
// post-treatment says what it proposes before it rebuilds anything, with no busy cursor over its
// message box.
TEST_F(RoPages, PostTreatmentEditsRebuildTheSequenceFrozen)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_NE(applied, nullptr);
    struct Rebuild {
        int count = 0;
        bool frozen = true;
        bool busy = true;
    };
    // What the handlers below see lives as long as the test; the page outlives it.
    auto rebuild = std::make_shared<std::optional<Rebuild>>(Rebuild{});
    applied->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [rebuild, page](wxListEvent& event) {
        event.Skip();
        if (!rebuild->has_value())
            return;
        Rebuild& r = **rebuild;
        ++r.count;
        r.frozen = r.frozen && page->IsFrozen();
        r.busy = r.busy && wxIsBusy();
    });
    auto busyAtMessage = std::make_shared<std::vector<bool>>();
    struct Answers {
        gui_utils::MessageBoxFunction previous;
        std::shared_ptr<std::optional<Rebuild>> rebuild;
        ~Answers()
        {
            gui_utils::SetMessageBoxFunction(previous);
            rebuild->reset();
        }
    } answers{gui_utils::SetMessageBoxFunction([busyAtMessage](const wxString& text, const wxString& caption, long,
                                                                wxWindow*) {
                  busyAtMessage->push_back(wxIsBusy());
                  Record().messages.push_back(caption + ": " + text);
                  return Record().answer;
              }),
              rebuild};
    struct Case {
        const char* edit;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"add", [&] { AddTreatmentStep(page, "Remove CO2"); }},
        {"add another", [&] { AddTreatmentStep(page, "Add NaOH"); }},
        {"dose", [&] { MoveSlider(StepSlider(page), 40); }},
        {"move up", [&] { Click(FindById(page, 10307)); }},
        {"remove", [&] { Click(FindById(page, 10306)); }},
        {"reset", [&] { Click(FindById(page, 10309)); }},
        {"default", [&] { Click(FindById(page, 10311)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        *rebuild = Rebuild{};
        c.run();
        EXPECT_GT((*rebuild)->count, 0);
        EXPECT_TRUE((*rebuild)->frozen);
        EXPECT_TRUE((*rebuild)->busy);
    }
    // The default of this acid permeate is told in a message box.
    ASSERT_FALSE(busyAtMessage->empty());
    for (const bool busy : *busyAtMessage)
        EXPECT_FALSE(busy);
    EXPECT_FALSE(wxIsBusy());
    ExpectNoHandlerErrors();
}

// Ticking or clearing a step's "Include in report" writes its mark and nothing else: the waters do
// not depend on it, so the sequence is not run again for it.
TEST_F(RoPages, PostTreatmentReportMarkWritesTheMarkAlone)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_NE(data, nullptr);
    auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(page, 10310));
    ASSERT_NE(book, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    MoveSlider(StepSlider(page), 50);
    // The last step is always reported: the mark is set on the one before it.
    AddTreatmentStep(page, "Add CaCl2");
    ASSERT_TRUE(Choose(FindById(page, 10305), 1));
    auto stored = [&](long n, const char* key) { return data->GetTreatment(n)->GetDetails().TryGetDetail(key); };
    const double tds = stored(1, "stream/tds")->GetDoubleValue();
    ASSERT_GT(tds, 0.0);
    // A water no run of the sequence would give: it stays as long as the sequence is not run.
    stored(1, "stream/tds")->SetValue(-1.0);
    ModuleProject()->SetChanged(false);
    wxWindow* report = FindById(book->GetCurrentPage(), 10384);
    ASSERT_TRUE(report->IsEnabled());
    SetChecked(report, false);
    EXPECT_FALSE(stored(1, "treat/report")->GetBoolValue());
    EXPECT_EQ(stored(1, "stream/tds")->GetDoubleValue(), -1.0);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    SetChecked(report, true);
    EXPECT_TRUE(stored(1, "treat/report")->GetBoolValue());
    EXPECT_EQ(stored(1, "stream/tds")->GetDoubleValue(), -1.0);
    // A change of the dose runs it.
    MoveSlider(StepSlider(page), 50);
    EXPECT_NEAR(stored(1, "stream/tds")->GetDoubleValue(), tds, 1e-9 * tds);
    ExpectNoHandlerErrors();
}

// A stored step of a kind the page does not know is logged and left out; a project that is
// still being set up opens the page with the permeate alone.
TEST_F(RoPages, PostTreatmentOpensFromWhatTheProjectHolds)
{
    VtPanel* page = NewPostTreatment();
    ASSERT_NE(page, nullptr);
    AddTreatmentStep(page, "Add CaCl2");
    AddTreatmentStep(page, "Add CaCl2");
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    ASSERT_EQ(ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(), 2);
    data->GetTreatment(1)->GetDetails().TryGetDetail("treat/type")->SetValue(wxString("PTS_UNHEARD_OF"));
    ChoosePage("Power consumption");
    Record().Clear();
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    const auto logged = std::count(Record().messages.begin(), Record().messages.end(),
                                   wxString("log: Unknown treatment type detected: PTS_UNHEARD_OF."));
    EXPECT_EQ(logged, 1);
    auto* applied = dynamic_cast<wxListCtrl*>(FindById(page, 10305));
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_EQ(applied->GetItemText(1), "Add CaCl2");

    // A project whose highest status lies below its status is set up anew.
    ChoosePage("Power consumption");
    ModuleProject()->FindDetail("project/status.high")->SetValue(3L);
    page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynamic_cast<wxListCtrl*>(FindById(page, 10305))->GetItemCount(), 1);
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/treat.count")->GetLongValue(), 0);
    Record().handlerErrors.clear();
}

// A product that reaches the LSI target already needs no default post-treatment: a hard,
// alkaline well water of which most bypasses the membranes leaves the default button disabled.
TEST_F(RoPages, DefaultPostTreatmentIsOfferedOnlyBelowTheLsiTarget)
{
    NewProject("RO", "Hard well");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    EnterWater(analysis, {{"na", "60"}, {"ca", "220"}, {"mg", "30"}, {"cl", "120"}, {"so4", "150"}, {"hco3", "610"}},
               "25", "8.2");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    SetChecked(FindById(PassPage(1), 13302), true);
    TypeAndEnter(PassField(1, "pass/blending.perm.flow"), "12");
    ASSERT_TRUE(Detail("pass/blending.perm", 1)->GetBoolValue());
    ChoosePage("Power consumption");
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
    const double productLsi = data->FindTreatmentDetail("stream/lsi.perm", 0)->GetDoubleValue();
    ASSERT_GE(productLsi, 0.2) << "the blended product must reach the target for this test";
    EXPECT_FALSE(FindById(page, 10311)->IsEnabled());
    // Feed water is already blended in by pass 1: the page does not offer it again.
    EXPECT_EQ(dynamic_cast<wxListCtrl*>(FindById(page, 10303))->FindItem(-1, "Blend with feed water"), wxNOT_FOUND);
    EXPECT_TRUE(Screenshot("post-treatment-hard-water"));
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// A water pasted into a feed is a change of that feed's analysis: the blend is mixed again and
// must be looked at before the page may be left (it had stayed "checked").
TEST_F(RoPages, PastingIntoAFeedAsksForTheBlendToBeLookedAtAgain)
{
    NewProject("RO", "Two wells, one pasted");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    Click(FindById(FindById(page, 10121), 12100)); // "Add feed"
    EnterFeedWater(dynamic_cast<VtPanel*>(FindById(page, 10122)));
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    book->SetSelection(2); // the blend, looked at
    Idle();
    ASSERT_TRUE(Choose(FindById(FindById(page, 10124), 12111), "Well water, SDI < 3"));
    ASSERT_NE(ChoosePage("Design"), nullptr);
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    book = dynamic_cast<wxNotebook*>(FindById(page, 10111));
    // Feed 2 copied, pasted into feed 1 (the question answered Yes).
    book->SetSelection(1);
    Idle();
    Record().answer = wxYES;
    Click(FindById(FindById(page, 10122), 12105));
    book->SetSelection(0);
    Idle();
    ModuleProject()->FindDetail("arrangement/calculate.blend")->SetValue(false);
    Record().Clear();
    Click(FindById(FindById(page, 10121), 12106));
    ASSERT_FALSE(Record().messages.empty());
    EXPECT_TRUE(Record().messages.front().Contains("Do you really want to replace your water analysis?"));
    EXPECT_TRUE(ModuleProject()->FindDetail("arrangement/calculate.blend")->GetBoolValue());
    Record().Clear();
    EXPECT_EQ(ChoosePage("Design"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    bool refused = false;
    for (const wxString& m : Record().messages)
        refused = refused || m.Contains("The blend wasn't checked after changes were applied to one of the feeds.");
    EXPECT_TRUE(refused);
    Record().handlerErrors.clear();
}

// The scaling estimate under a feed: its first inputs take eight digits, every other field a
// decimal number; ticking the box starts from the analysis and keeps the chemicals offered.
TEST_F(RoPages, ScalingEstimateFieldsAndChemicalsFollowTheirRules)
{
    NewProject("RO", "Scaling");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    wxWindow* scaling = FindById(page, 12119);
    ASSERT_NE(scaling, nullptr);
    auto* check = dynamic_cast<wxCheckBox*>(FindById(scaling, 11301));
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->IsEnabled());
    SetChecked(check, true);
    wxWindow* recovery = FindById(scaling, 11303);
    wxWindow* ph = FindById(scaling, 11306);
    ASSERT_TRUE(recovery && ph);
    EXPECT_LT(recovery->GetSize().x, ph->GetSize().x);
    // A lower pH offers both acids; checking again from the analysis keeps them but disables
    // the choice until the next pH.
    TypeAndEnter(ph, "6.5");
    auto* chemical = dynamic_cast<wxChoice*>(FindById(scaling, 11307));
    ASSERT_NE(chemical, nullptr);
    EXPECT_EQ(chemical->GetCount(), 2u);
    EXPECT_TRUE(chemical->IsEnabled());
    SetChecked(check, false);
    SetChecked(check, true);
    EXPECT_EQ(chemical->GetCount(), 2u);
    EXPECT_FALSE(chemical->IsEnabled());
    EXPECT_NEAR(LiquidValue("scaling/ph.adjusted", 1), LiquidValue("liquid/ph", 1), 1e-9);
    // The section stands under the analysis: scrolled into view for the picture.
    for (wxScrolledWindow* scrolled : FindAll<wxScrolledWindow>(FindById(page, 10121)))
        scrolled->Scroll(0, scrolled->GetVirtualSize().y);
    Idle();
    // Every result lies inside the section, and the page scrolls to all of it.
    wxWindow* inner = FindById(scaling, 11302);
    for (VtTextCtrl* field : FindAll<VtTextCtrl>(inner))
        EXPECT_LE(field->GetPosition().x + field->GetSize().x, inner->GetClientSize().x);
    auto* scrolledPage = FindAll<wxScrolledWindow>(FindById(page, 10121)).front();
    EXPECT_GE(scrolledPage->GetVirtualSize().x, inner->GetSize().x);
    scrolledPage->Scroll(scrolledPage->GetVirtualSize().x, scrolledPage->GetVirtualSize().y);
    Idle();
    EXPECT_TRUE(Screenshot("water-analysis-scaling-results"));
    scrolledPage->Scroll(0, scrolledPage->GetVirtualSize().y);
    Idle();
    EXPECT_TRUE(Screenshot("water-analysis-scaling"));
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// The scaling estimate opens collapsed on every visit, while the estimate asked for stays asked
// for; leaving one of its first fields commits it as Enter does, changed or not, and never
// clears the project's unsaved mark.
TEST_F(RoPages, ScalingSectionOpensCollapsedAndCommitsWhenAFieldIsLeft)
{
    NewProject("RO", "Scaling");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EnterFeedWater(page);
    SetChecked(FindById(FindById(page, 12119), 11301), true);
    wxWindow* recovery = FindById(FindById(page, 12119), 11303);
    ASSERT_NE(recovery, nullptr);
    Type(recovery, "70");
    Leave(recovery);
    EXPECT_NEAR(LiquidValue("scaling/recovery.rate", 1), 70.0, 1e-9);
    // Left as it shows: calculated again, the mark kept.
    ModuleProject()->FindLiquidDetail("scaling/lsi", 1)->SetValue(99.0);
    ModuleProject()->SetChanged(true);
    Leave(recovery);
    EXPECT_NE(LiquidValue("scaling/lsi", 1), 99.0);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    TypeAndEnter(recovery, "70");
    EXPECT_TRUE(ModuleProject()->GetChanged());

    ASSERT_NE(ChoosePage("Design"), nullptr);
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    auto* check = dynamic_cast<wxCheckBox*>(FindById(FindById(page, 12119), 11301));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_FALSE(FindById(FindById(page, 12119), 11302)->IsShown());
    EXPECT_FALSE(FindById(FindById(page, 12119), 11307)->IsEnabled());
    EXPECT_TRUE(ModuleProject()->FindLiquidDetail("scaling/calculate", 1)->GetBoolValue());
    EXPECT_NEAR(LiquidValue("scaling/recovery.rate", 1), 70.0, 1e-9);
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// The page factory builds each page with its own window style.
TEST_F(RoPages, PagesAreBuiltWithTheirStyles)
{
    ASSERT_NE(NewDesign(), nullptr);
    const long dialogLike = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    const long resizable = wxTAB_TRAVERSAL | wxRESIZE_BORDER;
    const std::pair<const char*, long> pages[] = {{"Design", dialogLike},
                                                  {"Power consumption", wxTAB_TRAVERSAL},
                                                  {"Post-treatment", resizable},
                                                  {"Cost calculations", resizable},
                                                  {"Water analysis", dialogLike}};
    for (const auto& [label, style] : pages) {
        SCOPED_TRACE(label);
        VtPanel* page = ChoosePage(label);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetWindowStyleFlag() & style, style);
        // The post-treatment page takes its least size from its sizer, not only its inner panel.
        if (std::string(label) == "Post-treatment") {
            EXPECT_NE(page->GetMinSize(), wxDefaultSize);
        }
    }
    // The water analysis's notebook fills its page to the edges.
    wxWindow* notebook = FindById(CurrentPage(), 10111);
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(notebook->GetSize(), CurrentPage()->GetClientSize());
    ExpectNoHandlerErrors();
}

} // namespace
namespace {

// A stored pass-1 water type that the catalogue does not hold (a project made elsewhere or by
// hand) opens the design page all the same: the choice shows the catalogue's default type, the
// limits that depend on the water type stay open, and no message carries a program's failure.
// Choosing a known type puts its limits on again and designs the plant.
TEST_F(RoPages, DesignOpensOnAWaterTypeTheCatalogueLacksAndTakesAKnownOne)
{
    ASSERT_NE(OpenSample("RO"), 0);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Detail("pass/water.type", 1)->SetValue(wxString("WT_NOT_IN_THE_CATALOGUE"));
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    Record().Clear();
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Design");
    ExpectNoReadFailureTold();
    ExpectNoHandlerErrors();
    auto* choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetStringSelection(), "Unknown water source");
    EXPECT_EQ(Text("pass/water.type", 1), "WT_NOT_IN_THE_CATALOGUE");
    wxWindow* flux = PassField(1, "pass/flux.perm.avg");
    ASSERT_NE(flux, nullptr);
    EXPECT_GE(MaximumOf(flux), 999999.0);
    // A design on that type fails as a design does, with the page's own message.
    TypeAndEnter(PassField(1, "pass/recovery.rate"), "41");
    ExpectNoHandlerErrors();
    EXPECT_NE(FindByLabel(PassPage(1), "Calculation failed!"), nullptr);

    Detail("pass/pressure.feed", 1)->SetValue(-1.0);
    Record().Clear();
    ASSERT_TRUE(Choose(choice, "Seawater, MF/UF pretreatment"));
    EXPECT_EQ(Text("pass/water.type", 1), "WT_SEA_MFUF");
    EXPECT_NEAR(MaximumOf(flux), 28.0, 1e-9);
    EXPECT_GT(Value("pass/pressure.feed", 1), 0.0);
    EXPECT_EQ(FindByLabel(PassPage(1), "Calculation failed!"), nullptr);
    ExpectNoReadFailureTold();
    ExpectNoHandlerErrors();
    Command(Window(), 6150);
    EXPECT_TRUE(Screenshot("design-unknown-water-type"));
}

} // namespace
namespace {

// The same for a feed water whose type the catalogue lacks: leaving the water analysis hands the
// type to pass 1, and the design page opens on it all the same.
TEST_F(RoPages, DesignOpensOnAFeedWaterTypeTheCatalogueLacks)
{
    ASSERT_NE(OpenSample("RO"), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    for (long liquid : {0L, 1L})
        ModuleProject()->FindLiquidDetail("liquid/water.type", liquid)->SetValue(wxString("WT_NOT_IN_THE_CATALOGUE"));
    ModuleProject()->SetStatus(1);
    Detail("arrangement/recalculate")->SetValue(true);
    Record().Clear();
    const auto said = [] {
        wxString all;
        for (const wxString& m : Record().messages)
            all += m + "\n";
        for (const wxString& m : Record().handlerErrors)
            all += m + "\n";
        return all;
    };
    ASSERT_NE(ChoosePage("Design"), nullptr) << said();
    EXPECT_EQ(CurrentLabel(), "Design");
    EXPECT_EQ(Text("pass/water.type", 1), "WT_NOT_IN_THE_CATALOGUE");
    ExpectNoReadFailureTold();
    ExpectNoHandlerErrors();
    auto* choice = dynamic_cast<wxChoice*>(FindById(PassPage(1), 13310));
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(Choose(choice, "Well water, SDI < 3"));
    EXPECT_EQ(FindByLabel(PassPage(1), "Calculation failed!"), nullptr);
    ExpectNoHandlerErrors();
}

// A project that lacks a pass cannot show the design: each pass page joins the notebook before its
// controls are made, and one whose controls cannot be made leaves it again, so the failure is
// told and the window goes on (a notebook keeping the page being destroyed would crash).
TEST_F(RoPages, ADesignWithAMissingPassIsToldInsteadOfCrashing)
{
    for (const long pass : {1L, 2L}) {
        SCOPED_TRACE(pass);
        ASSERT_NE(OpenSample("RO"), 0);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
        ASSERT_NE(data, nullptr);
        data->DeletePass(pass);
        Record().Clear();
        EXPECT_EQ(ChoosePage("Design"), nullptr);
        EXPECT_FALSE(Record().messages.empty());
        ExpectNoHandlerErrors();
        EXPECT_NE(ChoosePage("Water analysis"), nullptr);
        Close(wxNO);
    }
}

// The power page's pass pages join their notebook before their controls are made: one that
// cannot be made must leave the notebook again, not stay there destroyed.
TEST_F(RoPages, APowerPageWithAMissingPassIsToldInsteadOfCrashing)
{
    for (const long pass : {1L, 2L}) {
        SCOPED_TRACE(pass);
        ASSERT_NE(OpenSample("RO"), 0);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        auto* data = dynamic_cast<ROProjectData*>(ModuleProject()->GetProjectData());
        ASSERT_NE(data, nullptr);
        // Two passes, so that the page makes both of its pass pages.
        DetailData* passes = data->FindDetail("arrangement/pass.count", -1, -1, -1, -1);
        ASSERT_NE(passes, nullptr);
        passes->SetValue(2L);
        data->DeletePass(pass);
        Record().Clear();
        EXPECT_EQ(ChoosePage("Power consumption"), nullptr);
        EXPECT_FALSE(Record().messages.empty());
        ExpectNoHandlerErrors();
        EXPECT_NE(ChoosePage("Water analysis"), nullptr);
        Close(wxNO);
    }
}

} // namespace

// The power page of a two-pass plant makes its pass pages in its notebook before it calculates
// the power and tells the design messages: both pages are complete and in order, pass 1 stays
// in front, the messages are told once at the page's building and never by a recalculation,
// and German titles the tabs again.
TEST_F(RoPages, APowerPageOfTwoPassesIsCompleteAndTellsItsMessagesOnce)
{
    struct MessageCounter : wxEvtHandler {
        int told = 0;
        void OnMessages(VisualizeMessageEvent& e)
        {
            ++told;
            e.Skip();
        }
    };
    const auto number = [](wxWindow* field) {
        wxString text = Shown(field);
        text.Replace(",", "");
        double value = std::nan("");
        EXPECT_TRUE(text.ToCDouble(&value)) << text;
        return value;
    };
    ASSERT_NE(NewDesign(), nullptr);
    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    Idle();

    MessageCounter counter;
    Panel()->Bind(vtVISUALIZE_MESSAGE, &MessageCounter::OnMessages, &counter);
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr) << (Record().messages.empty() ? wxString() : Record().messages.back())
                              << (Record().handlerErrors.empty() ? wxString() : Record().handlerErrors.back());
    Idle();
    EXPECT_EQ(counter.told, 1);
    ExpectNoHandlerErrors();

    auto* book = dynamic_cast<wxNotebook*>(FindById(power, 10401));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetSelection(), 0);
    const struct {
        const char* title;
        int id;
    } tabs[] = {{"Pass 1", 10402}, {"Pass 2", 10403}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(tabs[i].title);
        EXPECT_EQ(book->GetPageText(i), tabs[i].title);
        wxWindow* pass = book->GetPage(i);
        EXPECT_EQ(pass->GetId(), tabs[i].id);
        EXPECT_EQ(pass->GetParent(), book);
        // Built, and shown with the power the page calculated as it was built.
        wxWindow* load = FindByName(pass, "pass/hpp.motor.load");
        ASSERT_NE(load, nullptr);
        EXPECT_GT(number(load), 0.0);
        EXPECT_NEAR(number(load), Value("pass/hpp.motor.load", static_cast<int>(i) + 1), 0.006);
    }
    EXPECT_NEAR(number(FindByName(power, "project/power.total")),
                Value("pass/hpp.motor.load", 1) + Value("pass/hpp.motor.load", 2), 0.011);

    // A recalculation from pass 2 tells no messages.
    const BeyondThePage beyond = EditOnPage([&](wxWindow* page) {
        TypeAndEnter(FindByName(FindById(page, 10403), "pass/hpp.efficiency.pump"), "77");
    });
    EXPECT_EQ(beyond.messages, 0);
    EXPECT_NEAR(Value("pass/hpp.efficiency.pump", 2), 77.0, 1e-9);
    Panel()->Unbind(vtVISUALIZE_MESSAGE, &MessageCounter::OnMessages, &counter);
    EXPECT_EQ(counter.told, 1);

    SwitchLanguage("de_DE");
    power = CurrentPage();
    ASSERT_NE(power, nullptr);
    book = dynamic_cast<wxNotebook*>(FindById(power, 10401));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(0), "Durchgang 1");
    EXPECT_EQ(book->GetPageText(1), "Durchgang 2");
    SwitchLanguage("en_GB");
    ExpectNoHandlerErrors();
    Close(wxNO);
}
namespace {

// A design refused because its array forms no plant (a hand-edited file: a stage without
// vessels) says on the design page why, with the field named, in English and in German; the
// page said only "Calculation failed!".
TEST_F(RoPages, ARefusedDesignNamesTheFieldsOnTheDesignPageInEnglishAndGerman)
{
    ASSERT_NE(OpenSample("RO"), 0);
    struct Case {
        const char* language;
        const char* failed;
        const char* field;
    };
    for (const Case& c : {Case{"en_GB", "Calculation failed!", "pass 1 stage 2 \"Vessels\" 0 (1 to 999999)"},
                          Case{"de_DE", "Berechnung fehlgeschlagen!", "Durchgang 1 Stufe 2 \"Druckrohre\" 0 (1 bis 999999)"}}) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language);
        ASSERT_NE(ChoosePage(c.language[0] == 'd' ? "Leistungsaufnahme" : "Power consumption"), nullptr);
        Detail("stage/vessel.count", 1, 2)->SetValue(0L);
        Detail("arrangement/recalculate")->SetValue(true);
        ModuleProject()->SetStatus(1);
        ASSERT_NE(ChoosePage(c.language[0] == 'd' ? "Auslegung" : "Design"), nullptr);
        wxString shown;
        for (auto* label : FindAll<wxStaticText>(PassPage(1)))
            if (label->GetLabel().StartsWith(wxString::FromUTF8(c.failed)))
                shown = label->GetLabel();
        EXPECT_TRUE(shown.Contains(wxString::FromUTF8(c.field))) << shown;
    }
    SwitchLanguage("en_GB");
}

} // namespace
