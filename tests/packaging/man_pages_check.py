#!/usr/bin/env python3
"""The manual pages against the programs' own help: every cavetool command has a section in
cavetool.1 naming exactly the options and arguments its --help names, and no section names a
command cavetool does not know; cave-editor.1 names what cave-editor --help names. Both pages
render without a warning from man. cavetool's bash completion offers the same commands, and
for each command the same options, as --help.

Usage: man_pages_check.py SOURCE_DIR BIN_DIR
"""
import os
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z0-9-]*|-[a-z])(?![\w-])")
HELP_OPTIONS = {"-h", "--help"}
failures = []


def expect(ok, what):
    if not ok:
        failures.append(what)


def output(args):
    done = subprocess.run(args, capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(args)} exited with {done.returncode}: {done.stderr}")
    return done.stdout


def plain(roff):
    """The text of roff source without its escapes for fonts, hyphens and quotes."""
    text = re.sub(r"\\f[BIRP]", "", roff).replace("\\-", "-").replace("\\&", "")
    return re.sub(r"\\\((lq|rq|dq|mu)", " ", text)


def help_sections(text):
    """{heading: [lines]} of a CLI11 help text: Positionals:, Options:, Subcommands:."""
    sections, current = {}, None
    for line in text.splitlines():
        if re.match(r"^[A-Z][a-z]+:$", line):
            current = sections.setdefault(line[:-1], [])
        elif current is not None and line.startswith("  "):
            current.append(line.strip())
    return sections


def first_words(lines):
    return [line.split()[0] for line in lines if line]


def man_sections(roff):
    """{command: text} of each .SS section of a page."""
    found = {}
    for part in re.split(r"^\.SS ", roff, flags=re.M)[1:]:
        heading, _, body = part.partition("\n")
        heading = plain(heading).strip('"')
        # The next .SH ends the section.
        body = re.split(r"^\.SH ", body, flags=re.M)[0]
        found[heading.split()[0]] = (heading, plain(body))
    return found


def check_page_renders(path):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    done = subprocess.run(["man", "--warnings", "-l", path], capture_output=True, text=True,
                          env=env, timeout=30)
    expect(done.returncode == 0 and done.stderr.strip() == "",
           f"{path}: man --warnings -l to render it silently: {done.stderr.strip()}")


def check_cavetool(page, cavetool):
    with open(page) as f:
        roff = f.read()
    sections = man_sections(roff)
    commands = first_words(help_sections(output([cavetool, "--help"])).get("Subcommands", []))
    expect(commands, "cavetool --help to list its commands")
    expect(set(sections) == set(commands),
           f"cavetool.1: sections {sorted(sections)} for the commands {sorted(commands)}")
    for command in commands:
        if command not in sections:
            continue
        heading, body = sections[command]
        helped = help_sections(output([cavetool, command, "--help"]))
        options = {name for entry in first_words(helped.get("Options", []))
                   for name in entry.split(",")} - HELP_OPTIONS
        documented = set(OPTION.findall(heading + "\n" + body))
        expect(documented == options,
               f"cavetool.1 {command}: options {sorted(documented)}, --help {sorted(options)}")
        for argument in first_words(helped.get("Positionals", [])):
            expect(re.search(rf"\b{re.escape(argument)}\b", heading) is not None,
                   f"cavetool.1 {command}: the argument {argument} in {heading!r}")
    text = plain(roff)
    for heading in ("SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "EXIT STATUS", "FILES",
                    "EXAMPLES"):
        expect(f"\n.SH {heading}\n" in text, f"cavetool.1: a section {heading}")
    expect(HELP_OPTIONS <= set(OPTION.findall(text.split(".SH OPTIONS")[-1])),
           "cavetool.1: -h and --help under OPTIONS")
    statuses = text.split(".SH EXIT STATUS")[-1].split(".SH ")[0]
    for status in ("0", "1", "2"):
        expect(f"\n.B {status}\n" in statuses, f"cavetool.1: exit status {status}")
    for command in commands:
        expect(f"\ncavetool {command} " in text.split(".SH EXAMPLES")[-1],
               f"cavetool.1: an example of {command}")


def check_editor(page, editor):
    with open(page) as f:
        text = plain(f.read())
    usage = output([editor, "--help"])
    synopsis = text.split(".SH SYNOPSIS")[-1].split(".SH ")[0]
    operands = re.match(r"usage: cave-editor (.*)", usage)
    expect(operands is not None, f"cave-editor --help to begin with its usage: {usage!r}")
    for operand in re.findall(r"[A-Z]+", operands.group(1) if operands else ""):
        expect(operand in synopsis, f"cave-editor.1: {operand} in the synopsis")
    options = set(OPTION.findall(usage)) | HELP_OPTIONS
    documented = set(OPTION.findall(text.split(".SH OPTIONS")[-1].split(".SH ")[0]))
    expect(options <= documented,
           f"cave-editor.1: options {sorted(documented)}, --help {sorted(options)}")


COMPLETE = r"""
source /usr/share/bash-completion/bash_completion
source "$1"
shift
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="${COMP_WORDS[*]}"
COMP_POINT=${#COMP_LINE}
_cavetool cavetool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
"""


def completions(script, words):
    """What the completion offers for the last of these words."""
    done = subprocess.run(["bash", "-c", COMPLETE, "complete", script] + words,
                          capture_output=True, text=True, timeout=30, cwd="/")
    return set(done.stdout.split()) if done.returncode == 0 else {f"exit {done.returncode}"}


def check_completion(script, cavetool):
    commands = first_words(help_sections(output([cavetool, "--help"])).get("Subcommands", []))
    offered = completions(script, ["cavetool", ""]) - HELP_OPTIONS
    expect(offered == set(commands),
           f"completion: commands {sorted(offered)}, --help {sorted(commands)}")
    for command in commands:
        helped = help_sections(output([cavetool, command, "--help"]))
        options = {name for entry in first_words(helped.get("Options", []))
                   for name in entry.split(",")}
        offered = {w for w in completions(script, ["cavetool", command, "-"]) if w[0] == "-"}
        expect(offered == options,
               f"completion of {command}: options {sorted(offered)}, --help {sorted(options)}")


def main(source_dir, bin_dir):
    pages = os.path.join(source_dir, "desktop", "man")
    check_cavetool(os.path.join(pages, "cavetool.1"), os.path.join(bin_dir, "cavetool"))
    check_editor(os.path.join(pages, "cave-editor.1"), os.path.join(bin_dir, "cave-editor"))
    check_completion(os.path.join(source_dir, "desktop", "cavetool.bash-completion"),
                     os.path.join(bin_dir, "cavetool"))
    for page in ("cavetool.1", "cave-editor.1"):
        check_page_renders(os.path.join(pages, page))
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: man_pages_check.py SOURCE_DIR BIN_DIR", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
