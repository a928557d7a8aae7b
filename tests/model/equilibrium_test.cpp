/*
 * Pins the equilibrium solver to known binary32 results and to the statement at which it fails. A
 * row of the first table changes some parameters on top of the defaults, solveEquilibrium computes
 * terms and state from them, and each listed value is looked up by name and compared without
 * tolerance. The second table drives computeEquilibrium into run-time errors and requires the
 * caller's state to stay as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "errors/run_time_error.h"
#include "model/circulation.h"
#include "model/parameter_set.h"

namespace quorvel {
namespace {

// Every stored term and result by its name.
float valueOf(const Equilibrium& e, const std::string& name) {
  // The map is built on the first call and then reused. at() throws on a name it does not hold, so
  // a misspelt name in a table row fails the test instead of being passed over.
  static const std::map<std::string, std::function<float(const Equilibrium&)>> fields{
      {"saVp", [](const Equilibrium& x) { return x.terms.saVp; }},
      {"saVs", [](const Equilibrium& x) { return x.terms.saVs; }},
      {"sa0", [](const Equilibrium& x) { return x.terms.sa0; }},
      {"paVs", [](const Equilibrium& x) { return x.terms.paVs; }},
      {"paVp", [](const Equilibrium& x) { return x.terms.paVp; }},
      {"pa0", [](const Equilibrium& x) { return x.terms.pa0; }},
      {"capRatio", [](const Equilibrium& x) { return x.terms.capRatio; }},
      {"resCapArt", [](const Equilibrium& x) { return x.terms.resCapArt; }},
      {"resCapVen", [](const Equilibrium& x) { return x.terms.resCapVen; }},
      {"slopeB", [](const Equilibrium& x) { return x.terms.slopeB; }},
      {"interceptB", [](const Equilibrium& x) { return x.terms.interceptB; }},
      {"slopeA", [](const Equilibrium& x) { return x.terms.slopeA; }},
      {"interceptA", [](const Equilibrium& x) { return x.terms.interceptA; }},
      {"VVP", [](const Equilibrium& x) { return x.state.pulmonaryVenousVolume; }},
      {"VVS", [](const Equilibrium& x) { return x.state.systemicVenousVolume; }},
      {"VAS", [](const Equilibrium& x) { return x.state.systemicArterialVolume; }},
      {"VAP", [](const Equilibrium& x) { return x.state.pulmonaryArterialVolume; }},
      {"PAS", [](const Equilibrium& x) { return x.state.systemicArterialPressure; }},
      {"PAP", [](const Equilibrium& x) { return x.state.pulmonaryArterialPressure; }},
      {"PVS", [](const Equilibrium& x) { return x.state.systemicVenousPressure; }},
      {"PVP", [](const Equilibrium& x) { return x.state.pulmonaryVenousPressure; }},
      {"CO", [](const Equilibrium& x) { return x.state.cardiacOutput; }},
  };
  return fields.at(name)(e);
}

// The change runs after setDefaults, so a case names just the fields it alters.
ParameterSet defaultsWith(const std::function<void(ParameterSet&)>& change) {
  ParameterSet parameters;
  setDefaults(parameters);
  change(parameters);
  return parameters;
}

// A typed ratio v as the editing pass stores it: default x v, rounded to binary32.
float typedRatio(float ParameterSet::*field, std::int64_t v) {
  // The row is found by its member pointer and used without a check, so the field must have a row
  // in parameterTable. The product starts from the row's extended default, not from the stored
  // binary32 value, and is rounded once: ratio 2 of the systemic resistance is 0.018 x 2, stored
  // as the binary32 value nearest 0.036.
  const auto row = std::find_if(parameterTable.begin(), parameterTable.end(),
                                [&](const ParameterRow& r) { return r.field == field; });
  return (row->normal * Extended::whole(v)).toBinary32(Place::storeEntry);
}

struct Expected {
  std::string name;
  const char* text;  // nine significant digits: names one binary32 value
};

// A case may list just the values it is about; what it leaves out is not checked.
struct Case {
  std::string title;
  std::function<void(ParameterSet&)> change;
  std::vector<Expected> values;
};

// The numbers of a new row can be checked by hand. The four volumes add up to the blood volume, in
// the defaults 1390.42 + 3717.82 + 368.88 + 22.88 = 5500. A pressure is its volume over its
// capacitance: PAS = 368.88 / 4 = 92.22. VVP is where two lines meet: (interceptA - interceptB) /
// (slopeA - slopeB) = 406.875 / 0.292628, about 1390.4.
const std::vector<Case> cases{
    {"defaults",
     [](ParameterSet&) {},
     {{"saVp", "0.203389838"},      {"saVs", "0.00674285693"},    {"sa0", "61.0169487"},
      {"paVs", "0.00420168089"},    {"paVp", "0.00490196096"},    {"pa0", "0.441176474"},
      {"capRatio", "175"},          {"resCapArt", "4199.99951"},  {"resCapVen", "20.9999981"},
      {"slopeB", "0.902582347"},    {"interceptB", "4972.78857"}, {"slopeA", "1.19521081"},
      {"interceptA", "5379.66406"}, {"VVP", "1390.41663"},        {"VVS", "3717.823"},
      {"VAS", "368.882324"},        {"VAP", "22.8780518"},        {"PAS", "92.2205811"},
      {"PAP", "15.2520342"},        {"PVS", "5.31117582"},        {"PVP", "4.63472223"},
      {"CO", "4828.30029"}}},
    {"left contractility .5",
     [](ParameterSet& p) { p.leftContractility = 500; },
     {{"slopeA", "1.10348403"},
      {"interceptA", "5410.10254"},
      {"VVP", "2176.7561"},
      {"VVS", "3008.08691"},
      {"VAS", "291.406494"},
      {"VAP", "23.7504883"},
      {"PAS", "72.8516235"},
      {"PAP", "15.8336592"},
      {"PVS", "4.29726696"},
      {"PVP", "7.25585365"},
      {"CO", "3808.57544"},
      {"slopeB", "0.902582347"},
      {"interceptB", "4972.78857"}}},
    {"blood volume 6000",
     [](ParameterSet& p) { p.bloodVolume = 6000; },
     {{"interceptB", "5422.93262"},
      {"interceptA", "5874.25098"},
      {"VVP", "1542.29138"},
      {"VVS", "4030.8877"},
      {"VAS", "401.883057"},
      {"VAP", "24.9378662"},
      {"PAS", "100.470764"},
      {"PAP", "16.6252441"},
      {"PVS", "5.75841093"},
      {"PVP", "5.14097118"},
      {"CO", "5261.79785"}}},
    {"systemic resistance 2",
     [](ParameterSet& p) {
       // Twice the resistance doubles resCapArt, 4199.99951 to 8399.99902, and resCapVen,
       // 20.9999981 to 41.9999962.
       p.systemicResistance = typedRatio(&ParameterSet::systemicResistance, 2);
     },
     {{"resCapArt", "8399.99902"},
      {"resCapVen", "41.9999962"},
      {"slopeB", "0.825519025"},
      {"interceptB", "4578.71582"},
      {"slopeA", "1.34177792"},
      {"VVP", "1454.97839"},
      {"VVS", "3377.60352"},
      {"VAS", "645.652954"},
      {"VAP", "21.7651367"},
      {"PAS", "161.413239"},
      {"PAP", "14.5100908"},
      {"PVS", "4.82514811"},
      {"PVP", "4.8499279"},
      {"CO", "4349.66943"}}},
    // CL x RS x CAS = 24929 x 673 x 1 is 2^24 + 1, a tie between two binary32
    // values: only 100 x 0.01 taken in the extended format (1 + 3 x 2^-57) lifts
    // statement 4 above it.
    {"100 x 0.01 decides a tie",
     [](ParameterSet& p) {
       // Whole numbers set directly, not ratios of the defaults, keep the product exact. Binary32
       // steps by 2 above 2^24, so the tie itself would round to the even neighbour 2^24, and a
       // value just above it rounds to 2^24 + 2.
       p.leftContractility = 24929;
       p.systemicResistance = 673;
       p.systemicArterialCapacitance = 1;
     },
     {{"sa0", "99.9994125"}, {"saVs", "239.675964"}, {"VVP", "-7953.64258"}, {"CO", "19.948225"}}},
    // 15 x 0.01 x CR x RP x CAP = 0.15 x 20 x 5592407 x 1 is the tie 2^24 + 5:
    // the extended 15 x 0.01, a little above 0.15, decides statement 9.
    {"15 x 0.01 decides a tie",
     [](ParameterSet& p) {
       // 0.15 x 20 is 3, and 3 x 5592407 = 16777221. The tie itself would go down to 16777220,
       // whose significand is even; the slight excess takes it up to 16777222.
       p.rightContractility = 20;
       p.pulmonaryResistance = 5592407;
       p.pulmonaryArterialCapacitance = 1;
     },
     {{"pa0", "14.9999876"},
      {"interceptB", "4775.42334"},
      {"VVP", "-325.160858"},
      {"CO", "1.18870211"}}},
    {"left contractility -1",
     [](ParameterSet& p) { p.leftContractility = -1000; },
     {{"VVP", "-2875.11768"},
      {"VVS", "7567.81885"},
      {"VAS", "789.153564"},
      {"VAP", "18.1452637"},
      {"PAS", "197.288391"},
      {"PAP", "12.0968428"},
      {"PVS", "10.8111696"},
      {"PVP", "-9.58372593"},
      {"CO", "10359.8457"}}},
};

TEST(Equilibrium, ReproducesEveryStoredValueBitForBit) {
  for (const Case& c : cases) {
    const Equilibrium e = solveEquilibrium(defaultsWith(c.change));
    for (const Expected& x : c.values) {
      EXPECT_EQ(valueOf(e, x.name), std::strtof(x.text, nullptr)) << c.title << ": " << x.name;
    }
  }
}

TEST(Equilibrium, ComputeWritesTheWholeState) {
  CirculationState state;
  computeEquilibrium(defaultsWith([](ParameterSet&) {}), state);
  // The exact decimal form of the value the table writes as 4828.30029.
  EXPECT_EQ(state.cardiacOutput, 4828.30029296875f);
  EXPECT_EQ(state.systemicArterialVolume, std::strtof("368.882324", nullptr));
  EXPECT_EQ(state.pulmonaryVenousPressure, std::strtof("4.63472223", nullptr));
  // The same parameters always give the same bits.
  CirculationState again;
  computeEquilibrium(defaultsWith([](ParameterSet&) {}), again);
  // Comparing bytes covers each field of the state and would also tell 0 from -0.
  EXPECT_EQ(std::memcmp(&state, &again, sizeof state), 0);
}

struct Failure {
  std::string title;
  std::function<void(ParameterSet&)> change;
  ErrorNumber number;
  int statement;
};

const std::vector<Failure> failures{
    {"pulmonary arterial capacitance 1e10 makes the slopes equal",
     [](ParameterSet& p) {
       // Stores 1.5 x 10^10. With slopeA equal to slopeB, the divisor slopeA - slopeB of VVP is 0.
       p.pulmonaryArterialCapacitance =
           typedRatio(&ParameterSet::pulmonaryArterialCapacitance, 10000000000);
     },
     ErrorNumber::divisionByZero, 20},
    {"contractility, arterial capacitance and resistance 1e13 overflow statement 1",
     [](ParameterSet& p) {
       // The three stored values are about 10^16, 4 x 10^13 and 1.8 x 10^11, each well within
       // binary32, so typedRatio itself does not fail. Their product, about 7.2 x 10^40, is past
       // the largest binary32 value of about 3.4 x 10^38.
       for (auto field :
            {&ParameterSet::leftContractility, &ParameterSet::systemicArterialCapacitance,
             &ParameterSet::systemicResistance}) {
         p.*field = typedRatio(field, 10000000000000);
       }
     },
     ErrorNumber::overflow, 1},
    {"zero systemic arterial capacitance",
     [](ParameterSet& p) { p.systemicArterialCapacitance = 0; }, ErrorNumber::divisionByZero, 11},
};

TEST(Equilibrium, FailsAtTheFirstFailingStatementAndLeavesTheStateAlone) {
  for (const Failure& f : failures) {
    CirculationState state;
    // Nonzero marks, so that a failing run which clears or partly writes the state is noticed.
    state.cardiacOutput = 1;
    state.pulmonaryVenousPressure = 2;
    const CirculationState before = state;
    try {
      computeEquilibrium(defaultsWith(f.change), state);
      // FAIL() would return from the test here and skip the remaining rows.
      ADD_FAILURE() << f.title << ": no run-time error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), f.number) << f.title;
      EXPECT_EQ(error.place(), statement(f.statement)) << f.title;
    }
    EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0) << f.title;
  }
}

}  // namespace
}  // namespace quorvel
