/*
 * Fits one channel's main and extra streams into the encoding power left for them and brings the
 * record and the combo boxes into line with the result. The record, channel and standard have to
 * be set first; GetSelectResolutionInfo then makes the whole pass, from the power budget through
 * the main rate and the extra bounds to the refilled lists and restored settings. Two flags are
 * shared with the tab by reference, and their state at each selection decides how its handlers
 * react, so the order of steps matters.
 */
#include "CStreamLimitCheck.h"

#include <QCheckBox>
#include <QComboBox>

#include "EncodePower.h"
#include "EncodeTables.h"

using namespace tarvik::encode;

namespace {

// The names in the extra list are the stream tab's texts.
const char *const TabContext = "CEncodeMediaConfig";

} // namespace

// Both flags are held by reference, so the variables passed in must outlive this object.
CStreamLimitCheck::CStreamLimitCheck(const Lists &lists, bool &loaded, bool &programmaticSelection)
    : m_lists(lists)
    , m_loaded(loaded)
    , m_programmatic(programmaticSelection)
{
}

void CStreamLimitCheck::setChannel(int channel, int subIndex)
{
    m_channel = channel;
    m_subIndex = subIndex;
}

SDK_CONFIG_ENCODE *CStreamLimitCheck::element() const
{
    return m_record ? streamElement(*m_record, m_channel, m_subIndex) : nullptr;
}

void CStreamLimitCheck::GetMaxResolAndRate(int &resolution, int &rate, qint64 power) const
{
    // With no record set, the cap falls back to standard 0, which is 25 frames per second.
    tarvik::encode::GetMaxResolAndRate(resolution, rate, power, m_videoStandard, m_record ? m_record->videoStandard : 0);
}

void CStreamLimitCheck::setCurrentFPSIndex(QComboBox *box, int index)
{
    // A position past the end lands on the last entry: 24 in a list of 12 rates becomes 11.
    const int last = box->count() - 1;
    box->setCurrentIndex(index >= last ? last : index);
}

void CStreamLimitCheck::boundRates(QComboBox *box, int rate)
{
    if (box->count() == rate)
        return;
    // Read before clear(), which resets the position to -1.
    const int at = box->currentIndex();
    box->clear();
    for (int n = 1; n <= rate; ++n)
        box->addItem(QString::number(n));
    setCurrentFPSIndex(box, at);
}

void CStreamLimitCheck::EnableExpandVideo(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(m_lists.audioExtra), static_cast<QWidget *>(m_lists.fpsExtra),
                       static_cast<QWidget *>(m_lists.qualityExtra), static_cast<QWidget *>(m_lists.resolutionExtra)})
        w->setEnabled(on);
    if (on) {
        // Position 0 is constant bit rate: the bit rate can then be chosen and the quality cannot,
        // otherwise the reverse. This has to follow the loop, which has just enabled the quality
        // list.
        const bool cbr = m_lists.streamCtrlExtra->currentIndex() == 0;
        m_lists.bitRateExtra->setEnabled(cbr);
        m_lists.qualityExtra->setEnabled(!cbr);
    }
}

void CStreamLimitCheck::GetSelectResolutionInfo()
{
    SDK_CONFIG_ENCODE *stream = element();
    if (!stream)
        return;
    // A code the tables do not know leaves the channel's streams as the device sent them.
    if (!isResolution(stream->main[0].video.resolution) || !isResolution(stream->extra[0].video.resolution))
        return;
    ENCODE_CONFIG_INFO &record = *m_record;
    const int standard = m_videoStandard;
    const bool digital = isDigitalChannel(record, m_channel);
    const int digitalIndex = m_channel - record.analogChannels;

    const qint64 free = freePower(record, m_channel, standard);

    // An extra resolution above all the device allows beside the main one comes down first.
    const int allowed = largestResolutionIn(
        deviceExtraMask(record, digital ? digitalIndex : m_channel, stream->main[0].video.resolution), standard);
    // An empty mask gives -1 and leaves the extra resolution as it is.
    if (allowed >= 0 && pixelCount(allowed, standard) < pixelCount(stream->extra[0].video.resolution, standard))
        stream->extra[0].video.resolution = allowed;

    // Copies, because the selections below can run handlers that write to the record; the extra
    // settings are put back from here at the end.
    const SDK_MEDIA_FORMAT main = stream->main[0];
    const SDK_MEDIA_FORMAT extra = stream->extra[0];
    const quint64 extraMask = extraMaskRule(
        deviceExtraMask(record, digital ? 0 : m_channel, main.video.resolution), main.video.resolution);
    const qint64 mainUse = streamPower(main, standard);

    int mainResolution = main.video.resolution;
    int mainRate = main.video.frameRate;
    GetMaxResolAndRate(mainResolution, mainRate, free);
    // A budget that cannot carry one frame leaves the main stream's list alone.
    if (mainResolution >= 0)
        boundRates(m_lists.fpsMain, mainRate);

    // Starts from the current extra resolution, so the bound is never smaller than it, or is -1
    // when not even one frame fits.
    int largest = extra.video.resolution;
    int extraRate = extra.video.frameRate;
    GetMaxResolAndRate(largest, extraRate, extraPower(record, free, mainUse, standard));

    EnableExpandVideo(extra.videoEnabled & 1);
    if (largest < 0)
        return;

    // Adding the first item to an empty combo box selects it and emits a change, so the flag is
    // down while the lists are refilled.
    m_loaded = false;
    m_lists.resolutionExtra->clear();
    // Compared by pixels and not by code, since the codes are not in order of size.
    const quint64 limit = pixelCount(largest, standard);
    QVector<int> offered;
    for (int i = 0; i < ResolutionCount; ++i) {
        const bool offer = pixelCount(i, standard) <= limit && (extraMask >> i & 1);
        if (offer) {
            m_lists.resolutionExtra->addItem(resolutionName(i, TabContext));
            offered.append(i);
        }
        record.extraResolutions[i] = offer ? 1 : 0;
    }
    boundRates(m_lists.fpsExtra, extraRate);
    m_loaded = true;

    // Refilling left position 0 selected, and selecting the current position again emits nothing.
    // Going through -1 makes the selection below a real change.
    m_lists.resolutionExtra->setCurrentIndex(-1);
    const int at = offered.indexOf(extra.video.resolution);
    if (at >= 0) {
        m_programmatic = true;
        m_lists.resolutionExtra->setCurrentIndex(at);
        m_programmatic = false;
        stream->extra[0].video.resolution = extra.video.resolution;
    } else {
        // The handler stores the first offered resolution and asks for its bit rates.
        m_lists.resolutionExtra->setCurrentIndex(0);
    }

    // The lists start at 1, so a rate sits at position rate - 1: a stored 25 with a bound of 12
    // gives 12 at position 11.
    const int rate = extra.video.frameRate < extraRate ? extra.video.frameRate : extraRate;
    m_lists.fpsExtra->setCurrentIndex(rate - 1);
    stream->extra[0].video.frameRate = rate;

    stream->extra[0].video.bitRateControl = extra.video.bitRateControl;
    m_lists.streamCtrlExtra->setCurrentIndex(extra.video.bitRateControl);
    stream->extra[0].video.quality = extra.video.quality;
    m_lists.qualityExtra->setCurrentIndex(extra.video.quality - 1);
    stream->extra[0].video.gop = extra.video.gop;
    m_lists.iFrameExtra->setCurrentIndex(extra.video.gop - 1);
}
