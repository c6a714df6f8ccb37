#pragma once
#include <string>
#include <vector>

namespace sr::app {

// What a play script may do to the running game and read from it. Each operation returns an
// empty string on success, or what was found instead (the "got" of the error line).
class ScriptWorld {
public:
    virtual ~ScriptWorld() = default;
    virtual std::string gotoObject(const std::string& name) = 0;
    // Starts a walk; walkStep is called once per frame until it reports done.
    virtual std::string walkStart(float x, float z) = 0;
    virtual bool walkStep(std::string& failure) = 0;
    virtual std::string look(float dx, float dy) = 0;
    // Turns the view toward an object the way a drag would; faceStep runs once per frame until
    // the view rests on it.
    virtual std::string faceStart(const std::string& name) = 0;
    virtual bool faceStep(std::string& failure) = 0;
    // The use action (the E key); fails when nothing usable is in reach.
    virtual std::string use() = 0;
    virtual std::string press(const std::string& name) = 0;
    virtual std::string type(const std::string& name, const std::string& text) = 0;
    virtual std::string toggle(const std::string& name, bool on) = 0;
    virtual std::string slide(const std::string& name, double value) = 0;
    // Reads: an empty optional-like result is signalled through found=false.
    virtual std::string text(const std::string& name, bool& found) = 0;
    virtual std::string currentPanel(bool& found) = 0;
    virtual std::string dump(const std::string& file) = 0;
    virtual std::string screenshot(const std::string& file, bool shown) = 0;
    // Drives the window's virtual game controller (PLAY-SCRIPTS.md: pad).
    virtual std::string pad(const std::vector<std::string>& words) = 0;
    // While the pad's last command is still being played out, frame by frame.
    virtual bool padBusy() = 0;
    // The frame times that --stats reports start afresh from the next frame.
    virtual void restartMeasure() = 0;
    virtual void requestQuit() = 0;
};

}  // namespace sr::app
