"""The pages that tell the user that a store or a print-out failed, and the
look at a data file's end that keeps a new record from gluing onto an old
line or hiding behind an end-of-file mark."""

import os
import resource
import stat
import tempfile
import unittest

import dialogue as d
import screen
import test_data_files as data

NOT_PRINTED = "The print-out did not reach the printer:"
ANY_KEY = "Any key to continue "


class StoreFailureTest(data.DataFilesCase):
    def test_a_failed_store_says_why_and_offers_another_file(self):
        os.mkdir(self.path("folder"))
        os.symlink("nowhere.dat", self.path("dangling"))
        t = self.start()
        self.to_file_name(t)
        for name, reason in [("missing/gas.dat", "No such file or directory"),
                             ("folder", "Not a regular file"),
                             ("", "No file name"),
                             ("dangling", "No such file or directory")]:
            self.type_file_name(t, name)
            self.wait_store_failure(t, reason)
            t.send("Y" if name == "folder" else "y")
        # The same store page, and the same measurement under the new name.
        self.type_file_name(t, "gas.dat")
        d.wait_choice(t)
        self.assertEqual(self.read("gas.dat"),
                         data.data_file([data.WORKED_LINE], "Op", "Well"))
        self.assertEqual(sorted(os.listdir(self.folder)),
                         ["dangling", "folder", "gas.dat"])
        self.assertEqual(os.listdir(self.path("folder")), [])

    def test_a_full_disk_is_told_and_leaves_the_file_as_it_was(self):
        # A file-size limit refuses bytes as a full disk would.
        stored = data.data_file([data.record_line(3, 1, 1991, 1000)])
        self.write("gas.dat", stored)
        limit = len(stored) + 10

        def small_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        t = screen.Terminal(cwd=self.folder, preexec_fn=small_files,
                            env=screen.environment(date="1991-03-07"))
        self.addCleanup(t.close)
        d.to_choice(t)
        self.store_fails(t, "gas.dat", "File too large")
        self.assertEqual(self.read("gas.dat"), stored)

    def test_the_file_end_is_looked_at_before_the_record_goes_on(self):
        head = data.data_file([])
        old = data.record_line(3, 1, 1991, 1234).encode()
        new = data.WORKED_LINE.encode() + b"\r\n"
        cases = [
            # (what the file holds, what it holds after the store)
            (b"", data.data_file([data.WORKED_LINE], "Op", "Well")),
            (head + old, head + old + b"\r\n" + new),
            (head + old + b"\r", head + old + b"\r\n" + new),
            (head + old + b"\r\n\x1a", head + old + b"\r\n" + new),
        ]
        for number, (before, _) in enumerate(cases):
            self.write("case%d.dat" % number, before)
        t = self.start()
        for number in range(len(cases)):
            self.store(t, "case%d.dat" % number)
        for number, (_, after) in enumerate(cases):
            self.assertEqual(self.read("case%d.dat" % number), after, number)


# An lp that complains and fails, one that a signal ends, and none at all.
FAILING_LP = """#!/bin/sh
/bin/cat > /dev/null
echo "lp: error - no default destination available." >&2
exit 1
"""
KILLED_LP = """#!/bin/sh
kill -KILL $$
"""


class PrintFailureTest(data.DataFilesCase):
    def lp_folder(self, script):
        """A folder for PATH that holds `script` as lp, or no lp at all."""
        folder = tempfile.mkdtemp(prefix="tambro-lp-", dir=self.folder)
        if script is not None:
            lp = os.path.join(folder, "lp")
            with open(lp, "w") as f:
                f.write(script)
            os.chmod(lp, stat.S_IRWXU)
        return folder

    def start_with_lp(self, script):
        env = screen.environment(date="1991-03-07")
        env["PATH"] = self.lp_folder(script)
        return self.start(env=env)

    def wait_print_failure(self, t, reason):
        t.wait_row(10, "     " + NOT_PRINTED)
        t.wait_row(11, "     " + reason)
        t.wait_row(14, "     " + ANY_KEY)
        t.wait_cursor(14, 5 + len(ANY_KEY))

    def test_a_refused_print_out_says_why_and_the_results_come_again(self):
        for script, reason in [
                (FAILING_LP, "lp: error - no default destination available."),
                (None, "lp could not be started: No such file or directory"),
                (KILLED_LP, "lp ended by signal 9")]:
            t = self.start_with_lp(script)
            d.to_results(t)
            t.send("p")
            self.wait_print_failure(t, reason)
            t.send("k")
            d.wait_menu(t, 24)
            t.wait_row(0, "     Op")
            t.close()

    def test_a_long_complaint_is_shown_whole_on_the_rows_under_it(self):
        complaint = ("lp: Error - LPDEST environment variable names default "
                     "destination that does not exist.")
        t = self.start_with_lp("#!/bin/sh\n/bin/cat > /dev/null\n"
                               "echo '%s' >&2\nexit 1\n" % complaint)
        d.to_results(t)
        t.send("p")
        t.wait_row(10, "     " + NOT_PRINTED)
        t.wait_row(11, "     lp: Error - LPDEST environment variable names "
                       "default destination that does")
        t.wait_row(12, "     not exist.")
        t.wait_row(13, "")
        t.wait_row(14, "     " + ANY_KEY)
        t.wait_cursor(14, 5 + len(ANY_KEY))

    def test_a_refused_listing_print_out_goes_back_to_the_choice(self):
        self.write("gas.dat", data.data_file([data.record_line(3, 1, 1991, 9)]))
        t = self.start_with_lp(FAILING_LP)
        self.ask_listing(t, "gas.dat", "3", "1991")
        self.wait_listing(t, [data.record_line(3, 1, 1991, 9)])
        t.send("k")
        self.wait_print_question(t)
        t.send("y")
        self.wait_print_failure(
            t, "lp: error - no default destination available.")
        t.send("k")
        d.wait_choice(t)


if __name__ == "__main__":
    unittest.main()
