#include "CMonitorToolBar.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "CVoiceControl.h"

namespace {

// Window counts of the six split buttons, then of the "More" menu.
constexpr int kSplitCounts[] = {1, 4, 6, 8, 9, 16};
constexpr int kMoreCounts[] = {25, 36};

} // namespace

class CMonitorToolBarPrivate
{
public:
    explicit CMonitorToolBarPrivate(QWidget *owner)
        : stop(new QToolButton(owner))
        , captureButton(new QToolButton(owner))
        , recordButton(new QToolButton(owner))
        , audio(new QToolButton(owner))
        , sound(new QToolButton(owner))
        , voice(new CVoiceControl(owner))
        , more(new QToolButton(owner))
        , moreMenu(new QMenu(owner))
        , windowCounts(new QActionGroup(owner))
    {
        for (QToolButton *&split : splits)
            split = new QToolButton(owner);
    }

    // The buttons that act on the active window, with the code each one reports.
    struct WindowButton
    {
        QToolButton *button;
        Btn_Type_EX code;
    };
    QList<WindowButton> windowButtons() const
    {
        return {{stop, BTN_CLOSE}, {captureButton, BTN_CAPTURE}, {recordButton, BTN_RECORD}, {audio, BTN_AUDIO}};
    }

    QToolButton *stop;
    QToolButton *captureButton;
    QToolButton *recordButton;
    QToolButton *audio;
    QToolButton *sound;
    CVoiceControl *voice;
    QToolButton *splits[6];
    QToolButton *more;
    QMenu *moreMenu;
    QActionGroup *windowCounts;
};

CMonitorToolBar::CMonitorToolBar(QWidget *parent)
    : QFrame(parent)
    , d(std::make_unique<CMonitorToolBarPrivate>(this))
{
    initUI();
    initStyleSheet();
    translations();
    initSignals();
}

CMonitorToolBar::~CMonitorToolBar() = default;

void CMonitorToolBar::initUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *button : {d->stop, d->captureButton, d->recordButton, d->audio, d->sound})
        layout->addWidget(button);
    layout->addStretch();
    d->windowCounts->setExclusive(true);
    for (int i = 0; i < 6; ++i) {
        QAction *action = d->windowCounts->addAction(QString::number(kSplitCounts[i]));
        action->setCheckable(true);
        action->setData(kSplitCounts[i]);
        d->splits[i]->setDefaultAction(action);
        layout->addWidget(d->splits[i]);
    }
    for (int count : kMoreCounts) {
        QAction *action = d->windowCounts->addAction(QString::number(count));
        action->setCheckable(true);
        action->setData(count);
        d->moreMenu->addAction(action);
    }
    d->more->setMenu(d->moreMenu);
    d->more->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(d->more);
    d->sound->setMenu(d->voice);
    d->sound->setPopupMode(QToolButton::InstantPopup);
    d->recordButton->setCheckable(true);
    d->audio->setCheckable(true);
}

void CMonitorToolBar::initStyleSheet()
{
    setFixedHeight(25);
    setStyleSheet(QStringLiteral(
        "QWidget{border-bottom:1px solid #cccccc;background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
        "stop:0 rgba(249, 249, 249, 255),stop:1 rgba(221, 218, 217, 255));}QToolButton{border-top:0px;border-left:1px "
        "outset #dddddd;border-right:1px outset #cccccc}QToolButton:checked{border-left:1px inset "
        "#dddddd;border-right:1px inset #cccccc}"));
    struct Look
    {
        QToolButton *button;
        const char *icon;
        int width;
    };
    const Look looks[] = {{d->stop, ":/resources/images/stop.png", 75},
                          {d->captureButton, ":/resources/images/snapshot.png", 80},
                          {d->recordButton, ":/resources/images/unrecord.png", 75},
                          {d->audio, ":/resources/images/audio.png", 75}};
    for (const Look &look : looks) {
        look.button->setIcon(QIcon(QLatin1String(look.icon)));
        look.button->setFixedSize(look.width, 25);
        look.button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QFont font = look.button->font();
        font.setBold(true);
        look.button->setFont(font);
    }
    d->sound->setFixedSize(15, 25);
    for (int i = 0; i < 6; ++i) {
        d->splits[i]->setFixedSize(41, 25);
        d->splits[i]->setStyleSheet(
            QStringLiteral("QToolButton{background-image:url(:/resources/images/button%1 normal.png)}"
                           "QToolButton:checked{background-image:url(:/resources/images/button%1 press.png)}")
                .arg(i + 1));
    }
    d->more->setFixedSize(50, 25);
    d->more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator {image: None;}"));
}

void CMonitorToolBar::translations()
{
    d->stop->setText(QStringLiteral("Stop"));
    d->captureButton->setText(QStringLiteral("Capture"));
    d->recordButton->setText(QStringLiteral("Record"));
    d->audio->setText(QStringLiteral("Audio"));
    d->more->setText(QStringLiteral("More"));
    // A default action gives its text to the button; the split buttons show only pictures.
    for (QToolButton *split : d->splits)
        split->setText(QString());
}

void CMonitorToolBar::initSignals()
{
    connect(d->windowCounts, &QActionGroup::triggered, this, &CMonitorToolBar::onFrameButtonClick);
    for (const auto &entry : d->windowButtons())
        connect(entry.button, &QToolButton::clicked, this, &CMonitorToolBar::OnWndBtnClicked);
}

void CMonitorToolBar::setWndToolBtnEnable(bool on)
{
    for (QToolButton *button : {d->stop, d->captureButton, d->recordButton, d->audio, d->sound})
        button->setEnabled(on);
}

QToolButton *CMonitorToolBar::button(Btn_Type_EX code) const
{
    for (const auto &entry : d->windowButtons()) {
        if (entry.code == code)
            return entry.button;
    }
    return nullptr;
}

QToolButton *CMonitorToolBar::soundButton() const { return d->sound; }
QToolButton *CMonitorToolBar::moreButton() const { return d->more; }

QToolButton *CMonitorToolBar::splitButton(int windows) const
{
    for (int i = 0; i < 6; ++i) {
        if (kSplitCounts[i] == windows)
            return d->splits[i];
    }
    return nullptr;
}

QAction *CMonitorToolBar::windowAction(int windows) const
{
    for (QAction *action : d->windowCounts->actions()) {
        if (action->data().toInt() == windows)
            return action;
    }
    return nullptr;
}

void CMonitorToolBar::onFrameButtonClick(QAction *action)
{
    if (action)
        emit changePageNum(action->data().toInt());
}

void CMonitorToolBar::OnWndBtnClicked()
{
    for (const auto &entry : d->windowButtons()) {
        if (entry.button == sender()) {
            emit wndBtnClicked(entry.code);
            return;
        }
    }
}

void CMonitorToolBar::setWndBtnState(Btn_Type_EX code, int nState)
{
    if (code == BTN_RECORD)
        d->recordButton->setChecked(nState != 0);
    else if (code == BTN_AUDIO)
        d->audio->setChecked(nState != 0);
}

void CMonitorToolBar::SetShowWndNo(int nNum)
{
    if (m_pCheckedSplit) {
        m_pCheckedSplit->setChecked(false);
        if (QAction *action = m_pCheckedSplit->defaultAction())
            action->setChecked(false);
    }
    if (QToolButton *split = splitButton(nNum)) {
        split->setChecked(true);
        split->defaultAction()->setChecked(true);
        m_pCheckedSplit = split;
    } else if (nNum == kMoreCounts[0] || nNum == kMoreCounts[1]) {
        windowAction(nNum)->setChecked(true);
    }
}
