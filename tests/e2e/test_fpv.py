"""Fpv from the gas analysis in the batch computation, as a user runs it:
a spreadsheet's CSV of a few meters with their analyses computed with
--fpv detail and --fpv gross, the refusals of rows and of the command line,
and the table of the accuracy notes, which must be what the program
computes."""

import csv
import io
import functools
import os
import tempfile
import shutil
import unittest

import screen
from refusal import assert_refused

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, os.pardir, "fixtures")
ACCURACY = os.path.join(HERE, os.pardir, os.pardir, "docs", "accuracy.md")
COMPUTED = "fb,fpb,ftf,fg,fpv,y,fr,c_prime,flow_mcfd"

# Three meters of a spreadsheet's export (a byte order mark, LF line ends,
# quoted names): Gulf Coast at 50 F and 1000 psia, the same analysis
# without the columns it leaves empty, and a gas heavy in nitrogen.
SPREADSHEET = (
    b"\xef\xbb\xbfwell,tube_in,orifice_in,base_psia,gravity,temperature_f,"
    b"static_psia,differential_inh2o,methane_pct,nitrogen_pct,co2_pct,"
    b"ethane_pct,propane_pct,isobutane_pct,n_butane_pct,isopentane_pct,"
    b"n_pentane_pct,n_hexane_pct,helium_pct\n"
    b"\"Meter 1, east\",4,2.0,14.73,0.581078,50,1000,25,96.5222,0.2595,"
    b"0.5956,1.8186,0.4596,0.0977,0.1007,0.0473,0.0324,0.0664,\n"
    b"Meter 2,6,3.0,14.73,0.581078,50,1000,40,96.5222,0.2595,0.5956,"
    b"1.8186,0.4596,0.0977,0.1007,0.0473,0.0324,0.0664,0\n"
    b"Meter 3,4,2.0,15.025,0.644869,80,700,60,81.441,13.465,0.985,3.3,"
    b"0.605,0.1,0.104,,,,\n")

# The reference set's Fpv, Zf and Zb of Gulf Coast at 50 F and 1000 psia.
GULF_COAST = {"detail": (1.0835479556103018, 0.8499088358486077,
                         0.9978577126332748),
              "gross": (1.0835657946283361, 0.8498785188853789,
                        0.9978549738168588)}


run = functools.partial(screen.run, date="1991-03-07")


def rows_of(output):
    return list(csv.DictReader(io.StringIO(output.decode())))


class FpvTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tambro-fpv-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def write(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def test_a_spreadsheet_of_meters_with_analyses(self):
        self.write("analyses.csv", SPREADSHEET)
        header = ("well,tube_in,orifice_in,base_psia,gravity,temperature_f,"
                  "static_psia,differential_inh2o,methane_pct,nitrogen_pct,"
                  "co2_pct,ethane_pct,propane_pct,isobutane_pct,n_butane_pct,"
                  "isopentane_pct,n_pentane_pct,n_hexane_pct,helium_pct,"
                  + COMPUTED + ",zf,zb\r\n")
        gravity = rows_of(run(["--compute", "analyses.csv"],
                              cwd=self.folder).stdout)
        for method in ("detail", "gross"):
            with self.subTest(method=method):
                result = run(["--compute", "analyses.csv", "--fpv", method],
                             cwd=self.folder)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertTrue(result.stdout.decode().startswith(header))
                self.assertIn(b"\r\n\"Meter 1, east\",4,2.0,14.73,0.581078,50,"
                              b"1000,25,96.5222,", result.stdout)
                rows = rows_of(result.stdout)
                self.assertEqual(len(rows), 3)
                fpv, zf, zb = GULF_COAST[method]
                for row in rows[:2]:
                    self.assertAlmostEqual(float(row["fpv"]), fpv, places=12)
                    self.assertAlmostEqual(float(row["zf"]), zf, places=12)
                    self.assertAlmostEqual(float(row["zb"]), zb, places=12)
                for row, plain in zip(rows, gravity):
                    # The other factors are the default's; C' and the flow
                    # follow from the new Fpv.
                    for factor in ("fb", "fpb", "ftf", "fg", "y", "fr"):
                        self.assertEqual(row[factor], plain[factor])
                    ratio = float(row["fpv"]) / float(plain["fpv"])
                    self.assertAlmostEqual(
                        float(row["c_prime"]) / float(plain["c_prime"]),
                        ratio, places=12)
                    self.assertAlmostEqual(
                        float(row["flow_mcfd"]) / float(plain["flow_mcfd"]),
                        ratio, places=12)
                # An empty field is 0: the second meter's gas is the first's.
                self.assertEqual(rows[1]["zb"], rows[0]["zb"])

    def test_rows_refused_for_their_analysis(self):
        self.write("bad.csv",
                   b"tube_in,orifice_in,base_psia,gravity,temperature_f,"
                   b"static_psia,differential_inh2o,methane_pct,nitrogen_pct,"
                   b"co2_pct,zf\n"
                   b"4,2.0,14.73,0.6,60,500,25,99,0.5,0.5,old\n"
                   b"4,2.0,14.73,0.6,60,500,25,99,-0.5,1.5,old\n"
                   b"4,2.0,14.73,0.6,60,500,25,90,0.5,0.5,old\n"
                   b"4,2.0,14.73,0.6,60,500,25,\"9\n9\",0.5,0.5,old\n"
                   b"4,2.0,14.73,0.6,60,500,25,0,60,40,old\n"
                   b"4,2.0,14.73,0.6,-459.8,500,25,99,0.5,0.5,old\n")
        detail = run(["--compute", "bad.csv", "--fpv=detail"], cwd=self.folder)
        self.assertEqual(detail.returncode, 1)
        self.assertEqual(detail.stderr.decode(), (
            "tambro: bad.csv:3: 'nitrogen_pct' must not be negative\n"
            "tambro: bad.csv:4: 'composition' adds up to 91 % "
            "(use 99.95 to 100.05)\n"
            "tambro: bad.csv:5: 'methane_pct' is not a number: '9\n9'\n"
            "tambro: bad.csv:8: no flow for these readings (the AGA-8 "
            "density does not converge)\n"))
        # An input column zf is replaced in its place.
        lines = detail.stdout.decode().split("\r\n")
        self.assertTrue(lines[0].endswith(",co2_pct,zf," + COMPUTED + ",zb"))
        self.assertEqual(len(lines), 4)
        self.assertNotIn("old", lines[1])
        gross = run(["--compute", "bad.csv", "--fpv", "gross"],
                    cwd=self.folder)
        self.assertEqual(gross.stderr.decode(), (
            "tambro: bad.csv:3: 'nitrogen_pct' must not be negative\n"
            "tambro: bad.csv:7: no flow for these readings (AGA-8 GROSS "
            "cannot characterize this gas)\n"
            "tambro: bad.csv:8: no flow for these readings (the AGA-8 "
            "density does not converge)\n"))
        # With the correlation no analysis column is read, and zf is the
        # input's own.
        plain = run(["--compute", "bad.csv"], cwd=self.folder)
        self.assertEqual(plain.stderr.decode(),
                         "tambro: bad.csv:8: no flow for these readings "
                         "(outside the Z-factor correlation)\n")
        self.assertTrue(plain.stdout.startswith(
            b"tube_in,orifice_in,base_psia,gravity,temperature_f,static_psia,"
            b"differential_inh2o,methane_pct,nitrogen_pct,co2_pct,zf,"
            + COMPUTED.encode() + b"\r\n4,2.0,14.73,0.6,60,500,25,99,0.5,"
            b"0.5,old,"))
        self.write("no_methane.csv",
                   b"tube_in,orifice_in,base_psia,gravity,temperature_f,"
                   b"static_psia,differential_inh2o,nitrogen_pct\n")
        result = run(["--compute", "no_methane.csv", "--fpv", "detail"],
                     cwd=self.folder)
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertEqual(result.stderr.decode(),
                         "tambro: no_methane.csv:1: no column 'methane_pct'\n")

    def test_each_refusal_of_the_command_line(self):
        cases = [
            (["--fpv", "detail"], "--fpv needs --compute"),
            (["--fpv", "gravity", "--csv", "a"], "--fpv needs --compute"),
            (["--compute", "a", "--fpv", "Detail"],
             "invalid method 'Detail' (use gravity, detail or gross)"),
            (["--compute", "a", "--fpv="],
             "option '--fpv' needs a method"),
            (["--compute", "a", "--fpv"], "option '--fpv' needs a method"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                assert_refused(self, run(arguments), message)
        self.assertIn("--fpv METHOD", run(["--help"]).stdout.decode())

    def test_the_accuracy_notes_hold_the_programs_table(self):
        table = fpv_table()
        with open(ACCURACY, encoding="utf-8") as f:
            notes = f.read()
        start = notes.index("<!-- fpv table -->\n") + len("<!-- fpv table -->\n")
        end = notes.index("<!-- end of fpv table -->")
        self.assertEqual(notes[start:end], table,
                         "docs/accuracy.md should hold:\n" + table)


def signed(value, decimals):
    """A signed number as the notes write it, with a minus sign."""
    return ("%+.*f" % (decimals, value)).replace("-", "\u2212")


def fpv_table():
    """The table of the accuracy notes: Fpv of the reference gases by each
    method, computed by the program from tests/fixtures/reference_gases.csv,
    and how far the gravity-only Fpv is from DETAIL's."""
    gases = os.path.join(FIXTURES, "reference_gases.csv")
    by_method = {}
    for method in ("gravity", "detail", "gross"):
        result = run(["--compute", gases, "--fpv", method])
        assert result.returncode == 0, result.stderr
        by_method[method] = rows_of(result.stdout)
    lines = ["| gas | gravity | psia | Fpv, gravity only | Fpv, DETAIL "
             "| Fpv, GROSS | gravity only from DETAIL |",
             "|---|---|---|---|---|---|---|"]
    for gravity, detail, gross in zip(by_method["gravity"],
                                      by_method["detail"], by_method["gross"]):
        plain, exact = float(gravity["fpv"]), float(detail["fpv"])
        lines.append("| %s | %s | %s | %.5f | %.5f | %.5f | %s %% |" % (
            gravity["well"], gravity["gravity"], gravity["static_psia"],
            plain, exact, float(gross["fpv"]),
            signed(100 * (plain / exact - 1), 2)))
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    unittest.main()
