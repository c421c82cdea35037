#!/usr/bin/env python3
"""Lists and fills unfinished entries of the interface's .ts files.

  ts_translate.py list [LANG]        prints the unfinished entries of LANG (default de)
                                     in the format that "apply" reads
  ts_translate.py apply FILE...      writes the translations from FILE into the .ts files
  ts_translate.py replace FILE...    the same, also over entries already translated
  ts_translate.py check              reports placeholders, accelerators and plural forms
                                     that differ from the source

A translation file holds blocks separated by blank lines:

  @ Context
  = source text (\\n for a line break)
  # disambiguation (optional)
  de: text
  es: text
  fr: text
  ja: text
  en: text (only for calendar_en.ts plural forms)

Plural forms are separated by " || ". "apply" writes only entries still marked
unfinished, so a file can be applied again without touching finished work.
"""

import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

I18N = Path(__file__).resolve().parent.parent / "resources" / "i18n"
LANGUAGES = ["de", "es", "fr", "ja", "en"]
PLURAL_FORMS = {"de": 2, "es": 2, "fr": 2, "ja": 1, "en": 2}


def ts_path(language):
    return I18N / f"calendar_{language}.ts"


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n")


def unescape(text):
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), text)


def messages(root):
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def key_of(name, message):
    return (name, message.findtext("source"), message.findtext("comment") or "")


def list_unfinished(language):
    root = ET.parse(ts_path(language)).getroot()
    for name, message in messages(root):
        translation = message.find("translation")
        if translation.get("type") != "unfinished":
            continue
        _, source, comment = key_of(name, message)
        print(f"@ {name}")
        print(f"= {escape(source)}")
        if comment:
            print(f"# {escape(comment)}")
        if message.get("numerus") == "yes":
            print("(plural)")
        print()


def read_blocks(path):
    entries = {}
    block = {}

    def flush():
        if block:
            key = (block["@"], block["="], block.get("#", ""))
            entries[key] = {k: v for k, v in block.items() if k in LANGUAGES}
            block.clear()

    for raw in Path(path).read_text(encoding="utf-8").splitlines():
        line = raw.rstrip("\n")
        if not line.strip():
            flush()
            continue
        if line.startswith("(plural)"):
            continue
        tag, _, value = line.partition(" ") if line[0] in "@=#" else line.partition(": ")
        tag = tag.rstrip(":")
        if tag not in ("@", "=", "#") and tag not in LANGUAGES:
            sys.exit(f"{path}: cannot read line: {line}")
        block[tag] = value if tag == "@" else unescape(value)
    flush()
    return entries


def write_ts(tree, path):
    # lupdate rewrites the file in its own layout on the next collection.
    ET.indent(tree, space="    ")
    body = ET.tostring(tree.getroot(), encoding="unicode", short_empty_elements=False)
    path.write_text('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n",
                    encoding="utf-8")


def apply(files, replace=False):
    entries = {}
    for f in files:
        for key, texts in read_blocks(f).items():
            entries.setdefault(key, {}).update(texts)
    for language in LANGUAGES:
        path = ts_path(language)
        tree = ET.parse(path)
        written = missing = 0
        for name, message in messages(tree.getroot()):
            translation = message.find("translation")
            unfinished = translation.get("type") == "unfinished"
            if not unfinished and not replace:
                continue
            text = entries.get(key_of(name, message), {}).get(language)
            if text is None:
                missing += unfinished
                continue
            if message.get("numerus") == "yes":
                forms = text.split(" || ")
                if len(forms) != PLURAL_FORMS[language]:
                    sys.exit(f"{language}: {len(forms)} plural forms for {key_of(name, message)}")
                for child in list(translation):
                    translation.remove(child)
                translation.text = None
                for form in forms:
                    ET.SubElement(translation, "numerusform").text = form
            else:
                translation.text = text
            translation.attrib.pop("type", None)
            written += 1
        write_ts(tree, path)
        print(f"{language}: wrote {written}, still unfinished {missing}")


def accelerators(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


# Rich-text tags only: "<mode|name>" in a command's usage is a placeholder to translate.
MARKUP = re.compile(r"</?(?:a|b|i|u|s|br|p|span|div|em|strong|small|big|tt|code|pre|ul|ol|li|"
                    r"table|tr|td|th|h[1-6]|font|img|hr|sub|sup|nobr|qt|html|body)\b")


def check():
    problems = 0
    for language in LANGUAGES:
        root = ET.parse(ts_path(language)).getroot()
        for name, message in messages(root):
            source = message.findtext("source")
            translation = message.find("translation")
            if translation.get("type") == "unfinished":
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
            wanted = sorted(set(re.findall(r"%(?:\d+|n)", source)))
            for form in forms:
                found = sorted(set(re.findall(r"%(?:\d+|n)", form)))
                # A plural's singular may spell the count out, as English does.
                if found != wanted and not (message.get("numerus") == "yes" and
                                            sorted(set(wanted) - {"%n"}) == found):
                    print(f"{language} placeholders {wanted} vs {found}: {name}: {source!r} -> {form!r}")
                    problems += 1
                if accelerators(form) != accelerators(source):
                    print(f"{language} accelerator: {name}: {source!r} -> {form!r}")
                    problems += 1
                tags = sorted(MARKUP.findall(source))
                if sorted(MARKUP.findall(form)) != tags:
                    print(f"{language} markup: {name}: {source!r} -> {form!r}")
                    problems += 1
    print(f"{problems} problem(s)")
    return 1 if problems else 0


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "list":
        list_unfinished(sys.argv[2] if len(sys.argv) > 2 else "de")
    elif len(sys.argv) >= 3 and sys.argv[1] in ("apply", "replace"):
        apply(sys.argv[2:], replace=sys.argv[1] == "replace")
    elif len(sys.argv) == 2 and sys.argv[1] == "check":
        sys.exit(check())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
