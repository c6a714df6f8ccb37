#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The connection panel, InternetCheck, over the current panel of either scene; the connection watch opens it.
void buildInternetCheckPanel(sr::SceneObject* canvas);

}  // namespace game
