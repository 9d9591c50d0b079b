#pragma once
// A label over the board whose text keeps its colour and is ringed by an outline of black or
// white, so that it stays readable on every background. Its glyphs are drawn once per font,
// colour and pixel ratio and then only placed, and a new text repaints only the glyphs that
// changed: the clock changes every second and must cost next to nothing while the game is idle.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace quorvel {

class OutlinedLabel : public QWidget {
    Q_OBJECT
public:
    explicit OutlinedLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text's colour; the outline follows from it.
    void SetTextColour(const QColor& colour);
    QColor textColour() const { return textColour_; }
    QColor outlineColour() const { return outlineColour_; }
    // How far the outline reaches beyond the glyphs, in logical pixels: the text starts this far
    // inside the label's left and top edges.
    int OutlineMargin() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QPixmap& Glyph(QChar c, qreal ratio);
    qreal OutlineWidth() const;
    qreal TextLeft(qsizetype index) const;  // where glyph `index` of the text starts

    QString text_;
    QColor textColour_ = Qt::black;
    QColor outlineColour_ = Qt::white;
    QHash<QChar, QPixmap> glyphs_;
    qreal glyphRatio_ = 0;
};

}  // namespace quorvel
