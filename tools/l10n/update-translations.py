#!/usr/bin/env python3
"""Brings the translation sources (.ts) up to date with the code and fills in
the translations.

    update-translations.py --lupdate LUPDATE --lconvert LCONVERT [--source DIR]

1. lupdate reads each module's folders (MODULES below) into that module's .ts
   files, one per language; messages that left the code are dropped.
2. The configuration texts of the demo's setup.xml, which the message
   factories translate in the context "@default", become the kfwui module
   (lupdate cannot read setup.xml: they pass through a generated C++ file).
3. The translations of tools/l10n/translations/<language>.json are written
   into every .ts file and marked finished; a message the table does not
   know stays unfinished with an empty translation and is listed at the end.

Run it again after any change to the texts of the code or of setup.xml, add
the listed messages to the tables and run it once more.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ["ja_JP", "zh_CN", "zh_TW", "de_DE", "es_ES", "fr_FR", "it_IT", "ko_KR"]
INSTALL_L10N = "applications/install/l10n"
LAUNCHER_L10N = "applications/launcher/l10n"

# module -> (folder of its .ts files, languages, folders or files lupdate reads).
# None instead of a list: the module's texts come from setup.xml.
# An empty list: the module holds no messages and its catalogues stay empty.
MODULES = {
    "zkfw": (INSTALL_L10N, LANGUAGES, ["applications/install"]),
    # The main window once more, carried only by the Japanese and the
    # Simplified Chinese tables.
    "install": (INSTALL_L10N, ["ja_JP", "zh_CN"], ["applications/install"]),
    "kfw_setup": (INSTALL_L10N, LANGUAGES, ["plugins/setup"]),
    # The core library; the category names are looked up by their path at
    # run time, so lupdate reads them from a list of their own.
    "kfwbase": (INSTALL_L10N, LANGUAGES,
                ["libraries/base", "libraries/io", "libraries/xml", "tools/l10n/dynamic/categorypaths.cpp"]),
    "kfwplugin": (INSTALL_L10N, LANGUAGES, ["libraries/plugin"]),
    "kfwui": (INSTALL_L10N, LANGUAGES, None),
    "kfwbrowser": (INSTALL_L10N, LANGUAGES, []),
    "kfwio": (INSTALL_L10N, LANGUAGES, []),
    "kfwpayload": (INSTALL_L10N, LANGUAGES, []),
    "kfwxml": (INSTALL_L10N, LANGUAGES, []),
    # The launcher loads every "*.<locale>.qm" of its l10n folder.
    "brisca": (LAUNCHER_L10N, LANGUAGES, ["applications/launcher"]),
}

SETUP_XML = "demo/setup.xml"
# The elements of setup.xml whose texts the user reads. Texts below <locale>
# are the file's own per-locale versions and are not looked up in catalogues.
SETUP_XML_TEXTS = {"title", "product", "variant", "heading", "message", "text_agree", "text_reject",
                   "display_name", "description", "group"}


def ts_path(source, module, language):
    folder = MODULES[module][0]
    return os.path.join(source, folder, "%s.%s.ts" % (module, language))


def empty_ts(language):
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
            '<TS version="2.1" language="%s" sourcelanguage="en_US">\n</TS>\n' % language)


def c_string(text):
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        else:
            out.append(ch)
        # Non-ASCII characters stay as UTF-8, which lupdate reads.
    return '"' + "".join(out) + '"'


def setup_xml_texts(source):
    """The user-visible texts of setup.xml, in document order, each once."""
    texts = []

    def walk(element, in_locale):
        for child in element:
            if not isinstance(child.tag, str):
                continue
            below_locale = in_locale or child.tag == "locale"
            if not below_locale and child.tag in SETUP_XML_TEXTS and child.text and child.text.strip():
                if child.text not in texts:
                    texts.append(child.text)
            walk(child, below_locale)

    walk(ET.parse(os.path.join(source, SETUP_XML)).getroot(), False)
    return texts


def run_lupdate(lupdate, inputs, ts_file, language):
    command = [lupdate, "-silent", "-no-obsolete", "-locations", "none", "-extensions", "cpp,h",
               "-source-language", "en_US", "-target-language", language] + inputs + ["-ts", ts_file]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    for line in result.stdout.splitlines():
        # lupdate's C++ parser stumbles over private nested types; nothing is lost.
        if "Ignoring definition of undeclared qualified class" not in line:
            print(line)
    if result.returncode != 0:
        raise SystemExit("lupdate failed on %s" % ts_file)


def load_tables(source):
    tables = {}
    for language in LANGUAGES:
        path = os.path.join(source, "tools/l10n/translations", language + ".json")
        with open(path, encoding="utf-8") as f:
            tables[language] = json.load(f)
    return tables


def lookup(table, context, text, comment):
    """The table's translation of a message, or None. A message with a
    comment (a disambiguation) is a mapping comment -> translation."""
    entry = table.get(context, {}).get(text)
    if isinstance(entry, dict):
        return entry.get(comment or "")
    if comment:
        return None
    return entry


MARKER = re.compile(r"%(?:L?\d+|n)")


def merge(ts_file, table, missing, used):
    tree = ET.parse(ts_file)
    root = tree.getroot()
    for context in root.findall("context"):
        name = context.findtext("name", "")
        for message in context.findall("message"):
            text = message.findtext("source", "")
            comment = message.findtext("comment")
            translation = message.find("translation")
            if translation is None:
                translation = ET.SubElement(message, "translation")
            if message.get("numerus") == "yes":
                raise SystemExit("%s: plural message %r: give its forms by hand" % (ts_file, text))
            value = lookup(table, name, text, comment)
            used.add((name, text))
            translation.attrib.pop("type", None)
            if value is None:
                # No guess from lupdate's heuristics: a missing translation is plainly missing.
                translation.text = None
                translation.set("type", "unfinished")
                missing.append((os.path.basename(ts_file), name, text))
                continue
            if sorted(MARKER.findall(value)) != sorted(MARKER.findall(text)):
                raise SystemExit("%s: the markers of %r differ in its translation %r" % (ts_file, text, value))
            translation.text = value
    tree.write(ts_file, encoding="utf-8", xml_declaration=True)


def normalise(lconvert, ts_file):
    # lconvert writes the .ts in the toolkit's own layout, as lupdate does.
    subprocess.run([lconvert, "-locations", "none", "-source-language", "en_US", "-i", ts_file, "-o", ts_file], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--lconvert", required=True)
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    tables = load_tables(source)
    missing = []
    used = {language: set() for language in LANGUAGES}

    with tempfile.TemporaryDirectory() as scratch:
        generated = os.path.join(scratch, "setupxml.cpp")
        with open(generated, "w", encoding="utf-8") as f:
            f.write("// The texts of %s, for lupdate.\n" % SETUP_XML)
            for text in setup_xml_texts(source):
                f.write('QT_TRANSLATE_NOOP("@default", %s)\n' % c_string(text))

        for module, (folder, languages, inputs) in MODULES.items():
            for language in languages:
                ts_file = ts_path(source, module, language)
                if inputs == []:
                    with open(ts_file, "w", encoding="utf-8") as f:
                        f.write(empty_ts(language))
                    continue
                os.makedirs(os.path.dirname(ts_file), exist_ok=True)
                if not os.path.exists(ts_file):
                    with open(ts_file, "w", encoding="utf-8") as f:
                        f.write(empty_ts(language))
                paths = [generated] if inputs is None else [os.path.join(source, p) for p in inputs]
                run_lupdate(args.lupdate, paths, ts_file, language)
                merge(ts_file, tables[language], missing, used[language])
                normalise(args.lconvert, ts_file)

    unused = sorted({(context, text) for language in LANGUAGES for context, messages in tables[language].items()
                     for text in messages if (context, text) not in used[language]})
    if unused:
        print("update-translations: %d table entries are no longer in the code (remove them when "
              "the text is gone for good):" % len(unused))
        for context, text in unused:
            print("  [%s] %s" % (context, json.dumps(text, ensure_ascii=False)))
    if missing:
        print("update-translations: %d messages have no translation yet; add them to "
              "tools/l10n/translations/<language>.json and run again:" % len(missing))
        for ts_file, context, text in missing:
            print("  %s [%s] %s" % (ts_file, context, json.dumps(text, ensure_ascii=False)))
    else:
        print("update-translations: every message is translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
