/*
 * Builds a calculated design afresh for every test of the fixture, so a test may change, save or
 * damage its project without touching the next one's.
 */
#pragma once
// What the closed-circuit project tests share: a brackish-water design entered and calculated
// over the catalogue.
#include "VoziTestSupport.h"

#include <ModuleTestSupport.h>

#include <vnmod_vozi/VOZIDesignExport.h>
#include <vnmod_vozi/VOZIModule.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectData.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/XmlText.h>
#include <vnproject/groups/ROProjectData.h>

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/translation.h>
#include <wx/xml/xml.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>
namespace vozi_project {

class VoziDesign : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Inputs must be entered before the calculation, since the tests read results such as
        // pass/pressure.feed straight away. If a new project does not load, NewProject throws and
        // the test body does not run.
        project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        vozitest::CalculateAll(*project);
    }
    std::unique_ptr<VOZIProject> project;
};

} // namespace vozi_project
