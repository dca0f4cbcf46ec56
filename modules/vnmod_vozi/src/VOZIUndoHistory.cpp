/*
 * Keeps design snapshots on two stacks: the last undo step is the state last recorded or restored,
 * and the last redo step is the next to come back. Undoing or redoing loads the target snapshot,
 * then moves the steps passed over to the other stack, while adding a step empties the redo stack.
 * Changes recorded without a calculation take no snapshot; their texts wait and join the next
 * calculated step.
 */
#include <vnmod_vozi/VOZIUndoHistory.h>

#include <vnmod_vozi/VOZIProject.h>

#include <algorithm>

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

bool VOZIUndoHistory::Record(VOZIProject& project, const std::string& description, bool calculated)
{
    std::string text = description;
    // The newest text goes in front: "A" without a calculation, then "B" with one, gives the step
    // "B, A".
    if (!m_pending.empty())
        text = description.empty() ? m_pending : description + ", " + m_pending;
    if (!calculated) {
        m_pending = text;
        return false;
    }
    Add(project, text);
    m_pending.clear();
    return true;
}

bool VOZIUndoHistory::Undo(VOZIProject& project)
{
    return CanUndo() && UndoSteps(project, 1);
}

bool VOZIUndoHistory::Redo(VOZIProject& project)
{
    return CanRedo() && RedoSteps(project, 1);
}

bool VOZIUndoHistory::UndoSteps(VOZIProject& project, int steps)
{
    if (m_undo.empty())
        return true;
    // The first step stays in place as the earliest state to return to. With four steps, undoing
    // two loads index 1 and moves indices 3 and 2, leaving 2 on top for redo.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(steps, 0)), m_undo.size() - 1);
    // Read first: a snapshot that cannot be read leaves the history as it was.
    if (!project.LoadDesignFromMemory(*m_undo[m_undo.size() - 1 - n].snapshot))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        m_redo.push_back(std::move(m_undo.back()));
        m_undo.pop_back();
    }
    return true;
}

bool VOZIUndoHistory::RedoSteps(VOZIProject& project, int steps)
{
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(steps, 0)), m_redo.size());
    if (n == 0)
        return true;
    // With three redo steps, redoing two loads index 1; moving them from the back restores their
    // order on the undo stack.
    if (!project.LoadDesignFromMemory(*m_redo[m_redo.size() - n].snapshot))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        m_undo.push_back(std::move(m_redo.back()));
        m_redo.pop_back();
    }
    return true;
}

void VOZIUndoHistory::Truncate(bool keepFirst)
{
    m_redo.clear();
    if (keepFirst && !m_undo.empty())
        m_undo.resize(1);
    else
        m_undo.clear();
}

void VOZIUndoHistory::Clear(VOZIProject& project)
{
    const bool hadSteps = !m_undo.empty();
    Truncate(true);
    // The present design follows the first step as the new last one; an empty history stays empty.
    if (hadSteps)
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
