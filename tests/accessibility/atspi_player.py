# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the real game through AT-SPI alone, as a screen reader does, and checks what it hears.

Run by atspi_test.sh inside its own X display and session bus:
    atspi_player.py PROGRAM GAME_FOLDER

It starts the program with the accessibility bridge on, starts a new puzzle from the menu, reads
a given and an empty cell, writes a digit through the picker, makes a clash and clears it with
"Очистить", fills the board to the victory, leaves by "Выход", and checks that the bridge wrote
no warning. Every step waits for
the event a reader would get, with a deadline, rather than for a fixed time.
"""
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Generous: the machines that run this are small and shared.
DEADLINE = 60.0
CELL_NAME = re.compile(r"^Строка ([1-9]), столбец ([1-9]): (пусто|[1-9])((?:, [^,]+)*)$")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- Events ----------------------------------------------------------------------------------

events = []  # (type, accessible, its name when the event came)
bus = None  # the accessibility bus, for actions whose answers the test does not wait for


def on_event(event):
    name = None
    if event.type.startswith(("focus:", "object:property-change:accessible-name")):
        try:
            name = event.source.get_name()
        except GLib.Error:
            pass
    events.append((event.type, event.source, name))


def spin(seconds=0.05):
    """Lets the main loop deliver events and replies for a moment."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_until(what, predicate, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("gave up waiting for " + what)
        spin()


def wait_for_event(what, kind, source=None, name=None, since=0):
    """The first event of `kind` from `source` since index `since` whose name matches `name`."""

    def found():
        for index in range(since, len(events)):
            event_type, event_source, event_name = events[index]
            if not event_type.startswith(kind):
                continue
            if source is not None and event_source != source:
                continue
            if name is not None and not re.search(name, event_name or ""):
                continue
            return events[index]
        return None

    return wait_until(what, found)


# --- The tree --------------------------------------------------------------------------------


def descendants(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def state_names(accessible):
    return {state.value_nick for state in accessible.get_state_set().get_states()}


def find(root, role, name_pattern):
    for accessible in descendants(root):
        if accessible.get_role_name() == role and re.search(name_pattern, accessible.get_name()):
            return accessible
    return None


def activate(accessible):
    """Runs the accessible's default action without waiting for the answer, as the command it
    starts may open a message box that holds the answer back until the box is closed."""
    check("Action" in accessible.get_interfaces(), accessible.get_name() + " has no action")
    check(accessible.get_n_actions() > 0, accessible.get_name() + " offers no action")
    bus.call(
        accessible.app.bus_name,
        accessible.path,
        "org.a11y.atspi.Action",
        "DoAction",
        GLib.Variant("(i)", (0,)),
        None,
        Gio.DBusCallFlags.NONE,
        int(DEADLINE * 1000),
        None,
        None,
    )


def close_message_box(app, text):
    """Waits for the message box that says `text` and closes it with its button."""

    def box():
        for index in range(app.get_child_count()):
            window = app.get_child_at_index(index)
            if window is not None and find(window, "label", re.escape(text)):
                return window
        return None

    window = wait_until('the message "%s"' % text, box)
    check(window.get_role_name() == "alert", "the message box is a %s" % window.get_role_name())
    button = find(window, "push button", "")
    check(button is not None, "the message box has no button")
    activate(button)
    wait_until('the message "%s" to close' % text, lambda: box() is None)


class Board:
    """The 81 cells as a reader finds them, by the place their names say."""

    def __init__(self, frame):
        self.cells = {}
        for accessible in descendants(frame):
            match = CELL_NAME.match(accessible.get_name())
            if accessible.get_role_name() == "push button" and match:
                self.cells[(int(match.group(1)), int(match.group(2)))] = accessible
        check(len(self.cells) == 81, "found %d cells, not 81" % len(self.cells))

    def read(self, place):
        """Row, column, what the cell holds and the words that follow, as its name says them."""
        name = self.cells[place].get_name()
        match = CELL_NAME.match(name)
        check(match, "a cell says %r" % name)
        words = [w for w in match.group(4).split(", ") if w]
        return match.group(3), words

    def digit(self, place):
        text, _ = self.read(place)
        return None if text == "пусто" else int(text)

    def is_given(self, place):
        return "исходная цифра" in self.read(place)[1]

    def peers(self, place):
        row, column = place
        box = ((row - 1) // 3, (column - 1) // 3)
        return [
            p
            for p in self.cells
            if p != place
            and (p[0] == row or p[1] == column or ((p[0] - 1) // 3, (p[1] - 1) // 3) == box)
        ]


def solve(digits, board):
    """Fills the empty places of `digits` (place -> digit or None) so that no two peers share a
    digit; a puzzle made from a full grid always has such a filling."""
    empty = [p for p in sorted(digits) if digits[p] is None]

    def fill(index):
        if index == len(empty):
            return True
        place = empty[index]
        taken = {digits[p] for p in board.peers(place)}
        for digit in range(1, 10):
            if digit not in taken:
                digits[place] = digit
                if fill(index + 1):
                    return True
        digits[place] = None
        return False

    return fill(0)


def pick(board, place, digit):
    """Writes `digit` into the cell at `place` as a reader does: presses the cell, lands in the
    picker, presses the digit, and hears the cell announce it. Returns the name it announced."""
    row, column = place
    cell = board.cells[place]
    mark = len(events)
    activate(cell)
    _, picker, _ = wait_for_event(
        "the picker to take the reader's focus",
        "focus:",
        name="^Выбор цифры для строки %d, столбца %d$" % place,
        since=mark,
    )
    check("focused" in state_names(picker), "the picker is not focused")
    button = find(picker, "push button", "^Цифра %d$" % digit)
    check(button is not None, "no picker button for %d" % digit)
    mark = len(events)
    activate(button)
    _, _, said = wait_for_event(
        "the cell to announce its %d" % digit,
        "object:property-change:accessible-name",
        cell,
        "^Строка %d, столбец %d: %d(,|$)" % (row, column, digit),
        mark,
    )
    return said


# --- The game --------------------------------------------------------------------------------


def start_game(program, folder):
    environment = dict(
        os.environ,
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        QT_QPA_PLATFORM="xcb",
        # The bridge's warnings are what this test looks for: make sure they are written.
        QT_LOGGING_RULES="qt.accessibility.atspi.warning=true",
        QT_MESSAGE_PATTERN="%{if-category}%{category}: %{endif}%{message}",
    )
    errors = open(os.path.join(folder, "..", "game-stderr.txt"), "w+")
    game = subprocess.Popen([program], cwd=folder, env=environment, stderr=errors)
    return game, errors


def find_application(desktop, pid):
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
            return app
    return None


def play(program, folder):
    listener = Atspi.EventListener.new(on_event)
    # Every kind of event a screen reader listens to: the bridge sends only what someone asked
    # for, and some of what it would send otherwise it refuses with a warning.
    for kind in ("object:", "window:", "focus:"):
        listener.register(kind)

    game, errors = start_game(program, folder)
    try:
        desktop = Atspi.get_desktop(0)
        app = wait_until(
            "the game on the accessibility bus", lambda: find_application(desktop, game.pid)
        )
        frame = wait_until("the main window", lambda: find(app, "frame", "^СУДОКУ"))
        board = Board(frame)

        # A new puzzle, from the menu.
        new_game = find(frame, "menu item", "^Новая$")
        check(new_game is not None, 'no menu item "Новая"')
        activate(new_game)
        close_message_box(app, "Можете начинать игру!")
        wait_until("the puzzle on the board", lambda: any(board.digit(p) for p in board.cells))

        # A given and an empty cell, as a reader reads them.
        givens = [p for p in board.cells if board.is_given(p)]
        empties = [p for p in board.cells if board.digit(p) is None]
        check(len(givens) + len(empties) == 81, "every cell is a given or empty after a new puzzle")
        check(len(empties) in (31, 41, 51), "%d empty cells" % len(empties))
        given, empty = givens[0], empties[0]
        given_states = state_names(board.cells[given])
        check("read-only" in given_states, "a given is not read-only: %s" % given_states)
        check({"enabled", "sensitive"} <= given_states, "a given reads as unavailable")
        check(board.read(given)[1] == ["исходная цифра"], "a given says %r" % board.read(given)[1])
        empty_states = state_names(board.cells[empty])
        check(
            "read-only" not in empty_states and "enabled" in empty_states,
            "an empty cell's states: %s" % empty_states,
        )
        check(board.read(empty) == ("пусто", []), "an empty cell says %r" % (board.read(empty),))

        # The gauge shows how far the fill came, as a progress bar with its value.
        gauge = find(frame, "progress bar", "")
        check(gauge is not None and "Value" in gauge.get_interfaces(), "no gauge with a value")
        top, now = gauge.get_maximum_value(), gauge.get_current_value()
        check(top == 100 and now == 100, "the gauge stands at %s of %s" % (now, top))

        # A way to finish the puzzle, worked out from its givens, as a player would.
        solution = {p: board.digit(p) for p in board.cells}
        check(solve(solution, board), "the puzzle on the board cannot be finished")

        # A digit that clashes with nothing, into an empty cell, through the picker.
        digit = solution[empty]
        mark = len(events)
        said = pick(board, empty, digit)
        wait_for_event(
            "the reader's focus back on the cell", "focus:", board.cells[empty], since=mark
        )
        expected = "Строка %d, столбец %d: %d" % (*empty, digit)
        check(said == expected, "the cell announced %r" % said)
        now = board.cells[empty].get_name()
        check(now == expected, "the cell says %r" % now)

        # A clash: the digit of a given into an empty cell of its row.
        given_row = next(g for g in givens if any(e[0] == g[0] for e in empties[1:]))
        clash = next(e for e in empties[1:] if e[0] == given_row[0])
        given_digit = board.digit(given_row)
        mark = len(events)
        said = pick(board, clash, given_digit)
        check(said == "Строка %d, столбец %d: %d, конфликт" % (*clash, given_digit),
              "the clash announced %r" % said)
        wait_for_event("the given's clash announced", "object:property-change:accessible-name",
                       board.cells[given_row], ", исходная цифра, конфликт$", mark)

        # "Очистить" erases it, and the marks go.
        clear = find(frame, "push button", "^Очистить$")
        check(clear is not None and "enabled" in state_names(clear), '"Очистить" is not enabled')
        mark = len(events)
        activate(clear)
        wait_for_event("the clash erased", "object:property-change:accessible-name",
                       board.cells[clash], "^Строка %d, столбец %d: пусто$" % clash, mark)
        wait_until(
            "the given without its mark",
            lambda: board.read(given_row)[1] == ["исходная цифра"],
        )
        check(board.digit(empty) == digit, "Clear erased the digit that clashed with nothing")

        # The rest of the board, to the victory: every cell then says so.
        for place in sorted(p for p in board.cells if board.digit(p) != solution[p]):
            pick(board, place, solution[place])
        close_message_box(app, "Вы победили!")
        wait_until("every cell to say the board is won",
                   lambda: all(board.read(p)[1][-1:] == ["победа"] for p in board.cells))
        won = state_names(board.cells[empty])
        check("read-only" in won and "enabled" in won, "a cell of the won board: %s" % won)

        # Leave by the menu, as a player does.
        activate(find(frame, "menu item", "^Выход$"))
        game.wait(timeout=DEADLINE)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()

    errors.seek(0)
    stderr = errors.read()
    sys.stderr.write(stderr)
    # Qt's messages start with their category; a sanitizer's report may name the bridge's
    # functions, and is not the bridge's warning.
    warnings = [line for line in stderr.splitlines() if line.startswith("qt.accessibility")]
    check(not warnings, "the accessibility bridge warned:\n" + "\n".join(warnings))


def main():
    global bus
    program, folder = sys.argv[1], sys.argv[2]
    Atspi.init()
    address = Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
        GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    try:
        play(program, folder)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        print("last events:", file=sys.stderr)
        for event_type, _, name in events[-15:]:
            print("  ", event_type, name, file=sys.stderr)
        return 1
    print("The game read as a screen reader hears it: every step passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
