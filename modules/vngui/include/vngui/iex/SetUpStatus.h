#pragma once
// What a project's data were set up for (its high status), as a page that lowers the project
// status to its own level must leave it: opening a page or an entry on it sets the status back,
// but the regeneration sequence an engineer entered is set up again only where a switch changes
// the shape of the regeneration (Lower), not because a value was entered or a page was passed
// on the way.
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

class SetUpStatus
{
public:
    // The set-up status as the project has it when the page is made (before the page sets the
    // status back).
    explicit SetUpStatus(Project* project) : m_project(project), m_setUp(project ? project->GetHighStatus() : 0) {}

    // After the page framework set the status back: the set-up status as it was, where higher.
    void Keep() const
    {
        DetailData* high = m_project ? m_project->FindDetail("project/status.high") : nullptr;
        if (high && high->GetLongValue() < m_setUp)
            high->SetValue(m_setUp);
    }

    // The status and set-up status both to `status`: the data are set up again from there.
    void Lower(long status)
    {
        if (m_project)
            m_project->ResetStatus(status);
        m_setUp = status;
    }

private:
    Project* m_project;
    long m_setUp;
};
