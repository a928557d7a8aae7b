/*
 * Draws cases from one seeded source, computes each in software and on the hardware, then counts
 * and reports the results whose bits differ. The same arguments repeat the same cases.
 */
#include "differential.h"

#include "native_extended.h"

namespace quorvel::extendedcases {

std::uint64_t disagreements(Operation operation, std::uint64_t seed, std::uint64_t count,
                            const std::function<void(const std::string&)>& report) {
  CaseSource source(seed);
  std::uint64_t found = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const Case c = source.next(operation);
    const Result software = softwareResult(c), native = nativeResult(c);
    if (software == native) continue;
    ++found;
    report(describeDisagreement(c, software, native));
  }
  return found;
}

}  // namespace quorvel::extendedcases
