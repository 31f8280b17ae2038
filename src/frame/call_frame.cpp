#include "frame/call_frame.h"

#include "frame/error.h"
#include "platform/faults.h"

#include <new>

ZQ_RESULT RunInFrame(const std::function<void()>& conversion) noexcept
{
    try {
        return platform::RunCatchingFaults(conversion) ? ZQ_OK : ZQ_ERROR_OTHER;
    } catch (const CFError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return ZQ_ERROR_OUT_OF_MEMORY;
    } catch (...) {
        return ZQ_ERROR_OTHER;
    }
}
