/*
 * Gives each engine its own tally of costs by layer.
 */
#include "engine/scene/layer_costs.h"

#include "engine/core/per_engine.h"

namespace qlor {

LayerCosts& LayerCosts::Get() { return PerEngine<LayerCosts>(); }

}  // namespace qlor
