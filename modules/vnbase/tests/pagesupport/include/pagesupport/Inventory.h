#pragma once
// The written inventory of what the program shows: every page of a project window, every printed
// report and every exported workbook written down as plain text, one small file each, so that a
// change anywhere in the code shows as changed lines in the stored inventory under
// <repository>/inventory/<module>/<setting>/ (the inventory test compares the two).
//
// What varies from run to run is left out: pointer values, generated window ids, temporary
// folders, dates and times, sizes and positions (only whether a control fits the window or is
// cut off is written).

#include <wx/string.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class wxWindow;

namespace pagetest {

class PageScenario;

// Every picture name asked of the graphics archive while the recorder lives, in order, each once
// (the toolkit's file system is asked through a handler that only listens).
class PictureRecorder {
public:
    PictureRecorder();
    ~PictureRecorder();
    PictureRecorder(const PictureRecorder&) = delete;
    PictureRecorder& operator=(const PictureRecorder&) = delete;
    // The names asked since the last call (and forgets them).
    std::vector<std::string> Take();
    // Every name asked while it lived.
    const std::vector<std::string>& All() const;

private:
    static void ReadPicturesAnew();
};

// Whether the shipped graphics archive holds the picture (a leading slash of the name ignored).
bool ArchiveHolds(const std::string& name);

// Dates ("31.12.2026", "2026-12-31", "12/31/2026", "Dec 31, 2026"), times ("16:05", "16:05:33"),
// temporary folders and process numbers in paths masked, for text that must not vary by day.
std::string MaskVarying(const std::string& text);

// What the part below `root` shows, one control a line, in tab order (a notebook's tabs each
// chosen in turn): class, window id (generated ids as "-"), name, label, the unit beside it,
// shown / enabled / read-only, fits or cut in its window, the value shown, the validator's
// format, digits and range, a drop-down's entries and choice, the tooltip, the size of the
// picture a button or picture shows (or "none"); a table's headings, row labels and cells, a
// tree's items. Without `placement`, fits and cut are left out (a page shown outside the project
// window).
std::string PageInventory(wxWindow* root, bool placement = true);
// Picture names asked of the graphics archive, a line each, with whether the archive holds it.
std::string PicturesInventory(const std::vector<std::string>& names);
// The message pane of the project window, one message a line.
std::string MessagesInventory(PageScenario& scenario);
// A printed report: the text of each page as pdftotext lays it out, dates masked, and the
// pictures drawn (those asked of the graphics archive while printing, and the images the file
// holds with their sizes).
std::string ReportInventory(const std::filesystem::path& pdf, const std::vector<std::string>& pictures);
// A workbook, one file a sheet: every non-empty cell as "<address> = <text>"; keyed by the
// sheet's name.
std::map<std::string, std::string> WorkbookInventory(const std::filesystem::path& xlsx);

// Answers the next spreadsheet save dialog with `file` and presses `button`; whether a file was
// written.
bool ExportSpreadsheet(wxWindow* button, const std::filesystem::path& file);

// The inventory of one module in one setting, file name (without ".txt") to text.
using InventoryFiles = std::map<std::string, std::string>;
// Compares with the stored inventory <inventory>/<module>/<setting>/ and returns the differences
// as unified diffs, each headed by module, setting and file (empty when all agree). With
// VN_INVENTORY_UPDATE set in the environment, the stored folder is written anew instead (files
// no longer made are removed) and nothing is returned.
std::string CompareWithStored(const std::string& module, const std::string& setting, const InventoryFiles& files);

} // namespace pagetest
