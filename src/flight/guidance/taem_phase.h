#pragma once

namespace qlor {

/// The phases of terminal-area energy management, in the order in which they are flown: the straight line to the cone
/// (ACQ), the turn around it by the angle still to go (HDG to HDG90), the roll-out (PREFNL), capture of the centreline,
/// the outer glideslope, the pull-up (FLARE) and the final flare.
enum class TAEM_PHASE { STURN, ACQ, HDG, HDG360, HDG270, HDG180, HDG90, PREFNL, CAPT, OGS, FLARE, FNLFLR, WOW };

constexpr bool IsOnHac(TAEM_PHASE phase) { return phase >= TAEM_PHASE::HDG && phase <= TAEM_PHASE::HDG90; }

}  // namespace qlor
