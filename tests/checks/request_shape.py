#!/usr/bin/env python3
"""Fails when a request stands outside the one request shape, listing the places:

- a destructor that does nothing but stop its request (owners keep requests as
  brvn::OwnedRequest, which stops every request before any of its members go), on one line or
  several, also through a function of the request's own that only stops it;
- a thread of the programs' own that makes transfers without standing on
  brvn::RequestThreadBase (which owns the stop, the outcome and the completion);
- a request of a program that stands on anything but its program's one request class
  (HttpRequestThread in ondara/, ApiRequestThreadWithProgressWindow in plugin/), directly or
  through another request of that program;
- a request that hands its result over by hand (a post, an asynchronous update or a call of
  its own to the message thread) instead of through the base's one completion;
- a request that keeps a success, failure or status of its own beside the base's outcome and
  status (a member such as "bool failed", "int lastStatus", "bool fileWritten").

    request_shape.py --root <source tree>     check the tree
    request_shape.py --self-test              show that the check finds an added stray request
"""
import re

from source_check import code_lines, run, scratch_tree

FOLDERS = ("Library", "ondara", "plugin")
STOPS = ("stopRequest", "stopRequestForGood")
# A function whose whole body stops the request, such as "void D::stopDownload() { stopRequestForGood(); }".
STOPPER = re.compile(r"\b(?:\w+::)?(\w+)\s*\(\s*\)\s*(?:const\s*)?(?:override\s*)?\{\s*(?:this->)?(?:%s)\s*\(\s*\)\s*;\s*\}"
                     % "|".join(STOPS))
OWN_THREAD = re.compile(r":\s*(public|private|protected)\s+juce::Thread(WithProgressWindow)?\b(?!\s*::)")
TRANSFERS = re.compile(r"\b(ApiWrapper|WebTransfer::perform|ApiClientHelpers::performRequest)\b")
REQUEST_CLASS = re.compile(r"\bclass\s+\w+[^;{]*:\s*(public|private|protected)\s+(brvn::)?"
                           r"(RequestThreadBase|SignedInUserRequestThread|DesktopRequestThread|HttpRequestThread"
                           r"|HttpRequestThreadWithProgressWindow|ApiRequestThreadBase|ApiRequestThreadWithProgressWindow"
                           r"|ReportGenerationThread)\b")
HAND_POST = re.compile(r"\b(triggerAsyncUpdate|MessageManager::callAsync|getHandOff|notifyWhenFinished"
                       r"|shouldPostCompletion)\b|\bhandOff\.post\b")
PARALLEL_FIELD = re.compile(r"^\s*(?:std::atomic<\w+>|bool|int|(?:brvn::)?WebTransfer::Failure|(?:brvn::)?RequestOutcome)"
                            r"\s+(\w*(?:[Ff]ailed|[Ss]ucceeded|[Ss]erverError|[Ss]tatus|[Ff]ailure|[Ww]ritten|[Cc]opied)\w*)"
                            r"\s*(?:=|;|\{)")
ALLOWED = {"Library/JUCEModules/brvn_web/threads/brvn_RequestThreadBase.h"}
# The one request class of each program, and where it is defined.
ENTRY_POINTS = {"ondara": ("HttpRequestThread", "ondara/web/HttpRequestThread.h"),
                "plugin": ("ApiRequestThreadWithProgressWindow",
                           "Library/JUCEModules/brvn_corvina_api/requests/brvn_ApiRequestThreadBase.h")}
CLASS_BASE = re.compile(r"\b(?:class|struct)\s+(\w+(?:::\w+)?)\s*(?:final\s*)?:\s*(?:public|private|protected)\s+"
                        r"((?:\w+::)*\w+)")


def files_in(root):
    """{relative path: [(line number, code)]}, comments left out."""
    files = {}
    for relative, number, code in code_lines(root, FOLDERS, lambda relative: relative in ALLOWED):
        files.setdefault(relative, []).append((number, code))
    return files


def only_stops_through(stoppers):
    """A destructor whose whole body calls one of the stopping functions."""
    return re.compile(r"~\w+\s*\(\s*\)\s*(override\s*)?\{\s*(this->)?(%s)\s*\(\s*\)\s*;\s*\}"
                      % "|".join(sorted(re.escape(name) for name in stoppers)))


def places_in(root):
    places = []
    files = files_in(root)
    texts = {relative: "".join(code if code.endswith("\n") else code + "\n" for _, code in lines)
             for relative, lines in files.items()}
    request_names = set()
    stoppers = set(STOPS)
    for relative, lines in files.items():
        stoppers.update(name for name in STOPPER.findall(texts[relative]) if not name.startswith("~"))
        for match in REQUEST_CLASS.finditer("".join(code for _, code in lines)):
            request_names.add(re.match(r"class\s+(\w+)", match.group(0)).group(1))
    only_stops = only_stops_through(stoppers)
    for relative, lines in sorted(files.items()):
        text = texts[relative]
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

        for match in only_stops.finditer(text):
            places.append("%s:%d: %s (keep the request as brvn::OwnedRequest)"
                          % (relative, line_of(match.start()), " ".join(match.group(0).split())))
        if TRANSFERS.search(text):
            for match in OWN_THREAD.finditer(text):
                places.append("%s:%d: %s (a request stands on brvn::RequestThreadBase)"
                              % (relative, line_of(match.start()), " ".join(match.group(0).split())))
        for start, end in class_spans(text):
            for position, line in members_of(text, start, end):
                match = PARALLEL_FIELD.match(line)
                if match:
                    places.append("%s:%d: %s (a request's outcome and status are the base's)"
                                  % (relative, line_of(position), match.group(1)))
        for start, end in request_spans(text, request_names):
            for match in HAND_POST.finditer(text, start, end):
                places.append("%s:%d: %s (a request reports through its completion)"
                              % (relative, line_of(match.start()), match.group(0)))
    places += entry_point_places(files)
    return sorted(set(places), key=places.index)


def entry_point_places(files):
    """The requests of a program that do not stand on its one request class."""
    bases = {}
    for relative, lines in files.items():
        text = "".join(code if code.endswith("\n") else code + "\n" for _, code in lines)
        for match in CLASS_BASE.finditer(text):
            name = match.group(1).split("::")[-1]
            base = re.sub(r"^brvn::", "", match.group(2))
            bases[name] = (base, relative, line_number(lines, text, match.start()))
    places = []
    for name, (base, relative, line) in sorted(bases.items()):
        program = relative.split("/", 1)[0]
        if program not in ENTRY_POINTS:
            continue
        entry_point, home = ENTRY_POINTS[program]
        if (name, relative) == (entry_point, home) or not stands_on_a_request(name, bases):
            continue
        chain = [name]
        while chain[-1] in bases and chain[-1] != entry_point and len(chain) < 20:
            chain.append(bases[chain[-1]][0])
        if entry_point not in chain[1:] or any(bases.get(step, (None, ""))[1].split("/", 1)[0] != program
                                               for step in chain[1:chain.index(entry_point)]):
            places.append("%s:%d: %s : %s (a request of %s/ stands on %s)"
                          % (relative, line, name, base, program, entry_point))
    return places


def stands_on_a_request(name, bases):
    """Whether the class derives, through the classes seen, from the request base."""
    seen = set()
    while name in bases and name not in seen:
        seen.add(name)
        name = bases[name][0]
        if name.startswith("RequestThreadBase") or name in ("HttpRequestThread", "ApiRequestThreadWithProgressWindow"):
            return True
    return False


def line_number(lines, text, position):
    """The source line of a position in the joined code lines."""
    index = text.count("\n", 0, position)
    return lines[min(index, len(lines) - 1)][0]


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


def class_spans(text):
    """The bodies of the request classes in the text."""
    spans = []
    for match in REQUEST_CLASS.finditer(text):
        opening = text.find("{", match.end())
        if opening >= 0:
            spans.append((opening, body_end(text, opening)))
    return spans


def members_of(text, opening, end):
    """(position, line) of the lines at the class body's own level, not inside a member's."""
    depth = 0
    line_start = opening + 1
    for position in range(opening, end):
        character = text[position]
        if character == "\n":
            line_start = position + 1
        elif character == "{":
            if depth == 1:
                yield line_start, text[line_start:position + 1]
            depth += 1
        elif character == "}":
            depth -= 1
        elif character == ";" and depth == 1:
            yield line_start, text[line_start:position + 1]


def request_spans(text, names):
    """The bodies of the request classes in the text and of their member functions."""
    spans = []
    for match in REQUEST_CLASS.finditer(text):
        opening = text.find("{", match.end())
        if opening >= 0:
            spans.append((match.start(), body_end(text, opening)))
    for name in names:
        # A definition: the line starts with its return type, if any, and the name.
        for match in re.finditer(r"(?m)^(?:[\w:<>&*, ]+ )?%s::~?\w+\s*\([^;{]*\{" % re.escape(name), text):
            spans.append((match.start(), body_end(text, match.end() - 1)))
    return spans


def self_test():
    with scratch_tree() as (root, write):
        write("ondara/web/Clean.cpp", "class A : public HttpRequestThread {};\n"
                                      "class U : public juce::Thread {}; // unpacks, no transfer\n"
                                      "Owner::~Owner() { entries.stopRequest(); }\n")
        write("ondara/web/Request.cpp", "brvn::OwnedRequest<A> a { this };\nApiWrapper api;\n")
        write("ondara/web/HttpRequestThread.h", "class HttpRequestThread : public brvn::RequestThreadBase<T> {};\n")
        write("ondara/web/Kinds.h", "class Kind : public HttpRequestThread {};\nclass Leaf final : public Kind {};\n")
        write("plugin/web/Send.h", "class Send : public ApiRequestThreadWithProgressWindow {};\n")
        write("ondara/web/Page.cpp", "class Q : public HttpRequestThread\n{\n    int perform() override;\n};\n"
                                     "void Page::f() { triggerAsyncUpdate(); } // beside a request, not in it\n"
                                     "void Page::g()\n{\n    if (Q::isFine (x))\n    {\n"
                                     "        juce::MessageManager::callAsync (h);\n    }\n}\n")
        if places_in(root):
            print("the check flags requests of the one shape: %s" % places_in(root))
            return 1
        write("plugin/web/Added.cpp", "int a;\nAdded::~Added() { stopRequest(); }\n")
        write("ondara/web/Long.cpp", "Long::~Long()\n{\n    // the members outlive the run\n    stopRequest();\n}\n")
        write("ondara/web/Wrapped.cpp", "void W::stopFetch() { stopRequestForGood(); }\nW::~W() { stopFetch(); }\n")
        write("ondara/web/Stray.cpp", "class S : public juce::Thread\n{\n    ApiWrapper api;\n};\n")
        write("ondara/web/Posting.h", "class P : public HttpRequestThread\n{\n"
                                      "    void f() { owner->triggerAsyncUpdate(); }\n};\n")
        write("ondara/web/Posting.cpp", "int P::performRequest()\n{\n    getHandOff().post (done);\n}\n")
        write("ondara/web/Flags.h", "class F : public HttpRequestThread\n{\npublic:\n    bool failed = false;\n"
                                    "    int perform() override\n    {\n        int status = 0;\n        return status;\n    }\n"
                                    "    struct Result\n    {\n        bool succeeded = false;\n    };\n"
                                    "    std::atomic<bool> fileWritten { false };\n\nprivate:\n    int lastStatus = 0;\n};\n")
        write("ondara/web/Beside.h", "class Beside : public brvn::RequestThreadBase<juce::Thread> {};\n"
                                     "class Under : public Beside {};\n")
        write("plugin/web/Borrowed.h", "class Borrowed : public HttpRequestThread {};\n")
        found = places_in(root)
        expected = ["ondara/web/Flags.h:4: failed (a request's outcome and status are the base's)",
                    "ondara/web/Flags.h:14: fileWritten (a request's outcome and status are the base's)",
                    "ondara/web/Flags.h:17: lastStatus (a request's outcome and status are the base's)",
                    "ondara/web/Long.cpp:1: ~Long() { stopRequest(); } (keep the request as brvn::OwnedRequest)",
                    "ondara/web/Posting.cpp:3: getHandOff (a request reports through its completion)",
                    "ondara/web/Posting.h:3: triggerAsyncUpdate (a request reports through its completion)",
                    "ondara/web/Stray.cpp:1: : public juce::Thread (a request stands on brvn::RequestThreadBase)",
                    "ondara/web/Wrapped.cpp:2: ~W() { stopFetch(); } (keep the request as brvn::OwnedRequest)",
                    "plugin/web/Added.cpp:2: ~Added() { stopRequest(); } (keep the request as brvn::OwnedRequest)",
                    "ondara/web/Beside.h:1: Beside : RequestThreadBase (a request of ondara/ stands on HttpRequestThread)",
                    "plugin/web/Borrowed.h:1: Borrowed : HttpRequestThread"
                    " (a request of plugin/ stands on ApiRequestThreadWithProgressWindow)",
                    "ondara/web/Beside.h:2: Under : Beside (a request of ondara/ stands on HttpRequestThread)"]
        if found != expected:
            print("the check found %s, expected %s" % (found, expected))
            return 1
    print("the check finds destructors that only stop a request, requests beside the base or their program's one"
          " request class, results handed over by hand and outcome fields beside the base's, and passes the rest")
    return 0


if __name__ == "__main__":
    run(places_in, self_test,
        "Requests outside the one request shape:",
        "every request stands on its program's one request class, is kept as brvn::OwnedRequest and reports"
        " through its completion")
