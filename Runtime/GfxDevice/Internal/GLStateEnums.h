/*
 * Gives names to the OpenGL ES values for blend factors, comparisons, blend equations, stencil
 * operations and cull faces, as compile-time constants with no state or code behind them.
 */
#pragma once

// The OpenGL ES enumerants the state translations produce, as the API defines them; the OpenGL
// ES devices send them unchanged.

#include <cstdint>

namespace GLStateEnums
{
// Zero is both a blend factor and a stencil operation in the API, so one constant serves both
// uses.
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
// The comparisons combine like bits: less is 1, equal 2 and greater 4, so less-or-equal ends in 3
// and always in 7.
constexpr uint32_t kNever = 0x0200;
constexpr uint32_t kLess = 0x0201;
constexpr uint32_t kEqual = 0x0202;
constexpr uint32_t kLEqual = 0x0203;
constexpr uint32_t kGreater = 0x0204;
constexpr uint32_t kNotEqual = 0x0205;
constexpr uint32_t kGEqual = 0x0206;
constexpr uint32_t kAlways = 0x0207;
constexpr uint32_t kSrcColor = 0x0300;
constexpr uint32_t kOneMinusSrcColor = 0x0301;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kDstAlpha = 0x0304;
constexpr uint32_t kOneMinusDstAlpha = 0x0305;
constexpr uint32_t kDstColor = 0x0306;
constexpr uint32_t kOneMinusDstColor = 0x0307;
constexpr uint32_t kSrcAlphaSaturate = 0x0308;
constexpr uint32_t kFuncAdd = 0x8006;
constexpr uint32_t kMin = 0x8007;
constexpr uint32_t kMax = 0x8008;
constexpr uint32_t kFuncSubtract = 0x800A;
constexpr uint32_t kFuncReverseSubtract = 0x800B;
constexpr uint32_t kKeep = 0x1E00;
constexpr uint32_t kReplace = 0x1E01;
constexpr uint32_t kIncr = 0x1E02;
constexpr uint32_t kDecr = 0x1E03;
constexpr uint32_t kInvert = 0x150A;
constexpr uint32_t kIncrWrap = 0x8507;
constexpr uint32_t kDecrWrap = 0x8508;
constexpr uint32_t kFront = 0x0404;
constexpr uint32_t kBack = 0x0405;
} // namespace GLStateEnums
