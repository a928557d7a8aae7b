#!/usr/bin/env python3
"""Every command line that README.md and DEVELOPING.md give still works as written.

The quick ones are run (the table program's examples against the output the
README shows); the long ones (a release, a fuzzing run, a whole build) are held
to what they name: make targets, CMake options and targets, CTest labels and
scripts that exist. A command line that no rule here knows fails, so a new one
is either run or checked.

Usage: readme_commands_test.py SOURCE_DIR BUILD_DIR
"""
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

source, build = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
failures = []


def fail(document, command, why):
    failures.append(f"{document}: {command}\n    {why}")


def code_blocks(text):
    """The indented blocks of a Markdown text, each as its lines (indent removed)."""
    block, blocks, previous_blank = [], [], True
    for line in text.splitlines():
        if line.startswith("    ") and (block or previous_blank):
            block.append(line[4:])
        elif block and not line.strip():
            block.append("")
        else:
            if block:
                blocks.append(block)
            block = []
        previous_blank = not line.strip()
    if block:
        blocks.append(block)
    return blocks


def commands_and_outputs(block):
    """A block of "$ command" lines with their output, or of bare commands."""
    block = list(block)
    while block and not block[-1]:
        block.pop()
    if block and block[0].startswith("$ "):
        pairs, command, output = [], None, []
        for line in block:
            if line.startswith("$ "):
                if command:
                    pairs.append((command, output))
                command, output = line[2:], []
            else:
                output.append(line)
        pairs.append((command, output))
        return pairs
    return [(line, None) for line in block if line]


makefile = (source / "Makefile").read_text()
cmake_text = "\n".join(p.read_text() for p in source.rglob("CMakeLists.txt")
                       if "node_modules" not in p.parts and not p.is_relative_to(build))


def check_make(document, command, words):
    for target in words[1:]:
        if target.startswith("-") or "=" in target:
            continue
        if not re.search(rf"^{re.escape(target)}:", makefile, re.M):
            fail(document, command, f"the Makefile has no target {target}")


def check_cmake(document, command, words):
    for word in words:
        if word.startswith("-D"):
            name = word[2:].split("=", 1)[0].split(":", 1)[0]
            if not name.startswith("CMAKE_") and not re.search(rf"\b{name}\b", cmake_text):
                fail(document, command, f"no CMake setting {name}")
    for at, word in enumerate(words):
        if word == "--target":
            for target in words[at + 1:]:
                if target.startswith("-") or target in ("&&",):
                    break
                if not re.search(rf"add_(custom_target|executable|library)\(\s*{re.escape(target)}\b",
                                 cmake_text):
                    fail(document, command, f"no CMake target {target}")
        if word in ("-L", "-LE") and at + 1 < len(words):
            if not re.search(rf"LABELS[^)]*\b{re.escape(words[at + 1])}\b", cmake_text):
                fail(document, command, f"no CTest label {words[at + 1]}")


def check_file(document, command, path):
    if not (source / path).is_file():
        fail(document, command, f"{path} does not exist")


def run_table(document, command, output):
    """A table program example, run; its shown lines must be what it prints ("..." skips).

    A worksheet's example runs in the checkout, whose example files it names
    (and writes none); what it sends to a file ("> sheet.html") is read as printed.
    """
    words = shlex.split(command.split("|")[0])
    if ">" in words:
        words = words[:words.index(">")]
    program = build / words[0]
    with tempfile.TemporaryDirectory() as folder:  # for the files it writes (a chart)
        result = subprocess.run([str(program)] + words[1:], capture_output=True, text=True,
                                cwd=source if "--worksheet" in words else folder)
    if result.returncode != 0:
        return fail(document, command, f"exit status {result.returncode}: {result.stderr}")
    printed = result.stdout.splitlines()
    if "| cut -d, -f" in command:
        fields = command.split("-f", 1)[1].split()[0]
        printed = subprocess.run(["cut", "-d,", "-f" + fields], input=result.stdout,
                                 capture_output=True, text=True).stdout.splitlines()
    at = 0
    for line in output:
        if line == "...":
            continue
        while at < len(printed) and printed[at].rstrip() != line.rstrip():
            at += 1
        if at == len(printed):
            return fail(document, command, f"it does not print the line shown: {line}"
                        + fields_now(command, result.stdout, output))


def fields_now(command, csv_text, output):
    """For a cut whose columns moved (a parameter added): the fields that hold the labels shown."""
    if "| cut -d, -f" not in command or not output:
        return ""
    header = csv_text.splitlines()[0].split(",") if csv_text else []
    wanted = output[0].split(",")
    if not all(label in header for label in wanted):
        return ""
    return " (its labels are now in fields " + ",".join(str(header.index(label) + 1) for label in wanted) + ")"


def check_options(document, command, words):
    """The interactive program is not run: its options must be ones its help gives."""
    shown = subprocess.run([str(build / "quorvel"), "--help"], capture_output=True,
                           text=True).stdout
    for word in words[1:]:
        if word.startswith("--") and word.split("=")[0] not in shown:
            fail(document, command, f"quorvel --help does not give {word}")


def check_part(document, command, output):
    """One command of a line (parts joined by && are checked one by one)."""
    words = shlex.split(command)
    if not words:
        return
    head = words[0]
    if head == "make":
        return check_make(document, command, words)
    if words[:2] == ["sudo", "make"]:
        return check_make(document, command, words[1:])
    if words[:3] == ["sudo", "apt-get", "install"]:
        return  # held to the package lists by their own test
    if words[:3] == ["sudo", "apt", "install"]:
        return check_file(document, command, "packaging/CMakeLists.txt")
    if head in ("cmake", "ctest"):
        return check_cmake(document, command, words)
    if head == "./run":
        return check_file(document, command, "run")
    if head == "cd":
        return
    if head.startswith(("fuzz/", "tests/", "bench/")):
        return check_file(document, command, head)
    if words[:2] == ["python3", "serve.py"]:
        return check_file(document, command, "web/site/serve.py")
    if head == "quorvel-table":
        return run_table(document, command, output or [])
    if head == "./build/quorvel":
        return
    if head == "quorvel":
        return check_options(document, command, words)
    fail(document, command, "no rule of this test knows the command")


for document in ("README.md", "DEVELOPING.md"):
    path = source / document
    if not path.exists():
        fail(document, "", "the file is missing")
        continue
    for block in code_blocks(path.read_text()):
        for command, output in commands_and_outputs(block):
            if command.startswith("quorvel-table"):
                check_part(document, command, output)
                continue
            for part in command.split("&&"):
                check_part(document, part.strip(), output)

print("\n".join(failures) or "every command line checked")
sys.exit(1 if failures else 0)
