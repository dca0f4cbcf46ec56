#pragma once
// One chemical compound of a feed composition: the user-compound columns together with the
// values derived from them (dissociation constants, elements of the formula, molar weight and
// the base element, which is the first element of the formula).

#include <vnproject/ChemicalFormulaParser.h>

#include <memory>
#include <string>
#include <vector>

class Compound
{
public:
    using CompoundElement = compound_detail::CompoundElement;

    Compound(std::unique_ptr<ChemicalFormulaParser> parser, int id);
    Compound(std::unique_ptr<ChemicalFormulaParser> parser, int id, const std::string& name,
             const std::string& formula, double pKa, int valency, int oxidationNrCommon, int conjugate,
             int ionicCharge, const std::string& category);
    // A copy carries no row id (0): it is not the stored compound.
    Compound(const Compound& other);
    // Assignment keeps the target's row id.
    Compound& operator=(const Compound& other);
    Compound(Compound&& other) noexcept;
    Compound& operator=(Compound&&) = delete;
    virtual ~Compound() = default;

    void SetFormula(const std::string& formula);
    void SetPKa(double pKa);
    void SetConjugate(int conjugate);

    std::vector<CompoundElement> GetElements() const { return elements; }
    Element GetBaseElement() const;
    bool HasName() const { return !name.empty(); }
    std::string GetConjugateAsString() const;
    std::string GetIonicChargeAsString() const;
    void Clear();
    // pH of a solution of the compound alone; c is read as thousandths of a mol per litre.
    double CalculatePH(double c);
    void UpdateElements();
    void UpdateMolarWeight();

    const ChemicalFormulaParser* GetParser() const { return parser.get(); }

    int id = 0;
    std::unique_ptr<ChemicalFormulaParser> parser;
    std::string name;
    std::string formula;
    int oxidationNrCommon = 0;
    int valency = 1;
    double pKa = 0.0;
    double ka = 0.0;
    double pKb = 0.0;
    double kb = 0.0;
    int conjugate = 0;
    int ionicCharge = 0;
    std::vector<CompoundElement> elements;
    double molarWeight = 0.0;
    double baseElementFraction = 0.0;
    std::string baseElementOxidationNumbers;
    std::string category;

private:
    Compound() = default;
    void UpdateDissociationConstants();
};
