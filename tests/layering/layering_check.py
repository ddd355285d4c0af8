#!/usr/bin/env python3
"""Fails when a module of src/ uses one that is not below it.

A module is a folder of src/. It may include the headers of the modules below it and its own,
and name only modules below it among the DEPENDS and QT_DEPENDS of its CMakeLists.txt. The
layers, lowest first, are those of the design; a module the table does not know is a fault too,
so that a new one is placed before it is used.

    python3 layering_check.py [SRC]      SRC defaults to the src/ beside tests/
    python3 layering_check.py --seeded   proves the check: on a copy of src/ with uses against
                                         the layering seeded one at a time, each must be found
"""
import pathlib
import re
import shutil
import sys
import tempfile

# Lowest first. A module may use every module of a lower layer.
LAYERS = [
    ["core"],
    ["files"],
    ["display", "runlog", "calculator", "about", "setup"],
    ["control"],
    ["batch", "compare", "plots", "scene"],
    ["sweep"],
    ["app"],
]
# Uses within one layer, each with its reason.
WITHIN = {
    ("about", "display"): "the help window is laid out in twips, as the main window is",
    ("runlog", "setup"): "the head of a run's CSV is the run's set-up as a set-up file holds it",
}

RANK = {module: rank for rank, layer in enumerate(LAYERS) for module in layer}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z_]\w*)/[^"]+"', re.M)
MODULE_CALL = re.compile(r"velmot_module\((\w+)(.*?)\)", re.S)
KEYWORDS = {"SOURCES", "QT_SOURCES", "DEPENDS", "QT_DEPENDS"}


def allowed(user, used):
    if user == used:
        return True
    if user not in RANK or used not in RANK:
        return False
    return RANK[used] < RANK[user] or (user, used) in WITHIN


def faults(src):
    found = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        module = folder.name
        if module not in RANK:
            found.append(f"src/{module}: a module the layering table does not place")
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for line_no, used in ((text.count("\n", 0, m.start()) + 1, m.group(1))
                                  for m in INCLUDE.finditer(text)):
                if (src / used).is_dir() and not allowed(module, used):
                    found.append(f"{path.relative_to(src.parent)}:{line_no}: {module} includes "
                                 f"{used}, which is not below it")
        cmake = folder / "CMakeLists.txt"
        if cmake.is_file():
            text = re.sub(r"#.*", "", cmake.read_text(encoding="utf-8"))
            for call in MODULE_CALL.finditer(text):
                keyword = None
                for word in call.group(2).split():
                    if word in KEYWORDS:
                        keyword = word
                    elif keyword in ("DEPENDS", "QT_DEPENDS") and not allowed(module, word):
                        found.append(f"{cmake.relative_to(src.parent)}: {module} depends on "
                                     f"{word}, which is not below it")
    return found


# Each seeded fault: the file changed, the text put at its end, the fault the check must give.
SEEDED = [
    ("core/real.h", '\n#include "control/experiment.h"\n', "core includes control"),
    ("files/regular_file.cpp", '\n#include "setup/setup.h"\n', "files includes setup"),
    ("calculator/orbit_calculator.cpp", '\n#include "display/derived.h"\n',
     "calculator includes display"),
    ("control/experiment.cpp", '\n#include "batch/batch_run.h"\n', "control includes batch"),
    ("display/CMakeLists.txt", "\nvelmot_module(extra\n  DEPENDS runlog)\n",
     "display depends on runlog"),
    ("runlog/CMakeLists.txt", "\nvelmot_module(extra\n  QT_DEPENDS control)\n",
     "runlog depends on control"),
]


def prove(src):
    """Whether every seeded fault is found, and nothing else."""
    ok = True
    if faults(src):
        print("the unchanged sources already break the layering")
        return False
    for name, text, expected in SEEDED:
        with tempfile.TemporaryDirectory() as scratch:
            copy = pathlib.Path(scratch) / "src"
            shutil.copytree(src, copy)
            with open(copy / name, "a", encoding="utf-8") as f:
                f.write(text)
            found = faults(copy)
            caught = len(found) == 1 and expected in found[0]
            print(f"{'caught' if caught else 'MISSED'}: {expected} ({name})" +
                  ("" if caught else f": {found}"))
            ok = ok and caught
    return ok


def main():
    default = pathlib.Path(__file__).resolve().parents[2] / "src"
    if sys.argv[1:] == ["--seeded"]:
        return 0 if prove(default) else 1
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    found = faults(src)
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} use(s) against the layering; the layers, lowest first: " +
              " < ".join("/".join(layer) for layer in LAYERS))
        return 1
    print("every module uses only the modules below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
