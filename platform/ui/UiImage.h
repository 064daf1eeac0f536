// A UI image: a sprite tinted by a colour, optionally filled only in part (a bar that empties, a
// countdown ring). The fill amount always lies in 0..1.
#pragma once

#include <string>

#include "platform/anim/Fillable.h"
#include "platform/anim/SpriteHolder.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiFieldCodecs.h"
#include "platform/ui/UiGraphic.h"

namespace lk {

enum class FillMethod { None, Horizontal, Vertical, Radial };
// Where the fill starts. `Start` is the usual side of each method: left (horizontal), bottom (vertical),
// top (radial).
enum class FillOrigin { Start, Left, Right, Top, Bottom };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, const char*> kValues[] = {{FillMethod::None, "none"},
                                                                   {FillMethod::Horizontal, "horizontal"},
                                                                   {FillMethod::Vertical, "vertical"},
                                                                   {FillMethod::Radial, "radial"}};
};
template <>
struct EnumNames<FillOrigin> {
  static constexpr std::pair<FillOrigin, const char*> kValues[] = {{FillOrigin::Start, "start"},
                                                                   {FillOrigin::Left, "left"},
                                                                   {FillOrigin::Right, "right"},
                                                                   {FillOrigin::Top, "top"},
                                                                   {FillOrigin::Bottom, "bottom"}};
};

// The shown part of a radial fill: a sector from `startDegrees` (counter-clockwise from the +x axis)
// sweeping `sweepDegrees` (negative = clockwise).
struct RadialFill {
  float startDegrees = 90.0f;
  float sweepDegrees = -360.0f;
};

class UiImage : public UiGraphic, public SpriteHolder, public Fillable {
 public:
  static void Describe(TypeBuilder<UiImage>& t);

  float FillAmount() const override { return fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount) override { fillAmount = UnitInterval(amount); }
  void SetSpriteName(const std::string& name) override { sprite = name; }

  // The shown part of the image's rectangle for none, horizontal and vertical fills.
  Rect FilledRect(const Rect& full) const;
  // The shown sector of a radial fill.
  RadialFill Radial() const;

  // The sprite's asset name; empty draws a plain rectangle of the colour.
  std::string sprite;
  UnitInterval fillAmount{1.0f};
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Start;
  // Radial fills turn clockwise from their origin unless this is false.
  bool fillClockwise = true;
};

}  // namespace lk
