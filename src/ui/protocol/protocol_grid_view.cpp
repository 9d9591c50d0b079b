// The grid view of the protocol window: its sizes, its contents, and what a click on a collected
// character does.
#include "ui/protocol/protocol_grid.h"
#include "ui/protocol/protocol_window.h"

#include "core/learn/tone_colours.h"
#include "core/layout/hint_layout.h"
#include "core/record/learning_record.h"

#include <QFontMetrics>
#include <QLabel>

namespace quorvel {

namespace {
constexpr int kGridLine = 1;
}  // namespace

void ProtocolWindow::SizeGrid()
{
    const ProtocolPlaces& places = setup_.places;
    ProtocolGrid* grid = grid_;
    // The strip below the grid keeps room for the logo and the buttons.
    grid->setGeometry(0, 0, gridView_->width(),
                      std::max(1, gridView_->height() - places.logo.height() - 2 * places.layerStepY));
    // Square character cells about as high as the labels' font; the characters keep a margin.
    const int fontHeight = std::max(1, viewArea_->width() / 24);
    QFont gridFont(setup_.faces.kaiti);
    gridFont.setStyleStrategy(QFont::PreferAntialias);
    // Columns 1..20 share what the label column leaves, with room for the scroll bar that the
    // many rows below bring.
    grid->setColumnCount(kGridColumns);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int labelWidth = fontHeight * 7 / 3;
    cellSize_ = std::max(1, (grid->ClientWidth() - labelWidth - kGridColumns) / kGridCharColumns);
    grid->setColumnWidth(0, labelWidth + kGridLine);
    for (int c = 1; c < kGridColumns; ++c)
        grid->setColumnWidth(c, cellSize_ + kGridLine);
    // More rows than any record needs, until WriteGrid sets the exact count.
    grid->SetRowCount(grid->ClientHeight() / cellSize_ + 138);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, cellSize_ + kGridLine);
    // A low grid gets a taller header row.
    if (grid->ClientHeight() < places.logo.y() - 9) {
        grid->setRowHeight(0, grid->rowHeight(0) + 6);
        grid->resize(grid->width(), grid->height() + 4);
    }
    for (int c = 1; c < kGridColumns; ++c)
        grid->SetCellText(c, 0, QString::number(c));
    SharedGridState().headerFont = GridDelegate::HeaderFont(cellSize_ + kGridLine, grid->rowHeight(0));
    gridFont.setPixelSize(GridDelegate::CharacterPixelSize(cellSize_));
    grid->setFont(gridFont);
    grid->FixedRowView()->setFont(gridFont);
}

void ProtocolWindow::WriteGrid()
{
    // A level collected completely shows whole. The record itself is reset by its owner at the
    // opening; a copy gives the same grid whether that has happened yet or not.
    RecordState shown = record_.state();
    ResetCompletedLevels(shown, lists_.LevelChars);
    content_ = BuildGridContent(LevelGridStrings(shown, lists_.LevelChars), shown.Rounds);
    SharedGridState().rows = content_.rows;

    grid_->SetRowCount(content_.RowCount());
    for (int r = 1; r < grid_->rowCount(); ++r)
        grid_->setRowHeight(r, cellSize_ + kGridLine);
    FitGridColumns();
    // Every cell anew: the labels, the characters, the rounds counter.
    for (int r = 0; r < content_.RowCount(); ++r)
        for (int c = 0; c < kGridColumns; ++c)
            grid_->SetCellText(c, r, content_.Cell(c, r));
}

// The 21 columns end at the grid's client edge; the label column takes what is left.
void ProtocolWindow::FitGridColumns()
{
    grid_->FitScrollBar();
    const int labelSection = grid_->ClientWidth() - (cellSize_ + kGridLine) * kGridCharColumns;
    grid_->setColumnWidth(0, std::max(1, labelSection));
}

void ProtocolWindow::MarkCell(int column, int row)
{
    ProtocolGridState& state = SharedGridState();
    if (column != 0 && row != 0 && !grid_->CellText(column, row).isEmpty()) {
        grid_->setToolTip(QString());
        state.markedCell = QPoint(column, row);
    } else {
        state.markedCell = QPoint(-1, -1);
    }
    grid_->viewport()->update();
}

void ProtocolWindow::CellPressed(Qt::MouseButton button, QPoint viewportPos)
{
    if (button != Qt::LeftButton)
        return;
    grid_->setToolTip(QString());
    const QPoint cell = grid_->CellAt(viewportPos);
    const QString text = grid_->CellText(cell.x(), cell.y());
    if (cell.x() < 1 || cell.y() < 1 || text.isEmpty())
        return;
    grid_->viewport()->update();  // the mark shows with the speech
    const int level = SharedGridState().rows.LevelOfRow(cell.y());
    const int number = CharacterNumber(lists_.LevelChars, text.at(0), level);
    if (number == 0)
        return;  // not a character of this container: nothing to say about it
    const QString pinyin = CharacterLine(lists_.CharPinyin, number);
    const Settings& settings = setup_.settings;
    if (settings.voice && !pinyin.isEmpty() && setup_.speak)
        setup_.speak(pinyin);
    // The board shows a selected tile's pinyin beside it and its meaning below: here both go below.
    const ClickedCharacter shown =
        ShownOnClick(settings.pinyin, settings.meaning, pinyin, CharacterLine(lists_.CharMeanings, number));
    if (shown.pinyin.isEmpty() && shown.meaning.isEmpty())
        return;
    ShowInCharacterPanel(shown.pinyin, shown.meaning);
}

void ProtocolWindow::ShowLearning(const Settings& settings, bool toneColours)
{
    setup_.settings = settings;
    setup_.toneColours = toneColours;
}

// Fitted and centred in the strip below the grid, as the board's character panel is below the board.
void ProtocolWindow::ShowInCharacterPanel(const QString& pinyin, const QString& meaning)
{
    QLabel* panel = characterPanel_;
    const QString text = pinyin.isEmpty() || meaning.isEmpty() ? pinyin + meaning : pinyin + QStringLiteral("   ") + meaning;
    // The strip below the grid is light: pinyin takes the light-ground tone colours.
    const bool toneColours = setup_.toneColours && !pinyin.isEmpty();
    panel->setTextFormat(toneColours ? Qt::RichText : Qt::PlainText);
    panel->setText(toneColours ? ToneColouredHtml(pinyin, false) +
                                     (meaning.isEmpty() ? QString() : QStringLiteral("&nbsp;&nbsp; ") + meaning.toHtmlEscaped())
                               : text);
    const ProtocolFaces& faces = setup_.faces;
    QFont font = panel->font();
    font.setFamily(HintPanelFace(text, faces.chineseUi, faces.hint, faces.kaiti, font.family()));
    const HintPanelSize size = FitHintPanel(height(), width(), setup_.places.logo.width(), std::int32_t(text.size()),
                                            [&](std::int32_t fontHeight) {
                                                QFont measure = font;
                                                measure.setPixelSize(std::max(1, fontHeight));
                                                return std::int32_t(QFontMetrics(measure).horizontalAdvance(text));
                                            });
    font.setPixelSize(std::max(1, size.fontHeight));
    panel->setFont(font);
    panel->setWordWrap(true);
    panel->setFixedWidth(std::max(1, size.width));
    panel->setFixedHeight(std::max(1, panel->heightForWidth(panel->width())));
    panel->move(HintPanelLeft(viewArea_->width(), panel->width()),
                HintPanelTop(grid_->height(), gridView_->height(), panel->height()));
    panel->show();
    panel->raise();
}

void ProtocolWindow::PointerOverGrid(QPoint viewportPos)
{
    const QPoint cell = grid_->CellAt(viewportPos);
    const bool character = cell.x() >= 1 && cell.y() >= 1 && !grid_->CellText(cell.x(), cell.y()).isEmpty();
    grid_->viewport()->setCursor(character ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The orange dot says why it is there.
    const bool due = character && setup_.dueDays && setup_.dueDays(grid_->CellText(cell.x(), cell.y()).at(0)) == 0;
    grid_->setToolTip(due ? QStringLiteral("Due for review: with Review on, the next deals bring it back") : QString());
    emit aboutHideRequested();
}

}  // namespace quorvel
