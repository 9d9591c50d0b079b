#pragma once
// The settings panel that the toolbar's settings button opens over the board's lower right
// corner: what a selected tile tells, the face font, the level, and a new game.
#include "core/game/game_options.h"
#include "core/game/settings.h"
#include "core/layout/window_layout.h"

#include <QGroupBox>
#include <QPixmap>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace quorvel {

class PictureButton;

// A toolbar picture of the program's own ("newgame", "home"), drawn at 38, 42 and 48 pixels like the
// container's, at the size of `like`.
QPixmap OwnToolbarPicture(const QString& name, const QPixmap& like);

// The panel's ground and its captions' colour: the board's green darkened until the lime captions
// reach 4.5:1 (5.4:1), the yellow face captions 6.9:1.
inline const QColor kSettingsPanelGround{0, 100, 0};
inline const QColor kSettingsPanelText{0, 255, 0};

class SettingsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);

    // Shows `settings` without telling anyone.
    void Show(const Settings& settings);
    Settings Value() const;
    // The learning rows (kept beside the record): tone colours, pairs and review.
    void ShowLearning(const GameOptions& options);
    // `options` with the learning rows' values put in.
    GameOptions LearningValue(GameOptions options) const;

    // Fonts and places of the rows and the new-game button from the window's layout; the panel
    // grows to the left when a caption would not fit it.
    void ApplyLayout(const WindowLayout& layout);
    // The new-game button shows its own picture at the size of `toolbarPicture` (the settings
    // button's), so the two actions do not share a gear.
    void SetNewGamePicture(const QPixmap& toolbarPicture);

    // For tests and the keyboard: the controls by what they stand for.
    QCheckBox* pinyinBox() const { return pinyin_; }
    QCheckBox* meaningBox() const { return meaning_; }
    QCheckBox* voiceBox() const { return voice_; }
    QRadioButton* faceBox(FaceStyle face) const { return faces_[static_cast<std::size_t>(face)]; }
    QRadioButton* levelButton(int level) const { return levels_[static_cast<std::size_t>(level)]; }
    PictureButton* newGameButton() const { return newGame_; }
    QLabel* newGameCaption() const { return newGameCaption_; }
    QCheckBox* toneColoursBox() const { return toneColours_; }
    QComboBox* pairsChoice() const { return pairs_; }
    QCheckBox* reviewBox() const { return review_; }

signals:
    // A box was clicked: the whole value as it now stands (the level unchanged).
    void settingsEdited(const Settings& settings);
    // A level button was pressed: that level is dealt at once.
    void levelChosen(int level);
    void newGameRequested();
    // A learning row was changed by the player.
    void learningEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFace(FaceStyle face);

    QCheckBox* pinyin_ = nullptr;
    QCheckBox* meaning_ = nullptr;
    QCheckBox* voice_ = nullptr;
    std::array<QRadioButton*, 4> faces_{};
    std::array<QRadioButton*, kLevelButtonCount> levels_{};
    PictureButton* newGame_ = nullptr;
    QLabel* newGameCaption_ = nullptr;
    QCheckBox* toneColours_ = nullptr;
    QLabel* pairsCaption_ = nullptr;
    QComboBox* pairs_ = nullptr;
    QCheckBox* review_ = nullptr;
};

}  // namespace quorvel
