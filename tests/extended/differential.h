#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "extended_cases.h"

namespace quorvel::extendedcases {

// Runs `count` cases of `operation` drawn from `seed`; each disagreement goes
// to `report`. Returns how many there were.
std::uint64_t disagreements(Operation operation, std::uint64_t seed, std::uint64_t count,
                            const std::function<void(const std::string&)>& report);

}  // namespace quorvel::extendedcases
