#!/usr/bin/env python3
"""Feeds every file of the malformed-input corpus to the RIN decoder, each in a child process
with a time and a memory limit, and checks for each file: no crash, no hang, "not decoded"
where it must be refused (or a sane document where it is valid), nothing written anywhere, and
no content of any other file in the result.

    malformed_corpus_test.py --probe rin_reliability_probe --generator make_malformed_corpus.py --seeds tests/fuzz/corpus
"""
import argparse
import json
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

TIME_LIMIT_S = 30
MEMORY_LIMIT = 3 * 1024 ** 3


def snapshot(*folders):
    """Every entry under the folders with its type, size and modification time."""
    entries = {}
    for folder in folders:
        for path, dirs, files in os.walk(folder):
            for name in dirs + files:
                full = os.path.join(path, name)
                info = os.lstat(full)
                entries[full] = (info.st_mode, info.st_size, info.st_mtime_ns)
    return entries


def limit_child():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    resource.setrlimit(resource.RLIMIT_CPU, (TIME_LIMIT_S, TIME_LIMIT_S + 5))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--seeds", required=True)
    args = parser.parse_args()
    args.probe = os.path.abspath(args.probe)

    work = tempfile.mkdtemp(prefix="rin-corpus-")
    try:
        corpus = os.path.join(work, "corpus")
        subprocess.run([sys.executable, args.generator, "--seeds", args.seeds, "--out", corpus], check=True)
        manifest = json.load(open(os.path.join(corpus, "manifest.json")))
        secret = manifest["secret"]
        markers = {entry["marker"] for entry in manifest["files"] if entry["marker"]}

        home = os.path.join(work, "home")
        cwd = os.path.join(work, "cwd")
        os.makedirs(home)
        os.makedirs(cwd)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"), TMPDIR=cwd)

        failures = []
        changed_on_first_save = []
        counts = {"decoded": 0, "refused": 0}
        slowest = (0.0, "")
        for entry in manifest["files"]:
            name = entry["name"]
            before = snapshot(corpus, home, cwd)
            start = time.monotonic()
            try:
                child = subprocess.run([args.probe, "decode", os.path.join(corpus, name)], cwd=cwd, env=env,
                                       stdin=subprocess.DEVNULL, capture_output=True, timeout=TIME_LIMIT_S,
                                       preexec_fn=limit_child)
            except subprocess.TimeoutExpired:
                failures.append("%s: no answer within %d s (hang)" % (name, TIME_LIMIT_S))
                continue
            elapsed = time.monotonic() - start
            slowest = max(slowest, (elapsed, name))
            problems = []

            if child.returncode != 0:
                problems.append("exit status %d (negative: killed by that signal)\n%s" % (child.returncode, child.stderr.decode(errors="replace")[-2000:]))
            else:
                report = json.loads(child.stdout)
                decoded = report["decoded"]
                counts["decoded" if decoded else "refused"] += 1
                document = report["document"]
                if entry["expect"] == "refused" and decoded:
                    problems.append("decoded, but it must be refused")
                if entry["expect"] == "decoded" and not decoded:
                    problems.append("not decoded, but it is a valid file")
                if decoded and report["stable"] is False:
                    problems.append("decoded to a document that does not read back the same")
                if decoded and report.get("firstSaveKept") is False:
                    changed_on_first_save.append(name)
                if not decoded and report["participants"] != 0:
                    problems.append("refused, but the result has participants")
                if secret in document:
                    problems.append("the result holds the content of a file outside the corpus")
                foreign = set(re.findall(r"MARK\d{4}", document)) & markers - {entry["marker"]}
                if foreign:
                    problems.append("the result holds markers of other files: %s" % sorted(foreign))

            if snapshot(corpus, home, cwd) != before:
                problems.append("something was written (the corpus, home or working folder changed)")
                shutil.rmtree(cwd)
                os.makedirs(cwd)

            failures += ["%s (%s): %s" % (name, entry["expect"], p) for p in problems]

        total = len(manifest["files"])
        for failure in failures:
            print("FAILED " + failure)
        if changed_on_first_save:
            print("note: the first save changed (then kept) the documents of: " + ", ".join(changed_on_first_save))
        print("malformed corpus: %d files, %d refused, %d decoded, slowest %.2f s (%s); limits %d s, %d MiB"
              % (total, counts["refused"], counts["decoded"], slowest[0], slowest[1], TIME_LIMIT_S, MEMORY_LIMIT // 1024 ** 2))
        print("%d passed, %d failed" % (total - len({f.split(" ")[0] for f in failures}), len({f.split(" ")[0] for f in failures})))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
