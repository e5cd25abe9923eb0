"""What a step expects: the failure that reports it, a check and a bounded wait.

Every wait polls with a bound; nothing relies on a fixed sleep.
"""
import time

WAIT_SECONDS = 30
POLL_SECONDS = 0.1


class Failed(Exception):
    """A step did not see what it expected; the message says what was expected and seen."""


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

