#pragma once
// The compound library file (".vxcf"): a zip archive with the user compounds as an XML
// document (compounds1.dat, root "compounds") followed by its checksum (checksum1.dat), and
// the import of such a document into the user's compound library.

#include <vndb/DBObjects.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxInputStream;
class wxXmlDocument;
class wxXmlNode;

struct CompoundLibraryReadResult
{
    bool ok = false;
    std::string error;
};

// One entry of an archive read into memory.
struct CompoundLibraryEntry
{
    std::string name;
    std::string bytes;
};

// The compounds document: one "compound" element per position, in the order of the positions.
// Positions outside the list are left out.
std::unique_ptr<wxXmlDocument> BuildCompoundsDocument(const std::vector<int>& positions,
                                                      const std::vector<DBObjects::Compound>& compounds);
void AddCompoundAttributes(const std::vector<DBObjects::Compound>& compounds, int position,
                           wxXmlNode* element);

// Writes the archive of the compounds at the positions to the path. Returns the message to
// show when the file cannot be written, or an empty text.
std::string WriteCompoundLibrary(const std::vector<int>& positions,
                                 const std::vector<DBObjects::Compound>& compounds, const std::string& path);

// Reads the archive and fills one document per data entry (names starting with the prefix).
// Nothing is filled unless every check holds.
CompoundLibraryReadResult ReadCompoundLibrary(const std::string& prefix, wxInputStream& stream,
                                              std::vector<std::unique_ptr<wxXmlDocument>>& documents);
bool VerifyCompoundLibraryChecksums(const std::string& prefix,
                                    const std::vector<CompoundLibraryEntry>& dataEntries,
                                    const std::vector<CompoundLibraryEntry>& checksumEntries);
std::vector<CompoundLibraryEntry>::const_iterator
FindNumberedEntry(const std::string& prefix, const std::vector<CompoundLibraryEntry>& entries, int number);
// The checksum text of the bytes, as the archive stores it.
std::string CompoundLibraryChecksum(const std::string& bytes);

// Key of a compound in the library: name + "|" + formula. The feed's compounds are matched
// against the library by the same key.
std::string compoundKey(const std::string& name, const std::string& formula);
std::string compoundKey(const DBObjects::Compound& compound);

// A chosen compound whose name and formula are already in the library.
struct CompoundDuplicate
{
    DBObjects::Compound incoming;
    DBObjects::Compound existing;
    int index = 0; // position of the incoming compound in the document's list
};

struct CompoundDuplicateResolution
{
    bool cancelled = false;
    bool applyToAll = false;
    int decisionForAll = 0;     // 0 skip, 1 replace, 2 keep both
    std::vector<int> decisions; // one per duplicate, in the order they were offered
};

// Stores the chosen compounds of a document into the library. Compounds already in the
// library (same name and formula) go to the resolver first; when it cancels nothing at all is
// stored. Returns false when cancelled.
bool ImportChosenCompounds(
    const std::vector<DBObjects::Compound>& incoming, const std::vector<int>& chosenPositions,
    const std::vector<DBObjects::Compound>& library,
    const std::function<CompoundDuplicateResolution(const std::vector<CompoundDuplicate>&)>&
        resolveDuplicates,
    const std::function<void(const DBObjects::Compound&)>& store);
