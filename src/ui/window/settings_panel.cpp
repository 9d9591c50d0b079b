#include "ui/window/settings_panel.h"

#include "ui/common/picture_button.h"
#include "ui/common/tahoma.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>

namespace quorvel {

namespace {
QRect ToRect(const LayoutRect& r) { return QRect(r.left, r.top, r.width, r.height); }

}  // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Settings"), parent)
{
    hide();
    resize(kDesignGroupBoxWidth, 300);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 128, 0));
    colours.setColor(QPalette::WindowText, QColor(0, 255, 0));
    setPalette(colours);
    setFont(TahomaOfHeight(15, true));

    newGame_ = new PictureButton(this);
    newGame_->resize(48, 48);
    newGame_->setToolTip(QStringLiteral("New Game"));
    newGame_->setCursor(Qt::PointingHandCursor);
    connect(newGame_, &PictureButton::clicked, this, &SettingsPanel::newGameRequested);

    pinyin_ = new QCheckBox(QStringLiteral("Pinyin"), this);
    meaning_ = new QCheckBox(QStringLiteral("Meaning"), this);
    voice_ = new QCheckBox(QStringLiteral("Voice"), this);
    for (QCheckBox* box : {pinyin_, meaning_, voice_})
        connect(box, &QCheckBox::clicked, this, [this] { emit settingsEdited(Value()); });

    static const char* const faceCaptions[] = {"Font Kaiti", "SimHei", "SimCursive", "Traditional"};
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        QCheckBox* box = new QCheckBox(QString::fromLatin1(faceCaptions[i]), this);
        QPalette yellow = box->palette();
        yellow.setColor(QPalette::WindowText, Qt::yellow);
        box->setPalette(yellow);
        faces_[i] = box;
        connect(box, &QCheckBox::clicked, this, [this, i] {
            ChooseFace(static_cast<FaceStyle>(i));
            emit settingsEdited(Value());
        });
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        levels_[i] = new QRadioButton(QStringLiteral("HSK%1").arg(i + 1), this);
        // The level is taken on the press, as a new deal should follow the finger at once.
        levels_[i]->installEventFilter(this);
    }
}

// The four face boxes exclude each other; clicking the checked one keeps it checked.
void SettingsPanel::ChooseFace(FaceStyle face)
{
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const QSignalBlocker quiet(faces_[i]);
        faces_[i]->setChecked(static_cast<FaceStyle>(i) == face);
    }
}

void SettingsPanel::Show(const Settings& settings)
{
    const QSignalBlocker quietPinyin(pinyin_), quietMeaning(meaning_), quietVoice(voice_);
    pinyin_->setChecked(settings.pinyin);
    meaning_->setChecked(settings.meaning);
    voice_->setChecked(settings.voice);
    ChooseFace(settings.face);
    const int level = std::clamp<int>(settings.level, 0, kLevelButtonCount - 1);
    levels_[static_cast<std::size_t>(level)]->setChecked(true);
}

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
    const std::array<QCheckBox*, kSettingBoxCount> rows{pinyin_, meaning_, voice_, faces_[0], faces_[1], faces_[2], faces_[3]};
    // Each row as wide as its caption needs at least; the widest decides whether the panel grows.
    int rightmost = 0;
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
    newGame_->setGeometry(ToRect(layout.newGameButton));
    // A face wider than the design's ("SimCursive" in a broad Tahoma stand-in) widens the panel to
    // the left: its right edge stays by the toolbar.
    QRect panel = ToRect(layout.settingsPanel);
    const int margin = std::max(4, layout.settingBoxes[0].left);
    const int needed = rightmost + margin;
    if (needed > panel.width())
        panel.setLeft(std::max(0, panel.right() + 1 - needed));
    setGeometry(panel);
}

QPixmap OwnToolbarPicture(const QString& name, const QPixmap& like)
{
    const int height = like.isNull() ? 48 : qRound(like.height() / like.devicePixelRatio());
    const int drawn = height <= 38 ? 38 : height <= 42 ? 42 : 48;
    QPixmap picture(QStringLiteral(":/images/%1%2.png").arg(name).arg(drawn));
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
    if (event->type() == QEvent::MouseButtonPress || keyPress) {
        for (std::size_t i = 0; i < levels_.size(); ++i)
            if (watched == levels_[i]) {
                levels_[i]->setChecked(true);
                emit levelChosen(static_cast<int>(i));
                return true;
            }
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace quorvel
