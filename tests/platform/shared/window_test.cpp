/*
 * Checks that messages sent to a registered window reach its procedure with the registered
 * context, and that after unregistering they no longer do. Echo counts its calls through that
 * context, so a message that wrongly got through would change the final count.
 */
#include <gtest/gtest.h>

#include "pvword/platform.h"

namespace {

intptr_t Echo(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    auto* const calls = static_cast<int*>(context);
    ++*calls;
    // The structure travels as a pointer in lParam, so the procedure's answer lands in the
    // sender's variable.
    if (message == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {40, 30};
    return static_cast<intptr_t>(message + wParam);
}

TEST(HostWindow, MessagesReachTheProcedureOfALiveWindowOnly) {
    int calls = 0;
    EXPECT_EQ(PV_RegisterWindow(nullptr, &calls), nullptr);
    HWND window = PV_RegisterWindow(Echo, &calls);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(IsWindow(window), 0);
    MINMAXINFO size{};
    EXPECT_EQ(SendMessageA(window, WM_GETMINMAXINFO, 2, reinterpret_cast<intptr_t>(&size)), WM_GETMINMAXINFO + 2);
    EXPECT_EQ(size.ptMinTrackSize.x, 40);
    PV_UnregisterWindow(window);
    EXPECT_EQ(IsWindow(window), 0);
    // Echo would have returned 1 for this message, so 0 shows that it was not called.
    EXPECT_EQ(SendMessageA(window, 1, 0, 0), 0);
    EXPECT_EQ(IsWindow(nullptr), 0);
    EXPECT_EQ(IsWindow(reinterpret_cast<HWND>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

// The window disappears while its own procedure is running, and the result 7 must still reach the
// sender.
intptr_t UnregisterSelf(void* context, uint32_t, uintptr_t, intptr_t) {
    PV_UnregisterWindow(*static_cast<HWND*>(context));
    return 7;
}

TEST(HostWindow, AProcedureMayUnregisterItsOwnWindow) {
    HWND window = nullptr;
    // The context is the address of the variable that receives the handle; it is filled before the
    // first message is sent.
    window = PV_RegisterWindow(UnregisterSelf, &window);
    EXPECT_EQ(SendMessageA(window, 1, 0, 0), 7);
    EXPECT_EQ(IsWindow(window), 0);
}

}  // namespace
