/*
 * Builds the camera control panel and turns its widgets into ptzContral signals carrying a command
 * and a value. Pad and lens buttons pass through onCommandButton, which records what is held down
 * so that hiding the panel can stop it; speed, preset and tour actions are emitted directly and
 * are not recorded. Tour editing is left to a child dialog, whose signal is passed on and whose
 * results come back through onCruiseResult. An optional extension widget follows the panel as a
 * separate window below it.
 */
#include "CPtzCtrlPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "CCommandButton.h"
#include "CPTZButtons.h"
#include "CPointTourDialog.h"
#include "VideoWndTypes.h"
#include "core/CStyleManager.h"
#include "widgets/CDialogTitle.h"
#include "widgets/WindowPlacement.h"

namespace {

// The lens grid: row, column, command, tool tip, icon, size.
struct LensButton
{
    int row;
    int column;
    int command;
    const char *tip;
    const char *icon;
    QSize size;
    // Sets the size as an upper limit only, so the layout may make the button smaller; otherwise
    // the size is fixed.
    bool maximumOnly;
};

// Column 1 is left out because setupUi puts the row's label there. The tips are marked with the
// panel's class name so that its tr() finds them.
const LensButton kLensButtons[] = {
    {0, 0, PTZ_ZOOM_REDUCE, QT_TRANSLATE_NOOP("CPtzCtrlPanel", "ZoomReduce"), "/icons/image_narrow.png", {24, 24}, false},
    {0, 2, PTZ_ZOOM_ADD, QT_TRANSLATE_NOOP("CPtzCtrlPanel", "ZoomAdd"), "/icons/image_enlarg.png", {26, 24}, false},
    {1, 0, PTZ_IRIS_REDUCE, QT_TRANSLATE_NOOP("CPtzCtrlPanel", "IrisReduce"), "/icons/iris_narrow.png", {26, 24}, false},
    {1, 2, PTZ_IRIS_ADD, QT_TRANSLATE_NOOP("CPtzCtrlPanel", "IrisAdd"), "/icons/iris_enlarg.png", {26, 24}, false},
    {2, 0, PTZ_FOCUS_REDUCE, QT_TRANSLATE_NOOP("CPtzCtrlPanel", "FocusReduce"), "/icons/focus_narrow.png", {26, 24}, true},
    {2, 2, PTZ_FOCUS_ADD, QT_TRANSLATE_NOOP("CPtzCtrlPanel", "FocusAdd"), "/icons/focus_enlarg.png", {26, 24}, false},
};

// Only the outer corners are rounded, so the two buttons and the label between them read as one
// strip.
const char *const kLeftLensSheet =
    "CCommandButton{border-radius:0px;border-top-left-radius:3px;border-bottom-left-radius:3px;}";
const char *const kRightLensSheet =
    "CCommandButton{border-radius:0px;border-top-right-radius:3px;border-bottom-right-radius:3px;}";

// Lists 1 to last as plain numbers, so the current text converts straight to the number sent with
// a command.
QComboBox *numberCombo(QWidget *parent, int last)
{
    auto *combo = new QComboBox(parent);
    combo->setFixedHeight(20);
    combo->setMinimumWidth(60); // "255" and its arrow
    for (int n = 1; n <= last; ++n)
        combo->addItem(QString::number(n));
    return combo;
}

QToolButton *rowButton(QWidget *parent, const QString &tip, const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(tip);
    button->setIcon(QIcon(CStyleManager::styleDir() + icon));
    button->setObjectName(QStringLiteral("CommonToolButton"));
    // Picture buttons: the sheet's minimum width for text buttons would stretch them over the row.
    button->setFixedSize(40, 24);
    return button;
}

} // namespace

CPtzCtrlPanel::CPtzCtrlPanel(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    setObjectName(QStringLiteral("PtzCtrlPanel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(220, 100);
}

void CPtzCtrlPanel::setupUi()
{
    const QString skin = CStyleManager::styleDir();
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    // The layout sets the window's minimum and maximum size from its contents, so these limits
    // take precedence over the size asked for in the constructor.
    m_mainLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_mainLayout->setAlignment(Qt::AlignTop);

    m_title = new CDialogTitle(this);
    m_title->setSimpleEnable(true);
    m_title->setTextColor(Qt::black);
    m_title->initUI(skin);
    m_title->hideMaxNormal();
    m_title->setFixedHeight(20);
    m_title->setTitle(tr("PTZ"));
    m_mainLayout->addWidget(m_title);

    m_padRow = new QHBoxLayout;
    m_padRow->setContentsMargins(0, 3, 0, 3);
    m_padRow->setSpacing(2);
    m_pad = new CPTZButtons(this);
    m_padRow->addWidget(m_pad);
    m_lensGrid = new QGridLayout;
    m_lensGrid->setContentsMargins(0, 0, 0, 0);
    m_lensGrid->setHorizontalSpacing(2);
    m_lensGrid->setVerticalSpacing(5);
    // The bound has to match both the rows of kLensButtons and the entries of m_lensButtons, since
    // one index serves both.
    for (int i = 0; i < 6; ++i) {
        const LensButton &spec = kLensButtons[i];
        auto *button = new CCommandButton(this);
        button->setCommand(spec.command);
        button->setToolTip(tr(spec.tip));
        button->setIcon(QIcon(skin + QLatin1String(spec.icon)));
        button->setIconSize(QSize(16, 16));
        button->setFocusPolicy(Qt::NoFocus);
        if (spec.maximumOnly)
            button->setMaximumSize(spec.size);
        else
            button->setFixedSize(spec.size);
        button->setStyleSheet(QLatin1String(spec.column == 0 ? kLeftLensSheet : kRightLensSheet));
        m_lensGrid->addWidget(button, spec.row, spec.column);
        m_lensButtons[i] = button;
    }
    // The addresses of the members are listed so that the loop can create each label and store it
    // in its own field.
    QLabel **labels[] = {&m_zoomLabel, &m_irisLabel, &m_focusLabel};
    const char *texts[] = {QT_TR_NOOP("Zoom"), QT_TR_NOOP("Iris"), QT_TR_NOOP("Focus")};
    for (int row = 0; row < 3; ++row) {
        *labels[row] = new QLabel(tr(texts[row]), this);
        (*labels[row])->setFixedSize(60, 24);
        (*labels[row])->setAlignment(Qt::AlignCenter);
        m_lensGrid->addWidget(*labels[row], row, 1);
    }
    m_padRow->addLayout(m_lensGrid);
    m_mainLayout->addLayout(m_padRow);

    m_speedRow = new QHBoxLayout;
    m_speedRow->setContentsMargins(6, 0, 6, 4);
    m_speedRow->setSpacing(3);
    m_stepLabel = new QLabel(this);
    m_speedSlider = new QSlider(Qt::Horizontal, this);
    m_speedSlider->setRange(1, 8);
    m_speedSlider->setPageStep(1);
    // Set before setupSignals connects the slider, so building the panel emits no speed command.
    // For the same reason the value label needs its own starting text.
    m_speedSlider->setValue(5);
    m_speedValue = new QLabel(QStringLiteral("5"), this);
    m_extendToggle = new QToolButton(this);
    m_extendToggle->setCheckable(true);
    m_extendToggle->setFixedSize(26, 24);
    m_extendToggle->setIcon(QIcon(skin + QStringLiteral("/icons/extend.png")));
    m_extendToggle->hide();
    m_speedRow->addWidget(m_stepLabel);
    m_speedRow->addWidget(m_speedSlider);
    m_speedRow->addWidget(m_speedValue);
    m_speedRow->addWidget(m_extendToggle);
    m_mainLayout->addLayout(m_speedRow);

    auto *gap = new QFrame(this);
    gap->setFixedHeight(20);
    m_mainLayout->addWidget(gap);

    auto *bottom = new QVBoxLayout;
    auto *presetRow = new QHBoxLayout;
    presetRow->addWidget(new QLabel(tr("Preset:"), this));
    m_presetCombo = numberCombo(this, 255);
    presetRow->addWidget(m_presetCombo);
    m_presetButtons[0] = rowButton(this, tr("Jump Preset"), QStringLiteral("/buttons/preset_jump.png"));
    m_presetButtons[1] = rowButton(this, tr("Add Preset"), QStringLiteral("/buttons/plus.png"));
    m_presetButtons[2] = rowButton(this, tr("Reduce Preset"), QStringLiteral("/buttons/reduce.png"));
    for (QToolButton *button : m_presetButtons)
        presetRow->addWidget(button);
    auto *cruiseRow = new QHBoxLayout;
    cruiseRow->addWidget(new QLabel(tr("Cruise:"), this));
    m_cruiseCombo = numberCombo(this, 32);
    cruiseRow->addWidget(m_cruiseCombo);
    m_tourButtons[0] = rowButton(this, tr("Start Tour"), QStringLiteral("/buttons/ptz_start.png"));
    m_tourButtons[1] = rowButton(this, tr("Stop Tour"), QStringLiteral("/buttons/ptz_stop.png"));
    m_tourButtons[2] = rowButton(this, tr("Set Tour"), QStringLiteral("/buttons/config.png"));
    for (QToolButton *button : m_tourButtons)
        cruiseRow->addWidget(button);
    for (QHBoxLayout *row : {presetRow, cruiseRow}) {
        row->setContentsMargins(6, 0, 6, 4);
        row->setSpacing(3);
    }
    bottom->addLayout(presetRow);
    bottom->addLayout(cruiseRow);
    m_mainLayout->addLayout(bottom);

    // Needs m_stepLabel, which was created without text.
    retranslateUi();
    // The dialog must exist before setupSignals, which connects to its signal.
    m_tourDialog = new CPointTourDialog(this);
    setupSignals();
}

void CPtzCtrlPanel::retranslateUi()
{
    m_stepLabel->setText(tr("Step"));
}

void CPtzCtrlPanel::setupSignals()
{
    // One change of the slider updates the number shown and also sends the new speed through
    // onSpeedValueChange.
    connect(m_speedSlider, &QSlider::valueChanged, m_speedValue, QOverload<int>::of(&QLabel::setNum));
    connect(m_pad, &CPTZButtons::clicked, this, &CPtzCtrlPanel::onCommandButton);
    for (CCommandButton *button : m_lensButtons)
        connect(button, QOverload<int, int>::of(&CCommandButton::clicked), this, &CPtzCtrlPanel::onCommandButton);
    connect(m_speedSlider, &QSlider::valueChanged, this, &CPtzCtrlPanel::onSpeedValueChange);
    connect(m_extendToggle, &QToolButton::clicked, this, &CPtzCtrlPanel::onShowExtend);
    connect(m_presetButtons[0], &QToolButton::clicked, this, &CPtzCtrlPanel::onGotoBtnClicked);
    connect(m_presetButtons[1], &QToolButton::clicked, this, &CPtzCtrlPanel::onAddBtnClicked);
    connect(m_presetButtons[2], &QToolButton::clicked, this, &CPtzCtrlPanel::onDelBtnClicked);
    connect(m_tourButtons[0], &QToolButton::clicked, this, &CPtzCtrlPanel::onStartBtnClicked);
    connect(m_tourButtons[1], &QToolButton::clicked, this, &CPtzCtrlPanel::onStopBtnClicked);
    connect(m_tourButtons[2], &QToolButton::clicked, this, &CPtzCtrlPanel::onEditBtnClicked);
    // Signal to signal: a tour command from the dialog leaves the panel unchanged.
    connect(m_tourDialog, &CPointTourDialog::cruiseControl, this, &CPtzCtrlPanel::cruiseControl);
}

// Looks the button up by its command and returns null when no lens button carries it.
CCommandButton *CPtzCtrlPanel::lensButton(int command) const
{
    for (CCommandButton *button : m_lensButtons) {
        if (button->command() == command)
            return button;
    }
    return nullptr;
}

// A non-zero state marks the command as held and zero releases it. The set keeps a command once,
// however often its press is repeated.
void CPtzCtrlPanel::onCommandButton(int command, int state)
{
    if (state)
        m_held.insert(command);
    else
        m_held.remove(command);
    emit ptzContral(command, state);
}

void CPtzCtrlPanel::stopHeldCommands()
{
    // A hidden panel gets no release: stop what is still held.
    const QSet<int> held = m_held;
    // Emptied before the signals go out, working from the copy, so a slot that calls back into the
    // panel cannot disturb the loop or have a command stopped twice.
    m_held.clear();
    for (int command : held)
        emit ptzContral(command, 0);
    // The search goes through all descendants, so it reaches the pad's sector buttons as well as
    // the lens buttons.
    const auto buttons = findChildren<CCommandButton *>();
    for (CCommandButton *button : buttons)
        button->setDown(false);
}

// Hides QWidget::setEnabled and switches only the pad, the lens buttons and the speed slider.
// Preset and tour rows stay usable, and so does the window itself. The base function is not
// virtual, so a call through a QWidget pointer acts on the whole panel instead.
void CPtzCtrlPanel::setEnabled(bool on)
{
    m_pad->setEnabled(on);
    for (CCommandButton *button : m_lensButtons)
        button->setEnabled(on);
    m_speedSlider->setEnabled(on);
}

void CPtzCtrlPanel::onSpeedValueChange(int nValue)
{
    // The second argument carries the speed here, from 1 to 8, not a pressed state.
    emit ptzContral(PTZ_SET_SPEED, nValue);
}

void CPtzCtrlPanel::onGotoBtnClicked()
{
    // The preset number travels in the same argument; the entry "12" is sent as 12.
    emit ptzContral(PTZ_GOTO_PRESET, m_presetCombo->currentText().toInt());
}

void CPtzCtrlPanel::onAddBtnClicked()
{
    emit ptzContral(PTZ_SET_PRESET, m_presetCombo->currentText().toInt());
}

void CPtzCtrlPanel::onDelBtnClicked()
{
    emit ptzContral(PTZ_DELETE_PRESET, m_presetCombo->currentText().toInt());
}

void CPtzCtrlPanel::onStartBtnClicked()
{
    emit ptzContral(PTZ_START_TOUR, m_cruiseCombo->currentText().toInt());
}

void CPtzCtrlPanel::onStopBtnClicked()
{
    emit ptzContral(PTZ_STOP_TOUR, m_cruiseCombo->currentText().toInt());
}

void CPtzCtrlPanel::onEditBtnClicked()
{
    // The tour number is copied in before the dialog opens, and the dialog cannot change it.
    m_tourDialog->initDlg(m_cruiseCombo->currentText().toInt());
    // exec() blocks this slot but keeps events running, so results can still reach the dialog
    // through onCruiseResult while it is open.
    m_tourDialog->exec();
}

void CPtzCtrlPanel::onCruiseResult(int command, int result)
{
    m_tourDialog->onCruiseResult(command, result);
}

// ---- Extension widget ----

void CPtzCtrlPanel::setExtendWidget(QWidget *widget)
{
    // Null detaches the extension: event() and onShowExtend then skip it. The former widget is
    // neither hidden nor deleted here.
    m_extension = widget;
    if (!widget)
        return;
    widget->setParent(this);
    // The window flag makes the child a window of its own that the panel still owns. Changing
    // parent or flags hides a widget, so visibility is set afterwards from the toggle.
    widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    widget->setVisible(m_extendToggle->isChecked());
    // The narrower of the two is resized to the wider one's width: a panel of 220 and a widget of
    // 300 both aim for 300.
    if (widget->width() < width())
        widget->resize(width(), widget->height());
    else if (width() < widget->width())
        resize(widget->width(), height());
}

// The caller must have checked m_extension. Both are windows, so the panel's geometry and the move
// use screen coordinates. QRect::bottom() is top + height - 1: a panel at y 100 with height 200
// puts the widget at y 299.
void CPtzCtrlPanel::attachExtension()
{
    const QRect g = geometry();
    m_extension->move(g.left(), g.bottom());
}

void CPtzCtrlPanel::onShowExtend(bool checked)
{
    if (m_extension)
        m_extension->setVisible(checked);
}

bool CPtzCtrlPanel::event(QEvent *event)
{
    // Stands outside the extension check because held commands must stop on hiding whether or not
    // there is an extension.
    if (event->type() == QEvent::Hide)
        stopHeldCommands();
    if (m_extension) {
        switch (event->type()) {
        case QEvent::Move:
            attachExtension();
            break;
        case QEvent::Show:
            if (m_extendToggle->isChecked())
                m_extension->show();
            // Positioned on every show, so the widget is in place even if its toggle is switched
            // on later.
            attachExtension();
            break;
        case QEvent::Hide:
            // The toggle keeps its state, so the next show brings the widget back if it was open.
            m_extension->hide();
            break;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void CPtzCtrlPanel::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Runs after every resize, so a panel that the user has moved is placed again when its size
    // changes.
    tarvik::centreOnOwner(this);
}
