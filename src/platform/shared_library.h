#pragma once
// Libraries the game can play without (sound, MP3 decoding) are opened at their first use, not
// linked: starting the game does not pay for loading them, and a machine without them still plays,
// silently. Each library's functions are resolved into a table of their own.
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>

// The symbol a header declares for `function`, after the header's own renaming (libmpg123 maps
// mpg123_param to mpg123_param2): resolving that name keeps the signature the header gives.
#define QUORVEL_SYMBOL_NAME(function) QUORVEL_SYMBOL_NAME_OF(function)
#define QUORVEL_SYMBOL_NAME_OF(function) #function

namespace quorvel::platform {

class SharedLibrary {
public:
    // Opens `name` as the dynamic linker would find it; nothing, with the reason in `why`, when
    // it cannot. The library stays loaded for the life of the process: SDL leaves a thread and
    // exit handlers behind, which must not outlive their code.
    static std::optional<SharedLibrary> Open(const std::string& name, std::string& why);

    // Points `function` at the library's `symbol`; false, with the reason in `why`, when absent.
    template <typename Function>
    bool Resolve(Function*& function, const char* symbol, std::string& why) const
    {
        function = reinterpret_cast<Function*>(Find(symbol, why));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* Find(const char* symbol, std::string& why) const;

    void* handle_;
};

// Opens the library `name` and fills an `Api` table from it with `fill` the first time the table
// is asked for; later calls return the same table. Nothing when the library or one of its
// functions is missing: that is said once on stderr, and the voice goes on without it.
template <typename Api>
const Api* LoadOnce(const std::string& name, bool (*fill)(const SharedLibrary&, Api&, std::string&))
{
    static std::mutex mutex;
    static std::map<std::string, std::optional<Api>> loaded;  // nothing: tried and failed
    const std::lock_guard lock(mutex);
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second ? &*found->second : nullptr;

    std::string why;
    std::optional<Api> api;
    if (const auto library = SharedLibrary::Open(name, why)) {
        api.emplace();
        if (!fill(*library, *api, why))
            api.reset();
    }
    if (!api)
        std::fprintf(stderr, "quorvel: the voice stays silent: %s\n", why.c_str());
    const auto& entry = loaded.emplace(name, std::move(api)).first->second;
    return entry ? &*entry : nullptr;
}

}  // namespace quorvel::platform
