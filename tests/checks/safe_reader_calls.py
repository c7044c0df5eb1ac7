#!/usr/bin/env python3
"""Fails when code outside the safe readers calls JUCE's XML or JSON parsers (or JUCE's JSON
writer) directly, listing the places. Outside XML goes through brvn::safeXml, outside JSON
through brvn::json::parse, and JSON that leaves the program through brvn::json::toString.

Tests and test helpers may use JUCE's own parsers on text the program wrote itself.

    safe_reader_calls.py --root <source tree>     check the tree
    safe_reader_calls.py --self-test              show that the check finds an added call
"""
import os
import re

from source_check import code_lines, run, scratch_tree

FOLDERS = ("Library", "ondara", "plugin")
DIRECT_CALL = re.compile(
    r"\bjuce::(parseXML|parseXMLIfTagMatches|XmlDocument|JSON::parse|JSON::fromString|JSON::toString)\b")
# The safe readers and the writer themselves.
ALLOWED = {
    os.path.join("Library", "JUCEModules", "brvn_data_structures", "xml", "brvn_SafeXml.cpp"),
    os.path.join("Library", "JUCEModules", "brvn_data_structures", "helpers", "brvn_JsonHelpers.cpp"),
}


def is_test_file(relative):
    name = os.path.basename(relative)
    parts = relative.split(os.sep)
    return name.endswith("_test.cpp") or "Test" in name or "testing" in parts


def direct_calls(root):
    places = []
    for relative, number, code in code_lines(root, FOLDERS,
                                             lambda relative: relative in ALLOWED or is_test_file(relative)):
        match = DIRECT_CALL.search(code)
        if match:
            places.append("%s:%d: %s" % (relative, number, match.group(0)))
    return places


def self_test():
    with scratch_tree() as (root, write):
        write("ondara/shell/Clean.cpp", "// juce::parseXML is not called here\nauto x = brvn::safeXml::parse (b, w);\n")
        write("ondara/shell/Clean_test.cpp", "auto x = juce::parseXML (text);\n")
        write(ALLOWED.copy().pop(), "juce::JSON::parse (text, result);\n")
        if direct_calls(root):
            print("the check flags allowed uses: %s" % direct_calls(root))
            return 1
        write("plugin/web/Added.cpp", "int a;\nauto reply = juce::JSON::parse (text);\n")
        write("Library/JUCEModules/m/Reader.cpp", "juce::XmlDocument document (text);\n")
        found = direct_calls(root)
        expected = ["Library/JUCEModules/m/Reader.cpp:1: juce::XmlDocument",
                    "plugin/web/Added.cpp:2: juce::JSON::parse"]
        if found != expected:
            print("the check found %s, expected %s" % (found, expected))
            return 1
    print("the check finds added direct calls and passes allowed ones")
    return 0


if __name__ == "__main__":
    run(direct_calls, self_test,
        "Direct calls of JUCE's XML/JSON parsers or JSON writer; use brvn::safeXml, brvn::json::parse or "
        "brvn::json::toString:",
        "no direct calls outside the safe readers")
