// game_services_sdk.h -- the game-services SDK as the game sets it up: build a client
// configuration, initialise the SDK with it, activate it (it then serves the engine's
// PlayerServices, player_services.h).
//
// Reached as `engine.service<gr::GameServicesSdk>()`. Invariant: initialising again
// starts the SDK afresh (the player is signed out until the next sign-in), and
// activating again is harmless.
#pragma once

#include <string>

namespace gr {

// Options of the SDK client; a default-made value has every option at its default.
struct ClientConfiguration {
  std::string playerName;  // the local player's name; empty: the device user's name
};

// Builds a configuration option by option, from the defaults.
class ClientConfigurationBuilder {
 public:
  ClientConfigurationBuilder& withPlayerName(std::string name) {
    config_.playerName = std::move(name);
    return *this;
  }
  ClientConfiguration build() const { return config_; }

 private:
  ClientConfiguration config_;
};

class GameServicesSdk {
 public:
  virtual ~GameServicesSdk() = default;
  virtual void initializeInstance(const ClientConfiguration& configuration) = 0;
  virtual void activate() = 0;
};

}  // namespace gr
