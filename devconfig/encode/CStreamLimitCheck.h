#pragma once
// Keeps a channel's two streams within the device's encoding power after a resolution change:
// bounds the frame-rate lists, rebuilds the extra resolution list from the device's masks and
// what power is left, and puts the extra stream's settings back. Works on the stream tab's record
// and lists; while the tab's loaded flag is set, the selections it makes run the tab's change
// handlers, which store them and ask the device for new bit rates.
#include <QtGlobal>

class QCheckBox;
class QComboBox;
struct ENCODE_CONFIG_INFO;
struct SDK_CONFIG_ENCODE;

class CStreamLimitCheck
{
public:
    // The tab's lists that the check reads, refills or selects in.
    struct Lists
    {
        QComboBox *fpsMain = nullptr;
        QComboBox *resolutionExtra = nullptr;
        QComboBox *fpsExtra = nullptr;
        QComboBox *qualityExtra = nullptr;
        QComboBox *streamCtrlExtra = nullptr;
        QComboBox *bitRateExtra = nullptr;
        QComboBox *iFrameExtra = nullptr;
        QCheckBox *audioExtra = nullptr;
    };

    // `loaded` and `programmaticSelection` are the tab's flags, which its handlers test.
    CStreamLimitCheck(const Lists &lists, bool &loaded, bool &programmaticSelection);

    // What the lists show, set on every load: the record, the channel and the remote element a
    // digital channel edits.
    void setRecord(ENCODE_CONFIG_INFO *record) { m_record = record; }
    void setChannel(int channel, int subIndex);
    // The standard of the tab's resolution table (the device's, or a digital channel's own).
    void InitResolutoinData(int videoStandard) { m_videoStandard = videoStandard; }
    int videoStandard() const { return m_videoStandard; }

    // Pixel counts by the tab's standard, the rate capped by the device's standard.
    void GetMaxResolAndRate(int &resolution, int &rate, qint64 power) const;
    static void setCurrentFPSIndex(QComboBox *box, int index);
    void EnableExpandVideo(bool on);
    void GetSelectResolutionInfo();

private:
    SDK_CONFIG_ENCODE *element() const;
    // Refills a frame-rate list with 1..rate when its length differs, keeping the selected position.
    static void boundRates(QComboBox *box, int rate);

    Lists m_lists;
    bool &m_loaded;
    bool &m_programmatic;
    ENCODE_CONFIG_INFO *m_record = nullptr;
    int m_channel = 0;
    int m_subIndex = 0;
    int m_videoStandard = -1;
};
