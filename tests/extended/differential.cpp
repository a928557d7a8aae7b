#include "differential.h"

#include <cstdio>

#include "native_extended.h"

namespace quorvel::extendedcases {

namespace {

std::string hex(SoftwareExtended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(x.signAndExponent()),
                static_cast<unsigned long long>(x.significand()));
  return text;
}

std::string hex(const Result& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%x:%016llx", static_cast<unsigned>(r.high),
                static_cast<unsigned long long>(r.low));
  return text;
}

}  // namespace

std::string describeDisagreement(const Case& c, const Result& software, const Result& native) {
  return std::string(nameOf(c.operation)) + " a=" + hex(c.a) + " b=" + hex(c.b) +
         " raw=" + std::to_string(c.raw) + " exponent=" + std::to_string(c.exponent) +
         ": software " + hex(software) + ", hardware " + hex(native);
}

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
