#pragma once
// The design of the closed-circuit pass as one spreadsheet: system and membrane parameters, the
// sequence, the three operating modes and the composition of four streams.

#include <string>

class VOZIProject;

// The proposed file name: project number and title, else the project id, then "DesignData.xlsx".
std::string DesignExportFileName(VOZIProject& project);
// Writes the workbook in the project's display unit system; the empty text when it was written,
// otherwise why not.
std::string ExportDesignData(VOZIProject& project, const std::string& path);
