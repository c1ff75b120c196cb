"""How the program refuses a command line: exit status 2, nothing on
standard output, and the message with the pointer to --help on standard
error."""

TRY_HELP = "Try 'tambro --help'.\n"


def assert_refused(test, result, message):
    test.assertEqual(result.stderr.decode(),
                     "tambro: " + message + "\n" + TRY_HELP)
    test.assertEqual((result.returncode, result.stdout), (2, b""))
