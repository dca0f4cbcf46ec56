/*
 * Writes chosen compounds as XML into a zip archive, reads such archives back and merges chosen
 * compounds into a library. Reading goes through fixed stages, each of which can refuse the file:
 * unpacking within bounds, pairing data with checksums, comparing the checksums, and only then
 * parsing. The import works on compound lists and leaves the question about duplicates and the
 * storing to callbacks of the caller. Name and formula together decide whether two compounds are
 * the same.
 */
#include <vngui/feed/CompoundLibraryFile.h>

#include <vncommon/ChecksumCalculator.h>
#include <vncommon/ReplacingFile.h>
#include <vncommon/report/SaveToZip.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/XmlText.h>

#include <fmt/format.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <unordered_set>

namespace
{

// A failed conversion leaves the wxString empty, so an empty result for a text that is not empty
// is the sign to try UTF-8.
wxString FromLocal(const std::string& text)
{
    wxString s(text.c_str(), wxConvLibc);
    if (s.empty() && !text.empty())
        s = wxString::FromUTF8(text.c_str()); // not representable through the local code page
    return s;
}

// compare clips the length to the text, so a text shorter than the prefix does not match: "check"
// does not start with "checksum".
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// The key by which the import recognises a compound, for example "Water|H2O". Letter case counts,
// and a change in either part makes it a different compound.
std::string compoundKey(const std::string& name, const std::string& formula)
{
    return name + "|" + formula;
}

std::string compoundKey(const DBObjects::Compound& compound)
{
    return compoundKey(compound.name, compound.formula);
}

// A position outside the list, negative ones included, makes at() throw; BuildCompoundsDocument
// filters these out beforehand. The pKa is written with 16 digits after the point, 17 significant
// ones, enough to restore a double exactly: 4.75 becomes "4.7500000000000000e+00".
void AddCompoundAttributes(const std::vector<DBObjects::Compound>& compounds, int position,
                           wxXmlNode* element)
{
    const DBObjects::Compound& c = compounds.at(static_cast<std::size_t>(position));
    element->AddAttribute("name", FromLocal(c.name));
    element->AddAttribute("formula", FromLocal(c.formula));
    element->AddAttribute("baseElement", FromLocal(c.baseElement));
    // Exponent notation with "." whatever the user's locale, so files travel between locales.
    element->AddAttribute("pka", wxString::FromUTF8(fmt::format("{:.{}e}", c.pka, 16)));
    element->AddAttribute("valency", wxString::Format("%d", c.valency));
    element->AddAttribute("oxidationNrCommon", wxString::Format("%d", c.oxidationNrCommon));
    element->AddAttribute("conjugate", wxString::Format("%d", c.conjugate));
    element->AddAttribute("ionicCharge", wxString::Format("%d", c.ionicCharge));
    element->AddAttribute("category", FromLocal(c.category));
}

// The document owns its root and the root its children, so the nodes made with new need no delete.
// A position listed twice is written twice.
std::unique_ptr<wxXmlDocument> BuildCompoundsDocument(const std::vector<int>& positions,
                                                      const std::vector<DBObjects::Compound>& compounds)
{
    auto document = std::make_unique<wxXmlDocument>();
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "compounds");
    document->SetRoot(root);
    wxXmlNode* last = nullptr;
    for (int position : positions)
    {
        // Positions outside the list are passed over: {2, 9, 0} with three compounds writes
        // compound 2, then compound 0.
        if (position < 0 || static_cast<std::size_t>(position) >= compounds.size())
            continue;
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "compound");
        AddCompoundAttributes(compounds, position, element);
        // Appending after the last child keeps the order of the positions.
        if (last == nullptr)
            root->AddChild(element);
        else
            root->InsertChildAfter(element, last);
        last = element;
    }
    return document;
}

// Returns an empty string on success, otherwise the text to show to the user.
std::string WriteCompoundLibrary(const std::vector<int>& positions,
                                 const std::vector<DBObjects::Compound>& compounds, const std::string& path)
{
    const wxString fileName = FromLocal(path);
    // Keeps wxWidgets from logging errors of its own; the caller gets the returned text instead.
    wxLogNull quiet;
    // Written beside the target and renamed over it when complete: an earlier library of that
    // name stays whole when the disk is full or the program ends on the way.
    ReplacingFile file(fileName);
    if (file.IsOk())
    {
        const auto document = BuildCompoundsDocument(positions, compounds);
        // A name holding what no XML document can hold would make the whole library unreadable.
        xmltext::DropNonXmlCharacters(*document->GetRoot());
        // The XML is completed in memory first, and the zip is then made from it.
        wxMemoryOutputStream xml;
        document->Save(xml, 2);
        SaveToZip zip(xml, "compounds", wxString());
        zip.Save(file.GetStream());
        // A failed write shows only in the state of the stream, so it is passed on to the file
        // before Commit is called.
        if (!file.GetStream().IsOk())
            file.Fail(EIO);
    }
    // Also reached when the file could not be opened, so failures of opening and of writing share
    // the message below.
    if (file.Commit())
        return {};
    // The page's own text, and the cause in words below it.
    return fmt::format("Couldn't open file to write: {}\n{}", path, file.GetReason().utf8_string());
}

// The stream reads the caller's bytes in place. The result is compared as text with the bytes of a
// checksum entry, so a single extra character there, such as a line end, counts as a mismatch.
std::string CompoundLibraryChecksum(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)
        ->CalculateChecksum(in)
        .utf8_string();
}

// Builds the name from prefix and number, "compounds" and 2 giving "compounds2.dat", and returns
// the end iterator when there is no such entry. The iterator is valid only as long as the caller's
// vector is unchanged.
std::vector<CompoundLibraryEntry>::const_iterator
FindNumberedEntry(const std::string& prefix, const std::vector<CompoundLibraryEntry>& entries, int number)
{
    const std::string name = fmt::format("{}{}.dat", prefix, number);
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->name == name)
            return it;
    return entries.end();
}

// False as soon as one data entry has no matching checksum, and also when either list is empty.
// Each data name must begin with the prefix, since it is cut off by length.
bool VerifyCompoundLibraryChecksums(const std::string& prefix,
                                    const std::vector<CompoundLibraryEntry>& dataEntries,
                                    const std::vector<CompoundLibraryEntry>& checksumEntries)
{
    if (dataEntries.empty() || checksumEntries.empty())
        return false;
    // Neither list is empty here, so a sum below 3 means one entry of each kind. They belong
    // together whatever their names are.
    if (dataEntries.size() + checksumEntries.size() < 3)
        return CompoundLibraryChecksum(dataEntries.front().bytes) == checksumEntries.front().bytes;
    // Every data entry is checked against the checksum entry of its own number, whatever the
    // numbers are: a count from 1 that stops at the first gap would let entries numbered
    // otherwise through unchecked.
    for (const auto& data : dataEntries)
    {
        // The rest of the name keeps its extension: with the prefix "compounds", "compounds2.dat"
        // leaves "2.dat" and asks for "checksum2.dat".
        const std::string number = data.name.substr(prefix.size());
        const std::string sumName = "checksum" + number;
        const auto sum = std::find_if(checksumEntries.begin(), checksumEntries.end(),
                                      [&](const CompoundLibraryEntry& e) { return e.name == sumName; });
        if (sum == checksumEntries.end() || CompoundLibraryChecksum(data.bytes) != sum->bytes)
            return false;
    }
    return true;
}

// Documents are appended one by one while parsing, so a failure at a later entry leaves the
// earlier ones in the vector. The caller should use them only when the result reports success.
CompoundLibraryReadResult ReadCompoundLibrary(const std::string& prefix, wxInputStream& stream,
                                              std::vector<std::unique_ptr<wxXmlDocument>>& documents)
{
    wxLogNull quiet;
    std::vector<CompoundLibraryEntry> dataEntries;
    std::vector<CompoundLibraryEntry> checksumEntries;
    {
        // Only the library's own entries are unpacked, each within the archive bounds.
        std::vector<bounded_input::ArchiveEntry> entries;
        wxString error;
        bool any = false;
        const bool inBounds = bounded_input::ReadArchive(
            stream,
            [&](const wxString& name) {
                // Set for every name, wanted or not. An archive holding only foreign entries
                // therefore ends in "File structure wrong" further down, not in "No entries
                // found".
                any = true;
                const std::string text = name.utf8_string();
                return StartsWith(text, prefix) || StartsWith(text, "checksum");
            },
            entries, error);
        if (!inBounds)
            return {false, error.utf8_string()};
        if (!any)
            return {false, "No entries found"};
        for (auto& entry : entries)
        {
            // One entry that was not unpacked completely refuses the whole archive.
            if (!entry.complete)
                return {false, "No entries found"};
            const std::string name = entry.name.utf8_string();
            (StartsWith(name, prefix) ? dataEntries : checksumEntries).push_back({name, std::move(entry.bytes)});
        }
    }
    // Equal counts also catch a surplus checksum entry, which the check below would not notice
    // because it starts from the data entries.
    if (dataEntries.empty() || dataEntries.size() != checksumEntries.size())
        return {false, "File structure wrong"};
    if (!VerifyCompoundLibraryChecksums(prefix, dataEntries, checksumEntries))
        return {false, "Checksum wrong"};
    // Parsing starts only after all checksums have matched.
    for (const auto& entry : dataEntries)
    {
        auto document = std::make_unique<wxXmlDocument>();
        wxString problem;
        // An entry that is not well-formed XML is refused here: the import never sees a
        // document without a root.
        const bool loaded = bounded_input::LoadXml(*document, entry.bytes.data(), entry.bytes.size(), problem);
        if (!loaded || !document->IsOk() || !document->GetRoot())
            return {false, problem.empty() ? std::string("File structure wrong") : problem.utf8_string()};
        documents.push_back(std::move(document));
    }
    return {true, {}};
}

// Sorts the chosen compounds into new ones and duplicates, asks about the duplicates, and only
// then stores. Cancelling therefore returns false with nothing stored; every other way through
// returns true, even if nothing was chosen.
bool ImportChosenCompounds(
    const std::vector<DBObjects::Compound>& incoming, const std::vector<int>& chosenPositions,
    const std::vector<DBObjects::Compound>& library,
    const std::function<CompoundDuplicateResolution(const std::vector<CompoundDuplicate>&)>&
        resolveDuplicates,
    const std::function<void(const DBObjects::Compound&)>& store)
{
    // The set drops repeated positions, and the check drops those outside the list. Its order is
    // unspecified, so compounds need not be stored in the order they were chosen.
    std::unordered_set<int> chosen;
    for (int position : chosenPositions)
        if (position >= 0 && static_cast<std::size_t>(position) < incoming.size())
            chosen.insert(position);
    // If the library holds a key twice, the later compound is the one shown as the existing
    // duplicate.
    std::map<std::string, DBObjects::Compound> byKey;
    for (const auto& compound : library)
        byKey[compoundKey(compound)] = compound;

    std::vector<DBObjects::Compound> toInsert;
    std::vector<CompoundDuplicate> duplicates;
    for (int position : chosen)
    {
        const DBObjects::Compound& compound = incoming[static_cast<std::size_t>(position)];
        const auto it = byKey.find(compoundKey(compound));
        if (it == byKey.end())
            toInsert.push_back(compound);
        else
            duplicates.push_back({compound, it->second, position});
    }
    // Stays at its defaults when there are no duplicates; the loop that reads it then has nothing
    // to run over.
    CompoundDuplicateResolution resolution;
    if (!duplicates.empty())
    {
        resolution = resolveDuplicates(duplicates);
        if (resolution.cancelled)
            return false;
    }
    for (const auto& compound : toInsert)
        store(compound);
    // Decisions are matched by index, so they must come in the order of the list given to
    // resolveDuplicates. A duplicate beyond the end of the decisions is left out.
    for (std::size_t i = 0; i < duplicates.size(); ++i)
    {
        int decision = 0;
        if (resolution.applyToAll)
            decision = resolution.decisionForAll;
        else if (i < resolution.decisions.size())
            decision = resolution.decisions[i];
        else
            continue;
        // 1 stores the incoming compound under the key already in the library, 2 stores it beside
        // the existing one under a new name, "Water" becoming "Water (imported)". Any other number
        // leaves the duplicate out.
        if (decision == 1)
        {
            store(duplicates[i].incoming);
        }
        else if (decision == 2)
        {
            DBObjects::Compound copy = duplicates[i].incoming;
            copy.name += " (imported)";
            store(copy);
        }
    }
    return true;
}
