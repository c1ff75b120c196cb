"""Gas data files end to end: storing a measurement into a file, byte for
byte, with the store's failures leaving no trace; and the monthly listing's
pages on the screen and its print-out through the spooler."""

import os
import pwd
import shutil
import signal
import stat
import tempfile
import unittest

import dialogue as d
import recording_lp
import screen

COLUMNS = ("Date          Tube     Orifice   Psia  Diff   Temp   Gravity"
           "     Mcfd")
# The worked example of the dialogue tests, stored on 7 March 1991.
WORKED_LINE = ("3-7-1991     4        2.000     100    25     60   0.600"
               "       1306")
OTHER_VALUES = ["2", "1.0", "14.73", "0.65", "45", "50", "10"]

STORE_NOTE = "If the selected file does not exist, a new file will be created."
STORE_PROMPT = "Enter name of file "
FILE_QUESTION = "Enter name of file : "
MONTH_QUESTION = "Enter month (mm)   : "
YEAR_QUESTION = "Enter year  (yyyy) : "
NOT_FOUND = "Selected file does not exist "
ANY_KEY = "Any key to continue "
INCORRECT = "Incorrect month or year entry."
PRINT_QUESTION = "Do you want a print out (y or n) "


def record_line(month, day, year, flow):
    return ("%d-%d-%d     4        1.500     515    50     60   0.650"
            "     %6d" % (month, day, year, flow))


def data_file(records, operator="Ann Smith", well="Well 7"):
    lines = [operator, well, COLUMNS] + records
    return "".join(line + "\r\n" for line in lines).encode()


NOT_STORED = "The measurement was not stored in that file:"
STORE_ELSEWHERE = "Store it in another file (y or n)? "


class DataFilesCase(unittest.TestCase):
    """A scratch folder and the steps of the dialogue that store and list
    gas data files in it."""

    def setUp(self):
        folder = tempfile.mkdtemp(prefix="tambro-e2e-")
        self.addCleanup(shutil.rmtree, folder, True)
        # Open to all: some tests run the program as an unprivileged user.
        os.chmod(folder, 0o777)
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def write(self, name, data, mode=None):
        with open(self.path(name), "wb") as f:
            f.write(data)
        if mode is not None:
            os.chmod(self.path(name), mode)

    def start(self, env=None, unprivileged=False, arguments=()):
        argv = [screen.program()] + list(arguments) if arguments else None
        env = env or screen.environment(date="1991-03-07")
        if unprivileged:
            argv, env = self.unprivileged_run(env)
        t = screen.Terminal(argv=argv, cwd=self.folder, env=env)
        self.addCleanup(t.close)
        d.to_choice(t)
        return t

    def unprivileged_run(self, env):
        """The program as a user whom permissions bind: root passes every
        check, so a test of them as root would pass whatever the code
        does."""
        if os.geteuid() != 0:
            return None, env
        setpriv = shutil.which("setpriv")
        if setpriv is None:
            self.skipTest("running as root without setpriv: cannot test "
                          "permissions as an unprivileged user")
        nobody = pwd.getpwnam("nobody")
        # A copy that nobody can reach, wherever the build lives.
        program = self.path("tambro-program")
        shutil.copy(screen.program(), program)
        os.chmod(program, 0o755)
        argv = [setpriv, "--reuid=%d" % nobody.pw_uid,
                "--regid=%d" % nobody.pw_gid, "--clear-groups"]
        # The fixed clock is for the program alone: libfaketime loaded into
        # setpriv would keep its shared state where nobody cannot reach it.
        env = dict(env)
        preload = env.pop("LD_PRELOAD", None)
        if preload:
            argv += ["/usr/bin/env", "LD_PRELOAD=" + preload]
        return argv + [program], env

    # -- steps of the dialogue ---------------------------------------------

    def store(self, t, name, values=d.WORKED_EXAMPLE, operator="Op",
              well="Well"):
        """A measurement from the choice page, stored under `name`; ends
        back on the choice page."""
        d.to_results(t, values=values, operator=operator, well=well)
        t.send("n")
        d.wait_store_prompt(t)
        t.send("y")
        t.wait_row(4, STORE_NOTE)
        t.wait_row(6, STORE_PROMPT)
        t.wait_cursor(6, len(STORE_PROMPT))
        t.line(name)
        d.wait_choice(t)

    def type_file_name(self, t, name):
        t.wait_row(4, STORE_NOTE)
        t.wait_row(6, STORE_PROMPT)
        t.wait_cursor(6, len(STORE_PROMPT))
        t.line(name)

    def to_file_name(self, t, values=d.WORKED_EXAMPLE):
        """A measurement from the choice page to the store page."""
        d.to_results(t, values=values)
        t.send("n")
        d.wait_store_prompt(t)
        t.send("y")

    def wait_store_failure(self, t, reason):
        t.wait_row(10, "     " + NOT_STORED)
        t.wait_row(11, "     " + reason)
        t.wait_row(14, "     " + STORE_ELSEWHERE)
        t.wait_cursor(14, 5 + len(STORE_ELSEWHERE))

    def store_fails(self, t, name, reason):
        """A measurement from the choice page whose store under `name` fails
        with `reason`; 'n' at the failure page goes back to the choice."""
        self.to_file_name(t)
        self.type_file_name(t, name)
        self.wait_store_failure(t, reason)
        t.send("n")
        d.wait_choice(t)

    def ask_listing(self, t, name, month, year):
        d.wait_choice(t)
        t.send("y")
        t.wait_row(4, FILE_QUESTION)
        t.wait_cursor(4, len(FILE_QUESTION))
        t.line(name)
        t.wait_row(5, MONTH_QUESTION)
        t.line(month)
        t.wait_row(6, YEAR_QUESTION)
        t.line(year)

    def wait_listing(self, t, records, operator="Ann Smith", well="Well 7"):
        expected = [operator, well, "", COLUMNS] + records
        for row, text in enumerate(expected):
            t.wait_row(row, text)
        t.wait_cursor(len(expected), 0)

    def wait_print_question(self, t):
        t.wait_text(10, 22, PRINT_QUESTION)
        t.wait_cursor(10, 22 + len(PRINT_QUESTION))



class DataFilesTest(DataFilesCase):
    # -- storing ------------------------------------------------------------

    def test_first_store_creates_the_file_and_later_ones_add_a_line(self):
        t = self.start()
        self.store(t, "gas.dat", operator="J. Smith", well="Lease 7")
        self.assertEqual(self.read("gas.dat"),
                         data_file([WORKED_LINE], "J. Smith", "Lease 7"))
        mode = stat.S_IMODE(os.stat(self.path("gas.dat")).st_mode)
        self.assertEqual(mode, 0o666 & ~self.umask())
        # A second measurement of the run, with other names and values.
        self.store(t, "gas.dat", values=OTHER_VALUES, operator="Bob",
                   well="Lease 9")
        stored = self.read("gas.dat").split(b"\r\n")
        self.assertEqual(stored[:4], [b"J. Smith", b"Lease 7",
                                      COLUMNS.encode(), WORKED_LINE.encode()])
        self.assertEqual(len(stored), 6)
        self.assertTrue(stored[4].startswith(b"3-7-1991     2        1.000"))
        self.assertEqual(stored[5], b"")
        self.assertEqual(sorted(os.listdir(self.folder)), ["gas.dat"])

    def test_the_measurement_date_given_dates_the_whole_run(self):
        # The clock says 7 March 1991; the chart was taken on 28 February
        # 2026: the page, the sheet, the job's title and the record say so.
        lp = recording_lp.RecordingLp()
        self.addCleanup(lp.cleanup)
        t = self.start(env=lp.environment(screen.environment(date="1991-03-07")),
                       arguments=["--date", "2026-02-28"])
        d.to_results(t)
        t.wait_row(2, "     2-28-2026")
        t.send("p")
        t.wait_for(lambda: len(lp.jobs()) == 1, what="the print job")
        self.assertIn(b"      Well\n     2-28-2026\n\n\n", lp.jobs()[0])
        self.assertEqual(lp.arguments(0),
                         ["-s", "-t", "TAMBRO results Well 02-28-2026"])
        d.wait_menu(t, 24)
        t.send("n")
        d.wait_store_prompt(t)
        t.send("y")
        self.type_file_name(t, "gas.dat")
        d.wait_choice(t)
        self.assertEqual(self.read("gas.dat"), data_file(
            ["2-28-2026" + WORKED_LINE[len("3-7-1991"):]], "Op", "Well"))

    def test_a_flow_that_is_not_above_zero_is_stored_as_0(self):
        t = self.start()
        # A negative base pressure, once with a bore the table has and once
        # with one it lacks (that gave "-0").
        for orifice in ["2", d.BORE_NOT_IN_TABLE]:
            self.store(t, "gas.dat",
                       values=["4", orifice, "-14.73", "0.6", "60", "100",
                               "25"])
        records = self.read("gas.dat").split(b"\r\n")[3:]
        self.assertEqual([r[-7:] for r in records],
                         [b"      0", b"      0", b""])

    def test_a_store_never_hides_its_record(self):
        # A file whose first lines are no whole header would take the record
        # into its header, where no listing shows it; a file whose third
        # line is not the column header is no gas data file at all. Either
        # is left alone, byte for byte.
        no_header = "Not a gas data file (it has no complete header)"
        no_columns = ("Not a gas data file (its third line is not the column "
                      "header)")
        with open("/etc/passwd", "rb") as f:
            passwd = f.read()
        refused = {
            "one-line.dat": (b"hi\n", no_header),
            "two-lines.dat": (b"Op\r\nWell\r\n", no_header),
            "short.dat": (b"x" * 100, no_header),
            "notes.txt": (b"one\ntwo\nthree\n", no_columns),
            "passwd": (passwd, no_columns),
            "long.dat": (b"x" * 300, no_columns),
        }
        for name, (data, _) in refused.items():
            self.write(name, data)
        self.write("header.dat", data_file([]))
        # Blanks after the column header are no matter, as in the listing.
        blanks = b"Ann\nWell 7\n" + COLUMNS.encode() + b" \t\n"
        self.write("blanks.dat", blanks)
        t = self.start()
        for name, (_, reason) in refused.items():
            self.store_fails(t, name, reason)
        self.store(t, "header.dat")
        self.store(t, "blanks.dat")
        for name, (data, _) in refused.items():
            self.assertEqual(self.read(name), data, name)
        self.assertEqual(self.read("header.dat"),
                         data_file([WORKED_LINE]))
        self.assertEqual(self.read("blanks.dat"),
                         blanks + WORKED_LINE.encode() + b"\r\n")
        # The listing finds the record that went in after the header.
        self.ask_listing(t, "header.dat", "3", "1991")
        self.wait_listing(t, [WORKED_LINE])

    def test_names_of_the_temporary_files_are_kept(self):
        # A file under such a name would be taken for a temporary that a
        # killed store left, and removed by the next store's clean-up.
        os.mkdir(self.path("sub"))
        stored = data_file([])
        self.write(".tambro-Ab09yZ", stored)
        t = self.start()
        for name in (".tambro-Ab09yZ", ".tambro-abc123", "sub/.tambro-XXXXXX"):
            self.store_fails(t, name,
                             "That name is kept for TAMBRO's temporary files")
        self.assertEqual(self.read(".tambro-Ab09yZ"), stored)
        self.assertEqual(sorted(os.listdir(self.folder)),
                         [".tambro-Ab09yZ", "sub"])
        self.assertEqual(os.listdir(self.path("sub")), [])

    @staticmethod
    def umask():
        mask = os.umask(0)
        os.umask(mask)
        return mask

    def test_permissions_decide_for_an_unprivileged_user(self):
        stored = data_file([record_line(3, 1, 1991, 1000)])
        self.write("read-only.dat", stored, 0o444)
        os.mkdir(self.path("closed"), 0o555)
        # A file that can be written but not read would be appended to
        # blind: the record would join a last line without its line end
        # (a flow of 1388 read as 13881, the record gone) or land after a
        # closing 1Ah, where nothing reads. It is refused and left alone.
        unended = data_file([]) + record_line(3, 1, 1991, 1388).encode()
        marked = stored + b"\x1a"
        self.write("write-only.dat", unended, 0o222)
        self.write("write-only-marked.dat", marked, 0o222)
        t = self.start(unprivileged=True)
        self.store_fails(t, "read-only.dat", "Permission denied")
        self.store_fails(t, "closed/gas.dat", "Permission denied")
        self.store_fails(t, "write-only-marked.dat", "Permission denied")
        # 'y' asks for another file, and the record goes there.
        self.to_file_name(t)
        self.type_file_name(t, "write-only.dat")
        self.wait_store_failure(t, "Permission denied")
        t.send("y")
        self.type_file_name(t, "other.dat")
        d.wait_choice(t)
        self.assertEqual(self.read("read-only.dat"), stored)
        self.assertEqual(os.listdir(self.path("closed")), [])
        self.assertEqual(self.read("write-only.dat"), unended)
        self.assertEqual(self.read("write-only-marked.dat"), marked)
        self.assertEqual(self.read("other.dat"),
                         data_file([WORKED_LINE], "Op", "Well"))

    # -- the monthly listing ------------------------------------------------

    def test_name_that_does_not_open_gives_the_not_found_page(self):
        os.mkdir(self.path("folder"))
        os.mkfifo(self.path("fifo"))
        t = self.start()
        for name in ["missing.dat", "folder", "fifo"]:
            self.ask_listing(t, name, "03", "1991")
            t.wait_text(10, 25, NOT_FOUND)
            t.wait_text(14, 5, ANY_KEY)
            t.wait_cursor(14, 5 + len(ANY_KEY))
            t.send("k")
            d.wait_choice(t)

    def test_listing_stops_at_a_record_of_another_month(self):
        march = [record_line(3, day, 1991, 1000 + day) for day in (1, 2)]
        self.write("gas.dat", data_file(march + [record_line(4, 1, 1991, 9)]))
        t = self.start()
        self.ask_listing(t, "gas.dat", "03", "1991")
        t.wait_text(10, 20, INCORRECT)
        rows = [row.strip() for row in t.rows()]
        self.assertEqual([r for r in rows if r], [INCORRECT])
        t.send("k")
        d.wait_choice(t)

    def test_listing_shows_the_month_and_prints_it_as_one_job(self):
        march = [record_line(3, day, 1991, 1000 + day) for day in
                 range(1, 43)]
        self.write("gas.dat", data_file(march))
        lp = recording_lp.RecordingLp()
        self.addCleanup(lp.cleanup)
        t = self.start(env=lp.environment(screen.environment(
            date="1991-03-07")))
        self.ask_listing(t, "gas.dat", "3", "1991")
        # 46 lines on a 25-row screen: it has scrolled to the last ones.
        t.wait_row(23, march[-1])
        t.wait_cursor(24, 0)
        t.send("k")
        self.wait_print_question(t)
        t.send("y")
        t.wait_for(lambda: len(lp.jobs()) == 1, what="the print job")
        d.wait_choice(t)
        expected = "\n\n\n\n     Ann Smith\n     Well 7\n     " + COLUMNS + "\n"
        for number, line in enumerate(march, 1):
            expected += "     " + line + "\n"
            if number == 41:
                expected += "\f\n\n\n\n     " + COLUMNS + "\n"
        expected += "\f"
        self.assertEqual(lp.jobs(), [expected.encode()])
        # Named by the file as typed and the chosen month, zero-padded.
        self.assertEqual(lp.arguments(0),
                         ["-s", "-t", "TAMBRO listing gas.dat 03-1991"])

    def test_long_listing_scrolls_to_its_end_and_comes_back_whole(self):
        # 62 kB of lines in one block of the file, many screens of them: they
        # go out as one run as the file holds them, and the page still knows
        # what it shows.
        march = [record_line(3, 1 + n % 31, 1991, n) for n in range(900)]
        self.write("gas.dat", data_file(march))
        t = self.start()
        self.ask_listing(t, "gas.dat", "3", "1991")
        t.wait_row(23, march[-1])
        t.wait_cursor(24, 0)
        self.assertEqual(t.row(0).rstrip(), march[-24])
        page, cursor = t.rows(), t.cursor()
        t.screen.reset()
        t.signal(signal.SIGTSTP)
        t.signal(signal.SIGCONT)
        t.wait_for(lambda: t.rows() == page and t.cursor() == cursor,
                   what="the listing's last page painted again")
        t.send("k")
        self.wait_print_question(t)

    def test_listing_then_a_measurement_keeps_the_start_up_date(self):
        may = [record_line(5, 2, 1990, 77)]
        self.write("old.dat", data_file(may, "Old Op", "Old Well"))
        t = self.start()
        # What follows the year's digits on its line is dropped after the
        # listing, never read as the operator's name.
        self.ask_listing(t, "old.dat", "5", "1990 and more")
        self.wait_listing(t, may, "Old Op", "Old Well")
        t.send("k")
        self.wait_print_question(t)
        t.send("n")
        d.wait_choice(t)
        t.send("n")
        t.wait_cursor(3, len(d.OPERATOR_PROMPT))
        t.wait_row(3, d.OPERATOR_PROMPT.rstrip())
        d.enter_names(t, "New Op", "New Well")
        d.enter_chain(t)
        d.wait_menu(t)
        t.send("n")
        d.wait_store_prompt(t)
        t.send("y")
        t.wait_cursor(6, len(STORE_PROMPT))
        t.line("new.dat")
        d.wait_choice(t)
        self.assertEqual(self.read("new.dat"),
                         data_file([WORKED_LINE], "New Op", "New Well"))

    def test_header_bytes_never_act_on_the_terminal(self):
        # U+009B is a CSI to a UTF-8 terminal, byte 9Bh to an 8-bit one:
        # either would wipe the screen. The character set is the user's
        # LC_CTYPE.
        cases = [
            ("C.UTF-8", b"Ann\xc2\x9b2J M\xc3\xbcller \xff",
             b"Ann?2J M\xc3\xbcller ?"),
            ("C", b"Ann\x9b2J M\xfcller", b"Ann?2J M\xfcller"),
            # A right-to-left override (U+202E) and an isolate (U+2066)
            # would reorder the row; a zero-width space, a byte order mark
            # and a line separator would hide or break it.
            ("C.UTF-8",
             b"Ann \xe2\x80\xaehtimS\xe2\x81\xa6 \xe2\x80\x8bX\xef\xbb\xbf"
             b"\xe2\x80\xa8Y", b"Ann ?htimS? ?X??Y"),
        ]
        for locale, name, shown in cases:
            with self.subTest(locale=locale):
                self.write("foreign.dat", b"\r\n".join(
                    [name, b"Well 7", COLUMNS.encode(),
                     record_line(3, 1, 1991, 5).encode(), b""]))
                t = self.start(env=screen.environment(
                    date="1991-03-07", extra={"LANG": locale}))
                self.ask_listing(t, "foreign.dat", "03", "1991")
                t.wait_row(4, record_line(3, 1, 1991, 5))
                listing = t.since_key()
                self.assertIn(shown + b"\r\nWell 7\r\n\r\n" +
                              COLUMNS.encode(), listing)
                self.assertNotIn(b"\x9b", listing)
                t.close()

    def test_stored_file_lists_back_to_the_same_lines(self):
        t = self.start()
        self.store(t, "gas.dat", operator="J. Smith", well="Lease 7")
        self.ask_listing(t, "gas.dat", "03", "1991")
        self.wait_listing(t, [WORKED_LINE], "J. Smith", "Lease 7")
        t.send("k")
        self.wait_print_question(t)
        t.send("n")
        d.wait_choice(t)


if __name__ == "__main__":
    unittest.main()
