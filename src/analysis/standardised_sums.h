#pragma once

namespace fiab::analysis {

// A log-likelihood over (a, s) of standardised values z = s y - a, with its
// gradient and Hessian, summed term by term (dz/da = -1, dz/ds = y).
struct StandardisedSums {
  double value = 0, d_a = 0, d_s = 0, d_aa = 0, d_as = 0, d_ss = 0;

  // A term ln P(z) with its first and second derivatives in z.
  void Add(double count, double term, double first, double second, double y) {
    value += count * term;
    d_a -= count * first;
    d_s += count * first * y;
    d_aa += count * second;
    d_as -= count * second * y;
    d_ss += count * second * y * y;
  }

  // A term ln P of an interval, P = F(z_end) - F(z_start), from f/P at both
  // ends (p_start, p_end) and the slope of ln f there (f' = f (ln f)').
  void AddInterval(double count, double log_p, double p_start, double p_end, double slope_start,
                   double slope_end, double y_start, double y_end) {
    // Derivatives of ln P in (z_start, z_end).
    const double g_start = -p_start;
    const double g_end = p_end;
    const double g_ss = -slope_start * p_start - p_start * p_start;
    const double g_ee = slope_end * p_end - p_end * p_end;
    const double g_se = p_start * p_end;
    value += count * log_p;
    d_a -= count * (g_start + g_end);
    d_s += count * (g_start * y_start + g_end * y_end);
    d_aa += count * (g_ss + 2.0 * g_se + g_ee);
    d_as -= count * (g_ss * y_start + g_se * (y_start + y_end) + g_ee * y_end);
    d_ss +=
        count * (g_ss * y_start * y_start + 2.0 * g_se * y_start * y_end + g_ee * y_end * y_end);
  }

  void Merge(const StandardisedSums& part) {
    value += part.value;
    d_a += part.d_a;
    d_s += part.d_s;
    d_aa += part.d_aa;
    d_as += part.d_as;
    d_ss += part.d_ss;
  }
};

}  // namespace fiab::analysis
