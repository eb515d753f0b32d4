#include "CTourRunner.h"

#include <algorithm>
#include <cstring>

#include "CMediaEngine.h"

namespace {

constexpr int DefaultStaySeconds = 10;

bool sameBinding(const Tulmo_WindowBinding &a, const Tulmo_WindowBinding &b)
{
    return (a.bound & 1) == (b.bound & 1) && (!(a.bound & 1) || (a.deviceId == b.deviceId && a.channel == b.channel
                                                                  && (a.stream != 0) == (b.stream != 0)));
}

} // namespace

CTourRunner::CTourRunner(CMediaEngine &engine, int firstWindow, const QVector<tagTulmo_ProjectInfo> &projects)
    : m_engine(engine)
    , m_firstWindow(firstWindow)
    , m_projects(projects)
    , m_shown(Tulmo_MaxProjectWindows)
{
    for (Tulmo_WindowBinding &b : m_shown)
        std::memset(&b, 0, sizeof(b));
}

void CTourRunner::start(qint64 nowMs)
{
    show(0, nowMs);
}

void CTourRunner::tick(qint64 nowMs)
{
    if (nowMs >= m_nextMs)
        show((m_index + 1) % m_projects.size(), nowMs);
}

void CTourRunner::show(int index, qint64 nowMs)
{
    const tagTulmo_ProjectInfo &p = m_projects[index];
    m_index = index;
    m_nextMs = nowMs + 1000LL * (p.stayTime > 0 ? p.stayTime : DefaultStaySeconds);
    const int count = std::clamp(p.windowCount, 0, int(Tulmo_MaxProjectWindows));
    m_engine.post(CMessage::make(Tulmo_Msg_Window, Tulmo_Wnd_TourWindowMode, -1, 0, count));
    for (int w = 0; w < Tulmo_MaxProjectWindows; ++w) {
        Tulmo_WindowBinding wanted;
        std::memset(&wanted, 0, sizeof(wanted));
        if (w < count && (p.windows[w].bound & 1))
            wanted = p.windows[w];
        if (sameBinding(wanted, m_shown[w]) && (!(wanted.bound & 1) || m_engine.isWindowPlaying(m_firstWindow + w)))
            continue;
        if (m_shown[w].bound & 1)
            m_engine.stopPreviewByWindow(m_firstWindow + w);
        if (wanted.bound & 1)
            m_engine.startPreview(wanted.deviceId, m_firstWindow + w, wanted.channel, wanted.stream != 0 ? 1 : 0);
        m_shown[w] = wanted;
    }
}
