#include "platform/shared_library.h"

#include <dlfcn.h>

namespace quorvel::platform {
namespace {

std::string LastError(const std::string& fallback)
{
    const char* error = dlerror();
    return error != nullptr ? std::string(error) : fallback;
}

}  // namespace

std::optional<SharedLibrary> SharedLibrary::Open(const std::string& name, std::string& why)
{
    // Local: its symbols must not stand in for anyone else's.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        why = LastError(name + ": cannot be opened");
        return std::nullopt;
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::Find(const char* symbol, std::string& why) const
{
    dlerror();  // a null symbol is only an error if dlerror says so
    void* address = dlsym(handle_, symbol);
    if (address == nullptr)
        why = LastError(std::string(symbol) + " is null");
    return address;
}

}  // namespace quorvel::platform
