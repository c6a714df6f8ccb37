/*
 * Ties the shared volume source to the stored music volume and claims Instance before startUp
 * runs.
 */
#include "game/Services/OrvMusicManager.h"

#include "game/Common/OneInstance.h"
#include "game/State/StoredKeys.h"

sr::Ref<OrvMusicManager> OrvMusicManager::Instance;

OrvMusicManager::OrvMusicManager() : StoredVolumeSource(game::stored::MUSIC_VOLUME) {}

void OrvMusicManager::onCreated() {
    game::takeInstance(Instance, this);
    startUp();
}
