#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// Trees and lamp posts along the lot's pavement and its sides. All trees are one mesh (bark and
// leaves told apart by corner colours), all posts another and all lamp heads a third (lit), so
// the street costs three renderers; each trunk and post is a slim solid the clients walk round.
// Their spots keep clear of the clients' pavement spots, their exits and the levels' keys.
class StreetScenery {
public:
    static void build(sr::SceneObject* env);
};

}  // namespace game
