/*
 * Builds the Mpg123Api table for the MP3 decoder: LoadOnce opens the library and calls Fill once
 * per library name, and Fill resolves every function and then initialises libmpg123.
 */
#include "platform/mpg123_library.h"

#include "platform/shared_library.h"

namespace quorvel::platform {
namespace {

bool Fill(const SharedLibrary& library, Mpg123Api& mpg123, std::string& why)
{
    // mpg123_init is called only here, so it is resolved into a local rather than kept in the
    // table.
    decltype(&mpg123_init) init = nullptr;
    // The chain stops at the first missing symbol with its reason left in why; LoadOnce then drops
    // the half-filled table.
    const bool complete = library.Resolve(init, QUORVEL_SYMBOL_NAME(mpg123_init), why)
        && library.Resolve(mpg123.New, QUORVEL_SYMBOL_NAME(mpg123_new), why)
        && library.Resolve(mpg123.Delete, QUORVEL_SYMBOL_NAME(mpg123_delete), why)
        && library.Resolve(mpg123.Close, QUORVEL_SYMBOL_NAME(mpg123_close), why)
        && library.Resolve(mpg123.Param, QUORVEL_SYMBOL_NAME(mpg123_param), why)
        && library.Resolve(mpg123.FormatNone, QUORVEL_SYMBOL_NAME(mpg123_format_none), why)
        && library.Resolve(mpg123.Rates, QUORVEL_SYMBOL_NAME(mpg123_rates), why)
        && library.Resolve(mpg123.Format, QUORVEL_SYMBOL_NAME(mpg123_format), why)
        && library.Resolve(mpg123.OpenFeed, QUORVEL_SYMBOL_NAME(mpg123_open_feed), why)
        && library.Resolve(mpg123.Feed, QUORVEL_SYMBOL_NAME(mpg123_feed), why)
        && library.Resolve(mpg123.Read, QUORVEL_SYMBOL_NAME(mpg123_read), why)
        && library.Resolve(mpg123.GetFormat, QUORVEL_SYMBOL_NAME(mpg123_getformat), why);
    if (!complete)
        return false;
    // Required before 1.27, harmless after; the loader calls this once for the process.
    if (init() != MPG123_OK) {
        // Resolving set no reason in this case, so one is given for LoadOnce to print.
        why = "libmpg123 did not initialise";
        return false;
    }
    return true;
}

}  // namespace

const Mpg123Api* LoadMpg123(const std::string& library)
{
    return LoadOnce<Mpg123Api>(library, Fill);
}

}  // namespace quorvel::platform
