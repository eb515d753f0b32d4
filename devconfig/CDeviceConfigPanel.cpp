/*
 * Builds the home panel of four tile groups and decides which tiles the bound device shows. A bind
 * runs a provisional pass over the rules, stores the binding and the device's counts in the shared
 * _commonInfo and requests the ability record; its answer starts the final pass. Both passes see
 * the device only through a Facts snapshot, whose ability pointer refers to the record buffer set
 * up in the constructor. Whether a group can be pressed follows the binding and upgrades, and is
 * kept apart from which tiles the rules show.
 */
#include "CDeviceConfigPanel.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CButtonPanel.h"

namespace {

constexpr int kAbilityType = 0;
constexpr int kAbilitySize = 219;
constexpr int kIpCamera = 2;

} // namespace

// What the visibility rules look at, taken once per pass.
struct CDeviceConfigPanel::Facts
{
    const SDK_SystemFunction *bytes;
    int channel;
    bool ipc;
    // First digital channel number: with 4 analog channels, 0 to 3 are analog and 4 is the first
    // digital one.
    int analog;
    int digitalCount;
    int alarmIn;
    int alarmOut;
    // Set only by onUpdateConfig; the provisional pass leaves this and reachable at false, and
    // none of its rules reads them.
    bool offline = false;
    bool reachable = false;

    // Only the lowest bit counts, so a byte of 2 reads as unset and 3 as set. The index must stay
    // below kAbilitySize.
    bool b(int index) const { return (bytes->ability[index] & 1) != 0; }
    bool selected() const { return channel >= 0; }
    bool digital() const { return selected() && channel >= analog; }
    bool analogChannel() const { return selected() && channel < analog; }
    bool smart() const { return b(34) || b(36) || b(38); }
    bool video() const { return b(13) || b(14) || b(15) || b(23); }
    // An IP camera counts as a whole device even when its channel is selected, so its device-wide
    // functions stay on offer.
    bool deviceWide() const { return !selected() || ipc; }
    bool digitalShown() const { return (selected() && digital()) || (channel == -1 && digitalCount > 0); }
};

namespace {

// Holds the groups. As narrow as the widest row of tiles without gaps, so that a narrow page first
// closes the gaps between tiles, and scrolls only where the tiles themselves do not fit.
class PanelGroups : public QFrame
{
public:
    using QFrame::QFrame;

    // The width replaces the frame's own hint: the widest group's tilesWidth() plus the layout's
    // side margins, so 700 pixels of tiles and margins of 9 on each side give 718. The height
    // stays as QFrame worked it out. The scroll area shrinks the holder no further than this.
    QSize minimumSizeHint() const override
    {
        QSize size = QFrame::minimumSizeHint();
        int widest = 0;
        for (const CButtonPanel *group : findChildren<CButtonPanel *>())
            widest = std::max(widest, group->tilesWidth());
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        size.setWidth(widest + margins.left() + margins.right());
        return size;
    }
};

using Rule = bool (*)(const CDeviceConfigPanel::Facts &);

struct ButtonRule
{
    int id;
    Rule shown;
};

} // namespace

// Sets up the record first, then the scroll area with the four groups. The groups start disabled
// and stay so until onBindDeviceChannel gets a device.
CDeviceConfigPanel::CDeviceConfigPanel(QWidget *parent)
    : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigPanel"));
    init(kAbilityType, reinterpret_cast<void **>(&_commonInfo.pSystemFunction), kAbilitySize);
    m_pRecord = _commonInfo.pSystemFunction;

    // A row of tiles keeps its tiles' size: where the page is narrower than the longest row (every
    // tile before a device is bound, at 1280 pixels), the groups scroll instead of overlapping.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("DeviceConfigPanelArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    area->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    auto *holder = new PanelGroups(area);
    holder->setObjectName(QStringLiteral("DeviceConfigPanelGroups"));
    holder->setStyleSheet(QStringLiteral("#DeviceConfigPanelGroups{background:transparent;}"));
    area->setStyleSheet(QStringLiteral("#DeviceConfigPanelArea{background:transparent;}"));
    area->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(holder);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // The last group's tip line ends the page: four groups fit 720 pixels without a scroll bar.
    QMargins margins = layout->contentsMargins();
    margins.setBottom(0);
    layout->setContentsMargins(margins);
    const struct
    {
        CButtonPanel **group;
        const char *title;
    } groups[] = {
        {&m_pGeneral, QT_TR_NOOP("General Config")},
        {&m_pAlarm, QT_TR_NOOP("Alarm Config")},
        {&m_pStorage, QT_TR_NOOP("Storage Config")},
        {&m_pTool, QT_TR_NOOP("System Tool")},
    };
    for (const auto &entry : groups) {
        auto *group = new CButtonPanel(holder);
        group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        group->setTitle(tr(entry.title));
        layout->addWidget(group);
        *entry.group = group;
    }
    area->setWidget(holder);
    // Has to follow setWidget(), which turns the holder's background filling on and would cover
    // the page behind the tiles.
    holder->setAutoFillBackground(false);
    outer->addWidget(area);
    setGroupsEnabled(false);
    // All four groups feed one signal that carries only the id, so an id must be unique across the
    // groups.
    for (CButtonPanel *group : {m_pGeneral, m_pAlarm, m_pStorage, m_pTool})
        connect(group, &CButtonPanel::btnClicked, this, &CDeviceConfigPanel::functionSelected);
}

bool CDeviceConfigPanel::vendorWorks(int vendor)
{
    return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10;
}

CButtonPanel *CDeviceConfigPanel::group(ConfigPanelType group) const
{
    switch (group) {
    case ConfigPanelGeneral:
        return m_pGeneral;
    case ConfigPanelAlarm:
        return m_pAlarm;
    case ConfigPanelStorage:
        return m_pStorage;
    case ConfigPanelTool:
        return m_pTool;
    }
    return nullptr;
}

int CDeviceConfigPanel::appendButton(ConfigPanelType groupType, const QString &text, const QString &tip,
                                     const QIcon &icon, int id, const QString &imageName)
{
    CButtonPanel *target = group(groupType);
    if (!target)
        return -1;
    QSize size(100, 100);
    const QIcon picture(CStyleManager::styleDir() + QStringLiteral("/buttons/") + imageName
                        + QStringLiteral("_normal.png"));
    // The tile takes the size of its _normal picture; 100 by 100 remains when that picture offers
    // no size.
    const QList<QSize> sizes = picture.availableSizes(QIcon::Normal, QIcon::Off);
    if (!sizes.isEmpty())
        size = sizes.first();
    const int given = target->appendButton(text, tip, icon, id, size, imageName);
    m_buttonGroups.insert(given, groupType);
    m_hidden.insert(given, false);
    return given;
}

// Refuses an id that does not belong to the given group. The fallback value 0 is none of the
// groups, so an id without a tile is refused as well and gets no entry in m_hidden.
void CDeviceConfigPanel::setButtonHiden(ConfigPanelType groupType, int id, bool hidden)
{
    CButtonPanel *target = group(groupType);
    if (!target || m_buttonGroups.value(id, ConfigPanelType(0)) != groupType)
        return;
    target->setButtonHiden(id, hidden);
    m_hidden.insert(id, hidden);
}

bool CDeviceConfigPanel::isButtonShown(int id) const
{
    return m_hidden.contains(id) && !m_hidden.value(id);
}

void CDeviceConfigPanel::setGroupsEnabled(bool enabled)
{
    for (CButtonPanel *group : {m_pGeneral, m_pTool, m_pAlarm, m_pStorage})
        group->setEnabled(enabled);
}

// Each rule sets its tile both ways, shown or hidden; a tile without a rule in the chosen table
// keeps its state. Ids 17, 22, 30, 33 and 34 are thus settled by the provisional pass alone, 18
// and 43 by the final one, and 31 has no rule and stays shown.
void CDeviceConfigPanel::applyPass(const Facts &facts, bool final)
{
    static const ButtonRule provisional[] = {
        {17, [](const Facts &f) { return f.deviceWide(); }},
        {22, [](const Facts &f) { return f.deviceWide(); }},
        {30, [](const Facts &f) { return f.deviceWide(); }},
        {33, [](const Facts &f) { return f.deviceWide(); }},
        {34, [](const Facts &f) { return f.deviceWide(); }},
        {36, [](const Facts &f) { return f.deviceWide(); }},
        {37, [](const Facts &f) { return f.deviceWide(); }},
        {38, [](const Facts &f) { return f.deviceWide(); }},
        {19, [](const Facts &f) { return f.selected() && f.analog != 0 && f.b(101); }},
        {20, [](const Facts &f) { return f.ipc || (f.b(157) && f.digitalCount != 0); }},
        {21, [](const Facts &f) { return f.b(102) && f.deviceWide(); }},
        {23, [](const Facts &f) { return !f.smart(); }},
        {51, [](const Facts &f) { return f.smart(); }},
        {54, [](const Facts &f) { return f.b(35); }},
        {27, [](const Facts &f) {
             return (f.b(16) || f.b(17)) && (f.selected() || f.ipc)
                 && (f.channel < f.alarmIn || (f.channel > f.alarmIn && f.digital()));
         }},
        {28, [](const Facts &f) { return f.b(16) && f.deviceWide() && f.alarmOut > 0; }},
        {24, [](const Facts &f) { return (f.b(29) || f.b(23)) && f.selected() && f.alarmOut > 0; }},
        {25, [](const Facts &f) { return f.b(205) && f.b(40) && f.selected() && !f.ipc; }},
        {26, [](const Facts &f) { return f.b(194) && f.analogChannel(); }},
        {32, [](const Facts &f) { return f.selected() || f.ipc || !f.b(175); }},
        {52, [](const Facts &f) { return f.selected() || f.ipc || f.b(175); }},
        {40, [](const Facts &f) { return !f.ipc; }},
        {41, [](const Facts &f) { return !f.ipc; }},
        {42, [](const Facts &f) { return !f.ipc; }},
    };
    // These rules also weigh whether the channel is online. Tiles 32 and 52 ask for opposite
    // values of byte 175, so at most one of them shows; 18 on the whole device shows only if that
    // has no digital channels.
    static const ButtonRule finalRules[] = {
        {19, [](const Facts &f) { return f.reachable && f.selected() && f.analog != 0 && f.b(101) && !f.offline; }},
        {51, [](const Facts &f) {
             // A reachable channel must also have one of the video() bytes set; otherwise only the
             // whole device (-1) shows the tile. The rule for 23 mirrors this with smart()
             // negated, so 23 and 51 never show together.
             return f.reachable ? f.smart() && f.video() && !f.offline : f.smart() && f.channel == -1;
         }},
        {23, [](const Facts &f) {
             return f.reachable ? !f.smart() && f.video() && !f.offline : !f.smart() && f.channel == -1;
         }},
        {54, [](const Facts &f) { return f.b(35) && !f.offline; }},
        {24, [](const Facts &f) { return (f.b(29) || f.b(23)) && f.selected() && f.alarmOut >= 0; }},
        {25, [](const Facts &f) { return f.b(205) && f.b(40) && f.selected() && !f.offline && !f.ipc; }},
        {26, [](const Facts &f) { return f.b(194) && f.selected() && !f.offline && f.analogChannel(); }},
        {27, [](const Facts &f) {
             // With 4 alarm inputs and 8 analog channels, channel 3 passes as an input number,
             // channel 6 does not, and channel 9 passes because it is digital.
             return f.reachable && (f.b(16) || f.b(17)) && (f.selected() || f.ipc)
                 && (f.channel < f.alarmIn || f.digital()) && !f.offline;
         }},
        {28, [](const Facts &f) { return f.b(16) && f.deviceWide() && f.alarmOut > 0 && !f.offline; }},
        {21, [](const Facts &f) { return f.b(102) && f.deviceWide(); }},
        {43, [](const Facts &f) { return !f.offline; }},
        {18, [](const Facts &f) { return f.channel == -1 ? f.digitalCount <= 0 : f.reachable && !f.offline; }},
        {32, [](const Facts &f) {
             return f.b(2) && f.analog != 0 && f.selected() && !f.offline && !f.b(175);
         }},
        {52, [](const Facts &f) { return f.selected() && !f.offline && f.b(175); }},
        {20, [](const Facts &f) {
             return f.selected() && !f.offline && (f.ipc || (f.b(157) && f.digitalCount != 0 && f.digital()));
         }},
        {40, [](const Facts &f) { return !f.ipc && f.digitalShown(); }},
        {41, [](const Facts &f) { return f.channel == -1 && !f.ipc; }},
        {42, [](const Facts &f) { return f.digitalShown(); }},
        {36, [](const Facts &f) { return f.deviceWide() && !f.offline; }},
        {37, [](const Facts &f) { return f.deviceWide() && !f.offline; }},
        {38, [](const Facts &f) { return f.deviceWide() && !f.offline; }},
    };
    // Generic because the two tables are arrays of different lengths. An id with no tile falls
    // back to the general group here and is then turned down by setButtonHiden.
    const auto apply = [this, &facts](const auto &rules) {
        for (const ButtonRule &rule : rules)
            setButtonHiden(m_buttonGroups.value(rule.id, ConfigPanelGeneral), rule.id, !rule.shown(facts));
    };
    if (final)
        apply(finalRules);
    else
        apply(provisional);
}

// Greys or enables the groups, arranges the tiles provisionally, publishes the binding to the
// pages through _commonInfo, then requests the ability record. An id of zero or less is an unbind:
// the groups are greyed and nothing is requested.
void CDeviceConfigPanel::onBindDeviceChannel(long lDeviceID, int nChannel)
{
    setGroupsEnabled(lDeviceID > 0);
    m_lBoundDevice = lDeviceID;
    if (lDeviceID <= 0)
        return;

    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    const bool readable = CGlobalLogic::Instance()->getDeviceInfo(lDeviceID, &record) > 0;
    if (!readable || !vendorWorks(record.vendor))
        setGroupsEnabled(false);

    if (readable) {
        Facts provisional{m_pRecord,
                          nChannel,
                          record.deviceType == kIpCamera,
                          _commonInfo.nAnalogChnNum,
                          _commonInfo.nDigitalChnNum,
                          _commonInfo.nAlarmInNum,
                          _commonInfo.nAlarmOutNum};
        applyPass(provisional, false);
    }

    // Must be written before the request goes out: onUpdateConfig drops an answer whose device or
    // channel differs from these.
    _commonInfo.lDeviceID = lDeviceID;
    _commonInfo.nChannel = nChannel;
    _commonInfo.nAlarmOutNum = record.alarmOutputs;
    _commonInfo.nAnalogChnNum = record.analogChannels;
    _commonInfo.nDigitalChnNum = record.digitalChannels;
    _commonInfo.nAlarmInNum = record.alarmInputs;
    _commonInfo.nDeviceType = record.deviceType;
    std::memcpy(_commonInfo.szSerialNo, record.serial, sizeof _commonInfo.szSerialNo);
    // A device we cannot read is no device to configure: nothing is asked of it.
    if (!readable)
        return;
    emit getConfig(kAbilityType, recordBuffer(), recordLength());
}

// Takes only the ability answer of the present binding; one for a device or channel left meanwhile
// is dropped. The facts are built anew from _commonInfo and the channel's status, and the final
// pass then revises the provisional choice.
void CDeviceConfigPanel::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kAbilityType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    CModelManager *models = CModelManager::Instance();
    Facts facts{m_pRecord,
                nChannel,
                _commonInfo.nDeviceType == kIpCamera,
                _commonInfo.nAnalogChnNum,
                _commonInfo.nDigitalChnNum,
                _commonInfo.nAlarmInNum,
                _commonInfo.nAlarmOutNum};
    // Status 0 means offline. The whole device (-1) is never counted as offline.
    facts.offline = nChannel != -1 && models->getDecoderStatusByIDAndChannelNo(lDeviceID, nChannel) == 0;
    // An IP camera and an analog channel count as reachable without asking, the whole device never
    // does, and a digital channel needs byte 146 and a status other than 0.
    if (facts.ipc)
        facts.reachable = true;
    else if (nChannel == -1)
        facts.reachable = false;
    else if (facts.analogChannel())
        facts.reachable = true;
    else
        facts.reachable = facts.b(146) && models->getDecoderStatusByIDAndChannelNo(lDeviceID, nChannel) != 0;
    applyPass(facts, true);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDeviceConfigPanel::onUpdateDeviceUpgradeProgress(long lDeviceID, long a2, int a3, int nProgress, int nStage,
                                                       int a6)
{
    UpdateDeviceUpgradeProgress(lDeviceID, a2, a3, nProgress, nStage, a6);
    // An upgrade of another device leaves the tiles alone. For the bound one each report greys all
    // groups; this method never enables them again, a later bind does.
    if (lDeviceID == m_lBoundDevice) {
        for (CButtonPanel *group : {m_pGeneral, m_pAlarm, m_pStorage, m_pTool})
            group->setEnabled(false);
    }
}
