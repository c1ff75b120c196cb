"""The dialogue on an 80x25 terminal: start pages, choice page, header page,
the chain of seven quantities with its error page, the edit menu, the store
prompt, and every way the run ends."""

import os
import signal
import subprocess
import tempfile
import unittest

import dialogue as d
import screen


class DialogueTest(unittest.TestCase):
    def start(self, **kwargs):
        t = screen.Terminal(date="1991-03-07", **kwargs)
        self.addCleanup(t.close)
        return t

    def test_start_pages_stand_where_they_belong(self):
        t = self.start()
        t.wait_text(12, 0, d.NOTICE_PROMPT)
        # The banner came first: six empty rows, then the art from column 16.
        self.assertIn(b"\x1b[0m\x1b[2J\x1b[1;1H\r\n\r\n\r\n\r\n\r\n\r\n" +
                      b" " * 16 + b"  *******", t.raw)
        self.assertEqual(t.row(0)[:10], " " * 10)
        self.assertNotEqual(t.row(0)[10], " ")
        self.assertEqual(t.cursor(), (12, len(d.NOTICE_PROMPT)))
        # One empty row between the notice's last line and its prompt.
        self.assertEqual(t.row(11).strip(), "")
        self.assertEqual(t.row(10)[:10], " " * 10)
        self.assertNotEqual(t.row(10).strip(), "")
        t.send("\r")
        t.wait_text(2, 0, " " * 31 + "TAMBRO ver. 4.0")
        self.assertEqual(t.row(0).strip(), "")
        self.assertEqual(t.row(3)[:10], " " * 10)
        t.wait_for(lambda: t.cursor()[1] == len(d.TITLE_PROMPT),
                   what="the title prompt")
        prompt_row = t.cursor()[0]
        self.assertEqual(t.row(prompt_row), d.TITLE_PROMPT.ljust(80))
        self.assertEqual(t.row(prompt_row - 1).strip(), "")
        self.assertNotEqual(t.row(prompt_row - 2).strip(), "")
        t.send(" ")
        d.wait_choice(t)
        # Only the two lines of the choice stand on its page.
        for number, row in enumerate(t.rows()):
            if number not in (10, 11):
                self.assertEqual(row.strip(), "", "row %d" % number)

    def test_measurement_pages_and_store_prompt(self):
        t = self.start()
        d.to_choice(t)
        t.send("n")
        t.wait_row(2, "     Enter operator name")
        t.wait_row(3, d.OPERATOR_PROMPT.rstrip())
        t.wait_cursor(3, len(d.OPERATOR_PROMPT))
        t.line("J. Smith")
        t.wait_row(3, d.OPERATOR_PROMPT + "J. Smith")
        t.wait_cursor(5, len(d.WELL_PROMPT))
        self.assertEqual(t.row(4).strip(), "")
        t.line("Lease 7")
        d.enter_chain(t)
        d.wait_menu(t, 24)
        t.wait_row(0, "     J. Smith")
        t.send("n")
        d.wait_store_prompt(t)
        t.send("n")
        d.wait_choice(t)

    def test_refused_value_shows_the_error_page(self):
        t = self.start()
        d.to_choice(t)
        t.send("n")
        d.enter_names(t)
        for answer in ["0", "abc", "-0", "0.0", "", "nan", "1.23456e-3"]:
            t.wait_text(4, 0, d.CHAIN_PROMPTS[0])
            t.wait_cursor(4, len(d.CHAIN_PROMPTS[0]))
            t.line(answer)
            t.wait_text(10, 20, "Incorrect entry, must be numeric.")
            t.wait_text(12, 20, "Enter any key to continue. ")
            t.wait_cursor(13, 0)
            t.send("x")
        d.enter_chain(t)
        d.wait_menu(t, 24)

    def test_refused_seventh_value_restarts_the_chain(self):
        t = self.start()
        d.to_choice(t)
        t.send("n")
        d.enter_names(t)
        d.enter_chain(t, d.WORKED_EXAMPLE[:6] + ["0"])
        t.wait_text(10, 20, "Incorrect entry, must be numeric.")
        t.send("x")
        # All seven are asked again, from the tube size.
        d.enter_chain(t, ["4", "2", "14.73", "0.6", "60", "100", "100"])
        d.wait_menu(t, 24)
        t.wait_text(9, 0, "                  7-Differential                  =  100.000000")
        t.wait_text(19, 0, "                    Reynolds number               =    1.000395")

    def test_menu_keys_four_and_five_and_reentry(self):
        t = self.start()
        d.to_choice(t)
        d.to_results(t)
        t.send("4")
        t.wait_row(4, "     Enter temperature")
        t.wait_cursor(4, len("     Enter temperature  "))
        t.line("100")
        d.wait_menu(t, 24)
        t.wait_text(6, 0, "                  4-Temperature                   =  100.000000")
        t.send("5")
        t.wait_row(4, "     Enter specific gravity")
        t.wait_cursor(4, len("     Enter specific gravity  "))
        t.line("0")  # refused: the same quantity is asked again
        t.wait_text(10, 20, "Incorrect entry, must be numeric.")
        t.send("x")
        t.wait_row(4, "     Enter specific gravity")
        t.line("0.65")
        d.wait_menu(t, 24)
        t.wait_text(7, 0, "                  5-Specific gravity              =    0.650000")
        t.wait_text(6, 0, "                  4-Temperature                   =  100.000000")
        # Keys above '7' show the same results again.
        t.send("x")
        d.wait_menu(t, 24)
        t.wait_text(7, 0, "                  5-Specific gravity              =    0.650000")

    def test_zero_degrees_is_a_reading(self):
        # By the chain, then by menu key 4 with a negative zero: both are
        # 0 F, shown without a sign, with the temperature factor of 0 F.
        zero_row = ("                  4-Temperature                   ="
                    "    0.000000")
        factor_row = ("                    Temperature factor            ="
                      "    1.063219")
        t = self.start()
        d.to_choice(t)
        d.to_results(t, values=d.WORKED_EXAMPLE[:4] + ["0"] +
                     d.WORKED_EXAMPLE[5:])
        t.wait_row(6, zero_row)
        t.wait_row(15, factor_row)
        t.send("4")
        t.wait_cursor(4, len("     Enter temperature  "))
        t.line("60")
        t.wait_row(15, "                    Temperature factor            ="
                   "    1.000000")
        t.send("4")
        t.wait_cursor(4, len("     Enter temperature  "))
        t.line("-0")
        d.wait_menu(t, 24)
        t.wait_row(6, zero_row)
        t.wait_row(15, factor_row)
        # Text that is no number is still refused at the temperature.
        t.send("4")
        t.wait_cursor(4, len("     Enter temperature  "))
        t.line("abc")
        t.wait_text(10, 20, "Incorrect entry, must be numeric.")

    def test_ctrl_backslash_is_a_key_on_every_page(self):
        t = self.start()
        t.wait_cursor(12, len(d.NOTICE_PROMPT))
        t.send("\x1c")  # the notice page goes on, as for any key
        t.wait_text(2, 31, "TAMBRO ver. 4.0")
        self.assertIsNone(t.child.exitstatus)
        self.assertTrue(t.child.isalive())

    def test_second_measurement_asks_both_names_again(self):
        t = self.start()
        d.to_choice(t)
        d.to_results(t, operator="First", well="Well one")
        t.send("n")
        d.wait_store_prompt(t)
        t.send("x")
        d.to_results(t, operator="Second", well="Well two")
        t.wait_row(0, "     Second")
        t.wait_row(1, "     Well two")
        t.wait_row(2, "     3-7-1991")

    def test_end_keys_at_the_menu_end_the_run(self):
        for key in ["\r", "\x1b", " ", "0", "\x1b[A", "\x7f", "\x1c"]:
            with self.subTest(key=key):
                t = self.start()
                d.to_choice(t)
                d.to_results(t)
                t.send(key)
                status, killed = t.wait_exit()
                self.assertEqual((status, killed), (0, None))
                # The results and the prompt stay on the screen; one line
                # end after the prompt on the bottom row scrolls them up by
                # a row, so the shell's prompt starts a line of its own.
                self.assertTrue(t.raw.endswith(
                    (d.MENU_PROMPT + "\r\n").encode()))
                self.assertEqual(t.row(0), "     Well".ljust(80))
                self.assertTrue(t.row(23).startswith(d.MENU_PROMPT))
                self.assertEqual(t.cursor(), (24, 0))
                self.assertTrue(t.is_cooked(t.final_mode))

    def test_ctrl_c_ends_the_run_and_gives_the_terminal_back(self):
        for place in ["operator", "key"]:
            with self.subTest(place=place):
                t = self.start()
                d.to_choice(t)
                if place == "operator":
                    t.send("n")
                    t.wait_cursor(3, len(d.OPERATOR_PROMPT))
                shown = t.rows()
                t.interrupt()
                status, killed = t.wait_exit()
                self.assertEqual(killed, signal.SIGINT)
                self.assertTrue(t.is_cooked(t.final_mode))
                # The page stays; only the cursor went to a line of its own.
                self.assertEqual(t.rows(), shown)
                self.assertTrue(t.since_key().endswith(b"\r\n"))
                self.assertEqual(t.cursor()[1], 0)

    def test_other_ending_signals_give_the_terminal_back(self):
        for number in (signal.SIGUSR1, signal.SIGALRM, signal.SIGQUIT):
            with self.subTest(signal=number):
                t = self.start(preexec_fn=screen.without_core_dump)
                d.to_operator_prompt(t)
                t.send("Jo")
                t.wait_text(3, len(d.OPERATOR_PROMPT), "Jo")
                t.child.kill(number)
                status, killed = t.wait_exit()
                self.assertEqual(killed, number)
                self.assertTrue(t.is_cooked(t.final_mode))

    def test_ending_signals_end_the_run_while_the_terminal_reads_nothing(self):
        """A window that has frozen, or Ctrl-S, reads none of the pages:
        the program, held in the write of one, still ends at once on
        SIGTERM, SIGINT or SIGHUP, killed by it, with the terminal's mode
        given back without waiting for the output to drain."""
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number):
                t = self.start()
                d.to_choice(t)
                d.to_results(t)
                # Each "x" at the menu shows the results again.
                t.stop_reading(lambda: t.child.send("x" * 10))
                t.child.kill(number)
                status, killed = t.wait_exit_unread(timeout=1.0)
                self.assertEqual(killed, number)
                self.assertTrue(t.is_cooked(t.final_mode))

    def test_end_of_input_ends_the_run(self):
        t = self.start()
        d.to_operator_prompt(t)
        t.send("\x04")  # Ctrl-D on an empty line
        status, killed = t.wait_exit()
        self.assertIsNone(killed)
        self.assertNotEqual(status, 0)
        self.assertTrue(t.is_cooked(t.final_mode))
        # The cursor stood after the prompt: one line end, nothing else.
        self.assertEqual(t.since_key(), b"\r\n")
        self.assertEqual(t.cursor(), (4, 0))

    def test_name_typed_ahead_of_its_prompt(self):
        t = self.start()
        t.wait_text(12, 0, d.NOTICE_PROMPT)
        # Keys for the notice, the title and the choice, then both names,
        # all typed before the pages that read them are shown.
        t.send("ab" + "n" + "Early\r" + "Bird\r")
        t.wait_text(4, 0, d.CHAIN_PROMPTS[0])
        # Each name was echoed after its own prompt, not before it.
        self.assertIn((d.OPERATOR_PROMPT + "Early\r\n\r\n" + d.WELL_PROMPT +
                       "Bird\r\n\r\n").encode(), t.raw)
        d.enter_chain(t)
        t.wait_row(0, "     Early")
        t.wait_row(1, "     Bird")


class ScriptedRunTest(unittest.TestCase):
    def test_a_script_through_a_pipe_gives_a_plain_transcript(self):
        script = ("ab" + "n" + "Op\nWell\n" + "\n".join(d.WORKED_EXAMPLE) +
                  "\n" + "n" + "n" + "n" + "Op2\nWell2\n" +
                  "4\n2\n14.73\n0.6\n60\n100\n25\n" + "0")
        run = subprocess.run([screen.program()], input=script.encode(),
                             capture_output=True, timeout=30,
                             env=screen.environment(date="1991-03-07"))
        self.assertEqual(run.returncode, 0)
        self.assertNotIn(b"\x1b", run.stdout)
        text = run.stdout.decode()
        # Pages are laid out as on a terminal without control sequences:
        # each starts a fresh line, a move down gives line ends and a move
        # along a row spaces, so no two rows run together.
        self.assertIn(d.TITLE_PROMPT + "\n" + "\n" * 10 + "     " +
                      d.CHOICE_LINE_1 + "\n     " + d.CHOICE_LINE_2 + "\n" +
                      "\n\n     Enter operator name\n" + d.OPERATOR_PROMPT +
                      "\n" + d.WELL_PROMPT + "\n" + "\n" * 4 +
                      "\n".join(d.CHAIN_PROMPTS) + "\n", text)
        self.assertIn(d.CHAIN_PROMPTS[-1] + "\n     Op\n     Well\n"
                      "     3-7-1991\n", text)
        self.assertIn("                         Flow Rate        =    1306 mcfd\n"
                      "\n" + d.MENU_PROMPT + "\n" * 11 + " " * 15 +
                      d.STORE_PROMPT + "\n" * 11 + "     " + d.CHOICE_LINE_1,
                      text)
        self.assertIn("     Op2\n     Well2\n", text)
        # Off a terminal the run ends where the page left the cursor.
        self.assertTrue(text.endswith(d.MENU_PROMPT))

    def test_a_long_listing_into_a_file_gives_every_line_in_order(self):
        # Megabytes of lines go out in long writes straight from the file's
        # blocks, into a transcript that already holds a line.
        lines = ["3-%d-1991    %2d        2.%03d     %3d    50     60   0.650"
                 "     %6d" % (1 + n % 31, 2 + n % 9, n % 1000, n % 999, n)
                 for n in range(30000)]
        folder = tempfile.mkdtemp(prefix="tambro-listing-")
        path = os.path.join(folder, "gas.dat")
        columns = ("Date          Tube     Orifice   Psia  Diff   Temp   "
                   "Gravity     Mcfd")
        with open(path, "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in
                            ["Ann", "Well 7", columns] + lines))
        script = "aby%s\n03\n1991\nkn" % path + "nOp\nWell\n4\n2\n14.73\n"
        script += "0.6\n60\n100\n25\n0"
        transcript = os.path.join(folder, "transcript")
        with open(transcript, "w") as out:
            out.write("before\n")
        with open(transcript, "a") as out:
            run = subprocess.run([screen.program()], input=script.encode(),
                                 stdout=out, stderr=subprocess.PIPE,
                                 timeout=60, env=screen.environment())
        self.assertEqual(run.returncode, 0)
        with open(transcript) as f:
            text = f.read()
        os.remove(path)
        os.remove(transcript)
        os.rmdir(folder)
        self.assertTrue(text.startswith("before\n"))
        listing = "Ann\nWell 7\n\n" + columns + "\n" + "\n".join(lines) + "\n"
        self.assertTrue(listing in text, "the listing is not whole")
        self.assertTrue(text.endswith(d.MENU_PROMPT))

    def test_the_manual_shows_the_transcript_of_its_example(self):
        manual = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                              "..", "..", "docs", "tambro.1")
        with open(manual) as f:
            page = f.read()
        example = page[page.index(".SH EXAMPLES"):]
        shown = example.split(".EX\n")[2].split(".EE")[0].replace("\\-", "-")
        script = ("xx\nAnn Smith\nWell 7\n4\n2\n14.73\n0.6\n60\n100\n25\n"
                  "\n")
        run = subprocess.run([screen.program(), "--date", "2026-03-07"],
                             input=script.encode(), capture_output=True,
                             timeout=30, env=screen.environment())
        self.assertEqual(run.returncode, 0)
        rows = [row.rstrip() for row in run.stdout.decode().split("\n")]
        expected = shown.rstrip("\n").split("\n")
        self.assertEqual(rows[-len(expected):], expected)

    def test_a_failed_store_in_a_script_keeps_its_rows_apart(self):
        script = ("ab" + "n" + "Op\nWell\n" + "\n".join(d.WORKED_EXAMPLE) +
                  "\n" + "n" + "y" + "no-such-folder/gas.dat\n" + "n")
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run([screen.program()], input=script.encode(),
                                 capture_output=True, timeout=30, cwd=folder,
                                 env=screen.environment(date="1991-03-07"))
        text = run.stdout.decode()
        self.assertIn(
            "\n" * 10 + "     The measurement was not stored in that file:\n"
            "     No such file or directory\n\n\n"
            "     Store it in another file (y or n)? \n" + "\n" * 10 +
            "     " + d.CHOICE_LINE_1 + "\n     " + d.CHOICE_LINE_2, text)

    def test_a_script_that_runs_out_ends_the_run(self):
        run = subprocess.run([screen.program()], input=b"ab" + b"n" + b"Op\n",
                             capture_output=True, timeout=30,
                             env=screen.environment())
        self.assertNotEqual(run.returncode, 0)
        self.assertGreater(run.returncode, 0)


if __name__ == "__main__":
    unittest.main()
