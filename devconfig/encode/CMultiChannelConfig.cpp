/*
 * Runs a modal-style form for one preview stream, editing a copy of its settings within what the
 * device's ability masks and pixel budget allow. The settings, the ability and the table flags are
 * handed in first; each show event then rebuilds the lists from them. Every pick is written
 * straight into the settings and leads to a fresh bit rate, which is computed and never chosen by
 * hand. A ready flag keeps the pick handlers quiet while the lists are being filled.
 */
#include "CMultiChannelConfig.h"

#include <QIcon>
#include <climits>

#include "EncodeTables.h"
#include "platform/common/StreamCodeScale.h"
#include "core/CStyleManager.h"
#include "ui_CMultiChannelConfig.h"

using namespace tarvik::encode;

namespace {

const char *const Context = "CMultiChannelConfig";

// Ordered by stored quality, which counts from 1: "Worst" is 1 and "Best" is 6. The macro only
// marks the texts; tr() in the constructor translates them.
const char *const Qualities[QualityCount] = {
    QT_TRANSLATE_NOOP("CMultiChannelConfig", "Worst"),   QT_TRANSLATE_NOOP("CMultiChannelConfig", "Worse"),
    QT_TRANSLATE_NOOP("CMultiChannelConfig", "General"), QT_TRANSLATE_NOOP("CMultiChannelConfig", "Good"),
    QT_TRANSLATE_NOOP("CMultiChannelConfig", "Better"),  QT_TRANSLATE_NOOP("CMultiChannelConfig", "Best"),
};

// A code outside 0 to 31 counts as not offered, which also keeps the shift within the width of the
// mask.
bool maskHas(quint32 mask, int bit)
{
    return bit >= 0 && bit < 32 && (mask >> bit & 1);
}

} // namespace

CMultiChannelConfig::CMultiChannelConfig(QWidget *parent)
    : CBoxDialog(parent)
    , m_pUi(new Ui::CMultiChannelConfig)
{
    m_pUi->setupUi(this);
    setWindowTitle(tr("Remote Preview"));
    setWindowIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/icons/tarvik.png")));
    // The bit rate is shown, not picked, so its list stays disabled even when the stream is
    // enabled.
    m_pUi->comboBoxBitRate->setEnabled(false);
    for (const char *quality : Qualities)
        m_pUi->comboBoxQuality->addItem(tr(quality));
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CMultiChannelConfig::onCheckEnabledChanged);
    connect(m_pUi->comboBoxCompression, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultiChannelConfig::onChangeCurrentIndexCompression);
    connect(m_pUi->comboBoxFrameRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultiChannelConfig::onChangeCurrentIndexFrameRate);
    connect(m_pUi->comboBoxQuality, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultiChannelConfig::onChangeCurrentIndexQuality);
    connect(m_pUi->comboBoxResolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMultiChannelConfig::onChangeCurrentIndexResolution);
    // The form has connected the buttons by their own names; the style sheet knows them by this one.
    m_pUi->btnOK->setObjectName(QStringLiteral("CommonToolButton"));
    m_pUi->btnCancel->setObjectName(QStringLiteral("CommonToolButton"));
}

CMultiChannelConfig::~CMultiChannelConfig()
{
    delete m_pUi;
}

// Takes copies and leaves the lists alone; they pick up the new records at the next show event.
void CMultiChannelConfig::setRecords(const SDK_MultiChannelEncode &settings, const SDK_MultiChannelEncodeAbility &ability)
{
    m_settings = settings;
    m_ability = ability;
}

void CMultiChannelConfig::InitResolutoinData(int videoStandard, bool lowBitrate, bool fisheyeBitrate, bool h265x)
{
    m_videoStandard = videoStandard;
    m_lowBitrate = lowBitrate;
    m_fisheyeBitrate = fisheyeBitrate;
    m_h265x = h265x;
}

void CMultiChannelConfig::GetMaxResolAndRate(int &resolution, int &rate, long power, int videoStandard)
{
    tarvik::encode::GetMaxResolAndRate(resolution, rate, power, m_videoStandard, videoStandard);
}

// Returns the largest resolution to list and sets `rate` to the highest frame rate. Both start at
// the stored resolution and the full rate, and the budget call may change either.
int CMultiChannelConfig::listBound(int &rate)
{
    rate = fullFrameRate(m_videoStandard);
    int bound = m_settings.resolution;
    GetMaxResolAndRate(bound, rate, long(m_ability.pixelBudget), m_videoStandard);
    if (bound < 0) {
        // A budget below one frame of the stored resolution bounds nothing, as a budget of 0.
        bound = m_settings.resolution;
        // Set again because the budget call received `rate` by reference.
        rate = fullFrameRate(m_videoStandard);
    }
    return bound;
}

void CMultiChannelConfig::iniDlg()
{
    // Filling and clearing the lists emits currentIndexChanged. Without this flag the handlers
    // would overwrite the stored settings with whatever entry is current during the fill.
    m_ready = false;
    m_pUi->checkBoxEnable->setChecked(m_settings.enable & 1);

    m_pUi->comboBoxCompression->clear();
    for (int n = 0; n < CodecCount; ++n) {
        if (maskHas(m_ability.codecMask, n))
            m_pUi->comboBoxCompression->addItem(codecName(n, m_h265x, Context), n);
    }
    // Set here because the compression handler, which normally keeps it in step with the codec, is
    // held off during the fill.
    m_h265 = m_settings.codec == CodecH265;
    const int codecAt = m_pUi->comboBoxCompression->findData(m_settings.codec);
    if (codecAt >= 0)
        m_pUi->comboBoxCompression->setCurrentIndex(codecAt);

    int rate = 0;
    const int bound = listBound(rate);
    // A stored resolution the table lacks bounds the list by the device's mask alone.
    const quint64 limit = isResolution(bound) ? pixelCount(bound, m_videoStandard) : ~quint64(0);
    m_pUi->comboBoxResolution->clear();
    m_listed.clear();
    for (int i = 0; i < ResolutionCount; ++i) {
        if (pixelCount(i, m_videoStandard) > limit || !maskHas(m_ability.resolutionMask, i))
            continue;
        m_pUi->comboBoxResolution->addItem(resolutionName(i, Context));
        // Maps rows to resolution codes, since skipped entries shift the rows: if only codes 0, 2
        // and 5 pass, row 2 stands for code 5.
        m_listed.append(i);
        if (i == m_settings.resolution)
            m_pUi->comboBoxResolution->setCurrentIndex(m_listed.size() - 1);
    }

    m_pUi->comboBoxQuality->setCurrentIndex(m_settings.quality - 1);

    m_pUi->comboBoxFrameRate->clear();
    for (int n = 1; n <= rate; ++n)
        m_pUi->comboBoxFrameRate->addItem(QString::number(n));
    // Row n - 1 holds rate n. With a top rate of 25, a stored 12 selects row 11 and a stored 30
    // selects the last row, 24.
    m_pUi->comboBoxFrameRate->setCurrentIndex(m_settings.frameRate < rate ? m_settings.frameRate - 1 : rate - 1);

    m_ready = true;
    // Runs once, after all lists are filled, and works from the settings rather than the widgets.
    onUpdateBitRate();
}

CMultiChannelConfig::StreamCodeTable CMultiChannelConfig::bitRateTable(bool lowBitrate, bool fisheyeBitrate, bool h265)
{
    return tarvik::streamcode::chooseTable(lowBitrate, fisheyeBitrate, h265);
}

bool CMultiChannelConfig::scaledBitRate(int tableValue, int gop, int fps, int fullRate, int &bitRate)
{
    return tarvik::streamcode::scaledValue(tableValue, gop, fps, fullRate, bitRate);
}

void CMultiChannelConfig::onUpdateBitRate()
{
    // Values outside the tables leave the stored bit rate until the operator picks valid ones.
    if (isResolution(m_settings.resolution) && isQuality(m_settings.quality) && isCodec(m_settings.codec)) {
        const StreamCodeTable table = bitRateTable(m_lowBitrate, m_fisheyeBitrate, m_h265);
        const int value = table[m_settings.resolution][m_settings.quality - 1];
        int bitRate = 0;
        // The stored bit rate is replaced only when the scaling succeeds; otherwise the previous
        // one is kept and shown.
        if (scaledBitRate(value, m_settings.gop, m_settings.frameRate, fullFrameRate(m_videoStandard), bitRate))
            m_settings.bitRate = bitRate;
    }
    m_pUi->comboBoxBitRate->clear();
    m_pUi->comboBoxBitRate->addItem(QString::number(m_settings.bitRate));
    m_pUi->comboBoxBitRate->setCurrentIndex(0);
}

void CMultiChannelConfig::onChangeCurrentIndexCompression(int index)
{
    if (!m_ready || index < 0)
        return;
    // The code comes from the item data because rows skip codecs the mask lacks: with only bit 1
    // set, row 0 carries code 1.
    const int code = int(m_pUi->comboBoxCompression->itemData(index).toUInt());
    // Must be up to date before onUpdateBitRate, which chooses its table by this flag.
    m_h265 = code == CodecH265;
    m_settings.codec = code;
    onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexFrameRate(int index)
{
    if (!m_ready || index < 0)
        return;
    m_settings.frameRate = index + 1;
    onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexQuality(int index)
{
    if (!m_ready || index < 0)
        return;
    m_settings.quality = index + 1;
    onUpdateBitRate();
}

void CMultiChannelConfig::onChangeCurrentIndexResolution(int index)
{
    // The entries are those the list was built with: a bound taken from the resolution just
    // picked would no longer match them when the budget bounds nothing.
    if (!m_ready || index < 0 || index >= m_listed.size())
        return;
    m_settings.resolution = m_listed.at(index);
    onUpdateBitRate();
}

// Only the fully checked state enables the fields.
void CMultiChannelConfig::onCheckEnabledChanged(int nState)
{
    // OK stays usable, so a stream that is on can be switched off.
    const bool on = nState == Qt::Checked;
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_pUi->label, m_pUi->comboBoxCompression, m_pUi->label_2, m_pUi->comboBoxResolution, m_pUi->label_3,
             m_pUi->comboBoxFrameRate, m_pUi->label_4, m_pUi->comboBoxQuality, m_pUi->label_5})
        w->setEnabled(on);
}

void CMultiChannelConfig::on_btnOK_clicked()
{
    // The other fields were stored as they were picked; the enable flag is taken over only here.
    m_settings.enable = m_pUi->checkBoxEnable->isChecked() ? 1 : 0;
    accept();
}

void CMultiChannelConfig::on_btnCancel_clicked()
{
    // Picks are already in the settings by now, so the rejected result is what tells them from
    // accepted ones.
    reject();
}

void CMultiChannelConfig::showEvent(QShowEvent *event)
{
    // Fills the lists before the base class handles the event, so setRecords and
    // InitResolutoinData have to be called before the dialog is shown.
    iniDlg();
    CBoxDialog::showEvent(event);
}
