"""The batch computation as a user runs it: a spreadsheet's CSV of
readings computed on the terminal and into a file, a CSV export computed
again through a pipe, rows stored into new and existing gas data files and
then listed in the dialogue, and the command line's refusals."""

import functools
import os
import subprocess
import unittest

import screen
from refusal import assert_refused
from test_data_files import DataFilesCase, data_file, record_line

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                        os.pardir, "fixtures")
COMPUTED = "fb,fpb,ftf,fg,fpv,y,fr,c_prime,flow_mcfd"
# The factors, C' and the flow of the worked example (4 in, 2.0 in, 14.73
# psia, gravity 0.6, 60 F, 100 psia, 25 in of water).
WORKED = ("842.12,1,1,1.2909944487358056,1,1,1.00079,1088.0311112430804,"
          "1305.6373334916966")

# A spreadsheet's export: a byte order mark, LF line ends, quoted names, a
# chart's hours and integral, and one row the table has no factor for.
SPREADSHEET = (
    b"\xef\xbb\xbfoperator,well,tube_in,orifice_in,base_psia,gravity,"
    b"temperature_f,static_psia,differential_inh2o,hours,integral\n"
    b"\"Smith, Ann\",\"Well \"\"7\"\"\",4,2.0,14.73,0.6,60,100,25,12,\n"
    b"\"Smith, Ann\",\"Well \"\"7\"\"\",4,2.875,14.73,0.6,60,100,25,12,\n"
    b"\"Smith, Ann\",\"Well \"\"7\"\"\",4,2.0,14.73,0.6,60,100,25,,600\n")
SPREADSHEET_OUT = (
    b"operator,well,tube_in,orifice_in,base_psia,gravity,temperature_f,"
    b"static_psia,differential_inh2o,hours,integral," + COMPUTED.encode() +
    b",volume_mcf\r\n"
    b"\"Smith, Ann\",\"Well \"\"7\"\"\",4,2.0,14.73,0.6,60,100,25,12,," +
    WORKED.encode() + b",652.8186667458483\r\n"
    b"\"Smith, Ann\",\"Well \"\"7\"\"\",4,2.0,14.73,0.6,60,100,25,,600," +
    WORKED.encode() + b",652.8186667458483\r\n")


run = functools.partial(screen.run, date="1991-03-07")


class ComputeTest(DataFilesCase):
    def test_a_spreadsheets_csv_into_a_file_and_on_the_terminal(self):
        self.write("readings.csv", SPREADSHEET)
        result = run(["--compute", "readings.csv"], cwd=self.folder)
        self.assertEqual(result.stdout, SPREADSHEET_OUT)
        self.assertEqual(result.stderr.decode(),
                         "tambro: readings.csv:3: no orifice factor for tube "
                         "4 and orifice 2.875\n")
        self.assertEqual(result.returncode, 1)
        # On a terminal the same rows, and the message among them.
        t = screen.Terminal(argv=[screen.program(), "--compute",
                                  "readings.csv"], cwd=self.folder)
        self.addCleanup(t.close)
        status, _ = t.wait_exit()
        self.assertEqual(status, 1)
        shown = t.raw.replace(b"\r\r\n", b"\r\n")
        self.assertIn(SPREADSHEET_OUT.split(b"\r\n")[1], shown)
        self.assertIn(b"readings.csv:3: no orifice factor", shown)

    def test_the_csv_export_computed_again_through_a_pipe(self):
        well7 = os.path.join(FIXTURES, "well7.dat")
        result = subprocess.run(
            ["bash", "-c", '"$0" --csv "$1" | "$0" --compute - '
             '--base-psia 14.73', screen.program(), well7],
            capture_output=True, env=screen.environment(), timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = result.stdout.decode().split("\r\n")
        self.assertEqual(rows[0], "operator,well,date,tube_in,orifice_in,"
                         "static_psia,differential_inh2o,temperature_f,"
                         "gravity,flow_mcfd,fb,fpb,ftf,fg,fpv,y,fr,c_prime")
        # The flow computed again from the file's rounded readings, in the
        # export's column.
        self.assertTrue(rows[1].startswith(
            "\"Smith, \"\"Red\"\" Ann\",\"Well 7, North Field\",1991-03-07,"
            "4,1.5,515,50,60,0.65,2318.133631040622,460.79,"), rows[1])
        self.assertEqual(rows[-1], "")

    def test_many_rows_come_out_the_same_on_one_processor_or_several(self):
        # Enough rows for several batches of the crew of threads, with
        # refusals among them; on one processor each row goes in turn.
        lines = [b"well,tube_in,orifice_in,base_psia,gravity,temperature_f,"
                 b"static_psia,differential_inh2o"]
        for i in range(5000):
            bore = b"2.875" if i % 101 == 0 else b"2.0"
            lines.append(b"\"W, %d\",4,%s,14.73,0.6,%d,%d,25"
                         % (i, bore, i % 120, 50 + i))
        self.write("many.csv", b"\n".join(lines) + b"\n")
        several = run(["--compute", "many.csv"], cwd=self.folder)
        one = subprocess.run(
            ["taskset", "-c", str(min(os.sched_getaffinity(0))),
             screen.program(), "--compute", "many.csv"], cwd=self.folder,
            capture_output=True, env=screen.environment(date="1991-03-07"),
            timeout=60)
        self.assertEqual(several.stdout.count(b"\r\n"), 1 + 5000 - 50)
        self.assertEqual(several.stderr.count(b"\n"), 50)
        self.assertEqual((several.stdout, several.stderr, several.returncode),
                         (one.stdout, one.stderr, one.returncode))

    def test_rows_stored_into_new_and_existing_files_are_listed(self):
        self.write("old.dat", data_file([record_line(3, 1, 1991, 1001)]))
        self.write("charts.csv",
                   b"file,operator,well,date,tube_in,orifice_in,base_psia,"
                   b"gravity,temperature_f,static_psia,differential_inh2o\n"
                   b"new.dat,Op,Well,1991-03-02,4,2.0,14.73,0.6,60,100,25\n"
                   b"new.dat,Op,Well,,4,2.0,14.73,0.6,60,100,25\n"
                   b"old.dat,,,1991-03-05,4,2.0,14.73,0.6,60,100,25\n"
                   b"old.dat,Op,Other,1991-03-06,4,2.0,14.73,0.6,60,100,25\n")
        result = run(["--compute", "charts.csv", "--store", "--date",
                      "1991-03-04"], cwd=self.folder)
        self.assertEqual(result.stderr.decode(),
                         "tambro: charts.csv:5: not stored into 'old.dat': "
                         "the file holds well 'Well 7'\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.count(b"\r\n"), 5)
        worked = ("3-%d-1991     4        2.000     100    25     60   0.600"
                  "       1306")
        for name, header, records in (
                ("new.dat", ("Op", "Well"), [worked % 2, worked % 4]),
                ("old.dat", ("Ann Smith", "Well 7"),
                 [record_line(3, 1, 1991, 1001), worked % 5])):
            with self.subTest(name=name):
                t = self.start()
                self.ask_listing(t, name, "3", "1991")
                self.wait_listing(t, records, *header)

    def test_each_refusal_of_the_command_line(self):
        readings = os.path.join(self.folder, "r.csv")
        cases = [
            (["--csv", "a", "--compute", "b"],
             "--compute cannot be used with --csv"),
            (["--compute", "b", "--csv=a"], "--csv cannot be used with --compute"),
            (["--store"], "--store needs --compute"),
            (["--base-psia", "14.73", "--csv", "a"],
             "--base-psia needs --compute"),
            (["--compute", "b", "--base-psia"],
             "option '--base-psia' needs a number"),
            (["--compute"], "option '--compute' needs a file name"),
            (["--compute", "b", "--base-psia", "0.0"],
             "invalid base pressure '0.0'"),
            (["--compute", "b", "--base-psia=14,73"],
             "invalid base pressure '14,73'"),
            (["--compute", "b", "--base-psia", "1e999"],
             "invalid base pressure '1e999'"),
            (["--compute", "b", "--store=x"], "unrecognized argument '--store=x'"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                assert_refused(self, run(arguments), message)
        # What is taken: --date with --compute, in any order.
        self.write("r.csv", b"tube_in,orifice_in,gravity,temperature_f,"
                   b"static_psia,differential_inh2o,date\n"
                   b"4,2.0,0.6,60,100,25,\n")
        result = run(["--date", "2026-02-28", "--base-psia=14.73",
                      "--compute", readings])
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertTrue(result.stdout.endswith(WORKED.encode() + b"\r\n"))
        result = run(["--compute", os.path.join(self.folder, "missing.csv")])
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.decode().endswith(
            "missing.csv: No such file or directory\n"))
        help_text = run(["--help"]).stdout.decode()
        for option in ("--compute FILE", "--store", "--base-psia P"):
            self.assertIn(option, help_text)


if __name__ == "__main__":
    unittest.main()
