#pragma once

#include <QColor>
#include <QStaticText>
#include <QWidget>

// A patch of the colour of some light. Light the eye cannot see is shown grey with the
// name of its band written on it, so the patch never has to be read by its colour alone.
class ColourSwatch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour NOTIFY colourChanged)
    // The words written on the colour: the band of light the eye cannot see.
    Q_PROPERTY(QString caption READ caption)

public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    QString caption() const { return caption_; }

    // The colour to show and the words written on it (none for visible light).
    void Show(const QColor& colour, const QString& caption);

Q_SIGNALS:
    void colourChanged(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::gray;
    QString caption_;
};
