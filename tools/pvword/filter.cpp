/*
 * Loads the filter library on first use and calls its three exports as a host would, reporting
 * failures as HostError. Import hands the filter an open descriptor and a FilterParams, then takes
 * ownership of the global memory that comes back. Export needs such a result: it passes the same
 * block and parameters on and lets the filter write to a temporary file, which is renamed over the
 * target only after success. FilterParams merely borrows its strings, so Import clears those
 * pointers before it returns and Export sets the link base anew.
 */
#include "filter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "utf8.h"

namespace pvtool {

namespace {

// The filter is loaded as a host loads it: by its name, beside this program or where the system finds libraries.
struct Exports {
    // Kept apart from the pointers so that Loaded can tell a missing library from a library that
    // lacks one export.
    bool loaded = false;
    // decltype takes only the type from the header and never evaluates the name, so these fields
    // create no link-time need for the library.
    decltype(&::PV_Import) import = nullptr;
    decltype(&::PV_Export) exportDocument = nullptr;
    decltype(&::GetFilterInfo) filterInfo = nullptr;
};

constexpr const char* kFilterName = "libpvword.so.1";

void* OpenFilter() {
    char program[PATH_MAX];
    // readlink adds no terminator, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        std::string path(program, static_cast<size_t>(length));
        // A program at /usr/bin/pvword looks for /usr/bin/../lib/libpvword.so.1 first.
        path = path.substr(0, path.rfind('/')) + "/../lib/" + kFilterName;
        // RTLD_NOW makes an unresolved function fail here, where the second lookup can still be
        // tried, and not in the middle of a call.
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    }
    return dlopen(kFilterName, RTLD_NOW | RTLD_LOCAL);
}

const Exports& Filter() {
    // The lambda runs once per process, so a failed load is remembered and not tried again. The
    // library is never closed, which keeps these pointers valid until the program ends.
    static const Exports exports = [] {
        Exports found;
        if (void* library = OpenFilter()) {
            found.loaded = true;
            found.import = reinterpret_cast<decltype(found.import)>(dlsym(library, "PV_Import"));
            found.exportDocument = reinterpret_cast<decltype(found.exportDocument)>(dlsym(library, "PV_Export"));
            found.filterInfo = reinterpret_cast<decltype(found.filterInfo)>(dlsym(library, "GetFilterInfo"));
        }
        return found;
    }();
    return exports;
}

// Checks at the time of use, so a library without PV_Export can still import; only the call that
// needs the absent export throws.
template <class Function>
Function Loaded(Function function, const char* name) {
    if (!Filter().loaded)
        throw HostError{PV_ERROR_INTERNAL, std::string("the filter cannot be loaded: ") + kFilterName};
    if (function == nullptr) throw HostError{PV_ERROR_INTERNAL, std::string("the filter has no ") + name};
    return function;
}

// The filter's texts of the strings in FilterParams, which must live as long as the call.
struct ParamStrings {
    std::u16string location;
    std::u16string linkBase;
    std::u16string fallbackBase;
    std::u16string keptFields;  // each keyword terminated, and an empty one to close the list
};

// Sole owner of a file descriptor; copying is deleted because two owners would close the same
// number twice. A negative value owns nothing.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_descriptor; }
    // Leaves -1 behind, so the destructor does nothing and the caller can look at the result of
    // close itself.
    int Release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};

// realpath allocates its result with malloc, hence the free deleter. When the path does not
// resolve, the text is passed on as it was given.
std::u16string AbsolutePath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return FromUtf8(resolved ? resolved.get() : path);
}

ParamStrings Strings(const std::string& path, const CallOptions& options) {
    ParamStrings strings{AbsolutePath(path), FromUtf8(options.linkBase), FromUtf8(options.fallbackBase), {}};
    // The keywords TOC and PAGE become TOC, 0, PAGE, 0, 0: ten units in one string.
    for (const std::string& keyword : options.keptFields) strings.keptFields += FromUtf8(keyword) + u'\0';
    strings.keptFields += u'\0';
    return strings;
}

const char16_t* OrNull(const std::u16string& text) { return text.empty() ? nullptr : text.c_str(); }

// Stores pointers into `strings`, which must therefore neither change nor be destroyed while the
// filter may read `params`.
void FillParams(FilterParams& params, const ParamStrings& strings, const CallOptions& options) {
    params.version = PV_INTERFACE_VERSION;
    params.location = OrNull(strings.location);
    params.hyperlinkBase = OrNull(strings.linkBase);
    params.fallbackBase = OrNull(strings.fallbackBase);
    params.options = (options.hyperlinks ? PV_OPTION_HYPERLINKS : 0) | (options.title ? PV_OPTION_TITLE : 0) |
                     (options.objectsAsPictures ? PV_OPTION_OBJECTS_AS_PICTURES : 0) |
                     (options.keepFields ? PV_OPTION_KEEP_FIELDS : 0);
    // OrNull would not do here: with no keywords the string still holds the closing terminator and
    // so is not empty.
    params.keptFields = options.keptFields.empty() ? nullptr : strings.keptFields.c_str();
}

// The new file stands in the output's directory, so that renaming it replaces the output in one step. It gets the
// permissions of a file that the user creates.
int CreateTemporaryBeside(std::string& name) {
    // mkstemp overwrites the XXXXXX in `name` with the characters it chose, which is how the
    // caller learns what to rename or unlink.
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) throw HostError{PV_ERROR_WRITE, std::strerror(errno)};
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // file gets 0666 & ~022 = 0644 in place of mkstemp's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    return descriptor;
}

}  // namespace

std::string ErrorText(uint16_t code) {
    switch (code) {
        case PV_ERROR_NOT_A_DOCUMENT: return "not a document that the filter can open";
        case PV_ERROR_DAMAGED: return "the document is damaged";
        case PV_ERROR_OUT_OF_MEMORY: return "out of memory";
        case PV_ERROR_READ: return "the input cannot be read";
        case PV_ERROR_WRITE: return "the output cannot be written";
        case PV_ERROR_COMPOUND_FILE: return "the compound file cannot be opened or created";
        case PV_ERROR_UNSUPPORTED: return "this version of the format is not supported";
        case PV_ERROR_INTERNAL: return "internal error";
        case PV_ERROR_VERSION: return "the interface versions do not match";
        case PV_ERROR_ENCRYPTED: return "the document is encrypted";
        default: return "failed";
    }
}

GlobalBlock& GlobalBlock::operator=(GlobalBlock&& other) noexcept {
    // Without this test, assigning a block to itself would free the memory it is meant to keep.
    if (this != &other) {
        if (m_handle) GlobalFree(m_handle);
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

GlobalBlock::~GlobalBlock() {
    if (m_handle) GlobalFree(m_handle);
}

FilterInfo QueryFilterInfo() {
    // Zeroed apart from the size, so a field that the filter does not fill in reads as 0.
    FilterInfo info{};
    info.size = sizeof info;
    Loaded(Filter().filterInfo, "GetFilterInfo")(&info);
    return info;
}

ImportedDocument Import(const std::string& path, const CallOptions& options) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) throw HostError{PV_ERROR_READ, std::strerror(errno)};
    const ParamStrings strings = Strings(path, options);
    ImportedDocument document;
    FillParams(document.params, strings, options);
    // Works in both directions: the interface version goes in, and the handle of the document
    // block is read from it afterwards.
    uint64_t slot = PV_INTERFACE_VERSION;
    const uint16_t code =
        Loaded(Filter().import, "PV_Import")(nullptr, file.Get(), nullptr, &slot, &document.params, 0);
    // The strings die here; the writer takes nothing from them but the link base, which it is given again.
    document.params.location = document.params.hyperlinkBase = nullptr;
    document.params.fallbackBase = document.params.keptFields = nullptr;
    // Both handles get their owners before the code is checked, so the throw below also frees what
    // a failed call handed back.
    document.title = GlobalBlock(document.params.title);
    document.block = GlobalBlock(reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot)));
    if (code != PV_OK) throw HostError{code};
    return document;
}

void Export(const ImportedDocument& document, const std::string& path, const CallOptions& options) {
    std::string temporary = path + ".XXXXXX";
    Descriptor output(CreateTemporaryBeside(temporary));
    const std::u16string linkBase = FromUtf8(options.linkBase);
    // A copy, because the document is const; it carries over what the filter left in the
    // parameters during the import.
    FilterParams params = document.params;
    params.hyperlinkBase = OrNull(linkBase);
    params.title = document.title.Handle();
    uint32_t size = 0;
    uint16_t code =
        Loaded(Filter().exportDocument, "PV_Export")(document.block.Handle(), output.Get(), nullptr, &params, &size);
    // A write error may be reported only by close, so its result counts before the old file is
    // replaced. Releasing first keeps the destructor from closing again.
    if (code == PV_OK && close(output.Release()) != 0) code = PV_ERROR_WRITE;
    if (code == PV_OK && rename(temporary.c_str(), path.c_str()) != 0) code = PV_ERROR_WRITE;
    if (code != PV_OK) {
        // Reached with `path` untouched, since rename is the last step that can fail; only the
        // temporary file has to go.
        unlink(temporary.c_str());
        throw HostError{code};
    }
}

}  // namespace pvtool
