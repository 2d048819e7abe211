#include "platform/base/error.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace pvword {
namespace {

TEST(ThrowHResult, LackOfMemoryAndExistingNamesOverrideTheOperationsCode) {
    struct Case {
        StorageResult result;
        ErrorCode given;
        ErrorCode thrown;
    };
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

}  // namespace
}  // namespace pvword
