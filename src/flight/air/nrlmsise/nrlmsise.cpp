/*
 * Computes the densities of the atmosphere's gases and the temperature at one place, time and
 * altitude. A Column first shapes the thermosphere's temperature profile and finds the nitrogen at
 * its boundary, on which the other results lean. From 72.5 km up it works out each gas separately;
 * lower down it carries the nitrogen through two spline layers and derives helium, oxygen and
 * argon from it. The entry points then sum the mass and convert units, and ghp7() searches for the
 * altitude of a given pressure by running the model repeatedly.
 */
#include "flight/air/nrlmsise/nrlmsise.h"

#include <algorithm>

#include "engine/core/log.h"
#include "flight/air/nrlmsise/profiles.h"
#include "flight/air/nrlmsise/variation.h"

namespace qlor::AtmosphereNRLMSISE {
namespace {

using Densities = std::array<double, kDensityCount>;

constexpr double kThermosphereBase = 72.5;  // km
constexpr double kFullyMixedBelow = 62.5;
constexpr double kMiddleBase = 32.5;
// From this altitude (km) up, the temperature nodes from 110 km down to the base keep their mean
// values instead of varying with place and time.
constexpr double kFixedNodesAbove = 300;
constexpr double kAtomicMassUnit = 1.66e-24;  // g

// The two rows index different tables and need not agree: oxygen has 4 and 3, because row 3 of
// `pd` describes the boundary temperature rather than a gas.
struct Species {
    Density slot;
    int pdRow;
    int pdmRow;
    double mass;
    double diffusion;   // the thermal diffusion factor
    double mixedBelow;  // km; above this, mixing no longer tells
};

constexpr Species kNitrogen{kN2, 2, 2, 28, 0, 160};
constexpr Species kHelium{kHe, 0, 0, 4, -0.38, 200};
constexpr Species kAtomicOxygen{kO, 1, 1, 16, 0, 300};
constexpr Species kOxygen{kO2, 4, 3, 32, 0, 250};
constexpr Species kArgon{kAr, 5, 4, 40, 0.17, 240};
constexpr Species kHydrogen{kH, 6, 5, 1, -0.38, 320};
constexpr Species kAtomicNitrogen{kN, 7, 6, 14, 0, 450};
constexpr Species kHotOxygen{kAnomalousO, 8, 7, 16, 0, 0};
// Hot oxygen is left out, so the loops over this list exclude it from the particle count, and from
// the mass unless it is asked for.
constexpr Species kOrdinarySpecies[] = {kHelium, kAtomicOxygen, kNitrogen, kOxygen, kArgon, kHydrogen, kAtomicNitrogen};

/// The density across the turbopause: `mixed` well below it and `diffusive` well above.
double NetDensity(double diffusive, double mixed, double transition, double meanMass, double mass) {
    // Negated so that NaN is reported as well. If one density is zero the other is returned, and
    // if both are zero the result is 1.
    if (!(diffusive > 0 && mixed > 0)) {
        LogError("dnet log error {0} {1} {2}", mixed, diffusive, mass);
        if (mixed == 0) return diffusive == 0 ? 1 : diffusive;
        if (diffusive == 0) return mixed;
    }
    // The result equals (diffusive^s + mixed^s)^(1/s), with s the sharpness. For a gas lighter
    // than the mean s is positive and the larger density wins; for a heavier one it is negative
    // and the smaller wins. Two equal densities give 1.41 times their value at s = 2 and 0.71
    // times at s = -2. `mass` must differ from `meanMass`.
    const double sharpness = transition / (meanMass - mass);
    const double mixing = sharpness * std::log(mixed / diffusive);
    // Beyond this the weaker term adds less than one part in 20,000 to the sum, and the early
    // return keeps the exponential from overflowing.
    if (std::abs(mixing) > 10) return mixing > 0 ? mixed : diffusive;
    return diffusive * std::pow(1 + std::exp(mixing), 1 / sharpness);
}

/// The state of the whole column of air at one place and time. Densities are per cm³.
class Column {
public:
    Column(const nrlmsise_input& input, const nrlmsise_flags& flags);

    nrlmsise_output Evaluate() { return mInput.alt >= kThermosphereBase ? Thermosphere() : LowerAtmosphere(); }

private:
    ThermosphereProfile ShapeThermosphere();
    nrlmsise_output Thermosphere();
    nrlmsise_output LowerAtmosphere();
    SplineLayer MiddleLayer(double& baseGradient) const;
    SplineLayer LowestLayer(double topTemperature, double topGradient) const;

    double BoundaryDensity(const Species& species);
    double Settled(const Species& species, double boundaryDensity) const;
    double Stirred(const Species& species, double boundaryDensity, double mixedBoundaryDensity) const;
    double MinorDensity(const Species& species);
    double GroundCorrection(const Species& species, double mixedBoundaryDensity) const;
    double ChemistryCorrection(const Species& species) const;
    double HotOxygenDensity();
    double Step(double logRatio, double altitude, double scale, double otherScale) const;
    double Step(double logRatio, double altitude, double scale) const { return Step(logRatio, altitude, scale, scale); }

    double On(Switch which) const { return mVariation.sw[which]; }
    // Here a switch only turns the variation on or off; its size is not used as a weight. A
    // variation of 0.1 raises the temperature by 11%, since it is taken from the divisor.
    double NodeTemperature(double mean, const Coefficients& p, double on) const {
        return mean * p[0] / (1 - (on == 0 ? 0 : mVariation.glob7s(p)));
    }
    /// The gradient at a node grows with the square of its `warming` over its mean temperature.
    double NodeGradient(double mean, const Coefficients& p, double on, double warming) const {
        return mean * p[0] * (1 + (on == 0 ? 0 : mVariation.glob7s(p))) * warming * warming;
    }
    // With the switch off no gas is treated as mixed at any altitude, and each simply settles by
    // its own weight.
    bool Mixes(const Species& species) const {
        return On(kDeparturesFromDiffusion) != 0 && mAltitude <= species.mixedBelow;
    }
    double MeanMass() const { return mTables.pdm[kNitrogen.pdmRow][4]; }
    // Equals 1 at a mean solar flux of 150, so the corrections that use it are tabulated for that
    // level.
    double SolarFactor() const { return 1 + On(kSolarFlux) * mTables.pdl[0][23] * (mInput.f107A - 150); }

    const nrlmsise_input& mInput;
    const Parameters& mTables = Parameters::Get();
    Variation mVariation;
    Gravity mGravity;
    double mAltitude;  // where the thermosphere is evaluated
    // The declaration order matters. ShapeThermosphere() runs while `mProfile` is initialised; it
    // reads the members above and assigns this one and the next two. Were these declared after
    // `mProfile`, their own initialisers would run later and wipe what it stored.
    ThermosphereProfile::Shape mShape{};
    double mBaseTemperature = 0;
    double mBaseGradient = 0;
    ThermosphereProfile mProfile;
    double mNitrogen;       // at the boundary
    double mMixedNitrogen;  // what it would be there if the air were fully mixed
};

Column::Column(const nrlmsise_input& input, const nrlmsise_flags& flags)
    : mInput(input),
      mVariation(input, flags),
      mGravity(On(kTimeIndependent) == 0 ? 45 : input.g_lat),
      mAltitude(std::max(input.alt, kThermosphereBase)),
      mProfile(ShapeThermosphere()),
      mNitrogen(BoundaryDensity(kNitrogen)) {
    // The sine of the latitude gives the hemispheres opposite signs and leaves the turbopause
    // unshifted at the equator.
    const double season = std::sin(kRadiansPerDegree * input.g_lat) * mVariation.Annual(mTables.pt, 13);
    const double turbopause = mTables.pdm[kNitrogen.pdmRow][2] * mTables.pdl[1][24] *
                              (1 + On(kAsymmetricalAnnual) * mTables.pdl[0][24] * season);
    // Chosen so that the mixed and the diffusive curves cross at the turbopause. Using the
    // difference in mass leaves only the ratio between the two curves, and -1 cancels the
    // temperature factor, which they share.
    mMixedNitrogen = mNitrogen * mProfile.DensityRatio(turbopause, kNitrogen.mass - MeanMass(), -1);
}

ThermosphereProfile Column::ShapeThermosphere() {
    const auto& [pt, ps, pd, ptl, pma, ptm, pavgm, pdm, pdl] = mTables;
    // When the variation cannot matter at this altitude it is not computed, and the mean value
    // stands.
    const auto vary = [this](const Coefficients& p, Switch which, bool matters) {
        return p[0] * (1 + (matters ? On(which) * mVariation.globe7(p) : 0));
    };
    const double join = pdl[1][15];
    // At or below the join this remains the mean, so the exospheric temperature in the output does
    // not follow the input's date, place or activity there.
    const double exosphere = ptm[0] * vary(pt, kExosphericTemperature, mAltitude > join);
    const double gradient = ptm[3] * vary(ps, kTemperatureGradient, mAltitude > kThermosphereBase);
    const double boundary = ptm[1] * vary(pd[3], kLowerBoundaryTemperature, true);
    // Dividing the gradient at the boundary by the temperature still to be gained gives the rate
    // at which the profile approaches the exospheric temperature. The two temperatures must
    // differ.
    mShape = {ptm[5], boundary, exosphere, gradient / (exosphere - boundary)};

    const double nodes = mAltitude < kFixedNodesAbove ? On(kThermosphereNodes) : 0;
    const double base = nodes * On(kMiddleNodes);
    mBaseTemperature = NodeTemperature(ptm[4], ptl[3], base);
    // Needs the base temperature from the line above. With the variation off, the ratio is 1 and
    // the gradient keeps its mean.
    mBaseGradient = NodeGradient(ptm[8], pma[8], base, mBaseTemperature / (ptm[4] * ptl[3][0]));
    return {mGravity,
            mShape,
            {{{join, 0},
              {110, NodeTemperature(ptm[6], ptl[0], nodes)},
              {100, NodeTemperature(ptm[2], ptl[1], nodes)},
              {90, NodeTemperature(ptm[7], ptl[2], nodes)},
              {kThermosphereBase, mBaseTemperature}}},
            mBaseGradient};
}

// Works at `mAltitude`, which is held at 72.5 km or more. When LowerAtmosphere() calls this, it
// therefore gets the air at the thermosphere's base, not at the requested altitude.
nrlmsise_output Column::Thermosphere() {
    nrlmsise_output output{.t = {mShape.exosphericTemperature, mProfile.Temperature(mAltitude)}};
    // Nitrogen needs no correction toward a known share, because the shares of the other gases are
    // measured against it.
    output.d[kN2] = Mixes(kNitrogen) ? Stirred(kNitrogen, mNitrogen, mMixedNitrogen) : Settled(kNitrogen, mNitrogen);
    for (const Species& species : kOrdinarySpecies) {
        if (species.slot != kN2) output.d[species.slot] = MinorDensity(species);
    }
    output.d[kAnomalousO] = HotOxygenDensity();
    return output;
}

/// Below the thermosphere the air is mixed, so the other gases are fixed shares of the nitrogen. Over the top 10 km
/// each is drawn toward what the thermosphere has at its base.
nrlmsise_output Column::LowerAtmosphere() {
    const double altitude = mInput.alt;
    // Zero up to 62.5 km, 0.5 at 67.5 km, and close to 1 just under 72.5 km, so the densities join
    // those of the thermosphere without a jump.
    const double pull = std::max(0.0, (altitude - kFullyMixedBelow) / (kThermosphereBase - kFullyMixedBelow));
    const Densities above = pull > 0 ? Thermosphere().d : Densities{};
    // The lower nodes were fitted with the magnetic response of the thermosphere's last species.
    for (const Species& species : {kAtomicNitrogen, kHotOxygen})
        mVariation.WeighMagneticActivity(mTables.pd[species.pdRow]);

    double gradient = 0;
    const SplineLayer middle = MiddleLayer(gradient);
    // The downward path starts from fully mixed nitrogen; its difference from the actual value at
    // the base comes back through `drawnToward`.
    const double mixedAtBase = mMixedNitrogen * mProfile.DensityRatio(kThermosphereBase, MeanMass(), 0);
    // For a lower altitude the middle layer is followed to its bottom, and the lowest layer then
    // continues from there. At 10 km the density is the ratio from 72.5 to 32.5 km times the ratio
    // from 32.5 to 10 km.
    double nitrogen = mixedAtBase * middle.DensityRatio(std::max(altitude, kMiddleBase), MeanMass());
    double temperature = middle.Temperature(std::max(altitude, kMiddleBase));
    if (altitude < kMiddleBase) {
        // Must follow the middle layer, whose temperature and gradient at 32.5 km are handed on
        // here so that the two curves join smoothly.
        const SplineLayer lowest = LowestLayer(temperature, gradient);
        nitrogen *= lowest.DensityRatio(altitude, MeanMass());
        temperature = lowest.Temperature(altitude);
    }

    // A ratio of 1.2 at a pull of 0.5 gives 1.1. Without a pull the densities above are all zero
    // and the ratios passed in may be NaN, so they must not be used.
    const auto drawnToward = [pull](double ratio) { return pull > 0 ? 1 + (ratio - 1) * pull : 1; };
    nrlmsise_output output{.t = {mShape.exosphericTemperature, temperature}};
    output.d[kN2] = nitrogen * drawnToward(above[kN2] / mixedAtBase);
    // The remaining gases are not set here: below 72.5 km the model gives no atomic oxygen,
    // hydrogen, atomic nitrogen or hot oxygen.
    for (const Species& species : {kHelium, kOxygen, kArgon}) {
        const double share = mTables.pdm[species.pdmRow][1];
        output.d[species.slot] = output.d[kN2] * share * drawnToward(above[species.slot] / (above[kN2] * share));
    }
    return output;
}

SplineLayer Column::MiddleLayer(double& baseGradient) const {
    const auto& pma = mTables.pma;
    const auto& mean = mTables.pavgm;
    // The node at 32.5 km belongs to both spline layers, so it varies only if both switches are
    // on.
    const double base = On(kMiddleNodes) * On(kLowerNodes);
    const SplineLayer::Node nodes[] = {{kThermosphereBase, mBaseTemperature},
                                       {55, NodeTemperature(mean[0], pma[0], On(kMiddleNodes))},
                                       {45, NodeTemperature(mean[1], pma[1], On(kMiddleNodes))},
                                       {kMiddleBase, NodeTemperature(mean[2], pma[2], base)}};
    // Returned through the parameter because LowestLayer() must start with this same gradient.
    baseGradient = NodeGradient(mean[8], pma[9], base, nodes[3].temperature / (mean[2] * pma[2][0]));
    return {mGravity, nodes, mBaseGradient, baseGradient};
}

SplineLayer Column::LowestLayer(double topTemperature, double topGradient) const {
    const auto& pma = mTables.pma;
    const auto& mean = mTables.pavgm;
    const auto node = [&](int row) { return NodeTemperature(mean[row], pma[row], On(kLowerNodes)); };
    const SplineLayer::Node nodes[] = {
        {kMiddleBase, topTemperature}, {20, node(3)}, {15, node(4)}, {10, node(5)}, {0, node(6)}};
    return {mGravity, nodes, topGradient,
            NodeGradient(mean[7], pma[7], On(kLowerNodes), nodes[4].temperature / (mean[6] * pma[6][0]))};
}

double Column::BoundaryDensity(const Species& species) {
    const Coefficients& p = mTables.pd[species.pdRow];
    // The exponential keeps the density positive whatever the variation: 0.1 multiplies the mean
    // by 1.105, and a switch at 0 leaves it unchanged.
    return mTables.pdm[species.pdmRow][0] * p[0] * std::exp(On(kLowerBoundaryDensity) * mVariation.globe7(p));
}

/// In diffusive equilibrium: every gas thins by its own weight.
double Column::Settled(const Species& species, double boundaryDensity) const {
    return boundaryDensity * mProfile.DensityRatio(mAltitude, species.mass, species.diffusion);
}

/// Between that and a mixture in which every gas thins by the mean weight.
double Column::Stirred(const Species& species, double boundaryDensity, double mixedBoundaryDensity) const {
    const double mixed = mixedBoundaryDensity * mProfile.DensityRatio(mAltitude, MeanMass(), 0);
    // The transition is taken from nitrogen's row whichever gas is being computed.
    const double transition = mTables.pdm[kNitrogen.pdmRow][3] * mTables.pdl[1][5];
    return NetDensity(Settled(species, boundaryDensity), mixed, transition, MeanMass(), species.mass);
}

double Column::MinorDensity(const Species& species) {
    const double boundary = BoundaryDensity(species);
    if (!Mixes(species)) {
        // Oxygen keeps its chemical correction above its mixing limit, unlike the other gases,
        // which are purely diffusive from there on.
        const bool splitBySunlight = species.slot == kO2 && On(kDeparturesFromDiffusion) != 0;
        return Settled(species, boundary) * (splitBySunlight ? ChemistryCorrection(species) : 1);
    }

    const double turbopause = mTables.pdm[species.pdmRow][2];
    // The same crossing at the turbopause as for nitrogen in the constructor, now with the gas's
    // own thermal diffusion kept in.
    const double mixedBoundary =
        boundary * mProfile.DensityRatio(turbopause, species.mass - MeanMass(), species.diffusion - 1);
    return Stirred(species, boundary, mixedBoundary) * GroundCorrection(species, mixedBoundary) *
           ChemistryCorrection(species);
}

/// Brings the gas, lower down, to its known share of the air.
double Column::GroundCorrection(const Species& species, double mixedBoundaryDensity) const {
    const auto& own = mTables.pdm[species.pdmRow];
    const auto& [first, second] = mTables.pdl;
    const auto toShare = [&](double factor, double altitude, double scale) {
        // The wanted density over the present one. If the share calls for twice the mixed density,
        // the factor is 2 far below the step and fades to 1 above it. The absolute value keeps a
        // negative table entry from reaching the logarithm.
        const double ratio = mMixedNitrogen * own[1] * std::abs(factor) / mixedBoundaryDensity;
        return Step(std::log(ratio), own[4] * altitude, own[5] * scale);
    };
    switch (species.slot) {
        case kHe: return toShare(1, second[0], second[1]);
        case kO2: return toShare(1, second[6], second[7]);
        case kAr: return toShare(1, second[8], second[9]);
        case kH: return toShare(second[17], second[10], second[11]);
        case kN: return toShare(first[2], first[0], first[1]);
        // Atomic oxygen is the gas that arrives here. Its logarithm comes from the tables and the
        // solar flux instead of from a share of the nitrogen.
        default:
            return Step(own[1] * second[16] * SolarFactor(), own[4] * second[2], own[5] * second[3],
                        own[5] * second[4]);
    }
}

double Column::ChemistryCorrection(const Species& species) const {
    const auto& own = mTables.pdm[species.pdmRow];
    const auto& [first, second] = mTables.pdl;
    switch (species.slot) {
        case kO: return Step(own[3] * second[14], own[6] * second[12], own[7] * second[13]);
        case kH: return Step(own[3] * second[20], own[6] * second[18], own[7] * second[19]);
        case kN: return Step(own[3] * first[5], own[6] * first[3], own[7] * first[4]);
        case kO2:
            return Step(own[3] * second[23] * SolarFactor(), own[6] * second[21], own[7] * second[22],
                        own[7] * first[22]);
        // Helium and argon take part in no chemistry, so they stay as they are.
        default: return 1;
    }
}

/// Hot oxygen has a temperature of its own, and forms a layer that peaks in the exosphere.
double Column::HotOxygenDensity() {
    const auto& own = mTables.pdm[kHotOxygen.pdmRow];
    const double temperature = own[9] * mTables.pdl[0][6];
    const double peak = own[4];
    const double width = own[5];
    // This choice puts the maximum at `peak`: there the rise from the exponential term in the
    // return statement has a slope of one over the scale height, which cancels the isothermal
    // decline. Well below the peak that term cuts the density off steeply, and far above it
    // becomes constant.
    const double falloff = width / mGravity.ScaleHeight(peak, kHotOxygen.mass, temperature);
    return BoundaryDensity(kHotOxygen) * mProfile.Isothermal(temperature).DensityRatio(mAltitude, kHotOxygen.mass, 0) *
           std::exp(-falloff * (std::exp(-(mAltitude - peak) / width) - 1));
}

/// A factor that passes smoothly from exp(`logRatio`) to 1 around `altitude`.
double Column::Step(double logRatio, double altitude, double scale, double otherScale) const {
    const double height = mAltitude - altitude;
    // For a ratio of 4 the factor is 4 far below, 2 at `altitude` itself and 1 far above. The two
    // scales let the lower and upper parts of the transition differ in steepness.
    return std::exp(logRatio / (1 + 0.5 * (std::exp(height / scale) + std::exp(height / otherScale))));
}

nrlmsise_output Evaluate(const nrlmsise_input& input, const nrlmsise_flags& flags, bool weighHotOxygen) {
    nrlmsise_output output = Column(input, flags).Evaluate();
    Densities& d = output.d;
    // Assigned before the loop adds to it. The sum counts atomic mass units per cm³, and becomes
    // grams after the loop.
    if (weighHotOxygen) d[kMass] = kHotOxygen.mass * d[kAnomalousO];
    for (const Species& species : kOrdinarySpecies) d[kMass] += species.mass * d[species.slot];
    d[kMass] *= kAtomicMassUnit;
    if (flags.switches[kMetricUnits] == 1) {
        // The mass is scaled here along with the particle counts, which makes it g/m³, and the
        // next line makes it kg/m³: 0.001225 g/cm³ ends as 1.225.
        for (double& density : d) density *= 1e6;
        d[kMass] /= 1000;
    }
    return output;
}

/// A first guess at the altitude of a pressure level, from its common logarithm.
double GuessAltitude(double level, const nrlmsise_input& input) {
    if (level < -5) return 22 * (level + 4) * (level + 4) + 110;
    // For 1 millibar the level is 0, so the mean is 17.8 * 2.72, or about 48 km. At the equator
    // that is the whole guess, since the seasonal part is multiplied by the latitude.
    const double mean = level > 2.5     ? 18.06 * (3 - level)
                        : level > 0.075 ? 14.98 * (3.08 - level)
                        : level > -1    ? 17.8 * (2.72 - level)
                        : level > -2    ? 14.28 * (3.64 - level)
                        : level > -4    ? 12.72 * (4.32 - level)
                                        : 25.3 * (0.11 - level);
    const double swing = level > -0.23   ? (2.79 - level) / 3.02
                         : level > -1.11 ? 1
                         : level > -3    ? (level + 2.93) / 1.82
                                         : 0;
    const double north = input.g_lat / 90;
    const double season = input.doy < 182 ? (1 - input.doy) / 91.25 : input.doy / 91.25 - 3;
    return mean + swing * north * (0.31 - 4.87 * season - 1.64 * north);
}

}  // namespace

nrlmsise_output gtd7(const nrlmsise_input& input, const nrlmsise_flags& flags) { return Evaluate(input, flags, false); }

nrlmsise_output gtd7d(const nrlmsise_input& input, const nrlmsise_flags& flags) { return Evaluate(input, flags, true); }

// Leaves the altitude it finds in `input.alt`, overwriting the caller's value. `pressure` is in
// millibars and must be above zero, because its logarithm is taken.
nrlmsise_output ghp7(nrlmsise_input& input, const nrlmsise_flags& flags, double pressure) {
    constexpr double kBoltzmann = 1.3806e-19;  // millibar cm³/K
    // In common logarithms, so the pressure is met to about 0.1%.
    constexpr double kTolerance = 0.00043;
    constexpr int kMaxEvaluations = 12;
    const bool metric = flags.switches[kMetricUnits] == 1;
    const Gravity gravity(flags.switches[kTimeIndependent] == 1 ? input.g_lat : 45);
    const double level = std::log10(pressure);

    input.alt = GuessAltitude(level, input);
    for (int evaluation = 1;; ++evaluation) {
        const nrlmsise_output output = gtd7(input, flags);
        double particles = 0;
        for (const Species& species : kOrdinarySpecies) particles += output.d[species.slot];
        // Pressure is particles times Boltzmann's constant times temperature, with metric counts
        // first brought back to cm³. A positive miss means that the wanted pressure is higher and
        // lies further down.
        const double miss = level - std::log10(kBoltzmann * particles * output.t[1] * (metric ? 1e-6 : 1));
        if (std::abs(miss) < kTolerance) return output;
        // Giving up before the altitude is moved again keeps `input.alt` consistent with the
        // returned output.
        if (evaluation == kMaxEvaluations) {
            LogError("ERROR: ghp7 not converging for press {0}, diff {1}", pressure, miss);
            return output;
        }
        const double meanMass = output.d[kMass] / particles / kAtomicMassUnit * (metric ? 1e3 : 1);
        // The factor 2.302 turns a common logarithm into a natural one: a miss of 0.1 at a scale
        // height of 7 km moves down by 1.6 km. From the sixth evaluation on the steps are less
        // than half as long, which damps a search that keeps overshooting.
        input.alt -= gravity.ScaleHeight(input.alt, meanMass, output.t[1]) * miss * (evaluation < 6 ? 2.302 : 1);
    }
}

}  // namespace qlor::AtmosphereNRLMSISE
