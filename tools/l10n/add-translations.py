#!/usr/bin/env python3
"""Adds translations to the per-language tables of tools/l10n/translations.

    add-translations.py FILE...

Each FILE is a JSON object that gives the new messages with all their
languages side by side:

    {"TStpListPage": {"Installing...": {"de_DE": "Wird installiert...", ...}}}

A message with a comment (a disambiguation) nests one level deeper:
{"Context": {"source": {"comment": {"de_DE": ...}}}}. Entries already in a
table are replaced. Run update-translations afterwards.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = ["ja_JP", "zh_CN", "zh_TW", "de_DE", "es_ES", "fr_FR", "it_IT", "ko_KR"]


def main(files):
    tables = {}
    for language in LANGUAGES:
        with open(os.path.join(HERE, "translations", language + ".json"), encoding="utf-8") as f:
            tables[language] = json.load(f)
    for path in files:
        with open(path, encoding="utf-8") as f:
            additions = json.load(f)
        for context, messages in additions.items():
            for source, value in messages.items():
                by_comment = {"": value} if set(value) <= set(LANGUAGES) else value
                for comment, by_language in by_comment.items():
                    if set(by_language) != set(LANGUAGES):
                        raise SystemExit("%s: [%s] %r needs all eight languages" % (path, context, source))
                    for language, text in by_language.items():
                        entries = tables[language].setdefault(context, {})
                        if comment:
                            entry = entries.get(source)
                            entries[source] = entry if isinstance(entry, dict) else {}
                            entries[source][comment] = text
                        else:
                            entries[source] = text
    for language in LANGUAGES:
        with open(os.path.join(HERE, "translations", language + ".json"), "w", encoding="utf-8") as f:
            json.dump(tables[language], f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    main(sys.argv[1:])
