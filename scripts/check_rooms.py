#!/usr/bin/python3
"""The room map, checked: every #include of every source file under src/
follows an arrow that the map in HACKING.md allows, and only the rooms the
map names include the operating system's headers.

Usage: check_rooms.py [SOURCE_ROOT]   (the project's root by default)
Prints each include the map does not allow and exits 1 when there is one.
"""
import os
import re
import sys

MAP_START = "<!-- room map -->"
MAP_END = "<!-- end of room map -->"

# The headers through which a file calls the operating system (POSIX and
# the locale); the standard library's own headers are not in it.
OS_HEADERS = {
    "unistd.h", "fcntl.h", "termios.h", "signal.h", "csignal", "poll.h",
    "langinfo.h", "clocale", "locale.h", "cwchar", "wchar.h", "spawn.h",
    "pwd.h", "grp.h", "dirent.h", "time.h", "ctime", "stdlib.h", "sched.h",
}

# Files right under src/: the shared state record, and the start.
RECORD_HEADERS = {"gas_measurement.h"}


def read_map(hacking_path):
    """Room -> (rooms it may include, whether it may call the system)."""
    text = open(hacking_path, encoding="utf-8").read()
    start, end = text.index(MAP_START), text.index(MAP_END)
    rooms = {}
    for line in text[start:end].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 3 or not cells[0].startswith("`"):
            continue
        room = cells[0].strip("`")
        uses = set(re.findall(r"`([^`]+)`", cells[1]))
        rooms[room] = (uses, cells[2].lower().startswith("yes"))
    return rooms


def room_of_file(relative):
    parts = relative.split("/")
    if len(parts) == 2:  # right under src/
        return "record" if parts[1] in RECORD_HEADERS else "start"
    return parts[1]


def room_of_include(target):
    if "/" not in target:
        return "record" if target in RECORD_HEADERS else "start"
    return target.split("/")[0]


def faults_of_file(root, relative, rooms):
    room = room_of_file(relative)
    is_test = relative.endswith("_test.cc")
    if room not in rooms:
        return [f"{relative}: room '{room}' is not in the map"]
    uses, may_call_system = rooms[room]
    faults = []
    with open(os.path.join(root, relative), encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            local = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            system = re.match(r"\s*#\s*include\s+<([^>]+)>", line)
            if local:
                used = room_of_include(local.group(1))
                allowed = used == room or used in uses or (
                    is_test and used == "testing")
                if not allowed:
                    faults.append(f"{relative}:{number}: room '{room}' may not "
                                  f"include '{local.group(1)}' (room '{used}')")
            elif system and not is_test and not may_call_system:
                header = system.group(1)
                if header in OS_HEADERS or header.startswith("sys/"):
                    faults.append(f"{relative}:{number}: room '{room}' may not "
                                  f"call the operating system (<{header}>)")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..")
    rooms = read_map(os.path.join(root, "HACKING.md"))
    faults = []
    for folder, _, files in sorted(os.walk(os.path.join(root, "src"))):
        for name in sorted(files):
            if name.endswith((".cc", ".h")):
                path = os.path.join(folder, name)
                faults += faults_of_file(root, os.path.relpath(path, root), rooms)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
