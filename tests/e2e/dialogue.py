"""Steps through TAMBRO's pages, for tests that need to reach a later page.

Each step waits for its page to stand where it belongs before it answers.
"""

NOTICE_PROMPT = "     Enter any key to continue "
TITLE_PROMPT = "          Enter any key to continue "
CHOICE_LINE_1 = "Do you want to view or print a gas data file (y or n) ? "
CHOICE_LINE_2 = "This file must have been created and be available:     "
OPERATOR_PROMPT = "     or ^C to exit:       "
WELL_PROMPT = "     Enter well or lease name "
CHAIN_PROMPTS = [
    "                Enter tube size- 2,3,4,6,8 inch. ",
    "                Enter orifice size  ",
    "                Enter contract base pressure ",
    "                Enter specific gravity ",
    "                Enter flowing temperature deg F ",
    "                Enter static pressure psia ",
    "                Enter differential inches ",
]
MENU_PROMPT = "     Select item to change or n or (p to print) "
STORE_PROMPT = "Do you want to store data to a file (y or n)? "

# Tube, orifice, base pressure, gravity, temperature, static pressure and
# differential, in the order the chain asks them.
WORKED_EXAMPLE = ["4", "2.0", "14.73", "0.6", "60", "100", "25"]

# A tube and a bore that the orifice factor table has no row for: the 4-inch
# tube goes from the 2.75-inch bore straight to the 3.0-inch one. A reading
# with them has no orifice factor and so no flow.
PAIR_NOT_IN_TABLE = ("4", "2.875")
BORE_NOT_IN_TABLE = PAIR_NOT_IN_TABLE[1]  # for the 4-inch tube
# The worked example with that pair.
WITHOUT_A_ROW = list(PAIR_NOT_IN_TABLE) + WORKED_EXAMPLE[2:]


def wait_choice(t):
    t.wait_text(10, 5, CHOICE_LINE_1)
    t.wait_text(11, 5, CHOICE_LINE_2)
    t.wait_cursor(11, 5 + len(CHOICE_LINE_2))


def to_choice(t):
    """From the start to the choice page."""
    t.wait_cursor(12, len(NOTICE_PROMPT))
    t.wait_text(12, 0, NOTICE_PROMPT)
    t.send("x")
    t.wait_text(2, 31, "TAMBRO ver. 4.0")
    t.wait_for(lambda: t.row(t.cursor()[0]).rstrip() == TITLE_PROMPT.rstrip()
               and t.cursor()[1] == len(TITLE_PROMPT), what="the title prompt")
    t.send("x")
    wait_choice(t)


def to_operator_prompt(t):
    """From the start to the operator prompt of a new measurement."""
    to_choice(t)
    t.send("n")
    t.wait_cursor(3, len(OPERATOR_PROMPT))


def enter_names(t, operator="Op", well="Well"):
    t.wait_text(3, 0, OPERATOR_PROMPT)
    t.wait_cursor(3, len(OPERATOR_PROMPT))
    t.line(operator)
    t.wait_text(5, 0, WELL_PROMPT)
    t.wait_cursor(5, len(WELL_PROMPT))
    t.line(well)


def enter_chain(t, values=WORKED_EXAMPLE):
    """Answers the seven prompts, each waited for on its row."""
    for number, (prompt, value) in enumerate(zip(CHAIN_PROMPTS, values)):
        row = 4 + 2 * number
        t.wait_text(row, 0, prompt)
        t.wait_cursor(row, len(prompt))
        t.line(value)


def to_results(t, values=WORKED_EXAMPLE, operator="Op", well="Well"):
    """From the choice page through a new measurement to the menu."""
    wait_choice(t)
    t.send("n")
    enter_names(t, operator, well)
    enter_chain(t, values)
    wait_menu(t)


def wait_menu(t, row=None):
    """Waits for the menu prompt, on `row` when given."""
    if row is None:
        t.wait_for(lambda: t.row(t.cursor()[0]).startswith(MENU_PROMPT) and
                   t.cursor()[1] == len(MENU_PROMPT), what="the menu prompt")
    else:
        t.wait_text(row, 0, MENU_PROMPT)
        t.wait_cursor(row, len(MENU_PROMPT))


def wait_store_prompt(t):
    t.wait_text(10, 15, STORE_PROMPT)
    t.wait_cursor(10, 15 + len(STORE_PROMPT))
