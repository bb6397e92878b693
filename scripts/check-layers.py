#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""check-layers.py: checks that the catalogue's layers depend only downward.

- A source file of a catalogue folder includes headers of its own folder and of
  lower layers only (LAYERS, bottom first; folders of one layer not each other).
  The tests, benchmarks and tools of the window folders (look and above) drive
  the whole program and may include any folder; those of the lower folders may not.
- A catalogue library links catalogue libraries of its own folder and of lower
  layers only (the same exception for test, benchmark and tool targets).
- No CMake file of the tree has "../" in an include path; no catalogue CMake
  file has "../" at all (folders reach each other through targets).
- Every menu handler of the data module (TDM::...Click) is defined in app/, and
  only app/ and its tests call one; TDM's other members are defined in app/ and
  store/datamodule.cpp.
Prints what it checked and every violation; exits with 1 when there is one.
"""
import os
import re
import sys

LAYERS = [["tablestore"], ["registry"], ["store"], ["formlib", "reportengine"], ["look"], ["output"],
          ["windows", "lending", "statistics"], ["app"], ["fuzz"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
WINDOW_RANK = RANK["look"]
SUPPORT_DIRS = {"tests", "bench", "tools", "tool", "sample", "testsupport"}

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
catalogue = os.path.join(root, "catalogue")
problems = []


def walk(top, keep):
    """Files under `top` for which keep(name) holds, relative to `top`; build trees skipped."""
    found = []
    for folder, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if not d.startswith(".")
                   and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))]
        found += [os.path.relpath(os.path.join(folder, f), top) for f in files if keep(f)]
    return sorted(found)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def may_reach_anything(relpath):
    """Test, benchmark and tool code of the window folders and above."""
    parts = relpath.split(os.sep)
    return RANK[parts[0]] >= WINDOW_RANK and bool(SUPPORT_DIRS & set(parts[1:-1]))


def allowed(source_folder, target_folder):
    return target_folder == source_folder or RANK[target_folder] < RANK[source_folder]


sources = [f for f in walk(catalogue, lambda n: n.endswith((".h", ".cpp", ".c")))
           if os.sep in f and f.split(os.sep)[0] in RANK]
unknown = sorted({f.split(os.sep)[0] for f in walk(catalogue, lambda n: n.endswith((".h", ".cpp")))
                  if os.sep in f} - set(RANK))
for folder in unknown:
    problems.append(f"catalogue/{folder}: a folder of no layer (add it to LAYERS)")

# Includes.
by_name = {}
for f in sources:
    by_name.setdefault(os.path.basename(f), []).append(f)
include_re = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
checked_includes = 0
for f in sources:
    folder = f.split(os.sep)[0]
    for name in include_re.findall(read(os.path.join(catalogue, f))):
        candidates = [c for c in by_name.get(os.path.basename(name), []) if c.endswith(name)]
        if not candidates:
            continue  # a header of common/ or of a library outside the catalogue
        checked_includes += 1
        if may_reach_anything(f):
            continue
        own = [c for c in candidates if os.path.dirname(c) == os.path.dirname(f)]
        folders = {c.split(os.sep)[0] for c in (own or candidates)}
        if len(folders) > 1:
            problems.append(f"catalogue/{f}: \"{name}\" is found in several folders ({', '.join(sorted(folders))})")
        elif not allowed(folder, folders.pop()):
            problems.append(f"catalogue/{f}: includes \"{name}\" from catalogue/{candidates[0].split(os.sep)[0]}/")

# Links between the catalogue's libraries.
cmake_files = walk(root, lambda n: n == "CMakeLists.txt" or n.endswith(".cmake"))
catalogue_cmake = [f for f in cmake_files if f.startswith("catalogue" + os.sep)]
library_folder = {}
for f in catalogue_cmake:
    for name in re.findall(r"add_library\(\s*([\w-]+)", read(os.path.join(root, f))):
        library_folder[name] = os.path.relpath(os.path.join(root, f), catalogue)
checked_links = 0
for f in catalogue_cmake:
    text = read(os.path.join(root, f))
    for target, arguments in re.findall(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)", text):
        home = os.path.relpath(os.path.join(root, f), catalogue)
        if home.split(os.sep)[0] not in RANK:
            continue
        for dependency in arguments.split():
            if dependency not in library_folder:
                continue
            checked_links += 1
            if may_reach_anything(home):
                continue
            there = library_folder[dependency].split(os.sep)[0]
            if not allowed(home.split(os.sep)[0], there):
                problems.append(f"{f}: {target} links {dependency} of catalogue/{there}/")

# "../" in CMake files.
include_call_re = re.compile(r"\b(?:target_)?include_directories\s*\(([^)]*)\)", re.S)
for f in cmake_files:
    text = read(os.path.join(root, f))
    for arguments in include_call_re.findall(text):
        if any(word == ".." or "../" in word or word.endswith("/..") for word in arguments.split()):
            problems.append(f"{f}: an include path with \"../\": {' '.join(arguments.split())}")
    if f in catalogue_cmake:
        for number, line in enumerate(text.splitlines(), 1):
            if "../" in line and not line.lstrip().startswith("#"):
                problems.append(f"{f}:{number}: a path with \"../\": {line.strip()}")

# The data module's members and menu handlers.
definition_re = re.compile(r"^[\w:<>*& ]*?\bTDM::(~?\w+)\s*\(", re.M)
handler_call_re = re.compile(r"\bDM->(\w+Click)\s*\(")
handlers = {}
members = {}
for f in sources:
    text = read(os.path.join(catalogue, f))
    for member in definition_re.findall(text):
        (handlers if member.endswith("Click") else members).setdefault(f, []).append(member)
    if not f.startswith("app" + os.sep) and not may_reach_anything(f):
        for handler in handler_call_re.findall(text):
            problems.append(f"catalogue/{f}: calls the menu handler {handler} of app/")
for f, names in handlers.items():
    if not f.startswith("app" + os.sep):
        problems.append(f"catalogue/{f}: defines the menu handlers {', '.join(names)} outside app/")
for f, names in members.items():
    if not f.startswith("app" + os.sep) and f != os.path.join("store", "datamodule.cpp"):
        problems.append(f"catalogue/{f}: defines TDM members {', '.join(names)} outside app/ and store/datamodule.cpp")

print("catalogue layers, bottom first: " + " < ".join(", ".join(folders) for folders in LAYERS))
print(f"includes between catalogue files: {checked_includes} in {len(sources)} files")
print(f"links between catalogue libraries: {checked_links}")
print(f"CMake files looked at for \"../\": {len(cmake_files)}")
handler_count = sum(len(names) for names in handlers.values())
handler_folders = sorted({f.split(os.sep)[0] for f in handlers})
print(f"TDM menu handlers: {handler_count}, defined in {', '.join(f + '/' for f in handler_folders)}")
for f, names in sorted(members.items()):
    print(f"TDM members in catalogue/{f}: {', '.join(names)}")
for problem in problems:
    print("LAYER VIOLATION: " + problem)
print(f"{len(problems)} violations")
sys.exit(1 if problems else 0)
