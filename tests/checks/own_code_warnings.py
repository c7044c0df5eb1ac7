#!/usr/bin/env python3
"""Fails when the compiler warned about a file of the project's own in the last compile of any
object in the build folder, listing each warning once. The framework's and the system's files
(and what the build generates) are left aside, and so are the build folders of other
configurations inside this one: only what the project can mend counts, so that a new warning
stands out. The words come from cmake/keep-compiler-warnings, which keeps them beside each
object; an object whose source is gone is passed over.

    own_code_warnings.py --source <source tree> --build <build folder>   check the build
    own_code_warnings.py --self-test                                     show what it finds
"""
import argparse
import os
import re
import sys

from source_check import scratch_tree

WARNING = re.compile(r"^(?P<path>[^:\s][^:]*):(?P<line>\d+):(?P<column>\d+): warning: (?P<text>.*)$")


def inside(path, folder):
    return os.path.commonpath([path, folder]) == folder


def warnings_in(source, build):
    source = os.path.realpath(source)
    build = os.path.realpath(build)
    found = set()
    for directory, subfolders, files in os.walk(build):
        # Another configuration's build folder inside this one (scripts/fuzz's fuzz, sanitize
        # and tsan builds, made with clang) is a build of its own.
        subfolders[:] = sorted(folder for folder in subfolders
                               if not os.path.exists(os.path.join(directory, folder, "CMakeCache.txt")))
        for name in sorted(files):
            if not name.endswith(".warnings"):
                continue
            with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as record:
                lines = record.read().splitlines()
            if len(lines) < 2:
                continue
            ran_in, compiled = lines[0], lines[1]
            if not os.path.exists(os.path.join(ran_in, compiled)):
                continue
            for said in lines[2:]:
                match = WARNING.match(said)
                if not match:
                    continue
                path = os.path.realpath(os.path.join(ran_in, match.group("path")))
                if not inside(path, source) or inside(path, build):
                    continue
                found.add((os.path.relpath(path, source), int(match.group("line")), int(match.group("column")),
                           match.group("text")))
    return ["%s:%d:%d: %s" % place for place in sorted(found)]


def self_test():
    with scratch_tree() as (root, write):
        source = os.path.join(root, "checkout")
        build = os.path.join(source, "build")
        write("checkout/ondara/Page.cpp", "int a;\n")
        write("checkout/ondara/Page.h", "int b;\n")
        write("checkout/Library/Gone.cpp", "")
        unit_objects = "checkout/build/CMakeFiles/ondara_code.dir/ondara"
        # Relative paths as the compiler cache writes them, from the folder the compile ran in;
        # a framework warning, one in a generated file and a note stay out.
        write(unit_objects + "/Page.cpp.o.warnings",
              build + "\n../ondara/Page.cpp\n"
              "In file included from ../ondara/Page.cpp:1:\n"
              "../ondara/Page.h:3:7: warning: declaration of 'name' shadows a member [-Wshadow]\n"
              "/usr/share/juce/modules/juce_core/juce_core.h:9:1: warning: framework [-Wshadow]\n"
              "juce_binarydata/BinaryData.cpp:2:2: warning: generated [-Wsign-conversion]\n"
              "../ondara/Page.h:3:7: note: shadowed declaration is here\n")
        # The same header seen from a second object is listed once.
        write(unit_objects + "/Other.cpp.o.warnings",
              build + "\n" + os.path.join(source, "ondara/Page.cpp") + "\n"
              + os.path.join(source, "ondara/Page.h") + ":3:7: warning: declaration of 'name' shadows a member "
              "[-Wshadow]\n")
        write("checkout/build/CMakeFiles/lib.dir/Library/Gone.cpp.o.warnings",
              build + "\n../Library/Gone.cpp\n../Library/Gone.cpp:1:1: warning: unused [-Wunused]\n")
        os.remove(os.path.join(source, "Library/Gone.cpp"))
        write("checkout/build/sanitize/CMakeCache.txt", "")
        write("checkout/build/sanitize/CMakeFiles/ondara_code.dir/ondara/Page.cpp.o.warnings",
              build + "/sanitize\n../../ondara/Page.cpp\n../../ondara/Page.cpp:1:5: warning: clang's own [-Wx]\n")
        found = warnings_in(source, build)
        expected = ["ondara/Page.h:3:7: declaration of 'name' shadows a member [-Wshadow]"]
        if found != expected:
            print("the check found %s, expected %s" % (found, expected))
            return 1
        for record in (unit_objects + "/Page.cpp.o.warnings", unit_objects + "/Other.cpp.o.warnings"):
            os.remove(os.path.join(root, record))
        if warnings_in(source, build):
            print("the check still finds %s once the objects compiled clean" % warnings_in(source, build))
            return 1
    print("the check finds warnings in the project's own files once, from any compile folder, and passes "
          "the framework's, generated files, objects whose source is gone and other build folders inside it")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source")
    parser.add_argument("--build")
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    found = warnings_in(arguments.source, arguments.build)
    if found:
        print("The compiler warned %d times about the project's own files (fix each; the build prints "
              "them with their context):" % len(found))
        print("\n".join(found))
        return 1
    print("the compiler warned about none of the project's own files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
