"""The command line: each argument case through the built program, with its
exit status, standard output and standard error, and the terminal left
alone; and the CSV export of a small gas data file."""

import os
import shutil
import subprocess
import tempfile
import unittest

import screen

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                        os.pardir, "fixtures")
WELL7 = os.path.join(FIXTURES, "well7.dat")

TRY_HELP = "Try 'tambro --help'.\n"
VERSION = ("tambro 4.0\n"
           "Copyright (C) 2026 The TAMBRO authors.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n")


def run(arguments, cwd=None, stdout=subprocess.PIPE):
    return subprocess.run([screen.program()] + arguments, cwd=cwd,
                          stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, env=screen.environment(),
                          timeout=30)


class ArgumentsTest(unittest.TestCase):
    def test_each_argument_case(self):
        unrecognized = "tambro: unrecognized argument '%s'\n" + TRY_HELP
        needs_file = "tambro: option '--csv' needs a file name\n" + TRY_HELP
        needs_date = "tambro: option '--date' needs a date\n" + TRY_HELP
        invalid = "tambro: invalid date '%s' (use YYYY-MM-DD)\n" + TRY_HELP
        with_csv = "tambro: --date cannot be used with --csv\n" + TRY_HELP
        # (arguments, status, standard output or None for "a usage text",
        # standard error)
        cases = [
            (["--version"], 0, VERSION, ""),
            (["--help"], 0, None, ""),
            (["-h"], 0, None, ""),
            (["--csv"], 2, "", needs_file),
            (["--csv="], 2, "", needs_file),
            (["gas.dat"], 2, "", unrecognized % "gas.dat"),
            (["-v"], 2, "", unrecognized % "-v"),
            (["--vers"], 2, "", unrecognized % "--vers"),
            # Read in order: the first --help, --version or mistake decides.
            (["--help", "--version"], 0, None, ""),
            (["--version", "x"], 0, VERSION, ""),
            (["x", "--version"], 2, "", unrecognized % "x"),
            (["--csv", WELL7, "more"], 2, "", unrecognized % "more"),
            (["--csv=" + WELL7, "-h"], 0, None, ""),
            (["-"], 2, "", unrecognized % "-"),
            ([""], 2, "", unrecognized % ""),
            (["--", "x"], 2, "", unrecognized % "x"),
            # The measurement date.
            (["--date", "2026-02-30"], 2, "", invalid % "2026-02-30"),
            (["--date=1900-02-29"], 2, "", invalid % "1900-02-29"),
            (["--date", "0000-12-31"], 2, "", invalid % "0000-12-31"),
            (["--date", "2026-2-28"], 2, "", invalid % "2026-2-28"),
            (["--date", "2026-02-28x"], 2, "", invalid % "2026-02-28x"),
            (["--date", "2026-13-01"], 2, "", invalid % "2026-13-01"),
            (["--date", "--csv"], 2, "", invalid % "--csv"),
            (["--date"], 2, "", needs_date),
            (["--date="], 2, "", needs_date),
            (["--date", "2000-02-29", "--version"], 0, VERSION, ""),
            (["--date", "0001-01-01", "--date=9999-12-31", "--version"], 0,
             VERSION, ""),
            (["--date", "2026-02-28", "--csv", WELL7], 2, "", with_csv),
            (["--csv", WELL7, "--date=2026-02-28"], 2, "", with_csv),
            (["--csv", WELL7, "--date", "bad"], 2, "", invalid % "bad"),
            (["--date", "bad", "--csv", WELL7], 2, "", invalid % "bad"),
            (["--date", "2026-02-28", "--date", "x"], 2, "", invalid % "x"),
        ]
        for arguments, status, out, err in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, status)
                self.assertEqual(result.stderr.decode(), err)
                if out is None:
                    text = result.stdout.decode()
                    self.assertTrue(text.startswith("Usage: tambro"), text)
                    for option in ("--help", "--version", "--csv FILE",
                                   "--date YYYY-MM-DD"):
                        self.assertIn(option, text)
                else:
                    self.assertEqual(result.stdout.decode(), out)
                self.assertNotIn(b"\x1b", result.stdout + result.stderr)

    def test_the_terminal_is_left_as_it_was(self):
        for arguments in (["--version"], ["--csv", WELL7], ["--bad"],
                          ["--date", "2026-02-29"]):
            with self.subTest(arguments=arguments):
                t = screen.Terminal(argv=[screen.program()] + arguments)
                self.addCleanup(t.close)
                before = t.termios()
                t.wait_exit()
                self.assertNotIn(b"\x1b", t.raw)
                self.assertEqual(t.final_mode, before)


class CsvExportTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tambro-csv-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def test_a_small_file(self):
        # Names with a comma and a quote, a foreign line, and a record after
        # the 1Ah that ends the text.
        with open(os.path.join(FIXTURES, "well7.csv"), "rb") as f:
            expected = f.read()
        for arguments in (["--csv", WELL7], ["--csv=" + WELL7]):
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.stdout, expected)
                self.assertEqual(result.stderr.decode(),
                                 "tambro: %s: line 6: not a record\n" % WELL7)
                self.assertEqual(result.returncode, 1)

    def test_a_file_of_records_only_ends_with_status_0(self):
        with open(os.path.join(self.folder, "gas.dat"), "wb") as f:
            f.write(b"Op\r\nWell\r\nDate\r\n"
                    b"3-7-1991 4 1.5 515 50 60 0.65 1234\r\n")
        result = run(["--csv", "gas.dat"], cwd=self.folder)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.stdout.split(b"\r\n")[1],
                         b"Op,Well,1991-03-07,4,1.5,515,50,60,0.65,1234")

    def test_failures(self):
        os.mkdir(os.path.join(self.folder, "folder"))
        cases = [
            ("missing.dat", "tambro: missing.dat: No such file or directory\n"),
            ("folder", "tambro: folder: Is a directory\n"),
            ("/dev/null", "tambro: /dev/null: Not a regular file\n"),
        ]
        for name, err in cases:
            with self.subTest(name=name):
                result = run(["--csv", name], cwd=self.folder)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), err)

    def test_output_that_cannot_be_written_is_a_failure(self):
        with open("/dev/full", "wb") as full:
            result = run(["--csv", WELL7], stdout=full)
        self.assertEqual(result.returncode, 1)
        self.assertIn("tambro: standard output: No space left on device\n",
                      result.stderr.decode())


if __name__ == "__main__":
    unittest.main()
