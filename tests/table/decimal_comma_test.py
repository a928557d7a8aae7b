"""--decimal-comma read back as a spreadsheet in a comma-decimal language
reads it: Python's csv module parting fields at ';', and a number written
with a comma for its point. Every number is the one that the ordinary CSV
holds, and every other cell the same text, for quorvel-table's scenarios
and sweeps and for a notebook of quorvel's. A German import once made every
number with a point into text.

Usage: decimal_comma_test.py QUORVEL_TABLE QUORVEL WORK_DIR
"""
import csv
import io
import os
import re
import subprocess
import sys
from decimal import Decimal

from notebook_keys import notebook_keys

NUMBER = r"[-+]?(\d+{0}?\d*|{0}\d+)(E[-+]\d+)?( \(keeps normal\))?"
POINT_NUMBER = re.compile(NUMBER.format(r"\."))
COMMA_NUMBER = re.compile(NUMBER.format(","))
ENVIRONMENT = {"LC_ALL": "C.UTF-8", "TERM": "dumb"}

SCENARIOS = ["CL=.5,VB=6000", "CL=-1,RS=2", "CAS=.7,RP=1.1,CAP=1.1", "VB=5500.3",
             "VB=999999999999999999", "cvs=.000000000000000001,cr=-.001", "CAP=10000000000"]
SWEEPS = ["CL=-.5:.5:.25,RS=2", "VB=5000:6000:250.5", "CAP=570000000:630000000:10000000"]
# At the title, then three passes: CL=.5; RS=1.5 and VB=5000.5; CAP=10000000000, which fails.
PASSES = [{"CL": ".5"}, {"RS": "1.5", "VB": "5000.5"}, {"CAP": "10000000000"}]


def value(cell, pattern, mark):
    """The number a spreadsheet reads from a cell, or None for text."""
    match = pattern.fullmatch(cell)
    if not match:
        return None
    return Decimal(cell.split(" ")[0].replace(mark, "."))


def compare(name, point_text, comma_text):
    """The numbers and texts of both files, cell by cell; the count of numbers with a fraction."""
    point = list(csv.reader(io.StringIO(point_text, newline=""), delimiter=","))
    comma = list(csv.reader(io.StringIO(comma_text, newline=""), delimiter=";"))
    assert len(point) == len(comma) > 1, name
    fractions = 0
    for row, (point_row, comma_row) in enumerate(zip(point, comma)):
        assert len(point_row) == len(comma_row) > 1, (name, row)
        for point_cell, comma_cell in zip(point_row, comma_row):
            number = value(point_cell, POINT_NUMBER, ".")
            if number is None:
                assert comma_cell == point_cell, (name, row, point_cell, comma_cell)
                continue
            assert value(comma_cell, COMMA_NUMBER, ",") == number, (name, row, point_cell, comma_cell)
            assert "." not in comma_cell, (name, row, comma_cell)
            fractions += "." in point_cell
    return fractions


def table_csv(table, arguments):
    run = subprocess.run([table, "--csv", *arguments], capture_output=True, check=True,
                         env=ENVIRONMENT)
    return run.stdout.decode()


def notebook(program, keys, work_dir, options):
    path = os.path.join(work_dir, "notebook" + "".join(options) + ".csv")
    if os.path.exists(path):
        os.remove(path)
    subprocess.run([program, "--notebook", path, *options], input=keys.encode(),
                   capture_output=True, check=True, env=ENVIRONMENT)
    with open(path, newline="", encoding="utf-8") as file:
        return file.read()


def main():
    table, program, work_dir = sys.argv[1:4]
    os.makedirs(work_dir, exist_ok=True)
    runs = [("scenarios", SCENARIOS)] + [(sweep, ["--sweep", sweep]) for sweep in SWEEPS]
    fractions = 0
    for name, arguments in runs:
        fractions += compare(name, table_csv(table, arguments),
                             table_csv(table, ["--decimal-comma", *arguments]))
    keys = notebook_keys(table, PASSES)
    in_notebook = compare("notebook", notebook(program, keys, work_dir, []),
                          notebook(program, keys, work_dir, ["--decimal-comma"]))
    # The notebook's failed pass and the tables' labels and reports have been
    # compared as text; numbers with a point must have been among the rest.
    assert in_notebook >= 10 and fractions >= 60, (in_notebook, fractions)
    print(f"{fractions} numbers with a fraction in the tables, {in_notebook} in the notebook: the same")


main()
