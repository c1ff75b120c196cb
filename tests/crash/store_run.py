"""Runs one store of the built program, driven by a script on its standard
input (no terminal: every key wait takes one byte, every question a line),
optionally under strace, and reads back its system calls."""

import os
import re
import shutil
import subprocess

NOT_STORED = b"The measurement was not stored in that file:"
STORE_ELSEWHERE = b"Store it in another file (y or n)? "
CHOICE = b"Do you want to view or print a gas data file (y or n) ? "


def program():
    path = os.environ.get("TAMBRO")
    if not path:
        raise RuntimeError("TAMBRO must name the built program")
    return path


def strace():
    return shutil.which("strace")


def script(name, differential="25"):
    """From the start to a stored measurement under `name`: the notice and
    title keys, a new measurement, the names, the seven readings, 'n' at the
    menu, 'y' at the store prompt and the name. The input ends there, so
    the program ends at its next key wait."""
    readings = ["4", "2", "14.73", "0.6", "60", "100", differential]
    return ("xx" + "n" + "Op\nWell\n" + "".join(r + "\n" for r in readings)
            + "n" + "y" + name + "\n").encode()


def environment():
    env = {"PATH": "/usr/bin:/bin", "LANG": "C", "HOME": "/tmp"}
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    # The leak check stops the world with ptrace, which strace holds.
    options = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (options + ":" if options else "") + "detect_leaks=0"
    return env


class Run:
    def __init__(self, completed):
        self.status = completed.returncode
        self.output = completed.stdout

    @property
    def killed(self):
        return self.status in (-9, 128 + 9)

    @property
    def told_failure(self):
        return NOT_STORED in self.output and STORE_ELSEWHERE in self.output

    def reason(self):
        """The reason the failure page gave, or None: the row between the
        page's first row and its question, without the line ends and the
        indent that lay the page out."""
        at = self.output.find(NOT_STORED)
        if at < 0:
            return None
        rest = self.output[at + len(NOT_STORED):]
        return rest[:rest.find(STORE_ELSEWHERE)].decode().strip()


def run(name, cwd, strace_options=(), timeout=30, differential="25"):
    argv = [program()]
    if strace_options:
        argv = [strace(), "-f", "-qq"] + list(strace_options) + argv
    completed = subprocess.run(argv, input=script(name, differential),
                               stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, cwd=cwd,
                               env=environment(), timeout=timeout)
    return Run(completed)


def killed_at(name, cwd, call):
    """One store, killed with SIGKILL as it enters `call` (a Call)."""
    return run(name, cwd, [
        "-o", "/dev/null", "-e", "trace=" + call.name,
        "-e", "inject=%s:signal=KILL:when=%d" % (call.name, call.ordinal)])


def failed_at(name, cwd, call, error):
    """One store whose `call` (a Call) fails with `error` ("ENOSPC")."""
    return run(name, cwd, [
        "-o", "/dev/null", "-e", "trace=" + call.name,
        "-e", "inject=%s:error=%s:when=%d" % (call.name, error,
                                              call.ordinal)])


# One line of `strace -f -o FILE`: "PID name(arguments) = result".
_CALL = re.compile(r"^\d+\s+(\w+)\((.*)\)\s+=\s+(.*)$")


class Call:
    def __init__(self, name, arguments, result, ordinal):
        self.name = name
        self.arguments = arguments
        self.result = result
        self.ordinal = ordinal  # the how-manyth call of this name, from 1

    def __repr__(self):
        return "%s#%d(%s) = %s" % (self.name, self.ordinal,
                                   self.arguments[:60], self.result)


def traced_calls(name, cwd, trace_file):
    """The system calls of a whole run, in order, each with its ordinal."""
    run(name, cwd, ["-o", trace_file])
    calls = []
    seen = {}
    with open(trace_file) as f:
        for line in f:
            match = _CALL.match(line.rstrip("\n"))
            if not match:
                continue
            call_name = match.group(1)
            seen[call_name] = seen.get(call_name, 0) + 1
            calls.append(Call(call_name, match.group(2), match.group(3),
                              seen[call_name]))
    return calls


# Calls that one run makes and the next may not. mkostemp draws a
# temporary's name from the clock and asks the kernel for random bits only
# when that draw falls in the few values it throws away, so a getrandom
# seen in one run is missing from most others and a kill there never comes.
_CALLS_OF_CHANCE = {"getrandom"}


def store_calls(calls, path):
    """The calls of the store itself: from the first that names `path`
    (the file's open) to the last before the next page is written, without
    the calls that come by chance."""
    start = next(i for i, c in enumerate(calls) if path in c.arguments)
    end = next(i for i in range(start, len(calls))
               if calls[i].name == "write" and
               calls[i].arguments.startswith("1,"))
    return [c for c in calls[start:end] if c.name not in _CALLS_OF_CHANCE]


def traced_store_calls(name, cwd, trace_file):
    """The calls of one undisturbed store under `name`, traced into
    `trace_file`: the kill and failure points of the runs after it."""
    return store_calls(traced_calls(name, cwd, trace_file), name)


_PIPE = re.compile(r"^\[(\d+), (\d+)\]")


def own_writes_only(calls):
    """The calls without the writes into pipes that the run made itself:
    the sanitizers probe whether memory can be read by writing it into a
    pipe of their own when the allocator grows. A store writes no pipe, so
    a fault injected there would test the sanitizer, not the store."""
    pipe_ends = set()
    kept = []
    for call in calls:
        if call.name == "pipe2":
            match = _PIPE.match(call.arguments)
            if match:
                pipe_ends.add(match.group(2))
        if call.name == "write" and call.arguments.split(",")[0] in pipe_ends:
            continue
        kept.append(call)
    return kept
