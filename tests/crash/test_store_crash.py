"""Crash tests of a store: the program is killed with SIGKILL at each system
call of one store in turn, and each write, fsync, fallocate, linkat and
openat of it fails in turn with ENOSPC and with EIO (strace's fault
injection). After each, the data file is byte for byte as before or as
before plus the whole addition, nothing else is left in the folder, and a
failure is told."""

import os
import shutil
import tempfile
import unittest

import store_run

OLD_FILE = (b"Ann\r\nWell 7\r\nDate          Tube     Orifice   Psia  Diff   "
            b"Temp   Gravity     Mcfd\r\n3-1-1991     4        1.500     515"
            b"    50     60   0.650       1000\r\n")
ERRORS = {"ENOSPC": "No space left on device", "EIO": "Input/output error"}
FAILING_CALLS = ("write", "fsync", "fallocate", "linkat", "openat")


@unittest.skipIf(store_run.strace() is None,
                 "strace is not installed (scripts/setup.sh installs it)")
class StoreCrashTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="tambro-crash-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.folder = os.path.join(self.scratch, "data")
        self.path = os.path.join(self.folder, "gas.dat")

    def lay_out(self, before):
        """The folder as the store finds it: empty, or holding the file."""
        shutil.rmtree(self.folder, True)
        os.mkdir(self.folder)
        if before is not None:
            with open(self.path, "wb") as f:
                f.write(before)

    def contents(self):
        names = sorted(os.listdir(self.folder))
        data = None
        if "gas.dat" in names:
            with open(self.path, "rb") as f:
                data = f.read()
        return names, data

    def store_calls(self, before):
        """The store's calls in an undisturbed run, and what it added."""
        self.lay_out(before)
        calls = store_run.traced_store_calls(
            self.path, self.folder, os.path.join(self.scratch, "trace"))
        names, after = self.contents()
        self.assertEqual(names, ["gas.dat"])
        self.assertEqual(after[:len(before or b"")], before or b"")
        return calls, after

    def assert_whole_or_untouched(self, before, after, what):
        names, data = self.contents()
        if before is None:
            self.assertIn(names, ([], ["gas.dat"]), what)
            self.assertIn(data, (None, after), what)
        else:
            self.assertEqual(names, ["gas.dat"], what)
            self.assertIn(data, (before, after), what)
        return data

    def check_kills(self, before):
        calls, after = self.store_calls(before)
        self.assertGreater(len(calls), 5)
        for call in calls:
            what = "killed at %r" % call
            self.lay_out(before)
            result = store_run.killed_at(self.path, self.folder, call)
            self.assertTrue(result.killed, what)
            self.assert_whole_or_untouched(before, after, what)

    def check_failures(self, before):
        calls, after = self.store_calls(before)
        failing = [c for c in store_run.own_writes_only(calls)
                   if c.name in FAILING_CALLS]
        self.assertIn("write", [c.name for c in failing])
        for call in failing:
            for error, reason in ERRORS.items():
                what = "%s at %r" % (error, call)
                self.lay_out(before)
                result = store_run.failed_at(self.path, self.folder, call,
                                             error)
                self.assertTrue(result.told_failure, what)
                self.assertEqual(result.reason(), reason, what)
                data = self.assert_whole_or_untouched(before, after, what)
                # An existing file gets no record that was told lost; a new
                # one may keep its whole record where only its folder could
                # not be made durable.
                if before is not None:
                    self.assertEqual(data, before, what)

    def test_every_way_of_naming_a_new_file_makes_it_whole(self):
        """Where the system refuses one way of giving a new file its name,
        the next is taken: AT_EMPTY_PATH, /proc/self/fd, a named temporary
        file with link, renameat2 without replacing, a plain rename under
        the folder's lock."""
        calls, after = self.store_calls(None)
        unnamed = next(c for c in calls if "O_TMPFILE" in c.arguments)
        no_links = ["-e", "inject=linkat:error=EXDEV:when=1+",
                    "-e", "inject=link:error=EPERM"]
        cases = [
            ("AT_EMPTY_PATH refused", ["-e", "inject=linkat:error=ENOENT"]),
            ("no unnamed files", [
                "-e", "inject=openat:error=EOPNOTSUPP:when=%d"
                % unnamed.ordinal]),
            ("no way to name an unnamed file",
             ["-e", "inject=linkat:error=EXDEV:when=1+"]),
            ("no links", no_links),
            ("no links, no rename flags",
             no_links + ["-e", "inject=renameat2:error=EINVAL"]),
        ]
        for what, injections in cases:
            self.lay_out(None)
            result = store_run.run(self.path, self.folder, [
                "-o", "/dev/null",
                "-e", "trace=openat,linkat,link,renameat2"] + injections)
            self.assertFalse(result.told_failure, what)
            self.assertEqual(self.contents(), (["gas.dat"], after), what)

    def test_the_space_for_an_addition_is_reserved_before_its_first_byte(self):
        """A full disk or a used-up quota refuses the reservation, and the
        page gives the system's reason with the file untouched; where the
        filesystem cannot reserve at all (exfat-fuse), the store goes on."""
        calls, after = self.store_calls(OLD_FILE)
        reserve = next(c for c in calls if c.name == "fallocate")
        first_write = next(c for c in store_run.own_writes_only(calls)
                           if c.name in ("write", "pwrite64"))
        self.assertLess(calls.index(reserve), calls.index(first_write))
        for error, reason in [("ENOSPC", "No space left on device"),
                              ("EDQUOT", "Disk quota exceeded"),
                              ("EOPNOTSUPP", None), ("ENOSYS", None)]:
            self.lay_out(OLD_FILE)
            result = store_run.failed_at(self.path, self.folder, reserve,
                                         error)
            self.assertEqual(result.reason(), reason, error)
            self.assertEqual(self.contents(),
                             (["gas.dat"], after if reason is None
                              else OLD_FILE), error)

    def test_without_the_folder_lock_no_plain_rename_is_risked(self):
        """A folder that cannot be locked still gets its new file through a
        link or a rename that replaces nothing; where only a plain rename
        is left, which could replace another store's new file, the store
        fails with the lock's reason and leaves nothing behind."""
        calls, after = self.store_calls(None)
        unnamed = next(c for c in calls if "O_TMPFILE" in c.arguments)
        by_name = ["-e", "inject=openat:error=EOPNOTSUPP:when=%d"
                   % unnamed.ordinal, "-e", "inject=flock:error=ENOLCK"]
        no_links = ["-e", "inject=link:error=EPERM"]
        no_flags = ["-e", "inject=renameat2:error=EINVAL"]
        cases = [
            ("a link", by_name, None),
            ("a rename that replaces nothing", by_name + no_links, None),
            ("only a plain rename", by_name + no_links + no_flags,
             "No locks available"),
        ]
        for what, injections, reason in cases:
            self.lay_out(None)
            result = store_run.run(self.path, self.folder, [
                "-o", "/dev/null",
                "-e", "trace=openat,flock,link,renameat2"] + injections)
            self.assertEqual(result.reason(), reason, what)
            self.assertEqual(self.contents(),
                             (["gas.dat"], after) if reason is None
                             else ([], None), what)

    def test_a_kill_at_any_call_of_a_store_into_a_new_file(self):
        self.check_kills(None)

    def test_a_kill_at_any_call_of_a_store_into_an_existing_file(self):
        self.check_kills(OLD_FILE)

    def test_a_failed_call_of_a_store_into_a_new_file_is_told(self):
        self.check_failures(None)

    def test_a_failed_call_of_a_store_into_an_existing_file_is_told(self):
        self.check_failures(OLD_FILE)


if __name__ == "__main__":
    unittest.main()
