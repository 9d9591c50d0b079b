"""The container's fixed layout: ten blocks back to back, one zlib stream, no directory."""
import zlib

# (number, size, what, padding): the layout the game's loader holds as constants.
BLOCKS = (
    (1, 148367, "images (17 PNG files)", b"\x00"),
    (2, 5290, "level characters", None),          # exact: UTF-16 cannot be padded by lines
    (3, 189008, "meanings", b"\n"),
    (4, 18494, "pinyin", b"\n"),
    (5, 15288, "voice index", b"\n"),
    (6, 3226179, "voice clips (MP3)", b"\x00"),
    (7, 11785184, "font \"KaiTi\"", b"\x00"),
    (8, 2525180, "font \"JDMEIHEIJ\"", b"\x00"),
    (9, 4597076, "font \"MSXINGKAIJ\"", b"\x00"),
    (10, 2488288, "font \"JDJZHUANF\"", b"\x00"),
)
INFLATED_SIZE = 24998354
VOICE_CLIPS_SIZE = BLOCKS[5][1]
ZLIB_LEVEL = 9


class LayoutError(Exception):
    pass


def fit_block(number, data):
    """The block padded to its size (zero bytes after binary data, empty lines after text)."""
    _, size, what, padding = BLOCKS[number - 1]
    if len(data) > size:
        raise LayoutError(f"block {number} ({what}) is {len(data)} bytes, "
                          f"{len(data) - size} more than its {size}")
    if len(data) < size and padding is None:
        raise LayoutError(f"block {number} ({what}) is {len(data)} bytes; it must be exactly {size}")
    return data + (padding or b"") * (size - len(data))


def inflated(blocks):
    """The ten blocks, in order, fitted and joined."""
    if len(blocks) != len(BLOCKS):
        raise LayoutError(f"{len(blocks)} blocks instead of {len(BLOCKS)}")
    whole = b"".join(fit_block(number, data) for number, data in enumerate(blocks, 1))
    assert len(whole) == INFLATED_SIZE
    return whole


def container(blocks):
    """The container file's bytes: one zlib stream (RFC 1950) of the joined blocks."""
    return zlib.compress(inflated(blocks), ZLIB_LEVEL)


def split(whole):
    """The inflated container cut into its ten blocks (for checking)."""
    if len(whole) != INFLATED_SIZE:
        raise LayoutError(f"inflated size {len(whole)}, expected {INFLATED_SIZE}")
    out, offset = [], 0
    for _, size, _, _ in BLOCKS:
        out.append(whole[offset:offset + size])
        offset += size
    return out
