#pragma once

#include <QGroupBox>
#include <QStaticText>

// A group box drawn as a plain frame with its title set into the top edge. The desktop
// style shades the whole inside of a group box with a translucent fill, which made every
// repaint of the screen's nested groups cost more than the rest of the screen together.
class GroupPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit GroupPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStaticText laidOut_;
    QFont laidOutFont_;
};
