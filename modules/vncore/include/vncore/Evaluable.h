#pragma once
// One double in, one double out, over a formula or a table.

#include <utility>

#include <vncore/InterpolatingTabular.h>
#include <vncore/MathExpression.h>

namespace Evaluable
{

class EvaluableTrait
{
public:
    virtual ~EvaluableTrait() = default;
    virtual double Evaluate(double x) = 0;
};

template <class T> class EvaluableObject : public EvaluableTrait
{
public:
    explicit EvaluableObject(T object) : m_object(std::move(object)) {}
    double Evaluate(double x) override { return m_object.Evaluate(x); }

private:
    T m_object;
};

} // namespace Evaluable
