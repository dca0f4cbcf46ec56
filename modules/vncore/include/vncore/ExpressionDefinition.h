#pragma once
// Definition of a function of one variable as the master catalogue keeps it: a formula over
// "x" with the constants a0..a9, or a table of points. Field names follow the database
// library's records, so that either can be handed to the evaluators.

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vncore
{

struct ExpressionDefinition
{
    std::string xparam;   // parameter that feeds x (formula only)
    std::string formula;  // formula text over x and a0..a9
    double xminval = 0.0; // lower bound of x
    double xmaxval = 0.0; // upper bound of x
    double x = 0.0;       // not used
    bool clampxmin = true;
    bool clampxmax = true;
    std::array<double, 10> a{};
    std::vector<std::pair<double, double>> tabular; // points of a table
    bool isformula = false;
    std::string parameter; // parameter that feeds x, for both kinds
};

// Any record with the formula fields of a definition.
template <class D>
concept FormulaRecord = requires(const D& d)
{
    {
        d.xparam
        } -> std::convertible_to<std::string>;
    {
        d.formula
        } -> std::convertible_to<std::string>;
    {
        d.xminval
        } -> std::convertible_to<double>;
    {
        d.xmaxval
        } -> std::convertible_to<double>;
    {
        d.clampxmin
        } -> std::convertible_to<bool>;
    {
        d.clampxmax
        } -> std::convertible_to<bool>;
    {
        d.a[0]
        } -> std::convertible_to<double>;
};

// A record that also carries the table points and the kind flag.
template <class D>
concept DefinitionRecord = FormulaRecord<D> && requires(const D& d)
{
    {
        d.isformula
        } -> std::convertible_to<bool>;
    {
        d.parameter
        } -> std::convertible_to<std::string>;
    d.tabular.begin();
};

template <FormulaRecord D> ExpressionDefinition ToExpressionDefinition(const D& d)
{
    ExpressionDefinition r;
    r.xparam = d.xparam;
    r.formula = d.formula;
    r.xminval = d.xminval;
    r.xmaxval = d.xmaxval;
    r.clampxmin = d.clampxmin;
    r.clampxmax = d.clampxmax;
    for (std::size_t i = 0; i < 10; ++i)
        r.a[i] = d.a[i];
    if constexpr (DefinitionRecord<D>)
    {
        for (const auto& p : d.tabular)
            r.tabular.emplace_back(p.first, p.second);
        r.isformula = d.isformula;
        r.parameter = d.parameter;
    }
    else
    {
        r.isformula = true;
        r.parameter = d.xparam;
    }
    return r;
}

} // namespace vncore
