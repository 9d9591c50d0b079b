"""Builds the four fonts two at a time, keeping each result in the work folder for the next build."""
from concurrent.futures import ProcessPoolExecutor
import hashlib
import json
import os
from pathlib import Path

import fonts
import sources

WORKERS = 2
_SOURCES = {
    "KaiTi": [sources.KAI_FONT],
    "JDMEIHEIJ": [sources.HEI_FONT],
    "MSXINGKAIJ": [sources.ZHI_MANG_XING / "package.json"],
    "JDJZHUANF": [sources.TRADITIONAL_FONT],
}


def _build_one(family, chars, forms):
    if family == "KaiTi":
        return fonts.kai_font(chars)
    if family == "JDMEIHEIJ":
        return fonts.hei_font(chars)
    if family == "MSXINGKAIJ":
        return fonts.running_script_font(chars)
    return fonts.traditional_font(chars, forms)


def _key(family, chars, forms):
    h = hashlib.sha256(family.encode())
    h.update("".join(chars).encode())
    if family == "JDJZHUANF":
        h.update("".join(forms[c] for c in chars).encode())
    for path in _SOURCES[family]:
        st = os.stat(path)
        h.update(f"{path} {st.st_size} {st.st_mtime_ns}".encode())
    for module in ("fonts.py", "font_tools.py"):
        h.update((sources.TOOL_DIR / module).read_bytes())
    return h.hexdigest()[:32]


def build_fonts_cached(chars, forms, cache_dir):
    """[(family, TrueType bytes, missing code points)] in block order."""
    cache_dir = Path(cache_dir)
    cache_dir.mkdir(parents=True, exist_ok=True)
    results, todo = {}, []
    for family in fonts.FAMILIES:
        key = _key(family, chars, forms)
        font_path, note_path = cache_dir / f"{key}.ttf", cache_dir / f"{key}.json"
        if font_path.is_file() and note_path.is_file():
            results[family] = (font_path.read_bytes(), json.loads(note_path.read_text()))
        else:
            todo.append((family, font_path, note_path))
    if todo:
        with ProcessPoolExecutor(max_workers=WORKERS) as pool:
            futures = [(item, pool.submit(_build_one, item[0], chars, forms)) for item in todo]
            for (family, font_path, note_path), future in futures:
                data, missing = future.result()
                note_path.write_text(json.dumps(missing))
                tmp = font_path.with_suffix(".tmp")
                tmp.write_bytes(data)
                tmp.replace(font_path)
                results[family] = (data, missing)
    return [(family, *results[family]) for family in fonts.FAMILIES]
