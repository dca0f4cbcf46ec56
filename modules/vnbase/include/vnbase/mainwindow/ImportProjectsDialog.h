#pragma once

#include <vnbase/environment/IPaths.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/GeneralProjectData.h>
#include <vnproject/Logger.h>

#include <wx/dialog.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ModuleInformation;
class ProjectAllocator;
class wxCheckListBox;
class wxCommandEvent;
class wxGauge;
class wxSizer;
class wxTextCtrl;

// One project of an exchange file as the import list shows it: its title and the text of its
// entry, verified against its checksum, which is parsed when the project is imported. A project
// of a file the dialog can open again keeps only the entry's name and its file: the text is read
// (and verified) again at import, so that the list holds no project text at all.
struct ImportProjectEntry {
    bool selected = false;
    wxString title;
    std::string text;
    wxString entryName;
    wxString checksumName; // the checksum entry it was verified against
    int source = -1; // the file the entry is read from again; -1: the text is kept
    // The project as the list read it, with the checksum of the text it was built from: an
    // import that reads the same text again takes it instead of building it a second time.
    wxString digest;
    mutable std::shared_ptr<class MetaProject> built;
    // The entry as the archive described it when it was listed (CRC-32 and sizes of its data) and
    // the text of its checksum entry: an import that finds both unchanged takes the built project
    // without unpacking and checking the text again.
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0, size = 0;
    std::string checksumText;
};

// Reads the project entries of an exchange file: every entry whose name begins with baseName,
// each checked against its own checksum entry (exchange::PairEntries). The entries are read one
// at a time; of each, the whole text is checked (bounds, syntax, the numbers of its details) but
// only its general data is built (bounded_input::LoadXmlHeader), and `titleOf` gives the list
// title from that, or an empty title and a failure text for one that cannot be loaded. A refused
// entry is not listed but handed to `broken` with its entry name and the failure. The listed
// entries keep their texts only with keepTexts.
// With `makeProject`, an entry whose text is not kept is read once for both: its document is
// checked, titled as above from the same part of it, and built as its import builds it
// (MetaProject::LoadFromXmlText); the last entry listed keeps the built project for its import
// (LoadListedProject), so that the list holds one built project at most.
// False with "No entries found", "File structure wrong", "Checksum wrong" or the bound of the
// archive that was exceeded.
bool ReadProjects(const wxString& baseName, wxInputStream& stream,
                  const std::function<std::pair<wxString, wxString>(const wxXmlDocument&)>& titleOf,
                  const std::function<void(const wxString& entry, const wxString& failure)>& broken,
                  std::vector<ImportProjectEntry>& entries, wxString& error, bool keepTexts = true,
                  const std::function<std::unique_ptr<class MetaProject>()>& makeProject = {});

// The list title of a project from the general data of its document (or of the part of it
// LoadXmlHeader builds): "number / YYYY-MM-DD / title"; empty with the failure text when the data
// cannot be loaded.
std::pair<wxString, wxString> ListTitle(class MetaProject& project, const wxXmlDocument& header);

// The listed entries of one exchange file read again for their import, forward, in one pass over
// the file: an import asks for its entries in the order they were listed, which is the order of
// the file (reading the file from its start for each entry took time in the square of their
// number). Only the entries named at construction and the checksum entries are unpacked; one
// passed before it is asked for is kept until then.
class ListedArchive {
public:
    ListedArchive(std::unique_ptr<wxInputStream> stream, wxString baseName, std::vector<wxString> wantedEntries);
    ~ListedArchive();
    // The entry's text, verified again against its checksum entry, and the checksum of the text
    // (exchange::ProjectDigest); false with the reason (the file may have changed since it was
    // listed). With `unchanged`, an entry whose project was built while listing is not unpacked
    // when the archive describes it as it did then (CRC-32, sizes) and its checksum entry holds the
    // same text: *unchanged is then true and the text empty.
    std::pair<bool, wxString> Read(const ImportProjectEntry& entry, std::string& text, wxString* digest = nullptr,
                                   bool* unchanged = nullptr);

private:
    bool Find(const wxString& name, bounded_input::ArchiveEntry& found, wxString& error,
              const std::function<bool(const bounded_input::ArchiveEntry&)>& passOver = {});

    std::unique_ptr<wxInputStream> m_stream;
    std::unique_ptr<bounded_input::ArchiveReader> m_reader;
    wxString m_baseName;
    std::vector<wxString> m_wanted;
    std::map<wxString, bounded_input::ArchiveEntry> m_passed;
};

// Loads a listed project for its import. From an archive, its entry is read again and verified
// again; without one, the entry's kept text is read. A project the list built is taken as it is
// when the text read again is the one it was built from, or, without unpacking the entry again,
// when the archive describes it and its checksum entry holds the text as when it was listed. Each step is built as soon as its part of
// the text is read (MetaProject::LoadFromXmlText).
std::pair<bool, wxString> LoadListedProject(ListedArchive* source, const ImportProjectEntry& entry,
                                            class MetaProject& project);
// The same for one entry of a source stream read on its own.
std::pair<bool, wxString> LoadListedProject(wxInputStream* source, const wxString& baseName,
                                            const ImportProjectEntry& entry, class MetaProject& project);

// The import of exchange-file projects into the project database: the contained projects with
// check boxes, the import log and the conflict questions. All projects an import run stores go
// in together: an aborted run, or one whose storing fails, stores nothing.
class ImportProjectsDialog : public wxDialog {
public:
    // The answers to a project whose number and title are stored already.
    enum ImportDecision { None = 0, Replace, ReplaceAll, Duplicate, DuplicateAll, Skip, SkipAll, Abort };

    ImportProjectsDialog(const IPaths& paths, const ModuleInformation& moduleInformation,
                         const ProjectAllocator& allocator, LoggerRef logger, int targetFolder,
                         std::unique_ptr<wxString> baseName, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style);

    void LoadProjects(wxInputStream& stream);
    void ImportSelectedProjects();
    void DisplayMultiProjectReplaceError(const wxString& title);

    const std::vector<ImportProjectEntry>& GetEntries() const { return m_entries; }
    wxCheckListBox* GetProjectList() const { return m_list; }
    wxTextCtrl* GetLog() const { return m_log; }
    int GetImportedCount() const { return m_importedTotal; }
    // The load errors of the files read, shown or not: why a file contributed no projects.
    const std::vector<wxString>& GetLoadErrors() const { return m_loadErrors; }

protected:
    // Builds the controls; called by the derived constructors, so that the source row is theirs.
    void BuildControls();
    virtual void CreateSourceControls(wxSizer* sizer) = 0;
    void ClearEntries();
    void ReportLoadError(const wxString& text);
    // Lists the projects of a stream; with a source the stream can be opened again by
    // OpenSource, so the listed entries drop their texts.
    void LoadProjects(wxInputStream& stream, int source);
    // A fresh stream of a listed source; null when it cannot be opened again.
    virtual std::unique_ptr<wxInputStream> OpenSource(int) const { return nullptr; }

    bool m_showLoadErrors = true;

private:
    void OnToggled(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnDeselectAll(wxCommandEvent& event);
    void OnStartImport(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void Log(const wxString& text);
    ImportDecision AskDecision(const wxString& title);
    // Stores one loaded project as the decision says; false when it was not stored (several
    // stored projects would be replaced).
    bool StoreProject(class MetaProject& project, const wxString& title, ImportDecision decision);
    class MetaProject MakeProject() const;
    // Holds the general data a new project starts with for the time it lives: a listing or an
    // import run makes every project from it instead of reading the defaults and settings for
    // each.
    class StartingData {
    public:
        explicit StartingData(const ImportProjectsDialog& dialog);
        ~StartingData();

    private:
        const ImportProjectsDialog& m_dialog;
        bool m_made; // the data were made here (not by an enclosing run) and go with this
    };
    std::pair<bool, wxString> LoadEntry(class MetaProject& project, const ImportProjectEntry& entry) const;
    // The same during an import run, whose files are each read once (opened on first use).
    std::pair<bool, wxString> LoadEntry(class MetaProject& project, const ImportProjectEntry& entry,
                                        std::map<int, std::unique_ptr<ListedArchive>>& archives) const;

    const IPaths& m_paths;
    const ModuleInformation& m_moduleInformation;
    const ProjectAllocator& m_allocator;
    LoggerRef m_logger;
    mutable std::unique_ptr<GeneralProjectData> m_startingData;
    int m_targetFolder;
    std::unique_ptr<wxString> m_baseName;
    std::vector<ImportProjectEntry> m_entries;
    wxString m_brokenNotes; // the damaged entries of the files read, as logged
    std::vector<wxString> m_loadErrors;
    ImportDecision m_decision = None;
    int m_importedTotal = 0;
    wxCheckListBox* m_list = nullptr;
    wxGauge* m_gauge = nullptr;
    wxTextCtrl* m_log = nullptr;
};

// The import of exchange files the user chooses in the dialog (or that were dropped).
class ImportProjectsDialogFile : public ImportProjectsDialog {
public:
    ImportProjectsDialogFile(const IPaths& paths, const ModuleInformation& moduleInformation,
                             const ProjectAllocator& allocator, LoggerRef logger, int targetFolder,
                             std::unique_ptr<wxString> baseName, wxWindow* parent, wxWindowID id,
                             const wxString& title, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxSize(400, 500),
                             long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Dropped files: listed at once, unreadable ones without a message.
    void SetFiles(const std::vector<wxString>& paths);
    const std::vector<wxString>& GetFiles() const { return m_files; }
    wxTextCtrl* GetFileField() const { return m_fileField; }

protected:
    void CreateSourceControls(wxSizer* sizer) override;
    std::unique_ptr<wxInputStream> OpenSource(int source) const override;

private:
    void OnChooseFiles(wxCommandEvent& event);
    void LoadFiles();
    // The paths as the field shows them ("; " between them).
    wxString ShownPaths() const;

    std::vector<wxString> m_files;
    wxTextCtrl* m_fileField = nullptr;
};

// The import of the projects of a stream (the sample projects of the master catalogue).
class ImportProjectsDialogStream : public ImportProjectsDialog {
public:
    ImportProjectsDialogStream(const IPaths& paths, const ModuleInformation& moduleInformation,
                               const ProjectAllocator& allocator, LoggerRef logger, int targetFolder,
                               wxInputStream* stream, std::unique_ptr<wxString> baseName, wxWindow* parent,
                               wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxSize(400, 500),
                               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    int ShowModal() override;
    // Reads the stream's projects into the list (ShowModal does it first).
    void LoadStream();

protected:
    void CreateSourceControls(wxSizer*) override {}

private:
    wxInputStream* m_stream;
    bool m_loaded = false;
};

// The question for a project that is stored already: replace, duplicate, skip (each once or
// for all) or abort the import. ShowModal returns the id of the pressed button.
class ImportMessage : public wxDialog {
public:
    static constexpr int kReplace = 18101;
    static constexpr int kReplaceAll = 18102;
    static constexpr int kDuplicate = 18103;
    static constexpr int kDuplicateAll = 18104;
    static constexpr int kSkip = 18105;
    static constexpr int kSkipAll = 18106;

    ImportMessage() = default;
    void SetMessage(const wxString& message) { m_message = message; }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE);
    void EnableButtons(bool replace, bool duplicate, bool skip);

private:
    wxString m_message;
};
