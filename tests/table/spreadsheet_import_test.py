"""The CSV files opened by a real spreadsheet: LibreOffice Calc, headless,
converts a notebook of four passes and a sweep's table to ODS, in the point
form as an en-US import reads it and in the comma form as a de-DE import
does, each with the separator alone and with the import dialog's default of
comma, semicolon and tab together; the cells read back from the ODS must be
as many in every row as the notebook has columns, and every cell that the file writes as a number a number
of the same value. An unquoted "5,3" in the comma form once split in two
under the dialog's default.

Usage: spreadsheet_import_test.py QUORVEL_TABLE QUORVEL SOFFICE WORK_DIR
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import zipfile
from decimal import Decimal
from xml.etree import ElementTree

from notebook_keys import notebook_keys, screen_facts

NUMBER = r"[-+]?(\d+{0}?\d*|{0}\d+)(E[-+]\d+)?"
FORMS = {
    # form: the CSV's separator and decimal mark, the import's language
    # (LibreOffice's language numbers) and separator choices (character codes).
    "point": (",", ".", 1033, ["44", "44/59/9"]),
    "comma": (";", ",", 1031, ["59", "44/59/9"]),
}
ENVIRONMENT = {"LC_ALL": "C.UTF-8", "TERM": "dumb"}
# At the title, then three passes: CL=.5; RS=1.5 and VB=5000.5; CAP=10000000000, which fails.
PASSES = [{"CL": ".5"}, {"RS": "1.5", "VB": "5000.5"}, {"CAP": "10000000000"}]
TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"


def notebook(program, keys, path, options):
    if os.path.exists(path):
        os.remove(path)
    subprocess.run([program, "--notebook", path, *options], input=keys.encode(),
                   capture_output=True, check=True, env=ENVIRONMENT)


def sweep_table(table, path, options):
    with open(path, "wb") as file:
        subprocess.run([table, "--csv", *options, "--sweep", "CL=-.5:1.5:.25,RS=2.5"],
                       stdout=file, check=True, env=ENVIRONMENT)


def ods_rows(path):
    """Each row's cells as (value type, value or text), repeated cells spelt out."""
    with zipfile.ZipFile(path) as ods:
        content = ElementTree.fromstring(ods.read("content.xml"))
    rows = []
    for row in content.iter(TABLE + "table-row"):
        cells = []
        for cell in row.iter(TABLE + "table-cell"):
            kind = cell.get(OFFICE + "value-type")
            shown = cell.get(OFFICE + "value") if kind == "float" else "".join(cell.itertext())
            cells += [(kind, shown)] * int(cell.get(TABLE + "number-columns-repeated", "1"))
        while cells and cells[-1][0] is None:  # the row's empty rest
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def check(name, csv_path, ods_path, separator, mark, columns):
    with open(csv_path, newline="", encoding="utf-8") as file:
        written = list(csv.reader(io.StringIO(file.read(), newline=""), delimiter=separator))
    read = ods_rows(ods_path)
    assert len(read) == len(written) > 3, (name, len(read), len(written))
    number = re.compile(NUMBER.format(re.escape(mark)))
    numbers = 0
    for row, (cells, fields) in enumerate(zip(read, written)):
        assert len(cells) == len(fields) == columns, (name, row, len(cells), cells)
        for (kind, value), field in zip(cells, fields):
            if not number.fullmatch(field):
                continue
            assert kind == "float" and Decimal(value) == Decimal(field.replace(mark, ".")), \
                (name, row, field, kind, value)
            numbers += 1
    return numbers


def main():
    table, program, soffice, work_dir = sys.argv[1:5]
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    keys = notebook_keys(table, PASSES)
    columns = len(screen_facts(table)["notebookColumns"])
    profile = "file://" + os.path.abspath(os.path.join(work_dir, "profile"))
    for form, (separator, mark, language, choices) in FORMS.items():
        options = ["--decimal-comma"] if form == "comma" else []
        files = [os.path.join(work_dir, f"{kind}-{form}.csv") for kind in ("notebook", "sweep")]
        notebook(program, keys, files[0], options)
        sweep_table(table, files[1], options)
        for choice in choices:
            out_dir = os.path.join(work_dir, f"{form}-{choice.replace('/', '-')}")
            subprocess.run([soffice, "--headless", "-env:UserInstallation=" + profile,
                            f"--infilter=CSV:{choice},34,76,1,,{language}",
                            "--convert-to", "ods", "--outdir", out_dir, *files],
                           capture_output=True, check=True, timeout=300)
            for path in files:
                name = f"{os.path.basename(path)} as {language}, separators {choice}"
                ods = os.path.join(out_dir, os.path.basename(path)[:-3] + "ods")
                print(f"{name}: {check(name, path, ods, separator, mark, columns)} numbers")


main()
