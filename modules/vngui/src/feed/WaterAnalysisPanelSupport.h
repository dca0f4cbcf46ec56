#pragma once

// What the parts of the water analysis panel share: their window ids, the bold-label fix, the
// program's one CO2 calculator, the unit system they show and the translation of their texts.

#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ShownUnitSystem.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/string.h>
#include <wx/validate.h>
#include <wx/window.h>

#include <algorithm>

namespace water_analysis_panel {

// A text given the bold font after it was made can keep the width of its plain words (the
// toolkit measures it before the font takes effect), and its last letters are cut: its least
// width is set from its words in the font it shows.
inline void FitToWords(wxWindow* window)
{
    auto* text = dynamic_cast<wxStaticText*>(window);
    if (!text)
        return;
    text->InvalidateBestSize();
    text->SetMinSize(wxSize(std::max(text->GetBestSize().x, text->GetTextExtent(text->GetLabel()).x), -1));
}

// A choice in the given background colour from its start. The toolkit works out the look of a
// choice when it is made; a colour given after that has the look of the choice and of every part
// of it worked out a second time, with the theme's pictures drawn again for it.
inline wxChoice* ChoiceInColour(wxWindow* parent, int id, const wxSize& size, const wxArrayString& items,
                                const wxColour& colour)
{
    auto* choice = new wxChoice();
    choice->SetBackgroundColour(colour);
    choice->Create(parent, id, wxDefaultPosition, size, items);
    return choice;
}

const int kStaticId = 5105;

// A heading made in its bold font from the start, standing as wide as its words in that font, the
// width the panel has always given its headings. A font given to a label already made has the
// toolkit work out its look and measure it again.
inline wxStaticText* HeaderText(wxWindow* parent, const wxString& text, const wxFont& font)
{
    auto* header = new wxStaticText();
    header->wxWindowBase::SetFont(font);
    header->Create(parent, kStaticId, text, wxDefaultPosition, wxDefaultSize, field_text::MeasuredOnceStyle(0));
    field_text::EndMeasuredOnce(header, 0);
    header->SetMinSize(wxSize(header->GetTextExtent(text).x, -1));
    return header;
}

enum : int {
    ID_FULL = 11201,
    ID_SHORT_TDS = 11202,
    ID_TDS_SHORT = 11203,
    ID_SHORT_COND = 11204,
    ID_COND_SHORT = 11205,
    ID_DEFAULT_UNIT = 11206,
    ID_ALKALIZE = 11207,
    ID_TEMP_ORIG = 11219,
    ID_TEMP_UNIT = 11220,
    ID_TEMP = 11221,
    ID_PH = 11222,
    ID_SUMMARY = 11223,
    ID_CALC_CO2 = 11226,
    ID_BALANCE_AUTO = 11227,
    ID_BALANCE_PH = 11228,
    ID_CO2_CALCULATOR = 11229,
    ID_HPLUS = 11240,
    ID_HPLUS_UNIT = 11241,
    ID_OHMINUS = 11242,
    ID_OHMINUS_UNIT = 11243,
    ID_NAME_X1 = 11260,
    ID_INPUT_X1 = 11270,
    ID_UNIT_X1 = 11280,
};

const wxString kDegC = wxString::FromUTF8("\xC2\xB0"
                                          "C");
const wxString kDegF = wxString::FromUTF8("\xC2\xB0"
                                          "F");

inline WaterAnalysisPanel::CO2Calculator& CO2CalculatorHook()
{
    static WaterAnalysisPanel::CO2Calculator calculator;
    return calculator;
}

// Every validator of the window's descendants, depth first (the sub-panels of the page do not
// validate recursively themselves).
template <typename F>
void ForEachValidator(wxWindow* window, F&& f)
{
    for (wxWindow* child : window->GetChildren()) {
        if (wxValidator* v = child->GetValidator())
            f(v);
        ForEachValidator(child, f);
    }
}

// Shows every validated value of the window's descendants. A program field shows its own value:
// it first gives its validator its own colour (light yellow entry, white result) as the colour
// of a value within its limits. The validator alone knows only the colour it was made with, so
// each entry would be shown white and turn yellow again only when the page around it shows its
// values, the toolkit restyling it twice on the way.
inline void ShowValidatedValues(wxWindow* window)
{
    ForEachValidator(window, [](wxValidator* v) {
        if (auto* field = dynamic_cast<VtTextCtrl*>(v->GetWindow()))
            field->TransferDataToWindow();
        else
            v->TransferToWindow();
    });
}

// The feed windows show their values in the unit system every page shows.
using gui_utils::ShownUnitSystem;

inline wxString Tr(const wxString& text)
{
    return gui_utils::Translate(text);
}

} // namespace water_analysis_panel
