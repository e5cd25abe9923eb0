#!/usr/bin/env python3
"""The installed editor: `cmake --install` (what `make install` runs) into a fresh prefix,
the desktop entry and the MIME type as the desktop reads them, the launcher started from
another folder with a set file, and scripts/uninstall (what `make uninstall` runs).

Usage: install_check.py SOURCE_DIR BUILD_DIR

What the editor did is judged by the files it wrote: a set given to the launcher is loaded
when the temporary files of its slots hold the set's caves.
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
    for path in ("cave-editor", "gfx/0.bmp", "gfx/45.bmp", "gfx/255.bmp", "ui/icon.png"):
        check(os.path.isfile(os.path.join(program, path)), f"{path} in the program folder",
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
    check(f'Exec="{launcher}" %f' in text, "the entry to start the installed launcher", text)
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


def start_from_elsewhere(session, prefix, tmp, set_path, cavetool, caves, program):
    """The launcher, from a folder of its own, given the set by a name relative to there."""
    workdir = os.path.join(tmp, "elsewhere")
    os.makedirs(workdir)
    log_path = os.path.join(tmp, "editor.log")
    with open(log_path, "wb") as log:
        proc = subprocess.Popen([os.path.join(prefix, "bin", "cave-editor"),
                                 os.path.relpath(set_path, workdir)],
                                cwd=workdir, env=session.env, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=log, preexec_fn=die_with_parent)
    try:
        def loaded():
            with open(log_path, "rb") as f:
                said = f.read().decode(errors="replace")
            check(proc.poll() is None, "the editor to keep running",
                  f"it ended with {proc.returncode}: {said}")
            seen = []
            for slot, cave in enumerate(caves):
                path = os.path.join(program, "Temporary", f"{slot}.cav")
                if not os.path.exists(path):
                    return False, f"no Temporary/{slot}.cav yet"
                dumped = subprocess.run([cavetool, "dump", path], capture_output=True,
                                        text=True, timeout=WAIT_SECONDS)
                if dumped.returncode != 0:
                    return False, dumped.stderr.strip()
                seen.append(json.loads(dumped.stdout)["caves"][0]["Name"])
                if json.loads(dumped.stdout)["caves"][0] != cave:
                    return False, f"Temporary/{slot}.cav holds {seen[-1]!r}"
            return True, seen
        wait_until("the pictures found and the set's caves in the slots' temporary files",
                   loaded)
    finally:
        end_process(proc)


def uninstall(source_dir, prefix, program):
    out = run_tool([os.path.join(source_dir, "scripts", "uninstall"), prefix])
    for path in ("bin/cave-editor", "bin/cavetool", "share/applications/cave-editor.desktop",
                 "share/mime/packages/cave-editor.xml", "lib/cave-editor/cave-editor",
                 "lib/cave-editor/gfx"):
        check(not os.path.exists(os.path.join(prefix, path)), f"{path} removed", "still there")
    # The editor's files are the user's: Temporary/ holds them and stays, Output/ is empty.
    check(os.path.isfile(os.path.join(program, "Temporary", "0.cav")),
          "Temporary/ kept with its files", sorted(os.listdir(program)))
    check(not os.path.exists(os.path.join(program, "Output")), "the empty Output/ removed",
          sorted(os.listdir(program)))
    check("Kept" in out and "Temporary" in out, "uninstall to say what it kept", out)


def check_prefix_with_space(build_dir, tmp):
    """A prefix with a blank in it: the entry quotes the launcher, the launcher its target."""
    prefix = os.path.join(tmp, "my programs")
    install(build_dir, prefix)
    check_desktop_entry(prefix)
    out = run_tool([os.path.join(prefix, "bin", "cave-editor"), "--help"], cwd=tmp)
    check(out.startswith("usage: cave-editor [FILE]"), "the launcher to reach the editor", out)


def run(source_dir, build_dir, tmp):
    check_prefix_with_space(build_dir, tmp)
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
        start_from_elsewhere(session, prefix, tmp, set_path, cavetool, caves, program)
    finally:
        session.stop()
    uninstall(source_dir, prefix, program)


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
