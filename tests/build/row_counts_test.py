"""The texts that count the main screen's rows in words (the README, the
school-server guide, the manual pages, --help, the page's help, the
packages' descriptions, the example worksheet's notes, comments)
against the program's own tables, through quorvel-table --facts: "nine
parameters", "the ninth row, BLOOD VOLUME", "seven results", "sixteen
columns". A parameter added to the table fails here for each text that still
counts the old rows, naming the file and line.

Usage: row_counts_test.py SOURCE_DIR QUORVEL_TABLE
"""
import json
import os
import re
import subprocess
import sys

NUMBERS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
           "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
           "eighteen", "nineteen", "twenty"]
ORDINALS = ["zeroth", "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
            "ninth", "tenth", "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth",
            "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth"]
FOLDERS = ["examples", "man", "packaging", "src", "web"]
TOP_FILES = ["README.md", "SCHOOL-SERVER.md"]
SUFFIXES = (".md", ".in", ".html", ".cpp", ".h", ".txt", ".js")


def texts(source):
    """Every file whose text may count the rows, as (path relative to the source, text)."""
    paths = [os.path.join(source, name) for name in TOP_FILES]
    for folder in FOLDERS:
        for root, folders, files in os.walk(os.path.join(source, folder)):
            folders[:] = [name for name in folders if name != "node_modules"]
            paths += [os.path.join(root, name) for name in files if name.endswith(SUFFIXES)]
    for path in sorted(paths):
        with open(path, encoding="utf-8", errors="replace") as file:
            yield os.path.relpath(path, source), file.read()


def rules(facts):
    """Each pattern of a count in words, and what the tables say it must be: the number of
    parameters (not "one parameter", nor "eight parameters are ratios", which count others),
    results and both; "the ninth row", the last, and the label that follows it."""
    parameters, results = len(facts["parameters"]), len(facts["results"])
    many = "|".join(NUMBERS[2:])
    last = "|".join(ORDINALS[2:])
    return [
        (rf"\b(?i:({many})\s+(?:parameters?|parameter\s+rows))\b(?!\s+are\s+ratios)",
         NUMBERS[parameters]),
        (rf"\b(?i:({many})\s+results)\b", NUMBERS[results]),
        (rf"\b(?i:({many})\s+(?:labels|columns))\b", NUMBERS[parameters + results]),
        (rf"\b(?i:other\s+({many})\s+are)\b", NUMBERS[parameters + results]),
        (rf"\b(?i:the\s+({last})\s+row)\b", ORDINALS[parameters]),
        (rf"\b(?i:the\s+{ORDINALS[parameters]}\s+row),\s+([A-Z][A-Z.]*(?:\s+[A-Z][A-Z.]*)*)",
         facts["parameters"][-1]["label"]),
    ]


def problems(source, facts):
    found = []
    for path, text in texts(source):
        for pattern, wanted in rules(facts):
            for match in re.finditer(pattern, text):
                if " ".join(match.group(1).split()).lower() != wanted.lower():
                    line = text.count("\n", 0, match.start()) + 1
                    found.append(f"{path}:{line}: \"{' '.join(match.group(0).split())}\", "
                                 f"but the table makes it {wanted}")
    return found


def main():
    source, table = sys.argv[1:3]
    facts = json.loads(subprocess.run([table, "--facts"], capture_output=True, check=True).stdout)
    found = problems(source, facts)
    for problem in found:
        print(problem)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
