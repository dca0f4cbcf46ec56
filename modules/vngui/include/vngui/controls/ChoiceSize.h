#pragma once
// A choice's least size, measured by the toolkit once for the texts it shows.
//
// The toolkit's choice measures each of its entries in its font whenever its best size is asked
// (it keeps the size only until its least size is set), which costs as much as making a small
// control. A row that gives its choice its least size at every translation would measure the same
// entries again and again; the size is kept with what it was measured for (the texts, the font
// set on the choice, its screen's scale and the toolkit's settings: theme, fonts, resolution), and
// measured again once one of them changed.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>
#include <vector>

class wxChoice;

namespace drop_down {

class KeptChoiceSize {
public:
    // Takes the size the toolkit measured for the choice as it was made (it keeps it until the
    // choice changes), for the texts it was made with; call it right after making the choice.
    void Made(wxChoice& choice);
    // Gives the choice the least size of the texts it shows: the size a measure gives now, taken
    // from the kept one where nothing it was measured for changed. True where it was measured.
    bool Fit(wxChoice& choice);

private:
    struct Measured {
        std::vector<wxString> texts;
        wxString font;
        double scale = 1.0;
        unsigned long settings = 0;
        wxSize most;
        bool operator==(const Measured& other) const
        {
            return texts == other.texts && font == other.font && scale == other.scale &&
                   settings == other.settings && most == other.most;
        }
    };
    static Measured Now(const wxChoice& choice);

    std::optional<Measured> m_measured;
    wxSize m_size;
};

// Gives the choices one least width, that of the widest entries among them and at least
// `leastWidth`, each measured once for the texts it shows. Setting a least size drops the size the
// toolkit keeps, and the next layout would measure every entry again to the same result: each
// choice keeps the size that measure gives instead (its measured size within its least and
// largest sizes). Returns the width.
int FitToWidest(const std::vector<wxChoice*>& choices, int leastWidth);

} // namespace drop_down
