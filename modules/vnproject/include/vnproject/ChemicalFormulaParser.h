#pragma once
// Splits a chemical formula (CaCO3, H2SO4, Ca(OH)2, CuSO4·5H2O) into its elements and atom
// counts, looking every symbol up in the periodic-system table it was built with.

#include <vndb/DBObjects.h>

#include <memory>
#include <string>
#include <vector>

class ChemicalFormulaParser;

namespace compound_detail
{
// One element of a formula: the periodic-system record plus its atom count.
struct CompoundElement : public Element
{
    int count = 0;

    CompoundElement() = default;
    CompoundElement(const Element& element, int n) : Element(element), count(n) {}
};
} // namespace compound_detail

class ChemicalFormulaParser
{
public:
    using ParsedElement = compound_detail::CompoundElement;

    explicit ChemicalFormulaParser(std::vector<Element> elements);
    virtual ~ChemicalFormulaParser() = default;
    virtual std::unique_ptr<ChemicalFormulaParser> Clone() const;

    // The elements of the formula in the order their symbols appear (repeated symbols stay
    // separate entries). A formula that cannot be read gives an empty list.
    std::vector<ParsedElement> Parse(const std::string& formula) const;

    // Why the formula cannot be read, or an empty text when it can.
    std::string Explain(const std::string& formula) const;

    // All successive matches of the expression in the text, left to right.
    static std::vector<std::string> FindAll(const std::string& text, const std::string& expression);

    const std::vector<Element>& GetElementTable() const { return m_elements; }

private:
    // Fills the list, or returns the reason the formula cannot be read.
    std::string ParseInto(const std::string& formula, std::vector<ParsedElement>& out) const;

    std::vector<Element> m_elements;
};
