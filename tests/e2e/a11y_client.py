#!/usr/bin/python3
# A screen reader's view of the editor: an AT-SPI client (pyatspi) on a private session bus
# starts the editor, types and selects by real key events (xdotool), switches tabs, opens the
# find and print dialogs, and checks the events, names, text and boxes it receives.
#   a11y_client.py WALK_FOLDER   (the program in WALK_FOLDER/bin, run inside dbus-run-session)
# Prints "ok NAME" or "FAIL NAME: DETAIL" per check and "event ..." per event received.
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

folder = sys.argv[1]
events = []
results = []


def record(event):
    try:
        source = "%s '%s'" % (event.source.getRoleName(), event.source.name)
    except Exception:  # the object may be gone already
        source = "?"
    data = event.any_data if isinstance(event.any_data, str) else ""
    events.append((event.type, event.detail1, event.detail2, data, source))


def pump(seconds, until=lambda: False):
    """Lets events arrive for up to `seconds`; true as soon as `until` holds."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.02)
    return until()


def check(name, ok, detail=""):
    results.append(ok)
    print(("ok   " if ok else "FAIL ") + name + ("" if ok or not detail else ": " + str(detail)), flush=True)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=False)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=False)


def since(mark, kind):
    return [e for e in events[mark:] if e[0].startswith(kind)]


def find(root, predicate):
    try:
        return pyatspi.findDescendant(root, predicate, breadth_first=True)
    except Exception:
        return None


def text_area(frame, name):
    def is_area(a):
        try:
            return a.name == name and a.getState().contains(pyatspi.STATE_EDITABLE) and \
                a.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return False
    return find(frame, is_area)


def app_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name.endswith("Zem-Editori"):
                return app, window
    return None, None


for kind in ["object:text-changed", "object:text-caret-moved", "object:text-selection-changed",
             "object:state-changed:focused", "object:property-change:accessible-name", "focus:"]:
    pyatspi.Registry.registerEventListener(record, kind)

with open(os.path.join(folder, "kirje.txt"), "wb") as f:
    f.write(b"Hyv\xe4\xe4 p\xe4iv\xe4\xe4\r\n")
env = dict(os.environ, HOME=os.path.join(folder, "home"), TMP=os.path.join(folder, "tmp"),
           QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
log = open(os.path.join(folder, "editor.log"), "w")
editor = subprocess.Popen([os.path.join(folder, "bin", "ZemEdit32"), "kirje.txt"], cwd=folder, env=env,
                          stdout=log, stderr=subprocess.STDOUT)
try:
    app, frame = None, None
    end = time.time() + 20
    while frame is None and time.time() < end:
        pump(0.3)
        app, frame = app_frame()
    check("the editor appears to the reader", frame is not None)
    if frame is None:
        sys.exit(1)
    # Without a window manager there is no active window, only the input focus.
    activate = ["windowactivate", "--sync"] if os.environ.get("E2E_WM", "none") != "none" else \
        ["windowraise", "windowfocus", "--sync"]
    def activate_editor():
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Zem-Editori$"] + activate,
                       check=False, timeout=15)
    activate_editor()
    area = None
    pump(5, lambda: text_area(frame, "kirje.txt") is not None)
    area = text_area(frame, "kirje.txt")
    check("the text area is named after its document", area is not None)
    if area is None:
        sys.exit(1)
    text = area.queryText()
    check("line breaks are one \\n and each letter one character",
          text.getText(0, -1) == "Hyvää päivää\n" and text.characterCount == 13, repr(text.getText(0, -1)))

    # Typing at the end of the text: one insert per key, at the offsets of characters.
    key("ctrl+End")
    mark = len(events)
    type_text("Hei")
    key("Return")
    type_text("toinen")
    pump(5, lambda: len(since(mark, "object:text-changed:insert")) >= 10)
    inserts = [(e[1], e[3]) for e in since(mark, "object:text-changed:insert")]
    want = [(13 + i, c) for i, c in enumerate("Hei\ntoinen")]
    check("typing sends an insert per key with its offset and text", inserts == want, inserts)
    check("the reader reads what was typed", text.getText(0, -1) == "Hyvää päivää\nHei\ntoinen",
          repr(text.getText(0, -1)))
    check("the caret is told where it went", pump(2, lambda: text.caretOffset == 23 and any(
        e[1] == 23 for e in since(mark, "object:text-caret-moved"))), text.caretOffset)

    mark = len(events)
    key("BackSpace")
    pump(3, lambda: since(mark, "object:text-changed:delete"))
    deletes = [(e[1], e[2], e[3]) for e in since(mark, "object:text-changed:delete")]
    check("Backspace sends a delete of the character", deletes == [(22, 1, "n")], deletes)

    # Selecting: a selection change, and the selection in characters.
    mark = len(events)
    key("shift+Home")
    got = pump(3, lambda: since(mark, "object:text-selection-changed"))
    check("a selection sends a selection change", got)
    check("the selection is read in characters", text.getNSelections() == 1 and text.getSelection(0) == (17, 22),
          (text.getNSelections(), text.getSelection(0) if text.getNSelections() else None))

    # Undo: a copy of the text kept by its events alone reads as the text does.
    copy = text.getText(0, -1)
    mark = len(events)
    key("ctrl+z")
    pump(3, lambda: since(mark, "object:text-changed"))
    for kind, at, length, data, _ in since(mark, "object:text-changed"):
        copy = copy[:at] + data + copy[at:] if kind.endswith("insert") else copy[:at] + copy[at + length:]
    check("undo tells what it changed", since(mark, "object:text-changed") and copy == text.getText(0, -1),
          (copy, text.getText(0, -1)))

    # Character boxes: real ones, inside the text area, the second line below the first.
    area_box = area.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    first = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    second_line = text.getCharacterExtents(13, pyatspi.DESKTOP_COORDS)
    inside = area_box.x <= first[0] < area_box.x + area_box.width and area_box.y <= first[1] < area_box.y + area_box.height
    check("character boxes are real and lie in the text area", first[2] > 0 and first[3] > 0 and inside,
          (tuple(first), (area_box.x, area_box.y, area_box.width, area_box.height)))
    check("the next line's box is below", second_line[1] >= first[1] + first[3] and second_line[0] == first[0],
          (tuple(first), tuple(second_line)))
    word = text.getRangeExtents(0, 5, pyatspi.DESKTOP_COORDS)
    check("a range's box covers its characters", word[0] == first[0] and word[2] >= 5 * first[2] - 5, tuple(word))
    check("the point in a box gives its character",
          text.getOffsetAtPoint(first[0] + 1 + first[2] * 2, first[1] + first[3] // 2, pyatspi.DESKTOP_COORDS) == 2)

    # Editing through the reader.
    editable = area.queryEditableText()
    mark = len(events)
    editable.insertText(0, "X", 1)
    pump(2, lambda: since(mark, "object:text-changed:insert"))
    check("the reader inserts text", text.getText(0, 3) == "XHy", repr(text.getText(0, 3)))
    editable.cutText(0, 1)
    pump(1)
    check("the reader cuts text", text.getText(0, 2) == "Hy", repr(text.getText(0, 2)))
    editable.pasteText(5)
    pump(1)
    check("the reader pastes text", text.getText(0, 7) == "HyvääX ", repr(text.getText(0, 7)))
    editable.deleteText(5, 6)
    pump(1)
    check("the reader deletes text", text.getText(0, -1).startswith("Hyvää päivää\n"), repr(text.getText(0, 14)))

    # The status line.
    status = find(frame, lambda a: a.name == "Tilarivi")
    description = status.description if status else ""
    check("the status line is named and described in words", status is not None and "rivejä" in description,
          description)

    # A new tab and a switch back: each time the focus is told on the text area by its new name.
    mark = len(events)
    key("ctrl+n")
    got = pump(5, lambda: any(e[1] == 1 and "'~uusi.txt'" in e[4] for e in since(mark, "object:state-changed:focused")))
    check("a new tab is announced by its name", got)
    mark = len(events)
    key("ctrl+shift+Tab")
    got = pump(5, lambda: any(e[1] == 1 and "'kirje.txt'" in e[4] for e in since(mark, "object:state-changed:focused")))
    check("a tab switch is announced by the document's name", got)

    # The find dialog: the focus goes into it, and back to the text when it closes.
    mark = len(events)
    key("ctrl+f")
    finder = None
    pump(5, lambda: find(app, lambda a: a.name == "Etsi" and a.getRoleName() in ("dialog", "frame")) is not None)
    finder = find(app, lambda a: a.name == "Etsi" and a.getRoleName() in ("dialog", "frame"))
    check("the find dialog is seen", finder is not None)
    check("the focus goes into it", pump(3, lambda: any(e[1] == 1 and e[0].endswith("focused") and "kirje" not in e[4]
                                                          for e in since(mark, "object:state-changed:focused"))))
    key("Escape")
    activate_editor()  # a bare X server gives the focus back to no one
    mark = len(events)
    key("ctrl+p")
    pump(5, lambda: find(app, lambda a: a.name == "Tulosta" and a.getRoleName() == "dialog") is not None)
    printer = find(app, lambda a: a.name == "Tulosta" and a.getRoleName() == "dialog")
    check("the print dialog is seen", printer is not None)
    if printer is not None:
        controls = pyatspi.findAllDescendants(printer, lambda a: a.getRoleName() in (
            "text", "entry", "spin button", "radio button", "check box", "push button", "combo box", "label"))
        for c in controls:
            print("print dialog control: %s '%s'" % (c.getRoleName(), c.name), flush=True)
    key("Escape")
    pump(1)

    # A UTF-8 file: a foreign character is one character to the reader, an emoji too.
    with open(os.path.join(folder, "utf.txt"), "wb") as f:
        f.write("a\u2192\U0001F600b\r\n".encode("utf-8"))
    activate_editor()
    key("ctrl+o")
    time.sleep(1)
    type_text(os.path.join(folder, "utf.txt"))
    key("Return")
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zem-Editori - utf.txt$"] + activate,
                   check=False, timeout=15)
    key("Return")  # the UTF-8 form is taken for editing
    pump(5, lambda: text_area(frame, "utf.txt") is not None)
    utf = text_area(frame, "utf.txt")
    check("a UTF-8 document is named after its file", utf is not None)
    if utf is not None:
        t = utf.queryText()
        check("a foreign character counts one", t.getText(0, -1) == "a\u2192\U0001F600b\n" and t.characterCount == 5,
              (t.getText(0, -1), t.characterCount))
        check("the character at an offset is the whole emoji", t.getText(2, 3) == "\U0001F600", repr(t.getText(2, 3)))
        mark = len(events)
        key("ctrl+Home", "End", "BackSpace", "BackSpace")
        pump(3, lambda: len(since(mark, "object:text-changed:delete")) >= 2)
        deletes = [(e[1], e[3]) for e in since(mark, "object:text-changed:delete")]
        check("deleting after an emoji tells it at its offset", deletes == [(3, "b"), (2, "\U0001F600")], deletes)
        check("the text reads as the events say", t.getText(0, -1) == "a\u2192\n", repr(t.getText(0, -1)))
finally:
    for e in events:
        print("event %s %d %d %r from %s" % e, flush=True)
    editor.kill()
    editor.wait()
sys.exit(0 if all(results) else 1)
