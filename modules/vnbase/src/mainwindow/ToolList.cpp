/*
 * Shows a folder tree beside an icon list of tools and documents, stores both through
 * ProjectDatabase, and starts a chosen entry directly or with the program registered for its file
 * type. A folder change sets m_activeFolder and reloads the list for it. Double click, button and
 * context menu meet in ToolListView::OnItemActivated, which asks AcceptStart and then runs the
 * system or the user start. Both starts build a list of words and pass it to one launch function
 * that can be replaced. Inside a book control the panel makes its controls late, so methods that
 * use them call EnsureControls first.
 */
#include <vnbase/mainwindow/ToolList.h>

#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/ImageLoader.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/cmdline.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mimetype.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

namespace
{
constexpr const char* kSystemToolType = "KVS";
// Written as the type of each record that this code inserts or updates.
constexpr const char* kUserToolType = "USER";

// Holds the replacement for the real process start. The function-local static is built on first
// use, so SetLauncher may run during the start of the program. While the stored launcher tests
// false, Launch uses wxExecute.
ToolList::Launcher& LauncherStore()
{
    static ToolList::Launcher launcher;
    return launcher;
}

ToolList::Clock& ClockStore()
{
    static ToolList::Clock clock;
    return clock;
}

// The replaceable time source behind AcceptStart, which uses only the difference between two
// readings, so a substitute clock may count from any origin as long as it counts milliseconds.
long long NowMilliseconds()
{
    if (const auto& clock = ClockStore())
        return clock();
    return wxGetLocalTimeMillis().GetValue();
}

// Starts argv[0] with the other elements as its arguments, each passed unchanged: no shell and
// no re-parsing of a command text, so file names and arguments cannot become commands.
bool Launch(const wxArrayString& argv, const wxString& workingDirectory)
{
    // An empty list starts nothing and still counts as success. The callers that look up an open
    // command report an empty one themselves before they get here.
    if (argv.empty())
        return true;
    if (const auto& launcher = LauncherStore())
        return launcher(argv, workingDirectory);
    // This form of wxExecute takes an array of pointers that ends with a null. The pointers refer
    // to the text held by argv, so argv must stay unchanged until the call returns.
    std::vector<const wxChar*> raw;
    for (const auto& a : argv)
        raw.push_back(a.wc_str());
    raw.push_back(nullptr);
    wxExecuteEnv env;
    // An empty directory lets the new process start in the current directory of this one, which is
    // what ExecuteSystemTool asks for.
    env.cwd = workingDirectory;
    // Once the map holds an entry, the new process gets only the variables in it, so the whole
    // current environment is copied in.
    wxGetEnvMap(&env.env);
    // An asynchronous start returns the process id at once, without waiting for the program to
    // end, and 0 when no process could be started.
    return wxExecute(raw.data(), wxEXEC_ASYNC, nullptr, &env) != 0;
}

// N and W are the two directions of one conversion: the database records hold UTF-8 in
// std::string, the user interface works with wxString. Text has to pass through them both ways, or
// names with accents would be damaged.
std::string N(const wxString& text)
{
    return text.utf8_string();
}
wxString W(const std::string& text)
{
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8.
    return wxString::FromUTF8(text);
}

ToolEntry FromRecord(const DBObjects::Tool& t)
{
    return ToolEntry(t.tid, W(t.toolkey), W(t.tooltype), W(t.filename), W(t.title), W(t.checksum),
                     W(t.workdir), W(t.params), W(t.iconfile), t.iconindex);
}

// The size applies to the stock picture only. One found in the archive keeps its own size, so a
// caller that needs fixed dimensions has to scale the result, as LoadToolList does.
wxBitmap Picture(const wxString& name, const wxArtID& fallback, int size)
{
    wxBitmap bitmap;
    {
        // A picture missing from the archive falls back quietly to a stock one.
        wxLogNull quiet;
        bitmap = ImageLoader::LoadBitmapResource(name);
    }
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(fallback, wxART_OTHER, wxSize(size, size));
    return bitmap;
}

// A program file: the extension "exe", or no extension and the execute permission.
bool IsProgram(const wxFileName& file)
{
    const wxString ext = file.GetExt();
    return ext == "exe" || (ext.empty() && file.IsFileExecutable());
}

// The registered type of an extension. File types are registered in lower case here, while
// a name may carry its extension in capitals ("MANUAL.PDF"): the extension as written is asked
// first, then in lower case. The caller owns the result; null when no type is known.
wxFileType* FileTypeOf(const wxString& ext)
{
    wxFileType* type = wxTheMimeTypesManager->GetFileTypeFromExtension(ext);
    const wxString lower = ext.Lower();
    if (!type && lower != ext)
        type = wxTheMimeTypesManager->GetFileTypeFromExtension(lower);
    return type;
}

void ReportStartError(const wxString& message, wxWindow* parent)
{
    ui::MessageBox(message + "\n\n" + _("The tool could not be executed."), _("Error on executing tool"),
                   wxOK | wxICON_ERROR, parent);
}

// Appends the tool's arguments as separate words (split as a command line is, without a shell).
void AppendArguments(wxArrayString& argv, const wxString& arguments)
{
    if (arguments.empty())
        return;
    // Quotes group words and are removed: the text -r "my notes.txt" adds the two words -r and my
    // notes.txt.
    for (const auto& word : wxCmdLineParser::ConvertStringToArgs(arguments, wxCMD_LINE_SPLIT_UNIX))
        argv.Add(word);
}
} // namespace

// Hands back the launcher that was set before, so that a caller can put it back later. Setting one
// that tests false returns Launch to wxExecute.
ToolList::Launcher ToolList::SetLauncher(Launcher launcher)
{
    Launcher previous = std::move(LauncherStore());
    LauncherStore() = std::move(launcher);
    return previous;
}

// Works like SetLauncher, for the clock that AcceptStart reads. The times already noted by a panel
// are not converted, so a new clock is best set before the first start.
ToolList::Clock ToolList::SetClock(Clock clock)
{
    Clock previous = std::move(ClockStore());
    ClockStore() = std::move(clock);
    return previous;
}

// --- storage --------------------------------------------------------------------------------

bool ToolList::AddUserTool(const ToolEntry& entry, int folderId)
{
    // Drawn outside the try block: an exception from here reaches the caller, while a failed
    // insert below is reported as false.
    const int id = ProjectDatabase::GetNextToolId();
    try
    {
        // The key is derived from the id, so id 12 gets "USERTOOL.12". Id, key and type of the
        // passed entry are not used, which is why ExecuteSystemTool can pass an entry with id 0
        // and empty texts.
        const DBObjects::Tool record{id,
                                     N(wxString::Format("USERTOOL.%d", id)),
                                     kUserToolType,
                                     N(entry.GetFileName()),
                                     N(entry.GetTitle()),
                                     std::string(),
                                     N(entry.GetWorkingDirectory()),
                                     N(entry.GetArguments()),
                                     N(entry.GetIconFile()),
                                     entry.GetIconIndex()};
        ProjectDatabase::InsertTool(record);
        // The link is a record of its own beside the tool. A tool can be linked to several
        // folders, and GetToolReferenceCount counts these links.
        ProjectDatabase::InsertFolderTools(folderId, id);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

int ToolList::AddUserTools(const wxArrayString& fileNames, int folderId)
{
    // The next free id is asked for once and counted on from there. With 40 as the base and the
    // second of three files rejected, the others get 40 and 41 and the result is 2. Database
    // exceptions are not caught here; OnDropFiles handles them.
    const int baseId = ProjectDatabase::GetNextToolId();
    int added = 0;
    for (const auto& name : fileNames)
    {
        // Rejected files are passed over in silence, since OnDropFiles has already logged the
        // reason for each. They use up no id, because added grows only after this test.
        if (!CheckTool(name, nullptr, false))
            continue;
        const int id = baseId + added;
        ++added;
        wxFileName file(name);
        // The absolute path is what gets stored, so a later start does not depend on the directory
        // that is current then. The title begins as the name without its extension:
        // "/docs/Plan.pdf" becomes "Plan".
        file.MakeAbsolute();
        wxString fileName = file.GetFullPath();
        wxString title = file.GetName();
        wxString workDir, args, iconFile;
        int iconIndex = 0;
        if (file.GetExt() == "lnk")
        {
            ToolEntry scratch;
            if (ResolveToolLink(file.GetFullPath(), nullptr, scratch))
            {
                fileName = scratch.GetFileName();
                if (!scratch.GetTitle().empty())
                    title = scratch.GetTitle();
                if (!scratch.GetWorkingDirectory().empty())
                    workDir = scratch.GetWorkingDirectory();
                if (!scratch.GetArguments().empty())
                    args = scratch.GetArguments();
                if (!scratch.GetIconFile().empty())
                    iconFile = scratch.GetIconFile();
                iconIndex = scratch.GetIconIndex();
            }
        }
        const DBObjects::Tool record{id,
                                     N(wxString::Format("USERTOOL.%d", id)),
                                     kUserToolType,
                                     N(fileName),
                                     N(title),
                                     std::string(),
                                     N(workDir),
                                     N(args),
                                     N(iconFile),
                                     iconIndex};
        ProjectDatabase::InsertTool(record);
        ProjectDatabase::InsertFolderTools(folderId, id);
    }
    return added;
}

// toolId alone picks the record. The id, key and type held by the entry are ignored, and the
// record is written with the user type, so callers must make sure that the id belongs to a user
// tool, as InvokeToolEntryEditor does.
bool ToolList::UpdateUserTool(int toolId, const ToolEntry& entry)
{
    try
    {
        const DBObjects::Tool record{toolId,
                                     std::string(),
                                     kUserToolType,
                                     N(entry.GetFileName()),
                                     N(entry.GetTitle()),
                                     std::string(),
                                     N(entry.GetWorkingDirectory()),
                                     N(entry.GetArguments()),
                                     N(entry.GetIconFile()),
                                     entry.GetIconIndex()};
        ProjectDatabase::UpdateTool(record);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Removes the tool itself, unlike RemoveToolReference, which only takes it out of one folder. The
// type is not checked here: DeleteSelectedTools passes on the ids of user tools only.
bool ToolList::DeleteUserTool(int toolId)
{
    try
    {
        ProjectDatabase::DeleteTool(toolId);
        ProjectDatabase::DeleteToolFolder(toolId);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

int ToolList::GetToolReferenceCount(int toolId)
{
    try
    {
        return ProjectDatabase::GetToolRefCount(toolId);
    }
    catch (...)
    {
        // A failed count reads as no links at all. Both places that ask before removing a link
        // need at least two, so a database error keeps the link in place.
        return 0;
    }
}

// Does not look at how many links remain. A caller that must leave a tool its last one asks
// GetToolReferenceCount first.
bool ToolList::RemoveToolReference(int toolId, int folderId)
{
    try
    {
        ProjectDatabase::DeleteToolReference(toolId, folderId);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

// Tests a file in steps, each relying on those before it, and collects at most one message; an
// empty message means that the file can be used. With a parent the message is shown in a box,
// without one it is logged if logErrors is set, and otherwise the result is the only sign.
bool ToolList::CheckTool(const wxString& fileName, wxWindow* parent, bool logErrors)
{
    wxFileName file(fileName);
    file.MakeAbsolute();
    const wxString name = file.GetFullName();
    wxString message;
    if (!file.FileExists())
    {
        message =
            wxString::Format(_("The selected tool file '%s' does not exist at the specified location '%s'."),
                             name, file.GetPath(wxPATH_GET_VOLUME));
    }
    else if (IsProgram(file))
    {
        // Only a file with the extension "exe" can fail here, as IsProgram accepts a file without
        // extension only if it has the permission already.
        if (!file.IsFileExecutable())
            message =
                wxString::Format(_("The selected tool file '%s' does not have execute permissions."), name);
    }
    else if (file.GetExt() == "lnk")
    {
        ToolEntry scratch;
        if (!ResolveToolLink(file.GetFullPath(), parent, scratch))
            message = wxString::Format(
                _("No default application is associated with the selected tool file '%s'."), name);
    }
    else if (!file.IsFileReadable())
    {
        message = wxString::Format(_("The selected tool file '%s' does not have read permissions."), name);
    }
    else
    {
        // Silences wxWidgets during the lookup. It ends with this block, so the wxLogError further
        // down still reaches the log.
        wxLogNull quiet;
        // A name without extension has no file type (the toolkit asserts when asked for one).
        std::unique_ptr<wxFileType> type(
            file.GetExt().empty() ? nullptr : FileTypeOf(file.GetExt()));
        if (!type)
            message =
                wxString::Format(_("The type of the selected tool file '%s' could not be determined."), name);
        else if (type->GetOpenCommand(file.GetFullPath()).empty())
            message = wxString::Format(
                _("No default application is associated with the selected tool file '%s'."), name);
    }
    if (message.empty())
        return true;
    if (parent)
        ui::MessageBox(message + "\n\n" + _("Please select another tool file."), _("Tool editor error"),
                       wxOK | wxICON_ERROR, parent);
    else if (logErrors)
        wxLogError("%s", message);
    return false;
}

// Links are not resolved here. The false result makes CheckTool turn down files with the extension
// "lnk", so AddUserTools passes over them.
bool ToolList::ResolveToolLink(const wxString&, wxWindow*, ToolEntry&)
{
    return false;
}

// --- starting -------------------------------------------------------------------------------

wxArrayString ToolList::GetOpenCommand(const wxString& fileName)
{
    // The extension is taken without its dot, so "manual.pdf" is looked up as "pdf".
    return GetOpenCommand(fileName, wxFileName(fileName).GetExt());
}

// The extension alone decides which program is used and may differ from the one in fileName.
// Returns the program and its arguments as separate words, ready for Launch, or an empty list when
// no program is known for the type.
wxArrayString ToolList::GetOpenCommand(const wxString& fileName, const wxString& extension)
{
    wxArrayString argv;
    // A name without extension has no file type (the toolkit asserts when asked for one).
    if (extension.empty())
        return argv;
    wxLogNull quiet;
    std::unique_ptr<wxFileType> type(FileTypeOf(extension));
    if (!type)
        return argv;
    // The registered command is split into words first and the file name put into the word
    // that holds the placeholder, so that the name is never parsed as part of a command.
    const wxString marker = "\x01vn-file\x01";
    // The marker stands in for the file name while the command is split. It holds no space, quote
    // or backslash, so it stays in one piece, and its control characters keep it from matching
    // ordinary text of a command.
    wxString command = type->GetOpenCommand(marker);
    if (command.empty())
        return argv;
    // Some commands end with a star that stands for further arguments. No shell is there to expand
    // it, so the program would receive a literal * as one more argument.
    if (command.EndsWith(" *"))
        command.RemoveLast(2);
    bool placed = false;
    for (wxString word : wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX))
    {
        if (word.Contains(marker))
        {
            // The marker may be only a part of the word: "--file=" followed by the marker becomes
            // "--file=/tmp/My Plan.pdf", still one word in spite of the space.
            word.Replace(marker, fileName);
            placed = true;
        }
        argv.Add(word);
    }
    // A command without a placeholder gets the file name as its last word, or the program would
    // start without the document.
    if (!placed && !argv.empty())
        argv.Add(fileName);
    return argv;
}

// Accepts names that stay below the resource folder: relative, without a colon as in a drive
// letter, and without a step upwards. "forms/plan.doc" passes, "/plan.doc" and
// "forms\\..\\plan.doc" do not. A name such as "a..b.doc" passes, because only a whole part equal
// to ".." is refused.
bool ToolList::IsResourceFileName(const wxString& fileName)
{
    if (fileName.empty() || fileName[0] == '/' || fileName[0] == '\\' || fileName.Contains(":"))
        return false;
    // Both kinds of slash separate parts, whatever the platform. The '\0' turns off the escape
    // character of wxSplit, which is a backslash by default and would keep a '/' behind it from
    // splitting.
    for (const wxString& part : wxSplit(fileName, '/', '\0'))
        for (const wxString& piece : wxSplit(part, '\\', '\0'))
            if (piece == "..")
                return false;
    return true;
}

bool ToolList::ExecuteSystemTool(const ToolEntry& entry, wxWindow* parent, int folderId,
                                 const wxString& resourcePath)
{
    // Has to come before the name is joined to the resource path, since the check looks at the
    // name alone.
    if (!IsResourceFileName(entry.GetFileName()))
    {
        ReportStartError(wxString::Format(_("The system tool file name '%s' is not valid."), entry.GetFileName()),
                         parent);
        return false;
    }
    // Reading resourcePath as a directory and asking for it with a separator gives exactly one
    // slash, whether or not the path came with one: "/app/res" and "forms/plan.doc" give
    // "/app/res/forms/plan.doc".
    wxFileName path(resourcePath, wxString());
    path = wxFileName(path.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + entry.GetFileName());
    const wxString ext = path.GetExt();
    wxString toStart = path.GetFullPath();
    wxString copy;
    // Matches by prefix, so "xlsx" and "xltm" count too. These files are opened as a copy that the
    // user places, and the file in the resource folder is left as it is.
    if (ext.StartsWith("xls") || ext.StartsWith("xlt"))
    {
        copy = ui::ChooseFile(
            parent, wxString::Format(_("Choose a filename for saving a copy of '%s'"), path.GetFullName()),
            wxStandardPaths::Get().GetDocumentsDir(), path.GetName() + "." + ext, "*." + ext,
            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        // Cancelling the dialog ends the start without an error message.
        if (copy.empty())
            return false;
        // Overwriting is allowed here because the file dialog has already asked about an existing
        // file.
        if (!wxCopyFile(path.GetFullPath(), copy, true))
        {
            ReportStartError(
                wxString::Format(_("The system tool '%s' could not be copied to the selected destination."),
                                 path.GetFullName()),
                parent);
            return false;
        }
        // The copy becomes a user tool in the given folder, titled with its name without
        // extension. OnItemActivated reloads the list afterwards, which makes it appear.
        AddUserTool(ToolEntry(0, wxString(), wxString(), copy, wxFileName(copy).GetName(), wxString(),
                              wxString(), wxString(), wxString(), 0),
                    folderId);
        toStart = copy;
    }
    // The type is the system tool's: the copy is started as that file, whatever name it was given.
    wxArrayString argv = GetOpenCommand(toStart, ext);
    if (argv.empty())
    {
        wxString message = wxString::Format(
            _("No default application is associated with the selected tool file '%s'."), path.GetFullName());
        if (!copy.empty())
            message += "\n\n" + wxString(_("However, a copy of the tool was created:")) + "\n" + copy;
        ReportStartError(message, parent);
        return false;
    }
    AppendArguments(argv, entry.GetArguments());
    Launch(argv, wxString());
    return true;
}

// Starts a program file directly and any other file through its open command, with the arguments
// of the entry behind the file name in both cases.
bool ToolList::ExecuteUserTool(const ToolEntry& entry, wxWindow* parent)
{
    wxFileName file(entry.GetFileName());
    // Only dots and relative paths are resolved. Environment variables in a stored name are not
    // expanded.
    if (!file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE) || !file.FileExists())
    {
        ReportStartError(
            wxString::Format(_("The user tool filename '%s' could not be normalized."), entry.GetFileName()),
            parent);
        return false;
    }
    // The default, used when the entry names no directory or one that cannot be normalized.
    wxString workDir = wxStandardPaths::Get().GetUserDataDir();
    if (!entry.GetWorkingDirectory().empty())
    {
        // DirName reads the whole text as a directory. The plain constructor would take
        // "/work/plans" for a file "plans" in "/work", and the tool would start one level too
        // high.
        wxFileName dir = wxFileName::DirName(entry.GetWorkingDirectory());
        if (dir.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE))
            workDir = dir.GetPath(wxPATH_GET_VOLUME);
    }
    wxArrayString argv;
    if (IsProgram(file))
    {
        argv.Add(file.GetFullPath());
    }
    else
    {
        argv = GetOpenCommand(file.GetFullPath());
        if (argv.empty())
        {
            ReportStartError(
                wxString::Format(_("No default application is associated with the selected tool file "
                                   "'%s'."),
                                 file.GetFullName()),
                parent);
            return false;
        }
    }
    AppendArguments(argv, entry.GetArguments());
    wxLogNull quiet;
    Launch(argv, workDir);
    return true;
}

// Tries the icon registered for the file type first and a picture by extension second. A name
// without extension gives an empty icon, for which LoadToolList puts in its placeholder.
wxIcon ToolList::DetermineDefaultIcon(const wxString& fileName, ToolList*)
{
    wxIcon icon;
    const wxString ext = wxFileName(fileName).GetExt();
    if (ext.empty())
        return icon;
    {
        wxLogNull quiet;
        std::unique_ptr<wxFileType> type(FileTypeOf(ext));
        wxIconLocation location;
        if (type && type->GetIcon(&location) && location.IsOk())
            icon.LoadFile(location.GetFileName(), wxBITMAP_TYPE_ANY);
    }
    if (icon.IsOk())
        return icon;
    wxString picture = "/icons/i32/mime-addon.png";
    for (const char* known : {"doc", "exe", "one", "pdf", "pot", "pps", "ppt", "url", "xls", "xlt"})
        if (ext.StartsWith(known))
        {
            // The first three letters pick the picture, so "docx" uses mime-doc.png and "xlsm"
            // uses mime-xls.png. Other types keep the general picture set above.
            picture = wxString("/icons/i32/mime-") + ext.Left(3) + ".png";
            break;
        }
    const wxBitmap bitmap = Picture(picture, wxART_NORMAL_FILE, 32);
    icon.CopyFromBitmap(bitmap);
    return icon;
}

// Keeps one item from being started twice in quick succession, for instance by a double click
// followed by another click. A different item is accepted at once. A negative index, which stands
// for no selection, is refused here for all callers.
bool ToolList::AcceptStart(int index)
{
    const long long now = NowMilliseconds();
    if (index < 0)
        return false;
    // The unsigned conversion turns a negative difference into a large one: if the clock was set
    // back by 5 ms, -5 becomes 4294967291 and counts as a long wait, so the item is not blocked.
    const auto elapsed = static_cast<std::uint32_t>(static_cast<unsigned long long>(now - m_lastStartTime));
    if (index == m_lastStartedIndex && elapsed < kMinimumStartInterval)
        return false;
    // Noted for accepted starts only. Refused attempts do not lengthen the wait, which runs from
    // the last real start.
    m_lastStartedIndex = index;
    m_lastStartTime = now;
    return true;
}

// --- list view ------------------------------------------------------------------------------

bool ToolDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames)
{
    // This first pass logs why files are refused and stops before the database is touched if none
    // is usable. AddUserTools then checks each file again, silently.
    int passed = 0;
    for (const auto& name : fileNames)
        if (ToolList::CheckTool(name, nullptr, true))
            ++passed;
    if (passed == 0)
        return false;
    ToolList* panel = m_view->GetToolList();
    int stored = 0;
    try
    {
        stored = ToolList::AddUserTools(fileNames, panel->GetActiveFolder());
    }
    catch (const std::exception& e)
    {
        wxLogError("%s", wxString(_("Couldn't add the dropped tools. ")) + wxString::FromUTF8(e.what()));
    }
    // Done after a failure too, because some of the tools may have been stored before it.
    m_view->LoadToolList(panel->GetActiveFolder());
    return stored > 0;
}

ToolListView::ToolListView(wxWindow* parent, const wxString& resourcePath, wxWindowID id, ToolList* panel)
    : wxListCtrl(parent, id, wxDefaultPosition, wxSize(600, 450), wxLC_ICON | wxLC_AUTOARRANGE),
      m_parent(parent), m_panel(panel), m_resourcePath(resourcePath)
{
    SetDropTarget(new ToolDropTarget(this));
    // The ids 0 to 3 are those given to the entries in BuildContextMenu, and the two places must
    // be changed together.
    Bind(wxEVT_MENU, &ToolListView::OnMenuOpenTool, this, 0);
    Bind(wxEVT_MENU, &ToolListView::OnMenuEditTool, this, 1);
    Bind(wxEVT_MENU, &ToolListView::OnMenuDeleteTool, this, 2);
    Bind(wxEVT_MENU, &ToolListView::OnMenuRemoveReference, this, 3);
}

// Fills the list so that row i, m_entries[i] and image i belong to the same tool. The other
// methods find a tool by its row number, so sorting or removing rows without changing m_entries
// would make them act on the wrong one.
void ToolListView::LoadToolList(int folderId)
{
    // Holds back drawing until Thaw at the end. Database errors are caught in between, so that the
    // two calls stay paired.
    Freeze();
    DeleteAllItems();
    m_entries.clear();
    try
    {
        for (const auto& tool : ProjectDatabase::GetToolsInFolder(folderId))
            m_entries.push_back(FromRecord(tool));
        if (!m_entries.empty())
        {
            auto* images = new wxImageList(32, 32, true, static_cast<int>(m_entries.size()));
            const wxBitmap placeholder =
                wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(32, 32));
            for (const auto& entry : m_entries)
            {
                // Keep image i for item i even when a file has no icon of its own.
                const wxIcon icon = ToolList::DetermineDefaultIcon(entry.GetFileName(), m_panel);
                wxBitmap bitmap = icon.IsOk() ? wxBitmap(icon) : placeholder;
                // An image list holds pictures of one size, so a 48 by 48 icon is scaled to 32 by
                // 32 before it is added.
                if (bitmap.GetWidth() != 32 || bitmap.GetHeight() != 32)
                    bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(32, 32));
                images->Add(bitmap);
            }
            // Assigning, unlike setting, gives the list to the control, which deletes it later. It
            // must not be deleted here.
            AssignImageList(images, wxIMAGE_LIST_NORMAL);
            for (size_t i = 0; i < m_entries.size(); ++i)
                InsertItem(static_cast<long>(i), m_entries[i].GetTitle(), static_cast<int>(i));
        }
    }
    catch (const std::exception& e)
    {
        // A failed load leaves an empty list instead of rows without entries.
        DeleteAllItems();
        m_entries.clear();
        wxLogError("%s", wxString(_("Couldn't load tools and documents. ")) + wxString::FromUTF8(e.what()));
    }
    Thaw();
}

// Also changes the selection: with rows 2, 5 and 7 selected it returns 2 and deselects the others,
// so the item still highlighted is the one a command acts on. Returns -1 when nothing is selected.
int ToolListView::GetFirstSelectedTool()
{
    const long first = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (first == -1)
        return -1;
    for (long row = GetNextItem(first, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    return static_cast<int>(first);
}

// Empties both arrays, then sorts the ids of the selected rows into them by tool type. The result
// is the sum of both sizes.
int ToolListView::GetSelectedToolIds(wxArrayInt& userIds, wxArrayInt& systemIds) const
{
    userIds.clear();
    systemIds.clear();
    int count = 0;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        if (row >= static_cast<long>(m_entries.size()))
            continue;
        const ToolEntry& entry = m_entries[static_cast<size_t>(row)];
        (entry.IsSystemTool() ? systemIds : userIds).Add(entry.GetToolId());
        ++count;
    }
    return count;
}

// Asks once for the whole selection and deletes the user tools in it, leaving system tools alone.
// The list is not reloaded here; OnMenuDeleteTool does that.
void ToolListView::DeleteSelectedTools()
{
    int total = 0;
    // The ids are gathered before the question is asked, so the deletion no longer depends on rows
    // or selection.
    std::vector<int> users;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        if (row >= static_cast<long>(m_entries.size()))
            continue;
        ++total;
        if (m_entries[static_cast<size_t>(row)].IsUserTool())
            users.push_back(m_entries[static_cast<size_t>(row)].GetToolId());
    }
    const wxString caption = _("Delete tool entries");
    if (total == 0)
    {
        ui::MessageBox(_("No tool entries were selected for deletion."), caption, wxOK | wxICON_WARNING,
                       this);
        return;
    }
    if (users.empty())
    {
        ui::MessageBox(_("All selected tool entries refer to system tools that can't be deleted."), caption,
                       wxOK | wxICON_WARNING, this);
        return;
    }
    wxString question = users.size() == 1
                            ? _("Are you sure that you want to delete the selected user tool entry?")
                            : _("Are you sure that you want to delete all selected user tool entries?");
    // With five entries selected, two of them system tools, total is 5 and users holds 3, so the
    // note speaks of 2.
    if (total > static_cast<int>(users.size()))
        question += "\n\n" + wxString::Format(_("Note: %d selected system tool entries will not be deleted."),
                                              total - static_cast<int>(users.size()));
    if (ui::MessageBox(question, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    for (int id : users)
        ToolList::DeleteUserTool(id);
}

void ToolListView::OnItemActivated(wxListEvent& event)
{
    const int index = static_cast<int>(event.GetIndex());
    // AcceptStart refuses negative indexes, so both ends of the range are checked before m_entries
    // is read.
    if (!m_panel->AcceptStart(index) || index >= GetToolCount())
    {
        event.Skip();
        return;
    }
    // A copy, not a reference: the dialogs shown during a start process events, and a reload in
    // that time would clear m_entries.
    const ToolEntry entry = m_entries[static_cast<size_t>(index)];
    if (entry.IsSystemTool())
    {
        ToolList::ExecuteSystemTool(entry, this, m_panel->GetActiveFolder(), m_resourcePath);
        // The start may have stored a copy of the file as a new user tool in this folder.
        LoadToolList(m_panel->GetActiveFolder());
    }
    else
    {
        ToolList::ExecuteUserTool(entry, this);
    }
}

bool ToolListView::MayRemoveReference(const ToolEntry& entry) const
{
    // A tool keeps its last link, and a system tool its links while every tool is shown.
    return ToolList::GetToolReferenceCount(entry.GetToolId()) >= 2 &&
           !(entry.IsSystemTool() && m_panel->GetActiveFolder() < 0);
}

// The caller owns the menu. For a click beside the items, index -1, everything but Execute is
// disabled.
wxMenu* ToolListView::BuildContextMenu(int clickedIndex)
{
    auto* menu = new wxMenu;
    // The entries are enabled for the item the user clicked, whatever else is selected.
    const bool known = clickedIndex >= 0 && clickedIndex < GetToolCount();
    const bool system = known && m_entries[static_cast<size_t>(clickedIndex)].IsSystemTool();
    menu->Append(0, _("Execute"));
    // Only a system tool is kept from being deleted or edited.
    const bool editable = known && !system;
    menu->Append(2, _("Delete"));
    menu->Enable(2, editable);
    menu->AppendSeparator();
    menu->Append(3, _("Remove reference"));
    menu->Enable(3, known && MayRemoveReference(m_entries[static_cast<size_t>(clickedIndex)]));
    menu->AppendSeparator();
    menu->Append(1, _("Properties"));
    menu->Enable(1, editable);
    return menu;
}

void ToolListView::OnItemRightClick(wxListEvent& event)
{
    // Adds the clicked item to the selection without clearing it, so a command for several tools,
    // such as Delete, still covers the others.
    if (event.GetIndex() >= 0)
        SetItemState(event.GetIndex(), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // PopupMenu does not take over the menu. It returns after the menu is closed, so the pointer
    // can free it at the end of this method.
    std::unique_ptr<wxMenu> menu(BuildContextMenu(static_cast<int>(event.GetIndex())));
    PopupMenu(menu.get());
}

void ToolListView::OnMenuOpenTool(wxCommandEvent&)
{
    // Built to look like a double click, so that the menu takes the same path, including the
    // repeat check. Without a selection the index is -1, which AcceptStart refuses.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, GetId());
    activated.m_itemIndex = GetFirstSelectedTool();
    OnItemActivated(activated);
}

void ToolListView::OnMenuEditTool(wxCommandEvent&)
{
    const int index = GetFirstSelectedTool();
    // The test is needed: with -1 the editor would open without an entry and save its values to
    // tool id 0.
    if (index >= 0)
        m_panel->InvokeToolEntryEditor(index, false);
}

void ToolListView::OnMenuDeleteTool(wxCommandEvent&)
{
    DeleteSelectedTools();
    LoadToolList(m_panel->GetActiveFolder());
}

void ToolListView::OnMenuRemoveReference(wxCommandEvent&)
{
    const int index = GetFirstSelectedTool();
    if (index < 0 || index >= GetToolCount())
        return;
    const ToolEntry& entry = m_entries[static_cast<size_t>(index)];
    if (ui::MessageBox(wxString(_("Do you really want to remove the tool reference from this folder?")) +
                           "\n\n" + entry.GetTitle(),
                       _("Remove tool reference"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    // The menu entry was enabled for the clicked item, which need not be the first of the
    // selection this acts on: that tool is held to the same rule, as the button holds its tools.
    if (MayRemoveReference(entry))
        ToolList::RemoveToolReference(entry.GetToolId(), m_panel->GetActiveFolder());
    LoadToolList(m_panel->GetActiveFolder());
}

// --- panel ----------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(ToolList, wxPanel)
    EVT_BUTTON(10107, ToolList::OnFolderChanged)
    EVT_BUTTON(10102, ToolList::OnFolderRemoveClick)
    EVT_BUTTON(10103, ToolList::OnFolderEditNameClick)
    EVT_BUTTON(10105, ToolList::OnFolderAddClick)
    EVT_BUTTON(10109, ToolList::OnToolExecuteClick)
    EVT_BUTTON(10113, ToolList::OnToolRemoveClick)
    EVT_LIST_ITEM_ACTIVATED(10116, ToolList::OnToolViewItemActivated)
    EVT_LIST_ITEM_RIGHT_CLICK(10116, ToolList::OnToolViewRightClick)
    EVT_LIST_BEGIN_DRAG(10116, ToolList::OnToolViewBeginDrag)
wxEND_EVENT_TABLE()
// clang-format on

ToolList::ToolList(wxWindow* parent, const std::string& resourceFolder, wxWindowID id, const wxPoint& pos,
                   const wxSize& size, long style)
    : m_resourcePath(wxString::FromUTF8(resourceFolder))
{
    // Runs after m_resourcePath is set, because Create may make the tool view at once and pass the
    // path to it.
    Create(parent, id, pos, size, style);
}

// Outside a book control the contents are made here. A page of a book control stays empty until
// EnsureControls runs, which saves loading folders and tools that may never be looked at.
bool ToolList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr))
        return false;
    if (!dynamic_cast<wxBookCtrlBase*>(parent)) {
        MakeControls();
        Centre(wxBOTH);
    }
    return true;
}

void ToolList::MakeControls()
{
    // Set before the controls are made: CreateControls reaches EnsureControls again through
    // AddToolTips and the folder change, and would otherwise build everything a second time.
    m_controlsMade = true;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

// A book control shows a page through this call, so the controls exist before the page becomes
// visible.
bool ToolList::Show(bool show)
{
    if (show)
        EnsureControls();
    return wxPanel::Show(show);
}

// Must be called before using the tree, the tool view or the text fields, which are not set until
// then. Further calls return at once. It is const so that const methods such as BuildDragText can
// call it.
void ToolList::EnsureControls() const
{
    if (m_controlsMade)
        return;
    // A page behind the project list at start: its controls, and the tools they list, are made
    // when it is first shown or asked for. They are fitted to their sizes first, as when made
    // with the panel, then given the room the panel has now.
    auto* self = const_cast<ToolList*>(this);
    // Taken first because MakeControls fits the panel to its contents and so changes its size.
    const wxRect placed = self->GetRect();
    self->MakeControls();
    self->SetSize(placed);
    self->Layout();
}

void ToolList::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* splitter = new wxSplitterWindow(this, 10101, wxDefaultPosition, wxSize(800, 100),
                                          wxSP_3DSASH | wxSP_3DBORDER | wxBORDER_NONE, "splitter");
    splitter->SetMinimumPaneSize(200);
    sizer->Add(splitter, 1, wxEXPAND | wxALL, 3);

    auto* folderPanel =
        new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* folderSizer = new wxBoxSizer(wxVERTICAL);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    // The ids passed here tie each button to its line in the event table and to its tool tip in
    // AddToolTips.
    auto button = [](wxWindow* parent, int id, const char* picture, const wxArtID& fallback)
    { return new wxBitmapButton(parent, id, Picture(picture, fallback, 16)); };
    folderRow->Add(button(folderPanel, 10102, "/icons/i16/folder_delete.png", wxART_DELETE), 0, wxALL, 3);
    folderRow->Add(button(folderPanel, 10103, "/icons/i16/folder_edit.png", wxART_EDIT), 0, wxALL, 3);
    m_folderName = new wxTextCtrl(folderPanel, 10104, wxEmptyString);
    m_folderName->SetBackgroundColour(wxColour(255, 248, 208));
    folderRow->Add(m_folderName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    folderRow->Add(button(folderPanel, 10105, "/icons/i16/folder_add.png", wxART_NEW_DIR), 0, wxALL, 3);
    folderSizer->Add(folderRow, 0, wxEXPAND);
    m_folderTree = new FolderTreeCtrl(folderPanel, 10106, wxDefaultSize, -1, "tools");
    // The tree reports a folder change under this id. The event table receives it as a button
    // event in OnFolderChanged, with the folder id as its integer value.
    m_folderTree->SetNotificationId(10107);
    folderSizer->Add(m_folderTree, 1, wxEXPAND | wxALL, 3);
    folderPanel->SetSizer(folderSizer);

    auto* toolPanel =
        new wxPanel(splitter, 10108, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* toolSizer = new wxBoxSizer(wxVERTICAL);
    auto* toolRow = new wxBoxSizer(wxHORIZONTAL);
    toolRow->Add(button(toolPanel, 10109, "/icons/i16/application_go.png", wxART_EXECUTABLE_FILE), 0, wxALL,
                 3);
    toolRow->Add(5, 5, 0, wxALL, 3);
    toolRow->Add(button(toolPanel, 10113, "/icons/i16/prj_link_delete.png", wxART_DEL_BOOKMARK), 0, wxALL, 3);
    m_pathField =
        new wxTextCtrl(toolPanel, 10114, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    toolRow->Add(m_pathField, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    toolSizer->Add(toolRow, 0, wxEXPAND);
    // Has to exist, like m_pathField, before the folder tree is loaded below, because the folder
    // change from that load fills both. Its list events travel up to this panel, whose event table
    // matches them by the id 10116.
    m_toolView = new ToolListView(toolPanel, m_resourcePath, 10116, this);
    toolSizer->Add(m_toolView, 1, wxEXPAND | wxALL, 3);
    toolPanel->SetSizer(toolSizer);

    splitter->SplitVertically(folderPanel, toolPanel, 200);
    // The folder the load selects comes back as a folder change, which lists its tools.
    m_folderTree->LoadFolderTree(m_activeFolder);
    AddToolTips();
}

// Runs once when the controls are made and again from Localize, which sets the texts anew in the
// current language. The results of FindWindow are used directly, so each id here must belong to an
// existing control.
void ToolList::AddToolTips()
{
    EnsureControls();
    FindWindow(10113)->SetToolTip(_("Remove selected tool reference from this folder"));
    FindWindow(10102)->SetToolTip(_("Remove folder"));
    FindWindow(10103)->SetToolTip(_("Edit folder name"));
    m_folderName->SetToolTip(_("Enter name for new subfolder"));
    FindWindow(10105)->SetToolTip(_("Add new subfolder"));
    FindWindow(10109)->SetToolTip(_("Execute selected tool"));
}

// Runs the body of an event handler and shows a std::exception as a message, so that a database
// error does not leave the handler and end up in the event loop.
void ToolList::Guard(const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& e)
    {
        ui::MessageBox(wxString::FromUTF8(e.what()), _("Error"), wxOK | wxICON_ERROR, this);
    }
}

void ToolList::RefreshToolList()
{
    EnsureControls();
    m_toolView->Refresh();
    // ChangeValue, unlike SetValue, sends no text event.
    m_pathField->ChangeValue(m_folderTree->GetFolderPath(m_activeFolder));
    m_toolView->LoadToolList(m_activeFolder);
}

void ToolList::Localize()
{
    EnsureControls();
    AddToolTips();
    m_folderTree->UpdateRootItemText();
}

void ToolList::LocalizeTreeCtrl()
{
    EnsureControls();
    m_folderTree->UpdateRootItemText();
}

void ToolList::OnFolderChanged(wxCommandEvent& event)
{
    Guard(
        [&]
        {
            // Has to be set first, as RefreshToolList reads the folder from it.
            m_activeFolder = event.GetInt();
            RefreshToolList();
        });
}

void ToolList::OnFolderAddClick(wxCommandEvent&)
{
    Guard(
        [&]
        {
            wxString name = m_folderName->GetValue();
            // Removes spaces at the end of the name only.
            name.Trim(true);
            if (m_folderTree->AddSubfolder(name))
                m_folderName->ChangeValue(wxString());
        });
}

void ToolList::OnFolderEditNameClick(wxCommandEvent&)
{
    Guard([&] { m_folderTree->EditSelectedFolderName(); });
}

void ToolList::OnFolderRemoveClick(wxCommandEvent&)
{
    Guard([&] { m_folderTree->RemoveSelectedFolder(); });
}

void ToolList::OnToolExecuteClick(wxCommandEvent&)
{
    Guard(
        [&]
        {
            wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, 10116);
            // Narrows the selection to its first row. With none selected the index is -1 and
            // nothing is started.
            activated.m_itemIndex = m_toolView->GetFirstSelectedTool();
            m_toolView->OnItemActivated(activated);
        });
}

void ToolList::OnToolRemoveClick(wxCommandEvent&)
{
    Guard(
        [&]
        {
            wxArrayInt userIds, systemIds;
            const int count = m_toolView->GetSelectedToolIds(userIds, systemIds);
            // Links of system tools are removed only in folders with an id above 0. Elsewhere a
            // selection of system tools alone leaves nothing to do, so no question is asked.
            if (count == 0 || (userIds.empty() && m_activeFolder <= 0))
                return;
            const wxString question =
                count == 1
                    ? wxString(
                          _("Do you really want to remove the selected tool reference from this folder?"))
                    : wxString::Format(_("Do you really want to remove all %d selected tool references from "
                                         "this folder?"),
                                       count);
            if (ui::MessageBox(question, _("Remove tool reference"),
                               wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
                return;
            // A tool keeps its last link: it would otherwise vanish from every folder.
            for (int id : userIds)
                if (GetToolReferenceCount(id) > 1)
                    RemoveToolReference(id, m_activeFolder);
            if (m_activeFolder > 0)
                for (int id : systemIds)
                    RemoveToolReference(id, m_activeFolder);
            m_toolView->LoadToolList(m_activeFolder);
        });
}

void ToolList::OnToolViewItemActivated(wxListEvent& event)
{
    Guard([&] { m_toolView->OnItemActivated(event); });
}

void ToolList::OnToolViewRightClick(wxListEvent& event)
{
    Guard([&] { m_toolView->OnItemRightClick(event); });
}

// An index of 0 or more fills the dialog from that row, and -1 opens it empty. Independently of
// this, isNew decides whether saving adds a tool to the current folder or updates the one edited.
void ToolList::InvokeToolEntryEditor(int index, bool isNew)
{
    EnsureControls();
    ToolEntryEditorDialog dialog(this, 10200, isNew ? _("Add new user tool") : _("Edit user tool"),
                                 wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    int toolId = 0;
    if (index >= 0)
    {
        if (index >= m_toolView->GetToolCount())
            return;
        const ToolEntry& entry = m_toolView->GetToolEntry(index);
        if (!entry.IsUserTool())
        {
            ui::MessageBox(_("System tool entries are not editable."), _("Tool entry editor"),
                           wxOK | wxICON_INFORMATION, this);
            return;
        }
        // Kept apart from the entry, which belongs to the list and may be gone after the dialog
        // has been open.
        toolId = entry.GetToolId();
        wxIcon icon;
        // Image and row share their number, so the index finds the icon shown in the list. Without
        // an image list the icon stays empty.
        if (wxImageList* images = m_toolView->GetImageList(wxIMAGE_LIST_NORMAL))
            icon = images->GetIcon(index);
        dialog.SetToolProperties(entry, icon);
    }
    // Closing the dialog in any other way leaves the database unchanged.
    if (ui::ShowModal(dialog) != wxID_SAVE)
        return;
    if (isNew)
        AddUserTool(dialog.GetToolEntry(), m_activeFolder);
    else
        UpdateUserTool(toolId, dialog.GetToolEntry());
    m_toolView->LoadToolList(m_activeFolder);
}

// Describes the selection as folder, number of user tools, number of system tools, then the ids in
// that order. User tools 12 and 15 and system tool 3 from folder 7 give
// "tools.source=7:2:1:12:15:3". A reader needs the two counts to tell where the user ids end.
wxString ToolList::BuildDragText() const
{
    EnsureControls();
    wxArrayInt userIds;
    wxArrayInt systemIds;
    m_toolView->GetSelectedToolIds(userIds, systemIds);
    wxString text = wxString::Format("tools.source=%d", m_activeFolder) +
                    wxString::Format(":%d:%d", static_cast<int>(userIds.size()), static_cast<int>(systemIds.size()));
    for (int id : userIds)
        text += wxString::Format(":%d", id);
    for (int id : systemIds)
        text += wxString::Format(":%d", id);
    return text;
}

void ToolList::OnToolViewBeginDrag(wxListEvent&)
{
    Guard(
        [&]
        {
            wxArrayInt userIds;
            wxArrayInt systemIds;
            if (m_toolView->GetSelectedToolIds(userIds, systemIds) == 0)
                return;
            wxTextDataObject data(BuildDragText());
            wxDropSource source(data, this);
            // Returns when the drag has ended. Moving is the default action and copying is
            // possible too. The drop may have changed the links of this folder, so the list is
            // loaded again afterwards.
            source.DoDragDrop(wxDrag_DefaultMove);
            m_toolView->LoadToolList(m_activeFolder);
        });
}
