// A UI text label: a string drawn in the control's rectangle with a font size in reference pixels. By
// default a label does not take the pointer, so a score over the play field does not stop shots.
#pragma once

#include <string>

#include "platform/ui/UiFieldCodecs.h"
#include "platform/ui/UiGraphic.h"

namespace lk {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<TextAlignment, const char*> kValues[] = {
      {TextAlignment::TopLeft, "topLeft"},        {TextAlignment::Top, "top"},
      {TextAlignment::TopRight, "topRight"},      {TextAlignment::Left, "left"},
      {TextAlignment::Center, "center"},          {TextAlignment::Right, "right"},
      {TextAlignment::BottomLeft, "bottomLeft"},  {TextAlignment::Bottom, "bottom"},
      {TextAlignment::BottomRight, "bottomRight"}};
};

class UiText : public UiGraphic {
 public:
  static void Describe(TypeBuilder<UiText>& t);

  UiText() { raycastTarget = false; }

  const std::string& Text() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  std::string text;
  // Reference pixels.
  int fontSize = 24;
  // The font's asset name; empty uses the default font.
  std::string font;
  TextAlignment alignment = TextAlignment::Center;
};

}  // namespace lk
