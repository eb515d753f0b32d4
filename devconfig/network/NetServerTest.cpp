#include "NetServerTest.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include "devconfig/CConfigPageBase.h"
#include "devconfig/CDeviceConfigWidget.h"

namespace {

constexpr int kTestSuccess = 1;

QString pageText(const CConfigPageBase *page, const char *text)
{
    return QCoreApplication::translate(page->metaObject()->className(), text);
}

} // namespace

NetServerTest::NetServerTest(CConfigPageBase *page, int testType, QAbstractButton *button, QLabel *status)
    : m_pPage(page)
    , m_nTestType(testType)
    , m_pButton(button)
    , m_pStatus(status)
{
}

void NetServerTest::setTarget(long lDeviceID, int nChannel)
{
    m_lDevice = lDeviceID;
    m_nChannel = nChannel;
}

void NetServerTest::start(const std::function<void()> &writeForm)
{
    CDeviceConfigWidget *frame = CConfigPageBase::configFrame(m_pPage);
    if (!frame)
        return;
    // After a failed read the record is another device's or nothing: its server and login
    // must not go to this device.
    if (!frame->recordIsCurrent(m_pPage->recordBuffer())) {
        frame->showNotReadNotice();
        return;
    }
    writeForm();
    m_pButton->setEnabled(false);
    m_pStatus->setText(pageText(m_pPage, "Checking..."));
    const int result = frame->saveDeviceConfigDirect(m_lDevice, m_nChannel, m_nTestType, m_pPage->recordBuffer(),
                                                     m_pPage->recordLength());
    // Refused on the spot: no answer will come, so this is the answer.
    if (!CDeviceConfigWidget::answerFollows(result))
        showResult(m_lDevice, result);
}

void NetServerTest::showResult(long lDeviceID, int nResult)
{
    m_pButton->setEnabled(true);
    if (lDeviceID != m_lDevice)
        m_pStatus->setText(pageText(m_pPage, "Checking Failed!"));
    else if (nResult == kTestSuccess)
        m_pStatus->setText(pageText(m_pPage, "Test Success!"));
    else
        m_pStatus->setText(pageText(m_pPage, "Connect Server Failed!"));
}
