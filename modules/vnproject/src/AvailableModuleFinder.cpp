/*
 * Holds fixed tables of which module types may stand before and after each other, filled once in
 * the constructor and then only looked up. The two tables are written separately, so a new pairing
 * has to be entered in both.
 */
#include <vnproject/AvailableModuleFinder.h>

AvailableModuleFinder::AvailableModuleFinder()
    // The closed-circuit plant is offered as a component of its own; it is not chained.
    : m_all{"CP", "FOODC", "MB", "RO", "SD", "UF", "VE", "VEC", "BD", "CA", "VOZI"}
{
    const std::vector<std::string> treatments{"RO", "SD", "UF", "VE", "VEC", "BD"};
    for (const char* t : {"CP", "MB", "RO", "SD", "UF", "VE", "VEC", "BD"})
        m_predecessors[t] = treatments;
    m_predecessors["FOODC"] = {"FOODC"};
    m_predecessors["CA"] = {"CA", "BD"};

    const std::vector<std::string> followers{"CP", "MB", "RO", "SD", "UF", "VE", "VEC", "BD"};
    m_successors["CP"] = {};
    m_successors["MB"] = {};
    // The only type with followers in both lists; the others leave the second one empty.
    m_successors["RO"] = {followers, followers};
    for (const char* t : {"SD", "UF", "VE", "VEC"})
        m_successors[t] = {followers, {}};
    // Extends a copy, so that CA is not offered after the other treatments.
    auto bd = followers;
    bd.push_back("CA");
    m_successors["BD"] = {bd, {}};
    m_successors["FOODC"] = {{"FOODC"}, {}};
    m_successors["CA"] = {{"CA", "BD"}, {}};
}

std::vector<std::string> AvailableModuleFinder::GetPossiblePredecessor(const std::string& moduleType) const
{
    auto it = m_predecessors.find(moduleType);
    // A type without an entry, such as VOZI, gets an empty list.
    return it == m_predecessors.end() ? std::vector<std::string>{} : it->second;
}

ModuleOut AvailableModuleFinder::GetPossibleSuccessor(const std::string& moduleType) const
{
    auto it = m_successors.find(moduleType);
    return it == m_successors.end() ? ModuleOut{} : it->second;
}
