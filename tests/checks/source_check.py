"""What the source checks share: the code lines of a tree (comments left out), a scratch tree
for their self-tests, and the command line that runs a check or its self-test."""
import argparse
import contextlib
import os
import sys
import tempfile

SOURCE_ENDINGS = (".cpp", ".h", ".mm")


def code_lines(root, folders, skip=lambda relative: False):
    """Yields (relative path, line number, code) for every source line below the folders, the
    text after "//" and lines inside block comments left out; files in sorted order."""
    for folder in folders:
        for directory, subfolders, files in os.walk(os.path.join(root, folder)):
            subfolders.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                relative = os.path.relpath(os.path.join(directory, name), root)
                if skip(relative):
                    continue
                with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        code = line.split("//", 1)[0]
                        if code.lstrip().startswith(("*", "/*")):
                            continue
                        yield relative, number, code


@contextlib.contextmanager
def scratch_tree():
    """A temporary tree and a function that writes a file into it."""
    with tempfile.TemporaryDirectory() as root:
        def write(relative, text):
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)

        yield root, write


def main(places_in, self_test, failure_heading, success):
    """--root TREE checks the tree, --self-test shows that the check finds what it should."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--root")
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    places = places_in(arguments.root)
    if places:
        print(failure_heading)
        print("\n".join(places))
        return 1
    print(success)
    return 0


def run(*arguments):
    sys.exit(main(*arguments))
