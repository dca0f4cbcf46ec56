#pragma once
// The undo history of the closed-circuit design: snapshots of the project data with a
// description each, the oldest first; the last one is the state shown. At most 32 are kept and
// the first (the design the page started from) is never dropped. Changes made while the design
// is not calculated wait as a pending description and label the next snapshot.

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
    // A change of the design: with a calculated design a snapshot labelled with the description
    // and what was pending ("new, older"); otherwise the description joins the pending ones.
    // True when a snapshot was taken.
    bool Record(VOZIProject& project, const std::string& description, bool calculated);
    const std::string& Pending() const { return m_pending; }
    // One step back or forward; false when there is none or it cannot be read.
    bool Undo(VOZIProject& project);
    bool Redo(VOZIProject& project);
    // Goes back as many steps as there are (the first step stays) and loads the design then
    // last, also when no step was taken; false when that snapshot cannot be read, the history
    // then stays as it was. An empty history loads nothing.
    bool UndoSteps(VOZIProject& project, int steps);
    // Goes forward as many steps as there are; nothing is loaded when there are none.
    bool RedoSteps(VOZIProject& project, int steps);
    // Drops every step (keepFirst: all but the first) and the redo steps; what is pending stays.
    void Truncate(bool keepFirst);
    // Keeps the first step and the current one.
    void Clear(VOZIProject& project);
    bool CanUndo() const { return m_undo.size() > 1; }
    bool CanRedo() const { return !m_redo.empty(); }
    bool Empty() const { return m_undo.empty(); }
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
    std::string m_pending;
};
