#pragma once

#include <vnproject/DetailData.h>

#include <utility>

class Project;

// Varies one input detail of a project, re-running its design calculation, until a result
// detail reaches the value stored in it: a bracket search for two start values, then a
// regula-falsi iteration (Anderson-Bjoerck variant).
class WhatIf
{
public:
    explicit WhatIf(Project* project) : m_project(project) {}

    // The wanted value is in `result` on entry. Returns the last residual (0 when no start values
    // were found, with ok false); the varied detail holds the solution.
    double Calculate(DetailData* varied, DetailData* result, double tolerance, int maxIterations, bool& ok);

private:
    std::pair<DetailData, DetailData> FindStartValues(DetailData* varied, int maxIterations, bool& ok);
    double Residual();
    double RunAt(double x);

    DetailData m_target;
    DetailData* m_result = nullptr;
    DetailData* m_varied = nullptr;
    Project* m_project;
    double m_stepTolerance = 0.00001;
};
