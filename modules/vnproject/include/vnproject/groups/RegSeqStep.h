#pragma once
// The flat record of one step of a project regeneration sequence, exchanged with the sequence
// editor in sequence order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RegSeqStep
{
    // Editor block: owned by the sequence editor, never read by the data tree.
    struct EditorState
    {
        double value0 = 0.0;
        double value1 = 0.0;
        double value2 = 0.0;
        int32_t mode = 1;
        double value3 = 0.0;
        std::vector<std::pair<double, double>> points;
    };
    double editorValue0 = 0.0;
    double editorValue1 = 0.0;
    double editorValue2 = 0.0;
    double editorValue3 = 0.0;
    EditorState editorState;

    // Data part.
    std::string type;
    std::string medium;
    double velocity = 0.0;
    double flow = 0.0;
    double durationHours = 0.0;
    double durationMinutes = 0.0;
    double volume = 0.0;
    double bedVolumes = 0.0;
    double specificFlow = 0.0;
    int32_t lastInput = 0;
    bool removeable = false;
    bool editorFlag = false;
    std::string direction;
    bool velocityInputAllowed = false;
    bool timeInputAllowed = false;
    bool active = false;
};
