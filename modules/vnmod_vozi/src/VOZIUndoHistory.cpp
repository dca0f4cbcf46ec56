#include <vnmod_vozi/VOZIUndoHistory.h>

#include <vnmod_vozi/VOZIProject.h>

VOZIUndoHistory::Step VOZIUndoHistory::Take(VOZIProject& project, const std::string& description)
{
    Step step;
    step.description = description;
    step.snapshot = std::make_unique<wxMemoryOutputStream>();
    project.SaveDesignToMemory(*step.snapshot);
    return step;
}

void VOZIUndoHistory::Add(VOZIProject& project, const std::string& description)
{
    m_redo.clear();
    m_undo.push_back(Take(project, description));
    // The oldest after the first goes when the history is full.
    if (m_undo.size() > kMaxSteps)
        m_undo.erase(m_undo.begin() + 1);
}

bool VOZIUndoHistory::Undo(VOZIProject& project)
{
    if (!CanUndo())
        return false;
    if (!project.LoadDesignFromMemory(*m_undo[m_undo.size() - 2].snapshot))
        return false;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    return true;
}

bool VOZIUndoHistory::Redo(VOZIProject& project)
{
    if (!CanRedo())
        return false;
    if (!project.LoadDesignFromMemory(*m_redo.back().snapshot))
        return false;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return true;
}

void VOZIUndoHistory::Clear(VOZIProject& project)
{
    m_redo.clear();
    if (m_undo.empty())
        return;
    Step first = std::move(m_undo.front());
    m_undo.clear();
    m_undo.push_back(std::move(first));
    m_undo.push_back(Take(project, "Cleared undo history"));
}

std::vector<std::string> VOZIUndoHistory::Descriptions() const
{
    std::vector<std::string> rows;
    for (const Step& step : m_undo)
        rows.push_back(step.description);
    return rows;
}

std::vector<std::string> VOZIUndoHistory::RedoDescriptions() const
{
    std::vector<std::string> rows;
    for (const Step& step : m_redo)
        rows.push_back(step.description);
    return rows;
}
