/*
 * Gives a callback a window through which messages reach it. ZQ_RegisterWindow allocates a
 * Callback and passes it as the creation parameter; WindowProcedure stores it in the window's user
 * data at WM_NCCREATE, reads it back for later messages and frees it at WM_NCDESTROY. Once the
 * window exists it owns the record, so destroying the window is what releases it.
 */
#include "zq_host.h"

#include <windows.h>

#include <new>

// A registered window is a message-only window of the system, whose procedure hands each message to the callback. A
// host that has windows of its own passes their handles, which the filter treats alike.
namespace {

struct Callback {
    ZQ_WINDOW_PROC callback;
    void* context;
};

constexpr wchar_t kClassName[] = L"ZQ_HostWindow";

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM word, LPARAM record)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(record);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    const auto* callback = reinterpret_cast<const Callback*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete callback;
    }
    // Creation messages go to the default procedure, so the callback cannot make CreateWindowExW
    // fail. At WM_NCDESTROY the record is already deleted, so that message must not go on to the
    // callback.
    if (!callback || message == WM_NCCREATE || message == WM_CREATE || message == WM_NCDESTROY)
        return DefWindowProcW(window, message, word, record);
    return callback->callback(callback->context, message, word, reinterpret_cast<void*>(record));
}

bool RegisterClassOnce()
{
    // The static runs this once, even when threads race. A failure is remembered too, and later
    // registrations then fail.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{.cbSize = sizeof windowClass,
                                .lpfnWndProc = WindowProcedure,
                                .hInstance = GetModuleHandleW(nullptr),
                                .lpszClassName = kClassName};
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

}  // namespace

ZQ_HWND ZQ_RegisterWindow(ZQ_WINDOW_PROC callback, void* context)
{
    if (!callback || !RegisterClassOnce())
        return nullptr;
    auto* registered = new (std::nothrow) Callback{callback, context};
    if (!registered)
        return nullptr;
    HWND window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                  registered);
    if (!window)
        delete registered;
    return window;
}

void ZQ_UnregisterWindow(ZQ_HWND window)
{
    // DestroyWindow works only on the thread that created the window.
    if (IsWindow(static_cast<HWND>(window)))
        DestroyWindow(static_cast<HWND>(window));
}

int ZQ_IsWindow(ZQ_HWND window)
{
    return IsWindow(static_cast<HWND>(window));
}

intptr_t ZQ_SendMessage(ZQ_HWND window, uint32_t message, uintptr_t word, void* record)
{
    return SendMessageW(static_cast<HWND>(window), message, word, reinterpret_cast<LPARAM>(record));
}
