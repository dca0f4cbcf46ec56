#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Chooses the plant-overview graphics of an ion-exchange line (one per step) and the part ids
// that belong to each graphic, from the line's arrangement flags.
class IEXGraphicConfig
{
public:
    struct Options
    {
        bool multistep = false;
        bool degasser = false;
        bool degasserAfterWeak = false;
        bool polisher = false;
        bool cationDouble = false;
        bool cationLayered = false;
        bool cationDown = false;
        bool cationUp = false;
        bool cationLiftBed = false;
        bool cationTwoResins = false;
        bool anionDouble = false;
        bool anionLayered = false;
        bool anionDown = false;
        bool anionUp = false;
        bool anionLiftBed = false;
        bool anionTwoResins = false;
        bool polisherDouble = false;
        bool polisherLayered = false;
        bool polisherDown = false;
        bool polisherUp = false;
        bool polisherLiftBed = false;
        bool polisherTwoResins = false;
    };

    // (detail name, step, filter, compartment) -> value; asked for "compartment/count".
    using CompartmentCallback = std::function<int(const std::string&, int, int, int)>;
    using Entry = std::pair<std::string, std::vector<std::string>>;

    // Throws std::bad_function_call for an empty callback and std::logic_error when the flags
    // of a step select no graphic or more than one.
    IEXGraphicConfig(const Options& options, CompartmentCallback callback);

    std::vector<Entry> GetGraphicConfigTypes() const { return m_entries; }

private:
    void AddCation();
    void AddAnion();
    void AddPolisher();
    void AppendCompartmentIds(size_t entry, int step, bool isDouble, bool twoResins, bool layered,
                              const char* suffix);
    void Append(size_t entry, const std::string& id);

    Options m_options;
    std::vector<Entry> m_entries;
    CompartmentCallback m_callback;
};
