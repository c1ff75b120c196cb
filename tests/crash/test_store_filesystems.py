"""Stores on real filesystems that make a store hard: many programs storing
into one new file at once, a full disk (a small tmpfs), and exFAT through
exfat-fuse on a loop device, which has no hard links, no rename flags and
no unnamed temporary files, so a new file is made whole under a temporary
name and renamed onto its name under a lock on its folder.
Mounting needs root; as another user these tests are skipped."""

import fcntl
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import store_run

COLUMNS = (b"Date          Tube     Orifice   Psia  Diff   Temp   Gravity"
           b"     Mcfd")
HEAD = b"Op\r\nWell\r\n" + COLUMNS + b"\r\n"
STORES_AT_ONCE = 20
TIMEOUT = 60


def differentials():
    return [str(10 + n) for n in range(STORES_AT_ONCE)]


def split_lines(data):
    lines = data.split(b"\r\n")
    return lines[:-1], lines[-1]


class Mounts(unittest.TestCase):
    """A scratch folder, and filesystems mounted in it for one test."""

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="tambro-fs-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def need_root(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a filesystem needs root")

    def mount_point(self, name):
        path = os.path.join(self.scratch, name)
        os.mkdir(path)
        return path

    def mount_tmpfs(self, size):
        self.need_root()
        path = self.mount_point("tmpfs")
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % size,
                        "tambro-test", path], check=True)
        self.addCleanup(subprocess.run, ["umount", "-l", path])
        return path

    def mount_exfat(self):
        self.need_root()
        if not os.path.exists("/dev/fuse"):
            self.skipTest("no /dev/fuse: FUSE filesystems cannot be mounted "
                          "here")
        image = os.path.join(self.scratch, "exfat.img")
        with open(image, "wb") as f:
            f.truncate(16 << 20)
        subprocess.run(["mkfs.exfat", image], check=True,
                       stdout=subprocess.DEVNULL)
        attached = subprocess.run(["losetup", "--find", "--show", image],
                                  stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        if attached.returncode != 0:
            self.skipTest("no loop device can be attached here: %s"
                          % attached.stderr.decode().strip())
        device = attached.stdout.decode().strip()
        self.addCleanup(subprocess.run, ["losetup", "-d", device])
        path = self.mount_point("exfat")
        subprocess.run(["mount.exfat-fuse", device, path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(subprocess.run, ["umount", path])
        return path

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()


class StoresAtOnceTest(Mounts):
    def stores_at_once(self, folder):
        """Twenty programs, each with its own reading, are held at the end
        of the file name and then let go together."""
        path = os.path.join(folder, "gas.dat")
        programs = []
        for differential in differentials():
            p = subprocess.Popen([store_run.program()], cwd=folder,
                                 stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL,
                                 env=store_run.environment())
            p.stdin.write(store_run.script(path, differential)[:-1])
            p.stdin.flush()
            programs.append(p)
        for p in programs:
            p.stdin.write(b"\n")
            p.stdin.flush()
        outputs = [p.communicate(timeout=TIMEOUT)[0] for p in programs]
        for output in outputs:
            self.assertNotIn(store_run.NOT_STORED, output)
        self.assertEqual(sorted(os.listdir(folder)), ["gas.dat"])

        lines, rest = split_lines(self.read(path))
        self.assertEqual(rest, b"")
        self.assertEqual(lines[:3], HEAD.split(b"\r\n")[:3])
        records = lines[3:]
        self.assertEqual(len(records), STORES_AT_ONCE)
        # Every reading once: the differential stands in its own field.
        self.assertEqual(sorted(r.split()[4] for r in records),
                         sorted(d.encode() for d in differentials()))

    def test_twenty_stores_into_one_new_file(self):
        folder = os.path.join(self.scratch, "data")
        os.mkdir(folder)
        self.stores_at_once(folder)

    def test_twenty_stores_into_one_new_file_on_exfat(self):
        self.stores_at_once(self.mount_exfat())


class ExfatTest(Mounts):
    def test_new_file_existing_file_and_the_file_end(self):
        folder = self.mount_exfat()
        path = os.path.join(folder, "gas.dat")
        first = store_run.run(path, folder)
        self.assertNotIn(store_run.NOT_STORED, first.output)
        stored = self.read(path)
        self.assertTrue(stored.startswith(HEAD))
        # No temporary file is left, and a second store adds its line.
        second = store_run.run(path, folder, differential="30")
        self.assertNotIn(store_run.NOT_STORED, second.output)
        self.assertEqual(os.listdir(folder), ["gas.dat"])
        lines, rest = split_lines(self.read(path))
        self.assertEqual(len(lines), 5)
        self.assertEqual(lines[4].split()[4], b"30")

    def test_a_name_taken_while_a_store_waits_for_the_folder(self):
        """A new file is moved onto its name under the folder's lock. A store
        that found no file waits for that lock while another store, holding
        it, makes the file; the waiting store then appends to that file and
        overwrites nothing."""
        folder = self.mount_exfat()
        path = os.path.join(folder, "gas.dat")
        taken = HEAD + b"record of the other store\r\n"
        lock = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, lock)
        fcntl.flock(lock, fcntl.LOCK_EX)
        waiting = subprocess.Popen(
            [store_run.program()], cwd=folder, stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            env=store_run.environment())
        self.addCleanup(waiting.kill)
        waiting.stdin.write(store_run.script(path, "40"))
        waiting.stdin.flush()
        deadline = time.monotonic() + TIMEOUT
        while not waits_for_flock(waiting.pid):
            self.assertIsNone(waiting.poll(), "the store ended early")
            self.assertLess(time.monotonic(), deadline,
                            "the store never waited for the folder")
            time.sleep(0.01)
        with open(path, "wb") as f:
            f.write(taken)
        fcntl.flock(lock, fcntl.LOCK_UN)
        output = waiting.communicate(timeout=TIMEOUT)[0]
        self.assertNotIn(store_run.NOT_STORED, output)
        lines, rest = split_lines(self.read(path))
        self.assertTrue(self.read(path).startswith(taken))
        self.assertEqual(len(lines), 5)
        self.assertEqual(lines[4].split()[4], b"40")
        self.assertEqual(os.listdir(folder), ["gas.dat"])

    def test_the_clean_up_takes_only_what_a_killed_store_can_leave(self):
        """Without links a new file is made under a temporary name, and a
        store removes the ones that killed stores left: empty, or a gas
        data file made whole. A file of the user's under such a name
        stays as it is."""
        folder = self.mount_exfat()
        users = {".tambro-notes1": b"one\r\ntwo\r\nthree\r\n",
                 ".tambro-Ab09yZ": b"x" * 300}
        left = {".tambro-empty1": b"",
                ".tambro-whole1": HEAD + b"3-7-1991     4\r\n"}
        for name, data in list(users.items()) + list(left.items()):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        run = store_run.run(os.path.join(folder, "gas.dat"), folder)
        self.assertNotIn(store_run.NOT_STORED, run.output)
        self.assertEqual(sorted(os.listdir(folder)),
                         sorted(list(users) + ["gas.dat"]))
        for name, data in users.items():
            self.assertEqual(self.read(os.path.join(folder, name)), data)

    @unittest.skipIf(store_run.strace() is None, "strace is not installed")
    def test_a_kill_at_any_call_of_a_store_into_a_new_file(self):
        """After a kill at any call of the store there is either no file,
        with at most one temporary beside it, or the whole file; never an
        empty file or a part of one. The next store removes the
        temporary."""
        folder = self.mount_exfat()
        path = os.path.join(folder, "gas.dat")
        calls = store_run.traced_store_calls(
            path, folder, os.path.join(self.scratch, "trace"))
        whole = self.read(path)
        self.assertTrue(whole.startswith(HEAD))
        self.assertGreater(len(calls), 5)
        for call in calls:
            what = "killed at %r" % call
            for name in os.listdir(folder):
                os.unlink(os.path.join(folder, name))
            self.assertTrue(store_run.killed_at(path, folder, call).killed,
                            what)
            names = os.listdir(folder)
            temporaries = [n for n in names if n.startswith(".tambro-")]
            self.assertLessEqual(len(temporaries), 1, what)
            if "gas.dat" in names:
                self.assertEqual(self.read(path), whole, what)
                self.assertEqual(temporaries, [], what)
            else:
                self.assertEqual(names, temporaries, what)
            if temporaries:
                again = store_run.run(path, folder)
                self.assertNotIn(store_run.NOT_STORED, again.output, what)
                self.assertEqual(os.listdir(folder), ["gas.dat"], what)
                self.assertEqual(self.read(path), whole, what)


def waits_for_flock(pid):
    """Whether the process waits for a flock (a blocked lock in
    /proc/locks: "N: -> FLOCK ADVISORY WRITE PID ...")."""
    with open("/proc/locks") as f:
        for line in f:
            fields = line.split()
            if (len(fields) > 5 and fields[1] == "->" and
                    fields[2] == "FLOCK" and fields[5] == str(pid)):
                return True
    return False


class FullDiskTest(Mounts):
    PAGE = 4096

    def fill(self, folder):
        """Takes every free byte of the filesystem."""
        fd = os.open(os.path.join(folder, "filler"),
                     os.O_WRONLY | os.O_CREAT, 0o644)
        try:
            while os.write(fd, b"\0" * self.PAGE) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(fd)

    @unittest.skipIf(store_run.strace() is None, "strace is not installed")
    def test_a_kill_at_any_call_of_a_store_onto_a_nearly_full_disk(self):
        """The file's last page has 6 bytes free, so only 6 of the record's
        bytes would fit: the store fails before it writes any, and a kill
        at any of its calls leaves the file as it was."""
        folder = self.mount_tmpfs(64 * self.PAGE)
        path = os.path.join(folder, "gas.dat")
        body = HEAD + b"x" * (2 * self.PAGE - 6 - len(HEAD) - 2) + b"\r\n"

        def lay_out():
            with open(path, "wb") as f:
                f.write(body)

        lay_out()
        self.fill(folder)
        result = store_run.run(path, folder)
        self.assertEqual(result.reason(), "No space left on device")
        calls = store_run.traced_store_calls(
            path, folder, os.path.join(self.scratch, "trace"))
        self.assertGreater(len(calls), 5)
        for call in calls:
            what = "killed at %r" % call
            lay_out()
            self.assertTrue(store_run.killed_at(path, folder, call).killed,
                            what)
            self.assertEqual(self.read(path), body, what)
            self.assertEqual(sorted(os.listdir(folder)),
                             ["filler", "gas.dat"], what)

    def test_a_full_disk_is_told_and_costs_no_byte(self):
        folder = self.mount_tmpfs(64 * self.PAGE)
        # One file ends a page short of its page's end, so the line fits
        # only in part (a short write); one ends at a page's end, so not a
        # byte fits.
        record = (b"3-1-1991     4        1.500     515    50     60   0.650"
                  b"       1000\r\n")
        files = {}
        for name, size in [("short.dat", self.PAGE - 30),
                           ("none.dat", self.PAGE)]:
            body = HEAD + record * ((size - len(HEAD)) // len(record))
            body += b"x" * (size - len(body) - 2) + b"\r\n"
            self.assertEqual(len(body), size)
            with open(os.path.join(folder, name), "wb") as f:
                f.write(body)
            files[name] = body
        self.fill(folder)
        for name in ["short.dat", "none.dat", "new.dat"]:
            result = store_run.run(os.path.join(folder, name), folder)
            self.assertEqual(result.reason(), "No space left on device", name)
        for name, body in files.items():
            self.assertEqual(self.read(os.path.join(folder, name)), body, name)
        self.assertEqual(sorted(os.listdir(folder)),
                         ["filler", "none.dat", "short.dat"])


if __name__ == "__main__":
    unittest.main()
