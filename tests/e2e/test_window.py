"""The terminal as a window that changes: its real width for the echo, the
page painted again after a stop and a resize, the notice for a window too
small for a page, characters that take two cells or none, and a terminal
that takes no control sequences."""

import os
import signal
import tempfile
import unittest

import dialogue as d
import screen
from screen import Terminal

NAME_61 = "Operator-" + "abcdefghij" * 5 + "xy"  # the field's full room
NOTICE_FIRST_LINE = "TAMBRO needs a window of at least 80 columns and 24 rows;"


def probe(*steps):
    return [os.environ["TERMINAL_PROBE"]] + list(steps)


class WindowTest(unittest.TestCase):
    def start(self, argv=None, env=None, **options):
        t = Terminal(argv, env=env or screen.environment(date="1991-03-07"),
                     **options)
        self.addCleanup(t.close)
        return t

    def wait_screen(self, t, rows, cursor, what):
        t.wait_for(lambda: t.rows() == rows and t.cursor() == cursor,
                   what=what)

    def wait_notice(self, t, lines):
        """The notice from the top left, broken at spaces into `lines`, on
        an otherwise blank screen."""
        expected = [line.ljust(t.columns) for line in lines]
        expected += [" " * t.columns] * (len(t.rows()) - len(lines))
        t.wait_for(lambda: t.rows() == expected,
                   what="the small-window notice %r" % lines)

    def test_wide_window_echo_and_backspace(self):
        # The prompt ends at column 26: the name passes column 80 and wraps
        # nowhere in a window of 100 columns.
        with tempfile.TemporaryDirectory() as folder:
            t = self.start(cwd=folder, rows=30, columns=100)
            d.to_operator_prompt(t)
            t.send(NAME_61)
            t.wait_row(3, d.OPERATOR_PROMPT + NAME_61)
            t.send("\x7f" * 12)
            kept = NAME_61[:49]
            t.wait_row(3, d.OPERATOR_PROMPT + kept)
            t.wait_cursor(3, len(d.OPERATOR_PROMPT) + 49)
            t.line("")
            t.wait_cursor(5, len(d.WELL_PROMPT))
            t.line("W")
            d.enter_chain(t)
            d.wait_menu(t)
            t.send("n")
            d.wait_store_prompt(t)
            t.send("y")
            t.wait_text(6, 0, "Enter name of file ")
            t.line("gas.dat")
            d.wait_choice(t)
            with open(os.path.join(folder, "gas.dat"), "rb") as stored:
                self.assertEqual(stored.read().split(b"\r\n")[0],
                                 kept.encode())

    def test_page_comes_back_after_a_stop_and_continue(self):
        t = self.start()
        d.to_operator_prompt(t)
        t.send("Jo")
        t.wait_row(3, d.OPERATOR_PROMPT + "Jo")
        page, cursor = t.rows(), t.cursor()
        t.screen.reset()  # what the shell did to the screen meanwhile
        # The test's process group is orphaned: the kernel does not stop it
        # on SIGTSTP, but the program goes through its stop all the same.
        t.signal(signal.SIGTSTP)
        t.signal(signal.SIGCONT)
        self.wait_screen(t, page, cursor, "the page painted again")
        self.assertFalse(Terminal.is_cooked(t.termios()))
        t.line("hn")  # the line goes on where it was
        t.wait_row(3, d.OPERATOR_PROMPT + "John")
        t.wait_cursor(5, len(d.WELL_PROMPT))

    def test_narrower_window_wraps_the_line_being_typed(self):
        t = self.start(rows=30, columns=100)
        d.to_operator_prompt(t)
        t.send(NAME_61)
        t.wait_row(3, d.OPERATOR_PROMPT + NAME_61)
        t.resize(25, 80)
        t.wait_row(4, NAME_61[54:])
        self.assertEqual(t.row(3), d.OPERATOR_PROMPT + NAME_61[:54])
        t.wait_cursor(4, 7)
        t.send("\x7f" * 12)
        t.wait_row(3, d.OPERATOR_PROMPT + NAME_61[:49])
        t.wait_row(4, "")
        t.wait_cursor(3, len(d.OPERATOR_PROMPT) + 49)

    def test_error_line_is_part_of_the_page(self):
        t = self.start(probe("error", "keys", "1"))
        t.wait_row(3, "keys: ")
        page, cursor = t.rows(), t.cursor()
        self.assertEqual(page[1].rstrip(), "sqrt: DOMAIN error")
        t.screen.reset()
        t.signal(signal.SIGCONT)
        self.wait_screen(t, page, cursor, "the page painted again")

    def test_resize_to_a_small_window_and_back(self):
        t = self.start()
        d.to_operator_prompt(t)
        t.send("Al")
        t.wait_row(3, d.OPERATOR_PROMPT + "Al")
        page = t.rows()
        t.resize(20, 60)
        self.wait_notice(t, [NOTICE_FIRST_LINE, "this one is 60 by 20."])
        # Typed while the notice stands: kept, in order, for the page.
        t.send("e")
        t.send("x")
        t.resize(25, 80)
        t.wait_row(3, d.OPERATOR_PROMPT + "Alex")
        t.wait_cursor(3, len(d.OPERATOR_PROMPT) + 4)
        self.assertEqual(t.rows()[:3], page[:3])
        t.line("")
        t.wait_cursor(5, len(d.WELL_PROMPT))

    def test_window_of_24_rows_is_let_through(self):
        t = self.start()
        d.to_choice(t)
        t.resize(24, 80)
        d.wait_choice(t)  # painted again, not the notice
        t.resize(23, 80)
        self.wait_notice(t, [NOTICE_FIRST_LINE + " this one is 80 by 23."])

    def test_ctrl_c_at_the_notice_gives_the_shell_a_line(self):
        t = self.start(rows=20, columns=60)
        self.wait_notice(t, [NOTICE_FIRST_LINE, "this one is 60 by 20."])
        t.interrupt()
        self.assertEqual(t.wait_exit()[1], signal.SIGINT)
        self.assertEqual(t.since_key(), b"\r\n")
        self.assertEqual(t.cursor(), (2, 0))

    def test_small_window_at_start_and_a_window_of_no_size(self):
        t = self.start(rows=20, columns=60)
        self.wait_notice(t, [NOTICE_FIRST_LINE, "this one is 60 by 20."])
        # Narrower: broken at more spaces, never inside a word.
        t.resize(20, 30)
        self.wait_notice(t, ["TAMBRO needs a window of at",
                             "least 80 columns and 24 rows;",
                             "this one is 30 by 20."])
        t.resize(25, 100)
        t.wait_text(12, 0, d.NOTICE_PROMPT)
        t.wait_cursor(12, len(d.NOTICE_PROMPT))

        no_size = self.start(window=(0, 0))
        no_size.wait_text(12, 0, d.NOTICE_PROMPT)

    def test_widths_of_wide_characters_and_marks(self):
        env = screen.environment(extra={"LANG": "C.UTF-8"})
        t = self.start(probe("line", "61", "line", "61"), env=env)
        t.wait_cursor(0, 6)
        t.send("東京ガス田")
        t.wait_cursor(0, 16)
        self.assertEqual(t.row(0).rstrip(), "line: 東京ガス田")
        t.send("\x7f\x7f")
        t.wait_cursor(0, 12)
        self.assertEqual(t.row(0).rstrip(), "line: 東京ガ")
        t.line("")
        t.wait_text(1, 0, "[東京ガ]")
        # A combining mark takes no cell; Backspace takes it with its letter.
        t.send("ae\u0301b")
        t.wait_cursor(2, 9)
        t.send("\x7f\x7f")
        t.wait_cursor(2, 7)
        t.line("")
        t.wait_text(3, 0, "[a]")

    def test_terminal_without_control_sequences(self):
        for term in ("dumb", None):
            with self.subTest(term=term):
                env = screen.environment(date="1991-03-07")
                if term:
                    env["TERM"] = term
                else:
                    del env["TERM"]
                t = self.start(env=env)
                t.wait_raw(d.NOTICE_PROMPT.encode())
                t.send("x")
                t.wait_raw(d.TITLE_PROMPT.encode())
                t.send("x")
                t.wait_raw(d.CHOICE_LINE_2.encode())
                # A fresh line for the page, then line ends down to row 10
                # and spaces out to column 5.
                self.assertEqual(
                    t.since_key(),
                    b"\r\n" + b"\r\n" * 10 + b" " * 5 +
                    d.CHOICE_LINE_1.encode() + b"\r\n" + b" " * 5 +
                    d.CHOICE_LINE_2.encode())
                t.send("n")
                t.wait_raw(d.OPERATOR_PROMPT.encode())
                t.send("abc")
                t.wait_raw(b"abc")
                t.send("\x7f")
                t.wait_raw(b"\b \b")
                t.interrupt()
                t.wait_exit()
                self.assertNotIn(b"\x1b", t.raw)


if __name__ == "__main__":
    unittest.main()
