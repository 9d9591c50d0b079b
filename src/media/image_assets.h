#pragma once
// Pictures from the image block of the data container: toolbar icons, tile bodies and textures.
// An image is decoded once and kept. A pixmap is kept by whoever shows it (the toolbar its icons,
// the board its bodies scaled to the tiles), not here: a copy kept here as well would hold its
// pixels twice, while decoding a small PNG again is quick (both tile bodies about 0.6 ms, a tenth
// of what a new tile size costs the board).
#include "core/content/image_selection.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <optional>

namespace quorvel {

class ImageAssets {
public:
    explicit ImageAssets(QByteArray imageBlock = {});

    // Picture `number` (1..17). Null when it does not lie inside the block or does not decode;
    // callers then keep what they showed before.
    QImage Picture(int number) const;
    // The same as a pixmap, decoded anew unless Picture() keeps the image. Needs a QGuiApplication.
    QPixmap PicturePixmap(int number) const;

    const QByteArray& Block() const { return block_; }

private:
    static constexpr std::size_t kPictureCount = 17;
    QByteArray block_;
    mutable std::array<std::optional<QImage>, kPictureCount> images_;
};

// The toolbar's pictures and the height shared by the settings, new-game, record, withdraw and
// redo buttons (the layout derives their widths from it).
struct ToolbarPictures {
    QPixmap settings;
    QPixmap newGame;   // a copy of the settings icon
    QPixmap withdraw;
    QPixmap redo;
    QPixmap gridView;  // the protocol window's switch to its grid
    QPixmap reward;    // one per board cleared
    std::int32_t height = 48;
};

// The window design's large set, from the program's resources; a missing resource stays null.
ToolbarPictures DesignToolbarPictures();

// Loads the set that fits `workHeight`: below 768 the small set with the small reward picture,
// 768..863 the medium set (the reward picture is left alone), 864 and more nothing at all, so the
// toolbar keeps whatever it shows. A picture that fails to decode leaves its slot as it was.
void LoadToolbarIcons(ToolbarPictures& pictures, std::int32_t workHeight, const ImageAssets& assets);

// The tile body ("tile" or "tilec") in the style of background `backgroundNumber`; null when the
// picture is missing from the block.
QPixmap LoadTileBody(const ImageAssets& assets, TileBodyKind kind, int backgroundNumber);

}  // namespace quorvel
