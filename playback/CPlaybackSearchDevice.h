#pragma once
#include <QDateTime>
#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QRadioButton;

// The "Device" tab of the playback search: checks the request, has the page stop its
// playbacks and empty its panels, then asks for each checked channel's recordings.
class CPlaybackSearchDevice : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 9;

    explicit CPlaybackSearchDevice(QWidget *parent = nullptr);

    CDeviceTreeWidget *deviceTree() const { return m_tree; }
    int searchNumber() const { return m_searchNumber; }

signals:
    void isDownloading(bool &downloading);
    void preSearchRecord();
    void recordTypeSearch(int type);
    void queryRecord(long device, int channel, QDateTime begin, QDateTime end, int type, int searchNumber);
    void noticeHasSelectedChannels(bool);

public slots:
    void onSearch();
    void onGetedSearchedChannel(long lDevID, int nChannel);
    void onChangeRecordPannelType(int type);
    void onRadioVideoClicked();
    void onRadioPictureClicked();

private:
    int requestedType() const;

    CDeviceTreeWidget *m_tree = nullptr;
    QRadioButton *m_video = nullptr;
    QRadioButton *m_picture = nullptr;
    QComboBox *m_type = nullptr;
    QDateTimeEdit *m_begin = nullptr;
    QDateTimeEdit *m_end = nullptr;
    int m_panelType = 0;
    int m_searchNumber = -1;
};
