#pragma once

#include <QWidget>
#include <memory>

class QListWidgetItem;
class SimulationFrame;

namespace Ui
{
class MainWindow;
}

// The one main window: a toolbar, and below it either the home screen (title, menu,
// explanation) or the host panel showing one simulation screen, with the information
// panel on top of both.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The open simulation screen, or null on the home screen.
    SimulationFrame* currentSimulation() const { return currentSimulation_; }

public Q_SLOTS:
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void FormCreate();
    void SpeedButton13Click();
    void SpeedButton4Click();
    void ListBoxItem23Click();
    void ListBoxItem24Click();
    void SpeedButton5Click();
    void FormResize();

    // The menu reports clicks per list, not per row; this hands each row to its entry.
    void ListBox2ItemClick(QListWidgetItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenSimulation(const QString& title, SimulationFrame* (*create)(QWidget* owner));
    void AlignPanels();

    std::unique_ptr<Ui::MainWindow> ui;
    // Owns nothing: the host panel owns the frame; this only lets Back find it.
    SimulationFrame* currentSimulation_ = nullptr;
};
