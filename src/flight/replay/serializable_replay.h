#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gzip.h"
#include "flight/replay/replay_frame.h"
#include "flight/sites/approach_preset.h"

namespace qlor {

/// A recorded flight with the approach that was flown, as JSON: every record is an object that carries its fields
/// under their own names. Every number survives the round trip exactly.
struct SerializableReplay {
    std::string SerializeToJson() const;
    std::string SerializeToGZippedJson(CompressionLevel level) const;

    /// Both throw an Error that says what is damaged, and where.
    static SerializableReplay DeserializeFromJson(std::string_view json);
    static SerializableReplay DeserializeFromGZippedJson(std::string_view bytes);

    bool operator==(const SerializableReplay&) const = default;

    ApproachPresetData approachData;
    ReplayMetadata replayMetadata;
    std::vector<ReplayFrame> replayData;
};

}  // namespace qlor
