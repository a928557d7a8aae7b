#pragma once

namespace quorvel::windows {

// The Windows side of what the POSIX terminal's standard_descriptors.h does:
// a standard descriptor the program was started without is put on the null
// device (NUL), before anything opens a file that could take its number.
// True when standard output was one of them.
[[nodiscard]] bool openClosedStandardDescriptors();

// Standard output written byte for byte, as on POSIX systems: the C
// library's text mode would turn every "\n" into "\r\n" (and "\r\n" into
// "\r\r\n").
void useBinaryStandardOutput();

}  // namespace quorvel::windows
