#pragma once

#include <optional>
#include <string>

#include <vndb/DBObjects.h>
#include <vndb/Expected.h>

#include <vncommon/report/BedExpansionI.h>
#include <vncore/MathExpression.h>

// Bed expansion from the resin's master-data formula, corrected from 20 degrees
// Celsius to the water temperature by the ratio of water viscosities.
class BedExpansionByFunction : public BedExpansionI
{
public:
    // Takes the catalogue's answer as it is: a formula, or the text of why there is none.
    explicit BedExpansionByFunction(vndb::Expected<DBObjects::MathExpressionFormula> formula);

    double GetExpansion(double linearVelocity, const Temperature& temperature) const override;
    std::string GetCoefficientText() const override;
    bool IsValid() const override;

private:
    vndb::Expected<DBObjects::MathExpressionFormula> m_formula;
    // The formula set up once: the backwash solvers ask for the expansion many times.
    mutable std::optional<MathExpression> m_expression;
};
