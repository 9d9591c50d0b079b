#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, a closed terminal, Ctrl+C) reach the game
// through its event loop: the handler only writes the signal's number and its sender into a pipe,
// and the loop reads them and says so, so the record is saved by ordinary code, never inside the
// handler.
#include <QObject>
#include <QVector>

class QSocketNotifier;

namespace quorvel::platform {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Catches `signalNumbers` while it lives; at most one at a time.
    explicit QuitSignals(const QVector<int>& signalNumbers, QObject* parent = nullptr);
    ~QuitSignals() override;
    // Whether the handlers are in place (a pipe could be made).
    bool active() const { return notifier_ != nullptr; }

signals:
    // `senderPid` is the process that sent it, 0 when the kernel names none (a terminal's Ctrl+C).
    void received(int signalNumber, qint64 senderPid);

private:
    void Drain();

    QVector<int> signals_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quorvel::platform
