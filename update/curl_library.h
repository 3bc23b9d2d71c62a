#pragma once
// libcurl, loaded on the first fetch rather than at start.
//
// The executable runs every command, and most of them (calc, rates, archive, a
// `--date` answered from the cache) never fetch. Linked, libcurl would bring its thirty
// libraries (OpenSSL, GSSAPI, LDAP, SSH, ...) into every start, and `zelvo calc`, which
// starts in about a millisecond, would take several. So the fetch finds the functions it
// uses in libcurl.so.4 when it first needs them. The headers still come from the -dev
// package, so every call is type-checked; the Debian package depends on libcurl4.

#include <curl/curl.h>

#include <string>

namespace zelvo {

struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_free) free = nullptr;
};

// The library, loaded and initialised (curl_global_init) once per process, from any
// thread; nullptr when it cannot be loaded, and then `whyNot` (when given) says why,
// in Turkish.
const CurlLibrary* curlLibrary(std::string* whyNot = nullptr);

}  // namespace zelvo
