#!/usr/bin/env python3
"""doclinks.py <source root>: fails when a relative link or picture in a Markdown file of the
project points at nothing.

Looks at every *.md file under the root (build trees and .git left out): inline links and
pictures, [text](target) and ![alt](target), reference definitions, [name]: target, and HTML
<img src> and <a href>. A target with a scheme (https:, mailto:) or only an anchor (#part) is
not a file and is passed over; the rest, its anchor dropped, must name a file or folder
inside the root, relative to the Markdown file's folder (or to the root when it starts with
"/"). A picture must be a file. Code (fenced blocks and `spans`) is left out: it shows
Markdown rather than linking.
"""

import os
import re
import sys
import urllib.parse

SKIPPED_DIRS = {".git", "build"}

# [text](target "title") and ![alt](target): the target up to white space or the closing
# parenthesis, or <in angle brackets> when it holds spaces. Nested brackets in the text are
# not needed by any page here.
INLINE = re.compile(r'(!?)\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*(<[^>]*>|[^\s)]+)(?:\s+"[^"]*")?\s*\)')
REFERENCE = re.compile(r'^\s{0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)')
HTML = re.compile(r'<(img|a)\b[^>]*?\b(src|href)\s*=\s*"([^"]*)"', re.IGNORECASE)
FENCE = re.compile(r'^\s{0,3}(```|~~~)')
CODE_SPAN = re.compile(r'(`+)(?:(?!\1).)+?\1')
SCHEME = re.compile(r'^[A-Za-z][A-Za-z0-9+.-]*:')


def markdown_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS)
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def targets(path):
    """(line number, target, is a picture) for each link of the file outside code."""
    fence = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            opening = FENCE.match(line)
            if fence:
                if opening and opening.group(1) == fence:
                    fence = None
                continue
            if opening:
                fence = opening.group(1)
                continue
            line = CODE_SPAN.sub("", line)
            for bang, target in INLINE.findall(line):
                yield number, target, bang == "!"
            for target in REFERENCE.findall(line):
                yield number, target, False
            for tag, _, target in HTML.findall(line):
                yield number, target, tag.lower() == "img"


def main():
    if len(sys.argv) != 2:
        print("usage: doclinks.py <source root>", file=sys.stderr)
        return 2
    root = os.path.realpath(sys.argv[1])
    files = list(markdown_files(root))
    if os.path.join(root, "README.md") not in files:
        print(f"FAIL: no README.md under {root}: the wrong folder was given", file=sys.stderr)
        return 1
    broken = []
    checked = 0
    for path in files:
        shown = os.path.relpath(path, root)
        for number, target, picture in targets(path):
            target = target.strip("<>")
            if not target or target.startswith("#") or SCHEME.match(target):
                continue
            file_part = urllib.parse.unquote(target.split("#", 1)[0].split("?", 1)[0])
            if file_part.startswith("/"):
                resolved = os.path.join(root, file_part.lstrip("/"))
            else:
                resolved = os.path.join(os.path.dirname(path), file_part)
            resolved = os.path.realpath(resolved)
            checked += 1
            if os.path.commonpath([root, resolved]) != root:
                broken.append(f"{shown}:{number}: {target} lies outside the project")
            elif picture and not os.path.isfile(resolved):
                broken.append(f"{shown}:{number}: picture {target} is no file")
            elif not os.path.exists(resolved):
                broken.append(f"{shown}:{number}: {target} does not exist")
    # The README shows a picture: finding no link at all means the reading above is broken.
    if checked == 0:
        print("FAIL: no relative link found in any Markdown file", file=sys.stderr)
        return 1
    for line in broken:
        print(f"FAIL: {line}", file=sys.stderr)
    if broken:
        return 1
    print("ok: every relative link and picture in " + ", ".join(
        os.path.relpath(p, root) for p in files) + " points at a file")
    return 0


if __name__ == "__main__":
    sys.exit(main())
