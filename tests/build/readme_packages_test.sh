#!/bin/sh
# The README's two install lines are the lists that ./run installs from
# .ci/packages.sh: the program's, and the tests' with the browser edition's
# (and npm, which ./run adds where there is no npm); no other install line.
# Usage: readme_packages_test.sh SOURCE_DIR
set -eu
. "$1/.ci/packages.sh"
readme=$1/README.md
status=0
for line in "sudo apt-get install $program_packages" \
  "sudo apt-get install $test_packages $browser_packages npm"; do
  grep -Fqx "    $line" "$readme" || { echo "README.md lacks the line: $line" >&2; status=1; }
done
lines=$(grep -c '^ *sudo apt-get install ' "$readme")
[ "$lines" -eq 2 ] || { echo "README.md has $lines install lines, not 2" >&2; status=1; }
exit $status
