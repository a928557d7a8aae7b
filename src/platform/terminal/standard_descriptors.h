#pragma once

namespace quorvel {

// Opens /dev/null on whichever of descriptors 0, 1 and 2 the program was
// started without. Called first thing, before anything opens a file: the
// lowest free descriptor goes to the next file opened, so a closed standard
// input would become the self-pipe that the key wait waits on, and a closed
// standard output the chart file the table goes into. True when standard
// output was one of them: where it is the product (a table, a help, a
// version) the run must then fail, as it would on Windows.
[[nodiscard]] bool openClosedStandardDescriptors();

}  // namespace quorvel
