#!/usr/bin/python3
"""The program as a screen reader meets it, through AT-SPI.

Starts the real window (under Xvfb, on a private D-Bus session with the
AT-SPI bus, accessibility always on) and, through pyatspi alone:
  - finds no unnamed interactive object in the main window, nor in any
    dialog the menus open (every tab of "Статистика" included), nor in the
    answer's message box;
  - reads the 24 cells of question 1's chart and compares them with
    quiz-play's `explain`: each cell's reading (its value), its row and side
    and its class (its name);
  - answers a 10-question test with accessible actions only (checking
    options, pressing "Ответить"), hearing its start and end said, and reads
    the result window, and hears the chart's table tell of each new chart
    (its description and the names of the cells read before).

Usage: screen_reader.py KVORINTA QUIZ_PLAY
       screen_reader.py --press PID ROLE NAME   (one blocking action, for the
                                                 parent to go on meanwhile)
"""

import json
import os
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

TIMEOUT = 20  # seconds for any one thing to appear
TITLE = "Кворинта: обучающая программа"

# Roles a user acts on: each needs a name a screen reader can say.
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_LINK,
}
# Their contents are read as cells, not walked one by one.
CONTAINERS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST}
HEARD = []  # (event type, source name, new text)


def fail(message):
    print("screen_reader: " + message, file=sys.stderr)
    sys.exit(1)


def until(what, look, timeout=TIMEOUT):
    """Polls `look` (events pumped between looks) until it gives something."""
    end = time.monotonic() + timeout
    while True:
        try:
            found = look()
        except Exception:  # an object went away between two looks
            found = None
        if found:
            return found
        if time.monotonic() > end:
            fail("timed out waiting for " + what)
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        time.sleep(0.03)


def heard(event):
    try:
        name = event.source.name
        now = event.source.description
    except Exception:
        name = now = ""
    data = event.any_data if isinstance(event.any_data, str) else ""
    HEARD.append((event.type, name, data or now))


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def walk(acc, into_containers=False):
    yield acc
    try:
        role = acc.getRole()
        count = acc.childCount
    except Exception:
        return
    if role in CONTAINERS and not into_containers:
        return
    for i in range(count):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, into_containers)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name=None, starts=None, visible=True):
    for acc in walk(root):
        try:
            if acc.getRole() != role or (visible and not showing(acc)):
                continue
            if name is not None and acc.name != name:
                continue
            if starts is not None and not acc.name.startswith(starts):
                continue
            return acc
        except Exception:
            continue
    return None


def find_all(root, role, starts=""):
    out = []
    for acc in walk(root):
        try:
            if acc.getRole() == role and showing(acc) and acc.name.startswith(starts):
                out.append(acc)
        except Exception:
            pass
    return out


def unnamed(root, where):
    """Every interactive object shown (and every menu command) without a name."""
    missing = []
    for acc in walk(root):
        try:
            role = acc.getRole()
            if role not in INTERACTIVE:
                continue
            menu = role in (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
                            pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM)
            # a closed menu's commands are not showing, yet a reader walks them;
            # a command hidden for now (a class's last error, when none) is not there
            state = acc.getState()
            if not (state.contains(pyatspi.STATE_VISIBLE) if menu else showing(acc)):
                continue
            if not acc.name.strip():
                parent = acc.parent.name if acc.parent is not None else ""
                missing.append("%s (in %r)" % (acc.getRoleName(), parent))
        except Exception:
            continue
    if missing:
        fail("unnamed in %s: %s" % (where, "; ".join(missing)))


def act(acc, preferred=("Press", "Toggle", "Click", "press", "toggle", "click")):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in preferred:
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    if not names:
        fail("%s %r has no action" % (acc.getRoleName(), acc.name))
    action.doAction(0)


def press_later(pid, role, name):
    """Acts on an object whose action waits for a dialog to close (a menu
    command that opens one): from a child process, so this one goes on."""
    return subprocess.Popen([sys.executable, __file__, "--press", str(pid),
                             str(int(role)), name])


def window(app, role, name):
    def look():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == name and showing(w) and (
                    w.getRole() == role or role == pyatspi.ROLE_DIALOG
                    and w.getRole() == pyatspi.ROLE_ALERT):  # a message box is an alert
                return w
        return None
    return until("the window %r" % name, look)


def gone(app, acc_name):
    def look():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == acc_name and showing(w):
                return None
        return True
    until("%r to close" % acc_name, look)


def close_dialog(app, dialog, button):
    """Presses `button` (None: the dialog's one button) and waits for it to go."""
    name = dialog.name
    act(until("its %r button" % button,
              lambda: find(dialog, pyatspi.ROLE_PUSH_BUTTON, button)))
    gone(app, name)


def explain_question_1(quiz_play):
    out = subprocess.run([quiz_play, "--seed", "1"], input="set 1\nexplain\nquit\n",
                         capture_output=True, text=True, timeout=30, check=True).stdout
    for line in out.splitlines():
        obj = json.loads(line)
        if obj.get("cmd") == "explain":
            return obj
    fail("quiz-play gave no explain line")


CLASS_WORDS = {(1, False): "избыток чуть за В1", (1, True): "сильный избыток у В2",
               (-1, False): "недостаток чуть за Н1", (-1, True): "сильный недостаток у Н2"}


def check_chart(frame, explained):
    table = until("the chart's table",
                  lambda: find(frame, pyatspi.ROLE_TABLE, "Диагностическая карта"))
    t = table.queryTable()
    if (t.nRows, t.nColumns) != (12, 2):
        fail("the chart reads as %d x %d, not 12 x 2" % (t.nRows, t.nColumns))
    classes = {}
    for d in explained["deviations"]:
        classes[(d["row"], d["side"])] = CLASS_WORDS[(1 if d["dir"] == "+" else -1, d["strong"])]
    for row in range(12):
        for col, side, word in ((0, "L", "слева"), (1, "R", "справа")):
            cell = t.getAccessibleAt(row, col)
            reading = explained["readings"][side][row]
            value = cell.queryValue().currentValue
            if abs(value - reading) > 1e-6:
                fail("cell %d %s reads %s, quiz-play %s" % (row + 1, side, value, reading))
            label, _, said = cell.name.partition(": ")
            if not label.endswith(", " + word):
                fail("cell %d %s is named %r" % (row + 1, side, cell.name))
            number, _, words = said.partition(", ")
            if abs(float(number.replace(",", ".")) - reading) > 0.5:
                fail("cell %d %s says %r for %s" % (row + 1, side, cell.name, reading))
            expected = classes.get((row + 1, side), "в коридоре")
            if words != expected:
                fail("cell %d %s says %r, the разбор %r" % (row + 1, side, cell.name, expected))
    return table


def texts(acc):
    """What a reader says of an object: its name, its text, its children's names."""
    said = [acc.name]
    try:
        text = acc.queryText()
        said.append(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    said += [acc.getChildAtIndex(i).name for i in range(acc.childCount)]
    return " | ".join(said)


def press_mode(argv):
    pid, role, name = int(argv[0]), int(argv[1]), argv[2]
    app = until("the program", lambda: application(pid))
    target = until(name, lambda: find(app, role, name, visible=False))
    try:
        act(target)
    except GLib.Error:
        pass  # no reply while the dialog it opened stays open: the parent goes on


def main(kvorinta, quiz_play):
    explained = explain_question_1(quiz_play)
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    # a first start in the test's own home, so the welcome always shows
    for folder in ("XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        shutil.rmtree(os.path.join(os.environ[folder], "kvorinta"), ignore_errors=True)
    program = subprocess.Popen([kvorinta])
    helpers = []
    try:
        app = until("the program on the AT-SPI bus", lambda: application(program.pid))
        frame = window(app, pyatspi.ROLE_FRAME, TITLE)
        until("question 1's options", lambda: len(find_all(frame, pyatspi.ROLE_RADIO_BUTTON,
                                                            "Вариант")) == 4)
        # the first start's welcome, a dialog like every other
        welcome = window(app, pyatspi.ROLE_DIALOG, "Добро пожаловать")
        unnamed(welcome, "«Добро пожаловать»")
        close_dialog(app, welcome, "Закрыть")
        unnamed(frame, "the main window")
        check_chart(frame, explained)

        # every dialog the menus open, with every tab
        for command, title, close in (("Тренировка…", "Тренировка", "Отмена"),
                                      ("Зачет…", "Зачет", "Отмена"),
                                      ("Класс…", "Класс", "Отмена"),
                                      ("Статистика", "Статистика", "Закрыть"),
                                      ("Как читать карту", "Как читать карту", "Закрыть"),
                                      ("О программе", "О программе", None)):
            helpers.append(press_later(program.pid, pyatspi.ROLE_MENU_ITEM, command))
            dialog = window(app, pyatspi.ROLE_DIALOG, title)
            unnamed(dialog, "«%s»" % title)
            for tab in find_all(dialog, pyatspi.ROLE_PAGE_TAB):
                act(tab)
                # Qt marks the current tab as focused (as selected in later versions)
                until("the tab %r" % tab.name, lambda: any(
                    tab.getState().contains(s)
                    for s in (pyatspi.STATE_SELECTED, pyatspi.STATE_FOCUSED)))
                unnamed(dialog, "«%s», tab «%s»" % (title, tab.name))
            close_dialog(app, dialog, close)

        # an answer in free practice: its verdict in a standard message box
        act(find_all(frame, pyatspi.ROLE_RADIO_BUTTON, "Вариант")[0])
        helpers.append(press_later(program.pid, pyatspi.ROLE_PUSH_BUTTON, "Ответить"))
        box = until("the verdict's box", lambda: next(
            (w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
             if w is not None and w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
             and showing(w)), None))
        verdict = " ".join(a.name for a in walk(box) if a.getRole() == pyatspi.ROLE_LABEL)
        if "Ответ правилен" not in verdict and "Ответ неверен" not in verdict:
            fail("the verdict's box reads %r" % verdict)
        unnamed(box, "the verdict's box")
        act(until("its OK", lambda: find(box, pyatspi.ROLE_PUSH_BUTTON)))
        until("the box to close", lambda: not showing(box))

        # a 10-question test, by accessible actions only
        helpers.append(press_later(program.pid, pyatspi.ROLE_MENU_ITEM, "Зачет…"))
        dialog = window(app, pyatspi.ROLE_DIALOG, "Зачет")
        count = until("the number of questions", lambda: find(dialog, pyatspi.ROLE_COMBO_BOX))
        until("the focus on it", lambda: count.getState().contains(pyatspi.STATE_FOCUSED))
        # one key up, as the learner would: 20 questions by default, 10 above
        Atspi.generate_keyboard_event(0xff52, None, Atspi.KeySynthType.SYM)
        until("10 questions chosen", lambda: "10" in texts(count).split(" | "))
        close_dialog(app, dialog, "Начать")
        # looked up once: each question's look is then a few calls, not the whole window
        options = find(frame, pyatspi.ROLE_PANEL, "Варианты ответа:")
        bar = find(frame, pyatspi.ROLE_STATUS_BAR)
        answer = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Ответить")
        status = lambda text: find(bar, pyatspi.ROLE_LABEL, starts=text)
        total = until("the test's progress", lambda: status("Вопрос 1 из "))
        of = int(total.name.rsplit(" ", 1)[1])
        if of != 10:
            fail("the test has %d questions" % of)
        for k in range(1, 11):
            until("question %d of 10" % k, lambda: status("Вопрос %d из 10" % k))
            # any option will do: the result window counts what was right
            option = until("the options", lambda: find_all(options, pyatspi.ROLE_RADIO_BUTTON,
                                                           "Вариант"))[k % 4]
            act(option)
            until("the option checked",
                  lambda: option.getState().contains(pyatspi.STATE_CHECKED))
            act(answer)
        result = window(app, pyatspi.ROLE_DIALOG, "Результат зачета")
        line = until("the result line", lambda: find(result, pyatspi.ROLE_LABEL,
                                                     starts="Результат:"))
        table = until("the answers' table", lambda: find(result, pyatspi.ROLE_TABLE))
        t = table.queryTable()
        right = sum(1 for r in range(t.nRows) if t.getAccessibleAt(r, 3).name == "✓")
        if t.nRows != 10 or not line.name.startswith("Результат: %d из 10" % right):
            fail("the result reads %r over %d rows, %d right" % (line.name, t.nRows, right))
        unnamed(result, "the result window")
        said = [text for (_, _, text) in HEARD]
        for words in ("Зачет начат", "Зачет окончен"):
            if not any(words in s for s in said):
                fail("never heard %r; heard %r" % (words, HEARD[-12:]))
        # each new chart is told: the table's description, and the cells read before
        for prop, told in (("accessible-description", lambda name: name == "Диагностическая карта"),
                           ("accessible-name", lambda name: ", слева: " in name)):
            if not any(kind.endswith(prop) and told(name) for (kind, name, _) in HEARD):
                fail("the chart never told its %s; heard %r" % (prop, HEARD[-12:]))
        print("screen_reader: ok — %s" % line.name)
    finally:
        program.kill()
        program.wait()
        for h in helpers:
            h.kill()
            h.wait()


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "--press":
        press_mode(sys.argv[2:])
    elif len(sys.argv) == 3:
        main(sys.argv[1], sys.argv[2])
    else:
        fail(__doc__)
