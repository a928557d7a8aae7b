"""The sweep chart's y tick labels stay in their own panel: each label, laid out
by the advance widths of the font the chart names (read from the font file
itself), ends left of its own frame and starts right of the frame of the
panel to its left (inside the page, for the left column). The sweep's long
labels (-4.88785E+006) once reached under the frame beside them.

Usage: chart_label_room_test.py QUORVEL_TABLE XMLLINT FONT_FILE WORK_DIR
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from fontTools.ttLib import TTFont

SVG = "{http://www.w3.org/2000/svg}"
SWEEP = "CAP=1000000000:3000000000:100000000"


def advance_widths(font_file):
    font = TTFont(font_file)
    per_em = font["head"].unitsPerEm
    glyphs, metrics = font.getBestCmap(), font["hmtx"]
    return lambda text: sum(metrics[glyphs[ord(c)]][0] for c in text) / per_em


def frame_of(panel):
    rect = panel.find(SVG + "rect")
    left = float(rect.get("x"))
    return left, left + float(rect.get("width"))


def main(table, xmllint, font_file, work):
    os.makedirs(work, exist_ok=True)
    chart = os.path.join(work, "label-room-sweep.svg")
    subprocess.run([table, "--svg", chart, "--sweep", SWEEP], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([xmllint, "--noout", chart], check=True)
    svg = ElementTree.parse(chart).getroot()
    if not svg.get("font-family", "").startswith("DejaVu Sans"):
        return [f"the chart names the font {svg.get('font-family')!r}, not DejaVu Sans"]
    width_in_em = advance_widths(font_file)
    panels = svg.findall(f"{SVG}g[@class='panel']")
    faults, longest = [], ""
    for index, panel in enumerate(panels):
        frame_left, _ = frame_of(panel)
        # Panels go two across: the left column's room ends at the page's edge.
        room_left = frame_of(panels[index - 1])[1] if index % 2 else 0
        for label in panel.findall(f"{SVG}text[@text-anchor='end']"):
            right = float(label.get("x"))
            left = right - width_in_em(label.text) * float(label.get("font-size"))
            longest = max(longest, label.text, key=len)
            if not room_left < left < right < frame_left:
                faults.append(f"panel {index + 1}: {label.text} spans {left:.2f} to {right:.2f}, "
                              f"outside {room_left:.2f} to {frame_left:.2f}")
    if len(longest) < len("-4.88785E+006"):
        faults.append(f"no label as long as the sweep's widest, only {longest}")
    return faults


if __name__ == "__main__":
    found = main(*sys.argv[1:])
    print("\n".join(found) or "every tick label in its panel's room")
    sys.exit(1 if found else 0)
