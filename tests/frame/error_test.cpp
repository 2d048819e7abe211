/*
 * Checks which error finally leaves the throwing helpers: the code that ThrowHResult picks from a
 * storage result and the caller's code, and the single exception type used when memory runs out.
 */
#include "platform/base/error.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/base/heap.h"
#include "support/bytes.h"

namespace pvword {
namespace {

TEST(ThrowHResult, LackOfMemoryAndExistingNamesOverrideTheOperationsCode) {
    struct Case {
        StorageResult result;
        ErrorCode given;
        ErrorCode thrown;
    };
    // Only the first two rows change the code given: kOutOfMemory replaces kWrite, and
    // kFileAlreadyExists turns kCompoundFile into kNotADocument.
    const Case cases[] = {
        {StorageResult::kOutOfMemory, ErrorCode::kWrite, ErrorCode::kOutOfMemory},
        {StorageResult::kFileAlreadyExists, ErrorCode::kCompoundFile, ErrorCode::kNotADocument},
        {StorageResult::kFileNotFound, ErrorCode::kRead, ErrorCode::kRead},
        {StorageResult::kInvalidHeader, ErrorCode::kCompoundFile, ErrorCode::kCompoundFile},
        {StorageResult::kWriteFault, ErrorCode::kWrite, ErrorCode::kWrite},
        {StorageResult::kDamaged, ErrorCode::kInternal, ErrorCode::kInternal},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test::ErrorOf([&] { ThrowHResult(test.result, test.given); }), test.thrown)
            << static_cast<int>(test.result);
    }
}

TEST(OutOfMemory, IsOneExceptionWhereverMemoryRunsOut) {
    const HeapWatch watch(1);
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type. The watch fails the first allocation, so FAlloc has to throw.
    for (auto&& run : {+[] { FAlloc(8); }, +[] { ThrowOutOfMemory(); }}) {
        try {
            run();
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::bad_alloc& error) {
            EXPECT_STREQ(error.what(), "bad allocation");
        }
    }
}

}  // namespace
}  // namespace pvword
