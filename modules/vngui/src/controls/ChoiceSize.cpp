#include <vngui/controls/ChoiceSize.h>

#include <vngui/app/KeptLook.h>
#include <vngui/controls/LabelWrap.h>

#include <wx/choice.h>
#include <wx/font.h>

#include <algorithm>

namespace drop_down {

KeptChoiceSize::Measured KeptChoiceSize::Now(const wxChoice& choice)
{
    // What the kept label lines are kept by too: the font set on the window (the theme's font,
    // where none is, follows the settings), the screen's scale and the settings' count.
    Measured now;
    const wxArrayString texts = choice.GetStrings();
    now.texts.assign(texts.begin(), texts.end());
    const wxFont& own = gui_utils::OwnFont(choice);
    now.font = own.IsOk() ? own.GetNativeFontInfoDesc() : wxString();
    now.scale = choice.GetDPIScaleFactor();
    now.settings = gui_utils::SettingsGeneration();
    now.most = choice.GetMaxSize();
    return now;
}

void KeptChoiceSize::Made(wxChoice& choice)
{
    // A least size set on it would be part of what the toolkit keeps as its best size.
    if (choice.GetMinSize() != wxDefaultSize)
        return;
    m_size = choice.GetBestSize();
    m_measured = Now(choice);
}

bool KeptChoiceSize::Fit(wxChoice& choice)
{
    Measured now = Now(choice);
    if (m_measured && *m_measured == now) {
        if (choice.GetMinSize() != m_size)
            choice.SetMinSize(m_size);
        // Setting the least size drops the toolkit's kept best size; it is the kept one.
        choice.CacheBestSize(m_size);
        return false;
    }
    // Measured without a least size, which the best size would otherwise be held at.
    choice.SetMinSize(wxDefaultSize);
    choice.InvalidateBestSize();
    m_size = choice.GetBestSize();
    choice.SetMinSize(m_size);
    choice.CacheBestSize(m_size);
    m_measured = std::move(now);
    return true;
}

int FitToWidest(const std::vector<wxChoice*>& choices, int leastWidth)
{
    std::vector<wxSize> measured;
    int width = leastWidth;
    for (wxChoice* choice : choices) {
        choice->SetMinSize(wxDefaultSize);
        choice->InvalidateBestSize();
        measured.push_back(choice->GetBestSize());
        width = std::max(width, measured.back().x);
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        wxChoice* choice = choices[i];
        choice->SetMinSize(wxSize(width, -1));
        wxSize kept = measured[i];
        kept.IncTo(choice->GetMinSize());
        kept.DecToIfSpecified(choice->GetMaxSize());
        choice->CacheBestSize(kept);
    }
    return width;
}

} // namespace drop_down
