#include <vngui/app/VTHelpFileProvider.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/cshelp.h>
#include <wx/html/helpctrl.h>
#include <wx/sysopt.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {
bool Exists(const fs::path& path)
{
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw fs::filesystem_error("exists", path, ec);
    return exists;
}
} // namespace

VTHelpFileProvider::VTHelpFileProvider(std::string localePath, const std::string& defaultLanguage)
    : m_localePath(std::move(localePath))
{
    if (m_localePath.empty())
        throw std::invalid_argument("VTHelpFileProvider: localePath must not be empty");
    // Help books are zip archives read through the virtual file system.
    gui_utils::EnsureArchiveFileSystem();
    // The book holds HTML pages and pictures, whose types the file system knows by itself.
    // Asked instead, the desktop's type database is read whole the moment the book is added:
    // a seventh of the time the program takes to start.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    m_controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE & ~wxHF_OPEN_FILES);
    auto* provider = new wxHelpControllerHelpProvider(m_controller.get());
    delete wxHelpProvider::Set(provider);
    if (!ChangeHelpFile(defaultLanguage))
        throw std::runtime_error("VTHelpFileProvider: Failed to load default help file");
}

VTHelpFileProvider::~VTHelpFileProvider()
{
    // Context help must not point at a controller that is gone.
    if (auto* provider = dynamic_cast<wxHelpControllerHelpProvider*>(wxHelpProvider::Get());
        provider && provider->GetHelpController() == m_controller.get())
        provider->SetHelpController(nullptr);
}

std::string VTHelpFileProvider::FindHelpFile(const std::string& language) const
{
    fs::path first = fs::path(m_localePath) / language / kBookName;
    if (Exists(first))
        return first.string();
    // A locale name ("de_DE") also finds the book of its language ("de"), where the catalogues lie.
    if (const auto underscore = language.find('_'); underscore != std::string::npos) {
        fs::path base = fs::path(m_localePath) / language.substr(0, underscore) / kBookName;
        if (Exists(base))
            return base.string();
    }
    fs::path second = fs::path(m_localePath) / kBookName;
    if (Exists(second))
        return second.string();
    return {};
}

void VTHelpFileProvider::CheckController() const
{
    if (!m_controller)
        throw std::logic_error("VTHelpFileProvider: Help controller not initialized");
}

bool VTHelpFileProvider::ChangeHelpFile(const std::string& language) const
{
    CheckController();
    const std::string file = FindHelpFile(language);
    if (file.empty())
        return false;
    // The controller adds the book to those it already holds; a book it refuses is no book.
    return m_controller->Initialize(wxString(file.c_str(), wxConvLibc));
}

void VTHelpFileProvider::DisplayHelpContent() const
{
    CheckController();
    m_controller->DisplayContents();
}

void VTHelpFileProvider::DisplayHelpSection(const std::string& section) const
{
    CheckController();
    m_controller->DisplaySection(wxString(section.c_str(), wxConvLibc));
}
