#include <vncore/MathExpression.h>

#include <cmath>
#include <mutex>
#include <string>

#include <muParser.h>

struct MathExpression::Impl
{
    std::string parameterName;
    std::string formula;
    double lowerBound = 0.0;
    double upperBound = 0.0;
    double x = 0.0;
    double constants[10] = {};
    mu::Parser parser;
    // The parser and x are shared by the copies of one formula.
    std::mutex evaluation;
    bool lowerBoundFlag = true;
    bool upperBoundFlag = true;
    // The formula was accepted by the parser when it was set up; a formula that was not
    // evaluates to 0.
    bool valid = false;

    void SetUp()
    {
        valid = false;
        try
        {
            parser.DefineVar("x", &x);
            for (int i = 0; i < 10; ++i)
                parser.DefineConst("a" + std::to_string(i), constants[i]);
            parser.SetExpr(formula);
            valid = true;
        }
        catch (const mu::ParserError&)
        {
            valid = false;
        }
    }
};

MathExpression::MathExpression(const vncore::ExpressionDefinition& definition)
    : m_impl(std::make_shared<Impl>())
{
    m_impl->parameterName = definition.xparam;
    m_impl->formula = definition.formula;
    m_impl->lowerBound = definition.xminval;
    m_impl->upperBound = definition.xmaxval;
    m_impl->lowerBoundFlag = definition.clampxmin;
    m_impl->upperBoundFlag = definition.clampxmax;
    for (int i = 0; i < 10; ++i)
        m_impl->constants[i] = definition.a[static_cast<std::size_t>(i)];
    m_impl->SetUp();
}

MathExpression::MathExpression(const MathExpression& other) = default;
MathExpression::MathExpression(MathExpression&& other) noexcept = default;
MathExpression& MathExpression::operator=(const MathExpression& other) = default;
MathExpression& MathExpression::operator=(MathExpression&& other) noexcept = default;
MathExpression::~MathExpression() = default;

double MathExpression::Evaluate(double x)
{
    if (!m_impl || !m_impl->valid)
        return 0.0;
    Impl& impl = *m_impl;
    double v = x;
    if (impl.lowerBoundFlag && v < impl.lowerBound)
        v = impl.lowerBound;
    if (impl.upperBoundFlag && v > impl.upperBound)
        v = impl.upperBound;
    std::lock_guard<std::mutex> lock(impl.evaluation);
    impl.x = v;
    try
    {
        const double result = impl.parser.Eval();
        // A value that is not a finite number (a root of a negative number, a division by
        // zero) is as unusable as a formula that does not parse.
        return std::isfinite(result) ? result : 0.0;
    }
    catch (const mu::ParserError&)
    {
        return 0.0;
    }
}

bool MathExpression::IsValid() const { return m_impl && m_impl->valid; }

const std::string& MathExpression::GetParameterName() const
{
    static const std::string empty;
    return m_impl ? m_impl->parameterName : empty;
}

const std::string& MathExpression::GetFormula() const
{
    static const std::string empty;
    return m_impl ? m_impl->formula : empty;
}
