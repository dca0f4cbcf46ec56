#include <vncommon/report/ProjectDataToXmlConverter.h>

#include <vncommon/LocaleGuard.h>
#include <vncommon/XmlCharacters.h>
#include <vncommon/report/XMLHelpers.h>
#include <vncommon/report/XsltInMemoryTransformer.h>

#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <exception>
#include <future>
#include <stdexcept>

namespace
{
struct TaskArguments
{
    wxXmlNode* tree = nullptr;
    wxString styleSheetPath;
    wxString unitSystem;
    wxString decimalSeparator;
    int pageList = 0;
};

// One transformation on a worker thread. The task owns everything it touches:
// its tree (through its document), the text, the transformer.
wxXmlNode* RunTransformation(TaskArguments args)
{
    wxXmlDocument document;
    document.SetRoot(args.tree);
    // A text typed or pasted into the project (its comment, say) may hold a character the style
    // sheet's reader refuses, which would fail the whole printout: it is left out.
    xmltext::DropNonXmlCharacters(*args.tree);
    wxString text;
    {
        wxStringOutputStream stream(&text, wxConvUTF8);
        if (!document.Save(stream, 2))
            throw std::runtime_error("Unable to save project data structure to stream");
    }
    wxFileName path(args.styleSheetPath);
    path.MakeAbsolute();
    XsltInMemoryTransformer transformer;
    return transformer.Transform(text, path.GetFullPath(), args.unitSystem, args.decimalSeparator, args.pageList);
}

// wxWidgets strings share buffers by reference count in some builds; hand each
// task its own deep copies so that threads share nothing.
wxString Copy(const wxString& text)
{
    return wxString(text.wc_str(), text.length());
}
} // namespace

ProjectDataToXmlConverter::ProjectDataToXmlConverter(const Input& input, const std::vector<ActiveReport>& reports)
    : m_input(input)
    , m_reports(reports)
{
}

std::unique_ptr<wxXmlNode> ProjectDataToXmlConverter::GetAsXml() const
{
    LocaleGuard locale("C");

    auto start = [&](wxXmlNode* tree, const wxString& file, int pageList) {
        TaskArguments args;
        args.tree = tree;
        args.styleSheetPath = Copy(m_input.styleSheetFolder + wxFILE_SEP_PATH + file);
        args.unitSystem = Copy(m_input.unitSystem);
        args.decimalSeparator = Copy(m_input.decimalSeparator);
        args.pageList = pageList;
        return std::async(std::launch::async, RunTransformation, std::move(args));
    };

    // Each tree belongs to the task it is handed to (or is deleted when no report takes it). A
    // task that cannot be started (no thread to be had) leaves the trees not yet handed on to be
    // deleted here, and the results of those already started are awaited and freed.
    std::vector<std::future<wxXmlNode*>> tasks;
    tasks.reserve(m_input.projects.size() + 1);
    bool generalHanded = false;
    std::size_t projectsHanded = 0;
    try
    {
        tasks.push_back(start(m_input.generalData, "general_specification.xsl", -1));
        generalHanded = true;
        for (const ProjectDataNode& project : m_input.projects)
        {
            const ActiveReport* report = nullptr;
            for (const ActiveReport& candidate : m_reports)
            {
                if (wxString::FromUTF8(candidate.moduleType.c_str()) == project.moduleType)
                {
                    report = &candidate;
                    break;
                }
            }
            if (report)
                tasks.push_back(
                    start(project.node, wxString::FromUTF8(report->styleSheetFile.c_str()), report->pageList));
            else
                delete project.node; // not in the report
            ++projectsHanded;
        }
    }
    catch (...)
    {
        if (!generalHanded)
            delete m_input.generalData;
        for (std::size_t i = projectsHanded; i < m_input.projects.size(); ++i)
            delete m_input.projects[i].node;
        for (auto& task : tasks)
        {
            try
            {
                delete task.get();
            }
            catch (...)
            {
                // The first failure is the one passed on.
            }
        }
        throw;
    }

    // Collect in start order; every task is awaited and every result released,
    // and the first failure in start order is the one passed on.
    std::vector<std::unique_ptr<wxXmlNode>> results;
    std::exception_ptr failure;
    for (auto& task : tasks)
    {
        try
        {
            results.emplace_back(task.get());
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);

    std::vector<wxXmlNode*> trees;
    for (const auto& result : results)
        trees.push_back(result.get());
    return XMLHelpers::MergeNodes(trees);
}
