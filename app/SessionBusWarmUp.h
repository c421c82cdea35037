#pragma once

#include <thread>

// Connects to the session bus on a thread of its own while the start goes on:
// loading the bus library, authenticating and the first round trip take some
// 2 ms that the first look at the desktop's colour scheme would otherwise
// wait for. Qt's bus connections are shared by all threads, so the GUI
// thread's first use finds this one made (or waits for it under Qt's lock).
class SessionBusWarmUp
{
public:
    SessionBusWarmUp();
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

private:
    std::thread m_thread;
};
