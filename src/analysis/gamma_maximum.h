#pragma once

#include "analysis/gamma_likelihood.h"
#include "analysis/maximize.h"
#include "analysis/sample.h"

namespace fiab::analysis {

// The maximum of the gamma likelihood over (ln k, ln theta), its terms
// there from the five-point differences. A large sample is screened: the
// search runs on the screening copy first, goes on over all the data with
// the three-point differences, and ends with five-point steps, so the
// point and the information are as accurate as a search with five-point
// steps alone.
Maximum<2> MaximizeGammaLikelihood(const Sample& sample);

// The likelihood the likelihood-ratio bounds of a fit are found on: a large
// sample's with three-point differences, which move the ends by less than
// their tolerance; a smaller sample's with five.
GammaLikelihood GammaBoundsLikelihood(const Sample& sample);

}  // namespace fiab::analysis
