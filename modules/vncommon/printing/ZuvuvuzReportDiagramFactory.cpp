/*
 * Defines the factory's constructor and virtual destructor, both defaulted, outside the class.
 */
#include "printing/ZuvuvuzReportDiagram.h"

ZuvuvuzReportDiagramFactory::ZuvuvuzReportDiagramFactory() = default;
ZuvuvuzReportDiagramFactory::~ZuvuvuzReportDiagramFactory() = default;
