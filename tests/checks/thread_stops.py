#!/usr/bin/env python3
"""Fails when code stops a thread in a way that can kill it, listing the places: a
stopThread with a time-out (the framework kills the thread once it has passed), or a
juce::ThreadWithProgressWindow built directly (its window stops its worker with the time-out
it was given). Threads are stopped with brvn::stopThreadAndWait or stopThread (-1); windows
stand on brvn::ProgressWindowThread.

    thread_stops.py --root <source tree>     check the tree
    thread_stops.py --self-test              show that the check finds an added stop
"""
import argparse
import os
import re
import sys
import tempfile

FOLDERS = ("Library", "ondara", "plugin", "tests")
TIMED_STOP = re.compile(r"\bstopThread\s*\(\s*(?!-\s*1\s*\))[^)]")
BARE_WINDOW = re.compile(r"\bjuce::ThreadWithProgressWindow\s*\(|:\s*public\s+juce::ThreadWithProgressWindow\b")
ALLOWED = {os.path.join("Library", "JUCEModules", "brvn_web", "threads", "brvn_ProgressWindowThread.h")}


def places_in(root):
    places = []
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h", ".mm")):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                if relative in ALLOWED:
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        code = line.split("//", 1)[0]
                        if code.lstrip().startswith(("*", "/*")):
                            continue
                        for pattern in (TIMED_STOP, BARE_WINDOW):
                            match = pattern.search(code)
                            if match:
                                places.append("%s:%d: %s" % (relative, number, match.group(0).strip()))
    return places


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(relative, text):
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)

        write("ondara/shell/Clean.cpp", "// stopThread (2000) is not called here\nt.stopThread (-1);\n"
                                        "brvn::stopThreadAndWait (t, 500);\n")
        write(ALLOWED.copy().pop(), "    : juce::ThreadWithProgressWindow (title, true, true, -1, {}, c)\n")
        if places_in(root):
            print("the check flags allowed stops: %s" % places_in(root))
            return 1
        write("plugin/web/Added.cpp", "int a;\nthread.stopThread (10000);\n")
        write("tests/Added_test.cpp", "class W : public juce::ThreadWithProgressWindow\n")
        found = places_in(root)
        expected = ["plugin/web/Added.cpp:2: stopThread (1",
                    "tests/Added_test.cpp:1: : public juce::ThreadWithProgressWindow"]
        if found != expected:
            print("the check found %s, expected %s" % (found, expected))
            return 1
    print("the check finds added timed stops and bare progress windows and passes allowed ones")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root")
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    places = places_in(arguments.root)
    if places:
        print("Stops that can kill a thread; use brvn::stopThreadAndWait, stopThread (-1) or "
              "brvn::ProgressWindowThread:")
        print("\n".join(places))
        return 1
    print("every thread stop waits for its thread to end")
    return 0


if __name__ == "__main__":
    sys.exit(main())
