#!/usr/bin/env python3
"""Fails when a request stands outside the one request shape, listing the places:

- a destructor that does nothing but stop its request (owners keep requests as
  brvn::OwnedRequest, which stops every request before any of its members go), on one line or
  several;
- a thread of the programs' own that makes transfers without standing on
  brvn::RequestThreadBase (which owns the stop, the outcome and the completion);
- a request that hands its result over by hand (a post, an asynchronous update or a call of
  its own to the message thread) instead of through the base's one completion.

    request_shape.py --root <source tree>     check the tree
    request_shape.py --self-test              show that the check finds an added stray request
"""
import re

from source_check import code_lines, run, scratch_tree

FOLDERS = ("Library", "ondara", "plugin")
ONLY_STOPS = re.compile(r"~\w+\s*\(\s*\)\s*(override\s*)?\{\s*(this->)?stopRequest\s*\(\s*\)\s*;\s*\}")
OWN_THREAD = re.compile(r":\s*(public|private|protected)\s+juce::Thread(WithProgressWindow)?\b(?!\s*::)")
TRANSFERS = re.compile(r"\b(ApiWrapper|WebTransfer::perform|ApiClientHelpers::performRequest)\b")
REQUEST_CLASS = re.compile(r"\bclass\s+\w+[^;{]*:\s*(public|private|protected)\s+(brvn::)?"
                           r"(RequestThreadBase|SignedInUserRequestThread|DesktopRequestThread|HttpRequestThread"
                           r"|HttpRequestThreadWithProgressWindow|ApiRequestThreadBase|ApiRequestThreadWithProgressWindow"
                           r"|ReportGenerationThread)\b")
HAND_POST = re.compile(r"\b(triggerAsyncUpdate|MessageManager::callAsync|getHandOff|notifyWhenFinished"
                       r"|shouldPostCompletion)\b|\bhandOff\.post\b")
ALLOWED = {"Library/JUCEModules/brvn_web/threads/brvn_RequestThreadBase.h"}


def files_in(root):
    """{relative path: [(line number, code)]}, comments left out."""
    files = {}
    for relative, number, code in code_lines(root, FOLDERS, lambda relative: relative in ALLOWED):
        files.setdefault(relative, []).append((number, code))
    return files


def places_in(root):
    places = []
    files = files_in(root)
    request_names = set()
    for relative, lines in files.items():
        for match in REQUEST_CLASS.finditer("".join(code for _, code in lines)):
            request_names.add(re.match(r"class\s+(\w+)", match.group(0)).group(1))
    for relative, lines in sorted(files.items()):
        text = "".join(code if code.endswith("\n") else code + "\n" for _, code in lines)
        starts = []
        offset = 0
        for number, code in lines:
            starts.append((offset, number))
            offset += len(code if code.endswith("\n") else code + "\n")

        def line_of(position):
            found = starts[0][1]
            for start, number in starts:
                if start > position:
                    break
                found = number
            return found

        for match in ONLY_STOPS.finditer(text):
            places.append("%s:%d: %s (keep the request as brvn::OwnedRequest)"
                          % (relative, line_of(match.start()), " ".join(match.group(0).split())))
        if TRANSFERS.search(text):
            for match in OWN_THREAD.finditer(text):
                places.append("%s:%d: %s (a request stands on brvn::RequestThreadBase)"
                              % (relative, line_of(match.start()), " ".join(match.group(0).split())))
        for start, end in request_spans(text, request_names):
            for match in HAND_POST.finditer(text, start, end):
                places.append("%s:%d: %s (a request reports through its completion)"
                              % (relative, line_of(match.start()), match.group(0)))
    return sorted(set(places), key=places.index)


def body_end(text, opening):
    """The position after the brace that closes the one at opening."""
    depth = 0
    for position in range(opening, len(text)):
        if text[position] == "{":
            depth += 1
        elif text[position] == "}":
            depth -= 1
            if depth == 0:
                return position + 1
    return len(text)


def request_spans(text, names):
    """The bodies of the request classes in the text and of their member functions."""
    spans = []
    for match in REQUEST_CLASS.finditer(text):
        opening = text.find("{", match.end())
        if opening >= 0:
            spans.append((match.start(), body_end(text, opening)))
    for name in names:
        for match in re.finditer(r"\b%s::~?\w+\s*\([^;{]*\{" % re.escape(name), text):
            spans.append((match.start(), body_end(text, match.end() - 1)))
    return spans


def self_test():
    with scratch_tree() as (root, write):
        write("ondara/web/Clean.cpp", "class A : public HttpRequestThread {};\n"
                                      "class U : public juce::Thread {}; // unpacks, no transfer\n"
                                      "Owner::~Owner() { entries.stopRequest(); }\n")
        write("ondara/web/Request.cpp", "brvn::OwnedRequest<A> a { this };\nApiWrapper api;\n")
        write("ondara/web/Page.cpp", "class Q : public HttpRequestThread\n{\n    int perform() override;\n};\n"
                                     "void Page::f() { triggerAsyncUpdate(); } // beside a request, not in it\n")
        if places_in(root):
            print("the check flags requests of the one shape: %s" % places_in(root))
            return 1
        write("plugin/web/Added.cpp", "int a;\nAdded::~Added() { stopRequest(); }\n")
        write("ondara/web/Long.cpp", "Long::~Long()\n{\n    // the members outlive the run\n    stopRequest();\n}\n")
        write("ondara/web/Stray.cpp", "class S : public juce::Thread\n{\n    ApiWrapper api;\n};\n")
        write("ondara/web/Posting.h", "class P : public brvn::RequestThreadBase<juce::Thread>\n{\n"
                                      "    void f() { owner->triggerAsyncUpdate(); }\n};\n")
        write("ondara/web/Posting.cpp", "int P::performRequest()\n{\n    getHandOff().post (done);\n}\n")
        found = places_in(root)
        expected = ["ondara/web/Long.cpp:1: ~Long() { stopRequest(); } (keep the request as brvn::OwnedRequest)",
                    "ondara/web/Posting.cpp:3: getHandOff (a request reports through its completion)",
                    "ondara/web/Posting.h:3: triggerAsyncUpdate (a request reports through its completion)",
                    "ondara/web/Stray.cpp:1: : public juce::Thread (a request stands on brvn::RequestThreadBase)",
                    "plugin/web/Added.cpp:2: ~Added() { stopRequest(); } (keep the request as brvn::OwnedRequest)"]
        if found != expected:
            print("the check found %s, expected %s" % (found, expected))
            return 1
    print("the check finds destructors that only stop a request, requests beside the base and results handed over"
          " by hand, and passes the rest")
    return 0


if __name__ == "__main__":
    run(places_in, self_test,
        "Requests outside the one request shape:",
        "every request stands on the request base, is kept as brvn::OwnedRequest and reports through its completion")
