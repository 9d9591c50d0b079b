#include "ui/window/settings_panel.h"

#include "ui/common/picture_button.h"
#include "ui/common/tahoma.h"

#include <QCheckBox>
#include <QEvent>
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
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setFont(rowFont);
        rows[i]->setGeometry(ToRect(layout.settingBoxes[i]));
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        levels_[i]->setFont(rowFont);
        levels_[i]->setGeometry(ToRect(layout.levelButtons[i]));
    }
    newGame_->setGeometry(ToRect(layout.newGameButton));
    setGeometry(ToRect(layout.settingsPanel));
}

void SettingsPanel::SetNewGamePicture(const QPixmap& picture) { newGame_->SetPicture(picture); }

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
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
