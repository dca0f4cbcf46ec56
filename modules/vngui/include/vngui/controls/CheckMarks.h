#pragma once
// The marks of ticked check boxes and radio buttons, drawn from one kept picture each.
// The toolkit's built-in theme names two pictures for each mark, a drawing and its pre-drawn
// picture, and works both out again, drawing parsed twice, every time the look of a ticked box
// is computed: 10-12 M instructions a ticked box, each time its box is made or changes state.
// At the screen scale the pre-drawn picture is made for, it shows the same pixels as the
// drawing (the theme's own pair: the picture holds the drawing drawn at its size), and a small
// picture is cheap to read and colour. The program's one sheet (the field colours') names that
// picture alone, for the boxes and buttons of dialogs and pages, only where it shows what the
// theme shows: the built-in light theme of this toolkit version, every monitor at scale 1, a box
// that is not disabled (the disabled mark's colour is blended, and the two differ there by a
// shade). Anywhere else the theme's own marks stay; a change of theme or of monitors is followed.

#include <string>
#include <vector>

namespace check_marks {

// What the sheet depends on, as the toolkit reports it.
struct Conditions {
    int toolkitMajor = 0;
    int toolkitMinor = 0;
    std::string themeName;        // the theme setting
    bool preferDark = false;      // the dark variant asked for by the settings
    std::string themeEnvironment; // the theme named by the environment, "" when none (it wins)
    std::string scaleEnvironment; // the scale named by the environment, "" when none
    std::vector<int> monitorScales;
    bool picturesFound = false;   // the theme's pre-drawn pictures are in the toolkit
};

// True when the kept pictures show what the theme itself draws.
bool ShowTheThemesMarks(const Conditions& conditions);

// Puts the rules into the program's sheet or takes them out, as the toolkit's state now asks; true when it is
// on. Called once at start and again on every change of theme or monitors.
bool Apply();
// Takes the rules out (the theme's own marks are drawn again) until the next Apply().
void Withdraw();
// The rules are in the program's sheet on the screen.
bool Shown();

// The conditions the toolkit reports now.
Conditions Current();

} // namespace check_marks
