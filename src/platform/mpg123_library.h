#pragma once
// The few libmpg123 functions the MP3 decoder calls, resolved from the library at the first clip.
#include <mpg123.h>

#include <string>

namespace quorvel::platform {

struct Mpg123Api {
    decltype(&mpg123_new) New = nullptr;
    decltype(&mpg123_delete) Delete = nullptr;
    decltype(&mpg123_close) Close = nullptr;
    decltype(&mpg123_param) Param = nullptr;
    decltype(&mpg123_format_none) FormatNone = nullptr;
    decltype(&mpg123_rates) Rates = nullptr;
    decltype(&mpg123_format) Format = nullptr;
    decltype(&mpg123_open_feed) OpenFeed = nullptr;
    decltype(&mpg123_feed) Feed = nullptr;
    decltype(&mpg123_read) Read = nullptr;
    decltype(&mpg123_getformat) GetFormat = nullptr;
};

// The table from `library`, loaded (and the library initialised) on the first call; nothing when
// the library or one of the functions is missing (said once on stderr).
const Mpg123Api* LoadMpg123(const std::string& library);

}  // namespace quorvel::platform
