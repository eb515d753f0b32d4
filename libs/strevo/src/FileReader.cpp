/*
 * Reads a file at explicit offsets, through a descriptor it opened and will close or one lent by
 * attach. readInto goes straight to the file; at serves small reads from one window, which a miss
 * refills.
 */
#include "FileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr size_t kWindow = 65536;
}

FileReader::~FileReader()
{
    close();
}

bool FileReader::open(const char *path)
{
    close();
    m_fd = ::open(path, O_RDONLY | O_CLOEXEC);
    m_owned = m_fd >= 0;
    return m_fd >= 0;
}

void FileReader::attach(int fd)
{
    close();
    m_fd = fd;
    m_owned = false;
}

void FileReader::close()
{
    if (m_fd >= 0 && m_owned)
        ::close(m_fd);
    m_fd = -1;
    m_owned = false;
    // Without this, at could serve bytes of the previous file after a new open.
    m_windowLength = 0;
}

int64_t FileReader::size() const
{
    struct stat st {};
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

bool FileReader::isRegularFile() const
{
    struct stat st {};
    return m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
}

int64_t FileReader::readInto(uint64_t offset, uint8_t *out, size_t n) const
{
    size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(m_fd, out + done, n - done, off_t(offset + done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file: the short count is returned, not an error.
        if (r == 0)
            break;
        done += size_t(r);
    }
    return int64_t(done);
}

const uint8_t *FileReader::at(uint64_t offset, size_t n, size_t *got)
{
    *got = 0;
    if (m_fd < 0)
        return nullptr;
    // With bytes 0 to 65535 loaded, 16 bytes at 65530 would end past the window, so it is reloaded
    // from 65530.
    if (offset < m_windowOffset || offset + n > m_windowOffset + m_windowLength) {
        m_window.resize(n > kWindow ? n : kWindow);
        const int64_t r = readInto(offset, m_window.data(), m_window.size());
        if (r < 0) {
            m_windowLength = 0;
            return nullptr;
        }
        m_windowOffset = offset;
        m_windowLength = size_t(r);
    }
    // In a 100-byte file, 16 bytes at 90 give *got 10. At or past the end the pointer is not null
    // but *got is 0, so callers must check the count.
    const size_t available = size_t(m_windowOffset + m_windowLength - offset);
    *got = available < n ? available : n;
    return m_window.data() + (offset - m_windowOffset);
}
