#include "writer/file/fib_image.h"

namespace pvword::fltexp {

namespace {

// What Word 97 writes, with the 2000 extension of FibRgFcLcb.
constexpr u16 kNFib97 = 193;
constexpr u16 kNFibBack = 191;
constexpr u16 kNFib2000 = 217;
constexpr u16 kEnglishUs = 1033;
constexpr u32 kNoFbp = 0xFFFFF;  // no page of the old incremental save

// A smaller "WordDocument" would go into the compound file's mini stream, where some readers do not look for it.
constexpr u32 kMinimumDocumentStream = 4096;

}  // namespace

void FibImage::WriteFib(WordStream& document, bool hasPictures) {
    if (document.End() < kMinimumDocumentStream) document.Zeros(kMinimumDocumentStream - document.End());
    FibBase& base = m_fib.base;
    base.wIdent = kIdentWord97;
    base.nFib = kNFib97;
    base.lid = kEnglishUs;
    base.flags = fib_flag::kWhichTblStm | fib_flag::kExtChar | (hasPictures ? fib_flag::kHasPic : 0);
    base.flags2 |= fib_flag::kFlags2Reserved;
    base.nFibBack = kNFibBack;
    m_fib.csw = sizeof(FibRgW97) / 2;
    m_fib.rgW97.lidFE = kEnglishUs;
    m_fib.cslw = sizeof(FibRgLw97) / 4;
    m_fib.rgLw97.cbMac = document.End();
    m_fib.cbRgFcLcb = size_t(FibSlot::kCount);
    m_fib.rgLw97.pnFbpChpFirst = kNoFbp;
    m_fib.rgLw97.pnFbpPapFirst = kNoFbp;
    m_fib.rgLw97.pnFbpLvcFirst = kNoFbp;
    m_fib.cswNew = 2;
    m_fib.nFibNew = kNFib2000;
    Require(document.End() >= sizeof(Fib), ErrorCode::kInternal);
    document.PatchAt(0, BytesOf(m_fib));
}

}  // namespace pvword::fltexp
