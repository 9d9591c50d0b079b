// Laying the window and the board out for the screen.
#include "mahjong/form1.h"

#include "about/about_box.h"
#include "achieve/protocol_window.h"

#include "mahjong/image_control.h"
#include "mahjong/model/window_layout.h"
#include "platform/system.h"

#include <QFontMetrics>

namespace quorvel {

namespace {
// Converts the model's rectangle field by field, in left, top, width, height order.
QRect ToRect(const LayoutRect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The placement rules centre the window in the screen minus the frame, which puts the bottom of a
// window sized to the space above the taskbar under the taskbar (and the top under a top panel):
// the lowest settings rows could not be reached. A window that fits stays inside the work area.
std::int32_t KeepInWorkArea(std::int32_t top, std::int32_t height, const QRect& work)
{
    // work.bottom() is the last row of the work area, so +1 is the first row below it. For
    // example, with a work area from 0 to 1039, a window of height 1000 at top 60 ends at 1060 >
    // 1040, so its top becomes 40.
    if (top + height > work.bottom() + 1)
        top = work.bottom() + 1 - height;
    // A window taller than the work area is pinned to the work area's top, so any overflow is at
    // the bottom and the top stays reachable.
    return std::max(top, std::int32_t(work.top()));
}

// Every layout font is built here, so the widths measured for the model and the fonts shown on
// screen use the same face.
QFont TahomaOfHeight(std::int32_t pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}
}  // namespace

// Gathers the screen, taskbar and current window facts, lets ComputeWindowLayout derive every size
// and place, and applies them to the widgets. It then moves the window and calls Dice, which
// either deals afresh or only redraws, depending on the sender.
void TForm1::InitFenster(QObject* sender)
{
    platform::System& sys = platform::Sys();
    const QSize screen = sys.ScreenSize();
    WindowLayoutInput in;
    in.screenWidth = screen.width();
    in.screenHeight = screen.height();
    in.frameSize = FrameSize;
    in.taskbarHeight = sys.TaskbarHeight();
    in.taskbarAutoHide = sys.TaskbarAutoHide();
    in.lastSizeCommand = LastSizeCommand;
    in.orientationIndicator = Image1->Tag;
    in.currentFormHeight = height();
    in.currentTop = y();
    in.toolbarIconHeight = toolbar.height;
    in.previousGroupBoxWidth = GroupBox1->width();
    // The model measures setting texts through this callback, so the widths it plans match the
    // Tahoma font applied below.
    in.settingsTextWidth = [](const QString& text, std::int32_t fontHeight) {
        return std::int32_t(QFontMetrics(TahomaOfHeight(fontHeight)).horizontalAdvance(text));
    };
    const WindowLayout layout = ComputeWindowLayout(in);

    // These results are kept as members; FormPaint reads WorkHeight later, and the protocol host
    // reads LayerStepY.
    WorkWidth = layout.work.width;
    WorkHeight = layout.work.height;
    TileWidth = layout.tiles.tileWidth;
    TileHeight = layout.tiles.tileHeight;
    LayerStepX = layout.tiles.layerStepX;
    LayerStepY = layout.tiles.layerStepY;

    const QFont settingsFont = TahomaOfHeight(layout.settingsFontHeight);
    QFont groupFont = settingsFont;
    groupFont.setBold(true);
    GroupBox1->setFont(groupFont);
    // Seven setting boxes. Indices 3 to 6 are the font boxes that CheckBoxClick keeps mutually
    // exclusive, and they are drawn in yellow.
    for (int i = 0; i < 7; ++i) {
        SettingBoxes[i]->setFont(settingsFont);
        SettingBoxes[i]->setGeometry(ToRect(layout.settingBoxes[i]));
        if (i >= 3) {
            QPalette yellow = SettingBoxes[i]->palette();
            yellow.setColor(QPalette::WindowText, Qt::yellow);
            SettingBoxes[i]->setPalette(yellow);
        }
    }
    for (int i = 0; i < 6; ++i) {
        LevelButtons[i]->setFont(settingsFont);
        LevelButtons[i]->setGeometry(ToRect(layout.levelButtons[i]));
    }
    // All 144 slots share one tile size, and each slot's body and face get the same rectangle, so
    // the face lies exactly over its body.
    for (int k = 0; k < 144; ++k) {
        const QRect place(layout.slotPositions[k].left, layout.slotPositions[k].top, TileWidth, TileHeight);
        TileBody[k]->setGeometry(place);
        ImgZ[k]->setGeometry(place);
    }

    setFixedSize(layout.formWidth, layout.formHeight);
    Panel1->setGeometry(ToRect(layout.panel1));
    Image1->setGeometry(ToRect(layout.image1));
    Image2->setGeometry(ToRect(layout.image2));
    Image3->setGeometry(ToRect(layout.image3));
    // Image3 is given the same picture as Image2 after its geometry is set.
    Image3->SetPicture(Image2->Picture());
    Image4->setGeometry(ToRect(layout.image4));
    Image5->setGeometry(ToRect(layout.image5));
    Image6->setGeometry(ToRect(layout.image6));
    Image8->setGeometry(ToRect(layout.image8));
    // Lowered beneath its siblings so the controls it overlaps stay on top.
    Image8->lower();
    GroupBox1->setGeometry(ToRect(layout.groupBox1));

    const QFont labelFont = TahomaOfHeight(layout.labelFontHeight, true);
    for (QLabel* label : {Label1, Label2, Label3, Label5}) {
        label->setFont(labelFont);
        // Each label is fitted to its text in the new font before it is moved; Label6 gets its
        // font only after its move.
        label->adjustSize();
    }
    QPalette yellow = Label5->palette();
    yellow.setColor(QPalette::WindowText, Qt::yellow);
    Label5->setPalette(yellow);
    Label1->move(layout.label1.left, layout.label1.top);
    Label2->move(layout.label2.left, layout.label2.top);
    Label3->move(layout.label3.left, layout.label3.top);
    Label6->move(layout.label6.left, layout.label6.top);
    Label6->setFont(TahomaOfHeight(layout.label6FontHeight, true));

    // The model's top passes through KeepInWorkArea so the whole window stays inside the work area
    // when it fits.
    move(layout.windowLeft, KeepInWorkArea(layout.windowTop, layout.formHeight, sys.WorkArea()));
    // When LayoutRedrawsOnly says the layout only redraws, Dice is handed Timer2 as sender;
    // otherwise it gets the real sender.
    const bool redrawOnly = LayoutRedrawsOnly(sender == Timer2, LastSizeCommand);
    Dice(redrawOnly ? static_cast<QObject*>(Timer2) : sender);
    // The saved size is what FormPaint restores on every later paint.
    SavedHeight = layout.savedHeight;
    SavedWidth = layout.savedWidth;
    // Cleared so the next layout or paint starts with no pending size command.
    LastSizeCommand = 0;
}

// The window keeps the size and centred place of the last layout, whatever happened to it since.
void TForm1::FormPaint()
{
    // The placement is recomputed from the saved size on each paint. The size and position are
    // applied only when they differ, so an unchanged window gets no geometry calls.
    const QSize screen = platform::Sys().ScreenSize();
    const WindowPlacement place =
        PlaceWindow(SavedWidth, SavedHeight, screen.width(), screen.height(), WorkHeight, y());
    const QPoint topLeft(place.left, KeepInWorkArea(place.top, place.height, platform::Sys().WorkArea()));
    if (size() != QSize(place.width, place.height))
        setFixedSize(place.width, place.height);
    if (pos() != topLeft)
        move(topLeft);
    LastSizeCommand = 0;
}

}  // namespace quorvel
