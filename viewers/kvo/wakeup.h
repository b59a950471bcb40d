// One descriptor that turns readable when a player thread or a signal wants the main loop.
#pragma once

namespace kvo {

class Wakeup {
  public:
    // Throws std::runtime_error when the system has no descriptor to give.
    Wakeup();
    ~Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    // Safe from any thread and from a signal handler.
    void Notify() const;
    // Readable while a notice is pending.
    int Descriptor() const { return fd_; }
    // Takes the pending notices, before the owner looks at what they were for.
    void Clear() const;

  private:
    int fd_;
};

}  // namespace kvo
