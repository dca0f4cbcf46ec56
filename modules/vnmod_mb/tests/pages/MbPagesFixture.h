// What the page scenario tests of this module share: the fixture and its helpers.
#pragma once

#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>

#include <vngui/controls/VtStaticText.h>
#include <vngui/iex/vtResinChoice.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/controls/Validator.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vncore/NumberConverter.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>
#include <vndb/MasterDatabase.h>
#include <ModuleTestSupport.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dateevt.h>
#include <wx/datectrl.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                      "Filter dimensioning", "Regeneration sequence", "Cost calculations",
                                      "Plant overview"};

// Whether a picture is the icon at this path of the graphics archive, pixel for pixel (an icon
// missing from the archive is no picture at all).
inline bool SamePicture(const wxBitmap& shown, const char* path)
{
    const wxImage known = ImageLoader::LoadPageBitmap(path).ConvertToImage();
    if (!known.IsOk() || !shown.IsOk())
        return false;
    const wxImage image = shown.ConvertToImage();
    if (image.GetSize() != known.GetSize())
        return false;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const bool clear = known.HasAlpha() ? known.GetAlpha(x, y) == 0 : known.IsTransparent(x, y);
            const bool clearShown = image.HasAlpha() ? image.GetAlpha(x, y) == 0 : image.IsTransparent(x, y);
            if (clear != clearShown)
                return false;
            if (!clear && (known.GetRed(x, y) != image.GetRed(x, y) || known.GetGreen(x, y) != image.GetGreen(x, y) ||
                           known.GetBlue(x, y) != image.GetBlue(x, y)))
                return false;
        }
    return true;
}

class MbPages : public pagetest::MixedBedScenario
{
protected:
    MbPages() : MixedBedScenario("vnmod_mb") {}

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    wxWindow* Field(const wxString& label) const { return pagetest::FieldAfterLabel(CurrentPage(), label); }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }

    // The treated water of a two-bed line in meq/l: sodium slip, traces of chloride, hydrogen
    // carbonate and silica.
    void EnterFeed()
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
        const std::pair<const char*, const char*> ions[] = {
            {"na", "0.05"}, {"cl", "0.03"}, {"hco3", "0.01"}, {"sio2", "0.005"}};
        for (const auto& [ion, value] : ions)
        {
            wxWindow* input = nullptr;
            for (const auto* rows : {&feed->GetCationRows(), &feed->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        wxWindow* ph = pagetest::FindById(page, 11222);
        ASSERT_NE(ph, nullptr);
        pagetest::TypeAndEnter(ph, "7");
        pagetest::Idle();
    }

    // A new bed fed by two waters, its blend page shown; nullptr (with the failure said) when
    // the notebook does not offer it.
    wxWindow* OpenBlendPage(const char* title)
    {
        NewProject("MB", title);
        EnterFeed();
        VtPanel* page = CurrentPage();
        if (!page)
        {
            ADD_FAILURE() << "no water analysis page";
            return nullptr;
        }
        pagetest::Click(pagetest::FindById(page, 12100)); // "Add feed"
        pagetest::Idle();
        const auto books = pagetest::FindAll<wxNotebook>(page);
        if (books.empty() || books.front()->GetPageCount() != 3u)
        {
            ADD_FAILURE() << "no blend page after a feed was added";
            return nullptr;
        }
        books.front()->SetSelection(2);
        pagetest::Idle();
        return books.front()->GetPage(2);
    }

    VtPanel* WalkTo(const wxString& label)
    {
        VtPanel* page = nullptr;
        for (const wxString& p : kPages)
        {
            page = ChoosePage(p);
            if (p == label)
                break;
        }
        return page;
    }

    // The detail page inside the shown page's wrapper.
    DetailPage* Page() const
    {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        return wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    }

    // The resins page of the kind `kind`. The check rates a bed that holds its resins (until
    // they are given its calculation says so, which is not this page's).
    VtPanel* ResinsPageOfKind(const char* kind)
    {
        ChooseKind(kind);
        pagetest::Record().Clear();
        for (int k = 1; k <= 2; ++k)
            if (DetailData* vol = ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k);
                vol && std::string(kind) == "MBCHECK")
                vol->SetValue(k == 1 ? 1000.0 : 1500.0);
        return ChoosePage("Resins and regenerants");
    }

    // Another kind starts again at the arrangement: its filter page is reached over its resins
    // page, where an installed bed is given its volumes first (those it holds stay).
    VtPanel* WalkToFilterOfTheKind()
    {
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() == "MBCHECK")
            for (int k = 1; k <= 2; ++k)
                if (DetailData* vol = ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, k);
                    vol && !(vol->GetDoubleValue() > 0.0))
                    vol->SetValue(k == 1 ? 1000.0 : 1500.0);
        VtPanel* page = WalkTo("Filter dimensioning");
        return CurrentLabel() == "Filter dimensioning" ? page : nullptr;
    }

    void ChooseKind(const char* kind)
    {
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        wxWindow* button = pagetest::FindByName(CurrentPage(), wxString("kind.") + kind);
        ASSERT_NE(button, nullptr) << kind;
        pagetest::SetChecked(button, true);
        pagetest::Idle();
    }
};

const wxColour kBelowMinimum(128, 192, 255);
const wxColour kAboveMaximum(255, 160, 144);

using pagetest::MaximumOf;
using pagetest::MinimumOf;
