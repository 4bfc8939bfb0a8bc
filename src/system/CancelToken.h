#pragma once

#include <atomic>
#include <memory>

namespace sys {

// How long work learns that it should stop: a flag shared by whoever may cancel it and the
// work that looks at it. A caught termination signal cancels every token.
class CancelToken {
public:
    CancelToken()
        : m_cancelled(std::make_shared<std::atomic<bool>>(false))
    {
    }

    // Any thread, any number of times.
    void cancel() const { m_cancelled->store(true); }
    bool isCancelled() const;

private:
    std::shared_ptr<std::atomic<bool>> m_cancelled;
};

} // namespace sys
