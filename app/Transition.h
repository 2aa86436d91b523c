#pragma once
// The blocking screen transition: the next screen's picture slides over the
// captured old screen. It runs inside the leaving form's Draw.

class Wiper {
public:
    virtual ~Wiper() = default;
    virtual void Run() = 0;

    // from: an image holding the old screen; to: the picture to reveal (loaded now).
    void SetImages(int from, const char* toPath);

protected:
    int fromImage = 0;
    int toImage = 0;
    int width = 0;
    int height = 0;
};

// Horizontal blind: stripCount bands, each filling from its top one row per step.
class LateralBlind : public Wiper {
public:
    LateralBlind() = default;
    void Configure(int width, int height, int strips, int delayMs);
    void Run() override;

    int StepCount() const { return stripCount > 0 ? height / stripCount : 0; }

    // Called after each step's drawing, before the wait (tests read the screen there).
    void SetStepObserver(void (*observer)(int step, void* context), void* context) {
        stepObserver = observer;
        stepObserverContext = context;
    }

private:
    int stripCount = 0;
    int stepDelayMs = 0;
    void (*stepObserver)(int, void*) = nullptr;
    void* stepObserverContext = nullptr;
};
