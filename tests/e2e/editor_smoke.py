#!/usr/bin/env python3
"""End-to-end smoke test of the cave editor.

Runs the real cave-editor on a virtual X screen (Xvfb) under a window manager (openbox) and
drives it with xdotool the way a level designer would: pick a tile, paint with the right
button, add a cave, save the set through the save dialog, exit through the closing question,
start again, load the set through the open dialog, and check the refusal of a second editor
in the same folder. What the editor wrote is read back with cavetool; what it shows is read
from the screen and compared with the tile pictures in gfx/.

Usage: editor_smoke.py BIN_DIR      (the folder holding cave-editor, cavetool and gfx/)

Every wait polls with a bound; nothing relies on a fixed sleep. Every process started here
dies with this script (a parent-death signal), and is ended on the way out in any case.

This file holds the steps; the modules next to it hold the X session (x_session), the program
folder and the editor processes (editor_process), the places in the editor's window and the
actions there (editor_window), the reading back of cave files (cave_files), the checks and
bounded waits (expectations) and the ending of child processes (child_processes).
"""
import os
import shutil
import signal
import sys
import tempfile
import time

# The modules below sit next to this script; importing them must not leave byte-code caches
# in the source tree.
sys.dont_write_bytecode = True

from cave_files import IRON_WALL, SPACE, CaveFiles
from editor_process import TITLE, Editor, is_main_title, ProgramFolder, describe_changes, folder_state
from editor_window import (ADD_CAVE_BUTTON, LOAD_BUTTON, SAVE_BUTTON, ask_to_exit, list_entry,
                           pick_tile_and_paint, use_file_dialog, wait_cell_shown)
from expectations import Failed, check, wait_until
from x_session import SCREEN_H, SCREEN_W, XSession

ALREADY_RUNNING = "The cave editor is already running with the files in {}."
FIRST_RECORD_BYTES = 1842  # the encoded default cave

LEFT_GROWING_WALL, RIGHT_GROWING_WALL, MINE = 18, 19, 29

# What the test paints: a cell (column, row) and a tile code.
FIRST_CAVE_PAINT = ((5, 4), LEFT_GROWING_WALL)
SECOND_CAVE_PAINT = ((8, 6), MINE)
AFTER_LOAD_PAINT = ((3, 7), RIGHT_GROWING_WALL)


# ---------------------------------------------------------------------------------------
# The steps


def start_editor(session, folder, workdir, name):
    """Starts the editor from a working folder elsewhere; waits for its maximised window."""
    editor = Editor(session, folder, workdir, name)
    window = editor.wait_for_window()
    want = (0, 0, SCREEN_W, SCREEN_H)
    wait_until(f"the window maximised to the screen, x y w h = {want}",
               lambda: (session.geometry(window) == want, session.geometry(window)))
    return editor


def check_pictures_found(editor):
    """The grid shows the tile pictures: iron wall in the corner, space inside."""
    wait_cell_shown(editor, 0, 0, IRON_WALL)
    wait_cell_shown(editor, 1, 1, SPACE)


def check_first_cave_written(editor, files):
    path = editor.folder.temporary("0.cav")
    wait_until(f"{path} of {FIRST_RECORD_BYTES} bytes",
               lambda: (os.path.exists(path) and os.path.getsize(path) == FIRST_RECORD_BYTES,
                        os.path.getsize(path) if os.path.exists(path) else "no file"))
    files.wait_for(path, [{}], "the default cave stored at start-up")


def paint_and_add_cave(editor, files, paint):
    """Paints a cell of the first cave, then "Add one cave" stores it and adds a second."""
    pick_tile_and_paint(editor, paint)
    editor.x.click(*ADD_CAVE_BUTTON)
    files.wait_for(editor.folder.temporary("0.cav"), [dict([paint])],
                   "the first cave stored by Add one cave")
    files.wait_for(editor.folder.temporary("1.cav"), [{}], "the added default cave")
    (column, row), _ = paint
    wait_cell_shown(editor, column, row, SPACE)


def paint_and_save_set(editor, files, paint, set_name, expected):
    """Paints a cell of the new cave and saves the set through the save dialog."""
    pick_tile_and_paint(editor, paint)
    save_set(editor, files, set_name, expected)
    files.wait_for(editor.folder.temporary("1.cav"), [expected[1]],
                   "the current cave stored before saving")


def save_set(editor, files, set_name, expected):
    use_file_dialog(editor, SAVE_BUTTON, "Save", set_name)
    check_set_file(files, editor.folder.output(set_name), expected)


def check_set_file(files, path, expected):
    files.wait_for(path, expected, "the saved set")
    with open(path, "rb") as f:
        head = f.read(5)
    check(head == b"QNCS" + bytes([len(expected)]),
          f"the set to begin with QNCS and the count {len(expected)}", head)
    files.validate(path)


def exit_with_yes(editor):
    ask_to_exit(editor)
    editor.x.xdotool("key", "Return")  # Yes is the default button
    status = editor.wait_exit()
    check(status == 0, "the editor to end with status 0 after Yes", status)


def exit_answered_no(editor):
    box = ask_to_exit(editor)
    editor.x.xdotool("key", "alt+n")
    editor.wait_window_gone(box, "the closing question answered No")
    check(editor.alive(), "the editor to keep running after No",
          f"it ended with {editor.proc.returncode}")
    check(editor.window in editor.x.visible_windows(editor.proc.pid),
          "the main window still shown after No", editor.x.visible_windows(editor.proc.pid))
    check(editor.x.geometry(editor.window) == (0, 0, SCREEN_W, SCREEN_H),
          "the main window still maximised after No", editor.x.geometry(editor.window))


def load_set(editor, files, set_name, expected):
    """Loads the set through the open dialog; its caves land in the temporary files and the
    first one is shown."""
    use_file_dialog(editor, LOAD_BUTTON, "Open", set_name)
    for slot, cave in enumerate(expected):
        files.wait_for(editor.folder.temporary(f"{slot}.cav"), [cave], "a cave of the loaded set")
    for (column, row), code in expected[0].items():
        wait_cell_shown(editor, column, row, code)


def paint_and_switch_cave(editor, files, paint, first_cave, second_cave):
    """Paints one more cell in the loaded first cave, then clicks the second list entry: the
    press stores the first cave, the release loads and shows the second."""
    pick_tile_and_paint(editor, paint)
    editor.x.click(*list_entry(1))
    files.wait_for(editor.folder.temporary("0.cav"), [first_cave],
                   "the loaded cave with the new cell, stored by the press on the list")
    for (column, row), code in second_cave.items():
        wait_cell_shown(editor, column, row, code)
    (column, row), _ = paint
    wait_cell_shown(editor, column, row, SPACE)


def check_second_instance_refused(session, editor):
    """A second editor from the same folder says so, shows a box, ends non-zero and writes
    nothing."""
    before = folder_state(editor.folder.root)
    workdir = os.path.join(session.tmp, "refused-workdir")
    second = Editor(session, editor.folder, workdir, "second")
    try:
        refusal = ALREADY_RUNNING.format(os.path.realpath(editor.folder.root))
        wait_until(f'"{refusal}" on standard error',
                   lambda: (refusal in second.stderr_text(), second.stderr_text()))
        def probe():
            shown = {w: session.window_name(w) for w in session.visible_windows(second.proc.pid)}
            return list(shown.values()) == [TITLE], shown
        (box,) = wait_until(f'one window of the second editor, a box titled "{TITLE}"', probe)
        session.activate(box)
        session.xdotool("key", "Return")
        status = second.wait_exit()
        check(status != 0, "the second editor to end with a non-zero status", status)
    finally:
        second.stop()
    after = folder_state(editor.folder.root)
    check(before == after, "the second editor to leave the program folder as it was",
          describe_changes(before, after))
    check(os.listdir(workdir) == [], "the second editor's working folder to stay empty",
          os.listdir(workdir))
    check(editor.alive(), "the first editor to keep running", editor.proc.returncode)


# ---------------------------------------------------------------------------------------


def require_tools():
    missing = [t for t in ("Xvfb", "openbox", "xdotool", "xprop") if shutil.which(t) is None]
    if missing:
        raise Failed(f"{', '.join(missing)} not found on PATH; scripts/install-deps installs "
                     "what this test needs")


def step(label, action, *args):
    """Runs one step and says how long it took, so a slow or stuck step is easy to find."""
    started = time.monotonic()
    print(f"step: {label} ...", flush=True)
    result = action(*args)
    print(f"step: {label}: ok ({time.monotonic() - started:.1f} s)", flush=True)
    return result


def first_run(session, files, bin_dir, tmp, editors, first_set):
    """Paints two caves, saves them as a set and exits."""
    folder = ProgramFolder(bin_dir, os.path.join(tmp, "first"))
    workdir = os.path.join(tmp, "first-workdir")
    editor = step("start from another working folder", start_editor, session, folder, workdir,
                  "first")
    editors.append(editor)
    step("tile pictures shown", check_pictures_found, editor)
    step("default cave stored", check_first_cave_written, editor, files)
    step("paint, add a cave", paint_and_add_cave, editor, files, FIRST_CAVE_PAINT)
    step("paint, save the set", paint_and_save_set, editor, files, SECOND_CAVE_PAINT,
         "set1.cav", first_set)
    step("exit, Yes", exit_with_yes, editor)
    check(os.listdir(workdir) == [], "the working folder to stay empty", os.listdir(workdir))
    return folder.output("set1.cav")


def second_run(session, files, bin_dir, tmp, editors, set_path, first_set):
    """In a fresh folder: loads the set, changes and saves it, refuses a second editor and
    answers No, then Yes, on exit."""
    folder = ProgramFolder(bin_dir, os.path.join(tmp, "second"))
    shutil.copy2(set_path, folder.output())
    editor = step("start again", start_editor, session, folder,
                  os.path.join(tmp, "again-workdir"), "again")
    editors.append(editor)
    step("default cave stored", check_first_cave_written, editor, files)
    step("load the set", load_set, editor, files, os.path.basename(set_path), first_set)
    first_cave = dict([FIRST_CAVE_PAINT, AFTER_LOAD_PAINT])
    step("paint, switch cave", paint_and_switch_cave, editor, files, AFTER_LOAD_PAINT,
         first_cave, first_set[1])
    step("save under another name", save_set, editor, files, "set2.cav",
         [first_cave, first_set[1]])
    step("second editor refused", check_second_instance_refused, session, editor)
    step("exit, No", exit_answered_no, editor)
    step("exit, Yes", exit_with_yes, editor)


CRASH_PAINT = ((6, 3), MINE)


def paint_and_wait_for_autosave(editor, files, paint):
    """Paints a cell; within a few seconds the whole set is in Temporary/recovery.cav, while
    the cave's own temporary file still holds the cave as it was stored."""
    pick_tile_and_paint(editor, paint)
    files.wait_for(editor.folder.temporary("recovery.cav"), [dict([paint])], "the autosave")
    files.wait_for(editor.folder.temporary("0.cav"), [{}], "the stored cave, untouched")


def recover_after_kill(session, editor, files, paint, name):
    """Kills the editor, starts it again, answers Yes to the recovery question and finds the
    painted cell on the screen and, after a switch, in the cave's temporary file."""
    editor.kill()
    again = Editor(session, editor.folder, editor.workdir, name)
    full = (0, 0, SCREEN_W, SCREEN_H)

    def probe():
        check(again.alive(), "the editor to be running", again.proc.returncode)
        shown = session.visible_windows(again.proc.pid)
        main = [w for w in shown
                if is_main_title(session.window_name(w)) and session.geometry(w) == full]
        boxes = [w for w in shown
                 if session.window_name(w) == TITLE and session.geometry(w) != full]
        return (len(main) == 1 and len(boxes) == 1), (main, boxes)
    main, boxes = wait_until(f'the main window and the recovery question over it, '
                             f'titled "{TITLE}"', probe)
    again.window, box = main[0], boxes[0]
    session.activate(box)
    session.xdotool("key", "Return")  # Yes is the default button
    again.wait_window_gone(box, "the recovery question")
    (column, row), code = paint
    wait_cell_shown(again, column, row, code)
    files.wait_for(editor.folder.temporary("0.cav"), [dict([paint])],
                   "the recovered set written into the temporary files")
    return again


def crash_run(session, files, bin_dir, tmp, editors):
    """Paints, waits for the autosave, is killed, and gets its cave back at the next start;
    an exit after Yes then keeps the unsaved set as the last session."""
    folder = ProgramFolder(bin_dir, os.path.join(tmp, "crash"))
    editor = step("start", start_editor, session, folder, os.path.join(tmp, "crash-workdir"),
                  "crash")
    editors.append(editor)
    step("paint, autosave", paint_and_wait_for_autosave, editor, files, CRASH_PAINT)
    again = step("kill, start, recover", recover_after_kill, session, editor, files, CRASH_PAINT,
                 "recovered")
    editors.append(again)
    step("exit, Yes", exit_with_yes, again)
    files.wait_for(folder.temporary("last-session.cav"), [dict([CRASH_PAINT])],
                   "the unsaved recovered set kept as the last session")
    check(not os.path.exists(folder.temporary("recovery.cav")),
          "no recovery file after an exit of the editor's own", "recovery.cav is there")


def run(bin_dir, tmp):
    require_tools()
    files = CaveFiles(os.path.join(bin_dir, "cavetool"))
    session = XSession(tmp)
    editors = []
    try:
        step("X screen and window manager", session.start)
        first_set = [dict([FIRST_CAVE_PAINT]), dict([SECOND_CAVE_PAINT])]
        set_path = first_run(session, files, bin_dir, tmp, editors, first_set)
        second_run(session, files, bin_dir, tmp, editors, set_path, first_set)
        crash_run(session, files, bin_dir, tmp, editors)
    except Failed:
        save_screenshot(session)
        for e in editors:
            sys.stderr.write(f"--- editor output ({os.path.basename(e.stderr_path)}):\n"
                             f"{e.stderr_text()}\n")
        raise
    finally:
        for e in editors:
            e.stop()
        session.stop()


def save_screenshot(session):
    if session.screen is None or session.screen.display is None:
        return
    path = os.path.abspath("e2e-failure.ppm")
    try:
        session.screen.save_ppm(path, SCREEN_W, SCREEN_H)
        sys.stderr.write(f"screen at the failure: {path}\n")
    except Exception as e:  # the picture is a help only
        sys.stderr.write(f"no screenshot: {e}\n")


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: editor_smoke.py BIN_DIR\n")
        return 2
    bin_dir = os.path.abspath(sys.argv[1])
    # A stop from ctest or the keyboard still runs the clean-up.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: stopped from outside"))
    started = time.monotonic()
    tmp = tempfile.mkdtemp(prefix="cave-e2e-")
    try:
        run(bin_dir, tmp)
    except Failed as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"PASS: editor smoke test ({time.monotonic() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
