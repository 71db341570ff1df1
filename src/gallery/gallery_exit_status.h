#pragma once
// The exit statuses of checker-gallery, as its manual page gives them.

#include <cstdint>

inline constexpr std::uint8_t kGalleryAllValid = 0;     // the page is written; every test valid
inline constexpr std::uint8_t kGallerySomeInvalid = 1;  // the page is written; some test is not
inline constexpr std::uint8_t kGalleryUsage = 2;        // the arguments are not the program's
inline constexpr std::uint8_t kGalleryPathFailed = 3;   // a path cannot be read, or holds no test
inline constexpr std::uint8_t kGalleryWriteFailed = 4;  // the page or a picture cannot be written
