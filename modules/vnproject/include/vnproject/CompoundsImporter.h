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
// The compounds below node; a compound with a value that is no number of its field's type is
// left out.
std::vector<DBObjects::Compound> Import(wxXmlNode* node);
DBObjects::Compound ExtractCompound(wxXmlNode* node);
// The same; ok false when a numeric attribute is there but holds no number of its type.
DBObjects::Compound ExtractCompound(wxXmlNode* node, bool& ok);

} // namespace CompoundsImporter
