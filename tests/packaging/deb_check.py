#!/usr/bin/env python3
"""The Debian package: built with CPack from the build folder, its control data and contents,
lintian, the AppStream data and the manual pages; then installed with dpkg, the installed
editor run under Xvfb by a user who cannot write its program folder (its temporary files go
to that user's data folder), the installed cavetool's render, and dpkg -r. The package is
removed on the way out whatever happened.

Usage: deb_check.py SOURCE_DIR BUILD_DIR

Exits 77 (skipped) when dpkg is not there, when it cannot be run as root, or when a package
of the same name is installed already (the test would replace it).
"""
import glob
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "e2e"))

from child_processes import die_with_parent, end_process  # noqa: E402
from expectations import WAIT_SECONDS, Failed, check, wait_until  # noqa: E402
from x_session import XSession  # noqa: E402

PACKAGE = "cave-editor"
METAINFO = "/usr/share/metainfo/io.github.quarrion2.caveeditor.metainfo.xml"
SKIPPED = 77


def run(args, env=None, ok=(0,), timeout=WAIT_SECONDS * 4):
    done = subprocess.run(args, capture_output=True, text=True, env=env, timeout=timeout)
    check(done.returncode in ok, f"{' '.join(args)} to exit with {ok}",
          f"exit {done.returncode}: {(done.stdout + done.stderr).strip()}")
    return done


def as_root():
    """The command prefix that runs dpkg as root, or None."""
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"],
                                               capture_output=True).returncode == 0:
        return ["sudo", "-n"]
    return None


def changelog_version(source_dir):
    with open(os.path.join(source_dir, "packaging", "changelog")) as f:
        found = re.match(r"cave-editor \(([^)]+)\)", f.readline())
    check(found is not None, "a version on the changelog's first line", "none")
    return found.group(1)


def build_package(build_dir, tmp):
    out = os.path.join(tmp, "package")
    run(["cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out])
    debs = glob.glob(os.path.join(out, "*.deb"))
    check(len(debs) == 1, "one package", debs)
    return debs[0]


def check_control(deb, version):
    info = run(["dpkg-deb", "-I", deb]).stdout
    fields = dict(re.findall(r"^ ([A-Z][A-Za-z-]*): (.*)$", info, re.M))
    check(fields.get("Package") == PACKAGE, f"the package {PACKAGE}", fields)
    check(fields.get("Version") == version, f"the changelog's version {version}", fields)
    depends = [d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")]
    # From the programs' shared libraries, as dpkg-shlibdeps finds them, and the font.
    for needed in ("libc6", "libqt6widgets6", "libqt6gui6", "zlib1g", "fonts-liberation2"):
        check(needed in depends, f"Depends to name {needed}", depends)
    check(re.search(r"<[^@>\s]+@[^>\s]+>", fields.get("Maintainer", "")) is not None,
          "a maintainer with an address", fields)


def check_contents(deb):
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    paths = {line.split()[5].removeprefix(".").rstrip("/") for line in listing}
    for path in ("/usr/lib/cave-editor/cave-editor", "/usr/bin/cave-editor", "/usr/bin/cavetool",
                 "/usr/lib/cave-editor/gfx/45.bmp",
                 "/usr/share/applications/cave-editor.desktop",
                 "/usr/share/icons/hicolor/64x64/apps/cave-editor.png",
                 "/usr/share/mime/packages/cave-editor.xml", METAINFO,
                 "/usr/share/man/man1/cave-editor.1.gz", "/usr/share/man/man1/cavetool.1.gz",
                 "/usr/share/bash-completion/completions/cavetool",
                 "/usr/share/doc/cave-editor/copyright",
                 "/usr/share/doc/cave-editor/changelog.Debian.gz"):
        check(path in paths, f"{path} in the package", sorted(paths))
    outside = sorted(p for p in paths if p and p != "/usr" and not p.startswith("/usr/"))
    check(not outside, "nothing outside /usr", outside)
    # The window's own pictures are compiled into the program.
    pictures = sorted(p for p in paths if p.startswith("/usr/lib/cave-editor/ui"))
    check(not pictures, "no ui/ beside the program", pictures)
    # The working folders are each user's; none is shipped beside the program.
    working = sorted(p for p in paths if re.search(r"/(Temporary|Output)(/|$)", p))
    check(not working, "no Temporary/ or Output/ in the package", working)
    owners = {line.split()[1] for line in listing}
    check(owners == {"root/root"}, "every file owned by root", owners)


def check_lintian(deb, source_dir):
    found = run(["lintian", "--tag-display-limit", "0", deb], ok=(0, 1, 2)).stdout
    errors = [line for line in found.splitlines() if line.startswith("E:")]
    check(not errors, "no lintian errors", errors)
    with open(os.path.join(source_dir, "README.md")) as f:
        readme = f.read()
    tags = {line.split()[2] for line in found.splitlines() if line.startswith("W:")}
    unexplained = sorted(t for t in tags if f"`{t}`" not in readme)
    check(not unexplained, "every lintian warning named and justified in README.md",
          unexplained)


def check_installed_data():
    run(["appstreamcli", "validate", "--no-net", METAINFO])
    with open(METAINFO) as f:
        meta = f.read()
    launchable = re.search(r'<launchable type="desktop-id">([^<]+)</launchable>', meta)
    check(launchable is not None, "a desktop-id launchable", meta)
    entry = os.path.join("/usr/share/applications", launchable.group(1))
    check(os.path.isfile(entry), "the launchable's desktop entry installed", entry)
    with open(entry) as f:
        desktop = f.read()
    check("\nExec=/usr/bin/cave-editor %f\n" in desktop, "the entry to start /usr/bin/cave-editor",
          desktop)
    mime = re.search(r"<mediatype>([^<]+)</mediatype>", meta)
    check(mime is not None and f"MimeType={mime.group(1)};" in desktop,
          "the metadata's MIME type to be the desktop entry's", mime and mime.group(1))
    run(["desktop-file-validate", entry])
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    for page, name in (("cave-editor.1.gz", "cave-editor"), ("cavetool.1.gz", "cavetool")):
        shown = run(["man", "--warnings", "-l", os.path.join("/usr/share/man/man1", page)],
                    env=env)
        check(shown.stderr.strip() == "", f"{page} to render without warnings", shown.stderr)
        check(re.search(rf"^NAME\n\s+{name}\s+- ", shown.stdout, re.M) is not None,
              f"{page} to name {name}", shown.stdout[:400])


def user_env(session, home):
    runtime = os.path.join(home, "runtime")
    env = {k: v for k, v in session.env.items()
           if k not in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "HOME")}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, USER="nobody", LOGNAME="nobody")
    return env, runtime


def run_as_user(user, tmp, session):
    """The installed editor as a user who cannot write /usr/lib/cave-editor: its slot file
    and lock in ~/.local/share/cave-editor/Temporary/, nothing beside the program."""
    home = os.path.join(tmp, "nobody-home")
    env, runtime = user_env(session, home)
    os.makedirs(runtime, mode=0o700)
    for folder in (home, runtime):
        os.chown(folder, user.pw_uid, user.pw_gid)
    os.chmod(tmp, 0o755)
    check(not os.access("/usr/lib/cave-editor", os.W_OK) or os.geteuid() == 0,
          "a program folder only root may write", "writable")
    temporary = os.path.join(home, ".local", "share", "cave-editor", "Temporary")
    log_path = os.path.join(tmp, "editor.log")
    with open(log_path, "wb") as log:
        editor = subprocess.Popen(["/usr/bin/cave-editor"], cwd=home, env=env, user=user.pw_uid,
                                  group=user.pw_gid, extra_groups=[], stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=log, preexec_fn=die_with_parent)
    try:
        def started():
            if editor.poll() is not None:
                with open(log_path, "rb") as f:
                    raise Failed(f"expected the editor to keep running; it ended with "
                                 f"{editor.returncode}: {f.read().decode(errors='replace')}")
            names = sorted(os.listdir(temporary)) if os.path.isdir(temporary) else []
            return "0.cav" in names and "cave-editor.lock" in names, names
        wait_until(f"the slot file and the lock in {temporary}", started)
        check(os.stat(os.path.join(temporary, "0.cav")).st_uid == user.pw_uid,
              "the slot file to be the user's", os.stat(os.path.join(temporary, "0.cav")))
        check(os.path.isdir(os.path.join(home, ".local", "share", "cave-editor", "Output")),
              "Output/ in the user's data folder", os.listdir(os.path.dirname(temporary)))
        beside = sorted(os.listdir("/usr/lib/cave-editor"))
        check(beside == ["cave-editor", "gfx"], "nothing new beside the program", beside)
    finally:
        end_process(editor)
    return home, env, temporary


def render_as_user(user, home, env, temporary):
    """The installed cavetool finds the tile pictures by itself."""
    png = os.path.join(home, "cave.png")
    done = subprocess.run(["/usr/bin/cavetool", "render", os.path.join(temporary, "0.cav"), "-o",
                           png], cwd=home, env=env, user=user.pw_uid, group=user.pw_gid,
                          extra_groups=[], capture_output=True, text=True, timeout=WAIT_SECONDS)
    check(done.returncode == 0, "the installed cavetool render to succeed",
          f"exit {done.returncode}: {done.stderr.strip()}")
    with open(png, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "a PNG", head[:8])
    # A 256 x 256 cave at 24 pixels a cell with 1-pixel lines.
    width, height = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
    check(width == height and width >= 256 * 24, "the whole default cave drawn", (width, height))


def installed(root):
    status = subprocess.run(root + ["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                            capture_output=True, text=True)
    return status.returncode == 0 and "ok installed" in status.stdout


def main(source_dir, build_dir):
    if shutil.which("dpkg") is None or shutil.which("dpkg-deb") is None:
        print("SKIPPED: dpkg is not available; the package cannot be built or installed")
        return SKIPPED
    root = as_root()
    if root is None:
        print("SKIPPED: dpkg -i needs root, and sudo -n is not available")
        return SKIPPED
    if installed(root):
        print(f"SKIPPED: the package {PACKAGE} is installed already; the test would replace it")
        return SKIPPED
    user = pwd.getpwnam("nobody")
    tmp = tempfile.mkdtemp(prefix="cave-deb-")
    session = XSession(tmp)
    try:
        version = changelog_version(source_dir)
        deb = build_package(build_dir, tmp)
        check_control(deb, version)
        check_contents(deb)
        check_lintian(deb, source_dir)
        # Another package tool may hold dpkg's lock (the updates a fresh machine runs at
        # boot): wait for it as make test's install step does.
        run([os.path.join(source_dir, "scripts", "wait-for-package-manager"), "300"], timeout=330)
        run(root + ["dpkg", "-i", deb])
        check(installed(root), "the package installed", "not installed")
        check_installed_data()
        session.start()
        home, env, temporary = run_as_user(user, tmp, session)
        render_as_user(user, home, env, temporary)
        run([os.path.join(source_dir, "scripts", "wait-for-package-manager"), "300"], timeout=330)
        run(root + ["dpkg", "-r", PACKAGE])
        check(not installed(root), "the package removed", "still installed")
        for path in ("/usr/bin/cave-editor", "/usr/bin/cavetool", "/usr/lib/cave-editor", METAINFO):
            check(not os.path.exists(path), f"{path} gone after dpkg -r", "still there")
        print("deb_check: all steps passed")
        return 0
    except Failed as e:
        print(f"FAILED: {e}")
        return 1
    finally:
        session.stop()
        if installed(root):
            subprocess.run(root + ["dpkg", "-r", PACKAGE], capture_output=True)
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: deb_check.py SOURCE_DIR BUILD_DIR", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
