#include "COutputModeConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "CChannelNameSet.h"
#include "COsdInfoDlg.h"
#include "COsdInfoWidget.h"
#include "COverplayOSDWidget.h"
#include "CRegionalCoverageWidget.h"
#include "OverlayLayout.h"
#include "OverlayText.h"
#include "TitleBitmap.h"
#include "facade/CGlobalLogic.h"
#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/TulmoRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_COutputModeConfig.h"

using namespace tarvik::overlay;

namespace {

constexpr int kOverlayType = 42;
constexpr int kNameLength = 42;        // characters in the line edit, bytes in the record
constexpr int kTitleHeight = 24;
constexpr int kOsdHeight = 96;
constexpr int kOsdBitmapParameter = 4;
constexpr int kMaskCount = 4;
constexpr int kNowhere = std::numeric_limits<int>::min();   // no widget edge stands there

bool flag(unsigned char byte)
{
    return byte & 1;
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

Tulmo_OutputDisplaySettings *settings(OUTPUT_MODE_CONFIG_INFO *record)
{
    return reinterpret_cast<Tulmo_OutputDisplaySettings *>(record->command82);
}

tagTulmo_OSDInfoConfigAll *osdAll(OUTPUT_MODE_CONFIG_INFO *record)
{
    return reinterpret_cast<tagTulmo_OSDInfoConfigAll *>(record->osdInfo);
}

tagTulmo_ChannelNameConfigAll *names(OUTPUT_MODE_CONFIG_INFO *record)
{
    return reinterpret_cast<tagTulmo_ChannelNameConfigAll *>(&record->channelNames);
}

const Tulmo_DeviceClockFormat *clock(const OUTPUT_MODE_CONFIG_INFO *record)
{
    return reinterpret_cast<const Tulmo_DeviceClockFormat *>(reinterpret_cast<const char *>(record)
                                                               + Tulmo_OutputModeClock);
}

} // namespace

COutputModeConfig::COutputModeConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CEncodeOverlayConfig)
    , m_pForm(new QWidget(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_COutputModeConfig"));
    m_pUi->setupUi(m_pForm);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 20, 0);
    grid->setSpacing(10);
    grid->addWidget(m_pForm, 0, 0, 4, 12);
    grid->setRowStretch(6, 1);
    auto button = [this](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("NormalControlButton"));
        b->setFixedSize(80, 35);
        return b;
    };
    m_pApply = button(tr("Apply"));
    m_pOK = button(tr("OK"));
    m_pCancel = button(tr("Cancel"));
    grid->addWidget(m_pApply, 7, 9);
    grid->addWidget(m_pOK, 7, 10);
    grid->addWidget(m_pCancel, 7, 11);
    connect(m_pApply, &QPushButton::clicked, this, &COutputModeConfig::onApply);
    connect(m_pOK, &QPushButton::clicked, this, &COutputModeConfig::onOK);
    connect(m_pCancel, &QPushButton::clicked, this, &COutputModeConfig::onCancel);
    setMouseTracking(true);
    m_pUi->lineEditChannelName->setMaxLength(kNameLength);
    m_pUi->toolButtonAddReginMask->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    // The skin pads its function buttons for words; in 25 pixels that would hide the "+".
    m_pUi->toolButtonAddReginMask->setStyleSheet(QStringLiteral("padding: 0px;"));
    m_pUi->btnSetOsd->setObjectName(QStringLiteral("NormalControlButton"));
    init(kOverlayType, reinterpret_cast<void **>(&m_pRecord), Tulmo_OutputModeSize);
    forgetPlaces();

    connect(m_pUi->toolButtonAddReginMask, &QToolButton::clicked, this, &COutputModeConfig::onAddReginMask);
    connect(m_pUi->checkBoxEnableChannel, &QCheckBox::stateChanged, this, &COutputModeConfig::onChannelStateChanegd);
    connect(m_pUi->checkBoxEnableTime, &QCheckBox::stateChanged, this, &COutputModeConfig::onTimeStateChanged);
    connect(m_pUi->checkBoxOsd, &QCheckBox::stateChanged, this, &COutputModeConfig::onOsdStateChanged);
    connect(m_pUi->checkBoxReginMaskOverLay, &QCheckBox::stateChanged, this,
            &COutputModeConfig::onReginMaskStateChanged);
    connect(m_pUi->lineEditChannelName, &QLineEdit::textChanged, this, &COutputModeConfig::onChannelNameChanged);
    connect(m_pUi->toolButtonChannelNameSetting, &QToolButton::clicked, this, &COutputModeConfig::onChannelNameSetting);
    connect(m_pUi->btnSetOsd, &QPushButton::clicked, this, &COutputModeConfig::onOsdInfoSetting);
    // Only an item the operator picks changes the monitor's output.
    connect(m_pUi->comboBoxResolution, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_resolutionPicked = true; });
}

COutputModeConfig::~COutputModeConfig()
{
    delete m_pUi;
}

QWidget *COutputModeConfig::titleWidget(int which) const
{
    switch (which) {
    case 0:
        return m_pChannelTitle;
    case 1:
        return m_pTimeTitle;
    case 2:
        return m_pOsd;
    default:
        return nullptr;
    }
}

QRect COutputModeConfig::getVideoArea() const
{
    const QLabel *video = m_pUi->Video;
    return QRect(video->mapTo(this, QPoint(0, 0)), video->size());
}

ChannelOverlayBlock *COutputModeConfig::block() const
{
    return m_nSlot < 0 ? nullptr : reinterpret_cast<ChannelOverlayBlock *>(m_pRecord->channels[m_nSlot]);
}

Tulmo_OSDInfoConfig *COutputModeConfig::osdElement() const
{
    return m_nSlot < 0 ? nullptr : &osdAll(m_pRecord)->channels[m_nSlot];
}

char *COutputModeConfig::nameSlot() const
{
    return m_nSlot < 0 ? nullptr : names(m_pRecord)->names[m_nSlot];
}

// ---- fill

void COutputModeConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kOverlayType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    onEnableAllControl(nResult != 0);
    m_lDeviceID = lDeviceID;
    m_lChannel = nChannel;
    m_nSlot = slotChannel(nChannel);
    m_resolutionPicked = false;
    forgetPlaces();
    applyVisibility();

    if (!m_pUi->lineEditChannelName->isHidden())
        m_pUi->lineEditChannelName->setText(slotText(nameSlot()));
    if (!m_pUi->checkBoxEnableChannel->isHidden()) {
        m_pUi->checkBoxEnableChannel->setChecked(flag(block()->channelTitle.enable));
        onShowTimeChannel(0);
    } else if (m_pChannelTitle) {
        m_pChannelTitle->hide();
    }
    if (!m_pUi->checkBoxOsd->isHidden()) {
        m_pUi->checkBoxOsd->setChecked(flag(osdElement()->position.enable));
        onShowTimeChannel(2);
    } else if (m_pOsd) {
        m_pOsd->hide();
    }
    if (!m_pUi->checkBoxEnableTime->isHidden()) {
        m_pUi->checkBoxEnableTime->setChecked(flag(block()->timeTitle.enable));
        onShowTimeChannel(1);
    } else if (m_pTimeTitle) {
        m_pTimeTitle->hide();
    }

    Tulmo_OutputDisplaySettings *device = settings(m_pRecord);
    m_pUi->horizontalSliderTransparency->setValue(device->transparency);
    m_pUi->label_5->setText(QString::number(device->transparency));
    m_pUi->checkBoxRecordStatus->setChecked(flag(device->recordStatus));
    m_pUi->checkBoxAlarmStatus->setChecked(flag(device->alarmStatus));
    m_pUi->checkBoxAntiShake->setChecked(flag(device->antiShake));
    fillResolutions();

    if (!m_pUi->toolButtonAddReginMask->isHidden()) {
        bool any = false;
        for (const OverlayItem &mask : block()->masks)
            any = any || flag(mask.enable);
        m_pUi->checkBoxReginMaskOverLay->setChecked(any);
        m_pUi->toolButtonAddReginMask->setEnabled(any);
        onShowRegionMask();
    } else {
        for (CRegionalCoverageWidget *mask : m_pMasks) {
            if (mask)
                mask->hide();
        }
    }
    if (!m_sliderFollowed) {
        m_sliderFollowed = true;
        connect(m_pUi->horizontalSliderTransparency, &QSlider::valueChanged, this,
                &COutputModeConfig::onSliderValueChanged);
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void COutputModeConfig::forgetPlaces()
{
    for (QPoint &placed : m_titlePlaced)
        placed = QPoint(kNowhere, kNowhere);
    for (auto &edges : m_maskPlaced)
        std::fill(std::begin(edges), std::end(edges), kNowhere);
}

void COutputModeConfig::applyVisibility()
{
    Ui::CEncodeOverlayConfig *ui = m_pUi;
    const Visibility v = visibility(flag(m_pRecord->ipc), int(m_lChannel), m_pRecord->analogChannels,
                                    m_pRecord->digitalChannels);
    const bool osd = flag(m_pRecord->osdInfoSupported);
    // A channel without a slot in the record has nothing of its own to edit.
    const bool own = m_nSlot >= 0 && v.which != 'B';
    setShown({ui->label_2, ui->toolButtonChannelNameSetting}, false);
    setShown({ui->label, ui->lineEditChannelName}, own && shows(v.name, osd, !ui->lineEditChannelName->isHidden()));
    setShown({ui->label_2, ui->toolButtonChannelNameSetting}, shows(v.nameDialog, osd, false));
    setShown({ui->checkBoxEnableChannel, ui->checkBoxEnableTime, ui->checkBoxReginMaskOverLay,
              ui->toolButtonAddReginMask},
             own && shows(v.titles, osd, !ui->checkBoxEnableChannel->isHidden()));
    setShown({ui->checkBoxOsd, ui->btnSetOsd}, own && shows(v.osd, osd, !ui->checkBoxOsd->isHidden()));
    setShown({ui->label_4, ui->horizontalSliderTransparency, ui->label_5, ui->checkBoxRecordStatus,
              ui->checkBoxAlarmStatus, ui->checkBoxAntiShake},
             shows(v.device, osd, !ui->checkBoxRecordStatus->isHidden()));
}

void COutputModeConfig::fillResolutions()
{
    const auto *list = reinterpret_cast<const Tulmo_OutputResolutionList *>(m_pRecord->command128);
    if (list->count == 0 || m_lChannel != -1) {
        setShown({m_pUi->label_3, m_pUi->comboBoxResolution}, false);
        return;
    }
    const auto *output = reinterpret_cast<const Tulmo_OutputResolution *>(m_pRecord->command127);
    const QString current = QStringLiteral("%1*%2").arg(output->first).arg(output->second);
    const QStringList offered = resolutionNames(*list);
    m_pUi->comboBoxResolution->clear();
    m_pUi->comboBoxResolution->addItems(offered);
    const int match = matchResolution(offered, current);
    if (match >= 0)
        m_pUi->comboBoxResolution->setCurrentIndex(match);
    setShown({m_pUi->label_3, m_pUi->comboBoxResolution}, true);
}

void COutputModeConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pCancel);
}

// ---- titles

COverplayOSDWidget *COutputModeConfig::titleLabel(int kind)
{
    COverplayOSDWidget *&label = kind == 0 ? m_pChannelTitle : m_pTimeTitle;
    if (!label)
        label = new COverplayOSDWidget(this, kind);
    return label;
}

COsdInfoWidget *COutputModeConfig::osdBlock()
{
    if (!m_pOsd)
        m_pOsd = new COsdInfoWidget(this);
    return m_pOsd;
}

QString COutputModeConfig::timeTitleText() const
{
    const Tulmo_DeviceClockFormat *c = clock(m_pRecord);
    return dateText(c->year, c->month, c->day, c->dateFormat, c->dateSeparator) + QLatin1Char(' ')
        + timeText(c->hour, c->minute, c->second, c->timeFormat);
}

void COutputModeConfig::resizeToText(QWidget *widget, int height)
{
    auto *label = static_cast<COverlayDragLabel *>(widget);
    const QLabel *text = label->textLabel();
    const int width = text->fontMetrics().horizontalAdvance(text->text());
    widget->resize(width / 8 * 8 + 8, height);
}

void COutputModeConfig::onShowTimeChannel(int which)
{
    if (!block())
        return;
    const QRect area = getVideoArea();
    QString text;
    const OverlayItem *item = nullptr;
    QWidget *widget = nullptr;
    int estimate = 0;
    if (which == 2) {
        item = &osdElement()->position;
        widget = osdBlock();
        for (int i = 0; i < OsdLineCount; ++i)
            estimate = qMax(estimate, int(strnlen(osdElement()->lines[i], TextSlotSize)));
    } else {
        item = which == 0 ? &block()->channelTitle : &block()->timeTitle;
        widget = titleLabel(which);
        text = which == 0 ? tarvik::fieldText(block()->titleText) : timeTitleText();
        estimate = text.toLocal8Bit().size();
    }
    const int height = which == 2 ? kOsdHeight : kTitleHeight;
    const int x = placeOffset(item->left, area.width(), 8 * estimate);
    const int y = placeOffset(item->top, area.height(), height);
    widget->move(area.x() + x, area.y() + y);
    m_titlePlaced[which] = widget->pos();
    if (which == 2)
        m_pOsd->setPicRect(area.x(), area.y(), area.width(), area.height(), OsdLineCount, osdElement());
    else
        static_cast<COverplayOSDWidget *>(widget)->setPicRect(area.x(), area.y(), area.width(), area.height(), text);
    resizeToText(widget, height);
    const QCheckBox *box = which == 0 ? m_pUi->checkBoxEnableChannel
                                      : which == 1 ? m_pUi->checkBoxEnableTime : m_pUi->checkBoxOsd;
    widget->setVisible(box->isChecked());
}

void COutputModeConfig::onSaveTimeChannel(int which)
{
    const QCheckBox *box = which == 0 ? m_pUi->checkBoxEnableChannel
                                      : which == 1 ? m_pUi->checkBoxEnableTime : m_pUi->checkBoxOsd;
    auto *widget = static_cast<COverlayDragLabel *>(titleWidget(which));
    if (!box->isChecked() || !widget || !block())
        return;
    OverlayItem *item = which == 0 ? &block()->channelTitle
                                   : which == 1 ? &block()->timeTitle : &osdElement()->position;
    const QRect area = getVideoArea();
    const QPoint at = widget->labelPos();
    const QPoint placed = m_titlePlaced[which];
    item->left = toRecordUnlessUnmoved(item->left, at.x(), placed.x(), area.x(), area.width());
    item->top = toRecordUnlessUnmoved(item->top, at.y(), placed.y(), area.y(), area.height());
}

void COutputModeConfig::onChannelStateChanegd(int state)
{
    titleLabel(0)->setVisible(state != Qt::Unchecked);
}

void COutputModeConfig::onTimeStateChanged(int state)
{
    titleLabel(1)->setVisible(state != Qt::Unchecked);
}

void COutputModeConfig::onOsdStateChanged(int state)
{
    osdBlock()->setVisible(state != Qt::Unchecked);
}

void COutputModeConfig::onChannelNameChanged(QString text)
{
    QLineEdit *edit = m_pUi->lineEditChannelName;
    if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('"'))) {
        FancyMessageBox::showMessage(tr("Unsupport character"));
        edit->setText(m_lastName);
        return;
    }
    if (text.toLocal8Bit().size() > kNameLength) {
        edit->setText(m_lastName);
        return;
    }
    if (text == m_lastName)
        return;
    m_lastName = text;
    if (m_pChannelTitle) {
        const QRect area = getVideoArea();
        m_pChannelTitle->setPicRect(area.x(), area.y(), area.width(), area.height(), text);
        resizeToText(m_pChannelTitle, kTitleHeight);
    }
}

// ---- masks

void COutputModeConfig::onShowRegionMask()
{
    if (!block())
        return;
    const QRect area = getVideoArea();
    for (int k = 0; k < kMaskCount; ++k) {
        if (!m_pMasks[k])
            m_pMasks[k] = new CRegionalCoverageWidget(area, this, true);
        const OverlayItem &mask = block()->masks[k];
        std::fill(std::begin(m_maskPlaced[k]), std::end(m_maskPlaced[k]), kNowhere);
        if (!flag(mask.enable)) {
            m_pMasks[k]->hide();
            continue;
        }
        const int l = toPreview(mask.left, area.width());
        const int t = toPreview(mask.top, area.height());
        const int r = toPreview(mask.right, area.width());
        const int b = toPreview(mask.bottom, area.height());
        m_pMasks[k]->setArea(QRect(area.x() + l, area.y() + t, r - l, b - t));
        const QRect g = m_pMasks[k]->geometry();
        const int placed[] = {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
        std::copy(std::begin(placed), std::end(placed), m_maskPlaced[k]);
        m_pMasks[k]->show();
    }
}

void COutputModeConfig::onSaveRegionMask()
{
    if (!block())
        return;
    const QRect area = getVideoArea();
    for (int k = 0; k < kMaskCount; ++k) {
        OverlayItem &mask = block()->masks[k];
        if (!m_pMasks[k])
            continue;
        if (m_pMasks[k]->isHidden()) {
            mask.enable = 0;
            continue;
        }
        const QRect g = m_pMasks[k]->geometry();
        mask.enable = 1;
        const int *p = m_maskPlaced[k];
        mask.left = toRecordUnlessUnmoved(mask.left, g.x(), p[0], area.x(), area.width());
        mask.top = toRecordUnlessUnmoved(mask.top, g.y(), p[1], area.y(), area.height());
        mask.right = toRecordUnlessUnmoved(mask.right, g.x() + g.width(), p[2], area.x(), area.width());
        mask.bottom = toRecordUnlessUnmoved(mask.bottom, g.y() + g.height(), p[3], area.y(), area.height());
    }
    if (!m_pUi->checkBoxReginMaskOverLay->isChecked()) {
        for (OverlayItem &mask : block()->masks)
            mask.enable = 0;
    }
}

void COutputModeConfig::onReginMaskStateChanged(int state)
{
    const bool on = state != Qt::Unchecked;
    m_pUi->toolButtonAddReginMask->setEnabled(on);
    if (on)
        return;
    for (CRegionalCoverageWidget *mask : m_pMasks) {
        if (mask)
            mask->hide();
    }
}

void COutputModeConfig::onAddReginMask()
{
    if (!block())
        return;
    const QRect area = getVideoArea();
    for (CRegionalCoverageWidget *&mask : m_pMasks) {
        if (!mask)
            mask = new CRegionalCoverageWidget(area, this, true);
        if (mask->isHidden()) {
            mask->show();
            mask->raise();
            return;
        }
    }
}

// ---- device-wide settings and dialogs

void COutputModeConfig::onSliderValueChanged(int value)
{
    m_pUi->label_5->setText(QString::number(value));
}

void COutputModeConfig::onChannelNameSetting()
{
    const int analog = m_pRecord->analogChannels;
    const int digital = m_pRecord->digitalChannels;
    auto *dialog = new CChannelNameSet(nullptr);
    dialog->setDataInfo(names(m_pRecord),
                        reinterpret_cast<tagTulmo_NetDecorderConfigAll_V3 *>(m_pRecord->digitalChannelConfigs),
                        &m_pRecord->digitalChannelStates, analog + digital, analog, digital);
    dialog->resize(550, (analog + digital) / 2 * 35 + 100);
    if (dialog->exec() == QDialog::Accepted)
        dialog->getDataInfo(names(m_pRecord));
    delete dialog;
}

void COutputModeConfig::onOsdInfoSetting()
{
    if (m_nSlot < 0)
        return;
    auto *dialog = new COsdInfoDlg(nullptr);
    dialog->initData(OsdLineCount, m_nSlot, osdAll(m_pRecord));
    if (dialog->exec() == QDialog::Accepted) {
        dialog->getOsdInfo(osdAll(m_pRecord));
        onShowTimeChannel(2);
    }
    delete dialog;
}

// ---- save

void COutputModeConfig::onSaveBuf()
{
    if (!m_pChannelTitle)
        return;
    TitleBitmap::render({m_pChannelTitle->getName()})
        .store(reinterpret_cast<char *>(m_pRecord) + Tulmo_OutputModeTitleBitmap);
}

void COutputModeConfig::onSaveOsdBuf()
{
    if (!osdElement())
        return;
    TitleBitmap::render(osdLines(*osdElement())).store(reinterpret_cast<char *>(m_pRecord) + Tulmo_OutputModeOsdBitmap);
}

void COutputModeConfig::saveResolution()
{
    if (m_pUi->comboBoxResolution->isHidden() || !m_resolutionPicked)
        return;
    auto *output = reinterpret_cast<Tulmo_OutputResolution *>(m_pRecord->command127);
    splitResolution(m_pUi->comboBoxResolution->currentText(), &output->first, &output->second);
}

void COutputModeConfig::onSaveConfig()
{
    if (!m_pUi->lineEditChannelName->isHidden() && nameSlot()) {
        onSaveBuf();
        writeSlot(nameSlot(), m_pUi->lineEditChannelName->text());
    }
    if (!m_pUi->checkBoxEnableChannel->isHidden() && block()) {
        block()->channelTitle.enable = m_pUi->checkBoxEnableChannel->isChecked();
        onSaveTimeChannel(0);
    }
    if (!m_pUi->checkBoxEnableTime->isHidden() && block()) {
        block()->timeTitle.enable = m_pUi->checkBoxEnableTime->isChecked();
        onSaveTimeChannel(1);
    }
    if (!m_pUi->checkBoxOsd->isHidden() && osdElement()) {
        m_pRecord->pictureChannel = kOsdBitmapParameter;
        const unsigned char on = m_pUi->checkBoxOsd->isChecked();
        osdElement()->position.enable = on;
        osdElement()->position.display = on;
        onSaveTimeChannel(2);
        onSaveOsdBuf();
    }
    Tulmo_OutputDisplaySettings *device = settings(m_pRecord);
    device->transparency = m_pUi->horizontalSliderTransparency->value();
    device->recordStatus = m_pUi->checkBoxRecordStatus->isChecked();
    device->alarmStatus = m_pUi->checkBoxAlarmStatus->isChecked();
    device->antiShake = m_pUi->checkBoxAntiShake->isChecked();
    saveResolution();
    if (!m_pUi->toolButtonAddReginMask->isHidden())
        onSaveRegionMask();
    CConfigPageBase::onSaveConfig();
}

void COutputModeConfig::onApply()
{
    onSaveConfig();
}

void COutputModeConfig::onOK()
{
    leaveOnceSaved([this] { onSaveConfig(); }, [this] { emit returnToMainPanel(); });
}

void COutputModeConfig::onCancel()
{
    emit returnToMainPanel();
}

// ---- picture and device

void COutputModeConfig::showEvent(QShowEvent *event)
{
    emit capture();
    CConfigPageBase::showEvent(event);
}

void COutputModeConfig::hideEvent(QHideEvent *event)
{
    m_pUi->Video->setPixmap(QPixmap());
    CConfigPageBase::hideEvent(event);
}

void COutputModeConfig::onUpdateCapturePic(QString path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    QLabel *video = m_pUi->Video;
    video->setPixmap(picture.scaled(video->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void COutputModeConfig::onDeviceChanged(long lDeviceID, int nChannel)
{
    m_lDeviceID = lDeviceID;
    m_lChannel = qMax(nChannel, 0);
    Tulmo_DeviceInfo info{};
    if (CGlobalLogic::Instance()->getDeviceInfo(lDeviceID, &info) <= 0)
        return;
    setShown({m_pUi->checkBoxReginMaskOverLay, m_pUi->toolButtonAddReginMask}, info.analogChannels > 0);
}
