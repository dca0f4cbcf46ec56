#pragma once
// What the chlor-alkali project tests share: a new project on the plain catalogue, the project
// saved and loaded again, and a saturated brine entered into it.
#include <vnmod_ca/BrineProperties.h>
#include <vnmod_ca/CADesign.h>
#include <vnmod_ca/CAModule.h>
#include <vnmod_ca/CAProject.h>
#include <vnmod_ca/CAProjectInitializer.h>

#include <ModuleTestSupport.h>

#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/FilterData.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/groups/StepData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

using iex::ca::CAProject;

namespace ca_project
{

inline std::unique_ptr<CAProject> NewProject()
{
    moduletest::OpenPlainDatabases("vnmod_ca_project_tests");
    auto project = std::make_unique<CAProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("CA");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

inline std::unique_ptr<CAProject> Reload(CAProject& p)
{
    if (!p.Save())
        throw std::runtime_error("save failed");
    auto r = std::make_unique<CAProject>(100, 1, 1, p.GetProjectId(), false, LoggerRef());
    r->GetProjectData()->SetModuleType("CA");
    if (!r->Load())
        throw std::runtime_error("reload failed");
    return r;
}

// Saturated membrane-cell brine: 300 g/l NaCl at 60 degC, 4 mg/l Ca and 1 mg/l Mg.
inline void EnterBrine(CAProject& p, double caMgl, double mgMgl, double srMgl = 0.0, double baMgl = 0.0)
{
    const double na = 300000.0 * 22.99 / 58.44, cl = 300000.0 * 35.45 / 58.44;
    const std::pair<const char*, double> ions[] = {
        {"na", na}, {"cl", cl}, {"ca", caMgl}, {"mg", mgMgl}, {"sr", srMgl}, {"ba", baMgl}};
    for (const auto& [ion, mgl] : ions)
    {
        p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        p.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    p.FindLiquidDetail("liquid/temp", 1)->SetValue(60.0);
    p.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(60.0);
    p.FindLiquidDetail("liquid/ph", 1)->SetValue(9.5);
}

// Rows of one table of the master catalogue changed while it lives: the rows `where` selects are
// kept before `set` changes them and put back when it ends, so that the tests run after it in the
// same process see the catalogue's own rows.
class ChangedCatalogueRows
{
public:
    ChangedCatalogueRows(std::string table, std::string where, const std::string& set)
        : m_table(std::move(table)), m_where(std::move(where)), m_kept("kept_" + m_table)
    {
        moduletest::ChangeMasterCatalogue("DROP TABLE IF EXISTS " + m_kept + "; CREATE TABLE " + m_kept +
                                          " AS SELECT * FROM " + m_table + " WHERE " + m_where + "; UPDATE " +
                                          m_table + " SET " + set + " WHERE " + m_where + ";");
    }
    ~ChangedCatalogueRows()
    {
        try
        {
            moduletest::ChangeMasterCatalogue("DELETE FROM " + m_table + " WHERE " + m_where + "; INSERT INTO " +
                                              m_table + " SELECT * FROM " + m_kept + "; DROP TABLE " + m_kept +
                                              ";");
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << "the catalogue's " << m_table << " rows were not put back: " << e.what();
        }
    }
    ChangedCatalogueRows(const ChangedCatalogueRows&) = delete;
    ChangedCatalogueRows& operator=(const ChangedCatalogueRows&) = delete;

private:
    std::string m_table;
    std::string m_where;
    std::string m_kept;
};

// User parameters set while it lives, each put back to what it held before (the empty text for
// one the user had not stored) when it ends.
class ChangedUserParameters
{
public:
    void Set(const std::string& name, const std::string& value)
    {
        std::string before;
        ProjectDatabase::GetUserParameter(name, before, std::string());
        m_before.emplace_back(name, before);
        ProjectDatabase::SetUserParameter(name, value);
    }
    ChangedUserParameters() = default;
    ~ChangedUserParameters()
    {
        for (auto it = m_before.rbegin(); it != m_before.rend(); ++it)
            ProjectDatabase::SetUserParameter(it->first, it->second);
    }
    ChangedUserParameters(const ChangedUserParameters&) = delete;
    ChangedUserParameters& operator=(const ChangedUserParameters&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> m_before;
};

} // namespace ca_project
