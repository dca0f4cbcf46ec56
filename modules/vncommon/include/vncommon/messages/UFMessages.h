#pragma once

#include "vncommon/messages/Message.h"
#include "vncommon/messages/UnitSymbols.h"

#include <cstdint>
#include <vector>

// Message catalogue of the ultrafiltration module type, shared by every library that carries it.

enum UFMessages : int32_t
{
    UFM_DESIGN_BW_FREQUENCY = 0,
    UFM_DESIGN_MC_ACID_FREQUENCY = 1,
    UFM_DESIGN_MC_BASE_FREQUENCY = 2,
    UFM_DESIGN_MC_HYPO_FREQUENCY = 3,
    UFM_ANALYSIS_SOURCE_FLOW = 4,
    UFM_ANALYSIS_TEMPERATURE = 5,
    UFM_ANALYSIS_SDI = 6,
    UFM_ANALYSIS_TSS = 7,
    UFM_ANALYSIS_ORGANICS = 8,
    UFM_ANALYSIS_TURBIDITY = 9,
};

enum UFMessageGroups : int32_t
{
    UFMG_ANALYSIS = 0,
    UFMG_RECORD = 1,
    UFMG_DESIGN = 2,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> UFMessageTable;
extern const std::vector<messages::MessageGroup> UFMessageGroupTable;
extern const std::vector<int32_t> UFMessageOrder;
