#include "VOZIDesignComparison.h"

#include <vnmod_vozi/VOZIProject.h>

VOZIDesignComparison::VOZIDesignComparison(VOZIProject* project, wxWindow* notebook, const wxString& styleSheetFolder,
                                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : m_project(project), m_styleSheetFolder(styleSheetFolder)
{
    Create(notebook, id, pos, size, style);
}

VOZIDesignComparison::~VOZIDesignComparison() = default;

void VOZIDesignComparison::UpdateUnits(bool) {}

void VOZIDesignComparison::Localize() {}

void VOZIDesignComparison::AddRun(const wxString&) {}

wxString VOZIDesignComparison::GetLastRunDescription() const { return {}; }

wxString VOZIDesignComparison::GetRevertedRunDescription() const { return {}; }

void VOZIDesignComparison::UpdateRunLabel() {}

void VOZIDesignComparison::RefreshLayout() {}

std::size_t VOZIDesignComparison::GetRunCount() const { return 0; }
