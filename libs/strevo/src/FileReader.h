#pragma once
// Positioned reads of a file (pread: no shared file position between threads) with a small
// window, so that scans stepping a few bytes at a time do not make a system call per step.
#include <cstddef>
#include <cstdint>
#include <vector>

class FileReader
{
public:
    FileReader() = default;
    explicit FileReader(int fd) : m_fd(fd) {}
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    // Opens the file for reading; false when it cannot be opened.
    bool open(const char *path);
    // Uses a descriptor owned by someone else.
    void attach(int fd);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int64_t size() const;
    bool isRegularFile() const;

    // Up to n bytes at offset, valid until the next call; *got is how many could be read.
    const uint8_t *at(uint64_t offset, size_t n, size_t *got);
    // Reads exactly into out; the count read (short at the end of the file), -1 on error.
    int64_t readInto(uint64_t offset, uint8_t *out, size_t n) const;

private:
    int m_fd = -1;
    bool m_owned = false;
    std::vector<uint8_t> m_window;
    uint64_t m_windowOffset = 0;
    size_t m_windowLength = 0;
};
