#include <vnbase/project/MetaProject.h>

#include <vnproject/BoundedInput.h>
#include <vnproject/XmlTagScanner.h>
#include <vnproject/XmlText.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "MetaProjectInternal.h"

using namespace metaproject_internal;

// An exchange text read in its parts: the text outside the steps, and each step's element as a
// document of its own. A large project's text is then let go before its steps are built, and
// each step's part once that step holds it: the text and the project are never held whole at
// once.

struct MetaProject::WrittenParts {
    // The text before, between and after the step elements; one more than the steps.
    std::vector<std::string> between;
    // Each step element's start tag made an empty element, standing for it in the text outside.
    std::vector<std::string> places;
    // Each step element as the text of a document holding only it.
    std::vector<std::shared_ptr<const std::string>> steps;

    std::string Outside() const
    {
        std::string text = between.front();
        for (std::size_t k = 0; k < places.size(); ++k)
            text.append(places[k]).append(between[k + 1]);
        return text;
    }
    std::string Whole() const
    {
        std::string text = between.front();
        for (std::size_t k = 0; k < steps.size(); ++k)
            text.append(std::string_view(*steps[k]).substr(Declaration().size())).append(between[k + 1]);
        return text;
    }
    static std::string_view Declaration() { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }
};

namespace {

bool IsProjectDocumentName(std::string_view name)
{
    return name == "ionara" || name == "zuvuvuz" || name == "zuvuvuz2" || name == "zuvuvuz-online";
}

// Splits a text in the program's own written form at its step elements (as IsStepElement takes
// them: the first element of the structure, or of a product-water or waste-water element in its
// chain). False for any text the reading of the whole would not take in the same way: another
// form, too deep, too many nodes, more steps than a project takes, or none.
bool SplitAtSteps(std::string_view text, MetaProject::WrittenParts& parts)
{
    using xmltext::XmlTagScanner;
    static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (text.substr(0, kDeclaration.size()) != kDeclaration || text.size() > 0xffffffffu)
        return false;
    XmlTagScanner::Rules rules;
    rules.names = XmlTagScanner::NameRule::Strict;
    rules.maxOpen = static_cast<std::size_t>(bounded_input::kMaxXmlDepth) - 1;
    XmlTagScanner scanner(text, kDeclaration.size(), rules);
    struct Open {
        std::string_view name;
        bool holdsElement;
    };
    std::vector<Open> open;
    // Counted as the reading of the whole counts them.
    std::size_t nodes = 0;
    // The step being passed: the depth it was opened at, where its start tag began and ended.
    bool inStep = false;
    std::size_t stepDepth = 0, stepStart = 0, stepTagEnd = 0;
    // Where the last start tag ended, and how many end tags came since.
    std::size_t lastEnd = 0, closesSince = 0;
    std::size_t previousEnd = 0;
    const auto endAfterCloses = [&] {
        std::size_t at = lastEnd;
        for (std::size_t k = 0; k < closesSince; ++k) {
            at = text.find('>', at);
            if (at == std::string_view::npos)
                return std::string_view::npos;
            ++at;
        }
        return at;
    };
    const auto takeStep = [&](std::size_t end) {
        parts.between.emplace_back(text.substr(previousEnd, stepStart - previousEnd));
        std::string place(text.substr(stepStart, stepTagEnd - stepStart));
        if (place.size() < 2 || place.back() != '>')
            return false;
        if (place[place.size() - 2] != '/')
            place.insert(place.size() - 1, "/");
        parts.places.push_back(std::move(place));
        std::string step(MetaProject::WrittenParts::Declaration());
        step.append(text.substr(stepStart, end - stepStart));
        parts.steps.push_back(std::make_shared<const std::string>(std::move(step)));
        previousEnd = end;
        return parts.steps.size() <= static_cast<std::size_t>(MetaProject::kMaxSteps);
    };
    for (;;) {
        const XmlTagScanner::Token token = scanner.Next();
        if (token == XmlTagScanner::Token::End)
            break;
        if (token == XmlTagScanner::Token::Fail)
            return false;
        if (token == XmlTagScanner::Token::Close) {
            ++closesSince;
            open.pop_back();
            if (inStep && open.size() == stepDepth) {
                inStep = false;
                const std::size_t end = endAfterCloses();
                if (end == std::string_view::npos || !takeStep(end))
                    return false;
            }
            continue;
        }
        const std::string_view name = scanner.Name();
        nodes += 1 + scanner.Attributes().size();
        if (nodes >= bounded_input::kMaxXmlNodes)
            return false;
        const std::size_t start = static_cast<std::size_t>(name.data() - text.data()) - 1;
        const std::size_t from = scanner.Attributes().empty()
                                     ? start + 1 + name.size()
                                     : static_cast<std::size_t>(scanner.Attributes().back().value.data() - text.data()) +
                                           scanner.Attributes().back().value.size() + 1;
        const std::size_t tagEnd = text.find('>', from);
        if (tagEnd == std::string_view::npos)
            return false;
        lastEnd = tagEnd + 1;
        closesSince = 0;
        if (open.empty() && !IsProjectDocumentName(name))
            return false;
        if (!inStep && open.size() >= 3 && !open.back().holdsElement && open[1].name == "metaproject" &&
            open[2].name == "structure") {
            bool chain = true;
            for (std::size_t k = 3; k < open.size() && chain; ++k)
                chain = open[k].name == "productwater" || open[k].name == "wastewater";
            if (chain) {
                stepStart = start;
                stepTagEnd = lastEnd;
                if (scanner.Empty()) {
                    if (!takeStep(lastEnd))
                        return false;
                } else {
                    inStep = true;
                    stepDepth = open.size();
                }
            }
        }
        if (!open.empty())
            open.back().holdsElement = true;
        if (!scanner.Empty())
            open.push_back({name, false});
    }
    if (parts.steps.empty())
        return false;
    parts.between.emplace_back(text.substr(previousEnd));
    return true;
}

} // namespace

std::pair<bool, wxString> MetaProject::LoadFromTakenXmlText(std::string text, bool& unreadable,
                                                            const WholeText& whole)
{
    unreadable = false;
    WrittenParts parts;
    bool split = false;
    std::exception_ptr failed;
    const auto work = [&] {
        try {
            split = IsEmpty() && SplitAtSteps(text, parts);
        } catch (...) {
            failed = std::current_exception();
        }
    };
    if (whole)
        whole(text, work);
    else
        work();
    if (failed)
        std::rethrow_exception(failed);
    if (split) {
        std::string().swap(text);
#ifdef __GLIBC__
        // The allocator keeps a large freed block for the next request; the parts and the steps
        // built from them are many small ones, placed elsewhere. Given back, the text's pages
        // are not resident beside them.
        malloc_trim(0);
#endif
        std::pair<bool, wxString> result;
        if (LoadWrittenParts(parts, result))
            return result;
        // Read as a whole after all, by the readers that decide.
        text = parts.Whole();
        parts = WrittenParts();
    }
    return ReadXmlText(text.data(), text.size(), &text, unreadable, TextRead());
}

bool MetaProject::LoadWrittenParts(WrittenParts& parts, std::pair<bool, wxString>& result)
{
    std::vector<std::unique_ptr<wxXmlDocument>> steps;
    std::vector<wxXmlNode*> places;
    std::unique_ptr<wxXmlDocument> outside;
    try {
        // Every part is read and its numbers checked before any step is built, as the whole
        // text's are: a part refused here leaves the whole text to be read again.
        outside = xmltext::ReadWrittenDocument(std::make_shared<const std::string>(parts.Outside()));
        wxXmlNode* root = outside ? outside->GetRoot() : nullptr;
        wxString problem;
        if (!root || !bounded_input::CheckDetailValues(root, problem))
            return false;
        for (const auto& text : parts.steps) {
            steps.push_back(xmltext::ReadWrittenDocument(text));
            if (!steps.back() || !steps.back()->GetRoot() ||
                !bounded_input::CheckDetailValues(steps.back()->GetRoot(), problem))
                return false;
        }
        // The places of the steps, found as the reading of the whole finds its steps.
        std::vector<wxXmlNode*> pending{root};
        while (!pending.empty()) {
            wxXmlNode* node = pending.back();
            pending.pop_back();
            if (node->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (IsStepElement(*node)) {
                places.push_back(node);
                continue;
            }
            const std::size_t before = pending.size();
            for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                pending.push_back(child);
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(before), pending.end());
        }
        if (places.size() != steps.size())
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // From here each part is held by its document only, and goes with it.
    parts = WrittenParts();
    MetaProject read(m_paths, m_logger, *m_moduleInformation, *m_allocator);
    read.m_projectData = std::make_unique<GeneralProjectData>(*m_projectData);
    read.m_pid = m_pid;
    read.m_isChanged = m_isChanged;
    read.m_deletedProjectIds = m_deletedProjectIds;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        wxXmlNode* element = steps[k]->GetRoot();
        if (Handle step = read.PrebuildStep(element)) {
            read.m_prebuilt.emplace(places[k], std::move(step));
        } else {
            // Left where the step stands, as read: built again where the steps are placed, and
            // refused there.
            while (wxXmlNode* child = element->GetChildren()) {
                element->RemoveChild(child);
                places[k]->AddChild(child);
            }
        }
        steps[k].reset();
    }
    result = read.ReadXmlDocument(*outside, Reading::Consuming);
    read.m_prebuilt.clear();
    if (result.first)
        TakeContent(std::move(read));
    return true;
}
