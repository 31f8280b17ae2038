#pragma once

#include <windows.h>

#include <objbase.h>

#include <memory>

namespace platform::com {

// COM for the calling thread, as the host has set it up or else for this call.
class Apartment {
public:
    Apartment() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment()
    {
        if (joined_)
            CoUninitialize();
    }

private:
    bool joined_;
};

template <class Interface>
struct Released {
    void operator()(Interface* object) const { object->Release(); }
};

// An interface pointer whose reference goes with it.
template <class Interface>
using Owned = std::unique_ptr<Interface, Released<Interface>>;

}  // namespace platform::com
