#!/usr/bin/env python3
"""Holds the one seam to the disk: no source file of the editor's layers (core/, exchange/,
editor/, session/, window/) reaches the file system except through the file port.

Usage: disk_seam_check.py SOURCE_DIR

Counted as reaching the disk: std::filesystem at all (path arithmetic on strings lives in
session/plain_path, so no file needs it), file streams, the C and POSIX calls on paths
(fopen, open, rename, unlink, mkdir, stat, access, ...), the whole-file reads and writes
behind the port, the Qt classes that open files or folders (QFile, QDir, QFileInfo,
QSettings, ...) and pictures read or written from a path that is not a compiled-in
resource (":/..."). The user's choice in a QFileDialog is not a read, and neither is
QFile::encodeName, which only turns a name into bytes. Comments and the text of string
literals never count. The port's own files and the instance lock are the only exceptions.

Exits 0 when the tree keeps the seam, 1 with one line per call that does not, 2 on bad use.
"""

import os
import re
import sys

LAYERS = ("core", "exchange", "editor", "session", "window")
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")

# The only files that may touch the disk themselves.
EXCEPTIONS = (
    "core/file_port.h",  # the port
    "core/file_port.cpp",
    "core/file_io.h",  # the whole-file reads and writes the port does its work with
    "core/file_io.cpp",
    "window/instance_lock.h",  # the lock beside Temporary/, a QLockFile
    "window/instance_lock.cpp",
)

# Calls on a path, matched as calls: not a member (".", "->"), not qualified by a namespace
# other than the global one, not the tail of a longer name (so "MakeDir(" and
# "port.Rename(" are not counted).
PATH_CALLS = (
    "fopen freopen tmpfile open openat creat rename renameat renameat2 unlink unlinkat remove "
    "mkdir mkdirat mkfifo mknod rmdir stat lstat fstatat statx access faccessat euidaccess "
    "eaccess opendir scandir nftw ftw realpath chmod chown lchown truncate mkstemp mkostemp "
    "mkdtemp link symlink readlink utime utimes utimensat chdir"
).split()

QT_FILE_CLASSES = (
    "File SaveFile TemporaryFile TemporaryDir Dir DirIterator FileInfo LockFile Settings "
    "FileSystemWatcher FileSystemModel StorageInfo Library PluginLoader"
).split()

# After the literals are blanked, a resource path reads ":/" and any other text "S".
QSTRING_FROM = (r"QString|QStringLiteral|QLatin1String|QStringView|fromStdString|fromLocal8Bit"
                r"|fromUtf8|toLocalFile")

RULES = (
    ("std::filesystem", re.compile(r"\bstd\s*::\s*filesystem\b|#\s*include\s*<filesystem>")),
    ("a file stream",
     re.compile(r"(?<![\w.>:])(?:std\s*::\s*)?(?:basic_)?(?:[io]?fstream|filebuf)\b"
                r"|#\s*include\s*<fstream>")),
    ("a call on a path",
     re.compile(r"(?<![\w.>:])(?:::\s*)?(?:" + "|".join(PATH_CALLS) + r")\s*\(")),
    ("a call on a path", re.compile(r"\bstd\s*::\s*(?:fopen|freopen|tmpfile|rename)\s*\(")),
    ("a whole-file read or write behind the port",
     re.compile(r"(?<![\w.>])(?:cave\s*::\s*)?(?:ReadWholeFile|ReadWholeFileInto|WriteWholeFile)"
                r"\s*\(")),
    ("a Qt class that opens files",
     re.compile(r"^(?!\s*#\s*include).*?\bQ(?:" + "|".join(QT_FILE_CLASSES) + r")\b"
                r"(?!\s*::\s*(?:encodeName|decodeName)\b)")),
)

# A picture made, read or written from its first argument (a reader on a buffer in memory
# reads no file), and what that argument holds.
PICTURE_FROM = (
    re.compile(r"\bQ(?:Image|Pixmap|Icon|Bitmap|ImageReader|ImageWriter|Movie)\b\s*"
               r"(?:[A-Za-z_]\w*\s*)?[({]\s*([^,)}]*)"),
    re.compile(r"(?:\.|->)\s*(?:load|save|setFileName)\s*\(\s*([^,)]*)"),
)


def is_path_argument(argument):
    """A literal that is not a resource, or a string made for a path that names no resource."""
    if '"S"' in argument:
        return True
    return re.search(QSTRING_FROM, argument) is not None and '":/"' not in argument


def blank(text):
    """The text with comments taken out and each string literal's text replaced by ":/" for a
    compiled-in resource and S for anything else; the lines stay where they were."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end) or " ")
            i = end
        elif (c == "R" and text.startswith('"', i + 1)
              and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_"))):
            open_paren = text.find("(", i + 2)
            if open_paren < 0:
                out.append(c)
                i += 1
                continue
            closing = ")" + text[i + 2:open_paren] + '"'
            end = text.find(closing, open_paren)
            end = n if end < 0 else end + len(closing)
            body = text[open_paren + 1:end - len(closing)]
            out.append('":/"' if body.startswith(":/") else '"S"')
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            body = text[i + 1:j]
            out.append(c + (":/" if body.startswith(":/") else "S") + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def findings(text):
    """(line number, what) for every way the text reaches the disk."""
    found = []
    for number, line in enumerate(blank(text).split("\n"), start=1):
        for what, rule in RULES:
            if rule.search(line):
                found.append((number, what))
        for rule in PICTURE_FROM:
            if any(is_path_argument(m.group(1)) for m in rule.finditer(line)):
                found.append((number, "a picture read or written from a path on the disk"))
    return found


# Lines the rules must count, and lines they must not: the checker's own table test.
MUST_COUNT = (
    'std::filesystem::exists("x");',
    "namespace fs = std::filesystem;",
    "#include <filesystem>",
    "std::ifstream in(path);",
    "std::ofstream(path) << text;",
    "#include <fstream>",
    "FILE* f = fopen(name, \"rb\");",
    "if (::stat(path.c_str(), &info) == 0) {}",
    "stat (path.c_str(), &info);",
    "::mkdir(path.c_str(), 0700);",
    "const bool ok = ::access(dir.c_str(), W_OK) == 0;",
    "int fd = open(path, O_RDONLY);",
    "::rename(a, b); ::unlink(a);",
    "std::rename(a.c_str(), b.c_str());",
    "Bytes b = ReadWholeFile(path);",
    "cave::WriteWholeFile(path, bytes);",
    "QFile file(name);",
    "QFileInfo(path).exists();",
    "QDir().mkpath(folder);",
    "QSettings settings;",
    'QPixmap decor(QString::fromStdString(base_dir_ + "ui/decor.png"));',
    'setWindowIcon(QIcon(QString::fromStdString(dir + "ui/icon.png")));',
    'QImage picture("gfx/1.bmp");',
    "image.load(QString::fromStdString(path));",
    'picture.save("out.png");',
    "QPixmap p{QStringLiteral(\"ui/decor.png\")};",
    "QImageReader reader(QString::fromStdString(path));",
    'reader.setFileName("gfx/0.bmp");',
)
MUST_NOT_COUNT = (
    "port.Rename(from, to);",
    "files_.MakeFolder(path, 0700);",
    "MakeDir(path);",
    "files->Remove(path);",
    "if (KindOf(path, true) == FileKind::kFolder) {}",
    "struct stat info {};",
    "// the port calls ::mkdir( and std::filesystem::exists( here",
    "/* fopen(name) */ int x = 0;",
    'const char* text = "mkdir( std::ifstream QFile";',
    'const char* raw = R"x(std::ifstream in("a"); mkdir()x";',
    "QFileDialog dialog(parent_, QString(), folder_);",
    "QFile::encodeName(url.toLocalFile()).toStdString();",
    "#include <QFile>",
    'setWindowIcon(QIcon(QStringLiteral(":/ui/icon.png")));',
    'controls_.Image31->setPixmap(QPixmap(QStringLiteral(":/ui/decor.png")));',
    "QImage surface(size, QImage::Format_RGB32);",
    "button->setIcon(QIcon(picture));",
    "QIcon(QPixmap::fromImage(image));",
    "const int n = counter.load();",
    'QImageReader reader(&buffer, "bmp");',
    "std::remove_if(a.begin(), a.end(), pred);",
    "const long big = 1'000'000; char c = 'x';",
    "OpenFile(name); Reopen(x); dialog.open(); list->open();",
)


def self_test():
    failures = []
    for line in MUST_COUNT:
        if not findings(line):
            failures.append(f"not counted, though it reaches the disk: {line}")
    for line in MUST_NOT_COUNT:
        if findings(line):
            failures.append(f"counted, though it does not reach the disk: {line}")
    return failures


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: disk_seam_check.py SOURCE_DIR", file=sys.stderr)
        return 2
    root = argv[1]
    failures = self_test()
    for exception in EXCEPTIONS:
        if not os.path.isfile(os.path.join(root, exception)):
            failures.append(f"{exception}: an exception to the seam that is no file of the tree")
    checked = 0
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                checked += 1
                if relative in EXCEPTIONS:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for number, what in findings(text):
                    failures.append(f"{relative}:{number}: {what}, not through the file port")
    if checked == 0:
        failures.append(f"no source files under {root}")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} ways to the disk outside the file port")
        return 1
    print(f"{checked} source files keep the one seam to the disk")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
