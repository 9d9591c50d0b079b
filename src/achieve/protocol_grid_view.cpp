// The grid view of the protocol window: its sizes, its contents and what a click on a collected
// character does.
#include "achieve/protocol_grid.h"
#include "achieve/protocol_window.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"

namespace quorvel {

namespace {
bool Checked(const TForm1& form, int settingBox)
{
    const QCheckBox* box = form.SettingBoxes[settingBox];
    return box != nullptr && box->isChecked();
}
constexpr int kPinyinBox = 0;
constexpr int kMeaningBox = 1;
constexpr int kVoiceBox = 2;
constexpr int kGridLine = 1;
}  // namespace

void TForm2::StringGridInit()
{
    if (!form_)
        return;
    TForm1& form = *form_;
    ProtocolGrid* grid = StringGrid1;
    // 1. The strip below the grid keeps room for the borrowed buttons.
    grid->setGeometry(0, 0, Panel2->width(),
                      std::max(1, Panel2->height() - form.Image1->height() - 2 * host_.LayerStepY()));
    // 2. Square character cells as high as the font.
    const int fontHeight = std::max(1, Panel1->width() / 24);
    QFont gridFont(host_.KaitiFace());
    gridFont.setPixelSize(fontHeight);
    gridFont.setStyleStrategy(QFont::PreferAntialias);
    // 3. Columns 1..20 share what the label column leaves, with room for the scroll bar that
    //    the many rows of step 4 bring.
    grid->setColumnCount(kGridColumns);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int labelWidth = fontHeight * 7 / 3;
    cellSize_ = std::max(1, (grid->ClientWidth() - labelWidth - kGridColumns) / kGridCharColumns);
    grid->setColumnWidth(0, labelWidth + kGridLine);
    for (int c = 1; c < kGridColumns; ++c)
        grid->setColumnWidth(c, cellSize_ + kGridLine);
    // 4. More rows than any record needs until StringGridWrite sets the exact count.
    grid->SetRowCount(grid->ClientHeight() / cellSize_ + 138);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, cellSize_ + kGridLine);
    // 5. A low grid gets a taller header row.
    if (grid->ClientHeight() < form.Image1->y() - 9) {
        grid->setRowHeight(0, grid->rowHeight(0) + 6);
        grid->resize(grid->width(), grid->height() + 4);
    }
    // 6. The header's column numbers.
    for (int c = 1; c < kGridColumns; ++c)
        grid->SetCellText(c, 0, QString::number(c));
    // 7.
    grid->setFont(gridFont);
    grid->FixedRowView()->setFont(gridFont);
    // 8. A level collected completely starts again from zero and shows whole from now on.
    ResetCompletedLevels(form.record_, form.data.LevelChars);
}

void TForm2::StringGridWrite()
{
    if (!form_)
        return;
    const TForm1& form = *form_;
    ProtocolGrid* grid = StringGrid1;
    // 1. The row tables.
    content_ = BuildGridContent(LevelGridStrings(form.record_, form.data.LevelChars), form.record_.Rounds);
    SharedGridState().rows = content_.rows;
    // 2.-4.
    grid->SetRowCount(content_.RowCount());
    for (int r = 1; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, cellSize_ + kGridLine);
    ApplyGridSizes();
    // 5.-6. Every cell anew: the labels, the characters, the rounds counter.
    for (int r = 0; r < content_.RowCount(); ++r)
        for (int c = 0; c < kGridColumns; ++c)
            grid->SetCellText(c, r, content_.Cell(c, r));
}

// The 21 columns end at the grid's client edge; the label column takes what is left.
void TForm2::ApplyGridSizes()
{
    ProtocolGrid* grid = StringGrid1;
    grid->FitScrollBar();
    const int labelSection = grid->ClientWidth() - (cellSize_ + kGridLine) * kGridCharColumns;
    grid->setColumnWidth(0, std::max(1, labelSection));
}

void TForm2::StringGrid1SelectCell(int column, int row)
{
    ProtocolGridState& state = SharedGridState();
    if (column != 0 && row != 0 && !StringGrid1->CellText(column, row).isEmpty()) {
        StringGrid1->setToolTip(QString());
        state.markedCell = QPoint(column, row);
    } else {
        state.markedCell = QPoint(-1, -1);
    }
    StringGrid1->viewport()->update();
}

void TForm2::StringGrid1MouseDown(Qt::MouseButton button, QPoint viewportPos)
{
    if (button != Qt::LeftButton || !form_)
        return;
    TForm1& form = *form_;
    StringGrid1->setToolTip(QString());
    const QPoint cell = StringGrid1->CellAt(viewportPos);
    const QString text = StringGrid1->CellText(cell.x(), cell.y());
    if (cell.x() < 1 || cell.y() < 1 || text.isEmpty())
        return;
    const int level = SharedGridState().rows.LevelOfRow(cell.y());
    // The mark shows before the speech blocks.
    StringGrid1->viewport()->repaint();
    const int number = CharacterNumber(form.data.LevelChars, text.at(0), level);
    if (number == 0)
        return;  // not a character of this container: nothing to say about it
    const QString pinyin = CharacterLine(form.data.CharPinyin, number);
    if (Checked(form, kVoiceBox) && !pinyin.isEmpty() && host_.speak)
        host_.speak(pinyin);
    QString shown;
    if (Checked(form, kMeaningBox))
        shown = CharacterLine(form.data.CharMeanings, number);
    else if (Checked(form, kPinyinBox))
        shown = pinyin;
    if (shown.isEmpty())
        return;
    form.Label4->setText(shown);
    if (host_.dispHint)
        host_.dispHint();
}

void TForm2::StringGrid1MouseMove(QPoint viewportPos)
{
    const QPoint cell = StringGrid1->CellAt(viewportPos);
    const bool character = cell.x() >= 1 && cell.y() >= 1 && !StringGrid1->CellText(cell.x(), cell.y()).isEmpty();
    StringGrid1->viewport()->setCursor(character ? Qt::PointingHandCursor : Qt::ArrowCursor);
    Panel1MouseEnter();
}

}  // namespace quorvel
