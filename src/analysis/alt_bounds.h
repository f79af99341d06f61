#pragma once

#include "analysis/alt_fit.h"
#include "analysis/bounded_value.h"

namespace fiab::analysis {

// Fisher bounds at level `confidence` in (0, 1) from the fit's covariance:
// a and b on their own scale, the shape (beta for Weibull lives, sigma for
// lognormal ones) on the log scale.
BoundedValue AltA(const AltFit& fit, double confidence);
BoundedValue AltB(const AltFit& fit, double confidence);
BoundedValue AltShape(const AltFit& fit, double confidence);
// The activation energy in eV, b times Boltzmann's constant (Arrhenius).
BoundedValue ActivationEnergy(const AltFit& fit, double confidence);

// At a stress S > 0: the life's scale L(S) and the time by which
// `failed_fraction` has failed, by the delta method on their logs, and
// R(t) from bounds on the standardised u = (ln t - ln L) / sigma.
BoundedValue LifeAtStress(const AltFit& fit, double stress, double confidence);
BoundedValue BLifeAtStress(const AltFit& fit, double stress, double failed_fraction,
                           double confidence);
BoundedValue ReliabilityAtStress(const AltFit& fit, double stress, double t, double confidence);

// Boltzmann's constant in eV/K.
inline constexpr double kBoltzmannEv = 8.617333262e-5;

}  // namespace fiab::analysis
