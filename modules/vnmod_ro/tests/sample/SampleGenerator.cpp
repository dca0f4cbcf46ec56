// Writes the sample projects (reverse osmosis first, then one per process module) as the
// catalogue content file of the sample projects: each project is built and calculated through
// its module, stored as a combined project, and all are exported as one multi-project exchange
// file, whose bytes become the blob of the
// `projectsamples` row DEFAULT_SAMPLES.
//
//   vnmod_ro_samplegen <content.sql> [<exchange.vxf>]
#include "RoSampleProject.h"
#include "SampleProjects.h"
#include "RoTestSupport.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ProjectData.h>

#include <wx/init.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stores a calculated project under the sample's number and titles, and a combined project
// holding it; returns the combined project's id.
int StoreSample(Project& project, const char* number, const char* title, const char* subtitle)
{
    project.FindDetail("project/prj.no")->SetValue(wxString(number));
    project.FindDetail("project/prj.title")->SetValue(wxString::FromUTF8(title));
    project.FindDetail("project/prj.subtitle")->SetValue(wxString::FromUTF8(subtitle));
    if (!project.Save())
        throw std::runtime_error(std::string("the sample project ") + number + " could not be stored");

    auto data = std::make_unique<ProjectData>(LoggerRef());
    data->SetProjectId(project.GetProjectId());
    if (!data->LoadFromDatabase())
        throw std::runtime_error(std::string("the stored sample project ") + number + " could not be read");
    data->ExtractInfo();

    MetaProject meta{LoggerRef()};
    meta.SetText("project/prj.no", number);
    meta.SetText("project/prj.title", wxString::FromUTF8(title));
    meta.SetText("project/prj.subtitle", wxString::FromUTF8(subtitle));
    if (DetailData* date = meta.GetGeneralData().FindDetail("project/prj.date"))
        date->SetValue(wxDateTime(1, wxDateTime::Mar, 2025));
    meta.AppendStep(std::move(data));
    if (!meta.Save(1, false))
        throw std::runtime_error(std::string("the combined sample project ") + number + " could not be stored");
    return meta.GetId();
}

int StoreRoSample()
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    if (!project->GetDesignSucceeded())
        throw std::runtime_error("the sample design failed: " + project->GetDesignFailureReason());
    project->ResetStatus(rosample::kPagesReached);
    return StoreSample(*project, rosample::kNumber, rosample::kTitle, rosample::kSubtitle);
}

int StoreModuleSample(const samples::ModuleSample& sample)
{
    std::unique_ptr<Project> project = sample.create();
    const std::string failure = sample.calculate(*project);
    if (!failure.empty())
        throw std::runtime_error(std::string("the sample design ") + sample.number + " failed: " + failure);
    return StoreSample(*project, sample.number, sample.title, sample.subtitle);
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    // One literal: SQLite's || would turn blob pieces into text.
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: %s <content.sql> [<exchange.vxf>]\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk())
    {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    try
    {
        samples::OpenDatabases();
        // The reverse-osmosis sample first: it keeps its place in the list and its results.
        std::vector<int> ids{StoreRoSample()};
        std::string contents = std::string(rosample::kNumber) + " / " + rosample::kTitle;
        for (const samples::ModuleSample& sample : samples::ModuleSamples())
        {
            ids.push_back(StoreModuleSample(sample));
            contents += std::string(",\n--   ") + sample.number + " / " + sample.title;
        }
        std::vector<exchange::ExportItem> entries;
        for (int id : ids)
        {
            MetaProject stored{LoggerRef()};
            if (!stored.LoadFromDatabase(id))
                throw std::runtime_error("a combined sample project could not be read back");
            entries.push_back({id, stored.GetInfoText()});
        }

        const fs::path sqlPath = argv[1];
        const fs::path vxfPath = argc == 3 ? fs::path(argv[2]) : fs::path(sqlPath).replace_extension(".vxf");
        wxString failed;
        if (!exchange::SaveProjectsToFile(entries, vxfPath.string(), failed, LoggerRef()))
            throw std::runtime_error("the exchange file could not be written: " + failed.utf8_string());
        const std::string bytes = ReadBytes(vxfPath);

        std::ostringstream sql;
        sql << "-- Sample projects offered by a fresh installation: one multi-project exchange file.\n"
               "-- Generated by vnmod_ro_samplegen (modules/vnmod_ro/tests/sample); do not edit by hand,\n"
               "-- run the generator again after changing the sample or the project format.\n"
               "-- Contents:\n--   "
            << contents << "\n-- (" << bytes.size() << " bytes).\n"
            << "INSERT INTO projectsamples (id, content) VALUES ('DEFAULT_SAMPLES',\n  X'" << Hex(bytes)
            << "');\n";
        std::ofstream out(sqlPath, std::ios::binary | std::ios::trunc);
        out << sql.str();
        if (!out)
            throw std::runtime_error("cannot write " + sqlPath.string());
        std::printf("wrote %s (%zu bytes of exchange file)\n", sqlPath.string().c_str(), bytes.size());
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "vnmod_ro_samplegen: %s\n", e.what());
        return 1;
    }
}
