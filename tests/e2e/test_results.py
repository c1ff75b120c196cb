"""The results page after a computation, on screen by row and column, and
printed through the spooler."""

import unittest

import dialogue as d
import recording_lp
import screen

DATA_ROWS = [
    "                  1-Tube size                     =    4.000000",
    "                  2-Orifice size                  =    2.000000",
    "                  3-Base pressure                 =   14.730000",
    "                  4-Temperature                   =   60.000000",
    "                  5-Specific gravity              =    0.600000",
    "                  6-Static pressure               =  100.000000",
    "                  7-Differential                  =   25.000000",
]

FACTOR_ROWS = [
    "                    Orifice factor                =  842.120000",
    "                    Pressure factor               =    1.000000",
    "                    Temperature factor            =    1.000000",
    "                    Gravity factor                =    1.290994",
    "                    Absolute pressure             =  100.000000",
    "                    Supercompressibility          =    1.000000",
    "                    Reynolds number               =    1.000790",
    "                    Expansion factor              =    1.000000",
]

FLOW_ROW = "                         Flow Rate        =    1306 mcfd"
UNACCEPTABLE = "                         You made an unacceptable entry"


class ResultsPageTest(unittest.TestCase):
    def start(self, env=None):
        t = screen.Terminal(env=env or screen.environment(date="1991-03-07"))
        self.addCleanup(t.close)
        d.to_choice(t)
        return t

    def test_worked_example_fills_the_screen(self):
        t = self.start()
        d.to_results(t, operator="J. Smith", well="Lease 7")
        expected = (["     J. Smith", "     Lease 7", "     3-7-1991"] +
                    DATA_ROWS + ["", "                  Results:", ""] +
                    FACTOR_ROWS + ["", FLOW_ROW, "", d.MENU_PROMPT])
        self.assertEqual([row.rstrip() for row in t.rows()],
                         [row.rstrip() for row in expected])
        self.assertEqual(t.cursor(), (24, len(d.MENU_PROMPT)))
        for row in range(3, 10):
            self.assertEqual(t.at(row, 50, 1), "=")

    def test_orifice_without_a_row_is_an_unacceptable_entry(self):
        t = self.start()
        d.to_results(t, values=d.WITHOUT_A_ROW)
        t.wait_row(22, UNACCEPTABLE)
        d.wait_menu(t, 23)
        t.wait_row(13, FACTOR_ROWS[0][:51] + "    0.000000")
        # Menu key 2 to a bore the 4-inch tube has: the flow is back.
        t.send("2")
        t.wait_row(4, "     Enter orifice size")
        t.line("2")
        t.wait_row(22, FLOW_ROW)
        d.wait_menu(t, 24)

    def test_a_miss_after_a_match_keeps_the_reynolds_constant(self):
        t = self.start()
        d.to_results(t)
        t.send("2")
        t.wait_row(4, "     Enter orifice size")
        t.line(d.BORE_NOT_IN_TABLE)
        t.wait_row(22, UNACCEPTABLE)
        t.wait_row(19, FACTOR_ROWS[6])

    def test_a_negative_flow_is_an_unacceptable_entry(self):
        t = self.start()
        d.to_results(t, values=["4", "2", "-14.73", "0.6", "60", "100", "25"])
        t.wait_text(14, 0, "                    Pressure factor               =   -1.000000")
        t.wait_row(22, UNACCEPTABLE)
        d.wait_menu(t, 23)

    def test_domain_error_line_stands_above_the_block(self):
        t = self.start()
        d.to_results(t, values=["4", "2", "14.73", "-0.6", "60", "100", "25"])
        t.wait_row(0, "sqrt: DOMAIN error")
        t.wait_row(1, "     Op")
        t.wait_row(17, "                    Gravity factor                =    0.000000")
        t.wait_row(23, UNACCEPTABLE)
        d.wait_menu(t, 24)

    def test_two_prints_give_two_jobs(self):
        lp = recording_lp.RecordingLp()
        self.addCleanup(lp.cleanup)
        t = self.start(env=lp.environment(screen.environment(date="1991-03-07")))
        d.to_results(t, operator="J. Smith", well="Lease 7")
        for key in ["p", "P"]:
            t.send(key)
            t.wait_for(lambda: len(lp.jobs()) >= (1 if key == "p" else 2),
                       what="a print job")
            d.wait_menu(t, 24)
        t.wait_row(22, FLOW_ROW)
        expected = ("\n\n\n\n\n\n"
                    "      J. Smith\n      Lease 7\n     3-7-1991\n\n\n"
                    "                  Data entered:\n\n" +
                    "\n".join(DATA_ROWS) + "\n\n                  Results:\n\n" +
                    "\n".join(FACTOR_ROWS) + "\n\n" + FLOW_ROW + "\n\f")
        self.assertEqual(lp.jobs(), [expected.encode()] * 2)
        # Each job is named by the well and the run's date.
        for job in (0, 1):
            self.assertEqual(lp.arguments(job),
                             ["-s", "-t", "TAMBRO results Lease 7 03-07-1991"])
        # Nothing lp says reaches the screen.
        self.assertNotIn(b"request id", t.raw)


if __name__ == "__main__":
    unittest.main()
