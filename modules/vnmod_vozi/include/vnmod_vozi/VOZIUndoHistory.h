#pragma once
// The undo history of the closed-circuit design: snapshots of the project data with a
// description each, the oldest first; the last one is the state shown. At most 32 are kept and
// the first (the design the page started from) is never dropped.

#include <wx/mstream.h>

#include <memory>
#include <string>
#include <vector>

class VOZIProject;

class VOZIUndoHistory
{
public:
    static constexpr std::size_t kMaxSteps = 32;

    // Takes the project's current state as a new step; the redo steps are dropped.
    void Add(VOZIProject& project, const std::string& description);
    // Returns to the step before the last; false when there is none or it cannot be read.
    bool Undo(VOZIProject& project);
    bool Redo(VOZIProject& project);
    // Keeps the first step and the current one.
    void Clear(VOZIProject& project);
    bool CanUndo() const { return m_undo.size() > 1; }
    bool CanRedo() const { return !m_redo.empty(); }
    std::vector<std::string> Descriptions() const;
    // The steps taken back, the next to redo last.
    std::vector<std::string> RedoDescriptions() const;

private:
    struct Step
    {
        std::string description;
        std::unique_ptr<wxMemoryOutputStream> snapshot;
    };
    static Step Take(VOZIProject& project, const std::string& description);
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
};
