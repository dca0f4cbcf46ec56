#pragma once

#include <vnproject/DetailData.h>

#include <vector>

// One recorded state of one detail: the detail (not owned) and its complete saved state.
class StackElement
{
public:
    explicit StackElement(DetailData* detail) : m_detail(detail), m_state(*detail) {}
    StackElement(DetailData state, DetailData& detail) : m_detail(&detail), m_state(std::move(state)) {}
    StackElement(const StackElement&) = default;
    StackElement(StackElement&&) = default;
    StackElement& operator=(const StackElement&) = default;
    StackElement& operator=(StackElement&&) = default;
    ~StackElement() = default;

    DetailData* GetDetail() const { return m_detail; }
    const DetailData& GetState() const { return m_state; }

private:
    DetailData* m_detail;
    DetailData m_state;
};

// Undo and redo of single detail changes. The recorded details must outlive the stack.
class UndoRedoDetailStack
{
public:
    void Add(StackElement element) { m_undo.push_back(std::move(element)); }
    void Undo() { Move(m_undo, m_redo); }
    void Redo() { Move(m_redo, m_undo); }
    bool UndoPossible() const { return !m_undo.empty(); }
    bool RedoPossible() const { return !m_redo.empty(); }

private:
    static void Move(std::vector<StackElement>& from, std::vector<StackElement>& to)
    {
        if (from.empty())
            return;
        DetailData* detail = from.back().GetDetail();
        DetailData saved = from.back().GetState();
        // Push first: should that fail, the detail and both stacks stay as they were.
        to.emplace_back(*detail, *detail);
        *detail = std::move(saved);
        from.pop_back();
    }

    std::vector<StackElement> m_undo;
    std::vector<StackElement> m_redo;
};
