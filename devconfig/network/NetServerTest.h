#pragma once
// The Test button of the mail and FTP pages: the page's record, as the form stands, goes to the
// device of the page's last load as the test type, and the device's answer shows in a label.
#include <functional>

class CConfigPageBase;
class QAbstractButton;
class QLabel;

class NetServerTest
{
public:
    NetServerTest(CConfigPageBase *page, int testType, QAbstractButton *button, QLabel *status);

    // Where the next test goes: the device and channel of the page's last matching load.
    void setTarget(long lDeviceID, int nChannel);
    long device() const { return m_lDevice; }
    int channel() const { return m_nChannel; }

    // Sends the test only while the page's record holds the bound device's answer of this show;
    // otherwise nothing is sent, the status stays and the frame's notice says why.
    void start(const std::function<void()> &writeForm);
    void showResult(long lDeviceID, int nResult);

private:
    CConfigPageBase *m_pPage;
    int m_nTestType;
    QAbstractButton *m_pButton;
    QLabel *m_pStatus;
    long m_lDevice = 0;
    int m_nChannel = -1;
};
