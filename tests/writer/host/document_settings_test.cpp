/*
 * Checks how page values from the caller and from a host record are merged in a DocumentSettings,
 * and how SettlePage turns them into a PageBlock. The caller's values go in first, the record's
 * second, and SettlePage comes last because it fills what is still open and normalises the page
 * colour in place.
 */
#include "writer/host/document_settings.h"

#include <gtest/gtest.h>

namespace pvword::fltexp {
namespace {

TEST(DocumentSettings, TheCallerWinsAndTheRecordFillsTheRest) {
    FilterParams params{};
    params.pageWidth = 11906;
    params.leftMargin = 720;
    // 0xFFFF marks a margin as not given. Top and bottom then come from the record; right is
    // 0xFFFF there too and ends at the default 1800.
    params.topMargin = params.rightMargin = params.bottomMargin = 0xFFFF;
    params.pageColor = HostObjectRecord::kNoPageColor;
    DocumentSettings settings;
    TakeCallerPage(params, settings);

    HostObjectRecord record{};
    record.pageWidth = 5000;
    record.pageHeight = 16838;
    record.leftMargin = 100;
    record.topMargin = 200;
    record.rightMargin = 0xFFFF;
    record.bottomMargin = 400;
    record.pageColor = 0x00FF8080;
    TakeRecordPage(record, settings);

    const PageBlock page = SettlePage(settings);
    EXPECT_EQ(page.width, 11906u);
    EXPECT_EQ(page.height, 16838u);
    EXPECT_EQ(page.margins, (std::array<u32, 4>{720, 200, 1800, 400}));
    EXPECT_EQ(settings.pageColor, 0xFF8080u);
}

TEST(DocumentSettings, MarginsThatLeaveNoRoomGo) {
    DocumentSettings settings;
    settings.pageWidth = 1000;
    // Margins run left, top, right, bottom: 600 + 500 exceeds the width of 1000, so both side
    // margins become 0 while top and bottom stay.
    settings.margins = {600, 100, 500, 100};
    const PageBlock page = SettlePage(settings);
    EXPECT_EQ(page.margins, (std::array<u32, 4>{0, 100, 0, 100}));
    EXPECT_EQ(page.height, 15840u);
}

TEST(DocumentSettings, AutomaticAndNoColourMeanNone) {
    for (const u32 color : {0x40000000u, 0x50000000u, 0x80000000u, 0xFF000000u}) {
        DocumentSettings settings;
        settings.pageColor = color;
        SettlePage(settings);
        EXPECT_EQ(settings.pageColor, HostObjectRecord::kNoPageColor) << color;
    }
    DocumentSettings settings;
    // The top byte 0x12 is dropped and the colour kept, unlike the top bytes in the loop above.
    settings.pageColor = 0x12345678;
    SettlePage(settings);
    EXPECT_EQ(settings.pageColor, 0x345678u);
}

}  // namespace
}  // namespace pvword::fltexp
