#pragma once
#include <QList>
#include <QVector>

#include "PlatformFields.h"
#include "PlatformPages.h"
#include "devconfig/CConfigPageBase.h"

class QCheckBox;

// What every platform access page shares: one record of its type, a table of the fields its
// controls edit, and an enable box that gates some of the controls.
class CPlatformPage : public CConfigPageBase
{
    Q_OBJECT
public:
    enum class Kind {
        Flag,          // a check box over one byte
        NumberFlag,    // a check box over a 32-bit number: any non-zero value checks it
        Signed,        // a line edit over a 32-bit number
        Unsigned,      // the same, saved with the unsigned conversion
        Unsigned16,    // a line edit over an unsigned 16-bit number
        Text,          // a line edit over a fixed-width text
        Address,       // a line edit over an IPv4 address, first octet at the lowest offset
        Index,         // a combo box over a 32-bit item index
        Choice,        // a combo box over a name, its items a name list of the record
    };
    enum class Copy { Terminated, Padded };
    enum class GateTest { AnyNonZero, Checked };

    struct Field
    {
        int offset;
        int width;
        Kind kind;
        QWidget *control;
        tarvik::platform::TextCodec load = tarvik::platform::TextCodec::Local8Bit;
        tarvik::platform::TextCodec save = tarvik::platform::TextCodec::Local8Bit;
        Copy copy = Copy::Terminated;
        int padded = 0;        // the N of a padded copy
        int listOffset = 0;    // a choice's list: 32 names of 32 bytes
        int countOffset = 0;   // and its count of names in use
    };

    const tarvik::platform::PlatformPageInfo &info() const { return *m_pInfo; }
    char *record() const { return m_pRecord; }
    const QVector<Field> &fields() const { return m_fields; }
    QList<QWidget *> gatedControls() const { return m_gated; }

    void onEnableAllControl(bool enable);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;

protected:
    // Names the page from the table; the page builds its form next, then calls setUp.
    CPlatformPage(QWidget *parent, const char *className);

    // fromRecord: after every load the gated controls follow the box as the record set it;
    // otherwise only the box's own signal moves them.
    void setUp(QVector<Field> fields, QCheckBox *box, GateTest test, bool fromRecord, QList<QWidget *> gated);
    // Controls of the form that edit nothing of the record.
    static void hideForGood(const QList<QWidget *> &controls);
    // The body of every page's enable handler.
    void gate(int state);
    // Between the enable of all controls and the fields' load.
    virtual void fieldsLoading() {}
    // The fields a load and a save go over now; a page whose record changes its shape narrows them.
    virtual QVector<Field> activeFields() const { return m_fields; }
    // Between the fields' save and the save request.
    virtual void fieldsSaved() {}
    // After fieldsSaved: false keeps the record from the device (the page says why).
    virtual bool readyToSend() { return true; }

private:
    void addNumberField(const Field &field);
    void loadField(const Field &field);
    void saveField(const Field &field);
    static void copyText(char *at, const Field &field, const QByteArray &bytes);

    const tarvik::platform::PlatformPageInfo *m_pInfo;
    char *m_pRecord = nullptr;
    QVector<Field> m_fields;
    QCheckBox *m_pBox = nullptr;
    GateTest m_test = GateTest::Checked;
    bool m_gateFromRecord = false;
    QList<QWidget *> m_gated;
};
