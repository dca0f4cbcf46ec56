/*
 * Plain value record for one tool: its id, key, type and checksum are set at construction and then
 * change only by assigning a whole entry, while the file name, title, icon, working directory and
 * arguments can also be edited one by one through setters.
 */
#pragma once
// One entry of the tools-and-documents list: a system tool from the installation's package
// (type "KVS") or a user tool (type "USER").

#include <wx/string.h>

#include <vector>

class ToolEntry
{
public:
    ToolEntry() = default;
    // Seven of the parameters are strings, so swapped arguments still compile; the order here also
    // differs from the member order, where the icon fields come before the working directory.
    ToolEntry(int toolId, const wxString& toolKey, const wxString& toolType, const wxString& fileName,
              const wxString& title, const wxString& checksum, const wxString& workingDirectory,
              const wxString& arguments, const wxString& iconFile, int iconIndex);
    // Declaring the copy operations and destructor suppresses the implicit moves, so a growing
    // vector of entries copies its strings.
    ToolEntry(const ToolEntry&) = default;
    ToolEntry& operator=(const ToolEntry&) = default;
    virtual ~ToolEntry() = default;

    int GetToolId() const { return m_toolId; }
    const wxString& GetToolKey() const { return m_toolKey; }
    const wxString& GetToolType() const { return m_toolType; }
    const wxString& GetFileName() const { return m_fileName; }
    void SetFileName(const wxString& value) { m_fileName = value; }
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& value) { m_title = value; }
    const wxString& GetChecksum() const { return m_checksum; }
    const wxString& GetIconFile() const { return m_iconFile; }
    void SetIconFile(const wxString& value) { m_iconFile = value; }
    int GetIconIndex() const { return m_iconIndex; }
    void SetIconIndex(int value) { m_iconIndex = value; }
    const wxString& GetWorkingDirectory() const { return m_workingDirectory; }
    void SetWorkingDirectory(const wxString& value) { m_workingDirectory = value; }
    const wxString& GetArguments() const { return m_arguments; }
    void SetArguments(const wxString& value) { m_arguments = value; }

    // The match is exact and case-sensitive; a default-constructed entry has an empty type and is
    // neither a system nor a user tool.
    bool IsSystemTool() const { return m_toolType == "KVS"; }
    bool IsUserTool() const { return m_toolType == "USER"; }

private:
    int m_toolId = 0;
    wxString m_toolKey;
    wxString m_toolType;
    wxString m_fileName;
    wxString m_title;
    wxString m_checksum;
    wxString m_iconFile;
    int m_iconIndex = 0;
    wxString m_workingDirectory;
    wxString m_arguments;
};

// Entries of the list view, index for index with its items.
using ToolEntryArray = std::vector<ToolEntry>;
