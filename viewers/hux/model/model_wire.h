// How the loader process hands its result back: a flat little-endian message over a pipe, its
// length first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "byte_reader.h"
#include "model_check.h"
#include "model_loader.h"

namespace hux {

// Where an answer is read from: the loader's pipe, or a message held whole.
class AnswerSource {
  public:
    virtual ~AnswerSource() = default;
    // Fills into whole; throws FormatError when the answer ends first.
    virtual void Read(std::span<std::uint8_t> into) = 0;
};

// The answer announces more than the module will hold.
struct AnswerTooLarge : FormatError {
    using FormatError::FormatError;
};

std::vector<std::uint8_t> EncodeResult(const LoadResult& result);

// Reads one answer straight into the model's arrays, refusing one longer than budget bytes before
// reading it or one that would take more than budget in memory before allocating for it, and
// checks the model as the loader should have. Throws AnswerTooLarge or FormatError.
LoadResult DecodeResult(AnswerSource& source, std::uint64_t budget);
// The same for an answer of at most length bytes.
LoadResult DecodeResult(AnswerSource& source, std::uint64_t length, std::uint64_t budget);

// The same from a message held whole, which must end with the answer.
LoadResult DecodeResult(std::span<const std::uint8_t> message,
                        std::uint64_t budget = kModelBudgetBytes);

}  // namespace hux
