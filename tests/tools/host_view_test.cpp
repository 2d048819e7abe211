#include <gtest/gtest.h>

#include <sstream>

#include "document_json.h"
#include "hostblock/document_block.h"
#include "main_text.h"
#include "support/bytes.h"
#include "support/host_blocks.h"
#include "utf8.h"

namespace pvword::test {
namespace {

using pvtool::DocumentJson;
using pvtool::Json;

// The main text as the command writes it.
std::string MainText(ByteSpan block) {
    std::ostringstream out;
    pvtool::WriteMainText(block, out);
    return out.str();
}

TEST(Utf8, SurrogatesPairUpOrAreReplaced) {
    EXPECT_EQ(pvtool::ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(pvtool::ToUtf8(std::u16string{u'x', char16_t(0xD83D), u'y', char16_t(0xDE00)}),
              "x\xEF\xBF\xBDy\xEF\xBF\xBD");
    EXPECT_EQ(pvtool::FromUtf8("\xC3\xA9\xF0\x9F\x98\x80"), u"\u00E9\U0001F600");
    EXPECT_EQ(pvtool::FromUtf8("a\xC3(\xC0\xAF\xED\xA0\x80"), u"a\uFFFD(\uFFFD\uFFFD\uFFFD");
}

Bytes PictureItem() {
    HostPictureHeader header{};
    header.marker = HostPictureHeader::kMarker;
    header.kind = {'p', 'n', 'g', 0};
    Bytes payload;
    ByteWriter(payload).Write(header).Zeros(2).Append(Hex("89 50 4E 47"));
    return payload;
}

HostDocument Sample() {
    HostDocument document;
    HostTextBlock& body = document.parts.emplace_back(PlainBlock(u"Caf\u00E9\x01\x0B!\x08\nsecond\x0C"));
    body.objects.push_back({{.type = HostItemType::kPicture, .width = 1440}, PictureItem(), {}});
    HostDocument textBox;
    textBox.parts.push_back(PlainBlock(u"inside the box"));
    body.floatingObjects.push_back({{.type = HostItemType::kNestedDocument, .anchor = 1}, textBox.Serialize()});
    body.partRecords.push_back({{.id = 1, .kind = HostPartKind::kHyperlink}, Hex("68 00 69 00 00 00")});
    body.flags |= HostTextBlockHeader::kFloatingObjects;
    document.parts.push_back(PlainBlock(u"third"));

    HostStyleRecord style{};
    style.length = HostStyleRecord::kLength + 14;
    style.kind = HostStyleRecord::kParagraphStyle;
    style.nameLength = 14;
    Bytes styles;
    ByteWriter(styles).Write(style).TerminatedUtf16(u"Normal");
    document.record.SetData(1, styles);
    document.record.SetTitle(u"Notes");
    document.record.SetStringList({u"Normal"});
    document.sections.resize(1);
    document.sections[0].stories[kOddFooter] = PlainBlock(u"page");
    return document;
}

TEST(HostView, TheMainTextIsItsPartsWithoutMarks) {
    const Bytes block = Sample().Serialize();
    EXPECT_EQ(MainText(block), "Caf\xC3\xA9\n!\nsecond\fthird\n");
}

TEST(HostView, TheMainTextPairsSurrogatesAndReplacesLoneOnes) {
    HostDocument document;
    document.parts.push_back(PlainBlock(u"a\U0001F600b"));
    document.parts.push_back(PlainBlock(std::u16string{u'c', char16_t(0xD83D), u'd', u'e', char16_t(0xD83D)}));
    document.parts.push_back(PlainBlock(std::u16string{char16_t(0xDE00), u'f'}));  // a pair across two parts
    EXPECT_EQ(MainText(document.Serialize()),
              "a\xF0\x9F\x98\x80"
              "bc\xEF\xBF\xBD"
              "de\xF0\x9F\x98\x80"
              "f\n");
}

TEST(HostView, TheDumpNamesEveryRecordAndItsPayload) {
    const Bytes block = Sample().Serialize();
    const Json json = DocumentJson(block);
    EXPECT_EQ(json["version"], 1800);
    const Json& body = json["parts"][0];
    EXPECT_EQ(body["text"], "Caf\xC3\xA9\x01\x0B!\x08\nsecond\x0C");
    EXPECT_EQ(body["charFormats"][0]["face"], "Arial");
    EXPECT_EQ(body["paraFormats"][0]["alignment"], "left");
    EXPECT_EQ(body["objects"][0]["width"], 1440);
    EXPECT_EQ(body["objects"][0]["payload"]["kind"], "png");
    EXPECT_EQ(body["objects"][0]["payload"]["size"], 30);
    const Json& box = body["floatingObjects"][0]["payload"];
    EXPECT_EQ(box["type"], "nested");
    EXPECT_EQ(box["document"]["parts"][0]["text"], "inside the box");
    EXPECT_EQ(body["records"][0]["text"], "hi");
    EXPECT_EQ(json["document"]["title"], "Notes");
    EXPECT_EQ(json["document"]["styles"][0]["name"], "Normal");
    EXPECT_EQ(json["document"]["names"], Json::array({"Normal"}));
    EXPECT_EQ(json["sections"][0]["stories"]["oddFooter"]["text"], "page");
    EXPECT_NO_THROW(json.dump());
}

TEST(HostView, ABrokenTextBoxIsShownWhereItStands) {
    HostDocument document = Sample();
    Bytes& payload = document.parts[0].floatingObjects[0].payload;
    payload.resize(payload.size() / 2);
    const Json json = DocumentJson(document.Serialize());
    EXPECT_EQ(json["parts"][0]["floatingObjects"][0]["payload"]["error"], 9);
    Bytes broken = Sample().Serialize();
    broken.resize(40);
    EXPECT_EQ(ErrorOf([&] { DocumentJson(broken); }), ErrorCode::kInternal);
}

}  // namespace
}  // namespace pvword::test
