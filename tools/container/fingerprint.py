"""A digest of everything the container is made from, to skip a build when nothing changed.

Cheap on purpose (no heavy imports, no reading of large files): the builder's own files and the
lock file by content; npm packages, recordings and system fonts by name, size and time; the
versions of the Python libraries and command-line tools that shape the output.
"""
import hashlib
import importlib.util
import os
from pathlib import Path

import sources
import traditional

_TOOL_FILES = ("*.py", "*.tsv", "package-lock.json")
_PACKAGES = ("chinese-lexicon", "@fontsource/zhi-mang-xing")
_TOOLS = ("/usr/bin/sox", "/usr/bin/lame", "/usr/bin/espeak-ng", traditional.OPENCC,
          *traditional.OPENCC_FILES)


def _stat_line(path):
    try:
        st = os.stat(path)
    except OSError:
        return f"{path} missing\n"
    return f"{path} {st.st_size} {st.st_mtime_ns}\n"


def digest(voice_dir, synthesise):
    h = hashlib.sha256()
    for pattern in _TOOL_FILES:
        for path in sorted(sources.TOOL_DIR.glob(pattern)):
            h.update(path.name.encode() + b"\0" + path.read_bytes())
    for package in _PACKAGES:
        h.update(_stat_line(sources.NODE_MODULES / package / "package.json").encode())
    for font in (sources.KAI_FONT, sources.HEI_FONT, sources.TRADITIONAL_FONT):
        h.update(_stat_line(font).encode())
    for tool in _TOOLS:
        h.update(_stat_line(tool).encode())
    for package, version_file in (("fontTools", "__init__.py"), ("PIL", "_version.py")):
        found = importlib.util.find_spec(package)    # found, not imported: that would be slow
        folder = Path(found.origin).parent if found and found.origin else Path("missing")
        h.update(_stat_line(folder / version_file).encode())
    h.update(f"synthesise={synthesise}\n".encode())
    if voice_dir is not None and Path(voice_dir).is_dir() and not synthesise:
        with os.scandir(voice_dir) as entries:
            for entry in sorted(entries, key=lambda e: e.name):
                st = entry.stat()
                h.update(f"{entry.name} {st.st_size} {st.st_mtime_ns}\n".encode())
    else:
        h.update(b"no recordings\n")
    return h.hexdigest()


def file_digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()
