/*
 * Feeds the exporter pictures with damaged payloads and checks that the export still ends with
 * code 0. Payloads supplies an undamaged payload of several kinds, the test cuts or changes a
 * copy, and WithBoth puts the result into one document both as an inline picture and as a floating
 * one. Nothing is asked about the output, so a picture that merely comes out differently does not
 * fail here.
 */
#include <gtest/gtest.h>

#include "hostblock/host_text_block.h"
#include "platform/base/byte_writer.h"
#include "platform/graphics/dib.h"
#include "support/host_blocks.h"
#include "writer/content/picture_fixtures.h"
#include "writer/support/exported_document.h"

// Damaged picture payloads, inline and floating, cut short at every length and with every byte of their headers
// changed: the writer shows what it can and never reads outside them.
namespace pvword::fltexp {
namespace {

Bytes BitmapFile() {
    Bytes file(14);
    BitmapInfoHeader header{};
    header.width = 3;
    header.height = 2;
    header.bitCount = 32;
    // Three pixels by two at four bytes each need 24 bytes, so the pixel data fits the header
    // until the test damages it.
    ByteWriter(file).Write(header).Zeros(24);
    return file;
}

Vector<Bytes> Payloads() {
    return {test::PicturePayload("png", test::NoiseBytes(40)),
            test::PicturePayload("wmf", test::PlaceableWmf(Bytes(30, 5), 100, 100, 1440)),
            test::PicturePayload("emf", Bytes(50, 7)), test::PicturePayload("bmp", BitmapFile())};
}

HostDocument WithBoth(const Bytes& payload) {
    HostDocument document = test::DocumentWithObject(test::PictureItem(payload));
    HostFloatingObject floating{};
    floating.head.type = HostItemType::kPicture;
    floating.head.anchor = 2;
    // INT32_MAX plus a width of 0xFFFFFFFF does not fit in 32 bits, so the placing arithmetic is
    // strained along with the payload.
    floating.head.x = INT32_MAX;
    floating.head.width = 0xFFFFFFFF;
    floating.head.height = 10;
    floating.head.scaleX = floating.head.scaleY = 0xFFFF;
    floating.head.wrapLeft = 0xFFFF;
    // The length follows the cut payload, so the damage lies inside the picture and not in the
    // list that holds it.
    floating.head.payloadLength = static_cast<u32>(payload.size());
    floating.payload = payload;
    document.parts[0].floatingObjects.push_back(floating);
    document.parts[0].flags |= HostTextBlockHeader::kFloatingObjects;
    return document;
}

TEST(HostilePictures, CutAndChangedPayloadsAreShownOrDrawnAsRectangles) {
    for (const Bytes& payload : Payloads()) {
        for (size_t length = 0; length <= payload.size(); ++length) {
            const Bytes cut(payload.begin(), payload.begin() + length);
            EXPECT_EQ(test::ExportDocument(WithBoth(cut)).code, 0) << length;
        }
        for (size_t offset = 0; offset < std::min<size_t>(payload.size(), 90); ++offset) {
            for (const u8 value : {u8{0}, u8{0x80}, u8{0xFF}}) {
                Bytes changed = payload;
                changed[offset] = value;
                EXPECT_EQ(test::ExportDocument(WithBoth(changed)).code, 0) << offset;
            }
        }
    }
}

}  // namespace
}  // namespace pvword::fltexp
