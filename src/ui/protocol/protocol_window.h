#pragma once
// The protocol window: the learning record as a chart of the daily counts and as a grid of the
// collected characters. It opens exactly over the main window, which hides meanwhile, with a logo,
// buttons and a character panel of its own where the player knows them from the board.
//
// It is a window of its own (no parent, so it keeps its place in the task bar while the main
// window is hidden); its owner deletes it after homeRequested, with deleteLater(), since the signal
// comes from inside the window's own event handling.
#include "core/game/game_model.h"
#include "core/protocol/grid_rows.h"
#include "ui/protocol/grid_delegate.h"
#include "ui/protocol/protocol_chart.h"
#include "ui/common/protocol_view.h"

#include <QPointer>

class QLabel;

namespace quorvel {

class LearningRecord;
class PictureButton;
class ProtocolGrid;

// The grid's row tables and its marked cell; they outlive the window, so that the cell the player
// marked stays marked at the next opening.
ProtocolGridState& SharedGridState();

class ProtocolWindow : public ProtocolView {
    Q_OBJECT
public:
    // Builds both views over `setup.places.mainWindow` and stands in the chart view; show() shows
    // it. `record` and `lists` must outlive the window; it only reads them.
    ProtocolWindow(const LearningRecord& record, const CharacterLists& lists, ProtocolSetup setup);
    ~ProtocolWindow() override;

    static inline const QString kCaption = QStringLiteral("    Quorvel          Record");
    static inline const QString kGoHomeHint = QStringLiteral("Go Home");
    static inline const QString kRecordHint = QStringLiteral(" Record ");

    void Rebuild(const ProtocolPlaces& places) override;
    void ShowLearning(const Settings& settings, bool toneColours) override;

    // The chart of the last 30 days, with the logo, Go Home and the grid-view button on it.
    void ShowChartView();
    // The grid of collected characters, with the logo, Go Home, the record button and an empty
    // character panel below it.
    void ShowGridView();
    bool ChartViewShowing() const;

    // What a click on a character does follows the player's settings.

    ProtocolChart* chart() const { return chart_; }
    ProtocolGrid* grid() const { return grid_; }
    QLabel* roundsLabel() const { return roundsLabel_; }
    QLabel* characterPanel() const { return characterPanel_; }
    PictureButton* logo() const { return logo_; }
    PictureButton* goHomeButton() const { return goHome_; }
    PictureButton* recordButton() const { return recordButton_; }
    PictureButton* gridViewButton() const { return gridViewButton_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void Build();
    void PlaceOverMainWindow();
    void KeyPressed(int key);
    // The grid-view button's place on the chart, square in the bottom right corner.
    QRect GridViewButtonPlace() const;

    // protocol_chart_view.cpp
    void BuildChart();
    void PlaceRoundsLabel();
    void FillChart();

    // protocol_grid_view.cpp
    void SizeGrid();
    void WriteGrid();
    void FitGridColumns();
    void MarkCell(int column, int row);
    void CellPressed(Qt::MouseButton button, QPoint viewportPos);
    void PointerOverGrid(QPoint viewportPos);
    // The pinyin (in tone colours with that setting) and the meaning, either of them empty.
    void ShowInCharacterPanel(const QString& pinyin, const QString& meaning);

    const LearningRecord& record_;
    const CharacterLists& lists_;
    ProtocolSetup setup_;

    QWidget* viewArea_ = nullptr;  // both views and the buttons over them
    QPointer<ProtocolChart> chart_;
    QLabel* roundsLabel_ = nullptr;  // on the chart once a board has been cleared
    QWidget* gridView_ = nullptr;
    ProtocolGrid* grid_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    QLabel* characterPanel_ = nullptr;
    PictureButton* logo_ = nullptr;
    PictureButton* goHome_ = nullptr;
    PictureButton* recordButton_ = nullptr;
    PictureButton* gridViewButton_ = nullptr;

    GridContent content_;
    int cellSize_ = 1;  // the width of columns 1..20 and the height of the rows, grid line excluded
};

// The protocol window as the main window asks for it, by a ProtocolWindowMaker.
ProtocolView* MakeProtocolWindow(const LearningRecord& record, const CharacterLists& lists, const ProtocolSetup& setup);

}  // namespace quorvel
