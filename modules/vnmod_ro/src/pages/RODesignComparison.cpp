/*
 * Connects the run comparison page to an ROProject, which holds the stored runs, each a
 * description paired with a design snapshot. On construction the page is filled from those runs.
 * After that, adding, removing or renaming a run goes to the project first and is then announced
 * with a project window notification, so listeners find the project already updated. A run's index
 * here is its zero-based position in the project's list.
 */
#include "RODesignComparison.h"

#include "ROPageSupport.h"

#include <vnmod_ro/ROProject.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/filedlg.h>
#include <wx/grid.h>

#include <cmath>
#include <stdexcept>

using namespace ropages;

wxIMPLEMENT_DYNAMIC_CLASS(RODesignComparison, RunComparisonPage);

RODesignComparison::RODesignComparison(ROProject* project, wxWindow* parent, const wxString& styleSheetFolder, int id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : RunComparisonPage(project, "RO", parent, styleSheetFolder, id, pos, size, style), m_project(project)
{
    // With no stored runs, the column minimum widths are left alone as well.
    if (m_project->GetRunCount() > 0)
        LoadStoredRuns();
}

void RODesignComparison::LoadStoredRuns()
{
    // The runs stored before the page was (re)built: their values come from their own designs.
    for (unsigned i = 0; i < m_project->GetRunCount(); ++i) {
        // Each snapshot is loaded into a temporary project of its own, so the design open in
        // m_project stays as it is and nothing carries over from one run to the next.
        ROProject design(m_project->GetModuleVersion(), m_project->GetModuleMaster(), m_project->GetMasterVersion(), 0,
                         false, m_project->GetLogger());
        design.LoadDesignFromMemory(m_project->GetRunSnapshot(i));
        ShowStoredRun(design, m_project->GetRun(i).first);
    }
    // The widths the stored runs' contents need are the columns' least widths: narrowing a
    // column by hand never cuts a stored figure.
    if (wxGrid* grid = GetGrid())
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            grid->SetColMinimalWidth(c, grid->GetColSize(c));
}

void RODesignComparison::SaveDesign(wxMemoryOutputStream& stream)
{
    m_project->SaveDesignToMemory(stream);
}

bool RODesignComparison::LoadDesign(const wxMemoryOutputStream& stream)
{
    m_project->LoadDesignFromMemory(stream);
    return true;
}

// Rebuilds the two 32-bit flag words from details of the source project, which may be stored as
// long or double, and lets m_project rate them. The order of the keys fixes the order of the
// words.
int RODesignComparison::MessageLevel(Project& source) const
{
    std::vector<uint32_t> words;
    for (const char* key : {"project/msg.flags.1", "project/msg.flags.2"}) {
        const DetailData* d = source.FindDetail(key, -1, -1, -1, -1);
        const double v = d ? (d->IsLong() ? static_cast<double>(d->GetLongValue()) : d->GetDoubleValue()) : 0.0;
        // The mask keeps the low 32 bits, so a stored -1 becomes 0xFFFFFFFF and 2147483648.0 keeps
        // just bit 31. A missing detail or a NaN counts as no flags.
        words.push_back(std::isfinite(v) ? static_cast<uint32_t>(static_cast<unsigned long>(std::llround(v)) & 0xFFFFFFFFul)
                                         : 0u);
    }
    return m_project->MessageLevelOfFlags(words);
}

wxString RODesignComparison::ChooseExportFile(const wxString& title, const wxString& folder, const wxString& file,
                                              const wxString& wildcard)
{
    return ui::ChooseFile(this, title, folder, file, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

void RODesignComparison::KeepRun(const wxString& description, std::unique_ptr<wxMemoryOutputStream> snapshot)
{
    m_project->AddRun(description, std::move(snapshot));
    NotifyChange(events::WindowNotification(this, kProjectWindowId));
}

const wxMemoryOutputStream& RODesignComparison::RunSnapshot(int run) const
{
    // The negative test comes first because the cast would turn -1 into a huge index. The message
    // counts from one, so index 2 is reported as run 3.
    if (run < 0 || static_cast<unsigned>(run) >= m_project->GetRunCount())
        throw std::runtime_error("The project holds no design of run " + std::to_string(run + 1) + ".");
    return m_project->GetRunSnapshot(static_cast<unsigned>(run));
}

void RODesignComparison::ForgetRun(int run)
{
    m_project->RemoveRun(static_cast<unsigned>(run));
    NotifyChange(events::WindowNotification(this, kProjectWindowId));
}

void RODesignComparison::RenameRun(int run, const wxString& description)
{
    // The project keeps the description, so a page built later shows the edited one.
    m_project->GetRun(static_cast<unsigned>(run)).first = description;
    // The description is written straight through the reference from GetRun, so the change is
    // flagged here by hand.
    m_project->SetChanged(true);
    NotifyChange(events::WindowNotification(this, kProjectWindowId));
}

void RODesignComparison::Reverted()
{
    NotifyChange(events::WindowNotification(this, kProjectWindowId));
}
