#include "WipedBuffer.h"

#include <string.h>

namespace cumulet {

void wipe(void *bytes, size_t size)
{
    // explicit_bzero: a plain memset of memory about to be freed may be left out by the compiler.
    if (bytes && size)
        ::explicit_bzero(bytes, size);
}

void WipedBuffer::reset(size_t size)
{
    wipe(m_data.get(), m_size);
    m_data.reset(size ? new char[size]() : nullptr);
    m_size = size;
}

} // namespace cumulet
