#pragma once
// What a render needs of its play graph: decoding a due frame, offering the last picture again
// while paused, and whether only I-frames are played. The graph's frame callback is the one the
// render's audio thread delivers PCM through.
class DecVideoFrame;

// port, data, length, kind (1 picture, 2 PCM), then for a picture width, height and the repeat
// flag, for PCM bits per sample, sample rate and channels.
typedef void (*DecFrameCallback)(int port, unsigned char *data, unsigned int length, int kind, int a, int b, int c);

class IRenderGraph
{
public:
    virtual ~IRenderGraph() = default;
    virtual int decodeVideo(DecVideoFrame *frame) = 0;
    virtual void freshVideo() = 0;
    virtual bool playsOnlyIFrames() const = 0;
};
