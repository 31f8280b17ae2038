#include "platform/host/registry.h"
#include "zq_host.h"

namespace {

struct Window {
    ZQ_WINDOW_PROC callback;
    void* context;
};

using Windows = platform::Registry<Window>;

}  // namespace

ZQ_HWND ZQ_RegisterWindow(ZQ_WINDOW_PROC callback, void* context)
{
    return callback ? Windows::Add(platform::NewHandle(), {callback, context}) : nullptr;
}

void ZQ_UnregisterWindow(ZQ_HWND window)
{
    Windows::Remove(window);
}

int ZQ_IsWindow(ZQ_HWND window)
{
    return Windows::Find(window).has_value();
}

intptr_t ZQ_SendMessage(ZQ_HWND window, uint32_t message, uintptr_t word, void* record)
{
    const auto found = Windows::Find(window);
    return found ? found->callback(found->context, message, word, record) : 0;
}
