#include <vnproject/ProjectFactory.h>

#include <vnproject/DatabaseAccess.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

struct Tables
{
    wxString appPath;
    wxString modulePath;
    std::map<wxString, int> moduleVersion;
    std::map<wxString, int> modulePageList;
    // Declared before the module objects so that these are destroyed after them: every module
    // object is deleted while its library is still loaded.
    std::map<wxString, std::unique_ptr<wxDynamicLibrary>> moduleList;
    std::map<wxString, std::unique_ptr<ModuleBase>> modules;
};

Tables& T()
{
    static Tables tables;
    return tables;
}

const int kInstalledVersion = 100;
const int kAllPages = 2147483647;

// Libraries larger than this are not looked into; module libraries are a few megabytes.
constexpr std::uint64_t kMaxLibraryBytes = std::uint64_t{256} << 20;

// Reads byte ranges of a file, refusing any range that does not lie wholly inside it.
class BoundedFile
{
public:
    explicit BoundedFile(const wxString& path) : m_in(path.fn_str(), std::ios::binary)
    {
        if (!m_in.seekg(0, std::ios::end))
            return;
        const std::streamoff end = m_in.tellg();
        if (end > 0 && static_cast<std::uint64_t>(end) <= kMaxLibraryBytes)
            m_size = static_cast<std::uint64_t>(end);
    }

    bool Read(std::uint64_t offset, std::uint64_t count, void* out)
    {
        if (offset > m_size || count > m_size - offset)
            return false;
        m_in.clear();
        return static_cast<bool>(m_in.seekg(static_cast<std::streamoff>(offset))) &&
               static_cast<bool>(m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(count)));
    }

    bool Read(std::uint64_t offset, std::uint64_t count, std::vector<char>& out)
    {
        if (offset > m_size || count > m_size - offset)
            return false;
        out.resize(static_cast<std::size_t>(count));
        return count == 0 || Read(offset, count, out.data());
    }

private:
    std::ifstream m_in;
    std::uint64_t m_size = 0;
};

template <typename Int>
Int InOrder(Int value, bool swap)
{
    if (!swap)
        return value;
    using U = std::make_unsigned_t<Int>;
    U in = static_cast<U>(value);
    U out = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        out = static_cast<U>((out << 8) | ((in >> (8 * i)) & 0xffu));
    return static_cast<Int>(out);
}

struct Elf32
{
    using Ehdr = Elf32_Ehdr;
    using Shdr = Elf32_Shdr;
    using Sym = Elf32_Sym;
    static unsigned char Type(unsigned char info) { return ELF32_ST_TYPE(info); }
};

struct Elf64
{
    using Ehdr = Elf64_Ehdr;
    using Shdr = Elf64_Shdr;
    using Sym = Elf64_Sym;
    static unsigned char Type(unsigned char info) { return ELF64_ST_TYPE(info); }
};

// Whether the dynamic symbol table of the ELF file defines a function named `name`.
template <typename Elf>
bool DefinesFunction(BoundedFile& file, bool swap, const char* name)
{
    typename Elf::Ehdr header;
    if (!file.Read(0, sizeof header, &header))
        return false;
    const std::uint64_t tableAt = InOrder(header.e_shoff, swap);
    const std::uint64_t entrySize = InOrder(header.e_shentsize, swap);
    std::uint64_t count = InOrder(header.e_shnum, swap);
    if (tableAt == 0 || tableAt > kMaxLibraryBytes || entrySize < sizeof(typename Elf::Shdr))
        return false;
    auto section = [&](std::uint64_t index, typename Elf::Shdr& out) {
        return index < count || count == 0 ? file.Read(tableAt + index * entrySize, sizeof out, &out) : false;
    };
    typename Elf::Shdr first;
    if (count == 0)
    {
        // Files with very many sections keep the count in the first section header.
        if (!section(0, first))
            return false;
        count = InOrder(first.sh_size, swap);
    }
    // Every section header must lie in the file; this also bounds the loop below.
    if (count == 0 || count > kMaxLibraryBytes / entrySize ||
        !file.Read(tableAt + (count - 1) * entrySize, sizeof first, &first))
        return false;

    const std::size_t nameLength = std::strlen(name);
    for (std::uint64_t i = 0; i < count; ++i)
    {
        typename Elf::Shdr symbols;
        if (!section(i, symbols))
            return false;
        if (InOrder(symbols.sh_type, swap) != SHT_DYNSYM)
            continue;
        typename Elf::Shdr strings;
        const std::uint64_t symbolSize = InOrder(symbols.sh_entsize, swap);
        if (symbolSize < sizeof(typename Elf::Sym) || !section(InOrder(symbols.sh_link, swap), strings) ||
            InOrder(strings.sh_type, swap) != SHT_STRTAB)
            return false;
        std::vector<char> table;
        std::vector<char> names;
        if (!file.Read(InOrder(symbols.sh_offset, swap), InOrder(symbols.sh_size, swap), table) ||
            !file.Read(InOrder(strings.sh_offset, swap), InOrder(strings.sh_size, swap), names))
            return false;
        for (std::size_t at = 0; table.size() - at >= symbolSize; at += symbolSize)
        {
            typename Elf::Sym symbol;
            std::memcpy(&symbol, table.data() + at, sizeof symbol);
            const std::uint64_t nameAt = InOrder(symbol.st_name, swap);
            // The name and its terminating zero must both lie inside the string table.
            if (nameAt >= names.size() || names.size() - nameAt <= nameLength ||
                std::memcmp(names.data() + nameAt, name, nameLength + 1) != 0)
                continue;
            if (InOrder(symbol.st_shndx, swap) != SHN_UNDEF && Elf::Type(symbol.st_info) == STT_FUNC)
                return true;
        }
        return false;
    }
    return false;
}

// The stand-in for the file-version record: the library exports its version function. The file
// is only read, never loaded, so that finding the installed modules runs no module code and
// costs no more than reading a few tables per library; anything unreadable, truncated or
// inconsistent counts as no record.
bool HasVersionRecord(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    BoundedFile file(path);
    unsigned char ident[EI_NIDENT];
    if (!file.Read(0, sizeof ident, ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return false;
    const bool little = ident[EI_DATA] == ELFDATA2LSB;
    if (!little && ident[EI_DATA] != ELFDATA2MSB)
        return false;
    const std::uint16_t probe = 1;
    const bool hostLittle = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    const bool swap = little != hostLittle;
    const char* const entry = "GetModuleVersionInfo";
    if (ident[EI_CLASS] == ELFCLASS64)
        return DefinesFunction<Elf64>(file, swap, entry);
    if (ident[EI_CLASS] == ELFCLASS32)
        return DefinesFunction<Elf32>(file, swap, entry);
    return false;
}

} // namespace

void ModuleBase::DeleteProject(Project* project)
{
    delete project;
}

ModuleInformation::~ModuleInformation() = default;

int VtModuleInformation::GetModuleVersion(const std::string& moduleType) const
{
    return ProjectFactory::GetModuleVersion(wxString(moduleType));
}

int VtModuleInformation::GetModulePageList(const std::string& moduleType) const
{
    return ProjectFactory::GetModulePageList(wxString(moduleType));
}

wxString ProjectFactory::GetLibraryPath(const wxString& type, const wxString& file)
{
    const wxString folder = type == "BASE" ? T().appPath : T().modulePath;
    // Libraries carry the platform's "lib" prefix; the module list may name them with or without it.
    const wxString name = file.StartsWith("lib") ? file : "lib" + file;
    return wxFileName(folder, name + ".so").GetFullPath();
}

void ProjectFactory::Initialize(const wxString& appPath, const wxString& modulePath)
{
    T().appPath = appPath;
    T().modulePath = modulePath;
    FindInstalledModules();
}

void ProjectFactory::FindInstalledModules()
{
    for (const auto& row : DatabaseAccess::Get().GetModules(false))
    {
        const wxString type(row.mtype);
        if (!HasVersionRecord(GetLibraryPath(type, wxString(row.mfile))))
            continue;
        T().modulePageList[type] = kAllPages;
        T().moduleVersion[type] = kInstalledVersion;
    }
}

bool ProjectFactory::IsInstalled(const wxString& type)
{
    return T().moduleVersion.count(type) != 0;
}

bool ProjectFactory::IsLoaded(const wxString& type)
{
    return T().modules.count(type) != 0;
}

bool ProjectFactory::IsAvailable(const wxString& type)
{
    if (IsLoaded(type))
        return true;
    if (!IsInstalled(type))
        return false;
    for (const auto& row : DatabaseAccess::Get().GetModules(false))
        if (wxString(row.mtype) == type)
            return ImportModule(wxString(row.mtype), wxString(row.mfile));
    return false;
}

bool ProjectFactory::ImportModule(const wxString& type, const wxString& file)
{
    auto library = std::make_unique<wxDynamicLibrary>();
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = library->Load(GetLibraryPath(type, file), wxDL_NOW | wxDL_QUIET);
    }
    if (!loaded)
    {
        wxLogError("%s",
                   wxString::Format(_("Zuvuvuz module '%s' could not be loaded."), file));
        return false;
    }
    auto entry = reinterpret_cast<GetModuleBaseFunction>(library->GetSymbol("GetModuleBase"));
    T().modules.erase(type); // a module object is never left without its library
    T().moduleList[type] = std::move(library);
    if (!entry)
    {
        wxLogError("%s",
                   wxString::Format(_("'%s' is not a valid Zuvuvuz module."), file));
        return false;
    }
    // The module object is made before it is entered: an entry point that fails (throws, or
    // gives no object) leaves the module not loaded, to be tried again at the next allocation.
    std::unique_ptr<ModuleBase> made;
    try
    {
        made.reset(entry());
    }
    catch (const std::exception& e)
    {
        // The cause is what tells a broken installation from a full memory.
        wxLogError("%s", wxString::Format(_("Zuvuvuz module '%s' failed to start: %s"), file,
                                          wxString::FromUTF8(e.what())));
    }
    catch (...)
    {
    }
    if (!made)
    {
        wxLogError("%s",
                   wxString::Format(_("Zuvuvuz module '%s' could not be loaded."), file));
        return false;
    }
    T().modules[type] = std::move(made);
    return true;
}

ProjectPtr ProjectFactory::AllocateProject(const wxString& type, int moduleVersion, int moduleMasterVersion,
                                           int masterDatabaseVersion, int projectId, bool copy,
                                           const LoggerRef& logger)
{
    if (!IsAvailable(type))
    {
        const wxString message = _("Selected module is NOT installed. ") + type.Upper();
        wxLogError("%s", message);
        throw ZuvuvuzException(message);
    }
    // A module is entered only with its module object; none is a project that cannot be made,
    // never an empty project handed out.
    auto it = T().modules.find(type);
    if (it == T().modules.end() || !it->second)
    {
        const wxString message = _("Unable to allocate new project. Type=") + type.Upper();
        wxLogError("%s", message);
        throw ZuvuvuzException(message);
    }
    ModuleBase* module = it->second.get();
    ProjectPtr project(module->CreateProject(moduleVersion, moduleMasterVersion, masterDatabaseVersion,
                                             projectId, copy, logger),
                       [module](Project* p) { module->DeleteProject(p); });
    if (!project)
    {
        const wxString message = _("Unable to allocate new project. Type=") + type.Upper();
        wxLogError("%s", message);
        throw ZuvuvuzException(message);
    }
    project->GetProjectData()->SetModuleType(type);
    if (!project->Load())
    {
        wxLogError("%s",
                   _("Unable to load new project. Type=") + type.Upper());
        project.reset();
        throw ZuvuvuzException(_("Unable to allocate new project. Type=") + type.Upper());
    }
    return project;
}

ProjectPanelFactoryPtr ProjectFactory::createProjectPanelFactory(const wxString& type)
{
    auto it = T().modules.find(type);
    if (it == T().modules.end() || !it->second)
        return ProjectPanelFactoryPtr();
    ModuleBase* module = it->second.get();
    return ProjectPanelFactoryPtr(module->CreateProjectPanelFactory(),
                                  [module](ProjectPanelFactory* f) { module->DeleteProjectPanelFactory(f); });
}

int ProjectFactory::GetModuleVersion(const wxString& type)
{
    auto it = T().moduleVersion.find(type);
    return it == T().moduleVersion.end() ? 0 : it->second;
}

int ProjectFactory::GetBaseModuleVersion()
{
    return GetModuleVersion("BASE");
}

int ProjectFactory::GetModulePageList(const wxString& type)
{
    auto it = T().modulePageList.find(type);
    return it == T().modulePageList.end() ? -1 : it->second;
}

void ProjectFactory::SetModulePageList(const wxString& type, int value)
{
    auto it = T().modulePageList.find(type);
    if (it != T().modulePageList.end())
        it->second = value;
}
