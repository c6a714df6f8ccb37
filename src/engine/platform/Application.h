#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// How the machine reaches the network, in the game's three cases.
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Operating-system services the game asks for: opening an address, quitting, network reachability,
// the application identifier and a few run-wide flags. All state is process-wide; reset() restores
// the defaults (tests call it).
class Application {
public:
    struct OpenedAddress {
        double realtime;
        std::string address;
    };
    // One network interface as the reachability rule sees it.
    struct NetworkInterface {
        std::string name;
        bool up = false;
        bool running = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };

    static void reset();

    // Hands the address to the system opener (xdg-open by default) as one argument, without a
    // shell. In headless runs it is only recorded. Every call is recorded. False when the opener
    // could not be started (the reason goes to the log).
    static bool openURL(const std::string& address);
    static const std::vector<OpenedAddress>& openedAddresses();
    static void setOpener(std::string program);  // a name looked up in PATH, or a path
    static const std::string& opener();
    // Reaps openers that have exited; with wait=true blocks until all have. Returns how many are left.
    static int reapOpeners(bool wait = false);

    static void quit();
    static bool quitRequested();

    // The window's close button and focus, as the front end reports them. The game may take a
    // close request (to ask first): the handler returns true when it did, and the front end then
    // keeps running. Without a handler, or when it returns false, closing quits.
    static void setCloseHandler(std::function<bool()> handler);  // empty to remove
    static bool requestClose();  // true when the game took the request
    static void setFocusLostHandler(std::function<void()> handler);
    static void focusLost();

    // The override (from --network) when set, otherwise what the machine's interfaces say.
    static Reachability internetReachability();
    static Reachability reachabilityFromInterfaces();
    static Reachability reachabilityOf(const std::vector<NetworkInterface>& interfaces);
    static void setReachabilityOverride(std::optional<Reachability> r);
    static std::optional<Reachability> reachabilityOverride();
    // "none", "local" or "carrier"; anything else gives nullopt and a one-line error.
    static std::optional<Reachability> parseReachability(std::string_view word, std::string& error);
    static const char* reachabilityName(Reachability r);

    static const std::string& identifier();  // default "com.showroom.game"
    static void setIdentifier(std::string id);
    static std::string platform();             // "linux"
    static std::string version();

    static void keepScreenAwake(bool on);
    static bool screenKeptAwake();
    // Frames per second the front end aims for; 0 or less means no limit of the game's own.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    static bool isDevelopmentBuild();
    static void setDevelopmentBuild(bool on);
    static bool isHeadless();
    static void setHeadless(bool on);
    static bool isEditor() { return false; }  // the game never runs inside an editor
};

}  // namespace sr
