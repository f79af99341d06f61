/*
 * Collects the Romanian texts that say why an estimate, a plotted line or confidence limits cannot
 * be given. They are string literals with static storage, so a refusal can carry the bare pointer
 * and nobody frees it. NoMaximumReason chooses between a model's own text and the shared one for a
 * spent search budget. Four texts, those naming the direction in which a three-parameter Weibull
 * search ran off, end without a full stop; the others are whole sentences.
 */
#pragma once

#include "analysis/maximize.h"

namespace fiab::analysis {

// Why data cannot be fitted, one line each in the program's language; the
// one home of these texts, for every fit that refuses for the same reason.
inline constexpr const char* kAllSuspended =
    "Toate unitatile sunt suspendate: nu exista nicio defectare.";
inline constexpr const char* kFewerThanTwoFailureTimes =
    "Mai putin de doua momente distincte de defectare: parametrii nu pot fi estimati.";
inline constexpr const char* kAllFailuresAtLargestTime =
    "Toate defectarile sunt la cel mai mare timp: verosimilitatea nu are maxim.";
inline constexpr const char* kWeibullNoMaximum = "Verosimilitatea nu are maxim pentru aceste date.";
inline constexpr const char* kLognormalNoMaximum =
    "Verosimilitatea lognormala nu are maxim: parametrii nu pot fi estimati.";
inline constexpr const char* kNormalNoMaximum =
    "Verosimilitatea normala nu are maxim: parametrii nu pot fi estimati.";
inline constexpr const char* kLoglogisticNoMaximum =
    "Verosimilitatea log-logistica nu are maxim: parametrii nu pot fi estimati.";
inline constexpr const char* kGumbelNoMaximum =
    "Verosimilitatea Gumbel nu are maxim: parametrii nu pot fi estimati.";
inline constexpr const char* kGammaNoMaximum =
    "Verosimilitatea gamma nu are maxim: parametrii nu pot fi estimati.";
inline constexpr const char* kGammaOneTime =
    "Distributia gamma nu poate fi estimata dintr-un singur moment distinct de defectare.";
inline constexpr const char* kWeibull3Intervals =
    "Distributia Weibull cu trei parametri se estimeaza numai din timpi de defectare si "
    "suspendari, fara intervale.";
// For beta < 1 the density at the first failure grows without limit as gamma nears it.
inline constexpr const char* kWeibull3RisesToFirstFailure =
    "Verosimilitatea Weibull cu trei parametri nu are maxim interior: creste cand gamma se "
    "apropie de prima defectare";
// As gamma falls and beta grows with it, the law of t tends to the smallest extreme value law, so
// no finite gamma is best.
inline constexpr const char* kWeibull3RisesFarBelow =
    "Verosimilitatea Weibull cu trei parametri nu are maxim interior: creste cand gamma scade "
    "fara limita (spre distributia Gumbel)";
inline constexpr const char* kWeibull3NoMaximum =
    "Verosimilitatea Weibull cu trei parametri nu are maxim: parametrii nu pot fi estimati.";
// Refuses only this kind of limits, not the fit.
inline constexpr const char* kWeibull3NoLikelihoodRatio =
    "Limitele de verosimilitate se dau numai pentru distributiile cu doi parametri.";
inline constexpr const char* kExponentialNoMaximum = "Verosimilitatea exponentiala nu are maxim.";
// Each term 1 - exp(-end / theta) rises towards 1 as theta falls to 0: for end = 10 it is 0.632 at
// theta = 10 and 0.99995 at theta = 1.
inline constexpr const char* kExponentialOnlyFromZero =
    "Verosimilitatea exponentiala nu are maxim: toate unitatile au cedat in intervale care "
    "incep la 0.";
inline constexpr const char* kThetaTooLarge =
    "Estimarea lui theta depaseste cel mai mare numar real reprezentabil (1.8e308).";
// A limit lies where the profile crosses the level; a side that flattens out above it has no
// crossing.
inline constexpr const char* kProfileDoesNotFall =
    "Limitele de verosimilitate nu exista: profilul verosimilitatii nu coboara pana la nivelul "
    "cerut.";
inline constexpr const char* kFewerThanTwoPlotTimes =
    "Mai putin de doua momente distincte de defectare in grafic: dreapta nu poate fi trasata.";
// A slope that is not positive would give a beta or sigma that is not positive.
inline constexpr const char* kPlotPointsNotRising =
    "Punctele graficului nu cresc cu timpul: dreapta nu da o distributie.";
inline constexpr const char* kWeibull3LineAtFirstTime =
    "Corelatia punctelor pe hartia Weibull a lui t - gamma nu are maxim interior: creste cand "
    "gamma se apropie de primul timp din grafic";
inline constexpr const char* kWeibull3LineFarBelow =
    "Corelatia punctelor pe hartia Weibull a lui t - gamma nu are maxim interior: creste cand "
    "gamma scade fara limita (punctele stau mai bine pe hartia Gumbel)";
inline constexpr const char* kSearchBudgetSpent =
    "Cautarea maximului verosimilitatii nu s-a incheiat in numarul de pasi permis.";

// Why a search that did not converge gives no estimate: its budget ran out,
// or (`no_maximum`) it ran off to an edge or stalled where there is none.
inline const char* NoMaximumReason(SearchStop stop, const char* no_maximum) {
  // Any stop other than a spent budget gets the caller's text, even one that meant success, so ask
  // only after the search has failed.
  return stop == SearchStop::kBudgetSpent ? kSearchBudgetSpent : no_maximum;
}

// Why a test at several stresses, or a population of several failure
// modes, cannot be fitted; one line each in the program's language.
inline constexpr const char* kAltOneStress =
    "Datele au o singura treapta de stres: modelul accelerat cere cel putin doua.";
// Failures at one stress fix only a + b x there; suspensions elsewhere bound b from one side at
// most.
inline constexpr const char* kAltFewStressesWithFailures =
    "Mai putin de doua trepte de stres au defectari: modelul accelerat nu poate fi estimat.";
inline constexpr const char* kAltNoMaximum =
    "Verosimilitatea modelului accelerat nu are maxim pentru aceste date.";
// The covariance is the inverse of this matrix, which gives usable variances only when it is
// positive definite.
inline constexpr const char* kNoCurvature =
    "Matricea de informatie nu este pozitiv definita la estimare: limitele Fisher nu exista.";
inline constexpr const char* kPartsFewFailureTimes =
    "Prea putine momente distincte de defectare pentru un model cu doua parti.";
inline constexpr const char* kPartsNoInteriorMaximum =
    "Verosimilitatea nu are maxim interior: o parte dispare sau creste fara limita spre o "
    "margine.";
inline constexpr const char* kPartsMerge =
    "Cele doua parti se contopesc intr-una: verosimilitatea nu are maxim interior.";
inline constexpr const char* kNoModeFitted =
    "Niciun mod de defectare nu are o estimare: fiabilitatea sistemului nu poate fi calculata.";

}  // namespace fiab::analysis
