/*
 * Stores the values describing a tool exactly as given, without checking them. Several
 * neighbouring parameters are strings, so swapped arguments would compile unnoticed;
 * ToolEntryEditorDialog::GetToolEntry relies on this order.
 */
#include <vnbase/mainwindow/ToolEntry.h>

ToolEntry::ToolEntry(int toolId, const wxString& toolKey, const wxString& toolType, const wxString& fileName,
                     const wxString& title, const wxString& checksum, const wxString& workingDirectory,
                     const wxString& arguments, const wxString& iconFile, int iconIndex)
    : m_toolId(toolId), m_toolKey(toolKey), m_toolType(toolType), m_fileName(fileName), m_title(title),
      m_checksum(checksum), m_iconFile(iconFile), m_iconIndex(iconIndex),
      m_workingDirectory(workingDirectory), m_arguments(arguments)
{
}
