#!/usr/bin/env python3
"""Kills a save at a random moment, many times: a child process writes a large document over an
existing RIN file with the RIN writer and is killed (SIGKILL) somewhere inside the write.
Afterwards the target must be either the old file, byte for byte, or the complete new one, each
decoding as it should. Nothing else may be left in the folder, except the complete new file
under its hidden name when the kill fell between naming it and renaming it over the target (no
program can close that gap); the next save must then remove it.

    kill_during_save_test.py --probe rin_reliability_probe [--rounds 100] [--participants 1500]
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def decode(probe, path):
    child = subprocess.run([probe, "decode", path], capture_output=True, timeout=60, check=True)
    return json.loads(child.stdout)


def save(probe, path, participants):
    """One complete save; gives the milliseconds the write itself took."""
    child = subprocess.run([probe, "save", path, str(participants)], capture_output=True, text=True, timeout=120, check=True)
    return float(child.stdout.split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--participants", type=int, default=1500)
    args = parser.parse_args()
    args.probe = os.path.abspath(args.probe)

    work = tempfile.mkdtemp(prefix="rin-kill-")
    try:
        folder = os.path.join(work, "songs")
        reference = os.path.join(work, "reference")
        os.makedirs(folder)
        os.makedirs(reference)
        target = os.path.join(folder, "song.rin")

        # The old file: a small document. The new one's size comes from complete saves of the
        # same name elsewhere (its text differs only in the creation time, of fixed width).
        save(args.probe, target, 3)
        old = open(target, "rb").read()
        old_report = decode(args.probe, target)
        durations = [save(args.probe, os.path.join(reference, "song.rin"), args.participants) for _ in range(3)]
        new_size = os.path.getsize(os.path.join(reference, "song.rin"))
        new_report = decode(args.probe, os.path.join(reference, "song.rin"))
        assert old_report["decoded"] and new_report["decoded"] and new_report["participants"] > old_report["participants"]
        write_ms = max(durations)

        generator = random.Random(18)
        outcomes = {"old": 0, "new": 0, "left over": 0}
        failures = []
        for round_number in range(args.rounds):
            # Kill somewhere between the start of the write and a little after its usual end; every
            # other round near the end, where the text goes to the disk and replaces the file.
            if round_number % 2 == 0:
                delay = generator.uniform(0.0, write_ms * 1.1) / 1000.0
            else:
                delay = generator.uniform(write_ms * 0.8, write_ms * 1.05) / 1000.0
            child = subprocess.Popen([args.probe, "save", target, str(args.participants)],
                                     stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
            assert child.stdout.readline().strip() == "ready"
            time.sleep(delay)
            child.send_signal(signal.SIGKILL)
            child.wait()
            child.stdout.close()

            left = sorted(os.listdir(folder))
            data = open(target, "rb").read() if os.path.exists(target) else None
            problem = None
            hidden = [name for name in left if name != "song.rin"]
            if len(hidden) == 1 and hidden[0].startswith(".song_saving") and "song.rin" in left \
                    and os.path.getsize(os.path.join(folder, hidden[0])) == new_size:
                # Killed between the two steps: the target is still the old file, and the next
                # complete save must clear the hidden one.
                outcomes["left over"] += 1
                if data != old:
                    problem = "a hidden file is left beside a target that is not the old file"
                save(args.probe, target, 3)
                cleared = sorted(os.listdir(folder))
                if cleared != ["song.rin"] and not problem:
                    problem = "the next save left %s" % cleared
                data = None
            elif left != ["song.rin"]:
                problem = "the folder holds %s" % left
            elif data == old:
                outcomes["old"] += 1
            elif len(data) == new_size and data.rstrip().endswith(b"</rin:RecordingInformationNotification>"):
                report = decode(args.probe, target)
                if report["decoded"] and report["participants"] == new_report["participants"]:
                    outcomes["new"] += 1
                else:
                    problem = "the new file does not decode as it should"
            else:
                problem = "the target is neither the old file nor the complete new one (%s bytes)" % (len(data) if data is not None else "missing")

            if problem:
                failures.append("round %d (killed after %.1f ms): %s" % (round_number + 1, delay * 1000, problem))
                shutil.copy(os.path.join(reference, "song.rin"), os.path.join(work, "failed-%d.rin" % round_number))

            # Every round starts from the old file again.
            if data != old or os.listdir(folder) != ["song.rin"]:
                for name in os.listdir(folder):
                    os.remove(os.path.join(folder, name))
                with open(target + ".tmp", "wb") as f:
                    f.write(old)
                os.rename(target + ".tmp", target)

        for failure in failures:
            print("FAILED " + failure)
        print("kill during save: %d rounds, %d intact (%d old, %d new, %d with the hidden file left and cleared by the next save), "
              "a write takes %.0f ms (%d participants, %d bytes)"
              % (args.rounds, outcomes["old"] + outcomes["new"] + outcomes["left over"], outcomes["old"], outcomes["new"],
                 outcomes["left over"], write_ms, args.participants, new_size))
        print("%d passed, %d failed" % (args.rounds - len(failures), len(failures)))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
