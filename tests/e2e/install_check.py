#!/usr/bin/env python3
"""The installed editor: `cmake --install` (what `make install` runs) into a fresh prefix,
the desktop entry and the MIME type as the desktop reads them, the launcher started from
another folder with a set file, and scripts/uninstall (what `make uninstall` runs).

Usage: install_check.py SOURCE_DIR BUILD_DIR

What the editor did is judged by the files it wrote: a set given to the launcher is loaded
when the temporary files of its slots hold the set's caves; a version-1 cave is imported when
the second slot's file holds it; a missing or junk file leaves the default cave alone, with
a message beside the window.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

from child_processes import die_with_parent, end_process
from expectations import WAIT_SECONDS, Failed, check, wait_until
from x_session import XSession

SET_TYPE = "application/x-quarrion2-caves"


def run_tool(args, env=None, cwd=None):
    run = subprocess.run(args, capture_output=True, text=True, timeout=WAIT_SECONDS, env=env,
                         cwd=cwd)
    check(run.returncode == 0, f"{' '.join(args)} to succeed",
          f"exit {run.returncode}: {(run.stdout + run.stderr).strip()}")
    return run.stdout


def desktop_env(prefix):
    """A plain desktop that reads the MIME types and applications of the prefix only."""
    env = dict(os.environ)
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                 "GNOME_DESKTOP_SESSION_ID"):
        env.pop(name, None)
    env.update(XDG_DATA_HOME=os.path.join(prefix, "share"), XDG_DATA_DIRS="/usr/share",
               XDG_CONFIG_HOME=os.path.join(prefix, "config"))
    return env


def install(build_dir, prefix):
    run_tool(["cmake", "--install", build_dir, "--prefix", prefix])
    program = os.path.join(prefix, "lib", "cave-editor")
    for path in ("cave-editor", "gfx/0.bmp", "gfx/45.bmp", "gfx/255.bmp"):
        check(os.path.isfile(os.path.join(program, path)), f"{path} in the program folder",
              sorted(os.listdir(program)))
    # The window's own pictures are compiled into the program.
    check(not os.path.exists(os.path.join(program, "ui")), "no ui/ in the program folder",
          sorted(os.listdir(program)))
    for folder in ("Temporary", "Output"):
        check(os.path.isdir(os.path.join(program, folder)), f"an empty {folder}/ folder",
              sorted(os.listdir(program)))
    for path in ("bin/cave-editor", "bin/cavetool"):
        check(os.access(os.path.join(prefix, path), os.X_OK), f"{path} to be a program", path)
    return program


def check_desktop_entry(prefix):
    entry = os.path.join(prefix, "share", "applications", "cave-editor.desktop")
    out = run_tool(["desktop-file-validate", entry])
    check(out.strip() == "", "desktop-file-validate to find nothing to say", out)
    with open(entry) as f:
        text = f.read()
    launcher = os.path.join(prefix, "bin", "cave-editor")
    # Quoted only where a blank makes it needed: xdg-open's own opener takes it as it stands.
    program = f'"{launcher}"' if " " in launcher else launcher
    check(f"\nExec={program} %f\n" in text, "the entry to start the installed launcher", text)
    check(f"MimeType={SET_TYPE};" in text, "the entry to open cave sets", text)
    check(os.path.isfile(os.path.join(prefix, "share", "icons", "hicolor", "64x64", "apps",
                                      "cave-editor.png")), "the icon", "no icon")


def check_mime_type(prefix, set_path, tmp):
    env = desktop_env(prefix)
    # By its name, and by its first bytes alone under a name that says nothing.
    nameless = os.path.join(tmp, "caves.data")
    shutil.copy(set_path, nameless)
    for path in (set_path, nameless):
        found = run_tool(["xdg-mime", "query", "filetype", path], env=env).strip()
        check(found == SET_TYPE, f"xdg-mime to call {os.path.basename(path)} {SET_TYPE}", found)
    default = run_tool(["xdg-mime", "query", "default", SET_TYPE], env=env).strip()
    check(default == "cave-editor.desktop", "a double click on a set to start the editor",
          default)


def make_set(cavetool, source_dir, path):
    fixtures = os.path.join(source_dir, "tests", "fixtures")
    run_tool([cavetool, "import-v1", "-o", path, os.path.join(fixtures, "v1_first.cav"),
              os.path.join(fixtures, "v1_second.cav")])
    return json.loads(run_tool([cavetool, "dump", path]))["caves"]


class Launched:
    """The installed launcher, started from a folder of its own with one argument."""

    def __init__(self, session, prefix, workdir, arg, log_path):
        self.session = session
        self.log_path = log_path
        os.makedirs(workdir, exist_ok=True)
        with open(log_path, "wb") as log:
            self.proc = subprocess.Popen([os.path.join(prefix, "bin", "cave-editor"), arg],
                                         cwd=workdir, env=session.env,
                                         stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                         preexec_fn=die_with_parent)

    def check_running(self):
        with open(self.log_path, "rb") as f:
            said = f.read().decode(errors="replace")
        check(self.proc.poll() is None, "the editor to keep running",
              f"it ended with {self.proc.returncode}: {said}")

    def windows(self):
        return self.session.visible_windows(self.proc.pid)

    def stop(self):
        end_process(self.proc)


def slot_caves(cavetool, program):
    """The cave of each temporary file Temporary/0.cav, 1.cav, … in turn, as far as they go."""
    caves = []
    while True:
        path = os.path.join(program, "Temporary", f"{len(caves)}.cav")
        if not os.path.exists(path):
            return caves
        dumped = subprocess.run([cavetool, "dump", path], capture_output=True, text=True,
                                timeout=WAIT_SECONDS)
        if dumped.returncode != 0:
            return caves + [dumped.stderr.strip()]
        caves.append(json.loads(dumped.stdout)["caves"][0])


def fresh_temporary(program):
    folder = os.path.join(program, "Temporary")
    shutil.rmtree(folder)
    os.makedirs(folder)


def open_set_from_elsewhere(session, prefix, tmp, set_path, cavetool, caves, program):
    """The set, given by a name relative to the launcher's own working folder: its caves go
    to the slots' temporary files, which needs the pictures found first."""
    workdir = os.path.join(tmp, "elsewhere")
    editor = Launched(session, prefix, workdir, os.path.relpath(set_path, workdir),
                      os.path.join(tmp, "set.log"))
    try:
        def loaded():
            editor.check_running()
            seen = slot_caves(cavetool, program)
            return seen == caves, [c["Name"] if isinstance(c, dict) else c for c in seen]
        wait_until("the set's caves in the slots' temporary files", loaded)
    finally:
        editor.stop()


def editors_of(program):
    """The running editors whose program is the installed one."""
    binary = os.path.realpath(os.path.join(program, "cave-editor"))
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.path.realpath(f"/proc/{pid}/exe") == binary:
                found.append(int(pid))
        except OSError:
            pass
    return found


def double_click_set(session, prefix, tmp, set_path, cavetool, caves, program):
    """What a file manager does on a double click: xdg-open finds the desktop entry of the
    set's MIME type and runs its command with the file."""
    fresh_temporary(program)
    env = dict(session.env)
    env.update({k: v for k, v in desktop_env(prefix).items()
                if k in ("XDG_DATA_HOME", "XDG_DATA_DIRS")})
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                 "GNOME_DESKTOP_SESSION_ID"):
        env.pop(name, None)
    log_path = os.path.join(tmp, "xdg-open.log")
    with open(log_path, "wb") as log:
        opener = subprocess.Popen(["xdg-open", set_path], cwd=tmp, env=env,
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                  preexec_fn=die_with_parent)
    try:
        def loaded():
            if opener.poll() not in (None, 0):
                with open(log_path, "rb") as f:
                    raise Failed(f"expected xdg-open to start the editor; it ended with "
                                 f"{opener.returncode}: {f.read().decode(errors='replace')}")
            seen = slot_caves(cavetool, program)
            return seen == caves, [c["Name"] if isinstance(c, dict) else c for c in seen]
        wait_until("xdg-open to start the editor with the set", loaded)
    finally:
        for pid in editors_of(program):
            os.kill(pid, signal.SIGKILL)
        end_process(opener)


def open_version1_cave(session, prefix, tmp, source_dir, cavetool, program):
    """A version-1 cave is imported after the default cave, as the import button does."""
    fresh_temporary(program)
    v1 = os.path.join(source_dir, "tests", "fixtures", "v1_second.cav")
    reference = os.path.join(tmp, "v1_second_as_set.cav")
    run_tool([cavetool, "import-v1", "-o", reference, v1])
    imported = json.loads(run_tool([cavetool, "dump", reference]))["caves"][0]
    editor = Launched(session, prefix, os.path.join(tmp, "elsewhere"), v1,
                      os.path.join(tmp, "v1.log"))
    try:
        def loaded():
            editor.check_running()
            seen = slot_caves(cavetool, program)
            names = [c["Name"] if isinstance(c, dict) else c for c in seen]
            return (len(seen) == 2 and seen[0]["Name"] == "Default" and seen[1] == imported,
                    names)
        wait_until(f"the default cave, then {imported['Name']!r} in the temporary files",
                   loaded)
    finally:
        editor.stop()


def open_what_is_no_cave(session, prefix, tmp, cavetool, program, name, content):
    """A missing or a junk file: a message, and the editor goes on with its default set."""
    fresh_temporary(program)
    path = os.path.join(tmp, name)
    if content is not None:
        with open(path, "wb") as f:
            f.write(content)
    editor = Launched(session, prefix, os.path.join(tmp, "elsewhere"), path,
                      os.path.join(tmp, f"{name}.log"))
    try:
        def message_shown():
            editor.check_running()
            shown = editor.windows()
            return len(shown) >= 2, {w: session.window_name(w) for w in shown}
        wait_until(f"a message about {name} beside the window", message_shown)
        seen = slot_caves(cavetool, program)
        check(len(seen) == 1 and seen[0]["Name"] == "Default",
              f"only the default cave in the temporary files after {name}",
              [c["Name"] if isinstance(c, dict) else c for c in seen])
    finally:
        editor.stop()


def uninstall(source_dir, prefix, program, set_path):
    # A cave the user made, beside the lock and the default cave the last start left.
    temporary = os.path.join(program, "Temporary")
    run_tool([os.path.join(prefix, "bin", "cavetool"), "extract", set_path, "--cave", "1",
              "-o", os.path.join(temporary, "1.cav")])
    out = run_tool([os.path.join(source_dir, "scripts", "uninstall"), prefix])
    for path in ("bin/cave-editor", "bin/cavetool", "share/applications/cave-editor.desktop",
                 "share/mime/packages/cave-editor.xml", "lib/cave-editor/cave-editor",
                 "lib/cave-editor/gfx"):
        check(not os.path.exists(os.path.join(prefix, path)), f"{path} removed", "still there")
    # The editor's files are the user's: Temporary/ holds them and stays, Output/ is empty.
    check(os.path.isfile(os.path.join(temporary, "0.cav")) and
          os.path.isfile(os.path.join(temporary, "1.cav")),
          "Temporary/ kept with its files", sorted(os.listdir(program)))
    check(not os.path.exists(os.path.join(program, "Output")), "the empty Output/ removed",
          sorted(os.listdir(program)))
    check("Kept" in out and "Temporary" in out, "uninstall to say what it kept", out)
    # The folders the install made go once empty; those that hold the user's work stay.
    for folder in ("share/icons", "share/mime", "share/applications", "lib/cave-editor/gfx"):
        check(not os.path.exists(os.path.join(prefix, folder)), f"the empty {folder} removed",
              "still there")


def check_uninstall_leaves_nothing(source_dir, build_dir, tmp):
    """An install into a prefix whose bin/ was there before, used once and left with only the
    editor's lock and default cave: uninstall removes every folder the install made, keeps
    bin/, and has nothing of the user's to keep."""
    prefix = os.path.join(tmp, "fresh")
    os.makedirs(os.path.join(prefix, "bin"))
    program = install(build_dir, prefix)
    temporary = os.path.join(program, "Temporary")
    shutil.copyfile(os.path.join(source_dir, "tests", "fixtures", "default_record.bin"),
                    os.path.join(temporary, "0.cav"))
    with open(os.path.join(temporary, "cave-editor.lock"), "w") as f:
        f.write("12345\n")
    out = run_tool([os.path.join(source_dir, "scripts", "uninstall"), prefix])
    left = sorted(os.path.relpath(os.path.join(d, n), prefix)
                  for d, dirs, files in os.walk(prefix) for n in dirs + files)
    check(left == ["bin"], "only the bin/ that was there before to be left", left)
    check("Kept" not in out, "nothing of the user's to keep", out)


def check_prefix_with_space(build_dir, tmp):
    """A prefix with a blank in it: the entry quotes the launcher, the launcher its target."""
    prefix = os.path.join(tmp, "my programs")
    install(build_dir, prefix)
    check_desktop_entry(prefix)
    out = run_tool([os.path.join(prefix, "bin", "cave-editor"), "--help"], cwd=tmp)
    check(out.startswith("usage: cave-editor [FILE]"), "the launcher to reach the editor", out)
    # The install made the prefix itself: uninstall leaves nothing of it.
    source_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    run_tool([os.path.join(source_dir, "scripts", "uninstall"), prefix])
    check(not os.path.exists(prefix), "the prefix the install made to be removed",
          sorted(os.listdir(prefix)) if os.path.exists(prefix) else [])


def check_uninstall_keeps_what_was_there(source_dir, build_dir, tmp):
    """A program folder with a Temporary/ that was there before the install: uninstall
    removes the editor's own lock from it but keeps both folders."""
    prefix = os.path.join(tmp, "before")
    temporary = os.path.join(prefix, "lib", "cave-editor", "Temporary")
    os.makedirs(temporary)
    install(build_dir, prefix)
    with open(os.path.join(temporary, "cave-editor.lock"), "w") as f:
        f.write("12345\n")
    run_tool([os.path.join(source_dir, "scripts", "uninstall"), prefix])
    left = sorted(os.path.relpath(os.path.join(d, n), prefix)
                  for d, dirs, files in os.walk(prefix) for n in dirs + files)
    check(left == ["lib", "lib/cave-editor", "lib/cave-editor/Temporary"],
          "the folders that were there before to stay, empty", left)


def run(source_dir, build_dir, tmp):
    check_prefix_with_space(build_dir, tmp)
    check_uninstall_leaves_nothing(source_dir, build_dir, tmp)
    check_uninstall_keeps_what_was_there(source_dir, build_dir, tmp)
    # xdg-mime itself cannot read a data folder whose path holds a blank.
    prefix = os.path.join(tmp, "prefix")
    program = install(build_dir, prefix)
    check_desktop_entry(prefix)
    cavetool = os.path.join(prefix, "bin", "cavetool")
    os.makedirs(os.path.join(tmp, "sets"))
    set_path = os.path.join(tmp, "sets", "two.cav")
    caves = make_set(cavetool, source_dir, set_path)
    check(len(caves) == 2, "a set of two caves to open", len(caves))
    check_mime_type(prefix, set_path, tmp)
    session = XSession(tmp)
    try:
        session.start()
        open_set_from_elsewhere(session, prefix, tmp, set_path, cavetool, caves, program)
        double_click_set(session, prefix, tmp, set_path, cavetool, caves, program)
        open_version1_cave(session, prefix, tmp, source_dir, cavetool, program)
        open_what_is_no_cave(session, prefix, tmp, cavetool, program, "missing.cav", None)
        open_what_is_no_cave(session, prefix, tmp, cavetool, program, "junk.cav",
                             b"QNCX not a set at all")
    finally:
        session.stop()
    uninstall(source_dir, prefix, program, set_path)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: install_check.py SOURCE_DIR BUILD_DIR\n")
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: stopped from outside"))
    tmp = tempfile.mkdtemp(prefix="cave-install-")
    try:
        run(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), tmp)
    except Failed as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
