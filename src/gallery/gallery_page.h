#pragma once
// The gallery's page: one self-contained HTML file (inline CSS and SVG, no script, no link out of
// the page but to the pictures beside it) with the summary first (how many tests of each finding
// and of each kind, then one row a test with its name, finding, kind and both lengths, linked to
// its picture), then the small pictures folder by folder, the problem tests first, each opening
// its full picture over the page (by the CSS :target of the link, without script).

#include <cstdint>
#include <string_view>

#include "gallery/gallery_tests.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

// Writes the page for the tests, whose full pictures are picturesFolder/N.svg, N the test's place
// in the tests from 1. The file's errors are left in IoStatus.
void WriteGalleryPage(TextFile& file, const GalleryTests& tests, std::string_view picturesFolder);

// Whether the validator finds the test valid.
bool TestIsValid(const GalleryTest& test);

// How many tests there are and how many of them are not valid: "612 tests, 391 not valid".
ShortText CountsLine(const GalleryTests& tests);
std::int32_t InvalidCount(const GalleryTests& tests);

// The name of the full picture of the test at the place (from 1) in the folder: folder/N.svg.
ShortText PictureName(std::string_view folder, std::int32_t place);
