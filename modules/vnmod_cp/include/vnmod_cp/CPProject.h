#pragma once
// The project of the condensate-polishing module (module type "CP"): the mixed bed of the
// mixed-bed module, designed for the returned condensate, with an optional primary strong-acid
// cation filter ahead of it that takes the conditioning agent (ammonia or an amine) off the water.
#include <vnmod_cp/CPPrimaryCation.h>
#include <vnmod_mb/MBProject.h>

#include <string>
#include <vector>

namespace iex::cp
{

class __attribute__((visibility("default"))) CPProject : public iex::mb::MBProject
{
public:
    CPProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              const LoggerRef& logger);
    ~CPProject() override = default;

    // The mixed bed, then the primary cation filter on the same condensate.
    void CalculateDesign() override;

    bool UsesPrimaryCation() const { return GetBool("arrangement/use.primary.cation"); }
    const CPPrimaryCationResult& GetPrimaryResult() const { return m_primary; }
    // Hints of the polisher's own inputs (the mixed bed's stay with its design).
    const std::vector<std::string>& GetPolisherMessages() const { return m_messages; }

    // Exchangeable cations of the condensate as the design treats it (meq/l, ammonia included).
    double CationLoad() const;

private:
    void CalculatePrimary();
    void SavePrimary();

    CPPrimaryCationResult m_primary;
    std::vector<std::string> m_messages;
};

} // namespace iex::cp
