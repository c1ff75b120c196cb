"""The month's statement as a user makes one: a folder of a dozen wells'
gas data files, its text statement in an 80x25 terminal and through `lp`,
its CSV read back with Python's csv, a leap February; and the command
line's refusals."""

import csv
import io
import os
import shutil
import subprocess
import tempfile
import unittest

import recording_lp
import screen
from refusal import assert_refused

COLUMNS = ("Date          Tube     Orifice   Psia  Diff   Temp   Gravity"
           "     Mcfd")
UTF8 = {"LANG": "C.UTF-8"}


def stored_line(month, day, year, flow):
    """A record line as the program stores it."""
    return ("%u-%u-%u    %2.0f        %5.3f   %5.0f   %3.0f    %3.0f   %5.3f"
            "     %6.0f" % (month, day, year, 4, 1.5, 515, 50, 60, 0.65, flow))


def data_file(operator, well, lines):
    return "".join(line + "\r\n" for line in [operator, well, COLUMNS] + lines)


run = screen.run


class Well:
    """A well's file and, beside it, the figures of February 2024 worked
    out here from its records: the oracle the statement is held to."""

    def __init__(self, name, operator, well, records, extra=()):
        self.name, self.operator, self.well = name, operator, well
        # (month, day, year, flow), in file order; a fifth item is the
        # record's line when it is not as the program stores it.
        self.records = records
        lines = [r[4] if len(r) == 5 else stored_line(*r) for r in records]
        # Lines that are not the program's own: (place, text).
        for place, text in extra:
            lines.insert(place, text)
        self.text = data_file(operator, well, lines)

    def figures(self, year=2024, month=2, days_in_month=29):
        rates = {}
        records = 0
        for m, d, y, flow in [r[:4] for r in self.records]:
            if (m, y) == (month, year) and 1 <= d <= days_in_month:
                rates.setdefault(d, []).append(flow)
                records += 1
        day_rates = []
        for d in sorted(rates):
            total = 0.0
            for flow in rates[d]:
                total += flow
            day_rates.append(total / len(rates[d]))
        volume = 0.0
        for rate in day_rates:
            volume += rate
        days = len(day_rates)
        return {"records": records, "days": days,
                "missing": days_in_month - days, "volume": volume,
                "mean": volume / days if days else None,
                "min": min(day_rates) if days else None,
                "max": max(day_rates) if days else None}

    def text_line(self):
        f = self.figures()
        mean = "%.0f" % f["mean"] if f["mean"] is not None else ""
        return "%-22s %-16s %4d %7d %10s %12.0f" % (
            self.well[:22], self.operator[:16], f["days"], f["missing"],
            mean, f["volume"])


def every_day(flow, skip=()):
    return [(2, day, 2024, flow + day) for day in range(1, 30)
            if day not in skip]


# The folder of the month's close: most wells read every day, some miss
# days, one read twice on a day, one holds the month before and after,
# one has a line of the pumper's notes.
WELLS = [
    Well("well01.dat", "Ann Smith", "North Field 1", every_day(1200)),
    Well("well02.dat", "Ann Smith", "North Field 2", every_day(850, {5, 6})),
    Well("well03.dat", "Bo Oil", "Kowalski-Brz\u0119czyszczykiewicz 14-3",
         every_day(40)),
    Well("well04.dat", "Bo Oil", "Creek 4",
         every_day(300)[:10] + [(2, 10, 2024, 100)] + every_day(300)[10:]),
    Well("well05.dat", "Bo Oil", "Creek 5",
         [(1, d, 2024, 700) for d in (30, 31)] + every_day(710) +
         [(3, d, 2024, 720) for d in (1, 2)]),
    Well("well06.dat", "Cattle Gas Partners of the Plains", "Ranch 6",
         every_day(65), extra=[(12, "Chart changed, see paper log")]),
    Well("well07.dat", "Cattle Gas", "Ranch 7", every_day(90, range(15, 30))),
    Well("well08.dat", "Cattle Gas", "Ranch 8",
         [(2, 1, 2024, 0)] + every_day(5000, {1}) +
         [(2, 29, 2024, 1234.5, "2-29-2024 4 1.5 515 50 60 0.65 1234.5")]),
    Well("well09.dat", "Dee", "Shut in 9", [(1, 15, 2024, 12)]),
    Well("well10.dat", "Dee", "Ten", every_day(2, {29})),
    Well("well11.dat", "Dee", "Eleven", every_day(11)),
    Well("well12.dat", "Dee", "Twelve", every_day(12, {1, 2, 3})),
]


class StatementCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tambro-statement-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        os.mkdir(os.path.join(self.folder, "wells"))
        for well in WELLS:
            with open(os.path.join(self.folder, "wells", well.name), "wb") as f:
                f.write(well.text.encode())
        # A well whose file was moved away: its name no longer opens.
        os.symlink("moved.dat", os.path.join(self.folder, "wells", "well13.dat"))

    def statement_argv(self, *options):
        return ["bash", "-c", 'exec "$0" "$@" wells/*.dat', screen.program(),
                "--statement", "2024-02"] + list(options)


class StatementTest(StatementCase):
    def test_the_text_statement_on_an_80_column_terminal(self):
        t = screen.Terminal(argv=self.statement_argv(), cwd=self.folder,
                            env=screen.environment(extra=UTF8))
        self.addCleanup(t.close)
        status, _ = t.wait_exit(timeout=30)
        self.assertEqual(status, 1)
        total_volume = 0.0
        for well in WELLS:
            total_volume += well.figures()["volume"]
        days = sum(w.figures()["days"] for w in WELLS)
        missing = sum(w.figures()["missing"] for w in WELLS)
        lines = ["Monthly statement for February 2024 (29 days)", "",
                 "Well                   Operator         Days Missing"
                 "  Mean mcfd   Volume mcf"]
        for well in WELLS:
            if well.name == "well06.dat":
                lines.append("tambro: wells/well06.dat:16: not a record")
            lines.append(well.text_line())
        lines += ["tambro: wells/well13.dat: No such file or directory", "",
                  "%-39s %4d %7d %10s %12.0f" % ("Total (12 files)", days,
                                                 missing, "", total_volume)]
        self.assertEqual([row.rstrip() for row in t.rows()[:len(lines)]],
                         [line.rstrip() for line in lines], t.dump())
        # Spelt out by hand: a cut name, a day of two records, a well shut
        # in all month.
        self.assertEqual(t.row(5).rstrip(),
                         "Kowalski-Brz\u0119czyszczyk Bo Oil             29"
                         "       0         55         1595")
        self.assertEqual(t.row(6).rstrip(),
                         "Creek 4                Bo Oil             29"
                         "       0        311         9030")
        self.assertEqual(t.row(12).rstrip(),
                         "Shut in 9              Dee                 0"
                         "      29                       0")

    def test_through_the_print_spooler(self):
        lp = recording_lp.RecordingLp()
        self.addCleanup(lp.cleanup)
        env = lp.environment(screen.environment())
        command = 'exec "$0" --statement 2024-02 wells/*.dat | lp'
        result = subprocess.run(["bash", "-c", command, screen.program()],
                                cwd=self.folder, env=env, capture_output=True,
                                timeout=60)
        self.assertEqual(result.stdout, b"request id is fake-0 (1 file(s))\n")
        direct = subprocess.run(self.statement_argv(), cwd=self.folder,
                                env=env, capture_output=True, timeout=60)
        self.assertEqual(lp.jobs(), [direct.stdout])
        self.assertEqual(result.stderr, direct.stderr)
        self.assertTrue(direct.stdout.startswith(
            b"Monthly statement for February 2024 (29 days)\n\n"))
        self.assertNotIn(b"\r", direct.stdout)

    def test_the_csv_into_a_spreadsheets_reader(self):
        result = subprocess.run(self.statement_argv("--format", "csv"),
                                cwd=self.folder, env=screen.environment(),
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         "tambro: wells/well06.dat:16: not a record\n"
                         "tambro: wells/well13.dat: No such file or directory\n")
        self.assertTrue(result.stdout.endswith(b"\r\n"))
        self.assertEqual(result.stdout.count(b"\r\n"),
                         result.stdout.count(b"\n"))
        rows = list(csv.reader(io.StringIO(result.stdout.decode(),
                                           newline="")))
        self.assertEqual(rows[0], [
            "file", "operator", "well", "month", "records", "days", "missing",
            "mean_mcfd", "min_mcfd", "max_mcfd", "volume_mcf"])
        self.assertEqual(len(rows), 1 + len(WELLS))
        for row, well in zip(rows[1:], WELLS):
            with self.subTest(well=well.name):
                f = well.figures()
                self.assertEqual(row[:4], ["wells/" + well.name, well.operator,
                                           well.well, "2024-02"])
                self.assertEqual([int(n) for n in row[4:7]],
                                 [f["records"], f["days"], f["missing"]])
                for field, name in zip(row[7:], ("mean", "min", "max",
                                                 "volume")):
                    if f[name] is None:
                        self.assertEqual(field, "")
                    else:
                        # The very double, in its shortest text.
                        self.assertEqual(field, repr(f[name]).removesuffix(
                            ".0"))

    def test_a_leap_february_and_a_common_one(self):
        days = [stored_line(2, d, y, 100 * d) for y in (2023, 2024)
                for d in range(27, 30)]
        path = os.path.join(self.folder, "feb.dat")
        with open(path, "w") as f:
            f.write(data_file("Op", "Feb", days + ["2-30-2024 4 1.5 515 50 60 "
                                                   "0.65 9"]))
        cases = [
            ("2024-02", "Monthly statement for February 2024 (29 days)",
             "Feb                    Op                  3      26"
             "       2800         8400", "tambro: feb.dat:10: not a date\n"),
            ("2023-02", "Monthly statement for February 2023 (28 days)",
             "Feb                    Op                  2      26"
             "       2750         5500", "tambro: feb.dat:6: not a date\n"),
        ]
        for month, title, line, err in cases:
            with self.subTest(month=month):
                result = run(["--statement=" + month, "feb.dat"],
                             cwd=self.folder)
                out = result.stdout.decode().split("\n")
                self.assertEqual((out[0], out[3]), (title, line))
                self.assertEqual(result.stderr.decode(), err)
                self.assertEqual(result.returncode, 1)

    def test_files_from_standard_input_and_after_the_end_of_options(self):
        with open(os.path.join(self.folder, "wells", "well01.dat"), "rb") as f:
            data = f.read()
        shutil.copy(os.path.join(self.folder, "wells", "well11.dat"),
                    os.path.join(self.folder, "--format"))
        result = run(["--statement", "2024-02", "--format=csv", "-", "--",
                      "--format"], cwd=self.folder, input=data)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        rows = list(csv.reader(io.StringIO(result.stdout.decode(),
                                           newline="")))
        self.assertEqual([row[:3] for row in rows[1:]],
                         [["-", "Ann Smith", "North Field 1"],
                          ["--format", "Dee", "Eleven"]])

    def test_a_file_that_is_not_a_gas_data_file_gets_no_line(self):
        with open(os.path.join(self.folder, "notes.txt"), "w") as f:
            f.write("one\r\ntwo\r\nthree\r\n")
        result = run(["--statement", "2024-02", "notes.txt", "wells"],
                     cwd=self.folder)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         "tambro: notes.txt: not a gas data file\n"
                         "tambro: wells: Is a directory\n")
        self.assertTrue(result.stdout.decode().endswith(
            "\n\nTotal (0 files)                            0       0"
            "                       0\n"))


class RefusalsTest(unittest.TestCase):
    def test_each_refusal(self):
        well = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                            os.pardir, "fixtures", "well7.dat")
        cases = [
            (["--statement"], "option '--statement' needs a month"),
            (["--statement="], "option '--statement' needs a month"),
            (["--statement", "2024-2", well], "invalid month '2024-2' (use YYYY-MM)"),
            (["--statement", "2024-13", well], "invalid month '2024-13' (use YYYY-MM)"),
            (["--statement", "0000-01", well], "invalid month '0000-01' (use YYYY-MM)"),
            (["--statement", "2024-00", well], "invalid month '2024-00' (use YYYY-MM)"),
            (["--statement", "2024-02-01", well],
             "invalid month '2024-02-01' (use YYYY-MM)"),
            (["--statement", "2024-02"], "--statement needs a gas data file"),
            (["--statement", "2024-02", "--"], "--statement needs a gas data file"),
            (["--statement", "2024-02", "--format", "csv"],
             "--statement needs a gas data file"),
            (["--statement", "2024-02", well, "--format", "pdf"],
             "invalid format 'pdf' (use text or csv)"),
            (["--statement", "2024-02", well, "--format=CSV"],
             "invalid format 'CSV' (use text or csv)"),
            (["--statement", "2024-02", well, "--format"],
             "option '--format' needs a format"),
            (["--format", "csv"], "--format needs --statement"),
            (["--format=text", "--statement", "2024-02", well],
             "--format needs --statement"),
            (["--csv", well, "--format", "csv"], "--format needs --statement"),
            (["--csv", well, "--statement", "2024-02", well],
             "--statement cannot be used with --csv"),
            (["--statement", "2024-02", well, "--csv", well],
             "--csv cannot be used with --statement"),
            (["--date", "2024-02-01", "--statement", "2024-02", well],
             "--statement cannot be used with --date"),
            (["--statement", "2024-02", well, "--date=2024-02-01"],
             "--date cannot be used with --statement"),
            (["--date", "2024-02-01", "--csv", well],
             "--date cannot be used with --csv"),
            (["--compute", well, "--statement", "2024-02", well],
             "--statement cannot be used with --compute"),
            (["--statement", "2024-02", well, "--compute=" + well],
             "--compute cannot be used with --statement"),
            (["--statement", "2024-02", "-", well, "-"],
             "standard input can be read only once"),
            (["--statement", "2024-02", "-", "--", "-"],
             "standard input can be read only once"),
            (["x", "--statement", "2024-02", well], "unrecognized argument 'x'"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                assert_refused(self, run(arguments), message)

    def test_help_tells_of_the_statement(self):
        text = run(["--statement", "2024-02", "--help"]).stdout.decode()
        self.assertIn("  or:  tambro --statement YYYY-MM [--format FORMAT] "
                      "FILE...\n", text)
        self.assertIn("\n  --format FORMAT    the statement as text (the "
                      "default) or as csv\n", text)
        self.assertLessEqual(max(len(line) for line in text.split("\n")), 79)


if __name__ == "__main__":
    unittest.main()
