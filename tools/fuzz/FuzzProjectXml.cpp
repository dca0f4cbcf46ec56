// A project document as the exchange files and the project store hold it, read by the plain
// project data and by both module data trees; an exchange file
// made of it (with a matching checksum) goes through the whole file reader as well.
#include "groups/GroupsTestSupport.h"

#include "Identifiers.h"

#include <vnproject/BoundedInput.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/groups/ROProjectData.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
groupstest::GroupsDatabase* g_db = nullptr;

wxXmlNode* FirstElementChild(wxXmlNode* node)
{
    wxXmlNode* child = node ? node->GetChildren() : nullptr;
    while (child && child->GetType() != wxXML_ELEMENT_NODE)
        child = child->GetNext();
    return child;
}

void RoundTrip(ProjectData& data)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "zuvuvuz");
    data.Save(&root);
    std::unique_ptr<ProjectData> copy = data.Clone();
    copy->Load(FirstElementChild(&root));
}

void WriteExchangeFile(const std::string& path, const uint8_t* data, size_t size)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    zip.PutNextEntry("project.dat");
    zip.Write(data, size);
    wxMemoryInputStream again(data, size);
    const std::string sum = CalculateStreamChecksum(again).utf8_string();
    zip.PutNextEntry("checksum.dat");
    zip.Write(sum.data(), sum.size());
    zip.Close();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    // wx frees its own tables only in wxUninitialize: without it every run ends in leak reports.
    std::atexit([] { wxUninitialize(); });
    g_db = new groupstest::GroupsDatabase();
    DatabaseAccess::Install(g_db);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    {
        // Through the same bounded parse as every reader of outside documents.
        wxXmlDocument doc;
        wxString problem;
        if (bounded_input::LoadXml(doc, reinterpret_cast<const char*>(data), size, problem) && doc.GetRoot())
        {
            wxXmlNode* project = FirstElementChild(doc.GetRoot());
            {
                ProjectData plain{LoggerRef()};
                plain.Load(project);
                plain.ExtractInfo();
                RoundTrip(plain);
            }
            {
                IEXProjectData iex{LoggerRef()};
                iex.SetModuleType("VE");
                iex.Load(project);
                RoundTrip(iex);
            }
            {
                ROProjectData ro{LoggerRef()};
                ro.SetModuleType("RO");
                ro.Load(project);
                RoundTrip(ro);
            }
        }
    }
    static const std::string path = "/tmp/vn-fuzz-exchange-" + std::to_string(getpid()) + ".zvz";
    WriteExchangeFile(path, data, size);
    wxString error;
    ProjectData fromFile{LoggerRef()};
    fromFile.LoadFromFile(path, 0, error);
    IEXProjectData iexFromFile{LoggerRef()};
    iexFromFile.SetModuleType("VE");
    iexFromFile.LoadFromFile(path, 0, error);
    return 0;
}
