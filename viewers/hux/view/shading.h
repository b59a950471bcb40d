// The shader sources: one vertex shader, and the fragment inputs and built-in shading that both
// the default look and every effect file are compiled with.
#pragma once

#include <string>

namespace hux {

extern const char* const kVertexShader;

// What an effect file is compiled after: its inputs and huxShade(), the built-in colour.
extern const char* const kFragmentInputs;

// The fragment shader of the default look.
std::string BuiltInFragmentShader();

// The fragment shader of an effect file's text.
std::string EffectFragmentShader(const std::string& effect);

}  // namespace hux
