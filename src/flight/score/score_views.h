#pragma once

#include <memory>

#include "engine/core/per_engine.h"
#include "engine/scene/component.h"

namespace qlor {

struct Score;

/// The short result card: grade, stars and a score that counts up.
class ScoreInfo final : public Component {
public:
    /// The score that the card shows.
    static std::shared_ptr<Score>& score() { return PerEngine<Statics>().score; }

private:
    struct Statics {
        std::shared_ptr<Score> score;
    };
};

/// The debriefing sheet.
class ScoreSheet final : public Component {
public:
    /// The score that a sheet shows when it is created. Empty until the flight has been scored.
    static std::shared_ptr<Score>& score() { return PerEngine<Statics>().score; }

private:
    struct Statics {
        std::shared_ptr<Score> score;
    };
};

}  // namespace qlor
