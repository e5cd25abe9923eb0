"""Reading what the editor wrote: cave files and sets, through cavetool."""
import json
import os
import subprocess

from expectations import WAIT_SECONDS, check, wait_until

IRON_WALL, SPACE = 2, 0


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
