#!/usr/bin/env python3
"""Watches the system calls of a save: the complete new file must be flushed to the disk (fsync
or fdatasync of its descriptor) before it takes the target's name, and the folder after the
rename, so that after a power cut the target holds the old file or the whole new one. The save
is made over an existing file, through a link to it, and of a new file.

    flushed_save_test.py --probe rin_reliability_probe
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

CALLS = "openat,open,fsync,fdatasync,linkat,rename,renameat,renameat2,close"


def traced_save(probe, work, target):
    log = os.path.join(work, "calls.txt")
    subprocess.run(["strace", "-f", "-qq", "-e", "trace=" + CALLS, "-o", log, probe, "save", target, "3"],
                   check=True, capture_output=True, timeout=120)
    with open(log) as f:
        return [re.sub(r"^\d+\s+", "", line.strip()) for line in f]


def check(calls, written, folder):
    """The index of the flush of the written file, the rename onto it and the folder's flush."""
    descriptors = {}  # open descriptor -> what it is
    flushed = set()
    order = []

    for line in calls:
        opened = re.match(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]*)", ([^,)]*)(?:, [^)]*)?\)\s*=\s*(\d+)', line)
        if opened:
            path, flags, fd = opened.groups()
            if "O_TMPFILE" in flags and os.path.realpath(path) == folder:
                descriptors[fd] = "new file"
            elif "O_DIRECTORY" in flags and os.path.realpath(path) == folder:
                descriptors[fd] = "folder"
            elif "O_CREAT" in flags and os.path.dirname(path) == folder:
                descriptors[fd] = "new file"
            continue

        closed = re.match(r"close\((\d+)\)", line)
        if closed:
            descriptors.pop(closed.group(1), None)
            continue

        synced = re.match(r"f(?:data)?sync\((\d+)\)\s*=\s*0", line)
        if synced and synced.group(1) in descriptors:
            order.append("flush " + descriptors[synced.group(1)])
            continue

        renamed = re.match(r'rename(?:at2?)?\((?:AT_FDCWD, )?"[^"]*", (?:AT_FDCWD, )?"([^"]*)"', line)
        if renamed and renamed.group(1) == written:
            order.append("rename")

    return order


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    args = parser.parse_args()

    if shutil.which("strace") is None:
        print("Skipped: strace is not installed")
        return 0

    work = tempfile.mkdtemp(prefix="rin-flush-")
    try:
        probe = os.path.abspath(args.probe)
        folder = os.path.realpath(os.path.join(work, "songs"))
        os.makedirs(folder)
        target = os.path.join(folder, "song.rin")
        link = os.path.join(work, "link.rin")
        os.symlink("songs/song.rin", link)

        try:
            traced_save(probe, work, os.path.join(work, "probe.rin"))
        except subprocess.CalledProcessError as error:
            if b"ptrace" in error.stderr or b"Operation not permitted" in error.stderr:
                print("Skipped: this user may not trace a process")
                return 0
            raise

        failures = []
        for name, path in (("a new file", target), ("over the old file", target), ("through a link", link)):
            order = check(traced_save(probe, work, path), target, folder)
            if order != ["flush new file", "rename", "flush folder"]:
                failures.append(f"{name}: {order}")
            if not os.path.islink(link):
                failures.append(f"{name}: the link was replaced")

        if failures:
            print("A save was not flushed before and after its rename:\n  " + "\n  ".join(failures))
            return 1

        print("Each save flushed the new file before the rename and the folder after it")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
