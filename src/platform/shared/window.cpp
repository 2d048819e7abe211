#include "platform/shared/handle_table.h"
#include "pvword/platform.h"

// The host window: a procedure and its context, registered by the host, named by a handle in FilterParams.
namespace pvword::shared {
namespace {

struct Window {
    PV_WindowProc procedure = nullptr;
    void* context = nullptr;
};

// Never destroyed, like the table of global memory.
HandleTable<Window>& Windows() {
    static auto* const table = new HandleTable<Window>;
    return *table;
}

std::uintptr_t ValueOf(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

}  // namespace
}  // namespace pvword::shared

using pvword::shared::ValueOf;
using pvword::shared::Window;
using pvword::shared::Windows;

extern "C" {

HWND PV_RegisterWindow(PV_WindowProc procedure, void* context) {
    if (!procedure) return nullptr;
    return reinterpret_cast<HWND>(Windows().Add(Window{procedure, context}));
}

void PV_UnregisterWindow(HWND window) { Windows().Remove(ValueOf(window)); }

int IsWindow(HWND window) {
    return Windows().With(ValueOf(window), 0, [](const Window&) { return 1; });
}

intptr_t SendMessageA(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Taken out of the table first: the procedure runs without the table's lock, free to send or unregister itself.
    const Window target = Windows().With(ValueOf(window), Window{}, [](const Window& held) { return held; });
    return target.procedure ? target.procedure(target.context, message, wParam, lParam) : 0;
}

}  // extern "C"
