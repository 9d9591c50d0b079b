/*
 * Implements the settings group box. It has check boxes for pinyin, meaning and voice, two radio
 * groups for the face and the level, and three learning rows for tone colours, pair rule and
 * review. Edits leave only through signals: settingsEdited carries the whole Value() after a click
 * on the first rows, learningEdited asks the owner to read LearningValue, levelChosen fires on the
 * press of a level button through eventFilter, and newGameRequested comes from the picture or its
 * caption. Show and ShowLearning fill the widgets under signal blockers. ApplyLayout places every
 * child from a WindowLayout and grows the panel to fit.
 */
#include "ui/window/settings_panel.h"

#include "media/png_picture.h"
#include "ui/common/picture_button.h"
#include "ui/common/tab_chain.h"
#include "ui/common/tahoma.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>

#include <vector>

namespace quorvel {

namespace {
// The LayoutRect fields map straight onto the QRect ones.
QRect ToRect(const LayoutRect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Settings"), parent)
{
    // The panel starts hidden; ApplyLayout replaces the 300-pixel height.
    hide();
    resize(kDesignGroupBoxWidth, 300);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kSettingsPanelGround);
    colours.setColor(QPalette::WindowText, kSettingsPanelText);
    setPalette(colours);
    setFont(TahomaOfHeight(15, true));

    newGame_ = new PictureButton(this);
    newGame_->resize(48, 48);
    newGame_->setToolTip(QStringLiteral("New game"));
    newGame_->setCursor(Qt::PointingHandCursor);
    connect(newGame_, &PictureButton::clicked, this, &SettingsPanel::newGameRequested);
    // The picture alone does not say what it does: its caption stands beside it and takes a click too.
    newGameCaption_ = new QLabel(QStringLiteral("New game"), this);
    newGameCaption_->setCursor(Qt::PointingHandCursor);
    newGameCaption_->installEventFilter(this);

    pinyin_ = new QCheckBox(QStringLiteral("Pinyin"), this);
    meaning_ = new QCheckBox(QStringLiteral("Meaning"), this);
    voice_ = new QCheckBox(QStringLiteral("Voice"), this);
    // Each box sends the whole settings value, not only its own field.
    for (QCheckBox* box : {pinyin_, meaning_, voice_})
        connect(box, &QCheckBox::clicked, this, [this] { emit settingsEdited(Value()); });

    // One face of four: radio buttons in a group of their own, apart from the levels'.
    static const char* const faceCaptions[] = {"Font Kaiti", "SimHei", "SimCursive", "Traditional"};
    auto* faceGroup = new QButtonGroup(this);
    // The button id is the index, which is cast to FaceStyle when the button is clicked.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(faceCaptions[i]), this);
        QPalette yellow = button->palette();
        yellow.setColor(QPalette::WindowText, Qt::yellow);
        button->setPalette(yellow);
        faces_[i] = button;
        faceGroup->addButton(button, static_cast<int>(i));
        connect(button, &QRadioButton::clicked, this, [this, i] {
            ChooseFace(static_cast<FaceStyle>(i));
            emit settingsEdited(Value());
        });
    }
    // The learning rows, above the others.
    toneColours_ = new QCheckBox(QStringLiteral("Tone colours"), this);
    review_ = new QCheckBox(QStringLiteral("Review"), this);
    review_->setToolTip(QStringLiteral("Deals bring back the characters due for review and those not yet collected"));
    pairsCaption_ = new QLabel(QStringLiteral("Pairs"), this);
    pairs_ = new QComboBox(this);
    pairs_->addItem(QStringLiteral("Same character"));
    pairs_->addItem(QStringLiteral("Character and pinyin"));
    pairs_->setToolTip(QStringLiteral("A new deal takes the new pairs"));
    for (QCheckBox* box : {toneColours_, review_})
        connect(box, &QCheckBox::clicked, this, &SettingsPanel::learningEdited);
    connect(pairs_, &QComboBox::activated, this, &SettingsPanel::learningEdited);
    auto* levelGroup = new QButtonGroup(this);
    // Index 0 is labelled HSK1; the id stays zero-based, like Settings::level.
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        levels_[i] = new QRadioButton(QStringLiteral("HSK%1").arg(i + 1), this);
        levelGroup->addButton(levels_[i], static_cast<int>(i));
        // The level is taken on the press, as a new deal should follow the finger at once.
        levels_[i]->installEventFilter(this);
    }
    // Tab goes down the rows as they stand: the learning rows stand above the others, though
    // they were added after them.
    std::vector<QWidget*> order{newGame_, toneColours_, pairs_, review_, pinyin_, meaning_, voice_};
    // Faces and then levels close the chain, as they stand lowest.
    order.insert(order.end(), faces_.begin(), faces_.end());
    order.insert(order.end(), levels_.begin(), levels_.end());
    ChainTabOrder(order);
}

void SettingsPanel::ChooseFace(FaceStyle face)
{
    // Out-of-range values pick the last button: face value 7 with four buttons checks index 3.
    const std::size_t chosen = std::min<std::size_t>(static_cast<std::size_t>(face), faces_.size() - 1);
    const QSignalBlocker quiet(faces_[chosen]);
    faces_[chosen]->setChecked(true);
}

void SettingsPanel::Show(const Settings& settings)
{
    // The blockers silence these boxes' signals while they take the stored values.
    const QSignalBlocker quietPinyin(pinyin_), quietMeaning(meaning_), quietVoice(voice_);
    pinyin_->setChecked(settings.pinyin);
    meaning_->setChecked(settings.meaning);
    voice_->setChecked(settings.voice);
    ChooseFace(settings.face);
    // A stored level of 9 shows the last button; a negative one shows HSK1.
    const int level = std::clamp<int>(settings.level, 0, kLevelButtonCount - 1);
    levels_[static_cast<std::size_t>(level)]->setChecked(true);
}

void SettingsPanel::ShowLearning(const GameOptions& options)
{
    const QSignalBlocker quietTones(toneColours_), quietPairs(pairs_), quietReview(review_);
    toneColours_->setChecked(options.toneColours);
    // Any rule other than CharacterAndPinyin shows index 0.
    pairs_->setCurrentIndex(options.pairs == PairRule::CharacterAndPinyin ? 1 : 0);
    review_->setChecked(options.review);
}

// Only the three learning fields are overwritten; the rest come from the caller's options.
GameOptions SettingsPanel::LearningValue(GameOptions options) const
{
    options.toneColours = toneColours_->isChecked();
    options.pairs = pairs_->currentIndex() == 1 ? PairRule::CharacterAndPinyin : PairRule::SameCharacter;
    options.review = review_->isChecked();
    return options;
}

// A group with no checked button leaves that field at the Settings default.
Settings SettingsPanel::Value() const
{
    Settings value;
    value.pinyin = pinyin_->isChecked();
    value.meaning = meaning_->isChecked();
    value.voice = voice_->isChecked();
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->isChecked())
            value.face = static_cast<FaceStyle>(i);
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i]->isChecked())
            value.level = static_cast<std::int32_t>(i);
    return value;
}

void SettingsPanel::ApplyLayout(const WindowLayout& layout)
{
    const QFont rowFont = TahomaOfHeight(layout.settingsFontHeight);
    setFont(TahomaOfHeight(layout.settingsFontHeight, true));
    // The order must match layout.settingBoxes: three boxes first, then the four faces.
    const std::array<QAbstractButton*, kSettingBoxCount> rows{pinyin_, meaning_, voice_, faces_[0], faces_[1], faces_[2], faces_[3]};
    // Each row as wide as its caption needs at least; the widest decides whether the panel grows.
    int rightmost = 0;
    // Each row is widened to its sizeHint and never narrowed; rightmost is the right edge plus
    // one.
    auto place = [&rightmost, &rowFont](QAbstractButton* row, const LayoutRect& r) {
        row->setFont(rowFont);
        QRect rect = ToRect(r);
        rect.setWidth(std::max(rect.width(), row->sizeHint().width()));
        row->setGeometry(rect);
        rightmost = std::max(rightmost, rect.right() + 1);
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        place(rows[i], layout.settingBoxes[i]);
    for (std::size_t i = 0; i < levels_.size(); ++i)
        place(levels_[i], layout.levelButtons[i]);
    // The learning rows go between the new-game button and the design's rows, one row step each:
    // the panel grows upward by three steps and the design's rows move down by as much, so they
    // stay where they were on the screen.
    const int step = std::max(layout.settingBoxes[1].top - layout.settingBoxes[0].top, 8);
    // step is the gap between the first two design rows, at least 8: rows at 60 and 84 give step
    // 24 and extra 72.
    const int extra = 3 * step;
    // Every child widget moves down. The new-game button, its caption and the learning rows are
    // set afterwards from absolute positions, so the shift holds only for the design's rows and
    // the level buttons.
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->move(widget->x(), widget->y() + extra);
    newGame_->setGeometry(ToRect(layout.newGameButton));
    newGameCaption_->setFont(rowFont);
    newGameCaption_->adjustSize();
    newGameCaption_->move(newGame_->geometry().right() + 1 + std::max(4, layout.settingsFontHeight / 3),
                          newGame_->y() + (newGame_->height() - newGameCaption_->height()) / 2);
    rightmost = std::max(rightmost, newGameCaption_->geometry().right() + 1);
    const LayoutRect first = layout.settingBoxes[0];
    // A row is never shorter than its font's line.
    const int rowHeight = std::max(first.height, QFontMetrics(rowFont).height());
    toneColours_->setFont(rowFont);
    // The learning rows take first.top, first.top + step and first.top + 2 * step, the spots the
    // shifted design rows left free.
    toneColours_->setGeometry(first.left, first.top, std::max(first.width, toneColours_->sizeHint().width()), rowHeight);
    pairsCaption_->setFont(rowFont);
    pairsCaption_->adjustSize();
    // The caption is centred vertically in the second row.
    pairsCaption_->move(first.left, first.top + step + (rowHeight - pairsCaption_->height()) / 2);
    pairs_->setFont(rowFont);
    const int pairsLeft = pairsCaption_->x() + pairsCaption_->width() + 4;
    // The combo box sits 4 pixels right of its caption and reaches one pixel above and below the
    // row.
    pairs_->setGeometry(pairsLeft, first.top + step - 1, pairs_->sizeHint().width(), rowHeight + 2);
    review_->setFont(rowFont);
    review_->setGeometry(first.left, first.top + 2 * step, std::max(first.width, review_->sizeHint().width()), rowHeight);
    for (QWidget* row : {static_cast<QWidget*>(toneColours_), static_cast<QWidget*>(pairs_), static_cast<QWidget*>(review_)})
        rightmost = std::max(rightmost, row->geometry().right() + 1);
    // A face wider than the design's ("SimCursive" in a broad Tahoma stand-in) widens the panel to
    // the left: its right edge stays by the toolbar.
    QRect panel = ToRect(layout.settingsPanel);
    // setTop keeps the bottom, so the panel gains extra in height.
    panel.setTop(panel.top() - extra);
    // Example: a top of 40 with extra 72 gives -32. moveTop keeps the height, so the bottom moves
    // down by 32.
    if (panel.top() < 0) {
        // No room above: the panel keeps its top and grows downward instead.
        panel.moveTop(0);
    }
    const int margin = std::max(4, layout.settingBoxes[0].left);
    const int needed = rightmost + margin;
    // The right edge is kept and the left edge moves, clamped at 0: a panel 200 wide ending at 999
    // that needs 230 starts at 770.
    if (needed > panel.width())
        panel.setLeft(std::max(0, panel.right() + 1 - needed));
    setGeometry(panel);
}

QPixmap OwnToolbarPicture(const QString& name, const QPixmap& like)
{
    const int height = like.isNull() ? 48 : qRound(like.height() / like.devicePixelRatio());
    // The logical height picks the drawn size: 38 or less gives 38, 39 to 42 gives 42, anything
    // larger gives 48.
    const int drawn = height <= 38 ? 38 : height <= 42 ? 42 : 48;
    QPixmap picture = PngPixmap(QStringLiteral(":/images/%1%2.png").arg(name).arg(drawn));
    // A missing resource falls back to like; with like null the resource is returned as drawn.
    if (picture.isNull() || like.isNull() || picture.size() == like.size())
        return picture.isNull() ? like : picture;
    return picture.scaled(like.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void SettingsPanel::SetNewGamePicture(const QPixmap& toolbarPicture)
{
    newGame_->SetPicture(OwnToolbarPicture(QStringLiteral("newgame"), toolbarPicture));
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A level button deals at once, pressed by the pointer or by Space or Enter from the keyboard.
    const bool keyPress = event->type() == QEvent::KeyPress &&
                          (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // Only a release inside the caption counts, so dragging off it cancels the click.
    if (watched == newGameCaption_ && event->type() == QEvent::MouseButtonRelease &&
        newGameCaption_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        emit newGameRequested();
        return true;
    }
    // keyPress is computed for every watched object, but only the level buttons act on it.
    if (event->type() == QEvent::MouseButtonPress || keyPress) {
        for (std::size_t i = 0; i < levels_.size(); ++i)
            if (watched == levels_[i]) {
                // The event is swallowed, so the button is checked here. levelChosen fires on each
                // press, even for the level already checked.
                levels_[i]->setChecked(true);
                emit levelChosen(static_cast<int>(i));
                return true;
            }
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace quorvel
