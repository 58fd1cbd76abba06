/*
 * Keeps glyphs in a list ordered by use, with an index of iterators into it; Insert and Trim
 * change list, index and byte count together.
 */
#include "engine/font/GlyphCache.h"

#include <utility>

const CachedGlyph* GlyphCache::Find(uint32_t key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  recent_.splice(recent_.begin(), recent_, it->second);
  return &it->second->glyph;
}

const CachedGlyph& GlyphCache::Insert(uint32_t key, CachedGlyph&& glyph) {
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ -= CostOf(it->second->glyph);
    recent_.erase(it->second);
    index_.erase(it);
  }
  if (CostOf(glyph) > budget_) {
    // A single slot: the next glyph that is not kept overwrites it.
    unkept_ = std::move(glyph);
    return unkept_;
  }
  bytes_ += CostOf(glyph);
  recent_.push_front(Entry{key, std::move(glyph)});
  index_[key] = recent_.begin();
  // The new front fits the budget by itself, so Trim stops before dropping it.
  Trim();
  return recent_.front().glyph;
}

void GlyphCache::SetBudget(size_t bytes) {
  budget_ = bytes;
  Trim();
}

void GlyphCache::Trim() {
  while (bytes_ > budget_ && !recent_.empty()) {
    bytes_ -= CostOf(recent_.back().glyph);
    index_.erase(recent_.back().key);
    recent_.pop_back();
  }
}
