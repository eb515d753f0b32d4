/*
 * Counts the outputs that share one OpenAL device and context: the first acquire opens them, and
 * the release that brings the count to zero closes them. The state lock guards both pointers and
 * the count; the output lock is only handed out here, so a caller may hold it while acquiring.
 */
#include "COpenALContext.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>

namespace {

std::mutex g_outputLock;
std::mutex g_stateLock;
ALCdevice *g_device = nullptr;
ALCcontext *g_context = nullptr;
int g_references = 0;

// Runs with g_stateLock held. The context is made non-current, then destroyed, and only then is
// its device closed.
void closeAll()
{
    if (g_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(g_context);
        g_context = nullptr;
    }
    if (g_device) {
        alcCloseDevice(g_device);
        g_device = nullptr;
    }
}

} // namespace

std::mutex &COpenALContext::outputLock()
{
    return g_outputLock;
}

bool COpenALContext::acquire()
{
    std::lock_guard<std::mutex> lock(g_stateLock);
    if (!g_device) {
        g_device = alcOpenDevice(nullptr);
        if (!g_device) {
            std::printf("open audio device error!\n");
            return false;
        }
    }
    if (!g_context) {
        g_context = alcCreateContext(g_device, nullptr);
        if (!g_context) {
            std::printf("s_pAudioContext error!\n");
            // With no holder, the device just opened is closed again.
            if (g_references == 0)
                closeAll();
            return false;
        }
        if (!alcMakeContextCurrent(g_context)) {
            std::printf("Make context current error!\n");
            if (g_references == 0)
                closeAll();
            return false;
        }
    }
    ++g_references;
    return true;
}

void COpenALContext::release()
{
    std::lock_guard<std::mutex> lock(g_stateLock);
    // A surplus release is ignored, so the count cannot drop below zero.
    if (g_references == 0)
        return;
    if (--g_references == 0)
        closeAll();
}

bool COpenALContext::isOpen()
{
    std::lock_guard<std::mutex> lock(g_stateLock);
    return g_context != nullptr;
}

int COpenALContext::references()
{
    std::lock_guard<std::mutex> lock(g_stateLock);
    return g_references;
}
