"""The printable sheet of the example worksheet: well-formed (xmllint), and
printed by chromium on A4 and on Letter, every task's words on the pages
(pdftotext) and every word inside the page's margins (pdftotext -bbox).

Usage: worksheet_print_test.py QUORVEL_TABLE WORKSHEET XMLLINT CHROMIUM WORK_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

table, worksheet, xmllint, chromium, work = sys.argv[1:6]
os.makedirs(work, exist_ok=True)
sheet = os.path.join(work, "sheet.html")
html = subprocess.run([table, "--worksheet", worksheet, "--sheet"], check=True,
                      capture_output=True).stdout
with open(sheet, "wb") as out:
    out.write(html)
subprocess.run([xmllint, "--noout", sheet], check=True)

# What each task must show: its heading, and the values typed (from the worksheet itself).
tasks = re.findall(r"^task:\s*(.+)$", open(worksheet, encoding="utf-8").read(), re.M)
assert len(tasks) == 5, tasks
failures = []
# The paper sizes in points, and the sheet's own margin less a little.
papers = {"A4": (595.28, 841.89), "Letter": (612, 792)}
margin = 15 / 25.4 * 72 - 4
for paper, (width, height) in papers.items():
    printed = os.path.join(work, f"sheet-{paper}.html")
    with open(printed, "wb") as out:
        out.write(html.replace(b"</style>", f"@page {{ size: {paper}; }}\n</style>".encode()))
    pdf = os.path.join(work, f"sheet-{paper}.pdf")
    profile = os.path.join(work, f"profile-{paper}")
    shutil.rmtree(profile, ignore_errors=True)
    command = [chromium, "--headless", "--disable-gpu", "--no-pdf-header-footer",
               f"--user-data-dir={profile}", f"--print-to-pdf={pdf}", "file://" + printed]
    if os.getuid() == 0:
        command.insert(1, "--no-sandbox")
    subprocess.run(command, check=True, capture_output=True, timeout=120)
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    if not size or abs(float(size[1]) - width) > 1 or abs(float(size[2]) - height) > 1:
        failures.append(f"{paper}: the PDF's pages are not {paper}: {info}")
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    for number, task in enumerate(tasks, 1):
        if f"Task {number}" not in text:
            failures.append(f"{paper}: Task {number} is not on the pages")
        for setting in task.split(","):
            if setting.split("=")[1] not in text:
                failures.append(f"{paper}: task {number}'s value {setting} is not on the pages")
    if "VENOUS PRESSURE (PULMONARY)" not in text or "the same" not in text:
        failures.append(f"{paper}: the results asked or the prediction's boxes are missing")
    boxes = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True,
                           text=True).stdout
    words = ElementTree.fromstring(re.sub(r"<!DOCTYPE[^>]*>", "", boxes).replace(
        ' xmlns="http://www.w3.org/1999/xhtml"', ""))
    for word in words.iter("word"):
        left, right = float(word.get("xMin")), float(word.get("xMax"))
        if left < margin or right > width - margin:
            failures.append(f"{paper}: '{word.text}' runs into the margin ({left:.0f} to {right:.0f} pt)")
            break
    pages = re.search(r"Pages:\s+(\d+)", info)
    print(f"{paper}: {pages[1] if pages else '?'} pages")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
