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
    // Decodes a due frame; the pictures shown (at most one; more wait for the next due frames).
    virtual int decodeVideo(DecVideoFrame *frame) = 0;
    virtual void freshVideo() = 0;
    virtual bool playsOnlyIFrames() const = 0;
    // A due end-of-stream frame: hands out one picture the decoder still holds; true while more
    // may follow (the frame is due again one interval later).
    virtual bool drainVideo(const DecVideoFrame &frame)
    {
        (void)frame;
        return false;
    }
    // A single step shows a picture that came out earlier and waits, when there is one.
    virtual bool showPending() { return false; }
    // The picture a seek found: shown by the clock before anything else.
    virtual bool showLocated() { return false; }
    virtual bool locatedWaiting() const { return false; }
    virtual int frameInterval() const { return 40; }
};
