// Formula definitions of the catalogue: the formula text, its bounds and constants, and tables.
// Input: line 1 the formula, then whitespace-separated numbers (bounds, flags, constants, x
// values, table points).
#include <vncore/InterpolatingTabular.h>
#include <vncore/MathExpression.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t eol = text.find('\n');
    vncore::ExpressionDefinition d;
    // Without a newline eol is npos, so the whole input becomes the formula and the numbers below
    // take their fallbacks.
    d.formula = text.substr(0, eol);
    std::vector<double> numbers;
    if (eol != std::string::npos)
    {
        std::istringstream in(text.substr(eol + 1));
        std::string word;
        while (in >> word && numbers.size() < 4096)
            numbers.push_back(std::strtod(word.c_str(), nullptr));
    }
    size_t k = 0;
    // Each call uses up one number, so the order of the calls below defines the input format.
    auto next = [&](double fallback) { return k < numbers.size() ? numbers[k++] : fallback; };
    d.xminval = next(0);
    d.xmaxval = next(100);
    d.clampxmin = next(1) != 0;
    d.clampxmax = next(1) != 0;
    for (double& a : d.a)
        a = next(1);
    MathExpression e(d);
    // The copy is evaluated too, so a copy that loses state is also exercised.
    MathExpression copy(e);
    for (double x : std::initializer_list<double>{next(0), next(1), std::nan(""), HUGE_VAL, -HUGE_VAL, 1e308})
    {
        if (!std::isfinite(e.Evaluate(x)) || !std::isfinite(copy.Evaluate(x)))
            std::abort(); // the contract: a finite number or 0
    }
    std::vector<std::pair<double, double>> points;
    // Takes numbers in pairs; an odd last one is left over as the x for table.Evaluate.
    while (k + 1 < numbers.size())
        points.emplace_back(next(0), next(0));
    InterpolatingTabular table(points);
    table.Evaluate(next(0));
    // Seven points give two entries in a1, five in a2 and seven values, so the sizes often do not
    // form a full grid.
    const size_t rows = points.size() / 3;
    std::vector<double> a1, a2, values;
    for (size_t i = 0; i < points.size(); ++i)
    {
        (i < rows ? a1 : a2).push_back(points[i].first);
        values.push_back(points[i].second);
    }
    // An out_of_range counts as a valid refusal; another exception ends the run.
    try
    {
        InterpolatingTabular::FromGrid(a1, a2, values).Evaluate(next(0), next(0));
    }
    catch (const std::out_of_range&)
    {
    }
    return 0;
}
