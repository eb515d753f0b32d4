#include "CTourProjectConfig.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>
#include <iterator>

#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"
#include "VideoWnd/CDeviceTreeWidget.h"
#include "VideoWnd/CVToolBtnPanel.h"
#include "VideoWnd/CVideoWidget.h"
#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/QSubWidget.h"

namespace {

constexpr int kGridWindows = 16;
int kSplits[] = {1, 4, 6, 8, 9, 16};

bool isBound(const Tulmo_WindowBinding &binding)
{
    return binding.bound & 1;
}

QFrame *stretchFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return frame;
}

QToolButton *commonButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    return button;
}

} // namespace

CTourProjectConfig::CTourProjectConfig(QWidget *parent, int groupId)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setObjectName(boxObjectName("CTourProjectConfig"));
    setWindowTitle(tr("Tour Config"));
    setWindowIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/icons/tarvik.png")));
    setFixedSize(800, 480);
    setStyleSheet(QStringLiteral("QDialog#BoxDialog_CTourProjectConfig{background-color:rgb(245,245,245);"
                                 "font-size:14px;border:1px solid rgb(238,238,238);}"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 40, 20, 20);

    grid->addWidget(new QLabel(tr("Name:"), this), 0, 0);
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setMaxLength(32);
    m_pNameEdit->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(m_pNameEdit, 0, 1);
    auto *stayLabel = new QLabel(tr("StayTime:"), this);
    grid->addWidget(stayLabel, 0, 2);
    m_pStayEdit = new QLineEdit(this);
    // Sixteen windows of ten times the one-window time each.
    m_numbers.add(m_pStayEdit, stayLabel->text(), 0, 160 * CMainIni::_nOneWndTourTime);
    m_pStayEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pStayEdit->setText(QStringLiteral("%1").arg(4 * CMainIni::_nOneWndTourTime));
    grid->addWidget(m_pStayEdit, 0, 3);
    grid->addWidget(new QLabel(tr("(Seconds)"), this), 0, 4);

    m_pDeviceTree = new CDeviceTreeWidget(this, DeviceTreeTourProject);
    m_pDeviceTree->setMinimumSize(200, 200);
    m_pDeviceTree->setMaximumWidth(200);
    m_pDeviceTree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid->addWidget(m_pDeviceTree, 0, 5, 2, 2);

    m_pVideoWnd = new CVideoWnd(this);
    m_pVideoWnd->Init(WND_TYPE_TOUR, kGridWindows, 6);
    m_pVideoWnd->SetShowWndNum(kGridWindows);
    m_pVideoWnd->SetShowWndNum(4);
    m_pVideoWnd->SetActiveWnd(0);
    m_pVideoWnd->setWndProportionEnable(true);
    m_pVideoWnd->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
    grid->addWidget(m_pVideoWnd, 1, 0, 1, 5);

    m_pSplitPanel = new CVToolBtnPanel(kSplits, int(std::size(kSplits)), this, 1);
    m_pSplitPanel->setObjectName(QStringLiteral("VToolBtnPanel"));
    m_pSplitPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSplitPanel->setMaximumHeight(50);
    grid->addWidget(m_pSplitPanel, 3, 0, 1, 4);

    auto *buttons = new QHBoxLayout;
    m_pContinue = commonButton(this, tr("Save And Continue"));
    m_pContinue->setMinimumSize(120, 35);
    m_pContinue->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_pSave = commonButton(this, tr("Save"));
    m_pSave->setFixedSize(75, 35);
    m_pCancel = commonButton(this, tr("Cancel"));
    m_pCancel->setFixedSize(75, 35);
    buttons->addWidget(stretchFrame(this));
    buttons->addWidget(m_pContinue);
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(stretchFrame(this));
    grid->addLayout(buttons, 3, 4, 1, 3);
    // The skin's padding widens the longest text past the least width the form gives it.
    m_pContinue->ensurePolished();
    m_pContinue->setMinimumWidth(qMax(120, m_pContinue->sizeHint().width()));
    // The room the button row needs beyond the tree's width comes from the column beside it.
    grid->setColumnStretch(4, 1);

    connect(m_pSave, &QToolButton::clicked, this, &CTourProjectConfig::onSave);
    connect(m_pContinue, &QToolButton::clicked, this, &CTourProjectConfig::onContinue);
    connect(m_pCancel, &QToolButton::clicked, this, &QDialog::close);
    connect(m_pDeviceTree, &CDeviceTreeWidget::realPlay, this, &CTourProjectConfig::onBindChannel);
    connect(m_pDeviceTree, &CDeviceTreeWidget::doubleClickedView, this, &CTourProjectConfig::onBindView);
    connect(m_pVideoWnd, &CVideoWnd::wndBtnClicked, this, &CTourProjectConfig::onVideoOpration);
    // The grid changes before the stay field is reset.
    connect(m_pSplitPanel, &CVToolBtnPanel::changeWindowMode, m_pVideoWnd, &CVideoWnd::SetShowWndNum);
    connect(m_pSplitPanel, &CVToolBtnPanel::changeWindowMode, this, &CTourProjectConfig::onSetShowWndNum);

    std::memset(&m_project, 0, sizeof m_project);
    m_nGroupId = groupId;
    m_project.groupId = groupId;
    m_nTargetProjectId = -1;
}

CTourProjectConfig::~CTourProjectConfig()
{
    delete m_pVideoWnd;
}

bool CTourProjectConfig::initProject(int projectId, int groupId)
{
    CGlobalLogic *logic = CGlobalLogic::Instance();
    m_nGroupId = groupId;
    const int count = logic->getTourProjectCountByGroupID(groupId);
    // No earlier target may receive a later save, whatever this load finds.
    m_nTargetProjectId = -1;
    bool readable = true;
    if (projectId < 0) {
        std::memset(&m_project, 0, sizeof m_project);
        const QByteArray name = QStringLiteral("%1 %2").arg(tr("Project")).arg(count + 1).toLocal8Bit();
        tarvik::copyTextField(m_project.name, name);
        m_project.groupId = groupId;
        m_project.stayTime = 20;
        m_project.windowCount = 4;
    } else {
        std::memset(&m_project, 0, sizeof m_project);
        // An error code is negative: only a positive result is a project read.
        if (logic->getTourProjectInfo(projectId, &m_project) > 0) {
            m_nTargetProjectId = projectId;
        } else {
            readable = false;
            FancyMessageBox::showMessage(tr("Tour project can not be read !"));
            std::memset(&m_project, 0, sizeof m_project);
            m_project.groupId = groupId;
            m_project.stayTime = 20;
            m_project.windowCount = 4;
        }
    }

    for (int i = 0; i < Tulmo_MaxProjectWindows; ++i) {
        const Tulmo_WindowBinding &binding = m_project.windows[i];
        if (!isBound(binding)) {
            showText(i, tr("Unbinding Channel"));
            continue;
        }
        Tulmo_DeviceInfo device = tarvik::zeroed<Tulmo_DeviceInfo>();
        if (logic->getDeviceInfo(binding.deviceId, &device) > 0)
            showText(i, windowLabel(device, binding.channel, binding.stream));
    }
    m_pVideoWnd->SetShowWndNum(m_project.windowCount);
    m_pNameEdit->setText(tarvik::fieldText(m_project.name));
    m_pStayEdit->setText(QStringLiteral("%1").arg(m_project.stayTime));
    return readable;
}

int CTourProjectConfig::isHasSetChannel(tagTulmo_ProjectInfo *record)
{
    if (!record)
        return 0;
    const int shown = qMin(m_pVideoWnd->GetWndCount(0), int(Tulmo_MaxProjectWindows));
    int bound = 0;
    for (int i = 0; i < shown; ++i) {
        if (isBound(record->windows[i]))
            ++bound;
    }
    return bound;
}

bool CTourProjectConfig::bindWindowChannel(int window, long deviceId, int channel, int stream)
{
    if (window < 0 || window >= Tulmo_MaxProjectWindows)
        return false;
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    if (Tulmo_Client_GetDeviceInfo(deviceId, &device) <= 0)
        return false;
    for (int i = 0; i < Tulmo_MaxProjectWindows; ++i) {
        const Tulmo_WindowBinding &other = m_project.windows[i];
        if (i != window && isBound(other) && other.deviceId == deviceId && other.channel == channel) {
            FancyMessageBox::showMessage(tr("Channel has been binded!"));
            return false;
        }
    }
    showText(window, windowLabel(device, channel, stream));
    Tulmo_WindowBinding &binding = m_project.windows[window];
    std::memset(&binding, 0, sizeof binding);
    binding.bound = 1;
    binding.deviceId = deviceId;
    binding.channel = channel;
    binding.stream = stream;
    return true;
}

QString CTourProjectConfig::windowText(int window) const
{
    CVideoWidget *cell = m_pVideoWnd->GetVideoWidget(m_pVideoWnd->HandleFromeIndex(window));
    return cell ? cell->surface()->message() : QString();
}

QString CTourProjectConfig::windowLabel(const Tulmo_DeviceInfo &device, int channel, int stream) const
{
    const QString name = tarvik::fieldText(device.name);
    const QString streamWord = stream == 0 ? tr("Main Stream") : tr("Sub Stream");
    if (device.deviceType == 2)
        return name + QStringLiteral(" - ") + streamWord;
    return QStringLiteral("%1 - %2 - ").arg(name).arg(channel + 1) + streamWord;
}

void CTourProjectConfig::showText(int window, const QString &text)
{
    m_pVideoWnd->SetMessage(m_pVideoWnd->HandleFromeIndex(window), text);
}

void CTourProjectConfig::onBindChannel(long deviceId, int channel, int stream, int)
{
    const int window = m_pVideoWnd->IndexFromHandle(m_pVideoWnd->GetCurrentWnd());
    if (window < 0)
        return;
    if (bindWindowChannel(window, deviceId, channel, stream))
        m_pVideoWnd->ActiveNext(false);
}

void CTourProjectConfig::onBindView(int viewId)
{
    tagTulmo_ViewProjectInfo view = tarvik::zeroed<tagTulmo_ViewProjectInfo>();
    if (CGlobalLogic::Instance()->getViewProjectInfo(viewId, &view) <= 0)
        return;
    if (view.windowCount > kGridWindows) {
        FancyMessageBox::showMessage(QStringLiteral("%1 %2").arg(tr("Max Window Num is")).arg(kGridWindows));
        return;
    }
    for (int i = 0; i < Tulmo_MaxProjectWindows; ++i) {
        showText(i, tr("Unbinding Channel"));
        std::memset(&m_project.windows[i], 0, sizeof m_project.windows[i]);
    }
    m_pVideoWnd->SetShowWndNum(view.windowCount);
    onSetShowWndNum(view.windowCount);
    for (int i = 0; i < view.windowCount; ++i) {
        const Tulmo_WindowBinding &binding = view.windows[i];
        if (isBound(binding))
            bindWindowChannel(i, binding.deviceId, binding.channel, binding.stream);
    }
}

void CTourProjectConfig::onVideoOpration(void *handle, Btn_Type_EX button)
{
    if (button == BTN_CLOSE)
        onUnBindWindow(m_pVideoWnd->IndexFromHandle(handle));
}

void CTourProjectConfig::onUnBindWindow(int window)
{
    if (window < 0 || window >= Tulmo_MaxProjectWindows)
        return;
    showText(window, tr("Unbinding Channel"));
    std::memset(&m_project.windows[window], 0, sizeof m_project.windows[window]);
}

void CTourProjectConfig::onSetShowWndNum(int count)
{
    m_pStayEdit->setText(QStringLiteral("%1").arg(count * CMainIni::_nOneWndTourTime));
}

void CTourProjectConfig::onBtnClose()
{
    close();
}

int CTourProjectConfig::checkAndStore()
{
    CGlobalLogic *logic = CGlobalLogic::Instance();
    const int bound = isHasSetChannel(&m_project);
    if (bound == 0) {
        FancyMessageBox::showMessage(tr("Bind at least one camera !"));
        return 0;
    }
    const int least = bound * CMainIni::_nOneWndTourTime;
    const int stay = m_pStayEdit->text().toInt();
    if (stay < least) {
        FancyMessageBox::showMessage(
            QStringLiteral("%1 %2 %3").arg(tr("stay time max more than")).arg(least).arg(tr("seconds")));
        return 0;
    }
    if (!m_numbers.check())
        return 0;
    m_project.groupId = m_nGroupId;
    m_project.windowCount = m_pVideoWnd->GetWndCount(0);
    m_project.stayTime = stay;

    const QString name = m_pNameEdit->text();
    if (m_nTargetProjectId == -1 && logic->isExistTourProjectName(name, m_nGroupId)) {
        FancyMessageBox::showMessage(tr("Tour name already exist !"));
        return 0;
    }
    if (name.contains(QLatin1Char('\''))) {
        FancyMessageBox::showMessage(tr("name can't contains American single quotes!"));
        return 0;
    }
    tarvik::copyTextField(m_project.name, name.toLocal8Bit());

    const int result = m_nTargetProjectId == -1 ? logic->appendTourProject(&m_project)
                                                : logic->editTourProjectInfo(m_nTargetProjectId, &m_project);
    // A refused store keeps the dialog and the user's input as they are.
    if (result <= 0) {
        FancyMessageBox::showMessage(CGlobalLogic::parseError(result));
        return 0;
    }
    emit projectEdited(m_project);
    return result;
}

void CTourProjectConfig::onSave()
{
    if (checkAndStore() > 0)
        close();
}

void CTourProjectConfig::onContinue()
{
    if (checkAndStore() <= 0)
        return;
    initProject(-1, m_nGroupId);
}
