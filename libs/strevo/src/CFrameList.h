#pragma once
// Frame records of one parser: completed frames in order and reusable records. Records are
// recycled without being cleared and released only with the list.
#include <cstring>
#include <deque>

template <typename T>
class CFrameList
{
public:
    CFrameList()
    {
        for (int i = 0; i < 100; ++i)
            m_free.push_back(newRecord());
    }
    ~CFrameList()
    {
        for (T *r : m_data)
            delete r;
        for (T *r : m_free)
            delete r;
        delete m_lastTaken;
    }
    CFrameList(const CFrameList &) = delete;
    CFrameList &operator=(const CFrameList &) = delete;

    T *GetFreeNote()
    {
        if (m_free.empty())
            return newRecord();
        T *r = m_free.front();
        m_free.pop_front();
        return r;
    }
    void PutFreeNote(T *record)
    {
        if (record)
            m_free.push_back(record);
    }
    void PutDataNote(T *record) { m_data.push_back(record); }
    // The record handed out stays valid until the next call that takes or resets.
    T *GetDataNote()
    {
        if (m_lastTaken) {
            m_free.push_back(m_lastTaken);
            m_lastTaken = nullptr;
        }
        if (m_data.empty())
            return nullptr;
        m_lastTaken = m_data.front();
        m_data.pop_front();
        return m_lastTaken;
    }
    void Reset()
    {
        for (T *r : m_data)
            m_free.push_back(r);
        m_data.clear();
        if (m_lastTaken) {
            m_free.push_back(m_lastTaken);
            m_lastTaken = nullptr;
        }
    }
    size_t dataCount() const { return m_data.size(); }
    size_t freeCount() const { return m_free.size(); }

private:
    static T *newRecord()
    {
        T *r = new T;
        std::memset(static_cast<void *>(r), 0, sizeof(T));
        return r;
    }

    std::deque<T *> m_data;
    std::deque<T *> m_free;
    T *m_lastTaken = nullptr;
};
