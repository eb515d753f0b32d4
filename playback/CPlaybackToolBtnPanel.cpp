/*
 * Builds the playback tool strip and keeps its controls in step with the playback state. Clicks
 * and box changes leave as signals, and slots set the pictures, tips and enabled states when
 * playback reports a new speed, pause state or source. The seven control buttons come from a table
 * whose index is the button id, and later lookups go through the button group by that id. The mode
 * box switches between file-list and time-line controls, while m_playSource and m_synPlay together
 * decide whether single-frame stepping is allowed.
 */
#include "CPlaybackToolBtnPanel.h"

#include "core/CStyleManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// One row of the table behind buildButtonGroup, which turns the row's index into the button id.
// Rows must therefore keep the order of the ids used in the connections there.
struct ControlButton
{
    const char *normal;
    // May be null, in which case no separate picture is added for the disabled state.
    const char *disabled;
    // Marked for translation under the class's own context and looked up with tr when the button
    // is built; another context would leave the tip untranslated.
    const char *tip;
    bool enabled;
};

// In id order; the play button draws its picture from a style sheet instead.
const ControlButton kControlButtons[] = {
    {"/buttons/OpenFile.png", nullptr, QT_TRANSLATE_NOOP("CPlaybackToolBtnPanel", "Open File"), true},
    {"/buttons/SlowNormal.png", "/buttons/SlowDisabled.png", QT_TRANSLATE_NOOP("CPlaybackToolBtnPanel", "Slow"), true},
    {"/buttons/PreFrameNormal.png", "/buttons/PreFrameDisabled.png", QT_TRANSLATE_NOOP("CPlaybackToolBtnPanel", "Pre Frame"), false},
    {nullptr, nullptr, QT_TRANSLATE_NOOP("CPlaybackToolBtnPanel", "Play"), true},
    {"/buttons/NextFrameNormal.png", "/buttons/NextFrameDisabled.png", QT_TRANSLATE_NOOP("CPlaybackToolBtnPanel", "Next Frame"), true},
    {"/buttons/FastNormal.png", "/buttons/FastDisabled.png", QT_TRANSLATE_NOOP("CPlaybackToolBtnPanel", "Fast"), true},
    {"/buttons/StopNormal.png", "/buttons/StopDisabled.png", QT_TRANSLATE_NOOP("CPlaybackToolBtnPanel", "Stop"), true},
};

// Tip suffix and picture for one speed of the slow or fast button. The suffixes take 1024 as
// normal speed: 128 / 1024 is 1/8 and 8192 / 1024 is 8.
struct SpeedLook
{
    bool slow;
    int speed;
    const char *suffix;
    const char *stem;
};

// Normal speed appears twice, once per button, since each has its own plain picture. showSpeed
// needs both fields to match.
const SpeedLook kSpeedLooks[] = {
    {true, 128, " X1/8", "Slow_1_8X_"},
    {true, 256, " X1/4", "Slow_1_4X_"},
    {true, 512, " X1/2", "Slow_1_2X_"},
    {true, 1024, "", "Slow"},
    {false, 1024, "", "Fast"},
    {false, 2048, " X2", "Fast_2X_"},
    {false, 4096, " X4", "Fast_4X_"},
    {false, 8192, " X8", "Fast_8X_"},
};

// In these sheets %1 is the style directory and %2 the picture's stem. This one ties its resting
// picture to the checked state, the next one applies it in any state.
const char kPlayCheckedSheet[] =
    "QToolButton:checked{border:0px;background-image:url(%1/buttons/%2Normal.png)}"
    "QToolButton:hover{border:0px;background-image:url(%1/buttons/%2Normal.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;background-image:url(%1/buttons/%2Normal.png);color:rgb(250,250,250)}";
const char kPlayPlainSheet[] =
    "QToolButton{border:0px;background-image:url(%1/buttons/%2Normal.png);}"
    "QToolButton:hover{border:0px;background-image:url(%1/buttons/%2Normal.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;background-image:url(%1/buttons/%2Normal.png);color:rgb(250,250,250)}";
// Needs two pictures per stem: Fast_2X_ leads to Fast_2X_Normal.png and Fast_2X_Press.png.
const char kSpeedSheet[] =
    "QToolButton{border:0px;border-image:url(%1/buttons/%2Normal.png)}"
    "QToolButton:hover{border:0px;border-image:url(%1/buttons/%2Press.png);color:rgb(250,250,250)}"
    "QToolButton:pressed{border:0px;border-image:url(%1/buttons/%2Press.png);color:rgb(250,250,250)}";

QString sheet(const char *form, const char *stem)
{
    // Both values go in with a single arg call, so a percent sign in the directory is not mistaken
    // for a placeholder.
    return QString::fromLatin1(form).arg(CStyleManager::styleDir(), QLatin1String(stem));
}

// An empty stretch of the strip; one on each side of the button group shares out the spare width.
QFrame *expandingFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return frame;
}

} // namespace

CPlaybackToolBtnPanel::CPlaybackToolBtnPanel(QWidget *parent)
    : QWidget(parent)
    , m_buttons(new QButtonGroup(this))
{
    // The group only numbers the buttons; an exclusive group would keep play checked.
    m_buttons->setExclusive(false);

    auto *panelBox = new QComboBox(this);
    panelBox->setMinimumWidth(80);
    connect(panelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPlaybackToolBtnPanel::emitChangeRecordPanelType);
    connect(panelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPlaybackToolBtnPanel::onPlayModeChanged);
    // The box is local to the constructor, so this signal is how setModeIndex reaches it later.
    connect(this, &CPlaybackToolBtnPanel::setCurrentIndex, panelBox, &QComboBox::setCurrentIndex);

    // This box, m_selectAll, m_download and m_blank must exist before the first addItem below: it
    // moves the current index from -1 to 0 and so calls onPlayModeChanged, which uses all four.
    m_synPlayBox = new QCheckBox(tr("Sync Play"), this);
    m_synPlayBox->setFixedWidth(100);
    connect(m_synPlayBox, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::changeSynPlayState);
    connect(m_synPlayBox, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::onSynPlayStateChanged);
    m_selectAll = new QCheckBox(tr("SelectAll"), this);
    m_selectAll->setFixedWidth(90); // 80 cut the last letter off
    connect(m_selectAll, &QCheckBox::stateChanged, this, &CPlaybackToolBtnPanel::changeSelectAllState);
    m_download = new QToolButton(this);
    m_download->setText(tr("Download"));
    m_download->setFixedSize(75, 25);
    connect(m_download, &QToolButton::clicked, this, &CPlaybackToolBtnPanel::download);
    m_blank = new QLabel(this);
    m_blank->setFixedWidth(100);

    // The first entry becomes current and puts the strip into file-list mode.
    panelBox->addItem(tr("File"));
    panelBox->addItem(tr("Time"));

    QWidget *group = buildButtonGroup();

    m_wndCount = new QComboBox(this);
    m_wndCount->setMinimumWidth(80);
    m_wndCount->addItems({tr("Split 1"), tr("Split 4"), tr("Split 9")});
    // Set before the connection is made, so onWndModeChanged does not run and m_wndMode has to be
    // filled in by hand.
    m_wndCount->setCurrentIndex(1);
    m_wndMode = 1;
    connect(m_wndCount, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPlaybackToolBtnPanel::onWndModeChanged);
    connect(this, &CPlaybackToolBtnPanel::setCurWndMode, m_wndCount, &QComboBox::setCurrentIndex);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panelBox, 0, Qt::AlignBottom);
    layout->addSpacing(10);
    layout->addWidget(m_synPlayBox, 0, Qt::AlignBottom);
    layout->addWidget(m_selectAll, 0, Qt::AlignBottom);
    layout->addSpacing(10);
    layout->addWidget(m_download, 0, Qt::AlignBottom);
    layout->addWidget(expandingFrame(this));
    layout->addWidget(group);
    layout->addWidget(expandingFrame(this));
    layout->addWidget(m_blank);
    layout->addWidget(m_wndCount, 0, Qt::AlignBottom);
}

QWidget *CPlaybackToolBtnPanel::buildButtonGroup()
{
    auto *group = new QFrame(this);
    group->setObjectName(QStringLiteral("VToolBtnPanelGroup"));
    group->setFixedSize(400, 52);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    group->setFocusPolicy(Qt::StrongFocus);
    auto *inner = new QHBoxLayout(group);
    inner->setContentsMargins(0, 2, 0, 2);

    const QString dir = CStyleManager::styleDir();
    for (int id = 0; id < int(std::size(kControlButtons)); ++id) {
        const ControlButton &c = kControlButtons[id];
        auto *button = new QToolButton(group);
        button->setObjectName(QStringLiteral("VToolBtn"));
        button->setFixedSize(48, 48);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setToolTip(tr(c.tip));
        button->setEnabled(c.enabled);
        if (c.normal) {
            // The disabled picture joins the same icon, so Qt swaps it in when setEnabled changes
            // and the slots need not touch icons.
            QIcon icon(dir + QLatin1String(c.normal));
            if (c.disabled)
                icon.addFile(dir + QLatin1String(c.disabled), QSize(), QIcon::Disabled);
            button->setIcon(icon);
            button->setIconSize(button->size());
            button->setFocusPolicy(Qt::StrongFocus);
        }
        inner->addWidget(button);
        m_buttons->addButton(button, id);
    }

    // Checkable, so a click flips it by itself; onPlayOrPauseState then sets the check mark to the
    // reported state.
    QAbstractButton *play = m_buttons->button(PlayPause);
    play->setCheckable(true);
    play->setChecked(true);
    play->setStyleSheet(sheet(kPlayCheckedSheet, "Play"));

    // Connected by name, so the parent's type need not be known here, but it must have an
    // onOpenFile slot. A mismatch shows up only as a run-time warning and a button that does
    // nothing.
    connect(m_buttons->button(OpenFile), SIGNAL(clicked()), parent(), SLOT(onOpenFile()));
    connect(m_buttons->button(Slow), &QAbstractButton::clicked, this, &CPlaybackToolBtnPanel::slow);
    connect(m_buttons->button(PreFrame), &QAbstractButton::clicked, this, &CPlaybackToolBtnPanel::preFrame);
    connect(play, &QAbstractButton::clicked, this, &CPlaybackToolBtnPanel::playOrPause);
    connect(m_buttons->button(NextFrame), &QAbstractButton::clicked, this, &CPlaybackToolBtnPanel::nextFrame);
    connect(m_buttons->button(Fast), &QAbstractButton::clicked, this, &CPlaybackToolBtnPanel::fast);
    connect(m_buttons->button(Stop), &QAbstractButton::clicked, this, &CPlaybackToolBtnPanel::stop);

    connect(this, &CPlaybackToolBtnPanel::emitChangedPausedStyle, this, &CPlaybackToolBtnPanel::onPlayOrPauseState);
    connect(this, &CPlaybackToolBtnPanel::emitChangedPausedStyleFrame, this,
            &CPlaybackToolBtnPanel::onPlayOrPauseState);
    // The signal's value becomes the stop button's enabled state directly.
    connect(this, &CPlaybackToolBtnPanel::emitChangedStopedStyle, m_buttons->button(Stop), &QWidget::setEnabled);
    return group;
}

// Gives null for an id that is not in the group.
QToolButton *CPlaybackToolBtnPanel::button(int id) const
{
    return qobject_cast<QToolButton *>(m_buttons->button(id));
}

void CPlaybackToolBtnPanel::setModeIndex(int index) { emit setCurrentIndex(index); }

void CPlaybackToolBtnPanel::onLocalStyle() {}
void CPlaybackToolBtnPanel::onRemoteStyle() {}

void CPlaybackToolBtnPanel::onWndModeChanged(int index)
{
    if (index >= 0 && index <= 2) {
        m_wndMode = index;
        // Indexes 0, 1 and 2 become 1, 4 and 9 windows. Index 3 asks for a maximized window
        // instead and leaves m_wndMode at the last split, which onSetWndModeNum can bring back.
        emit changeWindowMode((index + 1) * (index + 1));
    } else if (index == 3) {
        emit emitMaximizeWindow(true);
    }
}

// Mode 0 shows the select-all box and the download button, mode 1 the sync box and the blank
// label; any other mode hides all four.
void CPlaybackToolBtnPanel::onPlayModeChanged(int mode)
{
    const bool fileList = mode == 0;
    m_selectAll->setVisible(fileList);
    m_download->setVisible(fileList);
    const bool timeLine = mode == 1;
    m_synPlayBox->setVisible(timeLine);
    m_blank->setVisible(timeLine);
}

void CPlaybackToolBtnPanel::showSpeed(bool slowButton, int speed)
{
    QAbstractButton *button = m_buttons->button(slowButton ? Slow : Fast);
    if (!button)
        return;
    const QString base = slowButton ? tr("Slow") : tr("Fast");
    // The plain tip is set first, so a speed missing from the table loses its old suffix while the
    // picture stays as it was. A fast speed of 4096 finds its row and gets X4 with the Fast_4X_
    // pictures.
    button->setToolTip(base);
    for (const SpeedLook &look : kSpeedLooks) {
        if (look.slow == slowButton && look.speed == speed) {
            button->setToolTip(base + QLatin1String(look.suffix));
            button->setStyleSheet(sheet(kSpeedSheet, look.stem));
            return;
        }
    }
}

void CPlaybackToolBtnPanel::onSlowedSpeed(int speed) { showSpeed(true, speed); }
void CPlaybackToolBtnPanel::onFastedSpeed(int speed) { showSpeed(false, speed); }

// Sends the remembered split back to the window box; if the box already shows it, no change signal
// follows.
void CPlaybackToolBtnPanel::onSetWndModeNum() { emit setCurWndMode(m_wndMode); }

// The button shows what a click would do next: true gives the Pause picture and tip with the
// button checked, false gives Play unchecked.
void CPlaybackToolBtnPanel::onPlayOrPauseState(bool bPause)
{
    QAbstractButton *play = m_buttons->button(PlayPause);
    if (!play)
        return;
    play->setToolTip(bPause ? tr("Pause") : tr("Play"));
    play->setChecked(bPause);
    play->setStyleSheet(bPause ? sheet(kPlayCheckedSheet, "Pause") : sheet(kPlayPlainSheet, "Play"));
}

void CPlaybackToolBtnPanel::onPlaySourceChanged(int source)
{
    m_playSource = source;
    QAbstractButton *pre = m_buttons->button(PreFrame);
    if (!pre)
        return;
    // Stepping back is offered for source 0 alone.
    pre->setEnabled(source == 0);
    QAbstractButton *next = m_buttons->button(NextFrame);
    if (!next)
        return;
    next->setEnabled(true);
    // Stepping forward is blocked only when source 1 meets synchronous play; either condition
    // alone leaves it enabled.
    if (m_playSource == 1 && m_synPlay != 0)
        next->setEnabled(false);
}

void CPlaybackToolBtnPanel::onSynPlayStateChanged(int state)
{
    m_synPlay = state;
    // Runs the source rules again with the stored source, since the next-frame button depends on
    // both values and either may change first.
    onPlaySourceChanged(m_playSource);
}
