#pragma once
// The pictures of the extras menu, the CG character select and the CG gallery: each
// screen's whole picture with its buttons in their normal look and the sheets of their
// other looks; the gallery's page pictures, page-button sheets and thumbnail sheets,
// where the sunrise CG of the story has its own thumbnail; and the content rows that name
// the gallery's pictures.
#include <string>
#include <vector>

#include "tools/sample/SampleLook.h"

class Font;

// The first program's gallery pictures (system folder), named by the content file: the
// first and second page of a group of two, the page of a group of one, the page-button
// sheets of both pages, the thumbnails of group 0's first page (the sunrise CG in slot 0)
// and those of every other page.
inline constexpr const char* kGalleryFirstPage = "cg_page0.bmp";
inline constexpr const char* kGallerySecondPage = "cg_page1.bmp";
inline constexpr const char* kGallerySinglePage = "cg_single.bmp";
inline constexpr const char* kGalleryNextButton = "cg_next.bmp";
inline constexpr const char* kGalleryPrevButton = "cg_prev.bmp";
inline constexpr const char* kGallerySunriseThumbs = "cg_thumbs00.bmp";
inline constexpr const char* kGalleryOtherThumbs = "cg_thumbs.bmp";

std::vector<SamplePicture> DrawExtrasMenuPictures(Program program, Font& font);
std::vector<SamplePicture> DrawCgSelectPictures(Program program, Font& font);
std::vector<SamplePicture> DrawGalleryPictures(Program program, Font& font);
// Rows of the content file's [gallery] table (the first program's).
std::string SampleGalleryRows();
