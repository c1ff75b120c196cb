// What the flow computation gives for one reading: every factor, the flow,
// and why there is no flow when there is none. Plain data, a value.
#ifndef TAMBRO_FLOW_FLOW_RESULT_H_
#define TAMBRO_FLOW_FLOW_RESULT_H_

#include "gas_measurement.h"

namespace tambro {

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
