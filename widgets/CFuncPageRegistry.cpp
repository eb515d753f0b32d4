#include "CFuncPageRegistry.h"

#include <atomic>

CFuncPageRegistry *CFuncPageRegistry::s_instance = nullptr;

namespace {

std::atomic<CFuncPageRegistry::Maker> s_maker{nullptr};

} // namespace

CFuncPageRegistry *CFuncPageRegistry::instance()
{
    if (!s_instance) {
        if (const Maker make = s_maker.load())
            make();
    }
    return s_instance;
}

void CFuncPageRegistry::setMaker(Maker maker)
{
    s_maker.store(maker);
}

CFuncPageRegistry::CFuncPageRegistry()
{
    s_instance = this;
}

CFuncPageRegistry::~CFuncPageRegistry()
{
    if (s_instance == this)
        s_instance = nullptr;
}
