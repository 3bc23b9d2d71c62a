#pragma once
// What the window holds of the socket client of the rate service (`rateServiceHost`).
// The client itself (update/qt/socket_client.h) is the one part of Zelvo on Qt Network,
// which brings its proxy and Kerberos libraries with it; it lives in the module
// `zelvo_socket.so` (update/qt/socket_module.cpp), loaded on the first lookup, so that
// the window paints without any of them. Plain C++: the interface and the loader.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rates/message_sink.h"
#include "rates/rate_set.h"
#include "update/http_client.h"  // kUpdateDeadline

namespace zelvo {

class RateServiceLookup {
 public:
  // Receives the new rates (and the warnings of their load) after an exchange that
  // replaced kur.raw.
  using Loaded = std::function<void(const RateSet& rates, const std::vector<Message>& notes)>;

  virtual ~RateServiceLookup() = default;
  // Starts the lookup of `rateServiceHost`; false (and nothing started) when the
  // setting is empty or not a plain host, or an exchange is running.
  virtual bool startLookup(std::string_view rateServiceHost,
                           std::chrono::milliseconds deadline = kUpdateDeadline) = 0;
  virtual bool running() const = 0;
};

// The module's file and its one entry, which makes a client.
inline constexpr const char* kSocketModuleFile = "zelvo_socket.so";
inline constexpr const char* kSocketModuleEntry = "zelvoNewRateServiceClient";
using NewRateServiceClient = RateServiceLookup* (*)(const std::filesystem::path& folder,
                                                     MessageSink& boxes,
                                                     RateServiceLookup::Loaded loaded);

// Loads `kSocketModuleFile` from `moduleFolder` (once per process; it stays loaded, as
// the clients it made run its code) and makes a client for the working folder `folder`.
// Nothing, and `why` says why in UTF-8, when the module cannot be loaded.
std::unique_ptr<RateServiceLookup> loadRateServiceClient(const std::filesystem::path& moduleFolder,
                                                         const std::filesystem::path& folder,
                                                         MessageSink& boxes,
                                                         RateServiceLookup::Loaded loaded,
                                                         std::string& why);

// The folder of the file that holds this code: the window module's folder when it runs
// there, which is where its sibling modules are installed and built.
std::filesystem::path folderOfThisCode();

}  // namespace zelvo
