#pragma once

#include "model/parameter_set.h"

namespace quorvel {

// The computed equilibrium: nine binary32 fields, written only by computeEquilibrium.
struct CirculationState {
  float cardiacOutput = 0;
  float systemicArterialVolume = 0;
  float systemicVenousVolume = 0;
  float pulmonaryArterialVolume = 0;
  float pulmonaryVenousVolume = 0;
  float systemicArterialPressure = 0;
  float systemicVenousPressure = 0;
  float pulmonaryArterialPressure = 0;
  float pulmonaryVenousPressure = 0;
};

// The intermediate terms of one computation, as stored (binary32).
struct EquilibriumTerms {
  float saVp = 0;
  float saVs = 0;
  float sa0 = 0;
  float paVs = 0;
  float paVp = 0;
  float pa0 = 0;
  float capRatio = 0;
  float resCapArt = 0;
  float resCapVen = 0;
  float slopeB = 0;
  float interceptB = 0;
  float slopeA = 0;
  float interceptA = 0;
};

struct Equilibrium {
  EquilibriumTerms terms;
  CirculationState state;
};

// The 28 statements, top to bottom. Throws RunTimeError at the first statement
// that divides by zero or overflows binary32; nothing partial is returned.
Equilibrium solveEquilibrium(const ParameterSet& parameters);

// Overwrites the whole state with the equilibrium of `parameters`, or throws
// and leaves it untouched.
void computeEquilibrium(const ParameterSet& parameters, CirculationState& state);

}  // namespace quorvel
