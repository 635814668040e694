#pragma once

namespace eng {

// Horizontal alignment of the lines of a text inside its block.
enum class TextAlign { Left, Center, Right };

}  // namespace eng
