#pragma once
// The chlor-alkali project's rules for the defaults and permissible ranges of its details, the
// regenerant and conditioning values that follow the chosen resin and chemicals, and the default
// regeneration sequence of a project that has none. The project runs them after every
// arrangement allocation (each load and each calculation).
//
// The project holds a CAProjectInitializer; the handle carries one trait, and the trait one
// policy value whose Initialize holds the rules. CAProjectInitializerDefault is the module's
// policy.
#include <memory>
#include <utility>

namespace iex::ca
{

class CAProject;

class CAProjectInitializerDefault
{
public:
    explicit CAProjectInitializerDefault(CAProject* project) : m_project(project) {}

    // The rules, in their order; throws std::runtime_error naming the first setting the master
    // data lack, before any rule changes a detail.
    void Initialize();

private:
    void FollowTheChemicalsInTheSequence();
    void ApplyStepComponentDefaults();
    void CreateDefaultRegSeq();
    void ApplyFeedTemperatureRange();

    CAProject* m_project; // not owned
};

class CAProjectInitializer
{
public:
    class CAProjectInitializerTrait
    {
    public:
        virtual ~CAProjectInitializerTrait() = default;
        // A trait of the same kind, bound to the same project.
        virtual std::unique_ptr<CAProjectInitializerTrait> Clone() const = 0;
        virtual void Initialize() = 0;
    };

    template <typename Policy>
    class CAProjectInitializerImpl : public CAProjectInitializerTrait
    {
    public:
        explicit CAProjectInitializerImpl(Policy policy) : m_policy(std::move(policy)) {}
        std::unique_ptr<CAProjectInitializerTrait> Clone() const override
        {
            return std::make_unique<CAProjectInitializerImpl>(m_policy);
        }
        void Initialize() override { m_policy.Initialize(); }

    private:
        Policy m_policy;
    };

    CAProjectInitializer() = default;
    explicit CAProjectInitializer(std::unique_ptr<CAProjectInitializerTrait> trait) : m_trait(std::move(trait)) {}
    // The module's rules, bound to the project.
    static CAProjectInitializer ForProject(CAProject* project)
    {
        return CAProjectInitializer(
            std::make_unique<CAProjectInitializerImpl<CAProjectInitializerDefault>>(CAProjectInitializerDefault(project)));
    }

    // Runs the trait's rules; a handle without a trait does nothing.
    void Initialize()
    {
        if (m_trait)
            m_trait->Initialize();
    }
    const CAProjectInitializerTrait* GetTrait() const { return m_trait.get(); }

private:
    std::unique_ptr<CAProjectInitializerTrait> m_trait;
};

} // namespace iex::ca
