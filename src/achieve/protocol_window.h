#pragma once
// The protocol window: the learning record as a chart of the daily counts and as a grid of the
// collected characters. It lies over the main window's place while the main window is hidden
// and borrows the main window's logo, toolbar buttons and character panel.
#include "achieve/grid_delegate.h"
#include "achieve/model/grid_rows.h"
#include "achieve/protocol_chart.h"
#include "achieve/protocol_host.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace quorvel {

class ProtocolGrid;
class TForm1;

// The grid's row tables and mark; they outlive the window, and every opening recomputes the rows.
ProtocolGridState& SharedGridState();

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // `savedMainPosition` is where the main window goes back when this window closes.
    TForm2(TForm1& form, ProtocolHost host, QPoint savedMainPosition);
    ~TForm2() override;

    static inline const QString kCaption = QStringLiteral("    Quorvel          Protocol");
    static inline const QString kGoHomeHint = QStringLiteral("Go Home");

    // ---- protocol_window.cpp ----
    // Lays the window over the main window, builds grid and chart, fills both, shows the chart.
    void FormShow();
    // Hands the borrowed controls back, shows the main window at its saved place, and destroys
    // this window once the current event is done.
    void FormClose();
    // Go Home has handed everything back already: this window only goes.
    void DropWithoutClosing();
    void FormKeyDown(int key);
    void Panel1MouseEnter();

    // ---- protocol_grid_view.cpp ----
    void StringGridInit();
    void StringGridWrite();
    void StringGrid1SelectCell(int column, int row);
    void StringGrid1MouseDown(Qt::MouseButton button, QPoint viewportPos);
    void StringGrid1MouseMove(QPoint viewportPos);

    // ---- protocol_chart.cpp ----
    void Chart1Init();
    void PlaceRoundsLabel();
    void FillChart();

    TForm1* MainWindow() const { return form_; }
    const ProtocolHost& Host() const { return host_; }
    QPoint SavedMainPosition() const { return savedMainPosition_; }
    ProtocolChart* Chart() const { return chart_; }
    bool ChartViewShowing() const { return !Panel1->isHidden(); }
    const GridContent& Content() const { return content_; }

    // ---- controls of the window design ----
    QWidget* Panel1 = nullptr;             // chart view
    QWidget* Panel2 = nullptr;             // grid view
    ProtocolGrid* StringGrid1 = nullptr;   // inside Panel2
    QLabel* Label1 = nullptr;              // rounds label, inside Panel1 until the chart takes it

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDesignControls();
    // The previous chart goes; whatever the main window lent it stays with this window.
    void DiscardChart();
    void ApplyGridSizes();

    QPointer<TForm1> form_;
    ProtocolHost host_;
    QPoint savedMainPosition_;
    QPointer<ProtocolChart> chart_;
    GridDelegate* delegate_ = nullptr;
    GridContent content_;
    int cellSize_ = 1;  // the width of columns 1..20 and the height of the rows, grid line excluded
    bool closed_ = false;
};

}  // namespace quorvel
