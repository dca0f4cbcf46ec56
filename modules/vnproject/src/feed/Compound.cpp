/*
 * Turns a formula into molar weight and base element share, and a pKa with a concentration into a
 * pH. Setting a formula runs the parser, merges repeated elements and recomputes the weights;
 * setting a pKa refreshes the constants derived from it. The pH calculation combines those
 * constants with the conjugate kind. Assignment copies the derived values as stored, after the
 * setters have run.
 */
#include <vnproject/Compound.h>

#include <algorithm>
#include <cmath>

Compound::Compound(std::unique_ptr<ChemicalFormulaParser> p, int rowId) : id(rowId), parser(std::move(p)) {}

// The parser and formula must be in place before UpdateElements runs; a formula that yields no
// elements ends up empty here.
Compound::Compound(std::unique_ptr<ChemicalFormulaParser> p, int rowId, const std::string& compoundName,
                   const std::string& compoundFormula, double pka, int compoundValency, int oxidation,
                   int conjugateKind, int ionicKind, const std::string& compoundCategory)
    : id(rowId), parser(std::move(p)), name(compoundName), formula(compoundFormula)
{
    UpdateElements();
    valency = compoundValency;
    oxidationNrCommon = oxidation;
    conjugate = conjugateKind;
    SetPKa(pka);
    ionicCharge = ionicKind;
    category = compoundCategory;
}

Compound::Compound(const Compound& other) : Compound()
{
    *this = other;
}

Compound::Compound(Compound&& other) noexcept
    : id(other.id), parser(std::move(other.parser)), name(std::move(other.name)),
      formula(std::move(other.formula)), oxidationNrCommon(other.oxidationNrCommon), valency(other.valency),
      pKa(other.pKa), ka(other.ka), pKb(other.pKb), kb(other.kb), conjugate(other.conjugate),
      ionicCharge(other.ionicCharge), elements(std::move(other.elements)), molarWeight(other.molarWeight),
      baseElementFraction(other.baseElementFraction),
      baseElementOxidationNumbers(std::move(other.baseElementOxidationNumbers)),
      category(std::move(other.category))
{
}

// A source without a parser leaves the target's own in place, and the target keeps its id.
Compound& Compound::operator=(const Compound& other)
{
    if (this == &other)
        return *this;
    if (other.parser)
        parser = other.parser->Clone();
    name = other.name;
    formula = other.formula;
    UpdateElements();
    oxidationNrCommon = other.oxidationNrCommon;
    valency = other.valency;
    SetPKa(other.pKa);
    conjugate = other.conjugate;
    ionicCharge = other.ionicCharge;
    category = other.category;
    // Copied after SetPKa because a cleared source holds zeros here, whereas deriving from pKa 0
    // would give ka 1 and pKb 14.
    ka = other.ka;
    pKb = other.pKb;
    kb = other.kb;
    elements = other.elements;
    molarWeight = other.molarWeight;
    baseElementFraction = other.baseElementFraction;
    baseElementOxidationNumbers = other.baseElementOxidationNumbers;
    return *this;
}

void Compound::SetFormula(const std::string& text)
{
    formula = text;
    UpdateElements();
}

// Relies on pKa + pKb = 14, which holds for water near 25 °C: pKa 4.75 gives pKb 9.25.
void Compound::UpdateDissociationConstants()
{
    ka = std::pow(10.0, -pKa);
    pKb = 14.0 - pKa;
    kb = std::pow(10.0, -pKb);
}

void Compound::SetPKa(double value)
{
    pKa = value;
    UpdateDissociationConstants();
}

void Compound::SetConjugate(int kind)
{
    conjugate = kind;
    UpdateDissociationConstants();
}

Element Compound::GetBaseElement() const
{
    if (elements.empty())
        return Element{};
    return static_cast<const Element&>(elements.front());
}

std::string Compound::GetConjugateAsString() const
{
    switch (conjugate)
    {
    case 0:
        return "Neutral";
    case 1:
        return "Strong acid";
    case 2:
        return "Weak acid";
    case 3:
        return "Strong base";
    case 4:
        return "Weak base";
    default:
        return "UNKNOWN";
    }
}

std::string Compound::GetIonicChargeAsString() const
{
    switch (ionicCharge)
    {
    case 0:
        return "Neutral";
    case 1:
        return "Anion";
    case 2:
        return "Cation";
    default:
        return "UNKNOWN";
    }
}

void Compound::Clear()
{
    name.clear();
    formula.clear();
    oxidationNrCommon = 0;
    valency = 0;
    pKa = ka = pKb = kb = 0.0;
    conjugate = 0;
    ionicCharge = 0;
    elements.clear();
    molarWeight = 0.0;
    baseElementFraction = 0.0;
    baseElementOxidationNumbers.clear();
}

// Takes c in thousandths of a mole per litre: for a strong acid 1 becomes C = 0.001 and pH 3, for
// a strong base pH 11.
double Compound::CalculatePH(double c)
{
    UpdateDissociationConstants();
    // Negated so that NaN gives 7 as well.
    if (!(c > 0.0))
        return 7.0;
    const double C = c / 1000.0;
    switch (conjugate)
    {
    case 0:
        return 7.0;
    case 1:
        return std::max(-std::log10(C), 0.0);
    case 2:
    {
        if (ka >= 1.0)
            return 0.0;
        // Positive root of h² + ka·h − ka·C = 0; ka 1e-5 and C 0.1 give h of about 0.000995, so pH
        // 3.0.
        const double h = 0.5 * std::sqrt(ka * ka + 4.0 * ka * C) - 0.5 * ka;
        return std::max(-std::log10(h), 0.0);
    }
    case 3:
        // The inner bound holds pOH at 0 once C exceeds 1, which caps the pH at 14.
        return std::max(14.0 - std::max(-std::log10(C), 0.0), 0.0);
    case 4:
    {
        const double oh = std::sqrt(0.25 * kb * kb + kb * C) - 0.5 * kb;
        return std::max(14.0 + std::log10(oh), 0.0);
    }
    default:
        return 0.0;
    }
}

void Compound::UpdateElements()
{
    elements.clear();
    if (formula.empty())
    {
        UpdateMolarWeight();
        return;
    }
    if (parser)
    {
        for (const auto& parsed : parser->Parse(formula))
        {
            // A repeat adds to the first occurrence, so CH3COOH becomes C 2, H 4, O 2 and the
            // first symbol stays in front as the base element.
            auto it = std::find_if(elements.begin(), elements.end(),
                                   [&](const CompoundElement& e) { return e.element == parsed.element; });
            if (it != elements.end())
                it->count += parsed.count;
            else
                elements.push_back(parsed);
            UpdateMolarWeight();
        }
    }
    if (elements.empty())
    {
        // Reached without a parser or when parsing gave nothing: the weights drop to zero and the
        // text is discarded, so no formula remains without elements.
        UpdateMolarWeight();
        formula.clear();
    }
}

void Compound::UpdateMolarWeight()
{
    molarWeight = 0.0;
    for (const auto& e : elements)
        molarWeight += e.count * e.atomicmass;
    baseElementFraction = 0.0;
    // A mass percentage: with H at 1.008 and O at 15.999, H2O weighs 18.015 and hydrogen makes up
    // about 11.2.
    if (molarWeight > 0.0 && !elements.empty())
        baseElementFraction = elements.front().count * elements.front().atomicmass * 100.0 / molarWeight;
    baseElementOxidationNumbers = elements.empty() ? std::string() : elements.front().oxidationnumbers;
}
