"""The terminal layer on its own: keys, line editing, screen placement and
the terminal's mode on every way out, driven through terminal_probe in an
80x25 pseudo-terminal, and the same console over pipes."""

import os
import signal
import subprocess
import tempfile
import unittest

import screen
from screen import Terminal


def probe():
    path = os.environ.get("TERMINAL_PROBE")
    if not path:
        raise RuntimeError("TERMINAL_PROBE must name the built terminal_probe")
    return path


def start(*steps, **options):
    return Terminal([probe()] + list(steps), **options)


END_OF_INPUT = 3  # the probe's exit status when standard input has ended


# The numbers of poll and ppoll; arm64 has ppoll alone.
POLL_CALLS = {"x86_64": {"7", "271"}, "aarch64": {"73"}}[os.uname().machine]


def waits_for_rest_of_key(pid):
    """True while the program polls standard input alone, with a timeout:
    it has taken the first byte of a key and waits for the rest. Its wait
    for a key polls the screen's events beside the keyboard. The kernel's
    /proc/PID/syscall gives the call's number and arguments; poll and
    ppoll both take the count of descriptors second."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
    except OSError:
        return False
    return len(fields) > 2 and fields[0] in POLL_CALLS and \
        int(fields[2], 16) == 1


class TerminalTestCase(unittest.TestCase):
    def start(self, *steps, **options):
        terminal = start(*steps, **options)
        self.addCleanup(terminal.close)
        return terminal

    def wait_mode(self, terminal, cooked, timeout=screen.DEFAULT_TIMEOUT):
        """Waits until the terminal is in (or out of) its cooked mode. A
        mode change writes nothing, so output after the last key is not
        asked for."""
        terminal.wait_for(
            lambda: Terminal.is_cooked(terminal.termios()) == cooked,
            timeout, "the terminal to become %s"
            % ("cooked" if cooked else "raw"), after_key=False)

    def assert_ended(self, terminal, status=0, killed_by=None):
        exit_status, signal_status = terminal.wait_exit()
        if killed_by is None:
            self.assertEqual((exit_status, signal_status), (status, None))
        else:
            self.assertEqual(signal_status, killed_by)
        self.assertIsNotNone(terminal.final_mode)
        self.assertTrue(Terminal.is_cooked(terminal.final_mode),
                        "echo and canonical mode are back")


class KeyTest(TerminalTestCase):
    def test_keys_give_pc_codes(self):
        presses = [
            ("\x1b[A", "00 48 "),     # Up, CSI
            ("\x1bOA", "00 48 "),     # Up, SS3
            ("\x1b[D", "00 4B "),     # Left
            ("\x1bOB", "00 50 "),     # Down, SS3
            ("\x1bOP", "00 3B "),     # F1
            ("\x1b[24~", "00 86 "),   # F12
            ("\x1b[3~", "00 53 "),    # Del
            ("\x1b[[A", "00 3B "),    # F1 on the Linux console
            ("\x1b", "1B "),          # a lone Escape
            ("\x1b[1;5A", "00 00 "),  # Ctrl-Up: no PC code
            ("\x1bx", "00 00 "),      # Alt-x
            ("\x7f", "08 "),          # Backspace
            ("\r", "0D "),            # Enter
            ("\x13\x11\x16", "13 11 16 "),  # Ctrl-S, Ctrl-Q, Ctrl-V are keys
            ("\xe9", "C3 "),          # one UTF-8 character, one key
        ]
        count = sum(len(codes.split()) for _, codes in presses)
        terminal = self.start("keys", str(count))
        shown = "keys: "
        terminal.wait_text(0, 0, shown)
        # Each press waits for its codes, so a lone Escape stands alone.
        for sent, codes in presses:
            terminal.send(sent)
            shown += codes
            terminal.wait_for(
                lambda: "".join(terminal.rows()).startswith(shown),
                what="the codes %r" % codes)
        terminal.wait_row(2, "done")
        self.assert_ended(terminal)

    def test_keys_typed_ahead_come_back_in_order_unechoed(self):
        terminal = self.start("hold", "keys", "6")
        terminal.wait_row(0, "held")
        self.assertFalse(Terminal.is_cooked(terminal.termios()))
        terminal.send("a\x1b[Ab\x7f\r")  # while the program reads nothing
        terminal.child.kill(signal.SIGUSR1)
        terminal.wait_row(1, "keys: 61 00 48 62 08 0D")
        terminal.wait_row(2, "done")
        self.assert_ended(terminal)
        self.assertEqual([row.rstrip() for row in terminal.rows()[3:]],
                         [""] * 22)

    def test_cursor_key_split_over_a_slow_link_is_one_key(self):
        terminal = self.start("keys", "2")
        terminal.wait_text(0, 0, "keys: ")
        self.wait_mode(terminal, cooked=False)
        terminal.send("\x1b")
        # The link holds the rest back until the program has taken the
        # Escape and waits for what may follow it.
        terminal.wait_for(lambda: waits_for_rest_of_key(terminal.child.pid),
                          what="the program to wait for the rest of the key",
                          after_key=False)
        terminal.send("[D")
        terminal.wait_row(0, "keys: 00 4B")
        terminal.wait_row(1, "done")
        self.assert_ended(terminal)

    def test_line_read_drops_the_second_code_of_a_cursor_key(self):
        terminal = self.start("keys", "1", "line", "10", "keys", "1")
        terminal.wait_text(0, 0, "keys: ")
        terminal.send("\x1b[A")
        terminal.wait_text(1, 0, "line: ")
        terminal.line("x")
        terminal.wait_row(2, "[x]")
        terminal.send("q")
        terminal.wait_row(3, "keys: 71")
        self.assert_ended(terminal)
        self.assertEqual(terminal.row(0).rstrip(), "keys: 00")


class LineTest(TerminalTestCase):
    def test_echo_and_editing(self):
        terminal = self.start("line", "40")
        terminal.wait_text(0, 0, "line: ")
        terminal.wait_cursor(0, 6)
        terminal.send("abc")
        terminal.wait_row(0, "line: abc")
        terminal.send("\x7f")
        terminal.wait_row(0, "line: ab")
        terminal.wait_cursor(0, 8)
        # Cursor, function and Ctrl keys and controls are not typed in.
        terminal.send("\x1b[D\x1bOB\x1b[1;5C\x1b[3~\x01\tz")
        terminal.wait_row(0, "line: abz")
        terminal.send("\x08")  # Backspace as 08h, too
        terminal.wait_row(0, "line: ab")
        terminal.send("\x15")  # Ctrl-U
        terminal.wait_row(0, "line: ")
        terminal.wait_cursor(0, 6)
        terminal.send("h\xe9llo")
        terminal.wait_row(0, "line: h\xe9llo")
        terminal.send("\x7f\x7f\x7f\x7f")
        terminal.wait_row(0, "line: h")
        terminal.line("ello")
        terminal.wait_row(1, "[hello]")
        terminal.wait_row(2, "done")
        self.assert_ended(terminal)
        self.assertNotIn(b"[\x1b", terminal.raw)

    def test_backspace_across_a_wrapped_row(self):
        terminal = self.start("line", "200")
        terminal.wait_cursor(0, 6)
        terminal.send("a" * 74 + "bc")  # fills row 0; "bc" wraps to row 1
        terminal.wait_row(1, "bc")
        terminal.send("\x7f\x7f\x7f")
        terminal.wait_row(1, "")
        terminal.wait_row(0, "line: " + "a" * 73)
        terminal.send("Z")
        terminal.wait_row(0, "line: " + "a" * 73 + "Z")
        terminal.send("yx")
        terminal.wait_row(1, "yx")
        terminal.send("\x15")  # back over both rows to the prompt
        terminal.wait_row(0, "line: ")
        terminal.wait_row(1, "")
        terminal.wait_cursor(0, 6)
        terminal.line("a" * 75 + "q")
        terminal.wait_row(2, "[" + "a" * 75 + "q]")
        self.assert_ended(terminal)

    def test_enter_after_erasing_back_over_the_wrap(self):
        terminal = self.start("line", "200")
        terminal.wait_cursor(0, 6)
        terminal.send("a" * 74 + "b")  # fills row 0; "b" wraps to row 1
        terminal.wait_row(1, "b")
        terminal.send("\x7f")
        terminal.wait_row(1, "")
        terminal.line("")
        # The line ends under the full row, as if "b" had never been typed,
        # not a row further down.
        terminal.wait_row(1, "[" + "a" * 74 + "]")
        self.assertEqual(terminal.row(2).strip(), "done")
        self.assert_ended(terminal)

    def test_overlong_line_is_cut_to_the_field(self):
        terminal = self.start("line", "5", "line", "5", "line", "5")
        terminal.wait_text(0, 0, "line: ")
        terminal.send("abcdefgh")  # the whole line shows while typed
        terminal.wait_row(0, "line: abcdefgh")
        terminal.line("\x7f\x7f")
        terminal.wait_row(1, "[abcde] cut")
        terminal.line("abcd\xe9f")  # the cut does not split the character
        terminal.wait_row(3, "[abcd] cut")
        terminal.line("abcde")
        terminal.wait_row(5, "[abcde]")
        self.assert_ended(terminal)

    def test_unsigned_reads_share_the_typed_line(self):
        terminal = self.start("unsigned")
        terminal.wait_cursor(0, 10)
        terminal.line("031991")
        terminal.wait_row(0, "unsigned: 031991")
        terminal.wait_row(1, "[3] [1991]")
        self.assert_ended(terminal)

    def test_ctrl_d_ends_input_only_on_an_empty_line(self):
        terminal = self.start("line", "10", "line", "10")
        terminal.wait_text(0, 0, "line: ")
        terminal.send("a\x04")
        terminal.line("b")
        terminal.wait_row(1, "[ab]")
        terminal.wait_text(2, 0, "line: ")
        terminal.send("\x04")
        self.assert_ended(terminal, status=END_OF_INPUT)


class ScreenTest(TerminalTestCase):
    def test_clear_screen_and_cursor_placement(self):
        terminal = self.start("screen")
        # 30 rows of junk, "abc" at row 20, column 40, a clear, then "X":
        # the screen is blank and the cursor has not moved.
        terminal.wait_text(20, 43, "X")
        for number, row in enumerate(terminal.rows()):
            expected = " " * 43 + "X" if number == 20 else ""
            self.assertEqual(row.rstrip(), expected, "row %d" % number)
        self.assertIn(b"\x1b[0m\x1b[2J", terminal.raw)
        terminal.send(" ")
        terminal.wait_text(24, 0, "bottom ")
        expected = {0: "top", 2: " " * 31 + "TAMBRO ver. 4.0",
                    10: " " * 5 + "R10C5", 14: " " * 25 + "R14C25",
                    24: "bottom"}
        for number, row in enumerate(terminal.rows()):
            self.assertEqual(row.rstrip(), expected.get(number, ""),
                             "row %d" % number)
        self.assertIn(b"\x1b[1;1Htop\x1b[11;6HR10C5\x1b[15;26HR14C25",
                      terminal.raw)
        terminal.send(" ")
        self.assert_ended(terminal)

    def test_standard_output_goes_out_before_an_error_line(self):
        terminal = self.start("error")
        terminal.wait_row(3, "done")
        self.assertEqual([terminal.row(n).rstrip() for n in range(3)],
                         ["before the error", "sqrt: DOMAIN error",
                          "after the error"])
        self.assert_ended(terminal)


class EndingTest(TerminalTestCase):
    def test_ways_a_run_ends(self):
        """Each run waits at a key or a line read, maybe with a line half
        typed. What ends it is typed (a string) or sent as a signal (a
        number); it ends killed by a signal, or, when what was typed is only
        keys, by itself with a row showing them. Either way the shell's
        prompt gets a line of its own: a signal that ends the run after the
        prompt's text writes one line end and nothing else, a signal with
        the cursor at the start of a line writes nothing, and the probe's
        own end ("done" and its line end) needs none."""
        key_wait, line_read = ["keys", "1"], ["line", "10"]
        cases = [
            ("Ctrl-C at a key wait", key_wait, "", "\x03", signal.SIGINT),
            ("Ctrl-C at a line read", line_read, "ab", "\x03", signal.SIGINT),
            ("SIGTERM at the start of a line", ["hold"], "", signal.SIGTERM,
             signal.SIGTERM),
            # The terminal's quit character is off while the program runs:
            # Ctrl-\ is byte 1Ch at a key wait, and a control byte the line
            # editor leaves out, as it does 1Dh.
            ("Ctrl-\\ at a key wait", key_wait, "", "\x1c", (0, "keys: 1C")),
            ("Ctrl-\\ at a line read", line_read, "", "a\x1cb\x1d\r",
             (1, "[ab]")),
        ] + [
            (signal.Signals(number).name, line_read, "", number, number)
            # (SIGPIPE is not here: Python starts its children with it
            # ignored, and an ignored signal stays ignored.)
            for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT,
                           signal.SIGUSR2, signal.SIGXCPU, signal.SIGPROF,
                           signal.SIGRTMIN, signal.SIGABRT)
        ]
        for what, steps, typed, ending, outcome in cases:
            with self.subTest(what):
                terminal = self.start(*steps,
                                      preexec_fn=screen.without_core_dump)
                prompt = "held" if steps == ["hold"] else steps[0] + ": "
                terminal.wait_text(0, 0, prompt)
                self.wait_mode(terminal, cooked=False)
                if typed:
                    terminal.send(typed)
                    terminal.wait_row(0, prompt + typed)
                shown = terminal.raw
                if isinstance(ending, str):
                    terminal.send(ending)
                else:
                    terminal.signal(ending)
                if isinstance(outcome, tuple):
                    terminal.wait_row(*outcome)
                    self.assert_ended(terminal)
                    self.assertTrue(terminal.raw.endswith(b"done\r\n"),
                                    "no line end after the probe's own")
                else:
                    self.assert_ended(terminal, killed_by=outcome)
                    line_end = b"" if steps == ["hold"] else b"\r\n"
                    self.assertEqual(terminal.raw, shown + line_end,
                                     "one line end, after the prompt only")
                    self.assertEqual(terminal.cursor()[1], 0)

    def test_ctrl_z_then_continue(self):
        terminal = Terminal(screen.under_job_control(
            [probe(), "keys", "2"]))
        self.addCleanup(terminal.close)
        terminal.wait_text(0, 0, "keys: ")
        self.wait_mode(terminal, cooked=False)
        terminal.send("\x1a")
        terminal.wait_row(1, "[stopped]")
        # A stop writes no line end of its own (the only one between the
        # prompt and "[stopped]" is the shell's): the page goes on as it was.
        between = terminal.raw.split(b"keys: ")[-1].split(b"[stopped]")[0]
        self.assertEqual(between.count(b"\n"), 1)
        self.assertTrue(Terminal.is_cooked(terminal.termios()),
                        "stopped with the terminal given back")
        terminal.line("")  # the stand-in shell continues the job
        self.wait_mode(terminal, cooked=False)
        terminal.send("ab")
        terminal.wait_for(lambda: "61 62 " in "\n".join(terminal.rows()),
                          what="the keys after continuing")
        self.assert_ended(terminal)


class SplitStreamsTest(TerminalTestCase):
    def test_keyboard_on_a_terminal_output_to_a_file(self):
        with tempfile.TemporaryDirectory() as folder:
            transcript = os.path.join(folder, "transcript")
            terminal = Terminal(["/bin/sh", "-c", 'exec "$0" "$@" > "%s"'
                                 % transcript, probe(), "keys", "2", "screen",
                                 "line", "10"])
            self.addCleanup(terminal.close)
            self.wait_mode(terminal, cooked=False)
            terminal.send("\x1b[A")  # still decoded: input is the terminal
            terminal.send("  ")
            terminal.line("hi")
            terminal.wait_row(0, "hi")  # echoed where the user types
            self.assertEqual(terminal.wait_exit(), (0, None))
            self.assertTrue(Terminal.is_cooked(terminal.final_mode))
            with open(transcript, "rb") as f:
                written = f.read()
        self.assertNotIn(b"\x1b", written)
        self.assertTrue(written.startswith(b"keys: 00 48 \njunk line 0\n"))
        self.assertTrue(written.endswith(b"bottom line: [hi]\ndone\n"))


class PlainStreamTest(unittest.TestCase):
    def run_probe(self, steps, given, status=0):
        finished = subprocess.run([probe()] + steps, input=given,
                                  capture_output=True, timeout=30)
        self.assertEqual(finished.returncode, status)
        self.assertEqual(finished.stderr, b"")
        return finished.stdout

    def test_piped_run_lays_pages_out_in_plain_text(self):
        output = self.run_probe(
            ["screen", "keys", "2", "line", "10", "line", "10", "line", "3",
             "unsigned", "flush", "line", "10"],
            b"xy" + b"\x1b[" + b"first\r\n" + b"a\rb\n" + b"abcdef\n" +
            b"\n 03 1991\n" + b"last")
        self.assertNotIn(b"\x1b", output)
        junk = b"".join(b"junk line %d\n" % n for n in range(30))
        self.assertEqual(
            output,
            # Laid out as on a terminal without control sequences: a page
            # starts a fresh line, a move down gives line ends and a move
            # along the row spaces; nothing moves up (to row 20 after the
            # junk scrolled to the bottom row, to row 2 for the title).
            junk + b"abc\n" + b"X\n" + b"top" + b"\n" * 10 + b" " * 5 +
            b"R10C5" + b"\n" * 4 + b" " * 25 + b"R14C25" + b" " * 31 +
            b"TAMBRO ver. 4.0" + b"\n" * 10 + b"bottom " +
            b"keys: 1B 5B \n" +
            b"line: [first]\n" +
            b"line: [a\rb]\n" +
            b"line: [abc] cut\n" +
            b"unsigned: [3] [1991]\n" +
            b"line: [last]\n" +
            b"done\n")

    def test_end_of_piped_input(self):
        self.assertEqual(
            self.run_probe(["line", "10", "line", "10"], b"only\n",
                           status=END_OF_INPUT),
            b"line: [only]\nline: ")
        self.assertEqual(
            self.run_probe(["keys", "3"], b"ab", status=END_OF_INPUT),
            b"keys: 61 62 ")

if __name__ == "__main__":
    unittest.main()
