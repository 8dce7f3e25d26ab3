/*
 * Sets the music source's volume anew on every frame: the full level, or a share of it while
 * either ad SDK reports a shown ad.
 */
#include "services/MusicDucking.h"

#include <cassert>

#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"

namespace game {

void MusicDucking::describe(tl::ComponentType& type) {
    tl::TypeBuilder<MusicDucking>(type).field("duckedShare", &MusicDucking::duckedShare);
}

void MusicDucking::Awake() {
    music_ = gameObject().getComponent<tl::AudioSource>();
    assert(music_ && "the ducking sits beside the music's source");
    // Read once, before Update writes to the source, so a ducked level is not taken for the full
    // one: 0.5 with the default share gives 0.1 under an ad.
    fullVolume_ = music_->volume;
}

void MusicDucking::Update() {
    const bool adShown = tl::engine().adMediation().shownAd() || tl::engine().splashAds().shownAd();
    music_->setVolume(adShown ? fullVolume_ * duckedShare : fullVolume_);
}

}  // namespace game
