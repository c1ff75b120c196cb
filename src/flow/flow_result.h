// What the flow computation gives for one reading: every factor, the flow,
// and why there is no flow when there is none. Plain data, a value.
#ifndef TAMBRO_FLOW_FLOW_RESULT_H_
#define TAMBRO_FLOW_FLOW_RESULT_H_

namespace tambro {

// The factors of the AGA-3 factor method and the flow they give. Every
// number starts at 0; a computation writes all of them.
struct FlowFactors {
  double orificeFactor = 0;         // Fb, basic orifice factor
  double pressureFactor = 0;        // Fpb
  double gravityFactor = 0;         // Fg
  double temperatureFactor = 0;     // Ftf
  double absolutePressure = 0;      // P, psia: the static pressure as entered
  double reducedTemperature = 0;    // Tpr, pseudo-reduced temperature
  double reducedPressure = 0;       // Ppr, pseudo-reduced pressure
  double compressibility = 0;       // Z
  double supercompressibility = 0;  // Fpv
  double expansionFactor = 0;       // Y
  double reynoldsFactor = 0;        // Fr
  double rootDifferential = 0;      // square root of hw
  double rootPressure = 0;          // square root of P
  // C', cubic feet per hour at a root of hw x P of 1: the factors' product
  // Fb Fpb Ftf Fg Fpv Y Fr, left to right, that the daily volume continues.
  double hourlyConstant = 0;
  double dailyVolume = 0;  // Q, cubic feet per day: C' x 24 x root hw x root P
  double flowRate = 0;     // Qm, thousand cubic feet per day (mcfd)
};

// Why a reading gives no flow, the first that holds in this order.
enum class NoFlowReason {
  None,                 // the flow rate is above zero
  NoOrificeFactor,      // the tube and orifice sizes have no table row
  NegativeRoot,         // a square root of a negative number was taken as 0
  OutsideZCorrelation,  // no Z-factor equation covers the conditions
  NotPositive,          // the product is not above zero (or not finite)
};

struct FlowResult {
  FlowFactors factors;
  // b: the table row's, or the one given to the computation when the sizes
  // have no row, for a caller that keeps the last match's.
  double reynoldsConstant = 0;
  // Square roots of negative numbers met, each taken as 0.
  unsigned negativeRoots = 0;
  NoFlowReason noFlow = NoFlowReason::None;

  bool hasFlow() const { return noFlow == NoFlowReason::None; }
};

}  // namespace tambro

#endif  // TAMBRO_FLOW_FLOW_RESULT_H_
