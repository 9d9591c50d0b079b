#!/usr/bin/python3
"""Draws the pictures that come with the program (compiled in through resources/resources.qrc).
Run once by hand; the results are kept in the repository. The desktop entry is written by hand.

Usage: /usr/bin/python3 tools/container/make_resource_pictures.py
"""
from pathlib import Path
import sys

sys.path.insert(0, str(Path(__file__).resolve().parent))

from drawing import png_bytes  # noqa: E402
import icons  # noqa: E402
import resource_art  # noqa: E402
import sources  # noqa: E402

RESOURCES = sources.REPO_ROOT / "resources"

PICTURES = {
    "images/settings48.png": lambda: icons.settings_icon(48),
    # New game and Go Home have pictures of their own at the toolbar's three sizes (the container
    # holds only the settings and withdraw pictures, at 38 and 42 pixels).
    **{f"images/newgame{size}.png": (lambda s=size: icons.new_game_icon(s)) for size in (38, 42, 48)},
    **{f"images/home{size}.png": (lambda s=size: icons.home_icon(s)) for size in (38, 42, 48)},
    "images/withdraw48.png": lambda: icons.withdraw_icon(48),
    "images/redo48.png": lambda: icons.redo_icon(48),
    "images/gridview48.png": lambda: icons.grid_icon(48),
    "images/logo.png": lambda: resource_art.logo(86),
    "images/record_button.png": lambda: icons.record_icon(180),
    "images/reward.png": lambda: icons.reward_picture(54, 100),
    "images/about_icon.png": lambda: resource_art.app_icon(96),
    "icons/quorvel.png": lambda: resource_art.app_icon(128),
}


def qrc_text(names):
    files = "".join(f"    <file>{name}</file>\n" for name in names)
    return f'<!DOCTYPE RCC><RCC version="1.0">\n<qresource prefix="/">\n{files}</qresource>\n</RCC>\n'


def main():
    for name, make in PICTURES.items():
        path = RESOURCES / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png_bytes(make()))
        print(f"wrote {path.relative_to(sources.REPO_ROOT)}")
    (RESOURCES / "resources.qrc").write_text(qrc_text(sorted(PICTURES)))
    print("wrote resources/resources.qrc")


if __name__ == "__main__":
    main()
