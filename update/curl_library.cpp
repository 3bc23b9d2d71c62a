/*
 * Loads libcurl at run time and hands out a table of its functions. The first call of curlLibrary
 * runs load, which opens the library, looks up each function by name and then initialises libcurl.
 * The outcome, success or failure, is kept for the whole process, so a failed load is not tried
 * again.
 */
#include "update/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace zelvo {
namespace {

struct Loaded {
  CurlLibrary library;
  bool ok = false;
  std::string why;
};

template <typename Function>
bool find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

Loaded load() {
  Loaded loaded;
  // The soname of Debian's libcurl4 (OpenSSL); never unloaded.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Reading dlerror also clears it, so the one result is kept for both the test and the text.
    const char* reason = dlerror();
    loaded.why = std::string("HTTP kitaplığı libcurl yüklenemedi (") + (reason ? reason : "libcurl.so.4") + ")";
    return loaded;
  }
  CurlLibrary& l = loaded.library;
  // The chain stops at the first missing name and leaves the later pointers null, so the table may
  // be used only when all were found.
  const bool all = find(handle, "curl_global_init", l.global_init) && find(handle, "curl_easy_init", l.easy_init) &&
                   find(handle, "curl_easy_setopt", l.easy_setopt) && find(handle, "curl_easy_getinfo", l.easy_getinfo) &&
                   find(handle, "curl_easy_cleanup", l.easy_cleanup) && find(handle, "curl_multi_init", l.multi_init) &&
                   find(handle, "curl_multi_add_handle", l.multi_add_handle) &&
                   find(handle, "curl_multi_remove_handle", l.multi_remove_handle) &&
                   find(handle, "curl_multi_perform", l.multi_perform) && find(handle, "curl_multi_poll", l.multi_poll) &&
                   find(handle, "curl_multi_info_read", l.multi_info_read) &&
                   find(handle, "curl_multi_cleanup", l.multi_cleanup) && find(handle, "curl_url", l.url) &&
                   find(handle, "curl_url_set", l.url_set) && find(handle, "curl_url_get", l.url_get) &&
                   find(handle, "curl_url_cleanup", l.url_cleanup) && find(handle, "curl_free", l.free);
  if (!all) {
    loaded.why = "HTTP kitaplığı libcurl çok eski (curl_multi_poll için 7.66 ya da yenisi gerekir)";
    return loaded;
  }
  if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.why = "HTTP kitaplığı libcurl başlatılamadı";
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string* whyNot) {
  // Concurrent first callers wait here until load has finished; afterwards the result is only
  // read, so the returned pointer needs no lock.
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = load(); });
  // On success whyNot keeps whatever text it held.
  if (!loaded.ok && whyNot != nullptr) *whyNot = loaded.why;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace zelvo
