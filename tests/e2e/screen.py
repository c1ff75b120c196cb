"""An 80x25 pseudo-terminal around a program, read back through the pyte
terminal emulator, so tests can wait for what stands on a row and column.

Every wait reads the program's output until the screen shows what is
expected or the timeout passes; no test sleeps for a fixed time. A wait
that follows a key only counts output that came after the key: a screen
that already showed the expected text before the key proves nothing about
what the key did. A wait whose screen is already there costs nothing.
"""

import fcntl
import os
import resource
import select
import shutil
import signal
import struct
import subprocess
import termios
import time

import pexpect
import pyte

ROWS, COLUMNS = 25, 80
DEFAULT_TIMEOUT = 10.0
# How often a wait looks again at a condition that is not on the screen (a
# print job, the terminal's mode) while the program writes nothing.
POLL_INTERVAL = 0.02

# The number of a pseudo-terminal's slave, asked of its master: Linux's
# _IOR('T', 0x30, unsigned int), which Python's termios does not name.
TIOCGPTN = 0x80045430
# Written into the terminal after the program has ended, behind the last of
# its output; it never comes from the program itself.
END_MARK = b"<end of the program's output>"

FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def program():
    """The built tambro, as CTest names it."""
    path = os.environ.get("TAMBRO")
    if not path:
        raise RuntimeError("TAMBRO must name the built program")
    return path


def environment(date=None, extra=None):
    """A clean environment for the program; `date` ("1991-03-07") fixes the
    clock through libfaketime."""
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": os.environ.get("HOME", "/tmp"),
        "TERM": "xterm",
        "LANG": "C",
    }
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    if date is not None:
        env["LD_PRELOAD"] = FAKETIME_LIBRARY
        env["FAKETIME"] = "@" + date + " 10:00:00"
        # libfaketime is preloaded ahead of the sanitizer runtime.
        options = env.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (options + ":" if options else "") + \
            "verify_asan_link_order=0"
    if extra:
        env.update(extra)
    return env


def run(arguments, cwd=None, input=None, env=None, date=None,
        stdout=subprocess.PIPE, timeout=60):
    """The program run off a terminal with `arguments`: `input` (bytes) on
    its standard input, or nothing to read there; its messages captured, and
    its output unless `stdout` says where it goes. The environment is `env`,
    else a clean one on `date`."""
    stdin = subprocess.DEVNULL if input is None else None
    return subprocess.run([program()] + arguments, cwd=cwd, input=input,
                          stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          env=env or environment(date=date), timeout=timeout)


class Terminal:
    """A program running in a pseudo-terminal, 80x25 unless told."""

    def __init__(self, argv=None, env=None, cwd=None, date=None,
                 preexec_fn=None, rows=ROWS, columns=COLUMNS, window=None):
        """`preexec_fn` runs in the child before the program starts, as in
        pexpect (for instance to set a resource limit). `window` (rows,
        columns) is the size the pseudo-terminal reports when it is not
        that of the emulator, such as (0, 0)."""
        argv = argv or [program()]
        self.columns = columns
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.raw = b""  # every byte the program wrote, in order
        self.child = pexpect.spawn(
            argv[0], argv[1:], dimensions=window or (rows, columns),
            env=env if env is not None else environment(date=date),
            cwd=cwd, preexec_fn=preexec_fn)
        # Keys go out at once: every test waits for its page before it
        # types, so pexpect's pause before each send only costs time.
        self.child.delaybeforesend = None
        # The slave side, held open here too: the master then never reads
        # as closed while the program's last output is on its way.
        number = struct.unpack("I", fcntl.ioctl(
            self.child.child_fd, TIOCGPTN, struct.pack("I", 0)))[0]
        self.slave = os.open("/dev/pts/%d" % number, os.O_WRONLY | os.O_NOCTTY)
        self.final_mode = None  # the terminal's mode once the program ended
        self.key_at = None  # len(self.raw) when the last key was sent
        self.ended = False  # the program has ended and all its output is in

    # -- output -----------------------------------------------------------

    def pump(self, timeout=0.05):
        """Takes what the program has written so far into the screen,
        waiting up to `timeout` seconds for the first byte; gives whether
        anything came."""
        got = False
        while not self.ended:
            try:
                data = self.child.read_nonblocking(65536, timeout=timeout)
            except pexpect.TIMEOUT:
                break
            except pexpect.EOF:
                got = self.take_last_output() or got
                self.ended = True
                break
            if not data:
                break
            got = True
            self.take(data)
            timeout = 0  # take the rest of what is there, without waiting
        return got

    def take(self, data):
        self.raw += data
        self.stream.feed(data)

    def take_last_output(self):
        """pexpect tells the end as soon as the program has exited, while
        the last of its output may still be on its way through the
        kernel's terminal buffers. A mark written into the terminal now
        comes out behind all of it: what comes before the mark is the rest
        of the program's output. Gives whether there was any."""
        os.write(self.slave, END_MARK)
        data = b""
        while not data.endswith(END_MARK):
            if not select.select([self.child.child_fd], [], [],
                                 DEFAULT_TIMEOUT)[0]:
                raise AssertionError("the terminal's last output never came")
            data += os.read(self.child.child_fd, 65536)
        data = data[:-len(END_MARK)]
        self.take(data)
        return bool(data)

    def since_key(self):
        """The bytes the program wrote after the last key was sent."""
        return self.raw[self.key_at or 0:]

    def answered(self):
        """True once the program has written something after the last key
        (always, before the first key)."""
        return self.key_at is None or len(self.raw) > self.key_at

    def wait_for(self, predicate, timeout=DEFAULT_TIMEOUT, what="a screen",
                 after_key=True):
        """Waits until `predicate()` holds. With `after_key` (the default)
        it must hold on a screen that includes output written after the
        last key, so that a state left over from before the key does not
        pass for its effect."""
        deadline = time.monotonic() + timeout
        self.pump(0)
        while not ((self.answered() or not after_key) and predicate()):
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(
                    "timed out waiting for %s; the screen shows:\n%s"
                    % (what, self.dump()))
            if self.ended:
                if after_key and not self.answered():
                    raise AssertionError(
                        "the program ended without answering the last key "
                        "while waiting for %s; the screen shows:\n%s"
                        % (what, self.dump()))
                # Nothing more can come; something else may still change.
                time.sleep(min(left, POLL_INTERVAL))
            else:
                # Returns as soon as the program writes.
                self.pump(min(left, POLL_INTERVAL))

    def row(self, number):
        return self.screen.display[number]

    def rows(self):
        return list(self.screen.display)

    def at(self, row, column, length):
        return self.screen.display[row][column:column + length]

    def wait_text(self, row, column, text, timeout=DEFAULT_TIMEOUT):
        """Waits until `text` stands on `row` from `column`."""
        self.wait_for(lambda: self.at(row, column, len(text)) == text,
                      timeout, "%r at row %d, column %d" % (text, row, column))

    def wait_row(self, row, text, timeout=DEFAULT_TIMEOUT):
        """Waits until `row` holds exactly `text` (padded with blanks)."""
        expected = text.ljust(self.columns)
        self.wait_for(lambda: self.row(row) == expected, timeout,
                      "row %d to read %r" % (row, text))

    def wait_raw(self, data, timeout=DEFAULT_TIMEOUT):
        """Waits until the program has written `data` (bytes) after the
        last key (anywhere, before the first key)."""
        self.wait_for(lambda: data in self.since_key(), timeout,
                      "bytes %r" % data)

    def cursor(self):
        return (self.screen.cursor.y, self.screen.cursor.x)

    def wait_cursor(self, row, column, timeout=DEFAULT_TIMEOUT):
        self.wait_for(lambda: self.cursor() == (row, column), timeout,
                      "the cursor at row %d, column %d" % (row, column))

    def dump(self):
        lines = ["%2d|%s|" % (n, line) for n, line in enumerate(self.rows())]
        lines.append("cursor %r" % (self.cursor(),))
        return "\n".join(lines)

    # -- input ------------------------------------------------------------

    def mark_key(self):
        """Notes where the output stands as a key goes out: what the
        program wrote before it cannot answer it."""
        self.pump(0)
        self.key_at = len(self.raw)

    def send(self, text):
        self.mark_key()
        self.child.send(text)

    def line(self, text):
        """Types a line and presses Enter."""
        self.send(text + "\r")

    def interrupt(self):
        self.mark_key()
        self.child.sendintr()

    def signal(self, number):
        """Sends the program a signal; later waits count only what it
        wrote after it."""
        self.mark_key()
        self.child.kill(number)

    def resize(self, rows, columns):
        """Resizes the window, as a user drags it: the emulator and the
        pseudo-terminal, which sends SIGWINCH."""
        self.mark_key()
        self.columns = columns
        self.screen.resize(rows, columns)
        self.child.setwinsize(rows, columns)

    # -- the terminal and the process -------------------------------------

    def termios(self):
        """The pseudo-terminal's current mode (the slave side's)."""
        return termios.tcgetattr(self.child.child_fd)

    @staticmethod
    def is_cooked(attributes):
        """True for a mode with echo and line editing, as a shell has it."""
        return bool(attributes[3] & termios.ECHO) and \
            bool(attributes[3] & termios.ICANON)

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end; gives (exit status, signal)."""
        deadline = time.monotonic() + timeout
        while self.child.isalive():
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("the program did not end; screen:\n"
                                     + self.dump())
            if self.ended:
                # Its output is all in; only the exit is still to come.
                time.sleep(min(left, POLL_INTERVAL))
            else:
                self.pump(min(left, POLL_INTERVAL))
        self.pump(0)
        try:
            self.final_mode = termios.tcgetattr(self.child.child_fd)
        except termios.error:
            self.final_mode = None
        self.child.delayafterclose = 0  # nothing is left to wait for
        self.child.close()
        self.release_slave()
        return self.child.exitstatus, self.child.signalstatus

    def stop_reading(self, more_output, timeout=DEFAULT_TIMEOUT):
        """Reads no more of the program's output, as a frozen window or
        Ctrl-S, and calls `more_output()` (which must not read either) until
        the program waits inside a write to the full terminal."""
        deadline = time.monotonic() + timeout
        while not writes_to_a_full_terminal(self.child.pid):
            if time.monotonic() > deadline:
                raise AssertionError("the terminal never filled up")
            more_output()
            time.sleep(POLL_INTERVAL)

    def wait_exit_unread(self, timeout):
        """Waits for the program to end without reading its output; gives
        (exit status, signal), with the terminal's mode in final_mode."""
        deadline = time.monotonic() + timeout
        while self.child.isalive():
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end within %g s"
                                     % timeout)
            time.sleep(POLL_INTERVAL / 4)
        self.final_mode = termios.tcgetattr(self.child.child_fd)
        return self.child.exitstatus, self.child.signalstatus

    def close(self):
        if self.child.isalive():
            self.child.kill(signal.SIGKILL)
            self.child.wait()
        self.child.delayafterclose = 0
        self.child.close(force=True)
        self.release_slave()

    def release_slave(self):
        if self.slave >= 0:
            os.close(self.slave)
            self.slave = -1


# The number of write on each machine, in /proc/PID/syscall.
WRITE_CALL = {"x86_64": "1", "aarch64": "64"}[os.uname().machine]


def writes_to_a_full_terminal(pid):
    """True while the program waits in a write to its standard output: the
    kernel's /proc/PID/syscall gives the call's number and its first
    argument, the descriptor."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
    except OSError:
        return False
    return len(fields) > 1 and fields[0] == WRITE_CALL and \
        int(fields[1], 16) == 1


def have(command):
    return shutil.which(command) is not None


def without_core_dump():
    """A `preexec_fn` for programs that may end by SIGQUIT: no core file."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


# A stand-in for a job-control shell. In a bare pseudo-terminal the program
# leads an orphaned process group, and the kernel does not stop such a
# group on Ctrl-Z. This runs the program as a foreground job of its own
# group; when the job stops it takes the terminal back and writes
# "[stopped]", and the next line typed continues the job in the foreground.
# It exits as the job did.
_JOB_SHELL = r"""
import os, signal, sys
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.execv(sys.argv[1], sys.argv[1:])
try:
    os.setpgid(pid, pid)
except OSError:
    pass
os.tcsetpgrp(0, pid)
while True:
    _, status = os.waitpid(pid, os.WUNTRACED)
    if os.WIFSTOPPED(status):
        os.tcsetpgrp(0, os.getpgrp())
        os.write(1, b"\r\n[stopped]\r\n")
        sys.stdin.readline()
        os.tcsetpgrp(0, pid)
        os.killpg(pid, signal.SIGCONT)
        continue
    os.tcsetpgrp(0, os.getpgrp())
    if os.WIFSIGNALED(status):
        signal.signal(os.WTERMSIG(status), signal.SIG_DFL)
        os.kill(os.getpid(), os.WTERMSIG(status))
    sys.exit(os.WEXITSTATUS(status))
"""


def under_job_control(argv):
    """The argv that runs `argv` as the foreground job of a minimal
    job-control shell (see _JOB_SHELL), so that Ctrl-Z stops it."""
    return ["/usr/bin/python3", "-c", _JOB_SHELL] + list(argv)
