"""quorvel-table --facts, the screen's layout that scripts and tests read
instead of counting rows: JSON that the program's own outputs agree with.
Its notebook columns are the CSV header of a sweep after the swept column;
its parameters, in order, the symbols and labels that --help lists; every
parameter and result row lies on the screen, each parameter row once, and
each row's section is the one whose bar stands above it. --facts wins over
any other argument, as --help does.

Usage: screen_facts_test.py QUORVEL_TABLE
"""
import csv
import io
import json
import subprocess
import sys


def run(table, *arguments):
    return subprocess.run([table, *arguments], check=True, capture_output=True, text=True).stdout


def section_above(facts, row):
    above = [s for s in facts["sections"] if s["barRow"] < row]
    return max(above, key=lambda s: s["barRow"])["name"] if above else None


def problems(table):
    facts = json.loads(run(table, "--facts"))
    found = []
    symbol = facts["parameters"][0]["symbol"]
    header = next(csv.reader(io.StringIO(run(table, "--csv", "--sweep", f"{symbol}=1:1:1"))))
    if facts["notebookColumns"][1:] != header[1:]:
        found.append(f"notebook columns {facts['notebookColumns']} against the sweep's {header}")
    for row in facts["parameters"] + facts["results"]:
        if facts["notebookColumns"][row["notebookColumn"] - 1].split(" (")[0] != row["label"]:
            found.append(f"{row['label']}: notebook column {row['notebookColumn']}")
        if not 1 <= row["row"] <= facts["screen"]["rows"]:
            found.append(f"{row['label']}: row {row['row']} off the screen")
        if row["section"] and section_above(facts, row["row"]) != row["section"]:
            found.append(f"{row['label']}: row {row['row']} not under the {row['section']} bar")
    rows = [p["row"] for p in facts["parameters"]]
    if len(set(rows)) != len(rows) or rows != sorted(rows):
        found.append(f"parameter rows {rows} not in screen order, each once")
    usage = run(table, "--help")
    listed = [line.split()[0] for line in usage.splitlines() if line.startswith("  ")
              and line.split()[0].isupper() and not line.lstrip().startswith("-")]
    if listed != [p["symbol"] for p in facts["parameters"]]:
        found.append(f"symbols {[p['symbol'] for p in facts['parameters']]} against --help's {listed}")
    if run(table, "CL=2", "--facts", "--csv") != run(table, "--facts"):
        found.append("--facts with other arguments gives something else")
    return found


def main():
    found = problems(sys.argv[1])
    for problem in found:
        print(problem)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
