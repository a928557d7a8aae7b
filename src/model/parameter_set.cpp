/*
 * Fills a whole ParameterSet by walking parameterTable, where each row names its field.
 */
#include "model/parameter_set.h"

namespace quorvel {

void setDefaults(ParameterSet& parameters) {
  for (const ParameterRow& row : parameterTable) {
    parameters.*row.field = row.normal.toBinary32(Place::setDefault);
  }
}

}  // namespace quorvel
