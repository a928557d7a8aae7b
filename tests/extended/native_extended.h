#pragma once

#include "extended_cases.h"

// The hardware's extended format (x87 long double), the reference.
namespace quorvel::extendedcases {

long double nativeOf(SoftwareExtended x);
SoftwareExtended softwareOf(long double x);

// The hardware's result of a case.
Result nativeResult(const Case& c);

}  // namespace quorvel::extendedcases
