// The module `zelvo_socket.so`: the socket client of the rate service and Qt Network
// behind one entry, loaded by update/qt/rate_service_loader.cpp on the first lookup.

#include "update/qt/socket_client.h"

extern "C" __attribute__((visibility("default"))) zelvo::RateServiceLookup* zelvoNewRateServiceClient(
    const std::filesystem::path& folder, zelvo::MessageSink& boxes, zelvo::RateServiceLookup::Loaded loaded) {
  return new zelvo::RateServiceClient(folder, boxes, std::move(loaded));
}

// The entry's type is the one the loader casts it to.
static_assert(std::is_same_v<decltype(&zelvoNewRateServiceClient), zelvo::NewRateServiceClient>);
