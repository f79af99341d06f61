#pragma once

namespace fiab::analysis {

// Logarithms of the standard normal distribution that keep their digits in
// both tails, where Phi or 1 - Phi round to 1 or underflow.
double LogNormalPdf(double z);  // ln phi(z)
double LogNormalCdf(double z);  // ln Phi(z)
double LogNormalSf(double z);   // ln (1 - Phi(z)) = ln Phi(-z)

}  // namespace fiab::analysis
