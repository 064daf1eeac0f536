// The animator's keyframed properties: each track of the state's clip bound to the object and component
// it writes when the state is entered, and the pose of the clip's current time applied every frame.
#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Fillable.h"
#include "platform/anim/SpriteHolder.h"
#include "platform/anim/Tintable.h"

namespace lk {

namespace {

// Finds the first component, in the object's component order, that implements I. The interfaces do
// not derive from Component, so this is a cross-cast that needs dynamic_cast. The result is a
// borrowed pointer.
template <class I>
I* FirstOf(const Object& object) {
  for (const auto& c : object.Components()) {
    if (auto* found = dynamic_cast<I*>(c.get())) return found;
  }
  return nullptr;
}

}  // namespace

// Gives log lines a position such as "anim/door.json: clips.open.tracks[1]".
std::string Animator::Where(const AnimationClip& clip, std::size_t track) const {
  return data_->Label() + ": clips." + clip.Name() + ".tracks[" + std::to_string(track) + "]";
}

// Fills targets_ in parallel with the clip's tracks, so entry i always belongs to track i. A track
// that cannot be bound keeps its empty entry, which ApplyPose skips, and the other tracks still
// play. It must run again whenever state_ changes.
void Animator::BindTracks() {
  targets_.clear();
  const AnimationClip* clip = data_->ClipOf(state_);
  if (!clip) return;
  targets_.resize(clip->Tracks().size());
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const AnimationClip::Track& track = clip->Tracks()[i];
    Object* target = GetObject().Find(track.path);
    if (!target) {
      // The key holds only the path, so several tracks with the same missing path log one line
      // between them.
      Report(true, "path " + track.path,
             Where(*clip, i) + ": path \"" + track.path + "\": no such object under " + GetObject().Path());
      continue;
    }
    TrackTarget& bound = targets_[i];
    bound.object = MakeRef(target);
    if (track.property == AnimatedProperty::Color || track.property == AnimatedProperty::Alpha) {
      bound.tint = FirstOf<Tintable>(*target);
      if (!bound.tint)
        Report(true, "tint " + track.path,
               Where(*clip, i) + ": " + target->Path() + " has no component with a colour to animate");
    } else if (track.property == AnimatedProperty::Sprite) {
      bound.sprite = FirstOf<SpriteHolder>(*target);
      if (!bound.sprite)
        Report(true, "sprite " + track.path,
               Where(*clip, i) + ": " + target->Path() + " has no component with a sprite to animate");
    } else if (track.property == AnimatedProperty::Fill) {
      bound.fill = FirstOf<Fillable>(*target);
      if (!bound.fill)
        Report(true, "fill " + track.path,
               Where(*clip, i) + ": " + target->Path() + " has no component with a fill to animate");
    }
  }
}

// Maps the total time played to a time within the clip. With a length of 1 s and 2.5 s played, a
// looping state gives 0.5 and any other holds the end at 1. Wrapping is done in double, before
// ApplyPose narrows to float, to keep precision over long play.
double Animator::ClipTime(const AnimationClip& clip) const {
  const double length = clip.Length();
  const bool loop = data_->States()[static_cast<std::size_t>(state_)].loop;
  return loop ? std::fmod(elapsed_, length) : std::min(elapsed_, length);
}

// Writes the tracks in clip order, so a later track wins over an earlier one on the same property.
// BindTracks must have run for the current state, because targets_ and the clip's tracks are
// indexed together.
void Animator::ApplyPose() {
  const AnimationClip* clip = data_->ClipOf(state_);
  if (!clip) return;
  const float time = static_cast<float>(ClipTime(*clip));
  // Remembered to notice a state change made by a hook during the loop; clip and targets_ could
  // then belong to different states.
  const std::uint64_t serial = stateSerial_;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const AnimationClip::Track& track = clip->Tracks()[i];
    const TrackTarget& bound = targets_[i];
    Object* target = bound.object.Get();
    if (!target || target->IsRemoved()) continue;
    // Sprite tracks hold names, not numbers, so they are sampled separately and never reach the
    // switch.
    if (track.property == AnimatedProperty::Sprite) {
      if (bound.sprite) bound.sprite->SetSpriteName(AnimationClip::SampleSprite(track, time));
      continue;
    }
    const glm::vec4 v = AnimationClip::Sample(track, time);
    Transform& transform = target->GetTransform();
    switch (track.property) {
      case AnimatedProperty::Active:
        target->SetActive(v.x != 0.0f);
        // Showing or hiding runs scripts' hooks, which may stop this animator or change its state.
        if (!IsLive() || serial != stateSerial_) return;
        break;
      case AnimatedProperty::Position:
      case AnimatedProperty::Scale: {
        const bool position = track.property == AnimatedProperty::Position;
        // Starts from the current value so that a track with two components leaves z as it is.
        glm::vec3 value = position ? transform.LocalPosition() : transform.LocalScale();
        value.x = v.x;
        value.y = v.y;
        if (track.components == 3) value.z = v.z;
        position ? transform.SetLocalPosition(value) : transform.SetLocalScale(value);
        break;
      }
      case AnimatedProperty::Rotation: {
        // A rotation track has one number, the angle about z; x and y are written back unchanged.
        const glm::vec3 euler = transform.LocalEulerAngles();
        transform.SetLocalEulerAngles({euler.x, euler.y, v.x});
        break;
      }
      case AnimatedProperty::Color:
        if (bound.tint) bound.tint->SetColor(v);
        break;
      case AnimatedProperty::Alpha:
        if (bound.tint) {
          // Only alpha is replaced, so the colour set by a script or an earlier color track is
          // kept. A color track listed later overwrites this alpha.
          Color color = bound.tint->GetColor();
          color.a = v.x;
          bound.tint->SetColor(color);
        }
        break;
      case AnimatedProperty::Fill:
        if (bound.fill) bound.fill->SetFillAmount(v.x);
        break;
      case AnimatedProperty::Sprite:
        break;
    }
  }
}

}  // namespace lk
