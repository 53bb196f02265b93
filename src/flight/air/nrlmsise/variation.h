#pragma once

#include "flight/air/nrlmsise/nrlmsise.h"
#include "flight/air/nrlmsise/parameters.h"

namespace qlor::AtmosphereNRLMSISE {

/// The spherical-harmonic expansions at one place and time: by what fraction a quantity differs from its mean.
/// It refers to `input`, which must outlive it.
class Variation {
public:
    Variation(const nrlmsise_input& input, const nrlmsise_flags& flags);

    /// For a quantity of the thermosphere. Also does `WeighMagneticActivity`.
    double globe7(const Coefficients& p);
    /// For a temperature node lower down. It has no response to magnetic activity of its own, and takes the one that
    /// was weighed last.
    double glob7s(const Coefficients& p) const;
    void WeighMagneticActivity(const Coefficients& p);

    /// The yearly wave that peaks on day `p[phase]`.
    double Annual(const Coefficients& p, int phase) const { return dot(mYear, p.annualPhase[phase]); }

    std::array<double, kSwitchCount> sw{};   ///< 1 where an effect is on
    std::array<double, kSwitchCount> swc{};  ///< 1 where it takes part in cross terms

private:
    double Semiannual(const Coefficients& p, int phase) const { return dot(mHalfYear, p.semiannualPhase[phase]); }
    /// The north-south swing with the seasons, as a factor in cross terms.
    double Season(const Coefficients& p) const { return Annual(p, 13) * swc[kAsymmetricalAnnual]; }
    /// The Legendre functions of order `m` and every second degree from `n`, weighted by these coefficients.
    double Series(const Coefficients& p, int m, int n, std::initializer_list<int> indices) const;
    bool HasLongitude() const { return sw[kAllUniversalTimeAndLongitude] != 0 && mInput.g_long > -1000; }

    double Diurnal(const Coefficients& p) const;
    double Semidiurnal(const Coefficients& p) const;
    double Tides(const Coefficients& p) const;
    double Magnetic(const Coefficients& p) const;
    double Longitudinal(const Coefficients& p) const;
    double UniversalTime(const Coefficients& p) const;
    double LowerLongitudinal(const Coefficients& p) const;

    const nrlmsise_input& mInput;
    bool mUsesApHistory;
    std::array<std::array<double, 8>, 4> mLegendre{};  ///< by order, then degree
    double2 mYear, mHalfYear;                          ///< phasors
    double2 mDay, mHalfDay, mThirdOfDay;
    double2 mLongitude;
    double mMeanFlux;  ///< above 150
    double mMagneticActivity = 0;
};

}  // namespace qlor::AtmosphereNRLMSISE
