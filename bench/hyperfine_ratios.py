#!/usr/bin/python3
"""A benchmark's times from hyperfine's JSON exports, and its ratios: each
command's median, min and max over its runs (and nanoseconds a row with
--rows), then each COMMAND/PEER asked, as the ratio of the two medians with
the min and max of the runs taken pairwise.

Usage: hyperfine_ratios.py [--rows N] TIMES.json... -- COMMAND/PEER...
"""
import json
import statistics
import sys


def main(arguments):
    rows = None
    if arguments[:1] == ["--rows"]:
        rows, arguments = int(arguments[1]), arguments[2:]
    split = arguments.index("--")
    times = {}
    for path in arguments[:split]:
        for result in json.load(open(path))["results"]:
            times[result["command"]] = result["times"]
    width = max(map(len, times))
    for name, runs in times.items():
        line = "%-*s median %9.2f ms (min %9.2f, max %9.2f)" % (
            width, name, 1000 * statistics.median(runs), 1000 * min(runs),
            1000 * max(runs))
        if rows:
            line += ", %7.1f ns/row" % (1e9 * statistics.median(runs) / rows)
        print(line)
    ratios = arguments[split + 1:]
    width = max(map(len, ratios), default=0)
    for ratio in ratios:
        command, peer = ratio.split("/")
        pairs = [a / b for a, b in zip(times[command], times[peer])]
        print("%-*s %5.2f (ratio of medians; per paired run min %.2f, max %.2f)"
              % (width, ratio,
                 statistics.median(times[command]) / statistics.median(times[peer]),
                 min(pairs), max(pairs)))


if __name__ == "__main__":
    main(sys.argv[1:])
