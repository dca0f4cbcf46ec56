/*
 * Picks the folder a file dialog starts in: the caller's own, else the remembered one while it
 * exists, else the home directory. One static holds the remembered folder for the whole process.
 */
#include <vngui/app/FileDialogFolder.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace gui_utils {

namespace {
wxString& LastFolder()
{
    static wxString folder;
    return folder;
}
} // namespace

wxString FileDialogStartFolder(const wxString& folder)
{
    if (!folder.empty())
        return folder;
    if (!LastFolder().empty() && wxDirExists(LastFolder()))
        return LastFolder();
    return wxGetHomeDir();
}

void RememberFileDialogChoice(const wxString& path)
{
    // Of several paths separated by line breaks the first decides: "/a/x.txt\n/b/y.txt" remembers
    // "/a".
    const wxString first = path.BeforeFirst('\n');
    if (first.empty())
        return;
    const wxString folder = wxFileName(first).GetPath();
    if (!folder.empty())
        LastFolder() = folder;
}

void ForgetFileDialogFolder()
{
    LastFolder().clear();
}

} // namespace gui_utils
