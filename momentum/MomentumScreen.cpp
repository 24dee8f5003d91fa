#include "momentum/MomentumScreen.h"

#include "common/DisplayFormats.h"
#include "common/ViewLink.h"
#include "momentum/MomentumCharts.h"
#include "momentum/MomentumLink.h"
#include "momentum/MomentumReadouts.h"
#include "ui_MomentumScreen.h"
#include "widgets/ModelText.h"
#include "widgets/ScreenText.h"
#include "widgets/TypedSliderValue.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace momentum;

namespace
{
const QColor kCrimson = QColor::fromRgba(0xFFDC143C);
const QColor kDarkOliveGreen = QColor::fromRgba(0xFF556B2F);

constexpr int kSpeedButtonWidth = 150;
// Gaps the anchored controls keep to the edges of their panel.
constexpr int kConversionBottomGap = 68; // from a panel's top to the column's bottom
constexpr int kConversionRightGap = 8;
constexpr int kGraphSelectionRightGap = 3;
constexpr int kGraphSelectionTop = 8;

MassiveObject MassiveObjectOf(MomentumScreen::Object object)
{
    switch (object) {
    case MomentumScreen::Object::Proton:
        return MassiveObject::Proton;
    case MomentumScreen::Object::Neutron:
        return MassiveObject::Neutron;
    case MomentumScreen::Object::AlphaParticle:
        return MassiveObject::AlphaParticle;
    case MomentumScreen::Object::OneKgObject:
        return MassiveObject::OneKgObject;
    case MomentumScreen::Object::Sun:
        return MassiveObject::Sun;
    case MomentumScreen::Object::Photon:
    case MomentumScreen::Object::Electron:
        break;
    }
    return MassiveObject::Electron;
}
} // namespace

MomentumScreen::MomentumScreen(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::MomentumScreen>())
{
    ui->setupUi(this);
    // The layout names its widgets as the screen's documentation does; the code reads them
    // by role.
    objectChoice = ui->Deeltje;
    objectChoice->setId(ui->RadioButton7, static_cast<int>(Object::Photon));
    objectChoice->setId(ui->RadioButton2, static_cast<int>(Object::Electron));
    objectChoice->setId(ui->RadioButton3, static_cast<int>(Object::Proton));
    objectChoice->setId(ui->RadioButton4, static_cast<int>(Object::Neutron));
    objectChoice->setId(ui->RadioButton5, static_cast<int>(Object::AlphaParticle));
    objectChoice->setId(ui->RadioButton6, static_cast<int>(Object::OneKgObject));
    objectChoice->setId(ui->RadioButton1, static_cast<int>(Object::Sun));
    momentumGraphButton = ui->RadioButton8;
    energyGraphButton = ui->RadioButton9;
    speedBox = ui->GroupBox1;
    speedSlider = ui->TrackBar3;
    speedText = ui->Edit4;
    waveBox = ui->GroupBox5;
    frequencySlider = ui->TrackBar1;
    frequencyText = ui->Edit16;
    wavelengthText = ui->Edit17;
    values = {ui->Edit19, ui->Edit18, ui->Edit21, ui->Edit22, ui->Edit20, ui->Edit23};
    photonMass = {ui->Edit12, ui->Edit11};
    electronMass = {ui->Edit2, ui->Edit1};
    protonMass = {ui->Edit5, ui->Edit3};
    neutronMass = {ui->Edit7, ui->Edit6};
    alphaParticleMass = {ui->Edit9, ui->Edit8};
    sunMass = {ui->Edit13, ui->Edit10};
    oneKgObjectMass = {ui->Edit15, ui->Edit14};
    energyConversionBox = ui->GroupBox4;
    jouleInElectronVolt = ui->Label3;
    electronVoltInJoule = ui->Label2;
    massConversionBox = ui->GroupBox2;
    kilogramInElectronVolt = ui->Label9;
    electronVoltInKilogram = ui->Label10;
    toolBar = ui->ToolBar4;
    massConversionButton = ui->SpeedButton9;
    energyConversionButton = ui->SpeedButton2;
    controlColumn = ui->Panel11;
    chartPanel = ui->Panel1;
    graphBox = ui->GroupBox6;

    connect(this, &SimulationFrame::resized, this, &MomentumScreen::layOut);
    connect(energyConversionButton, &QToolButton::clicked, this,
            &MomentumScreen::toggleEnergyConversion);
    connect(massConversionButton, &QToolButton::clicked, this,
            &MomentumScreen::toggleMassConversion);
    connect(objectChoice, &QButtonGroup::idClicked, this,
            [this](int id) { chooseObject(static_cast<Object>(id)); });
    // Both graph buttons report a change when the selection moves, so the chosen object's
    // graph is drawn twice; each run draws the graph the selection names by then.
    for (QRadioButton* button : {momentumGraphButton, energyGraphButton})
        connect(button, &QRadioButton::toggled, this, &MomentumScreen::showChosenGraph);
    connect(speedSlider, &TrackBar::tracking, this, &MomentumScreen::changeSpeed);
    connect(frequencySlider, &TrackBar::tracking, this, &MomentumScreen::changeFrequency);
    // Each slider's readout takes a typed value while its slider can be moved, and follows
    // its slider in the Tab order.
    new TypedSliderValue(qobject_cast<ReadoutEdit*>(speedText), speedSlider,
                         {QString(), QStringLiteral("c"), QStringLiteral("a speed"),
                          QStringLiteral("speeds"), QString()});
    new TypedSliderValue(qobject_cast<ReadoutEdit*>(frequencyText), frequencySlider,
                         {QString(), QStringLiteral("THz"), QStringLiteral("a frequency"),
                          QStringLiteral("frequencies"), QStringLiteral(" THz")});

    // The layout's fixed label and field widths were drawn for a narrow desktop font; at
    // 10 pixels the theme's font holds every caption and readout without clipping. Every
    // text is dark olive green, also in the disabled read-only fields, which would otherwise
    // be greyed out of legibility; the speed field is crimson. The explanation button stands
    // in the window's toolbar strip; Tab reaches it last, after the toolbar.
    Chrome chrome;
    chrome.toolBar = toolBar;
    chrome.explanationButton = ui->SpeedButton1;
    chrome.beforeExplanation = massConversionButton;
    chrome.textPixelSize = 10;
    chrome.textColour = kDarkOliveGreen;
    setUpChrome(chrome);
    SetTextColour(speedText, kCrimson);

    charts = std::make_unique<MomentumCharts>(
        MomentumCharts::Views{
            ui->Chart1, {ui->Chart2, ui->Chart3, ui->Chart4, ui->Chart5, ui->Chart6, ui->Chart7}},
        MomentumCharts::Screen{&state_, [this] { return shownGraph(); }, speedSlider,
                               frequencySlider});
    charts->offerFigures();
    chartPanel->installEventFilter(this);
    controlColumn->installEventFilter(this);
    for (QAbstractButton* button : objectChoice->buttons())
        button->installEventFilter(this);
    momentumGraphButton->installEventFilter(this);
    energyGraphButton->installEventFilter(this);

    showStartState();
}

MomentumScreen::~MomentumScreen() = default;

QWidget* MomentumScreen::MainFigure() const
{
    return charts->shownView();
}

QString MomentumScreen::link() const
{
    const auto object = static_cast<ChosenObject>(objectChoice->checkedId());
    return ModelText(WriteLink(ViewOf(object, shownGraph(), state_, !massConversionBox->isHidden(),
                                      !energyConversionBox->isHidden())));
}

bool MomentumScreen::showLink(const std::vector<viewlink::Parameter>& parameters)
{
    LinkView view;
    try {
        view = ReadLinkView(parameters);
    } catch (const viewlink::Refusal&) {
        return false;
    }
    static_assert(static_cast<int>(Object::Sun) == static_cast<int>(ChosenObject::Sun),
                  "the screen's objects are the link's, in the same order");
    const auto object = static_cast<Object>(view.object);
    // Through the controls, in the order a user would set them: the graph, then the object,
    // each of which starts the sliders afresh, then the slider that applies.
    (view.graph == Graph::Momentum ? momentumGraphButton : energyGraphButton)->setChecked(true);
    // The frequency slider of a massive object shows nothing of its own, but keeps the value
    // a view of the photon would start from.
    frequencySlider->setValue(view.photonFrequency);
    if (QAbstractButton* button = objectChoice->button(static_cast<int>(object)))
        button->setChecked(true);
    chooseObject(object);
    if (object == Object::Photon)
        frequencySlider->setValue(view.photonFrequency);
    else
        speedSlider->setValue(view.speed);
    massConversionBox->setVisible(view.massConversionShown);
    energyConversionBox->setVisible(view.energyConversionShown);
    return true;
}

Graph MomentumScreen::shownGraph() const
{
    return momentumGraphButton->isChecked() ? Graph::Momentum : Graph::KineticEnergy;
}

void MomentumScreen::showStartState()
{
    InitializeConstants(state_);

    state_.selectedSpeed = kStartSpeed;
    speedText->setText(ModelText(SpeedText(state_.selectedSpeed)));
    setSliderUsable(speedSlider, true);

    const ConversionTexts conversions = Conversions(state_);
    kilogramInElectronVolt->setText(ModelText(conversions.kilogram));
    electronVoltInKilogram->setText(ModelText(conversions.electronVoltC2));
    massConversionBox->setVisible(false);
    jouleInElectronVolt->setText(ModelText(conversions.joule));
    electronVoltInJoule->setText(ModelText(conversions.electronVolt));
    energyConversionBox->setVisible(false);

    frequencyText->setText(QStringLiteral("2500 THz"));
    state_.photonFrequency = kStartPhotonFrequency;
    frequencySlider->setValue(kStartPhotonFrequency);
    setSliderUsable(frequencySlider, true);
    state_.photonWavelength = static_cast<double>(PhotonWavelengthNm(state_.photonFrequency));
    wavelengthText->setText(ModelText(PhotonWavelengthText(state_.photonWavelength, "  ")));

    const struct {
        const MassReadouts& readouts;
        long double mass;
    } rows[] = {
        {photonMass, 0.0L},
        {electronMass, MassElectron},
        {protonMass, MassProton},
        {neutronMass, MassNeutron},
        {alphaParticleMass, state_.massAlphaParticle},
        {sunMass, MassSun},
        {oneKgObjectMass, state_.massOneKgObject},
    };
    for (const auto& row : rows) {
        const MassRowTexts texts = MassRow(state_, row.mass);
        row.readouts.kilogram->setText(ModelText(texts.kilogram));
        row.readouts.megaElectronVolt->setText(ModelText(texts.megaElectronVolt));
    }

    chooseObject(Object::Electron);
}

void MomentumScreen::chooseObject(Object object)
{
    if (object == Object::Photon)
        choosePhoton();
    else
        chooseMassiveObject(MassiveObjectOf(object));
}

// The sliders go to the object's start first and report their move as any move does, which
// a chart still on show follows; the choice then works out all that is shown.
void MomentumScreen::chooseMassiveObject(MassiveObject object)
{
    const QString name = MomentumCharts::NameOf(object);
    speedBox->setTitle(QStringLiteral("Speed of the ") + name);
    speedSlider->setValue(kStartSpeed);
    setSliderUsable(speedSlider, true);
    waveBox->setTitle(QStringLiteral("DeBroglie frequency and wavelength ") + name);
    setSliderUsable(frequencySlider, false);
    const Graph graph = shownGraph();
    const MassiveChoice choice = ChooseMassiveObject(state_, object, graph);
    speedText->setText(ModelText(choice.speedText));
    charts->showMassive(object, graph, choice);
    writeValues(choice.values);
    wavelengthText->setText(ModelText(choice.deBroglieWavelengthText));
    frequencyText->setText(ModelText(choice.deBroglieFrequencyText));
}

void MomentumScreen::choosePhoton()
{
    speedBox->setTitle(QStringLiteral("Speed of the Photon"));
    speedSlider->setValue(1.0);
    setSliderUsable(speedSlider, false);
    waveBox->setTitle(QStringLiteral("Frequency and wavelength of the Photon"));
    // Written in the choice's own form; a frequency slider that has to move writes the
    // field in its form, as any move of it does.
    frequencyText->setText(ModelText(PhotonFrequencyChoiceText(kStartPhotonFrequency)));
    frequencySlider->setValue(kStartPhotonFrequency);
    setSliderUsable(frequencySlider, true);
    const Graph graph = shownGraph();
    const PhotonChoice choice = ChoosePhoton(state_, graph);
    speedText->setText(ModelText(choice.speedText));
    wavelengthText->setText(ModelText(choice.wavelengthText));
    charts->showPhoton(graph, choice);
    writeValues(choice.values);
}

void MomentumScreen::writeValues(const MassiveReadoutTexts& texts)
{
    values.momentum->setText(ModelText(texts.momentum));
    values.classicMomentum->setText(ModelText(texts.classicMomentum));
    values.kineticEnergyJoule->setText(ModelText(texts.kineticEnergyJoule));
    values.kineticEnergyMeV->setText(ModelText(texts.kineticEnergyMeV));
    values.classicKineticEnergyJoule->setText(ModelText(texts.classicKineticEnergyJoule));
    values.classicKineticEnergyMeV->setText(ModelText(texts.classicKineticEnergyMeV));
}

void MomentumScreen::changeSpeed()
{
    // The chart on show names the object; with the photon's chart on show there is none,
    // and only the speed and the de Broglie fields are written.
    const std::optional<MassiveObject> shown = charts->shownObject();
    const SpeedReadouts readouts =
        SpeedStep(state_, speedSlider->value(), shown ? &*shown : nullptr, shownGraph());
    speedText->setText(ModelText(readouts.speedText));
    if (shown) {
        writeValues(*readouts.values);
        charts->markSpeed(*shown, *readouts.marker);
    }
    wavelengthText->setText(ModelText(readouts.deBroglieWavelengthText));
    frequencyText->setText(ModelText(readouts.deBroglieFrequencyText));
}

void MomentumScreen::changeFrequency()
{
    // Runs whichever object is chosen: the slider is enabled only for the photon, and a
    // massive object's choice rewrites whatever a run from code wrote here.
    const FrequencyReadouts readouts =
        FrequencyStep(state_, frequencySlider->value(), shownGraph());
    frequencyText->setText(ModelText(readouts.frequencyText));
    wavelengthText->setText(ModelText(readouts.wavelengthText));
    charts->markFrequency(readouts.marker);
    writeValues(readouts.values);
}

void MomentumScreen::setSliderUsable(TrackBar* slider, bool usable)
{
    slider->setEnabled(usable);
    // A screen reader reads a greyed-out slider's name but not its grey: the name says why
    // it cannot be moved.
    if (slider == speedSlider)
        slider->setAccessibleName(
            usable ? QStringLiteral("Speed as a fraction of the speed of light")
                   : QStringLiteral("Speed as a fraction of the speed of light, fixed at 1 for "
                                    "the photon"));
    else if (slider == frequencySlider)
        slider->setAccessibleName(
            usable ? QStringLiteral("Frequency of the photon in THz")
                   : QStringLiteral("Frequency of the photon in THz, used only when the photon "
                                    "is chosen"));
}

void MomentumScreen::showChosenGraph()
{
    if (objectChoice->checkedId() != -1)
        chooseObject(static_cast<Object>(objectChoice->checkedId()));
}

bool MomentumScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Tab enters a group of choices at the first button in the chain; the keyboard
        // user expects to land on the choice in force, as a mouse user sees it marked.
        const auto* focus = static_cast<QFocusEvent*>(event);
        const auto* button = qobject_cast<QRadioButton*>(watched);
        const bool tabbed =
            focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason;
        if (button && tabbed && !button->isChecked() && button->group())
            if (QAbstractButton* chosen = button->group()->checkedButton())
                chosen->setFocus(focus->reason());
    }
    if (event->type() == QEvent::Resize) {
        if (watched == controlColumn) {
            const int top = controlColumn->height() - kConversionBottomGap;
            energyConversionBox->move(energyConversionBox->x(), top);
            massConversionBox->move(
                controlColumn->width() - kConversionRightGap - massConversionBox->width(), top);
        } else if (watched == chartPanel) {
            charts->setGeometry(chartPanel->rect());
            graphBox->move(chartPanel->width() - kGraphSelectionRightGap - graphBox->width(),
                           kGraphSelectionTop);
        }
    }
    return SimulationFrame::eventFilter(watched, event);
}

void MomentumScreen::layOut()
{
    massConversionButton->move(width() - kSpeedButtonWidth, 0);
    energyConversionButton->move(width() - 2 * kSpeedButtonWidth, 0);
    QWidget* column = controlColumn;
    QWidget* charts = chartPanel;
    column->move(0, column->y());
    column->resize(column->width(), height() - toolBar->height());
    column->move(column->x(), toolBar->y() - column->height());
    charts->move(column->width() + 0, charts->y());
    charts->resize(width() - column->width(), charts->height());
    charts->resize(charts->width(), column->height());
    charts->move(charts->x(), toolBar->y() - charts->height());
}

void MomentumScreen::toggleEnergyConversion()
{
    energyConversionBox->setVisible(energyConversionBox->isHidden());
}

void MomentumScreen::toggleMassConversion()
{
    massConversionBox->setVisible(massConversionBox->isHidden());
}
