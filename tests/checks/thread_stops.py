#!/usr/bin/env python3
"""Fails when code stops a thread in a way that can kill it, listing the places: a
stopThread with a time-out (the framework kills the thread once it has passed), or a
juce::ThreadWithProgressWindow built directly (its window stops its worker with the time-out
it was given). Threads are stopped with brvn::stopThreadAndWait or stopThread (-1); windows
stand on brvn::ProgressWindowThread.

    thread_stops.py --root <source tree>     check the tree
    thread_stops.py --self-test              show that the check finds an added stop
"""
import os
import re

from source_check import code_lines, run, scratch_tree

FOLDERS = ("Library", "ondara", "plugin", "tests")
TIMED_STOP = re.compile(r"\bstopThread\s*\(\s*(?!-\s*1\s*\))[^)]")
BARE_WINDOW = re.compile(r"\bjuce::ThreadWithProgressWindow\s*\(|:\s*public\s+juce::ThreadWithProgressWindow\b")
ALLOWED = {os.path.join("Library", "JUCEModules", "brvn_web", "threads", "brvn_ProgressWindowThread.h")}


def places_in(root):
    places = []
    for relative, number, code in code_lines(root, FOLDERS, lambda relative: relative in ALLOWED):
        for pattern in (TIMED_STOP, BARE_WINDOW):
            match = pattern.search(code)
            if match:
                places.append("%s:%d: %s" % (relative, number, match.group(0).strip()))
    return places


def self_test():
    with scratch_tree() as (root, write):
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


if __name__ == "__main__":
    run(places_in, self_test,
        "Stops that can kill a thread; use brvn::stopThreadAndWait, stopThread (-1) or brvn::ProgressWindowThread:",
        "every thread stop waits for its thread to end")
