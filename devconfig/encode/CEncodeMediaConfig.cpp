/*
 * Shows one channel's main and extra stream from the device's encode record and writes edits back
 * into that same record. A device answer enters at onUpdateConfig, which finds the channel's
 * element, fills the lists in a fixed order and sets m_bLoaded at the end. From then on the change
 * handlers store an edit and send a bit-rate query, and the answers refill the bit-rate lists and
 * run a pending limit check. Saving collects what the handlers have not stored yet; a list without
 * a selection leaves the stored value alone.
 */
#include "CEncodeMediaConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstring>

#include "CMultiChannelConfig.h"
#include "EncodePower.h"
#include "EncodeTables.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CEncodeMediaConfig.h"

using namespace tarvik::encode;

namespace {

// The record type given to init, and the one an update must carry to be accepted.
constexpr int kEncodeType = 41;
constexpr int kIpCamera = 2;
constexpr int kH265XAbility = 197;
// An answer is read as this many ints; the usable rates may end earlier, at the first value below
// 1.
constexpr int kBitRateValues = 6;
// GOP 1 to 12 sit at list positions 0 to 11.
constexpr int kIFrameIntervals = 12;
// This is the GOP itself, not its list position, which is one lower.
constexpr int kSmartGop = 2;
constexpr int kVbr = 1;
// A device's frame-rate maxima fill the lists; a corrupt record must not fill a huge one.
constexpr int kMaxFrameRate = 120;
// Bytes per channel: the first int holds the profile's position counted from 1, the second the
// number its item carries.
constexpr int kProfileEntrySize = 24;
// Bytes per channel: byte 0 is the main stream's switch and byte 1 the extra stream's, the int at
// 4 the main mode and the int at 8 the extra mode.
constexpr int kSmartEntrySize = 12;
constexpr int kMainGroup = 0;
constexpr int kExtraGroup = 132;   // the extra stream's format in an element (and its copy)

const char *const kContext = "CEncodeMediaConfig";

// Stored quality counts from 1, so "Worst" at position 0 is 1 and "Best" at position 5 is 6.
const char *const kQualities[] = {
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Worst"),  QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Worse"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "General"), QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Good"),
    QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Better"), QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Best"),
};

// The smart-encode item sets, by form, by whether the main codec is H.265 and by the H.265X
// ability: the first matching row.
struct SmartRow
{
    int form;          // 1 or 2
    int h265;          // 1 codec 8, 0 any other
    int h265x;         // 1 set, 0 clear, -1 either
    CEncodeMediaConfig::Item items[3];
    int count;
};
// No two rows match the same combination, and each combination of form 1 or 2 has a row. The item
// numbers are the selections smartData returns, so both must change together. A text is marked for
// translation at its first use and stands bare after that.
const SmartRow kSmartRows[] = {
    {2, 1, 1, {{QT_TRANSLATE_NOOP("CEncodeMediaConfig", "Close"), 0}, {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H265+"), 1},
               {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H265AI"), 2}}, 3},
    {2, 1, 0, {{"Close", 0}, {"H265+", 1}, {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H265++"), 2}}, 3},
    {2, 0, 1, {{"Close", 0}, {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H265x"), 1}}, 2},
    {2, 0, 0, {{"Close", 0}, {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H264+"), 1}, {"H265x", 2}}, 3},
    {1, 1, -1, {{"Close", 0}, {"H265+", 1}}, 2},
    {1, 0, 1, {{"Close", 0}, {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "H265X"), 1}}, 2},
    {1, 0, 0, {{"Close", 0}, {"H264+", 1}}, 2},
};

// The order is the bit order of the profile mask: bit 0 baseline, bit 1 main, bit 2 high. Stored
// positions also count in this order, so moving a row would change what they mean.
const CEncodeMediaConfig::Item kProfiles[] = {
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "baseline"), 51},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "main profile"), 41},
    {QT_TRANSLATE_NOOP("CEncodeMediaConfig", "high profile"), 40},
};

// Copies bytewise because the per-channel entries lie in char arrays, where an int need not be
// aligned.
int readInt(const char *at)
{
    int v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void writeInt(char *at, int v)
{
    std::memcpy(at, &v, sizeof v);
}

// The chosen profile's position sits just after the profile mask.
char *profilePosition(ENCODE_CONFIG_INFO &r)
{
    return reinterpret_cast<char *>(&r.encoderKind) + sizeof(r.encoderKind);
}

// The item whose data is `data`, else -1.
int indexOfData(const QComboBox *box, int data)
{
    for (int i = 0; i < box->count(); ++i) {
        // An item without data would read as 0 through toInt and match a search for 0, hence the
        // validity test.
        if (box->itemData(i).isValid() && box->itemData(i).toInt() == data)
            return i;
    }
    return -1;
}

// A flag byte follows its box only where bit 0 disagrees: other bits go back as they came.
void storeFlag(unsigned char &flag, bool on)
{
    // A stored 3 with the box checked stays 3, since bit 0 already agrees; with the box cleared it
    // becomes 0. A stored 2 with the box checked becomes 1.
    if (bool(flag & 1) != on)
        flag = on ? 1 : 0;
}

// The smart selection that a switch and a mode stand for; -1 for a pair no item shows.
int smartData(unsigned char on, int mode)
{
    // Must stay the inverse of saveSmartModes, which writes selection 1 as switch 1 with mode 0
    // and selection 2 as switch 0 with mode 1. Switch 1 with mode 1 is a pair without an item and
    // gives -1.
    if (on == 0 && mode == 0)
        return 0;
    if (on == 1 && mode == 0)
        return 1;
    if (on == 0 && mode == 1)
        return 2;
    return -1;
}

// 2 a mode list per stream, 1 one switch for the main stream, 0 no smart encode.
int smartFormOf(const ENCODE_CONFIG_INFO &r)
{
    // With both bits set the per-stream form wins.
    return (r.smartH264V2 & 1) ? 2 : (r.smartH264 & 1) ? 1 : 0;
}

} // namespace

// The widgets of one stream side by side, so that the same code can load, lock and save stream 0
// and stream 1.
struct CEncodeMediaConfig::StreamLists
{
    QComboBox *compression;
    QComboBox *resolution;
    QComboBox *quality;
    QComboBox *fps;
    QComboBox *streamCtrl;
    QComboBox *bitRate;
    QComboBox *iFrame;
    QCheckBox *video;
    QCheckBox *audio;
    QComboBox *smart;
    int offset;        // of the stream's format in an element
};

// Form 0 has no row and yields an empty list. A codec of -1, meaning no compression is selected,
// counts as not H.265.
QVector<CEncodeMediaConfig::Item> CEncodeMediaConfig::smartItems(int form, int codec, bool h265x)
{
    const int h265 = codec == CodecH265 ? 1 : 0;
    for (const SmartRow &row : kSmartRows) {
        if (row.form == form && row.h265 == h265 && (row.h265x < 0 || row.h265x == int(h265x)))
            return QVector<Item>(row.items, row.items + row.count);
    }
    return {};
}

QVector<CEncodeMediaConfig::Item> CEncodeMediaConfig::profileItems(bool camera, int mask)
{
    QVector<Item> items;
    // A camera gets the three profiles whatever the mask says, and its items keep their numbers.
    if (camera)
        return QVector<Item>(std::begin(kProfiles), std::end(kProfiles));
    // Only three bits are known. A mask of 0 or above 7 gives no items, and fillProfiles then
    // hides the list.
    if (mask < 1 || mask > 7)
        return items;
    // Mask 5 has bits 0 and 2 set and gives baseline and high profile, at positions 0 and 1. The
    // -1 marks an item that carries no number.
    for (int bit = 0; bit < 3; ++bit) {
        if (mask >> bit & 1)
            items.append({kProfiles[bit].text, -1});
    }
    return items;
}

int CEncodeMediaConfig::profileSelection(int mask, int storedPosition)
{
    // A mask with one bit makes a list of one entry, so the stored position does not matter. With
    // several bits it is used as it is, and one past the list selects nothing.
    return (mask == 1 || mask == 2 || mask == 4) ? 0 : storedPosition;
}

// setUpForm runs inside the initializer list and uses m_pUi, so m_pUi has to be declared before
// m_limitCheck in the class: members are initialized in declaration order.
CEncodeMediaConfig::CEncodeMediaConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CEncodeMediaConfig)
    , m_pFormatCopy(new char[sizeof(SDK_CONFIG_ENCODE)]())
    , m_limitCheck(setUpForm(), m_bLoaded, m_bProgrammaticSelection)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeMediaConfig"));
    init(kEncodeType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(ENCODE_CONFIG_INFO)));
    // This has to follow init, which takes the address of m_pRecord.
    m_limitCheck.setRecord(m_pRecord);
    m_pUi->comboBoxCompressionExtra->hide();

    // The lists with fixed content are filled before the signals are connected, because the first
    // item added to an empty box becomes current and would already call a handler.
    for (QComboBox *box : {m_pUi->comboBoxQualityMain, m_pUi->comboBoxQualityExtra}) {
        for (const char *quality : kQualities)
            box->addItem(tr(quality));
    }
    for (QComboBox *box : {m_pUi->comboBoxStreamCtrlMain, m_pUi->comboBoxStreamCtrlExtra})
        box->addItems({tr("CBR"), tr("VBR")});
    for (QComboBox *box : {m_pUi->comboBoxIFrameInterMain, m_pUi->comboBoxIFrameInterExtra}) {
        for (int n = 1; n <= kIFrameIntervals; ++n)
            box->addItem(QString::number(n));
    }

    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_pUi->checkBoxVideoExtra, &QCheckBox::stateChanged, this, &CEncodeMediaConfig::onExtraVideoCheckStateChanged);
    connect(m_pUi->comboBoxSmartH264V2Main, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexSmartH264Main);
    connect(m_pUi->comboBoxSmartH264V2Extra, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexSmartH264Extra);
    // The main compression list drives both streams. Qt calls slots in the order they were
    // connected, so the main stream is stored and queried before the extra one.
    connect(m_pUi->comboBoxCompressionMain, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexCompressionMain);
    connect(m_pUi->comboBoxCompressionMain, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexCompressionExtra);
    connect(m_pUi->comboBoxResolutionMain, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexResolutionMain);
    connect(m_pUi->comboBoxQualityMain, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexQualityMain);
    connect(m_pUi->comboBoxFPSMain, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexFPSMain);
    connect(m_pUi->comboBoxStreamCtrlMain, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain);
    connect(m_pUi->comboBoxResolutionExtra, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra);
    connect(m_pUi->comboBoxQualityExtra, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexQualityExtra);
    connect(m_pUi->comboBoxFPSExtra, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexFPSExtra);
    connect(m_pUi->comboBoxStreamCtrlExtra, changed, this, &CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra);
}

CEncodeMediaConfig::~CEncodeMediaConfig()
{
    // The copy comes from new[] and needs delete[]. Deleting m_pUi frees just the struct of
    // pointers; the widgets are children of the page and go with it.
    delete[] m_pFormatCopy;
    delete m_pUi;
}

// Creates the widgets first, since the pointers gathered for the limit check are not set before
// setupUi. Of the main stream the check gets the frame-rate list alone; the other lists belong to
// the extra stream.
CStreamLimitCheck::Lists CEncodeMediaConfig::setUpForm()
{
    m_pUi->setupUi(this);
    CStreamLimitCheck::Lists l;
    l.fpsMain = m_pUi->comboBoxFPSMain;
    l.resolutionExtra = m_pUi->comboBoxResolutionExtra;
    l.fpsExtra = m_pUi->comboBoxFPSExtra;
    l.qualityExtra = m_pUi->comboBoxQualityExtra;
    l.streamCtrlExtra = m_pUi->comboBoxStreamCtrlExtra;
    l.bitRateExtra = m_pUi->comboBoxBitRateExtra;
    l.iFrameExtra = m_pUi->comboBoxIFrameInterExtra;
    l.audioExtra = m_pUi->checkBoxAudioExtra;
    return l;
}

// Stream 0 is the main stream and any other number means the extra one. The struct is built anew
// on each call and holds plain pointers, so it needs no cleanup.
CEncodeMediaConfig::StreamLists CEncodeMediaConfig::lists(int stream) const
{
    if (stream == 0)
        return {m_pUi->comboBoxCompressionMain, m_pUi->comboBoxResolutionMain, m_pUi->comboBoxQualityMain,
                m_pUi->comboBoxFPSMain, m_pUi->comboBoxStreamCtrlMain, m_pUi->comboBoxBitRateMain,
                m_pUi->comboBoxIFrameInterMain, m_pUi->checkBoxVideoMain, m_pUi->checkBoxAudioMain,
                m_pUi->comboBoxSmartH264V2Main, kMainGroup};
    return {m_pUi->comboBoxCompressionExtra, m_pUi->comboBoxResolutionExtra, m_pUi->comboBoxQualityExtra,
            m_pUi->comboBoxFPSExtra, m_pUi->comboBoxStreamCtrlExtra, m_pUi->comboBoxBitRateExtra,
            m_pUi->comboBoxIFrameInterExtra, m_pUi->checkBoxVideoExtra, m_pUi->checkBoxAudioExtra,
            m_pUi->comboBoxSmartH264V2Extra, kExtraGroup};
}

// The reference points into the record itself, so a write through it changes what the next save
// sends. m_pElement must not be null here; it is null after an update for a channel the record has
// no element for.
SDK_MEDIA_FORMAT &CEncodeMediaConfig::media(int stream) const
{
    return stream == 0 ? m_pElement->main[0] : m_pElement->extra[0];
}

void CEncodeMediaConfig::showEvent(QShowEvent *event)
{
    // Dropped before the base class handles the event. Of the code here only a successful
    // onUpdateConfig sets it again, so values of an earlier show do not count as loaded.
    m_bLoaded = false;
    CConfigPageBase::showEvent(event);
}

void CEncodeMediaConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

// ---- the limit check's functions

void CEncodeMediaConfig::InitResolutoinData(int videoStandard)
{
    // Kept here as well because on_btnSet_clicked passes it on to the multi-channel dialog.
    m_nVideoStandard = videoStandard;
    m_limitCheck.InitResolutoinData(videoStandard);
}

void CEncodeMediaConfig::GetMaxResolAndRate(int &resolution, int &rate, long power)
{
    m_limitCheck.GetMaxResolAndRate(resolution, rate, power);
}

void CEncodeMediaConfig::setCurrentFPSIndex(QComboBox *box, int index)
{
    CStreamLimitCheck::setCurrentFPSIndex(box, index);
}

void CEncodeMediaConfig::EnableExpandVideo(bool on)
{
    m_limitCheck.EnableExpandVideo(on);
}

void CEncodeMediaConfig::GetSelectResolutionInfo()
{
    m_limitCheck.GetSelectResolutionInfo();
}

// ---- load

void CEncodeMediaConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    // Answers for another record type, device or channel are not for this page. The raw channel
    // number is compared; below, a negative one is treated as channel 0.
    if (nType != kEncodeType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    const int channel = nChannel < 0 ? 0 : nChannel;
    qCDebug(lcDevices) << "Update Encode Media Config";
    // Off during the whole fill and on again at its end, so that selections made by the fill can
    // be told from the operator's.
    m_bLoaded = false;
    // Enabling everything comes first. Later steps disable single controls, such as the main video
    // box or the bit-rate list under VBR, and a later call would undo that.
    onEnableAllControl(nResult != 0);
    // A failed read has nothing to show: no list is filled or enabled, no query goes out.
    if (nResult == 0) {
        CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
        return;
    }

    ENCODE_CONFIG_INFO &r = *m_pRecord;
    const bool remote = (r.multiChannel & 1) != 0;
    m_pUi->labelRemote->setVisible(remote);
    m_pUi->btnSet->setVisible(remote);
    m_pUi->checkBoxVideoMain->setEnabled(false);
    // Read before the lists are filled, because the names of codecs and smart modes depend on it.
    m_bH265X = _commonInfo.ability(kH265XAbility);

    m_nChannel = channel;
    // With 8 analog channels, channel 10 gives 2; an analog channel gives a negative number.
    m_nDigitalIndex = channel - r.analogChannels;
    m_nSubIndex = digitalSubIndex(r, channel);
    // The query slot of a digital channel is element (channel, channel): past 63 neither it nor
    // the channel's own element is in the record.
    m_pElement = isEncodeSlot(channel) ? tarvik::encode::streamElement(r, channel, m_nSubIndex) : nullptr;
    // Without an element the controls stay disabled, and onSaveConfig and both answer slots test
    // the same pointer before they use it.
    if (!m_pElement) {
        onEnableAllControl(false);
        FancyMessageBox::showMessage(tr("The device's encode record has no settings for this channel"));
        CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
        return;
    }
    m_limitCheck.setChannel(channel, m_nSubIndex);
    // A device with at least one analog channel has one video standard for all its channels;
    // otherwise the channel's own entry in the remote abilities tells it.
    InitResolutoinData(r.analogChannels >= 1 ? r.videoStandard : r.remoteAbilities[channel].videoStandard);
    // Keeps the format as loaded. fillCompression reads the stored codecs from this copy, and
    // frame-rate queries send it as the previous format, so it must be taken before either.
    std::memcpy(m_pFormatCopy, m_pElement, sizeof(SDK_CONFIG_ENCODE));

    fillCompression();
    fillResolutions();
    // Out-of-range stored values select no entry; the save then leaves them as they are.
    for (int stream = 0; stream < 2; ++stream)
        lists(stream).quality->setCurrentIndex(media(stream).video.quality - 1);
    fillFrameRates();
    for (int stream = 0; stream < 2; ++stream) {
        const StreamLists l = lists(stream);
        l.streamCtrl->setCurrentIndex(media(stream).video.bitRateControl);
        // Read back from the list instead of the record: a stored control that is neither 0 nor 1
        // selects nothing and counts as not CBR.
        const bool cbr = l.streamCtrl->currentIndex() == 0;
        // Under CBR the operator sets the rate, otherwise the quality, so one of the two lists is
        // open at a time.
        l.bitRate->setEnabled(cbr);
        l.quality->setEnabled(!cbr);
        // Until the device's values come the list holds the stored rate alone, nothing of an
        // earlier show: a save meanwhile sends that rate back.
        l.bitRate->clear();
        showStoredRate(l.bitRate, media(stream).video.bitRate);
    }
    // GOP 12 shows at position 11. A stored 0 or 13 selects nothing, and saveStream then keeps it.
    for (int stream = 0; stream < 2; ++stream)
        lists(stream).iFrame->setCurrentIndex(media(stream).video.gop - 1);
    for (int stream = 0; stream < 2; ++stream) {
        const StreamLists l = lists(stream);
        l.video->setChecked(media(stream).videoEnabled & 1);
        l.audio->setChecked(media(stream).audioEnabled & 1);
    }
    // Called directly because setChecked emits no signal when the box already had that state, and
    // the extra stream's controls would keep the state of the earlier channel.
    onExtraVideoCheckStateChanged((media(1).videoEnabled & 1) ? Qt::Checked : Qt::Unchecked);
    fillProfiles();
    // The smart lists come last: a chosen mode locks the GOP, control and bit-rate lists, and the
    // enabling further up would open the bit-rate list again.
    fillSmartLists();

    m_bLoaded = true;
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CEncodeMediaConfig::fillCompression()
{
    const ENCODE_CONFIG_INFO &r = *m_pRecord;
    QComboBox *main = m_pUi->comboBoxCompressionMain;
    QComboBox *extra = m_pUi->comboBoxCompressionExtra;
    main->clear();
    extra->clear();
    // Which position a codec gets depends on what the device offers, so each item carries the
    // codec number as its data.
    for (int k = 0; k < CodecCount; ++k) {
        if (r.mainCodecs[k] != 0)
            main->addItem(codecName(k, m_bH265X, kContext), k);
        if (r.extraCodecs[k] != 0)
            extra->addItem(codecName(k, m_bH265X, kContext), k);
    }
    // A compression the device does not offer shows none and goes back as stored.
    const auto *copy = reinterpret_cast<const SDK_CONFIG_ENCODE *>(m_pFormatCopy);
    main->setCurrentIndex(indexOfData(main, copy->main[0].video.codec));
    extra->setCurrentIndex(indexOfData(extra, copy->extra[0].video.codec));
}

void CEncodeMediaConfig::fillResolutions()
{
    const ENCODE_CONFIG_INFO &r = *m_pRecord;
    for (int stream = 0; stream < 2; ++stream) {
        QComboBox *box = lists(stream).resolution;
        const int *offered = stream == 0 ? r.mainResolutions : r.extraResolutions;
        const int stored = media(stream).video.resolution;
        box->clear();
        // Positions count the offered codes only. If codes 0 and 2 are the ones offered, a stored
        // 2 selects position 1. A stored code that is not offered leaves -1 and shows nothing.
        int selected = -1;
        for (int i = 0; i < ResolutionCount; ++i) {
            if (offered[i] == 0)
                continue;
            if (i == stored)
                selected = box->count();
            box->addItem(tr(ResolutionTable[i].name));
        }
        box->setCurrentIndex(selected);
    }
}

void CEncodeMediaConfig::fillFrameRates()
{
    const ENCODE_CONFIG_INFO &r = *m_pRecord;
    for (int stream = 0; stream < 2; ++stream) {
        QComboBox *box = lists(stream).fps;
        // A maximum of 0 still gives one entry, and one of 500 is cut to 120.
        const int max = qBound(1, stream == 0 ? r.maxMainFrameRate : r.maxExtraFrameRate, kMaxFrameRate);
        box->clear();
        for (int n = 1; n <= max; ++n)
            box->addItem(QString::number(n));
        const int rate = media(stream).video.frameRate;
        // With a maximum of 30, rate 25 selects position 24 and rate 40 the last one, 29.
        // saveStream does not write the frame rate, so showing a lower rate does not by itself
        // store it.
        box->setCurrentIndex(rate < max ? rate - 1 : max - 1);
    }
}

void CEncodeMediaConfig::fillProfiles()
{
    ENCODE_CONFIG_INFO &r = *m_pRecord;
    QComboBox *box = m_pUi->comboBoxStaticEncodeMain;
    box->clear();
    // onSaveConfig asks this flag whether a profile may be written, so it is reset before the
    // conditions are tested.
    m_bProfileOffered = false;
    const bool camera = _commonInfo.nDeviceType == kIpCamera;
    // A camera must have bit 0 of staticEncoder set; for other devices the mask alone decides.
    if (!camera || (r.staticEncoder & 1)) {
        const QVector<Item> items = profileItems(camera, r.encoderKind);
        for (const Item &item : items) {
            if (item.data >= 0)
                box->addItem(tr(item.text), item.data);
            else
                box->addItem(tr(item.text));
        }
        m_bProfileOffered = !items.isEmpty();
        // The two stored forms count differently. A camera's channel entry counts from 1, so 3
        // selects high profile at position 2; the position behind the mask counts from 0.
        if (camera)
            box->setCurrentIndex(readInt(r.staticEncoderParams + kProfileEntrySize * m_nChannel) - 1);
        else if (m_bProfileOffered)
            box->setCurrentIndex(profileSelection(r.encoderKind, readInt(profilePosition(r))));
    }
    box->setVisible(m_bProfileOffered);
    m_pUi->labelStaticEncode->setVisible(m_bProfileOffered);
}

void CEncodeMediaConfig::setSmartItems(QComboBox *box, int form)
{
    // The main stream's codec decides the items of both lists, the extra stream's too.
    const int codec = m_pUi->comboBoxCompressionMain->currentData().isValid()
        ? m_pUi->comboBoxCompressionMain->currentData().toInt()
        : -1;
    box->clear();
    for (const Item &item : smartItems(form, codec, m_bH265X))
        box->addItem(tr(item.text), item.data);
}

void CEncodeMediaConfig::fillSmartLists()
{
    const int form = smartFormOf(*m_pRecord);
    QComboBox *main = m_pUi->comboBoxSmartH264V2Main;
    QComboBox *extra = m_pUi->comboBoxSmartH264V2Extra;
    m_pUi->labelSmartH264Enable->setVisible(form != 0);
    main->setVisible(form != 0);
    // In form 1 the one visible list stands for both streams.
    extra->setVisible(form == 2);
    if (form == 0)
        return;
    setSmartItems(main, form);
    if (form == 2)
        setSmartItems(extra, form);
    selectSmartModes();
}

void CEncodeMediaConfig::selectSmartModes()
{
    const ENCODE_CONFIG_INFO &r = *m_pRecord;
    QComboBox *main = m_pUi->comboBoxSmartH264V2Main;
    if (smartFormOf(r) == 2) {
        // The entry's two switches are single bytes at 0 and 1, its two modes ints at 4 and 8.
        const char *entry = r.smartEncodeV2 + kSmartEntrySize * m_nChannel;
        // A pair of switch and mode that no item shows goes back as stored.
        main->setCurrentIndex(indexOfData(main, smartData(entry[0], readInt(entry + 4))));
        QComboBox *extra = m_pUi->comboBoxSmartH264V2Extra;
        extra->setCurrentIndex(indexOfData(extra, smartData(entry[1], readInt(entry + 8))));
    } else {
        // Form 1 stores the list position itself. A byte past the last item selects nothing, and
        // saveSmartModes then leaves it alone.
        main->setCurrentIndex(static_cast<unsigned char>(r.smartEncode[m_nChannel]));
    }
}

void CEncodeMediaConfig::refillSmartLists()
{
    const int form = smartFormOf(*m_pRecord);
    if (form == 2) {
        for (QComboBox *box : {m_pUi->comboBoxSmartH264V2Main, m_pUi->comboBoxSmartH264V2Extra}) {
            // Choice and data are read before the refill, which clears the box and makes its first
            // item current. A choice the new list lacks therefore falls back to "Close": with the
            // H.265X ability, leaving H.265 drops the item with data 2.
            const bool chosen = box->currentIndex() >= 0;
            const int data = box->currentData().toInt();
            setSmartItems(box, form);
            // A list that showed nothing keeps showing nothing.
            if (!chosen)
                box->setCurrentIndex(-1);
            else if (indexOfData(box, data) >= 0)
                box->setCurrentIndex(indexOfData(box, data));
        }
    } else if (form == 1) {
        QComboBox *main = m_pUi->comboBoxSmartH264V2Main;
        const int index = main->currentIndex();
        setSmartItems(main, form);
        // Form 1 keeps the position and not the data, so "H265+" at position 1 becomes the other
        // codec's mode at position 1.
        main->setCurrentIndex(index < 0 ? -1 : index < main->count() ? index : 0);
    }
}

// ---- the change handlers

void CEncodeMediaConfig::query(int stream, int *values)
{
    // Without an array from the caller the shared one is cleared and used. Both arrays are
    // members, so the pointer in the signal does not refer to a local of this function.
    int *array = values ? values : m_queryValues;
    if (!values)
        std::memset(m_queryValues, 0, sizeof m_queryValues);
    emit getCodeStearmValue(reinterpret_cast<char *>(m_pRecord), m_nChannel, stream, array);
}

void CEncodeMediaConfig::queryByFrameChange(int stream)
{
    // The record already holds the new frame rate here, while the copy supplies the stream's
    // format from before the change, found by the stream's byte offset.
    std::memset(m_queryValues, 0, sizeof m_queryValues);
    emit getCodeStreamValueByFrameChanged(reinterpret_cast<char *>(m_pRecord), m_nChannel,
                                          m_pFormatCopy + lists(stream).offset, stream, m_queryValues);
}

void CEncodeMediaConfig::copyToQuerySlot(int stream)
{
    // Only a digital channel has a separate query slot. The copy has to be made before the query,
    // or the query would carry the slot's older video settings.
    if (!isDigitalChannel(*m_pRecord, m_nChannel))
        return;
    SDK_CONFIG_ENCODE &slot = m_pRecord->remoteEncode[m_nChannel][m_nChannel];
    (stream == 0 ? slot.main[0] : slot.extra[0]).video = media(stream).video;
}

void CEncodeMediaConfig::storeCompression(int stream, QComboBox *list, int index)
{
    const QVariant item = list->itemData(index);
    // An index past the list returns invalid data, and nothing is stored then.
    if (!editable(index) || !item.isValid())
        return;
    const int codec = item.toInt();
    media(stream).video.codec = codec;
    // Both flags follow the codec stored last, whichever stream it was for.
    m_pRecord->h265[0] = m_pRecord->h265[1] = codec == CodecH265 ? 1 : 0;
}

void CEncodeMediaConfig::onChangeCurrentIndexCompressionMain(int index)
{
    if (!editable(index) || !m_pUi->comboBoxCompressionMain->itemData(index).isValid())
        return;
    // The codec goes into the record first, then into the query slot, and the query comes last
    // because it is answered from the record it carries.
    storeCompression(0, m_pUi->comboBoxCompressionMain, index);
    refillSmartLists();
    copyToQuerySlot(0);
    query(0);
}

void CEncodeMediaConfig::onChangeCurrentIndexCompressionExtra(int index)
{
    // The hidden extra list follows the main one by position; where it has no such entry the
    // extra stream keeps its compression.
    if (!editable(index) || !m_pUi->comboBoxCompressionExtra->itemData(index).isValid())
        return;
    storeCompression(1, m_pUi->comboBoxCompressionExtra, index);
    copyToQuerySlot(1);
    query(1);
}

void CEncodeMediaConfig::storeResolution(int stream, int index)
{
    const int *offered = stream == 0 ? m_pRecord->mainResolutions : m_pRecord->extraResolutions;
    int code = -1;
    for (int i = 0, n = 0; i < ResolutionCount; ++i) {
        // n counts offered codes only, since the test before && skips the others. With codes 0 and
        // 2 offered, index 1 passes over code 0 at count 0, skips code 1 and stops at code 2.
        if (offered[i] != 0 && n++ == index) {
            code = i;
            break;
        }
    }
    // No code belongs to this position, so nothing is stored and no limit check stays pending.
    if (code < 0) {
        m_bPendingLimitCheck = false;
        return;
    }
    media(stream).video.resolution = code;
    if (stream == 0) {
        query(0);
    } else {
        std::memset(m_extraQueryValues, 0, sizeof m_extraQueryValues);
        // Slot 7 lies behind the six rates and marks a selection made by the program and not by
        // the operator. The flag is cleared at once, so it marks a single query.
        if (m_bProgrammaticSelection) {
            m_extraQueryValues[7] = 1;
            m_bProgrammaticSelection = false;
        }
        query(1, m_extraQueryValues);
    }
    // From here the next answer in onUpdateEncodeBitRateValue runs the limit check, once.
    m_bPendingLimitCheck = true;
}

void CEncodeMediaConfig::onChangeCurrentIndexResolutionMain(int index)
{
    if (editable(index))
        storeResolution(0, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexResolutionExtra(int index)
{
    if (editable(index))
        storeResolution(1, index);
}

void CEncodeMediaConfig::storeQuality(int stream, int index)
{
    if (!editable(index))
        return;
    // Stored right here because saveStream does not write the quality. Position 5, "Best", becomes
    // 6.
    media(stream).video.quality = index + 1;
    copyToQuerySlot(stream);
    query(stream);
}

void CEncodeMediaConfig::onChangeCurrentIndexQualityMain(int index)
{
    storeQuality(0, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexQualityExtra(int index)
{
    storeQuality(1, index);
}

void CEncodeMediaConfig::storeFrameRate(int stream, int index)
{
    if (!editable(index))
        return;
    // A digital channel's previous format is the one just before this change.
    if (isDigitalChannel(*m_pRecord, m_nChannel))
        std::memcpy(m_pFormatCopy + lists(stream).offset, &media(stream), sizeof(SDK_MEDIA_FORMAT));
    // Must follow the copy above, or the previous format would already hold the new rate. For
    // other channels the copy stays as taken at load or at the last save.
    media(stream).video.frameRate = index + 1;
    queryByFrameChange(stream);
}

void CEncodeMediaConfig::onChangeCurrentIndexFPSMain(int index)
{
    storeFrameRate(0, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexFPSExtra(int index)
{
    storeFrameRate(1, index);
}

void CEncodeMediaConfig::storeStreamControl(int stream, int index)
{
    if (!editable(index))
        return;
    // Position 0 is CBR and 1 is VBR, the same numbers the record uses.
    media(stream).video.bitRateControl = index;
    const StreamLists l = lists(stream);
    l.bitRate->setEnabled(index == 0);
    l.quality->setEnabled(index != 0);
    query(stream);
}

void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlMain(int index)
{
    storeStreamControl(0, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexStreamCtrlExtra(int index)
{
    storeStreamControl(1, index);
}

// A smart mode fixes GOP 2 and VBR and locks those lists; "Close" frees them again.
void CEncodeMediaConfig::lockForSmartMode(int stream, int index)
{
    const StreamLists l = lists(stream);
    // Also covers -1, a list that shows no mode.
    if (index <= 0) {
        l.iFrame->setEnabled(true);
        l.streamCtrl->setEnabled(true);
        // The bit-rate list opens again only if the control list is not on VBR, which the smart
        // mode may have left there.
        l.bitRate->setEnabled(l.streamCtrl->currentIndex() != kVbr);
    } else {
        l.iFrame->setEnabled(false);
        l.streamCtrl->setEnabled(false);
        l.bitRate->setEnabled(false);
        // Position 1 shows GOP 2. No handler stores the GOP; it reaches the record through
        // saveStream.
        l.iFrame->setCurrentIndex(kSmartGop - 1);
        // If this changes the selection, the signal leads to storeStreamControl, which keeps the
        // bit-rate list disabled because the index is not 0.
        l.streamCtrl->setCurrentIndex(kVbr);
    }
}

void CEncodeMediaConfig::onChangeCurrentIndexSmartH264Main(int index)
{
    lockForSmartMode(0, index);
    // Without per-stream modes the main list speaks for both streams, so the extra stream's lists
    // are locked and freed with it.
    if (!(m_pRecord->smartH264V2 & 1))
        lockForSmartMode(1, index);
}

void CEncodeMediaConfig::onChangeCurrentIndexSmartH264Extra(int index)
{
    lockForSmartMode(1, index);
}

void CEncodeMediaConfig::onExtraVideoCheckStateChanged(int state)
{
    // Without extra video there is no extra audio: the box is cleared here, and the next save
    // clears the stored audio flag with it.
    if (state <= 0)
        m_pUi->checkBoxAudioExtra->setChecked(false);
    EnableExpandVideo(state > 0);
    m_pUi->checkBoxAudioExtra->setEnabled(state > 0);
}

// ---- bit-rate answers

bool CEncodeMediaConfig::getBitRateControl(QComboBox **list, SDK_VIDEO_FORMAT &format, int stream)
{
    *list = stream == 0 ? m_pUi->comboBoxBitRateMain : m_pUi->comboBoxBitRateExtra;
    // The caller gets a copy, so changing it does not touch the record.
    format = (stream == 0 ? m_pElement->main[0] : m_pElement->extra[0]).video;
    return true;
}

void CEncodeMediaConfig::addBitRateComb(QComboBox *list, int *values, int current)
{
    if (!list || !values)
        return;
    list->clear();
    int selected = -1;
    // The rates are packed at the front, so a value below 1 ends the list.
    for (int i = 0; i < kBitRateValues; ++i) {
        if (values[i] < 1)
            break;
        list->addItem(QString::number(values[i]));
        if (selected < 0 && values[i] >= current)
            selected = i;
    }
    // The first rate not below the current one is chosen. With 512, 1024 and 2048, a current rate
    // of 1000 selects 1024 and one of 4096 the last, 2048. With no rates at all the index is -1.
    list->setCurrentIndex(selected >= 0 ? selected : list->count() - 1);
}

void CEncodeMediaConfig::showStoredRate(QComboBox *list, int stored)
{
    if (!list)
        return;
    const QString text = QString::number(stored);
    int at = list->findText(text);
    if (at < 0) {
        // Among the device's values in their order; those stay there to be picked.
        at = 0;
        // Counts on rising rates. A stored 1500 among 512, 1024 and 2048 passes the first two and
        // goes in at position 2. A rate already listed is found by its text above and not added
        // twice.
        while (at < list->count() && list->itemText(at).toInt() < stored)
            ++at;
        list->insertItem(at, text);
    }
    list->setCurrentIndex(at);
}

void CEncodeMediaConfig::onUpdateQualifiedRate(int nStream, char *pValues)
{
    if (!pValues || !m_pElement)
        return;
    // The values live only while this slot runs.
    int values[kBitRateValues];
    // The answer must hold at least six ints, as that many are copied whatever their values.
    std::memcpy(values, pValues, sizeof values);
    QComboBox *list = nullptr;
    SDK_VIDEO_FORMAT format;
    getBitRateControl(&list, format, nStream);
    addBitRateComb(list, values, format.bitRate);
    // The list shows the rate the device holds, so that a save without a pick sends it back.
    showStoredRate(list, format.bitRate);
}

void CEncodeMediaConfig::onUpdateEncodeBitRateValue(int nStream, char *pValues, int nCurrent)
{
    if (!m_pElement)
        return;
    if (pValues) {
        int values[kBitRateValues];
        std::memcpy(values, pValues, sizeof values);
        QComboBox *list = nullptr;
        SDK_VIDEO_FORMAT format;
        getBitRateControl(&list, format, nStream);
        // Unlike the qualified-rate answer, this one selects by the rate it brings along, so a
        // save after it can send a rate other than the stored one.
        addBitRateComb(list, values, nCurrent);
    }
    // Runs on an answer without values too.
    if (m_bPendingLimitCheck) {
        GetSelectResolutionInfo();
        // Queries the check sent itself must not run it again.
        m_bPendingLimitCheck = false;
    }
}

// ---- save

void CEncodeMediaConfig::saveStream(int stream)
{
    // Resolution, quality and frame rate are not written here, because their handlers store them
    // at the moment of the change.
    const StreamLists l = lists(stream);
    SDK_MEDIA_FORMAT &format = media(stream);
    // A stored value that no entry shows goes back as it came.
    if (l.streamCtrl->currentIndex() >= 0)
        format.video.bitRateControl = l.streamCtrl->currentIndex();
    // What the list shows goes out; a list the device never filled leaves the stored rate.
    if (l.bitRate->currentIndex() >= 0)
        format.video.bitRate = l.bitRate->currentText().toInt();
    // This is also how the GOP fixed by a smart mode gets into the record.
    if (l.iFrame->currentIndex() >= 0)
        format.video.gop = l.iFrame->currentIndex() + 1;
    storeFlag(format.videoEnabled, l.video->isChecked());
    storeFlag(format.audioEnabled, l.audio->isChecked());
    if (l.compression->currentIndex() >= 0 && l.compression->currentData().isValid())
        format.video.codec = l.compression->currentData().toInt();
}

void CEncodeMediaConfig::saveSmartModes()
{
    ENCODE_CONFIG_INFO &r = *m_pRecord;
    const int form = smartFormOf(r);
    if (form == 2) {
        char *entry = r.smartEncodeV2 + kSmartEntrySize * m_nChannel;
        const QComboBox *boxes[2] = {m_pUi->comboBoxSmartH264V2Main, m_pUi->comboBoxSmartH264V2Extra};
        for (int stream = 0; stream < 2; ++stream) {
            if (boxes[stream]->currentIndex() < 0)
                continue;
            const int data = boxes[stream]->currentData().toInt();
            // Selection 1 writes switch 1 and mode 0, selection 2 writes switch 0 and mode 1, and
            // selection 0 clears both. For stream 0 the mode goes to byte 4, for stream 1 to byte
            // 8.
            entry[stream] = data == 1 ? 1 : 0;
            writeInt(entry + 4 + 4 * stream, data == 0 || data == 1 ? 0 : 1);
        }
    } else if (form == 1 && m_pUi->comboBoxSmartH264V2Main->currentIndex() >= 0) {
        // Two items exist in this form, so anything but the first means on.
        r.smartEncode[m_nChannel] = m_pUi->comboBoxSmartH264V2Main->currentIndex() != 0 ? 1 : 0;
    }
}

void CEncodeMediaConfig::onSaveConfig()
{
    if (!m_pElement) {
        FancyMessageBox::showMessage(tr("The device's encode record has no settings for this channel"));
        return;
    }
    ENCODE_CONFIG_INFO &r = *m_pRecord;
    QComboBox *profile = m_pUi->comboBoxStaticEncodeMain;
    // A profile list that was not offered, or shows nothing, leaves the three stored fields
    // untouched.
    if (m_bProfileOffered && profile->currentIndex() >= 0) {
        char *entry = r.staticEncoderParams + kProfileEntrySize * m_nChannel;
        // Both stored forms are written, so fillProfiles finds its own for either kind of device:
        // position 2 goes out as 3 in the channel's entry and as 2 behind the mask.
        writeInt(entry, profile->currentIndex() + 1);
        writeInt(entry + 4, profile->currentData().isValid() ? profile->currentData().toInt() : 0);
        writeInt(profilePosition(r), profile->currentIndex());
    }
    saveStream(0);
    saveStream(1);
    // Taken after both streams are written, so that later frame-rate queries start from the saved
    // format.
    std::memcpy(m_pFormatCopy, m_pElement, sizeof(SDK_CONFIG_ENCODE));
    saveSmartModes();
    // The base class takes over last, when the record is complete.
    CConfigPageBase::onSaveConfig();
}

// ---- the remote-preview stream

void CEncodeMediaConfig::on_btnSet_clicked()
{
    // Created at the first click and used again afterwards, with the page as its parent.
    if (!m_pMultiChannel)
        m_pMultiChannel = new CMultiChannelConfig(this);
    ENCODE_CONFIG_INFO &r = *m_pRecord;
    // The dialog lives on between clicks, so it gets the current records and limits before each
    // run.
    m_pMultiChannel->setRecords(r.multiChannelEncode, r.multiChannelEncodeAbility);
    m_pMultiChannel->InitResolutoinData(m_nVideoStandard, r.lowBitrate & 1, r.fisheyeBitrate & 1, m_bH265X);
    // 1 is the accepted result of a QDialog. Otherwise the record keeps its settings; an accepted
    // change is put into the record here but not sent by this slot.
    if (m_pMultiChannel->exec() == 1)
        r.multiChannelEncode = m_pMultiChannel->settings();
}
