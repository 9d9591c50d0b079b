"""Block 1: the seventeen PNG pictures, in the order and slot sizes of the image block."""
from drawing import fit_png, png_bytes
import icons
import textures
import tiles

SMALL_ICON, MEDIUM_ICON = 38, 42
SMALL_REWARD = (43, 80)        # the 54 x 100 design picture at the small set's scale

_ICONS = (("settings", icons.settings_icon), ("withdraw", icons.withdraw_icon),
          ("redo", icons.redo_icon), ("grid view", icons.grid_icon))


def _slots():
    """[(name, slot size in bytes, function making the Pillow image)] in block order."""
    slots = []
    small_sizes = (5315, 5395, 5402, 5120)
    medium_sizes = (6289, 6452, 6413, 6013)
    for (name, make), size in zip(_ICONS, small_sizes):
        slots.append((f"{name} icon {SMALL_ICON} px", size, lambda m=make: m(SMALL_ICON)))
    for (name, make), size in zip(_ICONS, medium_sizes):
        slots.append((f"{name} icon {MEDIUM_ICON} px", size, lambda m=make: m(MEDIUM_ICON)))
    slots.append(("reward picture, small", 7496, lambda: icons.reward_picture(*SMALL_REWARD)))
    slots.append(("background texture 1", 746, textures.lattice_paper))
    slots.append(("background texture 2", 28872, textures.rosewood))
    for style, (lit_size, normal_size) in (("C", (14122, 7241)), ("A", (14492, 8414)),
                                           ("B", (14025, 6560))):
        slots.append((f"tile body {style}, highlighted", lit_size,
                      lambda s=style: tiles.draw_tile(tiles.STYLES[s], True)))
        slots.append((f"tile body {style}, normal", normal_size,
                      lambda s=style: tiles.draw_tile(tiles.STYLES[s], False)))
    return slots


def picture_files():
    """[(name, slot size, PNG bytes)]; each PNG fits its slot (fewer colours if need be)."""
    result = []
    for name, size, make in _slots():
        image = make()
        if image.mode == "P":           # already a palette picture: keep it as it is
            data = png_bytes(image)
            if len(data) > size:
                raise ValueError(f"picture {name}: {len(data)} bytes, {len(data) - size} over its slot")
        else:
            data = fit_png(image, size, name)
        result.append((name, size, data))
    return result


def image_block(files):
    """The pictures back to back, each padded with zero bytes to its slot."""
    return b"".join(data + bytes(size - len(data)) for _, size, data in files)
