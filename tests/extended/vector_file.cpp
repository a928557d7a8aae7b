/*
 * Stores the results of a fixed sequence of cases as text and later compares another
 * implementation with them. Results carry no case of their own: writer and checker walk the
 * hand-picked edges and then allOperations in the same order, drawing the cases again from the
 * stored seed, and match by position. A change to the order or to the drawing therefore needs new
 * vectors. Headings give the seed and the counts, and unreadable text ends the check with
 * std::runtime_error.
 */
#include "vector_file.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace quorvel::extendedcases {

namespace {

// Limits only the descriptions kept; later disagreements are still counted.
constexpr std::size_t disagreementsShown = 10;

// "low" when high is 0, else "high:low", both in hex.
std::string lineOf(const Result& r) {
  std::ostringstream line;
  line << std::hex;
  if (r.high != 0) line << r.high << ':';
  line << r.low;
  return line.str();
}

// The low part must reach the end of the line: "3fff:8" has start 5 and end 1, which make its size
// 6, while "12g4" stops after 2 of 4 characters and is refused. What stoul and stoull throw for no
// digits or too large a number is a std::logic_error, turned here into the runtime_error that
// callers expect.
Result resultFromLine(const std::string& line) {
  const std::size_t colon = line.find(':');
  std::size_t end = 0;
  try {
    Result r;
    if (colon != std::string::npos) r.high = static_cast<std::uint32_t>(std::stoul(line, &end, 16));
    const std::size_t start = colon == std::string::npos ? 0 : colon + 1;
    r.low = std::stoull(line.substr(start), &end, 16);
    if (start + end == line.size()) return r;
  } catch (const std::logic_error&) {
  }
  throw std::runtime_error("not a result: \"" + line + '"');
}

// Blank lines and # lines may stand anywhere. Running out of lines throws, so a file cut short
// cannot pass as a shorter check.
std::string nextLine(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() != '#') return line;
  }
  throw std::runtime_error("the vectors end early");
}

// A heading line: a word and a number.
std::uint64_t heading(std::istream& in, std::string_view word) {
  // The word is read up to white space, so an operation's name must be a single word to match its
  // heading. The number is decimal, unlike the results.
  std::istringstream line(nextLine(in));
  std::string found;
  std::uint64_t number = 0;
  if (!(line >> found >> number) || found != word) {
    throw std::runtime_error("expected the heading \"" + std::string(word) + " N\"");
  }
  return number;
}

// Takes one result line per case, in call order. It keeps references, so the stream and the
// function must outlive it.
class Checker {
 public:
  Checker(std::istream& in, const ResultOf& resultOf) : in_(in), resultOf_(resultOf) {}

  void check(const Case& c) {
    ++result_.cases;
    const Result stored = resultFromLine(nextLine(in_)), computed = resultOf_(c);
    if (stored == computed) return;
    // Counts first, then compares: the tenth disagreement is described, the eleventh only counted.
    if (++result_.disagreementCount <= disagreementsShown) {
      result_.disagreements.push_back(describeDisagreement(c, computed, stored));
    }
  }
  VectorCheck result() const { return result_; }

 private:
  std::istream& in_;
  const ResultOf& resultOf_;
  VectorCheck result_;
};

}  // namespace

void writeVectors(std::ostream& out, std::uint64_t seed, std::uint64_t casesPerOperation,
                  const ResultOf& resultOf) {
  out << "# Extended-format results computed by the x86-64 hardware, one hex line a case\n"
         "# (high:low, or low alone when high is 0; see extended_cases.h). Written by\n"
         "# quorvel_generate_vectors: the hand-picked edges, then for each operation the\n"
         "# cases drawn from the seed.\n";
  out << "seed " << seed << '\n' << "edges " << handPickedCases().size() << '\n';
  for (const HandPicked& edge : handPickedCases()) out << lineOf(resultOf(edge.c)) << '\n';
  for (const Operation operation : allOperations) {
    out << nameOf(operation) << ' ' << casesPerOperation << '\n';
    // Each operation starts a new source from the seed, so its cases do not depend on how many
    // were drawn for the ones before. checkVectors must do the same.
    CaseSource source(seed);
    for (std::uint64_t i = 0; i < casesPerOperation; ++i) {
      out << lineOf(resultOf(source.next(operation))) << '\n';
    }
  }
}

VectorCheck checkVectors(std::istream& in, const ResultOf& resultOf) {
  const std::uint64_t seed = heading(in, "seed");
  if (heading(in, "edges") != handPickedCases().size()) {
    throw std::runtime_error("the hand-picked edges have changed: generate the vectors again");
  }
  Checker checker(in, resultOf);
  for (const HandPicked& edge : handPickedCases()) checker.check(edge.c);
  for (const Operation operation : allOperations) {
    // The count comes from the file, so short test files and long stored ones are read alike.
    const std::uint64_t count = heading(in, nameOf(operation));
    CaseSource source(seed);
    for (std::uint64_t i = 0; i < count; ++i) checker.check(source.next(operation));
  }
  return checker.result();
}

}  // namespace quorvel::extendedcases
