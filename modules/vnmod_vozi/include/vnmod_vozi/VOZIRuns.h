#pragma once
// Design runs kept for comparison while the design page lives: a snapshot of the project data
// (to return to), the values of the compared quantities and a description. Runs are not saved
// with the project. The store holds as many runs as the undo history holds designs.

#include <wx/mstream.h>

#include <memory>
#include <string>
#include <vector>

class VOZIProject;

// A compared quantity: the detail, where it lives, and its heading.
struct VOZIRunAttribute
{
    const char* heading;
    const char* detail;
    int pass = -1;
    int stage = -1;
    int stream = -1;
};

class VOZIRunStore
{
public:
    static constexpr std::size_t kMaxRuns = 32;

    struct Run
    {
        std::string description;
        std::vector<double> values; // internal units, NaN where the value could not be formed
        std::unique_ptr<wxMemoryOutputStream> snapshot;
    };

    static const std::vector<VOZIRunAttribute>& Attributes();

    // Stores the project's current design; false (nothing stored) when the store is full. An
    // empty description becomes "Run n".
    bool Add(VOZIProject& project, const std::string& description);
    void Remove(const std::vector<std::size_t>& rows);
    void Clear() { m_runs.clear(); }
    // Returns the project to the run's design; false when the snapshot cannot be restored.
    bool Revert(VOZIProject& project, std::size_t row) const;
    std::size_t Count() const { return m_runs.size(); }
    const Run& Get(std::size_t row) const { return m_runs.at(row); }
    // The unit of each compared quantity (internal), known once a run is stored.
    const std::vector<std::string>& Units() const { return m_units; }
    void SetDescription(std::size_t row, const std::string& text) { m_runs.at(row).description = text; }

    // Writes the runs as one worksheet in the given unit system; the empty text when it was
    // written, otherwise why not.
    std::string Export(const std::string& file, const std::string& unitSystem,
                       const std::vector<std::string>& headings) const;

private:
    std::vector<Run> m_runs;
    std::vector<std::string> m_units;
};
