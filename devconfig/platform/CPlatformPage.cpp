#include "CPlatformPage.h"
#include "core/LogCategories.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLineEdit>
#include <climits>

using namespace tarvik::platform;

namespace {

constexpr int kListNames = 32;
constexpr int kListNameWidth = 32;
// The item a choice showed after its load: while it still shows, the stored name stays.
const char *const kLoadedItem = "platformLoadedItem";

} // namespace

CPlatformPage::CPlatformPage(QWidget *parent, const char *className)
    : CConfigPageBase(parent)
    , m_pInfo(platformPage(className))
{
    Q_ASSERT(m_pInfo);
    setObjectName(QStringLiteral("DeviceConfigWidget_") + QLatin1String(className));
}

void CPlatformPage::setUp(QVector<Field> fields, QCheckBox *box, GateTest test, bool fromRecord,
                          QList<QWidget *> gated)
{
    init(m_pInfo->type, reinterpret_cast<void **>(&m_pRecord), m_pInfo->size);
    m_fields = std::move(fields);
    for (const Field &field : qAsConst(m_fields))
        addNumberField(field);
    m_pBox = box;
    m_test = test;
    m_gateFromRecord = fromRecord;
    m_gated = std::move(gated);
    numberFields().reachedBy(box, m_gated);
}

void CPlatformPage::addNumberField(const Field &field)
{
    auto *edit = qobject_cast<QLineEdit *>(field.control);
    if (!edit || (field.kind != Kind::Signed && field.kind != Kind::Unsigned && field.kind != Kind::Unsigned16)
        || numberFields().fields().contains(edit))
        return;
    // Digits only, within what the record field holds; a page gives a narrower range itself.
    numberFields().add(edit, 0, field.kind == Kind::Unsigned16 ? 65535 : INT_MAX);
}

void CPlatformPage::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CPlatformPage::hideForGood(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls)
        control->hide();
}

void CPlatformPage::gate(int state)
{
    const bool on = m_test == GateTest::AnyNonZero ? state != 0 : state == Qt::Checked;
    for (QWidget *control : qAsConst(m_gated))
        control->setEnabled(on);
}

void CPlatformPage::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != m_pInfo->type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    if (m_pInfo->debug)
        qCDebug(lcDevices) << m_pInfo->debug;
    onEnableAllControl(nResult != 0);
    fieldsLoading();
    for (const Field &field : activeFields()) {
        // A page whose record changes its shape has fields that only its loads name.
        addNumberField(field);
        loadField(field);
    }
    if (m_gateFromRecord && m_pBox)
        gate(m_pBox->checkState());
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CPlatformPage::onSaveConfig()
{
    for (const Field &field : activeFields())
        saveField(field);
    fieldsSaved();
    if (!readyToSend())
        return;
    CConfigPageBase::onSaveConfig();
}

void CPlatformPage::loadField(const Field &field)
{
    const char *at = m_pRecord + field.offset;
    switch (field.kind) {
    case Kind::Flag:
        static_cast<QCheckBox *>(field.control)->setChecked(loadFlag(at));
        return;
    case Kind::NumberFlag:
        static_cast<QCheckBox *>(field.control)->setChecked(loadNumber(at) != 0);
        return;
    case Kind::Signed:
    case Kind::Unsigned:
        static_cast<QLineEdit *>(field.control)->setText(QString::number(loadNumber(at)));
        return;
    case Kind::Unsigned16:
        static_cast<QLineEdit *>(field.control)->setText(QString::number(loadNumber16(at)));
        return;
    case Kind::Text:
        static_cast<QLineEdit *>(field.control)->setText(loadText(at, field.width, field.load));
        return;
    case Kind::Address:
        static_cast<QLineEdit *>(field.control)->setText(QHostAddress(quint32(Local2Net(loadNumber(at)))).toString());
        return;
    case Kind::Choice: {
        auto *box = static_cast<QComboBox *>(field.control);
        box->clear();
        const int count = qMin(loadNumber(m_pRecord + field.countOffset), kListNames);
        for (int i = 0; i < count; ++i)
            box->addItem(loadText(m_pRecord + field.listOffset + i * kListNameWidth, kListNameWidth, field.load));
        // The exact name, letter case included; none matching selects nothing.
        box->setCurrentIndex(box->findText(loadText(at, field.width, field.load), Qt::MatchExactly | Qt::MatchCaseSensitive));
        box->setProperty(kLoadedItem, box->currentIndex());
        return;
    }
    case Kind::Index: {
        auto *box = static_cast<QComboBox *>(field.control);
        const qint32 index = loadNumber(at);
        // A value without an item selects none.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        return;
    }
    }
}

void CPlatformPage::copyText(char *at, const Field &field, const QByteArray &bytes)
{
    if (field.copy == Copy::Padded)
        paddedCopy(at, field.padded, bytes);
    else
        terminatedCopy(at, field.width, bytes);
}

void CPlatformPage::saveField(const Field &field)
{
    char *at = m_pRecord + field.offset;
    switch (field.kind) {
    case Kind::Flag:
        saveFlag(at, static_cast<QCheckBox *>(field.control)->isChecked());
        return;
    case Kind::NumberFlag:
        saveNumber(at, static_cast<QCheckBox *>(field.control)->isChecked() ? 1 : 0);
        return;
    case Kind::Signed:
        saveNumber(at, signedNumber(static_cast<QLineEdit *>(field.control)->text()));
        return;
    case Kind::Unsigned:
        saveNumber(at, qint32(unsignedNumber(static_cast<QLineEdit *>(field.control)->text())));
        return;
    case Kind::Unsigned16:
        saveNumber16(at, unsignedNumber16(static_cast<QLineEdit *>(field.control)->text()));
        return;
    case Kind::Text: {
        copyText(at, field, encodeText(static_cast<QLineEdit *>(field.control)->text(), field.save));
        return;
    }
    case Kind::Address: {
        QHostAddress address;
        const bool v4 = address.setAddress(static_cast<QLineEdit *>(field.control)->text())
            && address.protocol() == QAbstractSocket::IPv4Protocol;
        saveNumber(at, Local2Net(int(v4 ? address.toIPv4Address() : 0)));
        return;
    }
    case Kind::Choice: {
        auto *box = static_cast<QComboBox *>(field.control);
        const QVariant loaded = box->property(kLoadedItem);
        if (loaded.isValid() && loaded.toInt() == box->currentIndex())
            return;
        copyText(at, field, encodeText(box->currentText(), field.save));
        return;
    }
    case Kind::Index: {
        // A stored value no item stands for goes back as it came, unless an item was picked.
        const int index = static_cast<QComboBox *>(field.control)->currentIndex();
        if (index >= 0)
            saveNumber(at, index);
        return;
    }
    }
}
