/*
 * Every access goes through data_, which points at the inline array until a request exceeds the
 * capacity and at the heap block from then on. Growing, copying and moving all keep data_,
 * capacity_ and heap_ in step. Shrinking only lowers size_, so a block once taken stays for reuse.
 */
#pragma once
// A vector that keeps up to N elements inside the object, so that short numbers
// (16 limbs are 288 digits) never touch the heap. Elements are plain integers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zelvo::decimal::detail {

template <class T, std::size_t N>
class SmallVector {
 public:
  SmallVector() = default;
  explicit SmallVector(std::size_t n, T value = 0) { assign(n, value); }
  SmallVector(const SmallVector& other) { copy_from(other); }
  SmallVector(SmallVector&& other) noexcept { take_from(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) copy_from(other);
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) take_from(other);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  // Needs a non-empty vector: size_ is unsigned and would wrap below zero.
  void pop_back() { --size_; }

  // New limbs are `value`; limbs kept keep their values.
  void resize(std::size_t n, T value = 0) {
    reserve(n);
    if (n > size_) std::fill(data_ + size_, data_ + n, value);
    size_ = n;
  }
  void assign(std::size_t n, T value) {
    size_ = 0;
    resize(n, value);
  }

 private:
  static constexpr std::size_t kInline = N;

  void reserve(std::size_t n) {
    if (n <= capacity_) return;
    // Exactly n elements, with no slack: with N = 16, growing to 17 and then 18 allocates twice.
    auto grown = std::make_unique<T[]>(n);
    std::copy(data_, data_ + size_, grown.get());
    // Only after the copy, since this frees the old block that data_ may still point to.
    heap_ = std::move(grown);
    data_ = heap_.get();
    capacity_ = n;
  }
  void copy_from(const SmallVector& other) {
    // With no elements counted, reserve has no old ones to carry over.
    size_ = 0;
    reserve(other.size_);
    std::copy(other.data_, other.data_ + other.size_, data_);
    size_ = other.size_;
  }
  void take_from(SmallVector& other) {
    if (other.heap_) {
      heap_ = std::move(other.heap_);
      data_ = heap_.get();
      capacity_ = other.capacity_;
      size_ = other.size_;
      other.data_ = other.inline_;
      other.capacity_ = kInline;
      other.size_ = 0;
    } else {
      // Inline elements cannot change owner. At most N of them fit any capacity, so this never
      // allocates, as the noexcept moves require; other keeps its elements.
      copy_from(other);
    }
  }

  T inline_[kInline];
  T* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kInline;
  std::unique_ptr<T[]> heap_;
};

using Limb = std::uint64_t;
using LimbVector = SmallVector<Limb, 16>;

}  // namespace zelvo::decimal::detail
