#pragma once

#include <vnproject/DBRecords.h>

#include <vector>

class wxInputStream;
class wxXmlNode;

// Reads the compounds of a compound library document (root `compounds`), one record per child
// element; records are not stored yet (row id -1).
namespace CompoundsImporter
{

std::vector<DBObjects::Compound> Import(wxInputStream& stream);
std::vector<DBObjects::Compound> Import(wxXmlNode* node);
DBObjects::Compound ExtractCompound(wxXmlNode* node);

} // namespace CompoundsImporter
