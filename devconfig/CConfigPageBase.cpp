/*
 * Moves one configuration record between a page's buffer and the device, with CDeviceConfigWidget
 * as the frame in between. A page calls init() once for its type and buffer; a show then connects
 * it to the frame and asks for the record, and the page stays disabled until an answer of its type
 * arrives. With a frame, a save counts as sent only while the frame holds a current record, and
 * m_savePending then blocks further saves until onSaveEnded(). A step that leaves the page waits
 * in m_leave for that answer.
 */
#include "CConfigPageBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QCoreApplication>
#include <QtEndian>
#include <cstring>

#include "CDeviceConfigWidget.h"
#include "facade/CGlobalLogic.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CFuncPageRegistry.h"
#include "widgets/FancyMessageBox.h"

// One copy shared by all pages. It starts zeroed, so until it is filled serialNo() is empty and
// ability() answers false.
sCommonInfo CConfigPageBase::_commonInfo = {};

namespace {

constexpr int kMaskEntries = 128;

// Names of one record type for the notices. Fetch and save have their own, as they can differ:
// type 68 is "Config" when read and "Auto Maintain" when saved.
struct AreaName
{
    int type;
    const char *get;           // null: the type's fetch notices carry no name
    const char *save;
};

// The macro only marks the texts for the translation tools; the lookup happens in translated().
// Its context must be the one used here, or a new row stays untranslated.
const AreaName kAreaNames[] = {
    {2, QT_TRANSLATE_NOOP("CConfigPageBase", "TCP/IP"), QT_TRANSLATE_NOOP("CConfigPageBase", "TCP/IP")},
    {3, QT_TRANSLATE_NOOP("CConfigPageBase", "DAS"), QT_TRANSLATE_NOOP("CConfigPageBase", "DAS")},
    {4, QT_TRANSLATE_NOOP("CConfigPageBase", "Cloud"), QT_TRANSLATE_NOOP("CConfigPageBase", "Cloud")},
    {5, QT_TRANSLATE_NOOP("CConfigPageBase", "Email"), QT_TRANSLATE_NOOP("CConfigPageBase", "Email")},
    {7, QT_TRANSLATE_NOOP("CConfigPageBase", "FTP"), QT_TRANSLATE_NOOP("CConfigPageBase", "FTP")},
    {8, QT_TRANSLATE_NOOP("CConfigPageBase", "DDNS"), QT_TRANSLATE_NOOP("CConfigPageBase", "DDNS")},
    {11, QT_TRANSLATE_NOOP("CConfigPageBase", "PPPoE"), QT_TRANSLATE_NOOP("CConfigPageBase", "PPPoE")},
    {12, QT_TRANSLATE_NOOP("CConfigPageBase", "RTSP"), QT_TRANSLATE_NOOP("CConfigPageBase", "RTSP")},
    {32, nullptr, QT_TRANSLATE_NOOP("CConfigPageBase", "SPVMN")},
    {37, nullptr, QT_TRANSLATE_NOOP("CConfigPageBase", "Record Config")},
    {39, QT_TRANSLATE_NOOP("CConfigPageBase", "System"), QT_TRANSLATE_NOOP("CConfigPageBase", "System")},
    {41, QT_TRANSLATE_NOOP("CConfigPageBase", "Encode"), QT_TRANSLATE_NOOP("CConfigPageBase", "Encode")},
    {44, QT_TRANSLATE_NOOP("CConfigPageBase", "PTZ"), QT_TRANSLATE_NOOP("CConfigPageBase", "PTZ")},
    {45, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera"), QT_TRANSLATE_NOOP("CConfigPageBase", "Camera")},
    {46, QT_TRANSLATE_NOOP("CConfigPageBase", "Exception"), QT_TRANSLATE_NOOP("CConfigPageBase", "Exception")},
    {47, QT_TRANSLATE_NOOP("CConfigPageBase", "Motion Detect"), QT_TRANSLATE_NOOP("CConfigPageBase", "Motion Detect")},
    {48, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera Masking"), QT_TRANSLATE_NOOP("CConfigPageBase", "Camera Masking")},
    {49, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Loss Detect"),
     QT_TRANSLATE_NOOP("CConfigPageBase", "Video Loss Detect")},
    {54, QT_TRANSLATE_NOOP("CConfigPageBase", "User Manager"), nullptr},
    {67, QT_TRANSLATE_NOOP("CConfigPageBase", "UART"), QT_TRANSLATE_NOOP("CConfigPageBase", "UART")},
    {68, QT_TRANSLATE_NOOP("CConfigPageBase", "Config"), QT_TRANSLATE_NOOP("CConfigPageBase", "Auto Maintain")},
    {76, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Intelligent Analyse"),
     QT_TRANSLATE_NOOP("CConfigPageBase", "Video Intelligent Analyse")},
    {302, QT_TRANSLATE_NOOP("CConfigPageBase", "Human Motion Detect"),
     QT_TRANSLATE_NOOP("CConfigPageBase", "Human Motion Detect")},
    {344, QT_TRANSLATE_NOOP("CConfigPageBase", "Face Detect"), QT_TRANSLATE_NOOP("CConfigPageBase", "Face Detect")},
};

// Null for a type without a row; the callers turn that into an empty name.
const AreaName *areaOf(int type)
{
    for (const AreaName &row : kAreaNames) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

QString translated(const char *text)
{
    return text ? QCoreApplication::translate("CConfigPageBase", text) : QString();
}

constexpr int kNetworkType = 2;
constexpr int kSavedForRestart = -100;
constexpr int kRecordType = 37;
constexpr int kNoOverlayTypes[] = {0, 75};

} // namespace

QByteArray sCommonInfo::serialNo() const
{
    // The length is bounded by the array, so a serial number that fills it without a closing zero
    // is still read correctly.
    return QByteArray(szSerialNo, int(strnlen(szSerialNo, sizeof szSerialNo)));
}

bool sCommonInfo::ability(int index) const
{
    if (!pSystemFunction || index < 0 || index >= int(sizeof pSystemFunction->ability))
        return false;
    // Only the lowest bit counts: a value of 3 means yes, a value of 2 means no.
    return (pSystemFunction->ability[index] & 1) != 0;
}

CConfigPageBase::CConfigPageBase(QWidget *parent)
    : CLoadingWidget(parent)
{
}

CConfigPageBase::~CConfigPageBase()
{
    delete[] m_pBuffer;
}

// Sets the type and makes a zeroed buffer, which the page owns and the caller fills or reads
// through *ppBuffer. A second call frees the old buffer, so pointers kept from the first must not
// be used again. A null ppBuffer or a length of 0 or less changes nothing.
void CConfigPageBase::init(int nType, void **ppBuffer, int nLength)
{
    if (!ppBuffer || nLength <= 0)
        return;
    delete[] m_pBuffer;
    m_pBuffer = new char[size_t(nLength)];
    std::memset(m_pBuffer, 0, size_t(nLength));
    m_nType = nType;
    m_nLength = nLength;
    *ppBuffer = m_pBuffer;
}

CDeviceConfigWidget *CConfigPageBase::configFrame(const QWidget *page)
{
    // The nearest frame above the page wins. The registered one is the fallback for a page outside
    // any frame or a null page, and the result can still be null, so callers check it.
    for (QWidget *up = page ? page->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *frame = qobject_cast<CDeviceConfigWidget *>(up))
            return frame;
    }
    return qobject_cast<CDeviceConfigWidget *>(CFuncPageRegistry::instance()->getFuncWidget(FW_DeviceConfig));
}

QString CConfigPageBase::getAreaName(int nType)
{
    const AreaName *row = areaOf(nType);
    return row ? translated(row->get) : QString();
}

QString CConfigPageBase::saveAreaName(int nType)
{
    const AreaName *row = areaOf(nType);
    return row ? translated(row->save) : QString();
}

void CConfigPageBase::showEvent(QShowEvent *event)
{
    CLoadingWidget::showEvent(event);
    // Nothing can be edited until an answer arrives: onUpdateConfig() enables the page after a
    // good read, onNotifyUpdateResult() after a failed one.
    setDisabled(true);
    // These types do not wait under the loading overlay.
    if (std::find(std::begin(kNoOverlayTypes), std::end(kNoOverlayTypes), m_nType) != std::end(kNoOverlayTypes))
        emit hideLoading();

    CDeviceConfigWidget *frame = configFrame(this);
    if (!frame)
        return;
    // A page can be shown many times. Without dropping the old connections first, each show would
    // add another set, and one answer or one save would be handled several times.
    disconnect(this, &CConfigPageBase::getConfig, frame, &CDeviceConfigWidget::onGetDeviceConfig);
    disconnect(this, &CConfigPageBase::saveConfig, frame, &CDeviceConfigWidget::onSaveDeviceConfig);
    disconnect(frame, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::onUpdateConfig);
    disconnect(frame, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::followAnswer);
    disconnect(frame, &CDeviceConfigWidget::notifySaveConfigResult, this, &CConfigPageBase::onNotifySavedResult);
    disconnect(frame, &CDeviceConfigWidget::notifyUpdateConfigResult, this, &CConfigPageBase::onNotifyUpdateResult);
    disconnect(frame, &CDeviceConfigWidget::saveEnded, this, &CConfigPageBase::onSaveEnded);
    connect(this, &CConfigPageBase::getConfig, frame, &CDeviceConfigWidget::onGetDeviceConfig);
    connect(this, &CConfigPageBase::saveConfig, frame, &CDeviceConfigWidget::onSaveDeviceConfig);
    connect(frame, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::onUpdateConfig);
    // After the page's own handler, which may enable its form.
    connect(frame, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::followAnswer);
    connect(frame, &CDeviceConfigWidget::notifySaveConfigResult, this, &CConfigPageBase::onNotifySavedResult);
    connect(frame, &CDeviceConfigWidget::notifyUpdateConfigResult, this, &CConfigPageBase::onNotifyUpdateResult);
    connect(frame, &CDeviceConfigWidget::saveEnded, this, &CConfigPageBase::onSaveEnded);
    // A show reads anew: a save still on its way is no longer what the page waits for.
    m_savePending = false;
    m_leave = nullptr;
    // Comes after the connections, so that an answer given during this call is not missed.
    emit getConfig(m_nType, m_pBuffer, m_nLength);
    // Sets the save buttons to match the state right after the request, without waiting for the
    // answer.
    followReadState();
}

// Replaces the whole list; buttons that drop out keep the state they had. The list holds guarded
// pointers, so a button may be deleted before the page.
void CConfigPageBase::setSaveButtons(const QList<QAbstractButton *> &buttons)
{
    m_saveButtons.clear();
    for (QAbstractButton *button : buttons)
        m_saveButtons.append(button);
}

// Accepted and failed answers of our type alike: a failed read leaves nothing to save.
void CConfigPageBase::followAnswer(int nType, long, int, char *, int)
{
    if (nType == m_nType)
        followReadState();
}

void CConfigPageBase::followReadState()
{
    // Tabs share their container's buttons: only the one shown sets them.
    if (m_saveButtons.isEmpty() || !isVisible())
        return;
    const CDeviceConfigWidget *frame = configFrame(this);
    // All three must hold: a frame, a current record in this page's buffer, and no save on its
    // way.
    const bool read = frame && frame->recordIsCurrent(m_pBuffer) && !m_savePending;
    for (const QPointer<QAbstractButton> &button : qAsConst(m_saveButtons)) {
        if (button)
            button->setEnabled(read);
    }
}

// Direct children only, since disabling a widget also disables what is inside it. The loading
// widget's own parts and the one to keep are left out, so the overlay goes on working while the
// form is locked; keep may be null.
QList<QWidget *> CConfigPageBase::formControls(QWidget *keep) const
{
    const QList<QWidget *> own{overlay(), static_cast<QWidget *>(pictureLabel()), static_cast<QWidget *>(upgradeLabel()),
                               static_cast<QWidget *>(progressBar()), keep};
    QList<QWidget *> controls;
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!own.contains(child))
            controls.append(child);
    }
    return controls;
}

void CConfigPageBase::enableFormControls(bool enable, QWidget *keep)
{
    for (QWidget *child : formControls(keep))
        child->setEnabled(enable);
}

void CConfigPageBase::onUpdateConfig(int nType, long, int, char *, int)
{
    if (nType == m_nType)
        setEnabled(true);
}

void CConfigPageBase::onSaveConfig()
{
    // One save at a time: the page waits for the answer of the one on its way.
    if (m_savePending)
        return;
    // Stops before anything is counted or locked, so leaveOnceSaved() sees an unchanged m_nSent
    // and drops its step.
    if (!m_numbers.check())
        return;
    // The frame sends a page's record on only while it holds the bound device's answer of this
    // show; otherwise it refuses the save with its notice.
    CDeviceConfigWidget *frame = configFrame(this);
    if (!frame || frame->recordIsCurrent(m_pBuffer)) {
        // Counts the saves that went out. leaveOnceSaved() compares the number before and after to
        // tell a sent save from a refused one.
        ++m_nSent;
        if (frame) {
            // Set before the signal below, because the frame may answer during the emit and
            // onSaveEnded() ignores an answer that nobody waits for.
            m_savePending = true;
            // Remembered because another device may be selected before the answer comes;
            // onSaveEnded() accepts the answer of this one only.
            m_lSavedDevice = frame->currentDevice();
            setEnabled(false);
            followReadState();
        }
    }
    // Also sent when the record is not current, so that the frame can show its notice. The page
    // was then neither counted nor locked.
    emit saveConfig(m_nType, m_pBuffer, m_nLength);
}

void CConfigPageBase::onSaveEnded(long lDeviceID, int nType, int nResult)
{
    if (!m_savePending || nType != m_nType || lDeviceID != m_lSavedDevice)
        return;
    m_savePending = false;
    // Moved out and cleared before it runs, so the step runs at most once, and a new save begun by
    // it can set its own.
    const std::function<void()> leave = std::move(m_leave);
    m_leave = nullptr;
    // Unlocked after a refusal too, so the operator can correct the values and save again.
    setEnabled(true);
    followReadState();
    // -100: saved, in force after a restart. A page the operator left meanwhile is not left again.
    const bool accepted = nResult > 0 || nResult == kSavedForRestart;
    if (accepted && leave && isVisible())
        leave();
}

void CConfigPageBase::saveIfRead(const std::function<void()> &leave)
{
    // Checked here as well as in onSaveConfig(), so an unread page shows the notice and stays
    // without starting a save. Without a frame the save goes ahead.
    if (CDeviceConfigWidget *frame = configFrame(this)) {
        if (!frame->recordIsCurrent(m_pBuffer)) {
            frame->showNotReadNotice();
            return;
        }
    }
    if (leave)
        leaveOnceSaved([this] { onSaveConfig(); }, leave);
    else
        onSaveConfig();
}

// A tab that is not a configuration page, or a null one, has nothing to save, so it is left at
// once.
void CConfigPageBase::saveTab(QWidget *tab, const std::function<void()> &leave)
{
    if (auto *page = qobject_cast<CConfigPageBase *>(tab))
        page->saveIfRead(leave);
    else if (leave)
        leave();
}

void CConfigPageBase::leaveOnceSaved(const std::function<void()> &save, const std::function<void()> &leave)
{
    if (m_savePending)
        return;
    const int before = m_nSent;
    // Stored before save() runs, since the answer may arrive inside that call and onSaveEnded()
    // must already find it.
    m_leave = leave;
    save();
    // For example, m_nSent is 4 before and after: nothing was sent and the page stays. With 5
    // after, a save went out and its answer decides.
    if (m_nSent == before) {
        // Refused by a check or by a record not read: nothing went out.
        m_leave = nullptr;
    } else if (!configFrame(this)) {
        // Without a frame no answer comes.
        m_leave = nullptr;
        leave();
    }
    // Otherwise the device's answer decides, and a refusal on the spot has already kept the page.
}

void CConfigPageBase::onNotifyUpdateResult(int nType, int nResult)
{
    if (nType != m_nType)
        return;
    const QString text = getAreaName(nType) + QStringLiteral(" ") + tr("Get Config") + QStringLiteral(" ")
        + CGlobalLogic::parseError(nResult);
    // A failed read unlocks the page, but the save buttons follow followReadState() and need a
    // current record.
    setEnabled(true);
    FancyMessageBox::showMessage(text);
}

void CConfigPageBase::onNotifySavedResult(int nType, int nResult)
{
    if (nType != m_nType)
        return;
    QString outcome = CGlobalLogic::parseError(nResult);
    // A new address takes effect at once, so the answer may never come back to the old one.
    if (nType == kNetworkType && nResult == Tulmo_Err_Timeout)
        outcome = tr("No answer came from the device; it may have moved to its new address");
    QString text = saveAreaName(nType) + QStringLiteral(" ") + tr("Save Config") + QStringLiteral(" ") + outcome;
    // For this type and result the whole text is replaced, so it must come after the general one
    // is built.
    if (nType == kRecordType && nResult == -40)
        text = tr("this time  must be greater than 0 seconds");
    FancyMessageBox::showMessage(text);
}

// Fills the mask with the user data of the box's items, one byte per item, and tells whether an
// item counted. The mask must have room for 128 bytes, as all of them are cleared however few
// items there are. A null box leaves the mask zeroed and gives false.
bool CConfigPageBase::getPower(char *mask, QComboBox *box)
{
    if (!mask)
        return false;
    std::memset(mask, 0, kMaskEntries);
    if (!box)
        return false;
    bool counted = false;
    // Items beyond the mask's 128 entries are ignored, so the loop never writes past it.
    const int items = std::min(box->count(), kMaskEntries);
    for (int i = 0; i < items; ++i) {
        mask[i] = char(mask[i] | box->itemData(i, Qt::UserRole).toInt());
        if (static_cast<signed char>(mask[i]) > 0)
            counted = true;
    }
    return counted;
}

// Host to network byte order. On a little-endian machine 1 becomes 0x01000000; on a big-endian one
// the value stays as it is. The unsigned type keeps the bit pattern of negative values.
int Local2Net(int value)
{
    return int(qToBigEndian(quint32(value)));
}
