"""The X session: Xvfb, openbox and xdotool, and the screen read back pixel by pixel."""
import ctypes
import os
import select
import subprocess
import time

from child_processes import die_with_parent, end_process
from expectations import POLL_SECONDS, WAIT_SECONDS, Failed, check, wait_until

SCREEN_W, SCREEN_H = 1280, 1024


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

