"""The command line: each argument case through the built program, with its
exit status, standard output and standard error, and the terminal left
alone; and the CSV export of a small gas data file."""

import functools
import os
import shutil
import subprocess
import tempfile
import unittest

import screen
from refusal import TRY_HELP

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                        os.pardir, "fixtures")
WELL7 = os.path.join(FIXTURES, "well7.dat")

VERSION = ("tambro 4.0\n"
           "Copyright (C) 2026 The TAMBRO authors.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n")


run = functools.partial(screen.run, timeout=30)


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

    def test_mistakes_quote_arguments_safely_on_a_terminal(self):
        """An argument or a file's name quoted by a message reaches a
        terminal with a "?" for each character that would act on it, by its
        LC_CTYPE (an OSC title, a reset, the cursor report CSI 6n that would
        type its answer into the shell, C1 CSI as byte 9Bh, a right-to-left
        override); into a pipe it stays byte for byte. A shell glob brings a
        planted file's name there."""
        folder = tempfile.mkdtemp(prefix="tambro-args-")
        self.addCleanup(shutil.rmtree, folder, True)
        planted = b"z\x1b]0;PWNED\x07\x1bc\x1b[6n\xe2\x80\xae.dat"
        for name in (b"a.dat", planted):
            open(os.path.join(folder.encode(), name), "wb").close()
        glob = sorted(os.listdir(folder.encode()))
        mistake = b"tambro: %s\nTry 'tambro --help'.\n"
        missing = b"tambro: %s: No such file or directory\n"
        title = b"\x1b]0;PWNED\x07"
        # (arguments, exit status, message, the argument it quotes, what a
        # terminal of each character set shows of it)
        cases = [
            ([b"--date", title + b"\x9b6n"], 2,
             mistake % b"invalid date '%s' (use YYYY-MM-DD)",
             title + b"\x9b6n", {"C.UTF-8": b"?]0;PWNED??6n",
                                  "C": b"?]0;PWNED??6n"}),
            ([b"--csv"] + glob, 2, mistake % b"unrecognized argument '%s'",
             planted, {"C.UTF-8": b"z?]0;PWNED??c?[6n?.dat",
                       "C": b"z?]0;PWNED??c?[6n\xe2?\xae.dat"}),
            ([b"--compute", b"x" + title + b"\x1b[6n.csv"], 1, missing,
             b"x" + title + b"\x1b[6n.csv", {"C.UTF-8": b"x?]0;PWNED??[6n.csv"}),
            ([b"--statement", b"1991-03", b"y" + title + b"\xe2\x80\xae.dat"], 1,
             missing, b"y" + title + b"\xe2\x80\xae.dat",
             {"C.UTF-8": b"y?]0;PWNED??.dat"}),
        ]
        for arguments, status, message, argument, shown in cases:
            for locale, safe in shown.items():
                with self.subTest(argument=argument, locale=locale):
                    t = screen.Terminal(
                        argv=[screen.program()] +
                        [os.fsdecode(a) for a in arguments],
                        cwd=folder,
                        env=screen.environment(extra={"LANG": locale}))
                    self.addCleanup(t.close)
                    self.assertEqual(t.wait_exit()[0], status)
                    self.assertIn((message % safe).replace(b"\n", b"\r\n"),
                                  t.raw)
                    acting = [b for b in t.raw if b < 0x20 and b not in b"\r\n"
                              or 0x80 <= b <= 0x9f and locale == "C"]
                    self.assertEqual(acting, [])
                    self.assertNotIn(b"\xc2\x9b", t.raw)
            with self.subTest(argument=argument, into="a pipe"):
                result = subprocess.run(
                    [screen.program().encode()] + arguments, cwd=folder,
                    stdin=subprocess.DEVNULL, capture_output=True,
                    env=screen.environment(), timeout=30)
                self.assertEqual(result.returncode, status)
                self.assertIn(message % argument, result.stderr)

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
                                 "tambro: %s:6: not a record\n" % WELL7)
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
        ]
        for name, err in cases:
            with self.subTest(name=name):
                result = run(["--csv", name], cwd=self.folder)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), err)

    def test_pipes_and_standard_input_are_read_too(self):
        with open(WELL7, "rb") as f:
            data = f.read()
        with open(os.path.join(FIXTURES, "well7.csv"), "rb") as f:
            expected = f.read()
        # (how the file comes, the name the message gives)
        cases = [
            ([screen.program(), "--csv", "-"], "-"),
            ([screen.program(), "--csv=/dev/stdin"], "/dev/stdin"),
            (["bash", "-c", 'exec "$0" --csv <(cat)', screen.program()],
             None),
        ]
        for argv, name in cases:
            with self.subTest(argv=argv):
                result = subprocess.run(argv, input=data, capture_output=True,
                                        env=screen.environment(), timeout=30)
                self.assertEqual(result.stdout, expected)
                err = result.stderr.decode()
                if name is None:
                    self.assertRegex(err, r"^tambro: /dev/fd/\d+:6: not a record\n$")
                else:
                    self.assertEqual(err, "tambro: %s:6: not a record\n" % name)
                self.assertEqual(result.returncode, 1)
        # A device that reads as nothing is an empty file: the header row.
        result = run(["--csv", "/dev/null"])
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, expected.split(b"\r\n")[0] + b"\r\n")

    def test_nothing_from_a_file_acts_on_a_terminal(self):
        # OSC 52 (the clipboard), CSI 6n (a report typed into the shell),
        # ESC c (a reset), SO (another character set), NUL, and C1 CSI as
        # U+009B and as byte 9Bh, in the names and in the file's name.
        operator = b"Ev\x1b]52;c;SGVsbG8=\x07il\x1b[6n\x1bc\x0e\x00"
        well = b"Well\xc2\x9b1J \x9b2J M\xc3\xbcller"
        name = "evil\x1b[6n.dat"
        path = os.path.join(self.folder, name)
        data = b"\r\n".join([operator, well, b"Date",
                              b"3-7-1991 4 1.5 515 50 60 0.65 1234",
                              b"no record", b""])
        with open(path, "wb") as f:
            f.write(data)
        # What reaches the terminal: the names and the file's name with a
        # "?" for each byte that would act on it, by the terminal's LC_CTYPE.
        shown = {
            "C.UTF-8": b"Ev?]52;c;SGVsbG8=?il?[6n?c??,Well?1J ?2J M\xc3\xbcller",
            "C": b"Ev?]52;c;SGVsbG8=?il?[6n?c??,Well\xc2?1J ?2J M\xc3\xbcller",
        }
        for locale, names in shown.items():
            with self.subTest(locale=locale):
                t = screen.Terminal(
                    argv=[screen.program(), "--csv", name], cwd=self.folder,
                    env=screen.environment(extra={"LANG": locale}))
                self.addCleanup(t.close)
                status, _ = t.wait_exit()
                self.assertEqual(status, 1)
                self.assertIn(names + b",1991-03-07,", t.raw)
                self.assertIn(b"tambro: evil?[6n.dat:5: not a record", t.raw)
                acting = [b for b in t.raw if b < 0x20 and b not in b"\r\n"]
                self.assertEqual(acting, [])
                if locale == "C":
                    self.assertFalse(any(0x80 <= b <= 0x9f for b in t.raw))
                else:
                    self.assertNotIn(b"\xc2\x9b", t.raw)
                    t.raw.decode("utf-8")  # no ill-formed byte either
        # Into a file the bytes stay as they are, for a spreadsheet.
        result = run(["--csv", name], cwd=self.folder)
        self.assertIn(b"\"" + operator + b"\"" if b"," in operator else
                      operator + b"," + well + b",1991-03-07", result.stdout)
        self.assertIn(("tambro: %s:5: not a record" % name).encode(),
                      result.stderr)

    def test_output_that_cannot_be_written_is_a_failure(self):
        full = "tambro: standard output: No space left on device\n"
        for arguments in (["--csv", WELL7], ["--help"], ["--version"]):
            with self.subTest(arguments=arguments):
                with open("/dev/full", "wb") as device:
                    result = run(arguments, stdout=device)
                self.assertEqual(result.returncode, 1)
                self.assertIn(full, result.stderr.decode())
        # A closed standard output, as `tambro --help >&-` leaves it.
        closed = "tambro: standard output: Bad file descriptor\n"
        for arguments in (["--help"], ["--version"]):
            with self.subTest(arguments=arguments, stdout="closed"):
                result = subprocess.run(
                    [screen.program()] + arguments, stdin=subprocess.DEVNULL,
                    stderr=subprocess.PIPE, env=screen.environment(),
                    timeout=30, preexec_fn=lambda: os.close(1))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(closed, result.stderr.decode())


if __name__ == "__main__":
    unittest.main()
