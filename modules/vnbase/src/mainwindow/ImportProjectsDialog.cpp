#include <vnbase/mainwindow/ImportProjectsDialog.h>

#include <vnbase/messaging/DatabaseMessages.h>
#include <vngui/app/HandlerGuard.h>

#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/MainFrame.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/app/ImageLoader.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/artprov.h>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <map>
#include <tuple>

bool ReadProjects(const wxString& baseName, wxInputStream& stream,
                  const std::function<std::pair<wxString, wxString>(const wxXmlDocument&)>& titleOf,
                  const std::function<void(const wxString& entry, const wxString& failure)>& broken,
                  std::vector<ImportProjectEntry>& entries, wxString& error, bool keepTexts,
                  const std::function<std::unique_ptr<MetaProject>()>& makeProject)
{
    // What the list needs of one project entry; its text only when it is kept.
    struct Listed {
        wxString digest;
        wxString title;
        wxString failure;
        std::string text;
        std::shared_ptr<MetaProject> built;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0, size = 0;
    };
    Listed* lastBuilt = nullptr;
    // The project entries without their texts and the checksum entries, in archive order, for
    // the pairing; each project entry is read, checked and titled as it comes and then dropped,
    // so that a file of many large projects is held one project at a time.
    std::vector<bounded_input::ArchiveEntry> all;
    std::map<wxString, Listed> listed;
    auto take = [&](bounded_input::ArchiveEntry&& entry) {
        if (!exchange::IsProjectEntry(entry.name, baseName) || listed.count(entry.name)) {
            if (!exchange::IsProjectEntry(entry.name, baseName))
                all.push_back(std::move(entry));
            else
                all.push_back({entry.name, std::string(), entry.complete});
            return true;
        }
        Listed& item = listed[entry.name];
        item.crc = entry.crc;
        item.compressedSize = entry.compressedSize;
        item.size = entry.size;
        // The listing's judgement of the general data read (the part LoadXmlHeader builds), the
        // bound or syntax failure and the first refused detail of the whole text.
        const auto judge = [&](const wxXmlDocument& header, const wxString& problem, const wxString& invalidDetail) {
            if (!problem.empty()) {
                item.failure = problem;
            } else if (!invalidDetail.empty()) {
                item.failure = wxString(_("Invalid data in Zuvuvuz Exchange File")) + "\n" + invalidDetail;
            } else {
                std::tie(item.title, item.failure) = titleOf(header);
                if (item.title.empty() && item.failure.empty())
                    item.failure = problem;
                // The title the exporter wrote into the entry's comment is the one listed.
                if (!item.title.empty() && !entry.comment.empty())
                    item.title = entry.comment;
            }
        };
        // The digest is worked out aside while the text is read: neither changes the bytes.
        item.digest = exchange::ProjectDigestWhile(entry.bytes, [&] {
            bool judged = false;
            if (makeProject && !keepTexts) {
                // One built project is held at a time: the one of the entry listed last.
                if (lastBuilt)
                    lastBuilt->built.reset();
                lastBuilt = nullptr;
                try {
                    std::shared_ptr<MetaProject> project = makeProject();
                    bool unreadable = false;
                    const auto result = project->LoadFromXmlText(
                        entry.bytes, unreadable,
                        [&](const wxXmlDocument& document, const wxString& problem, const wxString& invalidDetail) {
                            wxXmlDocument header;
                            bounded_input::CopyHeader(document, header);
                            item.title.clear();
                            item.failure.clear();
                            judge(header, problem, invalidDetail);
                            judged = true;
                        });
                    if (judged && result.first && !item.title.empty()) {
                        item.built = std::move(project);
                        lastBuilt = &item;
                    }
                } catch (const std::exception&) {
                    // Listed the other way below; the import reads the entry again.
                } catch (const ZuvuvuzException&) {
                }
            }
            if (!judged) {
                // Only the general data is built, for the title: the steps are read when the project
                // is imported. The whole text is still checked here, its bounds, syntax and numbers.
                wxXmlDocument header;
                wxString problem, invalidDetail;
                if (bounded_input::LoadXmlHeader(header, entry.bytes.data(), entry.bytes.size(), problem, invalidDetail))
                    problem.clear();
                item.title.clear();
                item.failure.clear();
                judge(header, problem, invalidDetail);
            }
        });
        if (keepTexts && !item.title.empty())
            item.text = std::move(entry.bytes);
        all.push_back({entry.name, std::string(), entry.complete});
        return true;
    };
    wxString readError;
    const bool complete = stream.IsOk() && bounded_input::ReadArchive(
                                               stream,
                                               [&](const wxString& name) {
                                                   return exchange::IsProjectEntry(name, baseName) ||
                                                          exchange::IsChecksumEntry(name, baseName);
                                               },
                                               take, readError);
    if (!complete || all.empty()) {
        // A bound that was hit is named as such: the file is not empty, it is too large.
        error = readError.empty() ? wxString("No entries found") : readError;
        return false;
    }
    std::size_t projectCount = 0;
    for (const auto& entry : all)
        projectCount += exchange::IsProjectEntry(entry.name, baseName) ? 1 : 0;
    if (projectCount == 0 || projectCount != all.size() - projectCount) {
        error = "File structure wrong";
        return false;
    }
    // Every project entry that is listed is verified against its own checksum entry: an entry
    // after a gap in the numbers or with another ending is not listed unchecked. The checksum
    // entry must hold the digest and nothing else.
    const std::vector<exchange::EntryPair> pairs = exchange::PairEntries(all, baseName);
    for (const auto& pair : pairs) {
        if (!pair.checksum ||
            !exchange::ChecksumEntryIs(listed[pair.project->name].digest, pair.project->complete, *pair.checksum)) {
            error = "Checksum wrong";
            return false;
        }
    }
    for (const auto& pair : pairs) {
        Listed& item = listed[pair.project->name];
        if (item.title.empty()) {
            if (broken)
                broken(pair.project->name, item.failure);
            continue;
        }
        ImportProjectEntry entry;
        entry.title = item.title;
        entry.text = std::move(item.text);
        entry.entryName = pair.project->name;
        entry.checksumName = pair.checksum->name;
        entry.digest = item.digest;
        entry.built = std::move(item.built);
        entry.crc = item.crc;
        entry.compressedSize = item.compressedSize;
        entry.size = item.size;
        entry.checksumText = pair.checksum->bytes;
        entries.push_back(std::move(entry));
    }
    return true;
}

std::pair<wxString, wxString> ListTitle(MetaProject& project, const wxXmlDocument& header)
{
    const auto [ok, text] = project.LoadGeneralDataFromXmlDocument(header);
    if (!ok)
        return {wxString(), text};
    return {project.GetProjectNo() + " / " + project.GetText("project/prj.date") + " / " + project.GetProjectTitle(),
            wxString()};
}

ListedArchive::ListedArchive(std::unique_ptr<wxInputStream> stream, wxString baseName,
                             std::vector<wxString> wantedEntries)
    : m_stream(std::move(stream)), m_baseName(std::move(baseName)), m_wanted(std::move(wantedEntries))
{
    if (m_stream && m_stream->IsOk())
        m_reader = std::make_unique<bounded_input::ArchiveReader>(*m_stream);
}

ListedArchive::~ListedArchive() = default;

bool ListedArchive::Find(const wxString& name, bounded_input::ArchiveEntry& found, wxString& error,
                        const std::function<bool(const bounded_input::ArchiveEntry&)>& passOver)
{
    const auto passed = m_passed.find(name);
    if (passed != m_passed.end()) {
        found = std::move(passed->second);
        m_passed.erase(passed);
        return true;
    }
    if (!m_reader)
        return false;
    const auto wanted = [this](const wxString& entry) {
        return exchange::IsChecksumEntry(entry, m_baseName) ||
               std::find(m_wanted.begin(), m_wanted.end(), entry) != m_wanted.end();
    };
    bounded_input::ArchiveEntry entry;
    const auto passOverThis = [&](const bounded_input::ArchiveEntry& described) {
        return passOver && described.name == name && passOver(described);
    };
    while (m_reader->Next(wanted, entry, error, passOverThis)) {
        if (entry.name == name) {
            found = std::move(entry);
            return true;
        }
        // A checksum entry is small; a wanted project passed here is one asked for later.
        m_passed[entry.name] = std::move(entry);
    }
    return false;
}

std::pair<bool, wxString> ListedArchive::Read(const ImportProjectEntry& entry, std::string& text, wxString* digest,
                                             bool* unchanged)
{
    bounded_input::ArchiveEntry project, checksum;
    wxString error;
    const wxString checksumName = entry.checksumName.empty()
                                      ? "checksum" + entry.entryName.Mid(m_baseName.length())
                                      : entry.checksumName;
    if (unchanged)
        *unchanged = false;
    // Described as when it was listed: its data are the text the built project was made of (the
    // CRC-32 of an unpacked entry is checked against its data as it is read).
    const bool mayPassOver = unchanged && entry.built && !entry.digest.empty() && !entry.checksumText.empty() &&
                             entry.size > 0 && entry.compressedSize > 0;
    std::function<bool(const bounded_input::ArchiveEntry&)> described;
    if (mayPassOver)
        described = [&entry](const bounded_input::ArchiveEntry& now) {
            return now.crc == entry.crc && now.size == entry.size && now.compressedSize == entry.compressedSize;
        };
    if (!Find(entry.entryName, project, error, described) ||
        !Find(checksumName, checksum, error))
        return {false, error.empty() ? wxString(_("The file can no longer be read.")) : error};
    if (project.passedOver) {
        // Its checksum entry must hold what it held when the text was checked against it.
        if (!checksum.complete || checksum.bytes != entry.checksumText)
            return {false, _("Checksum error in Zuvuvuz Exchange File")};
        *unchanged = true;
        if (digest)
            *digest = entry.digest;
        text.clear();
        return {true, wxString()};
    }
    const wxString sum = project.complete ? exchange::ProjectDigest(project.bytes) : wxString();
    if (!exchange::ChecksumEntryIs(sum, project.complete, checksum))
        return {false, _("Checksum error in Zuvuvuz Exchange File")};
    if (digest)
        *digest = sum;
    text = std::move(project.bytes);
    return {true, wxString()};
}

std::pair<bool, wxString> LoadListedProject(ListedArchive* source, const ImportProjectEntry& entry,
                                            MetaProject& project)
{
    std::string read;
    const std::string* text = &entry.text;
    if (source) {
        wxString digest;
        bool unchanged = false;
        const auto [ok, failure] = source->Read(entry, read, &digest, &unchanged);
        if (!ok)
            return {false, failure};
        // The same text as listed: the project the list built of it is the one this builds.
        if (entry.built && !entry.digest.empty() && (unchanged || digest == entry.digest)) {
            const std::shared_ptr<MetaProject> built = std::move(entry.built);
            project.TakeContent(std::move(*built));
            return {true, wxString()};
        }
        text = &read;
    }
    bool unreadable = false;
    auto result = project.LoadFromXmlText(*text, unreadable);
    // A text that is no XML at all is no project document either.
    if (unreadable && result.second.empty())
        result.second = _("Invalid document type in Zuvuvuz Exchange File");
    return result;
}

std::pair<bool, wxString> LoadListedProject(wxInputStream* source, const wxString& baseName,
                                            const ImportProjectEntry& entry, MetaProject& project)
{
    if (!source)
        return LoadListedProject(static_cast<ListedArchive*>(nullptr), entry, project);
    // The stream stays the caller's: the archive reads it through a stream that does not own it.
    class Borrowed : public wxFilterInputStream {
    public:
        explicit Borrowed(wxInputStream& in) : wxFilterInputStream(in) {}

    protected:
        size_t OnSysRead(void* buffer, size_t size) override
        {
            const size_t n = m_parent_i_stream->Read(buffer, size).LastRead();
            m_lasterror = m_parent_i_stream->GetLastError();
            return n;
        }
    };
    ListedArchive archive(std::make_unique<Borrowed>(*source), baseName, {entry.entryName});
    return LoadListedProject(&archive, entry, project);
}

// Dialog ---------------------------------------------------------------------------------------

ImportProjectsDialog::ImportProjectsDialog(const IPaths& paths, const ModuleInformation& moduleInformation,
                                           const ProjectAllocator& allocator, LoggerRef logger, int targetFolder,
                                           std::unique_ptr<wxString> baseName, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_paths(paths), m_moduleInformation(moduleInformation),
      m_allocator(allocator), m_logger(logger), m_targetFolder(targetFolder),
      m_baseName(baseName ? std::move(baseName) : std::make_unique<wxString>("project"))
{
}

MetaProject ImportProjectsDialog::MakeProject() const
{
    if (m_startingData)
        return MetaProject(m_paths, m_logger, m_moduleInformation, m_allocator, *m_startingData);
    return MetaProject(m_paths, m_logger, m_moduleInformation, m_allocator);
}

ImportProjectsDialog::StartingData::StartingData(const ImportProjectsDialog& dialog)
    : m_dialog(dialog), m_made(!dialog.m_startingData)
{
    if (m_made)
        m_dialog.m_startingData = std::make_unique<GeneralProjectData>(m_dialog.m_logger);
}

ImportProjectsDialog::StartingData::~StartingData()
{
    if (m_made)
        m_dialog.m_startingData.reset();
}

std::pair<bool, wxString> ImportProjectsDialog::LoadEntry(MetaProject& project, const ImportProjectEntry& entry) const
{
    std::map<int, std::unique_ptr<ListedArchive>> archives;
    return LoadEntry(project, entry, archives);
}

std::pair<bool, wxString> ImportProjectsDialog::LoadEntry(MetaProject& project, const ImportProjectEntry& entry,
                                                          std::map<int, std::unique_ptr<ListedArchive>>& archives) const
{
    if (entry.source < 0)
        return LoadListedProject(static_cast<ListedArchive*>(nullptr), entry, project);
    auto open = archives.find(entry.source);
    if (open == archives.end()) {
        std::unique_ptr<wxInputStream> stream = OpenSource(entry.source);
        if (!stream)
            return {false, _("The file can no longer be read.")};
        // The selected entries of the file, which this run asks for in their order.
        std::vector<wxString> wanted;
        for (const ImportProjectEntry& listed : m_entries)
            if (listed.source == entry.source && listed.selected)
                wanted.push_back(listed.entryName);
        open = archives
                   .emplace(entry.source,
                            std::make_unique<ListedArchive>(std::move(stream), *m_baseName, std::move(wanted)))
                   .first;
    }
    return LoadListedProject(open->second.get(), entry, project);
}

void ImportProjectsDialog::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    CreateSourceControls(sizer);
    sizer->Add(new wxStaticText(this, wxID_STATIC, wxString(_("Contained projects")) + ":"), 0, wxALL, 5);
    m_list = new wxCheckListBox(this, 18002, wxDefaultPosition, wxSize(300, 125), 0, nullptr,
                                wxLB_SINGLE | wxLB_HSCROLL);
    sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* selection = new wxBoxSizer(wxHORIZONTAL);
    selection->Add(new wxButton(this, wxID_YESTOALL, _("Select all")));
    selection->AddSpacer(5);
    selection->Add(new wxButton(this, wxID_NOTOALL, _("Deselect all")));
    sizer->Add(selection, 0, wxALL, 5);
    sizer->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    m_gauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    sizer->Add(m_gauge, 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(this, wxID_STATIC, wxString(_("Import log")) + ":"), 0, wxLEFT | wxRIGHT, 5);
    m_log = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 125),
                           wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    sizer->Add(m_log, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Start import")));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Close")));
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);

    Bind(wxEVT_CHECKLISTBOX, &ImportProjectsDialog::OnToggled, this, 18002);
    Bind(wxEVT_BUTTON, &ImportProjectsDialog::OnSelectAll, this, wxID_YESTOALL);
    Bind(wxEVT_BUTTON, &ImportProjectsDialog::OnDeselectAll, this, wxID_NOTOALL);
    Bind(wxEVT_BUTTON, &ImportProjectsDialog::OnStartImport, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ImportProjectsDialog::OnClose, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &ImportProjectsDialog::OnClose, this, wxID_CLOSE);
    sizer->SetSizeHints(this);
    SetSize(wxSize(std::max(GetSize().x, 400), std::max(GetSize().y, 500)));
    CentreOnParent();
}

void ImportProjectsDialog::Log(const wxString& text)
{
    m_log->AppendText(text);
}

void ImportProjectsDialog::ReportLoadError(const wxString& text)
{
    m_loadErrors.push_back(text);
    if (m_showLoadErrors)
        ui::MessageBox(wxString(_("Error loading project:")) + "\n\n" + text, _("Import projects"),
                       wxOK | wxICON_ERROR, this);
}

void ImportProjectsDialog::ClearEntries()
{
    m_entries.clear();
    m_brokenNotes.clear();
    m_loadErrors.clear();
    m_list->Clear();
}

void ImportProjectsDialog::LoadProjects(wxInputStream& stream)
{
    LoadProjects(stream, -1);
}

void ImportProjectsDialog::LoadProjects(wxInputStream& stream, int source)
{
    std::vector<ImportProjectEntry> read;
    wxString error;
    auto titleOf = [this](const wxXmlDocument& header) {
        MetaProject project = MakeProject();
        return ListTitle(project, header);
    };
    // A damaged entry is named in the log (and, when errors are shown, in a message); the
    // others of the file are listed all the same.
    auto broken = [this](const wxString& entry, const wxString& failure) {
        const wxString note =
            wxString(_("Import of project not possible")) + ":\n" + entry + ":\n\n" + failure + "\n\n";
        m_brokenNotes += note;
        Log(note);
        ReportLoadError(entry + ": " + failure);
    };
    // Why the list may not hold every project of the file: said in the dialog's log whether or
    // not errors are shown as messages, so that a short list never looks like the whole file.
    wxString unlisted;
    try {
        const StartingData starting(*this);
        // The texts of a source that can be opened again are not kept.
        const auto makeProject = [this] { return std::make_unique<MetaProject>(MakeProject()); };
        if (!ReadProjects(*m_baseName, stream, titleOf, broken, read, error, source < 0, makeProject))
            unlisted = error;
    } catch (const std::exception& e) {
        unlisted = gui_utils::DescribeFailure(e);
    } catch (const ZuvuvuzException& e) {
        unlisted = e.GetErrorMessage();
    }
    if (!unlisted.empty()) {
        Log(wxString::Format(_("Not every project of the file could be listed (%zu listed):"), read.size()) + "\n" +
            unlisted + "\n\n");
        ReportLoadError(unlisted);
    }
    for (auto& entry : read) {
        if (source >= 0)
            entry.source = source;
        m_entries.push_back(std::move(entry));
    }
    m_list->Clear();
    for (auto& entry : m_entries) {
        entry.selected = false;
        m_list->Append(entry.title);
    }
}

void ImportProjectsDialog::OnToggled(wxCommandEvent& event)
{
    const int index = event.GetInt();
    if (index >= 0 && static_cast<std::size_t>(index) < m_entries.size())
        m_entries[static_cast<std::size_t>(index)].selected = m_list->IsChecked(static_cast<unsigned>(index));
}

void ImportProjectsDialog::OnSelectAll(wxCommandEvent&)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].selected = true;
        m_list->Check(static_cast<unsigned>(i), true);
    }
}

void ImportProjectsDialog::OnDeselectAll(wxCommandEvent&)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].selected = false;
        m_list->Check(static_cast<unsigned>(i), false);
    }
}

void ImportProjectsDialog::OnClose(wxCommandEvent&)
{
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void ImportProjectsDialog::OnStartImport(wxCommandEvent&)
{
    int count = 0;
    for (const auto& entry : m_entries)
        count += entry.selected ? 1 : 0;
    if (count == 0) {
        ui::MessageBox(_("No projects selected for import!"), _("Import message"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    m_gauge->SetRange(count);
    m_gauge->SetValue(0);
    m_log->Clear();
    ImportSelectedProjects();
}

ImportProjectsDialog::ImportDecision ImportProjectsDialog::AskDecision(const wxString& title)
{
    ImportMessage message;
    message.SetMessage(wxString(_("The project already exists in the database")) + ":\n" + title +
                       _("\n\nReplace the existing project, create a duplicate of this project, or skip the import "
                         "of this project?"));
    message.Create(this, 18100, _("Import message"), wxDefaultPosition, wxSize(400, 300));
    message.EnableButtons(true, true, true);
    switch (ui::ShowModal(message)) {
    case ImportMessage::kReplace:
        return Replace;
    case ImportMessage::kReplaceAll:
        return ReplaceAll;
    case ImportMessage::kDuplicate:
        return Duplicate;
    case ImportMessage::kDuplicateAll:
        return DuplicateAll;
    case ImportMessage::kSkip:
        return Skip;
    case ImportMessage::kSkipAll:
        return SkipAll;
    case wxID_ABORT:
        return Abort;
    default:
        return m_decision;
    }
}

void ImportProjectsDialog::DisplayMultiProjectReplaceError(const wxString& title)
{
    wxLogError("%s", wxString(_("There are multiple projects that would be replaced by: ")) + "\n" + title + "\n\n" +
                         _("This is not allowed."));
}

bool ImportProjectsDialog::StoreProject(MetaProject& project, const wxString& title, ImportDecision decision)
{
    Log("-- " + wxString(_("Import started")) + ":\n    " + title + "\n");
    const std::string number = project.GetProjectNo().utf8_string();
    const std::string name = project.GetProjectTitle().utf8_string();
    if (decision == Replace || decision == ReplaceAll) {
        const std::vector<int> stored = ProjectDatabase::GetMetaProjectPids(number, name);
        if (stored.size() > 1) {
            DisplayMultiProjectReplaceError(title);
            return false;
        }
        // The replaced project goes entirely: its steps' rows and folder links as well. One whose
        // stored structure cannot be read keeps its steps' rows (nothing names them), but its
        // entry and folder links go too: it would otherwise stand beside its replacement, whose
        // save it refuses as a second project of that number and title.
        if (stored.size() == 1) {
            ZuvuvuzMainFrame::DeleteMetaProjectFromDb(stored[0]);
            if (ProjectDatabase::MetaProjectIdExists(stored[0])) {
                ProjectDatabase::DeleteFromFolderProjects(stored[0], -1);
                ProjectDatabase::DeleteFromMetaProjects(stored[0]);
            }
        }
    }
    // Ids of another database mean nothing here: the project and its steps get new ones. The
    // id goes before the title is made unique: with the file's id, a re-imported export of this
    // database would take the stored original for itself and keep the title it already has.
    project.CreateModulePids(ProjectDatabase::GetNextProjectId(), true);
    project.SetPid(0);
    if ((decision == Duplicate || decision == DuplicateAll) && !ProjectDatabase::GetMetaProjectPids(number, name).empty())
        project.MakeProjectTitleUnique();
    if (!project.Save(m_targetFolder, false))
        throw std::runtime_error((wxString(_("Unable to save project")) + ": " + title).utf8_string());
    const wxString result = decision == Replace || decision == ReplaceAll ? _("Project successfully replaced")
                            : decision == Duplicate || decision == DuplicateAll
                                ? _("Project copy successfully imported")
                                : _("Project successfully imported");
    Log("-- " + result + " --\n");
    return true;
}

void ImportProjectsDialog::ImportSelectedProjects()
{
    wxBusyCursor busy;
    Log("*** " + wxString(_("Import of projects started")) + " ***\n");
    // The damaged entries of the files are named in every run's log.
    Log(m_brokenNotes);
    m_decision = None;
    std::vector<std::size_t> stored;
    auto skipped = [this](const wxString& title) {
        Log("*** " + wxString(_("Import of project skipped")) + " ***\n" + title + "\n");
    };
    try {
        // Everything this run stores is one transaction: a failure stores nothing; an abort keeps
        // the projects stored before it.
        ProjectDatabase::Transaction transaction;
        const StartingData starting(*this);
        std::map<int, std::unique_ptr<ListedArchive>> archives;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            ImportProjectEntry& entry = m_entries[i];
            if (!entry.selected)
                continue;
            MetaProject project = MakeProject();
            const auto [ok, failure] = LoadEntry(project, entry, archives);
            if (!ok) {
                // A project that cannot be loaded ends the run: the next one that loads is not
                // stored but named as where the import was aborted.
                Log(wxString(_("Import of project not possible")) + ":\n" + entry.title + ":\n\n" + failure + "\n\n");
                m_decision = Abort;
                continue;
            }
            if (ProjectDatabase::MetaProjectWithNumberAndTitleExists(project.GetProjectNo().utf8_string(),
                                                                     project.GetProjectTitle().utf8_string()) &&
                m_decision != ReplaceAll && m_decision != DuplicateAll && m_decision != SkipAll &&
                m_decision != Abort)
                m_decision = AskDecision(entry.title);
            if (m_decision == Abort) {
                Log("*** " + wxString(_("Import of projects aborted")) + " ***\n" + entry.title + "\n");
                break;
            }
            if (m_decision == Skip || m_decision == SkipAll) {
                skipped(entry.title);
                if (m_decision == Skip)
                    m_decision = None;
                continue;
            }
            if (!StoreProject(project, entry.title, m_decision)) {
                skipped(entry.title);
                m_decision = None;
                continue;
            }
            stored.push_back(i);
            m_gauge->SetValue(static_cast<int>(stored.size()));
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        stored.clear();
        // A failure of the database file (another window writing, the disk full) in words.
        wxString cause = database_messages::Describe(e, ProjectDatabase::GetPath());
        if (cause.empty())
            cause = wxString::FromUTF8(e.what());
        Log(cause + "\n" + _("No project was imported.") + "\n");
    } catch (const ZuvuvuzException& e) {
        stored.clear();
        Log(e.GetErrorMessage() + "\n" + _("No project was imported.") + "\n");
    }
    if (stored.empty())
        m_gauge->SetValue(0);
    for (std::size_t i : stored) {
        m_entries[i].selected = false;
        m_list->Check(static_cast<unsigned>(i), false);
    }
    m_importedTotal += static_cast<int>(stored.size());
    Log("*** " + wxString(_("Import of projects finished")) + " ***\n");
}

// File variant -----------------------------------------------------------------------------------

ImportProjectsDialogFile::ImportProjectsDialogFile(const IPaths& paths, const ModuleInformation& moduleInformation,
                                                   const ProjectAllocator& allocator, LoggerRef logger,
                                                   int targetFolder, std::unique_ptr<wxString> baseName,
                                                   wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : ImportProjectsDialog(paths, moduleInformation, allocator, logger, targetFolder, std::move(baseName), parent,
                           id, title, pos, size, style)
{
    BuildControls();
    Bind(wxEVT_BUTTON, &ImportProjectsDialogFile::OnChooseFiles, this, 18001);
}

void ImportProjectsDialogFile::CreateSourceControls(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, wxString(_("Zuvuvuz Exchange File")) + ":"), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The field only shows the files chosen through "..." or dropped on the dialog.
    m_fileField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1), wxTE_READONLY);
    row->Add(m_fileField, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* choose = new wxButton(this, 18001, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    choose->SetToolTip(_("Choose a Zuvuvuz Exchange File for Import"));
    row->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(row, 0, wxEXPAND);
}

wxString ImportProjectsDialogFile::ShownPaths() const
{
    wxString shown;
    for (const wxString& path : m_files)
        shown += (shown.empty() ? "" : "; ") + path;
    return shown;
}

void ImportProjectsDialogFile::LoadFiles()
{
    wxBusyCursor busy;
    // Shown before they are read: an error box about one of them names a file the field shows.
    m_fileField->ChangeValue(ShownPaths());
    ClearEntries();
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        wxLogNull quiet;
        wxFFileInputStream file(m_files[i], "rb");
        LoadProjects(file, static_cast<int>(i));
    }
}

std::unique_ptr<wxInputStream> ImportProjectsDialogFile::OpenSource(int source) const
{
    if (source < 0 || static_cast<std::size_t>(source) >= m_files.size())
        return nullptr;
    wxLogNull quiet;
    return std::make_unique<wxFFileInputStream>(m_files[static_cast<std::size_t>(source)], "rb");
}

void ImportProjectsDialogFile::SetFiles(const std::vector<wxString>& paths)
{
    m_files = paths;
    m_showLoadErrors = false;
    LoadFiles();
}

void ImportProjectsDialogFile::OnChooseFiles(wxCommandEvent&)
{
    const wxString chosen = ui::ChooseFile(
        this, _("Choose a Zuvuvuz Exchange File for Import"), wxString(), wxString(),
        wxString(_("Zuvuvuz Exchange Files")) + " (*.vxf)|*.vxf|" + _("All Files") + " (*.*)|*.*",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    if (chosen.empty())
        return;
    for (const wxString& path : wxSplit(chosen, '\n', '\0'))
        if (!path.empty())
            m_files.push_back(path);
    m_showLoadErrors = true;
    // A fresh log, which then names the damaged entries of the files just read.
    GetLog()->Clear();
    LoadFiles();
}

// Stream variant ---------------------------------------------------------------------------------

ImportProjectsDialogStream::ImportProjectsDialogStream(const IPaths& paths,
                                                       const ModuleInformation& moduleInformation,
                                                       const ProjectAllocator& allocator, LoggerRef logger,
                                                       int targetFolder, wxInputStream* stream,
                                                       std::unique_ptr<wxString> baseName, wxWindow* parent,
                                                       wxWindowID id, const wxString& title, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : ImportProjectsDialog(paths, moduleInformation, allocator, logger, targetFolder, std::move(baseName), parent,
                           id, title, pos, size, style),
      m_stream(stream)
{
    BuildControls();
}

void ImportProjectsDialogStream::LoadStream()
{
    if (m_loaded || !m_stream)
        return;
    m_loaded = true;
    LoadProjects(*m_stream);
}

int ImportProjectsDialogStream::ShowModal()
{
    LoadStream();
    return ImportProjectsDialog::ShowModal();
}

// Conflict question ------------------------------------------------------------------------------

bool ImportMessage::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap icon;
    {
        wxLogNull quiet;
        icon = ImageLoader::LoadBitmapResource("/emblem-important.png");
    }
    if (!icon.IsOk())
        icon = wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX);
    top->Add(new wxStaticBitmap(this, wxID_STATIC, icon), 0, wxALL, 5);
    top->AddSpacer(10);
    top->Add(new wxStaticText(this, wxID_STATIC, m_message), 1, wxALL, 5);
    sizer->Add(top, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto column = [&](int first, const wxString& a, int second, const wxString& b) {
        auto* c = new wxBoxSizer(wxVERTICAL);
        c->Add(new wxButton(this, first, a), 0, wxEXPAND | wxBOTTOM, 3);
        if (second)
            c->Add(new wxButton(this, second, b), 0, wxEXPAND);
        return c;
    };
    row->Add(column(kReplace, _("Replace"), kReplaceAll, _("Replace all")));
    row->AddSpacer(3);
    row->Add(column(kDuplicate, _("Duplicate"), kDuplicateAll, _("Duplicate all")));
    row->AddSpacer(15);
    row->Add(column(kSkip, _("Skip"), kSkipAll, _("Skip all")));
    row->AddSpacer(15);
    row->Add(column(wxID_ABORT, _("Abort import"), 0, wxString()));
    sizer->Add(row, 0, wxALIGN_CENTER | wxALL, 5);
    // Every button ends the question with its own id, shown modally or answered in its place.
    for (int button : {kReplace, kReplaceAll, kDuplicate, kDuplicateAll, kSkip, kSkipAll, int(wxID_ABORT)})
        Bind(wxEVT_BUTTON, [this, button](wxCommandEvent&) {
            SetReturnCode(button);
            EndDialog(button);
        }, button);
    sizer->SetSizeHints(this);
    Centre();
    return true;
}

void ImportMessage::EnableButtons(bool replace, bool duplicate, bool skip)
{
    const std::pair<int, bool> states[] = {{kReplace, replace}, {kReplaceAll, replace}, {kDuplicate, duplicate},
                                           {kDuplicateAll, duplicate}, {kSkip, skip},   {kSkipAll, skip}};
    for (const auto& [id, on] : states)
        if (wxWindow* button = FindWindow(id))
            button->Enable(on);
}
