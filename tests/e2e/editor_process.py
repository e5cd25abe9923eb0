"""One copy of the program folder, and the editors started from it."""
import os
import shutil
import struct
import subprocess

from child_processes import die_with_parent, end_process
from expectations import WAIT_SECONDS, Failed, check, wait_until

TITLE = "Cave editor for Quarrion 2"


def is_main_title(name):
    """The main window names the open set, then the application: "twins.cav * — Cave editor
    for Quarrion 2"; boxes carry the application's name alone."""
    return name.endswith(" \u2014 " + TITLE)


class ProgramFolder:
    def __init__(self, bin_dir, root):
        """Copies the binary (a link could lead the editor back to the build folder), its
        tile pictures and empty Temporary/ and Output/ folders."""
        self.root = root
        os.makedirs(root)
        shutil.copy2(os.path.join(bin_dir, "cave-editor"), root)
        shutil.copytree(os.path.join(bin_dir, "gfx"), os.path.join(root, "gfx"))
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
            named = [w for w in shown if is_main_title(self.x.window_name(w))]
            if named:
                return True, named
            return False, {w: self.x.window_name(w) for w in shown}
        self.window = wait_until(f'a visible window named "… — {TITLE}"', probe)[0]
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

    def kill(self):
        """Ends the editor at once, as a crash or a power cut would: nothing of its own runs."""
        self.proc.kill()
        self.proc.wait(timeout=WAIT_SECONDS)

    def stop(self):
        end_process(self.proc)
        self.stderr.close()


# The tile pictures in gfx/, to compare with what the screen shows.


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


# What a program folder holds, to see whether an editor changed it.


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
