#pragma once
// A piece of work that finishes later (a scene load, an HTTP request). A
// routine can wait until it is done.
#include <memory>

namespace engine {

class Operation {
public:
    virtual ~Operation() = default;
    bool isDone() const { return done_; }
    // 0 to 1; 1 once done unless the producer says otherwise.
    virtual float progress() const { return done_ ? 1.0f : progress_; }

    void setProgress(float p) { progress_ = p; }
    void finish() { done_ = true; }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

using OperationPtr = std::shared_ptr<Operation>;

}  // namespace engine
