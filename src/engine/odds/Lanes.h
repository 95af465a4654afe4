// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Four doubles worked on together, for the dealer tables' passes. Where the compiler has GCC's
// vector extension (GCC, Clang) the four lanes are one vector, which it multiplies two or four at a
// time; elsewhere, or built with VBJ_PORTABLE_LANES, they are a plain array in loops the compiler
// may vectorise on its own. Both give the same values up to rounding; the tests run both.
#include <cstring>

#if !defined(VBJ_PORTABLE_LANES) && (defined(__GNUC__) || defined(__clang__))
#define VBJ_VECTOR_LANES 1
#endif

// With the vector extension on x86-64 under an ELF system, GCC also makes a copy of the passes for
// processors with AVX2 and FMA and picks one copy when the program starts.
#if defined(VBJ_VECTOR_LANES) && defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) &&          \
    defined(__ELF__)
#define VBJ_LANE_CLONES __attribute__((target_clones("avx2,fma", "default")))
#else
#define VBJ_LANE_CLONES
#endif

// The helpers below are always inlined, in unoptimised builds too: a copy of the passes built for
// AVX2 must not call a helper built for the plain processor, which passes a vector another way.
#if defined(__GNUC__) || defined(__clang__)
#define VBJ_LANE_INLINE __attribute__((always_inline)) inline
#else
#define VBJ_LANE_INLINE inline
#endif

// Rows of four lanes that never overlap, for the plain form: the compiler may then keep them in
// vector registers without checking.
#if defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER)
#define VBJ_LANE_RESTRICT __restrict
#else
#define VBJ_LANE_RESTRICT
#endif

namespace odds::lanes {

enum class Path { Vector, Portable };

// The operations of the passes on rows of four lanes: to = a * b; sum += a * s; sum += a * b * c;
// whether a row is all zeros.
struct Plain {
    VBJ_LANE_INLINE static void Multiply(double *VBJ_LANE_RESTRICT to, const double *VBJ_LANE_RESTRICT a,
                                         const double *VBJ_LANE_RESTRICT b) {
        for (int l = 0; l < 4; ++l)
            to[l] = a[l] * b[l];
    }
    VBJ_LANE_INLINE static void AddScaled(double *VBJ_LANE_RESTRICT sum, const double *VBJ_LANE_RESTRICT a,
                                          double s) {
        for (int l = 0; l < 4; ++l)
            sum[l] += a[l] * s;
    }
    VBJ_LANE_INLINE static void AddProduct(double *VBJ_LANE_RESTRICT sum, const double *VBJ_LANE_RESTRICT a,
                                           const double *VBJ_LANE_RESTRICT b,
                                           const double *VBJ_LANE_RESTRICT c) {
        for (int l = 0; l < 4; ++l)
            sum[l] += a[l] * b[l] * c[l];
    }
    VBJ_LANE_INLINE static bool AllZero(const double *a) {
        return a[0] == 0.0 && a[1] == 0.0 && a[2] == 0.0 && a[3] == 0.0;
    }
};

#ifdef VBJ_VECTOR_LANES
// The same with the four lanes as one GCC vector. Vectors are never passed or returned, so that a
// copy built for AVX2 and one built without agree on every call.
struct Vector {
    using Type = double __attribute__((vector_size(4 * sizeof(double))));
    VBJ_LANE_INLINE static void Multiply(double *to, const double *a, const double *b) {
        Type x, y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        x *= y;
        std::memcpy(to, &x, sizeof x);
    }
    VBJ_LANE_INLINE static void AddScaled(double *sum, const double *a, double s) {
        Type x, y;
        std::memcpy(&x, sum, sizeof x);
        std::memcpy(&y, a, sizeof y);
        x += y * s;
        std::memcpy(sum, &x, sizeof x);
    }
    VBJ_LANE_INLINE static void AddProduct(double *sum, const double *a, const double *b, const double *c) {
        Type x, y, z, w;
        std::memcpy(&x, sum, sizeof x);
        std::memcpy(&y, a, sizeof y);
        std::memcpy(&z, b, sizeof z);
        std::memcpy(&w, c, sizeof w);
        x += y * z * w;
        std::memcpy(sum, &x, sizeof x);
    }
    VBJ_LANE_INLINE static bool AllZero(const double *a) { return Plain::AllZero(a); }
};
constexpr bool kHaveVector = true;
#else
using Vector = Plain;
constexpr bool kHaveVector = false;
#endif

// The path the passes take: the vector one where it was built, unless a test asked for the plain
// one (SetPath).
Path CurrentPath();
void SetPath(Path path);

} // namespace odds::lanes
