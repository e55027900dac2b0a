# The project's Markdown (README.md and docs/*.md) as a reader's renderer
# reads it (cmark, CommonMark): every fenced code block is closed by a
# fence of its own, so no block runs on over the text after it; and every
# link and picture that points into the tree finds its file, and its
# heading where it names one (#anchor, as the project's host makes them).
# Usage: markdown.py SOURCE_DIR
import glob
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = "{http://commonmark.org/xml/1.0}"
FENCE = re.compile(r" {0,3}(`{3,}|~{3,})")


def rendered(path):
    xml = subprocess.run(["cmark", "--to", "xml", "--sourcepos", path], check=True, capture_output=True).stdout
    return ET.fromstring(xml)


def lines_of(node):
    """First and last source line of a node."""
    start, end = node.get("sourcepos").split("-")
    return int(start.split(":")[0]), int(end.split(":")[0])


def unclosed_fences(root, lines):
    """The opening line of each fenced block that no fence of its own closes."""
    for block in root.iter(NS + "code_block"):
        first, last = lines_of(block)
        opening = FENCE.match(lines[first - 1])
        if not opening:
            continue  # an indented block
        closing = lines[last - 1].strip() if last > first else ""
        fence = opening.group(1)
        if not (closing.startswith(fence[0] * len(fence)) and set(closing) == {fence[0]}):
            yield first


def slug(text):
    """The anchor the host gives a heading: lower case, punctuation dropped, spaces as hyphens."""
    return re.sub(r"[^\w\- ]", "", text.strip().lower()).replace(" ", "-")


def anchors(root):
    seen, result = {}, set()
    for heading in root.iter(NS + "heading"):
        base = slug("".join(heading.itertext()))
        count = seen.get(base, 0)
        seen[base] = count + 1
        result.add(base if count == 0 else f"{base}-{count}")
    return result


def broken_links(path, root, anchors_of):
    for node in list(root.iter(NS + "link")) + list(root.iter(NS + "image")):
        target = node.get("destination")
        if re.match(r"[a-z]+:", target):
            continue  # another site's page
        file, _, anchor = target.partition("#")
        file = os.path.normpath(os.path.join(os.path.dirname(path), file)) if file else path
        if not os.path.exists(file):
            yield f"{target} (no file {os.path.relpath(file)})"
        elif anchor and file.endswith(".md") and anchor not in anchors_of(file):
            yield f"{target} (no heading #{anchor} in {os.path.relpath(file)})"


def main(source):
    if not shutil.which("cmark"):
        print("SKIPPED: cmark is not installed (bash scripts/install-deps.sh test)")
        return 77
    os.chdir(source)
    trees = {}

    def tree(path):
        if path not in trees:
            trees[path] = rendered(path)
        return trees[path]

    problems = []
    for path in ["README.md"] + sorted(glob.glob("docs/*.md")):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for line in unclosed_fences(tree(path), lines):
            problems.append(f"{path}:{line}: this code block is never closed; the rest of the file shows as code")
        for link in broken_links(path, tree(path), lambda file: anchors(tree(file))):
            problems.append(f"{path}: a link that leads nowhere: {link}")
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
