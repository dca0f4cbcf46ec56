#pragma once
// A formula of one variable "x" with the constants a0..a9, evaluated with muParser; x is
// clamped to the definition's range. Copies share the set-up formula (setting up a parser costs
// far more than evaluating it, and the calculations copy formulas to evaluate them); evaluating
// is serialised, so copies may be evaluated from any thread.

#include <memory>
#include <string>
#include <type_traits>

#include <vncore/ExpressionDefinition.h>

class MathExpression
{
public:
    explicit MathExpression(const vncore::ExpressionDefinition& definition);
    // From any record with the formula fields (the database library's formula records).
    template <vncore::FormulaRecord D>
    requires(!std::is_same_v<std::remove_cvref_t<D>, vncore::ExpressionDefinition>) explicit MathExpression(
        const D& definition)
        : MathExpression(vncore::ToExpressionDefinition(definition))
    {
    }

    MathExpression(const MathExpression& other);
    MathExpression(MathExpression&& other) noexcept;
    MathExpression& operator=(const MathExpression& other);
    MathExpression& operator=(MathExpression&& other) noexcept;
    ~MathExpression();

    // The formula at x (clamped). A formula that cannot be evaluated, or whose value is not
    // a finite number, gives 0.
    double Evaluate(double x);
    // The formula's parser was set up (formula, x and the constants given to it); a copy tells
    // what its source tells, a formula moved away from tells false.
    bool IsValid() const;

    const std::string& GetParameterName() const;
    const std::string& GetFormula() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};
