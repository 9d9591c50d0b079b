#pragma once
// While the demonstration plays, any key or mouse press anywhere stops it and does nothing else:
// the press is swallowed, and so are the context menu and the release that follow it.
#include <QObject>

namespace quorvel {

class GameModel;

class DemoInputGuard : public QObject {
    Q_OBJECT
public:
    explicit DemoInputGuard(GameModel& game, QObject* parent = nullptr);
    ~DemoInputGuard() override;

    // Follows the model: listens to the whole application while a demonstration runs.
    void Follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Listen(bool on);

    GameModel& game_;
    bool listening_ = false;
    bool swallowRelease_ = false;  // the press that stopped it: its release and context menu go nowhere
};

}  // namespace quorvel
