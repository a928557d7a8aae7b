#include "model/circulation.h"

#include "errors/place_numbers.h"
#include "model/extended.h"

namespace quorvel {

namespace {

// A stored binary32 field or term, entering an operation exactly.
Extended of(float stored) {
  return Extended::binary32(stored);
}

// The value of statement n, rounded once into its binary32 field or term.
float stored(int n, Extended value) {
  return value.toBinary32(statement(n));
}

// A division inside statement n: a zero divisor is reported at that statement.
Extended over(int n, Extended dividend, Extended divisor) {
  return dividend.dividedBy(divisor, statement(n));
}

constexpr Extended one = Extended::whole(1);
constexpr Extended fifteen = Extended::whole(15);
constexpr Extended hundred = Extended::whole(100);
constexpr Extended hundredth = Extended::binary64(0.01);

}  // namespace

Equilibrium solveEquilibrium(const ParameterSet& parameters) {
  const Extended CL = of(parameters.leftContractility);
  const Extended CR = of(parameters.rightContractility);
  const Extended RS = of(parameters.systemicResistance);
  const Extended CAS = of(parameters.systemicArterialCapacitance);
  const Extended CVS = of(parameters.systemicVenousCapacitance);
  const Extended RP = of(parameters.pulmonaryResistance);
  const Extended CAP = of(parameters.pulmonaryArterialCapacitance);
  const Extended CVP = of(parameters.pulmonaryVenousCapacitance);
  const Extended VB = of(parameters.bloodVolume);

  // Evaluated afresh, with the same operations, wherever they occur.
  const auto FL = [&] { return ((RS * hundredth) * CL) + one; };
  const auto FR = [&] { return ((RP * hundredth) * CR) + one; };

  Equilibrium result;
  EquilibriumTerms& t = result.terms;
  CirculationState& s = result.state;

  t.saVp = stored(1, (CL * CAS) * RS);
  t.saVp = stored(2, over(2, of(t.saVp), FL() * CVP));
  t.saVs = stored(3, over(3, CAS, CVS) * FL());
  // Not CL alone: the binary64 hundredth is a little over 0.01, so that
  // hundred * hundredth is not 1 in the extended format, and the statement's
  // digits depend on that product as it is written.
  t.sa0 = stored(4, (((hundred * hundredth) * CL) * RS) * CAS);
  t.sa0 = stored(5, over(5, of(t.sa0), FL()));
  t.paVs = stored(6, (CR * CAP) * RP);
  t.paVs = stored(7, over(7, of(t.paVs), FR() * CVS));
  // Not FR(): this statement takes CR before RP, and the two products round
  // differently in the other order, which shows in the last digits.
  t.paVp = stored(8, over(8, CAP, (((CR * hundredth) * RP) + one) * CVP));
  t.pa0 = stored(9, (((fifteen * hundredth) * CR) * RP) * CAP);
  t.pa0 = stored(10, over(10, of(t.pa0), FR()));
  t.capRatio = stored(11, over(11, CVS, CAS));
  t.resCapArt = stored(12, over(12, RS * CVS, RP * CAP));
  t.resCapVen = stored(13, over(13, RS * CVS, RP * CVP));

  const Extended saVp = of(t.saVp);
  const Extended saVs = of(t.saVs);
  const Extended sa0 = of(t.sa0);
  const Extended paVs = of(t.paVs);
  const Extended paVp = of(t.paVp);
  const Extended pa0 = of(t.pa0);
  const Extended capRatio = of(t.capRatio);
  const Extended resCapArt = of(t.resCapArt);
  const Extended resCapVen = of(t.resCapVen);
  // Statements 15 and 17 each compute this denominator on their own.
  const auto lineBDenominator = [&] {
    return (((resCapArt * paVs) + one) + capRatio) + (capRatio * paVs);
  };
  const auto lineADenominator = [&] { return (one + saVs) + paVs; };

  t.slopeB = stored(14, (((resCapArt * paVp) - resCapVen) + capRatio) + (capRatio * paVp));
  t.slopeB = stored(15, over(15, of(t.slopeB), lineBDenominator()));
  t.interceptB = stored(16, (((capRatio * VB) - (capRatio * pa0)) - pa0) + resCapArt);
  t.interceptB = stored(17, over(17, of(t.interceptB), lineBDenominator()));
  t.slopeA = stored(18, over(18, (one + saVp) + paVp, lineADenominator()));
  t.interceptA = stored(19, over(19, (VB - pa0) - sa0, lineADenominator()));

  const Extended slopeB = of(t.slopeB);
  const Extended interceptB = of(t.interceptB);
  s.pulmonaryVenousVolume =
      stored(20, over(20, interceptB - of(t.interceptA), slopeB - of(t.slopeA)));
  const Extended VVP = of(s.pulmonaryVenousVolume);
  s.systemicVenousVolume = stored(21, interceptB - (slopeB * VVP));
  const Extended VVS = of(s.systemicVenousVolume);
  s.systemicArterialVolume = stored(22, ((saVs * VVS) + sa0) + (saVp * VVP));
  const Extended VAS = of(s.systemicArterialVolume);
  s.pulmonaryArterialVolume = stored(23, ((VB - VAS) - VVS) - VVP);
  const Extended VAP = of(s.pulmonaryArterialVolume);

  s.systemicArterialPressure = stored(24, over(24, VAS, CAS));
  s.pulmonaryArterialPressure = stored(25, over(25, VAP, CAP));
  s.systemicVenousPressure = stored(26, over(26, VVS, CVS));
  s.pulmonaryVenousPressure = stored(27, over(27, VVP, CVP));
  s.cardiacOutput =
      stored(28, over(28, of(s.systemicArterialPressure) - of(s.systemicVenousPressure), RS));
  return result;
}

void computeEquilibrium(const ParameterSet& parameters, CirculationState& state) {
  // Assigned only once every statement has succeeded.
  state = solveEquilibrium(parameters).state;
}

}  // namespace quorvel
