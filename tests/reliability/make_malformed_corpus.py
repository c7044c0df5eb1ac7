#!/usr/bin/env python3
"""Writes the malformed-input corpus of the RIN decoder: the same files on every run.

    make_malformed_corpus.py --seeds tests/fuzz/corpus --out DIR

DIR receives the files, manifest.json (one entry per file: its name, what decoding it must
give - "refused", "decoded" or "either" - and the marker written into it, if any) and, in
DIR/outside/, files the corpus refers to by DTDs and entities, whose content must never show up
in a decoded document. The bases are the fuzz seeds made from the test fixtures.
"""
import argparse
import json
import os
import random
import stat
import codecs

ROOT_END = b"</rin:RecordingInformationNotification>"


def replace_texts(data, replacements):
    """The data with the text of the first element of each tag replaced."""
    for tag, value in replacements:
        start = data.find(b"<" + tag + b">")
        if start >= 0:
            close = data.index(b"</" + tag + b">", start)
            data = data[:start + len(tag) + 2] + value + data[close:]
    return data


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seeds", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    base11 = open(os.path.join(args.seeds, "rin11", "full.rin"), "rb").read()
    base10 = open(os.path.join(args.seeds, "rin10", "older.rin"), "rb").read()
    assert b"First Light" in base11 and b"Old Song" in base10

    out = args.out
    os.makedirs(os.path.join(out, "outside"), exist_ok=True)
    secret = "SECRET-FROM-OUTSIDE-4711"
    secret_file = os.path.join(out, "outside", "secret.txt")
    open(secret_file, "w").write(secret + "\n")
    open(os.path.join(out, "outside", "secret.dtd"), "w").write(
        '<!ENTITY leak SYSTEM "file://%s">\n<!ENTITY other "%s">\n' % (secret_file, secret))

    manifest = []
    counter = [0]

    def add(name, data, expect, marker=None, kind="file"):
        path = os.path.join(out, name)
        if kind == "file":
            with open(path, "wb") as f:
                f.write(data)
        manifest.append({"name": name, "expect": expect, "marker": marker, "kind": kind})

    def marked(base, title):
        """The base with a marker of its own in the recording's title."""
        counter[0] += 1
        marker = "MARK%04d" % counter[0]
        return base.replace(title, title + b" " + marker.encode(), 1), marker

    # Valid files: the bases themselves.
    data, m = marked(base11, b"First Light"); add("valid-1.1.rin", data, "decoded", m)
    data, m = marked(base10, b"Old Song"); add("valid-1.0.rin", data, "decoded", m)

    # Truncations at many points, the last ones inside the closing tag.
    data11, m11 = marked(base11, b"First Light")
    end = data11.rindex(ROOT_END)
    points = sorted(set([1, 2, 10, 38, 39, 40, 100, 500] + list(range(600, end, max(1, end // 60)))
                        + [end, end + 5, end + len(ROOT_END) - 1]))
    for point in points:
        add("truncated-%06d.rin" % point, data11[:point], "refused", m11)
    add("truncated-after-root.rin", data11[:end + len(ROOT_END)], "decoded", m11)

    # Version markers: missing, unknown, single-quoted, beyond the first eight lines.
    for name, old, new in [("version-missing", b' SchemaVersionId="rin/11"', b""),
                           ("version-unknown", b'SchemaVersionId="rin/11"', b'SchemaVersionId="rin/12"'),
                           ("version-empty", b'SchemaVersionId="rin/11"', b'SchemaVersionId=""'),
                           ]:
        data, m = marked(base11, b"First Light")
        add(name + ".rin", data.replace(old, new, 1), "refused", m)
    # The document element states the version wherever its attributes stand.
    for name, old, new in [("version-single-quotes", b'SchemaVersionId="rin/11"', b"SchemaVersionId='rin/11'"),
                           ("version-late", b"<rin:RecordingInformationNotification",
                            b"<!--\n\n\n\n\n\n\n\n\n-->\n<rin:RecordingInformationNotification")]:
        data, m = marked(base11, b"First Light")
        add(name + ".rin", data.replace(old, new, 1), "decoded", m)
    # A 1.1 document that says 1.0 is read by the 1.0 reader: a sane, mostly empty document.
    data, m = marked(base11, b"First Light")
    add("version-1.0-on-1.1.rin", data.replace(b'SchemaVersionId="rin/11"', b'SchemaVersionId="rin/10"', 1), "either", m)

    # Roots that are not RIN.
    for name, text in [("root-html", b'<html SchemaVersionId="rin/11"><body>MARKX</body></html>'),
                       ("root-other", b'<rin:Other xmlns:rin="x" SchemaVersionId="rin/11"/>'),
                       ("root-none", b'<?xml version="1.0"?>\n<!-- SchemaVersionId="rin/11" -->\n')]:
        add(name + ".rin", text, "refused")

    # Document type declarations: internal entities, external entities, external DTDs.
    decl = b'<?xml version="1.0" encoding="UTF-8"?>'
    doctypes = {
        "doctype-internal-entity": b'<!DOCTYPE r [<!ENTITY t "' + secret.encode() + b'">]>',
        "doctype-billion-laughs": b'<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">'
                                  b'<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>',
        "doctype-external-entity": b'<!DOCTYPE r [<!ENTITY leak SYSTEM "file://' + secret_file.encode() + b'">]>',
        "doctype-external-dtd": b'<!DOCTYPE r SYSTEM "outside/secret.dtd">',
        "doctype-external-dtd-absolute": b'<!DOCTYPE r SYSTEM "file://' + os.path.join(out, "outside", "secret.dtd").encode() + b'">',
        "doctype-lowercase": b'<!doctype r SYSTEM "outside/secret.dtd">',
    }
    for name, doctype in doctypes.items():
        data, m = marked(base11, b"First Light")
        data = data.replace(decl, decl + b"\n" + doctype, 1)
        for entity in (b"&t;", b"&d;", b"&leak;", b"&other;"):
            data = data.replace(b"First Light", b"First Light " + entity, 1)
        add(name + ".rin", data, "refused", m)

    # Very deep nesting, and a depth that is still fine.
    for name, depth, expect in [("nesting-10000", 10000, "refused"), ("nesting-100000", 100000, "refused"),
                                ("nesting-150", 150, "either")]:
        data, m = marked(base11, b"First Light")
        data = data.replace(b"<Comment>", b"<Comment>" + b"<a>" * depth + b"</a>" * depth, 1)
        add(name + ".rin", data, expect, m)

    # Huge attribute values and element counts, inside the size cap.
    data, m = marked(base11, b"First Light")
    add("huge-attribute.rin", data.replace(b'LanguageAndScriptCode="en"', b'LanguageAndScriptCode="' + b"e" * 8000000 + b'"', 1), "either", m)
    data, m = marked(base11, b"First Light")
    add("huge-text.rin", data.replace(b"First Light", b"First Light" + b" x" * 4000000, 1), "either", m)
    data, m = marked(base11, b"First Light")
    # (Each participant costs the reader about 12 KB of memory and 0.1 ms.)
    add("many-elements.rin", data.replace(b"<PartyList>", b"<PartyList>" + b"<Party/>" * 50000, 1), "either", m)
    data, m = marked(base11, b"First Light")
    add("many-attributes.rin", data.replace(b"<FileHeader>", b"<FileHeader " + b" ".join(b'a%d="v"' % i for i in range(50000)) + b">", 1), "either", m)
    # Over the decoder's 64 MiB cap: refused by its size.
    data, m = marked(base11, b"First Light")
    add("over-size-cap.rin", data.replace(b"<Comment>", b"<Comment>" + b" " * (65 * 1024 * 1024), 1), "refused", m)

    # Encodings: invalid UTF-8, UTF-16 with and without a byte-order mark.
    data, m = marked(base11, b"First Light")
    for name, bad in [("utf8-invalid-byte", b"\xff"), ("utf8-overlong", b"\xc0\xaf"), ("utf8-surrogate", b"\xed\xa0\x80"),
                      ("utf8-truncated-sequence", b"\xe2\x82"), ("utf8-beyond-unicode", b"\xf4\x90\x80\x80")]:
        add(name + ".rin", data.replace(b"First Light", b"First " + bad + b"Light", 1), "refused", m)
    text = data.decode("utf-8").replace('encoding="UTF-8"', 'encoding="UTF-16"', 1)
    add("utf16-le-bom.rin", codecs.BOM_UTF16_LE + text.encode("utf-16-le"), "decoded", m)
    add("utf16-be-bom.rin", codecs.BOM_UTF16_BE + text.encode("utf-16-be"), "decoded", m)
    # Without a mark, UTF-16 is told by its declaration's first characters.
    add("utf16-le-no-bom.rin", text.encode("utf-16-le"), "decoded", m)
    add("utf16-be-no-bom.rin", text.encode("utf-16-be"), "decoded", m)
    add("utf8-bom.rin", codecs.BOM_UTF8 + data, "decoded", m)
    add("utf16-lone-surrogate.rin", codecs.BOM_UTF16_LE + text.replace("First Light", "First \ud800Light", 1).encode("utf-16-le", "surrogatepass"), "refused", m)

    # NUL and control characters, raw and as references.
    for name, inserted, expect in [("nul-in-text", b"\x00", "refused"), ("nul-at-end", None, "refused"),
                                   ("control-in-text", b"\x01\x1b", "refused"), ("control-in-attribute", None, "refused"),
                                   ("control-as-reference", b"&#x1b;", "either"), ("nul-as-reference", b"&#0;", "refused")]:
        data, m = marked(base11, b"First Light")
        if name == "nul-at-end":
            data = data + b"\x00"
        elif name == "control-in-attribute":
            data = data.replace(b'LanguageAndScriptCode="en"', b'LanguageAndScriptCode="e\x07n"', 1)
        else:
            data = data.replace(b"First Light", b"First" + inserted + b"Light", 1)
        add(name + ".rin", data, expect, m)

    # Well-formedness faults JUCE's own parser lets through.
    for name, old, new in [("mismatched-end-tag", b"</FileHeader>", b"</FileHeaderX>"),
                           ("text-after-root", ROOT_END, ROOT_END + b"\ntrailing text"),
                           ("element-after-root", ROOT_END, ROOT_END + b"<Party/>"),
                           ("duplicate-attribute", b'LanguageAndScriptCode="en"', b'LanguageAndScriptCode="en" LanguageAndScriptCode="de"'),
                           ("unquoted-attribute", b'LanguageAndScriptCode="en"', b"LanguageAndScriptCode=en"),
                           ("unknown-entity", b"First Light", b"First &nbsp; Light"),
                           ("unterminated-comment", b"<Comment>", b"<!-- <Comment>"),
                           ("unterminated-cdata", b"<Comment>", b"<Comment><![CDATA[ x"),
                           ("two-roots", ROOT_END, ROOT_END + b"<rin:RecordingInformationNotification/>"),
                           ("missing-root-end", ROOT_END, b"")]:
        data, m = marked(base11, b"First Light")
        add(name + ".rin", data.replace(old, new, 1), "refused", m)

    # Another program's processing instructions inside elements (an XML editor's review marks)
    # are read past, the text around them kept.
    data, m = marked(base11, b"First Light")
    add("processing-instruction-in-element.rin",
        data.replace(b"<FileHeader>", b"<FileHeader><?pi x?>text", 1).replace(b"First Light", b"First <?xm-mark?>Light", 1),
        "decoded", m)

    # References that point nowhere or twice: decoded, sanely.
    data, m = marked(base11, b"First Light")
    add("dangling-references.rin", data.replace(b"P-00003</ContributorPartyReference>", b"P-99999</ContributorPartyReference>")
        .replace(b"<SessionReference>", b"<SessionReference>X-404", 1), "either", m)
    data, m = marked(base11, b"First Light")
    add("duplicate-references.rin", data.replace(b"<PartyReference>P-00002</PartyReference>", b"<PartyReference>P-00001</PartyReference>", 1), "either", m)
    data, m = marked(base10, b"Old Song")
    add("dangling-references-1.0.rin", data.replace(b"<SoundRecordingContributorReference>P-00003", b"<SoundRecordingContributorReference>P-09999"), "either", m)

    # Numbers where text belongs and the reverse.
    data, m = marked(base11, b"First Light")
    data = replace_texts(data, [(b"Tempo", b"fast"), (b"SamplingRate", b"very high"), (b"BitDepth", b"-1e309"),
                                (b"IsOrganization", b"maybe"), (b"TerritoryCode", b"123"),
                                (b"FullName", b"1234567890123456789012345678901234567890"), (b"Duration", b"P1Y")])
    add("wrong-types.rin", data, "either", m)

    # The DDEX markers for unknown values.
    data, m = marked(base11, b"First Light")
    data = data.replace(b"<Version></Version>", b"<Version>#unknown#</Version>", 1)
    data = replace_texts(data, [(b"FullName", b"#unknown#"), (b"StartDateTime", b"9999-01-01"), (b"Duration", b"PT99H01M01S"),
                                (b"CityName", b"#unknown#"), (b"EndDateTime", b"9999-01-01")])
    add("ddex-unknown-markers.rin", data, "decoded", m)

    # Empty elements where content is expected.
    data, m = marked(base11, b"First Light")
    for tag in (b"PartyList", b"SessionList", b"EquipmentList"):
        start = data.find(b"<" + tag + b">")
        close = data.index(b"</" + tag + b">", start) + len(tag) + 3
        data = data[:start] + b"<" + tag + b"/>" + data[close:]
    add("empty-elements.rin", data, "either", m)
    add("empty-root.rin", b'<rin:RecordingInformationNotification SchemaVersionId="rin/11"/>', "either")

    # Random byte damage, the same on every run.
    generator = random.Random(18)
    for i in range(40):
        data, m = marked(base11 if i % 2 == 0 else base10, b"First Light" if i % 2 == 0 else b"Old Song")
        data = bytearray(data)
        for _ in range(1 + i % 8):
            data[generator.randrange(len(data))] = generator.randrange(256)
        add("random-damage-%02d.rin" % i, bytes(data), "either", m)

    add("zero-bytes.rin", b"", "refused")
    add("only-whitespace.rin", b" \r\n\t\n", "refused")

    # Not files: a folder, named pipes and devices, each named like a RIN file.
    os.makedirs(os.path.join(out, "folder.rin"), exist_ok=True)
    add("folder.rin", None, "refused", kind="folder")
    os.mkfifo(os.path.join(out, "pipe.rin"))
    add("pipe.rin", None, "refused", kind="pipe")
    for device in ("zero", "urandom", "null"):
        os.symlink("/dev/" + device, os.path.join(out, "dev-%s.rin" % device))
        add("dev-%s.rin" % device, None, "refused", kind="device")
    try:
        os.mknod(os.path.join(out, "device-node.rin"), stat.S_IFCHR | 0o600, os.makedev(1, 5))
        add("device-node.rin", None, "refused", kind="device")
    except PermissionError:
        pass

    with open(os.path.join(out, "manifest.json"), "w") as f:
        json.dump({"secret": secret, "files": manifest}, f, indent=1)


if __name__ == "__main__":
    main()
