#!/usr/bin/env python3
"""End-to-end smoke test of the cave editor.

Runs the real cave-editor on a virtual X screen (Xvfb) under a window manager (openbox) and
drives it with xdotool the way a level designer would: pick a tile, paint with the right
button, add a cave, save the set through the save dialog, exit through the closing question,
start again, load the set through the open dialog, and check the refusal of a second editor
in the same folder. What the editor wrote is read back with cavetool; what it shows is read
from the screen and compared with the tile pictures in gfx/.

Usage: editor_smoke.py BIN_DIR      (the folder holding cave-editor, cavetool, gfx/ and ui/)

Every wait polls with a bound; nothing relies on a fixed sleep. Every process started here
dies with this script (a parent-death signal), and is ended on the way out in any case.
"""
import ctypes
import json
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = 30
POLL_SECONDS = 0.1
SCREEN_W, SCREEN_H = 1280, 1024
TITLE = "Cave editor for Quarrion 2"
ALREADY_RUNNING = "The cave editor is already running from this folder."
FIRST_RECORD_BYTES = 1842  # the encoded default cave

# Places in the window (the layout is fixed and starts at the window's top-left corner).
GRID_X, GRID_Y, CELL_PITCH, CELL_SIZE = 168, 8, 25, 24
PALETTE_X, PALETTE_Y, PALETTE_SCROLL = 168, 608, 234
EXIT_BUTTON = (8 + 75 // 2, 8 + 17 // 2)
LOAD_BUTTON = (19 + 8 + 49 // 2, 32 + 32 + 17 // 2)
SAVE_BUTTON = (19 + 64 + 49 // 2, 32 + 32 + 17 // 2)
ADD_CAVE_BUTTON = (13 + 8 + 121 // 2, 376 + 6 + 17 // 2)
LIST_X, LIST_Y, LIST_ENTRY_H = 1, 141, 13

IRON_WALL, SPACE = 2, 0
LEFT_GROWING_WALL, RIGHT_GROWING_WALL, MINE = 18, 19, 29

# What the test paints: a cell (column, row) and a tile code.
FIRST_CAVE_PAINT = ((5, 4), LEFT_GROWING_WALL)
SECOND_CAVE_PAINT = ((8, 6), MINE)
AFTER_LOAD_PAINT = ((3, 7), RIGHT_GROWING_WALL)


class Failed(Exception):
    """A step did not see what it expected; the message says what was expected and seen."""


# ---------------------------------------------------------------------------------------
# Small helpers


def wait_until(expected, probe, timeout=WAIT_SECONDS):
    """Polls probe() -> (ok, seen) until ok; fails with the expectation and the last sight."""
    deadline = time.monotonic() + timeout
    while True:
        ok, seen = probe()
        if ok:
            return seen
        if time.monotonic() > deadline:
            raise Failed(f"expected {expected} within {timeout} s; seen: {seen}")
        time.sleep(POLL_SECONDS)


def check(ok, expected, seen):
    if not ok:
        raise Failed(f"expected {expected}; seen: {seen}")


def die_with_parent():
    """Runs in each child before exec: the kernel kills it when this script dies."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def folder_state(root):
    """Every file under root with its size, modification time and content."""
    state = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            st = os.stat(path)
            with open(path, "rb") as f:
                state[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns, f.read())
    return state


def describe_changes(before, after):
    changed = sorted(p for p in set(before) | set(after) if before.get(p) != after.get(p))
    return ", ".join(changed) if changed else "no change"


# ---------------------------------------------------------------------------------------
# The screen: pixels read straight from the X server with libX11 (it comes with xdotool).


class Screen:
    ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2

    def __init__(self, display):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display.encode())
        if not self.display:
            raise Failed(f"expected to open the X display {display} for reading pixels")
        self.root = x11.XDefaultRootWindow(self.display)

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None

    def pixels(self, x, y, w, h):
        """Rows of 0xRRGGBB values of the screen rectangle."""
        image = self.x11.XGetImage(self.display, self.root, x, y, w, h, self.ALL_PLANES,
                                   self.Z_PIXMAP)
        if not image:
            raise Failed(f"expected to read the screen at {x},{y} {w}x{h}")
        try:
            get = self.x11.XGetPixel
            return [[get(image, i, j) & 0xFFFFFF for i in range(w)] for j in range(h)]
        finally:
            self.x11.XDestroyImage(image)

    def save_ppm(self, path, w, h):
        rows = self.pixels(0, 0, w, h)
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (w, h))
            f.write(bytes(c for row in rows for p in row for c in (p >> 16, p >> 8 & 255, p & 255)))


def read_bmp(path):
    """Rows of 0xRRGGBB values of an uncompressed 24-bit bitmap."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:2] == b"BM", f"{path} to be a bitmap", data[:2])
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    check(bits == 24, f"{path} to have 24 bits a pixel", bits)
    stride = (width * 3 + 3) & ~3
    rows = []
    for j in range(abs(height)):
        start = offset + (abs(height) - 1 - j if height > 0 else j) * stride
        rows.append([data[start + 3 * i + 2] << 16 | data[start + 3 * i + 1] << 8
                     | data[start + 3 * i] for i in range(width)])
    return rows


# ---------------------------------------------------------------------------------------
# Reading what the editor wrote


class CaveFiles:
    def __init__(self, cavetool):
        self.cavetool = cavetool

    def dump(self, path):
        """The caves of a file as cavetool reads them, or None with the reason."""
        if not os.path.exists(path):
            return None, "no such file"
        run = subprocess.run([self.cavetool, "dump", path], capture_output=True, text=True,
                             timeout=WAIT_SECONDS)
        if run.returncode != 0:
            return None, f"cavetool dump failed: {run.stderr.strip()}"
        return json.loads(run.stdout)["caves"], None

    @staticmethod
    def painted(cave):
        """{(x, y): code} of the cells that differ from an empty cave (iron ring, space inside)."""
        max_x, max_y = cave["MaxX"], cave["MaxY"]
        cells = {}
        for y, row in enumerate(cave["Cells"]):
            for x, code in enumerate(row):
                if x > max_x or y > max_y:
                    continue
                empty = IRON_WALL if x in (0, max_x) or y in (0, max_y) else SPACE
                if code != empty:
                    cells[(x, y)] = code
        return cells

    def painted_caves(self, path):
        caves, why = self.dump(path)
        if caves is None:
            return None, why
        return [self.painted(c) for c in caves], None

    def wait_for(self, path, expected_caves, what):
        """Waits until the file holds exactly these caves, each given by its painted cells."""
        def probe():
            caves, why = self.painted_caves(path)
            if caves is None:
                return False, f"{os.path.basename(path)}: {why}"
            return caves == expected_caves, f"{os.path.basename(path)} painted cells {caves}"
        wait_until(f"{what}: {os.path.basename(path)} with painted cells {expected_caves}",
                   probe)

    def validate(self, path):
        run = subprocess.run([self.cavetool, "validate", path], capture_output=True, text=True,
                             timeout=WAIT_SECONDS)
        check(run.returncode == 0, f"cavetool validate to accept {path}",
              (run.stdout + run.stderr).strip())


# ---------------------------------------------------------------------------------------
# The X session: Xvfb, openbox and xdotool


class XSession:
    def __init__(self, tmp):
        self.tmp = tmp
        self.procs = []
        self.logs = []
        self.display = None
        self.env = None
        self.screen = None

    def start(self):
        self._start_xvfb()
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)
        runtime = os.path.join(self.tmp, "runtime")
        home = os.path.join(self.tmp, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        self.env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                        HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        # For a sanitizer build of the editor: leaks in system libraries are not its own.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        lsan = self.env.get("LSAN_OPTIONS", "")
        self.env["LSAN_OPTIONS"] = (lsan + ":" if lsan else "") + f"suppressions={suppressions}"
        self._start_openbox()
        self.screen = Screen(self.display)

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        log = self._open_log("xvfb.log")
        self.procs.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=log, stderr=log, preexec_fn=die_with_parent))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], POLL_SECONDS)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        check(number.strip().isdigit(), "Xvfb to report its display number",
              f"{number!r}; log: {self._log('xvfb.log')}")
        self.display = ":" + number.decode().strip()

    def _start_openbox(self):
        log = self._open_log("openbox.log")
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=log,
                                           stderr=log, preexec_fn=die_with_parent))

        def probe():
            run = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                 capture_output=True, text=True, timeout=WAIT_SECONDS)
            return "window id" in run.stdout, run.stdout.strip() or run.stderr.strip()
        wait_until("openbox to manage the screen", probe)

    def _open_log(self, name):
        self.logs.append(open(os.path.join(self.tmp, name), "wb"))
        return self.logs[-1]

    def _log(self, name):
        with open(os.path.join(self.tmp, name), "rb") as f:
            return f.read().decode(errors="replace").strip()[-500:]

    def xdotool(self, *args, ok_codes=(0,)):
        run = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                             text=True, timeout=WAIT_SECONDS)
        check(run.returncode in ok_codes, f"xdotool {' '.join(map(str, args))} to succeed",
              f"exit {run.returncode}: {run.stderr.strip()}")
        return run.stdout

    def visible_windows(self, pid):
        out = self.xdotool("search", "--all", "--onlyvisible", "--pid", pid, ok_codes=(0, 1))
        return [int(w) for w in out.split()]

    def window_name(self, window):
        run = subprocess.run(["xdotool", "getwindowname", str(window)], env=self.env,
                             capture_output=True, text=True, timeout=WAIT_SECONDS)
        return run.stdout.strip() if run.returncode == 0 else f"(gone: {run.stderr.strip()})"

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def activate(self, window):
        """Gives the window the keyboard and waits until it has it."""
        def probe():
            self.xdotool("windowactivate", window, ok_codes=(0, 1))
            active = self.xdotool("getactivewindow", ok_codes=(0, 1)).strip()
            return active == str(window), f"active window {active or 'none'}"
        wait_until(f"window {window} to become active", probe)

    def move_pointer(self, x, y):
        """Moves the pointer and waits until it is there. (xdotool's own --sync waits for a
        movement, and so hangs when the pointer is already in place.)"""
        self.xdotool("mousemove", x, y)

        def probe():
            out = self.xdotool("getmouselocation", "--shell")
            values = dict(line.split("=", 1) for line in out.split() if "=" in line)
            where = (int(values["X"]), int(values["Y"]))
            return where == (x, y), where
        wait_until(f"the pointer at {x},{y}", probe)

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self.xdotool("click", button)

    def cell_shows(self, x, y, picture):
        """(True, _) when the screen rectangle at x, y equals the picture."""
        h, w = len(picture), len(picture[0])
        seen = self.screen.pixels(x, y, w, h)
        if seen == picture:
            return True, "the expected picture"
        differing = sum(a != b for r1, r2 in zip(seen, picture) for a, b in zip(r1, r2))
        return False, f"{differing} of {w * h} pixels differ"

    def stop(self):
        if self.screen:
            self.screen.close()
        for proc in reversed(self.procs):
            end_process(proc)
        for log in self.logs:
            log.close()


def end_process(proc):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


# ---------------------------------------------------------------------------------------
# One copy of the program folder, and the editors started from it


class ProgramFolder:
    def __init__(self, bin_dir, root):
        """Copies the binary (a link could lead the editor back to the build folder), its
        pictures and empty Temporary/ and Output/ folders."""
        self.root = root
        os.makedirs(root)
        shutil.copy2(os.path.join(bin_dir, "cave-editor"), root)
        for folder in ("gfx", "ui"):
            shutil.copytree(os.path.join(bin_dir, folder), os.path.join(root, folder))
        os.makedirs(self.temporary())
        os.makedirs(self.output())

    def temporary(self, name=""):
        return os.path.join(self.root, "Temporary", name)

    def output(self, name=""):
        return os.path.join(self.root, "Output", name)

    def picture(self, code):
        return read_bmp(os.path.join(self.root, "gfx", f"{code}.bmp"))


class Editor:
    """One running cave-editor, started from a working folder of its own."""

    def __init__(self, session, folder, workdir, name):
        self.x = session
        self.folder = folder
        self.workdir = workdir
        self.stderr_path = os.path.join(session.tmp, f"{name}.stderr")
        os.makedirs(workdir, exist_ok=True)
        self.stderr = open(self.stderr_path, "wb")
        self.proc = subprocess.Popen([os.path.join(folder.root, "cave-editor")], cwd=workdir,
                                     env=session.env, stdin=subprocess.DEVNULL,
                                     stdout=self.stderr, stderr=self.stderr,
                                     preexec_fn=die_with_parent)
        self.window = None

    def stderr_text(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def alive(self):
        return self.proc.poll() is None

    def wait_for_window(self):
        def probe():
            check(self.alive(), f'the editor to show a window named "{TITLE}"',
                  f"it ended with {self.proc.returncode}: {self.stderr_text()}")
            shown = self.x.visible_windows(self.proc.pid)
            named = [w for w in shown if self.x.window_name(w) == TITLE]
            if named:
                return True, named
            return False, {w: self.x.window_name(w) for w in shown}
        self.window = wait_until(f'a visible window named "{TITLE}"', probe)[0]
        return self.window

    def other_window(self, what, name_test):
        """Waits for one visible window of this editor, besides its main window, whose name
        passes name_test (a box or a dialog; a tooltip or a completion list does not count)."""
        def probe():
            check(self.alive(), f"the editor to be running while waiting for {what}",
                  f"it ended with {self.proc.returncode}")
            others = {w: self.x.window_name(w) for w in self.x.visible_windows(self.proc.pid)
                      if w != self.window}
            chosen = [w for w, name in others.items() if name_test(name)]
            return (True, chosen) if len(chosen) == 1 else (False, others)
        return wait_until(what, probe)[0]

    def wait_window_gone(self, window, what):
        wait_until(f"{what} to close",
                   lambda: (window not in self.x.visible_windows(self.proc.pid),
                            f"window {window} still shown"))

    def wait_exit(self):
        try:
            return self.proc.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failed(f"expected the editor to end within {WAIT_SECONDS} s; it still runs")

    def stop(self):
        end_process(self.proc)
        self.stderr.close()


# ---------------------------------------------------------------------------------------
# Actions on the editor's window


def cell_place(column, row):
    return GRID_X + column * CELL_PITCH, GRID_Y + row * CELL_PITCH


def palette_place(code):
    k = code // 2
    return PALETTE_X + 4 + 32 * k - PALETTE_SCROLL, PALETTE_Y + (3 if code % 2 == 0 else 35)


def list_entry(position):
    return LIST_X + 80, LIST_Y + 1 + position * LIST_ENTRY_H + LIST_ENTRY_H // 2


def pick_tile_and_paint(editor, paint):
    (column, row), code = paint
    pick_tile(editor, code)
    paint_cell(editor, column, row, code)


def pick_tile(editor, code):
    """Left click on the tile in the palette, once it is seen where it belongs."""
    x, y = palette_place(code)
    picture = editor.folder.picture(code)
    wait_until(f"tile {code} in the palette at {x},{y}", lambda: editor.x.cell_shows(x, y, picture))
    editor.x.click(x + CELL_SIZE // 2, y + CELL_SIZE // 2)


def paint_cell(editor, column, row, code):
    """A right press on the cell, held until the cell shows the tile, then released.

    The editor asks the X server whether the right button is still down when it handles the
    press, so the button stays down until the paint is seen."""
    x, y = cell_place(column, row)
    picture = editor.folder.picture(code)
    editor.x.move_pointer(x + CELL_SIZE // 2, y + CELL_SIZE // 2)
    editor.x.xdotool("mousedown", 3)
    try:
        wait_until(f"cell ({column}, {row}) to show tile {code} under the right button",
                   lambda: editor.x.cell_shows(x, y, picture))
    finally:
        editor.x.xdotool("mouseup", 3)


def wait_cell_shown(editor, column, row, code):
    x, y = cell_place(column, row)
    picture = editor.folder.picture(code)
    wait_until(f"cell ({column}, {row}) to show tile {code}",
               lambda: editor.x.cell_shows(x, y, picture))


def use_file_dialog(editor, button, title_word, file_name):
    """Clicks Load or Save, types a file name into the dialog and presses Enter."""
    editor.x.click(*button)
    dialog = editor.other_window(f'a file dialog with "{title_word}" in its title',
                                 lambda name: title_word in name)
    editor.x.activate(dialog)
    editor.x.xdotool("type", "--delay", 20, file_name)
    editor.x.xdotool("key", "Return")
    editor.wait_window_gone(dialog, f'the "{title_word}" dialog')


def ask_to_exit(editor):
    """Clicks Exit and waits for the closing question; returns its window."""
    editor.x.click(*EXIT_BUTTON)
    box = editor.other_window(f'the closing question, a box titled "{TITLE}"',
                              lambda name: name == TITLE)
    editor.x.activate(box)
    return box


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
        wait_until(f'"{ALREADY_RUNNING}" on standard error',
                   lambda: (ALREADY_RUNNING in second.stderr_text(), second.stderr_text()))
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
