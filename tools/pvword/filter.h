#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pvword/pvword.h"

// The filter as a host sees it: the three exports of the library that it loads, and the global memory through which
// documents travel.
namespace pvtool {

// A failed call, or a file that the host could not open, with the filter's error code.
struct HostError {
    uint16_t code;
    std::string what;  // in place of the error code's own text
};

// What a host tells the filter through FilterParams.
struct CallOptions {
    bool hyperlinks = true;
    bool title = true;
    bool objectsAsPictures = false;
    bool keepFields = false;
    std::vector<std::string> keptFields;  // empty: the usual ones
    std::string linkBase;
    std::string fallbackBase;
};

// The host's message for an error code.
std::string ErrorText(uint16_t code);

// A block of global memory that this holder frees.
class GlobalBlock {
public:
    GlobalBlock() = default;
    explicit GlobalBlock(HGLOBAL handle) : m_handle(handle) {}
    GlobalBlock(GlobalBlock&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    GlobalBlock& operator=(GlobalBlock&& other) noexcept;
    ~GlobalBlock();

    HGLOBAL Handle() const { return m_handle; }
    // The bytes, locked while the callback runs.
    template <class Use>
    auto WithBytes(Use use) const {
        const auto* bytes = static_cast<const uint8_t*>(GlobalLock(m_handle));
        struct Unlock {
            HGLOBAL handle;
            ~Unlock() { GlobalUnlock(handle); }
        } unlock{m_handle};
        return use(std::span<const uint8_t>(bytes, bytes ? GlobalSize(m_handle) : 0));
    }

private:
    HGLOBAL m_handle = nullptr;
};

struct ImportedDocument {
    GlobalBlock block;  // the HostDocumentBlock
    GlobalBlock title;  // with CallOptions::title, when the document has one
    FilterParams params{};
};

FilterInfo QueryFilterInfo();

// Reads the file through PV_Import; throws HostError.
ImportedDocument Import(const std::string& path, const CallOptions& options);

// Writes the document through PV_Export into a file beside `path`, which then takes its place; on failure `path` is
// left as it was. Throws HostError.
void Export(const ImportedDocument& document, const std::string& path, const CallOptions& options);

}  // namespace pvtool
