"""A recording `lp` for tests: a script first on PATH that keeps each job's
bytes and arguments (one a line) in a folder, one pair of files per job."""

import os
import stat
import tempfile

SCRIPT = """#!/bin/sh
n=0
while [ -e "$LP_RECORD_DIR/job$n" ]; do n=$((n + 1)); done
printf '%s\\n' "$@" > "$LP_RECORD_DIR/args$n"
cat > "$LP_RECORD_DIR/job$n.part"
mv "$LP_RECORD_DIR/job$n.part" "$LP_RECORD_DIR/job$n"
echo "request id is fake-$n (1 file(s))"
"""


class RecordingLp:
    def __init__(self):
        self._folder = tempfile.TemporaryDirectory()
        self.bin = os.path.join(self._folder.name, "bin")
        self.jobs_dir = os.path.join(self._folder.name, "jobs")
        os.mkdir(self.bin)
        os.mkdir(self.jobs_dir)
        lp = os.path.join(self.bin, "lp")
        with open(lp, "w") as f:
            f.write(SCRIPT)
        os.chmod(lp, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP |
                 stat.S_IROTH | stat.S_IXOTH)

    def environment(self, base):
        env = dict(base)
        env["PATH"] = self.bin + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        env["LP_RECORD_DIR"] = self.jobs_dir
        return env

    def jobs(self):
        """The bytes of every finished job, in order."""
        found = []
        n = 0
        while os.path.exists(os.path.join(self.jobs_dir, "job%d" % n)):
            with open(os.path.join(self.jobs_dir, "job%d" % n), "rb") as f:
                found.append(f.read())
            n += 1
        return found

    def arguments(self, n):
        """The arguments of job n, one string each."""
        with open(os.path.join(self.jobs_dir, "args%d" % n)) as f:
            return f.read().split("\n")[:-1]

    def cleanup(self):
        self._folder.cleanup()
