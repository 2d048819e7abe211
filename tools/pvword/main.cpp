// pvword: reads Word documents through the filter, as the word processor that loads it would, and shows what comes
// back. The exit status is the filter's error code.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

#include "document_json.h"
#include "filter.h"
#include "main_text.h"
#include "platform/base/error.h"

namespace pvtool {
namespace {

constexpr const char* kDescription =
    "Reads Word documents (97-2003, 6/95, WinWord 1.x and 2.0, and the 128-byte-page format) through the pvword "
    "filter and shows what the filter hands to its host, or writes them again as Word 97-2003.";

constexpr const char* kFooter =
    "The options set what the host asks of the filter: hyperlinks and the title are on unless turned off.\n"
    " The program loads libpvword.so.1 from ../lib beside itself, else where the system finds\n"
    "libraries. On failure it prints one line and ends with the filter's error code as its exit status; convert\n"
    "then leaves an existing OUT as it was.";

// Opens no document, but still needs the library to load; if it does not, the HostError ends up in
// Run.
void ShowInfo() {
    const FilterInfo info = QueryFilterInfo();
    std::printf("size %u\nimport version %u\nexport version %u\nhost value %u\nhost words %u %u %u %u %u\n", info.size,
                info.importVersion, info.exportVersion, info.hostValue, info.hostWords[0], info.hostWords[1],
                info.hostWords[2], info.hostWords[3], info.hostWords[4]);
}

// The block the filter made, shown by `show`; a block that contradicts itself is the filter's own error 9.
template <class Show>
void ShowBlock(const std::string& path, const CallOptions& options, Show show) {
    // Owns the global memory until the function returns, so `show` may read the bytes but must not
    // keep the span.
    const ImportedDocument document = Import(path, options);
    document.block.WithBytes([&](std::span<const uint8_t> bytes) {
        try {
            show(pvword::ByteSpan(bytes.data(), bytes.size()));
        } catch (const pvword::CFError& error) {
            // Turned into HostError so that Run prints the file name and returns the code;
            // otherwise main would end it as PV_ERROR_INTERNAL. The throw passes through
            // WithBytes, whose guard unlocks the block on the way.
            throw HostError{static_cast<uint16_t>(error.code)};
        }
        return 0;
    });
}

// Filled in by the parser through references, so it must outlive the parse. The commands text,
// dump and convert share `input`; only convert sets `output`, and info leaves both empty.
struct Arguments {
    CallOptions options;
    std::string input;
    std::string output;
};

void AddOptions(CLI::App& app, Arguments& arguments) {
    CallOptions& options = arguments.options;
    // The leading ! makes this a negative flag: giving it stores false, and leaving it out keeps
    // the default from CallOptions.
    app.add_flag("!--no-hyperlinks", options.hyperlinks, "Leave HYPERLINK fields as fields instead of links");
    app.add_flag("!--no-title", options.title, "Do not ask for the document's title");
    app.add_flag("--objects-as-pictures", options.objectsAsPictures, "Take embedded objects as their pictures");
    app.add_flag("--keep-fields", options.keepFields, "Pass fields of the usual kinds to the host as fields");
    // The delimiter splits one argument, so --kept-fields TOC,PAGE gives two entries.
    app.add_option("--kept-fields", options.keptFields, "Pass these kinds of fields as fields (implies --keep-fields)")
        ->delimiter(',');
    app.add_option("--link-base", options.linkBase, "The base of relative hyperlinks");
    app.add_option("--fallback-base", options.fallbackBase, "The base when neither host nor document gives one");
}

int Run(int argc, char** argv) {
    CLI::App app(kDescription, "pvword");
    app.footer(kFooter);
    // Lets options of the program stand after the command, as in `pvword text --no-title FILE`.
    // Subcommands inherit this setting when they are added, so it has to come before
    // add_subcommand.
    app.fallthrough();
    // Exactly one command is required, so just one of the four branches below runs.
    app.require_subcommand(1);
    Arguments arguments;
    AddOptions(app, arguments);
    CLI::App* info = app.add_subcommand("info", "Show what the filter says of itself");
    CLI::App* text = app.add_subcommand("text", "Print the main text, in UTF-8");
    CLI::App* dump = app.add_subcommand("dump", "Print the whole document block as JSON");
    CLI::App* convert = app.add_subcommand("convert", "Read IN and write it as Word 97-2003 to OUT");
    for (CLI::App* command : {text, dump, convert})
        command->add_option("FILE", arguments.input, "The document")->required();
    convert->add_option("OUT", arguments.output, "The document to write; an existing one is replaced")->required();
    // The macro returns from Run by itself on --help or a command line it cannot parse, with
    // CLI11's own exit code and not one of the filter's.
    CLI11_PARSE(app, argc, argv);
    // Possible only after parsing. The flag and the list reach the filter as separate parameters,
    // so a list given alone has to switch the flag on here.
    if (!arguments.options.keptFields.empty()) arguments.options.keepFields = true;

    const std::string& file = arguments.input;
    try {
        if (*info) ShowInfo();
        if (*text) ShowBlock(file, arguments.options, [](pvword::ByteSpan block) { WriteMainText(block, std::cout); });
        // The JSON text is complete before the stream gets it, so a block that the parser refuses
        // puts nothing on standard output.
        if (*dump)
            ShowBlock(file, arguments.options,
                      [](pvword::ByteSpan block) { std::cout << DocumentJson(block).dump(2) << '\n'; });
        // Import has returned and closed IN before Export creates its temporary file, so a
        // document that cannot be read leaves no trace beside OUT.
        if (*convert) Export(Import(file, arguments.options), arguments.output, arguments.options);
    } catch (const HostError& error) {
        // Errors raised on the host's side, such as a failed open, bring their own text; codes
        // returned by the filter come with an empty one and are looked up.
        const std::string what = error.what.empty() ? ErrorText(error.code) : error.what;
        // Names the input even when writing the output failed; it is empty for info, which takes
        // no file.
        const std::string subject = file.empty() ? "" : file + ": ";
        std::fprintf(stderr, "pvword: %s%s (error %u)\n", subject.c_str(), what.c_str(), error.code);
        return error.code;
    }
    return 0;
}

}  // namespace
}  // namespace pvtool

// What the program itself cannot go on from ends it with the filter's codes for the same failures.
int main(int argc, char** argv) {
    // HostError has already been handled in Run, so what arrives here is everything else.
    // bad_alloc must be caught before std::exception, its base, or it would lose its own exit
    // code.
    try {
        return pvtool::Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("pvword: out of memory\n", stderr);
        return PV_ERROR_OUT_OF_MEMORY;
    } catch (const std::exception& error) {
        // This handler and the next only print; both go on to the common return below.
        std::fprintf(stderr, "pvword: %s\n", error.what());
    } catch (...) {
        std::fputs("pvword: unexpected failure\n", stderr);
    }
    return PV_ERROR_INTERNAL;
}
