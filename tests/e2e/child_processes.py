"""The processes this test starts: each dies with the script, and is ended on the way out."""
import ctypes
import signal
import subprocess


def die_with_parent():
    """Runs in each child before exec: the kernel kills it when this script dies."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def end_process(proc):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()

